#pragma once

// The trend recorder window's report, CSV, network and demonstration commands: the report
// commands on the "Export / E-Mail" page (with the CSV button beside it), preview and print from
// the buttons and the File menu, "&Scan Network", and the demonstration, whose view this class
// is. The report is filled from the window as it stands when an output starts.

#include "monitor/WindowReportCommands.h"
#include "monitor/trend/TrendCsvCommand.h"
#include "monitor/trend/TrendDemo.h"
#include "monitor/trendreport/TrendReport.h"
#include "monitor/trendfile/TrendFileFormat.h"
#include "session/LineClicks.h"

#include <QImage>
#include <QObject>

#include <functional>

namespace q740 {

class DriveSession;
class IPrintDialog;
class IPrompt;
class IWaiter;
class TTrender;

class TrenderReport : public QObject, public ITrendDemoView
{
    Q_OBJECT

public:
    TrenderReport(TTrender &window, DriveSession &session, IPrompt &prompt, IWaiter &waiter, IPrintDialog &printDialog);
    ~TrenderReport() override;

    WindowReportCommands &commands() { return m_commands; }
    TrendCsvCommand &csv() { return m_csv; }
    TrendDemo &demo() { return m_demo; }

    // What "Trender Off" runs when the demonstration stops it (until set: the demonstration's own
    // stop, when it runs).
    void setStopRecorder(std::function<void()> stop) { m_stopRecorder = std::move(stop); }

    // What the report reads of the window now (the chart picture rendered and kept in the
    // private temporary folder on the way).
    TrendReportState reportState() const;
    // The chart at the report's size, saved as "TRDCHART.PNG" in the temporary folder and read
    // back; null when either fails.
    QImage chartPicture() const;

    // "&Scan Network": the line scanned, then the six node lists refilled with the drive
    // addressed now selected (none when it was not found); kept when no scan was made.
    void ScanNetwClick();

    // ---- ITrendDemoView ----
    bool DriveOnline() const override;
    bool PlaybackLoaded() const override;
    void UnloadPlayback() override;
    void StopRecorder() override;
    bool SelectSignal(int Slot, int Row) override;
    void SelectSignalItem(int Slot, int Index) override;
    void SetDemoSelectionActive() override;
    bool DemoTimerActive() const override;
    void StartDemoTimer() override;
    void StopDemoTimer() override;
    TrendSlotSetup PrepareDemoChannel(int Slot) override;
    void ClearSpecialScaling() override;
    void SetDemoControlsEnabled(bool Enabled) override;
    void ShowFirstPage() override;

private:
    void buildExportPage();
    void wire();
    // The six signal boxes' texts, the CSV file's column names.
    TrendTexts signalTexts() const;

    TTrender &m_window;
    DriveSession &m_session;
    LineClicks m_clicks;
    WindowReportCommands m_commands;
    TrendCsvCommand m_csv;
    TrendDemo m_demo;
    std::function<void()> m_stopRecorder;
};

} // namespace q740
