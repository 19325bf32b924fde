#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "res/ProgramResources.h"
#include "res/Resource.h"
#include "res/Strings.h"

namespace {

// A great tit singing, drawn in sixteen plain colours on a 32 x 32 grid, so
// that it stays crisp at the small size, scaled from the same drawing.
QPixmap DrawTirlittiIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, size >= 32);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(Qt::NoPen);

    const QColor black(0, 0, 0), yellow(255, 255, 0), white(255, 255, 255), green(0, 128, 0),
        grey(128, 128, 128), darkYellow(128, 128, 0), blue(0, 0, 128);

    painter.setBrush(grey);  // tail
    painter.drawPolygon(QPolygonF({{4, 24}, {11, 19}, {13, 23}, {6, 28}}));
    painter.setBrush(green);  // back
    painter.drawEllipse(QRectF(8, 13, 15, 12));
    painter.setBrush(yellow);  // breast
    painter.drawEllipse(QRectF(13, 15, 10, 11));
    painter.setBrush(black);  // stripe down the breast, head
    painter.drawRect(QRectF(17, 16, 2, 9));
    painter.drawEllipse(QRectF(15, 7, 10, 10));
    painter.setBrush(white);  // cheek
    painter.drawEllipse(QRectF(18, 11, 5, 4));
    painter.setBrush(darkYellow);  // open beak
    painter.drawPolygon(QPolygonF({{24, 10}, {29, 9}, {25, 12}, {29, 13}, {24, 13}}));
    painter.setBrush(grey);  // wing
    painter.drawEllipse(QRectF(9, 16, 8, 6));
    painter.setBrush(darkYellow);  // feet
    painter.drawRect(QRectF(15, 25, 1, 4));
    painter.drawRect(QRectF(19, 25, 1, 4));
    painter.setBrush(blue);  // the note it sings
    painter.drawEllipse(QRectF(25, 3, 4, 3));
    painter.drawRect(QRectF(28, 0, 1, 5));
    return pixmap;
}

}  // namespace

HICON ProgramIcon(int id) {
    HICON icon;
    if (id == IDR_MAINFRAME) {
        // The sizes of a desktop's icon theme, so that a dock or a task
        // switcher never scales a small picture up; the installed icons are
        // these same pictures.
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            icon.addPixmap(DrawTirlittiIcon(size));
        }
    }
    return icon;
}

void RegisterProgramResources() {
    RegisterResources({FindProgramTemplate,
                       ProgramIcon,
                       {LoadString(IDS_MSGBOX_TITLE), LoadString(IDS_MSGBOX_YES),
                        LoadString(IDS_MSGBOX_NO), LoadString(IDS_MSGBOX_OK)},
                       LoadString(IDS_EMPTY_LIST_NAME)});
}
