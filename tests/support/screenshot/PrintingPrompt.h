#pragma once

// For the picture-saving programs: every message is printed instead of shown and answered OK; the
// file dialogs give the names set here (none unless set).

#include "platform/IPrompt.h"

#include <cstdio>

namespace q740::test {

class PrintingPrompt : public IPrompt
{
public:
    PromptButton askNow(const PromptRequest &request) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return PromptButton::Ok;
    }
    QString openFileNameNow(const FileDialogRequest &) override { return openName; }
    QString saveFileNameNow(const FileDialogRequest &) override { return saveName; }

    QString openName;
    QString saveName;
};

} // namespace q740::test
