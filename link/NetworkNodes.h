#pragma once

// Texts and numbers of the nodes of a multi-drop network, shared by the network scan, the network
// tree window and the main window's tree combo: the three-digit node label, the software version
// as the drive reports it and as the node table keeps it (× 100), and the node number an item
// text stands for.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace q740 {

inline constexpr int kFirstNodeAddress = 1;
inline constexpr int kLastNodeAddress = 254;

// The text of the root of every network tree.
inline constexpr const char *kNetworkRootText = "Q740 Network";

// The address as three digits with leading zeros: 5 gives "005".
QString NodeLabel(int Address);

// The drive's software number as a version text in the system's number format: below 100 divided
// by 10 with two decimals (15: "1.50"), from 100 to 1000 divided by 100 with two decimals
// (150: "1.50"), above 1000 divided by 1000 with three decimals (1050: "1.050").
QString FormatSoftwareVersion(quint16 Version);

// The software number a drive reported, as the node table keeps it (version × 100): numbers
// below 100 are tenths (15 becomes 150), numbers above 1000 thousandths (1050 becomes 105, whole
// division), others stay.
int NodeSoftwareRevision(quint16 Version);

// A node table revision (version × 100) with two decimals in the system's number format.
QString NodeSoftwareText(int Revision);

// Text contains Needle, without regard to case.
bool NodeTextContains(const QString &Needle, const QString &Text);

// The tree item of a node: "005 Q740: 1HP / 0.75kW 230V".
QString NodeItemText(int Address, const QString &ModelText);
// Its software line: "005: Software: 1.50".
QString NodeSoftwareItemText(int Address, int Revision);
// The five items under a node in the main window's tree combo: its parameters, monitor panel,
// trend recorder and diagnostics, and its software line.
QStringList NodeCommandItemTexts(int Address, int Revision);

// The node an item text of a network tree stands for: the number of its first three characters
// when the text is a node item (" Q740") or a software line (": Software: ") and that number is a
// drive address; -1 otherwise (the root, a command item, any other text).
int NodeOfItemText(const QString &Text);

// The number of addresses a scan asks, limited to 1..254.
int ClampNodesToScan(int Nodes);

} // namespace q740
