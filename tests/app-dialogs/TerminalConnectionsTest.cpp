// The drive setup examples window offscreen: every page's caption, heading and texts, the radio
// buttons that show them, the choice kept between openings, the Modbus command strings checked
// against the request framing, one picture of its own per example, printing and help, and that
// nothing the window does changes a program value.

#include "PagePrintRecorder.h"

#include "app/dialogs/TTerminalConnections.h"
#include "app/dialogs/WiringPicture.h"
#include "link/ModbusFrame.h"
#include "model/BuilderFixture.h"
#include "model/VarDrivePredicates.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

#include <optional>

// googletest calls this overload to show a QString in a failed expectation, written between
// quotes, rather than as raw bytes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace q740::test {
namespace {

// One row per example page. It gives the radio button's object name and caption, the page's
// caption, heading and text lines in order, and the kind of picture it draws; name becomes the
// suffix of the test's name.
struct ExampleCase
{
    const char *name;
    const char *radio;
    const char *caption;
    // Both the radio button's Tag property and the index of the stacked page it selects, so Tag 6
    // shows page 6.
    int tag;
    const char *pageCaption;
    const char *heading;
    QStringList texts;
    WiringKind wiring;
};

// The examples on the built-in tables of software version 0: each setting with the row's title and,
// for a list row, the value and text of the item its list holds for that meaning.
const ExampleCase kExamples[] = {
    {"Keypad", "SelectionS01", " Keypad Control (Run / Stop)", 0, "Keypad", "Parameters",
     {"00-02 Main Run Command Selection = 0: Keypad control"}, WiringKind::KeypadRunStop},
    {"KeypadReference", "SelectionR01", "Frequency Reference from Keypad", 1, "Keypad Reference", "Parameters",
     {"00-05 Main Frequency Command Source Selection = 0: Keypad"}, WiringKind::KeypadReference},
    {"TwoWire", "SelectionS02", "2 - Wire Control (Forward / Stop)", 2, "2-Wire", "Parameters",
     {"13-08 Restore factory setting = 1: 2 wire initialization(230/460V)",
      "00-02 Main Run Command Selection = 1: External control"},
     WiringKind::TwoWire},
    {"ThreeWire", "SelectionS03", "3 - Wire Control (Run / Stop)", 3, "3-Wire", "Parameters",
     {"00-02 Main Run Command Selection = 1: External control",
      "13-08 Restore factory setting = 2: 3 wire initialization(230/460V)",
      "03-04 Multi-function terminal Function setting S5 = 26: 3-Wire squence (Forward/Reverse command)"},
     WiringKind::ThreeWire},
    {"Voltage", "SelectionR02", "Frequency Reference 0 - 10V Signal", 4, "0 -10V", "Parameters",
     {"00-05 Main Frequency Command Source Selection = 1: External control (Analog)"}, WiringKind::Voltage},
    {"Potentiometer", "SelectionR03", "Frequency Reference Potentiometer", 5, "Potentiometer", "Parameters",
     {"00-05 Main Frequency Command Source Selection = 1: External control (Analog)"}, WiringKind::Potentiometer},
    {"Current", "SelectionR04", "Frequency Reference 4 - 20mA Signal", 6, "4 - 20mA", "Parameters",
     {"00-05 Main Frequency Command Source Selection = 1: External control (Analog)"}, WiringKind::Current},
    {"Rs485Reference", "SelectionR05", "Frequency Reference via communication (RS485)", 7, "RS485", "Parameters",
     {"00-05 Main Frequency Command Source Selection = 3: Communication control",
      "Inverter (Address: 01) Frequency Reference Register: 2502 (Hexadecimal)",
      "To set the frequency reference to 30.00Hz, send value 3000 (0BB8h) to the Inverter.",
      "Command String (hexadecimal): 01 06 25 02 0B B8 24 44"},
     WiringKind::Rs485Reference},
    {"PulseInput", "SelectionR06", "Frequency Reference Pulse Input", 8, "Pulse Input", "Parameters",
     {"03-31 Pulse Input Scaling = Set to maximum pulse frequency",
      "03-32 Pulse input gain = Set pulse input signal gain", "03-33 Pulse input bias = Set pulse input signal bias",
      "03-34 Pulse input filter time = Set pulse input filter time"},
     WiringKind::PulseInput},
    {"PidFeedback", "SelectionR07", "PID Feedback Signal 4 - 20mA", 9, "PID 4-20mA",
     "Parameters (Recommended Initial Setup)",
     {"00-05 Main Frequency Command Source Selection = 5: PID", "10-03 PID control mode = 1: (0001b)",
      "10-00 PID target value source setting = 4: 10-02 given", "10-05 Proportional Gain = 2.00",
      "10-06 Integration Time = 5.0 sec.", "10-02 PID Target Value = <Enter Setpoint in %>",
      "10-01 PID feedback value source setting = 2: AI2 given"},
     WiringKind::PidFeedback},
    {"Rs485RunStop", "SelectionS04", "Run / Stop via communication (RS485)", 10, "RS485 - Run", "Parameters",
     {"00-02 Main Run Command Selection = 2: Communication control",
      "Inverter (Address: 01) Command Register: 2501 (Hexadecimal)",
      "Run Forward Command: Command String (hexadecimal): 01 06 25 01 00 01 12 C6",
      "Stop Command: Command String (hexadecimal): 01 06 25 01 00 00 D3 06",
      "Run Reverse Command: Command String (hexadecimal): 01 06 25 01 00 03 93 07"},
     WiringKind::Rs485RunStop},
};

// Each test gets a new window, built on the tables the base fixture loads. The window is held in
// an optional so it can be constructed only after the base SetUp has the tables ready.
class TerminalConnectionsTest : public BuiltTablesTest
{
protected:
    void SetUp() override
    {
        BuiltTablesTest::SetUp();
        // The window has no parent; the recorder supplies the print and help hooks, and the base
        // fixture's prompt receives any questions.
        window.emplace(nullptr, hooks.make(), m_prompt);
    }
    void TearDown() override
    {
        window->hide();
        // Every prompt the window raised must have been answered by the end of the test.
        EXPECT_EQ(m_prompt.pendingCount(), 0);
    }

