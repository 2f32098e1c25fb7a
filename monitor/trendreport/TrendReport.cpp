/*
 * Builds the trend report's single Letter page and the values filled into it before each output.
 * TrendReportPage lays out named items in the title band, and TrendReportBeforePrint addresses
 * those same items by name through numbered, so the two must build identical names for every
 * signal slot. prepare joins them into the document each output lays out. commandTexts and
 * exportOptions supply the command texts and the export settings.
 */
#include "monitor/trendreport/TrendReport.h"

#include "monitor/WindowReportPage.h"

namespace q740 {

const QString TrendReport::kName = QStringLiteral("Monitor Report");
const QString TrendReport::kTitle = QStringLiteral("Trend Report");
const QString TrendReport::kProposedName = QStringLiteral("Q740PROJECT Trend");
const QString TrendReport::kChartFile = QStringLiteral("TRDCHART.PNG");
const QSize TrendReport::kChartSize(750, 275);

WindowReportTexts TrendReport::commandTexts()
{
    // The export, mail and opening texts here are the same strings as TrendReportCommands'
    // kExportHint, kMailHint and kMailOpening.
    return {kProposedName,
            QStringLiteral("Preview the trend report"),
            QStringLiteral("Print the trend report"),
            QStringLiteral("Select format to export trends."),
            QStringLiteral("Click on create e-mail to send the report as a PDF attachment to recipient."),
            QStringLiteral("Opening e-mail client..."),
            false};
}

// trendSetup in TrendReportCommands sets these same three values on its own, so the two have to be
// kept alike.
ReportOutputOptions TrendReport::exportOptions()
{
    ReportOutputOptions options;
    options.pictureQuality = 95;
    options.spreadsheetPageBreaks = true;
    options.htmlFixedWidth = true;
    return options;
}

namespace {

// The swatches are grey until the fill gives them the signals' colours.
const QColor kTemplateGrey(0xC0, 0xC0, 0xC0);

// Pads n with leading zeros to width: numbered("NODE", 3, 2) gives "NODE03" and numbered("SIG", 2,
// 1, "COLOR") gives "SIG2COLOR".
QString numbered(const char *stem, int n, int width = 1, const char *suffix = "")
{
    return QString::fromLatin1(stem) + QString::number(n).rightJustified(width, QLatin1Char('0'))
           + QString::fromLatin1(suffix);
}

// A cell of the signal table: a line under it, its text centred on the line.
ReportItem cell(const QString &name, const QRectF &frame, const QString &content = {}, bool bold = false)
{
    ReportItem item = WindowReportPage::text(name, frame, content, bold);
    item.frameLines = Qt::BottomEdge;
    item.frameColor = QColor(0x90, 0x90, 0x90);
    item.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    item.paddingMm = 1.0;
    item.wordWrap = false;
    return item;
}

} // namespace

// Every item goes into the title band; positions and sizes are in millimetres from the band's top
// left corner.
ReportDocument TrendReport::TrendReportPage()
{
    ReportDocument doc = WindowReportPage::letter(kName);
    const double width = doc.page.printableRectMm().width();

    doc.title.name = QStringLiteral("ReportTitle1");
    QList<ReportItem> &items = doc.title.items;
    const double left = 0;
    const double right = width;
    // The chart heading starts 2 mm below the line addHeading reports as the heading's bottom.
    double y = WindowReportPage::addHeading(items, kTitle, left, right, 0) + 2;

    // The chart over the page's width, its height from the picture's shape.
    items << WindowReportPage::text(QStringLiteral("ChartHeading"), QRectF(left, y, 80, 6),
                                    QStringLiteral("<u>Trend Chart</u>"), true);
    y += 7;
    // Keeps the picture's 750 by 275 shape: a printable width of 190 mm, for example, gives 190 *
    // 275 / 750 ≈ 69.7 mm.
    const double chartHeight = (right - left) * kChartSize.height() / kChartSize.width();
    ReportItem chart = ReportItem::pictureItem(QStringLiteral("CHART01"), QRectF(left, y, right - left, chartHeight));
    chart.frameLines = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    items << chart;
    y += chartHeight + 6;

    // The signals: number, colour, signal, the value under the cursor; the node column stays
    // hidden.
    const double row = 8;
    // The columns start 0, 9, 23, 115 and 167 mm from the left; the node column takes whatever
    // remains up to the right edge.
    const double numberX = left;
    const double swatchX = numberX + 9;
    const double signalX = swatchX + 14;
    const double valueX = signalX + 92;
    const double nodeX = valueX + 52;
    // The "Trend Signals" heading spans the number, swatch and signal columns together.
    items << cell(QStringLiteral("SignalHeading"), QRectF(numberX, y, valueX - numberX, row),
                  QStringLiteral("Trend Signals"), true)
          << cell(QStringLiteral("CursorHeading"), QRectF(valueX, y, nodeX - valueX, row),
                  QStringLiteral("Cursor Value"), true);
    ReportItem nodeHeading = cell(QStringLiteral("NodeHeading"), QRectF(nodeX, y, right - nodeX, row),
                                  QStringLiteral("Network Node"), true);
    nodeHeading.visible = false;
    items << nodeHeading;
    for (int n = 1; n <= kTrendSignalCount; ++n) {
        // Row n lies n rows of 8 mm below the headings, so slot 1 sits directly under them.
        const double top = y + row * n;
        items << cell(numbered("SignalNumber", n), QRectF(numberX, top, swatchX - numberX, row),
                      QString::number(n) + QLatin1Char(':'), true);
        // The swatch is inset 1 mm from its column's left side and 2 mm from the row's top and
        // bottom.
        ReportItem swatch = ReportItem::rectangleItem(numbered("SIG", n, 1, "COLOR"),
                                                      QRectF(swatchX + 1, top + 2, 10, row - 4), kTemplateGrey);
        swatch.frameLines = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
        items << swatch;
        items << cell(numbered("SIGNAL", n), QRectF(signalX, top, valueX - signalX, row))
              << cell(numbered("fmvSgnl", n, 1, "_CursValu"), QRectF(valueX, top, nodeX - valueX, row));
        ReportItem node = cell(numbered("NODE", n, 2), QRectF(nodeX, top, right - nodeX, row));
        node.visible = false;
        items << node;
    }
    // The band ends 2 mm below the sixth signal row: the headings plus six rows make seven rows of
    // 8 mm below y.
    doc.title.heightMm = y + row * (kTrendSignalCount + 1) + 2;
    return doc;
}

// An empty text gives no lines at all, not a single empty line.
QStringList TrendReport::reportInfoLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString plain = text;
    // Carriage return plus line feed is replaced first so it counts as one break; "a\r\nb\n"
    // becomes "a\nb\n", which splits into "a", "b" and "", and the trailing empty entry is then
    // dropped.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = plain.split(QLatin1Char('\n'));
    if (plain.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

// Every name set here has to match one built by TrendReportPage.
ReportFill TrendReport::TrendReportBeforePrint(const TrendReportState &state)
{
    ReportFill fill;
    for (int n = 1; n <= kTrendSignalCount; ++n) {
        const TrendReportSlot &slot = state.Slots[std::size_t(n - 1)];
        fill.setText(numbered("SIGNAL", n), slot.Signal);
        // An invalid colour leaves the swatch in the page's template grey.
        if (slot.Colour.isValid())
            fill.setFillColour(numbered("SIG", n, 1, "COLOR"), slot.Colour);
        // Out of cursor mode the read-outs are the newest values, not the ones the report names.
        if (state.CursorMode)
            fill.setText(numbered("fmvSgnl", n, 1, "_CursValu"), slot.CursorValue);
        // Outside multi-drop mode the node text is cleared; the node cell is hidden in both modes.
        fill.setText(numbered("NODE", n, 2), state.MultiDrop ? slot.Node : QString());
        fill.setVisible(numbered("NODE", n, 2), false);
    }
    fill.setPicture(QStringLiteral("CHART01"), state.Chart);
    // A null picture hides the chart frame instead of printing it empty.
    fill.setVisible(QStringLiteral("CHART01"), !state.Chart.isNull());
    fill.setHeader(state.Header, ReportFill::InfoLineBreaks::AfterEach);
    return fill;
}

// Each call starts from a fresh page, so values filled for one output never carry over into the
// next.
ReportDocument TrendReport::prepare(const TrendReportState &state)
{
    ReportDocument doc = TrendReportPage();
    TrendReportBeforePrint(state).applyTo(doc);
    return doc;
}

} // namespace q740
