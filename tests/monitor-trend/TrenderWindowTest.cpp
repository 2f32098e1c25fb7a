// The trend recorder window: what creation selects and sets, the controls the layout carries,
// closing with and without an armed recording, the signal colour kept at once, the custom limit
// fields and the slot labels a plotted value writes.

#include "TrendFixture.h"
#include "foundation/KroUiHelper.h"
#include "foundation/instruments/ColorConversion.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDriveState.h"
#include "monitor/ColourSwatch.h"
#include "monitor/stripchart/StripChart.h"
#include "monitor/trend/TTrender.h"
#include "session/DriveSession.h"
#include "support/IdleLoop.h"
#include "monitor/units/MonitoringUnits.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>

namespace q740::test {
namespace {

// Fixture around one TTrender window. Each test gets a fresh window whose signal boxes are filled
// and whose colour dialog is replaced, so a test can drive and inspect it without a real drive or
// a modal dialog.
class TrenderWindowTest : public TrendTest
{
protected:
    // The four items carry TrendRow tags rather than their list positions. The window then looks
    // signals up by row, as it does with the drive's own lists.
    TrenderWindowTest()
    {
        // The signal lists as the drive's version fills them: "NOT USED" first, each with its row.
        for (QComboBox *box : ui().Signal) {
            AddComboItem(box, QStringLiteral("NOT USED"), TrendRow::NotUsed);
            AddComboItem(box, QStringLiteral("Output Frequency"), TrendRow::Frequency);
            AddComboItem(box, QStringLiteral("Output Current"), TrendRow::Current);
            AddComboItem(box, QStringLiteral("Motor Torque"), TrendRow::Torque);
        }
        // Instead of a dialog, the chooser records the colour the window offers and hands back
        // m_pickedColour. A default, invalid QColor makes the choice change nothing, as
        // CancelledColourChangesNothing relies on.
        m_window.setColourChooser([this](const QColor &initial) {
            m_offeredColour = initial;
            return m_pickedColour;
        });
    }

