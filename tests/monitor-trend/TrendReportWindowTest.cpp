// The trend report from the trend recorder window offscreen, on the built-in tables: its buttons
// and menu items, the preview of the chart and signals as they stand, printing, each export
// (starting from high picture quality, spreadsheet page breaks and fixed-width HTML, the JPG at
// quality 95), failures
// shown with the export error, a replace answered No, the CSV command's refusals and rules, and
// the e-mail with the PDF alone.

#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/ColourSwatch.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/ReportExportPage.h"
#include "monitor/WindowReportTesting.h"
#include "monitor/stripchart/StripChart.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrenderReport.h"
#include "platform/IWaiter.h"
#include "platform/report/IReportOptionsDialog.h"
#include "platform/report/ReportPreviewDialog.h"
#include "session/DriveSession.h"
#include "support/FreshSharedState.h"
#include "support/IdleLoop.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>

#include <optional>

namespace q740::test {
namespace {

// Takes the options each export starts from, and changes nothing.
class RecordingOptionsDialog : public IReportOptionsDialog
{
public:
    // Records the format and the options as they arrive and returns true, so the export goes on
    // with them unchanged. The int argument is ignored.
    bool edit(ReportFormat format, int, ReportOutputOptions &options) override
    {
        offered.append({format, options});
        return true;
    }
    QList<QPair<ReportFormat, ReportOutputOptions>> offered;
};

// The first value of a JPEG's first quantisation table: 2 at quality 95, 3 at 90 (the standard
// luminance table scaled as libjpeg scales it).
int firstQuantisationValue(const QByteArray &jpeg)
{
    // The explicit length 2 keeps both bytes of the quantisation-table marker in the search
    // pattern. The function returns -1 when there is no such marker, or when the byte at marker +
    // 5 lies beyond the data.
    const qsizetype marker = jpeg.indexOf(QByteArray("\xFF\xDB", 2));
    if (marker < 0 || marker + 5 >= jpeg.size())
        return -1;
    // Marker, length (2), precision and table id (1), then the 64 values in zigzag order.
    return quint8(jpeg.at(marker + 5));
}

// The members are declared so that session is built after the waiter and prompt it takes. The
// window is built only after the tables and units are initialised, and it records into a private
// temporary folder.
class TrendReportWindow : public ::testing::Test, protected FreshSharedState
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString();
        InitializeMonitoringUnits(units);
        ASSERT_TRUE(m_dir.isValid());
        window = std::make_unique<TTrender>(session, prompt, waiter, settings, printDialog, units.Oscil);
        window->setRecordingFolder(m_dir.path());
        MonitorHooks hooks;
        // The hook captures this and reads reportInfo each time it is called, so a test can change
        // the info text before the report is prepared.
        hooks.ReportInfoText = [this] { return reportInfo; };
        window->setHooks(hooks);
        window->show();
        // outputs holds the window's report commands, so it is built after the window, and
        // TearDown destroys it first.
        outputs = std::make_unique<WindowReportOutputs>(commands(), prompt, printDialog);
    }
    void TearDown() override
    {
        outputs.reset();
        window.reset();
    }
    template <typename T> T *child(const char *name) { return window->findChild<T *>(QString::fromLatin1(name)); }
    WindowReportCommands &commands() { return window->reportCommands().commands(); }
    TrendCsvCommand &csv() { return window->reportCommands().csv(); }
    TrenderLayout &ui() { return window->controls(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // Two samples in the CSV ring.
    void storeSamples()
    {
        TrendValues values{};
        values[0] = Currency::fromRaw(123450);
        values[1] = Currency::fromRaw(-5000);
        window->csvRing().AppendCsvSample(values, QDateTime(QDate(2026, 3, 14), QTime(14, 3, 7, 250)));
        window->csvRing().AppendCsvSample(values, QDateTime(QDate(2026, 3, 14), QTime(14, 3, 7, 350)));
    }

    MemorySettingsStore settings;
    ScriptedPrompt prompt;
    EventLoopWaiter waiter;
    ScriptedPrintDialog printDialog;
    MonitoringUnitsState units;
    DriveSession session{waiter, prompt};
    QString reportInfo = QStringLiteral("Commissioning run\nPump 2");
    std::unique_ptr<WindowReportOutputs> outputs;
    std::unique_ptr<TTrender> window;

private:
    QTemporaryDir m_dir;
};

TEST_F(TrendReportWindow, ItsCommandsAreOfferedAndTheExportPageHasNoMailFields)
{
    // Every command button must exist and be enabled; the message names the first one that fails,
    // or says "missing".
    for (QPushButton *b : {ui().Print1, ui().Preview, ui().DemoMode, ui().PDF, ui().XLS, ui().RTF, ui().HTML, ui().JPG,
                           ui().GIF, ui().BMP, ui().TIFF, ui().CSV, ui().CreateMail})
        ASSERT_TRUE(b && b->isEnabled()) << (b ? b->objectName().toStdString() : std::string("missing"));
    EXPECT_EQ(ui().HTML->text(), QStringLiteral("HTM"));
    EXPECT_EQ(ui().DemoMode->text(), QStringLiteral("Demo On/Off"));
    EXPECT_EQ(child<QLabel>("MAILSTAT")->text(), QStringLiteral("-"));
    EXPECT_EQ(child<QLineEdit>("EmailFormAddr"), nullptr);
    QStringList hints;
    for (const QLabel *label : ui().cxTabSheet6->findChildren<QLabel *>())
        hints << label->text();
    EXPECT_TRUE(hints.contains(QStringLiteral("Select format to export trends.")));
    EXPECT_TRUE(hints.contains(QStringLiteral("Click on create e-mail to send the report as a PDF attachment to recipient.")));
    // ScanNetwork1 passes whether or not it is enabled; every other listed action must be enabled.
    for (QAction *action : {ui().PrintPreview1, ui().Print2, ui().MenuItem2, ui().ScanNetwork1})
        EXPECT_TRUE(action->isEnabled() || action == ui().ScanNetwork1) << action->text().toStdString();
    EXPECT_EQ(ui().Print2->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(ui().MenuItem2->shortcut(), QKeySequence(Qt::ALT | Qt::Key_D));
    // The Export menu item only switches the page control to the export page.
    ui().Export1->trigger();
    EXPECT_EQ(ui().MainPageControl->currentWidget(), ui().cxTabSheet6);
}

TEST_F(TrendReportWindow, ThePreviewShowsTheChartAndSignalsAsTheyStand)
{
    // Demo mode is switched on and given five ticks so the chart has data. The preview callback
    // runs instead of showing the dialog and records the page count and page 0's texts joined with
    // '|'. The final DemoModeClick switches the demonstration off again.
    window->reportCommands().demo().DemoModeClick();
    for (int tick = 0; tick < 5; ++tick)
        window->reportCommands().demo().DemoTimerTimer();
    QString texts;
    int pages = 0;
    QImage chart;
    commands().setRunPreview([&](ReportPreviewDialog &preview) {
        pages = preview.pageCount();
        texts = preview.report().pages[0].texts().join(QLatin1Char('|'));
    });
    ui().Preview->click();
    EXPECT_EQ(pages, 1);
    for (const QString &expected : {QStringLiteral("Trend Report"), QStringLiteral("Trend Chart"), QStringLiteral("DEMO MODE"),
                                    QStringLiteral("Commissioning run"), QStringLiteral("Pump 2"), ui().Signal[0]->currentText(),
                                    ui().Signal[2]->currentText()})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString() << " in " << texts.toStdString();
    // Not in cursor mode: the read-outs are not printed.
    EXPECT_FALSE(texts.contains(ui().SC[0]->text())) << ui().SC[0]->text().toStdString();
    // The chart picture went through its file in the private temporary folder.
    const QString picture = QDir(programOptions().TempFolder).filePath(QStringLiteral("TRDCHART.PNG"));
    ASSERT_TRUE(chart.load(picture));
    EXPECT_EQ(chart.size(), QSize(750, 275));
    // The state read back afterwards holds a 750 by 275 chart, slot 1's colour taken from its
    // swatch, and the hook's text split at its line break.
    const TrendReportState state = window->reportCommands().reportState();
    EXPECT_EQ(state.Chart.size(), QSize(750, 275));
    EXPECT_EQ(state.Slots[0].Colour, ui().SIGCOLOR[0]->colour());
    EXPECT_EQ(state.Header.InfoLines, (QStringList{QStringLiteral("Commissioning run"), QStringLiteral("Pump 2")}));
    // Neither the preview nor the chart's file produced any message.
    EXPECT_TRUE(prompt.shown().isEmpty());
    window->reportCommands().demo().DemoModeClick();
}

TEST_F(TrendReportWindow, TheCursorReadOutsArePrintedInCursorMode)
{
    // Demo mode is switched on, ticked once and switched off, which leaves data on the chart and
    // no demonstration running. Putting the strip chart into cursor mode is what sets CursorMode
    // in the report state.
    window->reportCommands().demo().DemoModeClick();
    window->reportCommands().demo().DemoTimerTimer();
    window->reportCommands().demo().DemoModeClick();
    ui().OSC1->model().setMode(StripChartMode::Cursor);
    const TrendReportState state = window->reportCommands().reportState();
    ASSERT_TRUE(state.CursorMode);
    const ReportDocument doc = commands().prepareReport();
    QString printed;
    ReportDocument copy = doc;
    copy.forEachItem(QStringLiteral("fmvSgnl1_CursValu"), Qt::CaseSensitive, [&](ReportItem &item) { printed = item.text; });
    // The prepared report's first read-out object must carry exactly the text of the window's
    // SC[0] label, and that text must not be empty.
    EXPECT_EQ(printed, ui().SC[0]->text());
    EXPECT_FALSE(printed.isEmpty());
}

TEST_F(TrendReportWindow, PrintCancelledPrintsNothingThenPrints)
{
    outputs->expectPrintCancelledThenPrinted(QStringLiteral("Trend Report"));
}

TEST_F(TrendReportWindow, PrintButtonAndMenuItemOpenThePrintDialog)
{
    // Two cancels are scripted, because both the button and the menu item open the print dialog.
    printDialog.expectCancel().expectCancel();
    ui().Print1->click();
    ui().Print2->trigger();
    EXPECT_EQ(printDialog.shown(), 2);
    EXPECT_TRUE(prompt.shown().isEmpty());
}

// Runs once for each format that ReportFormatInfo::all lists, and each instance is named after the
// format's suffix.
class TrendReportExport : public TrendReportWindow, public ::testing::WithParamInterface<ReportFormat>
{
};

TEST_P(TrendReportExport, WritesAFileOfItsKindUnderTheProposedName)
{
    outputs->expectExportWrites(GetParam(), QStringLiteral("Q740PROJECT Trend"));
}

TEST_P(TrendReportExport, StartsFromTheTrendRecordersOptions)
{
    RecordingOptionsDialog options;
    commands().setOptionsDialog(&options);
    const QString target = outputs->out(QStringLiteral("Options.") + ReportFormatInfo::of(GetParam()).suffix);
    prompt.expectFile(target);
    EXPECT_TRUE(commands().exportClick(GetParam()).ok());
    // edit is called exactly once per export. It receives picture quality 95, spreadsheet page
    // breaks and fixed-width HTML as the starting options.
    ASSERT_EQ(options.offered.size(), 1);
    EXPECT_EQ(options.offered[0].first, GetParam());
    EXPECT_EQ(options.offered[0].second.pictureQuality, 95);
    EXPECT_TRUE(options.offered[0].second.spreadsheetPageBreaks);
    EXPECT_TRUE(options.offered[0].second.htmlFixedWidth);
}

TEST_P(TrendReportExport, AnUnwritableFolderShowsTheExportErrorAndWritesNothing)
{
    outputs->expectUnwritableFolderSaysSo(GetParam());
}

TEST_P(TrendReportExport, AFailedWriteShowsTheErrorAndKeepsTheOlderFile)
{
    outputs->expectFailedWriteKeepsTheOlderFile(GetParam());
}

TEST_P(TrendReportExport, ReplaceAnsweredNoKeepsTheOlderFile)
{
    // The file dialog returns a file that already exists, and the replace question is answered No.
    // The export reports failure, shows exactly one warning, leaves the older contents in place
    // and writes no other file.
    const QString older = outputs->olderFile(QStringLiteral("Report.") + ReportFormatInfo::of(GetParam()).suffix);
    prompt.expectFile(older);
    prompt.expect(QStringLiteral(" already exists!"), PromptButton::No);
    const ReportOutcome outcome = commands().exportClick(GetParam());
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::Warning);
    EXPECT_EQ(fileContents(older), QByteArray(WindowReportOutputs::kOlderContents));
    EXPECT_EQ(outputs->written(), QStringList{QFileInfo(older).fileName()});
}

INSTANTIATE_TEST_SUITE_P(Formats, TrendReportExport, ::testing::ValuesIn(ReportFormatInfo::all()),
                         [](const auto &info) { return ReportFormatInfo::of(info.param).suffix.toStdString(); });

TEST_F(TrendReportWindow, JpgIsWrittenAtQuality95)
{
    prompt.expectFile(outputs->out(QStringLiteral("q.jpg")));
    ASSERT_TRUE(commands().JPGClick().ok());
    // Quality is read from the bytes of the written file, not from the options, so the check
    // covers what the export really produced.
    EXPECT_EQ(firstQuantisationValue(fileContents(outputs->out(QStringLiteral("q.jpg")))), 2);
}

TEST_F(TrendReportWindow, TheMailCarriesThePdfAloneAndSaysSo)
{
    // MailServices is set up on the outputs folder for the whole test, so the mail steps below use
    // it.
    MailServices mail(outputs->folder());
    expectMailCarriesThePdfAlone(*outputs, mail, ui().CreateMail, child<QLabel>("MAILSTAT"), QStringLiteral("Q740PROJECT Trend.pdf"),
                                 QStringLiteral("Trend Report"), QStringLiteral("Opening e-mail client..."));
}

TEST_F(TrendReportWindow, PdfExportsOpenTheirFileAfterTheFirstMail)
{
    MailServices mail(outputs->folder());
    outputs->expectPdfExportsOpenAfterTheMail();
}

// ---- CSV ---------------------------------------------------------------------------------------

struct CsvRefusal
{
    // running decides whether a Trend idle loop is alive during the click, and samples decides
    // whether the ring holds data.
    const char *name;
    bool running;
    bool samples;
    const char *message;
};

class TrendReportCsvRefusal : public TrendReportWindow, public ::testing::WithParamInterface<CsvRefusal>
{
};

TEST_P(TrendReportCsvRefusal, WarnsAndAsksForNoFile)
{
    // The optional keeps the idle loop alive until the test ends, so the recorder counts as
    // running throughout CSVClick.
    std::optional<IdleLoop> run;
    if (GetParam().running)
        run.emplace(session.Scheduler(), LineScheduler::LoopKind::Trend);
    if (GetParam().samples)
        storeSamples();
    prompt.expect(QLatin1String(GetParam().message));
    EXPECT_FALSE(csv().CSVClick());
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, QLatin1String(GetParam().message));
    EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::Warning);
    EXPECT_TRUE(prompt.fileDialogs().isEmpty());
}

