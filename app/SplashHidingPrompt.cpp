/*
 * Runs the hide-splash callback before handing each question or file dialog to the wrapped prompt
 * service. The callback runs again on every later call too, not only the first one.
 */
#include "app/SplashHidingPrompt.h"

namespace q740 {

SplashHidingPrompt::SplashHidingPrompt(IPrompt &inner, std::function<void()> hideSplash)
    : m_inner(inner)
    , m_hideSplash(std::move(hideSplash))
{
}

void SplashHidingPrompt::hideSplash()
{
    // An empty callback is skipped, so the wrapper also works with nothing to hide.
    if (m_hideSplash)
        m_hideSplash();
}

PromptButton SplashHidingPrompt::askNow(const PromptRequest &request)
{
    hideSplash();
    return askNowOn(m_inner, request);
}

PromptButton SplashHidingPrompt::askListNow(const PromptListRequest &request)
{
    hideSplash();
    return askListNowOn(m_inner, request);
}

QString SplashHidingPrompt::openFileNameNow(const FileDialogRequest &request)
{
    hideSplash();
    return openFileNameNowOn(m_inner, request);
}

QString SplashHidingPrompt::saveFileNameNow(const FileDialogRequest &request)
{
    hideSplash();
    return saveFileNameNowOn(m_inner, request);
}

} // namespace q740
