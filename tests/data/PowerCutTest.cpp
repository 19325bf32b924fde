// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>

#include "data/Globals.h"
#include "data/InstallPath.h"
#include "data/ListFile.h"
#include "data/OwnLists.h"
#include "data/Settings.h"
#include "import/FolderScan.h"
#include "import/RecordingImport.h"
#include "platform/file/CStdioFile.h"
#include "platform/file/FileSystem.h"
#include "platform/file/PendingFile.h"
#include "quiz/CBirdQuiz.h"
#include "tests/support/PowerCut.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/TempHome.h"

namespace fs = std::filesystem;

namespace {

// The start-up's reading of the install folder, as the main window does it.
struct Started {
    CStockDataList allBirds;
    CStockDataList catalog;
    std::vector<std::string> messages;
};

Started Start() {
    // Must stand before the start-up calls so that their messages are recorded; the texts are
    // copied out before it goes out of scope.
    ScriptedMessageBox messages;
    ResetGlobals();
    Started started;
    ListFileReadAhead allBirdsAhead = ReadAllBirdsAhead();
    LoadListsAtStartup(ReadSettings(), allBirdsAhead, started.allBirds, started.catalog);
    started.messages = messages.Texts();
    return started;
}

std::string Describe(const FolderState& state) {
    std::string text;
    for (const auto& [name, bytes] : state) {
        text += "\n  " + name + " (" + std::to_string(bytes.size()) + " bytes)";
    }
    return text;
}

std::optional<std::string> BytesOf(const FolderState& state, const std::string& name) {
    // A missing file gives nullopt, which differs from an empty file's "", so a vanished file is
    // not taken for an emptied one.
    const auto file = state.find(name);
    return file == state.end() ? std::nullopt : std::optional<std::string>(file->second);
}

// What is wrong with the install folder after a start on it; "" when nothing.
// Once the operation has returned, only what it left will do.
std::string FaultAfterStart(const FolderState& before, const FolderState& after, bool returned,
                            const std::string& installDir) {
    const Started started = Start();
    if (!started.messages.empty()) {
        return "the start said: " + started.messages.front();
    }
    // Read after the start, which may itself finish or undo what the cut left.
    const FolderState settled = ReadFolderState(installDir);
    std::set<std::string> names;
    // All three states count: a file may be there only before (a delete), only after (a create) or
    // only now (a stray).
    for (const FolderState* state : {&before, &after, &settled}) {
        for (const auto& entry : *state) {
            names.insert(entry.first);
        }
    }
    std::set<std::string> listFiles;
    for (const std::string& name : names) {
        if (IsTempFileName(name) || IsPendingName(name)) {
            return "a file of its own was left: " + name;
        }
        const std::optional<std::string> now = BytesOf(settled, name);
        // Each file is judged by itself: it must be as after, or as before if the operation had
        // not returned. A missing file is compared like the rest, so after a cut create the new
        // list may be absent or complete. Old and new files side by side pass here; the checks
        // below catch a catalogue and list files that do not fit together.
        if (now != BytesOf(after, name) && (returned || now != BytesOf(before, name))) {
            return name + (returned ? " is not as the operation that returned left it"
                                    : " is neither as it was nor as the operation left it");
        }
        // Files in folders of the install folder are recordings.
        if (now && !IsProgramFileName(name) && name.find('/') == std::string::npos) {
            listFiles.insert(name);
        }
    }
    std::set<std::string> catalogued;
    for (const CStockData& list : started.catalog) {
        // JoinPath with an empty folder turns the list's spelling into that of the file system:
        // the one byte E4 in the catalogue's line becomes the UTF-8 "ä" of "Metsä.txt".
        catalogued.insert(JoinPath("", list.File()));
    }
    if (catalogued != listFiles) {
        return "the catalogue and the lists' files do not agree";
    }
    for (const CStockData& bird : started.allBirds) {
        // Relies on the sound folders that Start has just read into the globals; one of the two is
        // enough.
        if (!IsRegularFile(JoinPath(g_strSoundDir1, bird.File())) &&
            !IsRegularFile(JoinPath(g_strSoundDir2, bird.File()))) {
            return "no sound folder holds " + std::string(bird.File());
        }
    }
    return "";
}

class PowerCutTest : public ::testing::Test {
protected:
    PowerCutTest() {
        for (const char* song : {"talitiainen.wav", "peippo.wav", "varis.wav"}) {
            TempHome::WriteFile(songs + song, "ääni");
        }
        for (const char* song : {"Erithacus rubecula - Punarinta.wav", "Turdus merula.mp3"}) {
            TempHome::WriteFile(recordings + song, "ääni");
        }
        TempHome::WriteFile(install + kSettingsName, "%" + songs + "\r\n" + songs + "\r\n");
        TempHome::WriteFile(install + kAllBirdsName, ListLines({{"talitiainen.wav", "Talitiainen"},
                                                                {"peippo.wav", "Peippo"},
                                                                {"varis.wav", "Varis"}}));
        TempHome::WriteFile(install + kCatalogName,
                            ListLines({{"Omat.txt", "Omat"}, {"Mets\xE4.txt", "Mets\xE4"}}));
        TempHome::WriteFile(install + "Omat.txt", ListLines({{"peippo.wav", "Peippo"}}));
        TempHome::WriteFile(install + "Metsä.txt", ListLines({{"varis.wav", "Varis"}}));
        // Settles the folder before an operation is recorded, and sets the sound folders that the
        // import test reads.
        started = Start();
    }

