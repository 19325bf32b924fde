// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "platform/ui/AccessibleChoice.h"
#include "platform/ui/AccessibleEdit.h"
#include "platform/ui/MenuKey.h"

// Tests run headless whatever the environment: ctest's test discovery runs
// the binaries without the tests' environment, so the platform is chosen here.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char runtimeDir[] = "/tmp/tirlitti-runtime-XXXXXX";
    const bool ownRuntimeDir = std::getenv("XDG_RUNTIME_DIR") == nullptr && ::mkdtemp(runtimeDir);
    if (ownRuntimeDir) {
        ::setenv("XDG_RUNTIME_DIR", runtimeDir, 1);
    }
    ::setenv("LC_ALL", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "C.UTF-8");
    testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        QApplication app(argc, argv);
        // As the program's start does.
        ReadEveryEditWhole();
        ReadEveryChoiceByItsText();
        OpenMenusWithShiftF10();
        result = RUN_ALL_TESTS();
    }
    if (ownRuntimeDir) {
        ::rmdir(runtimeDir);
    }
    return result;
}
