// The start-up wizard offscreen on the built-in tables of the first and the last software version:
// its pages and bound controls, the radio labels taken from the list texts, the transfer into the
// active column, the kept choices, the key filters and limits, closing without a transfer, the busy
// count, printing and help.

#include "session/DriveSession.h"
#include "PagePrintRecorder.h"

#include "app/dialogs/TQuickSetup.h"
#include "foundation/KroUiHelper.h"
#include "model/BuilderFixture.h"
#include "model/VarDriveEdit.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <optional>

// Lets GoogleTest print a QString in a failed assertion as its text in double quotes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace q740::test {
namespace {

// The two software versions the parameterized tests run on; useVersion hands one of them to select
// with 1.
constexpr int kFirstVersion = 0;
constexpr int kLastVersion = 13;

// Base fixture: on top of the built tables it marks the main window ready and the project
// unmodified, clears every row's refresh flag, creates the wizard with the recorder's hooks and
// the prompt stub, and gives it the session's line scheduler. Helpers then drive the wizard as a
// user would, and read back the active and scratch columns.
class QuickSetupTest : public BuiltTablesTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the tables exist before their flags are reset.
        BuiltTablesTest::SetUp();
        // NothingIsBoundBeforeTheMainWindowIsReady shows that with this false no control is bound,
        // so every test that checks bindings depends on it being true here.
        mainFormState().MainFormReady = true;
        projectState().ProjectModified = false;
        // With every flag cleared, a Refresh_Prm found set later can only have been set by the
        // wizard.
        clearRefreshFlags();
        // The wizard is built here rather than at construction, so that the base SetUp has already
        // filled the tables it reads.
        wizard.emplace(nullptr, hooks.make(), m_prompt);
        // Given before any show, so the first show already takes a hold on this scheduler and
        // raises the busy count.
        wizard->Controller().setLineHolder(&session.Scheduler());
    }

    // Its line scheduler is held while the wizard is shown.
    DriveSession session{m_waiter, m_prompt};
    // The busy count that the scheduler hold raises while the wizard is shown.
    const PollingState &pollingState() const { return session.polling(); }
    // Hides a wizard still on screen first, so its hold is given back before the checks. Each test
    // must end with a busy count of zero and with every answer queued on m_prompt used.
    void TearDown() override
    {
        if (wizard)
            wizard->hide();
        // Holds taken by a test as locals are already released here, so any count left over comes
        // from the wizard.
        EXPECT_EQ(pollingState().BusyCount.load(), 0);
        EXPECT_EQ(m_prompt.pendingCount(), 0);
    }

    // Switches the tables to a version before the wizard opens, then resets the modified and
    // refresh flags so that selecting the version does not count in the later checks.
    void useVersion(int version)
    {
        // An ASSERT inside a void helper returns only from the helper; the failure is still
        // recorded for the test.
        ASSERT_TRUE(select(version, 1));
        projectState().ProjectModified = false;
        clearRefreshFlags();
    }
    static void clearRefreshFlags()
    {
        // Rows run from 1 to count inclusive, as they do in activeColumn.
        for (int row = 1; row <= Tables().ParameterTable.count(); ++row)
            Tables().ParameterTable.row(row)->Refresh_Prm = false;
    }

    // The first show builds the pages and takes the scheduler hold. Making the wizard the active
    // window lets focus changes and key clicks reach it when it runs offscreen.
    void open()
    {
        wizard->show();
        QApplication::setActiveWindow(&*wizard);
    }

    // Finds a control by object name anywhere under the wizard. A missing name fails the test and
    // names the control, but null is still returned, so callers assert before they use the result.
    template <typename T = QWidget>
    T *child(const char *name)
    {
        T *found = wizard->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit *edit(const char *name) { return child<QLineEdit>(name); }
    QComboBox *list(const char *name) { return child<QComboBox>(name); }
    // Presses only an enabled button, so a test cannot press what a user could not. Focus goes to
    // the button first, so an edit box that still has focus is left, as a real mouse press would
    // do.
    void click(const char *name)
    {
        auto *button = child<QAbstractButton>(name);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << name;
        button->setFocus(Qt::MouseFocusReason);
        button->click();
    }
    // A real mouse click on the label; LabelsCheckTheirButtonsAndTheTransferTakesTheirTags shows
    // that this checks the radio button the label belongs to.
    void clickLabel(const char *name)
    {
        auto *label = child<QLabel>(name);
        ASSERT_NE(label, nullptr);
        QTest::mouseClick(label, Qt::LeftButton);
    }
    // Shows the page of the control, selects its text and types text key by key, then leaves it.
    void type(const char *name, const QString &text)
    {
        QLineEdit *box = edit(name);
        ASSERT_NE(box, nullptr);
        // A box on a page that is not current cannot take focus, so its page is shown first.
        showPageOf(box);
        box->setFocus(Qt::MouseFocusReason);
        // Selecting all first makes the typed text replace the old value instead of joining it.
        box->selectAll();
        // Keys go one by one through the box's key lock, so a refused character is dropped just as
        // when a user types it.
        QTest::keyClicks(box, text);
        // Moving focus to Close leaves the box; the clamp tests show that this stores the value in
        // the scratch column and may show the range note.
        child<QWidget>("F3OK")->setFocus(Qt::MouseFocusReason);
    }
    void showPageOf(QWidget *control)
    {
        // Makes current the page that contains the control.
        QTabWidget *pages = wizard->WizardPages();
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(control))
                pages->setCurrentIndex(i);
    }
    void goToLastPage()
    {
        // The loop stops on any failure: click asserts that Next is enabled, so a disabled Next
        // cannot loop forever, and the ASSERT below then reports the page it stopped on.
        while (wizard->WizardPages()->currentIndex() < kWizardPageCount - 1 && !HasFailure())
            click("NextStepButton");
        ASSERT_EQ(wizard->WizardPages()->currentIndex(), kWizardPageCount - 1);
    }
    // Save on step 6 with the two questions answered.
    void transfer(PromptButton confirm, PromptButton exit)
    {
        // Save is only on the last page, so that page must be current before it is clicked.
        goToLastPage();
        // The first question is asked only when ConfirmProgramParameterChange is set.
        if (programOptions().ConfirmProgramParameterChange)
            m_prompt.expect(QStringLiteral("Settings will now be transfered to program memory!, Continue?"), confirm);
        // The second question comes after Yes to the first, or straight away when the first is not
        // asked. For example, transfer(Cancel, None) with the option set queues only one answer,
        // because Cancel ends the save.
        if (confirm == PromptButton::Yes || !programOptions().ConfirmProgramParameterChange)
            m_prompt.expect(QStringLiteral("Settings have been transfered to program memory!"), exit);
        // cxButton1 is the Save button, as PagesHeadingsAndButtons checks.
        click("cxButton1");
    }

    // Maps a parameter id such as "00-14" to its table row.
    static int row(const char *id) { return rowOf(QLatin1String(id)); }
    // Reads the column of the current control mode, which the transfer writes; scratch reads
    // kScratchColumn, which the controls write while they are edited.
    static Currency active(const char *id)
    {
        return GetParameterValue(Tables().ParameterTable, row(id), driveState().ControlModeColumn);
    }
    static Currency scratch(const char *id) { return GetParameterValue(Tables().ParameterTable, row(id), kScratchColumn); }
    // Sets a starting value in the active column, for tests that check whether the wizard keeps
    // that value, replaces it or reloads it.
    static void setActive(const char *id, Currency value)
    {
        SetParameterValue(Tables().ParameterTable, row(id), driveState().ControlModeColumn, value, false);
    }
    // A snapshot of the whole active column, compared before and after to show that nothing in it
    // changed.
    static QList<Currency> activeColumn()
    {
        QList<Currency> values;
        for (int r = 1; r <= Tables().ParameterTable.count(); ++r)
            values << GetRowValue(Tables().ParameterTable, r, driveState().ControlModeColumn);
        return values;
    }

    // Records the print and help calls made through the hooks that make() hands to each wizard.
    PagePrintRecorder hooks;
    // Declared after session, so the wizard is destroyed before the scheduler it was given.
    std::optional<TQuickSetup> wizard;
};

