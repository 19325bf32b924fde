// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/file/CStdioFile.h"
#include "platform/media/CueSheet.h"
#include "tests/support/TempHome.h"

namespace {

// Writes the text of a cue sheet to a real file and compares the names that CueSheetDataFiles
// reads from it.
std::optional<std::vector<std::string>> FilesOf(const std::string& sheet) {
    TempHome home;
    const std::string path = home.Root() + "levy.cue";
    TempHome::WriteFile(path, sheet);
    CStdioFile file;
    EXPECT_TRUE(file.Open(path, CStdioFile::modeRead | CStdioFile::typeText));
    return CueSheetDataFiles(file);
}

using Files = std::vector<std::string>;

TEST(CueSheet, TheDataFilesAreTheNamesOfItsFileLines) {
    // Quotes keep the spaces in a name, and a missing closing quote lets it run to the line's end.
    EXPECT_EQ(FilesOf("FILE \"levy osa 1.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n"
                      "\tFILE  osa2.wav WAVE\r\nFILE \"loppu.wav\r\n"),
              (Files{"levy osa 1.bin", "osa2.wav", "loppu.wav"}));
    // FILE must be the first word, whole and in capitals.
    EXPECT_EQ(FilesOf("REM FILE \"ei.bin\"\nfile \"ei.bin\"\nFILES x\n"), Files{});
    EXPECT_EQ(FilesOf("FILE \"\" BINARY\n"), Files{""});  // names a file nowhere
    // One FILE line without a name voids the whole sheet, levy.bin included.
    EXPECT_EQ(FilesOf("FILE \"levy.bin\" BINARY\nFILE   \n"), std::nullopt);
}

}  // namespace
