// The PLC editor's file commands on the offscreen platform, with scripted prompts and file
// dialogs: the save question, Save and Save As with their naming rules and failures, New, Open and
// Open PLC Backup with the symbol tables, the recent list, rejected files that change nothing, and
// the pending project opened at show.

#include "foundation/uReg.h"
#include "platform/FileRead.h"
#include "platform/MemorySettingsStore.h"
#include "plc/grid/LadderGrid.h"
#include "plc/ladder/LadderModel.h"
#include "plc/grid/LadderPictures.h"
#include "plc/editor/PLCForm.h"
#include "plc/editor/PlcFileCommands.h"
#include "plc/PlcFileTestUtil.h"
#include "plc/ladder/VarPlc.h"
#include "session/DriveSession.h"
#include "platform/IWaiter.h"
#include "support/ScriptedPrintDialog.h"
#include "support/FreshSharedState.h"
#include "support/ScriptedPrompt.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace q740::test {
namespace {

// Settings key under which the recent list is stored as the values P1, P2 and so on, read back by
// stored().
const QString kHistoryKey = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUPPLC\\PHIS");
// Prompt texts the scripted prompt is told to expect; they must match the editor's messages
// exactly.
const QString kSaveQuestion = QStringLiteral("Save Q740 PLC Logic?");
const QString kInfoQuestion =
    QStringLiteral("Would you like to change or view the project information before saving this file?");
const QString kExtensionWarning =
    QStringLiteral("The Extension specified does not match the program's file extension, the program will "
                   "automatically update the specified extension to the correct extension.");

// Joins the test data directory with its files folder and the given name.
QString dataFile(const QString &name)
{
    return QStringLiteral(Q740_TEST_DATA_DIR "/files/") + name;
}

QByteArray readBytes(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened reads as an empty array, so a missing file compares unequal to
    // any written content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything a file command may change, in comparable form.
struct EditorImage
{
    PlcCellGrid Cells;
    PlcSymbolTable Inputs;
    PlcSymbolTable Outputs;
    PlcProjectInfo Info;
    QString CurrentFile;
    bool Modified = false;

    bool operator==(const EditorImage &) const = default;
};

class PlcFileCommandsTest : public ::testing::Test, protected FreshSharedState
{
protected:
    PlcFileCommandsTest()
    {
        PlcHooks hooks;
        // The hooks only record their calls: "status" for the status panels, and "info:view" or
        // "info:edit" for the information dialog. Returning false means that dialog was not
        // accepted.
        hooks.UpdateStatusPanels = [this] { calls << QStringLiteral("status"); };
        hooks.ShowPlcProjectInformation = [this](bool viewOnly) {
            calls << (viewOnly ? QStringLiteral("info:view") : QStringLiteral("info:edit"));
            return false;
        };
        form = std::make_unique<TPLCForm1>(session, state, std::move(hooks), PlcFormWindows{}, prompt, store, printDialog);
        PlcFileDate date;
        // Today's date and an English US locale are fixed for the file commands, so whatever they
        // derive from the date is the same on every run.
        date.Today = [] { return QDate(2026, 3, 7); };
        date.Locale = QLocale(QLocale::English, QLocale::UnitedStates);
        form->files().setFileDate(date);
        // Every line written to the session's event log is collected in events, so the tests can
        // check what was logged as saved.
        QObject::connect(&session.eventLog(), &EventLog::eventLogged, &session,
                         [this](const QString &text) { events << text; });
    }
    // Destroys the form in the destructor body, while every member and base it was built over
    // still exists.
    ~PlcFileCommandsTest() override { form.reset(); }

    QString path(const QString &name) const { return dir.filePath(name); }
    QString copyOf(const QString &dataName, const QString &name)
    {
        const QString target = path(name);
        // A failed copy is recorded as a test failure, though the target path is still returned.
        EXPECT_TRUE(QFile::copy(dataFile(dataName), target));
        return target;
    }
    // A ladder the user has drawn: one input contact, a timer block and symbols, unsaved.
    void drawSomething()
    {
        // Draws an input contact 3 and a timer 4 with symbols. It also sets a differential, an AS
        // and an MD symbol, which New and Open treat differently from the rest, plus a project
        // name and first information line.
        ASSERT_TRUE(state.LadderCells.setElement(2, 1, 0x10, 3));
        ASSERT_TRUE(state.LadderCells.setCellSymbol(2, 1, QStringLiteral("Drawn")));
        ASSERT_TRUE(state.LadderCells.setElement(2, 7, 0x20, 4));
        state.InputSymbols.setText(InputSymbolKind::Input, 3, QStringLiteral("Drawn"));
        state.InputSymbols.setText(InputSymbolKind::Differential, 1, QStringLiteral("Diff"));
        state.OutputSymbols.setText(OutputSymbolKind::Timer, 4, QStringLiteral("Delay"));
        state.OutputSymbols.setText(OutputSymbolKind::AddSubtract, 2, QStringLiteral("Sum"));
        state.OutputSymbols.setText(OutputSymbolKind::MultDiv, 1, QStringLiteral("Scale"));
        state.PlcProjectName = QStringLiteral("Drawn project");
        state.PlcInfoLines[0] = QStringLiteral("first line");
        // The drawing must leave the ladder modified, since the save question and the
        // unsaved-state checks depend on it.
        ASSERT_TRUE(state.LadderCells.LadderModified());
    }
    EditorImage image() const
    {
        // The cells are copied, so the snapshot does not change when the grid does later.
        return {CopyCells(state.LadderCells), state.InputSymbols, state.OutputSymbols, ProjectInfoOf(state),
                state.CurrentPlcFile, state.LadderCells.LadderModified()};
    }
    QString stored(const char *name) const
    {
        return store.readText(kHistoryKey, QString::fromLatin1(name)).value_or(QStringLiteral("<none>"));
    }

    // Declared first, so the temporary directory and its files are removed last.
    QTemporaryDir dir;
    EventLoopWaiter sessionWaiter;
    DriveSession session{sessionWaiter, prompt};
    MemorySettingsStore store;
    ScriptedPrompt prompt;
    PlcState state;
    QStringList calls;
    QStringList events;
    ScriptedPrintDialog printDialog;
    std::unique_ptr<TPLCForm1> form;
};

// ---- The save question ---------------------------------------------------------------------------

TEST_F(PlcFileCommandsTest, AbortKeepsEverything)
{
    drawSomething();
    const EditorImage before = image();
    // Abort on the save question must stop New before anything changes and before the information
    // dialog.
    prompt.expect(kSaveQuestion, PromptButton::Abort);
    form->files().NewClick();
    EXPECT_EQ(image(), before);
    EXPECT_TRUE(calls.isEmpty()) << "no information dialog";
    // The save question offers exactly Yes, No and Abort.
    EXPECT_EQ(prompt.shown().front().buttons, PromptButton::Yes | PromptButton::No | PromptButton::Abort);
}

TEST_F(PlcFileCommandsTest, NoDiscardsTheChanges)
{
    drawSomething();
    prompt.expect(kSaveQuestion, PromptButton::No);
    form->files().NewClick();
    // No throws the drawing away: both drawn cells are empty, the ladder counts as unmodified, and
    // the new program's information dialog opens for editing.
    EXPECT_EQ(state.LadderCells.cell(2, 1).CellType, PlcCode::Empty);
    EXPECT_EQ(state.LadderCells.cell(2, 7).CellType, PlcCode::Empty);
    EXPECT_FALSE(state.LadderCells.LadderModified());
    EXPECT_EQ(calls, QStringList{QStringLiteral("info:edit")}) << "the information dialog of the new program";
}

TEST_F(PlcFileCommandsTest, YesSavesThenGoesOn)
{
    drawSomething();
    // A current file that exists lets Yes save there directly without a file dialog; the
    // information question comes first and is answered No.
    const QString file = copyOf(QStringLiteral("plc-reader-relay-coil-9.Q740PLC"), QStringLiteral("current.Q740PLC"));
    state.CurrentPlcFile = file;
    prompt.expect(kSaveQuestion, PromptButton::Yes).expect(kInfoQuestion, PromptButton::No);
    form->files().NewClick();
    // The saved line carries the drawn contact's code 16 (0x10), number 3 and symbol "Drawn", so
    // the drawing reached the file before New cleared it.
    EXPECT_TRUE(readBytes(file).contains("1,16,3,0,0,0,0,0,0,0,0,0,0,0,0,Drawn;")) << "the drawn ladder was saved";
    EXPECT_EQ(state.LadderCells.cell(2, 1).CellType, PlcCode::Empty) << "then cleared";
    EXPECT_EQ(events, QStringList{QStringLiteral("PLC Logic File Saved: ") + file});
}

TEST_F(PlcFileCommandsTest, YesWithASaveThatWritesNothingEndsTheCommand)
{
    drawSomething();
    const EditorImage before = image();
    // With no current file, Save becomes Save As, and an empty file name stands for a cancelled
    // dialog. Nothing is written, so New must stop and keep the drawing.
    prompt.expect(kSaveQuestion, PromptButton::Yes).expectFile(QString()); // Save As cancelled
    form->files().NewClick();
    EXPECT_EQ(image().Cells, before.Cells) << "the unsaved ladder is not thrown away";
    EXPECT_TRUE(state.LadderCells.LadderModified());
}

// ---- Save As -------------------------------------------------------------------------------------

struct SaveAsCase
{
    // A name typed into the Save As dialog, the file name that must end up on disk, and whether
    // the extension warning comes first.
    const char *name;
    const char *chosen;
    const char *written;
    bool warns;
};

class PlcSaveAsCase : public PlcFileCommandsTest, public ::testing::WithParamInterface<SaveAsCase>
{
};

TEST_P(PlcSaveAsCase, ExtensionBecomesQ740PLC)
{
    const SaveAsCase &c = GetParam();
    drawSomething();
    const QString written = path(QString::fromLatin1(c.written));
    // The file dialog returns the chosen name. The warning is expected only for a wrong extension,
    // not for none and not for the right one.
    prompt.expectFile(path(QString::fromLatin1(c.chosen)));
    if (c.warns)
        prompt.expect(kExtensionWarning);
    prompt.expect(kInfoQuestion, PromptButton::No);
    form->files().SaveAsClick();

    const FileDialogRequest &dialog = prompt.fileDialogs().front();
    EXPECT_EQ(dialog.title, QStringLiteral("Save Q740 PLC File"));
    EXPECT_EQ(dialog.filter, QStringLiteral("Q740 PLC Files (*.Q740PLC)|*.Q740PLC|"));
    // With no current file, the dialog proposes the project name.
    EXPECT_EQ(dialog.fileName, QStringLiteral("Drawn project")) << "the project name when no file is current";
    EXPECT_TRUE(QFileInfo::exists(written));
    // Exactly one file is in the directory, so nothing was also written under the chosen name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QString::fromLatin1(c.written)});
    EXPECT_EQ(state.CurrentPlcFile, written);
    EXPECT_FALSE(state.LadderCells.LadderModified());
    EXPECT_EQ(events, QStringList{QStringLiteral("Save PLC File: ") + written});
    // Only the status hook runs, because the information question was answered No.
    EXPECT_EQ(calls, QStringList{QStringLiteral("status")});
    EXPECT_EQ(state.RecentPlcFiles[0], written);
    // The saved file heads both the in-memory recent list and the stored P1.
    EXPECT_EQ(stored("P1"), written);
}

INSTANTIATE_TEST_SUITE_P(Names, PlcSaveAsCase,
                         ::testing::Values(SaveAsCase{"Txt", "press.txt", "press.Q740PLC", true},
                                           SaveAsCase{"NoExtension", "press", "press.Q740PLC", false},
                                           SaveAsCase{"SmallLetters", "press.q740plc", "press.Q740PLC", true},
                                           SaveAsCase{"Right", "press.Q740PLC", "press.Q740PLC", false}),
                         [](const ::testing::TestParamInfo<SaveAsCase> &info) { return std::string(info.param.name); });

TEST_F(PlcFileCommandsTest, ReplacingAnExistingFileIsAsked)
{
    drawSomething();
    const QString file = path(QStringLiteral("old.Q740PLC"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // An existing file with known contents, so an unwanted overwrite would show.
        old.write("old");
    }
    // No to the replace question leaves the old file, the modified ladder and the empty current
    // file as they were.
    prompt.expectFile(file).expect(file + QStringLiteral(" already exists!\rDo you want to replace it?"), PromptButton::No);
    form->files().SaveAsClick();
    EXPECT_EQ(readBytes(file), QByteArray("old"));
    EXPECT_TRUE(state.LadderCells.LadderModified());
    EXPECT_TRUE(state.CurrentPlcFile.isEmpty());

    prompt.expectFile(file)
        .expect(QStringLiteral(" already exists!"), PromptButton::Yes)
        .expect(kInfoQuestion, PromptButton::No);
    form->files().SaveAsClick();
    // Yes replaces the file with a PLC file, which begins with its "[FILE INFO]" section and CR
    // LF.
    EXPECT_TRUE(readBytes(file).startsWith("[FILE INFO]\r\n"));
    EXPECT_EQ(state.CurrentPlcFile, file);
}

TEST_F(PlcFileCommandsTest, CancelledSaveAsStillEntersTheHeldName)
{
    drawSomething();
    // Without a project name, the dialog proposes the default name instead.
    state.PlcProjectName.clear();
    prompt.expectFile(QString());
    form->files().SaveAsClick();
    EXPECT_EQ(prompt.fileDialogs().front().fileName, QStringLiteral("Q740PROJECT.Q740PLC"));
    // Even though Save As was cancelled, the proposed name goes into the recent list and P1, while
    // nothing is saved and nothing is logged.
    EXPECT_EQ(state.RecentPlcFiles[0], QStringLiteral("Q740PROJECT.Q740PLC"));
    EXPECT_EQ(stored("P1"), QStringLiteral("Q740PROJECT.Q740PLC"));
    EXPECT_TRUE(state.LadderCells.LadderModified());
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(PlcFileCommandsTest, SaveOnADeletedFileIsSaveAs)
{
    drawSomething();
    state.CurrentPlcFile = path(QStringLiteral("gone.Q740PLC"));
    const QString chosen = path(QStringLiteral("new.Q740PLC"));
    prompt.expectFile(chosen).expect(kInfoQuestion, PromptButton::No);
    // The current file no longer exists, so Save opens Save As, proposing the gone path, and the
    // chosen file becomes current.
    form->files().SaveClick();
    EXPECT_EQ(prompt.fileDialogs().front().fileName, path(QStringLiteral("gone.Q740PLC")));
    EXPECT_TRUE(QFileInfo::exists(chosen));
    EXPECT_EQ(state.CurrentPlcFile, chosen);
}

TEST_F(PlcFileCommandsTest, FailedSaveKeepsTheLadderModifiedAndTheOldFile)
{
    UnwritableFile old(QByteArrayLiteral("old contents"));
    // Skipped where no unwritable file can be made on this system.
    if (!old.available())
        GTEST_SKIP() << "no place here that refuses a save";
    drawSomething();
    state.CurrentPlcFile = old.path();
    // The information question comes before the write. The failed write then shows "FILE ERROR!",
    // the ladder stays modified and the old contents stay intact.
    prompt.expect(kInfoQuestion, PromptButton::No).expect(QStringLiteral("FILE ERROR!"));
    form->files().SaveClick();
    EXPECT_TRUE(state.LadderCells.LadderModified());
    EXPECT_EQ(old.contents(), QByteArray("old contents"));
    EXPECT_TRUE(events.isEmpty()) << "nothing logged as saved";
}

TEST_F(PlcFileCommandsTest, AcceptedInformationGoesIntoTheFile)
{
    drawSomething();
    const QString file = path(QStringLiteral("info.Q740PLC"));
    // The form is rebuilt with a hook that types a user name and accepts, so Yes to the
    // information question changes what is written.
    form.reset();
    PlcHooks hooks;
    hooks.ShowPlcProjectInformation = [this](bool) {
        state.PlcUserName = QStringLiteral("Typed user");
        return true;
    };
    form = std::make_unique<TPLCForm1>(session, state, std::move(hooks), PlcFormWindows{}, prompt, store, printDialog);
    prompt.expectFile(file).expect(kInfoQuestion, PromptButton::Yes);
    form->files().SaveAsClick();
    // The file carries the project name, the user name typed in the hook and the first information
    // line, each after its section header.
    EXPECT_TRUE(readBytes(file).contains("[PROJECT NAME]\r\nDrawn project\r\n[USER NAME]\r\nTyped user\r\n\r\n[INFO]\r\nfirst line\r\n"));
}

// ---- New -----------------------------------------------------------------------------------------

TEST_F(PlcFileCommandsTest, NewKeepsDifferentialAsAndMdSymbolsAndAsksForANameOnSave)
{
    drawSomething();
    const QString otherFile = copyOf(QStringLiteral("plc-golden.Q740PLC"), QStringLiteral("other.Q740PLC"));
    state.CurrentPlcFile = otherFile;
    const QByteArray other = readBytes(otherFile);
    // Timer 4 marked used and entry 0 cleared before New. After New the flags are reset: timer 4
    // is clear and entry 0 is set again.
    state.FunctionBlockUsed[PlcBlockRow::Timer][4] = true;
    state.FunctionBlockUsed[PlcBlockRow::Timer][0] = false;
    prompt.expect(kSaveQuestion, PromptButton::No);
    form->files().NewClick();
    EXPECT_TRUE(state.InputSymbols.text(InputSymbolKind::Input, 3).isEmpty());
    EXPECT_TRUE(state.OutputSymbols.text(OutputSymbolKind::Timer, 4).isEmpty());
    // New clears the input and timer symbols but keeps the differential, AS and MD symbols, and it
    // keeps the project name so the information dialog can offer it again.
    EXPECT_EQ(state.InputSymbols.text(InputSymbolKind::Differential, 1), QStringLiteral("Diff"));
    EXPECT_EQ(state.OutputSymbols.text(OutputSymbolKind::AddSubtract, 2), QStringLiteral("Sum"));
    EXPECT_EQ(state.OutputSymbols.text(OutputSymbolKind::MultDiv, 1), QStringLiteral("Scale"));
    EXPECT_FALSE(state.FunctionBlockUsed[PlcBlockRow::Timer][4]);
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Timer][0]);
    EXPECT_EQ(state.PlcProjectName, QStringLiteral("Drawn project")) << "offered again in the dialog";
    // New puts the grid cursor back on row 1, column 1.
    EXPECT_EQ(form->grid().Row(), 1);
    EXPECT_EQ(form->grid().Col(), 1);

    // The first Save of the new ladder asks for a name instead of overwriting the old file.
    ASSERT_TRUE(state.LadderCells.setElement(1, 1, 0x10, 1));
    // New has left no current file, so the first Save opens the file dialog, cancelled here, and
    // the old file keeps its bytes.
    prompt.expectFile(QString());
    form->files().SaveClick();
    EXPECT_EQ(prompt.fileDialogs().size(), 1);
    EXPECT_EQ(readBytes(otherFile), other);
}

// ---- Open and the symbol tables ---------------------------------------------------------------------

TEST_F(PlcFileCommandsTest, OpenLoadsTheFileIntoTheGridAndClearsTheSymbolTables)
{
    drawSomething();
    // Marked unmodified so Open asks no save question.
    state.LadderCells.setLadderModified(false);
    const QString file = copyOf(QStringLiteral("plc-golden.Q740PLC"), QStringLiteral("press.Q740PLC"));
    prompt.expectFile(file);
    form->files().OpenPLCFileClick();
    const FileDialogRequest &dialog = prompt.fileDialogs().front();
    EXPECT_EQ(dialog.title, QStringLiteral("Open Q740 PLC File"));
    EXPECT_EQ(dialog.filter, QStringLiteral("Q740 PLC Files (*.Q740PLC)|*.Q740PLC|"));

    // Cell 1,1 holds type 9, number 1 and the golden file's symbol, which must survive as
    // non-ASCII text in the symbol table and project name too.
    EXPECT_EQ(state.LadderCells.cell(1, 1), (PlcCell{9, 1, {}, QStringLiteral("Diff Eingang")}));
    EXPECT_EQ(state.LadderCells.cell(2, 1).CellType, PlcCode::Empty) << "the drawn cell is gone";
    EXPECT_TRUE(form->grid().cellText(1, 7).contains(QStringLiteral("Motor Ölpumpe")));
    EXPECT_EQ(form->grid().cellPicture(2, 3), LadderPicture::Contact_Open);
    // Row 50 is compared as a cell nothing was drawn on, so cell 2,1 must now look empty.
    EXPECT_EQ(form->grid().cellPicture(2, 1), form->grid().cellPicture(50, 1)) << "the drawn contact is gone";
    EXPECT_EQ(state.OutputSymbols.text(OutputSymbolKind::AddSubtract, 2), QStringLiteral("Sum"))
        << "AS and MD survive the clearing of an Open";
    EXPECT_TRUE(state.OutputSymbols.text(OutputSymbolKind::Timer, 4).isEmpty()) << "the file's T4 is empty";
    EXPECT_TRUE(state.InputSymbols.text(InputSymbolKind::Differential, 1).isEmpty()) << "cleared by Open";
    EXPECT_EQ(state.OutputSymbols.text(OutputSymbolKind::Counter, 3), QStringLiteral("Zähler €"));
    EXPECT_EQ(state.PlcProjectName, QStringLiteral("Förderband Linie 2"));
    EXPECT_EQ(state.CurrentPlcFile, file);
    EXPECT_FALSE(state.LadderCells.LadderModified());
    EXPECT_EQ(state.RecentPlcFiles[0], file);
    // Usage flags from the blocks of the coil column: T1 and T8, C3, AS1, G5, MD4, F8.
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Timer][1]);
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Timer][8]);
    EXPECT_FALSE(state.FunctionBlockUsed[PlcBlockRow::Timer][4]);
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Counter][3]);
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::MultDiv][4]);
    // Timers 1 and 8 are used, and 8 timers less those 2 leaves 6 free.
    EXPECT_EQ(state.FreeElementCount[FreeElement::Timer], 6);
    EXPECT_EQ(form->grid().Row(), 1);
    EXPECT_EQ(form->grid().Col(), 1);
}

