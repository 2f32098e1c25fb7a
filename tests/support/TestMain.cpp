#include "platform/ProgramFont.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test executable runs with a QApplication on the offscreen platform, so widget tests
// need no screen and waits can pump messages, and in the program's own font, so that what a test
// measures is what the program shows on any machine.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    q740::installProgramFont();
    return RUN_ALL_TESTS();
}
