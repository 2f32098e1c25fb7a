// Times the table builds: the start-up build (reading the built-in table files and the first
// build, then the version and model lists) and a rebuild for every software version with every
// drive model, as the selection dialog runs them.

#include "BenchServices.h"
#include "model/ModelEvents.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuilder.h"
#include "model/TableDefinitionData.h"
#include "model/VarDriveState.h"
#include "model/VersionDefinitions.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Turns a QElapsedTimer nanosecond count into milliseconds with a fraction, e.g. 1,500,000 ns
// gives 1.5 ms.
double milliseconds(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Installed before any build, so that a build that ends through the exit handler prints the
    // last table build error and leaves with that handler's code, instead of going on to time
    // further builds.
    StateEvents().setExitHandler([](int exitCode) {
        std::fprintf(stderr, "table build failed: %s\n", qPrintable(LastTableBuildError()));
        std::exit(exitCode);
    });

    QElapsedTimer timer;
    timer.start();
    if (!q740::TableDefinitionData()) {
        std::fprintf(stderr, "built-in table files damaged\n");
        return 1;
    }
    const qint64 load = timer.nsecsElapsed();
    // Restarted so that the start-up figure holds only InitializeTableBuilder, not the file
    // reading timed above.
    timer.restart();
    q740::bench::PrintingPrompt prompt("q740-table-build-bench");
    if (!InitializeTableBuilder(prompt))
        return 1;
    const qint64 startUp = timer.nsecsElapsed();
    std::printf("read the built-in table files:       %8.3f ms\n", milliseconds(load));
    std::printf("start-up build (mode 0 and lists):   %8.3f ms\n", milliseconds(startUp));

    qint64 total = 0;
    qint64 slowest = 0;
    int builds = 0;
    // Versions count from 0 and models from 1: model 1 sets DriveModelIndex 0 but reads
    // DriveModelTable entry 1.
    for (int version = 0; version < Tables().FlashVersionCount; ++version) {
        for (int model = 1; model <= Tables().DriveModelCount; ++model) {
            DriveState &drive = driveState();
            drive.SoftwareVersionIndex = version;
            drive.SelectedFlashNo = quint16(Tables().FlashVersionTable[size_t(version)]->FlashNum);
            drive.DriveModelIndex = model - 1;
            drive.DriveModelCode = Tables().DriveModelTable[size_t(model)]->InvNum.Maximum;
            // Restarted after the drive state is set, so each figure holds only BuildAllTables.
            timer.restart();
            if (!BuildAllTables(1, prompt)) {
                std::fprintf(stderr, "rebuild failed for version %d, model %d: %s\n", version, model,
                             qPrintable(LastTableBuildError()));
                return 1;
            }
            const qint64 elapsed = timer.nsecsElapsed();
            total += elapsed;
            slowest = std::max(slowest, elapsed);
            ++builds;
        }
    }
    std::printf("rebuilds of every version x model:   %8.3f ms for %d builds\n", milliseconds(total), builds);
    // With no versions or no models, builds stays 0; the bound avoids a division by zero and
    // prints an average of 0.
    std::printf("  one rebuild, average:              %8.3f ms\n", milliseconds(total / std::max(builds, 1)));
    std::printf("  one rebuild, slowest:              %8.3f ms\n", milliseconds(slowest));
    return 0;
}
