#pragma once

// The link settings a Modbus link is opened with, and the settings of one request.
// Times are milliseconds in 32 bits, so twice a long response time-out still fits.

#include "link/KroModbusTypes.h"
#include "platform/ILinkTransport.h"

#include <QString>

struct TKroModbus_Delay
{
    quint32 BetweenCommands = 50; // ms of quiet on the line before every send
    quint32 TransientError = 100; // ms after a failed attempt before the next
};

struct TKroModbus_Timeout
{
    quint32 Connect = 5000; // ms for a TCP connect
    quint32 Response = 100; // ms to wait for a reply (serial: plus the frames' time on the wire)
};

struct TKroModbus_Settings
{
    bool Debugging = false;
    TKroModbus_Delay Delay;
    quint8 MaxAttempts = 5; // attempts before a transient error is reported; 0: without end
    TKroModbus_Medium Medium = kmmModbusRtu;
    TKroModbus_Options Options;
    quint32 SerialBaud = 9600;
    bool SerialEcho = false; // the line hears its own request: drop that many bytes of the reply
    TKroModbus_SerialInterface SerialInterface = msiRs232;
    TKroModbus_SerialParity SerialParity = mspNone;
    quint8 SerialPort = 1; // COM port number
    // The device of the serial port (e.g. "/dev/ttyUSB0"); empty: "COMn" from SerialPort,
    // which the serial transport maps to a device.
    QString SerialDevice;
    TKroModbus_SerialStopBits SerialStopBits = msbOne;
    QString TcpHost = QStringLiteral("127.0.0.1");
    quint16 TcpPort = 502;
    TKroModbus_Timeout Timeout;
    // The line is a multi-drop network of drives (a connection type "Multi-Drop"), not one drive.
    bool MultiDrop = false;

    void Clear();

    quint32 GetSerialBaud() const { return SerialBaud; }
    // Echo suppression is in force only on a serial medium.
    bool GetSerialEcho() const;
    // True for RS-485: the transport drives RTS for the transmitter.
    bool GetSerialInterface() const { return SerialInterface == msiRs485; }
    // The parity as the serial transport takes it; false for mark and space, which it cannot set.
    bool GetSerialParity(q740::LinkParity &parity) const;
    quint8 GetSerialPort() const { return SerialPort; }
    QString GetSerialPortName() const;
    // 1 or 2; false for one and a half stop bits, which the serial transport cannot set.
    bool GetSerialStopBits(int &stopBits) const;
    QString GetTcpHost() const { return TcpHost.trimmed(); }
    quint16 GetTcpPort() const { return TcpPort; }

    // Text setters of the link settings window: text that is not a number in the field's range
    // keeps the old value.
    void SetBetweenCommandsText(const QString &text);
    void SetSerialBaudText(const QString &text);
    void SetTcpPortText(const QString &text);
    void SetResponseTimeoutText(const QString &text);
    // The first keyword contained ("even", "mark", "no", "odd", "space", any case) sets the parity.
    void SetSerialParityText(const QString &text);
    // The first of "1.5", "1", "2" contained sets the stop bits.
    void SetSerialStopBitsText(const QString &text);

    // Transport parameters for this medium; false with the reason when they cannot be expressed.
    bool GetLinkParams(q740::LinkParams &params, QString &reason) const;

    // How long `bytes` characters take on the serial line at this baud rate and format, rounded
    // up; 0 on a TCP medium.
    quint32 WireTimeMs(int bytes) const;
};

struct TKroModbus_RequestSettings
{
    bool Debugging = false;
    // The caller's cancel flag (may be null): once set, the request ends at its next wait.
    const bool *Cancel = nullptr;
    // Out: the request's error was answered Ignore (by the event or by kmoAutoIgnoreError).
    bool ErrorWasIgnored = false;
    // 1 to 127: replaces the function code of the request.
    quint8 FunctionCode = 0;
    // Not 0: replaces the settings' MaxAttempts.
    quint8 MaxAttempts = 0;
    // Added to the settings' options for this request.
    TKroModbus_Options Options;
    // Out: the request's result.
    TKroModbus_CheckResponseError ResponseError = kmeNone;
    // Out: what the last attempt itself gave, also when a cancel or a close ended the request.
    TKroModbus_CheckResponseError LastAttemptError = kmeNone;
    // Out: the exception code of the last exception reply, 0 when there was none.
    quint8 ExceptionCode = 0;
    // Out: a reply arrived without error but its data did not match the request (for example
    // the byte count of a read); the operation returned false while ResponseError is kmeNone.
    bool ReplyRejected = false;

    void Clear() { *this = TKroModbus_RequestSettings(); }
};

using PKroModbus_RequestSettings = TKroModbus_RequestSettings *;
