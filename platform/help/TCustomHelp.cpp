/*
 * Turns a help file name into a help folder beside the program, and a topic into a page inside
 * that folder, then hands the page to the display. The folder is kept only in canonical form, as
 * IHelpDisplay expects. A topic whose page fails HelpFolder::fileInside never reaches the display.
 */
#include "platform/help/TCustomHelp.h"

#include "platform/AppFolders.h"
#include "platform/help/HelpFolder.h"
#include "platform/help/IHelpDisplay.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace q740 {

namespace {
Q_LOGGING_CATEGORY(lcHelp, "q740.help")
}

TCustomHelp::TCustomHelp(IHelpDisplay *display, QObject *parent)
    : QObject(parent), m_display(display)
{
}

void TCustomHelp::setChmFile(const QString &name)
{
    const QString folderName = QFileInfo(name).completeBaseName();
    // "." or ".." would make the program folder or its parent the help folder.
    if (folderName.isEmpty() || folderName == QLatin1String(".") || folderName == QLatin1String(".."))
        return;
    const QString folder = QDir(AppFolders::programFolder()).absoluteFilePath(folderName);
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // A missing folder, or a file of that name, leaves the earlier folder in place.
    if (canonical.isEmpty() || !QFileInfo(canonical).isDir()) {
        qCInfo(lcHelp).noquote() << "no help folder" << folder;
        return;
    }
    m_folder = canonical;
}

int TCustomHelp::HelpTopic(const QString &ATopic)
{
    if (m_folder.isEmpty() || !m_display || ATopic.trimmed().isEmpty())
        return 0;
    // The topic "Keypad" gives "Keypad.htm", resolved against the help folder.
    const QString page = HelpFolder::fileInside(m_folder, HelpFolder::pageFileName(ATopic));
    if (page.isEmpty()) {
        qCInfo(lcHelp).noquote() << "no help page for topic" << ATopic;
        return 0;
    }
    return m_display->showHelpPage(m_folder, page) ? 1 : 0;
}

} // namespace q740
