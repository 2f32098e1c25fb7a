/*
 * Shows a report output's progress in a window-modal, cancellable QProgressDialog that appears
 * only after 300 ms. begin replaces any progress still running, advance pumps events and reports a
 * cancel, and end closes and deletes the window.
 */
#include "platform/report/ReportProgressDialog.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace q740 {

ReportProgressDialog::ReportProgressDialog(QWidget *parent) : m_parent(parent) {}

ReportProgressDialog::~ReportProgressDialog()
{
    end();
}

void ReportProgressDialog::begin(const QString &label, int steps)
{
    end();
    m_dialog = new QProgressDialog(label, QStringLiteral("Cancel"), 0, steps, m_parent);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(300);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setValue(0);
}

bool ReportProgressDialog::advance(int done)
{
    if (!m_dialog)
        return true;
    m_dialog->setValue(done);
    QCoreApplication::processEvents();
    // What ran meanwhile may have ended this progress (another output of the window began).
    return !m_dialog || !m_dialog->wasCanceled();
}

void ReportProgressDialog::end()
{
    if (m_dialog) {
        m_dialog->close();
        // The QPointer turns null with this delete, so the destructor or a later begin that calls
        // end again finds nothing to close.
        delete m_dialog;
    }
}

} // namespace q740
