#pragma once

// The panel laid over the ladder grid while a long operation runs: a line of text and, while a
// transfer moves the PLC program's blocks, its progress bar and Abort.

#include <QFrame>
#include <QPointer>

class QFont;
class QLabel;
class QProgressBar;
class QPushButton;

class PlcBusyPanel : public QFrame
{
    Q_OBJECT

public:
    // grid: the widget it lies over; font: the window's, whose bold form the text takes. Hidden.
    PlcBusyPanel(QWidget &grid, const QFont &font);

    // Shown over the grid with text; the bar and Abort stay hidden until a transfer shows them.
    void showBusy(const QString &text);
    // Hidden; the bar and Abort are there again for the next transfer.
    void hideBusy();
    // A transfer's bar, at 0 of maximum, with Abort; and hidden again with Abort.
    void showBar(int maximum);
    void hideBar();

    QProgressBar *bar() const { return m_bar; }
    QPushButton *abortButton() const { return m_abort; }

private:
    // The focus is kept where it was before the panel showed: Abort clicked and hidden never moves
    // the grid's current cell.
    void rememberFocus();
    void giveFocusBack();

    QPointer<QWidget> m_focusBefore;
    QLabel *m_label;
    QProgressBar *m_bar;
    QPushButton *m_abort;
};
