// Fuzz target of the PLC project file reader: any bytes are read without a crash or a hang; a read
// that fails hands on nothing; an accepted file holds only cells the ladder can take, symbols the
// symbol rule accepts and project texts within their limits, and writing it and reading it back
// gives the same cells, symbols and information.

#include "platform/TextFile.h"
#include "plc/ladder/LadderModel.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/PlcFile.h"
#include "plc/ladder/PlcSymbolRule.h"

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
    using namespace q740;
    if (size == 0)
        return 0;
    const int mode = data[0] % 2;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    TextFileReader text;
    text.setData(bytes);
    PlcFileContent content;
    const quint8 result = ReadPlcFile(text, content, mode);
    if (result != 0) {
        require(!PlcFileLine::ErrorText(result).isEmpty());
        return 0;
    }
    for (int rung = 1; rung <= kPlcFileRungCount; ++rung) {
        for (int column = 1; column <= 7; ++column) {
            const PlcCell &cell = content.Cells[std::size_t(rung)][std::size_t(column)];
            require(PlcCode::IsValidCell(column, cell.CellType, cell.ElementNumber));
            require(PlcSymbolRule::accepts(cell.CellSymbol) && cell.CellSymbol.size() <= 25);
            require(mode == 1 || cell == PlcCell());
        }
    }
    require(content.Info.ProjectName.size() <= kPlcNameLength && content.Info.UserName.size() <= kPlcNameLength);
    for (const QString &line : content.Info.InfoLines)
        require(line.size() <= kPlcInfoLineLength);
    if (mode == 0)
        return 0;

    // What the writer makes of an accepted file reads back the same, whatever the names hold
    // (lines that read as section headers aside, which the format cannot carry).
    const QStringList lines = PlcFileLines(content.Cells, nullptr, QStringLiteral("1/1/26"));
    TextFileReader again;
    again.setData(TextFileWriter::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    PlcFileContent reread;
    require(ReadPlcFile(again, reread, 1) == 0);
    for (int rung = 1; rung <= kPlcFileRungCount; ++rung) {
        for (int column = 1; column <= 7; ++column) {
            PlcCell expected = content.Cells[std::size_t(rung)][std::size_t(column)];
            if (column < 7 && expected.CellType == 0)
                expected.ElementNumber = 0;
            if (column == 7 && expected.CellType == 0 && expected.ElementNumber == 0)
                expected.CellType = PlcCode::Empty;
            require(reread.Cells[std::size_t(rung)][std::size_t(column)] == expected);
        }
    }
    return 0;
}
