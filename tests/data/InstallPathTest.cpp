#include <gtest/gtest.h>

#include "data/Globals.h"
#include "data/InstallPath.h"
#include "platform/file/FileSystem.h"
#include "tests/support/TempHome.h"

namespace {

TEST(InstallPath, APlainNameLivesInTheInstallFolderAndNoOtherIsTaken) {
    TempHome home;
    for (const char* name :
         {"", "../linnut1.txt", "..", "a..txt", "sub/list.txt", "/etc/passwd", "sub\\list.txt"}) {
        EXPECT_FALSE(InstallFilePath(name)) << name;
    }
    for (const char* name : {"Kev\xE4t.txt", ".txt", " x .txt"}) {
        EXPECT_EQ(InstallFilePath(name), JoinPath(g_strInstallDir, name)) << name;
    }
}

}  // namespace
