/*
 * Builds the contact dialog's controls and ties them to a PlcContactController that holds the
 * dialog's logic. Each radio, the number combo and the arrow buttons call their controller handler
 * and then refresh(), which rewrites every control from the controller's view. refresh raises
 * m_refreshing so that the textChanged signal the symbol edit fires on its own setText is not sent
 * back. showEvent runs FormShow, so the controller loads the cell before the dialog appears;
 * Select and reject notify the controller before the dialog closes. answer() and
 * PlcContactAnswerOf then read the result out of PlcState.
 */
#include "plc/editor/PLCEDIT.h"

#include "foundation/instruments/SevenSegmentDisplay.h"
#include "plc/editor/PlcFormWidgets.h"
#include "plc/editor/PlcCellButtons.h"
#include "plc/ladder/PlcContactKinds.h"
#include "plc/editor/PlcSymbolValidator.h"
#include "plc/editor/PlcTypedKeyFilter.h"
#include "plc/ladder/VarPlc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace ContactKind = q740::ContactKind;
namespace ContactLogic = q740::ContactLogic;

namespace {

QLabel *stepLabel(QWidget *parent, const char *text)
{
    auto *label = new QLabel(QString::fromLatin1(text), parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Object names of the kind radios, indexed by kind number; the array holds one entry per
// ContactKind::Count.
const char *const kKindNames[ContactKind::Count] = {"C000", "C001", "C002", "C003", "C004",
                                                    "C005", "C006", "C007", "C008"};

} // namespace

TPLCEDITFORM::TPLCEDITFORM(PlcState &state, PlcHooks hooks, QWidget *parent)
    : QDialog(parent), m_state(state), m_hooks(std::move(hooks)), m_controller(state)
{
    setObjectName(QStringLiteral("PLCEDITFORM"));
    setWindowTitle(QStringLiteral("Add/Edit Contact Type"));
    setModal(true);

    auto *column = new QVBoxLayout(this);

    // Step 1: the logic type.
    column->addWidget(stepLabel(this, "Step 1"));
    auto *logicBox = new QGroupBox(QStringLiteral("Select Logic Type"), this);
    auto *logicRow = new QHBoxLayout(logicBox);
    const char *const logicNames[3] = {"LOGIC_TYPE1", "LOGIC_TYPE2", "LOGIC_TYPE3"};
    const char *const logicCaptions[3] = {"Normally Open", "Normally Closed", "Connection"};
    // Radio i maps to handler LOGIC_TYPE(i+1)Click through the connections below, and to
    // view.logic == i in refresh.
    for (int i = 0; i < 3; ++i) {
        m_logic[i] = new QRadioButton(QString::fromLatin1(logicCaptions[i]), logicBox);
        m_logic[i]->setObjectName(QString::fromLatin1(logicNames[i]));
        logicRow->addWidget(m_logic[i]);
    }
    column->addWidget(logicBox);
    // Only clicked is connected, and setChecked never emits clicked, so refresh checking these
    // radios does not call back into the controller.
    connect(m_logic[0], &QRadioButton::clicked, this, [this] {
        m_controller.LOGIC_TYPE1Click();
        refresh();
    });
    connect(m_logic[1], &QRadioButton::clicked, this, [this] {
        m_controller.LOGIC_TYPE2Click();
        refresh();
    });
    connect(m_logic[2], &QRadioButton::clicked, this, [this] {
        m_controller.LOGIC_TYPE3Click();
        refresh();
    });

    // Step 2: the contact kind.
    column->addWidget(stepLabel(this, "Step 2"));
    auto *kindBox = new QGroupBox(QStringLiteral("Select Contact Type"), this);
    auto *kindGrid = new QGridLayout(kindBox);
    for (int kind = 0; kind < ContactKind::Count; ++kind) {
        auto *radio = new QRadioButton(QString::fromLatin1(q740::contactKindInfo(kind).caption), kindBox);
        radio->setObjectName(QString::fromLatin1(kKindNames[kind]));
        // Kinds fill the first column five deep and then the second. For example, kind 7 goes to
        // row 7 % 5 = 2, column 7 / 5 = 1.
        kindGrid->addWidget(radio, kind % 5, kind / 5);
        connect(radio, &QRadioButton::clicked, this, [this, kind] {
            m_controller.C000Click(kind);
            refresh();
        });
        m_kinds[std::size_t(kind)] = radio;
    }
    column->addWidget(kindBox);

    // Step 3: the number.
    column->addWidget(stepLabel(this, "Step 3"));
    auto *numberBox = new QGroupBox(QStringLiteral("Select Contact Number"), this);
    auto *numberRow = new QHBoxLayout(numberBox);
    m_contactSelect = new QComboBox(numberBox);
    m_contactSelect->setObjectName(QStringLiteral("ContactSelect"));
    m_contactSelect->setToolTip(QStringLiteral("Select Contact Number"));
    m_contactSelect->setMinimumWidth(70);
    m_contactSelect->installEventFilter(new q740::PlcTypedKeyFilter(m_contactSelect));
    numberRow->addWidget(m_contactSelect);
    m_upButton = new QToolButton(numberBox);
    m_upButton->setObjectName(QStringLiteral("UpButton"));
    m_upButton->setArrowType(Qt::UpArrow);
    m_upButton->setToolTip(QStringLiteral("Up"));
    m_downButton = new QToolButton(numberBox);
    m_downButton->setObjectName(QStringLiteral("DownButton"));
    m_downButton->setArrowType(Qt::DownArrow);
    m_downButton->setToolTip(QStringLiteral("Down"));
    numberRow->addWidget(m_upButton);
    numberRow->addWidget(m_downButton);
    numberRow->addStretch(1);
    m_labelSelected = new QLabel(QStringLiteral("Contact selected:"), numberBox);
    m_labelSelected->setObjectName(QStringLiteral("LabelSelected"));
    numberRow->addWidget(m_labelSelected);
    m_flagCount = PlcFormWidgets::twoDigitDisplay(numberBox, "FlagCount", QSize(54, 36));
    numberRow->addWidget(m_flagCount);
    column->addWidget(numberBox);
    // activated fires only on a user's choice, not on the setCurrentIndex calls made by refresh.
    connect(m_contactSelect, &QComboBox::activated, this, [this](int index) {
        m_controller.ContactSelectChange(index);
        refresh();
    });
    connect(m_upButton, &QToolButton::clicked, this, [this] {
        m_controller.UpButtonClick();
        refresh();
    });
    connect(m_downButton, &QToolButton::clicked, this, [this] {
        m_controller.DownButtonClick();
        refresh();
    });

    // The symbol: any length is shown, the table keeps 25 characters.
    auto *symbolRow = new QHBoxLayout;
    symbolRow->addWidget(new QLabel(QStringLiteral("Symbol:"), this));
    m_symbol = new QLineEdit(this);
    m_symbol->setObjectName(QStringLiteral("Symbol"));
    m_symbol->setMaxLength(32767);
    m_symbol->setValidator(new q740::PlcSymbolValidator(m_symbol));
    symbolRow->addWidget(m_symbol, 1);
    column->addLayout(symbolRow);
    // textChanged also fires when refresh sets the text, so m_refreshing keeps the controller from
    // receiving its own symbol back. Typing does not call refresh, which leaves the cursor where
    // the user put it.
    connect(m_symbol, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_refreshing)
            m_controller.SymbolChange(text);
    });

