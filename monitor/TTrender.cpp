/*
 * The trend window is a dialog that owns the strip chart and the per-slot controls: signal, node,
 * colour, line width, visibility, scale limits and units. It acts as the host through which the
 * trend writer, reader and chart logic read and set those controls. Control signals are routed, by
 * 1-based slot, into m_chart. The getters and setters below map each slot to its control in the
 * arrays and guard it with validSlot. Every way of closing the window, whether Close, the menu,
 * Escape or the title bar, goes through finishRecorder. It stops the loop and, while a recording
 * is on, asks whether to save it.
 */
#include "monitor/TTrender.h"

#include "foundation/KroUiHelper.h"
#include "foundation/instruments/ColorConversion.h"
#include "foundation/instruments/SevenSegmentDisplay.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDriveState.h"
#include "model/VarDriveUi.h"
#include "monitor/ColourSwatch.h"
#include "monitor/StripChart.h"
#include "platform/IPrompt.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindowStateChangeEvent>

namespace q740 {

namespace {

// The trace colours until the saved ones are loaded: the actual-value bank white, the percent
// bank black, so the bank on display stands out on the white chart.
constexpr ChartRgb kActualBankColour = kChartWhite;
constexpr ChartRgb kPercentBankColour = kChartBlack;

// The controls exist before the chart rules that work on the chart among them.
StripChartModel &buildLayout(TrenderLayout &layout, QDialog *window)
{
    // Builds every control into the window first, so OSC1 exists when its model is handed to
    // m_chart's initialiser.
    layout.build(window);
    return layout.OSC1->model();
}

} // namespace

// The window is passed to the writer, the reader and the chart logic as their host, so they work
// on the controls through the host methods below.
TTrender::TTrender(PollingState &polling, IPrompt &prompt, ISettingsStore *settings, QWidget *parent)
    : QDialog(parent), m_polling(polling), m_prompt(prompt), m_writer(*this), m_reader(*this),
      m_chart(buildLayout(m_ui, this), m_writer, m_reader, *this, *this, prompt),
      m_REGIST(this, settings)
{
    setObjectName(QStringLiteral("Trender"));
    m_chooseColour = [this](const QColor &initial) { return QColorDialog::getColor(initial, this); };
    // An empty function installs the default saver, which only reports where the recording was
    // written.
    setRecordingSaver({});
    StripChartModel &chart = m_ui.OSC1->model();
    chart.beginUpdate();
    for (int channel = 0; channel < kTrendChannelCount; ++channel)
        chart.setChannelColour(channel, channel < kPercentBank ? kActualBankColour : kPercentBankColour);
    chart.setModeHint(StripChartMode::Plot, QStringLiteral("Click here to activate cursor, right button to hide cursor"));
    chart.setModeHint(StripChartMode::Cursor, QStringLiteral("CURSOR MODE: Click right mouse button to hide cursor"));
    chart.setModeHint(StripChartMode::Scroll, QStringLiteral("Hold left mouse button down to scroll"));
    chart.setModeHint(StripChartMode::ZoomBox, QStringLiteral("Hold right mouse button down to draw zoom box"));
    chart.setLegendShown(false);
    chart.setLegendWidth(150);
    chart.endUpdate();
    // The cursor colour swatch starts with the chart's own cursor colour, which is read as an ARGB
    // value.
    m_ui.CSRCLR->setColour(QColor::fromRgba(chart.cursorColour()));
    wireControls();
    FormCreate();
}

TTrender::~TTrender() = default;

void TTrender::setColourChooser(ColourChooser chooser)
{
    m_chooseColour = std::move(chooser);
}

void TTrender::setRecordingSaver(std::function<void()> saver)
{
    // A non-empty saver replaces the default one outright.
    if (saver) {
        m_saveRecording = std::move(saver);
        return;
    }
    // Until recordings can be saved under a name here, the recording stays where it was written.
    m_saveRecording = [this] {
        // The file name is read when the save runs, not when the saver is installed, so it reports
        // the latest recording's file.
        const QString file = m_writer.m_strOscTempFile;
        m_prompt.inform(file.isEmpty() ? QStringLiteral("The recording was not written to a file.")
                                       : QStringLiteral("The recording is kept in %1.").arg(file));
    };
}

void TTrender::setCursorReadout(std::function<void()> readout)
{
    m_cursorReadout = std::move(readout);
}

void TTrender::wireControls()
{
    connect(m_ui.Close, &QPushButton::clicked, this, &TTrender::CloseBClick);
    connect(m_ui.Exit1, &QAction::triggered, this, &TTrender::CloseBClick);
    connect(m_ui.BitBtn2, &QPushButton::clicked, this, [this] { m_ui.MainPageControl->setCurrentIndex(0); });
    for (int i = 0; i < kTrendSlotCount; ++i) {
        // Each lambda captures its 1-based slot by value, so each row's controls report their own
        // slot. The arrays are indexed by slot - 1.
        const int slot = i + 1;
        connect(m_ui.SIGCOLOR[i], &ColourSwatch::pressed, this, [this, slot] {
            SigColorxMouseDown(slot, m_ui.SIGCOLOR[size_t(slot - 1)]);
        });
        connect(m_ui.W[i], &QComboBox::currentIndexChanged, this, [this, slot] {
            ApplyChannelLineWidth(slot, m_ui.W[size_t(slot - 1)]);
        });
        connect(m_ui.SCC[i], &QCheckBox::clicked, this, [this, slot] {
            ApplyChannelVisible(slot, m_ui.SCC[size_t(slot - 1)]);
        });
        // editingFinished fires on Enter or loss of focus, not on each keystroke. MINL edits apply
        // the minimum and MAXL edits apply the maximum.
        connect(m_ui.MINL[i], &QLineEdit::editingFinished, this, [this, slot] {
            ApplyScaleLimit(slot, m_ui.MINL[size_t(slot - 1)], true);
        });
        connect(m_ui.MAXL[i], &QLineEdit::editingFinished, this, [this, slot] {
            ApplyScaleLimit(slot, m_ui.MAXL[size_t(slot - 1)], false);
        });
    }
}

// ---- Life of the window ----------------------------------------------------------------------

void TTrender::FormCreate()
{
    // A handler's exception reaches the program's handler (" Program Aborted!") through the
    // application object, like every window's.
    m_ui.Triggerchannel->setCurrentIndex(0);
    m_ui.Edge->setCurrentIndex(0);
    m_ui.SampleBox->setCurrentIndex(0);
    m_ui.TimeSelect->setCurrentIndex(0);
    m_ui.TRIGGERLEV->setText(FormatCurrency(0, 2, false, Currency()));
    // The lists are empty until the signals of the drive's version are filled in.
    for (int i = 0; i < kTrendSlotCount; ++i)
        SelectComboIndex(m_ui.Signal[i], i);
    m_ui.TimeBase->setCurrentIndex(1);
    m_ui.PKNOB->setValue(50);
    // The cursor channel follows TimeSelect's index, which was set to 0 just above.
    m_ui.OSC1->model().setCursorChannel(m_ui.TimeSelect->currentIndex());
    m_chart.TrendPercentFactor = 100;
    setWindowTitle(QLatin1String(TrenderText::Caption));
    m_ui.Speedbar->setToolTip(QLatin1String(TrenderText::PlaybackSpeed));
    m_ui.Speedbar->show();
    // The settings path is set here, before any colour is written through m_REGIST.
    m_REGIST.setPath(QLatin1String(TrenderText::SettingsPath));
    m_ui.cboLongTermFreq->clear();
    for (int i = 0; i < kLongTermFrequencyCount; ++i)
        AddComboItem(m_ui.cboLongTermFreq, QLatin1String(LongTermFrequencies[size_t(i)].Text), i);
    m_ui.cboLongTermFreq->setCurrentIndex(0);
    // Demo selection starts off, with its timer stopped.
    m_demoSelectionActive = false;
    m_ui.DemoTimer->stop();
    m_ui.Control1->menuAction()->setVisible(true);
}

void TTrender::finishRecorder()
{
    // Back to the start of a played-back file.
    m_ui.PLAYBACKBAR->setValue(m_ui.PLAYBACKBAR->minimum());
    // Stops the trend loop, sets the timer back to 250 ms, and flags the writer to stop.
    m_polling.TrendLoopRunning = false;
    m_ui.Timer1->setInterval(250);
    m_writer.TrendStopRequested = true;
    // The save question is asked only while a recording is on. The file is closed whatever the
    // answer. Saving happens only on Yes with samples written; Yes with no samples only informs
    // that nothing was recorded.
    if (m_writer.TrendRecording) {
        const PromptButton answer = m_prompt.show(QLatin1String(TrenderText::SaveQuestion), PromptIcon::Information,
                                                  PromptButton::Yes | PromptButton::No);
        // Every line is in the file already; closing it only ends the recording.
        m_writer.CloseTrendFile();
        if (answer == PromptButton::Yes) {
            if (m_writer.TrendFileHasSamples)
                SaveScopeFile1();
            else
                m_prompt.inform(QLatin1String(TrenderText::NoDataRecorded));
        }
    }
    m_writer.TrendRecording = false;
    m_ui.Recording1->setEnabled(false);
    EnableLongTermControls(false);
    m_ui.Recording_Off1->setEnabled(true);
    // Every channel check box is enabled again once recording has ended.
    for (QCheckBox *box : m_ui.SCC)
        box->setEnabled(true);
}

void TTrender::CloseBClick()
{
    finishRecorder();
    // m_closing marks a close started here, so closeEvent does not run finishRecorder a second
    // time. It is cleared again after close returns.
    m_closing = true;
    close();
    m_closing = false;
}

void TTrender::reject()
{
    // Escape reaches reject. Sending it through CloseBClick makes it finish the recording just as
    // Close does.
    CloseBClick();
}

void TTrender::SaveScopeFile1()
{
    // Runs the installed saver. With the default saver, this only reports where the file lies.
    m_saveRecording();
}

void TTrender::closeEvent(QCloseEvent *event)
{
    // The title bar's close takes the same way as "Close", so an armed recording is never left open.
    if (!m_closing)
        finishRecorder();
    event->accept();
}

void TTrender::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const bool minimised = windowState().testFlag(Qt::WindowMinimized);
        // Only a real flip of the minimised flag is passed on, as Minimize or Restore. Repeated
        // state events therefore send no duplicate command.
        if (minimised != m_minimised) {
            m_minimised = minimised;
            HandleModalSysCommand(this, minimised ? SysCommand::Minimize : SysCommand::Restore);
        }
    }
    QDialog::changeEvent(event);
}

