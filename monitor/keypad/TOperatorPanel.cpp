/*
 * Implements the keypad window's behaviour: the message texts, painting of the controller's
 * display, the checks and questions that come before a key queues a command, the reference entry,
 * the monitor lines, the node list, and the show and close sequence. Display data flows one way:
 * the controller emits displayChanged, and applyDisplay copies its KeypadDisplay into the
 * controls. Keys flow the other way: each handler checks online, then answer, then control, asks
 * if the option says so, and hands the command to the controller with SetPending. Every
 * non-spontaneous show runs FormShow, which ends with Activate; closing goes through reject,
 * mayClose and finishClose, which ends with Deactivate.
 */
#include "monitor/keypad/TOperatorPanel.h"

#include "foundation/KroUiHelper.h"
#include "foundation/instruments/Knob.h"
#include "foundation/instruments/Led.h"
#include "model/TableBuildState.h"
#include "model/VarDrive.h"
#include "model/VarDriveEdit.h"
#include "model/VarDriveState.h"
#include "monitor/keypad/KeypadConversions.h"
#include "monitor/NodeList.h"
#include "platform/IPrompt.h"
#include "session/DriveSession.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace q740 {

QString KeypadText::OnlineOnlyText(const char *command)
{
    // The command name is read as a null-terminated Latin-1 string and put in place of %1; the
    // same holds for the three texts below.
    return QStringLiteral("%1 Command is only available ONLINE!").arg(QLatin1String(command));
}

QString KeypadText::ControlOffText(const char *command)
{
    return QStringLiteral("Turn Control to ON before issuing a %1 command!").arg(QLatin1String(command));
}

QString KeypadText::NoAnswerText(const char *command)
{
    return QStringLiteral("The Q740 does not answer: the %1 command was not sent.").arg(QLatin1String(command));
}

QString KeypadText::ConfirmText(const char *command)
{
    return QStringLiteral("This will send a %1 Command to the drive!, Continue?").arg(QLatin1String(command));
}

namespace {

// One question shared by the knob's release and the entry field's exit.
QString referenceQuestion()
{
    return QStringLiteral("This will send a change of REFERENCE command to the drive!, Continue?");
}

} // namespace

