// The parameter edit dialog offscreen on the built-in tables: the page of each kind of editor,
// editing and saving offline, Cancel, Default, limits, the list's keys, the buttons offered online
// and offline, the busy count, help and print.

#include "session/DriveSession.h"
#include "EditDialogFixture.h"

#include "app/grid/ParameterOverviewController.h"
#include "model/BuilderFixture.h"

#include <QSignalSpy>
#include <QTimer>

namespace q740::test {
namespace {

// Every test here starts from the built-in tables of BuiltTablesTest and adds a drive session, one
// edit dialog and a DialogDriver around it. The members are built in the order they are declared,
// so hooks, writer and session must stay above dialog, which takes the writer's address and
// hooks.make(); ui must stay below dialog.
class EditDialogTest : public BuiltTablesTest
{
protected:
    // The base SetUp runs first so that the tables exist before the dialog is given the session's
    // line scheduler. Confirmation is switched off so that Save and Write never prompt unless a
    // test, as ConfirmTest does, turns it back on. ProjectModified starts false so that a test can
    // tell whether its own Save set it.
    void SetUp() override
    {
        BuiltTablesTest::SetUp();
        dialog.Controller().setLineHolder(&session.Scheduler());
        programOptions().ConfirmProgramParameterChange = false;
        projectState().ProjectModified = false;
    }
    // Hiding the dialog ends any test that left it open, for example after a Cancel answer to the
    // confirmation. Every test must also leave the busy count at zero, and every answer it gave
    // m_prompt through expect() must have been used by a prompt.
    void TearDown() override
    {
        dialog.hide();
        EXPECT_EQ(pollingState().BusyCount.load(), 0);
        EXPECT_EQ(m_prompt.pendingCount(), 0);
    }

    // Looks the parameter up by its ID and opens the dialog on that row. The returned row is the
    // one the test reads values back from; a row above zero is expected for every ID used here.
    int openId(const char *id)
    {
        const int row = rowOf(QLatin1String(id));
        EXPECT_GT(row, 0) << id;
        ui.open(row);
        return row;
    }

    RecordingEditHooks hooks;
    RecordingWriter writer;
    // Its line scheduler is held while the dialog is shown.
    DriveSession session{m_waiter, m_prompt};
    TGroupPrm2 dialog{nullptr, m_prompt, &writer, hooks.make()};

    const PollingState &pollingState() const { return session.polling(); }
    // Drives the dialog the way a user would: opening it, typing, picking, pressing buttons, and
    // finding the edit box or list of the open page.
    DialogDriver ui{dialog};
};

// ---- One parameter of each kind: its page, an edit and Save -----------------------------------

struct EditKindCase
{
    const char *name;
    const char *id;
    const char *tabCaption;
    const char *unit;   // null: a list (no unit label)
    const char *typed;  // edit boxes
    // The list index handed to ui.pick; the edit-box cases pass 0 and never use it.
    int picked;         // lists
    // The Currency expected in both the active column and the scratch column after Save.
    Currency stored;
    // The text GetParameterValueText gives for the row once the value is stored.
    const char *shownAfter;
};

class EditKindTest : public EditDialogTest, public ::testing::WithParamInterface<EditKindCase>
{
};

// Each case opens one parameter offline and checks the page layout. It edits the value, then
// presses Save and checks that only the project's columns changed, that the drive column kept its
// value and that the writer was never called.
TEST_P(EditKindTest, PageEditAndSaveOffline)
{
    const EditKindCase &c = GetParam();
    const int row = rowOf(QLatin1String(c.id));
    ASSERT_GT(row, 0);
    // The date rows of the built-in tables are read-only; for this test the date is a setting.
    params().row(row)->MONITOR_ONLY = false;
    const Currency before = activeValue(row);
    const Currency driveBefore = columnValue(row, kDriveValueColumn);
    ui.open(row);

    // The page: one sheet of the parameter's group with a scroll box, the label and the editor.
    ASSERT_EQ(dialog.ParameterTabs()->count(), 1);
    QWidget *sheet = dialog.ParameterTabs()->widget(0);
    // The group key is Menu followed by Menu_Sub; both the sheet and its scroll box are named from
    // it.
    const QString key = QString(params().row(row)->Menu) + params().row(row)->Menu_Sub;
    EXPECT_EQ(sheet->objectName(), QStringLiteral("GROUP_") + key);
    EXPECT_EQ(dialog.ParameterTabs()->tabText(0), QString::fromUtf8(c.tabCaption));
    EXPECT_NE(sheet->findChild<QScrollArea *>(QStringLiteral("SCROLLBOX_") + key), nullptr);
    auto *label = sheet->findChild<QLabel *>(QStringLiteral("Lbl_%1").arg(row));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), params().row(row)->PARAMETER_ID + QLatin1Char(' ') + params().row(row)->Title);
    EXPECT_EQ(label->pos(), QPoint(8, 20));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Q740 Parameters"));
    EXPECT_EQ(dialog.PrmEditCount(), 1);
    // The Write button carries the edited row as its tag.
    EXPECT_EQ(ControlTag(ui.button("WriteToDrive")), row);

