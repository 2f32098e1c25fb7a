/*
 * Runs the six-step start-up wizard over a QuickSetupController. Each parameter control named in
 * the wizard tables becomes a name label, an edit box or a list, and a units label, wrapped in an
 * Editor that the controller uses to bind, load, store and check it against the parameter table.
 * The page, the application and the radio choices live in the controller. showChoices copies them
 * into the widgets on build and on each non-spontaneous show, and the click handlers feed changes
 * back. An event filter makes radio labels act as their buttons, sends all typing and pasting into
 * edit boxes through the controller's key filter, and checks a value's range when its box loses
 * focus.
 */
#include "app/dialogs/TQuickSetup.h"

#include "app/dialogs/LandscapePagePrint.h"
#include "app/editdialog/ParameterEditController.h"
#include "foundation/KroUiHelper.h"
#include "model/ParameterScaling.h"
#include "model/ParameterTexts.h"
#include "model/RangeEstimate.h"
#include "model/VarDriveEdit.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "platform/HelpKey.h"

#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

using q740::QuickSetupController;
using q740::WizardApplication;
using q740::WizardControl;
using q740::WizardControlKind;
using q740::WizardRadio;

namespace {

// Characters an edit box takes, unless the parameter's own texts are longer.
constexpr int kEditLength = 6;
// Fixed width of an edit box, in pixels.
constexpr int kEditWidth = 80;
// Minimum width of a list, in pixels.
constexpr int kListWidth = 330;

// The parameter table that every Editor and the range check in leaveEdit work on.
PrmTable &params()
{
    return Tables().ParameterTable;
}

// A linear search by name. The name must be in WizardControls(), because a missing one reaches
// Q_UNREACHABLE.
const WizardControl &control(const char *name)
{
    for (const WizardControl &c : q740::WizardControls())
        if (qstrcmp(c.Name, name) == 0)
            return c;
    Q_UNREACHABLE();
}

QLabel *namedLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// A number that reaches an edit box by another way than typing or pasting (put there by the
// program, or by an input method) passes the key filter of typing too: the characters typing
// would drop are dropped, so a box never shows a thousands separator that it would not take back.
// A text without a digit (the "-" of a parameter the version lacks, a disabled value's word) is
// the program's own and stays as it is.
class KeyLockValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // The result is always Acceptable; the filter may rewrite both the text and the cursor
    // position.
    State validate(QString &input, int &pos) const override
    {
        if (std::any_of(input.cbegin(), input.cend(), [](QChar c) { return c.isDigit(); }))
            input = q740::QuickSetupController::KeyLockFilter(input, &pos);
        return Acceptable;
    }
};

// A bound control as the controller sees it, over the edit-control routines of the drive model.
class TQuickSetup::Editor : public q740::IWizardEditor
{
public:
    // Exactly one of box and edit is non-null, as addControl makes them. The widgets belong to the
    // dialog, and the name label is held apart from TPrmEdit.
    Editor(QComboBox *box, QLineEdit *edit, QLabel *name, QLabel *units, q740::IPrompt &prompt) : m_prompt(prompt)
    {
        m_edit.ComboBox = box;
        m_edit.EditBox = edit;
        m_edit.Units = units;
        m_name = name;
    }

    QWidget *widget() const
    {
        return m_edit.ComboBox ? static_cast<QWidget *>(m_edit.ComboBox) : static_cast<QWidget *>(m_edit.EditBox);
    }
    QLineEdit *editBox() const { return m_edit.EditBox; }
    QComboBox *comboBox() const { return m_edit.ComboBox; }

