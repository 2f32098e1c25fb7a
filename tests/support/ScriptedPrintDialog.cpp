/*
 * Plays out a script of print dialog answers, one answer per dialog shown; answers left over or
 * dialogs beyond the script fail the test.
 */
#include "support/ScriptedPrintDialog.h"

#include <gtest/gtest.h>

namespace q740::test {

ScriptedPrintDialog::~ScriptedPrintDialog()
{
    if (!m_answers.isEmpty())
        ADD_FAILURE() << m_answers.size() << " expected print dialog(s) never shown";
}

bool ScriptedPrintDialog::choosePrinter(QPrinter &printer, QWidget *)
{
    ++m_shown;
    if (m_answers.isEmpty()) {
        // After cancelAnyOther, dialogs beyond the script are refused quietly.
        if (m_cancelOthers)
            return false;
        ADD_FAILURE() << "unexpected print dialog";
        return false;
    }
    const bool accept = m_answers.takeFirst();
    if (accept && onAccept)
        onAccept(printer);
    return accept;
}

} // namespace q740::test
