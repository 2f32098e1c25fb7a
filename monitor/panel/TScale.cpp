/*
 * Lets the user set the custom full-scale maximum and the scaling switch of one meter, the meter
 * chosen by ScaleMeter in the shared ScalingUnitState, and writes that maximum to the settings.
 * The constructor points m_registry at the settings path and section, builds the widgets and loads
 * every stored maximum into the state through ReadMaxima. Each programmatic show reloads the edit
 * and the check box from the state for the chosen meter. Key presses in the edit pass through
 * eventFilter to MaxLKeyPress, and leaving the edit bounds its number. Accept copies the bounded
 * number and the check box into the state and the settings; Cancel touches neither.
 */
#include "monitor/panel/TScale.h"

#include "model/VarDriveNumbers.h"
#include "model/VarDriveState.h"
#include "monitor/panel/MonitorUnits.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace q740 {

namespace {

// For example, meter 3 gives the value name "MSCALE3".
QString valueName(int meter)
{
    return QStringLiteral("MSCALE") + QString::number(meter);
}

} // namespace

TScale::TScale(ISettingsStore &store, ScalingUnitState &scaling, QWidget *parent)
    : QDialog(parent), m_scaling(scaling), m_registry(store, this)
{
    setObjectName(QStringLiteral("Scale"));
    setWindowTitle(QStringLiteral("Signal Scaling"));
    m_registry.setObjectName(QStringLiteral("REGIST"));
    m_registry.setPath(QString::fromLatin1(kSettingsPath));
    m_registry.setSection(QString::fromLatin1(kSection));
    build();
    // The edit holds 100 until FormShow replaces it with the chosen meter's maximum.
    showValue(Currency::fromWhole(100));
    ReadMaxima(store, scaling);
}

void TScale::ReadMaxima(ISettingsStore &store, ScalingUnitState &scaling)
{
    // A local TReg is used because this static function has no m_registry. Its section is not set;
    // kSection is passed to each ReadString instead.
    TReg registry(store);
    registry.setPath(QString::fromLatin1(kSettingsPath));
    // A stored text that is no number gives the default; one outside the bounds the edit keeps
    // would give a meter without a scale, so it is kept within them too.
    const Currency fallback = TextToCurrency(QString::fromLatin1(kDefault), true);
    for (int n = 1; n <= kMeterCount; ++n) {
        const QString text = registry.ReadString(QString::fromLatin1(kSection), valueName(n), QString::fromLatin1(kDefault));
        // For example, a stored "5000" becomes 2000 and "0" or "-3" becomes 1. Text that is no
        // number takes the fallback parsed from kDefault.
        scaling.CustomScaleMaximum[std::size_t(n - 1)] = Bounded(TextToCurrencyDef(text, true, fallback));
    }
}

TScale::~TScale() = default;

void TScale::build()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter maximum value to scale meter.")));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Maximum:")));
    MaxL = new QLineEdit;
    MaxL->setObjectName(QStringLiteral("MaxL"));
    MaxL->setToolTip(QStringLiteral("Enter maximum level"));
    MaxL->setAlignment(Qt::AlignRight);
    MaxL->installEventFilter(this);
    row->addWidget(MaxL, 1);
    layout->addLayout(row);
    CB1 = new QCheckBox(QStringLiteral("Activate scaling"));
    CB1->setObjectName(QStringLiteral("CB1"));
    CB1->setToolTip(QStringLiteral("Activate custom scaling"));
    layout->addWidget(CB1);
    Comment = new QLabel;
    Comment->setObjectName(QStringLiteral("Comment"));
    layout->addWidget(Comment);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKBTN = new QPushButton(QStringLiteral("&Accept"));
    OKBTN->setObjectName(QStringLiteral("OKBTN"));
    CANCEL = new QPushButton(QStringLiteral("&Cancel"));
    CANCEL->setObjectName(QStringLiteral("CANCEL"));
    for (QPushButton *b : {OKBTN, CANCEL}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(OKBTN, &QPushButton::clicked, this, &TScale::BitBtn1Click);
    connect(CANCEL, &QPushButton::clicked, this, &TScale::BitBtn2Click);
    setMinimumWidth(300);
    setFixedHeight(sizeHint().height());
}

