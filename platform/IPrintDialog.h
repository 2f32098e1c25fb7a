#pragma once

class QPrinter;
class QWidget;

namespace q740 {

// The print dialog as a service beside the prompts: the program shows the system's dialog, tests
// answer it from a script, so printing is tested without a print system.
class IPrintDialog
{
public:
    virtual ~IPrintDialog() = default;
    // Lets the user choose the printer and its settings; false when cancelled.
    virtual bool choosePrinter(QPrinter &printer, QWidget *parent) = 0;
};

} // namespace q740
