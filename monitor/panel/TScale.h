#pragma once

// The "Signal Scaling" dialog: a custom full-scale maximum for one meter of the monitor panel and
// the switch that makes the meter use it. The maxima are kept in the settings (SCL\SETTINGS,
// section "SCALE", "MSCALE1".."MSCALE4", plain numbers with "."); the switch is not kept, so
// custom scaling is off at every start. Typed maxima stay within 1 .. 2000.

#include "foundation/uReg.h"
#include "model/Currency.h"

#include <QDialog>

struct ScalingUnitState;

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace q740 {

class ISettingsStore;

class TScale : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char *kSettingsPath = "SOFTWARE\\ZEMO\\Q740\\SCL\\SETTINGS";
    static constexpr const char *kSection = "SCALE";
    static constexpr const char *kDefault = "100.0";
    static constexpr int kLowest = 1;
    static constexpr int kHighest = 2000;

    // Reads the four maxima into the scaling unit. store: where the settings are kept. scaling:
    // the scaling unit's state, kept by whoever makes the dialog.
    TScale(ISettingsStore &store, ScalingUnitState &scaling, QWidget *parent = nullptr);
    ~TScale() override;

    // Reads the four stored maxima into the scaling unit, as the dialog does when it is made: the
    // monitor panel's meters read them whether or not the dialog exists yet.
    static void ReadMaxima(ISettingsStore &store, ScalingUnitState &scaling);

    void ShowModal() { exec(); }

    void FormShow();
    // The edit's key filter: digits, the decimal separator, Backspace and Enter pass (Enter
    // rewrites the number with two decimals); every other character is dropped. True when the
    // key was dropped or handled.
    bool MaxLKeyPress(QChar key);
    // Leaving the edit: the number kept within 1 .. 2000, shown with two decimals.
    void MaxLExit();
    // "&Accept" and "&Cancel".
    void BitBtn1Click();
    void BitBtn2Click();

    // The edit's number within its bounds (a text that is no number gives the lowest).
    static Currency Bounded(Currency value);

    QLineEdit *MaxL = nullptr;
    QCheckBox *CB1 = nullptr;
    QLabel *Comment = nullptr;
    QPushButton *OKBTN = nullptr;
    QPushButton *CANCEL = nullptr;

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    Currency typedValue() const;
    void showValue(Currency value);

    ScalingUnitState &m_scaling;
    TReg m_registry;
};

} // namespace q740
