#include "platform/IPrompt.h"

namespace q740 {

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
