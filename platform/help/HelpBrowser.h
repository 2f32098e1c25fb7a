#pragma once

#include <QTextBrowser>

namespace q740 {

// The page view of the help viewer. It loads pages, style sheets and pictures from the help
// folder only: whatever a page names outside it (another folder, the network) stays unloaded.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget *parent = nullptr);

    void setHelpFolder(const QString &folder) { m_folder = folder; }
    QString helpFolder() const { return m_folder; }

    QVariant loadResource(int type, const QUrl &name) override;

private:
    QString m_folder;
};

} // namespace q740
