// Fuzz target of the monitor setup file reader: any bytes are read without a crash or a hang, the
// tables are never changed by a read, a refused file changes nothing in the panel or in the rows
// kept from the last read, and an accepted file has its model, FLASH NO. and signal line and
// applies only meter kinds there are, without the meter dialog.

#include "FuzzSupport.h"

#include "model/FileDrive.h"
#include "monitor-trend/FakeTrendHost.h"
#include "monitor/FakeSetupHost.h"
#include "monitor/panel/MonitorSetupCommands.h"
#include "monitor/panel/MonitorSetupFile.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Opens the fuzzed file in the Open command.
class FilePrompt : public q740::fuzz::BitPrompt
{
public:
    QString openFileNameNow(const q740::FileDialogRequest &) override { return fileName; }
    QString fileName;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace q740;
    QByteArray bytes;
    if (!fuzz::takeInput(data, size, bytes))
        return 0;
    static QTemporaryDir folder;
    static FilePrompt prompt;
    prompt.fileName = folder.filePath(QStringLiteral("fuzz.Q7M"));
    {
        QFile file(prompt.fileName);
        fuzz::require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
    }

    test::selectAndRebuild(1, 1);
    test::defineTrendSignals();
    const QByteArray before = fuzz::fingerprint();

    // The reader alone tells whether the file is accepted.
    prompt.reset(data[0]);
    MonitorFileReader reader(prompt);
    TextFileReader text;
    text.setData(bytes);
    const bool read = reader.ReadMonitorText(text);
    fuzz::require(fuzz::fingerprint() == before);
    const int count = Tables().MonitorTable.count();
    for (const int row : reader.FileSignalRows)
        fuzz::require(row >= 0 && row <= count);
    if (read) {
        const DriveFileParser &parser = driveFileParser();
        fuzz::require(parser.FlashNoLineRead && parser.DriveTypeLineRead && reader.SignalLineRead);
    } else {
        fuzz::require(reader.FileSignalRows == std::array<int, kMeterCount>{});
    }

    // The Open command on the panel double, from the rows of an earlier file.
    MonitorUnitState unit;
    test::FakeSetupHost host(unit);
    host.setup.SignalRows = {1, 2, 3, 4};
    host.setup.MeterKinds = {1, 1, 1, 1};
    const MonitorSetupSelection untouched = host.setup;
    LinkState link;
    MonitorSetupCommands commands(link, prompt, unit);
    host.attach(commands);
    commands.reader().FileSignalRows = {2, 3, 0, 1};
    prompt.reset(data[0]);
    commands.Loadsetup1Click();
    fuzz::require(fuzz::fingerprint() == before);
    fuzz::require(unit.ShowMeterDialog);
    if (!read) {
        fuzz::require(host.setup.SignalRows == untouched.SignalRows && host.setup.MeterKinds == untouched.MeterKinds);
        fuzz::require(host.applied.empty());
        fuzz::require(commands.reader().FileSignalRows == (std::array<int, kMeterCount>{2, 3, 0, 1}));
        return 0;
    }
    for (const test::FakeSetupHost::AppliedKind &applied : host.applied)
        fuzz::require(!applied.dialogShown && applied.kind >= 0 && applied.kind < kMeterKindCount);
    return 0;
}
