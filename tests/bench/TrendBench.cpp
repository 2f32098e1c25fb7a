// Times the trend recorder window's showing on an in-memory settings store: the saved settings
// read and applied, the six signal lists filled from the tables and the node lists of a scanned
// multi-drop line filled; no drive is read. Prints the median and the slowest showing against a
// target of 100 ms.

#include "link/KroModbusSettings.h"
#include "model/VarDriveState.h"
#include "monitor-trend/TrenderSignals.h"
#include "monitor/trend/TTrender.h"
#include "platform/IPrompt.h"
#include "platform/MemorySettingsStore.h"
#include "session/DriveSession.h"
#include "monitor/MonitoringUnits.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kTargetMs = 100.0;

// Answers every message with No; a showing asks none here.
class SilentPrompt : public q740::IPrompt
{
public:
    q740::PromptButton ask(const q740::PromptRequest &) override { return q740::PromptButton::No; }
    QString openFileName(const q740::FileDialogRequest &) override { return {}; }
    QString saveFileName(const q740::FileDialogRequest &) override { return {}; }
};

} // namespace

int main(int argc, char *argv[])
{
    using namespace q740;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rounds = 50;
    const QStringList arguments = QApplication::arguments();
    const qsizetype roundsAt = arguments.indexOf(QStringLiteral("--rounds"));
    if (roundsAt > 0 && roundsAt + 1 < arguments.size())
        rounds = std::max(1, arguments.at(roundsAt + 1).toInt());

    test::defineTrenderSignals();
    DriveSession session;
    session.setSavedSettings([] {
        TKroModbus_Settings settings;
        settings.MultiDrop = true;
        return std::optional<TKroModbus_Settings>(settings);
    });
    LinkState &link = session.linkState();
    link.NetworkScanned = true;
    for (int address = 1; address <= kMaxNodes; address += 3)
        link.NodeTable[size_t(address)].NODE_ID = true;
    link.CurrentDeviceAddress = 7;
    SilentPrompt prompt;
    MemorySettingsStore settings;
    OscilUnitState oscil;
    TTrender window(session, prompt, settings, oscil);
    window.setRecordingFolder(QStringLiteral("/nonexistent"));
    window.resize(1280, 720);
    // Once so the settings exist, as after the first closing.
    window.show();
    window.CloseBClick();

    std::vector<double> times;
    times.reserve(size_t(rounds));
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        window.FormShow();
        window.FormActivate();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        window.FormClose();
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("trend window show (settings, 6 signal lists, 6 node lists of %d nodes): median %.2f ms, slowest "
                "%.2f ms over %d showings (median/target %.2f, target %.0f ms)\n",
                int(window.controls().Node[0]->count()), median, times.back(), rounds, median / kTargetMs,
                kTargetMs);
    return 0;
}
