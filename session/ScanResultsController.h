#pragma once

// The logic of the "Scan Results" window, without widgets: the software version and the model
// rating of the drive just scanned, as texts, and the "Hide Dialog" choice, which closing the
// window stores as the program option "Show information dialog window after automatic Q740 scan"
// (SETUP, section PRG, value L12) and applies at once.

#include "foundation/uReg.h"

#include <QString>

namespace q740 {

class ISettingsStore;

class ScanResultsController
{
public:
    static constexpr const char *kTitle = "Automatic Scanning Results:";
    static constexpr const char *kSettingsPath = "SOFTWARE\\ZEMO\\Q740\\SETUP";
    static constexpr const char *kSettingsSection = "PRG";
    static constexpr const char *kShowDialogName = "L12";

    // store: where L12 goes.
    explicit ScanResultsController(ISettingsStore &store);

    // The label after "Software Version:" for the drive's software number.
    void ShowSoftwareVersion(int SoftwareVersion);
    // The label after "Series:" for the model code (the model's rating, "UNKNOWN" for code 0).
    void ShowModelCode(int ModelCode);
    QString SoftwareVersionText() const { return m_version; }
    QString SeriesText() const { return m_series; }

    // "&Close" (and every other way of closing): stores and applies not HideDialog.
    void CloseClick(bool HideDialog);

private:
    TReg m_regist;
    QString m_version;
    QString m_series;
};

} // namespace q740
