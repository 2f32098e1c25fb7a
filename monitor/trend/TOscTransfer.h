#pragma once

// The "Trend File" dialog: where the recorder's playback takes its file from, the last recording
// or a trend file on disk.

#include <QDialog>

class QPushButton;

namespace q740 {

class TOscTransfer : public QDialog
{
    Q_OBJECT

public:
    explicit TOscTransfer(QWidget *parent = nullptr);

    // Shows the dialog modally: 1 play back the last recording, 2 open a trend file from disk,
    // 0 cancelled (also by Escape or the title bar).
    int ChooseTrendSource();

    void LastRecordingClick();
    void openTrendClick();

    QPushButton *LastRecording = nullptr;
    QPushButton *openTrend = nullptr;
    QPushButton *TeThemeButton3 = nullptr; // "&Cancel"

    // The answer of the last showing.
    int TrendSourceChoice = 0;
};

} // namespace q740
