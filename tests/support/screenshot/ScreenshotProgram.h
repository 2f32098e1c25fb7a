#pragma once

// What the picture-saving programs (not tests) share: the program's font, in-memory settings, a
// prompt and an event-loop waiter as the program's services for their lifetime, the colourful skin
// if wanted, a command line with a required --out, and saving a picture of a window once it has
// settled.

#include "platform/IWaiter.h"
#include "platform/MemorySettingsStore.h"
#include "platform/QtPrompt.h"

#include <QCommandLineParser>
#include <QDir>
#include <QList>
#include <QString>

#include <functional>

class QApplication;
class QWidget;

namespace q740::test {

class ScreenshotProgram
{
public:
    // prompt: null means Qt's message boxes.
    explicit ScreenshotProgram(QApplication &app, bool colourfulSkin = true, IPrompt *prompt = nullptr);
    ~ScreenshotProgram();
    ScreenshotProgram(const ScreenshotProgram &) = delete;
    ScreenshotProgram &operator=(const ScreenshotProgram &) = delete;

    // Reads the command line: --out (with its help text and value name) and the program's own
    // options. False, with a message, when --out is missing: the program ends with 2.
    bool parse(const QString &outHelp, const QString &outValueName, const QList<QCommandLineOption> &options = {});
    QString out() const { return m_parser.value(m_out); }
    // For the programs that save a folder of pictures and may keep their windows shown: --out DIR
    // (made when missing) and --hold MS, described by holdHelp. 0, else the exit code: 2 without
    // --out, 1 when the folder cannot be made.
    int parseFolder(const QString &holdHelp);
    QDir outDir() const { return QDir(out()); }
    // Keeps the windows shown for the --hold milliseconds.
    void hold();
    const QCommandLineParser &arguments() const { return m_parser; }
    // The prompt the program's windows are made with: the one given, else qtPrompt.
    IPrompt &prompt() { return m_prompt ? *m_prompt : qtPrompt; }

    MemorySettingsStore settings;
    QtPrompt qtPrompt;
    EventLoopWaiter waiter;

private:
    QApplication &m_app;
    IPrompt *m_prompt;
    QCommandLineParser m_parser;
    QCommandLineOption m_out{QStringLiteral("out")};
    QCommandLineOption m_hold{QStringLiteral("hold")};
};

// Runs the event loop for ms milliseconds, so windows lay out and paint.
void settle(int ms);
// How long a picture waits for what it shows: far longer than the drive and the windows take even
// on a busy machine.
inline constexpr int kArrivalLimitMs = 60000;
// Runs the event loop until arrived() holds, then true; it sleeps while nothing happens and looks
// at arrived() at least every 5 ms. When it has not held within kArrivalLimitMs: false, with
// "<program>: <picture> not taken: <what> did not arrive within 60 s" on standard error.
// Called inside a step on the drive line (from a timer that fired in a wait of one of the step's
// requests, or from a command on the line) it holds that step, and no other step starts until it
// returns: what it waits for must then come from outside the line (a label drawn by a timer), not
// from a poll of the drive; a wait for a drive's value runs as a window command of the line's
// scheduler.
bool awaitArrival(const char *program, const char *picture, const QString &what,
                  const std::function<bool()> &arrived);
// Saves a picture of widget after settling settleMs; false, with a message, when it cannot be written.
bool saveGrab(QWidget &widget, const QString &file, int settleMs);
// For a table build that failed: says why and gives the programs' exit code 1.
int tableBuildFailed(const QString &error);

} // namespace q740::test
