/*
 * Builds and runs the PLC editor dialog. The constructor lays out the ribbon, the tool panel, the
 * grid panel and the option panel, and creates the editing parts in between, because the parts
 * need the grid and painter and the option panel shows their pages. Non-spontaneous show and hide
 * events run FormShow and FormClose once per visit, guarded by m_formShown. The session
 * scheduler's PlcFormActive flag follows whether the focused top-level window is this form or one
 * it owns. The OLN action is rewritten whenever the session link opens or closes.
 */
#include "plc/editor/PLCForm.h"

#include "foundation/uReg.h"
#include "platform/IPrompt.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonText.h"
#include "plc/editor/PLCEDIT2.h"
#include "plc/editor/PlcAvailabilityPage.h"
#include "plc/editor/PlcBusyPanel.h"
#include "plc/editor/PlcConnectionDrawing.h"
#include "plc/editor/PlcEditGate.h"
#include "plc/editor/PlcFileCommands.h"
#include "plc/editor/PlcFormContext.h"
#include "plc/editor/PlcFormController.h"
#include "plc/editor/PlcGridEditor.h"
#include "plc/editor/PlcIcons.h"
#include "plc/editor/PlcInformationPage.h"
#include "plc/editor/PlcOptionsPage.h"
#include "plc/editor/PlcRunPanel.h"
#include "plc/editor/PlcRungEditor.h"
#include "plc/editor/PlcSymbolPages.h"
#include "plc/editor/PlcTransferPanel.h"
#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderPainter.h"
#include "plc/ladder/LadderModel.h"
#include "plc/ladder/VarPlc.h"
#include "session/DriveSession.h"
#include "session/LineScheduler.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

using q740::LadderModel;

