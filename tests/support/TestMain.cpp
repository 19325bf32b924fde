#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

// Tests run headless whatever the environment: ctest's test discovery runs
// the binaries without the tests' environment, so the platform is chosen here.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "C.UTF-8");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
