// The trend recorder window's six signal slots: the chart settings their controls hand the chart
// rules and the writer, the slot labels drawn as the rules send them back (at most once per
// interval while the loop runs), the units and scaling a file brings, and each slot's visibility,
// line width, colour and scale limits.

#include "monitor/trend/TTrender.h"

#include "foundation/KroUiHelper.h"
#include "foundation/instruments/ColorConversion.h"
#include "monitor/ColourSwatch.h"
#include "monitor/RefreshLimiter.h"
#include "monitor/stripchart/StripChart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace q740 {

// Every control that feeds the chart settings is tied to sendChartSettings, so any change resends
// the whole set; the chart's label and unit signals come back into the slot controls.
void TTrender::wireChartSettings()
{
    const auto send = [this] { sendChartSettings(); };
    for (QCheckBox *box : {m_ui.RealVal, m_ui.AutoScaleCheckBox, m_ui.MaxScaleAdjust, m_ui.MinScaleAdjust})
        connect(box, &QCheckBox::toggled, this, send);
    connect(m_ui.YAXISRANGING, &QComboBox::currentIndexChanged, this, send);
    for (int i = 0; i < kTrendSlotCount; ++i) {
        connect(m_ui.Signal[size_t(i)], &QComboBox::currentIndexChanged, this, send);
        connect(m_ui.CB[size_t(i)], &QCheckBox::toggled, this, send);
        connect(m_ui.SIGUNIT[size_t(i)], &QLineEdit::textChanged, this, send);
    }
    connect(&m_chart, &TrendChartController::labelsChanged, this, &TTrender::drawSlotLabels);
    // Slot 1 writes SIGUNIT[0]; the new text emits textChanged, so the unit goes back out with the
    // next settings.
    connect(&m_chart, &TrendChartController::unitChanged, this, [this](int slot, const QString &unit) {
        if (validSlot(slot))
            m_ui.SIGUNIT[size_t(slot - 1)]->setText(unit);
    });
    // The first send gives chart and writer the controls' state before any control changes.
    sendChartSettings();
}

// A file without units or special scaling leaves those controls as they were; each control that
// changes resends the settings through its signal.
void TTrender::drawFileSlotSettings(const TrendFileSlotSettings &settings)
{
    for (size_t i = 0; i < size_t(kTrendSlotCount); ++i) {
        if (settings.units)
            m_ui.SIGUNIT[i]->setText((*settings.units)[i]);
        if (settings.specialScaling)
            m_ui.CB[i]->setChecked((*settings.specialScaling)[i]);
    }
}

// Chart settings and the writer's signal choice come from the same reads in one pass, so both see
// each slot's same index, row and units.
void TTrender::sendChartSettings()
{
    TrendChartSettings settings;
    TrendSignalChoice choice;
    for (size_t i = 0; i < size_t(kTrendSlotCount); ++i) {
        settings.signalIndex[i] = m_ui.Signal[i]->currentIndex();
        settings.signalRow[i] = SelectedComboTag(m_ui.Signal[i], 0);
        settings.specialScaling[i] = m_ui.CB[i]->isChecked();
        settings.units[i] = m_ui.SIGUNIT[i]->text();
        choice.index[i] = settings.signalIndex[i];
        choice.texts[i] = m_ui.Signal[i]->currentText();
        choice.rows[i] = settings.signalRow[i];
        choice.units[i] = settings.units[i];
    }
    m_writer.setSignals(choice);
    settings.realValues = m_ui.RealVal->isChecked();
    settings.autoScaling = m_ui.AutoScaleCheckBox->isChecked();
    settings.maxScaleAdjust = m_ui.MaxScaleAdjust->isChecked();
    settings.minScaleAdjust = m_ui.MinScaleAdjust->isChecked();
    settings.yAxisRanging = m_ui.YAXISRANGING->currentIndex();
    m_chart.setSettings(settings);
}

