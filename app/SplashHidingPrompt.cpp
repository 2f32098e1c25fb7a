#include "app/SplashHidingPrompt.h"

namespace q740 {

SplashHidingPrompt::SplashHidingPrompt(IPrompt &inner, std::function<void()> hideSplash)
    : m_inner(inner)
    , m_hideSplash(std::move(hideSplash))
{
}

void SplashHidingPrompt::hideSplash()
{
    if (m_hideSplash)
        m_hideSplash();
}

PromptButton SplashHidingPrompt::askNow(const PromptRequest &request)
{
    hideSplash();
    return m_inner.ask(request);
}

PromptButton SplashHidingPrompt::askListNow(const PromptListRequest &request)
{
    hideSplash();
    return m_inner.askList(request);
}

QString SplashHidingPrompt::openFileNameNow(const FileDialogRequest &request)
{
    hideSplash();
    return m_inner.openFileName(request);
}

QString SplashHidingPrompt::saveFileNameNow(const FileDialogRequest &request)
{
    hideSplash();
    return m_inner.saveFileName(request);
}

} // namespace q740
