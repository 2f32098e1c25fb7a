#pragma once

#include <QObject>
#include <QString>

namespace q740 {

class IHelpDisplay;

// Opens topics of the program's help: a folder of HTML pages in the program folder, one page
// "<topic>.htm" per topic. Without a help folder every topic quietly gives 0, so a program shipped
// without its help still runs.
class TCustomHelp : public QObject
{
    Q_OBJECT

public:
    // `display` shows the pages (not owned; it must outlive the component or be cleared first).
    explicit TCustomHelp(IHelpDisplay *display = nullptr, QObject *parent = nullptr);

    void setDisplay(IHelpDisplay *display) { m_display = display; }

    // The help folder in use, or empty while there is none.
    QString ChmFile() const { return m_folder; }
    // The program folder + `name`'s file name without its extension ("Q740LINKP.hlp" gives the
    // folder "Q740LINKP") becomes the help folder when that folder exists; otherwise nothing
    // changes.
    void setChmFile(const QString &name);

    // 1 when the topic's page was shown; 0 while no help folder is set, when the page does not
    // exist or lies outside the help folder, or when there is no display.
    int HelpTopic(const QString &ATopic);

private:
    IHelpDisplay *m_display = nullptr;
    QString m_folder;
};

} // namespace q740
