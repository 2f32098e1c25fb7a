#pragma once

// The edit-control tests build their rows by hand with the model tests' fixture and bind widgets
// to them.

#include "model/ModelFixture.h"
#include "model/VarDriveEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

namespace q740::test {

enum class Format { English, German };

inline QStringList comboTexts(const QComboBox &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

inline QList<int> comboTags(const QComboBox &box)
{
    QList<int> tags;
    for (int i = 0; i < box.count(); ++i)
        tags << box.itemData(i).toInt();
    return tags;
}

// A line edit and a combo box, shown (offscreen) so they take keys like the dialogs' controls.
class EditControlTest : public ModelTest
{
protected:
    EditControlTest()
    {
        m_edit.show();
        m_combo.show();
    }

    // Binds the edit box to row and fills it from column.
    void showInEdit(int row, int column = 0, bool rangeHint = true)
    {
        SetControlTag(&m_edit, row);
        InitializeEditBox(params(), column, &m_edit, iemPrmToEdit, rangeHint, m_prompt);
    }

    void showInCombo(int row, int column = 0)
    {
        SetControlTag(&m_combo, row);
        InitializeComboBox(params(), column, &m_combo, iemPrmToEdit, m_prompt);
    }

    Currency value(int row, int column = 0) { return GetParameterValue(params(), row, column); }

    QLineEdit m_edit;
    QComboBox m_combo;
};

} // namespace q740::test
