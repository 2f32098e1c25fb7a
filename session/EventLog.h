#pragma once

// The program's event log: every event text ("Communication ONLINE", "Communication Error: ...",
// transfer summaries, dialog events) is written here, and whoever shows or records them (the
// main window, tests) connects to eventLogged. It keeps nothing itself.

#include <QObject>
#include <QString>

namespace q740 {

class EventLog : public QObject
{
    Q_OBJECT

public:
    explicit EventLog(QObject *parent = nullptr) : QObject(parent) {}

    void LogEvent(const QString &text) { emit eventLogged(text); }

signals:
    void eventLogged(const QString &text);
};

} // namespace q740
