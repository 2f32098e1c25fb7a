/*
 * Describes the printed monitor report and fills it from the monitor panel's state. MONREPORT lays
 * out the items by name: a framed title block with the project, user, link state and information
 * memo, a table of four meter rows, and a page footer. MONREPORTBeforePrint turns a
 * MonitorReportState into a ReportFill of texts and visibility keyed by item name. prepare runs
 * the two in that order, so the fill always lands on a freshly built document.
 */
#include "monitor/MonitorReport.h"

#include "foundation/instruments/InstrumentText.h"

namespace q740 {

const QString MonitorReport::kName = QStringLiteral("Monitor Report");
const QString MonitorReport::kProposedName = QStringLiteral("Q740PROJECT Monitor");

namespace {

// Every text item goes through here, so each starts with the same font record: an empty family,
// size 0.0 and the bold flag. Callers that need a size set pixelSize afterwards, as the title does
// with 24.
ReportItem text(const QString &name, const QRectF &frame, const QString &content = {}, bool bold = false)
{
    ReportItem item = ReportItem::textItem(name, frame, content);
    item.font = ReportFont{QString(), 0.0, bold};
    return item;
}

// A cell of the meter table: framed all round, its text centred on the line.
ReportItem cell(const QString &name, const QRectF &frame, const QString &content = {}, bool bold = false)
{
    // Builds on text(), so a cell keeps its bold flag and adds the four-sided frame, 1.5 mm
    // padding and single-line layout.
    ReportItem item = text(name, frame, content, bold);
    item.frameLines = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    item.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    item.paddingMm = 1.5;
    item.wordWrap = false;
    return item;
}

QString numbered(const char *stem, int n, int width = 1)
{
    // Pads the number with zeros to width, e.g. numbered("NODE", 3, 2) gives "NODE03" and
    // numbered("VAL", 3) gives "VAL3".
    return QString::fromLatin1(stem) + QString::number(n).rightJustified(width, QLatin1Char('0'));
}

} // namespace

ReportDocument MonitorReport::MONREPORT()
{
    ReportDocument doc;
    doc.name = kName;
    doc.page.paperMm = QSizeF(215.9, 279.4);
    doc.page.marginsMm = QMarginsF(10, 10, 10, 10);
    doc.page.baseFont = ReportFont{QStringLiteral("Arial"), 13.0};
    // Positions below are in millimetres inside the margins; with 10 mm on each side the width is
    // 215.9 - 20 = 195.9.
    const double width = doc.page.printableRectMm().width();

    doc.title.name = QStringLiteral("ReportTitle1");
    // The band is 96 mm high so that the 94 mm frame and everything inside it fit with room below.
    doc.title.heightMm = 96;
    QList<ReportItem> &items = doc.title.items;
    ReportItem frame = ReportItem::rectangleItem(QStringLiteral("TitleFrame"), QRectF(0, 0, width, 94), QColor());
    frame.frameLines = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    frame.frameWidthMm = 0.4;
    items << frame;

    const double inner = 4;
    ReportItem title = text(QStringLiteral("ReportTitle"), QRectF(inner, 3, 120, 10), kName, true);
    title.font.pixelSize = 24.0;
    items << title;
    // Right-aligned against the inner edge: x = 195.9 - 4 - 70 = 121.9.
    ReportItem date = text(QStringLiteral("Date"), QRectF(width - inner - 70, 4, 70, 6), QStringLiteral("[<Date>] [<Time>]"));
    date.alignment = Qt::AlignRight | Qt::AlignTop;
    items << date;
    items << ReportItem::lineItem(QStringLiteral("TitleLine"), QLineF(inner, 14, width - inner, 14));

    // The project on the left, its information lines on the right.
    const double labelWidth = 22;
    items << text(QStringLiteral("ProjectLabel"), QRectF(inner, 17, labelWidth, 6), QStringLiteral("Project:"), true)
          << text(QStringLiteral("ProjectName"), QRectF(inner + labelWidth, 17, 80, 6))
          << text(QStringLiteral("UserLabel"), QRectF(inner, 23, labelWidth, 6), QStringLiteral("User:"), true)
          << text(QStringLiteral("UserName"), QRectF(inner + labelWidth, 23, 80, 6));
    ReportItem state = text(QStringLiteral("ONLINE_Label"), QRectF(inner, 31, 50, 7), QString(), true);
    state.frameLines = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    state.alignment = Qt::AlignCenter;
    state.font.pixelSize = 15.0;
    items << state;
    const double infoX = 112;
    // The information column runs from x 112 to the inner right edge, 191.9 - 112 = 79.9 mm wide.
    items << text(QStringLiteral("InformationLabel"), QRectF(infoX, 17, width - inner - infoX, 6),
                  QStringLiteral("<u>Information</u>"), true);
    ReportItem info = text(QStringLiteral("UserInfo"), QRectF(infoX, 23, width - inner - infoX, 22));
    info.font.pixelSize = 11.0;
    items << info;

    // The meters: a heading row, then one row a meter.
    const double top = 50;
    const double row = 8;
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
    // Meter n takes the row below the heading at top + 8 * n; its node cell name is padded to two
    // digits.
    for (int n = 1; n <= 4; ++n) {
        const double y = top + row * n;
        items << cell(numbered("SignalLabel", n), QRectF(inner, y, signalX - inner, row),
                      QStringLiteral("Signal %1:").arg(n), true)
              << cell(numbered("SIGNAL", n), QRectF(signalX, y, valueX - signalX, row))
              << cell(numbered("VAL", n), QRectF(valueX, y, nodeX - valueX, row))
              << cell(numbered("NODE", n, 2), QRectF(nodeX, y, right - nodeX, row));
    }

    doc.pageFooter.name = QStringLiteral("PageFooter1");
    doc.pageFooter.heightMm = 8;
    doc.pageFooter.items << ReportItem::lineItem(QStringLiteral("FooterLine"), QLineF(0, 1, width, 1));
    ReportItem page = text(QStringLiteral("PageNumber"), QRectF(width - 40, 2, 40, 5), QStringLiteral("[Page#]/[TotalPages#]"));
    page.alignment = Qt::AlignRight | Qt::AlignTop;
    page.font.pixelSize = 11.0;
    ReportItem footer = text(QStringLiteral("PrintFooter"), QRectF(0, 2, 140, 5));
    footer.font.pixelSize = 11.0;
    doc.pageFooter.items << page << footer;
    return doc;
}

QString MonitorReport::valueText(const MonitorReportMeter &meter)
{
    return instrumentNumberText(meter.Value, meter.Precision, false) + QLatin1Char(' ') + meter.Units;
}

ReportFill MonitorReport::MONREPORTBeforePrint(const MonitorReportState &state)
{
    ReportFill fill;
    // The node column's heading is shown only for a multi-drop network; for a single drive each
    // node text is also left empty.
    fill.setVisible(QStringLiteral("fmvNetwNode"), state.MultiDrop);
    for (int n = 1; n <= 4; ++n) {
        // Meter n reads Meters[n - 1], so four meters must be present.
        const MonitorReportMeter &meter = state.Meters[std::size_t(n - 1)];
        fill.setText(numbered("Signal", n), meter.Signal);
        fill.setText(numbered("Node", n, 2), state.MultiDrop ? meter.Node : QString());
        fill.setText(numbered("Val", n), valueText(meter));
    }
    fill.setText(QStringLiteral("PrintFooter"), ReportFill::kFooterText);
    fill.setText(QStringLiteral("ProjectName"), state.Header.ProjectName);
    fill.setText(QStringLiteral("UserName"), state.Header.UserName);
    // No line break after the last line, so the memo ends with the text.
    fill.setText(QStringLiteral("UserInfo"), state.Header.InfoLines.join(QLatin1Char('\r')));
    fill.setText(QStringLiteral("Online_Label"),
                 ReportFill::onlineText(state.Header.DriveOnline, state.Header.DemoRunning));
    return fill;
}

// Builds the layout and then applies the fill, so every item the fill names already exists.
ReportDocument MonitorReport::prepare(const MonitorReportState &state)
{
    ReportDocument doc = MONREPORT();
    MONREPORTBeforePrint(state).applyTo(doc);
    return doc;
}

} // namespace q740
