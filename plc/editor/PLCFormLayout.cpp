// The PLC editor window's controls: its commands and ribbon bars, the tool panel, the grid panel
// and the option panel, which holds the pages its parts make.

#include "plc/editor/PLCForm.h"

#include "foundation/instruments/Led.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonText.h"
#include "plc/editor/PlcAvailabilityPage.h"
#include "plc/editor/PlcEditGate.h"
#include "plc/editor/PlcFileCommands.h"
#include "plc/editor/PlcFormWidgets.h"
#include "plc/editor/PlcGridEditing.h"
#include "plc/editor/PlcIcons.h"
#include "plc/editor/PlcInformationPage.h"
#include "plc/editor/PlcOptionsPage.h"
#include "plc/editor/PlcRunPanel.h"
#include "plc/editor/PlcSymbolPages.h"
#include "plc/editor/PlcToolButton.h"
#include "plc/editor/PlcTransferPanel.h"
#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderPainter.h"
#include "plc/grid/LadderPictures.h"
#include "plc/ladder/VarPlc.h"
#include "session/DriveSession.h"

#include <QAction>
#include <QByteArray>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using PlcFormWidgets::boldFont;
using PlcFormWidgets::label;

namespace {

// Every name, caption and hint in this file passes through this Latin-1 decoding, so each byte
// becomes exactly one character of the QString.
QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}

// The middle square of a ladder picture, where its rung line runs: a cell picture is twice as
// high as the lines it draws need, and a whole cell would leave them tiny on a tool button.
QIcon pictureIcon(LadderPicture picture)
{
    // The icon gets one pixmap at device pixel ratio 1 and one at 2, so a high-density screen
    // picks the sharper copy instead of scaling up the first.
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap cell = LadderPictures::pixmap(picture, ratio);
        // The crop's top is half the height left over after the square. For a cell twice as high
        // as the square (2 × side), top = side / 2, so the square runs from side/2 to 3·side/2,
        // centred on the rung line.
        const int side = int(LadderPictures::kWidth * ratio);
        QPixmap square = cell.copy(QRect(0, (cell.height() - side) / 2, side, side));
        // The ratio marks the copy's scale, so QIcon picks it for screens of that ratio and lays
        // it out at logical size rather than at its pixel size.
        square.setDevicePixelRatio(ratio);
        icon.addPixmap(square);
    }
    return icon;
}

} // namespace

// ---- Commands -------------------------------------------------------------------------------------

