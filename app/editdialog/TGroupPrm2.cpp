#include "app/editdialog/TGroupPrm2.h"

#include "app/editdialog/EditDialogHooks.h"
#include "app/editdialog/WindowPrint.h"
#include "foundation/KroShared.h"
#include "foundation/KroUiHelper.h"
#include "model/ParameterKeyFilter.h"
#include "model/RangeEstimate.h"
#include "model/VarDriveEdit.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"
#include "platform/HelpKey.h"
#include "platform/IPrompt.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using q740::ParameterEditController;

namespace {

constexpr const char *kPrinterUnavailableText = "The selected printer is currently unavailable.";

// Geometry of the run-time page, in pixels.
constexpr int kLabelLeft = 8;
constexpr int kLabelTop = 20;
constexpr int kEditorLeft = 350;
constexpr int kEditorTop = 17;
constexpr int kUnitGap = 5;
constexpr int kPageWidth = 780;
constexpr int kPageHeight = 60;

PrmTable &params()
{
    return Tables().ParameterTable;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    // Enter belongs to the edit box (it stores the value); it never presses a button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// An icon button with a text in its place where the desktop theme has no such icon.
void setIconOrText(QPushButton *button, const char *themeIcon, const QString &fallback)
{
    const QIcon icon = QIcon::fromTheme(QLatin1String(themeIcon));
    if (icon.isNull())
        button->setText(fallback);
    else
        button->setIcon(icon);
}

QLabel *fontHolder(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->hide();
    return label;
}

} // namespace

// The page's editor as the controller sees it, over the edit-control routines of the drive model.
class TGroupPrm2::Editor : public q740::IParameterEditor
{
public:
    Editor(const TPrmEdit &edit, q740::IPrompt &prompt) : m_edit(edit), m_prompt(prompt) {}

    int row() const override { return m_edit.Index; }
    bool isList() const override { return m_edit.ComboBox != nullptr; }
    void load(int Column) override { InitializePrmEdit(params(), Column, m_edit, iemPrmToEdit, true, m_prompt); }
    void store(int Column) override { InitializePrmEdit(params(), Column, m_edit, iemEditToPrm, true, m_prompt); }
    void check(int Column) override
    {
        if (m_edit.ComboBox)
            StoreComboBoxValue(params(), Column, m_edit.ComboBox, m_prompt);
        else
            StoreEditBoxValue(params(), Column, m_edit.EditBox, true, m_prompt);
    }
    int selectedItemValue() const override { return m_edit.ComboBox ? SelectedComboTag(m_edit.ComboBox, -1) : -1; }

private:
    TPrmEdit m_edit;
    q740::IPrompt &m_prompt;
};

TGroupPrm2::TGroupPrm2(QWidget *parent, q740::IPrompt &prompt, q740::IParameterWriteServices *drive,
                       q740::EditDialogHooks hooks)
    : DeferredDialog(parent), m_prompt(prompt), m_controller(prompt, drive)
{
    m_controller.setHooks(std::move(hooks));
    setObjectName(QStringLiteral("GroupPrm2"));
    setWindowTitle(QString::fromLatin1(ParameterEditController::kShownCaption));
    setModal(true);
    resize(kPageWidth + 40, 190);
    m_controller.setButtonsChanged([this] { updateButtons(); });
}

TGroupPrm2::~TGroupPrm2()
{
    // The page goes before the controller's editor record: no event reaches a dead editor.
    m_closing = true;
    clearPage();
}

void TGroupPrm2::buildContents()
{
    m_fontLabel = fontHolder(this, "FontLabel");
    m_fontCombo = fontHolder(this, "FontCombo");
    m_fontEdit = fontHolder(this, "FontEdit");

    m_parameterTabs = new QTabWidget(this);
    m_parameterTabs->setObjectName(QStringLiteral("ParameterTabs"));
    // The design-time sheet; the first fill replaces it.
    auto *sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("cxTabSheet1"));
    m_parameterTabs->addTab(sheet, QString());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_parameterTabs, 1);
    buildButtons();
    // Looking up the icon theme takes several milliseconds: another reason to wait for the first use.
    setIconOrText(m_bitBtn1, "document-print", QStringLiteral("Print"));
    setIconOrText(m_bitBtn2, "help-contents", QStringLiteral("?"));
    updateButtons();
}