    if (c.unit) {
        QLineEdit *edit = ui.edit();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->objectName(), QStringLiteral("Edt_%1").arg(row));
        EXPECT_EQ(edit->geometry().topLeft(), QPoint(350, 17));
        EXPECT_EQ(edit->width(), 100);
        EXPECT_GE(edit->maxLength(), 6);
        EXPECT_EQ(edit->text(), GetParameterValueText(params(), row, 0));
        // The hint of an edit box gives the range as "min to max".
        EXPECT_TRUE(edit->toolTip().contains(QStringLiteral(" to "))) << edit->toolTip().toStdString();
        auto *unit = sheet->findChild<QLabel *>(QStringLiteral("Ext_%1").arg(row));
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->text(), QString::fromUtf8(c.unit));
        // The unit label sits 5 pixels right of the 100-pixel box that starts at x 350, so at x
        // 455.
        EXPECT_EQ(unit->x(), 350 + 100 + 5);
        ui.type(QString::fromUtf8(c.typed));
    } else {
        QComboBox *box = ui.combo();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->objectName(), QStringLiteral("Cmb_%1").arg(row));
        EXPECT_EQ(box->geometry().topLeft(), QPoint(350, 17));
        EXPECT_EQ(box->width(), 400);
        EXPECT_FALSE(box->isEditable());
        // The list's items are tagged with their values, so the selected item's tag is the stored
        // value truncated to a whole number.
        EXPECT_EQ(SelectedComboTag(box, -1), before.truncated());
        ui.pick(c.picked);
        EXPECT_EQ(box->toolTip(), box->currentText());
    }
    EXPECT_EQ(activeValue(row), before) << "nothing is stored before Save";

    ui.press("SavePrmButton");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(activeValue(row), c.stored);
    EXPECT_EQ(columnValue(row, kScratchColumn), c.stored);
    EXPECT_EQ(columnValue(row, kDriveValueColumn), driveBefore) << "Save does not touch the drive column";
    EXPECT_EQ(GetParameterValueText(params(), row, 0), QString::fromUtf8(c.shownAfter));
    // The project is marked modified only when Save changed the value; re-storing the same value
    // leaves the flag false.
    EXPECT_EQ(projectState().ProjectModified, c.stored != before);
    EXPECT_TRUE(writer.calls.isEmpty());
    EXPECT_TRUE(writer.checks.isEmpty());
}

// TimeOfDay "09:30" is stored as 9·60 + 30 = 570. Date packs the three numbers of "24.05.17" as 17
// + 5·32 + 24·512 = 12465. An empty unit marks an edit box with an empty unit label, which is not
// the same as null, where the case is a list.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EditKindTest,
    ::testing::Values(
        EditKindCase{"Number", "17-02", " 17:Automatic Tuning ", "A", "5.5", 0, 5.5_cy, "5.5"},
        EditKindCase{"List", "00-02", " 00:Basic ", nullptr, nullptr, 2, 2_cy, "2"},
        EditKindCase{"TimeOfDay", "16-14", " 16:LCM Function ", "", "09:30", 0, 570_cy, "09:30"},
        EditKindCase{"Date", "16-11", " 16:LCM Function ", "", "24.05.17", 0, Currency::fromWhole(17 + 5 * 32 + 24 * 512),
                     "24.05.17"},
        EditKindCase{"PumpPressure", "23-09", " 23:Pump & HVAC ", "PSI", "1.25", 0, 1.25_cy, "1.25"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(EditDialogTest, HighlightDrawsTheLabelRed)
{
    const int row = rowOf(QStringLiteral("17-02"));
    for (const bool highlight : {true, false}) {
        dialog.FillControls(row, highlight);
        auto *label = dialog.findChild<QLabel *>(QStringLiteral("Lbl_%1").arg(row));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), highlight ? QColor(Qt::red) : QColor(Qt::black));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Parameter Overview")) << "until the dialog is shown";
    }
}

