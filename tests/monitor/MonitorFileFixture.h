/*
 * Shared helpers and a gtest fixture for the monitor setup file tests. The free functions build
 * paths to the test data files and read or write whole files. MonitorFileTest's SetUp builds the
 * tables, resets the monitoring units, selects flash number 100, swaps in a fixed date source and
 * attaches m_host to m_commands, so every signal from the commands lands in the host's setup.
 * TearDown restores the date source that SetUp replaced.
 */
#pragma once

// Shared set-up of the monitor setup file tests: the built-in tables, a fixed date, scripted
// prompts, a temporary folder, and the panel as the Open and Save commands see it.

#include "FakeSetupHost.h"

#include "model/FileDrive.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/panel/MonitorSetupCommands.h"
#include "monitor/panel/MonitorSetupFile.h"
#include "monitor/units/MonitoringUnits.h"
#include "support/FreshSharedState.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace q740::test {

inline QString monitorDataFile(const QString &name)
{
    return QStringLiteral(Q740_TEST_DATA_DIR "/files/") + name;
}

inline QByteArray readBytes(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened gives an empty array, which looks the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    // True only when the file opened and every byte was written; Truncate drops any older content
    // first.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

class MonitorFileTest : public ::testing::Test, protected FreshSharedState
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitializeTableBuilder(m_prompt)) << LastTableBuildError().toStdString();
        InitializeMonitoringUnits(m_units);
        driveState().SelectedFlashNo = 100;
        // The returned source is kept so that TearDown can put it back, and later tests do not
        // inherit the fixed date.
        m_previousDate =
            SetFileDateSource({[] { return QDate(2026, 3, 14); }, QLocale(QLocale::English, QLocale::UnitedStates)});
        // Must come after the units are initialised, because the host reads ShowMeterDialog
        // through its reference to m_units.Monitor.
        m_host.attach(m_commands);
    }
    void TearDown() override { SetFileDateSource(m_previousDate); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The set-up of the golden file.
    static MonitorSetupSelection goldenSetup()
    {
        MonitorSetupSelection s;
        s.SignalTexts = {QStringLiteral("Output Frequency"), QStringLiteral("NOT USED"),
                         QStringLiteral("Output Current"), QStringLiteral("NOT USED")};
        s.SignalRows = {MonitorRow::Frequency, MonitorRow::NotUsed, MonitorRow::Current, MonitorRow::NotUsed};
        s.NodeTexts = {QStringLiteral("Node 001"), QStringLiteral("Node 001"), QString(), QStringLiteral("Node 003")};
        // Meter 3's index -1 goes with its empty node text.
        s.NodeIndexes = {0, 0, -1, 2};
        s.MeterKinds = {0, 3, 0, 4};
        return s;
    }

    QTemporaryDir m_dir;
    ScriptedPrompt m_prompt;
    MonitoringUnitsState m_units;
    // Members are built in declaration order, so m_units exists before the host and the commands
    // take references to its Monitor part.
    FakeSetupHost m_host{m_units.Monitor};
    LinkState m_link;
    MonitorSetupCommands m_commands{m_link, m_prompt, m_units.Monitor};
    FileDateSource m_previousDate;
};

} // namespace q740::test
