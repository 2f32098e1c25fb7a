#pragma once

// What the trend file routines read from and show in the trend recorder window: the signal boxes,
// the unit fields and special-scaling boxes of its set-up page, the long-term controls, the sample
// counter and the load window. The window implements it; tests use a plain recording double.
// A file is read in steps the caller runs from its event loop, so no call here pumps messages.

#include <QString>

namespace q740 {

class ITrendFileHost
{
public:
    virtual ~ITrendFileHost() = default;

    // Slots are numbered 1 to 6.
    // The text shown in the slot's signal box.
    virtual QString signalText(int slot) const = 0;
    // The monitor-table row selected in the slot's signal box (0 or less: none).
    virtual int signalRow(int slot) const = 0;
    // The slot's unit field on the set-up page.
    virtual QString unitText(int slot) const = 0;
    virtual void setUnitText(int slot, const QString &text) = 0;
    // The slot's special-scaling box.
    virtual void setSpecialScaling(int slot, bool active) = 0;

    // Long-term recording is switched on.
    virtual bool longTermEnabled() const = 0;
    // The index stored with the selected long-term interval item (-1: none selected).
    virtual int longTermItemIndex() const = 0;
    // The base file name chosen for long-term recordings.
    virtual QString longTermBaseName() const = 0;

    // The sample counter display.
    virtual void showSampleCount(int count) = 0;
    // A write error ended the recording: recording can be switched on again, not off, and the
    // long-term controls are usable again.
    virtual void recordingStoppedByError() = 0;

    // The load window is closed before the reader shows a message.
    virtual void closeLoadWindow() = 0;
};

} // namespace q740