// The pages are built when the wizard is first shown; built then or on request, they are the same.
TEST_F(QuickSetupTest, PagesAreBuiltWhenFirstShown)
{
    // Before the first show the wizard has no child widgets and nothing is bound.
    EXPECT_FALSE(wizard->isBuilt());
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Start-up Wizard"));
    EXPECT_TRUE(wizard->findChildren<QWidget *>().isEmpty());
    EXPECT_EQ(wizard->Controller().WizardEditCount(), 0);

    // A second wizard, built by ensureBuilt without ever being shown, to compare against the one
    // that is shown.
    TQuickSetup early(nullptr, hooks.make(), m_prompt);
    early.ensureBuilt();
    ASSERT_TRUE(early.isBuilt());
    open();
    ASSERT_TRUE(wizard->isBuilt());
    EXPECT_EQ(wizard->Controller().WizardEditCount(), kWizardControlCount);
    // Lists the object names of all child widgets in findChildren order, so both wizards must have
    // the same names in the same order.
    const auto names = [](const QWidget &window) {
        QStringList list;
        for (const QWidget *child : window.findChildren<QWidget *>())
            list << child->objectName();
        return list;
    };
    EXPECT_EQ(names(*wizard), names(early));
    EXPECT_EQ(wizard->WizardPages()->count(), kWizardPageCount);
    EXPECT_EQ(wizard->WizardPages()->currentIndex(), 0);
    EXPECT_EQ(wizard->size(), QSize(820, 600));
    // Both wizards start with the same radio buttons checked.
    for (const QRadioButton *radio : early.findChildren<QRadioButton *>())
        EXPECT_EQ(child<QRadioButton>(qPrintable(radio->objectName()))->isChecked(), radio->isChecked())
            << radio->objectName().toStdString();
}

// ---- On the first and the last software version --------------------------------------------------

class QuickSetupVersionTest : public QuickSetupTest, public ::testing::WithParamInterface<int>
{
};

// For the run-stop group (00-02) and the reference group (00-05), each radio's label must be the
// list text of the item with the radio's value, and that text must start with the value as two
// digits and a colon. The radio's Tag property must hold the same value. For example, value 4
// needs an item whose text begins "04:", as in "04:RTC".
TEST_P(QuickSetupVersionTest, RadioLabelsAndTagsAreTheListItems)
{
    useVersion(GetParam());
    open();
    const struct
    {
        const char *id;
        const WizardRadio *radios;
        int count;
    } groups[] = {{"00-02", RunStopRadios().data(), kRunStopRadioCount},
                  {"00-05", ReferenceRadios().data(), kReferenceRadioCount}};
    for (const auto &group : groups) {
        const DESC_REC &items = parameter(QLatin1String(group.id)).ValueSTR;
        for (int i = 0; i < group.count; ++i) {
            SCOPED_TRACE(group.radios[i].Name);
            // FindListItem gives a negative index when no item has the value, and the ASSERT ends
            // the test there.
            const int item = FindListItem(items, Currency::fromWhole(group.radios[i].Value));
            ASSERT_GE(item, 0);
            auto *label = child<QLabel>(group.radios[i].LabelName);
            auto *radio = child<QRadioButton>(group.radios[i].Name);
            ASSERT_TRUE(label && radio);
            EXPECT_EQ(label->text(), items.STRARRAY[size_t(item)]);
            // "%.2d" pads the value to two digits, so 4 gives "04:".
            EXPECT_TRUE(label->text().startsWith(QString::asprintf("%.2d:", group.radios[i].Value)));
            EXPECT_EQ(radio->property("Tag").toInt(), group.radios[i].Value);
        }
    }
    EXPECT_EQ(child<QLabel>("B000_RTC")->text(), QStringLiteral("04:RTC"));
}

