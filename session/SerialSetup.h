#pragma once

// The "Communication Setup" window: a Serial and an Ethernet page with the link settings, a test
// of the connection and the buttons that open or close the link. Its logic lives in its
// controller, which asks the drive session to open and close the link; the window copies its
// controls to the controller and back. The controls are built when the window is first shown
// (or ensureBuilt() is called); until then the controller's values are the window's.

#include "platform/DeferredDialog.h"
#include "session/SerialSetupController.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TSerialSetup : public q740::DeferredDialog
{
    Q_OBJECT

public:
    // session, store: as for the controller.
    TSerialSetup(q740::DriveSession &session, QWidget *parent, q740::ISettingsStore &store);
    ~TSerialSetup() override;

    q740::SerialSetupController &Controller() { return m_controller; }

    // The methods the rest of the program calls on the window.
    void open_communications() { m_controller.open_communications(); }
    void Close_Communications() { m_controller.Close_Communications(); }
    bool IsConnected() const { return m_controller.IsConnected(); }
    bool IsModbusTcp() const { return m_controller.IsModbusTcp(); }
    bool IsMultiDrop() const { return m_controller.IsMultiDrop(); }
    bool LinkOpen() const { return m_controller.LinkOpen(); }
    bool Load_Baud();
    bool Save_Baud();

    // The tag of the first checked button with a tag; 0 when none.
    static int GetInterfaceIdentifier(const QList<QRadioButton *> &Controls);

    // The values the controls hold (the controller's before the controls are built).
    q740::SerialSetupValues ControlValues() const;

protected:
    void buildContents() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    QWidget *buildSerialPage();
    QWidget *buildEthernetPage();
    QWidget *buildTestPanel();
    QLineEdit *numberEdit(const char *name, int maxLength, q740::SerialSetupController::IntegerSetting setting);
    QRadioButton *typeButton(const char *name, int tag, bool ethernetPage);
    void SetInterfaceCaption(QRadioButton *button, bool ethernetPage);

    // Controls -> controller, and back.
    void PushValues();
    void ShowValues(const q740::SerialSetupValues &values);
    void ShowPort(const QString &device);
    void PageChanged(int page);
    void SetTestRunning(bool running);

    void OkBtnClick();
    void CancelClick();
    void TestComClick();
    void bibCnclTestClick();
    void HelpClick();

    q740::SerialSetupController m_controller;
    bool m_showing = false; // controls are being set from values
    bool m_testRunning = false;
    bool m_portsListed = false; // the port list holds the devices present at this showing

    QTabWidget *m_pages = nullptr;
    QRadioButton *m_rs232 = nullptr;
    QRadioButton *m_rs485 = nullptr;
    QRadioButton *m_rs422 = nullptr;
    QRadioButton *m_tcp = nullptr;
    QRadioButton *m_tcpMulti = nullptr;
    QComboBox *m_port = nullptr;
    QComboBox *m_baud = nullptr;
    QComboBox *m_stopBits = nullptr;
    QComboBox *m_parity = nullptr;
    QComboBox *m_dataFormat = nullptr;
    QLineEdit *m_transmitDelay = nullptr;
    QLineEdit *m_response = nullptr;
    QLineEdit *m_address = nullptr;
    QCheckBox *m_echo = nullptr;
    QCheckBox *m_rts = nullptr;
    QComboBox *m_protocol = nullptr;
    QLineEdit *m_ip = nullptr;
    QLineEdit *m_tcpPort = nullptr;
    QLineEdit *m_transmitDelayIp = nullptr;
    QLineEdit *m_responseIp = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_perc = nullptr;
    QPushButton *m_test = nullptr;
    QPushButton *m_cancelTest = nullptr;
    QPushButton *m_help = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
