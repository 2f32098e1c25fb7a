// Fuzz target of the trend recording reader: any bytes are read without a crash or a hang, the
// tables and the project are never changed by a read, the window's fields change only when the
// file is accepted, and an accepted file has its model, FLASH NO. and signal line.

#include "FuzzSupport.h"

#include "model/FileDrive.h"
#include "monitor-trend/FakeTrendHost.h"
#include "monitor/trendfile/TrendFileReader.h"
#include "platform/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace q740;
    QByteArray bytes;
    if (!fuzz::takeInput(data, size, bytes))
        return 0;

    test::selectAndRebuild(1, 1);
    test::defineTrendSignals();
    const QByteArray before = fuzz::fingerprint();
    test::FakeTrendHost host;
    const test::FakeTrendHost untouched = host;
    TrendFileWriter writer(fuzz::prompt());
    TrendFileReader reader(fuzz::prompt());
    host.attach(writer, reader);
    TextFileReader text;
    text.setData(bytes);
    int count = -1;
    const bool read = reader.ReadTrendText(text, data[0] % 2, count);
    fuzz::require(fuzz::fingerprint() == before);
    fuzz::require(count >= 0 && count <= text.lineNumber());
    fuzz::require(reader.TrendFileInfoLines.size() <= 20);
    for (const int row : reader.TrendFileSignalRows)
        fuzz::require(row >= 1 && row <= Tables().MonitorTable.count());
    if (!read) {
        fuzz::require(host.units == untouched.units && host.specialScaling == untouched.specialScaling);
        return 0;
    }
    const DriveFileParser &parser = driveFileParser();
    fuzz::require(parser.FlashNoLineRead && parser.DriveTypeLineRead && reader.SignalLineRead);

    // The loader's pass over an accepted file.
    text.setData(bytes);
    const qsizetype samples = test::classifyDataLines(reader, text).values.size();
    fuzz::require(data[0] % 2 == 1 || samples == count);
    return 0;
}
