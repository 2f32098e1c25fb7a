#include "platform/AppFolders.h"
#include "platform/report/ReportLayouter.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportPrinter.h"
#include "report/ReportSample.h"
#include "report/ReportTestDoubles.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/SmallDisk.h"
#include "support/ScriptedPrintDialog.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/fsuid.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace q740;

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    return QString::fromUtf8(test::runTool(program, arguments));
}

QByteArray readAll(const QString &fileName)
{
    return test::readFile(fileName);
}

using ReportPdf = test::SampleReportTest;

TEST_F(ReportPdf, IsVersionOneSixWithItsTextsFontsAndInformation)
{
    ReportOutputOptions options;
    options.showSaveDialog = false;
    const QString file = path(QStringLiteral("sample.pdf"));
    const ReportOutcome outcome = ReportPdfWriter::write(report, file, options);
    ASSERT_TRUE(outcome.ok()) << outcome.text.toStdString();
    EXPECT_EQ(outcome.fileName, file);

    const QByteArray bytes = readAll(file);
    EXPECT_TRUE(bytes.startsWith("%PDF-1.6"));
    EXPECT_FALSE(bytes.contains("/Encrypt"));

    const QString info = run(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Sample Report")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+ZEMO Q740 Link Software"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3"))));
    EXPECT_TRUE(info.contains(QStringLiteral("612 x 792 pts"))) << "US Letter";
    const QString meta = run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), file});
    EXPECT_TRUE(meta.contains(QStringLiteral("<dc:creator><rdf:Seq><rdf:li>ZEMO Q740 Link Software")));

    const QString fonts = run(QStringLiteral("pdffonts"), {file});
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.toStdString();
    const QStringList lines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(lines.isEmpty());
    for (const QString &line : lines) {
        // Columns: name type encoding emb sub uni object ID; "emb" must be "yes".
        const QStringList cells = line.simplified().split(QLatin1Char(' '));
        ASSERT_GE(cells.size(), 7);
        EXPECT_EQ(cells[cells.size() - 5], QStringLiteral("yes")) << line.toStdString();
    }

    // The free page's 600 x 300 picture is embedded at its own size, not resampled.
    const QString images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    EXPECT_TRUE(images.contains(QRegularExpression(QStringLiteral("\\n\\s+3\\s+\\d+\\s+image\\s+600\\s+300\\s"))))
        << images.toStdString();

    for (int p = 0; p < report.pageCount(); ++p) {
        const QString text = run(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-f"), QString::number(p + 1), QStringLiteral("-l"),
                                  QString::number(p + 1), QStringLiteral("-raw"), file, QStringLiteral("-")});
        qsizetype at = 0;
        int found = 0;
        int expectedCount = 0;
        for (const QString &expected : report.pages[p].texts()) {
            // One word: a text that wraps comes out of pdftotext on several lines.
            const QString firstWord = expected.simplified().section(QLatin1Char(' '), 0, 0);
            if (firstWord.isEmpty())
                continue;
            ++expectedCount;
            const qsizetype next = text.indexOf(firstWord, at);
            EXPECT_GE(next, 0) << "page " << p + 1 << ": \"" << firstWord.toStdString() << "\" missing or out of order";
            if (next >= 0) {
                at = next;
                ++found;
            }
        }
        EXPECT_GE(expectedCount, 2);
        EXPECT_EQ(found, expectedCount);
        EXPECT_TRUE(text.contains(QStringLiteral("%1/3").arg(p + 1))) << text.toStdString();
    }
}

TEST_F(ReportPdf, APageRangeWritesThosePagesAndCanOpenTheFile)
{
    QStringList opened;
    ReportOutputOptions options;
    options.fileOpener = [&](const QString &f) {
        opened << f;
        return true;
    };
    options.pages = {2, 9};
    options.openAfterwards = true;
    const QString file = path(QStringLiteral("page2.pdf"));
    const ReportOutcome outcome = ReportPdfWriter::write(report, file, options);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(opened, QStringList{file});
    const QString text = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("2/3")));
    EXPECT_FALSE(text.contains(QStringLiteral("1/3")));
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {file}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

