#include "platform/report/ReportPrinter.h"

#include "platform/AppFolders.h"
#include "platform/FileWrite.h"
#include "platform/IPrintDialog.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPagePainter.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace q740 {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Ends the progress however the print ends, so that its window never stays over the message
// that follows.
class ProgressScope
{
public:
    ProgressScope(IReportProgress *progress, const QString &label, int steps)
        : m_progress(progress)
    {
        if (m_progress)
            m_progress->begin(label, steps);
    }
    ~ProgressScope()
    {
        if (m_progress)
            m_progress->end();
    }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

    // False once the user cancelled.
    bool advance(int done) { return !m_progress || m_progress->advance(done); }

private:
    IReportProgress *m_progress;
};

// A print to a file goes to a temporary first. A plain file (or a new one) is replaced by the
// temporary beside it once the whole document is in it, so a print that stops part-way leaves no
// cut-off file and a file of that name from before stays whole. Anything else of that name (a
// device, a pipe), and a file in a folder that takes no new file, gets the finished document
// written to it in one go from a private temporary, so that a failed write there says why as well;
// such a file keeps its old content until the disk has room for the whole document, and a disk too
// full for it leaves the file as it was. A file that may not be written is refused before anything
// is printed, whether or not the folder takes a new file. A print on a printer is left alone.
class PrintFile
{
public:
    explicit PrintFile(QPrinter &printer)
        : m_printer(printer)
        , m_name(printer.outputFileName())
    {
        if (m_name.isEmpty())
            return;
        // A link is followed to the file it names, as the saves do; the link stays.
        QFileInfo info(m_name);
        for (int depth = 0; info.isSymLink(); ++depth) {
            if (depth == kMaxLinks) {
                info.setFile(m_name);
                break;
            }
            info.setFile(info.symLinkTarget());
        }
        m_target = info.absoluteFilePath();
        m_way = !info.exists() || info.isFile() ? Way::Replace : Way::WriteThrough;
    }
    // The printer gets its own file name back (the painter has ended by now); a temporary that
    // was not put in place is removed.
    ~PrintFile()
    {
        if (m_temporary.isEmpty())
            return;
        if (!m_committed)
            QFile::remove(m_temporary);
        m_printer.setOutputFileName(m_name);
    }
    PrintFile(const PrintFile &) = delete;
    PrintFile &operator=(const PrintFile &) = delete;

    // The file name the printer was given; empty for a print on a printer.
    const QString &fileName() const { return m_name; }

    // Points the printer at a new temporary; false with the failure when none can be made, or when
    // the file itself cannot be written.
    bool start(const QString &notStarted, ReportOutcome &failure)
    {
        if (m_way == Way::Printer)
            return true;
        QString reason;
        if (m_way == Way::Replace) {
            // The rename would pass over a file that may not be written: it is refused as the
            // print dialog refuses it.
            const bool exists = QFileInfo::exists(m_target);
            if (exists && !targetWritable(reason)) {
                failure = ReportOutcome::failed(ReportStatus::CannotWrite, ReportOutput::cannotWriteText(m_name, reason));
                return false;
            }
            // No ".pdf" at the end of the name: the printer would take it as a change of output format.
            const QFileInfo info(m_target);
            if (reserve(info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1String(".XXXXXX"),
                        reason)) {
                m_printer.setOutputFileName(m_temporary);
                return true;
            }
            // A folder that takes no new file may still hold a file that can be written: the
            // finished document is written into that one. No file there: the reason is the folder's.
            if (!exists) {
                failure = ReportOutcome::failed(ReportStatus::CannotWrite, ReportOutput::cannotWriteText(m_name, reason));
                return false;
            }
            m_way = Way::WriteThrough;
        }
        if (!reserve(AppFolders::tempFolder() + QLatin1String("print-XXXXXX"), reason)) {
            failure = ReportOutcome::failed(ReportStatus::CannotWrite,
                                            notStarted + QLatin1Char('\r')
                                                + ReportOutput::cannotWriteText(AppFolders::tempFolder(), reason));
            return false;
        }
        m_printer.setOutputFileName(m_temporary);
        return true;
    }

