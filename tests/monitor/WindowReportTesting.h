#pragma once

// What the tests of the windows' reports share: a stand-in xdg-email first in PATH that records
// its arguments, whether a written file is of the kind an export format writes, and the checks of
// a window's report outputs that are the same for every window.

#include "app-report/PdfText.h"
#include "monitor/WindowReportCommands.h"
#include "platform/AppFolders.h"
#include "platform/IWaiter.h"
#include "platform/MemorySettingsStore.h"
#include "platform/OutputFolders.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportOutput.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/ScriptedPrintDialog.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QPrinter>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace q740::test {

// Installs the stand-in for its lifetime; each run writes its arguments, one a line, to a file.
class StubMailProgram
{
public:
    explicit StubMailProgram(const QString &folder) : m_folder(folder)
    {
        QDir().mkpath(QDir(folder).filePath(QStringLiteral("bin")));
        QFile stub(QDir(folder).filePath(QStringLiteral("bin/xdg-email")));
        EXPECT_TRUE(stub.open(QIODevice::WriteOnly));
        stub.write("#!/bin/sh\n"
                   "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$STUB_ARGS.tmp\"\n"
                   "mv \"$STUB_ARGS.tmp\" \"$STUB_ARGS\"\n");
        stub.close();
        EXPECT_TRUE(stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(QDir(folder).filePath(QStringLiteral("bin"))) + ':' + m_oldPath);
        qputenv("STUB_ARGS", QFile::encodeName(QDir(folder).filePath(QStringLiteral("args"))));
    }
    ~StubMailProgram()
    {
        qputenv("PATH", m_oldPath);
        qunsetenv("STUB_ARGS");
    }
    StubMailProgram(const StubMailProgram &) = delete;
    StubMailProgram &operator=(const StubMailProgram &) = delete;