struct RangeCase
{
    const char *name;
    QString text;
    std::optional<QList<int>> expected;
};

class ReportPageRange : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(ReportPageRange, Parses)
{
    EXPECT_EQ(ReportOutput::parsePageRange(GetParam().text, 5), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ReportPageRange,
    ::testing::Values(RangeCase{"single", QStringLiteral("2"), QList<int>{2}},
                      RangeCase{"list", QStringLiteral("1-3, 5"), QList<int>{1, 2, 3, 5}},
                      RangeCase{"beyond_last_dropped", QStringLiteral("4-9"), QList<int>{4, 5}},
                      RangeCase{"only_beyond", QStringLiteral("7"), std::nullopt},
                      RangeCase{"empty", QStringLiteral(" "), std::nullopt},
                      RangeCase{"malformed", QStringLiteral("1-"), std::nullopt},
                      RangeCase{"backwards", QStringLiteral("3-1"), std::nullopt},
                      RangeCase{"zero", QStringLiteral("0"), std::nullopt}),
    [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

TEST_F(ReportPdf, PrintingThroughTheDialogGivesThePreviewsPagesAndCancelPrintsNothing)
{
    test::ScriptedPrintDialog dialog;
    dialog.expectCancel().expectAccept().expectCancel();
    const QString file = path(QStringLiteral("printed.pdf"));
    dialog.onAccept = [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    };
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);

    EXPECT_EQ(ReportPrinter::print(report, dialog, printer).status, ReportStatus::Cancelled);
    EXPECT_FALSE(QFile::exists(file));

    const ReportOutcome printed = ReportPrinter::print(report, dialog, printer);
    ASSERT_TRUE(printed.ok()) << printed.text.toStdString();
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {file}).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
    EXPECT_TRUE(run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}).contains(QStringLiteral("Group 03 Settings")));
    ASSERT_TRUE(QFile::remove(file));

    EXPECT_EQ(ReportPrinter::print(report, dialog, printer).status, ReportStatus::Cancelled);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(dialog.shown(), 3);
}

TEST_F(ReportPdf, PrintingHonoursThePageRangeChosenInTheDialog)
{
    test::ScriptedPrintDialog dialog;
    dialog.expectAccept();
    const QString file = path(QStringLiteral("range.pdf"));
    dialog.onAccept = [&](QPrinter &printer) {
        printer.setOutputFileName(file);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
    };
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    ASSERT_TRUE(ReportPrinter::print(report, dialog, printer).ok());
    const QString text = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    EXPECT_FALSE(text.contains(QStringLiteral("1/3")));
    EXPECT_TRUE(text.contains(QStringLiteral("2/3")));
    EXPECT_TRUE(text.contains(QStringLiteral("3/3")));
}

// A print to a file that does not end well: the disk fills up part-way (a file size limit stands
// in for it), it fills up with the last bytes, or the user cancels.
struct FailedPrintCase
{
    const char *name;
    enum class Stop { PartWay, AtTheEnd, Cancel } stop;
    bool earlierFile; // a file of that name is there before the print
};

void PrintTo(const FailedPrintCase &c, std::ostream *os)
{
    *os << c.name;
}

// A report of several pages printed to a file.
class ReportPrintToFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const ReportLayoutResult laid = ReportLayouter::layout(test::ReportSample::parameterList(400));
        ASSERT_TRUE(laid.outcome.ok()) << laid.outcome.text.toStdString();
        report = laid.report;
        ASSERT_GE(report.pageCount(), 6);
    }

    ReportOutcome print(const QString &file, test::CancellingProgress &progress)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        ReportPrinter::preparePrinter(report, printer);
        const ReportOutcome outcome = ReportPrinter::printPages(report, printer, &progress);
        EXPECT_EQ(printer.outputFileName(), file);
        return outcome;
    }

    QTemporaryDir dir;
    LaidOutReport report;
};

class ReportFailedPrintToFile : public ReportPrintToFile, public ::testing::WithParamInterface<FailedPrintCase>
{
};

