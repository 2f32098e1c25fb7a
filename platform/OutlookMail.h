#pragma once

#include <QString>
#include <QStringList>

namespace q740 {

class IPrompt;
class IWaiter;

// Hands one message to the desktop's mail program through xdg-email, started with an argument
// list (never a shell). The compose window opens with the parts given; the user completes and
// sends the message there. xdg-email has no sender or recipient-name option, so those parts are
// dropped and the mail program's own account sends. Results are the mail result codes of
// GetMapiErrorText: 0 opened, 2 the mail program failed, 11 / 12 attachment missing or
// unreadable, 25 an address refused before anything started, -1 no mail program could be started.
// Errors above 3 are shown through prompt; for -1 and 2 prompt tells the user where the
// attachment was saved. waiter bounds the wait for the mail program to take the message; one
// still running then counts as opened (0), and should it end later with a failure, prompt says so
// then, as it would have at once (so prompt must outlive it: the program's prompt does).
int SendMapiMail(IWaiter &waiter, IPrompt &prompt, const QString &Subject, const QString &Body,
                 const QString &AttachmentFile, const QString &unused, const QString &FromName,
                 const QString &FromAddress, const QString &ToName, const QString &ToAddress);

// The text of a mail result code; "UNKNOWN" for a code without one.
QString GetMapiErrorText(int code);

// Where a report to be mailed is written: NAME in the folder "mail" of the user's data folder
// (made readable by the user only). The next mail of that name replaces it; it is kept after the
// program ends so the mail program can still read it. Any folder part of name is ignored.
QString MailAttachmentPath(const QString &name);

// The parts of SendMapiMail that do not start anything, for the callers' tests.
namespace OutlookMail {
constexpr int kComposeWaitMs = 5000;
// True for one "local@domain" of printable ASCII without blanks.
bool isValidAddress(const QString &address);
QStringList arguments(const QString &subject, const QString &body, const QString &attachment, const QString &to);
// xdg-email's exit code as a mail result code.
int resultOfExitCode(int exitCode);
QString noMailProgramText(const QString &attachment);
} // namespace OutlookMail

} // namespace q740
