#include <gtest/gtest.h>

#include <filesystem>

#include "data/Globals.h"
#include "data/ListFile.h"
#include "data/Settings.h"
#include "platform/file/FileSystem.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/TempHome.h"

namespace {

class SettingsTest : public testing::Test {
protected:
    // What one start of the program does before its main window shows.
    void Start() {
        ResetGlobals();
        allBirds.RemoveAll();
        catalog.RemoveAll();
        settingsOk = ReadSettings();
        LoadListsAtStartup(settingsOk, allBirds, catalog);
    }

    std::string Install(const char* name) const { return home.InstallDir() + name; }

    TempHome home;
    ScriptedMessageBox messages;
    CStockDataList allBirds;
    CStockDataList catalog;
    bool settingsOk = false;
};

TEST_F(SettingsTest, AFirstStartMakesTheFoldersAndCopiesTheStartFoldersList) {
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt",
                        "% my birds\r\n"
                        "  K\xE4ki.wav   #   K\xE4ki   @2\r\n"
                        "not a bird line\r\n"
                        "Peippo.wav#Peippo@0");
    Start();

    EXPECT_TRUE(settingsOk);
    EXPECT_FALSE(g_bSettingsRead);
    EXPECT_EQ(g_strSoundDir1, home.StartFolder());
    EXPECT_EQ(g_strSoundDir2, "");
    EXPECT_EQ(TempHome::ReadFile(Install("settings.txt")),
              "%" + home.StartFolder() + "\r\n" + home.StartFolder() + "\r\n");
    EXPECT_EQ(TempHome::ReadFile(Install("kaikki1.txt")), "");
    EXPECT_EQ(TempHome::ReadFile(Install("linnut1.txt")),
              ListLine("K\xE4ki.wav", "K\xE4ki", "2\n").substr(0, 65) + "2\r\n" +
                  "Peippo.wav                    #   Peippo                        @0\r\n");
    EXPECT_EQ(allBirds.GetCount(), 2);
    EXPECT_TRUE(messages.All().empty());
}

TEST_F(SettingsTest, ALaterStartReadsTheInstallCopyAndKeepsTheCatalog) {
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", "a.wav # Peippo @0\r\n");
    Start();
    TempHome::WriteFile(Install("linnut1.txt"), "b.wav # Punarinta @1\r\n");
    TempHome::WriteFile(Install("kaikki1.txt"), "Kev\xE4t.txt # Kev\xE4t @0\r\n");
    Start();

    EXPECT_TRUE(g_bSettingsRead);
    ASSERT_EQ(allBirds.GetCount(), 1);
    EXPECT_EQ(allBirds.begin()->m_strName, "Punarinta");
    ASSERT_EQ(catalog.GetCount(), 1);
    EXPECT_EQ(catalog.begin()->m_strFile, "Kev\xE4t.txt");
}

TEST_F(SettingsTest, AMissingInstallCopyIsCopiedAgainFromTheStartFolder) {
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", "a.wav # Peippo @0\r\n");
    Start();
    std::filesystem::remove(OsPath(Install("linnut1.txt")));
    Start();
    EXPECT_EQ(allBirds.GetCount(), 1);
    EXPECT_TRUE(TempHome::Exists(Install("linnut1.txt")));
}

TEST_F(SettingsTest, AnEmptyInstallCopyIsReadAsItIs) {
    Start();  // no list in the start folder: an empty install copy
    EXPECT_EQ(TempHome::ReadFile(Install("linnut1.txt")), "");
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", "a.wav # Peippo @0\r\n");
    Start();
    EXPECT_EQ(allBirds.GetCount(), 0);
}

TEST_F(SettingsTest, SoundFoldersComeFromTheFolderLines) {
    const std::pair<std::string, std::pair<std::string, std::string>> cases[] = {
        {"% only\r\n%comments\r\n", {"", ""}},
        {"\r\n  /birds/one/  \r\n/two/\r\n/three/\r\n", {"/birds/one/", "/three/"}},
        {"   \r\n/next/\r\n", {"", "/next/"}},
        {"/first/\r\n/with%percent/\r\n", {"/first/", ""}},
        {"/no/slash\r\n", {"/no/slash", ""}},
    };
    for (const auto& [settings, folders] : cases) {
        TempHome::WriteFile(Install("settings.txt"), settings);
        Start();
        EXPECT_TRUE(settingsOk);
        EXPECT_TRUE(g_bSettingsRead);
        EXPECT_EQ(std::make_pair(g_strSoundDir1, g_strSoundDir2), folders) << settings;
    }
}

TEST_F(SettingsTest, DeletingOnlyTheSettingsMakesTheNextStartAFirstStartAgain) {
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", "a.wav # Peippo @0\r\n");
    Start();
    TempHome::WriteFile(Install("linnut1.txt"), "a.wav # Peippo @1\r\n");
    TempHome::WriteFile(Install("kaikki1.txt"), "Kev\xE4t.txt # Kev\xE4t @0\r\n");
    std::filesystem::remove(OsPath(Install("settings.txt")));
    Start();
    EXPECT_FALSE(g_bSettingsRead);
    EXPECT_EQ(catalog.GetCount(), 1);
    EXPECT_EQ(allBirds.begin()->m_nForgotten, 0);  // the start folder's flags win
}

TEST_F(SettingsTest, StartingInTheInstallFolderMakesItTheSoundFolder) {
    std::filesystem::create_directories(OsPath(home.InstallDir()));
    std::filesystem::current_path(OsPath(home.InstallDir()));
    Start();
    EXPECT_EQ(g_strSoundDir1, home.InstallDir());
}

TEST_F(SettingsTest, ASettingsFileThatCannotBeCreatedLeavesEverythingEmpty) {
    // The data home is a regular file, so no folder can be made below it.
    TempHome::WriteFile(home.Root() + "data", "");
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", "a.wav # Peippo @0\r\n");
    Start();
    EXPECT_FALSE(settingsOk);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{Install("settings.txt") + " contains an invalid path."});
    EXPECT_EQ(g_strSoundDir1, "");
    EXPECT_EQ(allBirds.GetCount(), 0);
}

TEST_F(SettingsTest, ACatalogThatCannotBeMadeIsReportedAndNothingLoads) {
    std::filesystem::create_directories(OsPath(Install("kaikki1.txt")));
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", "a.wav # Peippo @0\r\n");
    Start();
    EXPECT_FALSE(settingsOk);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Access to " + Install("kaikki1.txt") + " was denied."});
    EXPECT_TRUE(TempHome::Exists(Install("settings.txt")));
    EXPECT_EQ(g_strSoundDir1, home.StartFolder());
    EXPECT_EQ(allBirds.GetCount(), 0);
}

TEST_F(SettingsTest, AnInstallCopyThatCannotBeWrittenKeepsTheStartFoldersListForThisRun) {
    std::filesystem::create_directories(OsPath(Install("linnut1.txt")));
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", "a.wav # Peippo @0\r\n");
    Start();
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Access to " + Install("linnut1.txt") + " was denied."});
    EXPECT_EQ(allBirds.GetCount(), 1);
}

}  // namespace