    void open()
    {
        window->show();
        // Makes the window the active one, as a user opening it would.
        QApplication::setActiveWindow(&*window);
    }
    QRadioButton *radio(const char *name)
    {
        auto *found = window->findChild<QRadioButton *>(QLatin1String(name));
        // EXPECT rather than ASSERT, because a googletest fatal assertion can only be used in a
        // function returning void; callers check for null themselves.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char *name)
    {
        auto *button = window->findChild<QAbstractButton *>(QLatin1String(name));
        // A failed ASSERT here only returns from this helper, so the test goes on after it.
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // The stacked widget's current index is the page number, which equals the Tag of the radio
    // button that chose it.
    int shownPage() { return window->FeedbackPageControl()->currentIndex(); }

    PagePrintRecorder hooks;
    std::optional<TTerminalConnections> window;
};

// The pages are built when the window is first shown, on the controller's page.
TEST_F(TerminalConnectionsTest, PagesAreBuiltWhenFirstShown)
{
    EXPECT_FALSE(window->isBuilt());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Run/Stop and Reference Selections"));
    // Before the first show the window has its title but no child widgets at all.
    EXPECT_TRUE(window->findChildren<QWidget *>().isEmpty());
    open();
    ASSERT_TRUE(window->isBuilt());
    EXPECT_EQ(window->FeedbackPageControl()->count(), kTerminalExampleCount);
    EXPECT_EQ(shownPage(), window->Controller().page());
    EXPECT_EQ(window->size(), QSize(1020, 600));
    ASSERT_NE(radio("SelectionS01"), nullptr);
    // S01 is checked exactly when the page the controller remembers is S01's Tag.
    EXPECT_EQ(radio("SelectionS01")->isChecked(), window->Controller().page() == radio("SelectionS01")->property("Tag").toInt());
}

// Runs once per kExamples entry.
class ExamplePageTest : public TerminalConnectionsTest, public ::testing::WithParamInterface<ExampleCase>
{
};

TEST_P(ExamplePageTest, PageHasItsCaptionHeadingTextsAndPicture)
{
    const ExampleCase &c = GetParam();
    open();
    QRadioButton *button = radio(c.radio);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromLatin1(c.caption));
    EXPECT_EQ(button->property("Tag").toInt(), c.tag);
    // The pulse-input radio button exists but is not visible, so its page is reached by index
    // instead of by a click.
    const bool hidden = QByteArray(c.radio) == "SelectionR06";
    EXPECT_EQ(button->isVisible(), !hidden);
    if (!hidden) {
        button->click();
        EXPECT_EQ(shownPage(), c.tag);
    }

    QWidget *page = window->FeedbackPageControl()->widget(c.tag);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->property("Caption").toString(), QString::fromLatin1(c.pageCaption));
    EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("PageCaption"))->text(), QString::fromLatin1(c.pageCaption));
    EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("Heading"))->text(), QString::fromLatin1(c.heading));
    QStringList shown;
    // Collects Text0, Text1, … and stops at the first missing index. For a page with Text0 to
    // Text3 the loop ends at i = 4, and a gap shortens the list, so the comparison below reports
    // it.
    for (int i = 0; auto *label = page->findChild<QLabel *>(QStringLiteral("Text%1").arg(i)); ++i)
        shown << label->text();
    EXPECT_EQ(shown, c.texts);
    auto *picture = page->findChild<WiringPicture *>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->kind(), c.wiring);
}

