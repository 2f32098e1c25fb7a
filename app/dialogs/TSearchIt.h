#pragma once

// The parameter search window: a box with the preset words where the user types or picks a text;
// Search (or Enter in the box) asks the main window to search for it, Close does not.

#include "app/dialogs/ParameterSearch.h"

#include <QDialog>

class QComboBox;

class TSearchIt : public QDialog
{
    Q_OBJECT

public:
    explicit TSearchIt(QWidget *parent = nullptr);

    // ParameterSearchAccepted and ParameterSearchText afterwards.
    int ShowModal() { return exec(); }

    void FormShow();
    void SearchButtonClick();
    void F3OKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    ParameterSearch m_controller;
    QComboBox *m_SearchBox = nullptr;
};
