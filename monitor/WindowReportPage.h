#pragma once

// What the monitor report and the status report share on their page: the Letter page with its
// footer (page count and program notice), and the heading with the title, the print date and
// time, the project, the user, the state memo and the project information.

#include "platform/report/ReportDocument.h"

#include <QList>
#include <QRectF>
#include <QString>

namespace q740 {

class WindowReportPage
{
public:
    // One Letter page (215.9 × 279.4 mm, margins 10 mm) named name, with the page footer.
    static ReportDocument letter(const QString &name);
    // A text item in the page's font (bold when asked).
    static ReportItem text(const QString &name, const QRectF &frameMm, const QString &content = {}, bool bold = false);
    // The heading between left and right, its title's top at top (mm in the band): the title, the
    // date and time, a line, "Project:" and "User:" with their memos, the state memo
    // "ONLINE_Label", "Information" with the memo "UserInfo". Returns where it ends.
    static double addHeading(QList<ReportItem> &items, const QString &title, double left, double right, double top);
};

} // namespace q740
