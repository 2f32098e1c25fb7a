#pragma once

#include "PlcTestUtil.h"

#include "plc/settings/PlcEditState.h"
#include "plc/ladder/VarPlc.h"

#include "foundation/FoundationTestUtil.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <functional>

namespace q740::test {

// The coil dialog's state over its own PLC state, with prompts scripted.
// English separators unless a test says otherwise.
struct PlcEditFixture : ::testing::Test
{
    NumberFormatScope numberFormat{Separators::English};
    PlcState plc;
    ScriptedPrompt prompt;
    PlcEditState state{plc, prompt};
};

// A number text written with "." as decimal point and "," for thousands, in the number format in
// force (so "6,000.0" reads "6.000,0" with German separators).
inline QString loc(const char *text)
{
    QString result = QString::fromLatin1(text);
    if (NumberFormat().DecimalSeparator == QLatin1Char(',')) {
        result.replace(QLatin1Char('.'), QLatin1Char('#'));
        result.replace(QLatin1Char(','), QLatin1Char('.'));
        result.replace(QLatin1Char('#'), QLatin1Char(','));
    }
    return result;
}

// The kinds of the coil column with their loads and stores.
enum class PlcKind { Q, M, T, C, G, F, AS, MD };

inline const char *plcKindName(PlcKind kind)
{
    static const char *const names[] = {"Q", "M", "T", "C", "G", "F", "AS", "MD"};
    return names[int(kind)];
}

inline void PrintTo(PlcKind kind, std::ostream *os)
{
    *os << plcKindName(kind);
}

inline void PrintTo(Separators separators, std::ostream *os)
{
    *os << separatorsName(separators);
}

inline void loadKind(PlcEditState &state, PlcKind kind, const PlcCell &cell)
{
    switch (kind) {
    case PlcKind::Q: state.LoadQCoil(cell); break;
    case PlcKind::M: state.LoadMCoil(cell); break;
    case PlcKind::T: state.LoadTimerBlock(cell); break;
    case PlcKind::C: state.LoadCounterBlock(cell); break;
    case PlcKind::G: state.LoadCompareBlock(cell); break;
    case PlcKind::F: state.LoadOperationBlock(cell); break;
    case PlcKind::AS: state.LoadAddSubtractBlock(cell); break;
    case PlcKind::MD: state.LoadMultiplyDivideBlock(cell); break;
    }
}

inline bool storeKind(PlcEditState &state, PlcKind kind, PlcCell &cell)
{
    switch (kind) {
    case PlcKind::Q: return state.StoreQCoil(cell);
    case PlcKind::M: return state.StoreMCoil(cell);
    case PlcKind::T: return state.StoreTimerBlock(cell);
    case PlcKind::C: return state.StoreCounterBlock(cell);
    case PlcKind::G: return state.StoreCompareBlock(cell);
    case PlcKind::F: return state.StoreOperationBlock(cell);
    case PlcKind::AS: return state.StoreAddSubtractBlock(cell);
    case PlcKind::MD: return state.StoreMultiplyDivideBlock(cell);
    }
    return false;
}

inline std::string hexBytes(const std::array<quint8, 12> &bytes)
{
    std::string text;
    for (quint8 b : bytes)
        text += QStringLiteral("%1 ").arg(b, 2, 16, QLatin1Char('0')).toUpper().toStdString();
    return text;
}

} // namespace q740::test