TEST_F(PlcFileCommandsTest, OpenPlcBackupKeepsTheSymbolTables)
{
    drawSomething();
    // Unmodified again, so the backup opens without the save question.
    state.LadderCells.setLadderModified(false);
    const QString file = copyOf(QStringLiteral("plc-reader-relay-coil-9.Q740PLC"), QStringLiteral("drive.Q740CPB"));
    prompt.expectFile(file);
    form->files().OpenBackupPLCClick();
    const FileDialogRequest &dialog = prompt.fileDialogs().front();
    EXPECT_EQ(dialog.title, QStringLiteral("Open Q740 PLC Backup Files File"));
    EXPECT_EQ(dialog.filter, QStringLiteral("Q740 PLC Backup Files (*.Q740CPB)|*.Q740CPB|"));
    EXPECT_EQ(state.InputSymbols.text(InputSymbolKind::Input, 3), QStringLiteral("Drawn"));
    EXPECT_EQ(state.InputSymbols.text(InputSymbolKind::Differential, 1), QStringLiteral("Diff"));
    // The symbol tables are kept but not cleared: the drawn input and differential symbols stay,
    // and the file's relay 1 symbol is written over them.
    EXPECT_EQ(state.OutputSymbols.text(OutputSymbolKind::Relay, 1), QStringLiteral("Pump")) << "the file's over them";
    EXPECT_EQ(state.LadderCells.cell(1, 7), (PlcCell{0, 9, {}, QStringLiteral("Pump")}));
    EXPECT_EQ(state.CurrentPlcFile, file) << "a later Save writes the backup";
    EXPECT_EQ(state.RecentPlcFiles[0], file);
}