    // The arguments of the last run; empty when it never ran.
    QStringList recorded() const
    {
        QFile file(QDir(m_folder).filePath(QStringLiteral("args")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QString m_folder;
    QByteArray m_oldPath;
};

inline QByteArray fileStart(const QString &fileName, qint64 size = 512)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
}

// The file begins as the format's files do (the spreadsheet is a zip archive, .xlsx).
inline bool isFileOfKind(const QString &fileName, ReportFormat format)
{
    const QByteArray start = fileStart(fileName);
    switch (format) {
    case ReportFormat::Pdf: return start.startsWith("%PDF-");
    case ReportFormat::Xls: return start.startsWith("PK\x03\x04");
    case ReportFormat::Rtf: return start.startsWith("{\\rtf");
    case ReportFormat::Html: return start.toLower().contains("<html");
    case ReportFormat::Jpg: return start.startsWith("\xFF\xD8\xFF");
    case ReportFormat::Gif: return start.startsWith("GIF8");
    case ReportFormat::Bmp: return start.startsWith("BM");
    case ReportFormat::Tiff: return start.startsWith(QByteArray("II*\0", 4)) || start.startsWith(QByteArray("MM\0*", 4));
    }
    return false;
}

inline QByteArray fileContents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs a window's report outputs against a temporary folder with the window's scripted prompts and
// a scripted print dialog, without the options step and the progress window.
class WindowReportOutputs
{
public:
    static constexpr const char *kOlderContents = "the older file";

    WindowReportOutputs(WindowReportCommands &report, ScriptedPrompt &prompt, ScriptedPrintDialog &printDialog)
        : prompt(prompt), printDialog(printDialog), m_report(report)
    {
        EXPECT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("out"));
        report.setOptionsDialog(nullptr);
        report.setProgress(nullptr);
        report.setPrintDialog(printDialog);
    }

    // The window says where each export and print to a file went ("Report written to ...").
    void setSaysWhereWritten(bool says) { m_saysWhere = says; }
    // Expects the window's word on a file written, where it gives one.
    void expectWritten(const QString &fileName)
    {
        if (m_saysWhere)
            prompt.expect(OutputFolders::writtenText(fileName));
    }
    // What the window said: its word on the file written, or nothing.
    QStringList saidAfterWriting(const QString &fileName) const
    {
        return m_saysWhere ? QStringList{OutputFolders::writtenText(fileName)} : QStringList{};
    }

    QString out(const QString &name) const { return m_dir.filePath(QStringLiteral("out/") + name); }
    QStringList written() const { return QDir(m_dir.filePath(QStringLiteral("out"))).entryList(QDir::Files); }
    QString folder() const { return m_dir.path(); }
    QString olderFile(const QString &name) const
    {
        QFile file(out(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kOlderContents);
        return file.fileName();
    }

    // Exports format through the save dialog to out/Report.<suffix>: the dialog proposes the
    // report's name, the one page becomes one file of the format's kind, nothing is said but,
    // where the window says it, where the file went.
    void expectExportWrites(ReportFormat format, const QString &proposedName)
    {
        const ReportFormatInfo info = ReportFormatInfo::of(format);
        const QString target = out(QStringLiteral("Report.") + info.suffix);
        prompt.expectFile(target);
        expectWritten(target);
        const ReportOutcome outcome = m_report.exportClick(format);
        EXPECT_TRUE(outcome.ok()) << outcome.text.toStdString();
        ASSERT_EQ(prompt.fileDialogs().size(), 1);
        EXPECT_TRUE(prompt.fileDialogs()[0].fileName.endsWith(QLatin1Char('/') + proposedName))
            << prompt.fileDialogs()[0].fileName.toStdString();
        EXPECT_EQ(written(), QStringList{QFileInfo(target).fileName()});
        EXPECT_GT(QFileInfo(target).size(), 100);
        EXPECT_TRUE(isFileOfKind(target, format)) << fileStart(target, 16).toHex().toStdString();
        EXPECT_EQ(prompt.shownTexts(), saidAfterWriting(target));
    }

    // A folder that cannot be written (a plain file in its place) shows the export error with why.
    void expectUnwritableFolderSaysSo(ReportFormat format)
    {
        const QString notAFolder = out(QStringLiteral("plain-file"));
        QFile file(notAFolder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        prompt.expectFile(notAFolder + QStringLiteral("/Report.") + ReportFormatInfo::of(format).suffix);
        prompt.expect(QStringLiteral("An error occurred during export of the report !"));
        const ReportOutcome outcome = m_report.exportClick(format);
        EXPECT_EQ(outcome.status, ReportStatus::CannotWrite);
        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("An error occurred during export of the report !\r\r") + outcome.text);
        EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::Error);
        EXPECT_EQ(written(), QStringList{QStringLiteral("plain-file")});
    }

    // A write that stops part-way (as on a full disk) shows the export error and leaves an older
    // file of that name as it was.
    void expectFailedWriteKeepsTheOlderFile(ReportFormat format)
    {
        const QString older = olderFile(QStringLiteral("Report.") + ReportFormatInfo::of(format).suffix);
        prompt.expectFile(older);
        prompt.expect(QStringLiteral(" already exists!"), PromptButton::Yes);
        prompt.expect(QStringLiteral("An error occurred during export of the report !"));
        ReportOutcome outcome;
        {
            const ScopedFileSizeLimit limit(64);
            ASSERT_TRUE(limit.active());
            outcome = m_report.exportClick(format);
        }
        EXPECT_FALSE(outcome.ok());
        EXPECT_EQ(prompt.shown().size(), 2);
        EXPECT_EQ(fileContents(older), QByteArray(kOlderContents));
        EXPECT_EQ(written(), QStringList{QFileInfo(older).fileName()});
    }

    // Prints to a PDF file through the scripted print dialog (after a cancelled one, which prints
    // nothing); the file holds the report.
    void expectPrintCancelledThenPrinted(const QString &title)
    {
        const QString pdf = out(QStringLiteral("printed.pdf"));
        printDialog.onAccept = [pdf](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        };
        printDialog.expectCancel().expectAccept();
        EXPECT_EQ(m_report.PrintClick().status, ReportStatus::Cancelled);
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_TRUE(prompt.shown().isEmpty());
        expectWritten(pdf);
        EXPECT_TRUE(m_report.PrintClick().ok());
        EXPECT_EQ(printDialog.shown(), 2);
        EXPECT_TRUE(pdfText(pdf).contains(title));
        EXPECT_EQ(prompt.shownTexts(), saidAfterWriting(pdf));
    }

    // A PDF export opens its file only after the window's first e-mail.
    void expectPdfExportsOpenAfterTheMail()
    {
        QStringList opened;
        m_report.setFileOpener([&opened](const QString &file) {
            opened << file;
            return true;
        });
        prompt.expectFile(out(QStringLiteral("before.pdf")));
        expectWritten(out(QStringLiteral("before.pdf")));
        EXPECT_TRUE(m_report.PDFClick().ok());
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_FALSE(m_report.opensPdfExports());
        m_report.CreateMailClick();
        EXPECT_TRUE(m_report.opensPdfExports());
        EXPECT_TRUE(opened.isEmpty()) << "the attachment is not opened";
        prompt.expectFile(out(QStringLiteral("after.pdf")));
        expectWritten(out(QStringLiteral("after.pdf")));
        EXPECT_TRUE(m_report.PDFClick().ok());
        EXPECT_EQ(opened, QStringList{out(QStringLiteral("after.pdf"))});
        prompt.expectFile(out(QStringLiteral("after.rtf")));
        expectWritten(out(QStringLiteral("after.rtf")));
        EXPECT_TRUE(m_report.RTFClick().ok());
        EXPECT_EQ(opened.size(), 1) << "only PDF exports open";
        m_report.setFileOpener({});
    }

    // The mail status texts in order while the mail is made, with the button's state at each.
    struct MailSteps
    {
        QStringList texts;
        QList<bool> buttonEnabled;
    };
    MailSteps recordMailSteps(const std::function<bool()> &buttonEnabled)
    {
        auto steps = std::make_shared<MailSteps>();
        QObject::connect(&m_report, &WindowReportCommands::mailStatusChanged, &m_report,
                         [steps, buttonEnabled](const QString &text) {
                             steps->texts << text;
                             steps->buttonEnabled << buttonEnabled();
                         });
        m_report.CreateMailClick();
        return *steps;
    }

    ScriptedPrompt &prompt;
    ScriptedPrintDialog &printDialog;

private:
    WindowReportCommands &m_report;
    QTemporaryDir m_dir;
    bool m_saysWhere = false;
};

// What a mail needs besides the window's prompt and waiter: the data folder (where the attachment
// goes) in a temporary folder, and the stand-in mail program.
class MailServices
{
public:
    explicit MailServices(const QString &folder) : m_mail(folder)
    {
        QDir(folder).mkpath(QStringLiteral("user data"));
        m_previous = AppFolders::userDataFolder();
        AppFolders::setUserDataFolder(QDir(folder).filePath(QStringLiteral("user data")));
    }
    ~MailServices() { AppFolders::setUserDataFolder(m_previous); }
    MailServices(const MailServices &) = delete;
    MailServices &operator=(const MailServices &) = delete;

