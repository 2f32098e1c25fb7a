/*
 * Builds the trend recorder dialog's whole widget tree in code and keeps a pointer to each control
 * in a member, so the window and TrenderDisplay reach the controls by member name. build is the
 * entry point. It makes the menu, the three tabbed pages (trend, setup, export), a status row and
 * the timers, and each page builder fills its members and returns its container for the caller to
 * place. Every widget gets an object name equal to its member's name, with the per-slot widgets
 * numbered from 1. After building, the enable* methods switch groups of controls together, and
 * settings() reads the setup controls back into a TrenderSettings value.
 */
#include "monitor/trend/TrenderLayout.h"

#include "foundation/KroShared.h"
#include "foundation/KroUiHelper.h"
#include "foundation/instruments/Led.h"
#include "foundation/instruments/SevenSegmentDisplay.h"
#include "monitor/ColourSwatch.h"
#include "monitor/stripchart/StripChart.h"
#include "monitor/trend/TrendChartController.h"
#include "monitor/trend/TrenderSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFontMetrics>
#include <QPalette>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace q740 {

namespace {

// Sets the object name and returns the same pointer, so creating, naming and storing a widget fits
// in one expression.
template <typename T>
T *named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// A tooltip is set only when a hint is given. Buttons built without one, such as Print1 and
// Preview, keep no tip here.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &hint = {})
{
    auto *b = named(new QPushButton(caption, parent), QLatin1String(name));
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

// Every tool button takes a caption and a hint. Auto-raise is off, so the frame is drawn even when
// the mouse is not over the button.
QToolButton *toolButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *b = named(new QToolButton(parent), QLatin1String(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(false);
    return b;
}

// Takes the name as a QString because per-slot names are built at run time with slotName.
QComboBox *combo(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *c = named(new QComboBox(parent), name);
    c->addItems(items);
    return c;
}

QCheckBox *check(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QCheckBox(caption, parent), QLatin1String(name));
}

// Like combo, the name is a QString so per-slot labels can be named with slotName.
QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    return named(new QLabel(text, parent), name);
}

// Joins prefix, slot number and suffix. For example, slotName("S", 3, "CC") gives "S3CC" and
// slotName("", 2, ":") gives "2:", which is also used as label text.
QString slotName(const char *prefix, int slot, const char *suffix = "")
{
    return QLatin1String(prefix) + QString::number(slot) + QLatin1String(suffix);
}

// The time base list, 20 entries from 10 s to 24 hrs. settings() stores the chosen index, not the
// text.
const QStringList kTimeBaseItems{QStringLiteral("10 s"),   QStringLiteral("20 s"),   QStringLiteral("30 s"),
                                 QStringLiteral("1 min"),  QStringLiteral("2 min"),  QStringLiteral("3 min"),
                                 QStringLiteral("4 min"),  QStringLiteral("5 min"),  QStringLiteral("10 min"),
                                 QStringLiteral("20 min"), QStringLiteral("30 min"), QStringLiteral("40 min"),
                                 QStringLiteral("50 min"), QStringLiteral("1 hr"),   QStringLiteral("2 hrs"),
                                 QStringLiteral("3 hrs"),  QStringLiteral("4 hrs"),  QStringLiteral("5 hrs"),
                                 QStringLiteral("10 hrs"), QStringLiteral("24 hrs")};

} // namespace

void TrenderLayout::build(QDialog *window)
{
    window->setWindowTitle(QStringLiteral("Trendrecorder"));
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    buildMenu(window);
    // As the layout's menu bar, the menu sits at the top of the dialog, above the pages, rather
    // than as one of the layout's items.
    layout->setMenuBar(MainMenu1);

    // The page order here, trend, setup, then export, decides the tab index of each page.
    MainPageControl = named(new QTabWidget(window), QStringLiteral("MainPageControl"));
    TrenderPage = buildTrenderPage(MainPageControl);
    SetupPage = buildSetupPage(MainPageControl);
    cxTabSheet6 = buildExportPage(MainPageControl);
    MainPageControl->addTab(TrenderPage, QStringLiteral("Trender"));
    MainPageControl->addTab(SetupPage, QStringLiteral("Setup"));
    MainPageControl->addTab(cxTabSheet6, QStringLiteral("Export / E-Mail"));
    // Stretch 1 gives the pages all spare height; the status row keeps its natural height.
    layout->addWidget(MainPageControl, 1);

    auto *status = new QHBoxLayout;
    Timelabel = label(window, QStringLiteral("Timelabel"), QStringLiteral("Elapsed time:"));
    Timedisplay = label(window, QStringLiteral("Timedisplay"), QStringLiteral("-"));
    Datedisplay = label(window, QStringLiteral("Datedisplay"), QString());
    StatusPanel1 = label(window, QStringLiteral("StatusPanel1"), QString());
    StatusPanel2 = label(window, QStringLiteral("StatusPanel2"), QString());
    // The four readouts get a sunken frame and a common minimum width; the "Elapsed time:" caption
    // stays plain.
    for (QLabel *panel : {Timedisplay, Datedisplay, StatusPanel1, StatusPanel2}) {
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setMinimumWidth(110);
    }
    status->addWidget(Timelabel);
    status->addWidget(Timedisplay);
    status->addWidget(Datedisplay);
    // The link's state is one word; the recorder's status is a sentence and takes the room.
    status->addWidget(StatusPanel1);
    status->addWidget(StatusPanel2, 1);
    layout->addLayout(status);

    // The timers are made last and only get their intervals here; none is started.
    buildTimers(window);
}