TEST_F(PlcFileCommandsTest, CancelledOpenChangesNothing)
{
    drawSomething();
    state.LadderCells.setLadderModified(false);
    const EditorImage before = image();
    // A cancelled file dialog must leave the editor image and the recent list untouched.
    prompt.expectFile(QString());
    form->files().OpenPLCFileClick();
    EXPECT_EQ(image(), before);
    EXPECT_TRUE(state.RecentPlcFiles[0].isEmpty());
}

class PlcRejectedFile : public PlcFileCommandsTest, public ::testing::WithParamInterface<const char *>
{
};

// A file the reader refuses, on any line, changes neither the ladder nor the symbols nor the
// project information, and the unsaved ladder stays unsaved.
TEST_P(PlcRejectedFile, ChangesNothing)
{
    drawSomething();
    const EditorImage before = image();
    const QString file = copyOf(QString::fromLatin1(GetParam()), QStringLiteral("bad.Q740PLC"));
    // The save question is answered No, and then the reader's error message is expected.
    prompt.expect(kSaveQuestion, PromptButton::No).expect(QString());
    // OpenPlcFileByName reports the refusal by returning false.
    EXPECT_FALSE(form->files().OpenPlcFileByName(file));
    EXPECT_EQ(image(), before);
    // The refusal is shown with an error icon.
    EXPECT_EQ(prompt.shown().back().icon, PromptIcon::Error);
}