// Values above kHighest come back as kHighest, and values of zero or below come back as kLowest. A
// value between 0 and 1, such as 0.5, is returned unchanged.
Currency TScale::Bounded(Currency value)
{
    if (value > Currency::fromWhole(kHighest))
        return Currency::fromWhole(kHighest);
    if (value <= Currency())
        return Currency::fromWhole(kLowest);
    return value;
}

Currency TScale::typedValue() const
{
    return TextToCurrency(MaxL->text(), false);
}

void TScale::showValue(Currency value)
{
    MaxL->setText(FormatCurrency(0, 2, false, value));
}

// Only non-spontaneous shows, those caused by show() or exec(), reload the controls. A show from
// the window system, such as restoring a minimized window, keeps what the user typed.
void TScale::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TScale::FormShow()
{
    const ScalingUnitState &scaling = m_scaling;
    // An out-of-range ScaleMeter is clamped before it indexes the per-meter arrays, so 0 edits
    // meter 1.
    const int meter = std::clamp(scaling.ScaleMeter, 1, kMeterCount);
    setWindowTitle(QStringLiteral("Monitor Signal ") + QString::number(meter) + QStringLiteral(" Scaling"));
    Comment->clear();
    showValue(scaling.CustomScaleMaximum[std::size_t(meter - 1)]);
    CB1->setChecked(scaling.CustomScaleActive[std::size_t(meter - 1)]);
}

bool TScale::MaxLKeyPress(QChar key)
{
    // Enter reformats the typed number without bounding it. Bounding happens only on leaving the
    // edit or on Accept.
    if (key == QLatin1Char('\r') || key == QLatin1Char('\n')) {
        showValue(typedValue());
        return true;
    }
    if (key == QLatin1Char('\b') || (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == LocaleDecimalSeparator())
        return false;
    return true;
}

void TScale::MaxLExit()
{
    showValue(Bounded(typedValue()));
}

bool TScale::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Enter both reach MaxLKeyPress as '\r' and Backspace as '\b'. Other keys are
    // checked character by character from their text.
    if (watched == MaxL) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Keys without a character (arrows, Delete, Home) and focus moves edit as usual.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                return MaxLKeyPress(QLatin1Char('\r'));
            if (key->key() == Qt::Key_Backspace)
                return MaxLKeyPress(QLatin1Char('\b'));
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape
                || key->text().isEmpty())
                return false;
            // If any character of a multi-character key text is dropped, the whole event is
            // dropped; for example, the text "1a" types nothing.
            for (const QChar c : key->text()) {
                if (MaxLKeyPress(c))
                    return true;
            }
            return false;
        }
        // The focus-out event is not consumed, so after MaxLExit bounds the number the event still
        // reaches the edit.
        if (event->type() == QEvent::FocusOut)
            MaxLExit();
    }
    return QDialog::eventFilter(watched, event);
}

void TScale::BitBtn1Click()
{
    // A button pressed by its shortcut does not take the focus: the bounds of leaving the edit
    // apply here as well.
    MaxLExit();
    ScalingUnitState &scaling = m_scaling;
    const int meter = std::clamp(scaling.ScaleMeter, 1, kMeterCount);
    // The value is read after MaxLExit has rewritten the edit, so the bounded number is stored.
    // Reading it first would store the typed number, for example 5000 rather than 2000.
    const Currency value = typedValue();
    scaling.CustomScaleMaximum[std::size_t(meter - 1)] = value;
    scaling.CustomScaleActive[std::size_t(meter - 1)] = CB1->isChecked();
    // Only the maximum is written to the settings; the active flag is kept only in the state.
    m_registry.WriteString(QString::fromLatin1(kSection), valueName(meter), FormatCurrency(0, 2, true, value));
    accept();
}

void TScale::BitBtn2Click()
{
    // Nothing is written to the state or the settings, and the edit's text is replaced from the
    // state at the next show.
    reject();
}

} // namespace q740