namespace {

// Converts a Latin-1 C string, such as the controller's registry path and help topic, to a
// QString.
QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

// The order of the steps matters. buildParts dereferences m_grid and m_painter, so it must run
// after buildGridPanel. The painter-to-availability connection needs both objects, so it comes
// after buildParts. FormCreate runs last, once every part exists.
TPLCForm1::TPLCForm1(q740::DriveSession &session, PlcState &state, PlcHooks hooks, PlcFormWindows windows,
                     q740::IPrompt &prompt, q740::ISettingsStore &store, q740::IPrintDialog &printDialog,
                     QWidget *parent)
    : QDialog(parent), m_session(session), m_clicks(session.Scheduler(), this), m_plc(state), m_hooks(std::move(hooks)), m_windows(windows),
      m_prompt(prompt), m_regist(new TReg(store, this)), m_printDialog(printDialog)
{
    setObjectName(QStringLiteral("PLCForm1"));
    setWindowTitle(QStringLiteral("PLC"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    m_regist->setObjectName(QStringLiteral("REGIST"));

    buildActions();
    buildRibbon();
    auto *body = new QWidget(this);
    auto *columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addWidget(buildToolPanel());
    columns->addWidget(buildGridPanel());
    buildParts();
    columns->addWidget(buildOptionPanel(), 1);
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(m_ribbon);
    rows->addWidget(body, 1);
    // Fixes the window at kClientWidth by kClientHeight (990 by 690), so it cannot be resized.
    setFixedSize(kClientWidth, kClientHeight);

    // Its owner's message boxes and the windows it is given count as its own; the rest of the
    // application taking over deactivates it.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &TPLCForm1::onFocusWindowChanged);
    connect(&m_session, &q740::DriveSession::linkOpened, this,
            [this] { SetOnlineState(q740::OnlineButtonState::ForOnline(true)); });
    connect(&m_session, &q740::DriveSession::linkClosed, this,
            [this] { SetOnlineState(q740::OnlineButtonState::ForOnline(false)); });
    connect(m_painter, &LadderPainter::availabilityUpdated, m_availability, &PlcAvailabilityPage::UpdateAvailability);

    FormCreate();
}

void TPLCForm1::buildParts()
{
    // The context holds references taken from *m_grid and *m_painter, so both must already be
    // non-null here.
    const PlcFormContext context{m_session, m_plc, m_prompt, m_hooks, *m_grid, *m_painter, *this};
    // Laid over the grid while a long operation runs.
    m_busy = new PlcBusyPanel(*m_grid, font());
    m_symbols = new PlcSymbolPages(m_plc, *m_grid, this);
    m_availability = new PlcAvailabilityPage(m_plc, *m_symbols, this);
    m_optionsPage = new PlcOptionsPage(*m_painter, m_hooks, this);
    // Each part is handed references to parts made before it. The transfer panel takes the file
    // commands, the edit gate takes the transfer commands, and connection drawing takes the gate.
    // Reordering these lines would dereference null pointers.
    m_files = new PlcFileCommands(context, *m_regist, *m_busy, *m_availability, *m_symbols, m_actions, this);
    m_transfer = new PlcTransferPanel(context, *m_busy, *m_files, m_windows.NetworkTree, this);
    m_editGate = std::make_unique<PlcEditGate>(m_session.Scheduler(), m_transfer->commands(), this);
    m_rungs = new PlcRungEditor(context, *m_busy, *m_availability, this);
    m_connections = new PlcConnectionDrawing(context, *m_optionsPage, m_toolPanel, *m_editGate, this);
    m_editing = new PlcGridEditor(context, m_windows, m_toolPanel, *m_symbols, *m_availability, *m_optionsPage,
                                  *m_connections, *m_rungs, *m_editGate, this);
    // Their items edit the ladder at the cursor: a read or write waits while one is shown.
    for (QMenu *menu : {m_editing->popupMenu(), m_editing->inputOptionsMenu(false), m_editing->inputOptionsMenu(true),
                        m_connections->connectionMenu()})
        m_editGate->watchMenu(menu);
    // The qobject_cast yields null when no coil dialog was supplied or it is another type. A null
    // coilState is then passed on to the information page and the run panel.
    auto *coilDialog = qobject_cast<TPLCEDITFORM2 *>(m_windows.CoilDialog);
    q740::PlcEditState *coilState = coilDialog ? &coilDialog->editState() : nullptr;
    m_information = new PlcInformationPage(context, coilState, m_printDialog, *m_symbols, *m_editing, this);
    // *m_status is dereferenced here, so the tool panel build must have set it before buildParts
    // runs.
    m_run = new PlcRunPanel(context, m_transfer->commands(), *m_status, *m_information, *m_optionsPage, coilState,
                            this);
}

TPLCForm1::~TPLCForm1()
{
    // A window destroyed while shown leaves nothing held.
    if (m_formShown)
        setPlcFormActive(false);
}

// Centres the dialog on the owner's top-level frame, then clamps it inside the owner screen's
// available area. When the form has no parent widget it is shown wherever Qt places it.
int TPLCForm1::ShowModal()
{
    if (QWidget *owner = parentWidget()) {
        const QRect frame = owner->window()->geometry();
        QRect placed(QPoint(0, 0), size());
        placed.moveCenter(frame.center());
        if (const QScreen *screen = owner->screen()) {
            // Kept on the owner's screen.
            const QRect area = screen->availableGeometry();
            // Worked example: an area from left 0 with right() 1919 and a width of 990 gives an
            // upper bound of 929, so a centred left of 1100 becomes 929. The qMax keeps the upper
            // bound at or above the lower one when the dialog is wider than the screen, so
            // qBound's minimum never exceeds its maximum.
            placed.moveLeft(qBound(area.left(), placed.left(), qMax(area.left(), area.right() - placed.width())));
            placed.moveTop(qBound(area.top(), placed.top(), qMax(area.top(), area.bottom() - placed.height())));
        }
        move(placed.topLeft());
    }
    // Blocks in the dialog's event loop and returns the result code passed to done(), accept() or
    // reject().
    return exec();
}

void TPLCForm1::addOwnedWindow(QWidget *window)
{
    // Null windows and windows already owned, directly or through a parent, are not added again.
    if (window && !ownsWindow(window))
        m_ownedWindows.append(window);
}

// Walks from the window up its parent chain. A window counts as owned if any ancestor is this form
// or one of the owned windows, so dialogs parented to an owned window count as well.
bool TPLCForm1::ownsWindow(const QWidget *window) const
{
    if (!window)
        return false;
    for (const QWidget *w = window; w; w = w->parentWidget()) {
        if (w == this)
            return true;
        for (const QPointer<QWidget> &owned : m_ownedWindows) {
            // Owned windows are held as QPointer, so a destroyed window reads as null and is
            // skipped; the list itself is never pruned.
            if (owned && owned.data() == w)
                return true;
        }
    }
    return false;
}

// ---- Creation, show and close --------------------------------------------------------------------

void TPLCForm1::FormCreate()
{
    // The registry path is set first, because FormShow and FormClose read and write the options
    // under it.
    m_regist->setPath(latin1(PlcFormController::kRegistryPath));
    m_plc.LadderCells.resetCells();
    m_painter->LabelRungs();
    m_editing->PLCGRIDClick();
    const bool online = m_session.linkState().DriveOnline;
    SetOnlineState(q740::OnlineButtonState::ForOnline(online));
    // Until the link opens or closes the offline button reads as the editor has always shown it.
    QAction *oln = action(QStringLiteral("OLN"));
    // When the drive is already online, the caption from ForOnline is kept unchanged.
    if (!online && oln) {
        oln->setText(QStringLiteral("OFFLINE"));
        oln->setIconText(QStringLiteral("OFFLINE"));
        oln->setToolTip(QStringLiteral("Press here to go Online!"));
    }
}

void TPLCForm1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events, which come from the window system, for example on un-minimizing, do not
    // rerun FormShow. The flag limits FormShow to once per visible period.
    if (!event->spontaneous() && !m_formShown) {
        m_formShown = true;
        FormShow();
    }
}

void TPLCForm1::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous() && m_formShown) {
        m_formShown = false;
        // What the closed editor's clicks left waiting for the line goes with it (its own clicks
        // drop themselves).
        m_transfer->commands().dropWaiting();
        FormClose();
        m_run->setShown(false);
        // A hidden window is not active, whichever window the system activates next.
        setPlcFormActive(false);
    }
}

