#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An exception thrown in an event handler ends in the application object's notify(): the report
// box with its text, the recovery backup in the given folder, and the end of the program.
TEST(ApplicationNotify, ExceptionInAnEventHandlerIsReportedAndEndsTheProgram)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    helper.setProcessEnvironment(env);
    helper.start(QStringLiteral(Q740_BINARY_DIR "/bin/q740-throwing-event-helper"), {data.path()});
    ASSERT_TRUE(helper.waitForFinished(15000));
    const QString out = QString::fromLocal8Bit(helper.readAllStandardOutput());
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(helper.exitCode(), 3) << out.toStdString();
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << out.toStdString();
    const QString prefix = QStringLiteral("recovery: written ");
    ASSERT_TRUE(lines[0].startsWith(prefix + QDir(data.path()).filePath(QStringLiteral("Q740RECOVERY_"))))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(".Q7B")));
    // The parameter set as a backup file the program can load again.
    QFile backup(lines[0].mid(prefix.size()));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    const QByteArray text = backup.readAll();
    EXPECT_TRUE(text.contains("FILE TYPE  : ZEMO Q740 FILE")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("[PARAMETERS Q740]"));
    EXPECT_EQ(lines[1], QStringLiteral("box: EXCEPTION ERROR : boom Program Aborted!"));
}

} // namespace
