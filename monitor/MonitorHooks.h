#pragma once

// What the monitoring windows (keypad, monitor panel, trend recorder, diagnosis) call on windows
// the application owns, given to each of them by the window registry. Every entry looks its
// target up when it is called, since some targets are made after the windows that use them; an
// empty entry does nothing (and a query answers its stated default).

#include "platform/OptionalCall.h"

#include <QString>

#include <functional>

struct MonitorHooks
{
    // Help topic by name ("Keypad").
    std::function<void(const QString &topic)> GetHelp;
    // The main window's network scan, which also refills the network bar's tree.
    std::function<void()> ScanNetworkClick;
    // The network tree for viewing (no node to pick), modal.
    std::function<void()> ShowNetworkTree;
    // The report information dialog, editable and modal.
    std::function<void()> ShowReportInfo;
    // The text of the report information dialog.
    std::function<QString()> ReportInfoText;
    // Offers to save the project before its values are replaced (Save / Discard / Cancel): true to
    // go on.
    std::function<bool()> OfferSaveBeforeReplace;

    void getHelp(const QString &topic) const { q740::CallIfSet(GetHelp, topic); }
    void scanNetwork() const { q740::CallIfSet(ScanNetworkClick); }
    void showNetworkTree() const { q740::CallIfSet(ShowNetworkTree); }
    void showReportInfo() const { q740::CallIfSet(ShowReportInfo); }
    // Empty without a dialog.
    QString reportInfoText() const { return q740::CallOr(ReportInfoText, QString()); }
    // True (go on) without a project to save.
    bool offerSaveBeforeReplace() const { return q740::CallOr(OfferSaveBeforeReplace, true); }
};