// Checks every entry of WizardControls in turn: its binding order and row, the row stored in its
// tag, its label and unit, the copy of column 0 into the scratch column, and its box or list
// setup.
TEST_P(QuickSetupVersionTest, EveryControlIsBoundWithItsLabels)
{
    useVersion(GetParam());
    open();
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Start-up Wizard"));
    EXPECT_EQ(wizard->Controller().WizardEditCount(), kWizardControlCount);
    int editBoxes = 0;
    for (int i = 0; i < kWizardControlCount; ++i) {
        const WizardControl &control = WizardControls()[size_t(i)];
        SCOPED_TRACE(control.Name);
        // WizardEdits must list the controls in the same order as WizardControls.
        const QuickSetupController::WizardEdit &entry = wizard->Controller().WizardEdits()[size_t(i)];
        EXPECT_EQ(entry.Name, QLatin1String(control.Name)) << "binding order";
        const int bound = BoundParameterRow(control.Identity);
        EXPECT_EQ(entry.Row, bound);
        const PRM_REC &record = *params().row(bound);
        QWidget *input = child(control.Name);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(ControlTag(input), bound);
        const QString name = QLatin1String(control.Name);
        // The label reads the parameter id, one space, then the title.
        EXPECT_EQ(child<QLabel>(qPrintable(name + QStringLiteral("Label")))->text(),
                  record.PARAMETER_ID + QLatin1Char(' ') + record.Title);
        auto *unit = wizard->findChild<QLabel *>(name + QStringLiteral("Ext"));
        // The B009 pattern list is the one control without a unit label; every other unit label
        // shows the unit text for the active control mode.
        if (name == QLatin1String("B009")) {
            EXPECT_EQ(unit, nullptr);
        } else {
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(unit->text(), GetParameterUnitText(params(), bound, driveState().ControlModeColumn));
        }
        // Opening the wizard copies column 0 into the scratch column for each bound row.
        EXPECT_EQ(GetParameterValue(params(), bound, kScratchColumn), GetParameterValue(params(), bound, 0));
        if (auto *box = qobject_cast<QLineEdit *>(input)) {
            ++editBoxes;
            EXPECT_EQ(control.Kind, WizardControlKind::EditBox);
            // 6 characters, or the longest limit ("6,000.0") where that is longer.
            qsizetype longest = 6;
            // For example, a maximum whose text is "6,000.0" (7 characters) gives the box a length
            // of 7, while a row whose limits are shorter keeps 6.
            for (const Currency limit : {GetParameterMinimum(params(), bound, 0), GetParameterMaximum(params(), bound, 0)})
                longest = std::max(longest, ParameterValueText(params(), bound, limit).size());
            EXPECT_EQ(box->maxLength(), longest);
            // The box shows the column 0 value as text.
            EXPECT_EQ(box->text(), GetParameterValueText(params(), bound, 0));
            EXPECT_TRUE(box->toolTip().contains(QStringLiteral(" to "))) << box->toolTip().toStdString();
        } else {
            auto *combo = qobject_cast<QComboBox *>(input);
            ASSERT_NE(combo, nullptr);
            EXPECT_FALSE(combo->isEditable());
            // A list must not be editable, and its selected item's tag must equal the column 0
            // value truncated to a whole number.
            EXPECT_EQ(SelectedComboTag(combo, -1), GetParameterValue(params(), bound, 0).truncated());
        }
    }
    // Thirty of the controls are edit boxes; all the others are lists.
    EXPECT_EQ(editBoxes, 30);
}

// Sets non-default values in the active column, then saves with the wizard's default choices,
// which PagesHeadingsAndButtons shows are APPSELECT2, RUNSTOP00 and REFERENCE00. The table below
// gives what each default writes, for example 6 into 01-00 for APPSELECT2.
TEST_P(QuickSetupVersionTest, TransferWithTheDefaultsSetsTheChoices)
{
    useVersion(GetParam());
    setActive("00-00", 2_cy);
    setActive("00-02", 3_cy);
    setActive("00-05", 6_cy);
    open();
    transfer(PromptButton::Yes, PromptButton::Yes);
    EXPECT_FALSE(wizard->isVisible());
    // Yes to both questions closes the dialog as accepted.
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    const struct
    {
        const char *id;
        Currency value;
    } expected[] = {{"00-00", 0_cy}, {"01-00", 6_cy}, {"00-02", 0_cy}, {"00-05", 0_cy}};
    for (const auto &e : expected) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(active(e.id), e.value);
        // After the transfer both columns hold the same value, and each changed row is flagged for
        // refresh.
        EXPECT_EQ(scratch(e.id), e.value);
        EXPECT_TRUE(parameter(QLatin1String(e.id)).Refresh_Prm);
    }
    EXPECT_TRUE(projectState().ProjectModified);
}