    void bind(int Row, const QString &NameText, const QString &UnitText) override
    {
        m_edit.Index = Row;
        // The tag keeps the row, which leaveEdit reads back with ControlTag.
        SetControlTag(widget(), Row);
        // A value text cut short would be stored cut short.
        if (m_edit.EditBox) {
            // The parameter's own length replaces the kEditLength that addControl set.
            m_edit.EditBox->setMaxLength(q740::ParameterEditLength(params(), Row, driveState().ControlModeColumn));
            // Installed on the first bind only, so a rebind does not add another validator.
            if (!m_edit.EditBox->validator())
                m_edit.EditBox->setValidator(new KeyLockValidator(m_edit.EditBox));
        }
        m_name->setText(NameText);
        if (m_edit.Units)
            m_edit.Units->setText(UnitText);
    }
    // Parameter to edit.
    void load(int Column) override { InitializePrmEdit(params(), Column, m_edit, iemPrmToEdit, true, m_prompt); }
    // The same routine in the other direction, edit to parameter.
    void store(int Column) override { InitializePrmEdit(params(), Column, m_edit, iemEditToPrm, true, m_prompt); }
    void check(int Column) override
    {
        // A list holds only its choices and has nothing to check, so only edit boxes are checked.
        if (m_edit.EditBox)
            StoreEditBoxValue(params(), Column, m_edit.EditBox, true, m_prompt);
    }
    void selectLastItem() override
    {
        if (m_edit.ComboBox && m_edit.ComboBox->count() > 0)
            m_edit.ComboBox->setCurrentIndex(m_edit.ComboBox->count() - 1);
    }
    // -1 when there is no list, and the default of SelectedComboTag otherwise.
    int selectedItemValue() const override { return m_edit.ComboBox ? SelectedComboTag(m_edit.ComboBox, -1) : -1; }

private:
    TPrmEdit m_edit;
    QLabel *m_name = nullptr;
    q740::IPrompt &m_prompt;
};

TQuickSetup::TQuickSetup(QWidget *parent, q740::EditDialogHooks hooks, q740::IPrompt &prompt)
    : DeferredDialog(parent), m_prompt(prompt), m_controller(std::move(hooks), prompt)
{
    setObjectName(QStringLiteral("QuickSetup"));
    setWindowTitle(QString::fromLatin1(QuickSetupController::kCaption));
    setModal(true);
    // 820 by 600.
    resize(820, 600); // the size callers see before the first show
}

