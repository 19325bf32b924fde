// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "data/Globals.h"
#include "data/InstallPath.h"
#include "data/ListFile.h"
#include "data/OwnLists.h"
#include "data/Settings.h"
#include "platform/file/FileSystem.h"
#include "platform/file/PendingFile.h"
#include "platform/text/Cp1252.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/TempHome.h"

namespace {

// The own lists as a user sees them: each list's name and what its file holds.
using Lists = std::map<std::string, std::string>;

// What one start of the program reads, after it has settled what a kill left.
CStockDataList Start() {
    ResetGlobals();
    CStockDataList allBirds;
    CStockDataList catalog;
    ListFileReadAhead allBirdsAhead = ReadAllBirdsAhead();
    LoadListsAtStartup(ReadSettings(), allBirdsAhead, allBirds, catalog);
    return catalog;
}

Lists ListsOnDisk(const CStockDataList& catalog) {
    Lists lists;
    for (const CStockData& list : catalog) {
        lists[std::string(list.Name())] =
            TempHome::ReadFile(JoinPath(g_strInstallDir, list.File()));
    }
    return lists;
}

std::set<std::string> FilesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The names the lists are made under: letters beyond ASCII, a blank, and one
// whose hidden names must be cut to fit the file system.
const std::vector<std::string> kNames = {"Kev\xE4t", "Syksy", "Lintu retki",
                                         std::string(120, '\xF6')};

// The birds a list is filled with for its nth save.
CStockDataList BirdsOf(int n) {
    CStockDataList birds;
    birds.AddEntry(
        CStockData("Lintu" + std::to_string(n) + ".wav", n % 2, "Lintu" + std::to_string(n)));
    return birds;
}

std::string FileTextOf(int n) {
    std::string text = ListLine("Lintu" + std::to_string(n) + ".wav", "Lintu" + std::to_string(n),
                                std::to_string(n % 2));
    text.insert(text.size() - 1, "\r");
    return text;
}

// One command: create ('c'), delete ('d') or fill with the nth birds ('f').
struct Command {
    char kind;
    std::string name;
    int n;

    void ApplyTo(Lists& lists) const {
        if (kind == 'c') {
            lists[name] = "";
        } else if (kind == 'd') {
            lists.erase(name);
        } else {
            lists[name] = FileTextOf(n);
        }
    }
};

// Creates, fills and deletes lists at random until it is killed, telling
// the parent each command before it starts ("b kind index n") and once it is
// done ("d"). A message box would be a fault: the child then exits.
[[noreturn]] void Churn(int out, unsigned seed) {
    SetMessageBoxAnswerer([](const std::string&, unsigned) -> int { ::_exit(3); });
    CStockDataList catalog = Start();
    std::mt19937 random(seed);
    for (int n = 0;; ++n) {
        const size_t index = random() % kNames.size();
        const std::string& name = kNames[index];
        const bool exists = catalog.FindByName(name).has_value();
        const char kind = !exists ? 'c' : (random() % 2 == 0 ? 'd' : 'f');
        const std::string begin = "b " + std::string(1, kind) + " " + std::to_string(index) + " " +
                                  std::to_string(n) + "\n";
        if (::write(out, begin.data(), begin.size()) < 0) {
            ::_exit(4);
        }
        if (kind == 'c') {
            CreateOwnList(name + ".txt", name, catalog);
        } else if (kind == 'd') {
            std::vector<bool> kept;
            for (const CStockData& list : catalog) {
                kept.push_back(list.Name() != name);
            }
            KeepOwnLists(kept, catalog);
        } else {
            CStockDataList birds = BirdsOf(n);
            WriteListFile(*InstallFilePath(name + ".txt"), &birds);
        }
        if (::write(out, "d\n", 2) < 0) {
            ::_exit(4);
        }
    }
}

// The lists after every command the child finished, and the one it was in
// the middle of when it was killed, if any.
std::pair<Lists, std::optional<Command>> Replay(const Lists& before, const std::string& told) {
    Lists lists = before;
    std::optional<Command> open;
    std::istringstream lines(told);
    for (std::string word; lines >> word;) {
        if (word == "b") {
            Command command{};
            size_t index = 0;
            lines >> command.kind >> index >> command.n;
            command.name = kNames.at(index);
            open = command;
        } else if (open) {
            open->ApplyTo(lists);
            open.reset();
        }
    }
    return {lists, open};
}

int Rounds() {
    const char* rounds = std::getenv("TIRLITTI_KILL_ROUNDS");
    return rounds != nullptr ? std::atoi(rounds) : 40;
}

TEST(OwnLists, AKillAtAnyMomentOfCreatingOrDeletingLeavesTheListsAsBeforeOrAfter) {
    TempHome home;
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", "Peippo.wav # Peippo @0\r\n");
    Start();  // the first start makes the install folder
    std::mt19937 random(2026);
    Lists lists;
    std::map<std::string, int> seen;
    for (int round = 0; round < Rounds(); ++round) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe[0]);
            Churn(pipe[1], static_cast<unsigned>(round));
        }
        ::close(pipe[1]);
        ::usleep(static_cast<useconds_t>(random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << WEXITSTATUS(status);
        std::string told;
        char chunk[4096];
        for (ssize_t got; (got = ::read(pipe[0], chunk, sizeof chunk)) > 0;) {
            told.append(chunk, static_cast<size_t>(got));
        }
        ::close(pipe[0]);

        ScriptedMessageBox messages;
        const CStockDataList catalog = Start();
        const Lists now = ListsOnDisk(catalog);
        const auto [done, open] = Replay(lists, told);
        Lists after = done;
        if (open) {
            open->ApplyTo(after);
        }
        if (!open) {
            ++seen["between commands"];
            EXPECT_EQ(now, done) << "round " << round;
        } else if (now == done) {
            ++seen[std::string("before ") + open->kind];
        } else {
            ++seen[std::string("after ") + open->kind];
            EXPECT_EQ(now, after) << "round " << round << ", killed in " << open->kind;
        }
        // Each list once, with its file; no other file beside the program's own.
        EXPECT_EQ(static_cast<size_t>(catalog.GetCount()), now.size()) << "round " << round;
        std::set<std::string> expected = {"settings.txt", "linnut1.txt", "kaikki1.txt"};
        for (const auto& [name, text] : now) {
            expected.insert(cp1252::ToUtf8(name + ".txt"));
        }
        EXPECT_EQ(FilesIn(home.InstallDir()), expected) << "round " << round;
        EXPECT_TRUE(messages.All().empty());
        lists = now;
        if (testing::Test::HasFailure()) {
            break;
        }
    }
    // Every name the chooser does not show can be made again.
    ScriptedMessageBox messages;
    CStockDataList catalog = Start();
    for (const std::string& name : kNames) {
        if (!catalog.FindByName(name).has_value()) {
            EXPECT_FALSE(NameExists(JoinPath(g_strInstallDir, name + ".txt"))) << name;
            EXPECT_TRUE(CreateOwnList(name + ".txt", name, catalog)) << name;
        }
    }
    EXPECT_TRUE(messages.All().empty());
    for (const auto& [moment, count] : seen) {
        std::printf("killed %s: %d\n", moment.c_str(), count);
    }
}

}  // namespace
