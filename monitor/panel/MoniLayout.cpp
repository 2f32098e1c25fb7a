/*
 * Builds the monitor panel window's fixed controls in one pass from build: a menu bar, a tab
 * widget with the Monitor page and an empty Export / E-Mail page, a button bar, two status panels
 * and two timers. Each control is kept in a MoniLayout pointer and given an object name equal to
 * that field's name, so other code can reach it either way. The meter and signal grids are left
 * empty for the window to fill, and no signal is connected here.
 */
#include "monitor/panel/MoniLayout.h"

#include "monitor/panel/MonitorDemo.h"
#include "monitor/panel/MonitorWindowRules.h"

#include <QAction>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace q740 {

namespace {

// Adds a captioned action to menu; the shortcut is set only when one is passed, so an omitted one
// leaves the action without a key.
QAction *action(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &hint = {})
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // In a QDialog push buttons are auto-default unless told otherwise, so Enter would click one
    // of them; turning it off keeps Enter from firing any bar button.
    b->setAutoDefault(false);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

// A label drawn as a sunken panel, the look of a status bar field; its text is filled in
// elsewhere.
QLabel *statusPanel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

} // namespace

void MoniLayout::build(QDialog *window)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(6, 4, 6, 4);
    buildMenu(window);
    // The menu bar goes into the layout's menu bar slot, so it sits along the window's top edge
    // above the pages rather than as an ordinary row.
    layout->setMenuBar(MainMenu1);

    MonitorSelection = new QTabWidget(window);
    MonitorSelection->setObjectName(QStringLiteral("MonitorSelection"));
    MonitorPage = buildMonitorPage(MonitorSelection);
    MonitorSelection->addTab(MonitorPage, QStringLiteral("Monitor"));
    ExportPage = new QWidget(MonitorSelection);
    ExportPage->setObjectName(QStringLiteral("ExportPage"));
    MonitorSelection->addTab(ExportPage, QStringLiteral("Export / E-Mail"));
    // Stretch 1 gives the pages all spare height; the button bar and status row keep their natural
    // height.
    layout->addWidget(MonitorSelection, 1);
    layout->addWidget(buildButtonBar(window));

    auto *bar = new QHBoxLayout;
    StatusPanel1 = statusPanel(window, "StatusPanel1");
    // StatusPanel1 keeps at least 90 pixels while StatusPanel2, with stretch 1, takes the rest of
    // the row's width.
    StatusPanel1->setMinimumWidth(90);
    StatusPanel2 = statusPanel(window, "StatusPanel2");
    bar->addWidget(StatusPanel1);
    bar->addWidget(StatusPanel2, 1);
    layout->addLayout(bar);

    // Both timers are parented to the window, so they are deleted with it; only their intervals
    // are set here and neither is started.
    Timer1 = new QTimer(window);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kMonitorStatusIntervalMs);
    DemoTimer = new QTimer(window);
    DemoTimer->setObjectName(QStringLiteral("DemoTimer"));
    DemoTimer->setInterval(MonitorDemo::kIntervalMs);
}

void MoniLayout::buildMenu(QDialog *window)
{
    MainMenu1 = new QMenuBar(window);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    StartB = action(File1, "StartB", QStringLiteral("Monitor On"), QKeySequence(Qt::Key_F6));
    StopB = action(File1, "StopB", QStringLiteral("Monitor Off"), QKeySequence(Qt::Key_F7));
    File1->addSeparator();
    Printpreview1 = action(File1, "Printpreview1", QStringLiteral("Print preview"));
    print1 = action(File1, "print1", QStringLiteral("Print..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    File1->addSeparator();
    DemoMode = action(File1, "DemoMode", QStringLiteral("Demo Mode"), QKeySequence(Qt::ALT | Qt::Key_D));
    File1->addSeparator();
    Exit1 = action(File1, "Exit1", QStringLiteral("E&xit"));
    Control1 = MainMenu1->addMenu(QStringLiteral("&Control"));
    DigitalOperator1 = action(Control1, "DigitalOperator1", QStringLiteral("&Keypad"), QKeySequence(Qt::ALT | Qt::Key_K));
    Network1 = MainMenu1->addMenu(QStringLiteral("&Network"));
    ScanNetw = action(Network1, "ScanNetw", QStringLiteral("&Scan Network"));
    SHOWNW = action(Network1, "SHOWNW", QStringLiteral("Network &Tree"));
    Help1 = MainMenu1->addMenu(QStringLiteral("&Help"));
    HELP = action(Help1, "HELP", QStringLiteral("Help"), QKeySequence(Qt::Key_F1));
}

QWidget *MoniLayout::buildMonitorPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    MeterHint = new QLabel(QString::fromLatin1(MonitorWindowText::MeterHint), page);
    MeterHint->setObjectName(QStringLiteral("MeterHint"));
    QFont bold = MeterHint->font();
    bold.setBold(true);
    MeterHint->setFont(bold);
    layout->addWidget(MeterHint);
    // MeterGrid is added with stretch 1 and left empty; the window places its meters in it, so
    // they take the page's spare height above the signal pages.
    MeterGrid = new QGridLayout;
    MeterGrid->setSpacing(6);
    layout->addLayout(MeterGrid, 1);

    SignalPages = new QTabWidget(page);
    SignalPages->setObjectName(QStringLiteral("SignalPages"));
    SignalsPage = new QWidget(SignalPages);
    SignalsPage->setObjectName(QStringLiteral("SignalsPage"));
    // SignalGrid is SignalsPage's own layout, so widgets the window adds to it are reparented to
    // that page.
    SignalGrid = new QGridLayout(SignalsPage);
    SignalGrid->setContentsMargins(6, 4, 6, 4);
    SignalGrid->setVerticalSpacing(3);
    SignalPages->addTab(SignalsPage, QStringLiteral("Signals"));
    layout->addWidget(SignalPages);
    return page;
}

QWidget *MoniLayout::buildButtonBar(QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("ButtonBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 2, 0, 2);
    Start1 = button(bar, "Start1", QStringLiteral("Monitor On"));
    Stop1 = button(bar, "Stop1", QStringLiteral("Monitor Off"));
    OpenFile = button(bar, "OpenFile", QStringLiteral("Open"), QStringLiteral("Open Configuration File"));
    SaveFile = button(bar, "SaveFile", QStringLiteral("Save"), QStringLiteral("Save Signal Selection"));
    DemoButton = button(bar, "DemoButton", QStringLiteral("Demo On/Off"), QStringLiteral("Run Demo Mode"));
    HelpButton = button(bar, "HelpButton", QStringLiteral("Help"), QStringLiteral("Get Help!"));
    // Their hints are the report's (TMoni::attachReport).
    Preview = button(bar, "Preview", QStringLiteral("Preview"));
    Print = button(bar, "Print", QStringLiteral("Print"));
    CloseButton = button(bar, "CloseButton", QStringLiteral("Close"));
    // The stretch after these eight keeps them packed to the left and pushes CloseButton to the
    // far right.
    for (QPushButton *b : {Start1, Stop1, OpenFile, SaveFile, DemoButton, HelpButton, Preview, Print})
        row->addWidget(b);
    row->addStretch(1);
    row->addWidget(CloseButton);
    return bar;
}

} // namespace q740