INSTANTIATE_TEST_SUITE_P(Files, PlcRejectedFile,
                         ::testing::Values("plc-reader-letter.Q740PLC", "plc-reader-16th-comma.Q740PLC",
                                           "plc-reader-no-semicolon.Q740PLC", "plc-reader-81-rungs.Q740PLC",
                                           "plc-reader-column-8.Q740PLC", "plc-reader-type-256.Q740PLC",
                                           "plc-reader-relay-coil-3.Q740PLC", "plc-reader-input-7.Q740PLC",
                                           "plc-reader-error-last-line.Q740PLC"));

// A file far beyond any PLC file is refused with "FILE ERROR!" before it is read: a sparse one
// that is mostly nothing, one single enormous line, and empty lines just under the size bound
// (millions of lines, where a PLC file has under a thousand).
enum class HugeFill { Sparse, OneLine, EmptyLines };

struct HugeFileCase
{
    const char *name;
    HugeFill fill;
};

class PlcHugeFile : public PlcFileCommandsTest, public ::testing::WithParamInterface<HugeFileCase>
{
};

TEST_P(PlcHugeFile, IsRefusedUnreadAndChangesNothing)
{
    const QString file = path(QStringLiteral("huge.Q740PLC"));
    {
        QFile huge(file);
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // The file starts as a valid PLC file, so only its size can cause the refusal.
        ASSERT_GT(huge.write(readBytes(dataFile(QStringLiteral("plc-reader-relay-coil-9.Q740PLC")))), 0);
        if (GetParam().fill == HugeFill::OneLine) {
            const QByteArray block(1024 * 1024, 'x');
            // One-megabyte blocks of x with no line break are written until the size passes the
            // bound, which makes one line larger than the bound.
            for (qint64 written = huge.size(); written <= FileRead::kMaxTextFileBytes; written += block.size())
                ASSERT_EQ(huge.write(block), block.size());
        } else if (GetParam().fill == HugeFill::EmptyLines) {
            // Each block holds 512 K line ends of two bytes, one megabyte, and blocks are written
            // while they fit.
            const QByteArray block = QByteArray("\r\n").repeated(512 * 1024);
            while (huge.size() + block.size() <= FileRead::kMaxTextFileBytes)
                ASSERT_EQ(huge.write(block), block.size());
            // The rest is filled in whole line ends, so the size ends at the bound or, for an odd
            // remainder, one byte under it.
            const QByteArray rest = QByteArray("\r\n").repeated((FileRead::kMaxTextFileBytes - huge.size()) / 2);
            ASSERT_EQ(huge.write(rest), rest.size());
        } else {
            // Setting the size to one past the bound, without writing, leaves a file that is
            // almost all zero bytes.
            ASSERT_TRUE(huge.resize(FileRead::kMaxTextFileBytes + 1));
        }
    }
    if (GetParam().fill == HugeFill::EmptyLines)
        ASSERT_GE(QFileInfo(file).size(), FileRead::kMaxTextFileBytes - 1) << "within the size bound";
    else
        ASSERT_GT(QFileInfo(file).size(), FileRead::kMaxTextFileBytes);
    drawSomething();
    const EditorImage before = image();
    prompt.expect(kSaveQuestion, PromptButton::No).expect(QStringLiteral("FILE ERROR!"));
    EXPECT_FALSE(form->files().OpenPlcFileByName(file));
    EXPECT_EQ(image(), before);
    // Every scripted prompt was used, and the last one shown is the file error.
    EXPECT_EQ(prompt.pendingCount(), 0);
    EXPECT_EQ(prompt.shown().back().text, QStringLiteral("FILE ERROR!"));
}

