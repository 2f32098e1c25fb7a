// Fuzz target of the project and backup file reader: any bytes are read without a crash, a file
// that is refused changes nothing, and what is accepted can be written again.

#include "FuzzSupport.h"

#include "model/FileDrive.h"
#include "platform/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace q740;
    QByteArray bytes;
    if (!fuzz::takeInput(data, size, bytes))
        return 0;

    test::selectAndRebuild(1, 3, data[0] % 4);
    const QByteArray before = fuzz::fingerprint();
    TextFileReader reader;
    reader.setData(bytes);
    const bool read = ReadDriveText(reader, Tables().ParameterTable, 1 + data[0] % 2, fuzz::prompt());
    if (!read)
        fuzz::require(fuzz::fingerprint() == before);
    else
        fuzz::require(!DriveFileLines(Tables().ParameterTable, true, nullptr).isEmpty());
    return 0;
}
