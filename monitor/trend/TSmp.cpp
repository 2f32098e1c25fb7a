/*
 * Runs the modal sample-rate dialog over a SamplerUnitState that outlives it. DialogSampleRate is
 * the rate being edited, and SavedDialogSampleRate is the rate taken in showEvent so that Cancel
 * can put it back. An event filter on the edit stores the typed number on Enter, swallows
 * printable keys that are not allowed, and bounds the text when the focus really leaves. Accept
 * bounds the text before closing. Ask returns DialogSampleRate whichever way the dialog closed.
 */
#include "monitor/trend/TSmp.h"

#include "monitor/DialogButtonBar.h"
#include "monitor/trend/TrendUnits.h"
#include "monitor/trend/TrendAcquisitionRules.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace q740 {

TSmp::TSmp(SamplerUnitState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("Smp"));
    setWindowTitle(QStringLiteral("Sample Rate"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Sample Rate:"), this));
    SAMPLER = new QLineEdit(QStringLiteral("10"), this);
    SAMPLER->setObjectName(QStringLiteral("SAMPLER"));
    SAMPLER->setMaxLength(4);
    SAMPLER->setToolTip(QLatin1String(Hint));
    // The filter lets key presses and focus loss in the edit reach eventFilter before the edit
    // itself handles them.
    SAMPLER->installEventFilter(this);
    row->addWidget(SAMPLER);
    row->addStretch(1);
    layout->addLayout(row);
    auto *example = new QLabel(QLatin1String(Example), this);
    example->setWordWrap(true);
    layout->addWidget(example);
    CtrlOK = new QPushButton(QStringLiteral("&Accept"));
    CtrlOK->setObjectName(QStringLiteral("CtrlOK"));
    CANCEL = new QPushButton(QStringLiteral("&Cancel"));
    CANCEL->setObjectName(QStringLiteral("CANCEL"));
    layout->addWidget(MakeDialogButtonBar(this, {CtrlOK, CANCEL}));
    connect(CtrlOK, &QPushButton::clicked, this, &TSmp::CtrlOKClick);
    connect(CANCEL, &QPushButton::clicked, this, &TSmp::CANCELClick);
    setMinimumWidth(300);
}

quint16 TSmp::Ask()
{
    // The result code of exec is not used. The answer is the shared state, which Accept has
    // bounded, Cancel has restored, and a title-bar close has left as stored.
    exec();
    return m_state.DialogSampleRate;
}

void TSmp::showRate()
{
    SAMPLER->setText(QString::number(m_state.DialogSampleRate));
}

void TSmp::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        // A stored rate of 0 is raised to 1 before it is saved, so neither the edit nor Cancel
        // ever shows 0 at the start.
        if (m_state.DialogSampleRate == 0)
            m_state.DialogSampleRate = 1;
        m_state.SavedDialogSampleRate = m_state.DialogSampleRate;
        showRate();
        SAMPLER->setFocus();
        SAMPLER->selectAll();
    }
    QDialog::showEvent(event);
}

bool TSmp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SAMPLER) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Enter stores the number as typed; only leaving the edit bounds it.
                m_state.DialogSampleRate = SampleRateEntered(SAMPLER->text());
                // The number is shown back as stored. Returning true keeps Enter away from the
                // dialog, so it does not press the default button and close the dialog.
                showRate();
                return true;
            }
            const QString text = key->text();
            // A single printable character rejected by SampleRateKeyAllowed is swallowed.
            // Backspace, arrows and other control keys carry no printable text, so they pass
            // through.
            if (text.size() == 1 && text[0].isPrint() && !SampleRateKeyAllowed(text[0]))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // Another window taking the focus (or this one closing) is no leaving of the edit.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Only a focus move inside this window counts as leaving the edit. Losing the focus to
            // another window or to a popup leaves the text unbounded.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                SAMPLERExit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TSmp::SAMPLERExit()
{
    // Whatever is typed is bounded to the range the rules allow and shown back, so the edit and
    // the state agree.
    m_state.DialogSampleRate = SampleRateBounded(SAMPLER->text());
    showRate();
}

void TSmp::keyPressEvent(QKeyEvent *event)
{
    // Escape is handled here because QDialog's own Escape handling rejects without restoring the
    // saved rate.
    if (event->key() == Qt::Key_Escape) {
        CANCELClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSmp::CtrlOKClick()
{
    // A button pressed by its shortcut takes no focus, so the edit is left here.
    SAMPLERExit();
    accept();
}

void TSmp::CANCELClick()
{
    // The rate from the showing is restored, with 0 raised to 1 as showEvent does.
    m_state.DialogSampleRate = m_state.SavedDialogSampleRate == 0 ? 1 : m_state.SavedDialogSampleRate;
    reject();
}

} // namespace q740
