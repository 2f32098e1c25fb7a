#pragma once

// Shared parts of the edit dialog tests: a recording stand-in for the parameter transfer, hooks
// that record what the dialog asks of the main window, and helpers that open the dialog for a row,
// type into its editor and press its buttons.

#include "app/editdialog/EditDialogHooks.h"
#include "app/editdialog/IParameterWriteServices.h"
#include "app/editdialog/TGroupPrm2.h"
#include "foundation/KroUiHelper.h"
#include "model/VarDriveEdit.h"
#include "model/TransferState.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include <ostream>

// Readable failures: the text instead of a dump of its characters.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace q740::test {

// One single-parameter write as the dialog asked for it.
struct TransmitCall
{
    int row = 0;
    int column = 0;
    Currency value;            // the parameter's value in that column when it was sent
    bool showMessages = true;  // whether a refusal would have been reported
};

// Stands in for the parameter transfer: records every call and answers from a script. A row
// written successfully takes the value sent in the drive column, as the transfer does.
class RecordingWriter : public IParameterWriteServices
{
public:
    enum class Answer { Write, Skip, Refuse, Fail };

    bool DriveOnline() const override { return online; }
    bool CheckBeforeTransmit(int mode) override
    {
        checks << mode;
        return checkAnswer;
    }
    bool TransmitSingleParameter(PrmTable &Table, int Row, int Column) override
    {
        calls << TransmitCall{Row, Column, GetParameterValue(Table, Row, Column), m_show};
        if (onTransmit)
            onTransmit(Row);
        switch (answers.value(Row, Answer::Write)) {
        case Answer::Write: {
            int row = Row;
            do {
                CopyRowValue(Table, row, Column, kDriveValueColumn, false);
            } while (!NextParameterRow(Table, row, true));
            return true;
        }
        case Answer::Skip:
            if (!m_show)
                return true;
            transferState().SingleTransmitRefused = true;
            return false;
        case Answer::Refuse:
            transferState().SingleTransmitRefused = true;
            return false;
        case Answer::Fail:
            return false;
        }
        return false;
    }
    void SetShowTransferMessages(bool Show) override { m_show = Show; }
    void ClearTransferCancelled() override { ++cancelClears; }
    void HideTransferWindow() override { ++hides; }

    QList<int> rowsSent() const
    {
        QList<int> rows;
        for (const TransmitCall &call : calls)
            rows << call.row;
        return rows;
    }

    bool online = false;      // whether the link is open
    bool checkAnswer = true;
    QMap<int, Answer> answers; // by row; Write when not given
    std::function<void(int row)> onTransmit;
    QList<int> checks;
    QList<TransmitCall> calls;
    int cancelClears = 0;
    int hides = 0;

private:
    bool m_show = true;
};

// Hooks that record the help topics and print requests of a test.
class RecordingEditHooks
{
public:
    RecordingEditHooks() = default;
    // The hooks to give the dialog.
    EditDialogHooks make()
    {
        EditDialogHooks hooks;
        hooks.GetHelp = [this](const QString &topic) { helpTopics << topic; };
        hooks.PrintWindow = [this](QWidget *window, QPageLayout::Orientation orientation, const PrintStage &) {
            printedWindows << window;
            orientations << orientation;
            return printOutcome;
        };
        return hooks;
    }
    RecordingEditHooks(const RecordingEditHooks &) = delete;
    RecordingEditHooks &operator=(const RecordingEditHooks &) = delete;

    QStringList helpTopics;
    QList<QWidget *> printedWindows;
    QList<QPageLayout::Orientation> orientations;
    PrintOutcome printOutcome = PrintOutcome::Printed;
};

// Drives one dialog: open a row, type, pick, press.
class DialogDriver
{
public:
    explicit DialogDriver(TGroupPrm2 &dialog) : m_dialog(dialog) {}

    // Fills the page for row and shows the dialog (not modally, so the test goes on).
    void open(int row)
    {
        m_dialog.FillControls(row, false);
        m_dialog.show();
        // Focus changes (leaving the editor) reach only the active window.
        QApplication::setActiveWindow(&m_dialog);
    }

    QLineEdit *edit() const { return m_dialog.PrmEdit().EditBox; }
    QComboBox *combo() const { return m_dialog.PrmEdit().ComboBox; }
    QPushButton *button(const char *name) const
    {
        auto *found = m_dialog.findChild<QPushButton *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Pressed with the mouse: the click moves the focus like a user's would.
    void press(const char *name)
    {
        QPushButton *b = button(name);
        ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << name;
        b->setFocus(Qt::MouseFocusReason);
        b->click();
    }
    // Pressed by its keyboard shortcut: the focus stays where it is.
    void pressWithoutLeaving(const char *name)
    {
        QPushButton *b = button(name);
        ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << name;
        b->click();
    }
    // Selects all of the edit box and types text key by key, through its key filter.
    void type(const QString &text)
    {
        QLineEdit *e = edit();
        ASSERT_NE(e, nullptr);
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    void pressEnter()
    {
        ASSERT_NE(edit(), nullptr);
        QTest::keyClick(edit(), Qt::Key_Return);
    }
    // Selects the list item that carries value.
    void pick(int value)
    {
        QComboBox *box = combo();
        ASSERT_NE(box, nullptr);
        const int index = box->findData(value);
        ASSERT_GE(index, 0) << value;
        box->setFocus(Qt::MouseFocusReason);
        box->setCurrentIndex(index);
    }

private:
    TGroupPrm2 &m_dialog;
};

// The active value of a row.
inline Currency activeValue(int row)
{
    return GetParameterValue(Tables().ParameterTable, row, driveState().ControlModeColumn);
}

inline Currency columnValue(int row, int column)
{
    return GetParameterValue(Tables().ParameterTable, row, column);
}

} // namespace q740::test
