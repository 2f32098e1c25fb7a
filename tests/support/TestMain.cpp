#include "platform/ProgramFont.h"
#include "support/StrayBoxGuard.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test executable runs with a QApplication on the offscreen platform, so widget tests
// need no screen and waits can pump messages, and in the program's own font, so that what a test
// measures is what the program shows on any machine. Links and update checks reach loopback
// addresses only, however the test is started. A box that opens inside a wait of a step on the drive
// line fails the test that opened it.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("Q740_TEST_LOOPBACK_ONLY"))
        qputenv("Q740_TEST_LOOPBACK_ONLY", "1");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    q740::installProgramFont();
    const q740::test::StrayBoxGuard strayBoxes;
    return RUN_ALL_TESTS();
}
