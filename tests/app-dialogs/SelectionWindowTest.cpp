// The "Selection" window on the built-in tables, without a drive: the lists, Accept with and
// without a change (questions, rebuild, the save offer of a modified project), Cancel, the flash
// definition file of a version beyond the built-in ones, standard-software mode, the hand-over of
// a recorded scan result, the busy counter, and closing on deactivation.

#include "session/DriveSession.h"
#include "DialogFixture.h"
#include "support/ModelEventRecorder.h"
#include "app/dialogs/TCtrlMeth.h"
#include "model/FileDrive.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuilder.h"
#include "platform/AppFolders.h"
#include "platform/QtPrompt.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace q740::test {
namespace {

// Counts the rebuilds (tablesRebuilt ends every successful build while the main window is
// ready) and the program ends asked for.
class BuildRecorder : public ModelEventRecorder
{
public:
    // A rebuild counter whose next build can be made to fail on demand.
    BuildRecorder()
    {
        // The caption is the first step of every build; a fault raised there makes the build fail.
        onCaption = [this](const QString &) {
            // One-shot: the flag is cleared before raising, so the next try builds normally.
            if (failNextBuild) {
                failNextBuild = false;
                // The build stops with this message, and the message is shown through the prompt,
                // as the failing-rebuild test expects.
                RaiseTableBuildError(QStringLiteral("injected fault"));
            }
        };
    }

    bool failNextBuild = false;
};

// Model item 21 is "Q740-4005: 5HP / 3.7kW 400V" (code 36), version item 1 is FLASH NO. 100.
constexpr int kModel460 = 21;
// Model code of list item 21, taken from that item's table entry.
constexpr int kModelCode460 = 36;
constexpr int kVersion100 = 1;
// Version list item with the label "1.25 Software".
constexpr int kVersion125 = 13;

class SelectionWindow : public DialogTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitializeTableBuilder(m_prompt)) << LastTableBuildError().toStdString();
        mainFormState().MainFormReady = true;
        // No scan and no parent: every scan-related path in these tests runs without a drive.
        window = std::make_unique<TCtrlMeth>(nullptr, nullptr, m_prompt);
        // While the window is shown it holds the session's line scheduler, which raises the
        // polling busy count by one.
        window->controller().setLineHolder(&session.Scheduler());
        // The recording hooks collect help topics, program exits and setup events for the tests to
        // check.
        window->controller().setDialogHooks(recordingHooks());
        // Stands in for saving the project: it counts each call, clears ProjectModified only when
        // the save succeeds, as a real save would, and reports the result.
        window->controller().setSaveProject([this] {
            ++saves;
            if (saveSucceeds)
                projectState().ProjectModified = false;
            return saveSucceeds;
        });
        // Records each flash file name asked for and answers with flashFileLoads instead of
        // reading a file.
        window->controller().setFlashFileLoader([this](const QString &name) {
            flashFiles << name;
            return flashFileLoads;
        });
    }
    void TearDown() override { window.reset(); }

    // Its line scheduler is held while the window is shown.
    DriveSession session{m_waiter, m_prompt};
    const PollingState &pollingState() const { return session.polling(); }

    // The controls, built first if the window has not been shown yet.
    template <typename T>
    T *control(const char *name)
    {
        window->ensureBuilt();
        // Finds the control by object name; a missing control returns whatever child<T> gives, so
        // the assertions use names that exist.
        return child<T>(window.get(), name);
    }
    QComboBox *models() { return control<QComboBox>("DriveType"); }
    QComboBox *versions() { return control<QComboBox>("FLASHNO"); }
    QPushButton *button(const char *name) { return control<QPushButton>(name); }
    void show()
    {
        window->show();
        ASSERT_TRUE(window->isVisible());
    }
    // A program value that differs from its default, so a rebuild (which sets every value to
    // the defaults of the new selection) shows; the project counts as modified.
    void modifyProject()
    {
        // Column 0 of the marked row gets one more than its default, so a rebuild, which puts back
        // the defaults, can be seen through markedValueKept().
        PRM_REC *row = Tables().ParameterTable.row(kMarkedRow);
        ASSERT_NE(row, nullptr);
        row->Value_Index[0] = row->Value_Index[kDefaultColumn] + 1_cy;
        projectState().ProjectModified = true;
    }
    bool markedValueKept() const
    {
        const PRM_REC *row = Tables().ParameterTable.row(kMarkedRow);
        return row->Value_Index[0] == row->Value_Index[kDefaultColumn] + 1_cy;
    }
    // Entry 0 of the model table is not a list item: list item n is table entry n + 1, so item 21
    // is entry 22. The version table is indexed by list item directly.
    static QString modelText(int item) { return Tables().DriveModelTable[size_t(item) + 1]->InvStr; }
    static QString versionText(int item) { return Tables().FlashVersionTable[size_t(item)]->FlashStr; }

    static constexpr int kMarkedRow = 5;
    BuildRecorder recorder;
    std::unique_ptr<TCtrlMeth> window;
    int saves = 0;
    bool saveSucceeds = true;
    QStringList flashFiles;
    bool flashFileLoads = true;
};

