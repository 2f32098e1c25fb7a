/*
 * Carries one drive's register reads and writes over a TKroModbus link. Each request's settings
 * are built from the caller's options and cancel flag, and its outcome is copied into a
 * RegisterServiceResult. When a failed block transfer's error was answered Ignore, a refused or
 * unanswered block is redone one register at a time with errors auto-ignored, and refused
 * registers are collected in FailedRegisters. m_attemptsOnce shortens a single transfer's
 * attempts. m_busyBlocksInRow counts busy blocks before asking whether to go on. The link's error
 * event lands in ModbusError.
 */
#include "link/LinkRegisterServices.h"

#include "link/LinkLog.h"
#include "platform/IPrompt.h"

namespace q740 {

// The event lambda captures this, so the errors of every request on m_link come back to this
// object's ModbusError.
LinkRegisterServices::LinkRegisterServices(TKroModbus &link, IPrompt &prompt) : m_link(link), m_prompt(prompt)
{
    m_link.setErrorEvent([this](TKroModbus_CheckResponseError error, const QString &description, bool allowIgnore,
                                TKroModbus_ErrorEventAction &action) {
        ModbusError(error, description, allowIgnore, action);
    });
}

TKroModbus_RequestSettings LinkRegisterServices::requestSettings(TKroModbus_Options options, const bool *cancel) const
{
    TKroModbus_RequestSettings rs;
    rs.Cancel = cancel;
    // A nonzero m_attemptsOnce overrides kServiceAttempts for one request, and a nonzero
    // MaxAttempts replaces the link settings' MaxAttempts.
    rs.MaxAttempts = m_attemptsOnce != 0 ? m_attemptsOnce : kServiceAttempts;
    rs.Options = options;
    return rs;
}

void LinkRegisterServices::takeOutcome(const TKroModbus_RequestSettings &rs, RegisterServiceResult &result)
{
    // Copies only the request's outputs; LinkLost and FailedRegisters stay as the calling code
    // left them.
    result.ErrorWasIgnored = rs.ErrorWasIgnored;
    result.ResponseError = rs.ResponseError;
    result.ExceptionCode = rs.ExceptionCode;
}

bool LinkRegisterServices::fallbackWanted(TKroModbus_Options options, const RegisterServiceResult &result)
{
    // Only a block whose error was answered Ignore is redone: a cancel, a closed link or Abort
    // end it.
    return options.contains(kmoAllowIgnoreError) && result.ErrorWasIgnored
           && result.ResponseError != kmeLinkClosed_Fatal;
}

TKroModbus_Options LinkRegisterServices::fallbackOptions(TKroModbus_Options options)
{
    // Removes kmoAllowIgnoreError and adds kmoAutoIgnoreError, so a single register's error is
    // ignored without calling the error event and without a dialog for each register.
    return options.without(kmoAllowIgnoreError) | kmoAutoIgnoreError;
}

bool LinkRegisterServices::canPassOver(const RegisterServiceResult &single)
{
    // A register the drive refused, or answered with a reply that was refused, is passed over. A
    // cancelled request, a busy link and a link that has gone end the block: going on would only
    // report every later register as failed.
    return single.ErrorWasIgnored && single.ResponseError != kmeLinkClosed_Fatal;
}

bool LinkRegisterServices::unanswered(const RegisterServiceResult &single)
{
    // True for a no-reply result that was ignored, including gateway exceptions 10 and 11.
    return single.ErrorWasIgnored && IsNoReplyError(single.ResponseError);
}

bool LinkRegisterServices::registerByRegister(
    const char *what, TKroModbus_Options options, quint16 firstRegister, std::size_t count,
    RegisterServiceResult &result,
    const std::function<bool(std::size_t, quint16, TKroModbus_Options, RegisterServiceResult &)> &transferOne)
{
    // Returns false with the block's outcome untouched when fallbackWanted rules out a redo.
    if (!fallbackWanted(options, result))
        return false;
    // An exception reply other than a gateway no-reply. For example, exception 2 gives
    // kmeIllegalDataAddress_Fatal with ExceptionCode 2, so each register of the block is then read
    // or written on its own.
    const bool refused = result.ExceptionCode != 0 && !IsNoReplyError(result.ResponseError);
    // A garbled or refused reply says nothing about single registers: the block stays failed
    // with its error, which the error event has reported.
    if (!refused && !unanswered(result))
        return false;

    const TKroModbus_Options single = fallbackOptions(options);
    for (std::size_t i = 0; i < count; ++i) {
        // Register addresses wrap modulo 65536 past 0xFFFF.
        const quint16 reg = quint16(firstRegister + i);
        RegisterServiceResult one;
        // After a block without reply its first register goes out once: the block's two
        // attempts have waited for the drive already.
        m_attemptsOnce = (i == 0 && !refused) ? 1 : 0;
        // transferOne gets the index, the address and the fallback options, and fills one; the
        // checks below decide from one's contents.
        const bool done = transferOne(i, reg, single, one);
        // Reset to 0 right after the call, so that later single and block requests go back to
        // kServiceAttempts.
        m_attemptsOnce = 0;
        if (done) {
            answered();
            continue;
        }
        // The drive answered the block, or was asked once more with one register: silence now
        // means it is gone.
        if (unanswered(one)) {
            qCDebug(lcLink).nospace() << "no reply to the " << what << " of register " << Qt::hex << reg
                                      << " either: the link is lost";
            // Takes the single register's error and marks LinkLost, so the caller sees why the
            // block ended.
            result.ResponseError = one.ResponseError;
            result.LinkLost = true;
            return false;
        }
        if (!canPassOver(one)) {
            qCDebug(lcLink).nospace() << "register-by-register " << what << " stopped at register " << Qt::hex
                                      << reg << ": " << CheckResponseErrorText(one.ResponseError);
            // The block's result takes the error of the register that stopped it; registers
            // already collected in FailedRegisters stay listed.
            result.ResponseError = one.ResponseError;
            return false;
        }
        // An ignored failure that the drive did answer is recorded, and the loop goes on with the
        // next register.
        result.FailedRegisters.append(reg);
    }
    // Returns true even when FailedRegisters is not empty. With a count of 0 the loop does nothing
    // and this also returns true.
    return true;
}

bool LinkRegisterServices::blockTransfer(
    const char *what, TKroModbus_Options options, const bool *cancel, quint16 firstRegister, std::size_t count,
    RegisterServiceResult &result, const std::function<bool(TKroModbus_RequestSettings &)> &block,
    const std::function<bool(std::size_t, quint16, TKroModbus_Options, RegisterServiceResult &)> &transferOne)
{
    // Cleared first so that LinkLost and FailedRegisters from an earlier call do not carry over.
    result = {};
    TKroModbus_RequestSettings rs = requestSettings(options, cancel);
    // A whole block that succeeds calls answered() and skips every fallback step.
    if (block(rs)) {
        answered();
        return true;
    }
    takeOutcome(rs, result);
    // A busy drive that the user chose to stop ends here with kmeCancelled; any other result goes
    // on to the fallback check.
    if (!keepTryingWhenBusy(options, result))
        return false;
    return registerByRegister(what, options, firstRegister, count, result, transferOne);
}

// ---- Reads -----------------------------------------------------------------------------------

bool LinkRegisterServices::ReadHoldingRegister(quint8 DeviceAddress, quint16 FirstRegister, quint16 &Value,
                                               TKroModbus_Options Options, const bool *Cancel)
{
    RegisterServiceResult result;
    return ReadHoldingRegister(DeviceAddress, FirstRegister, Value, result, Options, Cancel);
}

bool LinkRegisterServices::ReadHoldingRegister(quint8 DeviceAddress, quint16 FirstRegister, quint16 &Value,
                                               bool &ErrorWasIgnored, TKroModbus_Options Options,
                                               const bool *Cancel)
{
    RegisterServiceResult result;
    const bool ok = ReadHoldingRegister(DeviceAddress, FirstRegister, Value, result, Options, Cancel);
    // Keeps only ErrorWasIgnored from the full result.
    ErrorWasIgnored = result.ErrorWasIgnored;
    return ok;
}

bool LinkRegisterServices::ReadHoldingRegister(quint8 DeviceAddress, quint16 FirstRegister, quint16 &Value,
                                               RegisterServiceResult &Result, TKroModbus_Options Options,
                                               const bool *Cancel)
{
    // Reset so that a caller reusing Result sees only this request's outcome.
    Result = {};
    TKroModbus_RequestSettings rs = requestSettings(Options, Cancel);
    const bool ok = m_link.ReadHoldingRegister(DeviceAddress, FirstRegister, Value, &rs);
    takeOutcome(rs, Result);
    return ok;
}

bool LinkRegisterServices::ReadHoldingRegisters(quint8 DeviceAddress, quint16 FirstRegister,
                                                std::span<quint16> Values, TKroModbus_Options Options,
                                                const bool *Cancel)
{
    // The result is local and is dropped, so only the bool reaches the caller.
    RegisterServiceResult result;
    return ReadHoldingRegisters(DeviceAddress, FirstRegister, Values, result, Options, Cancel);
}

bool LinkRegisterServices::ReadHoldingRegisters(quint8 DeviceAddress, quint16 FirstRegister,
                                                std::span<quint16> Values, bool &ErrorWasIgnored,
                                                TKroModbus_Options Options, const bool *Cancel)
{
    RegisterServiceResult result;
    const bool ok = ReadHoldingRegisters(DeviceAddress, FirstRegister, Values, result, Options, Cancel);
    ErrorWasIgnored = result.ErrorWasIgnored;
    return ok;
}

bool LinkRegisterServices::ReadHoldingRegisters(quint8 DeviceAddress, quint16 FirstRegister,
                                                std::span<quint16> Values, RegisterServiceResult &Result,
                                                TKroModbus_Options Options, const bool *Cancel)
{
    // Values.size() is the register count. The second lambda reads register i into Values[i] when
    // the block has to be redone one register at a time.
    return blockTransfer(
        "read", Options, Cancel, FirstRegister, Values.size(), Result,
        [&](TKroModbus_RequestSettings &rs) {
            return m_link.ReadHoldingRegisters(DeviceAddress, FirstRegister, Values, &rs);
        },
        [&](std::size_t i, quint16 reg, TKroModbus_Options single, RegisterServiceResult &one) {
            // Read into a word of its own, so a failed register keeps the caller's word.
            quint16 word = Values[i];
            if (!ReadHoldingRegister(DeviceAddress, reg, word, one, single, Cancel))
                return false;
            Values[i] = word;
            return true;
        });
}

// ---- Writes ----------------------------------------------------------------------------------

bool LinkRegisterServices::WriteMultipleRegisters(quint8 DeviceAddress, quint16 FirstRegister,
                                                  std::span<const quint16> Values, TKroModbus_Options Options,
                                                  const bool *Cancel)
{
    RegisterServiceResult result;
    return WriteMultipleRegisters(DeviceAddress, FirstRegister, Values, result, Options, Cancel);
}

bool LinkRegisterServices::WriteMultipleRegisters(quint8 DeviceAddress, quint16 FirstRegister,
                                                  std::span<const quint16> Values, bool &ErrorWasIgnored,
                                                  TKroModbus_Options Options, const bool *Cancel)
{
    RegisterServiceResult result;
    const bool ok = WriteMultipleRegisters(DeviceAddress, FirstRegister, Values, result, Options, Cancel);
    ErrorWasIgnored = result.ErrorWasIgnored;
    return ok;
}

bool LinkRegisterServices::WriteMultipleRegisters(quint8 DeviceAddress, quint16 FirstRegister,
                                                  std::span<const quint16> Values, RegisterServiceResult &Result,
                                                  TKroModbus_Options Options, const bool *Cancel)
{
    return blockTransfer(
        "write", Options, Cancel, FirstRegister, Values.size(), Result,
        [&](TKroModbus_RequestSettings &rs) {
            return m_link.WriteMultipleRegisters(DeviceAddress, FirstRegister, Values, &rs);
        },
        [&](std::size_t i, quint16 reg, TKroModbus_Options single, RegisterServiceResult &one) {
            // Each register of a redone write goes out as a single-register write of its own
            // value.
            return WriteSingleRegister(DeviceAddress, reg, Values[i], one, single, Cancel);
        });
}

bool LinkRegisterServices::WriteSingleRegister(quint8 DeviceAddress, quint16 RegisterAddress, quint16 Value,
                                               TKroModbus_Options Options, const bool *Cancel)
{
    RegisterServiceResult result;
    return WriteSingleRegister(DeviceAddress, RegisterAddress, Value, result, Options, Cancel);
}

bool LinkRegisterServices::WriteSingleRegister(quint8 DeviceAddress, quint16 RegisterAddress, quint16 Value,
                                               bool &ErrorWasIgnored, TKroModbus_Options Options,
                                               const bool *Cancel)
{
    RegisterServiceResult result;
    const bool ok = WriteSingleRegister(DeviceAddress, RegisterAddress, Value, result, Options, Cancel);
    ErrorWasIgnored = result.ErrorWasIgnored;
    return ok;
}

bool LinkRegisterServices::WriteSingleRegister(quint8 DeviceAddress, quint16 RegisterAddress, quint16 Value,
                                               RegisterServiceResult &Result, TKroModbus_Options Options,
                                               const bool *Cancel)
{
    Result = {};
    TKroModbus_RequestSettings rs = requestSettings(Options, Cancel);
    // Sent through the link's WriteMultipleRegisters call, given the one value.
    const bool ok = m_link.WriteMultipleRegisters(DeviceAddress, RegisterAddress, Value, &rs);
    takeOutcome(rs, Result);
    return ok;
}

TKroModbus_CheckResponseError LinkRegisterServices::HandleRequest(quint8 DeviceAddress, quint8 FunctionCode,
                                                                  const TKroBuffer &Request, int DataLength,
                                                                  TKroBuffer &Data, TKroModbus_Options Options,
                                                                  const bool *Cancel)
{
    TKroModbus_RequestSettings rs = requestSettings(Options, Cancel);
    // Passes the link's result straight back, with no RegisterServiceResult and no
    // register-by-register fallback.
    return m_link.HandleRequest(DeviceAddress, FunctionCode, Request, DataLength, Data, &rs);
}

// ---- A drive that stays busy -----------------------------------------------------------------

QString LinkRegisterServices::BusyQuestion()
{
    return QStringLiteral("The Q740 reports that it is busy. Keep trying?");
}

bool LinkRegisterServices::keepTryingWhenBusy(TKroModbus_Options options, RegisterServiceResult &result)
{
    // Without kmoAllowIgnoreError the counter is left alone and the outcome goes on;
    // fallbackWanted then rules out the fallback anyway.
    if (!options.contains(kmoAllowIgnoreError))
        return true;
    if (result.ResponseError != kmeSlaveDeviceBusy_Transient) {
        // Any other result breaks the run of busy blocks.
        m_busyBlocksInRow = 0;
        return true;
    }
    // One busy block is redone register by register as any refused block; a drive busy to
    // every request would otherwise take minutes to go through a whole transfer.
    if (++m_busyBlocksInRow < 2)
        return true;
    m_busyBlocksInRow = 0;
    const bool keepTrying =
        m_busyPrompt ? m_busyPrompt()
                     : m_prompt.show(BusyQuestion(), PromptIcon::Question, PromptButton::Yes | PromptButton::No, {},
                                     PromptButton::Yes)
                           == PromptButton::Yes;
    if (keepTrying)
        return true;
    qCDebug(lcLink) << "the drive stays busy: the transfer was stopped";
    // Ends the transfer as its Abort does.
    result.ErrorWasIgnored = false;
    // The caller sees kmeCancelled instead of kmeSlaveDeviceBusy_Transient, and no fallback runs
    // because blockTransfer returns at once.
    result.ResponseError = kmeCancelled;
    return false;
}

// ---- Error event -----------------------------------------------------------------------------

QString LinkRegisterServices::ErrorMessage(TKroModbus_CheckResponseError Error, const QString &Description)
{
    // Four results get wording that names the Q740; every other result keeps the link's
    // description.
    switch (Error) {
    case kmeRtu_SlaveAddress_Fatal:
        return QStringLiteral("Incorrect Q740 address in response.");
    case kmeSlaveDeviceFailure_Fatal:
        return QStringLiteral("Q740 failure.");
    case kmeGatewayTargetDeviceFailedToRespond_Transient:
        return QStringLiteral("Q740 failed to respond.");
    case kmeSlaveDeviceBusy_Transient:
        return QStringLiteral("Q740 busy.");
    default:
        return Description;
    }
}

void LinkRegisterServices::ModbusError(TKroModbus_CheckResponseError Error, const QString &Description,
                                       bool AllowIgnore, TKroModbus_ErrorEventAction &Action)
{
    const QString message = ErrorMessage(Error, Description);
    // Every error reaches the event sink, including one that is then answered Ignore.
    if (m_eventSink)
        m_eventSink(QStringLiteral("Communication Error: ") + message);

    // With AllowIgnore the answer is Ignore without a dialog, and a set m_ignoreAll that returns
    // true ignores every error. askUser is therefore reached only with AllowIgnore false.
    if (AllowIgnore || (m_ignoreAll && m_ignoreAll())) {
        Action = meaIgnore;
        return;
    }
    Action = askUser(message, AllowIgnore);
}

TKroModbus_ErrorEventAction LinkRegisterServices::askUser(const QString &message, bool allowIgnore)
{
    // When m_errorPrompt is set, it replaces the dialog and may return any action.
    if (m_errorPrompt)
        return m_errorPrompt(message, allowIgnore);

    // Only Retry and Abort are offered, with Retry as the default; any answer other than Retry
    // counts as Abort.
    switch (m_prompt.show(message, PromptIcon::Error, PromptButton::Retry | PromptButton::Abort,
                          QStringLiteral("Error Detected"), PromptButton::Retry)) {
    case PromptButton::Retry:
        return meaRetry;
    default:
        return meaAbort;
    }
}

} // namespace q740
