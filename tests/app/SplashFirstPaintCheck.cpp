// Shows the splash window on a real X display and reads the screen back straight after, without
// letting the event loop run: what the user sees while the windows are created behind it. The
// band along the top must be blue, the window's ground white and the name drawn; a splash that
// was never painted reads black.

#include "platform/ProgramFont.h"
#include "app/TLoading.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool isBlue(QRgb c) { return qBlue(c) > 120 && qBlue(c) > qRed(c) + 60; }
bool isWhite(QRgb c) { return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240; }

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    q740::installProgramFont();
    QTemporaryDir programFolder;

    q740::TLoading splash({}, programFolder.path());
    splash.showNow();

    const QRect area = splash.geometry();
    const QImage shot = splash.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    if (shot.size() != area.size()) {
        std::fprintf(stderr, "screen grab failed: %dx%d\n", shot.width(), shot.height());
        return 1;
    }

    const QRgb band = shot.pixel(area.width() / 2, 4);
    const QRgb ground = shot.pixel(area.width() - 12, area.height() - 12);
    int inked = 0; // pixels of the name and the drive drawn on the white ground
    for (int y = 20; y < 230; ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const QRgb c = shot.pixel(x, y);
            inked += qGray(c) < 128;
        }
    }
    std::printf("band #%06x, ground #%06x, %d dark pixels\n", band & 0xffffff, ground & 0xffffff, inked);
    const bool ok = isBlue(band) && isWhite(ground) && inked > 500 && inked < area.width() * 210 / 2;
    if (!ok) {
        shot.save(QStringLiteral("splash-first-paint.png"));
        std::fprintf(stderr, "the splash was not painted when shown (picture in splash-first-paint.png)\n");
    }
    return ok ? 0 : 1;
}
