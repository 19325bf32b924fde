// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

#include "data/Globals.h"
#include "data/ListFile.h"
#include "data/Settings.h"
#include "platform/file/CStdioFile.h"
#include "platform/file/FileSystem.h"
#include "platform/file/PendingFile.h"
#include "tests/support/FileLimits.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/TempHome.h"

namespace {

// Starts the program on install folders in many different states and checks what it reads, writes
// and reports. A test lays out files, calls Start and compares the globals, the two lists, the
// files and the message texts. Start empties what is held in memory, while the disk and the record
// of messages carry over, so several calls in one test act as successive runs of the program.
// Whether settings.txt is there decides whether a run counts as a first start, so tests remove
// that file to get one again.
class SettingsTest : public testing::Test {
protected:
    // What one start of the program does before its main window shows.
    void Start() {
        // A start within the same process must find nothing of the one before, so globals and
        // lists are emptied as a new process would have them.
        ResetGlobals();
        allBirds.RemoveAll();
        catalog.RemoveAll();
        // The reading of the bird list begins before the settings are read; LoadListsAtStartup is
        // handed the result together with them.
        ListFileReadAhead allBirdsAhead = ReadAllBirdsAhead();
        // A false result is passed on and keeps the birds unloaded, as the tests with unreadable
        // settings show.
        settingsOk = ReadSettings();
        LoadListsAtStartup(settingsOk, allBirdsAhead, allBirds, catalog);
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
    // False because this start wrote the settings instead of reading them; the next start finds
    // them and sets it.
    EXPECT_FALSE(g_bSettingsRead);
    EXPECT_EQ(g_strSoundDir1, home.StartFolder());
    EXPECT_EQ(g_strSoundDir2, "");
    EXPECT_EQ(TempHome::ReadFile(Install("settings.txt")),
              "%" + home.StartFolder() + "\r\n" + home.StartFolder() + "\r\n");
    EXPECT_EQ(TempHome::ReadFile(Install("kaikki1.txt")), "");
    // The copy is written from the entries read, so the comment and the line that is no bird are
    // gone and the fields are padded. The first 65 characters of a line are 30 for the file, 4 for
    // "#   ", 30 for the name and the "@"; the flag 2 follows.
    EXPECT_EQ(TempHome::ReadFile(Install("linnut1.txt")),
              ListLine("K\xE4ki.wav", "K\xE4ki", "2\n").substr(0, 65) + "2\r\n" +
                  "Peippo.wav                    #   Peippo                        @0\r\n");
    EXPECT_EQ(allBirds.GetCount(), 2);
    EXPECT_TRUE(messages.All().empty());
}

TEST_F(SettingsTest, ALaterStartReadsTheInstallCopyAndKeepsTheCatalog) {
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", "a.wav # Peippo @0\r\n");
    Start();
    // Another bird than in the start folder tells which of the two files was read.
    TempHome::WriteFile(Install("linnut1.txt"), "b.wav # Punarinta @1\r\n");
    TempHome::WriteFile(Install("kaikki1.txt"), "Kev\xE4t.txt # Kev\xE4t @0\r\n");
    Start();

    EXPECT_TRUE(g_bSettingsRead);
    ASSERT_EQ(allBirds.GetCount(), 1);
    EXPECT_EQ(allBirds[0].Name(), "Punarinta");
    ASSERT_EQ(catalog.GetCount(), 1);
    EXPECT_EQ(catalog[0].File(), "Kev\xE4t.txt");
}

TEST_F(SettingsTest, AnInstallCopyThatFailsWhileReadIsReportedAndNeitherListIsLost) {
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", "a.wav # Peippo @0\r\n");
    Start();
    // The process's own memory opens as a regular file and cannot be read:
    // the install copy on a disk that fails. Its birds must not be held in
    // part, to be written over it, and the catalogue is read all the same,
    // so that a new list does not write it anew without the lists it names.
    const std::string copy = Install("linnut1.txt");
    std::filesystem::remove(copy);
    std::filesystem::create_symlink("/proc/self/mem", copy);
    TempHome::WriteFile(Install("kaikki1.txt"), "Kev\xE4t.txt # Kev\xE4t @0\r\n");
    // Messages of the earlier start stay in the record, so the count before this one is kept.
    const size_t shown = messages.All().size();
    Start();

    ASSERT_EQ(messages.All().size(), shown + 1);
    EXPECT_EQ(messages.All().back().text,
              "An unknown error occurred while accessing " + copy + ".");
    EXPECT_EQ(allBirds.GetCount(), 0);
    EXPECT_EQ(catalog.GetCount(), 1);
    // Still the link: the start has not written a new file over the copy it could not read.
    EXPECT_TRUE(std::filesystem::is_symlink(copy));
}

TEST_F(SettingsTest, AMissingInstallCopyIsCopiedAgainFromTheStartFolder) {
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", "a.wav # Peippo @0\r\n");
    Start();
    // The settings stay, so this is no first start; the missing copy alone sends the program back
    // to the start folder's list.
    std::filesystem::remove(Install("linnut1.txt"));
    Start();
    EXPECT_EQ(allBirds.GetCount(), 1);
    EXPECT_TRUE(TempHome::Exists(Install("linnut1.txt")));
}

TEST_F(SettingsTest, AStartFolderWithoutBirdsWritesNoInstallCopy) {
    Start();  // from a folder without the list, as a launcher may start it
    EXPECT_FALSE(TempHome::Exists(Install("linnut1.txt")));
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", "a.wav # Peippo @0\r\n");
    // The start before wrote the settings. Had it written an empty copy as well, this one would
    // read that and leave the start folder's list alone.
    Start();  // from the right folder
    EXPECT_EQ(allBirds.GetCount(), 1);
    EXPECT_TRUE(TempHome::Exists(Install("linnut1.txt")));
}

TEST_F(SettingsTest, AFirstStartWithoutBirdsSaysWhereItLookedAndHowToStartAgain) {
    // Whatever stands in the start folder's place of the list, in a folder of
    // any name.
    const std::string start = home.Root() + "Łąka Äänet/";
    const std::string list = start + "linnut1.txt";
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"no list", [] {}},
        {"an empty list", [&] { TempHome::WriteFile(list, ""); }},
        {"comments only", [&] { TempHome::WriteFile(list, "% linnut\r\nei lintu\r\n"); }},
        {"a folder", [&] { std::filesystem::create_directory(list); }},
        {"a pipe", [&] { ::mkfifo(list.c_str(), 0644); }},
        {"a dangling link", [&] { std::filesystem::create_symlink(start + "poissa.txt", list); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(start);
        std::filesystem::create_directories(start);
        // The folder entered in the round before has been removed, so the process must enter the
        // new one of the same name.
        std::filesystem::current_path(start);
        make();
        // Makes each round a first start again; the settings written in the round before would
        // otherwise be read.
        std::filesystem::remove(Install("settings.txt"));
        const size_t shown = messages.All().size();
        Start();
        ASSERT_EQ(messages.All().size(), shown + 1);
        EXPECT_EQ(messages.All().back().type, MB_OK);
        // The text is in Windows-1252: "Ł" and "ą" have no letter there and show as "?", while "Ä"
        // and "ä" become one byte each. The folder itself keeps its exact name, as g_strSoundDir1
        // shows below.
        EXPECT_EQ(messages.All().back().text,
                  "Kansiosta\n" + home.Root() +
                      "??ka \xC4\xE4net/\n"
                      "ei l\xF6ytynyt lintulistaa linnut1.txt, jossa olisi lintuja, joten Tirlitti "
                      "aukeaa ilman lintuja.\n\n"
                      "Aloita tuomalla omat \xE4\xE4nitteesi: napsauta p\xE4\xE4ikkunaa hiiren "
                      "oikealla painikkeella, valitse \"Tuo \xE4\xE4nitteet...\" ja valitse "
                      "kansio, jossa \xE4\xE4nitteet ovat.");
        // The first start itself is as it always was.
        EXPECT_TRUE(settingsOk);
        EXPECT_EQ(g_strSoundDir1, start);
        EXPECT_EQ(allBirds.GetCount(), 0);
    }
    // The next start reads the settings that first start wrote, and says nothing.
    const size_t shown = messages.All().size();
    Start();
    EXPECT_TRUE(g_bSettingsRead);
    EXPECT_EQ(messages.All().size(), shown);
}

TEST_F(SettingsTest, AnInstallCopyWithBirdsIsNeverReplacedByAnEmptyList) {
    const std::string kept = "a.wav # Peippo @1\r\n";
    const std::string startList = home.StartFolder() + "linnut1.txt";
    for (const std::string startBirds : {"none", "", "% vain kommentti\r\n"}) {
        SCOPED_TRACE(startBirds);
        std::filesystem::remove(startList);
        if (startBirds != "none") {
            TempHome::WriteFile(startList, startBirds);
        }
        TempHome::WriteFile(Install("linnut1.txt"), kept);
        std::filesystem::remove(Install("settings.txt"));  // a first start again
        Start();
        // A start list with birds does replace the copy on a first start, as
        // DeletingOnlyTheSettingsMakesTheNextStartAFirstStartAgain shows; one without birds leaves
        // the copy byte for byte, and its flag 1 is read.
        EXPECT_EQ(TempHome::ReadFile(Install("linnut1.txt")), kept);
        EXPECT_TRUE(messages.All().empty());  // the birds are there
        ASSERT_EQ(allBirds.GetCount(), 1);
        EXPECT_EQ(allBirds[0].Forgotten(), 1);
    }
}

TEST_F(SettingsTest, AStartClearsWhatSavesCutShortLeftInTheInstallFolder) {
    // With settings there this is an ordinary start, so the clearing is not tied to a first one.
    TempHome::WriteFile(Install("settings.txt"), home.StartFolder() + "\r\n");
    TempHome::WriteFile(Install(".linnut1.txt.tallennus"), "Peippo.wav # Pei");
    Start();
    EXPECT_FALSE(TempHome::Exists(Install(".linnut1.txt.tallennus")));
}

TEST_F(SettingsTest, AStartPutsTheListFilesThatAKillLeftWaitingWhereTheCatalogueSays) {
    TempHome::WriteFile(Install("settings.txt"), home.StartFolder() + "\r\n");
    const std::string named = JoinPath(home.InstallDir(), "Kev\xE4t.txt");
    const std::string unnamed = JoinPath(home.InstallDir(), "Syksy.txt");
    const std::string copiedIn = JoinPath(home.InstallDir(), "K\xE4sin.txt");
    TempHome::WriteFile(PendingNameOf(named), "Peippo.wav # Peippo @0\r\n");
    TempHome::WriteFile(PendingNameOf(unnamed), "");
    TempHome::WriteFile(copiedIn, "");  // no line names it, but nothing says it is the program's
    // The unreadable round must come first: the readable one settles the waiting files, and
    // nothing would be left to wait.
    for (const bool readable : {false, true}) {
        if (readable) {
            std::filesystem::remove(Install("kaikki1.txt"));
            TempHome::WriteFile(Install("kaikki1.txt"), ListLine("Kev\xE4t.txt", "Kev\xE4t", "0"));
        } else {
            // A folder in the file's place cannot be read as a list; it is empty, so the plain
            // remove in the next round deletes it.
            std::filesystem::create_directory(Install("kaikki1.txt"));
        }
        Start();
        // A catalogue that cannot be read tells nothing: the files wait on.
        EXPECT_EQ(TempHome::Exists(PendingNameOf(unnamed)), !readable);
        EXPECT_EQ(TempHome::Exists(named), readable);
    }
    EXPECT_EQ(TempHome::ReadFile(named), "Peippo.wav # Peippo @0\r\n");
    EXPECT_FALSE(TempHome::Exists(PendingNameOf(named)));
    // A waiting file that the catalogue does not name is dropped, not brought out under its real
    // name.
    EXPECT_FALSE(TempHome::Exists(unnamed));
    EXPECT_TRUE(TempHome::Exists(copiedIn));
}

// An import's copies wait under hidden names until the list names them.
TEST_F(SettingsTest, AStartPutsTheRecordingsThatAKillLeftWaitingWhereTheListSays) {
    TempHome::WriteFile(Install("settings.txt"), home.StartFolder() + "\r\n");
    const std::string folder = Install("aanitteet/");
    const std::string listed = JoinPath(folder, "K\xE4ki_2.wav");
    const std::string stray = JoinPath(folder, "Peippo.wav");
    TempHome::WriteFile(PendingNameOf(listed), "laulu");
    TempHome::WriteFile(PendingNameOf(stray), "");
    for (const bool readable : {false, true}) {
        std::filesystem::remove_all(Install("linnut1.txt"));
        if (readable) {
            TempHome::WriteFile(Install("linnut1.txt"), ListLine("K\xE4ki_2.wav", "K\xE4ki", "0"));
        } else {
            std::filesystem::create_directory(Install("linnut1.txt"));
        }
        Start();
        // A list that cannot be read tells nothing: the copies wait on.
        EXPECT_EQ(TempHome::Exists(PendingNameOf(stray)), !readable);
        EXPECT_EQ(TempHome::Exists(listed), readable);
    }
    EXPECT_EQ(TempHome::ReadFile(listed), "laulu");
    // One file is left, the listed one: the stray's copy is gone under both names.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(SettingsTest, AnEmptyInstallCopyIsReadAsItIs) {
    TempHome::WriteFile(Install("settings.txt"), home.StartFolder() + "\r\n");
    // An empty copy is not a missing one: it is read as a list without birds, and the start
    // folder's bird stays out.
    TempHome::WriteFile(Install("linnut1.txt"), "");
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", "a.wav # Peippo @0\r\n");
    Start();
    EXPECT_EQ(allBirds.GetCount(), 0);
}

// What the install folder holds: each name with its contents, or its kind
// when it is no regular file.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // symlink_status does not follow links, so a link is recorded as a link, and a pipe is not
        // opened, which could block.
        const auto type = std::filesystem::symlink_status(entry.path()).type();
        files[entry.path().filename().string()] =
            type == std::filesystem::file_type::regular
                ? TempHome::ReadFile(entry.path().string())
                : "kind " + std::to_string(static_cast<int>(type));
    }
    return files;
}

