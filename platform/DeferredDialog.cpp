#include "platform/DeferredDialog.h"

namespace q740 {

void DeferredDialog::ensureBuilt()
{
    if (m_built)
        return;
    m_built = true;
    buildContents();
}

void DeferredDialog::setVisible(bool visible)
{
    // show(), open() and exec() all come here before the window's show event.
    if (visible)
        ensureBuilt();
    QDialog::setVisible(visible);
}

} // namespace q740
