#include "platform/ProgramFont.h"

#include <QGuiApplication>

namespace q740 {

QFont programFont(int pixelSize)
{
    // Adds the substitute once; later calls find it in the table.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    return font;
}

void installProgramFont()
{
    QGuiApplication::setFont(programFont());
}

} // namespace q740
