// The drive setup examples window offscreen: every page's caption, heading and texts, the radio
// buttons that show them, the choice kept between openings, the Modbus command strings checked
// against the request framing, one picture of its own per example, printing and help, and that
// nothing the window does changes a program value.

#include "PagePrintRecorder.h"

#include "app/dialogs/TTerminalConnections.h"
#include "app/dialogs/WiringPicture.h"
#include "link/ModbusFrame.h"
#include "model/BuilderFixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <optional>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace q740::test {
namespace {

struct ExampleCase
{
    const char *name;
    const char *radio;
    const char *caption;
    int tag;
    const char *pageCaption;
    const char *heading;
    QStringList texts;
    WiringKind wiring;
};

// The examples as the drive's documents give them.
const ExampleCase kExamples[] = {
    {"Keypad", "SelectionS01", " Keypad Control (Run / Stop)", 0, "Keypad", "Parameters",
     {"00-02 RUN Command Selection = 0: Keypad"}, WiringKind::KeypadRunStop},
    {"KeypadReference", "SelectionR01", "Frequency Reference from Keypad", 1, "Keypad Reference", "Parameters",
     {"00-05 Main Frequency Command = 0: Keypad"}, WiringKind::KeypadReference},
    {"TwoWire", "SelectionS02", "2 - Wire Control (Forward / Stop)", 2, "2-Wire", "Parameters",
     {"13-08 Restore Factory Setting = 2: 2-Wire Initialization(230/460V)",
      "00-02 RUN Command Selection = 2: External Terminal (Control Circuit)"},
     WiringKind::TwoWire},
    {"ThreeWire", "SelectionS03", "3 - Wire Control (Run / Stop)", 3, "3-Wire", "Parameters",
     {"00-02 RUN Command Selection = 2: External Terminal (Control Circuit)",
      "13-08 Restore Factory Setting = 3: 3-Wire Initialization(230/460V)",
      "03-04 Multi-Function Terminal S5 = 26: Forward/Reverse command)"},
     WiringKind::ThreeWire},
    {"Voltage", "SelectionR02", "Frequency Reference 0 - 10V Signal", 4, "0 -10V", "Parameters",
     {"00-05 Main Frequency Command = 1: External Terminal (AI1)"}, WiringKind::Voltage},
    {"Potentiometer", "SelectionR03", "Frequency Reference Potentiometer", 5, "Potentiometer", "Parameters",
     {"00-05 Main Frequency Command = 1: External Terminal (AI1)"}, WiringKind::Potentiometer},
    {"Current", "SelectionR04", "Frequency Reference 4 - 20mA Signal", 6, "4 - 20mA", "Parameters",
     {"00-05 Main Frequency Command = 1: External Terminal (AI2)"}, WiringKind::Current},
    {"Rs485Reference", "SelectionR05", "Frequency Reference via communication (RS485)", 7, "RS485", "Parameters",
     {"00-05 Main Frequency Command = 3: Communication Control (RS-485)",
      "Inverter (Address: 01) Frequency Reference Register: 2502 (Hexadecimal)",
      "To set the frequency reference to 30.00Hz, send value 3000 (0BB8h) to the Inverter.",
      "Command String (hexadecimal): 01 06 25 02 0B B8 24 44"},
     WiringKind::Rs485Reference},
    {"PulseInput", "SelectionR06", "Frequency Reference Pulse Input", 8, "Pulse Input", "Parameters",
     {"00-05 Main Frequency Command = 4: Pulse Input",
      "03-31 Pulse Input Frequency Scaling = Set to maximum pulse frequency",
      "03-32 Pulse Input Gain = Set pulse input signal gain", "03-33 Pulse Input Bias = Set pulse input signal bias",
      "03-34 Filter Time of Pulse Input = Set pulse input filter time"},
     WiringKind::PulseInput},
    {"PidFeedback", "SelectionR07", "PID Feedback Signal 4 - 20mA", 9, "PID 4-20mA",
     "Parameters (Recommended Initial Setup)",
     {"00-05 Main Frequency Command = 5: PID", "10-03 PID Control Mode = 1: PID Enabled",
      "10-00 PID Target Value Source = 2: 10-02 PID Target Value", "10-05 Proportional Gain (P) = 2.0",
      "10-06 Integral Time (I) = 5.0 Sec.", "10-02 PID Target Value = <Enter Setpoint in %>",
      "10-01 PID Feedback Source = 2: Analog Input 2 (AI2)"},
     WiringKind::PidFeedback},
    {"Rs485RunStop", "SelectionS04", "Run / Stop via communication (RS485)", 10, "RS485 - Run", "Parameters",
     {"00-02 RUN Command Selection = 2: Communication Control (RS-485)",
      "Inverter (Address: 01) Command Register: 2501 (Hexadecimal)",
      "Run Forward Command: Command String (hexadecimal): 01 06 25 01 00 01 12 C6",
      "Stop Command: Command String (hexadecimal): 01 06 25 01 00 00 D3 06",
      "Run Reverse Command: Command String (hexadecimal): 01 06 25 01 00 03 93 07"},
     WiringKind::Rs485RunStop},
};

class TerminalConnectionsTest : public BuiltTablesTest
{
protected:
    void SetUp() override
    {
        BuiltTablesTest::SetUp();
        window.emplace(nullptr, hooks.make(), &m_prompt);
    }
    void TearDown() override
    {
        window->hide();
        EXPECT_EQ(m_prompt.pendingCount(), 0);
    }

