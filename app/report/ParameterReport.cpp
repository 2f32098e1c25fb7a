/*
 * Builds the parameter report. Initialize_Print_Overview walks the parameter table and stores the
 * report's rows as text in the shared project state, and PrmReport lays out the page.
 * PrmReportBeforePrint fills in the titles and shows or hides items for the report type, while
 * PrmReportGetValue and isHeadingRow read the stored rows back by column key. prepare runs these
 * steps in the needed order and gives the report engine callbacks over the stored rows. ReportType
 * selects the kind: 2 compares with a drive, 5 lists modified parameters, 9 filters by search
 * text, and any other value lists every shown parameter.
 */
#include "app/report/ParameterReport.h"

#include "model/VarDrive.h"
#include "model/VarDriveDisplay.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VersionDefinitions.h"
#include "link/NetworkNodes.h"

#include <memory>

namespace q740 {

const QString ParameterReport::kFooterText = QStringLiteral("ZEMO Q740 Link Software");
const QString ParameterReport::kProposedName = QStringLiteral("Q740PROJECT Parameters");
const QString ParameterReport::kDefaultTitle = QStringLiteral("Parameter Overview");
const QString ParameterReport::kDriveDifferentColor = QStringLiteral("#B07000");

namespace {

// Wraps text in bold HTML of the given colour, the markup that the report cells carry.
QString coloured(const QString &colour, const QString &text)
{
    return QStringLiteral("<FONT COLOR=\"") + colour + QStringLiteral("\"><b>") + text + QStringLiteral("</b></FONT>");
}

QString red(const QString &text)
{
    return coloured(QStringLiteral("#FF0000"), text);
}

const QString kHeadingStart = QStringLiteral("<b><u>");

// Appends one row; the columns grow in steps so a large table is not copied row by row.
void addRow(ProjectState &project, const std::array<QString, kReportColumnCount> &cells)
{
    // Each column stores the new row at index ReportRowCount, and growth doubles the size: rows 0,
    // 1, 2 and 4 resize the columns to 1, 2, 4 and 8, while rows 3, 5, 6 and 7 write into place.
    // Columns are never shrunk here, so entries past ReportRowCount may hold older rows.
    const auto at = std::size_t(project.ReportRowCount);
    for (std::size_t c = 0; c < kReportColumnCount; ++c) {
        std::vector<QString> &column = project.ReportColumns[c];
        if (column.size() <= at)
            column.resize(std::max<std::size_t>(at + 1, column.size() * 2));
        column[at] = cells[c];
    }
    ++project.ReportRowCount;
}

bool isReportRow(const PrmTable &table, int row)
{
    const PRM_REC *record = table.row(row);
    // Continuation records and parameters hidden for the drive's control mode are left out of the
    // report.
    return record && !record->IsContinuation && IsParameterVisible(table, row, driveState().ControlModeColumn, 2);
}

QString cell(int record, int column)
{
    const ProjectState &project = projectState();
    const std::vector<QString> &values = project.ReportColumns[std::size_t(column)];
    // Stored values past ReportRowCount belong to earlier reports, so the count bounds the read as
    // well as the vector size; outside either bound the result is an empty string.
    if (record < 0 || record >= project.ReportRowCount || std::size_t(record) >= values.size())
        return {};
    return values[std::size_t(record)];
}

QString selectedModelText()
{
    // A model index of 0 or below counts as no model and gives an empty text.
    const int index = FindModelIndex(driveState().DriveModelCode, 0);
    const INVERTER_REC *model = index > 0 ? Tables().DriveModelTable[std::size_t(index)].get() : nullptr;
    return model ? model->InvStr : QString();
}

QString selectedVersionText()
{
    const int index = driveState().SoftwareVersionIndex;
    if (index < 0 || index >= kMaxFlashVersions)
        return {};
    // The index was checked against kMaxFlashVersions before this lookup; an empty slot gives an
    // empty text.
    const FLASH_REC *version = Tables().FlashVersionTable[std::size_t(index)].get();
    return version ? version->FlashVersionDisplay : QString();
}

ReportItem label(const QString &name, const QRectF &frame, const QString &text, bool bold = true)
{
    ReportItem item = ReportItem::textItem(name, frame, text);
    item.font = ReportFont{QString(), 0.0, bold};
    return item;
}

} // namespace

const QStringList &ParameterReport::columnKeys()
{
    static const QStringList keys{QStringLiteral("prm"),    QStringLiteral("title"), QStringLiteral("value"),
                                  QStringLiteral("value2"), QStringLiteral("info"),  QStringLiteral("info2")};
    return keys;
}

void ParameterReport::Initialize_Print_Overview(int, const QString &searchText)
{
    ProjectState &project = projectState();
    const PrmTable &table = Tables().ParameterTable;
    const quint8 kind = project.ReportType;
    // The search text and the searched strings are both uppercased, so the search ignores case.
    const QString search = searchText.toUpper();
    project.ReportRowCount = 0;
    int lastGroup = -1;

    // Rows run from 1 up to ParameterCount inclusive.
    for (int row = 1; row <= Tables().ParameterCount; ++row) {
        if (!isReportRow(table, row))
            continue;
        const PRM_REC &record = *table.row(row);
        parameter_info program;
        parameter_info defaults;
        BuildParameterInfo(record, pivActive, program);
        BuildParameterInfo(record, pivDefault, defaults);
        const QString programText = ShownValueText(program);
        const QString defaultText = ShownValueText(defaults);
        // A parameter counts as modified when the shown active value differs from the shown
        // default, compared as display text.
        const bool modified = defaultText != programText;
        if (record.MONITOR_ONLY)
            continue;

        bool listed = true;
        // Kind 9 keeps a row when the search is empty or is found in the active or default search
        // string; kind 5 keeps only modified rows; every other kind keeps all rows.
        if (kind == 9) {
            listed = search.isEmpty() || program.Prm_Search_Str.toUpper().contains(search)
                || defaults.Prm_Search_Str.toUpper().contains(search);
        } else if (kind == 5) {
            listed = modified;
        }
        if (!listed)
            continue;

        // A heading row opens each new main tree group; only a change of group inserts one, so a
        // group interrupted by other groups gets a heading again.
        if (record.intTreeMainIndex != lastGroup) {
            lastGroup = record.intTreeMainIndex;
            const QString heading = kHeadingStart + GroupName(QString(record.Menu) + record.Menu_Sub)
                + QStringLiteral("</u></b>");
            // Outside kind 5, headings start with a space, matching the leading space of
            // unmodified numbers; isHeadingRow accepts both forms.
            addRow(project, {kind == 5 ? heading : QStringLiteral(" ") + heading, {}, {}, {}, {}, {}});
        }

        std::array<QString, kReportColumnCount> cells;
        if (kind == 5) {
            cells[0] = program.Prm_Number;
            cells[1] = program.Prm_Title;
        } else if (modified) {
            cells[0] = red(QStringLiteral("*")) + program.Prm_Number;
            cells[1] = program.Prm_Title.left(32) + QStringLiteral("...") + red(QStringLiteral(" [M]"));
        } else {
            cells[0] = QStringLiteral(" ") + program.Prm_Number;
            cells[1] = program.Prm_Title;
        }
        cells[2] = programText;
        cells[3] = defaultText;
        cells[4] = program.Prm_Info;
        if (kind == 2) {
            // A comparison sets the drive's value and item text beside the program's, the value
            // marked where it differs, as the grid's drive column does.
            parameter_info drive;
            BuildParameterInfo(record, pivDrive, drive);
            const QString driveText = ShownValueText(drive);
            // Equal values stay plain; for example, a program value of 50.0 and a drive value of
            // 60.0 show the drive text in kDriveDifferentColor.
            cells[3] = driveText == programText ? driveText : coloured(kDriveDifferentColor, driveText);
            cells[5] = drive.Prm_Info;
        }
        addRow(project, cells);
    }
}

ReportDocument ParameterReport::PrmReport()
{
    ReportDocument doc;
    doc.name = QStringLiteral("PrmReport");
    // Letter paper with 10 mm margins; the item positions below are in millimetres.
    doc.page.paperMm = QSizeF(215.9, 279.4);
    doc.page.marginsMm = QMarginsF(10, 10, 10, 10);
    doc.page.baseFont = ReportFont{QStringLiteral("Arial"), 11.0};
    const double width = doc.page.printableRectMm().width();

    // Title band: the report's title and date across the top; the drive and project on the left,
    // the project information on the right (its memo grows with the text).
    doc.title.name = QStringLiteral("ReportTitle1");
    doc.title.heightMm = 52;
    ReportItem title = ReportItem::textItem(QStringLiteral("ReportTitle"), QRectF(0, 0, 140, 9), kDefaultTitle);
    title.font = ReportFont{QString(), 18.0, true};
    doc.title.items << title;
    ReportItem date = ReportItem::textItem(QStringLiteral("Date"), QRectF(140, 1, width - 140, 6),
                                           QStringLiteral("[<Date>] [<Time>]"));
    date.alignment = Qt::AlignRight | Qt::AlignTop;
    doc.title.items << date;
    doc.title.items << ReportItem::lineItem(QStringLiteral("TitleLine"), QLineF(0, 10, width, 10));

    doc.title.items << label(QStringLiteral("Memo14"), QRectF(0, 12, 110, 5.5), QString());
    const double labelWidth = 34;
    const double top = 18;
    const double step = 5.5;
    const QList<std::pair<QString, QString>> rows{
        {QStringLiteral("Series:"), QStringLiteral("ModelNumber")},
        {QStringLiteral("Firmware Version:"), QStringLiteral("SoftwareVersion")},
        {QStringLiteral("Project:"), QStringLiteral("ProjectName")},
        {QStringLiteral("User:"), QStringLiteral("UserName")},
    };
    for (int i = 0; i < rows.size(); ++i) {
        // Four label and value rows sit at y 18, 23.5, 29 and 34.5. Each value item takes the
        // field name that PrmReportBeforePrint fills, and its label takes the same name prefixed
        // with Label.
        const double y = top + step * i;
        doc.title.items << label(QStringLiteral("Label") + rows[i].second, QRectF(0, y, labelWidth, step), rows[i].first)
                        << ReportItem::textItem(rows[i].second, QRectF(labelWidth, y, 110 - labelWidth, step));
    }
    // compareY = 18 + 5.5 × 4 + 2 = 42, two millimetres below the last row, which keeps the
    // compare line inside the 52 mm band.
    const double compareY = top + step * rows.size() + 2;
    doc.title.items << label(QStringLiteral("DRIVECOMPARELABEL"), QRectF(0, compareY, labelWidth, step),
                             QStringLiteral("Compare to:"))
                    << ReportItem::textItem(QStringLiteral("ModelNumber2"), QRectF(labelWidth, compareY, 50, step))
                    << ReportItem::textItem(QStringLiteral("SoftwareVersion2"),
                                            QRectF(labelWidth + 50, compareY, 110 - labelWidth - 50, step));

    doc.title.items << label(QStringLiteral("InformationLabel"), QRectF(114, 12, width - 114, 5.5),
                             QStringLiteral("<u>Information</u>"));
    ReportItem info = ReportItem::textItem(QStringLiteral("UserInfo"), QRectF(114, 18, width - 114, 30));
    info.stretch = true;
    doc.title.items << info;

    const QStringList fields{QStringLiteral("PrmNumberField"), QStringLiteral("TitleField"),
                             QStringLiteral("ValueField"),     QStringLiteral("Value2Field"),
                             QStringLiteral("InfoField"),      QStringLiteral("Info2Field")};
    const QStringList headers{QStringLiteral("ParameterLabel"), QString(), QStringLiteral("ValueLabel"),
                              QStringLiteral("Value2Label"), QStringLiteral("InfoLabel"), QStringLiteral("Info2Label")};
    const QStringList captions{QStringLiteral("Parameter"), QString(), QStringLiteral("Value"),
                               QStringLiteral("Default\rSetting"), QStringLiteral("Information"), QString()};
    const QList<double> ratios{1.0, 3.4, 1.5, 1.5, 2.4, 1.5};
    // Each column's key comes from columnKeys, the names the report passes to PrmReportGetValue.
    // The field name and header name are what PrmReportBeforePrint uses to hide a column or
    // relabel its header.
    for (int c = 0; c < kReportColumnCount; ++c) {
        ReportColumn column;
        column.key = columnKeys()[c];
        column.fieldName = fields[c];
        column.header = ReportItem::textItem(headers[c], {}, captions[c]);
        column.header.alignment = Qt::AlignLeft | Qt::AlignBottom;
        column.widthRatio = ratios[c];
        doc.columns << column;
    }
    doc.columnHeader.heightMm = 10;
    doc.data.name = QStringLiteral("MasterData1");
    doc.data.shaded = ReportDataBand::everySecondLine();

    doc.pageFooter.name = QStringLiteral("PageFooter1");
    doc.pageFooter.heightMm = 8;
    doc.pageFooter.items << ReportItem::lineItem(QStringLiteral("FooterLine"), QLineF(0, 1, width, 1));
    ReportItem page = ReportItem::textItem(QStringLiteral("PageNumber"), QRectF(width - 40, 2, 40, 5),
                                           QStringLiteral("[Page#]/[TotalPages#]"));
    page.alignment = Qt::AlignRight | Qt::AlignTop;
    doc.pageFooter.items << page << ReportItem::textItem(QStringLiteral("PrintFooter"), QRectF(0, 2, 140, 5));
    return doc;
}

ComparedDrive ComparedDrive::of(int modelCode, int softwareNumber)
{
    ComparedDrive drive;
    // A negative model code skips the lookup; as in selectedModelText, an index of 0 gives no
    // model.
    const int index = modelCode >= 0 ? FindModelIndex(modelCode, 0) : 0;
    const INVERTER_REC *model = index > 0 ? Tables().DriveModelTable[std::size_t(index)].get() : nullptr;
    if (model)
        drive.model = model->InvStr;
    if (softwareNumber >= 0) {
        const TableState &tables = Tables();
        // The search stops at the first version with that number and a non-empty display text.
        for (int i = 0; i < std::min(tables.FlashVersionCount, kMaxFlashVersions) && drive.version.isEmpty(); ++i) {
            const FLASH_REC *version = tables.FlashVersionTable[std::size_t(i)].get();
            if (version && version->FlashNum == softwareNumber)
                drive.version = version->FlashVersionDisplay;
        }
        if (drive.version.isEmpty())
            drive.version = FormatSoftwareVersion(quint16(std::min(softwareNumber, 0xFFFF)));
    }
    return drive;
}

void ParameterReport::PrmReportBeforePrint(ReportDocument &report, const QStringList &infoLines,
                                           const ComparedDrive &drive)
{
    QString info;
    // Every info line, the last one included, ends in '\r'.
    for (const QString &line : infoLines)
        info += line + QLatin1Char('\r');
    report.setText(QStringLiteral("UserInfo"), info);
    report.setText(QStringLiteral("ProjectName"), projectState().CurrentProjectName);
    report.setText(QStringLiteral("UserName"), projectState().ProjectUserName);
    report.setText(QStringLiteral("PrintFooter"), kFooterText);
    report.setText(QStringLiteral("Info2Label"), QStringLiteral("Q740\rSetting Info"));
    report.setText(QStringLiteral("Memo14"), QStringLiteral("Program (Q740 Selected / Connected):"));

    const quint8 kind = projectState().ReportType;
    const bool comparison = kind == 2;
    QString title = QStringLiteral("Parameter Settings Report (Program)");
    if (kind == 2)
        title = QStringLiteral("Parameters Comparison");
    else if (kind == 5)
        title = QStringLiteral("Modified Parameters");
    else if (kind == 9)
        title = QStringLiteral("Parameter Settings - Search (Program)");
    report.setText(QStringLiteral("ReportTitle"), title);
    // A comparison names both sides: the program's selection and the drive it was compared to.
    report.setText(QStringLiteral("ModelNumber"), selectedModelText());
    report.setText(QStringLiteral("SoftwareVersion"), selectedVersionText());
    // These comparison-only items stay hidden for every other kind.
    for (const char *name : {"DRIVECOMPARELABEL", "ModelNumber2", "SoftwareVersion2", "Info2Label"})
        report.setVisible(QString::fromLatin1(name), comparison);
    report.setText(QStringLiteral("ModelNumber2"), comparison ? drive.model : QString());
    report.setText(QStringLiteral("SoftwareVersion2"), comparison ? drive.version : QString());
    // Kinds 5 and 9 hide the second value column; other kinds show it, holding the drive's setting
    // for kind 2 and the default otherwise.
    const bool withDefault = kind != 5 && kind != 9;
    report.setVisible(QStringLiteral("Value2Label"), withDefault);
    // In a comparison the second value column holds the drive's setting instead of the default.
    report.setText(QStringLiteral("Value2Label"),
                   comparison ? QStringLiteral("Q740\rSetting") : QStringLiteral("Default\rSetting"));
    // A column that PrmReport did not create is not found, and that step is skipped.
    if (ReportColumn *column = report.column(QStringLiteral("Info2Field")))
        column->visible = comparison;
    if (ReportColumn *column = report.column(QStringLiteral("Value2Field")))
        column->visible = withDefault;
}

void ParameterReport::PrmReportGetValue(const QString &VarName, QString &Value, int record)
{
    // The key is lowercased, so "Value2" finds column 3; an unknown key or an out-of-range record
    // leaves Value as it was.
    const qsizetype column = columnKeys().indexOf(VarName.toLower());
    if (column < 0 || record < 0 || record >= projectState().ReportRowCount)
        return;
    Value = cell(record, int(column));
}

bool ParameterReport::isHeadingRow(int record)
{
    const QString first = cell(record, 0);
    // A heading is recognised only by its leading markup, with or without the space that
    // Initialize_Print_Overview adds outside kind 5.
    return first.startsWith(kHeadingStart) || first.startsWith(QLatin1Char(' ') + kHeadingStart);
}

ReportDocument ParameterReport::prepare(const QString &searchText, const QStringList &infoLines,
                                       const ComparedDrive &drive)
{
    // The rows must exist before rowCount is read. The callbacks read the shared state at print
    // time, so another Initialize_Print_Overview before printing would change the cells under a
    // fixed row count.
    Initialize_Print_Overview(1, searchText);
    ReportDocument doc = PrmReport();
    doc.name = QStringLiteral("Q740 Parameters");
    doc.data.rows.rowCount = projectState().ReportRowCount;
    doc.data.rows.cell = [](int row, const QString &key) {
        QString value;
        // value starts empty, so a key that PrmReportGetValue rejects yields an empty cell.
        PrmReportGetValue(key, value, row);
        return value;
    };
    doc.data.rows.kind = [](int row) { return isHeadingRow(row) ? ReportRowKind::Heading : ReportRowKind::Data; };
    // Runs last, after the layout exists, so its setText and setVisible calls find the items that
    // PrmReport named.
    PrmReportBeforePrint(doc, infoLines, drive);
    return doc;
}

} // namespace q740
