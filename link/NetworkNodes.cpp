/*
 * Turns drive node addresses and software version words into the texts of the node list, and reads
 * the node address back out of such a text. Version words come in three scales;
 * NodeSoftwareRevision brings them all to hundredths, which NodeSoftwareText prints.
 */
#include "link/NetworkNodes.h"

#include "foundation/KroShared.h"

#include <algorithm>

namespace q740 {

QString NodeLabel(int Address)
{
    // Three digits, zero-padded: address 7 gives "007".
    return QStringLiteral("%1").arg(Address, 3, 10, QLatin1Char('0'));
}

QString FormatSoftwareVersion(quint16 Version)
{
    // FormatFixedPoint takes value × 10000, so each case scales the whole number exactly.
    const FixedPoint version = Version;
    // Below 100 the word counts tenths: 45 gives 4.5. Up to 1000 it counts hundredths: 250 gives
    // 2.5. Above 1000 it counts thousandths: 1234 gives 1.234.
    if (Version < 100)
        return FormatFixedPoint(0, 2, false, version * 1000);
    if (Version <= 1000)
        return FormatFixedPoint(0, 2, false, version * 100);
    return FormatFixedPoint(0, 3, false, version * 10);
}

int NodeSoftwareRevision(quint16 Version)
{
    // Brings all three scales to hundredths: 45 becomes 450, 250 stays 250, and 1234 becomes 123,
    // the thousandth being dropped by integer division.
    if (Version < 100)
        return Version * 10;
    if (Version > 1000)
        return Version / 10;
    return Version;
}

QString NodeSoftwareText(int Revision)
{
    // The revision counts hundredths: 450 is the value 4.5.
    return FormatFixedPoint(0, 2, false, FixedPoint(Revision) * 100);
}

bool NodeTextContains(const QString &Needle, const QString &Text)
{
    return Text.contains(Needle, Qt::CaseInsensitive);
}

QString NodeItemText(int Address, const QString &ModelText)
{
    return NodeLabel(Address) + QStringLiteral(" Q740: ") + ModelText;
}

QString NodeSoftwareItemText(int Address, int Revision)
{
    return NodeLabel(Address) + QStringLiteral(": Software: ") + NodeSoftwareText(Revision);
}

QStringList NodeCommandItemTexts(int Address, int Revision)
{
    const QString label = NodeLabel(Address);
    return {label + QStringLiteral(": Parameters"), label + QStringLiteral(": Monitor Panel"),
            label + QStringLiteral(": Trend Recorder"), label + QStringLiteral(": Diagnostics"),
            NodeSoftwareItemText(Address, Revision)};
}

int NodeOfItemText(const QString &Text)
{
    // Of the command texts only the software one carries a marker, so "007: Parameters" gives -1.
    if (!NodeTextContains(QStringLiteral(" Q740"), Text) && !NodeTextContains(QStringLiteral(": Software: "), Text))
        return -1;
    // Only three plain digits make a node number; a text that merely contains the marker gives none.
    const QString head = Text.left(3);
    if (head.size() != 3 || !std::all_of(head.begin(), head.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return -1;
    const int node = head.toInt();
    // Three digits outside the node address range give -1 as well.
    return node >= kFirstNodeAddress && node <= kLastNodeAddress ? node : -1;
}

int ClampNodesToScan(int Nodes)
{
    return std::clamp(Nodes, kFirstNodeAddress, kLastNodeAddress);
}

} // namespace q740