    void open()
    {
        window->show();
        QApplication::setActiveWindow(&*window);
    }
    QRadioButton *radio(const char *name)
    {
        auto *found = window->findChild<QRadioButton *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char *name)
    {
        auto *button = window->findChild<QAbstractButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    int shownPage() { return window->FeedbackPageControl()->currentIndex(); }

    PagePrintRecorder hooks;
    std::optional<TTerminalConnections> window;
};

// The pages are built when the window is first shown, on the controller's page.
TEST_F(TerminalConnectionsTest, PagesAreBuiltWhenFirstShown)
{
    EXPECT_FALSE(window->isBuilt());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Run/Stop and Reference Selections"));
    EXPECT_TRUE(window->findChildren<QWidget *>().isEmpty());
    open();
    ASSERT_TRUE(window->isBuilt());
    EXPECT_EQ(window->FeedbackPageControl()->count(), kTerminalExampleCount);
    EXPECT_EQ(shownPage(), window->Controller().page());
    EXPECT_EQ(window->size(), QSize(1020, 600));
    ASSERT_NE(radio("SelectionS01"), nullptr);
    EXPECT_EQ(radio("SelectionS01")->isChecked(), window->Controller().page() == radio("SelectionS01")->property("Tag").toInt());
}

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
    for (int i = 0; auto *label = page->findChild<QLabel *>(QStringLiteral("Text%1").arg(i)); ++i)
        shown << label->text();
    EXPECT_EQ(shown, c.texts);
    auto *picture = page->findChild<WiringPicture *>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->kind(), c.wiring);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExamplePageTest, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<ExampleCase> &info) { return std::string(info.param.name); });

TEST_F(TerminalConnectionsTest, WindowLayout)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Run/Stop and Reference Selections"));
    EXPECT_EQ(window->FeedbackPageControl()->count(), kTerminalExampleCount);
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
    EXPECT_EQ(groups, QStringList({"Select Setup Run / Stop Control", "Select Reference Control"}));
}

TEST_F(TerminalConnectionsTest, ChoiceIsKeptBetweenOpenings)
{
    open();
    click("SelectionR04");
    EXPECT_EQ(shownPage(), 6);
    click("CloseB");
    EXPECT_FALSE(window->isVisible());
    open();
    EXPECT_EQ(shownPage(), 6);
    EXPECT_TRUE(radio("SelectionR04")->isChecked());
}

// The command strings are RTU frames: address 1, write one register, CRC low byte first.
struct FrameCase
{
    const char *name;
    int page;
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
    const QString text = TerminalExamples().at(size_t(c.page)).Texts.at(c.line);
    const QString marker = QStringLiteral("(hexadecimal): ");
    ASSERT_TRUE(text.contains(marker));
    const QByteArray shown = QByteArray::fromHex(text.mid(text.indexOf(marker) + marker.size()).toLatin1());
    TKroBuffer data;
    AppendByte(data, quint8(c.reg >> 8));
    AppendByte(data, quint8(c.reg & 0xFF));
    AppendByte(data, quint8(c.value >> 8));
    AppendByte(data, quint8(c.value & 0xFF));
    ModbusFraming rtu;
    rtu.medium = kmmModbusRtu;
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
        QImage image(1120, 600, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::white);
        QPainter painter(&image);
        WiringPicture::paint(painter, QRectF(0, 0, 560, 300), example.Wiring);
        painter.end();
        int ink = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                ink += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        EXPECT_GT(ink, 2000) << example.PageCaption;
        for (const QImage &other : pictures)
            EXPECT_NE(image, other) << example.PageCaption;
        pictures << image;
    }
}

TEST_F(TerminalConnectionsTest, NothingChangesAProgramValue)
{
    PrmTable &table = Tables().ParameterTable;
    const auto snapshot = [&table] {
        QList<Currency> values;
        for (int row = 1; row <= table.count(); ++row)
            for (const Currency value : table.row(row)->Value_Index)
                values << value;
        return values;
    };
    const QList<Currency> before = snapshot();
    projectState().ProjectModified = false;
    open();
    for (const ExampleCase &c : kExamples)
        click(c.radio);
    click("Help");
    hooks.outcome = PrintOutcome::Cancelled;
    click("BitBtn1");
    click("CloseB");
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(projectState().ProjectModified);
}

TEST_F(TerminalConnectionsTest, PrintIsLandscapeWithoutTheButtons)
{
    open();
    hooks.expectPrintsLandscapeWithoutTheBar(*window, m_prompt);
}

TEST_F(TerminalConnectionsTest, HelpShowsItsTopic)
{
    open();
    click("Help");
    EXPECT_EQ(hooks.helpTopics, QStringList{QStringLiteral("TerminalSetupp")});
}

} // namespace
} // namespace q740::test
