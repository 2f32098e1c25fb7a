#pragma once

// Header only (the support library links the platform alone): records the texts an event log
// receives, for as long as the recorder lives.

#include "session/EventLog.h"

#include <QObject>
#include <QStringList>

namespace q740::test {

class EventRecorder
{
public:
    explicit EventRecorder(EventLog &log)
    {
        QObject::connect(&log, &EventLog::eventLogged, &m_context, [this](const QString &text) { events << text; });
    }
    EventRecorder(const EventRecorder &) = delete;
    EventRecorder &operator=(const EventRecorder &) = delete;

    QStringList events;

private:
    QObject m_context; // ends the connection with the recorder
};

} // namespace q740::test
