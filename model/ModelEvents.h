#pragma once

// What the shared tables and values tell the views. The table builder, the file loader and the
// commands that change values emit these; the parameter tree, grid and main window connect to
// them. The model never calls view code. One object beside the shared records (StateEvents()).

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace q740 {

class ModelEvents : public QObject
{
    Q_OBJECT

public:
    // Ends the program at once, without clean-up (null: std::exit).
    using ExitHandler = std::function<void(int exitCode)>;

    explicit ModelEvents(QObject *parent = nullptr) : QObject(parent) {}

    // A fault that leaves the program without usable tables: it ends with ExitCode. Tests put a
    // handler in place to observe the call; returns the previous handler.
    ExitHandler setExitHandler(ExitHandler handler);
    void exitProgram(int ExitCode) const;

signals:
    // The main window's caption as a build or a project command sets it.
    void captionChanged(const QString &caption);
    // The tables were built or put back while the main window is ready: the tree, the grid and
    // the drive-setting overview start again from the first group.
    void tablesRebuilt();
    // Values of these table rows (1-based parameter rows) changed; empty: any row may have.
    void valuesChanged(const QList<int> &rows);

private:
    ExitHandler m_exit;
};

} // namespace q740

// The program's one ModelEvents.
q740::ModelEvents &StateEvents();