TEST_P(ReportFailedPrintToFile, EndsTheProgressSaysWhyAndLeavesNoPartOfTheDocument)
{
    const FailedPrintCase &c = GetParam();
    using Stop = FailedPrintCase::Stop;
    // The whole document's size, from a print that went well: many kilobytes.
    qint64 wholeSize = 0;
    {
        const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
        test::CancellingProgress progress(0);
        ASSERT_TRUE(print(whole, progress).ok());
        wholeSize = QFileInfo(whole).size();
        ASSERT_GT(wholeSize, 32 * 1024);
        ASSERT_TRUE(QFile::remove(whole));
    }
    const QString file = dir.filePath(QStringLiteral("printed.pdf"));
    const QByteArray earlier("%PDF-1.4 printed before\n");
    if (c.earlierFile)
        test::writeFile(file, earlier);

    test::CancellingProgress progress(c.stop == Stop::Cancel ? 2 : 0);
    ReportOutcome outcome;
    {
        // Part-way: a kilobyte only, so the printer's first write to the disk fails; at the end:
        // all but the last kilobyte (the fonts and the index that end the document are larger).
        std::optional<test::ScopedFileSizeLimit> full;
        if (c.stop != Stop::Cancel) {
            full.emplace(c.stop == Stop::PartWay ? 1024 : wholeSize - 1024);
            if (!full->active())
                GTEST_SKIP() << "the file size limit cannot be set here";
        }
        outcome = print(file, progress);
    }

    EXPECT_TRUE(progress.ended) << "the progress window stays open over the message";
    if (c.stop == Stop::Cancel) {
        EXPECT_EQ(outcome.status, ReportStatus::Cancelled);
    } else {
        EXPECT_EQ(outcome.status, ReportStatus::CannotWrite);
        const QString expected = c.stop == Stop::PartWay
                                     ? QStringLiteral("The printer stopped after page %1.").arg(progress.steps)
                                     : QStringLiteral("The printer could not finish the job.");
        EXPECT_TRUE(outcome.text.startsWith(expected)) << outcome.text.toStdString();
        EXPECT_TRUE(outcome.text.contains(QStringLiteral("Cannot write \"%1\": %2")
                                              .arg(file, QString::fromLocal8Bit(std::strerror(EFBIG)))))
            << outcome.text.toStdString();
        if (c.stop == Stop::PartWay)
            EXPECT_LT(progress.steps, report.pageCount());
        else
            EXPECT_EQ(progress.steps, report.pageCount());
    }
    // Nothing of the print is left: the earlier file whole, or no file at all.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (c.earlierFile) {
        EXPECT_EQ(left, QStringList{QStringLiteral("printed.pdf")});
        EXPECT_TRUE(test::readFile(file) == earlier) << "the earlier file was replaced";
    } else {
        EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ReportFailedPrintToFile,
    ::testing::Values(FailedPrintCase{"disk_full_part_way", FailedPrintCase::Stop::PartWay, false},
                      FailedPrintCase{"disk_full_part_way_over_an_earlier_file", FailedPrintCase::Stop::PartWay,
                                      true},
                      FailedPrintCase{"disk_full_with_the_last_bytes", FailedPrintCase::Stop::AtTheEnd, true},
                      FailedPrintCase{"cancelled_over_an_earlier_file", FailedPrintCase::Stop::Cancel, true}),
    [](const ::testing::TestParamInfo<FailedPrintCase> &info) { return std::string(info.param.name); });

// A device that takes nothing (a full disk's stand-in): the whole document is printed first and
// the write to the device then says why it failed.
TEST_F(ReportPrintToFile, ADeviceThatTakesNothingEndsTheProgressAndSaysWhy)
{
    const QString device = QStringLiteral("/dev/full");
    if (!QFileInfo::exists(device))
        GTEST_SKIP() << "no " << device.toStdString() << " here";
    test::CancellingProgress progress(0);
    const ReportOutcome outcome = print(device, progress);
    EXPECT_TRUE(progress.ended) << "the progress window stays open over the message";
    EXPECT_EQ(outcome.status, ReportStatus::CannotWrite);
    EXPECT_TRUE(outcome.text.contains(QStringLiteral("Cannot write \"%1\": %2")
                                          .arg(device, QString::fromLocal8Bit(std::strerror(ENOSPC)))))
        << outcome.text.toStdString();
    const QStringList left = QDir(AppFolders::tempFolder()).entryList({QStringLiteral("print-*")}, QDir::Files);
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}

