/*
 * Checks that updateStatusText gives each known status code its name followed by "#" and the code,
 * and gives empty text for codes it does not know.
 */
#include "platform/update/UpdateStatus.h"

#include <gtest/gtest.h>

namespace q740 {
namespace {

TEST(UpdateStatus, TextIsTheNameFollowedByTheCode)
{
    // Code 255 uses different wording; 0, 3 and 256 have no name and give empty text.
    const std::pair<int, const char *> table[] = {
        {1, "Access Error #1"},
        {2, "Update Not Found Error #2"},
        {8, "CAB Error #8"},
        {9, "Spawning Error #9"},
        {10, "Incorrect Source Error #10"},
        {11, "Signature Error #11"},
        {16, "Post connection Failure Error #16"},
        {17, "Post Error #17"},
        {19, "File Replace Error #19"},
        {255, "Automatic Update Error Code: #255"},
        {0, ""},
        {3, ""},
        {256, ""},
    };
    for (const auto &[code, text] : table) {
        SCOPED_TRACE(code);
        EXPECT_EQ(updateStatusText(code), QString::fromLatin1(text));
    }
    // The UpdateStatus value must map to the same text as code 11.
    EXPECT_EQ(updateStatusText(UpdateStatus::SignatureError), QStringLiteral("Signature Error #11"));
}

} // namespace
} // namespace q740
