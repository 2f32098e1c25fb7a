#pragma once

// The trend recorder's CSV command: the stored samples written as a CSV file the user names,
// refused while the recorder runs or when nothing is stored. Every message and the file dialog go
// through the prompt given.

#include <QString>

#include <functional>

namespace q740 {

class IPrompt;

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

class TrendCsvCommand
{
public:
    explicit TrendCsvCommand(IPrompt &prompt) : m_prompt(prompt) {}

    void setSource(TrendCsvSource source) { m_source = std::move(source); }
    // Writes the stored samples to a CSV file the user names; true when one was written.
    bool CSVClick();
    // The save dialog's proposal: the project's file, else its name, else "Q740PROJECT.CSV".
    static QString proposedCsvName();
    // The chosen name with ".CSV" in place of its extension (added when it has none); wrong: the
    // extension differed, compared as written ("x.csv" is wrong).
    static QString csvFileName(const QString &chosen, bool *wrong = nullptr);

private:
    IPrompt &m_prompt;
    TrendCsvSource m_source;
};

} // namespace q740
