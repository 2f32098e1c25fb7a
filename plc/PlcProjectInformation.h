#pragma once

// The rules of the PLC project information dialog without a screen: what it shows of the PLC
// project's name, user name and 20 information lines, and how it stores what was typed.

#include <QString>

class PlcState;

struct PlcProjectInformationValues
{
    QString ProjectName;
    QString UserName;
    QString Information; // the memo's text, lines separated by "\n"
};

class PlcProjectInformation
{
public:
    static constexpr int kMaxInformationLength = 1600; // characters the memo takes

    // The memo holds all 20 lines (empty ones included) when any of them is set, else nothing.
    static PlcProjectInformationValues LoadPlcProjectInfo(const PlcState &state);
    // Memo lines 1 to 20 become the information lines, each cut to 80 characters (missing ones
    // empty, further ones dropped); the names are cut to 60 characters.
    static void StorePlcProjectInfo(PlcState &state, const PlcProjectInformationValues &values);
};
