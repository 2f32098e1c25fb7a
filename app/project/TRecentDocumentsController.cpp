/*
 * Holds the recent projects and recent folders and keeps them in an INI file between runs. Add
 * puts a file first in the projects list and its folder first in the folders list; LoadFromIniFile
 * replaces both lists from the file, and SaveToIniFile rewrites their two sections. Add and
 * LoadFromIniFile emit changed, while removeEntry and setPinned edit quietly. Gallery selects the
 * list, and CurrentFolder reaches a list that nothing fills.
 */
#include "app/project/TRecentDocumentsController.h"

#include "app/project/IniDocument.h"
#include "platform/AppFolders.h"

#include <QDir>

namespace q740 {

namespace {

// "Count" above the keys a section can hold is not believed; the entries are looked for under
// the keys that are there.
int readCount(const IniDocument &ini, const QString &section)
{
    bool ok = false;
    // A non-numeric or non-positive Count reads as an empty section; a Count of 50 in a section
    // with 21 keys reads as 21.
    const int count = ini.value(section, QStringLiteral("Count"), QStringLiteral("0")).toInt(&ok);
    if (!ok || count <= 0)
        return 0;
    return std::min(count, int(ini.keys(section).size()));
}

void readSection(const IniDocument &ini, const QString &section, RecentDocumentList &list)
{
    list.clear();
    const int count = readCount(ini, section);
    // Positions run "0", "1" and so on. append drops an empty or repeated path without ending the
    // loop, so later positions still load, and loading stops once the list is full.
    for (int i = 0; i < count && list.count() < RecentDocumentList::kMaxEntries; ++i) {
        const QString key = QString::number(i);
        const QString path = ini.value(section, key);
        const bool pinned = ini.value(section, key + QStringLiteral("Pinned"), QStringLiteral("0")).trimmed()
                            == QLatin1String("1");
        list.append(path, pinned);
    }
}

void writeSection(IniDocument &ini, const QString &section, const RecentDocumentList &list)
{
    // Erasing first removes the positions above the new Count that a longer earlier list left
    // behind.
    ini.eraseSection(section);
    // A path that no INI line can hold (a file name with a line break) is left out; the positions
    // of the others close up.
    QList<RecentDocumentList::Entry> kept;
    for (const RecentDocumentList::Entry &e : list.entries()) {
        if (!e.path.contains(QLatin1Char('\n')) && !e.path.contains(QLatin1Char('\r')))
            kept.append(e);
    }
    ini.setValue(section, QStringLiteral("Count"), QString::number(kept.size()));
    for (int i = 0; i < kept.size(); ++i) {
        ini.setValue(section, QString::number(i), kept[i].path);
        ini.setValue(section, QString::number(i) + QStringLiteral("Pinned"),
                     kept[i].pinned ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

} // namespace

const QString TRecentDocumentsController::kLegalNotice = QStringLiteral(
    "Copyright \u00a9 ZEMO. All rights reserved. This program is protected by copyright law and international "
    "treaties.");

TRecentDocumentsController::TRecentDocumentsController(QObject *parent) : QObject(parent) {}

QString TRecentDocumentsController::defaultIniFileName()
{
    return QDir(AppFolders::userDataFolder()).filePath(QString::fromLatin1(kIniFileName));
}

const RecentDocumentList &TRecentDocumentsController::list(Gallery gallery) const
{
    switch (gallery) {
    case Gallery::Documents: return m_documents;
    case Gallery::Paths: return m_paths;
    case Gallery::CurrentFolder: break;
    }
    // Reached for CurrentFolder; the return sits after the switch so that every path through the
    // function returns.
    return m_currentFolder;
}

RecentDocumentList &TRecentDocumentsController::mutableList(Gallery gallery)
{
    switch (gallery) {
    case Gallery::Documents: return m_documents;
    case Gallery::Paths: return m_paths;
    case Gallery::CurrentFolder: break;
    }
    return m_currentFolder;
}

void TRecentDocumentsController::Add(const QString &AFileName)
{
    if (AFileName.isEmpty())
        return;
    m_documents.add(AFileName);
    // A name without a folder yields an empty folder, which RecentDocumentList::add ignores, so
    // only the projects list changes.
    m_paths.add(RecentDocumentList::folderOf(AFileName));
    emit changed();
}

bool TRecentDocumentsController::LoadFromIniFile(const QString &AFileName)
{
    IniDocument ini;
    const bool read = ini.load(AFileName);
    // The sections are read even when the load fails, so a missing file clears both lists, and
    // changed is emitted either way.
    readSection(ini, QString::fromLatin1(kDocumentsSection), m_documents);
    readSection(ini, QString::fromLatin1(kPathsSection), m_paths);
    emit changed();
    return read;
}

bool TRecentDocumentsController::SaveToIniFile(const QString &AFileName, QString *ErrorText) const
{
    IniDocument ini;
    // Loading first keeps the file's other sections; a failed load leaves an empty document, so
    // saving still writes the two sections.
    ini.load(AFileName);
    writeSection(ini, QString::fromLatin1(kDocumentsSection), m_documents);
    writeSection(ini, QString::fromLatin1(kPathsSection), m_paths);
    return ini.save(AFileName, ErrorText);
}

bool TRecentDocumentsController::removeEntry(Gallery gallery, int index)
{
    return mutableList(gallery).removeAt(index);
}

bool TRecentDocumentsController::setPinned(Gallery gallery, int index, bool pinned)
{
    return mutableList(gallery).setPinned(index, pinned);
}

} // namespace q740
