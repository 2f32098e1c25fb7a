/*
 * Searches the text operations of the laid-out pages. texts lists the texts of one page, and find
 * walks the text operations of all pages in order, starting just after the previous match.
 */
#include "platform/report/LaidOutReport.h"

namespace q740 {

QStringList LaidOutPage::texts() const
{
    QStringList list;
    for (const DrawOp &op : ops)
        if (op.kind == DrawKind::Text && !op.spans.isEmpty())
            list << op.plainText();
    return list;
}

ReportMatch LaidOutReport::find(const QString &needle, const ReportMatch &after, Qt::CaseSensitivity cs) const
{
    if (needle.isEmpty() || pages.isEmpty())
        return {};
    // Flatten (page, op) into one sequence position so the search can wrap round once.
    QList<std::pair<int, int>> order;
    for (int p = 0; p < pages.size(); ++p)
        for (int o = 0; o < pages[p].ops.size(); ++o)
            if (pages[p].ops[o].kind == DrawKind::Text)
                order.append({p, o});
    if (order.isEmpty())
        return {};
    qsizetype start = 0;
    if (after.isValid()) {
        const qsizetype at = order.indexOf(std::pair<int, int>{after.page, after.op});
        // If the previous match is no longer among the text ops, the search restarts at the first
        // one.
        start = at < 0 ? 0 : at + 1;
    }
    for (qsizetype k = 0; k < order.size(); ++k) {
        // With 3 text ops and the previous match at index 2, start is 3 and the first check wraps
        // to index 0; a sole match is found again.
        const auto [p, o] = order[(start + k) % order.size()];
        if (pages[p].ops[o].plainText().contains(needle, cs))
            return {p, o};
    }
    return {};
}

} // namespace q740
