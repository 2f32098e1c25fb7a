#pragma once

#include "platform/IPrintDialog.h"

namespace q740 {

// The running program's print dialog: the system's, over the given window.
class QtPrintDialog : public IPrintDialog
{
public:
    bool choosePrinter(QPrinter &printer, QWidget *parent) override;
};

} // namespace q740
