// Reads a table data folder with the strict reader and checks it as every selection would build
// it. Run as a build step on the data files the program compiles in, so that a table the program
// could not build soundly never becomes a program: each fault is printed as "file:line: reason"
// (compilers' form, so editors jump to it) and the status is 1.

#include "model/tables/BuiltInTableData.h"
#include "model/tables/TableConsistencyCheck.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using namespace q740;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("q740-table-check"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Checks the table data files of a folder."));
    parser.addHelpOption();
    const QCommandLineOption prefixOption(QStringLiteral("prefix"),
                                          QStringLiteral("Text put before each file name in the messages."),
                                          QStringLiteral("text"));
    const QCommandLineOption stampOption(QStringLiteral("stamp"),
                                         QStringLiteral("File written when the tables are sound."),
                                         QStringLiteral("file"));
    parser.addOptions({prefixOption, stampOption});
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The table data folder."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        std::fprintf(stderr, "q740-table-check: one data folder expected\n\n%s", qPrintable(parser.helpText()));
        return 2;
    }

    const TableErrors errors = BuiltInTableData::loadChecked(parser.positionalArguments().first());
    const QString prefix = parser.value(prefixOption);
    for (TableError fault : errors) {
        fault.file.prepend(prefix);
        std::fprintf(stderr, "%s\n", qPrintable(fault.text()));
    }
    if (!errors.isEmpty())
        return 1;
    if (parser.isSet(stampOption)) {
        QFile stamp(parser.value(stampOption));
        if (!stamp.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "q740-table-check: cannot write %s\n", qPrintable(stamp.fileName()));
            return 1;
        }
        stamp.write("tables checked\n");
    }
    return 0;
}