    column->addWidget(new QLabel(QStringLiteral("Click Select button after Step 3 has been completed."), this));

    q740::PlcCellButtonTexts texts;
    texts.helpHint = "Get Help!";
    texts.cancelHint = "Cancel selection";
    const q740::PlcCellButtons buttons = q740::addPlcCellButtons(this, column, texts);
    connect(buttons.help, &QPushButton::clicked, this, &TPLCEDITFORM::CellHelpClick);
    connect(buttons.select, &QPushButton::clicked, this, &TPLCEDITFORM::F3OKClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &TPLCEDITFORM::CancelButtonClick);

    // The form is made once, so this first refresh only fills the controls from the controller's
    // initial view; later showings are refreshed by FormShow.
    refresh();
}

PlcContactAnswer PlcContactAnswerOf(const PlcState &state, int code)
{
    PlcContactAnswer result;
    // accepted comes straight from ContactDialogAccepted. code and number stay 0 unless the dialog
    // was accepted.
    result.accepted = state.ContactDialogAccepted;
    if (result.accepted) {
        result.code = code;
        result.number = state.DialogElementNumber;
    }
    return result;
}

PlcContactAnswer TPLCEDITFORM::answer() const
{
    return PlcContactAnswerOf(m_state, m_state.DialogContactType);
}

