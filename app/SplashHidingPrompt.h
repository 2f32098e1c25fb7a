#pragma once

#include "platform/IPrompt.h"

#include <functional>

namespace q740 {

// Passes every prompt on to the real prompt service, but first hides the splash window: the
// splash stays on top of every other window, so a question or message shown while it is up
// would sit behind it where the user cannot answer it. The time of a box is decided here, once: the
// real service is asked to show it now.
class SplashHidingPrompt : public IPrompt
{
public:
    SplashHidingPrompt(IPrompt &inner, std::function<void()> hideSplash);

    PromptButton askNow(const PromptRequest &request) override;
    QString openFileNameNow(const FileDialogRequest &request) override;
    QString saveFileNameNow(const FileDialogRequest &request) override;
    void beep() override { m_inner.beep(); }
    PromptButton askListNow(const PromptListRequest &request) override;

private:
    void hideSplash();

    IPrompt &m_inner;
    std::function<void()> m_hideSplash;
};

} // namespace q740