TEST_F(SelectionWindow, ListsComeFromTheVersionAndModelTables)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Selection"));
    ASSERT_EQ(models()->count(), Tables().DriveModelCount);
    ASSERT_EQ(versions()->count(), Tables().FlashVersionCount);
    // The built-in tables give 41 models and 14 versions.
    ASSERT_EQ(models()->count(), 41);
    ASSERT_EQ(versions()->count(), 14);
    for (int item = 0; item < models()->count(); ++item)
        EXPECT_EQ(models()->itemText(item), modelText(item));
    for (int item = 0; item < versions()->count(); ++item)
        EXPECT_EQ(versions()->itemText(item), versionText(item));
    EXPECT_EQ(versions()->itemText(kVersion125), QStringLiteral("1.25 Software"));
    EXPECT_EQ(control<QLabel>("Label1")->text(), QStringLiteral("Q740 Selection"));
    EXPECT_EQ(control<QLabel>("SoftwareLabel")->text(), QStringLiteral("Software Version"));
    const struct
    {
        const char *name;
        const char *caption;
    } buttons[] = {{"ScanDrive", "&Scan"}, {"CtrlOK", "&Accept"}, {"Cancel", "&Cancel"}, {"Help", "&help"}};
    for (const auto &b : buttons)
        EXPECT_EQ(button(b.name)->text(), QLatin1String(b.caption)) << b.name;

    show();
    // The drop-down heights take effect only once the window is shown.
    EXPECT_EQ(models()->maxVisibleItems(), 12);
    EXPECT_EQ(versions()->maxVisibleItems(), 8);
}

TEST_F(SelectionWindow, AnEmptyTableIsToldAndEndsTheProgram)
{
    const struct
    {
        const char *name;
        int TableState::*count;
        QString message;
    } cases[] = {
        {"no versions", &TableState::FlashVersionCount, ModelSelection::kNoVersions},
        {"no models", &TableState::DriveModelCount, ModelSelection::kNoModels},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The counts live in shared tables, so each case puts its count back for the cases and
        // tests after it.
        const int saved = Tables().*c.count;
        Tables().*c.count = 0;
        recorder.exits.clear();
        m_prompt.expect(c.message);
        // Building the window with an empty table is enough to show the warning and ask for
        // program exit code 1.
        TCtrlMeth empty(nullptr, nullptr, m_prompt);
        EXPECT_EQ(recorder.exits, QList<int>{1});
        EXPECT_EQ(m_prompt.shown().last().icon, PromptIcon::Warning);
        // Even after that, the controls can still be built, with empty lists.
        empty.ensureBuilt();
        EXPECT_EQ(child<QComboBox>(&empty, "DriveType")->count(), 0);
        Tables().*c.count = saved;
    }
}

TEST_F(SelectionWindow, ShowingRaisesBusyCountAndShowsTheCurrentSelection)
{
    driveState().DriveModelIndex = kModel460;
    driveState().SoftwareVersionIndex = kVersion125;
    // Read before showing: show raises the count by one, and close takes it back down.
    const int busy = pollingState().BusyCount.load();
    show();
    EXPECT_EQ(pollingState().BusyCount.load(), busy + 1);
    EXPECT_EQ(models()->currentIndex(), kModel460);
    EXPECT_EQ(versions()->currentIndex(), kVersion125);
    EXPECT_EQ(window->controller().PreviousModelIndex(), kModel460);
    EXPECT_EQ(window->controller().PreviousVersionIndex(), kVersion125);
    // Counts as cancelled until an Accept succeeds.
    EXPECT_TRUE(window->SelectionCancelled());
    EXPECT_TRUE(versions()->isEnabled());
    window->close();
    EXPECT_EQ(pollingState().BusyCount.load(), busy);
}

