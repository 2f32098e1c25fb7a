#pragma once

// Colours as the program keeps them in its settings and files: an integer with red in the low
// byte, then green, then blue (so 255 is red and 16711680 blue). The instrument models carry
// colours in this form; the widgets turn them into QColor through one conversion.

#include <QtGlobal>

namespace q740 {

using ColorValue = quint32;

// Only the low 24 bits carry a colour; anything above them (a value written by another
// program, a negative number read from text) is dropped instead of refused.
constexpr ColorValue colorValueOf(qint64 value)
{
    return ColorValue(quint64(value) & 0xFFFFFFu);
}

namespace Colors {
inline constexpr ColorValue kBlack = 0x000000;
inline constexpr ColorValue kWhite = 0xFFFFFF;
inline constexpr ColorValue kRed = 0x0000FF;
inline constexpr ColorValue kLime = 0x00FF00;
inline constexpr ColorValue kGreen = 0x008000;
inline constexpr ColorValue kBlue = 0xFF0000;
inline constexpr ColorValue kYellow = 0x00FFFF;
inline constexpr ColorValue kPurple = 0x800080;
inline constexpr ColorValue kAqua = 0xFFFF00;
inline constexpr ColorValue kGray = 0x808080;
inline constexpr ColorValue kSilver = 0xC0C0C0;
// The light blue of an unused signal box.
inline constexpr ColorValue kSignalBoxLight = 16509401;
} // namespace Colors

} // namespace q740
