// The program's message boxes offscreen: a short message keeps the width its title needs in a
// window manager's title bar, so the title is never shown cut.

#include "platform/QtPrompt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace q740 {
namespace {

struct Shown
{
    QString title;
    int width = 0;
    QFont font;
};

// Informs text under title through the program's prompt and notes the box as it stands shown.
Shown informAndLook(const QString &text, const QString &title)
{
    Shown shown;
    QTimer::singleShot(0, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box";
            return;
        }
        shown.title = box->windowTitle();
        shown.width = box->width();
        shown.font = box->font();
        box->button(QMessageBox::Ok)->click();
    });
    QtPrompt prompt;
    prompt.inform(text, title);
    return shown;
}

TEST(QtPromptTest, AShortMessageIsAsWideAsItsTitleBar)
{
    for (const QString &title : {QString(), QStringLiteral("Q740 Link Software: Communication Setup and Scan")}) {
        SCOPED_TRACE(title.toStdString());
        const Shown shown = informAndLook(QStringLiteral("End Software?"), title);
        const QString expected = title.isEmpty() ? QStringLiteral("ZEMO Q740 Link Software") : title;
        EXPECT_EQ(shown.title, expected);
        const int needed = QtPrompt::titleBarWidth(expected, shown.font);
        EXPECT_GE(shown.width, needed);
        // What the box allows a title by itself: too little for a title bar's face and buttons.
        const int ownAllowance = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(expected) + 50;
        EXPECT_LT(ownAllowance, needed);
    }
}

TEST(QtPromptTest, TheTitleBarWidthGrowsWithTheTitleAndItsFace)
{
    const QFont font = QApplication::font();
    const QString title = QStringLiteral("ZEMO Q740 Link Software");
    QFont bold = font;
    bold.setBold(true);
    EXPECT_GT(QtPrompt::titleBarWidth(title, font), QFontMetrics(bold).horizontalAdvance(title) + QtPrompt::kTitleBarButtonsWidth)
        << "a larger face than the windows' text";
    EXPECT_GT(QtPrompt::titleBarWidth(title + title, font), QtPrompt::titleBarWidth(title, font));
}

} // namespace
} // namespace q740