// The V/f panel appears only after Custom is chosen. Its pattern list then selects its last item,
// which has tag 16, and the transfer writes 16 into 01-00.
TEST_P(QuickSetupVersionTest, CustomSelectsTheLastPatternAndStoresItsValue)
{
    useVersion(GetParam());
    open();
    // isVisibleTo is used because the panel can belong to the wizard without being on screen.
    EXPECT_FALSE(wizard->VFPanel()->isVisibleTo(&*wizard));
    click("APPSELECT3");
    EXPECT_TRUE(wizard->VFPanel()->isVisibleTo(&*wizard));
    QComboBox *pattern = list("B009");
    EXPECT_EQ(pattern->currentIndex(), pattern->count() - 1);
    EXPECT_EQ(SelectedComboTag(pattern, -1), 16);
    transfer(PromptButton::Yes, PromptButton::Yes);
    EXPECT_EQ(active("01-00"), 16_cy);
}

// Runs each parameterized test once per version, under the names First and Last.
INSTANTIATE_TEST_SUITE_P(Versions, QuickSetupVersionTest, ::testing::Values(kFirstVersion, kLastVersion),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return info.param == kFirstVersion ? std::string("First") : std::string("Last");
                         });

// ---- Choices and transfer -------------------------------------------------------------------------

TEST_F(QuickSetupTest, CustomStoresTheValueOfAPatternInAFilteredList)
{
    // In this control mode the list leaves out pattern 3: the last item (16) is the 16th offered.
    parameter(QStringLiteral("01-00")).ValueSTR.ENABLE_A[3][driveState().ControlModeColumn] = false;
    open();
    click("APPSELECT3");
    QComboBox *pattern = list("B009");
    // findData returning -1 shows that pattern 3 is not offered in this mode.
    ASSERT_EQ(pattern->findData(3), -1);
    EXPECT_EQ(pattern->currentIndex(), 15);
    transfer(PromptButton::Yes, PromptButton::Yes);
    EXPECT_EQ(active("01-00"), 16_cy) << "the pattern's value, not its place in the list";
}

// Choosing Custom and then APPSELECT1 hides the panel, and the transfer writes 4, the value for
// that application, instead of the pattern list's selection.
TEST_F(QuickSetupTest, ApplicationChoiceDecidesThePatternOverTheList)
{
    open();
    click("APPSELECT3");
    click("APPSELECT1");
    EXPECT_FALSE(wizard->VFPanel()->isVisibleTo(&*wizard));
    transfer(PromptButton::Yes, PromptButton::Yes);
    EXPECT_EQ(active("01-00"), 4_cy);
}

// A129 and A139, typed while Custom was chosen, still reach 01-02 and 01-13 after the switch to
// APPSELECT2. The pattern, 6, comes from the application.
TEST_F(QuickSetupTest, PanelValuesGoOverWhateverTheApplication)
{
    open();
    click("APPSELECT3");
    type("A129", QStringLiteral("55"));
    type("A139", QStringLiteral("220"));
    click("APPSELECT2");
    transfer(PromptButton::Yes, PromptButton::Yes);
    EXPECT_EQ(active("01-02"), 55_cy);
    EXPECT_EQ(active("01-13"), 220_cy);
    EXPECT_EQ(active("01-00"), 6_cy);
}

// On step 2, each label click checks its radio. In each group the last checked radio's tag is
// transferred: RTC gives 4 for 00-02, and the 485Comm label gives 3 for 00-05 after AI2 was chosen
// before it.
TEST_F(QuickSetupTest, LabelsCheckTheirButtonsAndTheTransferTakesTheirTags)
{
    open();
    click("NextStepButton");
    clickLabel("B000_RTC");
    EXPECT_TRUE(child<QRadioButton>("RUNSTOP04")->isChecked());
    EXPECT_FALSE(child<QRadioButton>("RUNSTOP00")->isChecked());
    clickLabel("A00_07_AI2");
    EXPECT_TRUE(child<QRadioButton>("REFERENCE07")->isChecked());
    clickLabel("A00_05_485Comm");
    EXPECT_TRUE(child<QRadioButton>("REFERENCE03")->isChecked());
    transfer(PromptButton::Yes, PromptButton::Yes);
    EXPECT_EQ(active("00-02"), 4_cy);
    EXPECT_EQ(active("00-05"), 3_cy);
}

// Cancel at the first question discards the edited B007 and the RUNSTOP02 choice from the active
// column, leaves the project unmodified and keeps the wizard open.
TEST_F(QuickSetupTest, ConfirmationCancelledChangesNothing)
{
    open();
    type("B007", QStringLiteral("12"));
    click("RUNSTOP02");
    const QList<Currency> before = activeColumn();
    // None is never asked for, because after Cancel no second question is queued.
    transfer(PromptButton::Cancel, PromptButton::None);
    EXPECT_EQ(activeColumn(), before);
    EXPECT_FALSE(projectState().ProjectModified);
    EXPECT_TRUE(wizard->isVisible());
}

// Yes then No writes the values (12 into 00-14) but keeps the wizard on the last step, where Next
// stays disabled.
TEST_F(QuickSetupTest, NoToTheFinalQuestionStaysOnTheLastStep)
{
    open();
    type("B007", QStringLiteral("12"));
    transfer(PromptButton::Yes, PromptButton::No);
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(wizard->WizardPages()->currentIndex(), kWizardPageCount - 1);
    EXPECT_EQ(active("00-14"), 12_cy);
    EXPECT_FALSE(child<QPushButton>("NextStepButton")->isEnabled());
}

// With the confirm option off, only the second question is shown; its text ends with a question
// about leaving the wizard, and it uses the Question icon.
TEST_F(QuickSetupTest, WithoutTheConfirmOptionOnlyTheFinalQuestionIsAsked)
{
    programOptions().ConfirmProgramParameterChange = false;
    open();
    transfer(PromptButton::Yes, PromptButton::Yes);
    ASSERT_EQ(m_prompt.shown().size(), 1);
    EXPECT_EQ(m_prompt.shown().first().text,
              QStringLiteral("Settings have been transfered to program memory!\r\rWould you like to exit the startup wizard?"));
    EXPECT_EQ(m_prompt.shown().first().icon, PromptIcon::Question);
    EXPECT_FALSE(wizard->isVisible());
}

