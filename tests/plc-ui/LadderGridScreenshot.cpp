// Draws a fixture ladder in the grid (every element kind and picture, the thirteen connectors,
// symbols, odd and even rungs) and saves pictures of it: as drawn after editing, and with live
// states lit; plus a sheet of every ladder picture with its name. The device pixel ratio comes
// from the screen (run with QT_SCALE_FACTOR=2 for the doubled pictures). For looking at; not a test.
//
//   q740-plc-grid-screenshot --out DIR

#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderPainter.h"
#include "plc/grid/LadderPictures.h"
#include "plc/ladder/VarPlc.h"
#include "platform/ProgramFont.h"
#include "FixtureLadder.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

using q740::test::FixtureCell;

// Ten rungs; columns 1, 3, 5 contacts, 2, 4, 6 connectors, 7 the coil or block.
const q740::test::FixtureLadder kFixture = {
    {{1, 0x10, 1, "Start"}, {2, 1, 0, ""}, {3, 0x90, 2, "Stop"}, {4, 22, 0, ""}, {5, 0x40, 3, ""}, {6, 1, 0, ""}, {7, 0x00, 9, "Motor"}},
    {{1, 9, 1, "Edge"}, {2, 1, 0, ""}, {3, 0x20, 1, ""}, {4, 21, 0, ""}, {5, 0xC0, 4, ""}, {6, 1, 0, ""}, {7, 0x40, 10, "Lamp"}},
    {{1, 0x30, 1, ""}, {2, 25, 0, ""}, {3, 0x50, 1, ""}, {4, 20, 0, ""}, {5, 0x60, 1, ""}, {6, 1, 0, ""}, {7, 0x90, 1, ""}},
    {{1, 0x70, 1, ""}, {2, 30, 0, ""}, {3, 0xA0, 2, ""}, {4, 31, 0, ""}, {5, 0xB0, 2, ""}, {6, 23, 0, ""}, {7, 0xD0, 12, "Pulse"}},
    {{1, 0xD0, 2, ""}, {2, 29, 0, ""}, {3, 0xE0, 2, ""}, {4, 26, 0, ""}, {5, 0xF0, 2, ""}, {6, 24, 0, ""}, {7, 0x20, 1, "Delay"}},
    {{1, 10, 1, ""}, {2, 27, 0, ""}, {3, 0x10, 3, "Guard"}, {4, 28, 0, ""}, {5, 0x10, 4, ""}, {6, 1, 0, ""}, {7, 0x60, 1, "Parts"}},
    {{1, 0x10, 5, ""}, {2, 1, 0, ""}, {3, 0x90, 6, ""}, {4, 1, 0, ""}, {5, 0x40, 1, ""}, {6, 1, 0, ""}, {7, 0xA0, 1, "Level"}},
    {{1, 0x20, 1, ""}, {2, 1, 0, ""}, {3, 1, 0, ""}, {4, 1, 0, ""}, {5, 0x60, 1, ""}, {6, 1, 0, ""}, {7, 0x30, 1, "Speed"}},
    {{1, 0x30, 1, ""}, {2, 1, 0, ""}, {3, 0x50, 1, ""}, {4, 1, 0, ""}, {5, 1, 0, ""}, {6, 1, 0, ""}, {7, 0x70, 1, "Total"}},
    {{1, 0x40, 1, "A symbol of 25 characters"}, {2, 1, 0, ""}, {3, 1, 0, ""}, {4, 1, 0, ""}, {5, 1, 0, ""}, {6, 1, 0, ""}, {7, 0xB0, 1, "Ratio"}},
};

bool saveSheet(const QString &file, qreal ratio)
{
    constexpr int kPerRow = 7, kBoxWidth = 130, kBoxHeight = 120;
    const int count = LadderPictures::kPictureCount;
    const QSize size(kPerRow * kBoxWidth, ((count + kPerRow - 1) / kPerRow) * kBoxHeight);
    QImage sheet(size * ratio, QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(ratio);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setFont(q740::programFont(11));
    for (int p = 1; p <= count; ++p) {
        const int x = ((p - 1) % kPerRow) * kBoxWidth;
        const int y = ((p - 1) / kPerRow) * kBoxHeight;
        const QRect cell(x + (kBoxWidth - 60) / 2, y + 4, 60, 90);
        painter.fillRect(cell, QColor(0xE8, 0xEE, 0xF8)); // shows the cell's bounds
        painter.drawPixmap(cell.topLeft(), LadderPictures::pixmap(LadderPicture(p), ratio));
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, y + 96, kBoxWidth, 20), Qt::AlignCenter, LadderPictures::name(LadderPicture(p)));
    }
    painter.end();
    if (sheet.save(file))
        return true;
    std::fprintf(stderr, "Cannot write %s\n", qPrintable(file));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    q740::test::ScreenshotProgram program(app);
    if (!program.parse(QStringLiteral("folder for the pictures"), QStringLiteral("dir")))
        return 2;
    const QDir out(program.out());
    if (!out.mkpath(QStringLiteral(".")))
        return 1;

    PlcState state;
    bool online = false;
    LadderGrid grid(state.LadderCells);
    LadderPainter painter(grid, state, [&online] { return online; });

    // Each cell painted as the editor does after placing it.
    q740::test::placeFixture(state.LadderCells, kFixture, [&](int rung, const FixtureCell &cell) {
        grid.setCurrentCell(rung, cell.column);
        painter.PaintCell(cell.code, cell.number, cell.column == 7);
    });
    // What the editor window's show does: the rails and the labels in its own form.
    grid.placeRails();
    for (int rung = 1; rung <= 80; ++rung)
        grid.setCellText(rung, 0, QStringLiteral("\r\r ") + QString::number(rung));
    grid.setCurrentCell(2, 3);
    grid.resize(500, 10 * 90 + 24);
    grid.show();

    const qreal ratio = grid.devicePixelRatioF();
    const QString suffix = ratio > 1 ? QStringLiteral("@%1x.png").arg(ratio) : QStringLiteral(".png");
    bool ok = q740::test::saveGrab(grid, out.filePath(QStringLiteral("ladder-drawn") + suffix), 300);

    online = true;
    state.LiveContactState.Input = {false, true, false, true, false, true, false, false, false};
    state.LiveContactState.Auxiliary[3] = true;
    state.LiveContactState.Timer[1] = true;
    state.LiveContactState.Counter[2] = true;
    state.LiveContactState.Relay[1] = true;
    state.LiveContactState.Operation[1] = true;
    state.LiveCoilState.Relay[1] = true;
    state.LiveCoilState.Timer[1] = true;
    state.LiveCoilState.Counter[1] = true;
    state.LiveCoilState.Comparator[1] = true;
    state.LiveCoilState.AddSubtract[1] = true;
    state.LiveCoilState.MultDiv[1] = true;
    state.LiveCoilState.Auxiliary[12] = true;
    state.ShownCoilState.MultDiv[1] = false;
    painter.PaintLiveStatus();
    ok = q740::test::saveGrab(grid, out.filePath(QStringLiteral("ladder-live") + suffix), 300) && ok;
    ok = saveSheet(out.filePath(QStringLiteral("pictures") + suffix), ratio) && ok;
    return ok ? 0 : 1;
}
