/*
 * Builds the page parts shared by window reports as plain ReportDocument values. letter makes a
 * Letter page whose footer band holds a rule, a right-aligned page number and an empty footer
 * text. addHeading appends the title block to the caller's item list and returns the y at which
 * the caller continues. All positions are millimetres within the band. text gives items no font
 * family or size of their own, only the bold flag.
 */
#include "monitor/WindowReportPage.h"

namespace q740 {

namespace {

constexpr double kSmallFont = 11.0;

} // namespace

ReportItem WindowReportPage::text(const QString &name, const QRectF &frameMm, const QString &content, bool bold)
{
    ReportItem item = ReportItem::textItem(name, frameMm, content);
    // The font carries only the bold flag; callers that want another size set pixelSize
    // afterwards, as the page number and the title do.
    item.font = ReportFont{QString(), 0.0, bold};
    return item;
}

ReportDocument WindowReportPage::letter(const QString &name)
{
    ReportDocument doc;
    doc.name = name;
    doc.page.paperMm = QSizeF(215.9, 279.4);
    doc.page.marginsMm = QMarginsF(10, 10, 10, 10);
    doc.page.baseFont = ReportFont{QStringLiteral("Arial"), 13.0};
    // 215.9 − 10 − 10 = 195.9 mm, so the footer rule spans 195.9 mm and the 40 mm page-number box
    // starts at 155.9.
    const double width = doc.page.printableRectMm().width();

    doc.pageFooter.name = QStringLiteral("PageFooter1");
    doc.pageFooter.heightMm = 8;
    doc.pageFooter.items << ReportItem::lineItem(QStringLiteral("FooterLine"), QLineF(0, 1, width, 1));
    ReportItem page = text(QStringLiteral("PageNumber"), QRectF(width - 40, 2, 40, 5), QStringLiteral("[Page#]/[TotalPages#]"));
    page.alignment = Qt::AlignRight | Qt::AlignTop;
    page.font.pixelSize = kSmallFont;
    // Left empty here and 140 mm wide, at the footer's left edge.
    ReportItem footer = text(QStringLiteral("PrintFooter"), QRectF(0, 2, 140, 5));
    footer.font.pixelSize = kSmallFont;
    doc.pageFooter.items << page << footer;
    return doc;
}

double WindowReportPage::addHeading(QList<ReportItem> &items, const QString &title, double left, double right,
                                    double top)
{
    ReportItem heading = text(QStringLiteral("ReportTitle"), QRectF(left, top, 120, 10), title, true);
    heading.font.pixelSize = 24.0;
    items << heading;
    // The date box ends at right; with right = 195.9 it starts at 125.9 and sits 1 mm below the
    // title's top.
    ReportItem date = text(QStringLiteral("Date"), QRectF(right - 70, top + 1, 70, 6), QStringLiteral("[<Date>] [<Time>]"));
    date.alignment = Qt::AlignRight | Qt::AlignTop;
    items << date;
    // The rule lies 1 mm below the 10 mm title box.
    items << ReportItem::lineItem(QStringLiteral("TitleLine"), QLineF(left, top + 11, right, top + 11));

    // The project and the state on the left, the project information on the right.
    const double labelWidth = 22;
    // Labels are 22 mm wide and their memos follow at left + 22, 84 mm wide; from left = 0 they
    // end at 106, before the information column at 112.
    items << text(QStringLiteral("ProjectLabel"), QRectF(left, top + 14, labelWidth, 6), QStringLiteral("Project:"), true)
          << text(QStringLiteral("ProjectName"), QRectF(left + labelWidth, top + 14, 84, 6))
          << text(QStringLiteral("UserLabel"), QRectF(left, top + 20, labelWidth, 6), QStringLiteral("User:"), true)
          << text(QStringLiteral("UserName"), QRectF(left + labelWidth, top + 20, 84, 6));
    // The state memo starts empty, framed on all four edges and centred, below the user row.
    ReportItem state = text(QStringLiteral("ONLINE_Label"), QRectF(left, top + 28, 50, 7), QString(), true);
    state.frameLines = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    state.alignment = Qt::AlignCenter;
    state.font.pixelSize = 15.0;
    items << state;
    const double infoX = 112;
    items << text(QStringLiteral("InformationLabel"), QRectF(infoX, top + 14, right - infoX, 6),
                  QStringLiteral("<u>Information</u>"), true);
    ReportItem info = text(QStringLiteral("UserInfo"), QRectF(infoX, top + 20, right - infoX, 22));
    info.font.pixelSize = kSmallFont;
    items << info;
    // UserInfo ends at top + 20 + 22 = top + 42, the lowest item, which is why top + 42 is
    // returned.
    return top + 42;
}

} // namespace q740