TOperatorPanel::TOperatorPanel(DriveSession &session, IPrompt &prompt, PanelUnitState &unit, MonitorHooks hooks,
                               QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_prompt(prompt)
    , m_clicks(session.Scheduler(), this)
    , m_hooks(std::move(hooks))
    , m_controller(session, prompt, unit)
{
    setObjectName(QStringLiteral("OperatorPanel"));
    setWindowTitle(QString::fromLatin1(KeypadText::Caption));
    buildLayout();
    // Gives the controller a way back to this window; the destructor clears it.
    m_controller.setWindow(this);

    // The window owns the three timers, but their intervals and their timeout slots are the
    // controller's.
    Timer1.setInterval(OperatorPanelController::kTimer1IntervalMs);
    CommLostTimer.setInterval(OperatorPanelController::kCommLostIntervalMs);
    connect(&Timer1, &QTimer::timeout, &m_controller, &OperatorPanelController::Timer1Timer);
    connect(&CommLostTimer, &QTimer::timeout, &m_controller, &OperatorPanelController::CommLostTimerTimer);
    BlinkTimer.setInterval(OperatorPanelController::kBlinkTickMs);
    connect(&BlinkTimer, &QTimer::timeout, &m_controller, &OperatorPanelController::BlinkTimerTimer);
    // Timer1 follows the controller's enable signal, while CommLostTimer and BlinkTimer are
    // started and stopped by applyDisplay.
    connect(&m_controller, &OperatorPanelController::timer1EnabledChanged, this, [this](bool enabled) {
        if (enabled)
            Timer1.start();
        else
            Timer1.stop();
    });
    connect(&m_controller, &OperatorPanelController::displayChanged, this, &TOperatorPanel::applyDisplay);
    connect(&m_session, &DriveSession::linkClosed, this, &TOperatorPanel::showLinkInCaption);
    connect(&m_session, &DriveSession::linkOpened, this, &TOperatorPanel::showLinkInCaption);
    // The node list names the drive the keypad polls and stops, also one chosen in another window.
    connect(&m_session, &DriveSession::currentNodeChanged, this, &TOperatorPanel::showCurrentNode);
    // Paints once at construction, so the controls match the controller before its first
    // displayChanged.
    applyDisplay();
}

TOperatorPanel::~TOperatorPanel()
{
    // Detaches the window from the controller before the controls and members are torn down.
    m_controller.setWindow(nullptr);
}

bool TOperatorPanel::online() const
{
    // Read from the session on every call, never cached, so each check sees the current link.
    return m_session.linkState().DriveOnline;
}

void TOperatorPanel::showLinkInCaption()
{
    // A hidden window keeps its old caption; FormShow sets the caption again on the next first
    // show.
    if (isVisible())
        setWindowTitle(QString::fromLatin1(online() ? KeypadText::CaptionOnline : KeypadText::CaptionOffline));
}

bool TOperatorPanel::refusedWithoutAnswer(const char *command)
{
    // With the drive answering, nothing is shown and the caller goes on.
    if (!m_controller.CommLost())
        return false;
    prompt().inform(KeypadText::NoAnswerText(command));
    return true;
}

// ---- Display --------------------------------------------------------------------------------------

void TOperatorPanel::applyDisplay()
{
    const KeypadDisplay &d = m_controller.Display();
    // While this flag is set, the knob's value signal is not passed to the controller, so painting
    // the knob is never taken for a user's turn.
    m_applying = true;
    RUNLED->setLit(d.RunLed);
    STOPLED->setLit(d.StopLed);
    FWDLED->setLit(d.FwdLed);
    REVLED->setLit(d.RevLed);
    FAULTLED->setLit(d.FaultLed);
    CSEQ->setLit(d.CseqLed);
    CREF->setLit(d.CrefLed);
    // Acts only on a mismatch: isHidden() equal to FaultDisplayVisible means the frame is hidden
    // and should show, or is shown and should hide.
    if (FAULTDISPLAY->isHidden() == d.FaultDisplayVisible) {
        FAULTDISPLAY->setVisible(d.FaultDisplayVisible);
        // The keypad takes the height of what it shows: back to its own after a fault is reset.
        if (isVisible() && !isMaximized()) {
            // Recomputes the layout first, so sizeHint already counts the fault frame as shown or
            // hidden before the height is set.
            layout()->activate();
            resize(width(), sizeHint().height());
        }
    }
    // Skips setText when the label already shows the text, so unchanged labels are not updated on
    // each paint.
    const auto setText = [](QLabel *label, const QString &text) {
        if (label->text() != text)
            label->setText(text);
    };
    setText(FLT0L, d.FLT0L);
    setText(FLT0F, d.FLT0F);
    // Both timers are touched only when their state must change, because starting an active QTimer
    // restarts its interval and would shift the blink phase on every paint.
    if (d.CommLostBlinking && !CommLostTimer.isActive())
        CommLostTimer.start();
    else if (!d.CommLostBlinking && CommLostTimer.isActive())
        CommLostTimer.stop();
    COMMLOSTLABEL->setVisible(d.CommLostVisible);
    if (d.LedsBlinking && !BlinkTimer.isActive())
        BlinkTimer.start();
    else if (!d.LedsBlinking && BlinkTimer.isActive())
        BlinkTimer.stop();
    setText(Ext1, d.Ext1);
    setText(REFEXT, d.REFEXT);
    setText(MaxFreqLabel, d.MaxFreqLabel);
    setText(MinFreqLabel, d.MinFreqLabel);
    // What the user typed stays until it is sent.
    if (!REF1->isModified() && REF1->text() != d.REF1)
        REF1->setText(d.REF1);
    REF1->setEnabled(d.REF1Enabled);
    setKnobPosition(d.KnobPosition);
    FKNOB->setEnabled(d.KnobEnabled);
    On1->setEnabled(d.OnEnabled);
    Off1->setEnabled(d.OffEnabled);
    RUN1->setEnabled(d.Run1Enabled);
    STOP1->setEnabled(d.Stop1Enabled);
    REV1->setEnabled(d.Rev1Enabled);
    RESET1->setEnabled(d.Reset1Enabled);
    // Covers all five monitor values, including the two hidden lines, and reads d.SIG by the same
    // index.
    for (std::size_t i = 0; i < SIG.size(); ++i)
        setText(SIG[i], d.SIG[i]);
    setText(Label4, d.Label4);
    setText(RefLabel, d.RefLabel);
    setText(Mon1Text, d.Mon1Text);
    setText(Mon2Text, d.Mon2Text);
    // Old values stay readable, greyed, so nobody takes them for the drive's state now; fresh ones
    // look as they were laid out.
    for (const auto &[value, freshStyle] : m_valueLines) {
        // A silence greys every value line; when fresh values come back, each line gets back the
        // style stored when it was laid out.
        const QString valueStyle = d.ValuesStale ? QStringLiteral("color: #707070;") : freshStyle;
        if (value->styleSheet() != valueStyle)
            value->setStyleSheet(valueStyle);
    }
    m_applying = false;
}

void TOperatorPanel::setKnobPosition(Currency position)
{
    // Currency keeps four decimals in its raw value; for example, a raw 505000 becomes 50.5.
    const double value = double(position.raw()) / 10000.0;
    // A knob already within 0.005, half of its second decimal, is left alone; for example, 50.50
    // against 50.504 changes nothing.
    if (std::abs(FKNOB->knobValue() - value) < 0.005)
        return;
    // Writes the value into a copy of the knob's model, so its range and decimals stay as laid
    // out.
    KnobModel model = FKNOB->model();
    model.setValue(value);
    FKNOB->setModel(model);
}

// ---- Keys -----------------------------------------------------------------------------------------

bool TOperatorPanel::confirmed(bool option, const char *command)
{
    // With the option off, no question is asked and the command goes ahead.
    if (!option)
        return true;
    return prompt().show(KeypadText::ConfirmText(command), PromptIcon::Warning, PromptButton::Yes | PromptButton::Abort)
           == PromptButton::Yes;
}

void TOperatorPanel::RunClick()
{
    if (!online()) {
        prompt().inform(KeypadText::OnlineOnlyText("RUN/STOP"));
        return;
    }
    if (refusedWithoutAnswer("RUN"))
        return;
    if (!m_controller.Picture().controlOn) {
        prompt().inform(KeypadText::ControlOffText("RUN"));
        return;
    }
    // A RUN to a drive already shown running is dropped without a message.
    if (m_controller.Running())
        return;
    if (confirmed(programOptions().ConfirmRunCommand, "RUN"))
        m_controller.SetPending(KeypadCommand::Run);
}

void TOperatorPanel::StopClick()
{
    StopClick(m_controller.StopPress());
}

void TOperatorPanel::StopClick(const KeypadStopPress &press)
{
    if (!press.online) {
        prompt().inform(KeypadText::OnlineOnlyText("RUN/STOP"));
        return;
    }
    if (press.commLost) {
        // Under serial control a STOP waits for the drive to answer; a motor must not miss it.
        if (press.serialControlSeen) {
            m_controller.PressStop(press.target);
            // Only a STOP that waits in the keypad is promised: one that goes on its own (the
            // keypad closed meanwhile) is tried once and says so only when that fails.
            if (m_controller.Pending(KeypadCommand::Stop))
                prompt().inform(QString::fromLatin1(KeypadText::StopWhenAnswering));
        } else {
            prompt().inform(KeypadText::NoAnswerText("STOP"));
        }
        return;
    }
    // A drive last seen under serial control is never refused its STOP.
    if (!press.controlOn && !press.serialControlSeen) {
        prompt().inform(KeypadText::ControlOffText("STOP"));
        return;
    }
    // STOP is sent whatever the last reading said: that reading may be a cycle old, and a STOP
    // to a stopped drive does no harm. Only stopping a running motor is worth the question.
    if (press.running && !confirmed(programOptions().ConfirmStopCommand, "STOP"))
        return;
    m_controller.PressStop(press.target);
}

void TOperatorPanel::REV1MouseDown()
{
    if (!online()) {
        prompt().inform(KeypadText::OnlineOnlyText("FWD/REV"));
        return;
    }
    // Reverse() is the present direction, so the key asks for the other one, and every message
    // names the direction that would be sent.
    const bool reverse = m_controller.Reverse();
    if (refusedWithoutAnswer(reverse ? "FORWARD" : "REVERSE"))
        return;
    if (!m_controller.Picture().controlOn) {
        prompt().inform(KeypadText::ControlOffText(reverse ? "REVERSE" : "FORWARD"));
        return;
    }
    if (reverse) {
        if (confirmed(programOptions().ConfirmDirectionCommand, "FORWARD"))
            m_controller.SetPending(KeypadCommand::Forward);
    } else if (confirmed(programOptions().ConfirmDirectionCommand, "REVERSE")) {
        m_controller.SetPending(KeypadCommand::Reverse);
    }
}

void TOperatorPanel::RESET1Click()
{
    if (!online()) {
        prompt().inform(KeypadText::OnlineOnlyText("RESET"));
        return;
    }
    if (refusedWithoutAnswer("RESET"))
        return;
    if (!m_controller.Picture().controlOn) {
        prompt().inform(KeypadText::ControlOffText("RESET"));
        return;
    }
    if (!confirmed(programOptions().ConfirmResetCommand, "RESET"))
        return;
    // A RESET also queues a STOP, and the STOP is queued before it.
    m_controller.SetPending(KeypadCommand::Stop);
    m_controller.SetPending(KeypadCommand::Reset);
}

void TOperatorPanel::On1Click()
{
    // ON and OFF are not checked for online or control state; only a drive that does not answer
    // refuses them.
    if (refusedWithoutAnswer("Control ON"))
        return;
    m_controller.SetPending(KeypadCommand::SerialOn);
}

void TOperatorPanel::Off1Click()
{
    if (refusedWithoutAnswer("Control OFF"))
        return;
    m_controller.SetPending(KeypadCommand::SerialOff);
}

void TOperatorPanel::UpKeyDown()
{
    // Only the first monitor line steps; StepMonitorItem works out the new index from the current
    // one, the count and the direction.
    QComboBox *box = Monitor[0];
    box->setCurrentIndex(StepMonitorItem(box->currentIndex(), box->count(), true));
}

void TOperatorPanel::DownKeyDown()
{
    QComboBox *box = Monitor[0];
    box->setCurrentIndex(StepMonitorItem(box->currentIndex(), box->count(), false));
}

// ---- Reference ------------------------------------------------------------------------------------

void TOperatorPanel::FKNOBMouseDown()
{
    m_knobDragged = true;
}

void TOperatorPanel::FKNOBMouseUp()
{
    if (!online()) {
        prompt().inform(QString::fromLatin1(KeypadText::ReferenceOnlineOnly));
        // Offline, the knob goes back to zero and stays marked as dragged, because the flag is
        // cleared only past this check.
        FKNOB->setKnobValue(0);
        return;
    }
    m_knobDragged = false;
    // When the drive does not answer, the knob stays where it was let go, and nothing is queued.
    if (m_controller.CommLost()) {
        prompt().inform(KeypadText::NoAnswerText("REFERENCE"));
        return;
    }
    if (!m_controller.Picture().referenceOn) {
        prompt().inform(QString::fromLatin1(KeypadText::ReferenceControlOff));
        FKNOB->setKnobValue(0);
        return;
    }
    if (programOptions().ConfirmReferenceChange
        && prompt().show(referenceQuestion(), PromptIcon::Warning, PromptButton::Yes | PromptButton::Abort)
               != PromptButton::Yes)
        return;
    m_controller.SetPending(KeypadCommand::Reference);
}

void TOperatorPanel::REF1Exit()
{
    // Offline or with the reference off, nothing happens and the field keeps its modified text.
    if (!online() || !m_controller.Picture().referenceOn)
        return;
    // Clearing the modified mark lets the next paint replace the field's text; the text is handed
    // over before the question, and on Abort the controller's REF1Exit is not called.
    REF1->setModified(false);
    m_controller.SetReferenceText(REF1->text());
    if (programOptions().ConfirmReferenceChange
        && prompt().show(referenceQuestion(), PromptIcon::Warning, PromptButton::Yes | PromptButton::Abort)
               != PromptButton::Yes)
        return;
    m_controller.REF1Exit();
}

bool TOperatorPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // In the node list only Backspace is swallowed; every other key goes on.
    if (watched == NODE1)
        return key->key() == Qt::Key_Backspace;
    if (watched != REF1)
        return QDialog::eventFilter(watched, event);
    // The field takes no Escape: it goes on to the keypad, which closes.
    if (key->key() == Qt::Key_Escape)
        return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // When no step on the line holds the exit, deferred declines and the exit runs now; Enter
        // is consumed either way.
        if (!m_clicks.deferred("REF", [this] { REF1Exit(); }))
            REF1Exit();
        return true;
    }
    // Editing keys move and delete; of the typed characters only digits and the separator go in.
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut)
        || key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Undo))
        return false;
    const QString text = key->text();
    // One typed character that is a digit or the locale's decimal separator goes in; letters,
    // signs and any other text are swallowed.
    if (text.size() == 1 && (text.at(0).isDigit() || text.at(0) == LocaleDecimalSeparator()))
        return false;
    return true;
}

