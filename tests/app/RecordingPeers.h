#pragma once

#include "app/MainFormPeerSet.h"
#include "model/VarDriveState.h"
#include "session/DriveSession.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace q740::test {

// The main window's peers as a recorder: every call is logged by name (with its argument where
// it has one), queries answer what the test set, and a test may run code inside a call.
class RecordingPeers : public IMainWindowView, public ILinkWindow, public IMainFormDialogs, public IMainFormActions
{
public:
    QStringList calls;

    // The session whose link state and flags the recorded windows read and change; the fixture
    // sets it.
    DriveSession *session = nullptr;
    LinkState &linkState() const { return session->linkState(); }
    const PollingState &pollingState() const { return session->polling(); }
    // The session's saved link settings say multi-drop (or not), as the link window would keep them.
    void setMultiDrop(bool multiDrop) const
    {
        session->setSavedSettings([multiDrop] {
            TKroModbus_Settings settings;
            settings.MultiDrop = multiDrop;
            return std::optional<TKroModbus_Settings>(settings);
        });
    }

    // Answers.
    bool notificationEnabled = false;
    bool updateAvailable = false;
    // The start-up check's report of an update found later, as the lifecycle handed it in.
    std::function<void()> updateFound;
    bool buildOk = true;
    bool saveOk = true;
    bool transferRunning = false;
    bool selectionCancelled = false;
    bool scanOk = false;
    bool backupWanted = false;
    QList<int> connectedAnswers;          // answers of the "Connected?" window, in turn
    QString searchText;
    QString noticeText;
    StatusPanelState lastStatus;
    int statusUpdates = 0;
    // Busy count seen inside the link settings window.
    int busyInSerialSetup = -1;
    // Run inside ShowSerialSetup (a test may go online there).
    std::function<void()> onShowSerialSetup;
    std::function<void()> onOLNClick;
    // Run inside the drive scan (its waits let other events run).
    std::function<void()> onScan;
    // The PLC editor's save question at the end, as a test plays it; unset: nothing to ask.
    std::function<bool()> offerToSavePlcWork;

    // "1" or "0" after a call's name.
    static QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

    // Calls without the status refreshes, which come in between many steps.
    QStringList callsWithoutStatus() const
    {
        QStringList result;
        for (const QString &c : calls) {
            if (c != QStringLiteral("showStatusPanels"))
                result << c;
        }
        return result;
    }

    void selectHomeTab() override { calls << QStringLiteral("selectHomeTab"); }
    void applySkin() override { calls << QStringLiteral("applySkin"); }
    void setCaption(const QString &caption) override { calls << QStringLiteral("setCaption:") + caption; }
    void setWebLinks() override { calls << QStringLiteral("setWebLinks"); }
    void setNetworkText(const QString &text) override { calls << QStringLiteral("setNetworkText:") + text; }
    void ShowWelcomeScreen() override { calls << QStringLiteral("ShowWelcomeScreen"); }
    void setNetworkBarVisible(bool visible) override
    {
        calls << QStringLiteral("setNetworkBarVisible:") + flag(visible);
    }
    void showStatusPanels(const StatusPanelState &state) override
    {
        calls << QStringLiteral("showStatusPanels");
        lastStatus = state;
        ++statusUpdates;
    }
    QString updateNoticeText() const override { return noticeText; }
    void setUpdateNoticeText(const QString &text) override
    {
        noticeText = text;
        calls << QStringLiteral("setUpdateNoticeText:") + text;
    }
    void setUpdateNoticeVisible(bool visible) override
    {
        calls << QStringLiteral("setUpdateNoticeVisible:") + flag(visible);
    }
    void blinkHeartbeat(bool answered) override
    {
        calls << (answered ? QStringLiteral("blinkHeartbeat") : QStringLiteral("heartbeatDark"));
    }
    void hideBackstage() override { calls << QStringLiteral("hideBackstage"); }
    void processEvents() override { calls << QStringLiteral("processEvents"); }

