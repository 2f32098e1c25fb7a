#pragma once

#include <QFlags>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

namespace q740 {

enum class PromptIcon { None, Information, Warning, Error, Question };

enum class PromptButton {
    None = 0,
    Ok = 0x01,
    Cancel = 0x02,
    Yes = 0x04,
    No = 0x08,
    Retry = 0x10,
    Abort = 0x20,
    Ignore = 0x40,
};
Q_DECLARE_FLAGS(PromptButtons, PromptButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(PromptButtons)

struct PromptRequest
{
    QString title;
    QString text;
    PromptIcon icon = PromptIcon::Information;
    PromptButtons buttons = PromptButton::Ok;
    PromptButton defaultButton = PromptButton::None;
};

// A message with a list of lines the user can select and copy: it gathers what would otherwise be
// one box per line, and may name its buttons ("Keep the file's values").
struct PromptListRequest
{
    PromptRequest message;
    QStringList lines;
    QList<QPair<PromptButton, QString>> buttonTexts; // captions replacing the standard ones

    QString buttonText(PromptButton button) const
    {
        for (const auto &entry : buttonTexts) {
            if (entry.first == button)
                return entry.second;
        }
        return {};
    }
    // The message with the lines under its text, for a service that shows plain boxes only.
    PromptRequest asPlainRequest() const;
};

struct FileDialogRequest
{
    QString title;
    QString filter;       // "Description (*.ext)|*.ext|" as the program names it, or Qt's form
    QString fileName;     // proposed name or folder
    QString defaultSuffix;
};

// Every message box, question and file dialog of the program goes through this service,
// so logic never opens a window itself and tests can answer each prompt. The service also decides
// when a box may open: one asked for from inside a wait of a step on the drive line waits for the
// step's end (platform/BoxTiming.h); an implementation only shows what it is given, at once.
class IPrompt
{
public:
    IPrompt() = default;
    virtual ~IPrompt();
    IPrompt(const IPrompt &) = delete;
    IPrompt &operator=(const IPrompt &) = delete;

    // Shows the message and returns the button pressed; closing the box returns Cancel
    // (or No, when Cancel is not offered). A message with only OK asked for inside a wait of a step
    // is shown right after the step, and OK is returned at once.
    PromptButton ask(const PromptRequest &request);
    // The chosen file, or an empty text when the user cancelled.
    QString openFileName(const FileDialogRequest &request);
    QString saveFileName(const FileDialogRequest &request);
    virtual void beep() {}
    // Shows a message with its list of lines; a plain box with the lines in its text unless the
    // service has a list window. Timed as ask().
    PromptButton askList(const PromptListRequest &request);

    // ask() with the request built from its parts: the one place a plain message is assembled.
    PromptButton show(const QString &text, PromptIcon icon, PromptButtons buttons, const QString &title = {},
                      PromptButton defaultButton = PromptButton::None);
    void inform(const QString &text, const QString &title = {});
    void warn(const QString &text, const QString &title = {});
    void error(const QString &text, const QString &title = {});
    bool confirm(const QString &text, const QString &title = {}); // Yes/No, true for Yes
    // The one question before a file is written over: "<fileName> already exists!\rDo you want to
    // replace it?" as a warning with Yes and No; true for Yes.
    bool confirmReplace(const QString &fileName, PromptButton defaultButton = PromptButton::None);
    // askList() with the request built from its parts, likewise for every message with lines.
    PromptButton showList(const QString &text, PromptIcon icon, PromptButtons buttons, PromptButton defaultButton,
                          const QStringList &lines, const QList<QPair<PromptButton, QString>> &buttonTexts = {});

    // "Text (*.a)|*.a|Other (*.b)|*.b|" -> "Text (*.a);;Other (*.b)"
    static QString toQtFilter(const QString &filter);

    // Set while the service exists: for a call that may come after its caller has returned (a
    // program that ends later), which must not reach a service that is gone.
    std::weak_ptr<const bool> lifetime() const { return m_alive; }

protected:
    // Show the box now and return its answer.
    virtual PromptButton askNow(const PromptRequest &request) = 0;
    virtual QString openFileNameNow(const FileDialogRequest &request) = 0;
    virtual QString saveFileNameNow(const FileDialogRequest &request) = 0;
    virtual PromptButton askListNow(const PromptListRequest &request) { return askNow(request.asPlainRequest()); }

    // For a service that passes its boxes on to another: that service's box shown now, without
    // deciding its time again (this service has done so, and reported it if it was out of time).
    static PromptButton askNowOn(IPrompt &service, const PromptRequest &request) { return service.askNow(request); }
    static QString openFileNameNowOn(IPrompt &service, const FileDialogRequest &request)
    {
        return service.openFileNameNow(request);
    }
    static QString saveFileNameNowOn(IPrompt &service, const FileDialogRequest &request)
    {
        return service.saveFileNameNow(request);
    }
    static PromptButton askListNowOn(IPrompt &service, const PromptListRequest &request)
    {
        return service.askListNow(request);
    }

private:
    // False once the service is gone: a box that waits for a step's end is then dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace q740
