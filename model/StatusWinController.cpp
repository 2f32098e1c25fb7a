#include "model/StatusWinController.h"

#include "model/TransferState.h"
#include "platform/BoxTiming.h"
#include "platform/IPrompt.h"

#include <algorithm>

namespace q740 {

void StatusWinController::setView(IStatusWinView *view)
{
    m_view = view;
    if (m_view) {
        m_view->ShowInfo(m_info);
        m_view->ShowPercent(m_percent);
        m_view->SetShown(m_shown);
    }
}

int StatusWinController::PercentOf(int Bar1, int Max1)
{
    if (Max1 <= 0)
        return -1;
    // Exact: numerator / Max1 with halves to the even neighbour.
    const qint64 numerator = qint64(Bar1) * 100;
    qint64 quotient = numerator / Max1;
    qint64 remainder = numerator % Max1;
    if (remainder < 0) {
        --quotient;
        remainder += Max1;
    }
    if (2 * remainder > Max1 || (2 * remainder == Max1 && (quotient & 1) != 0))
        ++quotient;
    return int(std::clamp<qint64>(quotient, 0, 100));
}

void StatusWinController::SetBar(int Bar1)
{
    const int percent = PercentOf(Bar1, m_maximum);
    if (percent < 0)
        return;
    m_percent = percent;
    if (m_view)
        m_view->ShowPercent(m_percent);
}

void StatusWinController::SetInfo(const QString &Inf)
{
    m_info = Inf;
    if (m_view)
        m_view->ShowInfo(m_info);
}

void StatusWinController::ShowTransferWindow()
{
    transferState().TransferFinished = false;
    m_shown = true;
    if (m_view)
        m_view->SetShown(true);
}

void StatusWinController::HideTransferWindow()
{
    transferState().TransferFinished = true;
    m_shown = false;
    if (m_view)
        m_view->SetShown(false);
}

void StatusWinController::AbortClick()
{
    transferState().TransferCancelled = true;
}

void StatusWinController::FormDeactivate()
{
    TransferState &state = transferState();
    if (state.TransferFinished || state.TransferCancelled || m_asking)
        return;
    m_asking = true;
    if (m_view)
        m_view->SetShown(true);
    // The transfer waits at its request meanwhile: the question is about the transfer itself, so it
    // is the step's own and is shown at once.
    const boxtiming::StepOwn ownQuestion;
    const PromptButton answer = Prompt().show(QString::fromLatin1(kAbortQuestion), PromptIcon::Question,
                                              PromptButton::Yes | PromptButton::No, QString::fromLatin1(kCaption),
                                              PromptButton::No);
    m_asking = false;
    // The transfer may have ended while the question was up (its last request was answered).
    if (answer != PromptButton::Yes || state.TransferFinished)
        return;
    state.TransferCancelled = true;
    m_shown = false;
    if (m_view)
        m_view->SetShown(false);
}

bool StatusWinController::FormClose()
{
    TransferState &state = transferState();
    if (state.TransferFinished) {
        m_shown = false;
        return true;
    }
    state.TransferCancelled = true;
    Prompt().beep();
    // Said at once, inside the transfer's wait: it is the transfer's own.
    const boxtiming::StepOwn ownMessage;
    Prompt().show(QString::fromLatin1(kAborted), PromptIcon::Question, PromptButton::Ok, QString::fromLatin1(kCaption),
                  PromptButton::Ok);
    return false;
}

} // namespace q740