void TQuickSetup::buildContents()
{
    m_wizardPages = new QTabWidget(this);
    m_wizardPages->setObjectName(QStringLiteral("WizardPages"));
    buildStep1(addPage(QStringLiteral("Step1"), QStringLiteral("Step 1"), QStringLiteral("Application Selection"),
                       QStringLiteral("Choose what the drive runs. The two variable-torque applications (fans and "
                                      "pumps) set the V/f pattern for a 60 Hz or a 50 Hz motor; Custom lets you "
                                      "pick the V/f pattern and set its points yourself.")));
    buildStep2(addPage(QStringLiteral("Step2"), QStringLiteral("Step 2"), QStringLiteral("Control Selection"),
                       QStringLiteral("Choose where the drive takes its run and stop commands from, and where it "
                                      "takes its frequency command from. Click a button or its text.")));
    buildStep3(addPage(QStringLiteral("Step3"), QStringLiteral("Step 3"),
                       QStringLiteral("Frequency Limit, Acceleration and Deceleration Time"),
                       QStringLiteral("Set the highest and the lowest output frequency, and the time the motor "
                                      "takes to accelerate to full frequency and to decelerate to a stop.")));
    buildStep4(addPage(QStringLiteral("Step4"), QStringLiteral("Step 4"), QStringLiteral("Digital Input Configuration"),
                       QStringLiteral("Choose the function of each of the digital inputs S1 to S6.")));
    buildStep5(addPage(QStringLiteral("Step5"), QStringLiteral("Step 5"), QStringLiteral("Preset Frequencies"),
                       QStringLiteral("Set the preset frequencies that the digital inputs select for multi-speed "
                                      "operation. Frequency command 0 is used when no preset input is on.")));
    buildStep6(addPage(QStringLiteral("Step6"), QStringLiteral("Step 6"), QStringLiteral("Confirmation"),
                       QStringLiteral("Save puts the values of steps 1 to 5 into the program's active parameter "
                                      "list. Nothing is sent to the drive: write the parameters to the drive "
                                      "afterwards.")));
    // Connected only after the pages exist: adding the first tab changes the current index, and
    // WizardPagesChange would then use m_nextStepButton before it is made.
    connect(m_wizardPages, &QTabWidget::currentChanged, this, &TQuickSetup::WizardPagesChange);

    m_buttonMenu = new QWidget(this);
    m_buttonMenu->setObjectName(QStringLiteral("ButtonMenu"));
    auto *bar = new QHBoxLayout(m_buttonMenu);
    bar->setContentsMargins(0, 0, 0, 0);
    QPushButton *print = addButton(m_buttonMenu, "BitBtn1", QStringLiteral("&Print Page"), QString());
    QPushButton *help = addButton(m_buttonMenu, "Help", QStringLiteral("&Help"), QString());
    bar->addStretch(1);
    m_backStepButton = addButton(m_buttonMenu, "BackStepButton", QStringLiteral("&Back Step"), QString());
    m_nextStepButton = addButton(m_buttonMenu, "NextStepButton", QStringLiteral("&Next Step"), QString());
    QPushButton *close = addButton(m_buttonMenu, "F3OK", QStringLiteral("&Close"), QStringLiteral("Close window"));
    connect(print, &QPushButton::clicked, this, &TQuickSetup::SpeedButton36Click);
    connect(help, &QPushButton::clicked, this, &TQuickSetup::HelpClick);
    q740::bindHelpKey(help);
    connect(m_backStepButton, &QPushButton::clicked, this, &TQuickSetup::BackStepButtonClick);
    connect(m_nextStepButton, &QPushButton::clicked, this, &TQuickSetup::NextPageClick);
    connect(close, &QPushButton::clicked, this, &TQuickSetup::F3OKClick);

    // A red, word-wrapped note between the pages and the buttons, hidden until leaveEdit finds a
    // value out of range.
    m_rangeNote = new QLabel(this);
    m_rangeNote->setObjectName(QStringLiteral("RangeNote"));
    QPalette notePalette = m_rangeNote->palette();
    notePalette.setColor(QPalette::WindowText, Qt::red);
    m_rangeNote->setPalette(notePalette);
    m_rangeNote->setWordWrap(true);
    m_rangeNote->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_wizardPages, 1);
    layout->addWidget(m_rangeNote);
    layout->addWidget(m_buttonMenu);
    resize(820, 600); // again, now that the layout holds the pages
    // The controller's state is shown only now that every radio, panel and button exists.
    showChoices();
}

TQuickSetup::~TQuickSetup() = default;

// ---- Building the pages ----------------------------------------------------------------------------

QWidget *TQuickSetup::addPage(const QString &name, const QString &caption, const QString &heading,
                              const QString &explanation)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    QLabel *title = namedLabel(name + QStringLiteral("Heading"), heading, page);
    // Enlarged by 1.4 first, then made bold on top of the enlarged font.
    title->setFont(ScaledFont(title->font(), 1.4));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    QLabel *text = namedLabel(name + QStringLiteral("Text"), explanation, page);
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addSpacing(6);
    m_wizardPages->addTab(page, caption);
    return page;
}

