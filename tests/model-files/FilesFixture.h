/*
 * FilesTest sets up the hand-built drive family and selects a version. It then installs a
 * FileHooksScope whose table rebuild counts calls and can be made to fail, and points the program
 * folder at a fresh temporary directory. Teardown restores the hooks first and then clears the
 * folder. programImage flattens both tables, the drive state and the project state into strings,
 * so a test takes one image before an operation and compares it with == afterwards to prove
 * nothing changed.
 */
#pragma once

// Shared set-up of the file tests: the hand-built drive family, a fixed date in a chosen locale,
// and helpers for temporary files and for comparing the program's state before and after an
// operation.

#include "model-files/HandBuiltFamily.h"
#include "model/FileDrive.h"
#include "model/FlashFile.h"
#include "model/ModelFixture.h"
#include "model/ProgramSnapshot.h"
#include "platform/AppFolders.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace q740::test {

// A file that cannot be opened reads as an empty array, so a missing file shows up as a failed
// comparison, not an error here.
inline QByteArray readBytes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline bool writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    // True only when the file opens and every byte is written. Truncate drops any longer old
    // content.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A text with CR LF line ends from lines joined by "\n".
inline QByteArray crlf(const QString &text)
{
    // The text is encoded first and "\n" replaced afterwards, so the input must hold bare "\n": an
    // existing "\r\n" would become "\r\r\n".
    QByteArray bytes = TextFileWriter::encode(text);
    bytes.replace("\n", "\r\n");
    return bytes;
}

inline QString dataFile(const QString &name)
{
    // Q740_TEST_DATA_DIR is joined to the literal at compile time, so it must expand to a string
    // literal.
    return QStringLiteral(Q740_TEST_DATA_DIR "/files/") + name;
}

// Everything a file operation may change, in comparable form.
struct ProgramImage
{
    // Parameter table rows first, then monitor table rows, each numbered from 1; an empty slot is
    // "-".
    QStringList rows; // one text per row: every field a file operation can touch
    QString drive;
    QString project;

    // Compares all three fields, so a difference in any row, drive value or project field makes
    // two images unequal.
    bool operator==(const ProgramImage &) const = default;
};

inline QString describeRow(const PRM_REC &r)
{
    // Fields are joined with '|' in a fixed order. Ranges appear as "min..max unit", values one
    // per column, and visibility flags as 0 or 1.
    QStringList parts{r.SaveId, r.PARAMETER_ID, r.Title, QString(r.Menu) + r.Menu_Sub, QString::number(r.PRMNUM),
                      QString::number(r.PRMADDR), QString::number(r.EDIT_TYPE), QString::number(r.HELP_TYPE),
                      QString::number(r.RUNNING), QString::number(r.KVA_TOTAL), QString::number(r.MONITOR_ONLY),
                      QString::fromStdString(r.FLASHNO_INDEX.to_string()),
                      QString::number(int(r.Dependencies[0])) + QLatin1Char('/') + QString::number(int(r.Dependencies[1])),
                      FormatCurrency(0, 4, true, r.Range_Step.Divisor)};
    for (const TPrmRange &range : r.Range_Step.Ranges)
        parts << FormatCurrency(0, 4, true, range.Minimum) + QLatin1String("..") + FormatCurrency(0, 4, true, range.Maximum)
                     + QLatin1Char(' ') + range.Ext;
    for (const Currency &value : r.Value_Index)
        parts << FormatCurrency(0, 4, true, value);
    for (bool visible : r.Visible_M1)
        parts << QString::number(visible);
    // Only the first TOTAL list items are described. Each is "text=value" followed by one 'V' or
    // '-' per mode flag.
    for (int i = 0; i < r.ValueSTR.TOTAL; ++i) {
        QString flags;
        for (bool e : r.ValueSTR.ENABLE_A[size_t(i)])
            flags += e ? QLatin1Char('V') : QLatin1Char('-');
        parts << r.ValueSTR.STRARRAY[size_t(i)] + QLatin1Char('=') + QString::number(r.ValueSTR.TRVALUE[size_t(i)]) + flags;
    }
    return parts.join(QLatin1Char('|'));
}