    static std::string ListLines(std::initializer_list<std::pair<const char*, const char*>> lines) {
        std::string text;
        for (const auto& [file, name] : lines) {
            text += ListLine(file, name, "0");
            // ListLine ends in "\n"; the "\r" goes before it, so "@0\n" becomes "@0\r\n" as in a
            // written file.
            text.insert(text.size() - 1, "\r");
        }
        return text;
    }

    // Records what operation does to the disk, then starts the program on
    // every state that a cut at any point of it can leave.
    void CheckEveryCut(const char* what, const std::function<void()>& operation) {
        const FolderState before = ReadFolderState(install);
        std::vector<FileOp> ops;
        {
            // The block ends the recording before the folder is read again, so ops holds the
            // operation's own calls.
            RecordingFileCalls calls;
            operation();
            ops = calls.Ops();
        }
        const FolderState after = ReadFolderState(install);
        // An operation that changes nothing would pass at every cut with nothing tested.
        ASSERT_NE(before, after) << what << " changed nothing";
        size_t states = 0;
        // cut counts the calls done, from none to all, so n calls give n + 1 cut points. At the
        // last one the operation has returned, and its result must be there in full.
        for (size_t cut = 0; cut <= ops.size(); ++cut) {
            for (const FolderState& state : StatesAfterCut(install, before, ops, cut)) {
                ++states;
                // Rebuilt for each state, since the start on the state before may have changed the
                // folder.
                RebuildFolder(install, state);
                const std::string fault =
                    FaultAfterStart(before, after, cut == ops.size(), install);
                ASSERT_EQ(fault, "") << what << ", cut after call " << cut << " of " << ops.size()
                                     << ", folder:" << Describe(state);
            }
        }
        std::printf("%s: %zu cut points, %zu states\n", what, ops.size() + 1, states);
    }

    TempHome home;
    // The folders are built from home, and the constructor writes into them, so home must stay
    // declared first.
    const std::string install = home.InstallDir();
    const std::string songs = home.Root() + "laulut/";
    const std::string recordings = home.Root() + "Äänitteet/";
    Started started;
};

TEST_F(PowerCutTest, AnOwnListSaveLeavesTheListOldOrNew) {
    CheckEveryCut("own-list save", [&] {
        CStockDataList list;
        ASSERT_TRUE(ReadListFile(install + "Omat.txt", &list));
        list.AddEntry(CStockData("varis.wav", 0, "Varis"));
        ASSERT_TRUE(WriteListFile(install + "Omat.txt", &list));
    });
}

TEST_F(PowerCutTest, ACreateLeavesTheCatalogueAndTheListsAgreeing) {
    CheckEveryCut("create",
                  [&] { ASSERT_TRUE(CreateOwnList("Uusi.txt", "Uusi", started.catalog)); });
}

TEST_F(PowerCutTest, ADeleteLeavesTheCatalogueAndTheListsAgreeing) {
    // One flag for each catalogue line in its order: Omat stays, Metsä goes.
    CheckEveryCut("delete", [&] { ASSERT_TRUE(KeepOwnLists({true, false}, started.catalog)); });
}

TEST_F(PowerCutTest, AnImportLeavesTheSongsOfEveryListedBirdInASoundFolder) {
    CheckEveryCut("import", [&] {
        const SoundPlaces places{install, g_strSoundDir1, g_strSoundDir2};
        const FolderScan scan = ScanFolder(recordings, started.allBirds, places);
        // Both recordings must be found, or the cuts would be tried on a smaller import than the
        // test means.
        ASSERT_EQ(scan.recordings.size(), 2u);
        ASSERT_EQ(ImportRecordings(recordings, scan.recordings, places, started.allBirds).step,
                  ImportOutcome::done);
    });
}

TEST_F(PowerCutTest, AQuizClosingLeavesTheForgottenMarksOldOrNew) {
    CheckEveryCut("quiz closing", [&] {
        CBirdQuiz quiz;
        quiz.Open(started.allBirds);
        ASSERT_TRUE(quiz.StartFullPass());
        ASSERT_TRUE(quiz.DrawNext());
        std::string result;
        // The three birds start with flag 0. A wrong answer gives the closing something to write,
        // which CheckEveryCut demands.
        quiz.CheckAnswer("väärin", result);
        quiz.Close(install + kAllBirdsName);
    });
}

}  // namespace