// Applies the options read from the registry to both the options page and the painter's horizontal
// auto-advance. The recent files are read before the recent-file menu is rebuilt from them.
void TPLCForm1::FormShow()
{
    setPlcFormActive(true);
    m_run->setShown(true);
    m_availability->UpdateAvailability();
    m_busy->hide();
    m_information->clearLiveLines();

    labelRungsForShow();

    const PlcFormOptions options = PlcFormController::ReadOptions(*m_regist);
    PlcFormController::ReadRecentPlcFiles(*m_regist, m_plc);
    m_optionsPage->setOptions(options);
    m_painter->setAutoAdvanceHorizontal(options.AutoAdvanceHorizontal);

    m_files->UpdateRecentPlcMenu();
    m_symbols->refresh();

    m_grid->revisitCurrentCell();

    // A handed-over file is tried once: one the reader refuses is not offered again at the next show.
    const QString pending = PlcFormController::PendingPlcFileToOpen(m_plc);
    if (!pending.isEmpty()) {
        m_files->OpenPlcFileByName(pending);
        m_hooks.updateStatusPanels();
        // Marked as tried whatever the open returned, so a file that fails to open is not retried
        // on the next show.
        PlcFormController::PendingPlcFileTried(m_plc);
    }

    // Always opens on the information page, whichever page it was closed on.
    m_options->setCurrentIndex(InformationPage);
}

void TPLCForm1::labelRungsForShow()
{
    LadderGridModel &cells = m_grid->cells();
    // Column 0 of every rung from 1 to kRungCount gets a label; for example, rung 7 gets "\r\r 7".
    for (int rung = 1; rung <= LadderModel::kRungCount; ++rung)
        cells.edit(rung, 0).Text = QStringLiteral("\r\r ") + QString::number(rung);
    m_grid->placeRails(); // refreshes the rail columns, the labels with them
}

void TPLCForm1::FormClose()
{
    // Saves the options together with the current tab index, even though FormShow always reopens
    // on the information page.
    PlcFormController::WriteOptions(*m_regist, m_optionsPage->options(), m_options->currentIndex());
}

// ---- Activation ------------------------------------------------------------------------------------

void TPLCForm1::FormActivate()
{
    setPlcFormActive(true);
}

void TPLCForm1::FormDeactivate()
{
    setPlcFormActive(false);
}

void TPLCForm1::setPlcFormActive(bool active)
{
    // The scheduler is only called when the session's polling flag differs, so repeated
    // activations or deactivations make no extra calls.
    if (m_session.polling().PlcFormActive != active)
        m_session.Scheduler().setPlcFormActive(active);
}

void TPLCForm1::onFocusWindowChanged(QWindow *window)
{
    // Another application in front changes nothing: the editor is still the program's window in
    // front when the user comes back.
    if (!window || !isVisible())
        return;
    const QWidget *active = nullptr;
    // The QWindow is matched to a top-level widget. A focus window that belongs to no top-level
    // widget leaves the active state unchanged.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == window) {
            active = top;
            break;
        }
    }
    if (!active)
        return;
    if (ownsWindow(active))
        FormActivate();
    else
        FormDeactivate();
}

// ---- The link ----------------------------------------------------------------------------------

void TPLCForm1::SetOnlineState(const q740::OnlineButtonState &state)
{
    QAction *oln = action(QStringLiteral("OLN"));
    // Without an OLN action the online state is ignored.
    if (!oln)
        return;
    oln->setText(state.Caption);
    oln->setIconText(q740::RibbonText::stripMnemonic(state.Caption));
    oln->setToolTip(state.Hint);
    oln->setProperty("ImageIndex", state.ImageIndex);
    oln->setIcon(PlcIcons::icon(state.Online ? PlcIcon::Online : PlcIcon::Offline));
    // The Alt+O shortcut is set again on every state change, along with the caption, hint, image
    // index and icon.
    oln->setShortcut(QKeySequence(Qt::ALT | Qt::Key_O));
}

// ---- Commands --------------------------------------------------------------------------------------

void TPLCForm1::HelpClick()
{
    m_hooks.getHelp(latin1(PlcFormController::kHelpTopic));
}

void TPLCForm1::dxBarButton5Click()
{
    m_hooks.linkSettings();
}

void TPLCForm1::dxBarButton23Click()
{
    m_files->editProjectInformation();
}

bool TPLCForm1::AskSavePlcLogic()
{
    return m_files->AskSavePlcLogic();
}

void TPLCForm1::showOptionPage(int page, const char *alreadyShown)
{
    // Choosing the page that is already current only shows the alreadyShown message with an OK
    // button; the tab does not change.
    if (m_options->currentIndex() == page)
        prompt().show(latin1(alreadyShown), q740::PromptIcon::None, q740::PromptButton::Ok);
    else
        m_options->setCurrentIndex(page);
}