TEST_F(SettingsTest, ASettingsFileThatIsThereButCannotBeReadIsReportedAndNothingIsWritten) {
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", "a.wav # Peippo @0\r\n");
    Start();
    // A first start would replace this copy with Peippo, and the snapshots below would show it.
    TempHome::WriteFile(Install("linnut1.txt"), "b.wav # Punarinta @1\r\n");
    const std::string settings = Install("settings.txt");
    const std::string denied = "Access to " + settings + " was denied.";
    // Everyone may pass through the folders to the settings.
    std::filesystem::permissions(home.Root(), std::filesystem::perms::all);
    struct Case {
        std::string what;
        std::function<void(const std::string& os)> make;
        std::string message;
    };
    // In none of the cases is the name free, so none may count as a first start. A dangling link
    // is reported as not found, yet no new settings file is made in its stead.
    const std::vector<Case> cases = {
        {"a folder", [](const std::string& os) { std::filesystem::create_directory(os); }, denied},
        {"a link to a disk that is not mounted",
         [](const std::string& os) {
             std::filesystem::create_symlink("/media/irrotettu/settings.txt", os);
         },
         settings + " was not found."},
        {"a pipe", [](const std::string& os) { ::mkfifo(os.c_str(), 0644); }, denied},
        {"a file that the user may not read",
         [](const std::string& os) {
             TempHome::WriteFile(os, "/linnut/\r\n");
             ::chmod(os.c_str(), 0);
         },
         denied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all takes whatever the round before made, be it a folder, link, pipe or file,
        // without following the link.
        std::filesystem::remove_all(settings);
        c.make(settings);
        const auto before = Snapshot(home.InstallDir());
        const size_t shown = messages.All().size();
        {
            // Mode 0 does not stop root from reading, so the start runs with AsNobody in scope;
            // the block ends it before the checks.
            const AsNobody asNobody;
            Start();
        }
        EXPECT_FALSE(settingsOk);
        ASSERT_EQ(messages.All().size(), shown + 1);
        EXPECT_EQ(messages.All().back().text, c.message);
        EXPECT_EQ(Snapshot(home.InstallDir()), before);
        EXPECT_EQ(g_strSoundDir1, "");
        EXPECT_EQ(allBirds.GetCount(), 0);
    }
}

TEST_F(SettingsTest, SoundFoldersComeFromTheFolderLines) {
    // Lines that are empty or hold "%" are skipped. The first line left is the first folder,
    // trimmed but not completed with a slash; later ones go to the second, so "/three/" replaces
    // "/two/". A line of blanks is not empty: it counts as the first and leaves it "", which sends
    // "/next/" to the second.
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
    std::filesystem::remove(Install("settings.txt"));
    Start();
    EXPECT_FALSE(g_bSettingsRead);
    // The catalogue is kept over a first start, unlike the bird list, which the start folder's
    // list replaces: the flag 1 goes back to 0.
    EXPECT_EQ(catalog.GetCount(), 1);
    EXPECT_EQ(allBirds[0].Forgotten(), 0);  // the start folder's flags win
}

TEST_F(SettingsTest, StartingInTheInstallFolderMakesItTheSoundFolder) {
    std::filesystem::create_directories(home.InstallDir());
    std::filesystem::current_path(home.InstallDir());
    Start();
    EXPECT_EQ(g_strSoundDir1, home.InstallDir());
}

TEST_F(SettingsTest, ASettingsFileThatCannotBeCreatedLeavesEverythingEmpty) {
    // The data home is a regular file, so no folder can be made below it.
    TempHome::WriteFile(home.Root() + "data", "");
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", "a.wav # Peippo @0\r\n");
    Start();
    EXPECT_FALSE(settingsOk);
    // One message for one cause: the start stops at the settings and does not go on to complain
    // about the lists.
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{Install("settings.txt") + " contains an invalid path."});
    EXPECT_EQ(g_strSoundDir1, "");
    EXPECT_EQ(allBirds.GetCount(), 0);
}

