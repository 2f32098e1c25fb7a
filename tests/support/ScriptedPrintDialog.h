#pragma once

#include "platform/IPrintDialog.h"

#include <QList>
#include <functional>

namespace q740::test {

// Answers print dialogs from a script: accept or cancel, in order. A dialog nobody expected is
// cancelled and fails the test.
class ScriptedPrintDialog : public IPrintDialog
{
public:
    ~ScriptedPrintDialog() override;

    ScriptedPrintDialog &expectAccept() { m_answers.append(true); return *this; }
    ScriptedPrintDialog &expectCancel() { m_answers.append(false); return *this; }
    // Every dialog beyond the script is cancelled without failing: for tests whose subject is
    // not printing (a whole program run that may reach a print command).
    ScriptedPrintDialog &cancelAnyOther() { m_cancelOthers = true; return *this; }

    bool choosePrinter(QPrinter &printer, QWidget *parent) override;

    // Runs on the printer of every accepted dialog (as if the user had changed a setting).
    std::function<void(QPrinter &)> onAccept;
    int shown() const { return m_shown; }

private:
    QList<bool> m_answers;
    bool m_cancelOthers = false;
    int m_shown = 0;
};

} // namespace q740::test
