#pragma once

// The folder each kind of report output last went to, kept in the settings store, so the next
// save dialog of that kind starts there instead of the process's working folder. Until the user
// has chosen one, outputs start in the user's Documents folder (the home folder where there is
// none). A remembered folder that no longer exists counts as none.

#include <QString>

namespace q740 {

class ISettingsStore;

class OutputFolders
{
public:
    enum class Kind { Export, PrintToFile };

    static constexpr const char *kSettingsPath = "SOFTWARE\\ZEMO\\Q740\\SETUP\\OUTPUTFOLDERS";

    // store: where the folders are kept; null keeps nothing (every output starts in Documents).
    explicit OutputFolders(ISettingsStore *store = nullptr) : m_store(store) {}

    QString startFolder(Kind kind) const;
    // name in the start folder of kind: what a save dialog proposes.
    QString proposedPath(Kind kind, const QString &name) const;
    // Keeps the folder of a file just written as the start folder of kind.
    void remember(Kind kind, const QString &fileName);

    // Where a print goes went last: outputFileName is the file it was printed to, empty for a
    // printer. A print to a file also keeps its folder.
    void rememberPrint(const QString &outputFileName);
    // The file the next print proposes: name in the print-to-file folder when the last print went
    // to a file, empty when it went to a printer (or there was none), so the print dialog starts on
    // the printer then.
    QString printFileProposal(const QString &name) const;

    // The user's Documents folder, or the home folder when there is none.
    static QString documentsFolder();
    // What a window says once an output went to a file: "Report written to " and the file's
    // absolute path.
    static QString writtenText(const QString &fileName);

private:
    static QString valueName(Kind kind);

    ISettingsStore *m_store;
};

} // namespace q740