// Names each instance after ExampleCase::name, giving for example
// …PageHasItsCaptionHeadingTextsAndPicture/TwoWire.
INSTANTIATE_TEST_SUITE_P(Examples, ExamplePageTest, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<ExampleCase> &info) { return std::string(info.param.name); });

// What a shown setting line claims, checked against the tables in force without the examples'
// own look-up: the row exists with that title, and a list row's list holds the value with that
// text. Returns the failures, empty when the line agrees.
QString disagreement(const QString &line)
{
    // The title is matched lazily, so the first " = " splits the line. "00-02 Main Run Command
    // Selection = 1: External control" gives "00-02", "Main Run Command Selection" and "1:
    // External control".
    static const QRegularExpression setting(QStringLiteral("^(\\d\\d-\\d\\d) (.+?) = (.+)$"));
    const QRegularExpressionMatch match = setting.match(line);
    if (!match.hasMatch())
        return QStringLiteral("not a setting: ") + line;
    const int row = parameterRowOf(match.captured(1));
    // Table rows are numbered from 1, so zero or less means the code names no row.
    if (row <= 0)
        return QStringLiteral("no row ") + match.captured(1);
    const PRM_REC &record = *Tables().ParameterTable.row(row);
    if (record.Title != match.captured(2))
        return QStringLiteral("title is \"%1\"").arg(record.Title);
    // A row without a list is checked only for its title; its value text, such as "2.00", is free.
    if (!IsListParameter(Tables().ParameterTable, row))
        return {};
    static const QRegularExpression item(QStringLiteral("^(\\d+): (.+)$"));
    const QRegularExpressionMatch chosen = item.match(match.captured(3));
    if (!chosen.hasMatch())
        return QStringLiteral("a list row without its value: ") + line;
    // List items are stored as a two-digit value, a colon and the text with no space, so "1:
    // External control" is looked up as "01:External control". The item's TRVALUE must also equal
    // 1.
    const QString listed = QString::asprintf("%.2d:", chosen.captured(1).toInt()) + chosen.captured(2);
    for (int k = 0; k < record.ValueSTR.TOTAL; ++k)
        if (record.ValueSTR.STRARRAY[size_t(k)] == listed
            && record.ValueSTR.TRVALUE[size_t(k)] == chosen.captured(1).toUInt())
            return {};
    return QStringLiteral("the list has no item ") + listed;
}

// Every example page, in every built-in software version, says what the lists say, and leaves
// none of its settings out.
TEST_F(TerminalConnectionsTest, EverySettingAgreesWithTheListsInEveryVersion)
{
    // Each pass switches the tables in force to one software version before the example texts are
    // rebuilt.
    for (int version = 0; version < Tables().FlashVersionCount; ++version) {
        ASSERT_TRUE(select(version, 1)) << version;
        for (const TerminalExample &example : TerminalExamples()) {
            const QStringList texts = ExampleTexts(example);
            // One text per line is expected; a line dropped for want of a matching list item shows
            // up here as a shorter list.
            EXPECT_EQ(texts.size(), qsizetype(example.Lines.size())) << example.PageCaption << " version " << version;
            // Bounded by both sizes, so a count mismatch reported above cannot index past the
            // texts.
            for (size_t i = 0; i < example.Lines.size() && i < size_t(texts.size()); ++i) {
                // Lines without an Id carry no setting, like the register notes, so they are not
                // checked against a row.
                if (!example.Lines[i].Id)
                    continue;
                EXPECT_EQ(disagreement(texts[qsizetype(i)]), QString())
                    << example.PageCaption << " version " << version << ": " << texts[qsizetype(i)].toStdString();
            }
        }
    }
}

