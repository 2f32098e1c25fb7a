// The link windows of the window registry: the link settings, the network tree, the data-transfer
// window, the scan results and the communication error dialog, with what makes them when the
// session first needs them.
#include "app/WindowRegistry.h"

#include "app/MainForm.h"
#include "link/ErrForm.h"
#include "model/GaugeTr.h"
#include "model/StatusWinController.h"
#include "session/DriveSession.h"
#include "session/NetwTree.h"
#include "session/SerialSetup.h"
#include "session/WinView.h"

#include <functional>

namespace q740 {

namespace {

// The data-transfer window's logic shows its window through this until the first transfer makes
// the window, which then takes the logic's view over and is told what it shows.
class TransferViewOnDemand : public IStatusWinView
{
public:
    explicit TransferViewOnDemand(std::function<void()> make) : m_make(std::move(make)) {}
    void ShowInfo(const QString &) override {}
    void ShowPercent(int) override {}
    void SetShown(bool shown) override
    {
        if (shown)
            m_make();
    }

private:
    std::function<void()> m_make;
};

// The drive scan's results go to the scan results window, made at the first scan.
class ScanResultsOnDemand : public IScanResultsView
{
public:
    explicit ScanResultsOnDemand(std::function<TWinV *()> window) : m_window(std::move(window)) {}
    void ShowSoftwareVersion(int version) override
    {
        if (TWinV *window = m_window())
            window->ShowSoftwareVersion(version);
    }
    void ShowModelCode(int model) override
    {
        if (TWinV *window = m_window())
            window->ShowModelCode(model);
    }
    void ShowModal() override
    {
        if (TWinV *window = m_window())
            window->ShowModal();
    }

private:
    std::function<TWinV *()> m_window;
};

} // namespace

TSerialSetup *WindowRegistry::serialSetup() { return madeAs<TSerialSetup>(WindowId::SerialSetup); }
TNwT *WindowRegistry::networkTree() { return madeAs<TNwT>(WindowId::NwT); }
TStatusWin *WindowRegistry::transferWindow() { return madeAs<TStatusWin>(WindowId::StatusWin); }
TWinV *WindowRegistry::scanResults() { return madeAs<TWinV>(WindowId::WinV); }
TErrForm *WindowRegistry::errorDialog() { return madeAs<TErrForm>(WindowId::ErrForm); }

TStatusWin *WindowRegistry::transferWindowIfMade() const
{
    return madeIfAny<TStatusWin>(WindowId::StatusWin);
}

void WindowRegistry::followLinkOnDemand()
{
    // The register services ask about communication errors with the error dialog.
    m_session.setErrorPrompt([this](const QString &message, bool allowIgnore) {
        TErrForm *form = errorDialog();
        return form ? form->Ask(message, allowIgnore) : meaAbort;
    });
    // The drive scan shows what it found in the scan results window while the option asks for it.
    m_onDemand = std::make_unique<QObject>();
    m_scanViewOnDemand = std::make_unique<ScanResultsOnDemand>([this] { return scanResults(); });
    followScanResults(m_session.DriveItems(), *m_scanViewOnDemand, m_onDemand.get());
    // A transfer shows the data-transfer window.
    m_transferViewOnDemand = std::make_unique<TransferViewOnDemand>([this] { transferWindow(); });
    m_statusWin->setView(m_transferViewOnDemand.get());
}

QWidget *WindowRegistry::makeSerialSetup(const Entry &)
{
    auto *window = new TSerialSetup(m_session, mainForm(), *m_store);
    window->Controller().setHelp(helpHook());
    return window;
}

QWidget *WindowRegistry::makeNwT(const Entry &)
{
    return new TNwT(m_session.linkState(), mainForm(), *m_prompt);
}

QWidget *WindowRegistry::makeStatusWin(const Entry &)
{
    return new TStatusWin(*m_statusWin, mainForm());
}

QWidget *WindowRegistry::makeWinV(const Entry &)
{
    // The drive scan's results reach it through the registry (see followLinkOnDemand).
    return new TWinV(mainForm(), *m_store);
}

QWidget *WindowRegistry::makeErrForm(const Entry &)
{
    // Communication errors of the register services are asked with this dialog (see
    // followLinkOnDemand).
    return new TErrForm(mainForm());
}

} // namespace q740