// A folder that takes no new file (no write permission on it): a file in it that may be written
// gets the whole document; one that may not, and a new name, are refused in words that name the
// file, and nothing is left behind. A folder's permissions do not hold root back.
TEST_F(ReportPrintToFile, AFolderThatTakesNoNewFileStillPrintsIntoAFileThatMayBeWritten)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "a folder's permissions do not hold root back";
    const QByteArray earlier("%PDF-1.4 printed before\n");
    const QString writable = dir.filePath(QStringLiteral("report.pdf"));
    const QString locked = dir.filePath(QStringLiteral("locked.pdf"));
    const QString fresh = dir.filePath(QStringLiteral("new.pdf"));
    test::writeFile(writable, earlier);
    test::writeFile(locked, earlier);
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner));
    // The folder is opened again however the test ends, so that it can be removed.
    struct ClosedFolder
    {
        QString path;
        ~ClosedFolder()
        {
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    } closed{dir.path()};
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const auto printed = [&](const QString &file) {
        test::CancellingProgress progress(0);
        const ReportOutcome outcome = print(file, progress);
        EXPECT_TRUE(progress.total == 0 || progress.ended) << "the progress window stays open over the message";
        return outcome;
    };

    const ReportOutcome done = printed(writable);
    EXPECT_TRUE(done.ok()) << done.text.toStdString();
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {writable})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(report.pageCount()))));

    const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
    for (const QString &file : {locked, fresh}) {
        SCOPED_TRACE(file.toStdString());
        const ReportOutcome refused = printed(file);
        EXPECT_EQ(refused.status, ReportStatus::CannotWrite);
        EXPECT_EQ(refused.text.toStdString(),
                  QStringLiteral("Cannot write \"%1\": %2").arg(file, denied).toStdString());
    }
    EXPECT_TRUE(test::readFile(locked) == earlier);
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{QStringLiteral("locked.pdf"), QStringLiteral("report.pdf")}));
    const QStringList left = QDir(AppFolders::tempFolder()).entryList({QStringLiteral("print-*")}, QDir::Files);
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}

// A file in a folder that takes no new file (a disk with no file left to make, which holds for
// root too) gets the document written into it only when the disk has room for all of it: on a
// full disk the old bytes stay whole and the system's reason names the file; where it fits over a
// longer old document, the file ends with the new one.
class ReportPrintIntoAFile : public ReportPrintToFile
{
protected:
    // The size of the document, printed where there is room.
    qint64 documentSize()
    {
        const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
        test::CancellingProgress progress(0);
        EXPECT_TRUE(print(whole, progress).ok());
        return QFileInfo(whole).size();
    }
    static QStringList printTemporaries()
    {
        return QDir(AppFolders::tempFolder()).entryList({QStringLiteral("print-*")}, QDir::Files);
    }
};

TEST_F(ReportPrintIntoAFile, OnAFullDiskTheOldFileStaysWholeAndTheMessageSaysWhy)
{
    ASSERT_GT(documentSize(), 16 * 1024);
    // Its root folder, the file and the filler: no temporary can be made beside the file.
    test::SmallDisk disk(64, 3);
    if (!disk.available())
        GTEST_SKIP() << "no small file system can be mounted here";
    const QString file = disk.filePath(QStringLiteral("report.pdf"));
    QByteArray earlier("%PDF-1.4 printed before\n");
    while (earlier.size() < 12 * 1024)
        earlier += "an older document, whole and readable\n";
    test::writeFile(file, earlier);
    // Two pages left: the document is larger.
    ASSERT_TRUE(disk.fill(8192));

    test::CancellingProgress progress(0);
    const ReportOutcome outcome = print(file, progress);
    EXPECT_TRUE(progress.ended) << "the progress window stays open over the message";
    EXPECT_EQ(outcome.status, ReportStatus::CannotWrite);
    const QString full = QString::fromLocal8Bit(std::strerror(ENOSPC));
    EXPECT_EQ(outcome.text.toStdString(), QStringLiteral("Cannot write \"%1\": %2").arg(file, full).toStdString());
    EXPECT_TRUE(test::readFile(file) == earlier) << "the older document was cut";
    const QStringList left = printTemporaries();
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}

