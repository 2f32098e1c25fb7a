#pragma once

// Keeps a widget to at most one repaint per interval. The first change after a quiet interval is
// painted at once; the changes that follow within the interval are gathered into one repaint at
// its end. A fast line updates the meters thousands of times a second, far more often than anyone
// can see, and painting each update would cost more than the requests themselves.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QWidget;

namespace q740 {

class RepaintLimiter : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultIntervalMs = 40; // 25 pictures a second

    // nowMs: a monotonic clock in milliseconds (empty: the steady clock); tests give their own.
    RepaintLimiter(QWidget *target, int intervalMs = kDefaultIntervalMs, std::function<qint64()> nowMs = {},
                   QObject *parent = nullptr);
    ~RepaintLimiter() override;

    // Call before changing what the widget shows.
    void aboutToChange();
    // True while the widget's repaints are being gathered.
    bool holding() const { return m_release.isActive(); }

private:
    void release();

    QPointer<QWidget> m_target;
    int m_intervalMs;
    std::function<qint64()> m_nowMs;
    qint64 m_lastPaintMs = -1;
    QTimer m_release;
};

} // namespace q740
