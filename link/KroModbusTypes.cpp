/*
 * Classifies media and request results, and maps results and Modbus exception codes to texts and
 * result values. Every check here works by the numeric order of the enumerations in
 * KroModbusTypes.h.
 */
#include "link/KroModbusTypes.h"

bool IsSerialMedium(TKroModbus_Medium medium)
{
    return medium == kmmModbusAscii || medium == kmmModbusRtu;
}

bool IsTcpMedium(TKroModbus_Medium medium)
{
    return medium == kmmModbusTcp || medium == kmmTcpIp;
}

// Entries follow the enumerator values one for one, so a new result needs its text at the same
// index and kCheckResponseErrorCount raised to match.
const char *const CheckResponseErrorTexts[kCheckResponseErrorCount] = {
    "",
    "Invalid checksum in response.",
    "Not enough data in response.",
    "Improperly formatted response.",
    "Unable to format request.",
    "Unknown error in response.",
    "Incorrect function code in response.",
    "Illegal data address.",
    "Illegal data value.",
    "Illegal function.",
    "Invalid medium selected.",
    "Invalid checksum in response.",
    "Incorrect device address in response.",
    "Unable to send request.",
    "Device failure.",
    "Incorrect length in response.",
    "Incorrect protocol identifier in response.",
    "Incorrect unit identifier in response.",
    "Gateway path unavailable.",
    "Gateway target device failed to respond.",
    "Memory parity error.",
    "Negative acknowledge.",
    "No response received.",
    "Device busy.",
    "Incorrect transaction identifier in response.",
    "Communication link is closed.",
    "Request cancelled.",
    "Link busy with another request.",
    "Incorrect number of bytes in response.",
    "Response is an echo of the request.",
    "Incorrect data in response.",
};

QString CheckResponseErrorText(TKroModbus_CheckResponseError error)
{
    const int index = int(error);
    // A value outside the table, which a cast byte can produce, gives an empty QString instead of
    // reading past the array.
    if (index < 0 || index >= kCheckResponseErrorCount)
        return {};
    return QString::fromLatin1(CheckResponseErrorTexts[index]);
}

bool IsFatalResponseError(TKroModbus_CheckResponseError error)
{
    // Relies on values 1 to 17 being contiguous; kmeLinkClosed_Fatal, at 25, lies outside that run
    // and is named on its own.
    return (error >= kmeAscii_Lrc_Fatal && error <= kmeTcp_UnitIdentifier_Fatal) || error == kmeLinkClosed_Fatal;
}

bool IsTransientResponseError(TKroModbus_CheckResponseError error)
{
    // Two runs, 18 to 24 and 28 to 30. Values 0, 26 and 27 fall in neither this range nor the
    // fatal one.
    return (error >= kmeGatewayPathUnavailable_Transient && error <= kmeTcp_TransactionIdentifier_Transient)
           || (error >= kmeByteCount_Transient && error <= kmeReplyData_Transient);
}

bool IsNoReplyError(TKroModbus_CheckResponseError error)
{
    return error == kmeReceiveResponse_Transient || error == kmeGatewayPathUnavailable_Transient
           || error == kmeGatewayTargetDeviceFailedToRespond_Transient;
}

TKroModbus_CheckResponseError ExceptionCodeResult(quint8 exceptionCode)
{
    // Codes 0 and 9, and any code above 11, reach the default and give kmeExceptionCode_Fatal.
    // Codes 10 and 11 give the results that IsNoReplyError treats as no reply.
    switch (exceptionCode) {
    case 1: return kmeIllegalFunction_Fatal;
    case 2: return kmeIllegalDataAddress_Fatal;
    case 3: return kmeIllegalDataValue_Fatal;
    case 4: return kmeSlaveDeviceFailure_Fatal;
    case 5: return kmeNone;
    case 6: return kmeSlaveDeviceBusy_Transient;
    case 7: return kmeNegativeAcknowledge_Transient;
    case 8: return kmeMemoryParityError_Transient;
    case 10: return kmeGatewayPathUnavailable_Transient;
    case 11: return kmeGatewayTargetDeviceFailedToRespond_Transient;
    default: return kmeExceptionCode_Fatal;
    }
}
