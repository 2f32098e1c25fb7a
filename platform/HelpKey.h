#pragma once

class QAbstractButton;

namespace q740 {

// F1 in the button's window does what a click on its Help button does, while the button can be
// clicked (shown and enabled).
void bindHelpKey(QAbstractButton *helpButton);

} // namespace q740
