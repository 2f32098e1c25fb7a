#pragma once

// The choices of a parameter transfer that the transfer and the drive commands share: which rows
// a whole-table write leaves out, how much a page read shows, and the software numbers of the
// drive family.

#include <QtGlobal>

namespace q740 {

// Whole-table write modes (the numbers the write has always been called with).
enum class TransmitMode : int {
    AllRows = 0,
    WithoutModelDependent = 4,   // a drive of another model: leave out the model-dependent rows
    WithoutVoltageDependent = 5, // another model of the same size class: leave out the voltage-dependent rows
};

// What a page read shows.
enum class MessageLevel : quint8 {
    Silent = 0,   // nothing; the event log only
    Progress = 1, // the transfer window
    Messages = 2, // the transfer window and the message boxes
};

// The highest software number a drive of this family reports. Standard software reports it (and
// above) for its second variant, so the same number separates the two variants.
inline constexpr int kMaxSoftwareNumber = 130;

} // namespace q740