void TGroupPrm2::buildButtons()
{
    m_bitBtn1 = makeButton(this, "BitBtn1", QString(), QStringLiteral("Print page contents"));
    m_bitBtn2 = makeButton(this, "BitBtn2", QString(), QStringLiteral("Get Help !"));
    m_helpButton = makeButton(this, "Help_Button", QStringLiteral("&Help"), QStringLiteral("View program help"));
    m_btnDefault = makeButton(this, "btnDefault", QStringLiteral("&Default"), QStringLiteral("Set parameter back to default value"));
    m_savePrmButton = makeButton(this, "SavePrmButton", QStringLiteral("&Save Working Value"), QStringLiteral("Accept"));
    m_writeToDrive = makeButton(this, "WriteToDrive", QStringLiteral("&Write to Q740 and Save Working Value"),
                                QStringLiteral("Save working value and all dependencies to the Q740 and project"));
    m_escCancel = makeButton(this, "ESCCANCEL", QStringLiteral("&Cancel"), QStringLiteral("Discard changes"));

    auto *row = new QHBoxLayout;
    row->addWidget(m_bitBtn1);
    row->addWidget(m_bitBtn2);
    row->addWidget(m_helpButton);
    row->addStretch(1);
    row->addWidget(m_btnDefault);
    row->addWidget(m_savePrmButton);
    row->addWidget(m_writeToDrive);
    row->addWidget(m_escCancel);
    static_cast<QVBoxLayout *>(layout())->addLayout(row);

    connect(m_savePrmButton, &QPushButton::clicked, this, &TGroupPrm2::SavePrmButtonClick);
    connect(m_writeToDrive, &QPushButton::clicked, this, &TGroupPrm2::WriteToDriveClick);
    connect(m_btnDefault, &QPushButton::clicked, this, &TGroupPrm2::btnDefaultClick);
    connect(m_escCancel, &QPushButton::clicked, this, &TGroupPrm2::ESCCANCELClick);
    connect(m_helpButton, &QPushButton::clicked, this, &TGroupPrm2::Help_ButtonClick);
    q740::bindHelpKey(m_helpButton);
    connect(m_bitBtn2, &QPushButton::clicked, this, &TGroupPrm2::Help_ButtonClick);
    connect(m_bitBtn1, &QPushButton::clicked, this, &TGroupPrm2::Print_ButtonClick);
}

// ---- The page ------------------------------------------------------------------------------------

int TGroupPrm2::EditParameter(int row)
{
    FillControls(row, false);
    if (m_parameterTabs->count() > 0)
        m_parameterTabs->setCurrentIndex(0);
    return exec();
}

void TGroupPrm2::clearPage()
{
    m_separatorHint = nullptr;
    m_rangeNote = nullptr;
    m_rangeNoteFresh = false;
    m_editor.reset();
    m_prmEdit = TPrmEdit();
    while (m_parameterTabs && m_parameterTabs->count() > 0) {
        QWidget *page = m_parameterTabs->widget(0);
        m_parameterTabs->removeTab(0);
        delete page;
    }
}