// A running recorder is refused with "Stop Trend Recorder first..." even when data is stored. Only
// a stopped recorder with an empty ring gives "No data available." No case opens a file dialog.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrendReportCsvRefusal,
    ::testing::Values(CsvRefusal{"running_with_data", true, true, "Stop Trend Recorder first to save data."},
                      CsvRefusal{"running_empty", true, false, "Stop Trend Recorder first to save data."},
                      CsvRefusal{"empty_ring", false, false, "No data available."}),
    [](const ::testing::TestParamInfo<CsvRefusal> &info) { return std::string(info.param.name); });

// chosen is the name the file dialog returns, warns says whether the extension warning is
// expected, and written is the file that must appear.
struct CsvName
{
    const char *name;
    const char *chosen; // in the temporary folder
    bool warns;
    const char *written;
};

class TrendReportCsvName : public TrendReportWindow, public ::testing::WithParamInterface<CsvName>
{
};

TEST_P(TrendReportCsvName, PutsTheCsvExtensionInPlace)
{
    storeSamples();
    prompt.expectFile(file(QLatin1String(GetParam().chosen)));
    if (GetParam().warns)
        prompt.expect(QStringLiteral("The Extension specified does not match the trend recorder's file extension"));
    EXPECT_TRUE(csv().CSVClick());
    EXPECT_EQ(prompt.shown().size(), GetParam().warns ? 1 : 0);
    // Splitting on CRLF leaves five parts, because the last row also ends with CRLF.
    const QStringList lines = QString::fromLatin1(fileContents(file(QLatin1String(GetParam().written))))
                                  .split(QStringLiteral("\r\n"));
    // The header, the empty line, two rows and what follows the last line end.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Time,S1 : ") + ui().Signal[0]->currentText())) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QString());
    // Time is written as hh:mm:ss:zzz, with a colon before the milliseconds. Each of the six
    // values is right-aligned to width 8 with two decimals.
    EXPECT_EQ(lines[2], QStringLiteral("14:03:07:250,   12.35,   -0.50,    0.00,    0.00,    0.00,    0.00"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("14:03:07:350,")));
    EXPECT_EQ(lines[4], QString());
}

