#pragma once

// How the clicks of a panel that opens dialogs run. The window that holds the panel and uses the
// drive line hands them to its line clicks (name: the click's, unique within the window; handler:
// what it does), so that a dialog never opens inside a step on the line; until a route is set they
// run at once.

#include <functional>
#include <utility>

namespace q740 {

class ClickRoute
{
public:
    using Handler = std::function<void()>;
    using Route = std::function<void(const char *name, const Handler &handler)>;

    void set(Route route) { m_route = std::move(route); }
    void run(const char *name, const Handler &handler) const
    {
        if (m_route)
            m_route(name, handler);
        else
            handler();
    }

private:
    Route m_route;
};

} // namespace q740