    // A print that failed: the text, and for a file what kept it from being written.
    ReportOutcome failed(const QString &text) const
    {
        if (m_temporary.isEmpty())
            return ReportOutcome::failed(ReportStatus::Failed, text);
        return ReportOutcome::failed(ReportStatus::CannotWrite,
                                     text + QLatin1Char('\r') + ReportOutput::cannotWriteText(m_name, whyCutShort()));
    }

    // The printer has ended: the temporary holds the whole document (a PDF ends with its end
    // marker; the printer says nothing of writes that failed while it finished the document).
    bool complete() const
    {
        if (m_temporary.isEmpty())
            return true;
        QFile file(m_temporary);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(qMax<qint64>(0, file.size() - 64)))
            return false;
        return file.readAll().trimmed().endsWith("%%EOF");
    }

    // Puts the finished document where the printer was told to print it; false with the reason.
    bool commit(QString &reason)
    {
        switch (m_way) {
        case Way::Printer:
            return true;
        case Way::Replace:
            return replace(reason);
        case Way::WriteThrough:
            return writeThrough(reason);
        }
        return false;
    }

private:
    enum class Way {
        Printer,      // no file: the printer prints
        Replace,      // a plain file, or none yet: a temporary beside it is renamed over it
        WriteThrough, // a device, a pipe, or a file in a folder that takes no new file: the
                      // document is written to it when it is whole (into a file, when it fits)
    };
    static constexpr int kMaxLinks = 40;
    static constexpr qint64 kCopyChunk = 1024 * 1024;

    // Takes a new temporary's name from the pattern; false with the reason when none can be made.
    bool reserve(const QString &pattern, QString &reason)
    {
        // Only the name is taken: the printer makes the file, with the permissions any new file gets.
        QTemporaryFile reserved(pattern);
        if (!reserved.open()) {
            reason = reserved.errorString();
            return false;
        }
        m_temporary = reserved.fileName();
        return true;
    }

    // The file may be written; opening it to append changes nothing in it.
    bool targetWritable(QString &reason) const
    {
        QFile file(m_target);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            reason = file.errorString();
            return false;
        }
        return true;
    }

    // The temporary takes the file's place, with the old file's permissions.
    bool replace(QString &reason)
    {
        QFile file(m_temporary);
        if (QFileInfo::exists(m_target))
            file.setPermissions(QFileInfo(m_target).permissions());
        ReportOutput::protectIfPrivate(file, m_target);
        if (!file.open(QIODevice::ReadOnly)) {
            reason = file.errorString();
            return false;
        }
        if (::fsync(file.handle()) != 0) {
            reason = systemError(errno);
            return false;
        }
        file.close();
        if (std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0) {
            reason = systemError(errno);
            return false;
        }
        m_committed = true;
        return true;
    }

    bool writeThrough(QString &reason)
    {
        QFile in(m_temporary);
        if (!in.open(QIODevice::ReadOnly)) {
            reason = in.errorString();
            return false;
        }
        if (QFileInfo(m_target).isFile())
            return writeIntoFile(in, reason);
        QFile out(m_target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            reason = out.errorString();
            return false;
        }
        return copy(in, out, reason) && FileWrite::flush(out, reason);
    }

    // A plain file is opened without emptying it, and the disk space the document needs beyond
    // the old length is taken before any old byte is overwritten (the old bytes' blocks are the
    // file's already); then the document goes over the old content and the file is cut to it.
    bool writeIntoFile(QFile &in, QString &reason)
    {
        const int fd = ::open(QFile::encodeName(m_target).constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            reason = systemError(errno);
            return false;
        }
        QFile out;
        if (!out.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            reason = out.errorString();
            return false;
        }
        const qint64 oldSize = out.size();
        const qint64 newSize = in.size();
        if (newSize > oldSize) {
            const int error = ::posix_fallocate(fd, oldSize, newSize - oldSize);
            if (error != 0) {
                // What was taken before the disk ran out goes again; the old bytes lie before it.
                [[maybe_unused]] const int cut = ::ftruncate(fd, oldSize);
                reason = systemError(error);
                return false;
            }
        }
        if (!copy(in, out, reason))
            return false;
        if (::ftruncate(fd, newSize) != 0 || ::fsync(fd) != 0) {
            reason = systemError(errno);
            return false;
        }
        return true;
    }

    static bool copy(QFile &in, QFile &out, QString &reason)
    {
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(kCopyChunk);
            if (chunk.isEmpty()) {
                reason = in.errorString();
                return false;
            }
            if (!FileWrite::write(out, chunk, reason))
                return false;
        }
        return true;
    }

    // Qt's PDF printer keeps the reason of a write that failed to itself (a new page is only
    // refused after it); writing on at the end of the cut-off temporary meets the same full disk
    // or size limit, and the system says which.
    QString whyCutShort() const
    {
        QFile file(m_temporary);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return file.errorString();
        QString reason;
        if (!FileWrite::write(file, QByteArray(64 * 1024, '\0'), reason))
            return reason;
        return QStringLiteral("the printed document is incomplete.");
    }

    QPrinter &m_printer;
    QString m_name;      // as the printer had it
    QString m_target;    // the file it names, past any link
    Way m_way = Way::Printer;
    QString m_temporary; // the printer's output while it prints
    bool m_committed = false;
};

} // namespace

