#pragma once

// Strict reader of the built-in table files. Each read call parses one file's text into the
// TableData it accumulates; every malformed line is recorded as "file:line: reason" and left out,
// so one pass reports all faults of a file. finish() then checks what spans files: per-model
// references, monitor lists and groups against the signals, and the fixed counts.
//
// Parameter files must be read in group order, each rows file before its variants file.

#include "model/tables/TableData.h"
#include "model/tables/TableError.h"

#include <QByteArray>
#include <QString>

namespace q740 {

class TableDataReader
{
public:
    // Each returns false when the file had at least one fault. `file` names the file in messages.
    bool readParameterRows(const QString &file, const QByteArray &text, int group);
    bool readParameterVariants(const QString &file, const QByteArray &text, int group);
    bool readParameterLists(const QString &file, const QByteArray &text);
    bool readMonitorSignals(const QString &file, const QByteArray &text);
    bool readMonitorGroups(const QString &file, const QByteArray &text);
    bool readMonitorLists(const QString &file, const QByteArray &text);
    bool readSoftwareVersions(const QString &file, const QByteArray &text);
    bool readDriveModels(const QString &file, const QByteArray &text);
    bool readModelValues(const QString &file, const QByteArray &text);

    // Checks between the files read so far; false when any fault was found (now or before).
    bool finish();

    // Records a fault found outside the reader (e.g. a missing resource).
    void addError(const QString &file, int line, const QString &reason);

    const TableData &data() const { return m_data; }
    TableData takeData() { return std::move(m_data); }
    const TableErrors &errors() const { return m_errors; }

private:
    enum class Kind { ParameterRows, ParameterLists, MonitorSignals, MonitorGroups, MonitorLists, SoftwareVersions,
                      DriveModels, ModelValues };

    struct Line
    {
        int number = 0;
        QStringList cells;
    };

    // Splits a file into its data lines after checking encoding, line ends, the header and the
    // column count; faulty lines are recorded and left out.
    QList<Line> split(const QString &file, const QByteArray &text, const QStringList &header);
    // Splits a file and hands each data line to parseAndKeep(line, reason), which keeps what it
    // read or says why it cannot (the line is then recorded as faulty); false when any fault was
    // found in the file.
    template <typename ParseAndKeep>
    bool readLines(const QString &file, const QByteArray &text, const QStringList &header, ParseAndKeep parseAndKeep);
    bool lineFault(const QString &file, int line, const QString &reason);
    void checkModelTableReference(const SourceRef &source, const ValueCell &cell, const QString &column);
    void checkMonitorGroups();
    void checkCount(Kind kind, const QString &what, qsizetype count, qsizetype expected);

    bool parseParameterRow(const QString &file, const Line &line, int group, ParameterRow &row, QString &reason);
    bool parseParameterVariant(const QString &file, const Line &line, int group, int &rowPosition,
                               ParameterVariant &variant, QString &reason);
    bool parseMonitorSignal(const QString &file, const Line &line, MonitorSignal &signal, QString &reason);
    bool readListFile(const QString &file, const QByteArray &text, bool monitor);

    TableData m_data;
    TableErrors m_errors;
    bool wasRead(Kind kind) const { return m_readKinds & (1u << int(kind)); }
    void markRead(Kind kind, const QString &file);
    bool hadFaults(Kind kind) const { return m_faultyKinds & (1u << int(kind)); }
    void noteFaults(Kind kind, qsizetype errorsBefore);
    // Checks a running number (row, group, index) against the previous line's, also when that line
    // had other faults, so that one bad line does not make every later one "out of order".
    bool checkSequence(int value, int first, const QString &what, QString &reason);
    // A running number in cell, first..last, checked with checkSequence.
    bool sequenceColumn(const QString &cell, int first, int last, int &value, const QString &column, QString &reason);

    quint32 m_readKinds = 0;
    quint32 m_faultyKinds = 0;
    int m_lastSequence = -1;
    QString m_files[int(Kind::ModelValues) + 1]; // last file read of each kind, for messages
};

} // namespace q740
