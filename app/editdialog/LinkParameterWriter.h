#pragma once

// Writes one parameter for the edit dialog through the link window's services: the check before a
// write goes online from the saved link settings and scans the drive; the write reads the running
// state and sends the parameter's registers in one function-16 request. It stands in for the
// parameter transfer's single-parameter write, without the transfer window and without the
// questions about a drive whose version, control mode or model differs from the selection.

#include "app/editdialog/IParameterWriteServices.h"

#include <QString>

#include <functional>

namespace q740 {

class SerialSetupController;

class LinkParameterWriter : public IParameterWriteServices
{
public:
    static constexpr const char *kConfirmText = "Change Q740 parameter value?";
    static constexpr const char *kNotActiveText = "This parameter is currently not active.";
    static constexpr const char *kRunningText = "This parameter cannot be changed during running.";
    static constexpr const char *kLostText = "Communication has been lost.";
    static constexpr const char *kCommitFailedText = "Unable to commit changes to non-volatile memory.";

    using EventSink = std::function<void(const QString &text)>;

    // link: the program's link (it outlives the writer).
    explicit LinkParameterWriter(SerialSetupController &link);

    // Where "Transmitted single parameter no: ..." goes (the main window's event-text sink).
    void setEventSink(EventSink sink) { m_eventSink = std::move(sink); }

    bool CheckBeforeTransmit(int mode) override;
    bool TransmitSingleParameter(TPrmTable &Table, int Row, int Column) override;
    void SetShowTransferMessages(bool Show) override { m_showMessages = Show; }
    void ClearTransferCancelled() override { m_cancelled = false; }
    void HideTransferWindow() override {}

private:
    bool refuse(bool running);

    SerialSetupController &m_link;
    EventSink m_eventSink;
    bool m_showMessages = true;
    bool m_cancelled = false;
};

} // namespace q740
