#pragma once

// How the trend recorder window shows and reads its chart: the slots' On boxes, signal choices and
// colours, the cursor's signal and colour, the legend, clock format, actual values or percent and
// the y scaling options, the chart's modes and what a press on the chart does, the cursor read-out,
// the measure mode between two cursors, and the small commands (copy, trend information, help,
// signal colours). It belongs to one TTrender and wires itself to that window's controls; the
// rules it follows are in TrendMeasure and the window's chart rules.

#include "monitor/DayTime.h"
#include "monitor/stripchart/StripChartTypes.h"

#include <QObject>

#include <functional>

class QLineEdit;
class QToolButton;

namespace q740 {

class TTrender;
struct TrenderLayout;

class TrenderDisplay : public QObject
{
    Q_OBJECT

public:
    explicit TrenderDisplay(TTrender &window);

    // What "Change signal colors" shows (the "Signal Colors" dialog, modal); nothing without one.
    void setSignalColorsDialog(std::function<void()> show) { m_showSignalColors = std::move(show); }

    // ---- Signal slots ----
    // A slot's signal choice: with a signal its label and On box enabled, the box checked and the
    // list yellow; without one both disabled, the box unchecked and the list light blue.
    void SignalChange(int slot);
    void SetSignalColorsClick();
    void SelectColorsClick();
    // The cursor's colour, for this showing only.
    void CSRCLRMouseDown();
    void TimeSelectChange();

    // ---- Chart ----
    void OSC1MouseDown(Qt::MouseButton button);
    void OSC1CursorChange();
    void NormalModeOn1Click();
    void CursorModeOn1Click();
    void ScrollModeOn1Click();
    void ZoomModeOn1Click();

    // ---- Display options (only once the window has loaded its settings) ----
    void Showlegend1Click();
    void AMPMClick();
    void REALVALClick();
    void AutoScaleCheckBoxClick();
    void MinScaleAdjustClick();
    void MaxScaleAdjustClick();
    void YAXISRANGINGChange();

    // ---- Commands ----
    void CopytoClipboard1Click();
    void Comments1Click();
    void HELPClick();
    void FormMouseMove();

    // ---- Measure mode ----
    void bibMeasModeClick() { EnterMeasureMode(); }
    void spbMeasMode_Curs1Click() { SelectMeasureCursor(true); }
    void spbMeasMode_Curs2Click() { SelectMeasureCursor(false); }
    void bibMeasMode_CalcClick();
    void bibMeasMode_CnclClick();
    void EnterMeasureMode();
    void SelectMeasureCursor(bool first);
    void SetCursorEditState(QLineEdit *edit, QToolButton *button, bool active);
    void ApplyCursorIndex(QLineEdit *edit, int index);
    void UpdateMeasureCursors();
    void CheckMeasureCursors();
    bool measurePageShown() const;

    int m_intMeasMode_CursorIndex1 = -1;
    int m_intMeasMode_CursorIndex2 = -1;
    int m_intMeasMode_Original_CursorIndex = -1;
    StripChartMode m_icmMeasMode_Original_ToolBarMode = StripChartMode::Plot;
    bool m_blnMeasMode_Original_ShowHint = true;
    // The times of the samples under the two measure cursors.
    TDateTime MeasureTime1 = 0.0;
    TDateTime MeasureTime2 = 0.0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TrenderLayout &ui();
    void wire();
    bool windowReady() const;
    bool demoRunning() const;
    void setChartMode(StripChartMode mode);
    bool isActiveCursorField(const QLineEdit *edit) const;

    TTrender &m_window;
    std::function<void()> m_showSignalColors;
    // Which cursor follows the chart's cursor in measure mode.
    bool m_firstCursorActive = true;
};

} // namespace q740
