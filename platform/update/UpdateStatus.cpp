/*
 * Turns a numeric update status into the text shown to the user by naming the code and appending
 * its decimal value.
 */
#include "platform/update/UpdateStatus.h"

namespace q740 {

QString updateStatusText(int code)
{
    const char *name = nullptr;
    switch (code) {
    case 1: name = "Access Error #"; break;
    case 2: name = "Update Not Found Error #"; break;
    case 8: name = "CAB Error #"; break;
    case 9: name = "Spawning Error #"; break;
    case 10: name = "Incorrect Source Error #"; break;
    case 11: name = "Signature Error #"; break;
    case 16: name = "Post connection Failure Error #"; break;
    case 17: name = "Post Error #"; break;
    case 19: name = "File Replace Error #"; break;
    case 255: name = "Automatic Update Error Code: #"; break;
    default: return {};
    }
    // For example 11 gives "Signature Error #11" and 255 gives "Automatic Update Error Code:
    // #255".
    return QString::fromLatin1(name) + QString::number(code);
}

} // namespace q740