// ---- Monitor lines ----------------------------------------------------------------------------------

void TOperatorPanel::monitorChanged(int slot)
{
    // Slots run from 1 to 5 and map to Monitor[slot - 1].
    QComboBox *box = Monitor[std::size_t(slot - 1)];
    KeypadMonitorChoice choice;
    choice.ItemIndex = box->currentIndex();
    // Row is the item's tag, or -1 when nothing is selected or the item has no tag.
    choice.Row = choice.ItemIndex >= 0 ? CxComboItemTagDef(box, choice.ItemIndex, -1) : -1;
    choice.Text = box->currentText();
    m_controller.SetMonitorChoice(slot, choice);
}

void TOperatorPanel::fillMonitorCombos()
{
    QList<QComboBox *> boxes;
    for (QComboBox *box : Monitor)
        boxes << box;
    FillSignalComboBoxes(boxes, false, m_prompt);
    const int count = Monitor[0]->count();
    m_controller.SetMonitorItemCount(count);
    // Empty lists disable every box and leave m_filledControlMode unchanged, so the next show
    // tries to fill them again.
    if (count < 1) {
        for (QComboBox *box : Monitor)
            box->setEnabled(false);
        return;
    }
    // One default signal per monitor line, in line order; the array needs as many entries as
    // Monitor has boxes.
    const int defaults[] = {deiFrequencyReference, PidOut_Addr, deiOutputVoltage, deiDcBusVoltage, deiOutputCurrent};
    for (std::size_t i = 0; i < Monitor.size(); ++i) {
        const int row = Tables().BoundRow(defaults[i]);
        const int index = row >= 0 ? IndexOfComboTag(Monitor[i], row) : -1;
        // A default with no bound row, or not in the list, falls back to the first item.
        Monitor[i]->setCurrentIndex(index >= 0 ? index : 0);
        // Called directly because setCurrentIndex emits nothing when the index does not change,
        // and the controller must hear each line's choice.
        monitorChanged(int(i) + 1);
    }
    // FormShow compares this value with the drive's control mode and refills the lists only when
    // the two differ.
    m_filledControlMode = driveState().ControlModeColumn;
}

