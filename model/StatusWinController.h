#pragma once

// The logic of the "Data Transfer" window without widgets: the progress of the running parameter
// transfer in percent, its info text, whether a transfer shows the window, and the window's Abort
// and close, which set the transfer's cancel flag (transferState().TransferCancelled). The window
// is modeless: the rest of the program stays usable during a transfer (a drive command clicked
// meanwhile waits for the line), and another of its windows becoming active asks whether to abort.

#include <QString>

namespace q740 {

class IPrompt;

// What the window shows; the window implements it. Null: the controller only keeps the state.
class IStatusWinView
{
public:
    virtual ~IStatusWinView() = default;
    virtual void ShowInfo(const QString &text) = 0;
    virtual void ShowPercent(int percent) = 0;
    // Shown: in front and active; hidden otherwise.
    virtual void SetShown(bool shown) = 0;
};

class StatusWinController
{
public:
    static constexpr const char *kCaption = "Data Transfer";
    static constexpr const char *kAbortCaption = "&Abort";
    static constexpr const char *kAbortQuestion = "Abort Data Transfer?";
    static constexpr const char *kAborted = "Data Transfer Aborted";

    // prompt: where the questions go.
    explicit StatusWinController(IPrompt &prompt) : m_prompt(prompt) {}

    void setView(IStatusWinView *view);

    // ---- Used by the transfers ---------------------------------------------------------------
    // The number of steps of the running transfer (TransferProgressMaximum).
    void SetStatusMinMax(int Max1) { m_maximum = Max1; }
    // Bar := Bar1 / maximum × 100, rounded (halves to even) and kept within 0..100; nothing while
    // the maximum is 0 or below.
    void SetBar(int Bar1);
    void SetInfo(const QString &Inf);
    // TransferFinished := false; the window is shown in front.
    void ShowTransferWindow();
    // TransferFinished := true; the window is hidden.
    void HideTransferWindow();

    // ---- The window's events -----------------------------------------------------------------
    // "&Abort" (and Escape): sets the cancel flag. The window stays until the transfer notices
    // the flag and hides it.
    void AbortClick();
    // Another window of the program became active while a transfer shows this one: it comes to
    // the front and asks "Abort Data Transfer?"; Yes sets the cancel flag and hides the window
    // (TransferFinished stays false until the transfer ends), No lets the transfer go on. Nothing
    // while no transfer runs, once it was cancelled, or while the question is up.
    void FormDeactivate();
    // The close box. While a transfer shows the window it sets the cancel flag, beeps, says
    // "Data Transfer Aborted" and keeps the window (the transfer hides it when it stops); the
    // result tells whether the window may close now.
    bool FormClose();

    int Maximum() const { return m_maximum; }
    int Percent() const { return m_percent; }
    QString Info() const { return m_info; }
    bool Shown() const { return m_shown; }

    // Round(Bar1 / Max1 × 100) with halves to even, within 0..100; -1 when Max1 is 0 or below.
    static int PercentOf(int Bar1, int Max1);

private:
    IPrompt &Prompt() const { return m_prompt; }

    IPrompt &m_prompt;
    IStatusWinView *m_view = nullptr;
    int m_maximum = 0;
    int m_percent = 0;
    QString m_info;
    bool m_shown = false;
    bool m_asking = false; // the abort question is shown
};

} // namespace q740
