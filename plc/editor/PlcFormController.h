#pragma once

// The PLC editor window's rules that need no screen: the options it keeps in the settings store
// (section SETUP) and the recent PLC files it reads there (section PHIS), the figures of its
// availability page, and which PLC project handed over by the main window is to be opened.

#include "foundation/instruments/ColorValues.h"
#include "platform/help/HelpTopics.h"
#include "plc/ladder/PlcCodes.h"

#include <QString>

#include <array>

class PlcState;
class TCustomRegistry;

// The four check boxes of the options page.
struct PlcFormOptions
{
    bool AutoAdvanceHorizontal = true; // AH
    bool AutoAdvanceVertical = true;   // AV
    bool LiveIoStatus = true;          // LIVEIO
    bool LiveSignalUpdate = true;      // LIVESIGNAL

    bool operator==(const PlcFormOptions &) const = default;
};

// One seven-segment display of the availability page.
struct AvailabilityDisplay
{
    int Value = 0;
    q740::ColorValue Colour = q740::Colors::kLime;

    bool operator==(const AvailabilityDisplay &) const = default;
};

struct AvailabilityView
{
    // In the order of kAvailabilityKinds.
    std::array<AvailabilityDisplay, 8> Displays{};
    QString Heading; // "Available Functions" or "Used Functions"
};

class PlcFormController
{
public:
    static constexpr const char *kRegistryPath = "SOFTWARE\\ZEMO\\Q740\\SETUPPLC";
    static constexpr const char *kSetupSection = "SETUP";
    static constexpr const char *kHistorySection = "PHIS";
    static constexpr const char *kHelpTopic = q740::HelpTopics::kPlc;

    // The kinds of the availability page's displays, top to bottom: Q, M, T, C, G, F, AS, MD.
    static constexpr std::array<int, 8> kAvailabilityKinds = {
        FreeElement::Relay,      FreeElement::Auxiliary, FreeElement::Timer,       FreeElement::Counter,
        FreeElement::Comparator, FreeElement::Operation, FreeElement::AddSubtract, FreeElement::MultDiv};

    // The options as the settings hold them; a missing value, or one that is no number, reads as
    // its default (all four on).
    static PlcFormOptions ReadOptions(const TCustomRegistry &registry);
    // Writes the options and the page of the option panel that is in front (MENU_SELECT), as one
    // batch. A store that cannot be written loses them without a message.
    static void WriteOptions(TCustomRegistry &registry, const PlcFormOptions &options, int menuSelect);
    static int ReadMenuSelect(const TCustomRegistry &registry);
    // RecentPlcFiles 1 to 4 from P1 to P4 (empty when missing).
    static void ReadRecentPlcFiles(const TCustomRegistry &registry, PlcState &state);

    // The displays from FreeElementCount: free counts (lime above 0, red at 0) or, with
    // showUsed, the numbers in use (all lime).
    static AvailabilityView Availability(const PlcState &state, bool showUsed);

    // ---- PLC files --------------------------------------------------------------------------
    // The name Save As proposes: the current file, else the project name, else "Q740PROJECT.Q740PLC".
    static QString SaveAsInitialName(const PlcState &state);
    // The name with its extension (if any) replaced by ".Q740PLC"; otherExtension tells whether it
    // had an extension other than ".Q740PLC" (compared with case).
    static QString WithPlcExtension(const QString &fileName, bool *otherExtension = nullptr);
    // Pushes fileName in front of the recent list and writes P1 to P4 (failures unnoticed).
    static void AddRecentPlcFile(TCustomRegistry &registry, PlcState &state, const QString &fileName);
    // Empties every entry that repeats an earlier one (with case); the settings keep them until
    // the next AddRecentPlcFile.
    static void RemoveDuplicateRecentPlcFiles(PlcState &state);
    // A recent entry is offered when its file exists and its name does not begin with "*".
    static bool ShowsRecentPlcFile(const QString &fileName);
    // The usage flags of the function blocks standing in the coil column set (the others stay).
    static void MarkFunctionBlockUsage(PlcState &state);
    // For a new ladder: entries 1 to 15 of the contact kinds I, Q, M, T, C, G and F and of the coil
    // kinds Q, M, T, C, G and F emptied (the differential, AS and MD symbols stay); every usage
    // flag cleared, with entry 0 of each row set.
    static void ClearSymbolsForNew(PlcState &state);

    // The PLC project handed over for opening now: PendingPlcFileOpen is set when PendingPlcFile
    // names an existing file and cleared otherwise; the name when set, else empty. A name of a
    // file that is gone stays in PendingPlcFile for a later showing.
    static QString PendingPlcFileToOpen(PlcState &state);
    // The handed-over project was tried, opened or refused: nothing is pending any more.
    static void PendingPlcFileTried(PlcState &state);
};
