/*
 * Builds and runs the Communication Setup dialog: a Serial and an Ethernet tab page, a test panel
 * and three buttons, all created in buildContents. Each control change calls PushValues, which
 * copies ControlValues into the controller. ShowValues works the other way and raises m_showing,
 * so the changes it makes are not pushed back while it is still part way through. The button
 * handlers push first, let the controller act and then show its values again. The serial device
 * list is filled at most once per showing, and only while the serial page is open.
 */
#include "session/SerialSetup.h"

#include "foundation/KroUiHelper.h"
#include "platform/HelpKey.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using q740::SerialSetupController;
using q740::SerialSetupValues;

namespace {

// The connection-type buttons carry their interface identifier in this property.
const char *const kTag = "tag";

QLabel *label(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

QComboBox *listBox(const char *name, const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    return box;
}

// The "Connection Timing" box both pages carry: a transmission delay and a response delay, each a
// count of steps whose length the unit label gives.
QLabel *stepUnit(int stepMs, QWidget *parent)
{
    // A step of 10 ms, for instance, gives the label "x 10 ms".
    return label(QStringLiteral("x %1 ms").arg(stepMs), parent);
}

// Both pages call this with their own edits; adding them to the grid moves them into the group
// box.
QGroupBox *timingBox(QLineEdit *transmitDelay, QLineEdit *responseDelay, QWidget *page)
{
    auto *timing = new QGroupBox(QStringLiteral(" Connection Timing  "), page);
    auto *layout = new QGridLayout(timing);
    layout->addWidget(label(QStringLiteral("Transmission Delay"), timing), 0, 0);
    layout->addWidget(transmitDelay, 0, 1);
    layout->addWidget(stepUnit(SerialSetupController::kTransmissionDelayStepMs, timing), 0, 2);
    layout->addWidget(label(QStringLiteral("Response Delay"), timing), 1, 0);
    layout->addWidget(responseDelay, 1, 1);
    layout->addWidget(stepUnit(SerialSetupController::kResponseDelayStepMs, timing), 1, 2);
    return timing;
}

} // namespace

// Only window properties are set here; the controls are made later in buildContents.
TSerialSetup::TSerialSetup(q740::DriveSession &session, QWidget *parent, q740::ISettingsStore &store)
    : DeferredDialog(parent), m_controller(session, store)
{
    setObjectName(QStringLiteral("SerialSetup"));
    setWindowTitle(QStringLiteral("Communication Setup"));
    // CustomizeWindowHint drops the default decorations, leaving the title bar and close box only,
    // with no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
}

TSerialSetup::~TSerialSetup() = default;

void TSerialSetup::buildContents()
{
    // No control reaches the controller until all of them exist.
    m_showing = true;
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("CommunicationPage"));
    m_pages->addTab(buildSerialPage(), QStringLiteral("Serial"));
    m_pages->addTab(buildEthernetPage(), QStringLiteral("Ethernet"));

    m_help = new QPushButton(QStringLiteral("&Help"), this);
    m_help->setObjectName(QStringLiteral("HelpBtn"));
    m_ok = new QPushButton(QStringLiteral("&Accept - Open Comm."), this);
    m_ok->setObjectName(QStringLiteral("OkBtn"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel - Close Comm."), this);
    m_cancel->setObjectName(QStringLiteral("CancelBtn"));
    // With auto-default off, Enter pressed in an edit does not click whichever button last had
    // focus.
    for (QPushButton *button : {m_help, m_ok, m_cancel})
        button->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_help);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(buildTestPanel());
    layout->addLayout(buttons);
    // A fixed size: the window cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ok, &QPushButton::clicked, this, &TSerialSetup::OkBtnClick);
    connect(m_cancel, &QPushButton::clicked, this, &TSerialSetup::CancelClick);
    connect(m_help, &QPushButton::clicked, this, &TSerialSetup::HelpClick);
    q740::bindHelpKey(m_help);
    // m_test and m_cancelTest are created by buildTestPanel in the layout step above, so these
    // connects must stay after it.
    connect(m_test, &QPushButton::clicked, this, &TSerialSetup::TestComClick);
    connect(m_cancelTest, &QPushButton::clicked, this, &TSerialSetup::bibCnclTestClick);
    // Connected after the tabs were added, so adding the first tab does not run PageChanged while
    // the controls are incomplete.
    connect(m_pages, &QTabWidget::currentChanged, this, &TSerialSetup::PageChanged);

    // Only ShowValues lowers the m_showing raised above, so this call is what lets later control
    // changes reach the controller.
    ShowValues(m_controller.Values());
}

// ---- Layout ----------------------------------------------------------------------------------

QLineEdit *TSerialSetup::numberEdit(const char *name, int maxLength, SerialSetupController::IntegerSetting setting)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    edit->setMaximumWidth(80);
    InstallKeyFilter(edit, CharSetOf("0123456789"));
    // The bounds are copied into the lambda, so each edit keeps the bounds of the setting it was
    // made for.
    const TKeyValueSettings_Integer bounds = SerialSetupController::IntegerSettings[setting];
    // Leaving the edit limits it to its bounds (a text that is not a number becomes the default).
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, bounds] {
        ClampEditValue(edit, bounds.DefaultValue, bounds.MinValue, bounds.MaxValue, 1);
        PushValues();
    });
    // Each keystroke pushes the raw text, and leaving the edit pushes again once the value has
    // been limited.
    connect(edit, &QLineEdit::textChanged, this, &TSerialSetup::PushValues);
    return edit;
}

