/*
 * Passes a help topic to the GetHelp hook when one is set.
 */
#include "app/editdialog/EditDialogHooks.h"

namespace q740 {

void EditDialogHooks::getHelp(const QString &topic) const
{
    if (GetHelp)
        GetHelp(topic);
}

} // namespace q740
