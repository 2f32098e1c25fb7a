/*
 * Builds the sample report descriptions shared by the report tests. parameterList() fills a title
 * band with a frame, a title, a date and time field, four label and value pairs, and an
 * information block. It then adds six columns keyed by keys(), a generated table of heading and
 * data rows, a footer with the page count, and optional free pages. The row table lives in a
 * SampleRows object held by a shared_ptr. The document's cell and kind callbacks capture that
 * pointer, so the table stays alive as long as any copy of the callbacks. testPicture() draws the
 * bitmap each free page shows.
 */
#include "report/ReportSample.h"

#include <QPainter>

#include <memory>

namespace q740::test {

namespace {

// Two parallel lists with one entry per row: the heading flag, and the cells in keys() order. A
// heading row holds a single cell.
struct SampleRows
{
    QList<bool> heading;
    QList<QStringList> cells;
};

} // namespace

QStringList ReportSample::keys()
{
    // The order matters: column c takes keys()[c] as its key, and the cell callback turns a key
    // back into an index with indexOf.
    return {QStringLiteral("prm"), QStringLiteral("title"), QStringLiteral("value"), QStringLiteral("value2"),
            QStringLiteral("info"), QStringLiteral("info2")};
}

QImage ReportSample::testPicture(int w, int h)
{
    // The image is filled orange, then blue covers the left w / 2 columns. For w = 5, columns 0
    // and 1 are blue. The border is drawn at w - 1 and h - 1 so it stays inside the image.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(0xFF, 0x80, 0x00));
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h, QColor(0x00, 0x40, 0xC0));
    p.setPen(Qt::black);
    p.drawRect(0, 0, w - 1, h - 1);
    return image;
}

