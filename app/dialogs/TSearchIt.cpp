#include "app/dialogs/TSearchIt.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TSearchIt::TSearchIt(QWidget *parent) : DialogShell(QStringLiteral("SearchIt"), ParameterSearch::kCaption, 0, parent)
{
}

// The last search is kept by the controller and put in the box at each showing, so the box can
// wait for the first.
void TSearchIt::buildContents()
{
    QVBoxLayout *layout = contents();
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Search for:"), this));
    m_SearchBox = new QComboBox(this);
    m_SearchBox->setObjectName(QStringLiteral("SearchBox"));
    m_SearchBox->setEditable(true);
    // The list keeps the preset words only; what is typed is searched as typed.
    m_SearchBox->setInsertPolicy(QComboBox::NoInsert);
    m_SearchBox->setCompleter(nullptr);
    m_SearchBox->setToolTip(ParameterSearch::kBoxHint);
    m_SearchBox->addItems(ParameterSearch::presets());
    m_SearchBox->setMinimumWidth(220);
    row->addWidget(m_SearchBox, 1);
    layout->addLayout(row);

    addButton(QStringLiteral("&Search"), QStringLiteral("SearchButton"), &TSearchIt::SearchButtonClick);
    addButton(QStringLiteral("&Close"), QStringLiteral("F3OK"), &TSearchIt::F3OKClick);
    connect(m_SearchBox->lineEdit(), &QLineEdit::returnPressed, this, &TSearchIt::SearchButtonClick);
}

void TSearchIt::FormShow()
{
    m_SearchBox->setEditText(m_controller.show());
    m_SearchBox->lineEdit()->selectAll();
    m_SearchBox->setFocus();
}

void TSearchIt::SearchButtonClick()
{
    m_controller.search(m_SearchBox->currentText());
    accept();
}

void TSearchIt::F3OKClick()
{
    m_controller.close();
    reject();
}
