/*
 * Describes the monitor report page and fills it from the panel's state. MONREPORT lays out a
 * framed title band holding a heading and a table with a heading row and four meter rows.
 * MONREPORTBeforePrint turns a MonitorReportState into texts, visibility and the header. prepare
 * applies that fill to a freshly built layout, so no output keeps the texts of an earlier state.
 */
#include "monitor/panel/MonitorReport.h"

#include "foundation/instruments/InstrumentText.h"
#include "monitor/WindowReportPage.h"

namespace q740 {

const QString MonitorReport::kName = QStringLiteral("Monitor Report");
const QString MonitorReport::kProposedName = QStringLiteral("Q740PROJECT Monitor");

WindowReportTexts MonitorReport::commandTexts()
{
    return {kProposedName,
            QStringLiteral("Monitor Report Preview"),
            QStringLiteral("Print Monitor Report"),
            QStringLiteral("Select format to export monitor status."),
            QStringLiteral("Click on create e-mail to send the report as a PDF attachment to recipient."),
            QStringLiteral("Opening e-mail client..."),
            true};
}

namespace {

// A cell of the meter table: framed all round, its text centred on the line.
ReportItem cell(const QString &name, const QRectF &frame, const QString &content = {}, bool bold = false)
{
    ReportItem item = WindowReportPage::text(name, frame, content, bold);
    item.frameLines = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    item.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    item.paddingMm = 1.5;
    item.wordWrap = false;
    return item;
}

QString numbered(const char *stem, int n, int width = 1)
{
    // The number is zero-padded to width: numbered("NODE", 3, 2) gives "NODE03", and
    // numbered("VAL", 1) gives "VAL1".
    return QString::fromLatin1(stem) + QString::number(n).rightJustified(width, QLatin1Char('0'));
}

} // namespace

ReportDocument MonitorReport::MONREPORT()
{
    ReportDocument doc = WindowReportPage::letter(kName);
    // Every horizontal position below is derived from this printable width in millimetres.
    const double width = doc.page.printableRectMm().width();

    doc.title.name = QStringLiteral("ReportTitle1");
    doc.title.heightMm = 96;
    QList<ReportItem> &items = doc.title.items;
    // The frame is 94 mm tall inside the 96 mm band, leaving 2 mm below it.
    ReportItem frame = ReportItem::rectangleItem(QStringLiteral("TitleFrame"), QRectF(0, 0, width, 94), QColor());
    frame.frameLines = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    frame.frameWidthMm = 0.4;
    items << frame;
    const double inner = 4;
    WindowReportPage::addHeading(items, kName, inner, width - inner, 3);

    // The meters: a heading row, then one row a meter.
    const double top = 50;
    const double row = 8;
    // The column edges are 4, 28, 112 and 156 mm, and the node column runs to width - 4. That
    // gives widths of 24, 84 and 44 mm for the label, signal and value columns.
    const double signalX = inner + 24;
    const double valueX = signalX + 84;
    const double nodeX = valueX + 44;
    const double right = width - inner;
    items << cell(QStringLiteral("SignalHeading"), QRectF(inner, top, signalX - inner, row), QString(), true)
          << cell(QStringLiteral("fmvSignal"), QRectF(signalX, top, valueX - signalX, row),
                  QStringLiteral("Monitor Signal"), true)
          << cell(QStringLiteral("fmvValue"), QRectF(valueX, top, nodeX - valueX, row), QStringLiteral("Signal Value"),
                  true)
          << cell(QStringLiteral("fmvNetwNode"), QRectF(nodeX, top, right - nodeX, row),
                  QStringLiteral("Network Node"), true);
    for (int n = 1; n <= 4; ++n) {
        // The heading row is at y = 50, and meters 1 to 4 sit at y = 58, 66, 74 and 82. The table
        // ends at 90 mm, inside the 94 mm frame.
        const double y = top + row * n;
        items << cell(numbered("SignalLabel", n), QRectF(inner, y, signalX - inner, row),
                      QStringLiteral("Signal %1:").arg(n), true)
              << cell(numbered("SIGNAL", n), QRectF(signalX, y, valueX - signalX, row))
              << cell(numbered("VAL", n), QRectF(valueX, y, nodeX - valueX, row))
              << cell(numbered("NODE", n, 2), QRectF(nodeX, y, right - nodeX, row));
    }
    return doc;
}

QString MonitorReport::valueText(const MonitorReportMeter &meter)
{
    return instrumentNumberText(meter.Value, meter.Precision, false) + QLatin1Char(' ') + meter.Units;
}

ReportFill MonitorReport::MONREPORTBeforePrint(const MonitorReportState &state)
{
    ReportFill fill;
    // The "Network Node" heading is shown only in multi-drop mode.
    fill.setVisible(QStringLiteral("fmvNetwNode"), state.MultiDrop);
    for (int n = 1; n <= 4; ++n) {
        const MonitorReportMeter &meter = state.Meters[std::size_t(n - 1)];
        fill.setText(numbered("Signal", n), meter.Signal);
        // Outside multi-drop mode the node cells are blanked rather than hidden.
        fill.setText(numbered("Node", n, 2), state.MultiDrop ? meter.Node : QString());
        fill.setText(numbered("Val", n), valueText(meter));
    }
    // No line break after the last information line, so the memo ends with the text.
    fill.setHeader(state.Header, ReportFill::InfoLineBreaks::Between);
    return fill;
}

ReportDocument MonitorReport::prepare(const MonitorReportState &state)
{
    ReportDocument doc = MONREPORT();
    // The fill goes onto a new layout every time, so each output starts from the same page.
    MONREPORTBeforePrint(state).applyTo(doc);
    return doc;
}

} // namespace q740
