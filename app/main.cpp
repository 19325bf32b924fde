// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "app/CTirlittiApp.h"
#include "app/CommandLine.h"
#include "app/QtTranslation.h"

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = HandleCommandLine(argc, argv)) {
        return *status;
    }
    theApp.ReadAllBirdsAhead();
    QApplication application(argc, argv);
    // Lets a desktop match the window to its menu entry and the entry's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("fi.tirlitti.tirlitti"));
    LoadQtTranslation();
    return theApp.Run();
}
