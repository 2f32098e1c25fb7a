#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace q740 {

class ISettingsStore;
class IPrompt;
class IWaiter;
class IPrintDialog;

// The process-wide services: the settings store, the prompt service and the wait.
// main() installs the real ones; tests install fakes with ScopedServices. Code that can take
// them through its constructor does so; these accessors serve the program's global routines.
class Services
{
public:
    static ISettingsStore &settings();
    static IPrompt &prompt();
    static IWaiter &waiter();
    // The print dialog; until one is installed every print is cancelled.
    static IPrintDialog &printDialog();

    static void setSettings(ISettingsStore *store);
    static void setPrompt(IPrompt *prompt);
    static void setWaiter(IWaiter *waiter);
    static void setPrintDialog(IPrintDialog *dialog);

    // Stand-ins for what a test cannot let happen for real: opening a written file in the
    // desktop's viewer, and asking which picture formats the image writer can write. Empty (as
    // installed) means the real one, which the report output supplies itself.
    using FileOpener = std::function<bool(const QString &fileName)>;
    using ImageFormatsProbe = std::function<QList<QByteArray>()>;
    static const FileOpener &fileOpener();
    static const ImageFormatsProbe &imageFormatsProbe();
    static void setFileOpener(FileOpener opener);
    static void setImageFormatsProbe(ImageFormatsProbe probe);
};

// Installs services for the lifetime of a scope and restores the previous ones afterwards.
class ScopedServices
{
public:
    ScopedServices(ISettingsStore *settings, IPrompt *prompt, IWaiter *waiter);
    ~ScopedServices();
    ScopedServices(const ScopedServices &) = delete;
    ScopedServices &operator=(const ScopedServices &) = delete;

private:
    ISettingsStore *m_settings;
    IPrompt *m_prompt;
    IWaiter *m_waiter;
};

} // namespace q740
