#pragma once

#include <QMetaType>
#include <QString>

namespace q740 {

// How an update check or download ended when it did not succeed, numbered as the update dialog
// reports them to the user. Codes 8, 9, 16 and 17 keep their texts but no failure of this client
// gives them.
enum class UpdateStatus : int {
    AccessError = 1,            // refused, unknown host, TLS failure, credentials refused, time-out
    UpdateNotFound = 2,         // the information file or a file is not on the server (404)
    CabError = 8,
    SpawningError = 9,
    IncorrectSource = 10,       // malformed information file, bad file name or address
    SignatureError = 11,        // a file's size or SHA-256 differs from the information file
    PostConnectionFailure = 16,
    PostError = 17,
    FileReplaceError = 19,      // the download folder cannot be written, or a rename failed
    OtherError = 255,
};

// The text the user sees for a status code: its name followed by the code in decimal
// ("Access Error #1"); empty for a code that has no name.
QString updateStatusText(int code);
inline QString updateStatusText(UpdateStatus status)
{
    return updateStatusText(int(status));
}

} // namespace q740

Q_DECLARE_METATYPE(q740::UpdateStatus)
