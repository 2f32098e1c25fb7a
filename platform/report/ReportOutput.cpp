/*
 * Collects the steps that the report outputs share. chooseFile and exportDialog find the target
 * name, ask through IPrompt and let an options dialog edit a copy of the options. confirmReplace
 * asks before existing files are overwritten. saveFile writes the bytes through QSaveFile, so the
 * target is replaced only on commit. parsePageRange and pageIndexes turn a page selection into
 * sorted 1-based numbers or 0-based indexes. An empty file name is what each step returns to mean
 * cancel.
 */
#include "platform/report/ReportOutput.h"

#include "platform/AppFolders.h"
#include "platform/FileWrite.h"
#include "platform/IPrompt.h"
#include "platform/report/IReportOptionsDialog.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStringList>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

namespace q740 {

QString ReportOutput::chooseFile(const ReportOutputOptions &options, IPrompt &prompt, const QString &filter,
                                 const QString &suffix)
{
    // Without the dialog, the proposed name is used as it is; an empty result either way means
    // cancel.
    QString name = options.proposedName;
    if (options.showSaveDialog) {
        FileDialogRequest request;
        request.title = QStringLiteral("Save as");
        request.filter = filter;
        request.fileName = options.proposedName;
        request.defaultSuffix = suffix;
        name = prompt.saveFileName(request);
        if (name.isEmpty())
            return {};
    }
    if (name.isEmpty())
        return {};
    // The suffix is added only when the name has none: "report" becomes "report.pdf", while
    // "report.v2" keeps its own suffix.
    if (!suffix.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + suffix;
    return name;
}

bool ReportOutput::confirmReplace(const QStringList &files, IPrompt &prompt)
{
    // Each existing file is counted once; when none exists, nothing is asked.
    QStringList existing;
    for (const QString &file : files)
        if (QFileInfo::exists(file) && !existing.contains(file))
            existing << file;
    if (existing.isEmpty())
        return true;
    // One file gets the single-file question; several are listed together. Either way, No is the
    // default, and only Yes allows replacing.
    if (existing.size() == 1)
        return prompt.confirmReplace(existing.front(), PromptButton::No);
    const QString text = QStringLiteral("%1 files of this export already exist!\rDo you want to replace them?")
                             .arg(existing.size());
    return prompt.showList(text, PromptIcon::Warning, PromptButton::Yes | PromptButton::No, PromptButton::No,
                           existing)
           == PromptButton::Yes;
}

QString ReportOutput::exportDialog(ReportFormat format, int pageCount, ReportOutputOptions &options, IPrompt &prompt)
{
    const ReportFormatInfo info = ReportFormatInfo::of(format);
    const QString fileName = chooseFile(options, prompt, info.filter, info.suffix);
    if (fileName.isEmpty())
        return {};
    // The options dialog appears only after a save dialog. It edits a copy, so cancelling it
    // leaves the caller's options untouched and returns the empty name.
    if (options.showSaveDialog && options.optionsDialog) {
        ReportOutputOptions edited = options;
        if (!options.optionsDialog->edit(format, pageCount, edited))
            return {};
        options = edited;
    }
    return fileName;
}

QString ReportOutput::cannotWriteText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Cannot write \"%1\": %2").arg(fileName, reason);
}

void ReportOutput::protectIfPrivate(QFileDevice &file, const QString &fileName)
{
    // Files inside the user data folder are made readable and writable by their owner only.
    if (AppFolders::isInUserDataFolder(fileName))
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

ReportOutcome ReportOutput::cancelledExport()
{
    return ReportOutcome::cancelled(QStringLiteral("The export was cancelled; nothing was written."));
}

ReportOutcome ReportOutput::noPageOutcome()
{
    return ReportOutcome::failed(ReportStatus::Failed, QStringLiteral("The report has no page to write."));
}

ReportOutcome ReportOutput::saveFile(const QString &fileName, const QByteArray &bytes, const ReportOutputOptions &options)
{
    // QSaveFile writes to a temporary file; cancelWriting on a failed write leaves an existing
    // file of that name whole.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return ReportOutcome::failed(ReportStatus::CannotWrite, cannotWriteText(fileName, file.errorString()));
    protectIfPrivate(file, fileName);
    QString reason;
    if (!FileWrite::write(file, bytes, reason)) {
        file.cancelWriting();
        return ReportOutcome::failed(ReportStatus::CannotWrite, cannotWriteText(fileName, reason));
    }
    if (!FileWrite::commit(file, reason))
        return ReportOutcome::failed(ReportStatus::CannotWrite, cannotWriteText(fileName, reason));
    // The file is opened only after a successful commit; whether opening works does not change the
    // Done outcome.
    if (options.openAfterwards)
        openFile(fileName, options);
    return ReportOutcome::done(fileName);
}

std::optional<QList<int>> ReportOutput::parsePageRange(const QString &text, int pageCount)
{
    // Each comma-separated piece must be a number or a range of up to six digits; any piece that
    // fails, a 0 or a reversed range rejects the whole text.
    static const QRegularExpression part(QStringLiteral(R"(^\s*(\d{1,6})\s*(?:-\s*(\d{1,6})\s*)?$)"));
    if (text.trimmed().isEmpty())
        return std::nullopt;
    QList<int> pages;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = part.match(piece);
        if (!m.hasMatch())
            return std::nullopt;
        const int from = m.captured(1).toInt();
        const int to = m.captured(2).isEmpty() ? from : m.captured(2).toInt();
        if (from < 1 || to < from)
            return std::nullopt;
        // Pages past the count are dropped silently. With 6 pages, "3-5, 1, 9" gives 1, 3, 4, 5;
        // if no page is left, the text counts as invalid.
        for (int p = from; p <= qMin(to, pageCount); ++p)
            if (!pages.contains(p))
                pages.append(p);
    }
    if (pages.isEmpty())
        return std::nullopt;
    std::sort(pages.begin(), pages.end());
    return pages;
}

QList<int> ReportOutput::pageIndexes(const ReportOutputOptions &options, int pageCount)
{
    QList<int> indexes;
    // An empty selection means every page.
    if (options.pages.isEmpty()) {
        for (int i = 0; i < pageCount; ++i)
            indexes.append(i);
        return indexes;
    }
    // The 1-based numbers become 0-based indexes; out-of-range and repeated numbers are dropped.
    // With pages 3, 1, 3 and a count of 2, only index 0 remains.
    for (int p : options.pages)
        if (p >= 1 && p <= pageCount && !indexes.contains(p - 1))
            indexes.append(p - 1);
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

bool ReportOutput::openFile(const QString &fileName, const ReportOutputOptions &options)
{
    // An opener set in the options replaces the desktop's handling.
    if (options.fileOpener)
        return options.fileOpener(fileName);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
}

} // namespace q740