// "x.csv" warns yet still writes x.CSV, so the extension is compared case-sensitively. A missing
// extension gets .CSV without a warning, and any other extension is replaced by .CSV after the
// warning.
INSTANTIATE_TEST_SUITE_P(Names, TrendReportCsvName,
                         ::testing::Values(CsvName{"lower_case_csv", "x.csv", true, "x.CSV"},
                                           CsvName{"upper_case_csv", "x.CSV", false, "x.CSV"},
                                           CsvName{"no_extension", "x", false, "x.CSV"},
                                           CsvName{"other_extension", "x.Q7O", true, "x.CSV"}),
                         [](const ::testing::TestParamInfo<CsvName> &info) { return std::string(info.param.name); });

TEST_F(TrendReportWindow, CsvProposesTheProjectFileAndWritesBesideIt)
{
    storeSamples();
    // The project file is proposed as it stands, so its .Q740Proj extension triggers the mismatch
    // warning, and the CSV is written beside it as plant.CSV. The title's trailing space and the
    // pipe-separated filter are checked exactly.
    projectState().ProjectFileName = file(QStringLiteral("plant.Q740Proj"));
    prompt.expectFile(projectState().ProjectFileName);
    prompt.expect(QStringLiteral("The Extension specified does not match"));
    ui().CSV->click();
    ASSERT_EQ(prompt.fileDialogs().size(), 1);
    EXPECT_EQ(prompt.fileDialogs()[0].title, QStringLiteral("Save CSV "));
    EXPECT_EQ(prompt.fileDialogs()[0].filter, QStringLiteral("Q740 Trend Recorder Files (*.CSV)|*.CSV|"));
    EXPECT_EQ(prompt.fileDialogs()[0].fileName, file(QStringLiteral("plant.Q740Proj")));
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("plant.CSV"))));
}