inline ProgramImage programImage()
{
    ProgramImage image;
    for (PrmTable *table : {&Tables().ParameterTable, &Tables().MonitorTable}) {
        // Rows run from 1 to count() inclusive; row() can return null for an unused slot.
        for (int row = 1; row <= table->count(); ++row)
            image.rows << (table->row(row) ? describeRow(*table->row(row)) : QStringLiteral("-"));
    }
    const DriveState &d = driveState();
    // Drive fields are joined in a fixed order, so both images must be built by this same function
    // to compare.
    image.drive = QStringList{QString::number(d.ControlModeColumn), QString::number(d.SoftwareVersionIndex),
                              QString::number(d.SelectedFlashNo), QString::number(d.DriveModelIndex),
                              QString::number(d.DriveModelCode), QString::number(d.FileFlashNumber),
                              QString::number(d.FileDriveModelCode), QString::number(d.FileInfoLineCount)}
                      .join(QLatin1Char(','));
    const ProjectState &p = projectState();
    QStringList project{QString::number(p.ProjectModified), p.CurrentProjectName, p.ProjectUserName, p.ProjectFileName};
    for (const INFO_REC &line : p.ProjectInfoLines)
        project << line.LINE;
    image.project = project.join(QLatin1Char('\n'));
    return image;
}

// On a mismatch, gtest prints this short summary, not the whole image.
inline void PrintTo(const ProgramImage &image, std::ostream *os)
{
    *os << "drive " << image.drive.toStdString() << ", " << image.rows.size() << " rows";
}

// The file hooks a test of project and backup files relies on, for as long as it lives: the date
// 2024-03-07 in US English, no project information window and the given table rebuild. The
// previous hooks come back when it ends.
class FileHooksScope
{
public:
    // Each setter returns the hook it replaces, and that hook is kept for the destructor. The
    // empty editor means no project information window.
    explicit FileHooksScope(TableRebuild rebuild)
        : m_previousRebuild(SetTableRebuild(std::move(rebuild)))
        , m_previousEditor(SetProjectInfoEditor({}))
        , m_previousDate(SetFileDateSource(
              {[] { return QDate(2024, 3, 7); }, QLocale(QLocale::English, QLocale::UnitedStates)}))
    {
    }
    ~FileHooksScope()
    {
        // Puts back the hooks saved by the constructor.
        SetTableRebuild(m_previousRebuild);
        SetProjectInfoEditor(m_previousEditor);
        SetFileDateSource(m_previousDate);
    }
    // Copying is deleted, so the saved hooks are restored exactly once.
    FileHooksScope(const FileHooksScope &) = delete;
    FileHooksScope &operator=(const FileHooksScope &) = delete;

private:
    TableRebuild m_previousRebuild;
    ProjectInfoEditor m_previousEditor;
    FileDateSource m_previousDate;
};

class FilesTest : public ModelTest
{
protected:
    FilesTest()
    {
        defineHandBuiltFamily();
        // The family is defined and a version selected before the hooks are installed.
        selectAndRebuild(1, 3);
        // Emplaced in the body because the rebuild lambda captures this. Each call raises
        // m_rebuilds, and while m_rebuildFails is set it reports failure without rebuilding.
        m_hooks.emplace([this] {
            ++m_rebuilds;
            return m_rebuildFails ? false : rebuildHandBuiltTables();
        });
        // Tests write files with path() and then name some of them without a folder, as
        // LoadFlashFile is given FlashFileName(130).
        AppFolders::setProgramFolder(m_dir.path());
    }
    ~FilesTest() override
    {
        // Restores the previous hooks before the program folder is cleared and the directory goes
        // away.
        m_hooks.reset();
        AppFolders::setProgramFolder({});
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    PrmTable &table() { return Tables().ParameterTable; }
    // The row's value in the column of the current control mode.
    Currency active(int row) { return GetRowValue(table(), row, driveState().ControlModeColumn); }

    QTemporaryDir m_dir;
    // Number of rebuild hook calls so far in this test.
    int m_rebuilds = 0;
    // Set to make the rebuild hook report failure.
    bool m_rebuildFails = false;

private:
    std::optional<FileHooksScope> m_hooks;
};

} // namespace q740::test
