/*
 * Splits the argument list in one pass: each argument is looked up first in a table of flags, then
 * in a table of setters for options that take a value, and whatever matches neither is kept as a
 * file argument.
 */
#include "app/ProgramArguments.h"

#include <functional>
#include <map>

namespace q740 {

ProgramArguments ProgramArguments::parse(const QStringList &arguments)
{
    ProgramArguments result;
    using Setter = std::function<void(const QString &)>;
    const std::map<QString, Setter> valued{
        {QStringLiteral("--screenshot"), [&](const QString &v) { result.screenshotFile = v; }},
        {QStringLiteral("--size"),
         [&](const QString &v) {
             const QStringList wh = v.split(QLatin1Char('x'));
             bool okW = false;
             bool okH = false;
             const int w = wh.value(0).toInt(&okW);
             const int h = wh.value(1).toInt(&okH);
             // For "--size 800x600" the pair is kept; "800", "0x600" or "800x600x2" leaves the
             // 1366 by 768 default.
             if (wh.size() == 2 && okW && okH && w > 0 && h > 0)
                 result.screenshotSize = QSize(w, h);
         }},
        {QStringLiteral("--skin"), [&](const QString &v) { result.skin = v; }},
        {QStringLiteral("--tab"), [&](const QString &v) { result.tab = v.toInt(); }},
        {QStringLiteral("--page"), [&](const QString &v) { result.page = v.toInt(); }},
        {QStringLiteral("--backstage"), [&](const QString &v) { result.backstageTab = v; }},
    };
    const std::map<QString, bool *> flags{
        {QStringLiteral("--network-bar"), &result.networkBar},
        {QStringLiteral("--collapsed"), &result.collapsed},
        {QStringLiteral("--exit-when-ready"), &result.exitWhenReady},
    };

    // Index 0 is the program's own name and is skipped.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        // For "--skin=dark" the name is "--skin"; an argument without "=" or not starting with
        // "--" is its own name.
        const QString name = argument.startsWith(QStringLiteral("--")) && equals > 0 ? argument.left(equals) : argument;
        // Flags match the whole argument, so "--collapsed=1" is no flag and ends among the file
        // arguments.
        if (auto flag = flags.find(argument); flag != flags.end()) {
            *flag->second = true;
            continue;
        }
        if (auto option = valued.find(name); option != valued.end()) {
            // A value after "=" is used as given; otherwise the next argument is consumed, and an
            // option last in the list is dropped.
            if (name != argument)
                option->second(argument.mid(equals + 1));
            else if (i + 1 < arguments.size())
                option->second(arguments.at(++i));
            continue;
        }
        result.fileArguments << argument;
    }
    return result;
}

} // namespace q740
