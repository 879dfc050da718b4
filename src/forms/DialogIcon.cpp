#include "DialogIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace gildmere {

namespace {

// Drawn on a 32-unit grid with colours of the classic sixteen-colour palette and no smoothing, so
// the 16 x 16 version stays crisp.
QPixmap drawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.scale(size / 32.0, size / 32.0);

    const QColor black(0, 0, 0), white(255, 255, 255), silver(192, 192, 192), grey(128, 128, 128), navy(0, 0, 128),
        yellow(255, 255, 0), olive(128, 128, 0), maroon(128, 0, 0);

    // The sheet, with a folded corner.
    p.setPen(QPen(black, 1));
    p.setBrush(white);
    p.drawPolygon(QPolygon({QPoint(4, 2), QPoint(20, 2), QPoint(26, 8), QPoint(26, 29), QPoint(4, 29)}));
    p.setBrush(silver);
    p.drawPolygon(QPolygon({QPoint(20, 2), QPoint(20, 8), QPoint(26, 8)}));

    // Lines of figures.
    p.setPen(QPen(navy, size >= 32 ? 1 : 2));
    for (int y : {11, 15, 19, 23}) p.drawLine(7, y, y == 23 ? 15 : 21, y);

    // The quill, lying across the sheet's lower right.
    p.setPen(QPen(olive, 1));
    p.setBrush(yellow);
    p.drawPolygon(QPolygon({QPoint(30, 12), QPoint(27, 11), QPoint(17, 25), QPoint(19, 27)}));
    p.setPen(QPen(maroon, 2));
    p.drawLine(17, 26, 14, 30);
    p.setPen(QPen(grey, 1));
    p.drawLine(29, 12, 18, 26);
    p.end();
    return QPixmap::fromImage(image);
}

}  // namespace

QIcon editDialogIcon() {
    QIcon icon;
    icon.addPixmap(drawIcon(32));
    icon.addPixmap(drawIcon(16));
    return icon;
}

}  // namespace gildmere