TEST_F(SelectionWindow, AcceptWithoutChangeAsksNothingAndRebuildsNothing)
{
    // The project is marked as modified, yet an unchanged selection must not offer a save.
    modifyProject();
    show();
    button("CtrlOK")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->SelectionCancelled());
    EXPECT_EQ(recorder.rebuilds, 0);
    EXPECT_TRUE(markedValueKept());
    EXPECT_TRUE(projectState().ProjectModified);
    EXPECT_TRUE(m_prompt.shown().isEmpty());
    EXPECT_TRUE(events.isEmpty());
    // Nothing is applied, so the flash number keeps its start value of 0.
    EXPECT_EQ(driveState().SelectedFlashNo, 0);
}

struct ChangeCase
{
    const char *name;
    int model;
    int version;
    // Which question Accept asks: the software question whenever the version changed, the model
    // question when only the model did.
    bool softwareQuestion;
};

class SelectionChange : public SelectionWindow, public ::testing::WithParamInterface<ChangeCase>
{
};

// No keeps the window open, but the setup-changed event is still logged. For example, ModelOnly
// logs kSetupChangedEvent, the text of model item 21, ", Software: " and the text of version item
// 0.
TEST_P(SelectionChange, NoKeepsTheWindowOpenAndAppliesNothing)
{
    const ChangeCase &c = GetParam();
    show();
    models()->setCurrentIndex(c.model);
    versions()->setCurrentIndex(c.version);
    m_prompt.expect(c.softwareQuestion ? ModelSelection::kSoftwareChangedQuestion : ModelSelection::kModelChangedQuestion,
                    PromptButton::No);
    button("CtrlOK")->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->SelectionCancelled());
    EXPECT_EQ(recorder.rebuilds, 0);
    EXPECT_EQ(driveState().DriveModelIndex, 0);
    EXPECT_EQ(driveState().SoftwareVersionIndex, 0);
    EXPECT_EQ(driveState().DriveModelCode, 1);
    EXPECT_EQ(models()->currentIndex(), c.model) << "the lists keep the choice";
    EXPECT_EQ(events, QStringList{ModelSelection::kSetupChangedEvent + modelText(c.model) + QStringLiteral(", Software: ")
                                  + versionText(c.version)});
    EXPECT_EQ(m_prompt.shown().last().icon, PromptIcon::Warning);
}

TEST_P(SelectionChange, YesRebuildsTheTablesForTheNewSelection)
{
    const ChangeCase &c = GetParam();
    show();
    models()->setCurrentIndex(c.model);
    versions()->setCurrentIndex(c.version);
    m_prompt.expect(c.softwareQuestion ? ModelSelection::kSoftwareChangedQuestion : ModelSelection::kModelChangedQuestion,
                    PromptButton::Yes);
    button("CtrlOK")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->SelectionCancelled());
    EXPECT_EQ(recorder.rebuilds, 1);
    const DriveState &drive = driveState();
    EXPECT_EQ(drive.DriveModelIndex, c.model);
    EXPECT_EQ(drive.SoftwareVersionIndex, c.version);
    // The applied model code is InvNum.Maximum of the model's table entry, and the flash number is
    // FlashNum of the version's entry.
    EXPECT_EQ(drive.DriveModelCode, Tables().DriveModelTable[size_t(c.model) + 1]->InvNum.Maximum);
    EXPECT_EQ(drive.SelectedFlashNo, Tables().FlashVersionTable[size_t(c.version)]->FlashNum);
    // The previous selection follows what was applied, so a later Cancel returns to this
    // selection.
    EXPECT_EQ(window->controller().PreviousModelIndex(), c.model);
    EXPECT_EQ(window->controller().PreviousVersionIndex(), c.version);
    EXPECT_TRUE(flashFiles.isEmpty()) << "built-in versions need no flash file";
}

INSTANTIATE_TEST_SUITE_P(Lists, SelectionChange,
                         ::testing::Values(ChangeCase{"ModelOnly", kModel460, 0, false},
                                           ChangeCase{"VersionOnly", 0, kVersion125, true},
                                           ChangeCase{"ModelAndVersion", kModel460, kVersion100, true}),
                         [](const auto &info) { return std::string(info.param.name); });

