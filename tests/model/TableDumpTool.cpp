// q740-table-dump: builds the tables for one software-version index and model code and prints
// them as tab-separated text, one line per row, so that builds can be compared with diff and
// checked against the drive family's documents.
//
//   q740-table-dump [--version N] [--model CODE] [--monitor] [--items]
//
// Parameter columns: id, register, title, unit, kind, default, min, max, divisor, chosen (the value
// cells the data marks as chosen), flags (R run-time, M monitor only, K model-dependent,
// V voltage-dependent, A advanced), exists (in the selected software version), items.
// --monitor prints the monitor-signal table instead; --items adds one line per list item after
// each row ("  item", value, text).

#include "model/ModelEvents.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuilder.h"
#include "model/TableDefinitionData.h"
#include "model/TableEnumNames.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VersionDefinitions.h"
#include "platform/IPrompt.h"
#include "model/tables/TableCells.h"

#include "model/tables/BuiltInTableData.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// A fault in the tables is printed, as the tool's other output goes.
class PrintingPrompt : public q740::IPrompt
{
public:
    // Writes the prompt's text to standard error and answers Ok at once, so a fault met while
    // building the tables is reported without waiting for a user; the two file dialogs below
    // return an empty name, so nothing is opened or saved.
    q740::PromptButton askNow(const q740::PromptRequest &request) override
    {
        std::fprintf(stderr, "q740-table-dump: %s\n", qPrintable(request.text));
        return q740::PromptButton::Ok;
    }
    QString openFileNameNow(const q740::FileDialogRequest &) override { return {}; }
    QString saveFileNameNow(const q740::FileDialogRequest &) override { return {}; }
};

// Formats the value's raw form with the table cells' fixed-point formatter, so the printed numbers
// read the same way as the built tables.
QString number(Currency value)
{
    return q740::TableCells::formatFixed(value.raw());
}

// Pads the value to four hex digits and upper-cases only those digits, so 0x2a3f prints as
// "0x2A3F" and 10 as "0x000A"; the "0x" prefix stays lower case.
QString hexWord(quint16 value)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

// List kinds add the name of their list; an edit type with no case here prints as "edit-" and its
// number, so an unnamed kind still shows up in a diff.
QString kindText(const PRM_REC &record)
{
    switch (record.EDIT_TYPE) {
    case PrmEditType::Number: return QStringLiteral("number");
    case PrmEditType::List: return QStringLiteral("list ") + q740::PrmListIdName(record.PrmListId);
    case PrmEditType::PumpPressure: return QStringLiteral("pump-pressure");
    case PrmEditType::AlternationTime: return QStringLiteral("alternation-time");
    case PrmEditType::PumpUnits: return QStringLiteral("pressure-setting");
    case PrmEditType::Minutes: return QStringLiteral("time-of-day");
    case PrmEditType::Date: return QStringLiteral("date");
    default: return QStringLiteral("edit-%1").arg(record.EDIT_TYPE);
    }
}

// Names come out in a fixed order, so a cell set holding Maximum and Default prints "default,max";
// an empty set prints "-".
QString chosenText(q740::ChosenCells cells)
{
    QStringList names;
    if (cells & q740::ChosenCell::Default)
        names << QStringLiteral("default");
    if (cells & q740::ChosenCell::Minimum)
        names << QStringLiteral("min");
    if (cells & q740::ChosenCell::Maximum)
        names << QStringLiteral("max");
    if (cells & q740::ChosenCell::Divisor)
        names << QStringLiteral("divisor");
    return names.isEmpty() ? QStringLiteral("-") : names.join(QLatin1Char(','));
}

// Letters come out in the fixed order R, M, K, V, A, so a running, monitor-only row prints "RM";
// ADVANCED counts only when above zero, and a row with no flag prints "-".
QString flagText(const PRM_REC &record)
{
    QString flags;
    if (record.RUNNING)
        flags += QLatin1Char('R');
    if (record.MONITOR_ONLY)
        flags += QLatin1Char('M');
    if (record.KVA_TOTAL)
        flags += QLatin1Char('K');
    if (record.KVA_VOLTAGE)
        flags += QLatin1Char('V');
    if (record.ADVANCED > 0)
        flags += QLatin1Char('A');
    return flags.isEmpty() ? QStringLiteral("-") : flags;
}

// Prints items 0 to TOTAL-1 from the value and text arrays; a TOTAL of zero or less prints
// nothing.
void printItems(QTextStream &out, const DESC_REC &items)
{
    for (int i = 0; i < items.TOTAL; ++i)
        out << "  item\t" << items.TRVALUE[size_t(i)] << '\t' << items.STRARRAY[size_t(i)] << '\n';
}