// ---- Nodes ----------------------------------------------------------------------------------------

void TOperatorPanel::fillNodeList()
{
    // FillNodeList returns both the items and the index to select, for the current address.
    const NodeList list = FillNodeList(m_session.linkState(), NodeSelection::CurrentAddress);
    NODE1->clear();
    NODE1->addItems(list.Items);
    NODE1->setCurrentIndex(list.Selected);
}

void TOperatorPanel::showCurrentNode()
{
    // A list without a scanned network ("No Network") names no drive.
    if (m_session.IsMultiDrop() && m_session.linkState().NetworkScanned
        && NODE1->currentText() != NodeItemText(m_session.linkState().CurrentDeviceAddress))
        fillNodeList();
}

void TOperatorPanel::NODE1Change()
{
    // Polling stops while the node changes and restarts only if the controller still wants Timer1.
    Timer1.stop();
    m_controller.NODE1Change(NODE1->currentText());
    if (m_controller.Timer1Enabled())
        Timer1.start();
}

void TOperatorPanel::ScanNetwClick()
{
    Timer1.stop();
    m_hooks.scanNetwork();
    // The list is rebuilt, and the controller told of the node, only after a scan that succeeded.
    if (m_session.linkState().NetworkScanned) {
        fillNodeList();
        m_controller.NODE1Change(NODE1->currentText());
    }
    if (m_controller.Timer1Enabled())
        Timer1.start();
}