void ReportPrinter::preparePrinter(const LaidOutReport &report, QPrinter &printer)
{
    printer.setDocName(report.name);
    printer.setFullPage(true);
    const QSizeF paper = report.landscape ? report.pageSizeMm.transposed() : report.pageSizeMm;
    QPageLayout layout(QPageSize(paper, QPageSize::Millimeter),
                       report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, report.marginsMm,
                       QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    printer.setPageLayout(layout);
    printer.setFromTo(1, report.pageCount());
}

ReportOutcome ReportPrinter::print(const LaidOutReport &report, IPrintDialog &dialog, QPrinter &printer,
                                   QWidget *parent, IReportProgress *progress)
{
    if (report.pageCount() == 0)
        return ReportOutcome::failed(ReportStatus::Failed, QStringLiteral("The report has no page to print."));
    preparePrinter(report, printer);
    printer.setPrintRange(QPrinter::AllPages);
    if (!dialog.choosePrinter(printer, parent))
        return ReportOutcome::cancelled(QStringLiteral("Printing was cancelled."));
    return printPages(report, printer, progress);
}

ReportOutcome ReportPrinter::print(const LaidOutReport &report, IPrintDialog &dialog, QWidget *parent,
                                   IReportProgress *progress)
{
    QPrinter printer(QPrinter::HighResolution);
    return print(report, dialog, printer, parent, progress);
}

ReportOutcome ReportPrinter::printPages(const LaidOutReport &report, QPrinter &printer, IReportProgress *progress)
{
    ReportOutputOptions options;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        for (int p = printer.fromPage(); p <= qMax(printer.fromPage(), printer.toPage()); ++p)
            options.pages.append(p);
    } else if (printer.printRange() == QPrinter::CurrentPage && printer.fromPage() > 0) {
        options.pages.append(printer.fromPage());
    }
    const QList<int> pages = ReportOutput::pageIndexes(options, report.pageCount());
    if (pages.isEmpty())
        return ReportOutcome::failed(ReportStatus::Failed, QStringLiteral("The chosen pages are not in the report."));

    PrintFile file(printer);
    const QString notStarted = QStringLiteral("The printer \"%1\" could not be started.").arg(printer.printerName());
    ReportOutcome failure;
    if (!file.start(notStarted, failure))
        return failure;
    // Declared after the file: the painter has ended before the temporary is put in place or removed.
    QPainter painter;
    if (!painter.begin(&printer))
        return file.failed(notStarted);
    // The page's corner is the paper's corner: full-page mode, so margins are the report's own.
    const double perMm = printer.resolution() / 25.4;
    ProgressScope progressScope(progress, QStringLiteral("Printing %1").arg(report.name), int(pages.size()));
    QImage raster;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return file.failed(QStringLiteral("The printer stopped after page %1.").arg(pages[i - 1] + 1));
        }
        ReportPagePainter::paint(painter, report.pages[pages[i]], perMm, {}, &raster);
        if (!progressScope.advance(int(i + 1))) {
            printer.abort();
            return ReportOutcome::cancelled(QStringLiteral("Printing was cancelled."));
        }
    }
    if (!painter.end() || !file.complete())
        return file.failed(QStringLiteral("The printer could not finish the job."));
    QString reason;
    if (!file.commit(reason))
        return ReportOutcome::failed(ReportStatus::CannotWrite, ReportOutput::cannotWriteText(file.fileName(), reason));
    return ReportOutcome::done(file.fileName());
}

} // namespace q740
