#pragma once

// The progress window shown while a trend file is read and plotted: a bar from 0 to 100 and
// "&Abort", which ends the reading or plotting at its next line. It is shown without being modal,
// since the readers let the windows handle their messages while they work, and the busy pointer
// shows meanwhile.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace q740 {

class TLoadTrendWindow : public QDialog
{
    Q_OBJECT

public:
    explicit TLoadTrendWindow(QWidget *parent = nullptr);
    ~TLoadTrendWindow() override;

    // Shows the window (not modal) with the busy pointer.
    void ShowLoadWindow();
    // Puts the pointer back and closes the window.
    void HideLoadWindow();
    // Sets the bar, 0 to 100.
    void setProgress(int percent);
    // Ends the reading or plotting at its next line (the readers' FileReadAborted) and closes.
    void CancelClick();

    QLabel *MainLabel = nullptr;
    QProgressBar *LoadBar = nullptr;
    QPushButton *Cancel = nullptr; // "&Abort"

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void restoreCursor();

    bool m_busyCursor = false;
};

} // namespace q740