// ---- Limits ---------------------------------------------------------------------------------------

struct LimitCase
{
    const char *name;
    const char *id;
    const char *typed;
    Currency stored;
    const char *shown;
    // Every case below has a note, so each case takes the two-press path.
    const char *note; // the note beside the box after the first press; nullptr: none
};

class LimitTest : public EditDialogTest, public ::testing::WithParamInterface<LimitCase>
{
};

// A typed value outside the parameter's range is never stored as typed: pressing Save without
// leaving the box puts it back to the limit and shows that beside the box, with the range and
// whether it is an estimate; only the next press stores what the box shows.
TEST_P(LimitTest, OutOfRangeValueIsLimitedAndShownBeforeItIsStored)
{
    const LimitCase &c = GetParam();
    const int row = openId(c.id);
    const Currency before = activeValue(row);
    ui.type(QString::fromUtf8(c.typed));
    // Pressing without leaving keeps the focus in the box, so the box is never left before Save
    // acts. The limit check of Save itself is what puts the value back.
    ui.pressWithoutLeaving("SavePrmButton");
    EXPECT_EQ(ui.edit()->text(), QString::fromUtf8(c.shown));
    auto *note = dialog.findChild<QLabel *>(QStringLiteral("RangeNote"));
    ASSERT_NE(note, nullptr);
    if (c.note) {
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(activeValue(row), before) << "the first press only shows what the value became";
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), QString::fromUtf8(c.note));
        ui.pressWithoutLeaving("SavePrmButton");
    } else {
        EXPECT_FALSE(note->isVisible());
    }
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(activeValue(row), c.stored);
    // Whatever was typed, the stored value ends inside the row's range.
    EXPECT_TRUE(IsValueInRange(params(), row, 0, activeValue(row)));
}

// TimeBeyondTheDay puts "25:70" back to the last minute of the day, 23·60 + 59 = 1439.
// BelowMinimumOfUnsigned shows that a negative entry is raised to the minimum 0.0, not rejected.
INSTANTIATE_TEST_SUITE_P(
    Values, LimitTest,
    ::testing::Values(LimitCase{"AboveMaximum", "17-02", "99999", 1000_cy, "1,000.0",
                                "99999 is outside 0.0 to 1,000.0 A (estimated): put back to 1,000.0."},
                      LimitCase{"BelowMinimumOfUnsigned", "17-02", "-5", 0_cy, "0.0",
                                "-5 is outside 0.0 to 1,000.0 A (estimated): put back to 0.0."},
                      LimitCase{"AboveAGivenMaximum", "00-14", "99999", 6000_cy, "6,000.0",
                                "99999 is outside 0.1 to 6,000.0 sec.: put back to 6,000.0."},
                      LimitCase{"PressureAboveItsUnitsMaximum", "23-09", "999", 650_cy, "650.00",
                                "999 is outside 0.00 to 650.00 PSI: put back to 650.00."},
                      LimitCase{"TimeBeyondTheDay", "16-14", "25:70", 1439_cy, "23:59", "25:70 is outside 00:00 to 23:59: put back to 23:59."}),
    [](const auto &info) { return std::string(info.param.name); });

// Clicking Save with the mouse leaves the box first: that click shows the note, the next saves.
TEST_F(EditDialogTest, SaveClickedWithTheMouseShowsThePutBackValueFirst)
{
    const int row = openId("17-02");
    const Currency before = activeValue(row);
    ui.type(QStringLiteral("99999"));
    // A mouse press leaves the box first; that puts 99999 back to 1,000.0, so this press stores
    // nothing and keeps the dialog open.
    ui.press("SavePrmButton");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(activeValue(row), before);
    EXPECT_EQ(ui.edit()->text(), QStringLiteral("1,000.0"));
    ui.press("SavePrmButton");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(activeValue(row), 1000_cy);
}

// The hint of an estimated range says so, on the box and on the grid's value.
TEST_F(EditDialogTest, EstimatedRangesSayTheyAreEstimated)
{
    openId("17-02");
    EXPECT_EQ(ui.edit()->toolTip(), QStringLiteral("0.0 to 1,000.0 A (estimated)"));
    // Cancelling closes the dialog so the next openId opens it on another row.
    ui.pressWithoutLeaving("ESCCANCEL");
    openId("00-14");
    EXPECT_EQ(ui.edit()->toolTip(), QStringLiteral("0.1 to 6,000.0 sec."));
}

