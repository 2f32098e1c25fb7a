#pragma once

#include <QAbstractButton>
#include <QWidget>

class QAction;
class QVBoxLayout;

namespace q740 {

// Page 2 of the main window, "Help and Documentation": the program help, the drive's
// brochure and manuals and the update check, each an entry (picture, title, description)
// that runs its command when clicked.
class HelpDocumentsPage : public QWidget
{
    Q_OBJECT

public:
    // One entry; clicking it triggers its action.
    class Entry : public QAbstractButton
    {
    public:
        Entry(const QString &objectName, const QIcon &icon, const QString &title, const QString &description,
              QWidget *parent);
        QString description() const { return m_description; }
        QSize sizeHint() const override;

    protected:
        void paintEvent(QPaintEvent *event) override;

    private:
        QString m_description;
    };

    explicit HelpDocumentsPage(QWidget *parent = nullptr);

    // Adds an entry that triggers action.
    Entry *addEntry(const QString &objectName, QAction *action, const QIcon &icon, const QString &title,
                    const QString &description);
    const QList<Entry *> &entries() const { return m_entries; }

private:
    QVBoxLayout *m_list;
    QList<Entry *> m_entries;
};

} // namespace q740
