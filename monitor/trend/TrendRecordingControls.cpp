/*
 * Gives the trend recorder window's recording commands their controls and keeps both sides in
 * step. The constructor builds the commands on the window's recorder, makes the two long-term date
 * edits able to show an empty value, wires every button through the window's click queue, and then
 * hands the commands the panel once. Before each command runs, sendLongTerm reads the panel into a
 * TrendLongTermSettings value and passes it on, so the commands always act on what the user sees.
 * The commands answer with displayChanged and longTermChanged, which drawDisplay and drawLongTerm
 * paint back onto the buttons and the panel.
 */
#include "monitor/trend/TrendRecordingControls.h"

#include "foundation/KroUiHelper.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrenderPlayback.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace q740 {

namespace {

// The value of an empty start or stop edit: earlier than any recording.
const QDateTime kEmptyDateTime(QDate(2000, 1, 1), QTime(0, 0));

// Reads the edit's value as empty (an invalid QDateTime) when it sits at or below the minimum.
// With the minimum at 2000-01-01 00:00, an edit showing exactly that time reads as empty.
QDateTime editValue(const QDateTimeEdit *edit)
{
    const QDateTime at = edit->dateTime();
    return at <= edit->minimumDateTime() ? QDateTime() : at;
}

// Does the reverse of editValue: an invalid value is written as the minimum, which then reads back
// as empty, so an empty value survives the trip through the edit.
void setEditValue(QDateTimeEdit *edit, const QDateTime &at)
{
    edit->setDateTime(at.isValid() ? at : edit->minimumDateTime());
}

// The calendar of an empty edit opens on the current month rather than on the empty value's.
class EmptyEditCalendar : public QObject
{
public:
    // Parented to the edit, so the filter is deleted along with it.
    explicit EmptyEditCalendar(QDateTimeEdit *edit) : QObject(edit), m_edit(edit) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Runs only when the popup opens on an empty edit. Returning false lets the Show event go
        // on as usual in every case.
        if (event->type() == QEvent::Show && !editValue(m_edit).isValid()) {
            const QDate today = QDate::currentDate();
            static_cast<QCalendarWidget *>(watched)->setCurrentPage(today.year(), today.month());
        }
        return false;
    }

private:
    QDateTimeEdit *m_edit;
};

} // namespace

TrendRecordingControls::TrendRecordingControls(TTrender &window, const PollingState &polling, IPrompt &prompt)
    : m_window(window), m_commands(window.recorder(), polling, prompt)
{
    m_commands.setRecordingFolder(window.recordingFolder());
    TrenderLayout &ui = m_window.controls();
    // A long base name shows its end, the file's own name, where the label is too narrow for it.
    ui.lblLongTermFile_Valu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The minimum is set before the value so the value is not clamped. The special value text is
    // shown only while the edit holds its minimum, so an empty edit looks blank instead of showing
    // the date 2000-01-01.
    for (QDateTimeEdit *edit : {ui.cdeLongTermStat, ui.cdeLongTermStop}) {
        edit->setMinimumDateTime(kEmptyDateTime);
        edit->setSpecialValueText(QStringLiteral(" "));
        edit->setDateTime(kEmptyDateTime);
        if (QCalendarWidget *calendar = edit->calendarWidget())
            calendar->installEventFilter(new EmptyEditCalendar(edit));
    }
    // The wiring comes first and the panel is sent last, so the commands start with the panel the
    // controls show. The recording folder is set before either.
    wire();
    sendLongTerm();
}