    QStringList recorded() const { return m_mail.recorded(); }

private:
    StubMailProgram m_mail;
    QString m_previous;
};


// A window's mail without mail fields: the PDF alone goes along as mail/<attachmentName> and holds
// title; the status says openingText, then "-", with the button disabled meanwhile and enabled
// again after; nothing is asked or said.
inline void expectMailCarriesThePdfAlone(WindowReportOutputs &outputs, const MailServices &mail, QPushButton *button,
                                         const QLabel *status, const QString &attachmentName, const QString &title,
                                         const QString &openingText)
{
    const WindowReportOutputs::MailSteps steps = outputs.recordMailSteps([button] { return button->isEnabled(); });
    const QString attachment =
        QDir(AppFolders::userDataFolder()).absoluteFilePath(QStringLiteral("mail/") + attachmentName);
    EXPECT_EQ(mail.recorded(), (QStringList{QStringLiteral("--utf8"), QStringLiteral("--attach"), attachment}));
    EXPECT_TRUE(pdfText(attachment).contains(title));
    EXPECT_EQ(steps.texts, (QStringList{openingText, QStringLiteral("-")}));
    EXPECT_EQ(steps.buttonEnabled, (QList<bool>{false, false}));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(status->text(), QStringLiteral("-"));
    EXPECT_TRUE(outputs.prompt.shown().isEmpty());
}

} // namespace q740::test