// Walks the built parameter table and pairs each row with its definition by parameter id; only the
// chosen column needs the definition, and it prints "?" when no definition data is loaded or no
// definition has that id.
void dumpParameters(QTextStream &out, bool withItems)
{
    const std::shared_ptr<const q740::TableData> data = q740::TableDefinitionData();
    const PrmTable &table = Tables().ParameterTable;
    const int version = driveState().SoftwareVersionIndex;
    out << "id\tregister\ttitle\tunit\tkind\tdefault\tmin\tmax\tdivisor\tchosen\tflags\texists\titems\n";
    // Table rows are numbered from 1 to count, and a row that comes back null is skipped.
    for (int row = 1; row <= table.count(); ++row) {
        const PRM_REC *record = table.row(row);
        if (!record)
            continue;
        const q740::ParameterRow *source = data ? data->parameter(record->PARAMETER_ID) : nullptr;
        // The selected version's bit in FLASHNO_INDEX decides the exists column; an index outside
        // 0 to 255 prints "no" without testing the bits.
        const bool exists = version >= 0 && version <= 255 && record->FLASHNO_INDEX.test(size_t(version));
        // The default comes from the default value column, while min, max and divisor come from
        // the row's range record; the last column is the item count, and the items themselves
        // follow only with --items.
        out << record->PARAMETER_ID << '\t' << hexWord(record->PRMADDR) << '\t' << record->Title << '\t'
            << GetRangeUnit(record->Range_Step) << '\t' << kindText(*record) << '\t'
            << number(record->Value_Index[kDefaultColumn]) << '\t'
            << number(GetRangeValue(record->Range_Step, rkMinimum)) << '\t'
            << number(GetRangeValue(record->Range_Step, rkMaximum)) << '\t'
            << number(GetRangeValue(record->Range_Step, rkDivisor)) << '\t'
            << (source ? chosenText(source->chosen) : QStringLiteral("?")) << '\t' << flagText(*record) << '\t'
            << (exists ? "yes" : "no") << '\t' << record->ValueSTR.TOTAL << '\n';
        if (withItems)
            printItems(out, record->ValueSTR);
    }
}

// An advanced range end that refers to a dependency index prints that index's name; the stored
// number is printed only when the index is deiNone.
QString rangeEndText(const TAdvancedOscValue &value)
{
    if (value.Index.Index != deiNone)
        return q740::DependencyIndexName(value.Index.Index);
    return number(value.Value);
}

