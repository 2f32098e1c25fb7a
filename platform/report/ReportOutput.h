#pragma once

#include "platform/report/ReportFormat.h"
#include "platform/report/ReportOutcome.h"

#include <QFileDevice>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace q740 {

class IPrompt;
class IReportOptionsDialog;


// Progress of a long output, one step per page. advance() returns false once the user cancelled.
class IReportProgress
{
public:
    virtual ~IReportProgress() = default;
    virtual void begin(const QString &label, int steps) = 0;
    virtual bool advance(int done) = 0;
    virtual void end() = 0;
};

// What a caller asks of an output; one set for the PDF and every export format.
struct ReportOutputOptions
{
    bool showSaveDialog = true;
    // The name the save dialog proposes, or, without the dialog, the file that is written.
    QString proposedName;
    // Our own question before replacing existing files (the save dialog asks nothing): once for
    // all the files an export writes, after its options are chosen.
    bool askOverwrite = false;
    // Open the written file with the desktop's viewer afterwards.
    bool openAfterwards = false;
    // Stand-ins for what a test cannot let happen for real: opening the written file in the
    // desktop's viewer (null: the desktop's), and asking which picture formats the image writer can
    // write (null: the image writer's own list).
    std::function<bool(const QString &fileName)> fileOpener;
    std::function<QList<QByteArray>()> imageFormats;
    QList<int> pages; // 1-based page numbers to write; empty: every page
    int pictureQuality = 90;
    int pictureDpi = 150;
    bool spreadsheetPageBreaks = false; // page breaks and the layout's empty lines between pages
    bool htmlFixedWidth = false;        // column widths in pixels from the page width
    IReportProgress *progress = nullptr;
    // With the save dialog: the format's options step after it (none when null).
    IReportOptionsDialog *optionsDialog = nullptr;
};

// The steps every output shares: choosing the target file, the page range and opening the result.
class ReportOutput
{
public:
    // The file to write: from the save dialog (filter in the prompt service's form, suffix without
    // its dot, added when the chosen name has no suffix) or the proposed name. Empty when the user
    // cancelled.
    static QString chooseFile(const ReportOutputOptions &options, IPrompt &prompt, const QString &filter,
                              const QString &suffix);
    // The export dialog every format shares: the file (as chooseFile), then the format's options
    // when the caller shows the dialog and gave an options step. Empty when the user cancelled;
    // options then stay as they were.
    static QString exportDialog(ReportFormat format, int pageCount, ReportOutputOptions &options, IPrompt &prompt);
    // Writes a whole file through a temporary beside it, then opens it when the options ask.
    static ReportOutcome saveFile(const QString &fileName, const QByteArray &bytes, const ReportOutputOptions &options);
    static QString cannotWriteText(const QString &fileName, const QString &reason);
    // An open file that lands in the user's data folder (a mail attachment) is readable by its
    // owner only; set on the temporary before any byte is written, the rename keeps it.
    static void protectIfPrivate(QFileDevice &file, const QString &fileName);
    static ReportOutcome cancelledExport();
    static ReportOutcome noPageOutcome();
    // "1-3,5" -> {1, 2, 3, 5}; pages beyond pageCount are dropped; nullopt when the text is empty,
    // malformed or names no page of the report.
    static std::optional<QList<int>> parsePageRange(const QString &text, int pageCount);
    // 0-based indexes of the pages to write under the options.
    static QList<int> pageIndexes(const ReportOutputOptions &options, int pageCount);
    // Opens a written file with the desktop's viewer, or with the options' stand-in.
    static bool openFile(const QString &fileName, const ReportOutputOptions &options);

    // Asks once whether to replace those of files that exist already: true when none does or the
    // user said Yes.
    static bool confirmReplace(const QStringList &files, IPrompt &prompt);
};

} // namespace q740
