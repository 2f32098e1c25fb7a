#pragma once

#include <QFont>

namespace q740 {

// The program's one typeface, Arial at 13 px, so that windows, pictures and the tests that measure them
// agree on every machine. Linux systems carry it as the metric-compatible Liberation Sans; naming that
// as Arial's substitute keeps the measure when no font configuration maps the name.
QFont programFont(int pixelSize = 13);

// Makes programFont() the application's default font.
void installProgramFont();

} // namespace q740
