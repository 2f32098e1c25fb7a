/*
 * Builds the signal colour dialog and keeps the recorder's trace colours in step with it. The
 * dialog has six rows, each with a label, a colour swatch and a Change button, and Accept and
 * Cancel sit on a white bar. The swatch and its button share one handler from the line-click
 * scheduler, so the colour dialog opens only after the current step on the line. ChangeClick
 * recolours the chart's actual-value channel, the row's swatch and the stored setting straight
 * away. OKBTNClick copies all six swatches to the recorder's own swatches, and each showing copies
 * them back from the recorder.
 */
#include "monitor/trend/TSigColor.h"

#include "foundation/instruments/ColorConversion.h"
#include "monitor/ColourSwatch.h"
#include "monitor/stripchart/StripChart.h"
#include "monitor/trend/TTrender.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace q740 {

namespace {

bool validSignal(int signal)
{
    // Signals are numbered from 1 to kSignalCount, so 0 or 7 gives false. The accessors then
    // return null instead of indexing past the arrays.
    return signal >= 1 && signal <= TSigColor::kSignalCount;
}

} // namespace

TSigColor::TSigColor(TTrender &recorder, ISettingsStore &settings, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_recorder(recorder),
      m_REGIST(settings, this), m_clicks(recorder.clicks().scheduler(), this)
{
    setObjectName(QStringLiteral("SigColor"));
    setWindowTitle(QStringLiteral("Signal Colors"));
    // This is the same settings path the recorder window opens its store with, so a colour written
    // here sits beside the recorder's other saved settings.
    m_REGIST.setPath(QLatin1String(TrenderText::SettingsPath));
    // By default the Qt colour dialog is used, parented to this window; setColourChooser can
    // replace it.
    m_chooseColour = [this](const QColor &initial) { return QColorDialog::getColor(initial, this); };
    build();
}

void TSigColor::build()
{
    auto *layout = new QVBoxLayout(this);
    auto *rows = new QGridLayout;
    rows->setHorizontalSpacing(10);
    for (int i = 0; i < kSignalCount; ++i) {
        const int signal = i + 1;
        auto *label = new QLabel(QStringLiteral("Signal %1:").arg(signal), this);
        auto *swatch = new ColourSwatch(this);
        swatch->setObjectName(QStringLiteral("SIGCOLOR%1").arg(signal));
        swatch->setToolTip(QStringLiteral("Click here to change trace color"));
        swatch->setFixedSize(48, 18);
        auto *change = new QPushButton(QStringLiteral("Change"), this);
        change->setObjectName(QStringLiteral("BitBtn%1").arg(signal));
        change->setAutoDefault(false);
        rows->addWidget(label, i, 0);
        rows->addWidget(swatch, i, 1);
        rows->addWidget(change, i, 2);
        m_swatches[size_t(i)] = swatch;
        m_change[size_t(i)] = change;
        // The swatch's hint offers the same change.
        static constexpr const char *kChangeClicks[kSignalCount] = {"SigColorChange1", "SigColorChange2",
                                                                    "SigColorChange3", "SigColorChange4",
                                                                    "SigColorChange5", "SigColorChange6"};
        // The name identifies this signal's deferred click to the scheduler. The returned handler
        // is connected to both the button and the swatch, so either press queues the same change.
        const LineClicks::Handler changeColour =
            m_clicks.slot(kChangeClicks[i], [this, signal] { ChangeClick(signal); });
        connect(change, &QPushButton::clicked, this, changeColour);
        connect(swatch, &ColourSwatch::pressed, this, changeColour);
    }
    layout->addLayout(rows);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("BottomBar"));
    bottom->setAutoFillBackground(true);
    QPalette white = bottom->palette();
    white.setColor(QPalette::Window, Qt::white);
    bottom->setPalette(white);
    auto *buttons = new QHBoxLayout(bottom);
    OKBTN = new QPushButton(QStringLiteral("&Accept"), bottom);
    OKBTN->setObjectName(QStringLiteral("OKBTN"));
    OKBTN->setToolTip(QStringLiteral("Accept changes"));
    CANCEL = new QPushButton(QStringLiteral("&Cancel"), bottom);
    CANCEL->setObjectName(QStringLiteral("CANCEL"));
    CANCEL->setToolTip(QStringLiteral("Discard changes"));
    CANCEL->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(OKBTN);
    buttons->addWidget(CANCEL);
    layout->addWidget(bottom);
    connect(OKBTN, &QPushButton::clicked, this, &TSigColor::OKBTNClick);
    connect(CANCEL, &QPushButton::clicked, this, &TSigColor::CANCELClick);
}

ColourSwatch *TSigColor::SIGCOLOR(int signal) const
{
    // For example, SIGCOLOR(1) gives the first swatch, m_swatches[0], and SIGCOLOR(0) gives null.
    return validSignal(signal) ? m_swatches[size_t(signal - 1)] : nullptr;
}

QPushButton *TSigColor::changeButton(int signal) const
{
    return validSignal(signal) ? m_change[size_t(signal - 1)] : nullptr;
}

void TSigColor::showEvent(QShowEvent *event)
{
    // Each showing starts from the recorder's colours, whatever was chosen and cancelled before.
    if (!event->spontaneous()) {
        // A spontaneous show, such as the window system restoring the dialog, does not reset the
        // swatches; only a show() call does.
        for (int signal = 1; signal <= kSignalCount; ++signal)
            m_swatches[size_t(signal - 1)]->setColour(m_recorder.controls().SIGCOLOR[size_t(signal - 1)]->colour());
    }
    QDialog::showEvent(event);
}

void TSigColor::ChangeClick(int signal)
{
    if (!validSignal(signal) || !m_chooseColour)
        return;
    // The chooser opens on the last colour picked in this dialog, not on this signal's current
    // colour.
    const QColor chosen = m_chooseColour(m_lastColour);
    // A cancelled chooser returns an invalid colour, and in that case the chart, the swatch and
    // the setting all stay as they were.
    if (!chosen.isValid())
        return;
    m_lastColour = chosen;
    // The actual-value channel only; the percent channel takes the kept colour at the next showing.
    m_recorder.controls().OSC1->model().setChannelColour(signal - 1, chosen.rgb());
    // The row's swatch follows at once, so a later Accept copies this colour to the recorder's
    // swatch.
    m_swatches[size_t(signal - 1)]->setColour(chosen);
    // Each change is saved at once under the key of ColorValuePrefix followed by the signal
    // number, for example the prefix plus "3" for signal 3. The value is colorToValue's integer. A
    // later Cancel only rejects the dialog, so the stored colour and the chart keep the change.
    m_REGIST.Open();
    m_REGIST.WriteString(QLatin1String(TrenderText::ColorsSection),
                         QLatin1String(TrenderText::ColorValuePrefix) + QString::number(signal),
                         QString::number(colorToValue(chosen)));
    m_REGIST.Close();
}

void TSigColor::OKBTNClick()
{
    // Every swatch is copied, changed or not, onto the recorder's swatch of the same signal.
    for (int signal = 1; signal <= kSignalCount; ++signal)
        m_recorder.controls().SIGCOLOR[size_t(signal - 1)]->setColour(m_swatches[size_t(signal - 1)]->colour());
    accept();
}

void TSigColor::CANCELClick()
{
    reject();
}

} // namespace q740