// The slot is only flagged; with a refresh limiter, several slots changed within one interval are
// drawn in one go, and without one they are drawn at once.
void TTrender::drawSlotLabels(int slot)
{
    if (!validSlot(slot))
        return;
    m_changedLabels.set(size_t(slot - 1));
    if (m_labelRepaints)
        m_labelRepaints->request();
    else
        drawChangedLabels();
}

// With slots 2 and 5 flagged, only SC[1], SIGSCALE[1], SC[4] and SIGSCALE[4] are set from the
// chart's labels; then every flag clears.
void TTrender::drawChangedLabels()
{
    for (size_t i = 0; i < m_changedLabels.size(); ++i) {
        if (!m_changedLabels.test(i))
            continue;
        m_ui.SC[i]->setText(m_chart.labels().value[i]);
        m_ui.SIGSCALE[i]->setText(m_chart.labels().scale[i]);
    }
    m_changedLabels.reset();
}

void TTrender::setLabelRepaintInterval(int intervalMs)
{
    // A zero or negative interval leaves no limiter, so labels draw at once; labels flagged under
    // the old limiter are drawn now instead of waiting.
    m_labelRepaints.reset(intervalMs > 0 ? new RefreshLimiter([this] { drawChangedLabels(); }, intervalMs) : nullptr);
    drawChangedLabels();
}

TrendSlotSetup TTrender::SetupSlotChannels(int slot, QCheckBox *box, bool setCheck, QLabel *label)
{
    // With neither widget the chart is not asked and an empty setup returns; otherwise each given
    // widget is enabled only when the slot has a signal.
    if (!box && !label)
        return {};
    const TrendSlotSetup setup = m_chart.SetupSlotChannels(slot);
    if (box) {
        box->setEnabled(setup.hasSignal);
        if (setCheck)
            box->setChecked(setup.hasSignal);
    }
    if (label)
        label->setEnabled(setup.hasSignal);
    return setup;
}

void TTrender::ApplyChannelVisible(int slot, QCheckBox *box)
{
    if (!box)
        return;
    m_chart.ApplyChannelVisible(slot, box->isChecked());
    // The chart repaints for the new visibility, and in cursor mode the readout callback, when
    // set, follows the channels now shown.
    m_ui.OSC1->update();
    if (m_ui.OSC1->model().mode() == StripChartMode::Cursor && m_cursorReadout)
        m_cursorReadout();
}

void TTrender::ApplyChannelLineWidth(int slot, QComboBox *combo)
{
    if (combo)
        m_chart.ApplyChannelLineWidth(slot, combo->currentIndex());
}

void TTrender::SigColorxMouseDown(int slot, ColourSwatch *shape)
{
    if (!shape || !validSlot(slot) || !m_chooseColour)
        return;
    // The chooser opens on the shown channel's colour; an invalid result changes nothing.
    const ChartRgb shown = m_ui.OSC1->model().channel(GetSlotChannels(slot).shown).colour;
    const QColor chosen = m_chooseColour(QColor::fromRgba(shown));
    if (!chosen.isValid())
        return;
    // The colour is also saved under the prefix plus slot number, so slot 3's goes under the
    // prefix followed by "3".
    applySlotColour(slot, chosen);
    // Kept at once: closing the window does not write the colours.
    m_REGIST.WriteString(QLatin1String(TrenderText::ColorsSection),
                         QLatin1String(TrenderText::ColorValuePrefix) + QString::number(slot),
                         QString::number(colorToValue(chosen)));
}

void TTrender::applySlotColour(int slot, const QColor &colour)
{
    if (!validSlot(slot))
        return;
    // QColor::rgb() is fully opaque, so no chosen alpha reaches the chart.
    m_chart.setSlotColour(slot, colour.rgb());
    m_ui.SIGCOLOR[size_t(slot - 1)]->setColour(colour);
}

void TTrender::ApplyScaleLimit(int slot, QLineEdit *edit, bool isMinimum)
{
    if (!edit)
        return;
    // The edit is rewritten with the text of the limit the chart holds after reading the entry.
    const TrendScaleLimit limit = m_chart.ApplyScaleLimit(slot, edit->text(), isMinimum);
    edit->setText(limit.text);
}

} // namespace q740
