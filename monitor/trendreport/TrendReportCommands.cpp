/*
 * Connects the trend report to the shared report commands and adds a CSV export of the stored
 * samples. The constructor hands the base class trendSetup and a producer that reads the window
 * state anew at each output. buildPage places the export page beside a Samples box whose button
 * calls CSVClick. CSVClick reads the loop state, sample count and writer from the TrendCsvSource
 * given by setCsvSource, and it turns the user's chosen name into a ".CSV" file name before any
 * replace check or write.
 */
#include "monitor/trendreport/TrendReportCommands.h"

#include "model/VarDriveState.h"
#include "monitor/ReportExportPage.h"
#include "monitor/trend/TrendRecordingCommands.h"
#include "platform/FileNameText.h"
#include "platform/IPrompt.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace q740 {

const QString TrendReportCommands::kExportHint = QStringLiteral("Select format to export trends.");
const QString TrendReportCommands::kMailHint =
    QStringLiteral("Click on create e-mail to send the report as a PDF attachment to recipient.");
const QString TrendReportCommands::kMailOpening = QStringLiteral("Opening e-mail client...");

namespace {

QString latin1(const char *text)
{
    return QLatin1String(text);
}

WindowReportCommands::Setup trendSetup()
{
    // The export options repeat TrendReport::exportOptions.
    WindowReportCommands::Setup setup{TrendReport::kProposedName, TrendReportCommands::kMailOpening, false};
    setup.exportOptions.pictureQuality = 95;
    setup.exportOptions.spreadsheetPageBreaks = true;
    setup.exportOptions.htmlFixedWidth = true;
    return setup;
}

// Where the extension of a name starts (its dot), or -1 when the file name has none.
qsizetype extensionStart(const QString &name)
{
    // A dot counts only after the last slash: "dir.x/file" has its dot at 3 and its slash at 5, so
    // this gives -1.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    return dot > slash ? dot : -1;
}

} // namespace

// The state function is called at every output, so the report shows the window as it stands at
// that moment; without a state function the report comes from a default state, whose null chart is
// then hidden.
TrendReportCommands::TrendReportCommands(std::function<TrendReportState()> state, IPrompt &prompt,
                                         IWaiter &waiter, IPrintDialog &printDialog, QWidget *owner)
    : WindowReportCommands(trendSetup(),
                           [state = std::move(state)] { return TrendReport::prepare(state ? state() : TrendReportState()); },
                           prompt, waiter, printDialog, owner)
    , m_prompt(prompt)
{
}

QWidget *TrendReportCommands::buildPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // attachPage hands the export page's clicks to the base commands.
    auto *reportPage = new ReportExportPage({kExportHint, kMailHint, false}, page);
    attachPage(reportPage);
    layout->addWidget(reportPage, 1);

    auto *samples = new QGroupBox(QStringLiteral("Samples"), page);
    auto *samplesLayout = new QVBoxLayout(samples);
    auto *hint = new QLabel(QStringLiteral("Save the stored samples as a CSV file."), samples);
    hint->setWordWrap(true);
    samplesLayout->addWidget(hint);
    m_csvButton = new QPushButton(QStringLiteral("CSV"), samples);
    m_csvButton->setObjectName(QStringLiteral("CSV"));
    m_csvButton->setAutoDefault(false);
    m_csvButton->setMinimumWidth(64);
    samplesLayout->addWidget(m_csvButton, 0, Qt::AlignLeft);
    samplesLayout->addStretch(1);
    // Level with the page's own group boxes.
    const QMargins inner = reportPage->layout()->contentsMargins();
    auto *column = new QVBoxLayout;
    // Copies the export page's top, right and bottom margins so the Samples box lines up with that
    // page's own group boxes.
    column->setContentsMargins(0, inner.top(), inner.right(), inner.bottom());
    column->addWidget(samples);
    layout->addLayout(column);
    // With this as the connection's context, the click stops reaching CSVClick once the commands
    // object is destroyed.
    connect(m_csvButton, &QPushButton::clicked, this, [this] { CSVClick(); });
    return page;
}

// The project's file name is proposed exactly as stored; its extension is corrected only after the
// dialog, by csvFileName.
QString TrendReportCommands::proposedCsvName()
{
    const ProjectState &project = projectState();
    if (!project.ProjectFileName.isEmpty())
        return project.ProjectFileName;
    const QString name = asFileName(project.CurrentProjectName);
    return name.isEmpty() ? latin1(TrendCsvText::DefaultName) : name;
}

// "data.csv" gives "data.CSV" and sets wrong, because the comparison is case-sensitive; "data"
// gives "data.CSV" and leaves wrong false.
QString TrendReportCommands::csvFileName(const QString &chosen, bool *wrong)
{
    const qsizetype dot = extensionStart(chosen);
    if (wrong)
        *wrong = dot >= 0 && chosen.mid(dot) != latin1(TrendCsvText::Extension);
    return (dot < 0 ? chosen : chosen.left(dot)) + latin1(TrendCsvText::Extension);
}

bool TrendReportCommands::CSVClick()
{
    // The checks run in this order: a running loop is refused before the sample count is read.
    if (m_csv.loopRunning && m_csv.loopRunning()) {
        m_prompt.warn(latin1(TrendCsvText::LoopRunning));
        return false;
    }
    // A missing count function is treated as having no data.
    if (!m_csv.sampleCount || m_csv.sampleCount() <= 0) {
        m_prompt.warn(latin1(TrendCsvText::NoData));
        return false;
    }
    FileDialogRequest request;
    request.title = latin1(TrendCsvText::Title);
    request.filter = latin1(TrendCsvText::Filter);
    request.fileName = proposedCsvName();
    const QString chosen = m_prompt.saveFileName(request);
    if (chosen.isEmpty())
        return false;
    bool wrong = false;
    const QString file = csvFileName(chosen, &wrong);
    // A different extension only triggers a warning; the save then goes on with the corrected
    // name.
    if (wrong)
        m_prompt.warn(latin1(TrendRecordingText::WrongExtension));
    // The existence check and the replace prompt use the corrected name, not the one the user
    // typed.
    if (QFileInfo::exists(file) && !m_prompt.confirmReplace(file))
        return false;
    // Without a writer, nothing is written and the result is false.
    return m_csv.write && m_csv.write(file);
}

} // namespace q740
