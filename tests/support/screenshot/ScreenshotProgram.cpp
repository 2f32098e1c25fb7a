/*
 * Holds the start-up and command-line steps the picture-saving programs share, plus helpers that
 * run the event loop. The constructor installs the program font and the skin; parse or parseFolder
 * fill the parser that out(), outDir() and hold() then read, so one of them has to run first.
 * settle, hold and saveGrab run the loop for a fixed time, awaitArrival until a condition holds or
 * the limit passes.
 */
#include "support/screenshot/ScreenshotProgram.h"

#include "platform/ProgramFont.h"
#include "platform/ribbon/RibbonSkin.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace q740::test {

ScreenshotProgram::ScreenshotProgram(QApplication &app, bool colourfulSkin, IPrompt *prompt)
    : m_app(app), m_prompt(prompt)
{
    installProgramFont();
    if (colourfulSkin)
        RibbonSkin::named(RibbonSkin::kColorful).apply(app);
}

ScreenshotProgram::~ScreenshotProgram() = default;

bool ScreenshotProgram::parse(const QString &outHelp, const QString &outValueName,
                              const QList<QCommandLineOption> &options)
{
    m_out = QCommandLineOption(QStringLiteral("out"), outHelp, outValueName);
    m_parser.addOption(m_out);
    m_parser.addOptions(options);
    m_parser.addHelpOption();
    // QCommandLineParser::process ends the program itself on --help or on an unknown option.
    m_parser.process(m_app);
    if (m_parser.isSet(m_out))
        return true;
    std::fprintf(stderr, "--out is required\n");
    return false;
}

int ScreenshotProgram::parseFolder(const QString &holdHelp)
{
    // The default "0" makes hold() return after a settle of 0 ms when --hold is not given.
    m_hold = QCommandLineOption(QStringLiteral("hold"), holdHelp, QStringLiteral("ms"), QStringLiteral("0"));
    if (!parse(QStringLiteral("folder for the pictures"), QStringLiteral("dir"), {m_hold}))
        return 2;
    // mkpath also makes missing parent folders and is true when the folder already exists.
    return outDir().mkpath(QStringLiteral(".")) ? 0 : 1;
}

void ScreenshotProgram::hold()
{
    settle(m_parser.value(m_hold).toInt());
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool awaitArrival(const char *program, const char *picture, const QString &what,
                  const std::function<bool()> &arrived)
{
    const QDeadlineTimer deadline(kArrivalLimitMs);
    QTimer wake;
    // Without this timer, WaitForMoreEvents could sleep as long as no event comes, and arrived()
    // would not be looked at again.
    wake.start(5);
    while (!arrived()) {
        // The deadline is checked only after arrived() fails, so a condition that holds at the
        // limit still counts; 60000 / 1000 prints 60.
        if (deadline.hasExpired()) {
            std::fprintf(stderr, "%s: %s not taken: %s did not arrive within %d s\n", program, picture,
                         qPrintable(what), kArrivalLimitMs / 1000);
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool saveGrab(QWidget &widget, const QString &file, int settleMs)
{
    // Settling first lets pending layout and paint events run before the grab.
    settle(settleMs);
    if (widget.grab().save(file))
        return true;
    std::fprintf(stderr, "Cannot write %s\n", qPrintable(file));
    return false;
}

int tableBuildFailed(const QString &error)
{
    std::fprintf(stderr, "table build failed: %s\n", qPrintable(error));
    return 1;
}

} // namespace q740::test