// Hiding and showing again brings back page 0 and keeps every radio choice. The values are
// reloaded from the tables, so the 90 set in 00-12 while the wizard was hidden replaces the 80
// typed before.
TEST_F(QuickSetupTest, OpenedTwiceKeepsTheChoicesAndReloadsTheValues)
{
    open();
    click("APPSELECT3");
    click("NextStepButton");
    click("RUNSTOP02");
    click("REFERENCE06");
    type("B005", QStringLiteral("80"));
    // Close ends this first showing without a transfer.
    click("F3OK");
    setActive("00-12", 90_cy);

    open();
    EXPECT_EQ(wizard->WizardPages()->currentIndex(), 0);
    EXPECT_TRUE(child<QRadioButton>("APPSELECT3")->isChecked());
    EXPECT_TRUE(wizard->VFPanel()->isVisibleTo(&*wizard));
    EXPECT_TRUE(child<QRadioButton>("RUNSTOP02")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("REFERENCE06")->isChecked());
    EXPECT_EQ(edit("B005")->text(), QStringLiteral("90.0"));
    EXPECT_EQ(scratch("00-12"), 90_cy);
}

// Closing after edits in an edit box and in a list leaves the active column and the modified flag
// alone, while the typed value stays in the scratch column.
TEST_F(QuickSetupTest, ClosingWithoutATransferLeavesTheActiveColumn)
{
    open();
    click("APPSELECT1");
    type("B005", QStringLiteral("80"));
    type("A059", QStringLiteral("12.5"));
    // A list change must stay out of the active column as well as typed text.
    list("A050")->setCurrentIndex(list("A050")->count() - 1);
    const QList<Currency> before = activeColumn();
    click("F3OK");
    EXPECT_EQ(activeColumn(), before);
    EXPECT_FALSE(projectState().ProjectModified);
    EXPECT_EQ(scratch("00-12"), 80_cy) << "column 9 keeps what was typed";
}

// Every way of closing gives the busy count back.
enum class CloseWay { CloseButton, CloseBox, Escape, TransferYes };

// Names each way of closing for the parameterized test names; "Unknown" is returned only for a
// value outside the enum.
std::string closeWayName(CloseWay way)
{
    switch (way) {
    case CloseWay::CloseButton:
        return "CloseButton";
    case CloseWay::CloseBox:
        return "CloseBox";
    case CloseWay::Escape:
        return "Escape";
    case CloseWay::TransferYes:
        return "TransferYes";
    }
    return "Unknown";
}

class QuickSetupCloseTest : public QuickSetupTest, public ::testing::WithParamInterface<CloseWay>
{
};