// A page follows the list in force: where a list gives the meaning another value, the page does.
TEST_F(TerminalConnectionsTest, PageFollowsTheListInForce)
{
    PRM_REC &runSource = parameter(QStringLiteral("00-02"));
    ASSERT_GE(runSource.ValueSTR.TOTAL, 3);
    // Swaps items 1 and 2 of the 00-02 list and renumbers their prefixes. Item 1 now reads "01:"
    // plus the former second text, and item 2 reads "02:External control", while the stored values
    // keep their places.
    std::swap(runSource.ValueSTR.STRARRAY[1], runSource.ValueSTR.STRARRAY[2]);
    runSource.ValueSTR.STRARRAY[1].replace(0, 2, QStringLiteral("01"));
    runSource.ValueSTR.STRARRAY[2].replace(0, 2, QStringLiteral("02"));
    // Page 2 is the 2-wire example; its second line names External control, which the list now
    // gives as value 2.
    const QStringList texts = ExampleTexts(TerminalExamples().at(2));
    EXPECT_EQ(texts.value(1), QStringLiteral("00-02 Main Run Command Selection = 2: External control"));
    // An item the list no longer offers is left out rather than shown wrong.
    runSource.ValueSTR.STRARRAY[2] = QStringLiteral("02:Something else");
    // With no item reading External control, that line is dropped and only the 13-08 line remains.
    EXPECT_EQ(ExampleTexts(TerminalExamples().at(2)).size(), 1);

    // The window writes its pages from the tables each time it is shown.
    open();
    click("SelectionS02");
    QWidget *page = window->FeedbackPageControl()->widget(2);
    // The page shown after the change already lacks its second text label.
    EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("Text1")), nullptr);
    window->hide();
    // Reloading version 0 restores the original 00-02 list. Reopening rewrites the same page
    // widget, so the pointer taken above still finds the restored label.
    ASSERT_TRUE(select(0, 1));
    open();
    ASSERT_NE(page->findChild<QLabel *>(QStringLiteral("Text1")), nullptr);
    EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("Text1"))->text(),
              QStringLiteral("00-02 Main Run Command Selection = 1: External control"));
}

TEST_F(TerminalConnectionsTest, WindowLayout)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Run/Stop and Reference Selections"));
    EXPECT_EQ(window->FeedbackPageControl()->count(), kTerminalExampleCount);
    // A fresh fixture starts on page 0 with S01 checked.
    EXPECT_EQ(shownPage(), 0);
    EXPECT_TRUE(radio("SelectionS01")->isChecked());
    const struct
    {
        const char *name;
        const char *caption;
        const char *hint;
    } buttons[] = {{"CloseB", "&Close", ""}, {"BitBtn1", "&Print Page", "Print page contents"}, {"Help", "&Help", "Get Help!"}};
    for (const auto &b : buttons) {
        auto *button = window->findChild<QPushButton *>(QLatin1String(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), QLatin1String(b.caption));
        EXPECT_EQ(button->toolTip(), QLatin1String(b.hint));
    }
    QStringList groups;
    for (auto *group : window->findChildren<QGroupBox *>())
        groups << group->title();
    // Exactly these two group boxes are expected, in this order.
    EXPECT_EQ(groups, QStringList({"Select Setup Run / Stop Control", "Select Reference Control"}));
}

TEST_F(TerminalConnectionsTest, ChoiceIsKeptBetweenOpenings)
{
    open();
    // R04 is the 4-20mA reference, Tag 6.
    click("SelectionR04");
    EXPECT_EQ(shownPage(), 6);
    click("CloseB");
    EXPECT_FALSE(window->isVisible());
    open();
    // Closing only hides the window, and the next show returns to the page chosen before.
    EXPECT_EQ(shownPage(), 6);
    EXPECT_TRUE(radio("SelectionR04")->isChecked());
}

// The command strings are RTU frames: address 1, write one register, CRC low byte first.
struct FrameCase
{
    const char *name;
    // An index into TerminalExamples.
    int page;
    // An index into that example's texts.
    int line;
    quint16 reg;
    quint16 value;
};

class CommandStringTest : public TerminalConnectionsTest, public ::testing::WithParamInterface<FrameCase>
{
};

