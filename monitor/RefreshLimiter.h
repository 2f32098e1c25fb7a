#pragma once

// Runs a refresh at most once per interval. The first request after a quiet interval refreshes at
// once; the requests that follow within the interval are gathered into one refresh at its end. A
// fast line gives the meters new values thousands of times a second, far more often than anyone
// can see: the values are kept as they come, and the widgets take the newest 25 times a second.

#include <QObject>
#include <QTimer>

#include <functional>

namespace q740 {

class RefreshLimiter : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultIntervalMs = 40; // 25 refreshes a second

    // nowMs: a monotonic clock in milliseconds (empty: the steady clock); tests give their own.
    explicit RefreshLimiter(std::function<void()> refresh, int intervalMs = kDefaultIntervalMs,
                            std::function<qint64()> nowMs = {}, QObject *parent = nullptr);

    // Refreshes now, or once at the end of the interval.
    void request();
    // Runs a gathered refresh now.
    void flush();
    bool pending() const { return m_timer.isActive(); }

private:
    void run();

    std::function<void()> m_refresh;
    int m_intervalMs;
    std::function<qint64()> m_nowMs;
    bool m_ranOnce = false;
    qint64 m_lastMs = 0;
    QTimer m_timer;
};

} // namespace q740