void TOperatorPanel::ShowNwClick()
{
    m_hooks.showNetworkTree();
}

// ---- Show and close ---------------------------------------------------------------------------------

void TOperatorPanel::ShowModal()
{
    // Blocks until the dialog closes.
    exec();
}

void TOperatorPanel::showModeless()
{
    // Over a modal window the keypad must take input above it: it becomes that window's child.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this && !isVisible())
        setParent(modal, windowFlags() | Qt::Window);
    show();
    raise();
    activateWindow();
}

void TOperatorPanel::bringToFront()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TOperatorPanel::closeWindow()
{
    // Raised only for the length of this call, so reject skips the question and the deferral.
    m_programClose = true;
    if (isVisible())
        reject();
    else
        finishClose();
    m_programClose = false;
}

void TOperatorPanel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events from the window system, such as a restore from minimized, do not run FormShow
    // again.
    if (!event->spontaneous())
        FormShow();
}

void TOperatorPanel::FormShow()
{
    m_closingWindow = false;
    // A keypad already active on the line keeps its caption, node list and monitor lists; the
    // setup block runs only on a first show.
    const bool wasActive = m_session.polling().KeypadActive;
    m_knobDragged = false;
    // The node list first, so the first cycle already polls the node shown.
    NODE1->clear();
    // The node list restarts with only "No Network" at index 0 until a scanned network fills it.
    NODE1->addItem(QString::fromLatin1(kNoNetwork));
    NODE1->setCurrentIndex(0);
    if (!wasActive) {
        setWindowTitle(QString::fromLatin1(online() ? KeypadText::CaptionOnline : KeypadText::CaptionOffline));
        const bool multiDrop = m_session.IsMultiDrop();
        ScanNetw->setEnabled(multiDrop);
        ShowNw->setEnabled(multiDrop);
        NODE1->setEnabled(multiDrop);
        if (multiDrop) {
            if (m_session.linkState().NetworkScanned) {
                fillNodeList();
            } else if (online()
                       && prompt().show(QString::fromLatin1(KeypadText::NotScanned), PromptIcon::Question,
                                        PromptButton::Yes | PromptButton::No)
                              == PromptButton::Yes) {
                m_hooks.scanNetwork();
                if (m_session.linkState().NetworkScanned)
                    fillNodeList();
            }
        }
        for (QComboBox *box : Monitor)
            box->setEnabled(true);
        // The monitor lists are filled again only when the control mode differs from the one they
        // were filled for.
        if (driveState().ControlModeColumn != m_filledControlMode)
            fillMonitorCombos();
        else if (Monitor[0]->count() < 1)
            for (QComboBox *box : Monitor)
                box->setEnabled(false);
    }
    // Pending commands, closing flag, reference re-read; the keypad joins the line and its timer
    // runs (not in the offline demonstration).
    m_controller.Activate();
    applyDisplay();
}