void TQuickSetup::addControl(QGridLayout *grid, int line, int column, const WizardControl &c, int span)
{
    QWidget *parent = grid->parentWidget();
    const QString name = QString::fromLatin1(c.Name);
    // Starts out showing the control's name; bind replaces it with the parameter's name text.
    QLabel *label = namedLabel(name + QStringLiteral("Label"), name, parent);
    QComboBox *box = nullptr;
    QLineEdit *edit = nullptr;
    QWidget *input = nullptr;
    if (c.Kind == WizardControlKind::List) {
        box = new QComboBox(parent);
        box->setEditable(false);
        box->setMinimumWidth(kListWidth);
        // The filter handles Backspace in a list.
        box->installEventFilter(this);
        input = box;
    } else {
        edit = new QLineEdit(parent);
        edit->setMaxLength(kEditLength);
        edit->setFixedWidth(kEditWidth);
        // The filter handles typing, pasting, dropping and focus-out in the edit box.
        edit->installEventFilter(this);
        input = edit;
    }
    input->setObjectName(name);
    QLabel *units = nullptr;
    // B009 alone has no units label, so its Editor gets a null units pointer, which bind checks.
    if (name != QLatin1String("B009"))
        units = namedLabel(name + QStringLiteral("Ext"), QString(), parent);
    grid->addWidget(label, line, column);
    // The input covers span columns and the units follow it: B009, with span 5 at column 0, has
    // its label in column 0 and its input in columns 1 to 5.
    grid->addWidget(input, line, column + 1, 1, span);
    if (units)
        grid->addWidget(units, line, column + 1 + span);
    auto editor = std::make_unique<Editor>(box, edit, label, units, m_prompt);
    // The controller holds a raw pointer, and m_editors, keyed by the same name, owns the Editor.
    // eventFilter finds the editor by the widget's object name.
    m_controller.addEditor(name, editor.get());
    m_editors[name] = std::move(editor);
}

QPushButton *TQuickSetup::addButton(QWidget *bar, const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QPushButton(caption, bar);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    // Enter in an edit box does nothing; it never presses a button.
    button->setAutoDefault(false);
    button->setDefault(false);
    bar->layout()->addWidget(button);
    return button;
}

void TQuickSetup::buildStep1(QWidget *page)
{
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    auto *choices = new QButtonGroup(page);
    m_appSelect2 = new QRadioButton(QStringLiteral("Variable Torque Application - 60 Hz Motor"), page);
    m_appSelect2->setObjectName(QStringLiteral("APPSELECT2"));
    m_appSelect1 = new QRadioButton(QStringLiteral("Variable Torque Application - 50 Hz Motor"), page);
    m_appSelect1->setObjectName(QStringLiteral("APPSELECT1"));
    m_appSelect3 = new QRadioButton(QStringLiteral("Custom"), page);
    m_appSelect3->setObjectName(QStringLiteral("APPSELECT3"));
    for (QRadioButton *radio : {m_appSelect2, m_appSelect1, m_appSelect3}) {
        choices->addButton(radio);
        layout->addWidget(radio);
    }
    // APPSELECT0Click and APPSELECT3Click: a click by the user, not the window showing the choice.
    connect(m_appSelect1, &QRadioButton::clicked, this, [this] {
        m_controller.setApplication(WizardApplication::VariableTorque50Hz);
        // The V/f panel is visible only for Custom.
        m_vfPanel->setVisible(false);
    });
    connect(m_appSelect2, &QRadioButton::clicked, this, [this] {
        m_controller.setApplication(WizardApplication::VariableTorque60Hz);
        m_vfPanel->setVisible(false);
    });
    connect(m_appSelect3, &QRadioButton::clicked, this, [this] {
        m_controller.setApplication(WizardApplication::Custom);
        m_vfPanel->setVisible(true);
    });

    m_vfPanel = new QGroupBox(QStringLiteral("Custom V/f Pattern"), page);
    m_vfPanel->setObjectName(QStringLiteral("VFPanel"));
    auto *grid = new QGridLayout(m_vfPanel);
    // B009 spans both halves of the panel. The five pairs below have their left controls from
    // column 0 and their right controls from column 3.
    addControl(grid, 0, 0, control("B009"), 5);
    const char *left[] = {"A129", "A131", "A133", "A135", "A138"};
    const char *right[] = {"A130", "A132", "A134", "A136", "A139"};
    for (int line = 0; line < 5; ++line) {
        addControl(grid, line + 1, 0, control(left[line]));
        addControl(grid, line + 1, 3, control(right[line]));
    }
    // Columns 2 and 5 take the spare width.
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(5, 1);
    layout->addWidget(m_vfPanel);
    layout->addStretch(1);
}

