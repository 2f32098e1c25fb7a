#pragma once

#include "platform/report/IReportOptionsDialog.h"
#include "platform/report/ReportLayouter.h"
#include "platform/report/ReportOutput.h"
#include "report/ReportSample.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace q740::test {

// A scripted progress that cancels when asked to step past cancelAt (0: never).
class CancellingProgress : public IReportProgress
{
public:
    explicit CancellingProgress(int cancelAt) : m_cancelAt(cancelAt) {}
    void begin(const QString &, int steps) override { total = steps; }
    bool advance(int done) override
    {
        steps = done;
        return m_cancelAt <= 0 || done < m_cancelAt;
    }
    void end() override { ended = true; }
    int total = 0;
    int steps = 0;
    bool ended = false;

private:
    int m_cancelAt;
};

// The export dialog's options step answered from a script: the page range typed (empty: all
// pages) through the same parser the dialog uses, or a cancel.
class ScriptedOptionsDialog : public IReportOptionsDialog
{
public:
    bool edit(ReportFormat format, int pageCount, ReportOutputOptions &options) override
    {
        formats.append(format);
        if (cancel)
            return false;
        options.pages.clear();
        if (!range.isEmpty()) {
            const auto pages = ReportOutput::parsePageRange(range, pageCount);
            if (!pages) {
                ADD_FAILURE() << "scripted range refused: " << range.toStdString();
                return false;
            }
            options.pages = *pages;
        }
        if (dpi)
            options.pictureDpi = dpi;
        return true;
    }
    QString range;
    int dpi = 0;
    bool cancel = false;
    QList<ReportFormat> formats;
};

// The sample report laid out for each test: three pages, two of data under a title block and a
// free page with a picture; adjust() may change the description first.
class SampleReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ReportDocument doc = ReportSample::parameterList(70, 1);
        adjust(doc);
        ReportLayoutResult laid = ReportLayouter::layout(doc);
        ASSERT_TRUE(laid.outcome.ok()) << laid.outcome.text.toStdString();
        report = laid.report;
        ASSERT_EQ(report.pageCount(), 3);
        ASSERT_TRUE(report.pages[2].freePage);
    }
    virtual void adjust(ReportDocument &) {}
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    LaidOutReport report;
};

inline QByteArray readFile(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs a tool and returns its standard output; a failure fails the test.
inline QByteArray runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

} // namespace q740::test