QRadioButton *TSerialSetup::typeButton(const char *name, int tag, bool ethernetPage)
{
    auto *button = new QRadioButton(this);
    button->setObjectName(QString::fromLatin1(name));
    // The tag is read back by GetInterfaceIdentifier and ShowValues to map between buttons and
    // interface types.
    button->setProperty(kTag, tag);
    SetInterfaceCaption(button, ethernetPage);
    connect(button, &QRadioButton::toggled, this, &TSerialSetup::PushValues);
    return button;
}

void TSerialSetup::SetInterfaceCaption(QRadioButton *button, bool ethernetPage)
{
    const QString caption = SerialSetupController::InterfaceCaption(button->property(kTag).toInt(), ethernetPage);
    button->setText(caption);
    // A type the controller gives no caption for is hidden, so it cannot be picked on that page.
    button->setVisible(!caption.isEmpty());
}

QWidget *TSerialSetup::buildSerialPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("SerialPage"));

    auto *types = new QGroupBox(QStringLiteral(" Connection Type "), page);
    m_rs232 = typeButton("Rs232L", SerialSetupController::kDirectLinkTag, false);
    m_rs485 = typeButton("Rs485L", SerialSetupController::kRs485NetworkTag, false);
    m_rs422 = typeButton("Rs422L", SerialSetupController::kRs422NetworkTag, false);
    // This comes after typeButton set the caption, so the RS422 button stays hidden whatever
    // caption it got.
    m_rs422->setVisible(false);
    // The starting choice, which ShowValues replaces; if the stored type matches no button, this
    // one stays checked.
    m_rs232->setChecked(true);
    // The buttons are made on the dialog and move into the group box through its layout.
    // Auto-exclusivity works per parent widget, so the serial and Ethernet sets each keep one
    // checked button.
    auto *typesLayout = new QVBoxLayout(types);
    typesLayout->addWidget(m_rs232);
    typesLayout->addWidget(m_rs485);
    typesLayout->addWidget(m_rs422);

    auto *settings = new QGroupBox(QStringLiteral(" Communication Settings "), page);
    m_port = new QComboBox(settings);
    m_port->setObjectName(QStringLiteral("ComPort"));
    // The devices present, or any device path typed in (a pseudo-terminal, a device plugged in later).
    m_port->setEditable(true);
    // A typed path is not added to the list on Enter; ShowPort adds unlisted devices itself.
    m_port->setInsertPolicy(QComboBox::NoInsert);
    m_port->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_port->setMinimumContentsLength(24);
    m_baud = listBox("BaudR", SerialSetupController::BaudRateItems(), settings);
    m_stopBits = listBox("StopBits", SerialSetupController::StopBitsItems(), settings);
    m_parity = listBox("Parity", SerialSetupController::ParityItems(), settings);
    m_dataFormat = listBox("DataFormat", SerialSetupController::DataFormatItems(), settings);
    auto *dataBitsLabel = label(QStringLiteral("Data Bits (A167)"), settings);
    dataBitsLabel->setVisible(false);
    // Hidden, but ControlValues still reads its index and ShowValues still sets it, so the data
    // format is kept as stored.
    m_dataFormat->setVisible(false);
    auto *settingsLayout = new QGridLayout(settings);
    settingsLayout->addWidget(label(QStringLiteral("Port"), settings), 0, 0);
    settingsLayout->addWidget(m_port, 0, 1);
    settingsLayout->addWidget(label(QStringLiteral("Baud Rate (09-02)"), settings), 1, 0);
    settingsLayout->addWidget(m_baud, 1, 1);
    settingsLayout->addWidget(label(QStringLiteral("Stop Bits (09-03)"), settings), 2, 0);
    settingsLayout->addWidget(m_stopBits, 2, 1);
    settingsLayout->addWidget(label(QStringLiteral("Parity (09-04)"), settings), 3, 0);
    settingsLayout->addWidget(m_parity, 3, 1);
    settingsLayout->addWidget(dataBitsLabel, 4, 0);
    settingsLayout->addWidget(m_dataFormat, 4, 1);
    for (QComboBox *box : {m_baud, m_stopBits, m_parity, m_dataFormat})
        connect(box, &QComboBox::currentIndexChanged, this, &TSerialSetup::PushValues);
    connect(m_port, &QComboBox::currentTextChanged, this, &TSerialSetup::PushValues);

    // Four characters allow typing up to 9999 before editingFinished limits the value to the
    // setting's bounds.
    m_transmitDelay = numberEdit("Transmit_Delay", 4, SerialSetupController::kTransmissionDelay);
    m_response = numberEdit("Response", 4, SerialSetupController::kResponseDelay);
    QGroupBox *timing = timingBox(m_transmitDelay, m_response, page);

    auto *addressBox = new QGroupBox(QStringLiteral(" Address Selection "), page);
    m_address = numberEdit("Address", 3, SerialSetupController::kAddress);
    auto *addressLayout = new QHBoxLayout(addressBox);
    addressLayout->addWidget(label(QStringLiteral("Modbus Address (09-00)"), addressBox));
    addressLayout->addWidget(m_address);
    addressLayout->addStretch();

    m_echo = new QCheckBox(QStringLiteral("Echo Back Suppression"), page);
    m_echo->setObjectName(QStringLiteral("EchoB"));
    m_rts = new QCheckBox(QStringLiteral("RTS Control"), page);
    m_rts->setObjectName(QStringLiteral("Usb"));
    connect(m_echo, &QCheckBox::toggled, this, &TSerialSetup::PushValues);
    connect(m_rts, &QCheckBox::toggled, this, &TSerialSetup::PushValues);

    auto *grid = new QGridLayout(page);
    grid->addWidget(types, 0, 0);
    grid->addWidget(settings, 0, 1, 2, 1);
    grid->addWidget(timing, 1, 0);
    grid->addWidget(addressBox, 2, 0);
    auto *checks = new QVBoxLayout;
    checks->addWidget(m_echo);
    checks->addWidget(m_rts);
    grid->addLayout(checks, 2, 1);
    return page;
}