// ---- Chart -----------------------------------------------------------------------------------

TrendSlotSetup TTrender::SetupSlotChannels(int slot, QCheckBox *box, bool setCheck, QLabel *label)
{
    // With neither a box nor a label there is nothing to update, so the chart is not consulted and
    // a default setup is returned.
    if (!box && !label)
        return {};
    const TrendSlotSetup setup = m_chart.SetupSlotChannels(slot);
    if (box) {
        // The box is enabled only when the slot has a signal. Its check is overwritten only when
        // setCheck asks for it.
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
    m_ui.OSC1->update();
    // After the redraw, the cursor readout is refreshed only in cursor mode and only when a
    // readout is set.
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
    // The dialog opens on the colour of the slot's shown channel.
    const ChartRgb shown = m_ui.OSC1->model().channel(GetSlotChannels(slot).shown).colour;
    const QColor chosen = m_chooseColour(QColor::fromRgba(shown));
    // An invalid colour, as a cancelled chooser returns, leaves the chart, the swatch and the
    // settings unchanged.
    if (!chosen.isValid())
        return;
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
    // The chart gets the colour as an opaque RGB value, and the slot's swatch shows it too.
    m_chart.setSlotColour(slot, colour.rgb());
    m_ui.SIGCOLOR[size_t(slot - 1)]->setColour(colour);
}

// ---- Groups of controls ----------------------------------------------------------------------

void TTrender::EnableLongTermControls(bool enable)
{
    m_ui.btnLongTermFile->setEnabled(enable);
    m_ui.cboLongTermFreq->setEnabled(enable);
    m_ui.chkLongTerm->setEnabled(enable);
}

void TTrender::EnableChartModeButtons(bool enable)
{
    for (QPushButton *b : {m_ui.bibMeasMode, m_ui.CursorModeOn1, m_ui.NormalModeOn1, m_ui.ScrollModeOn1,
                           m_ui.ZoomModeOn1})
        b->setEnabled(enable);
}

void TTrender::EnablePlaybackButtons(bool enable)
{
    for (QToolButton *b : {m_ui.AutomaticPlayback1, m_ui.FastForward1, m_ui.FastReverse1, m_ui.Forward1,
                           m_ui.HOMEStartPoint1, m_ui.Reverse1})
        b->setEnabled(enable);
}

void TTrender::DisableNodeBoxes()
{
    for (QComboBox *node : m_ui.Node)
        node->setEnabled(false);
}

void TTrender::EnableNodeBoxes()
{
    for (QComboBox *node : m_ui.Node)
        node->setEnabled(true);
}

void TTrender::ApplyScaleLimit(int slot, QLineEdit *edit, bool isMinimum)
{
    if (!edit)
        return;
    // The edit is rewritten with the text the chart returns, so it shows the limit as the chart
    // took it.
    const TrendScaleLimit limit = m_chart.ApplyScaleLimit(slot, edit->text(), isMinimum);
    edit->setText(limit.text);
}

// ---- ITrendFileHost --------------------------------------------------------------------------

QString TTrender::signalText(int slot) const
{
    // Each slot getter returns an empty string, 0 or -1 for a slot outside range, without touching
    // the arrays.
    return validSlot(slot) ? m_ui.Signal[size_t(slot - 1)]->currentText() : QString();
}

int TTrender::signalRow(int slot) const
{
    // 0 when the selected item has no tag or nothing is selected.
    return validSlot(slot) ? SelectedComboTag(m_ui.Signal[size_t(slot - 1)], 0) : 0;
}

QString TTrender::unitText(int slot) const
{
    return validSlot(slot) ? m_ui.SIGUNIT[size_t(slot - 1)]->text() : QString();
}

void TTrender::setUnitText(int slot, const QString &text)
{
    if (validSlot(slot))
        m_ui.SIGUNIT[size_t(slot - 1)]->setText(text);
}

void TTrender::setSpecialScaling(int slot, bool active)
{
    if (validSlot(slot))
        m_ui.CB[size_t(slot - 1)]->setChecked(active);
}

bool TTrender::longTermEnabled() const
{
    return m_ui.chkLongTerm->isChecked();
}

int TTrender::longTermItemIndex() const
{
    // -1 when no frequency item is selected.
    return SelectedComboTag(m_ui.cboLongTermFreq, -1);
}

QString TTrender::longTermBaseName() const
{
    return m_ui.lblLongTermFile_Valu->text();
}

void TTrender::showSampleCount(int count)
{
    m_ui.POSREADOUT->setValue(count);
}

void TTrender::recordingStoppedByError()
{
    // A stop caused by an error re-enables starting a recording and the long-term controls, and
    // disables the stop item.
    m_ui.Recording1->setEnabled(true);
    m_ui.Recording_Off1->setEnabled(false);
    EnableLongTermControls(true);
}

void TTrender::closeLoadWindow()
{
    // Files are read without a progress window so far: nothing to close.
}

void TTrender::processMessages()
{
    // Handles pending events while the file code is running, when that code calls in here.
    QCoreApplication::processEvents();
}

// ---- ITrendChartHost -------------------------------------------------------------------------

int TTrender::signalIndex(int slot) const
{
    return validSlot(slot) ? m_ui.Signal[size_t(slot - 1)]->currentIndex() : -1;
}

bool TTrender::specialScaling(int slot) const
{
    // false for a slot outside range, without indexing the array.
    return validSlot(slot) && m_ui.CB[size_t(slot - 1)]->isChecked();
}

bool TTrender::realValues() const
{
    return m_ui.RealVal->isChecked();
}

bool TTrender::autoScaling() const
{
    return m_ui.AutoScaleCheckBox->isChecked();
}

bool TTrender::maxScaleAdjust() const
{
    return m_ui.MaxScaleAdjust->isChecked();
}

bool TTrender::minScaleAdjust() const
{
    return m_ui.MinScaleAdjust->isChecked();
}

int TTrender::yAxisRanging() const
{
    return m_ui.YAXISRANGING->currentIndex();
}

QString TTrender::slotLabel(int slot) const
{
    return validSlot(slot) ? m_ui.SC[size_t(slot - 1)]->text() : QString();
}

void TTrender::setSlotLabel(int slot, const QString &text)
{
    if (validSlot(slot))
        m_ui.SC[size_t(slot - 1)]->setText(text);
}

QString TTrender::scaleLabel(int slot) const
{
    return validSlot(slot) ? m_ui.SIGSCALE[size_t(slot - 1)]->text() : QString();
}

void TTrender::setScaleLabel(int slot, const QString &text)
{
    if (validSlot(slot))
        m_ui.SIGSCALE[size_t(slot - 1)]->setText(text);
}

} // namespace q740
