#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

class QToolButton;

namespace q740 {

class HelpBrowser;

// The help window: one page of the help folder with Back, Forward and Contents, titled with the
// page's title. Links between pages open in it, web links go to the desktop's browser, and
// nothing else opens.
class HelpViewer : public QWidget
{
    Q_OBJECT

public:
    // Opens a web address outside the program; true when it was handed on.
    using UrlOpener = std::function<bool(const QUrl &)>;

    explicit HelpViewer(QWidget *parent = nullptr);

    void setHelpFolder(const QString &folder);
    QString helpFolder() const;
    // Shows `page` (a file inside the help folder); false, and the page shown stays, otherwise.
    bool showPage(const QString &page);
    // The page shown (a local file URL), or empty.
    QUrl source() const;
    void setUrlOpener(UrlOpener opener);

    HelpBrowser *browser() const { return m_browser; }
    QToolButton *backButton() const { return m_back; }
    QToolButton *forwardButton() const { return m_forward; }
    QToolButton *contentsButton() const { return m_contents; }

    // Follows a link as a click on it would.
    void openLink(const QUrl &link);
    void showContents();

signals:
    // A link that was not followed: outside the help folder, missing, or of another kind.
    void linkRefused(const QUrl &link);

private:
    void onSourceChanged();

    HelpBrowser *m_browser = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_forward = nullptr;
    QToolButton *m_contents = nullptr;
    UrlOpener m_opener;
};

} // namespace q740