TEST_F(SettingsTest, ACatalogThatCannotBeMadeIsReportedAndNothingLoads) {
    std::filesystem::create_directories(Install("kaikki1.txt"));
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", "a.wav # Peippo @0\r\n");
    Start();
    EXPECT_FALSE(settingsOk);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Access to " + Install("kaikki1.txt") + " was denied."});
    // The settings are written and the sound folder is set before the catalogue fails, so they
    // stay although the start reports failure.
    EXPECT_TRUE(TempHome::Exists(Install("settings.txt")));
    EXPECT_EQ(g_strSoundDir1, home.StartFolder());
    EXPECT_EQ(allBirds.GetCount(), 0);
}

TEST_F(SettingsTest, AnInstallCopyThatCannotBeWrittenIsReportedAndTheLoadingGoesOn) {
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", "a.wav # Peippo @0\r\n");
    const std::string copy = Install("linnut1.txt");
    struct Case {
        std::string what;
        std::function<void()> make;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a folder in its place", [&] { std::filesystem::create_directories(copy); },
         "Access to " + copy + " was denied."},
        {"a full disk", [&] { std::filesystem::create_symlink("/dev/full", copy); },
         "Disk full while accessing " + copy + "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the whole folder also removes the settings, so each case is a first start,
        // which tries to write the copy.
        std::filesystem::remove_all(home.InstallDir());
        std::filesystem::create_directories(home.InstallDir());
        TempHome::WriteFile(Install("kaikki1.txt"), "Kev\xE4t.txt # Kev\xE4t @0\r\n");
        c.make();
        const size_t shown = messages.All().size();
        Start();
        ASSERT_EQ(messages.All().size(), shown + 1);
        EXPECT_EQ(messages.All().back().text, c.message);
        // The bird comes from the start folder's list, so a failed copy does not cost the user the
        // birds in this run.
        EXPECT_EQ(allBirds.GetCount(), 1);
        EXPECT_EQ(catalog.GetCount(), 1);
    }
}