void TGroupPrm2::FillControls(int prm_index, bool highlight)
{
    // The page goes into the dialog's tabs, so the fill builds them (the program fills just
    // before it shows the dialog).
    ensureBuilt();
    // The controller forgets the old editor first, so the old page's last events change nothing.
    const ParameterEditController::PagePlan plan = m_controller.PlanPage(prm_index, highlight);
    clearPage();
    setWindowTitle(QString::fromLatin1(ParameterEditController::kFillCaption));
    SetControlTag(m_writeToDrive, m_controller.WriteRow());
    if (plan.TabName.isEmpty()) {
        m_controller.PageBuilt(nullptr);
        return;
    }

    auto *sheet = new QWidget;
    sheet->setObjectName(plan.TabName);
    auto *scrollBox = new QScrollArea(sheet);
    scrollBox->setObjectName(plan.ScrollBoxName);
    auto *sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->addWidget(scrollBox);
    auto *content = new QWidget;
    content->setMinimumSize(kPageWidth, kPageHeight);
    scrollBox->setWidget(content);
    m_parameterTabs->addTab(sheet, plan.TabCaption);
    if (plan.Row == 0) {
        m_controller.PageBuilt(nullptr);
        return;
    }

    auto *label = new QLabel(plan.LabelText, content);
    label->setObjectName(QStringLiteral("Lbl_") + QString::number(plan.Row));
    label->setFont(m_fontLabel->font());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, plan.Highlight ? Qt::red : Qt::black);
    label->setPalette(palette);
    label->move(kLabelLeft, kLabelTop);
    label->adjustSize();

    if (plan.Editor == ParameterEditController::EditorKind::EditBox) {
        auto *edit = new QLineEdit(content);
        edit->setObjectName(plan.EditorName);
        edit->setFont(m_fontEdit->font());
        edit->setGeometry(kEditorLeft, kEditorTop, plan.EditorWidth, edit->sizeHint().height());
        edit->setMaxLength(plan.MaxLength);
        SetControlTag(edit, plan.Row);
        InstallParameterKeyFilter(params(), edit, [this](QObject *) {
            if (!clampWithNote())
                m_controller.CheckRange();
        });
        edit->installEventFilter(this);
        auto *unit = new QLabel(plan.UnitText, content);
        unit->setObjectName(plan.UnitName);
        unit->setFont(m_fontLabel->font());
        unit->move(edit->x() + edit->width() + kUnitGap, kLabelTop);
        unit->adjustSize();
        m_prmEdit.EditBox = edit;
        m_prmEdit.Units = unit;
        m_separatorHint = new QLabel(QStringLiteral("Use %1 as the decimal separator").arg(NumberFormat().DecimalSeparator),
                                     content);
        m_separatorHint->setObjectName(QStringLiteral("DecimalSeparatorHint"));
        m_separatorHint->setFont(m_fontLabel->font());
        QPalette hintPalette = m_separatorHint->palette();
        hintPalette.setColor(QPalette::WindowText, Qt::red);
        m_separatorHint->setPalette(hintPalette);
        m_separatorHint->move(kEditorLeft, edit->y() + edit->height() + kUnitGap);
        m_separatorHint->adjustSize();
        m_separatorHint->hide();
        m_rangeNote = new QLabel(content);
        m_rangeNote->setObjectName(QStringLiteral("RangeNote"));
        m_rangeNote->setFont(m_fontLabel->font());
        m_rangeNote->setPalette(hintPalette);
        // Under the label and the box, where the whole note fits the page's width.
        m_rangeNote->move(kLabelLeft, edit->y() + edit->height() + kUnitGap);
        m_rangeNote->hide();
        connect(edit, &QLineEdit::textEdited, this, [this] {
            m_rangeNote->hide();
            m_rangeNoteFresh = false;
        });
        // The hint stays until the user gives the box the right separator or empties it: typing on
        // after it ("12.5" arriving as "125") does not make the value right, and neither does the
        // range check putting "125,0" into the box when it is left. A value put back to its limit
        // takes the hint away (clampWithNote).
        connect(edit, &QLineEdit::textEdited, this, [this](const QString &text) {
            if (text.isEmpty() || text.contains(NumberFormat().DecimalSeparator))
                setSeparatorHint(false);
        });
    } else if (plan.Editor == ParameterEditController::EditorKind::List) {
        auto *box = new QComboBox(content);
        box->setObjectName(plan.EditorName);
        box->setEditable(false);
        box->setFont(m_fontCombo->font());
        box->setGeometry(kEditorLeft, kEditorTop, plan.EditorWidth, box->sizeHint().height());
        SetControlTag(box, plan.Row);
        box->installEventFilter(this);
        connect(box, &QComboBox::currentIndexChanged, this, &TGroupPrm2::UpdateDependencies_Field);
        m_prmEdit.ComboBox = box;
    }
    if (m_prmEdit.EditBox || m_prmEdit.ComboBox) {
        m_prmEdit.Index = plan.Row;
        m_prmEdit.Name = plan.EditorName;
        m_editor = std::make_unique<Editor>(m_prmEdit, m_prompt);
    }
    m_controller.PageBuilt(m_editor.get());
}

