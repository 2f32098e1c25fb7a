#pragma once

// The "Signal Colors" dialog of the trend recorder: the trace colour of each of the six signals,
// changed one at a time with the colour dialog. A changed colour goes to the recorder's chart and
// its settings at once; "Accept" also gives the recorder's colour swatches the six colours, while
// "Cancel" leaves those swatches as they were.

#include "foundation/uReg.h"
#include "session/LineClicks.h"

#include <QColor>
#include <QDialog>

#include <array>
#include <functional>

class ColourSwatch;
class QPushButton;

namespace q740 {

class ISettingsStore;
class TTrender;

class TSigColor : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kSignalCount = 6;
    // The colour the user picks starting from initial; invalid when cancelled.
    using ColourChooser = std::function<QColor(const QColor &initial)>;

    // settings: where the colours are kept.
    TSigColor(TTrender &recorder, ISettingsStore &settings, QWidget *parent = nullptr);

    // The colour dialog (QColorDialog unless replaced).
    void setColourChooser(ColourChooser chooser) { m_chooseColour = std::move(chooser); }

    // "Change" of signal 1..6.
    void ChangeClick(int signal);
    void OKBTNClick();
    void CANCELClick();

    ColourSwatch *SIGCOLOR(int signal) const;
    QPushButton *changeButton(int signal) const;
    QPushButton *OKBTN = nullptr;
    QPushButton *CANCEL = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();

    TTrender &m_recorder;
    TReg m_REGIST;
    // A Change pressed during a step on the line (the recorder's loop runs while this is shown)
    // opens the colour dialog after the step, unless the dialog has closed by then.
    LineClicks m_clicks;
    ColourChooser m_chooseColour;
    // What the colour dialog held when last closed with a colour: it opens with it again.
    QColor m_lastColour = Qt::black;
    std::array<ColourSwatch *, kSignalCount> m_swatches{};
    std::array<QPushButton *, kSignalCount> m_change{};
};

} // namespace q740
