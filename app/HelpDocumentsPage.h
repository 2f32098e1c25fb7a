#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QPointer>
#include <QWidget>

class QAction;
class QVBoxLayout;

namespace q740 {

// Page 2 of the main window, "Help and Documentation": the program help, the drive's
// brochure and manuals and the update check, each an entry (picture, title, description)
// that runs its command when clicked. Its widgets are built when it is first shown (or on
// ensureBuilt()): until then it keeps the entries it was given as data.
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
    void addEntry(const QString &objectName, QAction *action, const QIcon &icon, const QString &title,
                  const QString &description);
    // The entries' buttons; empty until the page is built.
    const QList<Entry *> &entries() const { return m_entries; }

    // Builds the widgets now, once; later calls do nothing.
    void ensureBuilt();
    bool isBuilt() const { return m_list != nullptr; }

    void setVisible(bool visible) override;

private:
    struct EntryData
    {
        QString objectName;
        QPointer<QAction> action;
        QIcon icon;
        QString title;
        QString description;
    };

    void buildEntry(const EntryData &data);

    QList<EntryData> m_entryData;
    QVBoxLayout *m_list = nullptr;
    QList<Entry *> m_entries;
};

} // namespace q740
