#pragma once

#include <QPointer>

#include <functional>
#include <vector>

class QObject;

namespace q740 {

// Changes asked of widgets that are built later: once they are built a change runs at once;
// before that it waits, and all that wait run in the order asked when the widgets are built. A
// change is dropped when the object it belongs to (its context) is gone by then.
class PendingChanges
{
public:
    void add(QObject *context, std::function<void()> change);
    // The widgets exist now: runs what waits.
    void built();
    bool isBuilt() const { return m_built; }

private:
    struct Change
    {
        QPointer<QObject> context;
        std::function<void()> run;
    };

    bool m_built = false;
    std::vector<Change> m_waiting;
};

} // namespace q740