void TrendRecordingControls::wire()
{
    TrenderLayout &ui = m_window.controls();
    TrendRecordingCommands *commands = &m_commands;
    // Each command gets the long-term panel as it stands when it runs, as well as after each
    // change of it. The recording commands ask, open file dialogs and write the recording: pressed
    // while a step is on the line, they run right after it, as the window's other clicks do.
    LineClicks &clicks = m_window.clicks();
    // The returned slot sends the panel and then calls the member command through the pointer, all
    // inside the queued click.
    const auto withPanel = [this, &clicks](const char *name, void (TrendRecordingCommands::*command)()) {
        return clicks.slot(name, [this, command] {
            sendLongTerm();
            (m_commands.*command)();
        });
    };
    QObject::connect(ui.Recording1, &QPushButton::clicked, &m_window,
                     withPanel("RecOn", &TrendRecordingCommands::RecordingClick));
    // "Rec. Off" only ends the recording, so it is the one recording command that gets no fresh
    // panel first.
    QObject::connect(ui.Recording_Off1, &QPushButton::clicked, &m_window,
                     clicks.slot("RecOff", [commands] { commands->Turn_record_off(); }));
    QObject::connect(ui.SaveRecord1, &QPushButton::clicked, &m_window,
                     withPanel("SaveRecord", &TrendRecordingCommands::SaveRecordClick));
    QObject::connect(ui.btnLongTermFile, &QPushButton::clicked, &m_window, clicks.slot("LongTermFile", [this] {
        sendLongTerm();
        m_commands.btnLongTermFileClick();
    }));
    QObject::connect(ui.optLongTermStatStop_Disa, &QRadioButton::clicked, &m_window,
                     withPanel("LongTermManual", &TrendRecordingCommands::optLongTermStatStop_DisaClick));
    QObject::connect(ui.optLongTermStatStop_Stat, &QRadioButton::clicked, &m_window,
                     withPanel("LongTermStart", &TrendRecordingCommands::optLongTermStatStop_StatClick));
    QObject::connect(ui.optLongTermStatStop_StatStop, &QRadioButton::clicked, &m_window,
                     withPanel("LongTermStartStop", &TrendRecordingCommands::optLongTermStatStop_StatClick));
    // These changes have no rule of their own: they only bring the commands' copy of the panel up
    // to date.
    QObject::connect(ui.chkLongTerm, &QCheckBox::toggled, &m_window, [this] { sendLongTerm(); });
    QObject::connect(ui.cboLongTermFreq, &QComboBox::currentIndexChanged, &m_window, [this] { sendLongTerm(); });
    // The panel is sent before the rule runs, so the rule sees the new start. If the rule changes
    // the panel, drawLongTerm writes it back with the edits' signals blocked, so this handler does
    // not fire again.
    QObject::connect(ui.cdeLongTermStat, &QDateTimeEdit::dateTimeChanged, &m_window, [this, commands] {
        sendLongTerm();
        commands->cdeLongTermStatPropertiesEditValueChanged();
    });
    QObject::connect(ui.cdeLongTermStop, &QDateTimeEdit::dateTimeChanged, &m_window, [this, commands] {
        sendLongTerm();
        commands->cdeLongTermStopPropertiesEditValueChanged();
    });
    // Automatic playback, when it is running, is ended through HOME before any command goes on.
    QObject::connect(commands, &TrendRecordingCommands::commandStarted, &m_window, [this] {
        if (m_window.playback().state().AutoPlaybackOn)
            m_window.HOME();
    });
    QObject::connect(commands, &TrendRecordingCommands::displayChanged, &m_window, [this] { drawDisplay(); });
    QObject::connect(commands, &TrendRecordingCommands::longTermChanged, &m_window, [this] { drawLongTerm(); });
}

TrendLongTermSettings TrendRecordingControls::panelSettings() const
{
    const TrenderLayout &ui = m_window.controls();
    TrendLongTermSettings settings;
    settings.enabled = ui.chkLongTerm->isChecked();
    settings.itemIndex = SelectedComboTag(ui.cboLongTermFreq, -1);
    // The base name is taken from the label text, which is the same text drawLongTerm writes
    // there.
    settings.baseName = ui.lblLongTermFile_Valu->text();
    settings.start = editValue(ui.cdeLongTermStat);
    settings.stop = editValue(ui.cdeLongTermStop);
    return settings;
}

void TrendRecordingControls::sendLongTerm()
{
    m_commands.setLongTerm(panelSettings());
}

void TrendRecordingControls::drawDisplay()
{
    const TrendRecordingDisplay &display = m_commands.display();
    TrenderLayout &ui = m_window.controls();
    // Hands the window's controls back only when nothing is armed and the signal choice is open.
    if (display.controlsReleased())
        m_window.Enable_control();
    ui.Recording1->setEnabled(!display.armed);
    m_window.EnableLongTermControls(!display.armed);
    ui.Recording_Off1->setEnabled(display.armed);
    // Playback becomes usable again after every display update, whatever the recording state.
    ui.PlayBack1->setEnabled(true);
    // Each signal box follows the display's signalChoice flag.
    for (QComboBox *box : ui.Signal)
        box->setEnabled(display.signalChoice);
    // "&Save" and the copy to the clipboard are enabled or disabled together.
    ui.SaveRecord1->setEnabled(display.saveCommands);
    ui.CopytoClipboard1->setEnabled(display.saveCommands);
}

void TrendRecordingControls::drawLongTerm()
{
    const TrendLongTermSettings &settings = m_commands.longTerm();
    TrenderLayout &ui = m_window.controls();
    // The commands hold these already: the edits' own change signals would only hand them back.
    const QSignalBlocker quietStart(ui.cdeLongTermStat);
    const QSignalBlocker quietStop(ui.cdeLongTermStop);
    ui.lblLongTermFile_Valu->setText(settings.baseName);
    setEditValue(ui.cdeLongTermStat, settings.start);
    setEditValue(ui.cdeLongTermStop, settings.stop);
}

} // namespace q740
