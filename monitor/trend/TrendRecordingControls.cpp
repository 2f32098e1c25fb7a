#include "monitor/trend/TrendRecordingControls.h"

#include "monitor/trend/TTrender.h"

#include <QAction>
#include <QCalendarWidget>
#include <QEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace q740 {

namespace {

// The value of an empty start or stop edit: earlier than any recording.
const QDateTime kEmptyDateTime(QDate(2000, 1, 1), QTime(0, 0));

QDateTime editValue(const QDateTimeEdit *edit)
{
    const QDateTime at = edit->dateTime();
    return at <= edit->minimumDateTime() ? QDateTime() : at;
}

void setEditValue(QDateTimeEdit *edit, const QDateTime &at)
{
    edit->setDateTime(at.isValid() ? at : edit->minimumDateTime());
}

// The calendar of an empty edit opens on the current month rather than on the empty value's.
class EmptyEditCalendar : public QObject
{
public:
    explicit EmptyEditCalendar(QDateTimeEdit *edit) : QObject(edit), m_edit(edit) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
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

TrendRecordingControls::TrendRecordingControls(TTrender &window, PollingState &polling, IPrompt &prompt)
    : m_window(window), m_commands(window.recorder(), window, *this, polling, prompt)
{
    TrenderLayout &ui = m_window.controls();
    // A long base name shows its end, the file's own name, where the label is too narrow for it.
    ui.lblLongTermFile_Valu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QDateTimeEdit *edit : {ui.cdeLongTermStat, ui.cdeLongTermStop}) {
        edit->setMinimumDateTime(kEmptyDateTime);
        edit->setSpecialValueText(QStringLiteral(" "));
        edit->setDateTime(kEmptyDateTime);
        if (QCalendarWidget *calendar = edit->calendarWidget())
            calendar->installEventFilter(new EmptyEditCalendar(edit));
    }
    wire();
}

void TrendRecordingControls::wire()
{
    TrenderLayout &ui = m_window.controls();
    TrendRecordingCommands *commands = &m_commands;
    QObject::connect(ui.Recording1, &QPushButton::clicked, &m_window, [commands] { commands->RecordingClick(); });
    QObject::connect(ui.Recording_Off1, &QPushButton::clicked, &m_window, [commands] { commands->Turn_record_off(); });
    QObject::connect(ui.SaveRecord1, &QPushButton::clicked, &m_window, [commands] { commands->SaveRecordClick(); });
    QObject::connect(ui.btnLongTermFile, &QPushButton::clicked, &m_window,
                     [commands] { commands->btnLongTermFileClick(); });
    QObject::connect(ui.optLongTermStatStop_Disa, &QRadioButton::clicked, &m_window,
                     [commands] { commands->optLongTermStatStop_DisaClick(); });
    for (QRadioButton *automatic : {ui.optLongTermStatStop_Stat, ui.optLongTermStatStop_StatStop})
        QObject::connect(automatic, &QRadioButton::clicked, &m_window,
                         [commands] { commands->optLongTermStatStop_StatClick(); });
    QObject::connect(ui.cdeLongTermStat, &QDateTimeEdit::dateTimeChanged, &m_window,
                     [commands] { commands->cdeLongTermStatPropertiesEditValueChanged(); });
    QObject::connect(ui.cdeLongTermStop, &QDateTimeEdit::dateTimeChanged, &m_window,
                     [commands] { commands->cdeLongTermStopPropertiesEditValueChanged(); });
}

// ---- ITrendRecordingHost -------------------------------------------------------------------------

void TrendRecordingControls::endAutomaticPlayback()
{
    if (m_window.AutoPlaybackOn)
        m_window.HOME();
}

bool TrendRecordingControls::anySignalSelected() const
{
    for (int slot = 1; slot <= kTrendSlotCount; ++slot) {
        if (m_window.SlotHasSignal(slot))
            return true;
    }
    return false;
}

QString TrendRecordingControls::recordingFolder() const
{
    return m_window.recordingFolder();
}

void TrendRecordingControls::enableControls()
{
    m_window.Enable_control();
}

void TrendRecordingControls::setRecordingArmed(bool armed)
{
    TrenderLayout &ui = m_window.controls();
    ui.Recording1->setEnabled(!armed);
    m_window.EnableLongTermControls(!armed);
    ui.Recording_Off1->setEnabled(armed);
}

void TrendRecordingControls::setSignalChoiceEnabled(bool enable)
{
    for (QComboBox *box : m_window.controls().Signal)
        box->setEnabled(enable);
}

void TrendRecordingControls::setPlaybackEnabled(bool enable)
{
    m_window.controls().PlayBack1->setEnabled(enable);
}

void TrendRecordingControls::setSaveCommandsEnabled(bool enable)
{
    TrenderLayout &ui = m_window.controls();
    ui.SaveRecord1->setEnabled(enable);
    ui.CopytoClipboard1->setEnabled(enable);
}

void TrendRecordingControls::setLongTermBaseName(const QString &name)
{
    m_window.controls().lblLongTermFile_Valu->setText(name);
}

QDateTime TrendRecordingControls::longTermStart() const
{
    return editValue(m_window.controls().cdeLongTermStat);
}

QDateTime TrendRecordingControls::longTermStop() const
{
    return editValue(m_window.controls().cdeLongTermStop);
}

void TrendRecordingControls::setLongTermStart(const QDateTime &at)
{
    setEditValue(m_window.controls().cdeLongTermStat, at);
}

void TrendRecordingControls::setLongTermStop(const QDateTime &at)
{
    setEditValue(m_window.controls().cdeLongTermStop, at);
}

} // namespace q740
