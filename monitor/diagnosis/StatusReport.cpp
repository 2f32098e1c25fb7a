/*
 * Builds the status report's page and fills it from the diagnosis display. kObjects pairs each
 * report object with the LED or label it is read from, in page order. The section constants cut
 * kObjects into the blocks that StatusReportPage lays out through Sheet, with row captions taken
 * from the LED and label rule tables. StatusReportBeforePrint turns each object into "On"/"Off" or
 * into a label's text with its unit, and prepare applies that fill to a fresh page.
 */
#include "monitor/diagnosis/StatusReport.h"

#include "monitor/WindowReportPage.h"

namespace q740 {

const QString StatusReport::kName = QStringLiteral("Status Report");
const QString StatusReport::kProposedName = QStringLiteral("Q740PROJECT Status");

WindowReportTexts StatusReport::commandTexts()
{
    // The hint texts equal StatusReportCommands' constants, so a change to one should be made in
    // both.
    return {kProposedName,
            QStringLiteral("Status Report Preview"),
            QStringLiteral("Print Status Report"),
            QStringLiteral("Select format to export the drive status."),
            QStringLiteral("Click on create e-mail to send the status report as a PDF attachment."),
            QStringLiteral("Opening email client..."),
            false};
}

namespace {

// The order carries meaning: the section constants below index into this list, so inserting an
// entry shifts every later section. A Source that matches no LED or label rule gets an empty
// caption and is never filled.
const QList<StatusReportObject> kObjects{
    {"DriveStatusReady", "READY"},
    {"DriveStatusFault", "FAULT"},
    {"DriveStatusStop", "STOP"},
    {"DriveStatusRun", "RUN"},
    {"DriveStatusForward", "FWD"},
    {"DriveStatusReverse", "REV"},
    {"DriveStatusWarning", "WARNING"},
    {"DriveStatusZeroSpeed", "ZEROSPEED"},
    {"DriveStatusFreqAgree", "FREQAGREE"},
    {"DriveStatusSetFreqAgree", "SETFREQAGREE"},
    {"DriveStatusFreqDetection1", "FREQDET1"},
    {"DriveStatusFreqDetection2", "FREQDET2"},
    {"DriveStatusUnderVoltage", "UV"},
    {"DriveStatusBaseblock", "BB"},
    {"DriveStatusFreqRefComm", "FREQNCOMM"},
    {"DriveStatusSeqComm", "SEQNCOMM"},
    {"DriveStatusOverTorque", "OT"},
    {"DriveSignal1", "U01"},
    {"DriveSignal2", "U02"},
    {"DriveSignal3", "U03"},
    {"DriveSignal4", "U04"},
    {"DriveSignal5", "U05"},
    {"DriveSignal6", "U06"},
    {"DriveSignal7", "U07"},
    {"ActiveFault", "FLTCODE"},
    {"FaultLog1", "FLT1"},
    {"FaultLog2", "FLT2"},
    {"FaultLog3", "FLT3"},
    {"FaultLog4", "FLT4"},
    {"DigitalInput1", "S1"},
    {"DigitalInput2", "S2"},
    {"DigitalInput3", "S3"},
    {"DigitalInput4", "S4"},
    {"DigitalInput5", "S5"},
    {"DigitalInput6", "S6"},
    {"DigitalOutputR1A", "R1A"},
    {"DigitalOutputR1B", "R1B"},
    {"DigitalOutputR2A", "R2A"},
    {"DigitalOutputR3A", "R3A"},
    {"AnalogInput1_Percentage", "AI1_PCT"},
    {"AnalogInput1_Voltage", "AI1_V"},
    {"AnalogInput1_mA", "AI1_MA"},
    {"AnalogInput2_Percentage", "AI2_PCT"},
    {"AnalogInput2_Voltage", "AI2_V"},
    {"AnalogInput2_mA", "AI2_MA"},
    {"AnalogOutput1_Percentage", "AO1_PCT"},
    {"AnalogOutput1_Voltage", "AO1_V"},
    {"AnalogOutput1_mA", "AO1_MA"},
    {"AnalogOutput2_Percentage", "AO2_PCT"},
    {"AnalogOutput2_Voltage", "AO2_V"},
    {"AnalogOutput2_mA", "AO2_MA"},
};

// There are 51 objects in six sections: 0–16 drive status (17 LEDs), 17–23 signals (7), 24–28
// faults (5), 29–34 inputs (6), 35–38 outputs (4) and 39–50 analog values (4 signals × 3 units).
constexpr int kDriveStatusCount = 17;
constexpr int kSignalsFrom = 17;
constexpr int kFaultsFrom = 24;
constexpr int kInputsFrom = 29;
constexpr int kOutputsFrom = 35;
constexpr int kAnalogFrom = 39;

QString onOff(bool lit)
{
    return lit ? QStringLiteral("On") : QStringLiteral("Off");
}

// One line of text: a long fault text is cut at its frame rather than run into the next row.
ReportItem text(const QString &name, const QRectF &frame, const QString &content = {}, bool bold = false)
{
    ReportItem item = WindowReportPage::text(name, frame, content, bold);
    item.wordWrap = false;
    return item;
}

// Lays out the page's sections: a heading, then rows of a caption and its value, the value
// underlined in grey.
class Sheet
{
public:
    // This is the height of one row, in the same units as every frame on the page.
    static constexpr double kRow = 5.5;

