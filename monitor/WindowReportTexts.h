#pragma once

// What tells one monitoring window's report commands from another's: the name its files take and
// the texts of its buttons and "Export / E-Mail" page. Each report gives its own record.

#include <QString>

namespace q740 {

struct WindowReportTexts
{
    QString proposedName; // the exports' proposed name and the mail attachment's, without suffix
    QString previewHint;  // the preview button's hint
    QString printHint;    // the print button's hint
    QString exportHint;   // above the export buttons
    QString mailHint;     // beside the e-mail button
    QString mailOpening;  // the mail status while the mail program opens
    // The page has the recipient, subject and message, and the mail takes them; without, the
    // mail carries the attachment only.
    bool mailFields = true;
};

} // namespace q740