TEST_F(EditDialogTest, EnterStoresTheScratchValueAndKeepsTheDialogOpen)
{
    const int row = openId("17-02");
    const Currency before = activeValue(row);
    ui.type(QStringLiteral("9999"));
    // Enter clamps 9999 to 1,000.0 and puts it in the scratch column only. It neither closes the
    // dialog, stores the active value nor marks the project.
    ui.pressEnter();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui.edit()->text(), QStringLiteral("1,000.0"));
    EXPECT_EQ(columnValue(row, kScratchColumn), 1000_cy);
    EXPECT_EQ(activeValue(row), before);
    EXPECT_FALSE(projectState().ProjectModified);
}

TEST_F(EditDialogTest, EditBoxDropsCharactersANumberCannotHold)
{
    const int row = openId("17-02");
    // The box drops each character a number cannot hold, so "1x2;3" becomes "123", and Save stores
    // 123.
    ui.type(QStringLiteral("1x2;3"));
    EXPECT_EQ(ui.edit()->text(), QStringLiteral("123"));
    ui.press("SavePrmButton");
    EXPECT_EQ(activeValue(row), 123_cy);
}

// Every editable row of every built-in version can show and take its whole range in its box.
TEST_F(EditDialogTest, EveryEditBoxHoldsItsRowsLongestValue)
{
    // Selects each flash version in turn with the same drive model and checks every row a user can
    // edit in it.
    for (int version = 0; version < Tables().FlashVersionCount; ++version) {
        ASSERT_TRUE(select(version, driveState().DriveModelCode));
        for (int row = 1; row <= params().count(); ++row) {
            if (!IsEditableParameter(params(), row) || !IsParameterVisible(params(), row, 0, 2)
                || params().row(row)->IsContinuation)
                continue;
            // PlanPage gives the row that would actually be edited and the box's maximum length
            // without building the page.
            const ParameterEditController::PagePlan plan = dialog.Controller().PlanPage(row, false);
            if (plan.Row != row)
                continue; // an earlier row of the same parameter is the one edited
            // The longest text of a row comes from one of its limits, so the minimum and the
            // maximum are both checked against MaxLength.
            for (const Currency limit : {GetParameterMinimum(params(), row, 0), GetParameterMaximum(params(), row, 0)}) {
                const QString text = ParameterValueText(params(), row, limit, 0);
                EXPECT_LE(text.size(), plan.MaxLength) << params().row(row)->PARAMETER_ID.toStdString() << " version "
                                                       << version << ": " << text.toStdString();
            }
        }
    }
}

// ---- Cancel, close box and Default ----------------------------------------------------------------

enum class Leave { CancelButton, CloseBox, EscapeKey };

class CancelTest : public EditDialogTest, public ::testing::WithParamInterface<Leave>
{
};

