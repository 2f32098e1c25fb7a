#pragma once

// The pictures of the PLC editor's commands, drawn by code so that they stay sharp at any size.

#include <QIcon>

enum class PlcIcon {
    None,
    Online,
    Offline,
    ReadLogic,
    WriteLogic,
    Start,
    Stop,
    Clear,
    LinkSettings,
    New,
    Open,
    Save,
    SaveAs,
    Backup,
    Report,
    Pdf,
    ProjectInfo,
    Help,
    Close,
};

class PlcIcons
{
public:
    // A null icon for None.
    static QIcon icon(PlcIcon which);
};