TEST_P(CommandStringTest, IsTheRequestFrame)
{
    const FrameCase &c = GetParam();
    const QString text = ExampleTexts(TerminalExamples().at(size_t(c.page))).at(c.line);
    const QString marker = QStringLiteral("(hexadecimal): ");
    ASSERT_TRUE(text.contains(marker));
    // Everything after the marker is read as hex; QByteArray::fromHex skips the spaces between
    // bytes.
    const QByteArray shown = QByteArray::fromHex(text.mid(text.indexOf(marker) + marker.size()).toLatin1());
    TKroBuffer data;
    // The register and the value are appended high byte first. 0x2502 and 3000 (0x0BB8) give 25 02
    // 0B B8.
    AppendByte(data, quint8(c.reg >> 8));
    AppendByte(data, quint8(c.reg & 0xFF));
    AppendByte(data, quint8(c.value >> 8));
    AppendByte(data, quint8(c.value & 0xFF));
    ModbusFraming rtu;
    rtu.medium = kmmModbusRtu;
    // Slave address 1 and Modbus function 6, write single register. Both sides are compared as
    // spaced hex, so a failure shows readable bytes.
    EXPECT_EQ(shown.toHex(' '), BuildRequestAdu(rtu, 1, 6, data).toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(Frames, CommandStringTest,
                         ::testing::Values(FrameCase{"FrequencyReference", 7, 3, 0x2502, 3000},
                                           FrameCase{"RunForward", 10, 2, 0x2501, 1},
                                           FrameCase{"Stop", 10, 3, 0x2501, 0},
                                           FrameCase{"RunReverse", 10, 4, 0x2501, 3}),
                         [](const ::testing::TestParamInfo<FrameCase> &info) { return std::string(info.param.name); });

TEST_F(TerminalConnectionsTest, EveryExampleHasAPictureOfItsOwn)
{
    // Drawn at twice the pixel density, as on a high-resolution screen.
    QList<QImage> pictures;
    for (const TerminalExample &example : TerminalExamples()) {
        // 1120 by 600 pixels at a device pixel ratio of 2 is 560 by 300 logical units, the
        // rectangle painted below.
        QImage image(1120, 600, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::white);
        QPainter painter(&image);
        WiringPicture::paint(painter, QRectF(0, 0, 560, 300), example.Wiring);
        painter.end();
        int ink = 0;
        // Samples every second pixel in each direction, 560 × 300 = 168000 samples, of which more
        // than 2000 (about 1.2 %) must be non-white.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                ink += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        EXPECT_GT(ink, 2000) << example.PageCaption;
        // Each picture is compared with every earlier one, so no two examples may draw the same
        // image.
        for (const QImage &other : pictures)
            EXPECT_NE(image, other) << example.PageCaption;
        pictures << image;
    }
}

TEST_F(TerminalConnectionsTest, NothingChangesAProgramValue)
{
    PrmTable &table = Tables().ParameterTable;
    // Copies every Value_Index entry of rows 1 to count, in row order, so any changed entry makes
    // the lists differ.
    const auto snapshot = [&table] {
        QList<Currency> values;
        for (int row = 1; row <= table.count(); ++row)
            for (const Currency value : table.row(row)->Value_Index)
                values << value;
        return values;
    };
    const QList<Currency> before = snapshot();
    // Clears the flag first, so the check at the end sees only what the window did.
    projectState().ProjectModified = false;
    open();
    // Clicks every example's radio button in turn, including the hidden pulse-input one.
    for (const ExampleCase &c : kExamples)
        click(c.radio);
    click("Help");
    // The print dialog is answered with Cancel, so the print button runs its path without
    // producing output.
    hooks.outcome = PrintOutcome::Cancelled;
    click("BitBtn1");
    click("CloseB");
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(projectState().ProjectModified);
}

TEST_F(TerminalConnectionsTest, PrintIsLandscapeWithoutTheButtons)
{
    open();
    // The recorder prints the open window and checks the orientation and that the button bar is
    // left off.
    hooks.expectPrintsLandscapeWithoutTheBar(*window, m_prompt);
}

TEST_F(TerminalConnectionsTest, HelpShowsItsTopic)
{
    open();
    click("Help");
    // Exactly one help request is recorded, with this topic.
    EXPECT_EQ(hooks.helpTopics, QStringList{QStringLiteral("TerminalSetupp")});
}

} // namespace
} // namespace q740::test
