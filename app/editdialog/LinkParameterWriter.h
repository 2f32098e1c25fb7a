#pragma once

// Writes one parameter for the edit dialog straight through the link's register services: the
// online check goes online from the saved link settings, the write checks the running state and
// sends the parameter's registers in one function-16 request. It stands in for the parameter
// transfer's own single-parameter write and does not scan the drive's version or model first,
// nor commit the values to the drive's non-volatile memory.

#include "app/editdialog/IParameterWriteServices.h"

#include <QString>

#include <functional>

namespace q740 {

class SerialSetupController;

class LinkParameterWriter : public IParameterWriteServices
{
public:
    static constexpr quint16 kStatusRegister = 0x2520; // bit 0: the motor runs
    static constexpr const char *kConfirmText = "Change Q740 parameter value?";
    static constexpr const char *kNotActiveText = "This parameter is currently not active.";
    static constexpr const char *kRunningText = "This parameter cannot be changed during running.";
    static constexpr const char *kLostText = "Communication has been lost.";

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
    // Reads the running state; false when the read failed (the link has reported it).
    bool readRunning(bool &running);
    bool refuse(bool running);

    SerialSetupController &m_link;
    EventSink m_eventSink;
    bool m_showMessages = true;
    bool m_cancelled = false;
};

} // namespace q740