QWidget *TSerialSetup::buildEthernetPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("EthernetPage"));

    auto *description = label(QStringLiteral(
        "Q740 communication settings have to match Ethernet gateway communication port settings. Ethernet "
        "communication option uses the \"Communication Settings\" and \"Address Selection\" located under the "
        "Serial tab."), page);
    description->setObjectName(QStringLiteral("EthernetDescription"));
    description->setWordWrap(true);

    auto *types = new QGroupBox(QStringLiteral(" Connection Type "), page);
    m_tcp = typeButton("optModbTcp", SerialSetupController::kDirectIpTag, true);
    m_tcpMulti = typeButton("optModbTcp_Mult", SerialSetupController::kEthernetNetworkTag, true);
    m_tcp->setChecked(true);
    auto *typesLayout = new QVBoxLayout(types);
    typesLayout->addWidget(m_tcp);
    typesLayout->addWidget(m_tcpMulti);

    auto *settings = new QGroupBox(QStringLiteral(" Communication Settings "), page);
    m_protocol = listBox("cboModbTcp_Medm", SerialSetupController::ProtocolItems(), settings);
    connect(m_protocol, &QComboBox::currentIndexChanged, this, &TSerialSetup::PushValues);
    m_ip = new QLineEdit(settings);
    m_ip->setObjectName(QStringLiteral("IpAddr"));
    m_ip->setMaxLength(20);
    InstallKeyFilter(m_ip, CharSetOf("0123456789."));
    // Leaving the edit normalizes the text, with the kTcpHost setting's default as the fallback,
    // and pushes the result.
    connect(m_ip, &QLineEdit::editingFinished, this, [this] {
        NormalizeIpText(m_ip, QString::fromUtf8(
                                  SerialSetupController::StringSettings[SerialSetupController::kTcpHost].DefaultValue));
        PushValues();
    });
    connect(m_ip, &QLineEdit::textChanged, this, &TSerialSetup::PushValues);
    // Five characters fit any port number up to 65535.
    m_tcpPort = numberEdit("FixedPort502", 5, SerialSetupController::kTcpPort);
    auto *settingsLayout = new QGridLayout(settings);
    settingsLayout->addWidget(label(QStringLiteral("Protocol"), settings), 0, 0);
    settingsLayout->addWidget(m_protocol, 0, 1);
    settingsLayout->addWidget(label(QStringLiteral("IP Address"), settings), 1, 0);
    settingsLayout->addWidget(m_ip, 1, 1);
    settingsLayout->addWidget(label(QStringLiteral("Port"), settings), 2, 0);
    settingsLayout->addWidget(m_tcpPort, 2, 1);

    m_transmitDelayIp = numberEdit("Transmit_Delay_Ip", 4, SerialSetupController::kTcpRequestDelay);
    // These edits are bound to the TCP request-delay and response-timeout settings; timingBox
    // gives them the same labels and step units as the serial page.
    m_responseIp = numberEdit("Response_Delay_Ip", 4, SerialSetupController::kTcpResponseTimeout);
    QGroupBox *timing = timingBox(m_transmitDelayIp, m_responseIp, page);

    auto *grid = new QGridLayout(page);
    grid->addWidget(description, 0, 0, 1, 2);
    grid->addWidget(types, 1, 0);
    grid->addWidget(settings, 1, 1, 2, 1);
    grid->addWidget(timing, 2, 0);
    return page;
}