// Starting from two existing holds, showing the wizard adds one, making 3, and each way of closing
// must give it back, leaving 2.
TEST_P(QuickSetupCloseTest, BusyCountIsRaisedWhileShown)
{
    // Two drive operations hold the line already.
    const LineScheduler::Hold first(session.Scheduler());
    // The holds are locals, released at the end of the test before TearDown checks for zero.
    const LineScheduler::Hold second(session.Scheduler());
    open();
    EXPECT_EQ(pollingState().BusyCount.load(), 3);
    switch (GetParam()) {
    case CloseWay::CloseButton:
        click("F3OK");
        break;
    case CloseWay::CloseBox:
        wizard->close();
        break;
    case CloseWay::Escape:
        QTest::keyClick(&*wizard, Qt::Key_Escape);
        break;
    case CloseWay::TransferYes:
        transfer(PromptButton::Yes, PromptButton::Yes);
        break;
    }
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(pollingState().BusyCount.load(), 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, QuickSetupCloseTest,
                         ::testing::Values(CloseWay::CloseButton, CloseWay::CloseBox, CloseWay::Escape,
                                           CloseWay::TransferYes),
                         [](const ::testing::TestParamInfo<CloseWay> &info) { return closeWayName(info.param); });

// ---- Editing ------------------------------------------------------------------------------------

struct ClampCase
{
    // The first field only describes the case; the rest give the edit box's object name, the
    // parameter id it is bound to, the text typed, the value expected in the scratch column, and
    // whether the range note must show.
    const char *name;
    const char *control;
    const char *id;
    const char *typed;
    Currency stored;
    bool clamped;
};

class QuickSetupClampTest : public QuickSetupTest, public ::testing::WithParamInterface<ClampCase>
{
};

// Types a value, leaves the box, then checks the clamped value, the text shown, the untouched
// active column and the range note. It then types the shown text back to check that no note comes.
TEST_P(QuickSetupClampTest, ValueLeftIsLimitedIntoColumn9)
{
    const ClampCase &c = GetParam();
    open();
    const Currency activeBefore = active(c.id);
    type(c.control, QString::fromLatin1(c.typed));
    // When the box is left, the scratch column holds the typed value limited to the parameter's
    // range.
    EXPECT_EQ(scratch(c.id), c.stored);
    // Shown in a form the box takes back: without the thousands separator its key filter refuses.
    const QString shown =
        ParameterValueText(params(), row(c.id), c.stored).remove(NumberFormat().ThousandSeparator);
    // For example, 99999 in B007 is put back to 6000; that value's text "6,000.0" is shown in the
    // box as "6000.0".
    EXPECT_EQ(edit(c.control)->text(), shown);
    EXPECT_EQ(active(c.id), activeBefore) << "the active column waits for the transfer";

    // A value put back within its range says so, with the parameter edit dialog's note.
    auto *note = child<QLabel>("RangeNote");
    // The note is shown exactly for the cases that were clamped.
    EXPECT_EQ(note->isVisible(), c.clamped);
    if (c.clamped) {
        EXPECT_TRUE(note->text().startsWith(QString::fromLatin1(c.typed) + QStringLiteral(" is outside ")))
            << note->text().toStdString();
        EXPECT_TRUE(note->text().endsWith(QStringLiteral(": put back to ") + shown + QLatin1Char('.')));
    }
    // Typed back as shown, the value stays and no note comes.
    type(c.control, shown);
    EXPECT_EQ(edit(c.control)->text(), shown);
    EXPECT_EQ(scratch(c.id), c.stored);
    EXPECT_FALSE(note->isVisible());
}

// From the InRange case, 12.34 is raw 123400, so raw values are in ten-thousandths and the
// BelowMinimum value, raw 1000, is 0.1. The cases: 99999 becomes 6000, 0 becomes 0.1, 500 becomes
// 109, -5 becomes 0, and 12.34 is kept without a note.
INSTANTIATE_TEST_SUITE_P(Values, QuickSetupClampTest,
                         ::testing::Values(ClampCase{"AboveMaximum", "B007", "00-14", "99999", 6000_cy, true},
                                           ClampCase{"BelowMinimum", "B007", "00-14", "0", Currency::fromRaw(1000), true},
                                           ClampCase{"PercentAboveMaximum", "B005", "00-12", "500", 109_cy, true},
                                           ClampCase{"Negative", "A061", "05-02", "-5", 0_cy, true},
                                           ClampCase{"InRange", "A061", "05-02", "12.34", Currency::fromRaw(123400),
                                                     false}));

TEST_F(QuickSetupTest, KeyLockLetsOnlyNumbersIntoTheEditBoxes)
{
    open();
    QLineEdit *box = edit("A061");
    showPageOf(box);
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    // "a" and "x" are refused, and so is the second ".", because the box already has a separator;
    // the rest gives "12.34".
    QTest::keyClicks(box, QStringLiteral("1a2.3.x4"));
    EXPECT_EQ(box->text(), QStringLiteral("12.34")) << "a letter or a second separator cannot be typed";
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("12.3"));
    // On this page, Return neither closes the wizard nor starts a save.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(wizard->isVisible()) << "Enter does nothing";
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

// Pasted text (Ctrl+V, the context menu's Paste) passes the filter typing passes, character by
// character, before the box's length cuts it.
TEST_F(QuickSetupTest, PasteIsFilteredAsTyping)
{
    open();
    QLineEdit *box = edit("A061");
    showPageOf(box);
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("1a2.3.x4"));
    // With all the text selected, Ctrl+V replaces it with the clipboard text filtered as if it had
    // been typed.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("12.34"));

    // Into the middle: the box's separator stays the only one, as when typed.
    box->setText(QStringLiteral("1.5"));
    // The cursor sits after "1" in "1.5". The pasted "2.3" loses its "." because the box already
    // has one, so "23" goes in, giving "123.5" with the cursor after it at 3.
    box->setCursorPosition(1);
    QApplication::clipboard()->setText(QStringLiteral("2.3"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("123.5"));
    EXPECT_EQ(box->cursorPosition(), 3);

    // The context menu's Paste.
    box->selectAll();
    // Under the default format "," is not the separator, and letters and blanks are refused, so
    // "7,5 Hz" becomes "75".
    QApplication::clipboard()->setText(QStringLiteral("7,5 Hz"));
    // A keyboard context-menu event opens the box's menu as a popup, which is then found as the
    // active popup widget.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(box, &menuKey);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    auto *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
    ASSERT_TRUE(paste);
    paste->trigger();
    // The popup is closed so it does not take the keys of later steps.
    menu->close();
    EXPECT_EQ(box->text(), QStringLiteral("75"));

    // What the program puts in a box is held to the same filter.
    edit("B007")->setText(QStringLiteral("6,000.0"));
    // Text set by the program passes the same filter, so the thousands separator is removed.
    EXPECT_EQ(edit("B007")->text(), QStringLiteral("6000.0"));
    box->setText(QStringLiteral("12.35"));
    child<QWidget>("F3OK")->setFocus(Qt::MouseFocusReason);
    // Leaving the box stores 12.35, raw 123500, in the scratch column.
    EXPECT_EQ(scratch("05-02"), Currency::fromRaw(123500));
}

// A text and its cursor position before the filter, and the text and cursor position expected
// after it.
struct FilterCase
{
    const char *name;
    const char *text;
    int cursor;
    const char *kept;
    int keptCursor;
};

class WizardFilterTest : public ModelTest, public ::testing::WithParamInterface<FilterCase>
{
};

// KeyLockFilter returns the text with refused characters removed and moves the cursor back one
// place for each character dropped before it. For example, "1.2.3" with the cursor at 5 loses its
// second "." and the cursor moves to 4, while in "1x2" with the cursor at 1 the dropped "x" lies
// after the cursor, which stays at 1.
TEST_P(WizardFilterTest, KeyLockFilterKeepsWhatTypingKeeps)
{
    const FilterCase &c = GetParam();
    int cursor = c.cursor;
    EXPECT_EQ(QuickSetupController::KeyLockFilter(QLatin1String(c.text), &cursor), QLatin1String(c.kept));
    EXPECT_EQ(cursor, c.keptCursor);
}

INSTANTIATE_TEST_SUITE_P(Texts, WizardFilterTest,
                         ::testing::Values(FilterCase{"Clean", "12.5", 4, "12.5", 4},
                                           FilterCase{"Letters", "a1b2", 4, "12", 2},
                                           FilterCase{"SecondSeparator", "1.2.3", 5, "1.23", 4},
                                           FilterCase{"ThousandsSeparator", "6,000.0", 7, "6000.0", 6},
                                           FilterCase{"DroppedAfterTheCursor", "1x2", 1, "12", 1},
                                           FilterCase{"Minus", "-5", 2, "-5", 2}, FilterCase{"Empty", "", 0, "", 0}));

// A key, the text already in the box, and whether the key lock must let the key in.
struct KeyCase
{
    const char *name;
    QChar key;
    const char *remaining;
    bool accepted;
};

class WizardKeyTest : public ModelTest, public ::testing::WithParamInterface<KeyCase>
{
};

// Decides one key against the text already in the box: digits, minus and backspace pass, and so
// does the format's separator while the text has none.
TEST_P(WizardKeyTest, KeyLockAcceptsNumbersOnly)
{
    const KeyCase &c = GetParam();
    EXPECT_EQ(QuickSetupController::KeyLockAccepts(c.key, QLatin1String(c.remaining)), c.accepted);
}

// For example, "." into "12" is accepted and into "1.2" refused; "," is refused under the default
// format, as are letters, blanks and colons.
INSTANTIATE_TEST_SUITE_P(Keys, WizardKeyTest,
                         ::testing::Values(KeyCase{"Digit", u'7', "", true}, KeyCase{"Minus", u'-', "1", true},
                                           KeyCase{"Backspace", u'\b', "1", true},
                                           KeyCase{"Separator", u'.', "12", true},
                                           KeyCase{"SecondSeparator", u'.', "1.2", false},
                                           KeyCase{"OtherSeparator", u',', "12", false},
                                           KeyCase{"Letter", u'e', "1", false}, KeyCase{"Blank", u' ', "", false},
                                           KeyCase{"Colon", u':', "12", false}));

// In the input lists Backspace is refused while a letter passes.
TEST(WizardListKeys, BackspaceIsDroppedInTheInputLists)
{
    EXPECT_FALSE(QuickSetupController::ListKeyAccepts(QChar(u'\b')));
    EXPECT_TRUE(QuickSetupController::ListKeyAccepts(QChar(u'a')));
}

TEST_F(QuickSetupTest, GermanSeparatorIsTheOneTyped)
{
    // With the German format the separator is ",": in "12.3,4,5" each "." is refused, the first
    // "," is kept and the second is refused, giving "123,45".
    ScopedNumberFormat german(germanFormat());
    open();
    QLineEdit *box = edit("A061");
    showPageOf(box);
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("12.3,4,5"));
    EXPECT_EQ(box->text(), QStringLiteral("123,45"));
}

