#pragma once

// The register services every other part of the program reads and writes the drive with: one
// holding register, a block, a block write and a one-register write, each one request of the
// link with at most two attempts, the caller's options and cancel flag. A block that the drive
// refuses with an exception while the caller allows errors to be ignored is redone register by
// register; a block without any reply is tried once as one register, and when that gets none
// too the link counts as lost (waiting on every register of a silent drive would take minutes at
// long time-outs). A garbled or refused reply is not redone: its error is reported. The services also
// answer the link's error event: they word the error for the drive, post it to the event-text
// sink and either answer at once or ask the error dialog (Retry or Abort).

#include "link/KroModbus.h"

#include <QList>
#include <QString>

#include <functional>
#include <span>

namespace q740 {

class IPrompt;

// What a register service reports besides its result.
struct RegisterServiceResult
{
    // The request's error was answered Ignore (without a dialog).
    bool ErrorWasIgnored = false;
    // The result of the request as called (a block's own result also when its registers were
    // then gone through one by one); kmeNone on success.
    TKroModbus_CheckResponseError ResponseError = kmeNone;
    // Registers that the register-by-register fallback passed over because their own request
    // failed and was ignored. Their words were left as the caller gave them: a read never puts 0
    // (or anything else) into a register the drive did not deliver, a write skipped them.
    QList<quint16> FailedRegisters;
    // The exception code of the request's last exception reply, 0 when there was none.
    quint8 ExceptionCode = 0;
    // A block got no reply, nor did one register of it asked alone (or a register of the
    // register-by-register pass got none): the drive is not there any more.
    bool LinkLost = false;
};

class LinkRegisterServices
{
public:
    // Asks the user how to go on after a communication error: meaRetry or meaAbort (meaIgnore
    // only where allowIgnore is true). The program shows the error dialog; tests script it.
    using ErrorPrompt = std::function<TKroModbus_ErrorEventAction(const QString &message, bool allowIgnore)>;
    using EventSink = std::function<void(const QString &text)>;
    // Asks whether to go on with a transfer while the drive keeps answering busy: true to keep
    // trying. By default the question goes to the prompt the services were made with.
    using BusyPrompt = std::function<bool()>;

    // Becomes the owner of the link's error event. prompt: where the Retry/Abort and the "keep
    // trying?" questions go unless setErrorPrompt or setBusyPrompt replace them.
    LinkRegisterServices(TKroModbus &link, IPrompt &prompt);
    LinkRegisterServices(const LinkRegisterServices &) = delete;
    LinkRegisterServices &operator=(const LinkRegisterServices &) = delete;

    // Empty: the error is put as a Retry/Abort question through the prompt.
    void setErrorPrompt(ErrorPrompt prompt) { m_errorPrompt = std::move(prompt); }
    void setBusyPrompt(BusyPrompt prompt) { m_busyPrompt = std::move(prompt); }
    // Where "Communication Error: ..." texts go (the main window's event-text sink).
    void setEventSink(EventSink sink) { m_eventSink = std::move(sink); }
    // The program option "Ignore parameter communication errors": while it returns true every
    // error is answered Ignore without a dialog.
    void setIgnoreAllErrors(std::function<bool()> ignoreAll) { m_ignoreAll = std::move(ignoreAll); }

    TKroModbus &Link() { return m_link; }

    // Function 3, one register. A failure leaves Value as it was.
    bool ReadHoldingRegister(quint8 DeviceAddress, quint16 FirstRegister, quint16 &Value,
                             TKroModbus_Options Options = {}, const bool *Cancel = nullptr);
    bool ReadHoldingRegister(quint8 DeviceAddress, quint16 FirstRegister, quint16 &Value, bool &ErrorWasIgnored,
                             TKroModbus_Options Options, const bool *Cancel);
    bool ReadHoldingRegister(quint8 DeviceAddress, quint16 FirstRegister, quint16 &Value,
                             RegisterServiceResult &Result, TKroModbus_Options Options, const bool *Cancel);

    // Function 3, one request for all of Values (1 to 125 registers). With kmoAllowIgnoreError a
    // block refused with an exception is read register by register: the result is then true
    // unless a register request was cancelled, refused, got no reply (LinkLost) or found the
    // link closed; FailedRegisters lists the registers that did not answer (their words
    // unchanged).
    bool ReadHoldingRegisters(quint8 DeviceAddress, quint16 FirstRegister, std::span<quint16> Values,
                              TKroModbus_Options Options = {}, const bool *Cancel = nullptr);
    bool ReadHoldingRegisters(quint8 DeviceAddress, quint16 FirstRegister, std::span<quint16> Values,
                              bool &ErrorWasIgnored, TKroModbus_Options Options, const bool *Cancel);
    bool ReadHoldingRegisters(quint8 DeviceAddress, quint16 FirstRegister, std::span<quint16> Values,
                              RegisterServiceResult &Result, TKroModbus_Options Options, const bool *Cancel);

