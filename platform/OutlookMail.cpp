#include "platform/OutlookMail.h"

#include "platform/AppFolders.h"
#include "platform/IPrompt.h"
#include "platform/IWaiter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <functional>

namespace q740 {

namespace {

constexpr int kInvalidRecipients = 25;
constexpr int kEmailFailure = 2;
constexpr int kNoMailProgram = -1;

} // namespace

bool OutlookMail::isValidAddress(const QString &address)
{
    if (address.count(QLatin1Char('@')) != 1)
        return false;
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at == 0 || at == address.size() - 1)
        return false;
    return std::all_of(address.begin(), address.end(), [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; });
}

QStringList OutlookMail::arguments(const QString &subject, const QString &body, const QString &attachment,
                                   const QString &to)
{
    QStringList args{QStringLiteral("--utf8")};
    if (!subject.isEmpty())
        args << QStringLiteral("--subject") << subject;
    if (!body.isEmpty())
        args << QStringLiteral("--body") << body;
    // An absolute path never starts with "-", so it cannot be read as an option.
    if (!attachment.isEmpty())
        args << QStringLiteral("--attach") << QFileInfo(attachment).absoluteFilePath();
    // One mailto argument with everything but "@" percent-encoded: no "?" or "&" can add a header.
    if (!to.isEmpty())
        args << QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(to, "@"));
    return args;
}

int OutlookMail::resultOfExitCode(int exitCode)
{
    switch (exitCode) {
    case 0: return 0;
    case 2: return 11; // a file given does not exist
    case 5: return 12; // no permission to read it
    case 3: return kNoMailProgram; // a tool xdg-email needs is missing
    default: return kEmailFailure; // 1 syntax error, 4 action failed, anything else
    }
}

QString OutlookMail::noMailProgramText(const QString &attachment)
{
    return QStringLiteral("No e-mail program could be opened. The report was saved as ") + attachment
           + QLatin1Char('.');
}

QString GetMapiErrorText(int code)
{
    switch (code) {
    case 0: return QStringLiteral("SUCCESS");
    case 1: return QStringLiteral("USER_ABORT");
    case 2: return QStringLiteral("EMAIL FAILURE");
    case 3: return QStringLiteral("LOGON FAILURE");
    case 4: return QStringLiteral("DISK FULL");
    case 5: return QStringLiteral("INSUFFICIENT MEMORY");
    case 6: return QStringLiteral("ACCESS DENIED");
    case 8: return QStringLiteral("TOO MANY SESSIONS");
    case 9: return QStringLiteral("TOO MANY FILES");
    case 10: return QStringLiteral("TOO MANY RECIPIENTS");
    case 11: return QStringLiteral("ATTACHMENT NOT FOUND");
    case 12: return QStringLiteral("ATTACHMENT OPEN FAILURE");
    case 13: return QStringLiteral("ATTACHMENT WRITE FAILURE");
    case 14: return QStringLiteral("UNKNOWN RECIPIENT");
    case 15: return QStringLiteral("NO MESSAGES / BAD RECIPIENT");
    case 16: return QStringLiteral("INVALID MESSAGE");
    case 17: return QStringLiteral("MESSAGE TOO BIG");
    case 18: return QStringLiteral("INVALID SESSION");
    case 19: return QStringLiteral("MAIL TYPE NOT SUPPORTED");
    case 20:
    case 21: return QStringLiteral("AMBIGUOUS RECIPIENT");
    case 22: return QStringLiteral("MESSAGE IN USE");
    case 23: return QStringLiteral("NETWORK FAILURE");
    case 24: return QStringLiteral("INVALID EDIT FIELDS");
    case 25: return QStringLiteral("INVALID RECIPIENTS");
    case 26: return QStringLiteral("NO SUPPORTED");
    default: return QStringLiteral("UNKNOWN");
    }
}

namespace {

// Says what went wrong, if anything: errors above 3 as such; for no mail program or its failure,
// where the attachment was saved.
void tellResult(IPrompt &prompt, int result, const QString &attachment)
{
    if (result > 3) {
        prompt.show(QStringLiteral("Error detected while sending mail [") + GetMapiErrorText(result) + QLatin1Char(']'),
                    PromptIcon::Error, PromptButton::Ok);
    } else if ((result == kNoMailProgram || result == kEmailFailure) && !attachment.isEmpty()) {
        prompt.inform(OutlookMail::noMailProgramText(QFileInfo(attachment).absoluteFilePath()));
    }
}

// Starts xdg-email and waits a bounded time for it; a process still running then has opened the
// compose window and is left running (it ends when the mail program has taken the message).
// Should it end later with a failure of its own, lateFailure hears the result; one ended from
// outside by a signal had opened and is no failure to open.
int runXdgEmail(IWaiter &waiter, const QStringList &args, const std::function<void(int result)> &lateFailure)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty())
        return kNoMailProgram;
    // Not parented and not deleted while running: destroying a running QProcess would kill it.
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments(args);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(OutlookMail::kComposeWaitMs)) {
        delete process;
        return kNoMailProgram;
    }
    waiter.wait(OutlookMail::kComposeWaitMs, nullptr, [process] {
        return process->state() == QProcess::NotRunning || process->waitForFinished(0);
    });
    if (process->state() != QProcess::NotRunning) {
        QObject::connect(process, &QProcess::finished, process,
                         [process, lateFailure](int exitCode, QProcess::ExitStatus status) {
                             const int result = OutlookMail::resultOfExitCode(exitCode);
                             if (status == QProcess::NormalExit && result != 0)
                                 lateFailure(result);
                             process->deleteLater();
                         });
        return 0;
    }
    const int result = process->exitStatus() == QProcess::NormalExit
                           ? OutlookMail::resultOfExitCode(process->exitCode())
                           : kEmailFailure;
    delete process;
    return result;
}

} // namespace

int SendMapiMail(IWaiter &waiter, IPrompt &prompt, const QString &Subject, const QString &Body,
                 const QString &AttachmentFile, const QString &unused, const QString &FromName,
                 const QString &FromAddress, const QString &ToName, const QString &ToAddress)
{
    Q_UNUSED(unused)
    Q_UNUSED(FromName)
    Q_UNUSED(FromAddress)
    Q_UNUSED(ToName)
    int result = 0;
    if (!ToAddress.isEmpty() && !OutlookMail::isValidAddress(ToAddress)) {
        result = kInvalidRecipients;
    } else {
        // The mail program may fail long after this call, when the prompt service may be gone.
        const auto tellLate = [&prompt, alive = prompt.lifetime(), AttachmentFile](int late) {
            if (const auto there = alive.lock(); there && *there)
                tellResult(prompt, late, AttachmentFile);
        };
        result = runXdgEmail(waiter, OutlookMail::arguments(Subject, Body, AttachmentFile, ToAddress), tellLate);
    }
    tellResult(prompt, result, AttachmentFile);
    return result;
}

QString MailAttachmentPath(const QString &name)
{
    const QString folder = QDir(AppFolders::userDataFolder()).filePath(QStringLiteral("mail"));
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QString file = QFileInfo(name).fileName();
    if (file.isEmpty() || file == QLatin1String(".") || file == QLatin1String(".."))
        file = QStringLiteral("attachment");
    return QDir(folder).filePath(file);
}

} // namespace q740