// Folders of any name, as the file system spells them (the sources are UTF-8).
TEST_F(SettingsTest, AHomeFolderOfAnyNameHoldsTheInstallFolder) {
    const std::string userHome = home.Root() + "Łukasz";
    std::filesystem::create_directories(userHome);
    ::setenv("HOME", userHome.c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", "a.wav # Peippo @0\r\n");
    Start();
    // The second start must find what the first one wrote, which fails if the two spell the folder
    // differently.
    Start();

    EXPECT_EQ(g_strInstallDir, userHome + "/.local/share/Tirlitti/");
    EXPECT_TRUE(g_bSettingsRead);
    EXPECT_EQ(allBirds.GetCount(), 1);
    EXPECT_TRUE(messages.All().empty());
    // "Ł" has no place in Windows-1252; a path passed through that encoding would have made this
    // folder.
    EXPECT_FALSE(TempHome::Exists(home.Root() + "?ukasz"));
}

TEST_F(SettingsTest, AStartFolderOfAnyNameIsWrittenAndReadBackAsItIs) {
    for (const std::string name : {"Łąka", "Čáhppes", "東京", "two words"}) {
        const std::string start = home.Root() + name + "/";
        // The list spells "ä" as one byte, the song on disk in UTF-8; JoinPath below must bring
        // the two together.
        TempHome::WriteFile(start + "linnut1.txt", "K\xE4ki.wav # K\xE4ki @0\r\n");
        TempHome::WriteFile(start + "Käki.wav", "RIFF");
        std::filesystem::current_path(start);
        std::filesystem::remove(Install("settings.txt"));
        Start();
        EXPECT_EQ(TempHome::ReadFile(Install("settings.txt")),
                  "%" + start + "\r\n" + start + "\r\n");
        Start();
        EXPECT_TRUE(g_bSettingsRead) << name;
        EXPECT_EQ(g_strSoundDir1, start);
        // The player looks for the song exactly where it lies.
        EXPECT_TRUE(TempHome::Exists(JoinPath(g_strSoundDir1, allBirds[0].File())));
    }
}

TEST_F(SettingsTest, AFolderLineIsReadAsUtf8WhenItIsUtf8AndAsWindows1252Otherwise) {
    const std::string folder = home.Root() + "Äänet/";
    // The same folder in Windows-1252. C4 opens a two-byte sequence in UTF-8 but E4 cannot
    // continue it, so the line is not valid UTF-8 and is converted; both lines give the same
    // folder.
    const std::string cp1252Line = home.Root() + "\xC4\xE4net/";
    for (const std::string& line : {folder, cp1252Line}) {
        TempHome::WriteFile(Install("settings.txt"), "% omat\r\n" + line + "\r\n");
        Start();
        EXPECT_EQ(g_strSoundDir1, folder);
    }
}

TEST_F(SettingsTest, AMessageShowsAFolderAsTheUserNamedIt) {
    // The folder exists and the file does not, which gives "not found" and not the invalid path of
    // a missing folder.
    std::filesystem::create_directories(home.Root() + "Äänet");
    CStdioFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(home.Root() + "Äänet/puuttuu.txt", CStdioFile::modeRead, &error));
    // The path goes in as UTF-8 and comes out in Windows-1252, the encoding of the message texts.
    EXPECT_EQ(error.GetErrorMessage(), home.Root() + "\xC4\xE4net/puuttuu.txt was not found.");
}

}  // namespace