QAction *TPLCForm1::makeAction(const char *name, const char *caption, const char *hint, int icon,
                               std::function<void()> handler)
{
    // Each command is a QAction owned by the form. It is kept twice: by object name in m_actions,
    // where buildRibbon finds it through action(), and in creation order in m_actionList.
    auto *a = new QAction(this);
    a->setObjectName(latin1(name));
    a->setText(latin1(caption));
    a->setIconText(q740::RibbonText::stripMnemonic(latin1(caption)));
    // The hint must be a non-null pointer, since its first character is read. An empty string ""
    // falls back to the caption without its mnemonic ampersand.
    a->setToolTip(*hint ? latin1(hint) : q740::RibbonText::stripMnemonic(latin1(caption)));
    a->setIcon(PlcIcons::icon(PlcIcon(icon)));
    // A window-wide shortcut context lets the F1, Alt+P and Alt+C keys work wherever the focus is
    // in this window.
    a->setShortcutContext(Qt::WindowShortcut);
    // The handler is moved into the slot, and the triggered signal's checked argument is dropped.
    connect(a, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    // Adding the action to the form keeps its shortcut live even when the action sits only in a
    // popup menu or ribbon button.
    addAction(a);
    m_actions.insert(a->objectName(), a);
    m_actionList.append(a);
    return a;
}

// File commands are wrapped so that the edit gate decides when they run, keyed by the command's
// name.
QAction *TPLCForm1::makeEditAction(const char *name, const char *caption, const char *hint, int icon,
                                   std::function<void()> handler)
{
    // The name is copied into a QByteArray the slot owns. The caller's pointer can dangle by the
    // time the action fires: the recent-file loop passes the data of a QByteArray that dies at the
    // end of each pass.
    const QByteArray key(name);
    return makeAction(name, caption, hint, icon, [this, key, handler = std::move(handler)] {
        m_editGate->whenLineFree(key.constData(), handler);
    });
}

// Line commands go through m_clicks under their name, the same path the ribbon's menu openers use,
// so they run after a step that is under way on the line.
QAction *TPLCForm1::makeLineAction(const char *name, const char *caption, const char *hint, int icon,
                                   std::function<void()> handler)
{
    const QByteArray key(name);
    return makeAction(name, caption, hint, icon,
                      [this, key, handler = std::move(handler)] { m_clicks.run(key.constData(), handler); });
}

// Commands must exist before buildRibbon runs, since the ribbon and file menu look them up by
// name. Several commands come in pairs, one for the ribbon and one for the file menu, sharing one
// handler: dxBarLargeButton4/dxBarButton17, Upload/dxBarButton30, OLN/GO_ONLINE and
// CloseB/dxBarButton3.
void TPLCForm1::buildActions()
{
    using P = PlcIcon;
    // makeAction takes the icon as an int and turns it back into a PlcIcon, so this lambda only
    // bridges the enum to that parameter.
    const auto icon = [](PlcIcon i) { return int(i); };
    makeAction("dxBarLargeButton4", "Read PLC Logic", "Read the PLC logic from the drive", icon(P::ReadLogic),
               [this] { m_transfer->ReadPLCClick(); });
    makeAction("dxBarButton17", "Read PLC Logic from Drive", "", icon(P::ReadLogic), [this] { m_transfer->ReadPLCClick(); });
    makeAction("Upload", "Write PLC Logic", "Write the PLC logic to the drive", icon(P::WriteLogic),
               [this] { m_transfer->WritePLCClick(); });
    makeAction("dxBarButton30", "Write all PLC Logic to Drive", "", icon(P::WriteLogic), [this] { m_transfer->WritePLCClick(); });
    makeAction("OLN", "OFFLINE", "Press here to go Online!", icon(P::Offline), [this] { m_transfer->OLNClick(); });
    makeAction("GO_ONLINE", "Go Online/Offline", "", icon(P::Online), [this] { m_transfer->OLNClick(); });
    makeAction("StartPLC", "PLC Start", "Start the PLC logic in the drive", icon(P::Start),
               [this] { m_run->StartPLCClick(); });
    makeAction("StopPLC", "PLC Stop", "Stop the PLC logic in the drive", icon(P::Stop),
               [this] { m_run->StopPLCClick(); });
    makeAction("ClearPLC", "Clear PLC Logic", "Clear all PLC logic inside the drive", icon(P::Clear),
               [this] { m_run->ClearPLCClick(); });
    makeLineAction("dxBarButton5", "Serial setup", "Communication setup", icon(P::LinkSettings),
               [this] { dxBarButton5Click(); });
    // The file commands replace or save the ladder: they pass the edit gate.
    makeEditAction("New", "New", "New PLC logic", icon(P::New), [this] { m_files->NewClick(); });
    makeEditAction("OpenPLCFile", "Open... ", "Open a PLC logic file", icon(P::Open),
                   [this] { m_files->OpenPLCFileClick(); });
    makeEditAction("Save", "Save", "Save the PLC logic", icon(P::Save), [this] { m_files->SaveClick(); });
    makeEditAction("SaveAs", "Save as...", "Save the PLC logic under a new name", icon(P::SaveAs),
                   [this] { m_files->SaveAsClick(); });
    makeEditAction("OpenBackupPLC", "Open PLC Backup", "Open a PLC logic backup", icon(P::Backup),
                   [this] { m_files->OpenBackupPLCClick(); });
    // For i = 2 this makes the action "HIS2", captioned "Reopen file 2", which calls
    // ReopenClick(2). The actions start hidden. buildRibbon adds HIS1 to HIS4 by name, so it
    // relies on kRecentPlcFileCount being at least 4.
    for (int i = 1; i <= kRecentPlcFileCount; ++i) {
        const QByteArray name = "HIS" + QByteArray::number(i);
        const QByteArray caption = "Reopen file " + QByteArray::number(i);
        makeEditAction(name.constData(), caption.constData(), "", icon(P::None),
                       [this, i] { m_files->ReopenClick(i); })
            ->setVisible(false);
    }
    makeLineAction("PrintLogic", "Print PLC Report", "", icon(P::Report), [this] { m_information->PrintLogicClick(); });
    makeLineAction("PreviewPrint", "Preview/Print", "Preview and print the PLC report", icon(P::Report),
               [this] { m_information->PrintLogicClick(); });
    // ExportPLCReport carries a menu holding PDFFormat. buildRibbon therefore gives it a menu
    // button through addMenuButton, and the file menu shows it as a submenu.
    QAction *exportReport = makeLineAction("ExportPLCReport", "Export PLC Report", "", icon(P::Pdf),
                                      [this] { m_information->PDFFormatClick(); });
    QAction *pdf = makeLineAction("PDFFormat", "PDF Format", "Export the PLC report as a PDF file", icon(P::Pdf),
                              [this] { m_information->PDFFormatClick(); });
    auto *exportMenu = new QMenu(this);
    exportMenu->setObjectName(QStringLiteral("ExportMenu"));
    exportMenu->addAction(pdf);
    exportReport->setMenu(exportMenu);
    // The project information goes into the files the editor saves, a drive read's backup too.
    QAction *info = makeEditAction("dxBarButton23", "&Project information", "PLC project information",
                                   icon(P::ProjectInfo), [this] { dxBarButton23Click(); });
    // Alt+P matches the caption's mnemonic letter.
    info->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    QAction *help =
        makeAction("Help", "Help Contents", "Help on the PLC editor", icon(P::Help), [this] { HelpClick(); });
    help->setShortcut(QKeySequence(Qt::Key_F1));
    QAction *closeB = makeAction("CloseB", "&Close", "Close the PLC editor", icon(P::Close), [this] { close(); });
    makeAction("dxBarButton3", "Exit", "Close the PLC editor", icon(P::Close), [this] { close(); });
    // Only CloseB gets Alt+C. Exit, its file-menu twin, has no shortcut.
    closeB->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
}

// The ribbon reads the actions buildActions made, so that must run first.
void TPLCForm1::buildRibbon()
{
    m_ribbon = new q740::RibbonBar(this);
    m_ribbon->setObjectName(QStringLiteral("dxRibbon1"));
    m_ribbon->setApplicationButtonText(QStringLiteral("FILE"));

    // The file menu under the application button.
    m_fileMenu = new QMenu(this);
    m_fileMenu->setObjectName(QStringLiteral("FileMenu"));
    // action() is given names of commands made in buildActions; the file menu groups them with
    // separators into files, drive link, recent files, report, project and exit.
    const auto add = [this](const char *name) { m_fileMenu->addAction(action(latin1(name))); };
    for (const char *name : {"New", "OpenPLCFile", "Save", "SaveAs", "OpenBackupPLC"})
        add(name);
    m_fileMenu->addSeparator();
    for (const char *name : {"dxBarButton17", "dxBarButton30", "GO_ONLINE", "dxBarButton5"})
        add(name);
    m_fileMenu->addSeparator();
    for (const char *name : {"HIS1", "HIS2", "HIS3", "HIS4"})
        add(name);
    m_fileMenu->addSeparator();
    add("PrintLogic");
    add("ExportPLCReport");
    m_fileMenu->addSeparator();
    add("dxBarButton23");
    add("Help");
    m_fileMenu->addSeparator();
    add("dxBarButton3");
    // popup() does not block. Local point (0, height) is the button's bottom-left corner, so for a
    // button 30 pixels high the menu opens at (0, 30), just under it.
    connect(m_ribbon, &q740::RibbonBar::applicationButtonClicked, this, [this] {
        QToolButton *button = m_ribbon->applicationButton();
        m_fileMenu->popup(button->mapToGlobal(QPoint(0, button->height())));
    });

    // The quick access bar repeats the first three file commands.
    for (const char *name : {"New", "OpenPLCFile", "Save"})
        m_ribbon->addQuickAccessAction(action(latin1(name)));

    q740::RibbonPage *plc = m_ribbon->addPage(QStringLiteral("PlcTab"), QStringLiteral("PLC"));
    struct Group
    {
        const char *name;
        const char *caption;
        std::initializer_list<const char *> large;
        std::initializer_list<const char *> small;
    };
    const Group groups[] = {
        {"CommunicationBar", "Communication", {"OLN"}, {"GO_ONLINE", "dxBarButton5"}},
        {"LogicBar", "PLC Logic", {"dxBarLargeButton4", "Upload"}, {}},
        {"ControlBar", "PLC Control", {"StartPLC", "StopPLC", "ClearPLC"}, {}},
        {"ReportBar", "Report", {"PreviewPrint", "ExportPLCReport"}, {}},
        {"ProjectBar", "Project", {"dxBarButton23", "Help"}, {}},
        {"CloseBar", "Close", {"CloseB"}, {}},
    };
    // Within each group the large buttons come first, then the small ones. A command that owns a
    // menu, here ExportPLCReport, gets a menu-opening button instead of a plain large button.
    for (const Group &g : groups) {
        q740::RibbonGroup *group = plc->addGroup(latin1(g.name), latin1(g.caption));
        for (const char *name : g.large) {
            QAction *command = action(latin1(name));
            if (QMenu *menu = command->menu())
                addMenuButton(group, command, menu);
            else
                group->addLargeButton(command);
        }
        for (const char *name : g.small)
            group->addSmallButton(action(latin1(name)));
    }
}

void TPLCForm1::addMenuButton(q740::RibbonGroup *group, QAction *command, QMenu *menu)
{
    // A tool button with a menu runs it in an event loop of its own (QMenu::exec) as it is pressed:
    // pressed inside a wait of a step on the line, the menu would hold that step until it closed.
    // This one pops the menu up under itself, through the window's line clicks (after the step).
    auto *opener = new QAction(command->icon(), command->text(), this);
    opener->setObjectName(command->objectName());
    opener->setIconText(command->iconText());
    opener->setToolTip(command->toolTip());
    q740::RibbonButton *button = group->addLargeButton(opener);
    // The ":menu" suffix keeps the opener's key in m_clicks apart from the command's own key,
    // "ExportPLCReport".
    const QByteArray key = command->objectName().toLatin1() + ":menu";
    connect(opener, &QAction::triggered, this, [this, key, menu, button] {
        m_clicks.run(key.constData(),
                     [menu, button] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
    });
}

// ---- Tool panel -------------------------------------------------------------------------------------

PlcToolButton *TPLCForm1::makeToolButton(QWidget *parent, const char *name, const char *hint)
{
    // Each tool button is registered by object name in m_toolPanel.tools.
    auto *button = new PlcToolButton(parent);
    button->setObjectName(latin1(name));
    button->setToolTip(latin1(hint));
    button->setAutoRaise(false);
    m_toolPanel.tools.insert(button->objectName(), button);
    return button;
}

QWidget *TPLCForm1::buildToolPanel()
{
    m_panel4 = new QFrame(this);
    m_panel4->setObjectName(QStringLiteral("Panel4"));
    m_panel4->setFixedWidth(kToolPanelWidth);
    m_panel4->setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(m_panel4);
    column->setContentsMargins(3, 3, 3, 3);
    column->setSpacing(3);

    // Boxes are added to the column in call order, so the panel stacks Command, Inputs,
    // Connections and then Functions from the top.
    const auto group = [this, column](const char *name, const char *title) {
        auto *box = new QGroupBox(latin1(title), m_panel4);
        box->setObjectName(latin1(name));
        auto *grid = new QGridLayout(box);
        grid->setContentsMargins(4, 4, 4, 4);
        grid->setSpacing(2);
        column->addWidget(box);
        return std::pair{box, grid};
    };
    // A 34-pixel picture in a 44-pixel button leaves 5 pixels on each side.
    const QSize pictureSize(34, 34);
    const auto picture = [&](QToolButton *b, LadderPicture p) {
        b->setIcon(pictureIcon(p));
        b->setIconSize(pictureSize);
        b->setFixedSize(44, 44);
    };

    auto [command, commandGrid] = group("GroupBox1", "Command");
    QToolButton *del = makeToolButton(command, "DeleteButton", "Delete item / rung");
    del->setText(QStringLiteral("Del"));
    // The Del and Ins text buttons keep the 44-pixel width of the picture buttons but are only 30
    // high.
    del->setFixedSize(44, 30);
    QToolButton *insert = makeToolButton(command, "SpeedButton2", "Insert rung at current position");
    insert->setText(QStringLiteral("Ins"));
    insert->setFixedSize(44, 30);
    commandGrid->addWidget(del, 0, 0);
    commandGrid->addWidget(insert, 0, 1);

    auto [inputs, inputsGrid] = group("GroupBox2", "Inputs");
    QToolButton *closed = makeToolButton(inputs, "Contact_NC", "Add input contact (normally closed)");
    picture(closed, LadderPicture::Contact_Closed);
    QToolButton *open = makeToolButton(inputs, "Contact_NO", "Add input contact (normally open)");
    picture(open, LadderPicture::Contact_Open);
    inputsGrid->addWidget(closed, 0, 0);
    inputsGrid->addWidget(open, 0, 1);

    auto [connections, connectionsGrid] = group("GroupBox3", "Connections");
    QToolButton *up = makeToolButton(connections, "Vertical_Line_up", "Interconnect vertical");
    picture(up, LadderPicture::Line_up);
    QToolButton *down = makeToolButton(connections, "Vertical_Line_down", "Interconnect vertical");
    picture(down, LadderPicture::Line_down);
    QToolButton *right = makeToolButton(connections, "Horizontal_Line_right", "Interconnect horizontal");
    picture(right, LadderPicture::RIGHT_RA_UP);
    QToolButton *left = makeToolButton(connections, "Horizontal_Line_left", "Interconnect horizontal");
    picture(left, LadderPicture::LEFT_RA_UP);
    QToolButton *output = makeToolButton(connections, "Output_block", "Add output function");
    picture(output, LadderPicture::Relay_Inactive);
    // The output button is placed in the grid but hidden. When shown, it spans both columns of row
    // 2, centred.
    output->hide();
    connectionsGrid->addWidget(up, 0, 0);
    connectionsGrid->addWidget(down, 0, 1);
    connectionsGrid->addWidget(right, 1, 0);
    connectionsGrid->addWidget(left, 1, 1);
    connectionsGrid->addWidget(output, 2, 0, 1, 2, Qt::AlignCenter);

    // The function buttons and the panel that covers them share the box's inside.
    auto *functions = new QGroupBox(QStringLiteral("Functions"), m_panel4);
    functions->setObjectName(QStringLiteral("GroupBox4"));
    column->addWidget(functions);
    auto *functionsInside = new QVBoxLayout(functions);
    functionsInside->setContentsMargins(4, 4, 4, 4);
    auto *stack = new QStackedLayout;
    // StackAll keeps every page visible at once and raises the current one, so the cover can lie
    // over the function buttons.
    stack->setStackingMode(QStackedLayout::StackAll);
    functionsInside->addLayout(stack);
    auto *functionButtonsBox = new QWidget(functions);
    auto *functionsGrid = new QGridLayout(functionButtonsBox);
    functionsGrid->setContentsMargins(0, 0, 0, 0);
    functionsGrid->setSpacing(1);
    int index = 0;
    for (const q740::FunctionButtonInfo &f : q740::FunctionButtons()) {
        QToolButton *b = makeToolButton(functionButtonsBox, f.name, f.hint);
        b->setText(latin1(f.text));
        b->setFont(boldFont(b->font()));
        b->setFixedSize(26, 26);
        // The buttons fill three columns row by row. Index 4 lands at row 4 / 3 = 1, column 4 % 3
        // = 1, and index 5 at row 1, column 2.
        functionsGrid->addWidget(b, index / 3, index % 3);
        ++index;
    }
    // Covers the function buttons while the current cell is not the coil column's.
    QFrame *functionPanel = m_toolPanel.functionPanel = new QFrame(functions);
    functionPanel->setObjectName(QStringLiteral("FunctionPanel"));
    // An auto-filled background makes the cover opaque. Otherwise the buttons under it would show
    // through, since StackAll leaves them visible.
    functionPanel->setAutoFillBackground(true);
    functionPanel->setFrameShape(QFrame::NoFrame);
    auto *cover = new QVBoxLayout(functionPanel);
    cover->setContentsMargins(2, 2, 2, 2);
    QLabel *coverText = label(functionPanel, nullptr,
                              QStringLiteral("No functions available for the currently active cell."));
    coverText->setWordWrap(true);
    coverText->setAlignment(Qt::AlignCenter);
    cover->addWidget(coverText);
    stack->addWidget(functionButtonsBox);
    stack->addWidget(functionPanel);
    // The panel starts with the cover on top, so the function buttons are hidden until something
    // makes them current.
    stack->setCurrentWidget(functionPanel);

    m_toolPanel.blockId = label(m_panel4, "BlockIDStr", QString());
    m_toolPanel.blockId->hide();

    // The stretch pushes the status indicator to the bottom of the panel.
    column->addStretch(1);
    m_status = new q740::Led(m_panel4);
    m_status->setObjectName(QStringLiteral("PLCSTATUS"));
    // This starting look is yellow with "OFF". showIndicator later reads this model back and
    // changes only lit, colours and text, so the square shape set here stays.
    q740::LedModel look;
    look.shape = q740::LedShape::Square;
    look.onColour = q740::Colors::kYellow;
    look.text = QStringLiteral("OFF");
    look.textColour = q740::Colors::kBlack;
    m_status->setModel(look);
    m_status->setToolTip(QStringLiteral("PLC Status"));
    m_status->setFixedSize(80, 34);
    column->addWidget(m_status, 0, Qt::AlignHCenter);
    return m_panel4;
}

// ---- Grid panel -------------------------------------------------------------------------------------

QWidget *TPLCForm1::buildGridPanel()
{
    auto *panel3 = new QFrame(this);
    panel3->setObjectName(QStringLiteral("Panel3"));
    panel3->setFixedWidth(kGridPanelWidth);
    auto *column = new QVBoxLayout(panel3);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_grid = new LadderGrid(m_plc.LadderCells, panel3);
    m_grid->setObjectName(QStringLiteral("PLCGRID"));
    // The painter gets a callback rather than a value, so it reads the drive's online state fresh
    // each time it asks.
    m_painter = new LadderPainter(*m_grid, m_plc, [this] { return m_session.linkState().DriveOnline; }, this);
    column->addWidget(m_grid, 1);

    auto *toolPanel = new QFrame(panel3);
    toolPanel->setObjectName(QStringLiteral("ToolPanel"));
    toolPanel->setFrameShape(QFrame::StyledPanel);
    auto *buttons = new QHBoxLayout(toolPanel);
    buttons->setContentsMargins(4, 3, 4, 3);
    // Each shows its page of the option panel, or says that it is shown already.
    struct PageButton
    {
        const char *name;
        const char *caption;
        const char *hint;
        Page page;
        const char *alreadyShown;
    };
    const PageButton pageButtons[] = {
        // The two symbol buttons read as the pages they show: two buttons both named "Symbols"
        // would leave the user guessing which is which.
        {"InputSymbolButton", "Symbols (Inputs)", "Input contact symbol names", InputSymbolsPage,
         "The input contact symbol overview is currently visible on the right hand side of this window."},
        {"OutputSymbolButton", "Symbols (Outputs)", "Output contact symbol names", OutputSymbolsPage,
         "The output function symbol overview is currently visible on the right hand side of this window."},
        {"UsageButton", "Availability", "Function block usage overview", AvailabilityPage,
         "The function block availability overview is currently visible on the right hand side of this window."},
        {"CellInfoButton", "Cell Info", "Information on function", InformationPage,
         "The information overview is currently visible on the right hand side of this window."},
    };
    // Each click lambda holds its own copy of the entry, whose pointers are string literals, so it
    // outlives the array. showOptionPage gets the page and the message it may show.
    for (const PageButton &p : pageButtons) {
        QToolButton *b = makeToolButton(toolPanel, p.name, p.hint);
        b->setText(latin1(p.caption));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(100);
        connect(b, &QToolButton::clicked, this, [this, p] { showOptionPage(p.page, p.alreadyShown); });
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    column->addWidget(toolPanel);

    return panel3;
}

// ---- Option panel -------------------------------------------------------------------------------------

QWidget *TPLCForm1::buildOptionPanel()
{
    auto *panel2 = new QFrame(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    auto *column = new QVBoxLayout(panel2);
    column->setContentsMargins(3, 3, 3, 3);
    m_options = new QTabWidget(panel2);
    m_options->setObjectName(QStringLiteral("PLC_OPTIONS"));
    // All five page tabs stay in view on the narrow panel.
    QTabBar *tabs = m_options->tabBar();
    QFont tabFont = tabs->font();
    tabFont.setPixelSize(10);
    tabs->setFont(tabFont);
    tabs->setExpanding(false);
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideRight);
    tabs->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 3px; }"));
    // The pages come from parts built earlier, so m_information, m_symbols, m_availability and
    // m_optionsPage must exist before this runs. page(true) is the inputs page and page(false) the
    // outputs page.
    m_options->addTab(m_information->page(), QStringLiteral("Information"));
    m_options->addTab(m_symbols->page(true), QStringLiteral("Symbols (Inputs)"));
    m_options->addTab(m_symbols->page(false), QStringLiteral("Symbols (Outputs)"));
    m_options->addTab(m_availability->page(), QStringLiteral("Availability/Usage"));
    m_options->addTab(m_optionsPage->page(), QStringLiteral("Options"));
    column->addWidget(m_options);
    return panel2;
}