    explicit Sheet(QList<ReportItem> &items) : m_items(items) {}

    void heading(const QString &name, double x, double y, const QString &caption)
    {
        // The caption is underlined through the <u> markup, set in bold, and given a frame 90 wide
        // and 6 high.
        m_items << text(name, QRectF(x, y, 90, 6), QStringLiteral("<u>") + caption + QStringLiteral("</u>"), true);
    }
    void value(const QString &name, const QRectF &frame)
    {
        // The value item is created empty; StatusReportBeforePrint later fills it under the same
        // name. The caption item carries the name plus "Label", so the two names never collide.
        ReportItem item = text(name, frame);
        item.frameLines = Qt::BottomEdge;
        item.frameColor = QColor(0xA0, 0xA0, 0xA0);
        m_items << item;
    }
    // Rows of the objects from..from+count-1, their captions beside them.
    void rows(int from, int count, double x, double y, double captionWidth, double valueWidth,
              const QStringList &captions)
    {
        // The captions list must hold at least count entries, because captions[i] is indexed
        // without a check.
        for (int i = 0; i < count; ++i) {
            const double top = y + kRow * i;
            const QString name = QString::fromLatin1(kObjects[from + i].Name);
            m_items << text(name + QStringLiteral("Label"), QRectF(x, top, captionWidth, kRow), captions[i]);
            value(name, QRectF(x + captionWidth, top, valueWidth, kRow));
        }
    }

private:
    QList<ReportItem> &m_items;
};

QString ledCaption(const char *source)
{
    // An unknown source yields an empty caption instead of failing.
    const int index = StatusLedIndex(source);
    return index >= 0 ? QString::fromLatin1(StatusLedRules()[index].Caption) : QString();
}

QString labelCaption(const char *source)
{
    const int index = StatusLabelIndex(source);
    return index >= 0 ? QString::fromLatin1(StatusLabelRules()[index].Caption) : QString();
}

QStringList captions(int from, int count, QString (*caption)(const char *))
{
    // Callers pass the same from and count as to rows, so the list lines up with the rows one for
    // one.
    QStringList list;
    for (int i = from; i < from + count; ++i)
        list << caption(kObjects[i].Source);
    return list;
}

} // namespace

StatusReportState StatusReportState::of(const StatusDisplay &display, const ReportHeader &header)
{
    StatusReportState state;
    // Only the LEDs and labels are copied. A greyed display is therefore reported with the texts
    // of its last poll, not marked as stale.
    state.Leds = display.Leds;
    state.Labels = display.Labels;
    state.Header = header;
    return state;
}

const QList<StatusReportObject> &StatusReport::objects()
{
    return kObjects;
}

ReportDocument StatusReport::StatusReportPage()
{
    // Worked layout with top 48 and row 5.5: the signals run from 55 to 93.5 and the faults from
    // 105.5 to 133 on the right. The drive status rows end at 148.5, the I/O block starts at 154.5
    // and the analog block at 200.5, and the last analog row ends at 235, inside the title band of
    // 238.
    ReportDocument doc = WindowReportPage::letter(kName);
    const double width = doc.page.printableRectMm().width();

    doc.title.name = QStringLiteral("ReportTitle1");
    doc.title.heightMm = 238;
    QList<ReportItem> &items = doc.title.items;
    const double below = WindowReportPage::addHeading(items, kName, 0, width, 0);
    items << ReportItem::lineItem(QStringLiteral("HeaderLine"), QLineF(0, below + 2, width, below + 2));

    Sheet sheet(items);
    const double left = 0;
    const double right = 104;
    const double top = 48;
    const double row = Sheet::kRow;
    sheet.heading(QStringLiteral("DriveStatusHeading"), left, top, QStringLiteral("Drive Status"));
    sheet.rows(0, kDriveStatusCount, left, top + 7, 58, 24, captions(0, kDriveStatusCount, ledCaption));

    sheet.heading(QStringLiteral("DriveSignalHeading"), right, top, QStringLiteral("Drive Signals"));
    sheet.rows(kSignalsFrom, kFaultsFrom - kSignalsFrom, right, top + 7, 44, 40,
               captions(kSignalsFrom, kFaultsFrom - kSignalsFrom, labelCaption));
    // This height is derived from the 7 signal rows: 48 + 7 + 5.5 × 7 + 5 = 98.5. The literal 7
    // must follow kFaultsFrom - kSignalsFrom.
    const double faultsTop = top + 7 + row * 7 + 5;
    sheet.heading(QStringLiteral("FaultHeading"), right, faultsTop, QStringLiteral("Faults"));
    // The fault values take the rest of the printable width to the right of a 28-wide caption.
    sheet.rows(kFaultsFrom, kInputsFrom - kFaultsFrom, right, faultsTop + 7, 28, width - right - 28,
               captions(kFaultsFrom, kInputsFrom - kFaultsFrom, labelCaption));

    // This height is derived from the 17 drive status rows, the taller column: 48 + 7 + 93.5 + 6 =
    // 154.5.
    const double ioTop = top + 7 + row * kDriveStatusCount + 6;
    sheet.heading(QStringLiteral("DigitalInputHeading"), left, ioTop, QStringLiteral("Digital Inputs"));
    sheet.rows(kInputsFrom, kOutputsFrom - kInputsFrom, left, ioTop + 7, 58, 24,
               captions(kInputsFrom, kOutputsFrom - kInputsFrom, ledCaption));
    sheet.heading(QStringLiteral("DigitalOutputHeading"), right, ioTop, QStringLiteral("Digital Outputs"));
    sheet.rows(kOutputsFrom, kAnalogFrom - kOutputsFrom, right, ioTop + 7, 44, 40,
               captions(kOutputsFrom, kAnalogFrom - kOutputsFrom, ledCaption));

    // The analog values: a row each for AI1, AI2, AO1 and AO2 in percent, volts and milliamperes.
    const double analogTop = ioTop + 7 + row * 6 + 6;
    sheet.heading(QStringLiteral("AnalogHeading"), left, analogTop, QStringLiteral("Analog Inputs / Outputs"));
    const QStringList units{QStringLiteral("Percent"), QStringLiteral("Voltage"), QStringLiteral("Current")};
    const QStringList signalNames{QStringLiteral("AI1"), QStringLiteral("AI2"), QStringLiteral("AO1"),
                                  QStringLiteral("AO2")};
    const double column = 44;
    const double firstColumn = 30;
    // The unit headings stand at x 30, 74 and 118, each 40 wide, above their value columns.
    for (int c = 0; c < 3; ++c)
        items << text(QStringLiteral("AnalogUnit%1").arg(c + 1),
                      QRectF(firstColumn + column * c, analogTop + 7, column - 4, row), units[c], true);
    for (int r = 0; r < 4; ++r) {
        const double y = analogTop + 7 + row * (r + 1);
        items << text(QStringLiteral("AnalogLabel%1").arg(r + 1), QRectF(left, y, firstColumn, row), signalNames[r]);
        for (int c = 0; c < 3; ++c)
            sheet.value(QString::fromLatin1(kObjects[kAnalogFrom + r * 3 + c].Name),
                        QRectF(firstColumn + column * c, y, column - 4, row));
    }

    return doc;
}

ReportFill StatusReport::StatusReportBeforePrint(const StatusReportState &state)
{
    ReportFill fill;
    fill.setHeader(state.Header, ReportFill::InfoLineBreaks::AfterEach);
    for (const StatusReportObject &object : kObjects) {
        const QString name = QString::fromLatin1(object.Name);
        // The LED table is searched first, so a source named in both tables is filled as an LED.
        const int led = StatusLedIndex(object.Source);
        if (led >= 0) {
            fill.setText(name, onOff(state.Leds[std::size_t(led)]));
            continue;
        }
        // A label with its unit label's text after a blank; the fault labels have no unit.
        const int label = StatusLabelIndex(object.Source);
        if (label < 0)
            continue;
        const QString unit = QString::fromLatin1(StatusLabelRules()[std::size_t(label)].Unit);
        const QString shown = state.Labels[std::size_t(label)];
        // For example, text "12.5" with unit "A" gives "12.5 A"; an empty unit leaves the text as
        // it is.
        fill.setText(name, unit.isEmpty() ? shown : shown + QLatin1Char(' ') + unit);
    }
    return fill;
}

ReportDocument StatusReport::prepare(const StatusReportState &state)
{
    ReportDocument doc = StatusReportPage();
    // A fresh page is built on every call, and the fill is matched to its items by object name.
    StatusReportBeforePrint(state).applyTo(doc);
    return doc;
}

} // namespace q740