// For a number and a list, the value is changed and Default is pressed, and the number is typed
// over once more. Leaving the dialog in any of the three ways must then report Rejected and store
// none of it. Across both rows the project must stay unmodified.
TEST_P(CancelTest, StoresNothing)
{
    const int number = rowOf(QStringLiteral("17-02"));
    const int list = rowOf(QStringLiteral("00-02"));
    for (const int row : {number, list}) {
        const Currency before = activeValue(row);
        ui.open(row);
        if (row == number)
            ui.type(QStringLiteral("7.5"));
        else
            ui.pick(3);
        ui.press("btnDefault");
        if (row == number)
            ui.type(QStringLiteral("8"));
        switch (GetParam()) {
        case Leave::CancelButton: ui.press("ESCCANCEL"); break;
        case Leave::CloseBox: dialog.close(); break;
        case Leave::EscapeKey: QTest::keyClick(&dialog, Qt::Key_Escape); break;
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(activeValue(row), before);
    }
    EXPECT_FALSE(projectState().ProjectModified);
}

// The names become part of the test names. The "?" after the switch gives the lambda a return
// value for every path, including one outside the enum.
INSTANTIATE_TEST_SUITE_P(Ways, CancelTest, ::testing::Values(Leave::CancelButton, Leave::CloseBox, Leave::EscapeKey),
                         [](const auto &info) {
                             switch (info.param) {
                             case Leave::CancelButton: return "CancelButton";
                             case Leave::CloseBox: return "CloseBox";
                             case Leave::EscapeKey: return "EscapeKey";
                             }
                             return "?";
                         });

TEST_F(EditDialogTest, DefaultShowsTheDefaultAndSaveStoresIt)
{
    const int row = rowOf(QStringLiteral("17-02"));
    // Column 0 is the active column here, so the box opens on 7.0.
    SetParameterValue(params(), row, 0, 7_cy, false);
    ui.open(row);
    EXPECT_EQ(ui.edit()->text(), QStringLiteral("7.0"));
    ui.press("btnDefault");
    // Default copies the default column's value into the box and the scratch column; the active
    // value waits for Save.
    EXPECT_EQ(ui.edit()->text(), GetParameterValueText(params(), row, kDefaultColumn));
    EXPECT_EQ(columnValue(row, kScratchColumn), columnValue(row, kDefaultColumn));
    EXPECT_EQ(activeValue(row), 7_cy) << "Default alone stores nothing";
    ui.press("SavePrmButton");
    EXPECT_EQ(activeValue(row), columnValue(row, kDefaultColumn));
}

// ---- The list ---------------------------------------------------------------------------------------

TEST_F(EditDialogTest, ListTakesArrowKeysButNoTypedCharacters)
{
    const int row = openId("00-02");
    QComboBox *box = ui.combo();
    box->setFocus(Qt::MouseFocusReason);
    const int start = box->currentIndex();
    // Typing "3" and Return must not change the selection, while Down moves it by exactly one
    // item.
    QTest::keyClicks(box, QStringLiteral("3"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->currentIndex(), start);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentIndex(), start + 1);
    const int chosen = SelectedComboTag(box, -1);
    EXPECT_TRUE(dialog.isVisible());

    // Leaving the list stores the choice in the scratch column only.
    ui.button("ESCCANCEL")->setFocus(Qt::TabFocusReason);
    // Moving the focus to the Cancel button leaves the list, and that puts the choice in the
    // scratch column only.
    EXPECT_EQ(columnValue(row, kScratchColumn), Currency::fromWhole(chosen));
    EXPECT_NE(activeValue(row), Currency::fromWhole(chosen));
    ui.press("SavePrmButton");
    EXPECT_EQ(activeValue(row), Currency::fromWhole(chosen));
}

// ---- A parameter with several rows, a row without an editor ------------------------------------

TEST_F(EditDialogTest, ParameterIsEditedOnItsRowVisibleNow)
{
    // A second row of 17-02 that exists only in another software version comes first in the
    // table here: the dialog edits the row of the selected version.
    const int row = rowOf(QStringLiteral("17-02"));
    // The 17-01 row is rewritten to carry 17-02's PRMNUM, as the comment above describes.
    const int other = rowOf(QStringLiteral("17-01"));
    PRM_REC &hidden = *params().row(other);
    hidden.PRMNUM = params().row(row)->PRMNUM;
    hidden.FLASHNO_INDEX.reset();
    // The dialog is opened on the altered row but must edit 17-02's own row: the controller, the
    // editor's name and the value stored all point to row.
    ui.open(other);
    EXPECT_EQ(dialog.Controller().EditedRow(), row);
    EXPECT_EQ(ui.edit()->objectName(), QStringLiteral("Edt_%1").arg(row));
    ui.type(QStringLiteral("4"));
    ui.press("SavePrmButton");
    EXPECT_EQ(activeValue(row), 4_cy);
}

TEST_F(EditDialogTest, RowHiddenInTheControlModeLeavesThePageEmpty)
{
    const int row = rowOf(QStringLiteral("17-02"));
    // With the row hidden in the first control mode, the page gets no tab and no editor, and
    // neither Save nor Write is offered.
    params().row(row)->Visible_M1[0] = false;
    ui.open(row);
    EXPECT_EQ(dialog.ParameterTabs()->count(), 0);
    EXPECT_EQ(dialog.PrmEditCount(), 0);
    EXPECT_FALSE(ui.button("SavePrmButton")->isVisible());
    EXPECT_FALSE(ui.button("WriteToDrive")->isVisible());
}

TEST_F(EditDialogTest, RowWithoutAnEditorOffersNeitherSaveNorWrite)
{
    const int row = rowOf(QStringLiteral("17-02"));
    // Edit type 99 has no editor, so the page shows only the label.
    params().row(row)->EDIT_TYPE = 99;
    SetParameterValue(params(), row, kScratchColumn, 123_cy, false);
    for (const bool online : {false, true}) {
        writer.online = online;
        ui.open(row);
        EXPECT_EQ(dialog.ParameterTabs()->count(), 1);
        EXPECT_EQ(dialog.PrmEditCount(), 0);
        EXPECT_NE(dialog.findChild<QLabel *>(QStringLiteral("Lbl_%1").arg(row)), nullptr);
        EXPECT_FALSE(ui.button("SavePrmButton")->isVisible());
        EXPECT_FALSE(ui.button("WriteToDrive")->isVisible());
        EXPECT_FALSE(ui.button("btnDefault")->isEnabled());
        EXPECT_EQ(columnValue(row, kScratchColumn), activeValue(row)) << "no stale scratch value stays";
        ui.press("ESCCANCEL");
    }
    EXPECT_TRUE(writer.calls.isEmpty());
}

// ---- Made at start-up, built when first used -------------------------------------------------------

// The program makes the dialog hidden and opens it by EditParameter: the controls are built then,
// and show the parameter, its value and the buttons of the link's state as they are at that time.
TEST_F(EditDialogTest, ControlsAreBuiltAtTheFirstOpeningWithWhatWasSetBefore)
{
    // Before the first opening the dialog has its name, title and modality but no child widgets at
    // all, and ParameterTabs() returns null.
    EXPECT_FALSE(dialog.isBuilt());
    EXPECT_TRUE(dialog.findChildren<QWidget *>().isEmpty());
    EXPECT_EQ(dialog.objectName(), QStringLiteral("GroupPrm2"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Q740 Parameters"));
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.ParameterTabs(), nullptr);

    const int row = rowOf(QStringLiteral("17-02"));
    ASSERT_GT(row, 0);
    // The value is set in the column of the current control mode, which is where the box reads the
    // 5.5 it shows.
    SetParameterValue(params(), row, driveState().ControlModeColumn, 5.5_cy, false);
    writer.online = true;
    bool shown = false;
    // The zero-delay timer fires inside the modal loop of EditParameter, once the dialog is shown.
    // Pressing Cancel there ends that loop, which is why EditParameter returns Rejected.
    QTimer::singleShot(0, [&] {
        shown = dialog.isVisible();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Q740 Parameters"));
        ASSERT_EQ(dialog.ParameterTabs()->count(), 1);
        EXPECT_EQ(dialog.ParameterTabs()->currentIndex(), 0);
        EXPECT_EQ(dialog.ParameterTabs()->tabText(0), QStringLiteral(" 17:Automatic Tuning "));
        EXPECT_NE(dialog.findChild<QLabel *>(QStringLiteral("Lbl_%1").arg(row)), nullptr);
        EXPECT_EQ(dialog.findChild<QWidget *>(QStringLiteral("cxTabSheet1")), nullptr) << "the fill replaced it";
        ASSERT_NE(ui.edit(), nullptr);
        EXPECT_EQ(ui.edit()->text(), QStringLiteral("5.5"));
        EXPECT_TRUE(ui.button("WriteToDrive")->isVisible());
        EXPECT_FALSE(ui.button("SavePrmButton")->isVisible());
        EXPECT_TRUE(ui.button("btnDefault")->isEnabled());
        // Print shows either its text or an icon; which one depends on the icon theme, as the
        // print test below checks.
        EXPECT_FALSE(ui.button("BitBtn1")->text().isEmpty() && ui.button("BitBtn1")->icon().isNull());
        ui.press("ESCCANCEL");
    });
    EXPECT_EQ(dialog.EditParameter(row), QDialog::Rejected);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(dialog.isBuilt());
}

// ---- Buttons by online state, busy count, confirmation ------------------------------------------

TEST_F(EditDialogTest, SaveOfflineWriteOnline)
{
    const int row = rowOf(QStringLiteral("17-02"));
    // Going offline, online and back offline again checks that the buttons follow each opening,
    // not only the first. Save is offered offline and Write online, while Write's text and hint
    // never change.
    for (const bool online : {false, true, false}) {
        writer.online = online;
        ui.open(row);
        EXPECT_EQ(ui.button("SavePrmButton")->isVisible(), !online);
        EXPECT_EQ(ui.button("WriteToDrive")->isVisible(), online);
        EXPECT_TRUE(ui.button("btnDefault")->isVisible());
        EXPECT_EQ(ui.button("WriteToDrive")->text(), QStringLiteral("&Write to Q740 and Save Working Value"));
        EXPECT_EQ(ui.button("WriteToDrive")->toolTip(),
                  QStringLiteral("Save working value and all dependencies to the Q740 and project"));
        ui.press("ESCCANCEL");
    }
}

// The table rows a grid change covers.
QList<int> changedTableRows(const QSignalSpy &spy)
{
    // Every dataChanged emission carries the top-left and bottom-right indices as its first two
    // arguments. Each grid row between them is mapped back to its table row through TableRowRole
    // in column 0. A row redrawn twice appears twice.
    QList<int> rows;
    for (const QList<QVariant> &change : spy) {
        const QModelIndex first = change.at(0).toModelIndex();
        const QModelIndex last = change.at(1).toModelIndex();
        for (int gridRow = first.row(); gridRow <= last.row(); ++gridRow)
            rows << first.model()->index(gridRow, 0).data(ParameterGridModel::TableRowRole).toInt();
    }
    return rows;
}

// Rows whose range and unit follow a unit parameter: every unit refresh marks them for a redraw.
bool followsAUnit(int row)
{
    // Pump pressure, pump unit and alternation time rows.
    return IsPumpPressureParameter(Tables().ParameterTable, row) || IsPumpUnitParameter(Tables().ParameterTable, row)
        || IsAlternationTimeParameter(Tables().ParameterTable, row);
}

// The grid's Edit command opens the dialog on its first page with the busy count raised; when it
// closes the grid redraws the edited row (and the rows that follow a unit, which every unit
// refresh marks), and shows the value saved.
TEST_F(EditDialogTest, EditFromTheGridRaisesTheBusyCountAndRedrawsTheRow)
{
    ParameterOverviewController overview{m_prompt};
    overview.Update_Parameter_Table(0, 1, kReportProgram, true);
    overview.Initialize_parameter_tree();
    // Only the second hook is set; it opens the dialog on the row the grid asks for.
    overview.setHooks({{}, [this](int row) { dialog.EditParameter(row); }, {}, {}});
    ParameterGridModel &grid = *overview.gridModel();
    const int row = rowOf(QStringLiteral("17-02"));
    const int gridRow = grid.gridRowOf(row);
    ASSERT_GE(gridRow, 0);
    // The Edit command acts on the focused row, so the dialog below edits row.
    projectState().FocusedParameterRow = row;
    QSignalSpy redrawn(&grid, &QAbstractItemModel::dataChanged);

    int busyWhileShown = -1;
    QTimer::singleShot(0, [&] {
        busyWhileShown = pollingState().BusyCount.load();
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
        EXPECT_EQ(dialog.ParameterTabs()->currentIndex(), 0);
        ui.type(QStringLiteral("6"));
        ui.press("SavePrmButton");
    });
    overview.Edit_ParameterClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The count is 1 only while the dialog is open and back to 0 once it closes.
    EXPECT_EQ(busyWhileShown, 1);
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
    EXPECT_EQ(activeValue(row), 6_cy);
    EXPECT_EQ(grid.text(gridRow, ParameterGridModel::WORKVALUE), QStringLiteral("6.0 A"));
    const QList<int> changed = changedTableRows(redrawn);
    EXPECT_TRUE(changed.contains(row));
    // Any redrawn row other than the edited one must be one of the rows that follow a unit.
    for (const int other : changed)
        EXPECT_TRUE(other == row || followsAUnit(other)) << params().row(other)->PARAMETER_ID.toStdString();

    // Closed with the close box: the count comes down as well, and the grid keeps the saved value.
    QTimer::singleShot(0, [&] {
        ui.type(QStringLiteral("8"));
        dialog.close();
    });
    // The second round types 8 and closes with the close box, so the 6 saved before stays in the
    // table and in the grid.
    overview.Edit_ParameterClick();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
    EXPECT_EQ(activeValue(row), 6_cy);
    EXPECT_EQ(grid.text(gridRow, ParameterGridModel::WORKVALUE), QStringLiteral("6.0 A"));
}

struct ConfirmCase
{
    const char *name;
    bool online;
    PromptButton answer;
};

class ConfirmTest : public EditDialogTest, public ::testing::WithParamInterface<ConfirmCase>
{
};

// With the option "confirm program parameter changes" set, Save and Write ask first; anything
// but Yes leaves the dialog open with nothing stored or sent.
TEST_P(ConfirmTest, AsksBeforeStoring)
{
    // Offline the test presses Save, online Write. The answer given to the prompt decides both
    // whether the dialog closes and whether anything is stored or sent.
    const ConfirmCase &c = GetParam();
    programOptions().ConfirmProgramParameterChange = true;
    writer.online = c.online;
    const int row = openId("17-02");
    const Currency before = activeValue(row);
    ui.type(QStringLiteral("9.9"));
    // TearDown checks that this expected answer was used, so the press below must raise exactly
    // this prompt.
    m_prompt.expect(QStringLiteral("Setting will now be changed, continue?"), c.answer);
    ui.press(c.online ? "WriteToDrive" : "SavePrmButton");
    ASSERT_FALSE(m_prompt.shown().isEmpty());
    EXPECT_EQ(m_prompt.shown().last().icon, PromptIcon::Warning);
    EXPECT_EQ(m_prompt.shown().last().buttons, PromptButton::Yes | PromptButton::Cancel);
    const bool yes = c.answer == PromptButton::Yes;
    EXPECT_EQ(dialog.isVisible(), !yes);
    EXPECT_EQ(activeValue(row), yes ? 9.9_cy : before);
    // Write calls the writer once, and only after a Yes; Save never calls it.
    EXPECT_EQ(writer.calls.size(), yes && c.online ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConfirmTest,
                         ::testing::Values(ConfirmCase{"SaveYes", false, PromptButton::Yes},
                                           ConfirmCase{"SaveCancel", false, PromptButton::Cancel},
                                           ConfirmCase{"WriteYes", true, PromptButton::Yes},
                                           ConfirmCase{"WriteCancel", true, PromptButton::Cancel}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Help and print ---------------------------------------------------------------------------------

TEST_F(EditDialogTest, PrintAndHelpButtonsShowAnIconOrTextOnceShown)
{
    openId("17-02");
    auto *print = dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    auto *help = dialog.findChild<QPushButton *>(QStringLiteral("BitBtn2"));
    ASSERT_TRUE(print && help);
    const struct
    {
        QPushButton *button;
        const char *themeIcon;
        const char *text;
    } cases[] = {{print, "document-print", "Print"}, {help, "help-contents", "?"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.themeIcon);
        // The theme decides the outcome: with the icon the button shows the icon and no text, and
        // without it the text "Print" or "?".
        if (QIcon::hasThemeIcon(QLatin1String(c.themeIcon))) {
            EXPECT_FALSE(c.button->icon().isNull());
            EXPECT_TRUE(c.button->text().isEmpty());
        } else {
            EXPECT_TRUE(c.button->icon().isNull());
            EXPECT_EQ(c.button->text(), QLatin1String(c.text));
        }
    }
}

TEST_F(EditDialogTest, BothHelpButtonsShowTheEditTopic)
{
    openId("17-02");
    ui.press("Help_Button");
    ui.press("BitBtn2");
    // Both help buttons ask for the same topic, and neither closes the dialog.
    EXPECT_EQ(hooks.helpTopics, QStringList({"Edit_Parameters", "Edit_Parameters"}));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(EditDialogTest, PrintFailureSaysThePrinterIsUnavailableAndKeepsTheDialog)
{
    const int row = openId("17-02");
    ui.type(QStringLiteral("3"));
    // A cancelled print is silent, and a failed print shows one message with no icon. Both presses
    // printed the dialog itself in portrait, and the typed 3 is still stored by the later Save.
    hooks.printOutcome = PrintOutcome::Cancelled;
    ui.press("BitBtn1");
    EXPECT_TRUE(m_prompt.shown().isEmpty());

    hooks.printOutcome = PrintOutcome::Failed;
    m_prompt.expect(QStringLiteral("The selected printer is currently unavailable."));
    ui.press("BitBtn1");
    ASSERT_EQ(m_prompt.shown().size(), 1);
    EXPECT_EQ(m_prompt.shown().first().text, QStringLiteral("The selected printer is currently unavailable."));
    EXPECT_EQ(m_prompt.shown().first().icon, PromptIcon::None);
    EXPECT_EQ(hooks.printedWindows, QList<QWidget *>({&dialog, &dialog}));
    EXPECT_EQ(hooks.orientations, QList<QPageLayout::Orientation>({QPageLayout::Portrait, QPageLayout::Portrait}));
    EXPECT_TRUE(dialog.isVisible());
    ui.press("SavePrmButton");
    EXPECT_EQ(activeValue(row), 3_cy) << "the edit survives the failed print";
}

} // namespace
} // namespace q740::test