QGroupBox *TQuickSetup::addRadioGroup(QWidget *page, const QString &caption, const char *name, QButtonGroup *&group,
                                      const WizardRadio *radios, int count)
{
    auto *box = new QGroupBox(caption, page);
    box->setObjectName(QLatin1String(name));
    auto *grid = new QGridLayout(box);
    // Each radio's id is its index i, the number that setRunStop and setReference receive and that
    // showChoices checks.
    group = new QButtonGroup(box);
    for (int i = 0; i < count; ++i) {
        auto *radio = new QRadioButton(box);
        radio->setObjectName(QLatin1String(radios[i].Name));
        // The label starts empty; showChoices gives it the text of the controller's radio state.
        QLabel *label = namedLabel(QLatin1String(radios[i].LabelName), QString(), box);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        // Lets the event filter turn a click on the label into a click on its radio.
        m_radioLabels[label] = radio;
        group->addButton(radio, i);
        grid->addWidget(radio, i, 0);
        grid->addWidget(label, i, 1);
    }
    grid->setColumnStretch(1, 1);
    static_cast<QVBoxLayout *>(page->layout())->addWidget(box);
    return box;
}

void TQuickSetup::buildStep2(QWidget *page)
{
    addRadioGroup(page, QStringLiteral("Run/Stop Command Selection"), "RunStopGroup", m_runStopGroup,
                  q740::RunStopRadios().data(), q740::kRunStopRadioCount);
    addRadioGroup(page, QStringLiteral("Frequency Command Selection"), "ReferenceGroup", m_referenceGroup,
                  q740::ReferenceRadios().data(), q740::kReferenceRadioCount);
    static_cast<QVBoxLayout *>(page->layout())->addStretch(1);
    // idClicked reports a user click with the radio's index; a check set by the program does not
    // reach the controller this way.
    connect(m_runStopGroup, &QButtonGroup::idClicked, this, [this](int id) { m_controller.setRunStop(id); });
    connect(m_referenceGroup, &QButtonGroup::idClicked, this, [this](int id) { m_controller.setReference(id); });
}

void TQuickSetup::buildStep3(QWidget *page)
{
    auto *holder = new QWidget(page);
    auto *grid = new QGridLayout(holder);
    int line = 0;
    for (const char *name : {"B005", "B006", "B007", "B008"})
        addControl(grid, line++, 0, control(name));
    grid->setColumnStretch(3, 1);
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    layout->addWidget(holder);
    layout->addStretch(1);
}

void TQuickSetup::buildStep4(QWidget *page)
{
    auto *holder = new QWidget(page);
    auto *grid = new QGridLayout(holder);
    int line = 0;
    for (const char *name : {"A050", "A051", "A052", "A053", "A054", "A055"})
        addControl(grid, line++, 0, control(name));
    grid->setColumnStretch(3, 1);
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    layout->addWidget(holder);
    layout->addStretch(1);
}

void TQuickSetup::buildStep5(QWidget *page)
{
    auto *holder = new QWidget(page);
    auto *grid = new QGridLayout(holder);
    const char *left[] = {"A059", "A061", "A062", "A063", "A064", "A065", "A066", "A067", "A068"};
    const char *right[] = {"A069", "A070", "A071", "A072", "A073", "A074", "A075"};
    // Nine controls on the left and seven on the right; column 2 keeps at least 40 pixels between
    // the halves.
    for (int line = 0; line < 9; ++line)
        addControl(grid, line, 0, control(left[line]));
    for (int line = 0; line < 7; ++line)
        addControl(grid, line, 3, control(right[line]));
    grid->setColumnMinimumWidth(2, 40);
    grid->setColumnStretch(5, 1);
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    layout->addWidget(holder);
    layout->addStretch(1);
}

