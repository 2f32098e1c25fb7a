#pragma once

// Shared helpers of the dialog tests: the model fixture's start values, services and number format,
// plus empty dialog answers and hooks that record what the dialogs asked of the main window.

#include "app/dialogs/DialogHooks.h"
#include "model/ModelFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>

#include <ostream>

// Readable failures: the text instead of a dump of its characters.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace q740::test {

inline const QString kPrgKey = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP\\PRG");

class DialogTest : public ModelTest
{
protected:
    DialogTest()
    {
    }
    // Hooks for a dialog that record what it asks of the main window.
    DialogHooks recordingHooks()
    {
        DialogHooks hooks;
        hooks.GetHelp = [this](const QString &topic) { helpTopics << topic; };
        hooks.LogEvent = [this](const QString &text) { events << text; };
        hooks.SelectModelAndVersion = [this] { ++modelSelections; };
        return hooks;
    }

    void putPrg(const QString &name, const QString &text) { m_settings.writeText(kPrgKey, name, text); }
    QString storedPrg(const QString &name) const
    {
        return m_settings.readText(kPrgKey, name).value_or(QStringLiteral("<missing>"));
    }

    template <typename T = QAbstractButton>
    static T *child(QWidget *window, const char *name)
    {
        T *found = window->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QStringList helpTopics;
    QStringList events;
    int modelSelections = 0;
};

// Runs action once the next modal dialog is up (for code that shows a dialog with exec()).
inline void whenModalShown(const std::function<void(QWidget *)> &action)
{
    QTimer::singleShot(0, [action] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            action(modal);
            return;
        }
        ADD_FAILURE() << "no modal dialog was shown";
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QDialog *>(window); dialog && dialog->isVisible())
                dialog->reject();
        }
    });
}

} // namespace q740::test
