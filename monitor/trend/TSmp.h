#pragma once

// The "Sample Rate" dialog of the trend recorder: the custom rate n, where a recording keeps one
// sample in n. The rate belongs to the dialog's unit state for the program's run; the dialog
// edits it: Enter stores the typed number as it is, leaving the edit (or "&Accept") bounds it to
// 1..9999, "&Cancel" (or Escape) puts back the rate the dialog was shown with. Closing by the
// title bar keeps what is stored.

#include <QDialog>

struct SamplerUnitState;
class QLineEdit;
class QPushButton;

namespace q740 {

class TSmp : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char *Hint = "1 out of n Samples is stored";
    static constexpr const char *Example = "Example: Sample rate set to 4 means that 1 out of 4 samples is stored.";

    explicit TSmp(SamplerUnitState &state, QWidget *parent = nullptr);

    // Shows the dialog modally; the rate it leaves (DialogSampleRate).
    quint16 Ask();

    void CtrlOKClick();
    void CANCELClick();

    QLineEdit *SAMPLER = nullptr;
    QPushButton *CtrlOK = nullptr;
    QPushButton *CANCEL = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SAMPLERExit();
    void showRate();

    SamplerUnitState &m_state;
};

} // namespace q740