QWidget *TSerialSetup::buildTestPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("TestPanel"));
    m_bar = new QProgressBar(panel);
    m_bar->setObjectName(QStringLiteral("PBar1"));
    // The range is in percent, matching the values the test's progress callback passes in
    // TestComClick.
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_perc = label(QStringLiteral("0 %"), panel);
    m_perc->setObjectName(QStringLiteral("Perc"));
    // Hidden, though TestComClick still sets its text during a test.
    m_perc->setVisible(false);
    m_test = new QPushButton(QStringLiteral("&Test"), panel);
    m_test->setObjectName(QStringLiteral("TestCom"));
    m_cancelTest = new QPushButton(QStringLiteral("Ca&ncel"), panel);
    m_cancelTest->setObjectName(QStringLiteral("bibCnclTest"));
    for (QPushButton *button : {m_test, m_cancelTest})
        button->setAutoDefault(false);

    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label(QStringLiteral("0%"), panel));
    layout->addWidget(m_bar, 1);
    layout->addWidget(label(QStringLiteral("100%"), panel));
    layout->addWidget(m_perc);
    layout->addWidget(m_test);
    layout->addWidget(m_cancelTest);
    return panel;
}

// ---- Controls and values ---------------------------------------------------------------------

int TSerialSetup::GetInterfaceIdentifier(const QList<QRadioButton *> &Controls)
{
    // Null entries are skipped, and the first checked button with a non-zero tag wins. With none
    // checked the result is 0, for example when RS485 is picked but its tag is 0.
    for (QRadioButton *button : Controls) {
        if (!button)
            continue;
        const int tag = button->property(kTag).toInt();
        if (tag != 0 && button->isChecked())
            return tag;
    }
    return 0;
}

SerialSetupValues TSerialSetup::ControlValues() const
{
    // Starting from the controller's values means an unbuilt dialog returns them unchanged, and
    // fields the controls do not hold, such as PortIndex, carry over.
    SerialSetupValues v = m_controller.Values();
    if (!isBuilt())
        return v;
    v.Page = m_pages->currentIndex();
    v.SerialType = GetInterfaceIdentifier({m_rs232, m_rs485, m_rs422});
    v.PortDevice = m_port->currentText().trimmed();
    v.BaudIndex = m_baud->currentIndex();
    v.DataFormatIndex = m_dataFormat->currentIndex();
    v.ParityIndex = m_parity->currentIndex();
    v.StopBitsIndex = m_stopBits->currentIndex();
    v.TransmitDelay = m_transmitDelay->text();
    v.ResponseDelay = m_response->text();
    v.Address = m_address->text();
    v.EchoBack = m_echo->isChecked();
    v.Rts = m_rts->isChecked();
    v.EthernetType = GetInterfaceIdentifier({m_tcp, m_tcpMulti});
    v.ProtocolIndex = m_protocol->currentIndex();
    v.IpAddress = m_ip->text();
    v.TcpPort = m_tcpPort->text();
    v.TransmitDelayIp = m_transmitDelayIp->text();
    v.ResponseDelayIp = m_responseIp->text();
    return v;
}

