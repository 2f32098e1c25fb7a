#pragma once

// The window system a benchmark draws on, chosen before its application object is made, so that
// every benchmark also runs without a display.

#include <QByteArray>
#include <QtGlobal>

namespace q740::bench {

// Offscreen unless QT_QPA_PLATFORM names a platform: the figures are the same on a desktop and on
// a build machine.
inline void useOffscreenUnlessNamed()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Offscreen only when there is no display either: for programs that are measured on the screen the
// program itself would use.
inline void useOffscreenWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace q740::bench
