#include <QApplication>

#include "app/CTirlittiApp.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Lets a desktop match the window to its menu entry and the entry's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("fi.tirlitti.Tirlitti"));
    return theApp.Run();
}