void TQuickSetup::buildStep6(QWidget *page)
{
    auto *box = new QGroupBox(QStringLiteral("Transfer to active parameter list"), page);
    box->setObjectName(QStringLiteral("TransferGroup"));
    auto *inner = new QVBoxLayout(box);
    QLabel *text = namedLabel(QStringLiteral("TransferText"),
                              QStringLiteral("Transfer modified parameters from the start-up wizard to the active "
                                             "parameter list."),
                              box);
    text->setWordWrap(true);
    inner->addWidget(text);
    auto *save = new QPushButton(QStringLiteral("Save"), box);
    save->setObjectName(QStringLiteral("cxButton1"));
    save->setToolTip(QStringLiteral("Transfer parameters"));
    // Enter on the last step saves (an edit box keeps Enter to itself; only the buttons pass it on).
    save->setAutoDefault(false);
    // The one default button of the dialog, since every bar button has default and autoDefault
    // off.
    save->setDefault(true);
    save->setMinimumWidth(120);
    inner->addWidget(save, 0, Qt::AlignLeft);
    connect(save, &QPushButton::clicked, this, &TQuickSetup::TransferClick);
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    layout->addWidget(box);
    layout->addStretch(1);
}

// ---- Showing the state -----------------------------------------------------------------------------

void TQuickSetup::showChoices()
{
    switch (m_controller.application()) {
    case WizardApplication::VariableTorque60Hz:
        m_appSelect2->setChecked(true);
        break;
    case WizardApplication::VariableTorque50Hz:
        m_appSelect1->setChecked(true);
        break;
    case WizardApplication::Custom:
        m_appSelect3->setChecked(true);
        break;
    }
    m_vfPanel->setVisible(m_controller.VFPanelVisible());
    // For each radio, sets the label text, the accessible name and the "Tag" property from the
    // controller's state for that index, then checks the radio whose id is checked.
    const auto showGroup = [this](QButtonGroup *group, int count, int checked, auto state) {
        for (int i = 0; i < count; ++i) {
            QAbstractButton *radio = group->button(i);
            for (const auto &[label, button] : m_radioLabels)
                if (button == radio)
                    static_cast<QLabel *>(label)->setText(state(i).Label);
            radio->setAccessibleName(state(i).Label);
            radio->setProperty("Tag", state(i).Tag);
        }
        // An exclusive group cannot have all of its radios unchecked, so exclusivity is off while
        // the checks are set when there is no choice (checked -1). Every radio is then unchecked,
        // and exclusivity comes back on.
        group->setExclusive(checked >= 0);
        for (QAbstractButton *radio : group->buttons())
            radio->setChecked(group->id(radio) == checked);
        group->setExclusive(true);
    };
    showGroup(m_runStopGroup, q740::kRunStopRadioCount, m_controller.runStop(),
              [this](int i) { return m_controller.runStopRadio(i); });
    showGroup(m_referenceGroup, q740::kReferenceRadioCount, m_controller.reference(),
              [this](int i) { return m_controller.referenceRadio(i); });
    // Setting the index emits currentChanged, and WizardPagesChange then hands the same page back
    // to the controller.
    m_wizardPages->setCurrentIndex(m_controller.page());
    m_nextStepButton->setEnabled(m_controller.NextEnabled());
}

// ---- Events ----------------------------------------------------------------------------------------

void TQuickSetup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window restored from the task bar is shown again without being opened again.
    if (event->spontaneous())
        return;
    // The controller prepares its state before showChoices copies it into the widgets.
    m_controller.FormShow();
    showChoices();
}

void TQuickSetup::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // A spontaneous hide, such as minimising, is not a close, so only a hide by the program calls
    // FormClose.
    if (!event->spontaneous())
        m_controller.FormClose();
}

