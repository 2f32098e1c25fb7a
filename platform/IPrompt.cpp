#include "platform/IPrompt.h"

#include "platform/BoxTiming.h"

namespace q740 {

namespace {

// A message whose only answer is OK: the code after it goes on the same way whenever it is read.
bool needsNoAnswer(const PromptRequest &request)
{
    return request.buttons == PromptButton::Ok || request.buttons == PromptButtons();
}

// Names a message that waits for the end of a step: the same one asked for again meanwhile (by a
// timer of each pass, say) is shown once.
QByteArray waitingKey(const char *kind, const PromptRequest &request, const QStringList &lines)
{
    return QByteArray(kind) + ':' + request.title.toUtf8() + '\n' + request.text.toUtf8() + '\n'
        + lines.join(QLatin1Char('\n')).toUtf8();
}

// True when a box asked for now is left to the end of the step on the line: a message that needs
// no answer, asked for inside a wait of the step (showAgain shows it then). Anything else asked
// for there holds the line until answered: it is reported, and shown now as the caller expects.
bool leftToTheStepsEnd(const char *kind, const PromptRequest &message, const QStringList &lines,
                       std::function<void()> showAgain)
{
    if (!boxtiming::insideStepWait())
        return false;
    if (needsNoAnswer(message) && boxtiming::showAfterStep(waitingKey(kind, message, lines), std::move(showAgain)))
        return true;
    boxtiming::reportStray(message.text);
    return false;
}

} // namespace

IPrompt::~IPrompt()
{
    *m_alive = false;
}

PromptButton IPrompt::ask(const PromptRequest &request)
{
    if (leftToTheStepsEnd("message", request, {}, [this, alive = m_alive, request] {
            if (*alive)
                ask(request);
        }))
        return PromptButton::Ok;
    const boxtiming::Open open;
    return askNow(request);
}

PromptButton IPrompt::askList(const PromptListRequest &request)
{
    if (leftToTheStepsEnd("list", request.message, request.lines, [this, alive = m_alive, request] {
            if (*alive)
                askList(request);
        }))
        return PromptButton::Ok;
    const boxtiming::Open open;
    return askListNow(request);
}

QString IPrompt::openFileName(const FileDialogRequest &request)
{
    // A file dialog always waits for its answer.
    if (boxtiming::insideStepWait())
        boxtiming::reportStray(request.title);
    const boxtiming::Open open;
    return openFileNameNow(request);
}

QString IPrompt::saveFileName(const FileDialogRequest &request)
{
    // A file dialog always waits for its answer.
    if (boxtiming::insideStepWait())
        boxtiming::reportStray(request.title);
    const boxtiming::Open open;
    return saveFileNameNow(request);
}

PromptButton IPrompt::show(const QString &text, PromptIcon icon, PromptButtons buttons, const QString &title,
                           PromptButton defaultButton)
{
    return ask({title, text, icon, buttons, defaultButton});
}

void IPrompt::inform(const QString &text, const QString &title)
{
    ask({title, text, PromptIcon::Information, PromptButton::Ok, PromptButton::Ok});
}

void IPrompt::warn(const QString &text, const QString &title)
{
    ask({title, text, PromptIcon::Warning, PromptButton::Ok, PromptButton::Ok});
}

void IPrompt::error(const QString &text, const QString &title)
{
    ask({title, text, PromptIcon::Error, PromptButton::Ok, PromptButton::Ok});
}

bool IPrompt::confirm(const QString &text, const QString &title)
{
    return ask({title, text, PromptIcon::Question, PromptButton::Yes | PromptButton::No, PromptButton::Yes})
        == PromptButton::Yes;
}

bool IPrompt::confirmReplace(const QString &fileName, PromptButton defaultButton)
{
    return show(fileName + QStringLiteral(" already exists!\rDo you want to replace it?"), PromptIcon::Warning,
                PromptButton::Yes | PromptButton::No, {}, defaultButton)
        == PromptButton::Yes;
}

PromptButton IPrompt::showList(const QString &text, PromptIcon icon, PromptButtons buttons, PromptButton defaultButton,
                               const QStringList &lines, const QList<QPair<PromptButton, QString>> &buttonTexts)
{
    PromptListRequest request;
    request.message = {QString(), text, icon, buttons, defaultButton};
    request.lines = lines;
    request.buttonTexts = buttonTexts;
    return askList(request);
}

PromptRequest PromptListRequest::asPlainRequest() const
{
    PromptRequest plain = message;
    if (!lines.isEmpty())
        plain.text += QStringLiteral("\r\r") + lines.join(QLatin1Char('\r'));
    return plain;
}

QString IPrompt::toQtFilter(const QString &filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            continue;
        // Qt reads the patterns from the last brackets of the description, separated by blanks, so the
        // brackets always get the entry's own pattern list: a description written as "Files (*.a;*.b)"
        // would otherwise be taken as the single pattern "*.a;*.b" and match no file at all.
        QString description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')).simplified();
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && description.endsWith(QLatin1Char(')')))
            description.truncate(open);
        entries << description.trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace q740
