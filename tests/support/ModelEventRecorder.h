#pragma once

// Header only (the support library links the platform alone): records what the model tells the
// views (StateEvents()) and the program ends it asks for, for as long as the recorder lives. A
// program end is recorded instead of ending the test process.

#include "model/ModelEvents.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

namespace q740::test {

class ModelEventRecorder
{
public:
    ModelEventRecorder()
    {
        ModelEvents &events = StateEvents();
        QObject::connect(&events, &ModelEvents::captionChanged, &m_context, [this](const QString &caption) {
            calls << QStringLiteral("caption:") + caption;
            if (onCaption)
                onCaption(caption);
        });
        QObject::connect(&events, &ModelEvents::tablesRebuilt, &m_context, [this] {
            calls << QStringLiteral("rebuilt");
            ++rebuilds;
            if (onRebuilt)
                onRebuilt();
        });
        QObject::connect(&events, &ModelEvents::valuesChanged, &m_context,
                         [this](const QList<int> &rows) { calls << QStringLiteral("values:%1").arg(rows.size()); });
        m_previousExit = events.setExitHandler([this](int exitCode) {
            exits << exitCode;
            if (onExit)
                onExit(exitCode);
        });
    }
    ~ModelEventRecorder() { StateEvents().setExitHandler(std::move(m_previousExit)); }
    ModelEventRecorder(const ModelEventRecorder &) = delete;
    ModelEventRecorder &operator=(const ModelEventRecorder &) = delete;

    QStringList calls;
    int rebuilds = 0;
    QList<int> exits;
    std::function<void(const QString &)> onCaption;
    std::function<void()> onRebuilt;
    std::function<void(int)> onExit;

private:
    QObject m_context; // ends the connections with the recorder
    ModelEvents::ExitHandler m_previousExit;
};

} // namespace q740::test