bool TQuickSetup::eventFilter(QObject *watched, QEvent *event)
{
    // Radio labels are checked first; they are never editor widgets.
    if (const auto label = m_radioLabels.find(watched); label != m_radioLabels.end()) {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // The label stands for its button: the click checks it as a click on the button would.
            label->second->click();
            // Consumed, so the label does nothing else with the release.
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    // An object with an editor's name that is not the editor's own widget passes through
    // unfiltered.
    const auto editor = m_editors.find(watched->objectName());
    if (editor == m_editors.end() || editor->second->widget() != watched)
        return QDialog::eventFilter(watched, event);

    if (QLineEdit *edit = editor->second->editBox()) {
        // Every way of pasting passes the key filter, character by character as if typed.
        switch (event->type()) {
        case QEvent::ContextMenu: {
            // The standard menu is used, with its paste action rewired. The action is found by
            // object name or by the translated "&Paste" text, its own connection is cut, and it is
            // joined to the filtered paste. WA_DeleteOnClose frees the menu once it closes.
            QMenu *menu = edit->createStandardContextMenu();
            menu->setAttribute(Qt::WA_DeleteOnClose);
            for (QAction *paste : menu->actions()) {
                if (paste->objectName() != QLatin1String("edit-paste")
                    && !paste->text().startsWith(QLineEdit::tr("&Paste")))
                    continue;
                paste->disconnect();
                paste->setObjectName(QStringLiteral("edit-paste"));
                connect(paste, &QAction::triggered, edit, [this, edit] { pasteFiltered(edit, QClipboard::Clipboard); });
            }
            menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        case QEvent::MouseButtonRelease:
            // A middle click pastes the selection clipboard, on platforms that have one.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton
                && QGuiApplication::clipboard()->supportsSelection()) {
                pasteFiltered(edit, QClipboard::Selection);
                return true;
            }
            break;
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            if (!drop->mimeData()->hasText())
                break;
            // The cursor moves to the drop point and the selection is cleared, so the text goes in
            // at the drop point and replaces nothing.
            edit->setCursorPosition(edit->cursorPositionAt(drop->position().toPoint()));
            edit->deselect();
            insertFiltered(edit, drop->mimeData()->text());
            drop->acceptProposedAction();
            return true;
        }
        default:
            break;
        }
        // Focus lost to a popup, such as the context menu, is not leaving the box, so no range
        // check runs.
        if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            leaveEdit(edit);
        } else if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Enter is swallowed, so it never reaches a button.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                return true;
            if (key->matches(QKeySequence::Paste)) {
                pasteFiltered(edit, QClipboard::Clipboard);
                return true;
            }
            const QString text = key->text();
            // Shortcuts with Ctrl, Alt or Meta pass on unfiltered.
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                return QDialog::eventFilter(watched, event);
            // A printable character is tested against the text it would join, with the selection
            // removed; a refused character is swallowed. Keys such as Backspace are not printable
            // and pass.
            if (text.size() == 1 && text[0].isPrint()) {
                QString remaining = edit->text();
                if (edit->hasSelectedText())
                    remaining.remove(edit->selectionStart(), edit->selectedText().size());
                if (!QuickSetupController::KeyLockAccepts(text[0], remaining))
                    return true;
            }
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // In a list, Backspace is swallowed unless the controller's list filter accepts it.
        if (key->key() == Qt::Key_Backspace && !QuickSetupController::ListKeyAccepts(QChar(u'\b')))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TQuickSetup::pasteFiltered(QLineEdit *edit, QClipboard::Mode mode)
{
    insertFiltered(edit, QGuiApplication::clipboard()->text(mode));
}

void TQuickSetup::insertFiltered(QLineEdit *edit, const QString &text)
{
    // Nothing is inserted into a box that typing could not change.
    if (edit->isReadOnly() || !edit->isEnabled())
        return;
    // What typing the text would let in: each character against the box's text as it would be
    // by then (the selection replaced, the characters kept so far inserted).
    QString remaining = edit->text();
    if (edit->hasSelectedText())
        remaining.remove(edit->selectionStart(), edit->selectedText().size());
    QString kept;
    for (const QChar key : text) {
        // Each character is tested against the text as it would stand by then: with "12" in the
        // box and "3x4" pasted, '3' is tested against "12", 'x' against "123", and '4' against
        // "123" plus the 'x' if it was kept.
        if (key.isPrint() && QuickSetupController::KeyLockAccepts(key, remaining + kept))
            kept.append(key);
    }
    // Inserted as typing inserts: over the selection, and no further than the box's length.
    edit->insert(kept);
}

void TQuickSetup::leaveFocusedEdit()
{
    // With nothing focused, there is no box to leave.
    QWidget *focused = focusWidget();
    if (!focused)
        return;
    const auto editor = m_editors.find(focused->objectName());
    // Only an editor's own edit box counts; a focused list or button leaves nothing.
    if (editor != m_editors.end() && editor->second->editBox() == focused)
        leaveEdit(editor->second->editBox());
}

void TQuickSetup::leaveEdit(QLineEdit *edit)
{
    // The row that bind stored in the box's tag.
    const int row = ControlTag(edit);
    const QString typed = edit->text().trimmed();
    Currency value;
    // Judged from the typed text before CheckRange runs, because CheckRange may replace the box's
    // text. The note then shows the typed text, the range hint and the box's text afterwards.
    const bool outside = IsEditableParameter(params(), row) && !IsTextParameter(params(), row)
        && ParameterTextToValue(params(), row, typed, value) && !IsValueInRange(params(), row, kScratchColumn, value);
    m_controller.CheckRange(edit->objectName());
    // Null before the dialog is built.
    if (!m_rangeNote)
        return;
    // The same note as the parameter edit dialog's, until the next box is left.
    if (outside)
        m_rangeNote->setText(
            q740::RangeClampNote(typed, RangeHintText(params(), row, kScratchColumn), edit->text()));
    // A value in range, or one that is not a number of an editable parameter, hides the note.
    m_rangeNote->setVisible(outside);
}

void TQuickSetup::WizardPagesChange(int index)
{
    // A note from the previous page does not carry over.
    if (m_rangeNote)
        m_rangeNote->hide();
    m_controller.setPage(index);
    m_nextStepButton->setEnabled(m_controller.NextEnabled());
}

void TQuickSetup::NextPageClick()
{
    ensureBuilt();
    // A shortcut such as Alt+N presses the button without moving focus, so the box being typed in
    // gets no focus-out; its range is checked here before the page changes.
    leaveFocusedEdit();
    m_controller.NextPageClick();
    // The controller decides the new page, and the tab widget follows it.
    m_wizardPages->setCurrentIndex(m_controller.page());
}

void TQuickSetup::BackStepButtonClick()
{
    ensureBuilt();
    leaveFocusedEdit();
    m_controller.BackStepButtonClick();
    m_wizardPages->setCurrentIndex(m_controller.page());
}

void TQuickSetup::TransferClick()
{
    ensureBuilt();
    leaveFocusedEdit();
    // The dialog closes with Accepted only when the controller reports that the transfer
    // succeeded.
    if (m_controller.TransferClick())
        accept();
}

void TQuickSetup::SpeedButton36Click()
{
    ensureBuilt();
    // Printed through PrintLandscapePage with the controller's hooks and prompt service, and
    // handed the button bar as well as the dialog.
    q740::PrintLandscapePage(m_controller.hooks(), this, m_buttonMenu, m_controller.promptService());
}

void TQuickSetup::HelpClick()
{
    m_controller.HelpClick();
}

void TQuickSetup::F3OKClick()
{
    // Close rejects; hideEvent then calls the controller's FormClose.
    reject();
}
