/*
 * Holds the process-wide services in one function-local object whose pointers start at built-in
 * fallbacks: an in-memory settings store, a prompt that logs and answers with a refusal, an
 * event-loop waiter and a print dialog that cancels. Each setter takes null to mean its fallback
 * again. ScopedServices records the settings, prompt and waiter in effect and puts them back when
 * it is destroyed.
 */
#include "platform/Services.h"

#include "platform/IPrintDialog.h"
#include "platform/IPrompt.h"
#include "platform/IWaiter.h"
#include "platform/MemorySettingsStore.h"

#include <QDebug>

namespace q740 {

namespace {

// Until main() installs the real services, nothing is written anywhere and every prompt
// answers as if the user had closed it.
class SilentPrompt : public IPrompt
{
public:
    PromptButton ask(const PromptRequest &request) override
    {
        qWarning().noquote() << "prompt without a prompt service:" << request.text;
        // The most refusing answer offered wins, in the order Cancel, No, Abort, else Ok: Yes|No
        // gives No, Ok|Cancel gives Cancel.
        if (request.buttons.testFlag(PromptButton::Cancel))
            return PromptButton::Cancel;
        if (request.buttons.testFlag(PromptButton::No))
            return PromptButton::No;
        if (request.buttons.testFlag(PromptButton::Abort))
            return PromptButton::Abort;
        return PromptButton::Ok;
    }
    // An empty name, as when the user closes the file dialog.
    QString openFileName(const FileDialogRequest &) override { return {}; }
    QString saveFileName(const FileDialogRequest &) override { return {}; }
};

class CancellingPrintDialog : public IPrintDialog
{
public:
    bool choosePrinter(QPrinter &, QWidget *) override
    {
        qWarning("print without a print dialog service");
        return false;
    }
};

struct Installed
{
    MemorySettingsStore fallbackSettings;
    SilentPrompt fallbackPrompt;
    EventLoopWaiter fallbackWaiter;
    CancellingPrintDialog fallbackPrintDialog;
    ISettingsStore *settings = &fallbackSettings;
    IPrompt *prompt = &fallbackPrompt;
    IWaiter *waiter = &fallbackWaiter;
    IPrintDialog *printDialog = &fallbackPrintDialog;
    Services::FileOpener fileOpener;
    Services::ImageFormatsProbe imageFormatsProbe;
};

Installed &installed()
{
    // Built on first use, so the accessors work before main() installs anything, and every pointer
    // is valid from the start.
    static Installed services;
    return services;
}

} // namespace

ISettingsStore &Services::settings() { return *installed().settings; }
IPrompt &Services::prompt() { return *installed().prompt; }
IWaiter &Services::waiter() { return *installed().waiter; }
IPrintDialog &Services::printDialog() { return *installed().printDialog; }

const Services::FileOpener &Services::fileOpener() { return installed().fileOpener; }
const Services::ImageFormatsProbe &Services::imageFormatsProbe() { return installed().imageFormatsProbe; }

void Services::setFileOpener(FileOpener opener)
{
    installed().fileOpener = std::move(opener);
}

void Services::setImageFormatsProbe(ImageFormatsProbe probe)
{
    installed().imageFormatsProbe = std::move(probe);
}

void Services::setPrintDialog(IPrintDialog *dialog)
{
    // Null puts the fallback back, so the accessor never dereferences null.
    installed().printDialog = dialog ? dialog : &installed().fallbackPrintDialog;
}

void Services::setSettings(ISettingsStore *store)
{
    installed().settings = store ? store : &installed().fallbackSettings;
}

void Services::setPrompt(IPrompt *prompt)
{
    installed().prompt = prompt ? prompt : &installed().fallbackPrompt;
}

void Services::setWaiter(IWaiter *waiter)
{
    installed().waiter = waiter ? waiter : &installed().fallbackWaiter;
}

// The members are read before anything is replaced, so the destructor restores exactly the
// services in effect here, fallbacks included; a null argument leaves that service as it was.
ScopedServices::ScopedServices(ISettingsStore *settings, IPrompt *prompt, IWaiter *waiter)
    : m_settings(&Services::settings()), m_prompt(&Services::prompt()), m_waiter(&Services::waiter())
{
    if (settings)
        Services::setSettings(settings);
    if (prompt)
        Services::setPrompt(prompt);
    if (waiter)
        Services::setWaiter(waiter);
}

// All three are restored, even those not replaced; nested scopes undo correctly when they end in
// reverse order.
ScopedServices::~ScopedServices()
{
    Services::setSettings(m_settings);
    Services::setPrompt(m_prompt);
    Services::setWaiter(m_waiter);
}

} // namespace q740