// ---- Pages and navigation ---------------------------------------------------------------------------

TEST_F(QuickSetupTest, PagesHeadingsAndButtons)
{
    // Checks each page's tab caption, its Step<n>Heading and non-empty Step<n>Text, the default
    // radio choices, the group titles, and each button's caption, tool tip and default state.
    open();
    const QStringList captions{"Step 1", "Step 2", "Step 3", "Step 4", "Step 5", "Step 6"};
    const QStringList headings{"Application Selection",
                               "Control Selection",
                               "Frequency Limit, Acceleration and Deceleration Time",
                               "Digital Input Configuration",
                               "Preset Frequencies",
                               "Confirmation"};
    QTabWidget *pages = wizard->WizardPages();
    ASSERT_EQ(pages->count(), kWizardPageCount);
    for (int i = 0; i < kWizardPageCount; ++i) {
        EXPECT_EQ(pages->tabText(i), captions[i]);
        // The heading and the text are looked up under their own page, so a label placed on the
        // wrong page fails.
        auto *heading = pages->widget(i)->findChild<QLabel *>(QStringLiteral("Step%1Heading").arg(i + 1));
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), headings[i]);
        auto *text = pages->widget(i)->findChild<QLabel *>(QStringLiteral("Step%1Text").arg(i + 1));
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->text().isEmpty());
    }
    EXPECT_EQ(child<QRadioButton>("APPSELECT2")->text(), QStringLiteral("Variable Torque Application - 60 Hz Motor"));
    EXPECT_EQ(child<QRadioButton>("APPSELECT1")->text(), QStringLiteral("Variable Torque Application - 50 Hz Motor"));
    EXPECT_EQ(child<QRadioButton>("APPSELECT3")->text(), QStringLiteral("Custom"));
    EXPECT_TRUE(child<QRadioButton>("APPSELECT2")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("RUNSTOP00")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("REFERENCE00")->isChecked());
    EXPECT_EQ(child<QGroupBox>("VFPanel")->title(), QStringLiteral("Custom V/f Pattern"));
    EXPECT_EQ(child<QGroupBox>("RunStopGroup")->title(), QStringLiteral("Run/Stop Command Selection"));
    EXPECT_EQ(child<QGroupBox>("ReferenceGroup")->title(), QStringLiteral("Frequency Command Selection"));
    EXPECT_EQ(child<QGroupBox>("TransferGroup")->title(), QStringLiteral("Transfer to active parameter list"));
    EXPECT_EQ(child<QLabel>("TransferText")->text(),
              QStringLiteral("Transfer modified parameters from the start-up wizard to the active parameter list."));
    const struct
    {
        const char *name;
        const char *caption;
        const char *hint;
    } buttons[] = {{"NextStepButton", "&Next Step", ""}, {"BackStepButton", "&Back Step", ""},
                   {"BitBtn1", "&Print Page", ""},      {"Help", "&Help", ""},
                   {"F3OK", "&Close", "Close window"},  {"cxButton1", "Save", "Transfer parameters"}};
    // "&" in a caption marks the mnemonic letter of that button.
    for (const auto &b : buttons) {
        auto *button = child<QPushButton>(b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QLatin1String(b.caption));
        EXPECT_EQ(button->toolTip(), QLatin1String(b.hint));
        // Save is the default button of step 6, the only page it is on.
        EXPECT_EQ(button->isDefault(), QLatin1String(b.name) == QLatin1String("cxButton1")) << b.name;
    }
}

