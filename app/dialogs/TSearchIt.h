#pragma once

// The parameter search window: a box with the preset words where the user types or picks a text;
// Search (or Enter in the box) asks the main window to search for it, Close does not.

#include "app/dialogs/ParameterSearch.h"
#include "app/dialogs/DialogShell.h"


#include <optional>

class QComboBox;

class TSearchIt : public DialogShell
{
    Q_OBJECT

public:
    explicit TSearchIt(QWidget *parent = nullptr);

    // Shows the window modally; the text to search for, or nothing when closed without a search.
    std::optional<QString> Ask()
    {
        ShowModal();
        return Accepted() ? std::optional<QString>(SearchText()) : std::nullopt;
    }
    bool Accepted() const { return m_controller.accepted(); }
    // The last search; the main window keeps it in the settings.
    QString SearchText() const { return m_controller.text(); }
    void setSearchText(const QString &text) { m_controller.setText(text); }

    void FormShow() override;
    void SearchButtonClick();
    void F3OKClick();

protected:
    void buildContents() override;

private:
    ParameterSearch m_controller;
    QComboBox *m_SearchBox = nullptr;
};