    // Function 16, one request for all of Values (1 to 123 registers); the fallback as for reads,
    // with FailedRegisters listing the registers not written.
    bool WriteMultipleRegisters(quint8 DeviceAddress, quint16 FirstRegister, std::span<const quint16> Values,
                                TKroModbus_Options Options = {}, const bool *Cancel = nullptr);
    bool WriteMultipleRegisters(quint8 DeviceAddress, quint16 FirstRegister, std::span<const quint16> Values,
                                bool &ErrorWasIgnored, TKroModbus_Options Options, const bool *Cancel);
    bool WriteMultipleRegisters(quint8 DeviceAddress, quint16 FirstRegister, std::span<const quint16> Values,
                                RegisterServiceResult &Result, TKroModbus_Options Options, const bool *Cancel);

    // Function 16 with a count of 1 (the drive takes every write as function 16).
    bool WriteSingleRegister(quint8 DeviceAddress, quint16 RegisterAddress, quint16 Value,
                             TKroModbus_Options Options = {}, const bool *Cancel = nullptr);
    bool WriteSingleRegister(quint8 DeviceAddress, quint16 RegisterAddress, quint16 Value, bool &ErrorWasIgnored,
                             TKroModbus_Options Options, const bool *Cancel);
    bool WriteSingleRegister(quint8 DeviceAddress, quint16 RegisterAddress, quint16 Value,
                             RegisterServiceResult &Result, TKroModbus_Options Options, const bool *Cancel);

    // Any function code, two attempts; the request's result.
    TKroModbus_CheckResponseError HandleRequest(quint8 DeviceAddress, quint8 FunctionCode, const TKroBuffer &Request,
                                                int DataLength, TKroBuffer &Data, TKroModbus_Options Options = {},
                                                const bool *Cancel = nullptr);

    // The link's error event.
    void ModbusError(TKroModbus_CheckResponseError Error, const QString &Description, bool AllowIgnore,
                     TKroModbus_ErrorEventAction &Action);

    // The message the error event shows and posts for a result: the link's text, worded for the
    // drive where the result names the device.
    static QString ErrorMessage(TKroModbus_CheckResponseError Error, const QString &Description);

    // Attempts of every service request.
    static constexpr quint8 kServiceAttempts = 2;
    // The question after the second block in a row that the drive answered busy.
    static QString BusyQuestion();

private:
    TKroModbus_RequestSettings requestSettings(TKroModbus_Options options, const bool *cancel) const;
    static void takeOutcome(const TKroModbus_RequestSettings &rs, RegisterServiceResult &result);
    // After a single register of a fallback failed: true to pass it over, false to stop the block.
    static bool canPassOver(const RegisterServiceResult &single);
    static bool fallbackWanted(TKroModbus_Options options, const RegisterServiceResult &result);
    // A request without any reply whose error was ignored.
    static bool unanswered(const RegisterServiceResult &single);
    static TKroModbus_Options fallbackOptions(TKroModbus_Options options);
    // After a block of count registers at firstRegister failed with result: redoes it register by
    // register with transferOne(index, register, single options, its result) when the fallback is
    // wanted (an exception reply; after no reply, when its first register asked alone answers).
    // A register passed over is listed in result.FailedRegisters; one that cannot be ends the
    // block with its error. what ("read", "write") names the transfer in the log.
    bool registerByRegister(
        const char *what, TKroModbus_Options options, quint16 firstRegister, std::size_t count,
        RegisterServiceResult &result,
        const std::function<bool(std::size_t, quint16, TKroModbus_Options, RegisterServiceResult &)> &transferOne);
    // A block transfer: block(request settings) sends it as one request; when that fails and the
    // user keeps trying, it is redone register by register (see registerByRegister).
    bool blockTransfer(
        const char *what, TKroModbus_Options options, const bool *cancel, quint16 firstRegister, std::size_t count,
        RegisterServiceResult &result, const std::function<bool(TKroModbus_RequestSettings &)> &block,
        const std::function<bool(std::size_t, quint16, TKroModbus_Options, RegisterServiceResult &)> &transferOne);
    TKroModbus_ErrorEventAction askUser(const QString &message, bool allowIgnore);
    // After a transfer block (a request with kmoAllowIgnoreError) failed: counts the blocks in a
    // row that the drive answered busy, and from the second one on asks whether to keep trying.
    // False when the user said No: the block then ends as a cancelled one, not redone.
    bool keepTryingWhenBusy(TKroModbus_Options options, RegisterServiceResult &result);
    // A request got its answer: the drive is not busy to everything.
    void answered() { m_busyBlocksInRow = 0; }

    TKroModbus &m_link;
    IPrompt &m_prompt;
    ErrorPrompt m_errorPrompt;
    EventSink m_eventSink;
    std::function<bool()> m_ignoreAll;
    BusyPrompt m_busyPrompt;
    // Transfer blocks in a row whose attempts all got busy replies.
    int m_busyBlocksInRow = 0;
    // Attempts of the next request when not 0: the one-register request that asks whether a
    // silent drive is still there goes out once.
    quint8 m_attemptsOnce = 0;
};

} // namespace q740
