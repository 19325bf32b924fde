#include <QApplication>

#include "app/CTirlittiApp.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    return theApp.Run();
}