void TSerialSetup::PushValues()
{
    // Pushes are dropped while ShowValues or another m_showing section is filling the controls,
    // and before the controls exist.
    if (!m_showing && isBuilt())
        m_controller.SetValues(ControlValues());
}

// Listing the devices takes a while (it walks the system's device folders), so it happens only
// while the window is shown with the serial page open, and once per showing. A port without a
// device of its own shows the device of its number then.
void TSerialSetup::ShowPort(const QString &device)
{
    QString current = device;
    if (!m_portsListed) {
        m_port->clear();
        // When hidden or on the Ethernet page the list is only cleared, and m_portsListed stays
        // false so the next call tries again; the combo then holds only the given device.
        if (isVisible() && m_pages->currentIndex() == SerialSetupController::kSerialPage) {
            const QList<q740::SerialPortEntry> ports = m_controller.ListPorts();
            for (const q740::SerialPortEntry &entry : ports) {
                m_port->addItem(entry.Path);
                if (!entry.Description.isEmpty())
                    m_port->setItemData(m_port->count() - 1, entry.Description, Qt::ToolTipRole);
            }
            const int portIndex = m_controller.Values().PortIndex;
            // With no device named, the stored index picks from the listed ports: index 1 with
            // ports A and B picks B. An index out of range leaves the selection empty.
            if (current.isEmpty() && portIndex >= 0 && portIndex < ports.size())
                current = ports.at(portIndex).Path;
            m_portsListed = true;
        }
    }
    // An unlisted device, typed earlier or absent now, is added so it can still be selected.
    if (!current.isEmpty() && m_port->findText(current) < 0)
        m_port->addItem(current);
    // An empty text finds nothing, and index -1 clears the selection.
    m_port->setCurrentIndex(m_port->findText(current));
    m_port->setEditText(current);
}

void TSerialSetup::PageChanged(int page)
{
    // Runs only for a page change made by the user, not one made inside ShowValues. m_showing
    // keeps the port changes of ShowPort from pushing part of the values, and the single push
    // below sends them all.
    if (!m_showing && !m_portsListed && page == SerialSetupController::kSerialPage) {
        // Opened from the Ethernet page: the devices are listed now.
        m_showing = true;
        ShowPort(m_port->currentText().trimmed());
        m_showing = false;
    }
    PushValues();
}

void TSerialSetup::ShowValues(const SerialSetupValues &v)
{
    if (!isBuilt())
        return; // the controls show the controller's values when they are built
    m_showing = true;
    // This may fire PageChanged, whose device listing is held back here by m_showing; the port is
    // shown by ShowPort below.
    m_pages->setCurrentIndex(v.Page);
    for (QRadioButton *button : {m_rs232, m_rs485, m_rs422}) {
        if (button->property(kTag).toInt() == v.SerialType)
            button->setChecked(true);
    }
    for (QRadioButton *button : {m_tcp, m_tcpMulti}) {
        if (button->property(kTag).toInt() == v.EthernetType)
            button->setChecked(true);
    }
    // Called after the page is set, so ShowPort's serial-page check sees the page being shown.
    ShowPort(v.PortDevice);
    SelectComboIndex(m_baud, v.BaudIndex);
    SelectComboIndex(m_dataFormat, v.DataFormatIndex);
    SelectComboIndex(m_parity, v.ParityIndex);
    SelectComboIndex(m_stopBits, v.StopBitsIndex);
    SelectComboIndex(m_protocol, v.ProtocolIndex);
    m_transmitDelay->setText(v.TransmitDelay);
    m_response->setText(v.ResponseDelay);
    m_address->setText(v.Address);
    m_echo->setChecked(v.EchoBack);
    m_rts->setChecked(v.Rts);
    m_ip->setText(v.IpAddress);
    m_tcpPort->setText(v.TcpPort);
    m_transmitDelayIp->setText(v.TransmitDelayIp);
    m_responseIp->setText(v.ResponseDelayIp);
    m_showing = false;
    // One push brings the controller in line with what the controls ended up showing.
    PushValues();
}