bool TOperatorPanel::mayClose()
{
    const KeypadPicture &shown = m_controller.Picture();
    // No question is asked when neither control nor reference is on, when offline, or when the
    // option is off.
    if (!(shown.controlOn || shown.referenceOn) || !online() || !programOptions().ConfirmKeypadClose)
        return true;
    switch (prompt().show(QString::fromLatin1(KeypadText::ExitQuestion), PromptIcon::Question,
                          PromptButton::Yes | PromptButton::No | PromptButton::Abort)) {
    case PromptButton::Yes:
        // Back to the drive's own control first; the keypad stays to show it happen.
        m_controller.SetPending(KeypadCommand::Stop);
        m_controller.SetPending(KeypadCommand::SerialOff);
        m_session.Scheduler().setKeypadTurn(2);
        // Yes queues STOP and then OFF, and keeps the window open.
        return false;
    case PromptButton::No:
        return true;
    // Abort, or any other answer, keeps the window open.
    default:
        return false;
    }
}

void TOperatorPanel::ExitClick()
{
    reject();
}

void TOperatorPanel::reject()
{
    // The title bar, Escape and "Exit " ask the same question; a close by the program asks nothing.
    // The question waits for the end of a step on the line; what else of the keypad waits goes now.
    if (!m_programClose && isVisible() && m_clicks.closeDeferred("Exit", [this] { reject(); }))
        return;
    if (!m_programClose && isVisible() && !mayClose())
        return;
    // Timers stop and the controller is deactivated before the dialog hides, so exec returns with
    // the keypad already off the line.
    finishClose();
    QDialog::reject();
}

void TOperatorPanel::finishClose()
{
    // While set, leaving the entry field sends nothing; FormShow clears it.
    m_closingWindow = true;
    Timer1.stop();
    CommLostTimer.stop();
    BlinkTimer.stop();
    m_controller.Deactivate();
}

} // namespace q740