void dumpSignals(QTextStream &out, bool withItems)
{
    const TableState &tables = Tables();
    const PrmTable &table = tables.MonitorTable;
    out << "row\tregister\ttitle\tunit\tidentities\tlist\toperation\tprecision\tmin\tmax\tdemo_base\tdemo_spread"
           "\tmonitor_only\tsave_id\tlegacy_index\tgroup\titems\n";
    for (int row = 1; row <= table.count(); ++row) {
        const PRM_REC *record = table.row(row);
        if (!record)
            continue;
        // Every dependency identity from deiAbnormalState to PidOut_Addr whose map entry points at
        // this row is listed, so a row bound to several identities shows them all, comma-joined.
        QStringList identities;
        for (int index = deiAbnormalState; index <= PidOut_Addr; ++index)
            if (tables.DependencyMap[size_t(index)] == row)
                identities << q740::DependencyIndexName(TDependencyIndex(index));
        // Groups are tried from 1 up, and a row inside several groups' row ranges gets the last
        // one that matches; 0 means the row lies in no group.
        int group = 0;
        for (int g = 1; g <= kMonitorGroupCount; ++g)
            if (row >= tables.MonitorGroups[size_t(g)].FirstRow && row <= tables.MonitorGroups[size_t(g)].LastRow)
                group = g;
        // Advanced signals print their operation, precision and range ends from the advanced
        // records; other rows print "-" for operation and precision and take min and max from the
        // range record.
        const bool advanced = record->EDIT_TYPE == SignalEditType::Advanced;
        const TAdvancedOscOperations &operations = record->AdvancedOscOperations;
        out << row << '\t' << hexWord(record->PRMADDR) << '\t' << record->Title << '\t'
            << GetRangeUnit(record->Range_Step) << '\t'
            << (identities.isEmpty() ? QStringLiteral("-") : identities.join(QLatin1Char(','))) << '\t'
            << q740::OscListIdName(record->OscListId) << '\t'
            << (advanced ? q740::AdvancedOscOrderName(operations.Order) + QLatin1Char(' ')
                               + number(operations.Value1.Value) + QLatin1Char(' ') + number(operations.Value2.Value)
                         : QStringLiteral("-"))
            << '\t' << (advanced ? number(record->AdvancedOscPrecision.Value) : QStringLiteral("-")) << '\t'
            << (advanced ? rangeEndText(record->AdvancedOscRange.Minimum)
                         : number(GetRangeValue(record->Range_Step, rkMinimum)))
            << '\t'
            << (advanced ? rangeEndText(record->AdvancedOscRange.Maximum)
                         : number(GetRangeValue(record->Range_Step, rkMaximum)))
            << '\t' << number(record->DemoModeBase) << '\t' << record->DemoModeRange << '\t'
            << (record->MONITOR_ONLY ? "yes" : "no") << '\t'
            << (record->SaveId.isEmpty() ? QStringLiteral("-") : record->SaveId) << '\t' << record->LegacyIndex << '\t'
            << group << '\t' << record->ValueSTR.TOTAL << '\n';
        if (withItems)
            printItems(out, record->ValueSTR);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("q740-table-dump"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prints the built tables of one selection as TSV."));
    parser.addHelpOption();
    const QCommandLineOption versionOption(QStringLiteral("version"),
                                           QStringLiteral("Software-version index of a built-in version (0 to 13; default 0)."),
                                           QStringLiteral("index"), QStringLiteral("0"));
    const QCommandLineOption modelOption(QStringLiteral("model"), QStringLiteral("Drive model code (default 1)."),
                                         QStringLiteral("code"), QStringLiteral("1"));
    const QCommandLineOption monitorOption(QStringLiteral("monitor"), QStringLiteral("Print the monitor-signal table."));
    const QCommandLineOption itemsOption(QStringLiteral("items"), QStringLiteral("Print the list items of each row."));
    parser.addOptions({versionOption, modelOption, monitorOption, itemsOption});
    parser.process(app);

    // Every wrong invocation prints its reason and the help text to standard error and exits with
    // 2, apart from table faults and failed builds, which exit with 1.
    const auto usage = [&parser](const char *reason) {
        std::fprintf(stderr, "q740-table-dump: %s\n\n%s", reason, qPrintable(parser.helpText()));
        return 2;
    };
    if (!parser.positionalArguments().isEmpty())
        return usage("takes no arguments besides its options");
    bool versionOk = false;
    bool modelOk = false;
    // The version is parsed here but checked only after InitializeTableBuilder, because its valid
    // range comes from Tables().FlashVersionCount.
    const int version = parser.value(versionOption).toInt(&versionOk);
    const int model = parser.value(modelOption).toInt(&modelOk);
    if (!modelOk)
        return usage("--model takes a whole number");

    // The tables are printed only when every selection builds them soundly; the faults are named
    // by their source files, as the build's check names them.
    const q740::TableErrors faults = q740::BuiltInTableData::loadChecked();
    // Each fault is printed with the "model/data/" prefix, and any fault ends the run before a
    // single table is built.
    for (const q740::TableError &fault : faults)
        std::fprintf(stderr, "model/data/%s\n", qPrintable(fault.text()));
    if (!faults.isEmpty())
        return 1;

    // If the state events ask to exit, a message is printed and the process ends at once with the
    // given exit code.
    StateEvents().setExitHandler([](int exitCode) {
        std::fprintf(stderr, "q740-table-dump: the built-in tables have a fault\n");
        std::exit(exitCode);
    });
    // The same prompt is passed to both InitializeTableBuilder and BuildAllTables, so it must live
    // until the build is done.
    PrintingPrompt prompt;
    if (!InitializeTableBuilder(prompt))
        return 1;
    // Only the built-in versions have tables to print; an index past them would print the rows of
    // no version at all.
    if (!versionOk || version < 0 || version >= Tables().FlashVersionCount) {
        // With FlashVersionCount at 14, the message reads "from 0 to 13"; the local 8-bit bytes
        // are kept in a named variable so that constData stays valid while usage runs.
        const QByteArray reason = QStringLiteral("--version takes a software-version index from 0 to %1")
                                      .arg(Tables().FlashVersionCount - 1).toLocal8Bit();
        return usage(reason.constData());
    }
    DriveState &drive = driveState();
    drive.SoftwareVersionIndex = version;
    // The flash number is set only for an index below kMaxFlashVersions that has a version entry;
    // otherwise SelectedFlashNo keeps its previous value.
    if (version < kMaxFlashVersions && Tables().FlashVersionTable[size_t(version)])
        drive.SelectedFlashNo = quint16(Tables().FlashVersionTable[size_t(version)]->FlashNum);
    drive.DriveModelCode = model;
    drive.DriveModelIndex = FindModelIndex(model, 1) - 1;
    // A zero from FindModelIndex(model, 0) only triggers a warning; the run goes on and builds
    // with the model index already stored.
    if (FindModelIndex(model, 0) == 0)
        std::fprintf(stderr, "q740-table-dump: model code %d holds no model; the values of model index 1 apply\n", model);
    if (!BuildAllTables(1, prompt))
        return 1;

    QTextStream out(stdout);
    // The output is written as UTF-8, so titles print the same whatever the system locale.
    out.setEncoding(QStringConverter::Utf8);
    // Each run prints one table only, and --items adds the list items to whichever table is
    // chosen.
    if (parser.isSet(monitorOption))
        dumpSignals(out, parser.isSet(itemsOption));
    else
        dumpParameters(out, parser.isSet(itemsOption));
    return 0;
}