bool TSerialSetup::Load_Baud()
{
    m_controller.Load_Baud();
    ShowValues(m_controller.Values());
    return true;
}

bool TSerialSetup::Save_Baud()
{
    // Pushes first, so edits not yet pushed are part of what is saved.
    PushValues();
    return m_controller.Save_Baud();
}

// ---- Events ----------------------------------------------------------------------------------

void TSerialSetup::showEvent(QShowEvent *event)
{
    m_portsListed = false; // devices may have come or gone since the last showing
    // FormShow runs before the values are shown, so the controls show what it leaves in the
    // controller.
    m_controller.FormShow();
    ShowValues(m_controller.Values());
    m_bar->setValue(0);
    QDialog::showEvent(event);
}

void TSerialSetup::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // A spontaneous hide, one that comes from the window system, is not treated as closing the
    // window, so FormClose runs only for hides the program makes.
    if (!event->spontaneous())
        m_controller.FormClose();
}

void TSerialSetup::closeEvent(QCloseEvent *event)
{
    // While the test or a reopen runs, its loop is on the stack below: the window stays until it
    // ends (the test's Cancel ends it on the serial page).
    if (m_testRunning || m_controller.IsReopening()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TSerialSetup::keyPressEvent(QKeyEvent *event)
{
    // Escape answers "&Cancel - Close Comm.", which reloads the settings and restores the link.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The Cancel button is disabled during a test, so Escape then does nothing, though it is
        // still consumed.
        if (m_cancel->isEnabled())
            m_cancel->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TSerialSetup::event(QEvent *event)
{
    // Activation shows the current device address, unless the user has typed another one since.
    if (event->type() == QEvent::WindowActivate && isVisible() && isBuilt() && !m_address->isModified()) {
        m_controller.FormActivate();
        // The shown address is the controller's own value, so the push that setText triggers is
        // held back.
        m_showing = true;
        m_address->setText(m_controller.Values().Address);
        m_showing = false;
    }
    return QDialog::event(event);
}

// ---- Buttons ---------------------------------------------------------------------------------

void TSerialSetup::OkBtnClick()
{
    // Pushes first, so the controller acts on what the controls show; the values are shown again
    // even when the window stays open.
    PushValues();
    const bool close = m_controller.OkBtnClick();
    ShowValues(m_controller.Values());
    if (close)
        accept();
}

void TSerialSetup::CancelClick()
{
    PushValues();
    // When the controller refuses, the window stays open and the controls are not refreshed.
    if (!m_controller.CancelClick())
        return;
    ShowValues(m_controller.Values());
    reject();
}

void TSerialSetup::SetTestRunning(bool running)
{
    m_testRunning = running;
    // The test's own Cancel button is left out here and set apart below.
    for (QPushButton *button : {m_help, m_ok, m_cancel, m_test})
        button->setEnabled(!running);
    SetPageDisabled(m_pages, running, true);
    // Only a serial test can be cancelled: on the Ethernet page the connect does not wait in
    // steps the cancel could end.
    m_cancelTest->setEnabled(!(running && m_controller.IsModbusTcp()));
}

void TSerialSetup::TestComClick()
{
    PushValues();
    m_bar->setValue(0);
    m_perc->setText(QStringLiteral("0 %"));
    SetTestRunning(true);
    // Lets the disabled buttons repaint before the test runs inside this call.
    QCoreApplication::processEvents();
    // The test returns only when it has ended. Until then closeEvent refuses to close the window,
    // and the callback updates the bar and its percentage text.
    m_controller.TestComClick([this](int percent, const QString &text) {
        m_perc->setText(text);
        m_bar->setValue(percent);
    });
    // Re-enables the controls only after the test has returned, whether it ended or was cancelled.
    SetTestRunning(false);
    ShowValues(m_controller.Values());
}

void TSerialSetup::bibCnclTestClick()
{
    // Can only reach the test while the test's loop lets events through, and the button is enabled
    // during a serial test only.
    m_controller.CancelTest();
}

void TSerialSetup::HelpClick()
{
    m_controller.HelpClick();
}