TEST_F(TrendReportWindow, CsvProposesTheProjectNameThenTheDefault)
{
    storeSamples();
    // The proposal turns "/" into "_" and adds no extension; an empty project name falls back to
    // Q740PROJECT.CSV. Answering the file dialog with an empty name cancels, so CSVClick returns
    // false.
    projectState().CurrentProjectName = QStringLiteral("Line 3/Pump");
    prompt.expectFile(QString());
    EXPECT_FALSE(csv().CSVClick());
    projectState().CurrentProjectName.clear();
    prompt.expectFile(QString());
    EXPECT_FALSE(csv().CSVClick());
    ASSERT_EQ(prompt.fileDialogs().size(), 2);
    EXPECT_EQ(prompt.fileDialogs()[0].fileName, QStringLiteral("Line 3_Pump"));
    EXPECT_EQ(prompt.fileDialogs()[1].fileName, QStringLiteral("Q740PROJECT.CSV"));
    // Cancelled: nothing said, nothing written.
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_F(TrendReportWindow, CsvAsksBeforeReplacingAFile)
{
    storeSamples();
    const QString target = file(QStringLiteral("old.CSV"));
    {
        QFile older(target);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("older");
    }
    // The replace question is the full path plus " already exists!\rDo you want to replace it?".
    // No keeps "older" on disk, and a second click answered Yes overwrites the file with a CSV
    // that starts with the "Time," header.
    prompt.expectFile(target).expect(QStringLiteral(" already exists!"), PromptButton::No);
    EXPECT_FALSE(csv().CSVClick());
    EXPECT_EQ(fileContents(target), QByteArray("older"));
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, target + QStringLiteral(" already exists!\rDo you want to replace it?"));
    EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::Warning);
    prompt.expectFile(target).expect(QStringLiteral(" already exists!"), PromptButton::Yes);
    EXPECT_TRUE(csv().CSVClick());
    EXPECT_TRUE(fileContents(target).startsWith("Time,"));
}

} // namespace
} // namespace q740::test