TEST_F(ReportPrintIntoAFile, OverALongerOldFileTheFileEndsWithTheDocument)
{
    const qint64 size = documentSize();
    // Its root folder and the file: no temporary can be made beside the file.
    test::SmallDisk disk(256, 2);
    if (!disk.available())
        GTEST_SKIP() << "no small file system can be mounted here";
    const QString file = disk.filePath(QStringLiteral("report.pdf"));
    QByteArray earlier("%PDF-1.4 printed before\n");
    while (earlier.size() < size + 8 * 1024)
        earlier += "an older document, longer than the new one\n";
    test::writeFile(file, earlier);

    test::CancellingProgress progress(0);
    const ReportOutcome outcome = print(file, progress);
    EXPECT_TRUE(outcome.ok()) << outcome.text.toStdString();
    EXPECT_EQ(QFileInfo(file).size(), size);
    EXPECT_FALSE(test::readFile(file).contains("an older document"));
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {file})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(report.pageCount()))));
    const QStringList left = printTemporaries();
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}

// While it lives, permissions hold on this thread also for root: the thread's file system user
// becomes an ordinary one (root's powers over permissions go with it), who owns the folder.
class OrdinaryFileUser
{
public:
    explicit OrdinaryFileUser(const QString &folder)
    {
        if (::geteuid() != 0)
            return;
        if (::chown(QFile::encodeName(folder).constData(), kUser, kUser) != 0)
            return;
        ::setfsuid(kUser);
        m_changed = true;
    }
    ~OrdinaryFileUser()
    {
        if (m_changed)
            ::setfsuid(0);
    }
    OrdinaryFileUser(const OrdinaryFileUser &) = delete;
    OrdinaryFileUser &operator=(const OrdinaryFileUser &) = delete;

    // The calling thread is held back by permissions now.
    static bool active() { return ::setfsuid(uid_t(-1)) != 0; }

private:
    static constexpr uid_t kUser = 65534; // nobody
    bool m_changed = false;
};

// A file that may not be written, in a folder that takes new files: the print is refused in words
// that name the file, as the print dialog refuses it, and the file stays as it was.
TEST_F(ReportPrintToFile, AFileThatMayNotBeWrittenIsRefusedAndStaysWhole)
{
    const QByteArray earlier("%PDF-1.4 printed before\n");
    const QString locked = dir.filePath(QStringLiteral("locked.pdf"));
    test::writeFile(locked, earlier);
    ASSERT_TRUE(
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const OrdinaryFileUser user(dir.path());
    if (!OrdinaryFileUser::active())
        GTEST_SKIP() << "permissions cannot be made to hold here";
    {
        // The folders above it may be closed to an ordinary user (a root folder of mode 0700).
        QFile probe(dir.filePath(QStringLiteral("probe")));
        if (!probe.open(QIODevice::WriteOnly))
            GTEST_SKIP() << "an ordinary user cannot make a file in the folder here";
        ASSERT_TRUE(probe.remove());
    }

    test::CancellingProgress progress(0);
    const ReportOutcome refused = print(locked, progress);
    EXPECT_EQ(progress.total, 0) << "the print started";
    EXPECT_EQ(refused.status, ReportStatus::CannotWrite);
    EXPECT_EQ(refused.text.toStdString(), QStringLiteral("Cannot write \"%1\": %2")
                                              .arg(locked, QString::fromLocal8Bit(std::strerror(EACCES)))
                                              .toStdString());
    EXPECT_TRUE(test::readFile(locked) == earlier) << "the file was replaced";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("locked.pdf")});
}

} // namespace
