#pragma once

// The trend recorder's report commands: the trend report filled from what the window shows, with
// its preview, print, eight exports (high picture quality, spreadsheet page breaks, fixed-width
// HTML) and e-mail (the PDF alone), and the stored samples written as a CSV file. Every message
// and file dialog goes through the prompt given.

#include "monitor/WindowReportCommands.h"
#include "monitor/trendreport/TrendReport.h"

#include <functional>

class QPushButton;

namespace q740 {

namespace TrendCsvText {
inline constexpr const char *LoopRunning = "Stop Trend Recorder first to save data.";
inline constexpr const char *NoData = "No data available.";
inline constexpr const char *Filter = "Q740 Trend Recorder Files (*.CSV)|*.CSV|";
inline constexpr const char *Title = "Save CSV ";
inline constexpr const char *DefaultName = "Q740PROJECT.CSV";
inline constexpr const char *Extension = ".CSV";
} // namespace TrendCsvText

// What the CSV command reads and calls.
struct TrendCsvSource
{
    std::function<bool()> loopRunning; // the trend loop (or the demonstration) runs
    std::function<int()> sampleCount;  // samples stored for the CSV
    std::function<bool(const QString &file)> write; // false when the writer has said why
};

class TrendReportCommands : public WindowReportCommands
{
    Q_OBJECT

public:
    static const QString kExportHint;  // "Select format to export trends."
    static const QString kMailHint;    // "Click on create e-mail to send the report as a PDF attachment to recipient."
    static const QString kMailOpening; // "Opening e-mail client..."

    // state: what the window shows when an output starts. prompt, waiter, printDialog: the
    // window's services. owner: the window.
    TrendReportCommands(std::function<TrendReportState()> state, IPrompt &prompt, IWaiter &waiter,
                        IPrintDialog &printDialog, QWidget *owner);

    // The "Export / E-Mail" page without mail fields, its clicks handed here, with the CSV button
    // beside it (csvButton()).
    QWidget *buildPage(QWidget *parent = nullptr);
    QPushButton *csvButton() const { return m_csvButton; }

    void setCsvSource(TrendCsvSource source) { m_csv = std::move(source); }
    // Writes the stored samples to a CSV file the user names; true when one was written.
    bool CSVClick();
    // The save dialog's proposal: the project's file, else its name, else "Q740PROJECT.CSV".
    static QString proposedCsvName();
    // The chosen name with ".CSV" in place of its extension (added when it has none); wrong: the
    // extension differed, compared as written ("x.csv" is wrong).
    static QString csvFileName(const QString &chosen, bool *wrong = nullptr);

private:
    IPrompt &m_prompt;
    TrendCsvSource m_csv;
    QPushButton *m_csvButton = nullptr;
};

} // namespace q740