void TPLCEDITFORM::showEvent(QShowEvent *event)
{
    // FormShow runs before the base handler, so the controls already show the cell when the dialog
    // becomes visible.
    FormShow();
    QDialog::showEvent(event);
}

void TPLCEDITFORM::FormShow()
{
    m_controller.FormShow();
    refresh();
}

void TPLCEDITFORM::F3OKClick()
{
    // The controller stores the choice before accept() ends exec(). accept does not pass through
    // reject, so the controller's cancel handler does not run on Select.
    m_controller.F3OKClick();
    accept();
}

void TPLCEDITFORM::CancelButtonClick()
{
    reject();
}

// Cancel, Esc and the close box all end here.
void TPLCEDITFORM::reject()
{
    // The controller's cancel runs first, while the dialog is still open; QDialog::reject then
    // ends exec() with Rejected.
    m_controller.CancelButtonClick();
    QDialog::reject();
}

void TPLCEDITFORM::CellHelpClick()
{
    m_hooks.getHelp(QStringLiteral("PLCFunction"));
}

void TPLCEDITFORM::refresh()
{
    m_refreshing = true;
    const q740::PlcContactDialogView &view = m_controller.view();
    for (int i = 0; i < 3; ++i) {
        m_logic[std::size_t(i)]->setEnabled(view.logicEnabled[std::size_t(i)]);
        // The checked radio follows view.logic; the other radios in the same box clear through
        // auto-exclusivity.
        m_logic[std::size_t(i)]->setChecked(view.logic == i);
    }
    for (int kind = 0; kind < ContactKind::Count; ++kind) {
        m_kinds[std::size_t(kind)]->setEnabled(view.kindEnabled[std::size_t(kind)]);
        m_kinds[std::size_t(kind)]->setChecked(view.kind == kind);
    }
    {
        // The blocker keeps clear, addItems and setCurrentIndex from emitting the combo's signals
        // while it is rebuilt.
        const QSignalBlocker blocker(m_contactSelect);
        QStringList shown;
        for (int i = 0; i < m_contactSelect->count(); ++i)
            shown << m_contactSelect->itemText(i);
        // The list is rebuilt only when its texts differ. For example, pressing Up leaves the list
        // unchanged and only moves numberIndex, so the items are not cleared and re-added.
        if (shown != view.numbers) {
            m_contactSelect->clear();
            m_contactSelect->addItems(view.numbers);
        }
        m_contactSelect->setCurrentIndex(view.numberIndex);
        m_contactSelect->setEnabled(view.numbersEnabled);
    }
    m_flagCount->setValue(view.display);
    // The counter, its caption and the two arrow buttons appear and disappear together, following
    // displayShown.
    for (QWidget *widget : {static_cast<QWidget *>(m_flagCount), static_cast<QWidget *>(m_labelSelected),
                            static_cast<QWidget *>(m_upButton), static_cast<QWidget *>(m_downButton)})
        widget->setVisible(view.displayShown);
    m_symbol->setEnabled(view.symbolEnabled);
    // Only a different text is written, so the cursor and selection of a symbol being typed are
    // not reset.
    if (m_symbol->text() != view.symbol)
        m_symbol->setText(view.symbol);
    m_refreshing = false;
}
