#pragma once

#include <QIcon>

class QPainter;
class QRectF;

namespace q740 {

// The pictures of the main window's buttons, galleries and pages, drawn in code so they are
// sharp at any size and screen scale (see PaintedIcon).
enum class AppIcon {
    New, Open, Save, SaveAs, ProjectInfo, Online, Offline, DriveModel, ReadFromDrive, WriteToDrive,
    Welcome, Parameters, HelpPanel, ModifiedParameters, StartupWizard, FactoryReset, Compare, CompareFile,
    Restore, Email, Export, Search, TrendRecorder, MonitorPanel, Diagnostics, Keypad, KeypadDemo,
    OpenPlcProject, PlcEditor, HelpContents, SetupExamples, CheckUpdates, Print, Exit, Properties, Go,
    ScanNetwork, Network, DriveNode, Computer, RecentProjects, Backup, Folder, Document, PdfDocument,
    Brochure, WebLink, DriveMemory,
};

class AppIcons
{
public:
    static QIcon icon(AppIcon which);
    // Paints the picture into rect (any size; the picture keeps its square shape, centred).
    static void paint(AppIcon which, QPainter &painter, const QRectF &rect);
    // A front view of the drive, for the welcome page; rect keeps the drive's 3:4 shape.
    static void paintDrive(QPainter &painter, const QRectF &rect);
};

} // namespace q740