struct SaveCase
{
    const char *name;
    PromptButton answer;
    bool saveSucceeds;
    // True means the window closes and the tables are rebuilt.
    bool closes;     // and the tables are rebuilt for the new selection
    int saves;
};

class ModifiedProjectAccept : public SelectionWindow, public ::testing::WithParamInterface<SaveCase>
{
};

// After Yes to the model question, a modified project gets a Yes/No/Cancel save offer. Saving that
// works and discarding both lead to the rebuild; a failed save or Cancel keeps the window open
// with nothing applied.
TEST_P(ModifiedProjectAccept, OffersSaveDiscardOrCancelBeforeRebuilding)
{
    const SaveCase &c = GetParam();
    saveSucceeds = c.saveSucceeds;
    modifyProject();
    show();
    models()->setCurrentIndex(kModel460);
    m_prompt.expect(ModelSelection::kModelChangedQuestion, PromptButton::Yes);
    m_prompt.expect(ModelSelection::kSaveBeforeRebuildQuestion, c.answer);
    button("CtrlOK")->click();

    ASSERT_EQ(m_prompt.shown().size(), 2);
    EXPECT_EQ(m_prompt.shown()[1].buttons, PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
    EXPECT_EQ(saves, c.saves);
    EXPECT_EQ(window->isVisible(), !c.closes);
    EXPECT_EQ(window->SelectionCancelled(), !c.closes);
    EXPECT_EQ(recorder.rebuilds, c.closes ? 1 : 0);
    EXPECT_EQ(driveState().DriveModelIndex, c.closes ? kModel460 : 0);
    EXPECT_EQ(driveState().DriveModelCode, c.closes ? kModelCode460 : 1);
    // A rebuild restores the marked value to the new selection's default, so the value survives
    // only when nothing is built.
    EXPECT_EQ(markedValueKept(), !c.closes) << "a rebuild sets the defaults of the new selection";
    EXPECT_EQ(projectState().ProjectModified, !c.closes);
    if (!c.closes) {
        EXPECT_EQ(models()->currentIndex(), kModel460) << "the choice stays for another try";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ModifiedProjectAccept,
                         ::testing::Values(SaveCase{"Save", PromptButton::Yes, true, true, 1},
                                           SaveCase{"SaveFails", PromptButton::Yes, false, false, 1},
                                           SaveCase{"Discard", PromptButton::No, true, true, 0},
                                           SaveCase{"Cancel", PromptButton::Cancel, true, false, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SelectionWindow, RebuildThatFailsKeepsThePreviousSelectionAndTheWindow)
{
    modifyProject();
    show();
    models()->setCurrentIndex(kModel460);
    versions()->setCurrentIndex(kVersion125);
    m_prompt.expect(ModelSelection::kSoftwareChangedQuestion, PromptButton::Yes);
    m_prompt.expect(ModelSelection::kSaveBeforeRebuildQuestion, PromptButton::No);
    // The injected fault is shown as a message.
    m_prompt.expect(QStringLiteral("injected fault"));
    recorder.failNextBuild = true;
    button("CtrlOK")->click();
    EXPECT_TRUE(window->isVisible());
    // Unlike a No, a failed build also puts the lists back to the previous selection, and it keeps
    // the project's values and its modified mark.
    EXPECT_TRUE(window->SelectionCancelled());
    EXPECT_EQ(recorder.rebuilds, 0);
    EXPECT_EQ(driveState().DriveModelIndex, 0);
    EXPECT_EQ(driveState().DriveModelCode, 1);
    EXPECT_EQ(driveState().SoftwareVersionIndex, 0);
    EXPECT_EQ(models()->currentIndex(), 0);
    EXPECT_EQ(versions()->currentIndex(), 0);
    EXPECT_TRUE(markedValueKept());
    EXPECT_TRUE(projectState().ProjectModified);

    // The same choice again, now built.
    models()->setCurrentIndex(kModel460);
    m_prompt.expect(ModelSelection::kModelChangedQuestion, PromptButton::Yes);
    m_prompt.expect(ModelSelection::kSaveBeforeRebuildQuestion, PromptButton::No);
    button("CtrlOK")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(driveState().DriveModelCode, kModelCode460);
    EXPECT_EQ(recorder.rebuilds, 1);
}

TEST_F(SelectionWindow, CancelPutsThePreviousSelectionBack)
{
    // A control-mode column other than 0 is neither switched by Cancel nor a reason to rebuild.
    driveState().ControlModeColumn = 2;
    show();
    models()->setCurrentIndex(kModel460);
    versions()->setCurrentIndex(kVersion125);
    button("Cancel")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->SelectionCancelled());
    EXPECT_EQ(models()->currentIndex(), 0);
    EXPECT_EQ(versions()->currentIndex(), 0);
    EXPECT_EQ(driveState().DriveModelIndex, 0);
    EXPECT_EQ(driveState().SoftwareVersionIndex, 0);
    EXPECT_EQ(driveState().ControlModeColumn, 2);
    EXPECT_EQ(recorder.rebuilds, 0);

    // After Cancel the lists equal the applied selection, so Accept asks nothing.
    show();
    button("CtrlOK")->click();
    EXPECT_EQ(recorder.rebuilds, 0);
    EXPECT_EQ(driveState().ControlModeColumn, 2);
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

struct FlashCase
{
    const char *name;
    bool loads;
    int version; // applied in the end
    // Rebuilds expected over the whole Accept, including any fallback.
    int builds;
};

class FlashFileSelection : public SelectionWindow, public ::testing::WithParamInterface<FlashCase>
{
};

TEST_P(FlashFileSelection, VersionBeyondTheBuiltInOnesNeedsItsFlashFile)
{
    // The built-in versions fill the version table; here its last entry stands for a version the
    // built-in tables do not cover, so that its flash file is needed.
    const FlashCase &c = GetParam();
    // With the last built-in index at 12, item 13 lies beyond the built-in versions, so Accept
    // must load its flash file.
    Tables().LastFlashVersionIndex = kVersion125 - 1;
    flashFileLoads = c.loads;
    show();
    versions()->setCurrentIndex(kVersion125);
    m_prompt.expect(ModelSelection::kSoftwareChangedQuestion, PromptButton::Yes);
    if (!c.loads)
        m_prompt.expect(ModelSelection::kFlashFileFailed);
    button("CtrlOK")->click();
    // Each case asks for this one file name, whether or not loading works.
    EXPECT_EQ(flashFiles, QStringList{QStringLiteral("0125.Q73")});
    EXPECT_EQ(driveState().SoftwareVersionIndex, c.version);
    EXPECT_EQ(driveState().SelectedFlashNo, Tables().FlashVersionTable[size_t(c.version)]->FlashNum);
    EXPECT_EQ(versions()->currentIndex(), c.version);
    EXPECT_EQ(recorder.rebuilds, c.builds);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->SelectionCancelled());
    // The project counts as unmodified afterwards in both cases.
    EXPECT_FALSE(projectState().ProjectModified);
}

INSTANTIATE_TEST_SUITE_P(Files, FlashFileSelection,
                         ::testing::Values(FlashCase{"Activated", true, kVersion125, 1},
                                           FlashCase{"RefusedFallsBackToTheFirstVersion", false, kVersion100, 2}),
                         [](const auto &info) { return std::string(info.param.name); });

// Uses the program's own flash file reader, which reads from the program folder, rather than the
// fixture's loader.
TEST_F(SelectionWindow, FlashFileIsReadFromTheProgramFolder)
{
    const struct
    {
        const char *name;
        bool present;
        int version;
    } cases[] = {{"file present", true, kVersion125}, {"file missing", false, kVersion100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        if (c.present) {
            QFile file(QDir(folder.path()).filePath(QStringLiteral("0125.Q73")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The sections the reader expects, with CR LF line ends.
            file.write("[FLASH FILE INFORMATION]\r\nQ740 software 1.25\r\n[FLASH NO.]\r\n125\r\n"
                       "[FLASH NAME]\r\n1.25 Software\r\n");
        }
        AppFolders::setProgramFolder(folder.path());
        TCtrlMeth reader(nullptr, nullptr, m_prompt); // with the program's flash file reader
        Tables().LastFlashVersionIndex = kVersion125 - 1;
        reader.show();
        child<QComboBox>(&reader, "FLASHNO")->setCurrentIndex(kVersion125);
        m_prompt.expect(ModelSelection::kSoftwareChangedQuestion, PromptButton::Yes);
        if (!c.present) {
            // A missing file shows the read error first, then the failure message, and the
            // selection falls back to version item 1.
            m_prompt.expect(QString::fromLatin1(DriveFileText::CannotRead));
            m_prompt.expect(ModelSelection::kFlashFileFailed);
        }
        child<QPushButton>(&reader, "CtrlOK")->click();
        // The program folder is reset before any expectation runs, so every case and later test
        // starts without it.
        AppFolders::setProgramFolder({});
        EXPECT_EQ(driveState().SoftwareVersionIndex, c.version);
        // Every prompt the case expected was shown.
        EXPECT_EQ(m_prompt.pendingCount(), 0);
        EXPECT_FALSE(reader.isVisible());
        // Back to the built-in version of the start for the next case.
        driveState().SelectionModelIndex = 0;
        driveState().SelectionVersionIndex = 0;
        ASSERT_TRUE(reader.Transfer_ScanData_to_Table());
    }
}

TEST_F(SelectionWindow, StandardSoftwareModeKeepsTheStandardEntry)
{
    const struct
    {
        const char *name;
        quint8 variant;
        int item;
    } cases[] = {{"standard", 0, 0}, {"variant", 1, kVersion100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // In this mode the version list is locked to the standard entry: item 0 for variant 0 and
        // item 1 for variant 1, whatever the applied or scanned version.
        programOptions().StandardSoftwareMode = true;
        driveState().StandardSoftwareVariant = c.variant;
        driveState().SoftwareVersionIndex = kVersion125;
        show();
        EXPECT_FALSE(versions()->isEnabled());
        EXPECT_EQ(versions()->currentIndex(), c.item);
        // What a scan of a drive with any software version does to the list in this mode.
        window->controller().SetVersionItem(0);
        EXPECT_EQ(versions()->currentIndex(), c.item);
        window->controller().SetVersionItem(kVersion125);
        EXPECT_EQ(versions()->currentIndex(), c.item);

        driveState().SelectionModelIndex = 0;
        driveState().SelectionVersionIndex = 0;
        // The transfer applies the standard entry too, even though version 0 was recorded.
        EXPECT_TRUE(window->Transfer_ScanData_to_Table());
        EXPECT_EQ(driveState().SoftwareVersionIndex, c.item);
        EXPECT_EQ(driveState().SelectedFlashNo, Tables().FlashVersionTable[size_t(c.item)]->FlashNum);
        window->hide();
    }
}

TEST_F(SelectionWindow, TransferAppliesTheRecordedSelectionInOneStep)
{
    modifyProject();
    driveState().SelectionModelIndex = kModel460;
    driveState().SelectionVersionIndex = kVersion100;
    // The recorded 21/1 differs from the applied 0/0.
    EXPECT_TRUE(window->controller().RecordedSelectionDiffers());

    // The project holds unsaved edits: Cancel keeps the selection and the values.
    m_prompt.expect(ModelSelection::kSaveBeforeRebuildQuestion, PromptButton::Cancel);
    EXPECT_FALSE(window->Transfer_ScanData_to_Table());
    EXPECT_EQ(recorder.rebuilds, 0);
    EXPECT_EQ(driveState().DriveModelIndex, 0);
    EXPECT_TRUE(markedValueKept());
    EXPECT_TRUE(projectState().ProjectModified);

    // Discarded, the tables are built for the drive found.
    m_prompt.expect(ModelSelection::kSaveBeforeRebuildQuestion, PromptButton::No);
    EXPECT_TRUE(window->Transfer_ScanData_to_Table());
    EXPECT_EQ(recorder.rebuilds, 1);
    EXPECT_EQ(driveState().DriveModelIndex, kModel460);
    EXPECT_EQ(driveState().DriveModelCode, kModelCode460);
    EXPECT_EQ(driveState().SoftwareVersionIndex, kVersion100);
    EXPECT_EQ(driveState().SelectedFlashNo, 100);
    EXPECT_FALSE(markedValueKept());
    EXPECT_EQ(window->controller().PreviousModelIndex(), kModel460);
    EXPECT_EQ(window->controller().PreviousVersionIndex(), kVersion100);
    EXPECT_EQ(models()->currentIndex(), kModel460);
    EXPECT_EQ(versions()->currentIndex(), kVersion100);
    EXPECT_FALSE(window->controller().RecordedSelectionDiffers());

    // The same drive again: the tables already are for it.
    modifyProject();
    // The recorded selection now equals the applied one, so the transfer succeeds without a
    // rebuild and the new edit stays.
    EXPECT_TRUE(window->Transfer_ScanData_to_Table());
    EXPECT_EQ(recorder.rebuilds, 1);
    EXPECT_TRUE(markedValueKept());

    // A recorded position outside the lists changes nothing.
    driveState().SelectionModelIndex = 41;
    EXPECT_FALSE(window->Transfer_ScanData_to_Table());
    EXPECT_EQ(driveState().DriveModelIndex, kModel460);
    EXPECT_EQ(recorder.rebuilds, 1);
    EXPECT_EQ(m_prompt.shown().size(), 2) << "only the two save questions above";
}

TEST_F(SelectionWindow, ControlsAreBuiltAtFirstShowAndShowTheSelectionMadeWhileHidden)
{
    EXPECT_FALSE(window->isBuilt());
    // The window creates no child widgets before its first showing.
    EXPECT_TRUE(window->findChildren<QWidget *>().isEmpty());
    // While the window is hidden a scan hands over the drive it found.
    driveState().SelectionModelIndex = kModel460;
    driveState().SelectionVersionIndex = kVersion100;
    // A transfer while the window is hidden applies the selection without building the controls.
    ASSERT_TRUE(window->Transfer_ScanData_to_Table());
    EXPECT_FALSE(window->isBuilt());

    show();
    ASSERT_TRUE(window->isBuilt());
    ASSERT_EQ(models()->count(), Tables().DriveModelCount);
    ASSERT_EQ(versions()->count(), Tables().FlashVersionCount);
    EXPECT_EQ(models()->currentText(), modelText(kModel460));
    EXPECT_EQ(versions()->currentText(), versionText(kVersion100));
    // The enabled states of the controls follow the controller's view.
    const SelectionView &view = window->controller().View();
    EXPECT_EQ(models()->isEnabled(), view.ModelEnabled);
    EXPECT_EQ(versions()->isEnabled(), view.VersionEnabled);
    EXPECT_EQ(button("CtrlOK")->isEnabled(), view.AcceptEnabled);
    EXPECT_EQ(button("ScanDrive")->isEnabled(), view.ScanEnabled);
    EXPECT_EQ(control<QLabel>("Label1")->text(), QStringLiteral("Q740 Selection"));
    EXPECT_GE(window->width(), 460);
    // The hooks handed over at start-up reach the buttons.
    button("Help")->click();
    EXPECT_EQ(helpTopics, QStringList{QStringLiteral("Selecting_Device_Type")});
    window->close();
}

TEST_F(SelectionWindow, TransferRebuildsWhenAFileChangedTheSelectionSinceTheLastShowing)
{
    show();
    // Records model 0 and version 0 as the window's previous selection.
    window->close(); // previous selection: model 0, version 0
    // A file brought another model and version and the tables were built for it.
    driveState().DriveModelIndex = kModel460;
    driveState().DriveModelCode = kModelCode460;
    driveState().SoftwareVersionIndex = kVersion125;
    ASSERT_TRUE(BuildAllTables(1, m_prompt));
    recorder.rebuilds = 0;
    // A scan then finds the drive of the previous selection.
    driveState().SelectionModelIndex = 0;
    driveState().SelectionVersionIndex = 0;
    // The recorded 0/0 equals the window's previous selection but not the applied 21/13, so the
    // transfer still rebuilds: it compares with the applied state.
    EXPECT_TRUE(window->Transfer_ScanData_to_Table());
    EXPECT_EQ(recorder.rebuilds, 1);
    EXPECT_EQ(driveState().DriveModelCode, 1);
    EXPECT_EQ(driveState().SoftwareVersionIndex, 0);
}

TEST_F(SelectionWindow, HelpShowsItsTopic)
{
    show();
    button("Help")->click();
    EXPECT_EQ(helpTopics, QStringList{QStringLiteral("Selecting_Device_Type")});
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SelectionWindow, OfflineScanAsksAndStopsWithoutALink)
{
    int linkSettings = 0;
    // This command does nothing, so after Yes the window stays offline and the scan stops.
    window->controller().setLinkSettingsCommand([&] { ++linkSettings; });
    show();
    m_prompt.expect(ModelSelection::kNotConnectedQuestion, PromptButton::No);
    button("ScanDrive")->click();
    EXPECT_EQ(linkSettings, 0);
    m_prompt.expect(ModelSelection::kNotConnectedQuestion, PromptButton::Yes);
    button("ScanDrive")->click();
    EXPECT_EQ(linkSettings, 1);
    // The last prompt shown is the question itself; no other message follows it.
    EXPECT_EQ(m_prompt.shown().last().icon, PromptIcon::Question);
    EXPECT_TRUE(window->isVisible());
    // All buttons are enabled again after the stopped scan.
    for (const char *name : {"ScanDrive", "CtrlOK", "Cancel", "Help"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;
}

// Deactivation, with real message boxes.
class SelectionDeactivation : public SelectionWindow
{
protected:
    void SetUp() override
    {
        SelectionWindow::SetUp();
        // Replaces the base window with one that shows real message boxes, sets its line holder
        // again, and makes it active so that its deactivation can be watched.
        window = std::make_unique<TCtrlMeth>(nullptr, nullptr, qtPrompt);
        window->controller().setLineHolder(&session.Scheduler());
        show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Answers the next message box with button once it is the active window and the window's
    // deactivation has been handled; records whether the selection window was still open.
    void answerNextBox(QMessageBox::StandardButton answer)
    {
        // Runs once the box's modal loop has started, when the box is the active modal widget.
        QTimer::singleShot(0, [this, answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no message box";
                return;
            }
            boxTexts << box->text();
            if (!QTest::qWaitForWindowActive(box))
                ADD_FAILURE() << "the message box did not become active";
            // Answered from the box's own event loop, once everything its activation set off
            // has run.
            QTimer::singleShot(kSettleMs, box, [this, box, answer] {
                openWhileAsked << window->isVisible();
                box->button(answer)->click();
            });
        });
    }

    static constexpr int kSettleMs = 20;
    QtPrompt qtPrompt;
    QStringList boxTexts;
    QList<bool> openWhileAsked;
};

TEST_F(SelectionDeactivation, ItsOwnMessageBoxDoesNotCloseIt)
{
    models()->setCurrentIndex(kModel460);
    answerNextBox(QMessageBox::No);
    button("CtrlOK")->click();
    // Exactly one box came up, the model question, and the selection window was still open while
    // it was asked.
    EXPECT_EQ(boxTexts, QStringList{ModelSelection::kModelChangedQuestion});
    EXPECT_EQ(openWhileAsked, QList<bool>{true});
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(models()->currentIndex(), kModel460);
    EXPECT_EQ(recorder.rebuilds, 0);
}

TEST_F(SelectionDeactivation, TheLinkWindowItsScanOpensDoesNotCloseIt)
{
    // The link settings window is no child of the selection window.
    bool openWhileLinkWindowShown = false;
    // The link window is built without a parent and run in a nested loop; it is rejected after the
    // same settling delay.
    window->controller().setLinkSettingsCommand([&] {
        // As a desktop does once the question is answered, the selection window is active again
        // when the link window comes up.
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            ADD_FAILURE() << "the selection window did not become active again";
        QDialog linkWindow;
        linkWindow.setWindowTitle(QStringLiteral("Communication Setup"));
        QTimer::singleShot(0, &linkWindow, [&] {
            if (!QTest::qWaitForWindowActive(&linkWindow))
                ADD_FAILURE() << "the link window did not become active";
            QTimer::singleShot(kSettleMs, &linkWindow, [&] {
                openWhileLinkWindowShown = window->isVisible();
                linkWindow.reject();
            });
        });
        linkWindow.exec();
    });
    answerNextBox(QMessageBox::Yes);
    button("ScanDrive")->click();
    EXPECT_EQ(boxTexts, QStringList{ModelSelection::kNotConnectedQuestion});
    EXPECT_EQ(openWhileAsked, QList<bool>{true});
    EXPECT_TRUE(openWhileLinkWindowShown);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
}

// Activating an unrelated window of the program closes the selection window, which counts as a
// cancel.
TEST_F(SelectionDeactivation, AnotherWindowOfTheProgramClosesIt)
{
    // Read while the window is shown, so closing brings the count one below it.
    const int busy = pollingState().BusyCount.load();
    models()->setCurrentIndex(kModel460);
    QWidget other;
    other.setWindowTitle(QStringLiteral("Main"));
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Waits at most 100 times 5 ms for the close to happen.
    for (int i = 0; i < 100 && window->isVisible(); ++i)
        QTest::qWait(5);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->SelectionCancelled());
    EXPECT_EQ(pollingState().BusyCount.load(), busy - 1);
    EXPECT_EQ(driveState().DriveModelIndex, 0) << "closing applies nothing";
    EXPECT_EQ(recorder.rebuilds, 0);
}

} // namespace
} // namespace q740::test
