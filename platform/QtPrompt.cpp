/*
 * Shows the program's prompts with Qt dialogs: message boxes, open and save file dialogs, and the
 * list dialog. Each one is parented to the active modal widget, or else to the active window, so
 * it opens over the window that asked. The message box maps PromptButton values to QMessageBox
 * standard buttons, and back, through one table.
 */
#include "platform/QtPrompt.h"

#include "platform/PromptListDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace q740 {

namespace {

QWidget *dialogParent()
{
    // An already open modal dialog comes first, so a prompt raised from it is not hidden behind
    // it.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QMessageBox::Icon toIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Warning: return QMessageBox::Warning;
    case PromptIcon::Error: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonMap
{
    PromptButton ours;
    QMessageBox::StandardButton qt;
};

constexpr ButtonMap kButtons[] = {
    {PromptButton::Ok, QMessageBox::Ok},         {PromptButton::Cancel, QMessageBox::Cancel},
    {PromptButton::Yes, QMessageBox::Yes},       {PromptButton::No, QMessageBox::No},
    {PromptButton::Retry, QMessageBox::Retry},   {PromptButton::Abort, QMessageBox::Abort},
    {PromptButton::Ignore, QMessageBox::Ignore},
};

} // namespace

QString QtPrompt::applicationTitle()
{
    // The application object may carry its own title in the ApplicationTitle property; without an
    // application, or with an empty property, the fixed title is used.
    const QString name = qApp ? qApp->property("ApplicationTitle").toString() : QString();
    return name.isEmpty() ? QStringLiteral("ZEMO Q740 Link Software") : name;
}

int QtPrompt::titleBarWidth(const QString &title, QFont font)
{
    font.setBold(true);
    // QFont reports a pixel size of -1 for a font sized in points, so that case scales the point
    // size instead.
    if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * kTitleFontScale));
    else
        font.setPointSizeF(font.pointSizeF() * kTitleFontScale);
    // kTitleBarButtonsWidth is added for the window buttons beside the title.
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarButtonsWidth;
}

PromptButton QtPrompt::askNow(const PromptRequest &request)
{
    const QString title = request.title.isEmpty() ? applicationTitle() : request.title;
    QMessageBox box(toIcon(request.icon), title, request.text, QMessageBox::NoButton, dialogParent());
    // The box sizes itself from its layout's minimum width when shown: a row of the title's width
    // keeps it wide enough for the title bar.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        grid->addItem(new QSpacerItem(titleBarWidth(title, box.font()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    for (const ButtonMap &b : kButtons) {
        if (request.buttons.testFlag(b.ours))
            box.addButton(b.qt);
    }
    for (const ButtonMap &b : kButtons) {
        if (b.ours == request.defaultButton)
            box.setDefaultButton(b.qt);
    }
    const int result = box.exec();
    // exec returns the standard button pressed; this maps it back to the requested PromptButton.
    for (const ButtonMap &b : kButtons) {
        if (b.qt == result)
            return b.ours;
    }
    // A result that matches no table entry answers Cancel when Cancel was requested, else No.
    return request.buttons.testFlag(PromptButton::Cancel) ? PromptButton::Cancel : PromptButton::No;
}

QString QtPrompt::openFileNameNow(const FileDialogRequest &request)
{
    return QFileDialog::getOpenFileName(dialogParent(), request.title, request.fileName,
                                        toQtFilter(request.filter));
}

QString QtPrompt::saveFileNameNow(const FileDialogRequest &request)
{
    QFileDialog dialog(dialogParent(), request.title, request.fileName, toQtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // the program asks its own question
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    // A cancelled dialog, or one with no file chosen, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

PromptButton QtPrompt::askListNow(const PromptListRequest &request)
{
    // applicationTitle is the caption used when the request has no title of its own.
    PromptListDialog dialog(request, applicationTitle(), dialogParent());
    return dialog.run();
}

void QtPrompt::beep()
{
    QApplication::beep();
}

} // namespace q740
