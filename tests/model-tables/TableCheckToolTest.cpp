// The build's table check on a copy of the data files with one fault planted: it names the file
// and line the way a compiler does and fails; on the files as they are it passes.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

bool copyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

struct ToolRun
{
    int status = -1;
    QString output;
};

ToolRun check(const QString &folder)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(Q740_TABLE_CHECK_TOOL), {QStringLiteral("--prefix"), QStringLiteral("model/data/"), folder});
    if (!tool.waitForFinished(120000))
        return {};
    return {tool.exitCode(), QString::fromLocal8Bit(tool.readAll())};
}

TEST(TableCheckTool, PassesOnTheBuiltInFiles)
{
    const ToolRun run = check(QStringLiteral(Q740_TABLE_SOURCE_DIR));
    EXPECT_EQ(run.status, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
}

TEST(TableCheckTool, AMaximumThatDoesNotFitItsWordNamesFileAndLine)
{
    QTemporaryDir copy;
    ASSERT_TRUE(copyFolder(QStringLiteral(Q740_TABLE_SOURCE_DIR), copy.path()));
    // Line 5 of group 01 is a plain number row; its maximum becomes 70000 with divisor 10.
    QFile file(copy.filePath(QStringLiteral("parameters/group01.tsv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    file.close();
    int planted = 0;
    QString id;
    for (int i = 1; i < lines.size() && !planted; ++i) {
        QStringList cells = lines[i].split(QLatin1Char('\t'));
        // columns: id register edit list title unit default min max divisor ...
        if (cells.size() > 9 && cells[2] == QLatin1String("0") && cells[3] == QLatin1String("-")
            && cells[7] == QLatin1String("0")) {
            cells[8] = QStringLiteral("70000");
            cells[9] = QStringLiteral("10");
            lines[i] = cells.join(QLatin1Char('\t'));
            planted = i + 1;
            id = cells[0];
        }
    }
    ASSERT_GT(planted, 0) << "no unsigned number row in group 01";
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    file.close();

    const ToolRun run = check(copy.path());
    EXPECT_EQ(run.status, 1);
    const QString expected = QStringLiteral("model/data/parameters/group01.tsv:%1: %2 ").arg(planted).arg(id);
    EXPECT_TRUE(run.output.contains(expected)) << "expected " << expected.toStdString() << " in\n"
                                               << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("maximum 70000"))) << run.output.toStdString();
}

} // namespace
