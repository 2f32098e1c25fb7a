#pragma once

#include "platform/IPrompt.h"

#include <QFont>

class QWidget;

namespace q740 {

// The prompt service of the running program: message boxes and file dialogs over the active window.
class QtPrompt : public IPrompt
{
public:
    PromptButton askNow(const PromptRequest &request) override;
    QString openFileNameNow(const FileDialogRequest &request) override;
    QString saveFileNameNow(const FileDialogRequest &request) override;
    void beep() override;
    PromptButton askListNow(const PromptListRequest &request) override;

    static QString applicationTitle();

    // The width a message box keeps so that the window manager's title bar shows title whole:
    // QMessageBox sizes itself to its text and allows the title only the program's font and
    // 50 pixels, while title bars use a larger, bold face and carry the window's buttons, so the
    // program's title came out cut ("ZEMO ... ftware") over a short message.
    static int titleBarWidth(const QString &title, QFont font);
    static constexpr double kTitleFontScale = 1.25;
    static constexpr int kTitleBarButtonsWidth = 140; // icon, minimise, maximise, close and margins
};

} // namespace q740