    void setSplashUpdateLabelVisible(bool visible) override
    {
        calls << QStringLiteral("setSplashUpdateLabelVisible:") + flag(visible);
    }
    void hideSplash() override { calls << QStringLiteral("hideSplash"); }

    void Load_Baud() override { calls << QStringLiteral("Load_Baud"); }
    void Save_Baud() override { calls << QStringLiteral("Save_Baud"); }
    void ShowSerialSetup() override
    {
        calls << QStringLiteral("ShowSerialSetup");
        busyInSerialSetup = pollingState().BusyCount.load();
        if (onShowSerialSetup)
            onShowSerialSetup();
    }

    bool initializeAutoUpdate() override
    {
        calls << QStringLiteral("initializeAutoUpdate");
        return notificationEnabled;
    }
    bool CheckForUpdateAuto(bool force, std::function<void()> onUpdateAvailable) override
    {
        calls << QStringLiteral("CheckForUpdateAuto:") + flag(force);
        updateFound = std::move(onUpdateAvailable);
        return updateAvailable;
    }
    void ShowUpdateDialog() override { calls << QStringLiteral("ShowUpdateDialog"); }

    bool BuildAllTables(int mode) override
    {
        calls << QStringLiteral("BuildAllTables:%1").arg(mode);
        return buildOk;
    }
    void FreeParameterTables() override { calls << QStringLiteral("FreeParameterTables"); }

    bool OpenProjectFile(const QString &fileName) override
    {
        calls << QStringLiteral("OpenProjectFile:") + fileName;
        return true;
    }
    bool SaveProjectAs() override
    {
        calls << QStringLiteral("SaveProjectAs");
        return saveOk;
    }
    void SaveRecentDocuments() override { calls << QStringLiteral("SaveRecentDocuments"); }

    void OLNClick() override
    {
        calls << QStringLiteral("OLNClick");
        if (onOLNClick)
            onOLNClick();
    }
    void QuickClick() override { calls << QStringLiteral("QuickClick"); }
    void SaveBackupFile() override { calls << QStringLiteral("SaveBackupFile"); }
    bool TransferRunning() const override { return transferRunning; }

    bool ShowSelection() override
    {
        calls << QStringLiteral("ShowSelection");
        return selectionCancelled;
    }
    bool ScanDrive() override
    {
        calls << QStringLiteral("ScanDrive");
        if (onScan)
            onScan();
        return scanOk;
    }
    void Transfer_ScanData_to_Table() override { calls << QStringLiteral("Transfer_ScanData_to_Table"); }
    void ScanAndAcceptSelection() override { calls << QStringLiteral("ScanAndAcceptSelection"); }

    void ShowScanDialog() override { calls << QStringLiteral("ShowScanDialog"); }
    int ShowConnectedWindow(const QString &comment, const QString &comment2) override
    {
        calls << QStringLiteral("ShowConnectedWindow");
        lastConnectedComment = comment;
        lastConnectedComment2 = comment2;
        return connectedAnswers.isEmpty() ? 0 : connectedAnswers.takeFirst();
    }
    bool AskBackup(int kind) override
    {
        calls << QStringLiteral("AskBackup:%1").arg(kind);
        return backupWanted;
    }
    void ShowProgramProperties() override { calls << QStringLiteral("ShowProgramProperties"); }
    QString ParameterSearchText() const override { return searchText; }
    void setParameterSearchText(const QString &text) override
    {
        searchText = text;
        calls << QStringLiteral("setParameterSearchText:") + text;
    }
    void HelpTopic(const QString &topic) override { calls << QStringLiteral("HelpTopic:") + topic; }

    void FreeRecentPlcFiles() override { calls << QStringLiteral("FreeRecentPlcFiles"); }
    bool OfferToSavePlcWork() override
    {
        calls << QStringLiteral("OfferToSavePlcWork");
        return !offerToSavePlcWork || offerToSavePlcWork();
    }

    QString lastConnectedComment;
    QString lastConnectedComment2;
};

} // namespace q740::test