    // Gives the same control arrays the window itself uses, so slot n is always index n - 1 in
    // Signal, SCC, SC, W, MINL, MAXL and the like.
    TrenderLayout &ui() { return m_window.controls(); }
    // Reads what the window wrote to the settings store under the normalised OSC settings key for
    // the section. An empty optional means that name was never written, for example "COLORS" /
    // "COLORSIG2" after only slot 3 changed.
    std::optional<QString> setting(const QString &section, const QString &name) const
    {
        return m_settings.readText(
            ISettingsStore::normalizeKey(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\OSC\\SETTINGS\\") + section), name);
    }

    // Its Oscil part is handed to the window, so it must be built before m_window.
    MonitoringUnitsState m_units;
    // Built with the fixture's waiter and prompt, so any question the session asks goes to the
    // scripted prompt.
    DriveSession m_session{m_waiter, m_prompt};
    // Kept as a reference so the close tests can read TrendLoopRunning after the window has
    // stopped its loop.
    const PollingState &m_polling = m_session.polling();
    // Declared after m_units and m_session because members are built in declaration order and its
    // constructor takes both.
    TTrender m_window{m_session, m_prompt, m_waiter, m_settings, m_printDialog, m_units.Oscil};
    QColor m_pickedColour;
    QColor m_offeredColour;
};

TEST_F(TrenderWindowTest, CreationSelectsTheStartValues)
{
    EXPECT_EQ(ui().Triggerchannel->currentText(), QStringLiteral("Auto"));
    EXPECT_EQ(ui().Edge->currentText(), QStringLiteral("Rise"));
    EXPECT_EQ(ui().SampleBox->currentText(), QStringLiteral("1"));
    EXPECT_EQ(ui().TimeSelect->currentText(), QStringLiteral("1"));
    // The trigger level starts as zero, formatted with two decimals, in a field limited to ten
    // characters.
    EXPECT_EQ(ui().TRIGGERLEV->text(), FormatCurrency(0, 2, false, 0_cy));
    EXPECT_EQ(ui().TRIGGERLEV->maxLength(), 10);
    EXPECT_EQ(ui().TimeBase->currentText(), QStringLiteral("20 s"));
    EXPECT_EQ(ui().PKNOB->value(), 50);
    EXPECT_EQ(ui().OSC1->model().cursorChannel(), 0);
    EXPECT_EQ(m_window.chartRules().TrendPercentFactor, 100);
    EXPECT_EQ(ui().Speedbar->toolTip(), QStringLiteral("Playback Speed"));
    EXPECT_EQ(ui().Speedbar->value(), 10);
    // The long-term box holds exactly one item per LongTermFrequencies entry, tagged with its own
    // index, so the tag can index the table directly.
    ASSERT_EQ(ui().cboLongTermFreq->count(), kLongTermFrequencyCount);
    for (int i = 0; i < kLongTermFrequencyCount; ++i) {
        EXPECT_EQ(ComboItemTag(ui().cboLongTermFreq, i), i);
        EXPECT_EQ(ui().cboLongTermFreq->itemText(i), QLatin1String(LongTermFrequencies[size_t(i)].Text));
    }
    EXPECT_EQ(ui().cboLongTermFreq->currentIndex(), 0);
    EXPECT_FALSE(m_window.demoSelectionActive());
    EXPECT_FALSE(ui().DemoTimer->isActive());
    EXPECT_TRUE(ui().Control1->menuAction()->isVisible());
    EXPECT_EQ(ui().OSC1->model().updateDepth(), 0);
    // The model has twelve channels. Channels i and i + 6 both follow slot i + 1, as the colour
    // and line width checks further down show.
    EXPECT_EQ(ui().OSC1->model().channelCount(), 12);
}

TEST_F(TrenderWindowTest, LayoutCarriesPagesTimersAndShortcuts)
{
    ASSERT_EQ(ui().MainPageControl->count(), 3);
    EXPECT_EQ(ui().MainPageControl->tabText(0), QStringLiteral("Trender"));
    EXPECT_EQ(ui().MainPageControl->tabText(1), QStringLiteral("Setup"));
    EXPECT_EQ(ui().MainPageControl->tabText(2), QStringLiteral("Export / E-Mail"));
    EXPECT_EQ(ui().PageControlSignal->tabText(0), QStringLiteral("Signals"));
    EXPECT_EQ(ui().PageControlSignal->tabText(1), QStringLiteral("Measure Mode"));
    EXPECT_EQ(ui().Timer1->interval(), 250);
    EXPECT_EQ(ui().Timer2->interval(), 500);
    EXPECT_EQ(ui().Elapsedtime->interval(), 1000);
    EXPECT_EQ(ui().DemoTimer->interval(), 100);
    const std::pair<QAction *, QKeySequence> shortcuts[] = {
        {ui().StartB, QKeySequence(Qt::Key_F6)},
        {ui().StopB, QKeySequence(Qt::Key_F7)},
        {ui().Print2, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {ui().MenuItem2, QKeySequence(Qt::ALT | Qt::Key_D)},
        {ui().Comments1, QKeySequence(Qt::ALT | Qt::Key_I)},
        {ui().CopytoClipboard1, QKeySequence(Qt::CTRL | Qt::Key_C)},
        {ui().Export1, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {ui().DigitalOperator1, QKeySequence(Qt::ALT | Qt::Key_K)},
        {ui().ScanNetwork1, QKeySequence(Qt::ALT | Qt::Key_S)},
        {ui().NetworkTree1, QKeySequence(Qt::ALT | Qt::Key_T)},
        {ui().Help2, QKeySequence(Qt::Key_F1)},
    };
    // On a failure the action's text is streamed out to name which shortcut is wrong.
    for (const auto &[action, keys] : shortcuts)
        EXPECT_EQ(action->shortcut(), keys) << action->text().toStdString();
    EXPECT_FALSE(ui().SinalColors1->isVisible());
    // isHidden tests the widget's own hidden flag. It therefore holds before the window is ever
    // shown, which isVisible would not prove.
    EXPECT_TRUE(ui().Scaling->isHidden());
    EXPECT_EQ(ui().TimeBase->count(), 20);
    EXPECT_EQ(ui().TimeBase->itemText(19), QStringLiteral("24 hrs"));
    EXPECT_EQ(ui().GridSelect->itemText(5), QStringLiteral("None"));
    EXPECT_EQ(ui().PKNOB->minimum(), 1);
    EXPECT_EQ(ui().PKNOB->maximum(), 100);
    // Each slot must own one widget of every object name, with the slot number put in place of %1.
    // Slot 3, for example, needs "Signal3", "S3CC" and "SIG3SCALE".
    for (int slot = 1; slot <= kTrendSlotCount; ++slot) {
        for (const QString &name : {QStringLiteral("Signal%1"), QStringLiteral("Node%1"), QStringLiteral("S%1CC"),
                                    QStringLiteral("S%1C"), QStringLiteral("SIG%1SCALE"), QStringLiteral("SIGCOLOR%1"),
                                    QStringLiteral("W%1"), QStringLiteral("CB%1"), QStringLiteral("MINL%1"),
                                    QStringLiteral("MAXL%1"), QStringLiteral("SIG%1UNIT")})
            EXPECT_NE(m_window.findChild<QWidget *>(name.arg(slot)), nullptr) << name.arg(slot).toStdString();
        EXPECT_EQ(ui().W[size_t(slot - 1)]->itemText(3), QStringLiteral("4X"));
    }
}

// ---- Closing -----------------------------------------------------------------------------

struct CloseCase
{
    // Becomes the suffix of the generated test name.
    const char *name;
    // An armed recording is what makes closing ask "Save recorder data?".
    bool recording;
    bool hasSamples;
    // Answer given to the save question; it is unused when nothing is recording.
    PromptButton answer;
    // True where a Yes meets a file with no samples, which shows "No data recorded!" instead of a
    // file dialog.
    bool noDataMessage;
    // True only when the file dialog is expected and the temporary recording should be copied to
    // the saved path.
    bool saved;
};

class TrenderCloseTest : public TrenderWindowTest, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(TrenderCloseTest, CloseOffersToSaveAnArmedRecording)
{
    const CloseCase &c = GetParam();
    const QString saved = path(QStringLiteral("saved.Q7O"));
    m_window.show();
    // Keeps the trend loop running on the session scheduler, so closing has a live loop to stop.
    const IdleLoop run(m_session.Scheduler(), LineScheduler::LoopKind::Trend);
    m_window.recorder().m_strOscTempFile = path(QStringLiteral("Q740OSC.TMP"));
    // The temporary file gets known bytes, so a save can be checked by comparing the saved file
    // with them.
    ASSERT_TRUE(writeFileBytes(m_window.recorder().m_strOscTempFile, "recording\r\n"));
    m_window.recorder().TrendRecording = c.recording;
    m_window.recorder().TrendFileHasSamples = c.hasSamples;
    // Each prompt is expected only in the cases that raise it; an unexpected prompt would fail the
    // case.
    if (c.recording)
        m_prompt.expect(QStringLiteral("Save recorder data?"), c.answer);
    if (c.noDataMessage)
        m_prompt.expect(QStringLiteral("No data recorded!"));
    if (c.saved)
        m_prompt.expectFile(saved);
    m_window.CloseBClick();
    // The saved file holds the temporary bytes when saved is set; otherwise the expected result is
    // an empty byte array.
    EXPECT_EQ(readFileBytes(saved), c.saved ? QByteArray("recording\r\n") : QByteArray());
    EXPECT_FALSE(m_window.isVisible());
    // Whatever the answer, closing stops the loop, requests a stop, clears the recording and
    // resets the recording menu. It also disables the long-term controls and re-enables every slot
    // check box.
    EXPECT_FALSE(m_polling.TrendLoopRunning);
    EXPECT_TRUE(m_window.recorder().TrendStopRequested);
    EXPECT_FALSE(m_window.recorder().TrendRecording);
    EXPECT_FALSE(ui().Recording1->isEnabled());
    EXPECT_TRUE(ui().Recording_Off1->isEnabled());
    EXPECT_FALSE(ui().chkLongTerm->isEnabled());
    EXPECT_FALSE(ui().cboLongTermFreq->isEnabled());
    for (QCheckBox *box : ui().SCC)
        EXPECT_TRUE(box->isEnabled());
}

// Traced: YesWithoutSamples answers Yes, but with no samples it shows the no-data message and
// saves nothing. NoWithSamples declines, so nothing is written. NotRecording asks no question at
// all.
const CloseCase kCloseCases[] = {
    {"YesWithoutSamples", true, false, PromptButton::Yes, true, false},
    {"YesWithSamples", true, true, PromptButton::Yes, false, true},
    {"NoWithSamples", true, true, PromptButton::No, false, false},
    {"NotRecording", false, true, PromptButton::None, false, false},
};

// The lambda turns each case's name into the test name suffix, for example
// Answers/TrenderCloseTest.CloseOffersToSaveAnArmedRecording/NoWithSamples.
INSTANTIATE_TEST_SUITE_P(Answers, TrenderCloseTest, ::testing::ValuesIn(kCloseCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrenderWindowTest, TitleBarCloseAlsoOffersToSave)
{
    m_window.show();
    m_window.recorder().TrendRecording = true;
    m_prompt.expect(QStringLiteral("Save recorder data?"), PromptButton::No);
    m_window.close();
    EXPECT_FALSE(m_window.recorder().TrendRecording);
    // Zero pending expectations proves the save question really was asked on this path.
    EXPECT_EQ(m_prompt.pendingCount(), 0);
}

TEST_F(TrenderWindowTest, EscapeAlsoOffersToSave)
{
    m_window.show();
    m_window.recorder().TrendRecording = true;
    m_prompt.expect(QStringLiteral("Save recorder data?"), PromptButton::No);
    // Escape reaches the same close path as the close button and the title bar.
    QTest::keyClick(&m_window, Qt::Key_Escape);
    EXPECT_FALSE(m_window.isVisible());
    EXPECT_FALSE(m_window.recorder().TrendRecording);
}

// ---- Colours -----------------------------------------------------------------------------

TEST_F(TrenderWindowTest, ChosenSignalColourIsKeptAtOnce)
{
    // Slot 3 first gets a known colour, so the colour the chooser is offered can be compared
    // exactly.
    m_window.applySlotColour(3, colorFromValue(0));
    m_pickedColour = QColor(0x12, 0x34, 0x56);
    // SIGCOLOR is zero-based, so index 2 is slot 3's swatch.
    QTest::mouseClick(ui().SIGCOLOR[2], Qt::LeftButton);
    EXPECT_EQ(m_offeredColour, colorFromValue(0));
    const ColorValue value = colorToValue(m_pickedColour);
    // colorToValue puts red in the low byte: red 0x12, green 0x34 and blue 0x56 give 0x563412.
    EXPECT_EQ(value, 0x563412u);
    // The value is stored as a decimal string under COLORSIG3 as soon as it is chosen; no separate
    // save step is needed.
    EXPECT_EQ(setting(QStringLiteral("COLORS"), QStringLiteral("COLORSIG3")), QString::number(value));
    EXPECT_FALSE(setting(QStringLiteral("COLORS"), QStringLiteral("COLORSIG2")).has_value());
    EXPECT_EQ(ui().OSC1->model().channel(2).colour, m_pickedColour.rgb());
    EXPECT_EQ(ui().OSC1->model().channel(8).colour, m_pickedColour.rgb());
    EXPECT_EQ(ui().SIGCOLOR[2]->colour(), m_pickedColour);
}

TEST_F(TrenderWindowTest, CancelledColourChangesNothing)
{
    const ChartRgb before = ui().OSC1->model().channel(1).colour;
    m_pickedColour = QColor();
    // Emitting the swatch's pressed signal directly is enough to open the chooser.
    emit ui().SIGCOLOR[1]->pressed();
    EXPECT_FALSE(setting(QStringLiteral("COLORS"), QStringLiteral("COLORSIG2")).has_value());
    EXPECT_EQ(ui().OSC1->model().channel(1).colour, before);
}

// ---- Fields, groups and plotting ---------------------------------------------------------

TEST_F(TrenderWindowTest, LimitFieldKeepsItsOldLimitOnBadInput)
{
    // 5000 lies above the ceiling for slot 1's maximum, so the field and TrendCustomMax are both
    // set back to 2000.
    ui().MAXL[0]->setText(QStringLiteral("5000"));
    m_window.ApplyScaleLimit(1, ui().MAXL[0], false);
    EXPECT_EQ(ui().MAXL[0]->text(), FormatCurrency(0, 2, false, 2000_cy));
    EXPECT_EQ(m_window.chartRules().TrendCustomMax[0], 2000_cy);

    ui().MAXL[0]->setText(QStringLiteral("lots"));
    m_prompt.expect(QStringLiteral("\"lots\" is not a number."));
    // Text that is not a number raises the message and leaves both the field and the stored limit
    // at the earlier 2000.
    m_window.ApplyScaleLimit(1, ui().MAXL[0], false);
    EXPECT_EQ(ui().MAXL[0]->text(), FormatCurrency(0, 2, false, 2000_cy));
    EXPECT_EQ(m_window.chartRules().TrendCustomMax[0], 2000_cy);

    ui().MINL[0]->setText(QStringLiteral("2500"));
    m_prompt.expect(QStringLiteral("Minimum level exceeds maximum level."));
    // Passing true marks this as the minimum field. A minimum of 2500 above the 2000 maximum is
    // refused, and the field shows 0 again.
    m_window.ApplyScaleLimit(1, ui().MINL[0], true);
    EXPECT_EQ(ui().MINL[0]->text(), FormatCurrency(0, 2, false, 0_cy));
}

TEST_F(TrenderWindowTest, GroupsSwitchTheirControlsTogether)
{
    m_window.EnablePlaybackButtons(false);
    for (const char *name : {"AutomaticPlayback1", "FastForward1", "FastReverse1", "Forward1", "HOMEStartPoint1",
                             "Reverse1"})
        EXPECT_FALSE(m_window.findChild<QWidget *>(QLatin1String(name))->isEnabled()) << name;
    m_window.EnableChartModeButtons(false);
    for (const char *name : {"bibMeasMode", "CursorModeOn1", "NormalModeOn1", "ScrollModeOn1", "ZoomModeOn1"})
        EXPECT_FALSE(m_window.findChild<QWidget *>(QLatin1String(name))->isEnabled()) << name;
    m_window.EnableChartModeButtons(true);
    EXPECT_TRUE(ui().ZoomModeOn1->isEnabled());
    m_window.DisableNodeBoxes();
    for (QComboBox *node : ui().Node)
        EXPECT_FALSE(node->isEnabled());
    m_window.EnableNodeBoxes();
    for (QComboBox *node : ui().Node)
        EXPECT_TRUE(node->isEnabled());
    m_window.EnableLongTermControls(true);
    EXPECT_TRUE(ui().btnLongTermFile->isEnabled());
    EXPECT_TRUE(ui().chkLongTerm->isEnabled());
}

TEST_F(TrenderWindowTest, SlotSetupAndPlotFillTheSlotControls)
{
    // Index 1 is Output Frequency and index 0 is NOT USED, as the fixture fills the boxes.
    ui().Signal[0]->setCurrentIndex(1);
    ui().Signal[1]->setCurrentIndex(0);
    m_window.UpdateChannelBase();
    // The setup call reports whether the slot has a signal and gives its minimum and maximum. It
    // also checks the slot's box when a signal is there.
    const TrendSlotSetup frequency = m_window.SetupSlotChannels(1, ui().SCC[0], true, ui().SC[0]);
    EXPECT_TRUE(frequency.hasSignal);
    EXPECT_TRUE(ui().SCC[0]->isChecked());
    // A NOT USED slot ends up with its check box both unchecked and disabled.
    const TrendSlotSetup none = m_window.SetupSlotChannels(2, ui().SCC[1], true, ui().SC[1]);
    EXPECT_FALSE(none.hasSignal);
    EXPECT_FALSE(ui().SCC[1]->isChecked());
    EXPECT_FALSE(ui().SCC[1]->isEnabled());
    // Null controls are accepted; slot 3 still returns a result, here with a zero maximum.
    EXPECT_EQ(m_window.SetupSlotChannels(3, nullptr, true, nullptr).maximum, 0_cy);

    ui().OSC1->model().addSample(46095.5);
    m_window.Plot_Array(1, frequency.minimum, frequency.maximum, 42_cy, 1, 0);
    EXPECT_EQ(ui().SC[0]->text(), QStringLiteral("1: 42 Hz"));
    // The slot's maximum reads as 599 Hz. Traced: 42 / 599 gives 7.0117 %, and 7.0117 × 5.99 gives
    // 42.00008, which is read back as 42.0001.
    EXPECT_EQ(ui().SIGSCALE[0]->text(), QStringLiteral("100% = 599 Hz"));
    EXPECT_EQ(ui().SIGUNIT[0]->text(), QStringLiteral("Hz"));
    // The percent keeps four decimals (7.0117 %); the actual value comes back whole.
    EXPECT_EQ(m_window.GetChannelValue(1, 0), 42.0001_cy);
    // With RealVal checked and the channel base rebuilt, the stored actual value is read back, so
    // exactly 42 returns.
    ui().RealVal->setChecked(true);
    m_window.UpdateChannelBase();
    EXPECT_EQ(m_window.GetChannelValue(1, 0), 42_cy);
    // Unchecked and rebuilt again, so later steps use the percent base once more.
    ui().RealVal->setChecked(false);
    m_window.UpdateChannelBase();

    // Width index 2 sets slot 1's pair of channels, 0 and 6, to a line width of 6.
    ui().W[0]->setCurrentIndex(2);
    EXPECT_EQ(ui().OSC1->model().channel(0).lineWidth, 6);
    EXPECT_EQ(ui().OSC1->model().channel(6).lineWidth, 6);
    // Unchecking slot 1's box hides its channels, here checked on channel 6.
    ui().SCC[0]->click();
    EXPECT_FALSE(ui().OSC1->model().channel(6).visible);
}

// While the loop runs, the slot labels take their newest text once per interval; when it stops,
// what was gathered is drawn at once.
TEST_F(TrenderWindowTest, RunningLabelsAreGatheredAndTheNewestIsDrawnAtTheStop)
{
    // A one-minute interval holds back every label change after the first until the interval ends
    // or is reset.
    m_window.setLabelRepaintInterval(60'000);
    m_window.chartRules().setSlotLabel(1, QStringLiteral("1: 10 Hz"));
    EXPECT_EQ(ui().SC[0]->text(), QStringLiteral("1: 10 Hz")) << "the first change is drawn at once";
    m_window.chartRules().setSlotLabel(1, QStringLiteral("1: 11 Hz"));
    // Slot 2's scale label lands in SIGSCALE[1]. It is gathered with the slot 1 change and not
    // drawn yet.
    m_window.chartRules().setScaleLabel(2, QStringLiteral("100% = 50 A"));
    EXPECT_EQ(ui().SC[0]->text(), QStringLiteral("1: 10 Hz"));
    EXPECT_NE(ui().SIGSCALE[1]->text(), QStringLiteral("100% = 50 A"));
    // Setting the interval to zero draws what was gathered at once, so only the newest text, 11
    // Hz, appears and no intermediate text is shown.
    m_window.setLabelRepaintInterval(0);
    EXPECT_EQ(ui().SC[0]->text(), QStringLiteral("1: 11 Hz"));
    EXPECT_EQ(ui().SIGSCALE[1]->text(), QStringLiteral("100% = 50 A"));
    m_window.chartRules().setSlotLabel(1, QStringLiteral("1: 12 Hz"));
    EXPECT_EQ(ui().SC[0]->text(), QStringLiteral("1: 12 Hz")) << "a stopped window draws every change";
}

} // namespace
} // namespace q740::test
