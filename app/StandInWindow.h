#pragma once

#include <QDialog>

namespace q740 {

// A window of the program that is not built yet: it exists under its instance name with its
// caption, so the start-up creates every window in its place and callers reach the window's
// entry points; shown, it says that the function is not available in this version.
class StandInWindow : public QDialog
{
    Q_OBJECT

public:
    StandInWindow(const QString &instanceName, const QString &className, const QString &caption,
                  QWidget *parent = nullptr);

    QString className() const { return m_className; }
    // Shows the window modally; it returns when the user closes it.
    int ShowModal();
    int timesShown() const { return m_timesShown; }

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildContents();

    QString m_className;
    int m_timesShown = 0;
};

} // namespace q740
