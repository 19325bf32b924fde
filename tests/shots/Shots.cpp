// Renders every dialog in its typical states to PNG files, offscreen on real
// widgets with the demo birds, so that anyone can see what a user sees.

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/CAboutDlg.h"
#include "app/CTirlittiApp.h"
#include "app/CTirlittiDlg.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/TempHome.h"

namespace {

QString g_folder;

void Shoot(const CWnd& window, const char* name) {
    ProcessEvents();
    const QString path = g_folder + "/" + name + ".png";
    window.GetWidget()->grab().save(path);
    std::printf("%s\n", path.toStdString().c_str());
}

void ShootMainWindow() {
    CTirlittiDlg main;
    theApp.m_pMainWnd = &main;
    main.Create();
    Shoot(main, "main-window");

    CAboutDlg about;
    about.Create();
    Shoot(about, "about-box");
    theApp.m_pMainWnd = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    g_folder = QDir(argv[1]).absolutePath();
    QDir().mkpath(g_folder);

    TempHome home;
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", TempHome::ReadFile(TIRLITTI_DEMO_LIST));
    ScriptedMessageBox messages;
    ShootMainWindow();
    return 0;
}
