#pragma once

#include "platform/IPrompt.h"

class QWidget;

namespace q740 {

// The prompt service of the running program: message boxes and file dialogs over the active window.
class QtPrompt : public IPrompt
{
public:
    PromptButton ask(const PromptRequest &request) override;
    QString openFileName(const FileDialogRequest &request) override;
    QString saveFileName(const FileDialogRequest &request) override;
    void beep() override;
    PromptButton askList(const PromptListRequest &request) override;

    static QString applicationTitle();
};

} // namespace q740