ReportDocument ReportSample::parameterList(int rows, int freePages, int groupSize)
{
    ReportDocument doc;
    doc.name = QStringLiteral("Sample Report");
    doc.page.baseFont = ReportFont{QStringLiteral("Arial"), 11.0};

    doc.title.name = QStringLiteral("ReportTitle1");
    // The band is 40 mm high and the frame inside it is 38 mm. All four frame edges are drawn.
    doc.title.heightMm = 40;
    ReportItem frame = ReportItem::rectangleItem(QStringLiteral("TitleFrame"), QRectF(0, 0, 195.9, 38), QColor());
    frame.frameLines = Qt::TopEdge | Qt::BottomEdge | Qt::LeftEdge | Qt::RightEdge;
    doc.title.items << frame;
    ReportItem title = ReportItem::textItem(QStringLiteral("ReportTitle"), QRectF(2, 2, 120, 9),
                                            QStringLiteral("Parameter Overview"));
    title.font = ReportFont{QString(), 18.0, true};
    doc.title.items << title;
    doc.title.items << ReportItem::textItem(QStringLiteral("DateTime"), QRectF(130, 2, 63.9, 6),
                                            QStringLiteral("[<Date>] [<Time>]"));
    doc.title.items.last().alignment = Qt::AlignRight | Qt::AlignTop;
    const QStringList labels{QStringLiteral("Series:"), QStringLiteral("Firmware Version:"), QStringLiteral("Project:"),
                             QStringLiteral("User:")};
    const QStringList names{QStringLiteral("ModelNumber"), QStringLiteral("SoftwareVersion"),
                            QStringLiteral("ProjectName"), QStringLiteral("UserName")};
    for (int i = 0; i < labels.size(); ++i) {
        // The label rows sit 5.5 mm apart from 13 mm down: 13, 18.5, 24 and 29.5.
        ReportItem label = ReportItem::textItem(QStringLiteral("Label%1").arg(i), QRectF(2, 13 + 5.5 * i, 35, 5.5),
                                                labels[i]);
        label.font = ReportFont{QString(), 0.0, true};
        // Each label is followed by an empty text item. Its text is set by item name through
        // setText below.
        doc.title.items << label << ReportItem::textItem(names[i], QRectF(38, 13 + 5.5 * i, 70, 5.5));
    }
    ReportItem infoLabel = ReportItem::textItem(QStringLiteral("InfoLabel"), QRectF(112, 13, 80, 5.5),
                                                QStringLiteral("<b><u>Information</u></b>"));
    doc.title.items << infoLabel << ReportItem::textItem(QStringLiteral("UserInfo"), QRectF(112, 18.5, 80, 18));
    doc.setText(QStringLiteral("ModelNumber"), QStringLiteral("Q740-4007"));
    doc.setText(QStringLiteral("SoftwareVersion"), QStringLiteral("1.20"));
    // The project name holds <, > and &. Per the parser cases in ReportTextTest, <north> is not a
    // known tag and stays literal text.
    doc.setText(QStringLiteral("ProjectName"), QStringLiteral("Pump station <north> & south"));
    doc.setText(QStringLiteral("UserName"), QStringLiteral("Technician"));
    // Each \r starts a new line once parsed. The parser turns both \r and \r\n into \n.
    doc.setText(QStringLiteral("UserInfo"), QStringLiteral("Line one\rLine two\rLine three\r"));

    const QStringList captions{QStringLiteral("Parameter"), QStringLiteral("Title"), QStringLiteral("Value"),
                               QStringLiteral("Default\rSetting"), QStringLiteral("Information"),
                               QStringLiteral("Q740\rSetting Info")};
    const QStringList fields{QStringLiteral("PrmNumberField"), QStringLiteral("TitleField"),
                             QStringLiteral("ValueField"), QStringLiteral("Value2Field"),
                             QStringLiteral("InfoField"), QStringLiteral("Info2Field")};
    const QStringList headers{QStringLiteral("ParameterLabel"), QStringLiteral("TitleLabel"),
                              QStringLiteral("ValueLabel"), QStringLiteral("Value2Label"), QStringLiteral("InfoLabel2"),
                              QStringLiteral("Info2Label")};
    // One width ratio per column, in the same order as keys().
    const QList<double> ratios{1.1, 3.2, 1.4, 1.4, 2.4, 1.4};
    for (int c = 0; c < 6; ++c) {
        ReportColumn column;
        column.key = keys()[c];
        column.fieldName = fields[c];
        // The header item gets an empty rectangle and only its name, caption and alignment.
        column.header = ReportItem::textItem(headers[c], {}, captions[c]);
        column.header.alignment = Qt::AlignLeft | Qt::AlignBottom;
        column.widthRatio = ratios[c];
        doc.columns << column;
    }
    doc.columnHeader.heightMm = 10;

    auto data = std::make_shared<SampleRows>();
    int group = 0;
    // inGroup starts at groupSize so that row 0 is a heading. With groupSize 12, row 0 is "Group
    // 00", rows 1 to 12 are 00-01 to 00-12, and row 13 is "Group 01".
    int inGroup = groupSize;
    for (int r = 0, n = 0; r < rows; ++r) {
        if (inGroup == groupSize) {
            inGroup = 0;
            data->heading << true;
            data->cells << QStringList{QStringLiteral(" <b><u>Group %1 Settings</u></b>").arg(group, 2, 10, QLatin1Char('0'))};
            ++group;
            continue;
        }
        ++inGroup;
        // n counts data rows only, from 1, and drives all generated values.
        ++n;
        // Rows n = 3, 10, 17 and so on are marked as modified.
        const bool modified = n % 7 == 3;
        // group was already incremented past the current heading, so group - 1 is its number. The
        // first data row is "00-01".
        const QString number = QStringLiteral("%1-%2").arg(group - 1, 2, 10, QLatin1Char('0')).arg(inGroup, 2, 10, QLatin1Char('0'));
        const QString red = QStringLiteral("<FONT COLOR=\"#FF0000\"><b>%1</b></FONT>");
        QString titleText = QStringLiteral("Parameter title number %1").arg(n);
        // Every fifth title gets a long tail so that its cell has to wrap.
        if (n % 5 == 0)
            titleText += QStringLiteral(" with a longer description that has to wrap in its cell");
        data->heading << false;
        // A modified row gets a red bold "*" instead of the leading space, and its title is cut to
        // 32 characters with "..." and a red " [M]". For n = 13 the cells read "13.3 Hz", "13.0
        // Hz", "01:Item text" and an empty last cell.
        data->cells << QStringList{modified ? red.arg(QStringLiteral("*")) + number : QStringLiteral(" ") + number,
                                   modified ? titleText.left(32) + QStringLiteral("...") + red.arg(QStringLiteral(" [M]"))
                                            : titleText,
                                   QStringLiteral("%1.%2 Hz").arg(n % 60).arg(n % 10),
                                   QStringLiteral("%1.0 Hz").arg(n % 60), QStringLiteral("%1:Item text").arg(n % 4, 2, 10, QLatin1Char('0')),
                                   QString()};
    }
    // rowCount includes the heading rows, so 70 rows give 6 headings and 64 data rows.
    doc.data.rows.rowCount = int(data->cells.size());
    // An unknown key gives index -1 and an empty cell. A heading row has only its first cell, so
    // every other key also reads as empty.
    doc.data.rows.cell = [data](int row, const QString &key) {
        const qsizetype c = keys().indexOf(key);
        const QStringList &cells = data->cells[row];
        return c >= 0 && c < cells.size() ? cells[c] : QString();
    };
    doc.data.rows.kind = [data](int row) { return data->heading[row] ? ReportRowKind::Heading : ReportRowKind::Data; };
    doc.data.shaded = ReportDataBand::everySecondLine();

    doc.pageFooter.heightMm = 8;
    doc.pageFooter.items << ReportItem::lineItem(QStringLiteral("FooterLine"), QLineF(0, 1, 195.9, 1));
    // 145.9 + 50 = 195.9, so the right-aligned page number ends at the same right edge as the
    // footer line.
    ReportItem pageNo = ReportItem::textItem(QStringLiteral("PageNumber"), QRectF(145.9, 2, 50, 5),
                                             QStringLiteral("[Page#]/[TotalPages#]"));
    pageNo.alignment = Qt::AlignRight | Qt::AlignTop;
    doc.pageFooter.items << pageNo;
    doc.pageFooter.items << ReportItem::textItem(QStringLiteral("PrintFooter"), QRectF(0, 2, 140, 5),
                                                 QStringLiteral("ZEMO Q740 Link Software"));

    // Free pages are named Free1, Free2 and so on. Each one has a bold heading, the 600 x 300 test
    // picture in a 195.9 x 120 mm box, and its own 6 mm footer with the page number.
    for (int f = 0; f < freePages; ++f) {
        ReportFreePage page;
        page.name = QStringLiteral("Free%1").arg(f + 1);
        ReportItem heading = ReportItem::textItem(QStringLiteral("FreeTitle%1").arg(f + 1), QRectF(0, 0, 195.9, 8),
                                                  QStringLiteral("<b>Free page %1</b>").arg(f + 1));
        page.items << heading;
        ReportItem picture = ReportItem::pictureItem(QStringLiteral("Picture%1").arg(f + 1), QRectF(0, 12, 195.9, 120),
                                                     testPicture(600, 300));
        page.items << picture;
        page.footer.heightMm = 6;
        ReportItem number = ReportItem::textItem(QStringLiteral("FreePageNumber"), QRectF(145.9, 0, 50, 5),
                                                 QStringLiteral("[Page#]/[TotalPages#]"));
        number.alignment = Qt::AlignRight | Qt::AlignTop;
        page.footer.items << number;
        doc.freePages << page;
    }
    return doc;
}

} // namespace q740::test
