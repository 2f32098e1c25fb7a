// Fuzz target of the flash definition file loader: any bytes are read without a crash, and a file
// that is refused changes no row.

#include "FuzzSupport.h"

#include "model/FlashFile.h"
#include "platform/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace q740;
    QByteArray bytes;
    if (!fuzz::takeInput(data, size, bytes))
        return 0;

    test::selectAndRebuild(2, 5, data[0] % 4);
    const QByteArray before = fuzz::fingerprint();
    TextFileReader reader;
    reader.setData(bytes);
    if (!LoadFlashText(reader, QStringLiteral("0130.Q73"), Tables().ParameterTable, 1, fuzz::prompt()))
        fuzz::require(fuzz::fingerprint() == before);
    return 0;
}