INSTANTIATE_TEST_SUITE_P(Files, PlcHugeFile,
                         ::testing::Values(HugeFileCase{"Sparse", HugeFill::Sparse},
                                           HugeFileCase{"OneEnormousLine", HugeFill::OneLine},
                                           HugeFileCase{"EmptyLinesAtTheCap", HugeFill::EmptyLines}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- The recent list -----------------------------------------------------------------------------

TEST_F(PlcFileCommandsTest, RecentListKeepsEachNameOnceAndHidesWhatIsGone)
{
    const QString a = copyOf(QStringLiteral("plc-reader-relay-coil-9.Q740PLC"), QStringLiteral("a.Q740PLC"));
    // The ampersand in this name checks menu escaping: Qt takes & as a shortcut mark, so the
    // action must show it doubled.
    const QString b = copyOf(QStringLiteral("plc-reader-relay-coil-9.Q740PLC"), QStringLiteral("b & c.Q740PLC"));
    const QString gone = path(QStringLiteral("gone.Q740PLC"));
    // a is pushed, then b, then a again. The second a is not moved to the top.
    for (const QString &file : {a, b, a})
        form->files().AddRecentPlcFile(file);
    EXPECT_EQ(state.RecentPlcFiles[0], a);
    EXPECT_EQ(state.RecentPlcFiles[1], b);
    EXPECT_TRUE(state.RecentPlcFiles[2].isEmpty()) << "the second a is emptied, its earliest place kept";
    // The settings are only rewritten at the next push, so the old a is still stored as P3.
    EXPECT_EQ(stored("P3"), a) << "the settings keep it until the next push";
    EXPECT_TRUE(form->action(QStringLiteral("HIS1"))->isVisible());
    EXPECT_EQ(form->action(QStringLiteral("HIS2"))->text(), QString(b).replace(QStringLiteral("&"), QStringLiteral("&&")));
    EXPECT_FALSE(form->action(QStringLiteral("HIS3"))->isVisible());

    form->files().AddRecentPlcFile(gone);
    // Each push moves the earlier entries down one place, giving P1 "*a", P2 gone, P3 a and P4 b.
    form->files().AddRecentPlcFile(QStringLiteral("*") + a);
    EXPECT_EQ(stored("P1"), QStringLiteral("*") + a);
    EXPECT_EQ(stored("P2"), gone);
    EXPECT_EQ(stored("P3"), a);
    EXPECT_EQ(stored("P4"), b);
    // Entries whose name starts with * or whose file no longer exists are hidden from the menu.
    EXPECT_FALSE(form->action(QStringLiteral("HIS1"))->isVisible()) << "a name beginning with *";
    EXPECT_FALSE(form->action(QStringLiteral("HIS2"))->isVisible()) << "a file that is gone";
    EXPECT_TRUE(form->action(QStringLiteral("HIS3"))->isVisible());
    EXPECT_TRUE(form->action(QStringLiteral("HIS4"))->isVisible());

    prompt.expect(QStringLiteral("File does not exist!"));
    // Opening the gone entry only shows "File does not exist!".
    form->files().HIS2Click();
    EXPECT_EQ(prompt.shown().back().text, QStringLiteral("File does not exist!"));

    // The fourth entry opens b, whose relay 9 coil sits at 1,7, and opening it does not move b to
    // the top of the list.
    form->files().HIS4Click();
    EXPECT_EQ(state.CurrentPlcFile, b);
    EXPECT_EQ(state.LadderCells.cell(1, 7).ElementNumber, 9);
    EXPECT_EQ(stored("P1"), QStringLiteral("*") + a) << "reopening leaves the list as it is";
}

// ---- The pending project ---------------------------------------------------------------------------

TEST_F(PlcFileCommandsTest, PendingProjectIsOpenedAtShow)
{
    const QString file = copyOf(QStringLiteral("plc-golden.Q740PLC"), QStringLiteral("pending.Q740PLC"));
    // A file handed over before the form is shown; the show opens it and clears the hand-over.
    state.PendingPlcFile = file;
    state.PendingPlcFileOpen = true;
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(state.CurrentPlcFile, file);
    EXPECT_EQ(state.LadderCells.cell(1, 1).CellSymbol, QStringLiteral("Diff Eingang"));
    EXPECT_FALSE(state.PendingPlcFileOpen);
    EXPECT_TRUE(state.PendingPlcFile.isEmpty());
    // A successful open also refreshes the status panels.
    EXPECT_TRUE(calls.contains(QStringLiteral("status")));
    form->close();
}

// A handed-over file the reader refuses is tried once: its message comes at the first show only, and
// a later show asks nothing.
TEST_F(PlcFileCommandsTest, RefusedPendingProjectIsTriedOnce)
{
    const QString file = copyOf(QStringLiteral("plc-reader-letter.Q740PLC"), QStringLiteral("pending.Q740PLC"));
    state.PendingPlcFile = file;
    state.PendingPlcFileOpen = true;
    // The reader refuses the file with "Cell data not valid!", and that message is the only prompt
    // expected.
    prompt.expect(QStringLiteral("Cell data not valid!"));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(state.CurrentPlcFile.isEmpty());
    // The hand-over is cleared even though the open failed, which is why the second show asks
    // nothing.
    EXPECT_FALSE(state.PendingPlcFileOpen);
    EXPECT_TRUE(state.PendingPlcFile.isEmpty());
    ASSERT_EQ(prompt.shown().size(), 1);
    form->close();

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(prompt.shown().size(), 1) << "the second show asks nothing";
    EXPECT_TRUE(state.CurrentPlcFile.isEmpty());
    form->close();
}

} // namespace
} // namespace q740::test
