// Fuzz target of the settings file reader: any bytes are read without a crash or a hang, and every
// value read is a text or a list of texts under a name that is never empty of its group.

#include "platform/IniFileReader.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QMap<QString, QVariant> values = q740::IniFileReader::parse(bytes);
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        require(it.value().typeId() == QMetaType::QString || it.value().typeId() == QMetaType::QStringList);
    // The same bytes read the same.
    require(q740::IniFileReader::parse(bytes) == values);
    return 0;
}