TEST_F(QuickSetupTest, EnterOnTheLastStepSaves)
{
    open();
    goToLastPage();
    // Enter presses Save: its first question comes.
    if (programOptions().ConfirmProgramParameterChange)
        m_prompt.expect(QStringLiteral("Settings will now be transfered to program memory!, Continue?"),
                        PromptButton::Cancel);
    else
        m_prompt.expect(QStringLiteral("Settings have been transfered to program memory!"), PromptButton::No);
    // Return on the last step presses Save. The single answer queued ends the save at its first
    // prompt, so the wizard stays open.
    QTest::keyClick(&*wizard, Qt::Key_Return);
    EXPECT_EQ(m_prompt.shown().size(), 1);
    EXPECT_TRUE(wizard->isVisible());
}

// Back does nothing on page 0, Next moves one page at a time and is disabled on the last page, and
// Back enables it again. Setting the index directly updates Next too.
TEST_F(QuickSetupTest, NextAndBackMoveOnePageAndNextStopsAtTheLast)
{
    open();
    QTabWidget *pages = wizard->WizardPages();
    // click asserts that Back is enabled, so it is enabled even on page 0.
    click("BackStepButton");
    EXPECT_EQ(pages->currentIndex(), 0);
    for (int page = 1; page < kWizardPageCount; ++page) {
        click("NextStepButton");
        EXPECT_EQ(pages->currentIndex(), page);
    }
    EXPECT_FALSE(child<QPushButton>("NextStepButton")->isEnabled());
    click("BackStepButton");
    EXPECT_EQ(pages->currentIndex(), kWizardPageCount - 2);
    EXPECT_TRUE(child<QPushButton>("NextStepButton")->isEnabled());
    pages->setCurrentIndex(kWizardPageCount - 1);
    EXPECT_FALSE(child<QPushButton>("NextStepButton")->isEnabled()) << "any page change";
}

// ---- Rows the tables do not give ----------------------------------------------------------------------

TEST_F(QuickSetupTest, UnboundDependencyLeavesItsControlOutOfTheTransfer)
{
    // 05-16 is the row A075 is bound to when its dependency resolves, as
    // RowHiddenInTheModeShowsADashAndIsDisabled uses.
    const int presetRow = row("05-16");
    // -1 in the dependency map gives no row. Here A075 stays unbound: its label shows only the
    // control name, the keypad label keeps its design-time caption, the value typed into A075
    // never reaches 05-16, and 00-02 keeps 3.
    Tables().DependencyMap[deiFrequencyCommand15] = -1;
    Tables().DependencyMap[deiRunSource] = -1;
    setActive("00-02", 3_cy);
    open();
    EXPECT_EQ(wizard->Controller().WizardEditCount(), kWizardControlCount - 1);
    EXPECT_FALSE(wizard->Controller().IsBound(QStringLiteral("A075")));
    EXPECT_EQ(child<QLabel>("A075Label")->text(), QStringLiteral("A075"));
    EXPECT_EQ(child<QLabel>("B000_Keyp")->text(), QStringLiteral("Keypad Control")) << "design-time caption";
    const Currency before = GetParameterValue(params(), presetRow, 0);
    type("A075", QStringLiteral("33"));
    transfer(PromptButton::Yes, PromptButton::Yes);
    EXPECT_EQ(GetParameterValue(params(), presetRow, 0), before);
    EXPECT_EQ(active("00-02"), 3_cy) << "an unbound run source is not written";
}

TEST_F(QuickSetupTest, RowHiddenInTheModeShowsADashAndIsDisabled)
{
    // With 05-16 hidden in the active mode, A075 shows "-", is disabled, and the transfer leaves
    // that row's value unchanged.
    parameter(QStringLiteral("05-16")).Visible_M1[driveState().ControlModeColumn] = false;
    const Currency before = active("05-16");
    open();
    QLineEdit *box = edit("A075");
    EXPECT_EQ(box->text(), QStringLiteral("-"));
    EXPECT_FALSE(box->isEnabled());
    transfer(PromptButton::Yes, PromptButton::Yes);
    EXPECT_EQ(active("05-16"), before);
}

TEST_F(QuickSetupTest, NothingIsBoundBeforeTheMainWindowIsReady)
{
    // With the main window not ready, nothing is bound and each label shows only its control's
    // name.
    mainFormState().MainFormReady = false;
    open();
    EXPECT_EQ(wizard->Controller().WizardEditCount(), 0);
    EXPECT_EQ(child<QLabel>("B005Label")->text(), QStringLiteral("B005"));
}

// ---- Print and help -------------------------------------------------------------------------------------

TEST_F(QuickSetupTest, PrintIsLandscapeWithoutTheButtons)
{
    open();
    // The recorder checks that printing uses landscape and leaves out the button bar.
    hooks.expectPrintsLandscapeWithoutTheBar(*wizard, m_prompt);
}

TEST_F(QuickSetupTest, HelpShowsTheWizardsTopic)
{
    open();
    // Help passes only the "QuickSetup" topic to the help hook.
    click("Help");
    EXPECT_EQ(hooks.helpTopics, QStringList{QStringLiteral("QuickSetup")});
}

} // namespace
} // namespace q740::test
