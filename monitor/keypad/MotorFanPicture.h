#pragma once

// The keypad demonstration's motor: an AC motor seen from its fan end, the fan drawn in one of two
// frames. While the fan is on the frames alternate at the fan interval, so the fan turns.

#include <QTimer>
#include <QWidget>

namespace q740 {

class MotorFanPicture : public QWidget
{
    Q_OBJECT

public:
    explicit MotorFanPicture(QWidget *parent = nullptr);

    bool fanOn() const { return m_on; }
    // Starts or stops the turning; intervalMs is the time per frame (0 stops it too).
    void setFan(bool on, int intervalMs);
    int frame() const { return m_frame; }
    // The next frame, as the fan timer shows it.
    void advance();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_timer;
    bool m_on = false;
    int m_frame = 0;
};

} // namespace q740