void TrenderLayout::buildMenu(QDialog *window)
{
    MainMenu1 = named(new QMenuBar(window), QStringLiteral("MainMenu1"));
    // An empty key sequence, the default, leaves the action without a shortcut. The object name
    // matches the member, as for widgets.
    const auto action = [](QMenu *menu, const char *name, const QString &caption, const QKeySequence &keys = {}) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(keys);
        return a;
    };
    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    StartB = action(File1, "StartB", QStringLiteral("Trender On"), Qt::Key_F6);
    StopB = action(File1, "StopB", QStringLiteral("Trender Off"), Qt::Key_F7);
    File1->addSeparator();
    PrintPreview1 = action(File1, "PrintPreview1", QStringLiteral("Print preview"));
    Print2 = action(File1, "Print2", QStringLiteral("Print..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    File1->addSeparator();
    MenuItem2 = action(File1, "MenuItem2", QStringLiteral("Demo Mode"), QKeySequence(Qt::ALT | Qt::Key_D));
    Comments1 = action(File1, "Comments1", QStringLiteral("Trend Information"), QKeySequence(Qt::ALT | Qt::Key_I));
    File1->addSeparator();
    Exit1 = action(File1, "Exit1", QStringLiteral("E&xit"));

    Edit1 = MainMenu1->addMenu(QStringLiteral("&Edit"));
    SinalColors1 = action(Edit1, "SinalColors1", QStringLiteral("Signal Colors"));
    // Hidden from the Edit menu, but TrenderDisplay still connects it to the signal colours
    // handler.
    SinalColors1->setVisible(false);
    CopytoClipboard1 = action(Edit1, "CopytoClipboard1", QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    Export1 = action(Edit1, "Export1", QStringLiteral("Export"), QKeySequence(Qt::CTRL | Qt::Key_E));

    Control1 = MainMenu1->addMenu(QStringLiteral("&Control"));
    DigitalOperator1 = action(Control1, "DigitalOperator1", QStringLiteral("&Keypad"), QKeySequence(Qt::ALT | Qt::Key_K));

    Network1 = MainMenu1->addMenu(QStringLiteral("&Network"));
    ScanNetwork1 = action(Network1, "ScanNetwork1", QStringLiteral("&Scan Network"), QKeySequence(Qt::ALT | Qt::Key_S));
    NetworkTree1 = action(Network1, "NetworkTree1", QStringLiteral("Network &Tree"), QKeySequence(Qt::ALT | Qt::Key_T));

    Help1 = MainMenu1->addMenu(QStringLiteral("&Help"));
    Help2 = action(Help1, "Help2", QStringLiteral("Help"), Qt::Key_F1);
}

QWidget *TrenderLayout::buildTrenderPage(QWidget *parent)
{
    auto *page = named(new QWidget(parent), QStringLiteral("TrenderPage"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    auto *commands = new QHBoxLayout;
    START1 = button(page, "START1", QStringLiteral("Trender On"), QStringLiteral("Start the trend recorder"));
    STOP1 = button(page, "STOP1", QStringLiteral("Trender Off"), QStringLiteral("Stop the trend recorder"));
    CLEAR1 = button(page, "CLEAR1", QStringLiteral("C&lear"), QStringLiteral("Clear the chart"));
    // The line break in the caption puts "Rec." and "On" on two lines of the button.
    Recording1 = button(page, "Recording1", QStringLiteral("Rec.\nOn"), QStringLiteral("Recorder ON"));
    Recording_Off1 = button(page, "Recording_Off1", QStringLiteral("Rec.\nOff"), QStringLiteral("Recorder OFF"));
    RECORDLED = named(new Led(page), QStringLiteral("RECORDLED"));
    RECORDLED->setToolTip(QStringLiteral("Recording"));
    SaveRecord1 = button(page, "SaveRecord1", QStringLiteral("&Save"), QStringLiteral("Save the recording"));
    PlayBack1 = button(page, "PlayBack1", QStringLiteral("&Playback"), QStringLiteral("Open Trend File"));
    // Their hints are the report's (TrenderReport).
    Print1 = button(page, "Print1", QStringLiteral("&Print"));
    Preview = button(page, "Preview", QStringLiteral("Pre&view"));
    DemoMode = button(page, "DemoMode", QStringLiteral("Demo On/Off"), QStringLiteral("Demo Mode"));
    HelpButton = button(page, "HelpButton", QStringLiteral("&Help"), QStringLiteral("Help"));
    Close = button(page, "Close", QStringLiteral("Close"), QStringLiteral("Close the trend recorder"));
    for (QPushButton *b : {START1, STOP1, CLEAR1, Recording1, Recording_Off1})
        commands->addWidget(b);
    // The recording LED sits between the recording buttons and the file commands. The help and
    // close buttons come after the stretch, on the right.
    commands->addWidget(RECORDLED);
    for (QPushButton *b : {SaveRecord1, PlayBack1, Print1, Preview, DemoMode})
        commands->addWidget(b);
    commands->addStretch(1);
    commands->addWidget(HelpButton);
    commands->addWidget(Close);
    layout->addLayout(commands);

    // The splitter puts the signals and measure tabs on the left and the chart pane on the right,
    // with a handle between them.
    auto *split = new QSplitter(Qt::Horizontal, page);
    PageControlSignal = named(new QTabWidget(split), QStringLiteral("PageControlSignal"));
    SignalsPage = buildSignalsPage(PageControlSignal);
    // Both pages go into the same tab widget. TrenderDisplay hides its tab bar and switches pages
    // in code only.
    ctsMeasMode = buildMeasurePage(PageControlSignal);
    PageControlSignal->addTab(SignalsPage, QStringLiteral("Signals"));
    PageControlSignal->addTab(ctsMeasMode, QStringLiteral("Measure Mode"));
    // The chart with its mode buttons above it.
    auto *chartPane = new QWidget(split);
    auto *chartLayout = new QVBoxLayout(chartPane);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->setSpacing(2);
    auto *modes = new QHBoxLayout;
    // The Measure button sits with the chart mode buttons, so enableChartModeButtons switches it
    // with them.
    bibMeasMode = button(chartPane, "bibMeasMode", QStringLiteral("Measure"), QStringLiteral("Measure between two cursors"));
    CursorModeOn1 = button(chartPane, "CursorModeOn1", QStringLiteral("Cursor"), QStringLiteral("Cursor mode"));
    NormalModeOn1 = button(chartPane, "NormalModeOn1", QStringLiteral("Normal"), QStringLiteral("Normal mode"));
    ScrollModeOn1 = button(chartPane, "ScrollModeOn1", QStringLiteral("Scroll"), QStringLiteral("Scroll mode"));
    ZoomModeOn1 = button(chartPane, "ZoomModeOn1", QStringLiteral("Zoom"), QStringLiteral("Zoom mode"));
    for (QPushButton *b : {bibMeasMode, CursorModeOn1, NormalModeOn1, ScrollModeOn1, ZoomModeOn1})
        modes->addWidget(b);
    modes->addStretch(1);
    chartLayout->addLayout(modes);
    // The chart is made with kTrendChannelCount channels and takes all spare height in its pane.
    OSC1 = named(new StripChart(kTrendChannelCount, chartPane), QStringLiteral("OSC1"));
    chartLayout->addWidget(OSC1, 1);
    split->addWidget(PageControlSignal);
    split->addWidget(chartPane);
    // On resize, extra width goes to the chart; the signals tab keeps its width.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    // The playback bar runs across the whole page, under both sides of the splitter.
    layout->addWidget(buildPlaybackBar(page));
    return page;
}

QWidget *TrenderLayout::buildSignalsPage(QWidget *parent)
{
    auto *page = named(new QWidget(parent), QStringLiteral("SignalsPage"));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // Line width choices for each slot; settings() stores the chosen index as LineWidth.
    const QStringList widths{QStringLiteral("1X"), QStringLiteral("2X"), QStringLiteral("3X"), QStringLiteral("4X")};
    int row = 0;
    // Each slot fills two grid rows, its controls on the first and its value and scale labels on
    // the second. For example, slot 3 (i = 2) uses rows 4 and 5, so the cursor row lands on row 2
    // × kTrendSlotCount.
    for (int i = 0; i < kTrendSlotCount; ++i) {
        const int slot = i + 1;
        SIGCOLOR[i] = named(new ColourSwatch(page), slotName("SIGCOLOR", slot));
        SIGCOLOR[i]->setToolTip(QStringLiteral("Click to choose the signal's colour"));
        Signal[i] = combo(page, slotName("Signal", slot), {});
        Signal[i]->setMinimumContentsLength(18);
        Signal[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        Node[i] = combo(page, slotName("Node", slot), {QStringLiteral("No Network")});
        // The On box; SignalChange enables and checks it to match the slot's signal choice.
        SCC[i] = named(new QCheckBox(QStringLiteral("On"), page), slotName("S", slot, "CC"));
        W[i] = combo(page, slotName("W", slot), widths);
        // The value label starts as the slot number and a colon, for example "2:".
        SC[i] = label(page, slotName("S", slot, "C"), slotName("", slot, ":"));
        SIGSCALE[i] = label(page, slotName("SIG", slot, "SCALE"), QStringLiteral("-"));
        // The scale label's text is drawn in a fixed grey through its palette.
        QPalette muted = SIGSCALE[i]->palette();
        muted.setColor(QPalette::WindowText, QColor(0x55, 0x55, 0x55));
        SIGSCALE[i]->setPalette(muted);
        // The value labels change with every sample: a fixed size keeps a new text from laying
        // out the whole page again, so only the label itself is repainted.
        const QFontMetrics metrics = SC[i]->fontMetrics();
        // The widths come from the longest sample text each label is expected to hold, and the
        // height is one text line plus two pixels.
        SC[i]->setFixedSize(metrics.horizontalAdvance(QStringLiteral("6: -00,000.00 rpm/min")), metrics.height() + 2);
        SIGSCALE[i]->setFixedSize(metrics.horizontalAdvance(QStringLiteral("100% = 00,000.00 rpm/min")),
                                  metrics.height() + 2);
        grid->addWidget(SIGCOLOR[i], row, 0);
        grid->addWidget(Signal[i], row, 1);
        grid->addWidget(Node[i], row, 2);
        grid->addWidget(W[i], row, 3);
        grid->addWidget(SCC[i], row, 4);
        ++row;
        // The value label spans the signal and node columns, and the scale label spans the width
        // and On columns.
        grid->addWidget(SC[i], row, 1, 1, 2);
        grid->addWidget(SIGSCALE[i], row, 3, 1, 2);
        ++row;
    }
    auto *cursorRow = new QHBoxLayout;
    // The entries "1" to "6" stand for channels. TimeSelectChange uses the index, which is the
    // entry minus one.
    TimeSelect = combo(page, QStringLiteral("TimeSelect"),
                       {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                        QStringLiteral("5"), QStringLiteral("6")});
    TimeSelect->setToolTip(QStringLiteral("The signal the cursor follows"));
    CSRCLR = named(new ColourSwatch(page), QStringLiteral("CSRCLR"));
    CSRCLR->setToolTip(QStringLiteral("Click to choose the cursor's colour"));
    cursorRow->addWidget(new QLabel(QStringLiteral("Cursor signal:"), page));
    cursorRow->addWidget(TimeSelect);
    cursorRow->addSpacing(8);
    cursorRow->addWidget(new QLabel(QStringLiteral("Cursor colour:"), page));
    cursorRow->addWidget(CSRCLR);
    cursorRow->addStretch(1);
    BitBtn1 = button(page, "BitBtn1", QStringLiteral("Colors..."));
    cursorRow->addWidget(BitBtn1);
    // The cursor row and the hint below span all five columns.
    grid->addLayout(cursorRow, row++, 0, 1, 5);
    Label4 = label(page, QStringLiteral("Label4"),
                   QStringLiteral("To record signals click Rec. On button then click on main Trender On button."));
    Label4->setWordWrap(true);
    grid->addWidget(Label4, row++, 0, 1, 5);
    // Spare height goes to the empty row after the hint, which keeps the slot rows packed at the
    // top.
    grid->setRowStretch(row, 1);
    // Only the signal list column grows with the page's width.
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget *TrenderLayout::buildMeasurePage(QWidget *parent)
{
    auto *page = named(new QWidget(parent), QStringLiteral("ctsMeasMode"));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    spbMeasMode_Curs1 = toolButton(page, "spbMeasMode_Curs1", QStringLiteral("1st Cursor:"),
                                   QStringLiteral("Place the first cursor"));
    spbMeasMode_Curs2 = toolButton(page, "spbMeasMode_Curs2", QStringLiteral("2nd Cursor:"),
                                   QStringLiteral("Place the second cursor"));
    // Checkable, so the checked state set by SetCursorEditState shows which cursor follows the
    // chart.
    for (QToolButton *b : {spbMeasMode_Curs1, spbMeasMode_Curs2})
        b->setCheckable(true);
    edtMeasMode_Curs1 = named(new QLineEdit(page), QStringLiteral("edtMeasMode_Curs1"));
    edtMeasMode_Curs2 = named(new QLineEdit(page), QStringLiteral("edtMeasMode_Curs2"));
    edtMeasMode_TimePeriod = named(new QLineEdit(page), QStringLiteral("edtMeasMode_TimePeriod"));
    // The cursor and period fields are read-only; only the measure code writes them.
    for (QLineEdit *e : {edtMeasMode_Curs1, edtMeasMode_Curs2, edtMeasMode_TimePeriod})
        e->setReadOnly(true);
    int row = 0;
    grid->addWidget(spbMeasMode_Curs1, row, 0);
    grid->addWidget(edtMeasMode_Curs1, row++, 1, 1, 2);
    grid->addWidget(spbMeasMode_Curs2, row, 0);
    grid->addWidget(edtMeasMode_Curs2, row++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Time period:"), page), row, 0);
    grid->addWidget(edtMeasMode_TimePeriod, row++, 1, 1, 2);
    auto *options = named(new QGroupBox(QStringLiteral("Calculate"), page), QStringLiteral("rgpMeasMode"));
    auto *optionsLayout = new QVBoxLayout(options);
    // The order here is the option order that chosenOption relies on when it casts a button's
    // position.
    for (const char *text : {"Average Value (Mean)", "Minimum (Smallest) Value", "Maximum (Largest) Value",
                             "Peak to Peak Value (Range)"}) {
        auto *option = new QRadioButton(QLatin1String(text), options);
        optionsLayout->addWidget(option);
        rgpMeasMode_Options << option;
    }
    // Radio buttons sharing a parent are exclusive by default, so with the first one checked
    // exactly one option is always chosen.
    rgpMeasMode_Options.first()->setChecked(true);
    grid->addWidget(options, row++, 0, 1, 3);
    // One result row per slot, each with its colour swatch, name label and read-only value field.
    // EnterMeasureMode fills them and hides rows for slots that are off.
    for (int i = 0; i < kTrendSlotCount; ++i) {
        const int slot = i + 1;
        shpMeasMode_Sgnl[i] = named(new ColourSwatch(page), slotName("shpMeasMode_Sgnl", slot));
        lblMeasMode_Sgnl[i] = label(page, slotName("lblMeasMode_Sgnl", slot), slotName("Signal ", slot, ":"));
        edtMeasMode_Sgnl[i] = named(new QLineEdit(page), slotName("edtMeasMode_Sgnl", slot));
        edtMeasMode_Sgnl[i]->setReadOnly(true);
        grid->addWidget(shpMeasMode_Sgnl[i], row, 0, Qt::AlignRight);
        grid->addWidget(lblMeasMode_Sgnl[i], row, 1);
        grid->addWidget(edtMeasMode_Sgnl[i], row++, 2);
    }
    auto *buttons = new QHBoxLayout;
    bibMeasMode_Calc = button(page, "bibMeasMode_Calc", QStringLiteral("C&alculate"));
    bibMeasMode_Cncl = button(page, "bibMeasMode_Cncl", QStringLiteral("&Cancel"));
    buttons->addWidget(bibMeasMode_Calc);
    buttons->addWidget(bibMeasMode_Cncl);
    // Calculate and Cancel span the full width under the result rows.
    grid->addLayout(buttons, row++, 0, 1, 3);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget *TrenderLayout::buildPlaybackBar(QWidget *parent)
{
    // The playback bar is stored as Panel2 and returned for the page to place under the splitter.
    Panel2 = named(new QGroupBox(QStringLiteral("Playback:"), parent), QStringLiteral("Panel2"));
    auto *layout = new QHBoxLayout(Panel2);
    layout->setContentsMargins(6, 2, 6, 4);
    FastReverse1 = toolButton(Panel2, "FastReverse1", QStringLiteral("<<"), QStringLiteral("Fast reverse"));
    Reverse1 = toolButton(Panel2, "Reverse1", QStringLiteral("<"), QStringLiteral("Reverse"));
    AutomaticPlayback1 = toolButton(Panel2, "AutomaticPlayback1", QStringLiteral("Auto"),
                                    QStringLiteral("Automatic Playback"));
    Forward1 = toolButton(Panel2, "Forward1", QStringLiteral(">"), QStringLiteral("Forward"));
    FastForward1 = toolButton(Panel2, "FastForward1", QStringLiteral(">>"), QStringLiteral("Fast forward"));
    HOMEStartPoint1 = toolButton(Panel2, "HOMEStartPoint1", QStringLiteral("|<"),
                                 QStringLiteral("Rewind to starting point"));
    // The buttons are added in on-screen order, home first, which differs from the order they were
    // made in.
    for (QToolButton *b : {HOMEStartPoint1, FastReverse1, Reverse1, AutomaticPlayback1, Forward1, FastForward1})
        layout->addWidget(b);
    PLAYBACKBAR = named(new QScrollBar(Qt::Horizontal, Panel2), QStringLiteral("PLAYBACKBAR"));
    // The playback position starts with a single position, 1, until a range is set elsewhere.
    PLAYBACKBAR->setRange(1, 1);
    PLAYBACKBAR->setValue(1);
    layout->addWidget(PLAYBACKBAR, 1);
    layout->addWidget(new QLabel(QStringLiteral("Speed:"), Panel2));
    Speedbar = named(new QScrollBar(Qt::Horizontal, Panel2), QStringLiteral("Speedbar"));
    // Playback speed runs from 1 to 20 and starts at 10.
    Speedbar->setRange(1, 20);
    Speedbar->setValue(10);
    Speedbar->setFixedWidth(90);
    layout->addWidget(Speedbar);
    POSREADOUT = named(new SevenSegmentDisplay(Panel2), QStringLiteral("POSREADOUT"));
    POSREADOUT->setToolTip(QStringLiteral("Samples recorded, Active sample"));
    // The digit count and precision are changed on the display's model and then handed back
    // through setModel.
    SevenSegmentModel digits = POSREADOUT->model();
    digits.setDigitCount(6);
    digits.setPrecision(0);
    POSREADOUT->setModel(digits);
    // A fixed size keeps the readout from resizing the bar as its digits change.
    POSREADOUT->setFixedSize(110, 30);
    layout->addWidget(POSREADOUT);
    return Panel2;
}

QWidget *TrenderLayout::buildSetupPage(QWidget *parent)
{
    auto *page = named(new QWidget(parent), QStringLiteral("SetupPage"));
    // The setup page is two equal columns: display and scaling on the left, trigger, sample rate
    // and long-term trending on the right.
    auto *columns = new QHBoxLayout(page);

    // Display and scaling.
    auto *left = new QVBoxLayout;
    left->addWidget(buildDisplayBox(page));
    left->addWidget(buildTimeBaseBox(page));
    left->addWidget(buildAutoScaleBox(page));
    left->addWidget(buildSpecialScalingBox(page));
    left->addStretch(1);
    // Sits under the left column's stretch, so it stays at the bottom left.
    BitBtn2 = button(page, "BitBtn2", QStringLiteral("Trender"), QStringLiteral("Click here to go to the trend screen"));
    left->addWidget(BitBtn2, 0, Qt::AlignLeft);
    columns->addLayout(left, 1);

    // Trigger, sample rate and long-term recording.
    auto *right = new QVBoxLayout;
    right->addWidget(buildTriggerBox(page));
    right->addWidget(buildSampleRateBox(page));
    right->addWidget(buildLongTermBox(page));
    right->addStretch(1);
    columns->addLayout(right, 1);
    return page;
}

QGroupBox *TrenderLayout::buildDisplayBox(QWidget *page)
{
    auto *display = named(new QGroupBox(QStringLiteral("Display"), page), QStringLiteral("DisplayPanel"));
    auto *displayGrid = new QGridLayout(display);
    Showlegend1 = check(display, "Showlegend1", QStringLiteral("Show legend"));
    AMPM = check(display, "AMPM", QStringLiteral("12 Hr am/pm X-axis"));
    RealVal = check(display, "RealVal", QStringLiteral("Display Actual Values on Y-Axis"));
    // settings() stores the index of the chosen grid style, not its text.
    GridSelect = combo(display, QStringLiteral("GridSelect"),
                       {QStringLiteral("Solid"), QStringLiteral("Dash"), QStringLiteral("Dots"),
                        QStringLiteral("Dot Dash Dot"), QStringLiteral("Dash Dot Dot"), QStringLiteral("None")});
    // settings() stores the chosen range's index as YScale; TrenderDisplay treats a change as a y
    // range update.
    YAXISRANGING = combo(display, QStringLiteral("YAXISRANGING"),
                         {QStringLiteral("0 - 120%"), QStringLiteral("-120% to 120%")});
    displayGrid->addWidget(Showlegend1, 0, 0, 1, 2);
    displayGrid->addWidget(AMPM, 1, 0, 1, 2);
    displayGrid->addWidget(RealVal, 2, 0, 1, 2);
    displayGrid->addWidget(new QLabel(QStringLiteral("Grid:"), display), 3, 0);
    displayGrid->addWidget(GridSelect, 3, 1);
    displayGrid->addWidget(new QLabel(QStringLiteral("Y-axis range:"), display), 4, 0);
    displayGrid->addWidget(YAXISRANGING, 4, 1);
    // Wired by TrenderDisplay to the same signal colours handler as BitBtn1.
    BitBtn3 = button(display, "BitBtn3", QStringLiteral("Signal Colors..."));
    displayGrid->addWidget(BitBtn3, 5, 0, 1, 2, Qt::AlignLeft);
    return display;
}

QGroupBox *TrenderLayout::buildTimeBaseBox(QWidget *page)
{
    auto *time = named(new QGroupBox(QStringLiteral("Time Base"), page), QStringLiteral("TimePanel"));
    auto *timeGrid = new QGridLayout(time);
    TimeBase = combo(time, QStringLiteral("TimeBase"), kTimeBaseItems);
    // The time span knob runs from 1 to 100 and starts at 10; settings() stores its value as
    // TimeBaseKnob.
    PKNOB = named(new QScrollBar(Qt::Horizontal, time), QStringLiteral("PKNOB"));
    PKNOB->setRange(1, 100);
    PKNOB->setValue(10);
    PKNOB->setToolTip(QStringLiteral("Time Span"));
    // Both readout labels start empty.
    Timebase_label = label(time, QStringLiteral("Timebase_label"), QString());
    MinTime_Label = label(time, QStringLiteral("MinTime_Label"), QString());
    timeGrid->addWidget(new QLabel(QStringLiteral("Time base:"), time), 0, 0);
    timeGrid->addWidget(TimeBase, 0, 1);
    timeGrid->addWidget(new QLabel(QStringLiteral("Time Span"), time), 1, 0);
    timeGrid->addWidget(PKNOB, 1, 1);
    timeGrid->addWidget(Timebase_label, 2, 1, Qt::AlignRight);
    timeGrid->addWidget(new QLabel(QStringLiteral("Minimum:"), time), 3, 0);
    timeGrid->addWidget(MinTime_Label, 3, 1, Qt::AlignRight);
    return time;
}

QGroupBox *TrenderLayout::buildAutoScaleBox(QWidget *page)
{
    auto *scaling = named(new QGroupBox(QStringLiteral("Y-Axis Scaling"), page), QStringLiteral("AutoScalePanel"));
    auto *scalingLayout = new QVBoxLayout(scaling);
    AutoScaleCheckBox = check(scaling, "AutoScaleCheckBox", QStringLiteral("Automatic Scaling"));
    MaxScaleAdjust = check(scaling, "MaxScaleAdjust", QStringLiteral("Maximum Adjust Enabled"));
    MinScaleAdjust = check(scaling, "MinScaleAdjust", QStringLiteral("Minimum Adjust Enabled"));
    // All three boxes lead to the same y range update in TrenderDisplay.
    for (QCheckBox *c : {AutoScaleCheckBox, MaxScaleAdjust, MinScaleAdjust})
        scalingLayout->addWidget(c);
    return scaling;
}

// The scaling of each signal of its own, hidden on the page.
QGroupBox *TrenderLayout::buildSpecialScalingBox(QWidget *page)
{
    // Kept as a member because the group is hidden below. Its fields still feed settings() with
    // ScaleMin, ScaleMax, ScaleActive and Unit.
    Scaling = named(new QGroupBox(QStringLiteral("Special Scaling"), page), QStringLiteral("Scaling"));
    auto *scaleGrid = new QGridLayout(Scaling);
    for (int i = 0; i < kTrendSlotCount; ++i) {
        const int slot = i + 1;
        // Slot i uses grid row i, with its box, minimum, maximum and unit fields left to right.
        CB[i] = named(new QCheckBox(slotName("Signal ", slot), Scaling), slotName("CB", slot));
        MINL[i] = named(new QLineEdit(Scaling), slotName("MINL", slot));
        MAXL[i] = named(new QLineEdit(Scaling), slotName("MAXL", slot));
        SIGUNIT[i] = named(new QLineEdit(Scaling), slotName("SIG", slot, "UNIT"));
        scaleGrid->addWidget(CB[i], i, 0);
        scaleGrid->addWidget(MINL[i], i, 1);
        scaleGrid->addWidget(MAXL[i], i, 2);
        scaleGrid->addWidget(SIGUNIT[i], i, 3);
    }
    // Hidden after being filled. It stays in the left column's layout and its widgets keep their
    // values.
    Scaling->hide();
    return Scaling;
}

QGroupBox *TrenderLayout::buildTriggerBox(QWidget *page)
{
    Trigger1 = named(new QGroupBox(QStringLiteral("Trigger"), page), QStringLiteral("Trigger1"));
    auto *triggerGrid = new QGridLayout(Trigger1);
    // Index 0 is "Auto", so signal n sits at index n.
    Triggerchannel = combo(Trigger1, QStringLiteral("Triggerchannel"),
                           {QStringLiteral("Auto"), QStringLiteral("Signal 1"), QStringLiteral("Signal 2"),
                            QStringLiteral("Signal 3"), QStringLiteral("Signal 4"), QStringLiteral("Signal 5"),
                            QStringLiteral("Signal 6")});
    Edge = combo(Trigger1, QStringLiteral("Edge"), {QStringLiteral("Rise"), QStringLiteral("Fall")});
    TRIGGERLEV = named(new QLineEdit(Trigger1), QStringLiteral("TRIGGERLEV"));
    // Input is cut off at 10 characters.
    TRIGGERLEV->setMaxLength(10);
    Singleshot = check(Trigger1, "Singleshot", QStringLiteral("Single shot"));
    TRGLED = named(new Led(Trigger1), QStringLiteral("TRGLED"));
    TRGLED->setToolTip(QStringLiteral("Signal is triggered"));
    triggerGrid->addWidget(new QLabel(QStringLiteral("Trigger channel:"), Trigger1), 0, 0);
    triggerGrid->addWidget(Triggerchannel, 0, 1);
    triggerGrid->addWidget(new QLabel(QStringLiteral("Trigger edge:"), Trigger1), 1, 0);
    triggerGrid->addWidget(Edge, 1, 1);
    triggerGrid->addWidget(new QLabel(QStringLiteral("Trigger level:"), Trigger1), 2, 0);
    triggerGrid->addWidget(TRIGGERLEV, 2, 1);
    triggerGrid->addWidget(Singleshot, 3, 0);
    triggerGrid->addWidget(TRGLED, 3, 1, Qt::AlignRight);
    return Trigger1;
}

QGroupBox *TrenderLayout::buildSampleRateBox(QWidget *page)
{
    auto *rate = named(new QGroupBox(QStringLiteral("Sample Rate"), page), QStringLiteral("SamplePanel"));
    auto *rateLayout = new QHBoxLayout(rate);
    // The last entry, "Custom", goes with the Set Custom Rate button beside it.
    SampleBox = combo(rate, QStringLiteral("SampleBox"),
                      {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"),
                       QStringLiteral("20"), QStringLiteral("Custom")});
    SampleBox->setToolTip(QStringLiteral("Record one sample in n"));
    CustRate = button(rate, "CustRate", QStringLiteral("Set Custom Rate"));
    rateLayout->addWidget(new QLabel(QStringLiteral("1 of n samples:"), rate));
    rateLayout->addWidget(SampleBox);
    rateLayout->addWidget(CustRate);
    rateLayout->addStretch(1);
    return rate;
}

QGroupBox *TrenderLayout::buildLongTermBox(QWidget *page)
{
    pnlLongTerm = named(new QGroupBox(QStringLiteral("Long-Term Trending"), page), QStringLiteral("pnlLongTerm"));
    auto *longGrid = new QGridLayout(pnlLongTerm);
    chkLongTerm = check(pnlLongTerm, "chkLongTerm", QStringLiteral("Enable long-term trending"));
    lblLongTermFile_Valu = label(pnlLongTerm, QStringLiteral("lblLongTermFile_Valu"), QString());
    lblLongTermFile_Valu->setFrameShape(QFrame::StyledPanel);
    lblLongTermFile_Valu->setMinimumWidth(200);
    btnLongTermFile = button(pnlLongTerm, "btnLongTermFile", QStringLiteral("..."), QStringLiteral("Select Base File Name"));
    // Made empty; settings() reads the chosen entry's tag, passing -1 as the fallback.
    cboLongTermFreq = named(new QComboBox(pnlLongTerm), QStringLiteral("cboLongTermFreq"));
    optLongTermStatStop_Disa = named(new QRadioButton(QStringLiteral("Disabled"), pnlLongTerm),
                                     QStringLiteral("optLongTermStatStop_Disa"));
    optLongTermStatStop_Stat = named(new QRadioButton(QStringLiteral("Automatic Start"), pnlLongTerm),
                                     QStringLiteral("optLongTermStatStop_Stat"));
    optLongTermStatStop_StatStop = named(new QRadioButton(QStringLiteral("Automatic Start and Stop"), pnlLongTerm),
                                         QStringLiteral("optLongTermStatStop_StatStop"));
    // "Disabled" starts checked, and the three options exclude each other as siblings in the same
    // group box.
    optLongTermStatStop_Disa->setChecked(true);
    cdeLongTermStat = named(new QDateTimeEdit(pnlLongTerm), QStringLiteral("cdeLongTermStat"));
    cdeLongTermStop = named(new QDateTimeEdit(pnlLongTerm), QStringLiteral("cdeLongTermStop"));
    // Both date edits open a calendar and show the same date and time format.
    for (QDateTimeEdit *e : {cdeLongTermStat, cdeLongTermStop}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    lblLongTermNote = label(pnlLongTerm, QStringLiteral("lblLongTermNote"),
                            QStringLiteral("Note: The trend file interval is automatically adjusted when the selected "
                                           "interval exceeds the time it takes to fill the internal buffer based on "
                                           "selected baud rate, communication delays and the number of signals "
                                           "selected."));
    lblLongTermNote->setWordWrap(true);
    int row = 0;
    // Every long-term row spans or splits the same three columns, and column 1 takes the extra
    // width.
    longGrid->addWidget(chkLongTerm, row++, 0, 1, 3);
    longGrid->addWidget(new QLabel(QStringLiteral("Base file name:"), pnlLongTerm), row, 0);
    longGrid->addWidget(lblLongTermFile_Valu, row, 1);
    longGrid->addWidget(btnLongTermFile, row++, 2);
    longGrid->addWidget(new QLabel(QStringLiteral("Create next trend file when:"), pnlLongTerm), row, 0);
    longGrid->addWidget(cboLongTermFreq, row++, 1, 1, 2);
    longGrid->addWidget(optLongTermStatStop_Disa, row++, 0, 1, 3);
    longGrid->addWidget(optLongTermStatStop_Stat, row++, 0, 1, 3);
    longGrid->addWidget(optLongTermStatStop_StatStop, row++, 0, 1, 3);
    longGrid->addWidget(new QLabel(QStringLiteral("Start:"), pnlLongTerm), row, 0);
    longGrid->addWidget(cdeLongTermStat, row++, 1, 1, 2);
    longGrid->addWidget(new QLabel(QStringLiteral("Stop:"), pnlLongTerm), row, 0);
    longGrid->addWidget(cdeLongTermStop, row++, 1, 1, 2);
    longGrid->addWidget(lblLongTermNote, row++, 0, 1, 3);
    longGrid->setColumnStretch(1, 1);
    return pnlLongTerm;
}

QWidget *TrenderLayout::buildExportPage(QWidget *parent)
{
    // The report's own page (exports, e-mail and CSV) goes in here when the window makes its
    // report commands.
    auto *page = named(new QWidget(parent), QStringLiteral("cxTabSheet6"));
    // Constructing the layout with the page as parent installs it on the page, so content added
    // later can go through page->layout().
    new QVBoxLayout(page);
    return page;
}

void TrenderLayout::buildTimers(QDialog *window)
{
    // Every timer is owned by the dialog and gets only its interval here; starting it is left to
    // other code.
    const auto timer = [window](const char *name, int ms) {
        auto *t = named(new QTimer(window), QLatin1String(name));
        t->setInterval(ms);
        return t;
    };
    // Intervals of 250, 500, 1000 and 100 ms. DemoTimer's active state is what TrenderDisplay
    // reads as the demo running.
    Timer1 = timer("Timer1", 250);
    Timer2 = timer("Timer2", 500);
    Elapsedtime = timer("Elapsedtime", 1000);
    DemoTimer = timer("DemoTimer", 100);
}

// ---- Groups of controls ------------------------------------------------------------------------

void TrenderLayout::enableLongTermControls(bool enable)
{
    // Switches only the file button, the frequency list and the enable box; the start and stop
    // options and dates are left as they are.
    btnLongTermFile->setEnabled(enable);
    cboLongTermFreq->setEnabled(enable);
    chkLongTerm->setEnabled(enable);
}

void TrenderLayout::enableChartModeButtons(bool enable)
{
    // The Measure button is switched together with the four chart mode buttons.
    for (QPushButton *b : {bibMeasMode, CursorModeOn1, NormalModeOn1, ScrollModeOn1, ZoomModeOn1})
        b->setEnabled(enable);
}

void TrenderLayout::enablePlaybackButtons(bool enable)
{
    // Only the six playback buttons; the position and speed bars are not touched.
    for (QToolButton *b : {AutomaticPlayback1, FastForward1, FastReverse1, Forward1, HOMEStartPoint1, Reverse1})
        b->setEnabled(enable);
}

void TrenderLayout::enableNodeBoxes(bool enable)
{
    // Switches every slot's node list together.
    for (QComboBox *node : Node)
        node->setEnabled(enable);
}

TrenderSettings TrenderLayout::settings() const
{
    // Reads the display, time base, scaling and long-term controls into one value each time it is
    // called; nothing is cached.
    TrenderSettings s;
    s.Legend = Showlegend1->isChecked();
    s.AmPm = AMPM->isChecked();
    s.Grid = GridSelect->currentIndex();
    s.YScale = YAXISRANGING->currentIndex();
    s.TimeBase = TimeBase->currentIndex();
    s.TimeBaseKnob = PKNOB->value();
    s.AutoY = AutoScaleCheckBox->isChecked();
    s.MaxY = MaxScaleAdjust->isChecked();
    s.MinY = MinScaleAdjust->isChecked();
    s.RealVal = RealVal->isChecked();
    for (size_t i = 0; i < size_t(kTrendSlotCount); ++i) {
        s.LineWidth[i] = W[i]->currentIndex();
        // The scale texts pass through NormalizeDecimalText before they are stored; the unit text
        // is stored as typed.
        s.ScaleMin[i] = NormalizeDecimalText(MINL[i]->text());
        s.ScaleMax[i] = NormalizeDecimalText(MAXL[i]->text());
        s.ScaleActive[i] = CB[i]->isChecked();
        s.Unit[i] = SIGUNIT[i]->text();
    }
    s.LongTermFrequency = SelectedComboTag(cboLongTermFreq, -1);
    s.LongTermFile = lblLongTermFile_Valu->text();
    s.LongTerm = chkLongTerm->isChecked();
    return s;
}

} // namespace q740