bool TGroupPrm2::eventFilter(QObject *watched, QEvent *event)
{
    const bool isEditor = watched && (watched == m_prmEdit.EditBox || watched == m_prmEdit.ComboBox);
    if (!isEditor || m_closing)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        // Opening the list's drop-down is not leaving it.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            if (watched == m_prmEdit.ComboBox)
                m_controller.CheckRange_ComboBox();
            else if (clampWithNote())
                // Left by a click (on Save or Write, perhaps): that click only shows the note.
                m_rangeNoteFresh = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
            else
                m_controller.CheckRange();
        }
    } else if (event->type() == QEvent::KeyPress && watched == m_prmEdit.EditBox) {
        if (separatorKeyDropped(watched, static_cast<QKeyEvent *>(event)))
            setSeparatorHint(true);
    } else if (event->type() == QEvent::KeyPress && watched == m_prmEdit.ComboBox) {
        // The list takes no typed characters (no search by letter): the selection changes by
        // mouse and arrow keys only. Tab and Escape keep their meaning for the dialog.
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        const bool character = !text.isEmpty() && (text[0].isPrint() || key->key() == Qt::Key_Return
                                                    || key->key() == Qt::Key_Enter);
        if (character && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The box's key filter drops the separator of the other convention ("." where "," is the decimal
// separator) without a sign; a copied "12.5" would silently become 125.
bool TGroupPrm2::separatorKeyDropped(QObject *edit, const QKeyEvent *key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    if (text.size() != 1 || (text[0] != u'.' && text[0] != u',') || text[0] == NumberFormat().DecimalSeparator)
        return false;
    QChar probe = text[0];
    ParameterEditKeyPress(params(), edit, probe, [](QObject *) {});
    return probe.isNull();
}

void TGroupPrm2::setSeparatorHint(bool shown)
{
    if (m_separatorHint)
        m_separatorHint->setVisible(shown);
}

// True (and the box takes the focus back) while the hint shows.
bool TGroupPrm2::separatorHintShown()
{
    if (!m_separatorHint || m_separatorHint->isHidden())
        return false;
    if (m_prmEdit.EditBox)
        m_prmEdit.EditBox->setFocus(Qt::OtherFocusReason);
    return true;
}

void TGroupPrm2::UpdateDependencies_Field()
{
    if (m_prmEdit.ComboBox)
        m_prmEdit.ComboBox->setToolTip(m_prmEdit.ComboBox->currentText());
}

// ---- Buttons -------------------------------------------------------------------------------------

void TGroupPrm2::updateButtons()
{
    if (!isBuilt())
        return; // the buttons follow the controller when they are built
    const bool enabled = m_controller.ButtonsEnabled();
    m_savePrmButton->setVisible(m_controller.SaveOffered());
    m_writeToDrive->setVisible(m_controller.WriteOffered());
    m_savePrmButton->setEnabled(enabled);
    m_writeToDrive->setEnabled(enabled);
    m_escCancel->setEnabled(enabled);
    m_btnDefault->setEnabled(enabled && m_controller.DefaultOffered());
}

void TGroupPrm2::done(int result)
{
    m_closing = true;
    QDialog::done(result);
    m_closing = false;
}

void TGroupPrm2::SavePrmButtonClick()
{
    if (separatorHintShown())
        return;
    // A value put back to its limit just now (leaving the box for this button did it, or it
    // happens here) is shown before it goes anywhere; the next click saves or sends it.
    if (clampWithNote() || m_rangeNoteFresh) {
        m_rangeNoteFresh = false;
        return;
    }
    if (m_controller.SavePrmButtonClick())
        done(QDialog::Accepted);
}

void TGroupPrm2::WriteToDriveClick()
{
    if (separatorHintShown())
        return;
    // A value put back to its limit just now (leaving the box for this button did it, or it
    // happens here) is shown before it goes anywhere; the next click saves or sends it.
    if (clampWithNote() || m_rangeNoteFresh) {
        m_rangeNoteFresh = false;
        return;
    }
    if (m_controller.WriteToDriveClick())
        done(QDialog::Accepted);
}

bool TGroupPrm2::clampWithNote()
{
    QLineEdit *edit = m_prmEdit.EditBox;
    const int row = m_prmEdit.Index;
    if (!edit || !m_rangeNote || !IsEditableParameter(params(), row) || IsTextParameter(params(), row))
        return false;
    Currency typed;
    if (!ParameterTextToValue(params(), row, edit->text(), typed) || IsValueInRange(params(), row, kScratchColumn, typed))
        return false;
    const QString typedText = edit->text().trimmed();
    m_controller.CheckRange();
    // The box holds the program's limit now, not what was typed with the wrong separator: the next
    // press saves or writes it.
    setSeparatorHint(false);
    m_rangeNote->setText(q740::RangeClampNote(typedText, RangeHintText(params(), row, kScratchColumn), edit->text()));
    m_rangeNote->adjustSize();
    m_rangeNote->show();
    return true;
}

void TGroupPrm2::btnDefaultClick()
{
    setSeparatorHint(false);
    m_controller.btnDefaultClick();
}

void TGroupPrm2::ESCCANCELClick()
{
    m_controller.ESCCANCELClick();
    done(QDialog::Rejected);
}

void TGroupPrm2::Help_ButtonClick()
{
    m_controller.Help_ButtonClick();
}

void TGroupPrm2::Print_ButtonClick()
{
    if (q740::PrintWindowImage(m_controller.hooks(), this) != q740::PrintOutcome::Failed)
        return;
    m_prompt.show(QString::fromLatin1(kPrinterUnavailableText), q740::PromptIcon::None, q740::PromptButton::Ok);
}

// ---- Window events -------------------------------------------------------------------------------

void TGroupPrm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window restored from the task bar is shown again without being opened again.
    if (event->spontaneous())
        return;
    m_controller.FormShow();
    setWindowTitle(QString::fromLatin1(ParameterEditController::kShownCaption));
    raise();
    activateWindow();
}

void TGroupPrm2::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        m_controller.FormClose();
}
