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

PromptButton SplashHidingPrompt::ask(const PromptRequest &request)
{
    hideSplash();
    return m_inner.ask(request);
}

PromptButton SplashHidingPrompt::askList(const PromptListRequest &request)
{
    hideSplash();
    return m_inner.askList(request);
}

QString SplashHidingPrompt::openFileName(const FileDialogRequest &request)
{
    hideSplash();
    return m_inner.openFileName(request);
}

QString SplashHidingPrompt::saveFileName(const FileDialogRequest &request)
{
    hideSplash();
    return m_inner.saveFileName(request);
}

} // namespace q740
