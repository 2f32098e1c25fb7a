#pragma once

// The services a benchmark's windows are made with: a question is printed and answered OK, and
// every print dialog is cancelled.

#include "platform/IPrintDialog.h"
#include "platform/IPrompt.h"

#include <cstdio>

namespace q740::bench {

// A question during a benchmark run is a fault of its set-up: printed and answered OK.
class PrintingPrompt : public IPrompt
{
public:
    explicit PrintingPrompt(const char *program) : m_program(program) {}

    PromptButton askNow(const PromptRequest &request) override
    {
        std::fprintf(stderr, "%s: prompt: %s\n", m_program, qPrintable(request.text));
        return PromptButton::Ok;
    }
    QString openFileNameNow(const FileDialogRequest &) override { return {}; }
    QString saveFileNameNow(const FileDialogRequest &) override { return {}; }

private:
    const char *m_program;
};

// A bench prints nothing: every print dialog is cancelled.
class CancellingPrintDialog : public IPrintDialog
{
public:
    bool choosePrinter(QPrinter &, QWidget *) override { return false; }
};

} // namespace q740::bench
