#pragma once

// Shared set-up of the project command tests: the built-in tables of software version 0 and model
// code 1, scripted prompts, temporary data, program and project folders, a fixed file date, and
// hooks that record what the commands ask of the windows around them.

#include "app/project/ProjectCommands.h"
#include "model-files/FilesFixture.h"
#include "model/BuilderFixture.h"
#include "model/VarDriveValues.h"
#include "platform/AppFolders.h"
#include "plc/ladder/VarPlc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <optional>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace q740::test {

class ProjectTest : public BuiltTablesTest
{
protected:
    void SetUp() override
    {
        BuiltTablesTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_data.isValid() && m_program.isValid() && m_files.isValid());
        AppFolders::setUserDataFolder(m_data.path());
        AppFolders::setProgramFolder(m_program.path());
        m_hooks.emplace(TableRebuild());
        projectState().ProjectModified = false;
        m_commands = std::make_unique<ProjectCommands>(m_prompt, m_plc);
        m_commands->setHooks(recordingHooks());
        m_events.calls.clear();
    }

    void TearDown() override
    {
        m_commands.reset();
        m_hooks.reset();
        AppFolders::setUserDataFolder({});
        AppFolders::setProgramFolder({});
    }

    ProjectCommands &commands() { return *m_commands; }

    // Every hook records its call in m_calls; the caption keeps its default, which the recorder of
    // the model's events takes ("caption:...").
    ProjectCommands::Hooks recordingHooks()
    {
        ProjectCommands::Hooks h;
        h.showWelcomeScreen = [this] { m_calls << QStringLiteral("welcome"); };
        h.updateStatusPanels = [this] { m_calls << QStringLiteral("status"); };
        h.showProjectInformation = [this](bool viewOnly) {
            m_calls << (viewOnly ? QStringLiteral("info:view") : QStringLiteral("info:edit"));
            if (m_acceptInfo && !m_infoName.isEmpty())
                projectState().CurrentProjectName = m_infoName;
            return m_acceptInfo;
        };
        h.selectModelAndVersion = [this] { m_calls << QStringLiteral("select"); };
        h.parameterOverview = [this] { m_calls << QStringLiteral("overview"); };
        h.showPlcEditor = [this] { m_calls << QStringLiteral("plc:") + m_plc.PendingPlcFile; };
        h.linkSettings = [this] {
            m_calls << QStringLiteral("link");
            if (m_linkGoesOnline)
                m_online = true;
        };
        h.driveOnline = [this] { return m_online; };
        h.writeToDrive = [this] { m_calls << QStringLiteral("write"); };
        h.refreshParameterViews = [this] { m_calls << QStringLiteral("refresh"); };
        h.pdfViewerInstalled = [this] { return m_pdfViewer; };
        h.openDocument = [this](const QString &path) {
            m_opened << path;
            return m_pdfOpens;
        };
        return h;
    }

    QString file(const QString &name) const { return m_files.filePath(name); }

    // The caption last set through the model's events; empty when none was.
    QString lastCaption() const
    {
        for (qsizetype i = m_events.calls.size() - 1; i >= 0; --i) {
            if (m_events.calls[i].startsWith(QLatin1String("caption:")))
                return m_events.calls[i].mid(8);
        }
        return {};
    }

    static PrmTable &table() { return Tables().ParameterTable; }
    static int column() { return driveState().ControlModeColumn; }
    static Currency value(int row) { return GetRowValue(table(), row, column()); }

    // A numeric parameter that project files hold, with room between its minimum and maximum
    // (below 1000, so 99999 is out of its range).
    static int editableRow()
    {
        for (int row = 1; row <= table().count(); ++row) {
            const PRM_REC *r = table().row(row);
            if (!r || r->SaveId.isEmpty() || r->MONITOR_ONLY || IsListParameter(table(), row)
                || !r->FLASHNO_INDEX.test(size_t(driveState().SoftwareVersionIndex)))
                continue;
            const Currency minimum = GetParameterMinimum(table(), row, column());
            const Currency maximum = GetParameterMaximum(table(), row, column());
            if (GetParameterDivisor(table(), row, column()) == 1_cy && maximum - minimum >= 10_cy && maximum < 1000_cy)
                return row;
        }
        ADD_FAILURE() << "no editable row";
        return 1;
    }

    // Changes a program value as an edit does; the project becomes modified. Returns the value.
    static Currency modifyProject(int step = 1)
    {
        const int row = editableRow();
        const Currency minimum = GetParameterMinimum(table(), row, column());
        const Currency maximum = GetParameterMaximum(table(), row, column());
        Currency next = value(row) + Currency::fromWhole(step);
        if (next > maximum)
            next = minimum + Currency::fromWhole(step - 1);
        SetRowValue(table(), row, column(), next, true);
        EXPECT_TRUE(projectState().ProjectModified);
        return next;
    }

    // The program as it stands, written to name in the project folder (no questions).
    QString writeProject(const QString &name)
    {
        const QString path = file(name);
        DriveFileWriteOptions options;
        options.AskProjectInfo = false;
        EXPECT_TRUE(WriteParameterFile(table(), path, options, m_prompt)) << path.toStdString();
        return path;
    }

    QTemporaryDir m_data;
    QTemporaryDir m_program;
    QTemporaryDir m_files;
    PlcState m_plc; // the PLC state a PLC project is handed to
    std::unique_ptr<ProjectCommands> m_commands;
    QStringList m_calls;
    QStringList m_opened;
    bool m_acceptInfo = false;
    QString m_infoName;
    bool m_linkGoesOnline = false;
    bool m_online = false; // the session's link, as the commands see it
    bool m_pdfViewer = true;
    bool m_pdfOpens = true;

private:
    std::optional<FileHooksScope> m_hooks;
};

} // namespace q740::test
