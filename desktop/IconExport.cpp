// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's icon, at every size it is drawn in, as the PNG files
// of a freedesktop icon theme, so that the menu shows the same picture as the
// window.
//
// Usage: tirlitti_icons FOLDER NAME
// writes FOLDER/hicolor/SIZExSIZE/apps/NAME.png for each size.

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <iostream>

#include "res/ProgramResources.h"
#include "res/Resource.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "Usage: tirlitti_icons FOLDER NAME\n";
        return 2;
    }
    // A build runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);

    const QIcon icon = ProgramIcon(IDR_MAINFRAME);
    for (const QSize& size : icon.availableSizes()) {
        const QString sizeFolder = QStringLiteral("%1/hicolor/%2x%3/apps")
                                       .arg(folder)
                                       .arg(size.width())
                                       .arg(size.height());
        const QString path = sizeFolder + '/' + name + QStringLiteral(".png");
        if (!QDir().mkpath(sizeFolder) || !icon.pixmap(size, 1.0).save(path, "PNG")) {
            std::cerr << "tirlitti_icons: cannot write " << path.toStdString() << '\n';
            return 1;
        }
    }
    return 0;
}
