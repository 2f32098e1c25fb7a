#pragma once

// The enumerations and the option set of the Modbus master, and the request results with
// their texts. Values are stored in one byte each, in the order given here.

#include <QString>
#include <QtGlobal>

#include <initializer_list>

enum TKroModbus_Medium : quint8 {
    kmmModbusAscii = 0, // Modbus ASCII on a serial port (7 data bits, LRC)
    kmmModbusRtu = 1,   // Modbus RTU on a serial port (CRC)
    kmmModbusTcp = 2,   // Modbus TCP: MBAP header, no check bytes
    kmmRadio = 3,       // declared only: a link never opens on it
    kmmTcpIp = 4,       // RTU frames carried unchanged over TCP
};

bool IsSerialMedium(TKroModbus_Medium medium);
bool IsTcpMedium(TKroModbus_Medium medium);

enum TKroModbus_Option : quint8 {
    kmoAllowIgnoreError = 0, // an error may be answered Ignore; the owner answers without a dialog
    kmoAutoIgnoreError = 1,  // an error is ignored without calling the error event
    kmoInvertErrorCheck = 2, // the CRC goes high byte first
};

// A set of TKroModbus_Option held in one byte, bit n for the option of value n.
class TKroModbus_Options
{
public:
    constexpr TKroModbus_Options() = default;
    constexpr TKroModbus_Options(TKroModbus_Option option) : m_bits(bitOf(option)) {}
    constexpr TKroModbus_Options(std::initializer_list<TKroModbus_Option> options)
    {
        for (TKroModbus_Option option : options)
            m_bits = quint8(m_bits | bitOf(option));
    }

    // Bits other than those of the three options are dropped.
    static constexpr TKroModbus_Options fromByte(quint8 bits)
    {
        TKroModbus_Options options;
        options.m_bits = quint8(bits & kAllBits);
        return options;
    }
    constexpr quint8 toByte() const { return m_bits; }

    constexpr bool contains(TKroModbus_Option option) const { return (m_bits & bitOf(option)) != 0; }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr TKroModbus_Options operator|(TKroModbus_Options other) const
    {
        return fromByte(quint8(m_bits | other.m_bits));
    }
    constexpr TKroModbus_Options &operator|=(TKroModbus_Options other)
    {
        m_bits = quint8(m_bits | other.m_bits);
        return *this;
    }
    constexpr TKroModbus_Options without(TKroModbus_Option option) const
    {
        return fromByte(quint8(m_bits & ~bitOf(option)));
    }
    friend constexpr bool operator==(TKroModbus_Options a, TKroModbus_Options b) = default;

private:
    static constexpr quint8 kAllBits = 0x07;
    static constexpr quint8 bitOf(TKroModbus_Option option) { return quint8(1u << quint8(option)); }

    quint8 m_bits = 0;
};

constexpr TKroModbus_Options operator|(TKroModbus_Option a, TKroModbus_Option b)
{
    return TKroModbus_Options(a) | TKroModbus_Options(b);
}

// The result of a request. 1 to 17 (and kmeLinkClosed_Fatal) are fatal: reported at once;
// 18 to 24 and 28 to 30 are transient: tried again first. kmeCancelled and kmeLinkBusy end a
// request without an error event. Members 0 to 24 are alphabetical within each class.
enum TKroModbus_CheckResponseError : quint8 {
    kmeNone = 0,
    kmeAscii_Lrc_Fatal = 1,
    kmeData_Fatal = 2,
    kmeDecodeAsciiAdu_Fatal = 3,
    kmeEncodeAsciiAdu_Fatal = 4,
    kmeExceptionCode_Fatal = 5,
    kmeFunctionCode_Fatal = 6,
    kmeIllegalDataAddress_Fatal = 7,
    kmeIllegalDataValue_Fatal = 8,
    kmeIllegalFunction_Fatal = 9,
    kmeMedium_Fatal = 10,
    kmeRtu_Crc_Fatal = 11,
    kmeRtu_SlaveAddress_Fatal = 12,
    kmeSendRequest_Fatal = 13,
    kmeSlaveDeviceFailure_Fatal = 14,
    kmeTcp_Length_Fatal = 15,
    kmeTcp_ProtocolIdentifier_Fatal = 16,
    kmeTcp_UnitIdentifier_Fatal = 17,
    kmeGatewayPathUnavailable_Transient = 18,
    kmeGatewayTargetDeviceFailedToRespond_Transient = 19,
    kmeMemoryParityError_Transient = 20,
    kmeNegativeAcknowledge_Transient = 21,
    kmeReceiveResponse_Transient = 22,
    kmeSlaveDeviceBusy_Transient = 23,
    kmeTcp_TransactionIdentifier_Transient = 24,
    // The link was not open, its medium went away, or a close ended the request.
    kmeLinkClosed_Fatal = 25,
    // The caller's cancel flag ended the request.
    kmeCancelled = 26,
    // Another request was still running on the link (a request started from inside its wait).
    kmeLinkBusy = 27,
    // A well-formed reply whose byte count does not match the registers asked for. Transient:
    // a line out of step (a late reply) gives one, and the next attempt follows a drained line.
    kmeByteCount_Transient = 28,
    // The request itself came back (a line that hears its own request) where a reply of
    // another form was due.
    kmeEcho_Transient = 29,
    // A write's reply names other registers or values than the request.
    kmeReplyData_Transient = 30,
};

constexpr int kCheckResponseErrorCount = 31;

// The text of every result, indexed by its value ("" for kmeNone).
extern const char *const CheckResponseErrorTexts[kCheckResponseErrorCount];
QString CheckResponseErrorText(TKroModbus_CheckResponseError error);

bool IsFatalResponseError(TKroModbus_CheckResponseError error);
bool IsTransientResponseError(TKroModbus_CheckResponseError error);
// The device answered nothing, or a gateway said that it did not (exceptions 10 and 11).
bool IsNoReplyError(TKroModbus_CheckResponseError error);

// The result for the exception code of an exception reply; code 5 (acknowledge) is no error
// and gives kmeNone. Codes without a result of their own give kmeExceptionCode_Fatal.
TKroModbus_CheckResponseError ExceptionCodeResult(quint8 exceptionCode);

enum TKroModbus_SerialInterface : quint8 { msiRs232 = 0, msiRs422 = 1, msiRs485 = 2 };
enum TKroModbus_SerialParity : quint8 { mspNone = 0, mspEven = 1, mspMark = 2, mspOdd = 3, mspSpace = 4 };
enum TKroModbus_SerialStopBits : quint8 { msbOne = 0, msbOneAndOneHalf = 1, msbTwo = 2 };
enum TKroModbus_ErrorEventAction : quint8 { meaAbort = 0, meaIgnore = 1, meaRetry = 2 };
