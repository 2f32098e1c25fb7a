/*
 * Builds small tab-separated table texts for the reader tests and feeds them to a TableDataReader.
 * fileName and header give each FileKind a fixed file name and column line. file joins that header
 * with fixture lines written with '|' between fields. read sends the text to the reader method for
 * that kind. The base* functions return valid lines that tests can use as they are or extend. The
 * resolver tests read such texts, call finish on the reader and then take its data.
 */
#include "TableFixtures.h"

namespace q740::fixtures {

// Parameter rows and variants both use group 00 names, which matches the group 0 that read passes
// for them. The empty fallback is reached only for a value outside the enum.
QString fileName(FileKind kind)
{
    switch (kind) {
    case FileKind::Rows: return QStringLiteral("parameters/group00.tsv");
    case FileKind::Variants: return QStringLiteral("parameters/group00-variants.tsv");
    case FileKind::Lists: return QStringLiteral("parameter_lists.tsv");
    case FileKind::MonitorSignals: return QStringLiteral("monitor_signals.tsv");
    case FileKind::MonitorGroups: return QStringLiteral("monitor_groups.tsv");
    case FileKind::MonitorLists: return QStringLiteral("monitor_lists.tsv");
    case FileKind::Versions: return QStringLiteral("software_versions.tsv");
    case FileKind::Models: return QStringLiteral("drive_models.tsv");
    case FileKind::ModelValues: return QStringLiteral("model_values.tsv");
    }
    return QString();
}

// The header becomes the first line of every generated file, so each fixture line must list its
// '|' fields in this column order. For example, a Variants line "00-04|max|5|13|3" fills id,
// field, from, to and value.
QByteArray header(FileKind kind)
{
    switch (kind) {
    case FileKind::Rows:
        return "id\tregister\tedit\tlist\ttitle\tunit\tdefault\tmin\tmax\tdivisor\tflags\tversions\tbinding\tchosen";
    case FileKind::Variants: return "id\tfield\tfrom\tto\tvalue";
    case FileKind::Lists: return "list\tvalue\ttext\tfrom\tto";
    case FileKind::MonitorSignals:
        return "row\tregister\ttitle\tunit\tidentities\tlist\toperation\tvalue1\tvalue2\tprecision\tmin\tmax\tdivisor\t"
               "mask\tdemo_base\tdemo_spread\tadvances\tmonitor_only\tsave_id\tlegacy_index";
    case FileKind::MonitorGroups: return "group\tfirst_register\tfirst_row\tlast_row";
    case FileKind::MonitorLists: return "list\tvalue\ttext\text";
    case FileKind::Versions: return "index\tflash_no\tname\tdisplay\tnumber";
    case FileKind::Models: return "index\tcode\ttext\tvoltage_class\tsize_class";
    case FileKind::ModelValues: return "table\tused_for\tvalues";
    }
    return QByteArray();
}

QByteArray file(FileKind kind, const QStringList &lines)
{
    // The header has no line end of its own, so one is added before the first row.
    QByteArray text = header(kind) + '\n';
    // The line is taken by value, so replace edits a copy and the caller's list stays unchanged.
    // Every '|' becomes a tab, so no field can hold a literal '|'. An empty field such as the "||"
    // in a row stays an empty column, and "a|b" becomes "a\tb\n".
    for (QString line : lines)
        text += line.replace(QLatin1Char('|'), QLatin1Char('\t')).toUtf8() + '\n';
    return text;
}

bool read(TableDataReader &reader, FileKind kind, const QByteArray &text)
{
    const QString name = fileName(kind);
    switch (kind) {
    // Only the two parameter kinds take a group number, and both pass 0.
    case FileKind::Rows: return reader.readParameterRows(name, text, 0);
    case FileKind::Variants: return reader.readParameterVariants(name, text, 0);
    case FileKind::Lists: return reader.readParameterLists(name, text);
    case FileKind::MonitorSignals: return reader.readMonitorSignals(name, text);
    case FileKind::MonitorGroups: return reader.readMonitorGroups(name, text);
    case FileKind::MonitorLists: return reader.readMonitorLists(name, text);
    case FileKind::Versions: return reader.readSoftwareVersions(name, text);
    case FileKind::Models: return reader.readDriveModels(name, text);
    case FileKind::ModelValues: return reader.readModelValues(name, text);
    }
    return false;
}

// Convenience overload: it builds the file from '|' lines first, so callers never write tabs or
// the header themselves.
bool read(TableDataReader &reader, FileKind kind, const QStringList &lines)
{
    return read(reader, kind, file(kind, lines));
}

// The third row uses "@0" as its default, which names a model table. baseModelValues supplies
// table 0 for it.
QStringList baseRows()
{
    return {
        QStringLiteral("00-04|0x0004|1|pliLangSelection|Language Selection||0|0|2|1|-|all|-|-"),
        QStringLiteral("00-08|0x0008|0|-|Communication Freq. Command|Hz|0|0|400|100|-|all|-|-"),
        QStringLiteral("00-14|0x000E|0|-|Acceleration Time 1|sec.|@0|0.1|6000|10|R|all|deiAccelerationTime1|-"),
    };
}

QStringList baseModelValues()
{
    // Model table 0 maps model index ranges to values, separated by ';'. For example, models 8 to
    // 10 take 15 and models 30 to 41 take 20.
    return {QStringLiteral("0|00-14 default|1 to 7: 10; 8 to 10: 15; 11 to 18: 20; 19 to 26: 10; 27 to 29: 15; 30 to 41: 20")};
}

// The "Reserved" item has from 5, so it belongs to the list only from software index 5 on. The
// other three items cover indexes 0 to 13.
QStringList baseLists()
{
    return {
        QStringLiteral("pliLangSelection|0|English|0|13"),
        QStringLiteral("pliLangSelection|1|Simplified Chinese|0|13"),
        QStringLiteral("pliLangSelection|2|Traditional Chinese|0|13"),
        QStringLiteral("pliLangSelection|3|Reserved|5|13"),
    };
}

// Value cells here mix plain numbers, a model-table reference "@0" and the name "Max_Freq". Fields
// left unused are written as "-" or as empty.
QStringList baseMonitorSignals()
{
    return {
        QStringLiteral("1|0x003E|NOT USED||-|-|-|-|-|-|0|1|1|0x0000|0|0|no|no|NotUsd|0"),
        QStringLiteral("2|0x0D00|Drive Model||deiDriveModel|-|aooDivideThenMultiply|1|1|0|0|65535|1|0xFFFF|1|0|yes|yes|-|-"),
        QStringLiteral("3|0x0D01|Software Version||deiSoftwareVersion|-|aooDivideThenMultiply|1|1|0|0|65535|1|0xFFFF|0|0|yes|yes|-|-"),
        QStringLiteral("4|0x0D08|Reset Parameter||deiResetParameter|oliResetParameter|aooDivideThenMultiply|1|1|0|0|8|1|0xFFFF|0|0|yes|yes|-|-"),
        QStringLiteral("5|0x0C12|Output Current|A|deiDemoMode3,deiOutputCurrent|-|aooDivideThenMultiply|10|1|1|0|@0|1|0xFFFF|65535|5|yes|no|OtpCur|3"),
        QStringLiteral("6|0x0C13|Output Frequency|Hz|deiDemoMode1,PidOut_Addr|-|aooDivideThenMultiply|100|1|2|0|Max_Freq|1|0xFFFF|1.1|5|yes|no|OtpFrq|2"),
    };
}

// Each group's first register equals the register of its first row. For example, group 3 starts at
// 0x0C12, which is signal row 5, and ends at row 6.
QStringList baseMonitorGroups()
{
    return {
        QStringLiteral("1|0x0D00|2|3"),
        QStringLiteral("2|0x0D08|4|4"),
        QStringLiteral("3|0x0C12|5|6"),
    };
}

} // namespace q740::fixtures
