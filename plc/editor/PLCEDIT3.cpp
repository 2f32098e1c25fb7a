/*
 * Builds and runs the input selection dialog: the constructor lays out a type caption, a number
 * combo, two contact pictures and a symbol edit, then wires user choices, symbol edits and both
 * buttons to the handlers. Every showing first runs FormShow, which reads NewContactType from the
 * shared PLC state to set the caption, the picture and the number list, then loads that number's
 * symbol. Symbol edits are written straight into InputSymbols, while only Select stores
 * DialogElementNumber and sets ContactDialogAccepted. answer() builds the result from the state's
 * current NewContactType.
 */
#include "plc/editor/PLCEDIT3.h"

#include "plc/grid/LadderPictures.h"
#include "plc/settings/PlcBlockSettings.h"
#include "plc/editor/PlcCellButtons.h"
#include "plc/ladder/PlcContactKinds.h"
#include "plc/editor/PlcSymbolValidator.h"
#include "plc/editor/PlcTypedKeyFilter.h"
#include "plc/ladder/VarPlc.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *contactPicture(QWidget *parent, const char *name, LadderPicture picture)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // The pixmap is drawn for the parent's device pixel ratio, while the label is fixed at the
    // picture's nominal size.
    label->setPixmap(LadderPictures::pixmap(picture, parent->devicePixelRatioF()));
    label->setFixedSize(LadderPictures::kWidth, LadderPictures::kHeight);
    return label;
}

} // namespace

TPLCFORM3::TPLCFORM3(PlcState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("PLCFORM3"));
    setWindowTitle(QStringLiteral("Input Selection"));
    setModal(true);

    auto *column = new QVBoxLayout(this);
    auto *panel = new QGroupBox(QStringLiteral("Select Contact Number"), this);
    auto *panelRow = new QHBoxLayout(panel);
    auto *choice = new QVBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("Select input"), panel));
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("FunctionType"), panel));
    m_typeLabel = new QLabel(panel);
    m_typeLabel->setObjectName(QStringLiteral("TypeLabel"));
    QFont bold = m_typeLabel->font();
    bold.setBold(true);
    m_typeLabel->setFont(bold);
    typeRow->addWidget(m_typeLabel, 1);
    choice->addLayout(typeRow);
    m_contactSelect = new QComboBox(panel);
    m_contactSelect->setObjectName(QStringLiteral("ContactSelect"));
    m_contactSelect->setToolTip(QStringLiteral("Select contact number"));
    // The filter is parented to the combo, so it is deleted together with it.
    m_contactSelect->installEventFilter(new q740::PlcTypedKeyFilter(m_contactSelect));
    choice->addWidget(m_contactSelect);
    choice->addStretch(1);
    panelRow->addLayout(choice, 1);
    auto *pictures = new QGroupBox(QStringLiteral(" Contact Type "), panel);
    auto *pictureRow = new QHBoxLayout(pictures);
    m_contactOpen = contactPicture(pictures, "Contact_Open", LadderPicture::Contact_Open);
    m_contactClosed = contactPicture(pictures, "Contact_Closed", LadderPicture::Contact_Closed);
    pictureRow->addWidget(m_contactOpen);
    pictureRow->addWidget(m_contactClosed);
    panelRow->addWidget(pictures);
    column->addWidget(panel);

    auto *symbolRow = new QHBoxLayout;
    symbolRow->addWidget(new QLabel(QStringLiteral("Symbol:"), this));
    m_symbol = new QLineEdit(this);
    m_symbol->setObjectName(QStringLiteral("Symbol"));
    m_symbol->setValidator(new q740::PlcSymbolValidator(m_symbol));
    symbolRow->addWidget(m_symbol, 1);
    column->addLayout(symbolRow);

    q740::PlcCellButtonTexts texts;
    texts.cancelName = "BitBtn1";
    const q740::PlcCellButtons buttons = q740::addPlcCellButtons(this, column, texts);

    // activated fires only on a user choice, not on FormShow's setCurrentIndex, which is why
    // FormShow calls ContactSelectChange itself.
    connect(m_contactSelect, &QComboBox::activated, this, &TPLCFORM3::ContactSelectChange);
    // textChanged also fires on setText, so ContactSelectChange raises m_filling to keep a loaded
    // symbol from being written back.
    connect(m_symbol, &QLineEdit::textChanged, this, &TPLCFORM3::SymbolChange);
    connect(buttons.select, &QPushButton::clicked, this, &TPLCFORM3::F3OKClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &TPLCFORM3::BitBtn1Click);
}

PlcContactAnswer TPLCFORM3::answer() const
{
    return PlcContactAnswerOf(m_state, m_state.NewContactType);
}

void TPLCFORM3::showEvent(QShowEvent *event)
{
    // The controls are refilled before the base class shows the dialog.
    FormShow();
    QDialog::showEvent(event);
}

int TPLCFORM3::symbolKind() const
{
    const int kind = q740::ContactKindOfCode(m_state.NewContactType);
    // -1 when the code names no contact kind; symbol loading and storing are then skipped.
    return kind > q740::ContactKind::None ? q740::contactKindInfo(kind).symbolKind : -1;
}

void TPLCFORM3::FormShow()
{
    // Cleared on every showing, so a cancel or close leaves it false until Select sets it.
    m_state.ContactDialogAccepted = false;
    const int code = m_state.NewContactType;
    m_typeLabel->setText(q740::InputSelectionTypeText(code));
    // Bit 0x80 of the code picks the normally closed picture; exactly one of the two pictures is
    // visible.
    const bool closed = (code & 0x80) != 0;
    m_contactClosed->setVisible(closed);
    m_contactOpen->setVisible(!closed);

    const int kind = q740::ContactKindOfCode(code);
    const int count = kind > q740::ContactKind::None ? q740::contactKindInfo(kind).numbers : 0;
    m_contactSelect->clear();
    m_contactSelect->addItems(q740::NumberItems(count));
    // With no numbers the list is empty and nothing is selected.
    m_contactSelect->setCurrentIndex(count > 0 ? 0 : -1);
    ContactSelectChange();
}

void TPLCFORM3::ContactSelectChange()
{
    const int kind = symbolKind();
    m_filling = true;
    // Combo indexes are 0-based and numbers 1-based: index 0 loads the symbol of number 1.
    m_symbol->setText(kind >= 0 ? m_state.InputSymbols.text(kind, m_contactSelect->currentIndex() + 1) : QString());
    m_filling = false;
}

void TPLCFORM3::SymbolChange(const QString &text)
{
    const int kind = symbolKind();
    if (m_filling || kind < 0)
        return;
    // Stored on every keystroke, whether the dialog later ends with Select or Cancel.
    m_state.InputSymbols.setText(kind, m_contactSelect->currentIndex() + 1, text);
}

void TPLCFORM3::F3OKClick()
{
    // Index 2 stores number 3; an empty list (index -1) stores 0.
    m_state.DialogElementNumber = m_contactSelect->currentIndex() + 1;
    m_state.ContactDialogAccepted = true;
    accept();
}

void TPLCFORM3::BitBtn1Click()
{
    reject();
}
