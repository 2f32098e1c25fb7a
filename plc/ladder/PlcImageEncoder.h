#pragma once

// Turns the ladder into the drive PLC's register image, and the usage scans with which the write
// to the drive decides which input terminals and relays it programs.

#include "plc/ladder/PlcImage.h"

#include <array>

namespace q740 {
class LadderModel;
}

// The whole image from the cells and their settings. Contact bytes are the contact code plus the
// number minus 1 (D1 0x08 open, 0x09 closed; lines and connectors passing left to right 0x01;
// empty 0x00); coil bytes the coil code plus the number minus 1, an empty coil cell 0xFF; block
// words from consecutive DataBytes pairs, high byte first, for block numbers the drive has (the
// later rung wins when a block stands twice); join bits where a connector links to the one below.
PlcImage EncodePlcImage(const q740::LadderModel &ladder);

// Word i of a block's settings: DataBytes[2i] high, DataBytes[2i + 1] low.
quint16 SettingsWord(const std::array<quint8, 12> &bytes, int i);
// The three words a comparator sends: its mode and compared value, then its upper and lower limit.
// Chosen, awaiting confirmation on a drive: the limits go as the cell holds them (limit x 100)
// whatever value is compared, so that a ladder read back from the drive gives the same limits.
std::array<quint16, PlcImage::kComparatorWords> ComparatorDriveWords(const std::array<quint8, 12> &bytes);

// True when a cell of grid columns 1 to 6 holds exactly this contact code and number.
bool ContactInUse(q740::LadderModel &ladder, quint8 code, quint8 number);
// True when a block of the coil column with this code refers to input terminal n through its input
// bytes: a timer's reset contact (DataBytes[1], in the timer modes 2, 4 and 6 that have one), an
// operation block's or counter's DataBytes[2] and [3]. A byte refers to terminal n when it is an
// input contact (high nibble 0x10 or 0x90) with low nibble n - 1.
bool InputUsedByBlock(q740::LadderModel &ladder, quint8 code, int n);
// True when a relay coil of any option with element number n stands in the coil column.
bool RelayCoilUsed(q740::LadderModel &ladder, int n);
// Each scan marks the ladder modified, so a ladder whose terminals were programmed counts as changed.
