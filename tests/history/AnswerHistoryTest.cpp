// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "history/AnswerDatabase.h"
#include "history/AnswerHistory.h"
#include "history/HistoryDatabase.h"
#include "history/ProgressFigures.h"
#include "history/Times.h"
#include "platform/text/Cp1252.h"
#include "tests/history/HistoryFixture.h"
#include "tests/support/FileLimits.h"
#include "tests/support/SlowDisk.h"
#include "tests/support/TempHome.h"

namespace {

namespace fs = std::filesystem;

// Runs AnswerHistory against a real SQLite file in a temporary folder and reads the result back
// over separate read-only connections, so the checks see what reached the file and not what the
// object remembers. Record makes the file at the first answer and tells by its result whether the
// answer was kept; Notice holds the user's message in code page 1252, while the rows in the file
// are UTF-8. The failure tests catch standard error around Record and mostly compare it with
// Notice turned into UTF-8. Later tests damage, replace or fill the file, or kill the writer, and
// then look at what is left.
const QuizAnswer kRight{"", "Peippo.wav", "Peippo", "Peippo", true};

// Gives the first column of the first row, or an empty text when the database cannot be opened,
// the statement does not compile or there is no row. The column must not be NULL, since its
// pointer goes straight into a std::string.
std::string QueryText(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &query, nullptr);
    std::string text;
    if (query != nullptr && sqlite3_step(query) == SQLITE_ROW) {
        text = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(query);
    sqlite3_close(db);
    return text;
}

class AnswerHistoryTest : public testing::Test {
protected:
    TempHome home;
    // Must stay below home, whose Root() it reads while the members are made in order.
    std::string path = home.Root() + "historia.sqlite";
};

TEST_F(AnswerHistoryTest, KeepsEveryAnswerInOrderWithItsFields) {
    AnswerHistory history(path);
    EXPECT_FALSE(fs::exists(path)) << "made before the first answer";
    const auto at = Noon(2026, 12, 1) + std::chrono::milliseconds(7);
    ASSERT_TRUE(history.Record({"", "K\xE4ki.wav", "K\xE4ki", "K\xE4ki", true}, at));
    ASSERT_TRUE(history.Record({"Kev\xE4t", "Peippo.wav", "Peippo", "peippo ", false},
                               at + std::chrono::seconds(3)));
    ASSERT_TRUE(history.Record({"Kev\xE4t", "Peippo.wav", "Peippo", "", false},
                               at + std::chrono::hours(30)));

    const std::vector<StoredAnswer> expected = {
        {"2026-12-01T12:00:00.007Z", "", "Käki.wav", "Käki", "Käki", 1},
        {"2026-12-01T12:00:03.007Z", "Kevät", "Peippo.wav", "Peippo", "peippo ", 0},
        {"2026-12-02T18:00:00.007Z", "Kevät", "Peippo.wav", "Peippo", "", 0},
    };
    EXPECT_EQ(StoredAnswers(path), expected);
    EXPECT_EQ(history.Notice(), "");
    EXPECT_EQ(QueryText(path, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(QueryText(path, "PRAGMA user_version"), std::to_string(history_db::kSchemaVersion));
}

TEST_F(AnswerHistoryTest, AnAnswerIsStampedWithTheTimeItIsGiven) {
    AnswerHistory history(path);
    const std::string before = history_time::Timestamp(std::chrono::system_clock::now());
    history.OnAnswer(kRight);
    history.UntilWritten()();
    const std::string after = history_time::Timestamp(std::chrono::system_clock::now());
    const std::vector<StoredAnswer> rows = StoredAnswers(path);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_LE(before, rows[0].at);
    EXPECT_LE(rows[0].at, after);
}

// Each way the file can fail: nothing is kept, the user reads why, and the
// next answer tries again without a word more on standard error.
TEST_F(AnswerHistoryTest, AHistoryThatCannotBeKeptSaysWhyOnce) {
    // makePath puts the obstacle under root and returns the history path that meets it; reason is
    // a piece of the expected Notice, in code page 1252.
    struct Case {
        const char* what;
        std::function<std::string(const std::string& root)> makePath;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder under a regular file",
         [](const std::string& root) {
             TempHome::WriteFile(root + "file", "x");
             return root + "file/historia.sqlite";
         },
         "sit\xE4 ei voi avata"},
        {"a folder in its place",
         [](const std::string& root) {
             fs::create_directory(root + "historia.sqlite");
             return root + "historia.sqlite";
         },
         "se ei ole tavallinen tiedosto"},
        {"a FIFO in its place",
         [](const std::string& root) {
             ::mkfifo((root + "historia.sqlite").c_str(), 0600);
             return root + "historia.sqlite";
         },
         "se ei ole tavallinen tiedosto"},
        {"a link that leads nowhere",
         [](const std::string& root) {
             // The folder gone does not exist either, so the check at the end of the loop can tell
             // whether anything was made at the link's target.
             fs::create_symlink(root + "gone/historia.sqlite", root + "historia.sqlite");
             return root + "historia.sqlite";
         },
         "se ei ole tavallinen tiedosto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, because several of them use the same file name.
        const TempHome caseHome;
        const std::string casePath = c.makePath(caseHome.Root());
        AnswerHistory history(casePath);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(history.Record(kRight, Noon(2026, 12, 1)));
        // Both calls fall within one capture, and the text caught must equal a single line, so a
        // second message would fail the comparison.
        EXPECT_FALSE(history.Record(kRight, Noon(2026, 12, 2)));
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(history.Notice().find(c.reason), std::string::npos) << history.Notice();
        EXPECT_EQ(told, "tirlitti: " + cp1252::ToUtf8(history.Notice()) + "\n");
        EXPECT_FALSE(fs::exists(caseHome.Root() + "gone")) << "written through the link";
    }
}

// The quiz and the progress window go on without the module, and the user
// reads why nothing is kept or read.
TEST_F(AnswerHistoryTest, WithoutTheHistoryModuleNothingIsKeptOrReadAndTheUserReadsWhy) {
    // No module of this file name is there to load, so both writing and reading have to report it.
    Module unloaded("tirlitti-puuttuu.so", kHistoryModuleSymbol);
    AnswerHistory history(path, unloaded);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(history.Record(kRight, Noon(2026, 12, 1)));
    EXPECT_FALSE(history.Record(kRight, Noon(2026, 12, 2)));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(history.Kept(), 0);
    EXPECT_FALSE(fs::exists(path));
    // Ends after the file name, with the bracket still open, so that whatever detail follows it
    // does not matter.
    const std::string reason =
        "ohjelman osaa, joka lukee ja kirjoittaa historiaa, ei voitu ladata (tirlitti-puuttuu.so";
    // rfind with position 0 looks only at the start of the text: it gives 0 when the notice begins
    // this way and npos otherwise.
    EXPECT_EQ(
        history.Notice().rfind("Vastauksia ei voi tallentaa historiaan " + path + ": " + reason, 0),
        0U)
        << history.Notice();
    EXPECT_EQ(told, "tirlitti: " + cp1252::ToUtf8(history.Notice()) + "\n");

    // The default module writes a real history first, so the reading below fails for want of the
    // module and not of a file.
    ASSERT_TRUE(AnswerHistory(path).Record(kRight, Noon(2026, 12, 3)));
    const ProgressFigures figures = ReadProgress(path, std::nullopt, {}, unloaded);
    EXPECT_EQ(figures.problem.rfind("Historiaa " + path + " ei voi lukea: " + reason, 0), 0U)
        << figures.problem;
    EXPECT_TRUE(figures.days.empty());
}

TEST_F(AnswerHistoryTest, AReadOnlyFolderKeepsNothing) {
    fs::create_directory(home.Root() + "ro");
    // Without the write bit, names in the folder can be looked up but no file made. These bits do
    // not hold back root, hence the guard around Record below.
    fs::permissions(home.Root() + "ro", fs::perms::owner_read | fs::perms::owner_exec);
    AnswerHistory history(home.Root() + "ro/historia.sqlite");
    {
        const AsNobody asNobody;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(history.Record(kRight, Noon(2026, 12, 1)));
        testing::internal::GetCapturedStderr();
    }
    EXPECT_NE(history.Notice(), "");
    EXPECT_FALSE(fs::exists(home.Root() + "ro/historia.sqlite"));
}

// A full disk loses the answer being written and nothing before it; the
// history takes answers again once there is room.
TEST_F(AnswerHistoryTest, AFullDiskLosesOnlyTheAnswerBeingWritten) {
    AnswerHistory history(path);
    ASSERT_TRUE(history.Record(kRight, Noon(2026, 12, 1)));
    // 200000 bytes cannot fit under the limit of 64 * 1024 = 65536 bytes, whatever the file
    // already holds.
    const std::string longAnswer(200000, 'x');
    {
        const FileSizeLimit fullDisk(64 * 1024);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(
            history.Record({"", "Peippo.wav", "Peippo", longAnswer, false}, Noon(2026, 12, 2)));
        testing::internal::GetCapturedStderr();
    }
    EXPECT_NE(history.Notice(), "");
    // The same object goes on after the failure; a kept answer also clears the notice.
    ASSERT_TRUE(history.Record(kRight, Noon(2026, 12, 3)));
    EXPECT_EQ(history.Notice(), "");
    const std::vector<StoredAnswer> rows = StoredAnswers(path);
    ASSERT_EQ(rows.size(), 2u);
    // The second row is the answer of the 3rd, so nothing of the one from the 2nd was left behind.
    EXPECT_EQ(rows[1].at, "2026-12-03T12:00:00.000Z");
    EXPECT_EQ(QueryText(path, "PRAGMA integrity_check"), "ok");
}

TEST_F(AnswerHistoryTest, ADamagedHistoryIsSetAsideAndANewOneBegun) {
    const std::string garbage(5000, '\x5A');
    TempHome::WriteFile(path, garbage);
    // The log has to be moved with its database: left in place, it would lie beside the new file
    // under the name SQLite looks for.
    TempHome::WriteFile(path + "-wal", "not a log either");
    AnswerHistory history(path);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(history.Record(kRight, Noon(2026, 12, 1)));
    const std::string told = testing::internal::GetCapturedStderr();

    std::vector<std::string> aside;
    for (const fs::directory_entry& entry : fs::directory_iterator(home.Root())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("historia.sqlite.vioittunut-")) {
            aside.push_back(name);
        }
    }
    // The directory is listed in no set order. Sorted, a name comes before the same name with
    // "-wal" added, so aside[0] is the database and aside[1] its log.
    std::sort(aside.begin(), aside.end());
    ASSERT_EQ(aside.size(), 2u) << testing::PrintToString(aside);
    EXPECT_EQ(aside[1], aside[0] + "-wal");
    EXPECT_TRUE(TempHome::ReadFile(home.Root() + aside[0]) == garbage);
    // The answer that came upon the damage is itself kept, in the new file.
    EXPECT_EQ(StoredAnswers(path).size(), 1u);
    EXPECT_NE(history.Notice().find(aside[0]), std::string::npos) << history.Notice();
    EXPECT_EQ(told, "tirlitti: " + cp1252::ToUtf8(history.Notice()) + "\n");
}

// A database that is not this program's history is not its to change, nor
// one written by a later version.
TEST_F(AnswerHistoryTest, AnotherDatabaseIsSetAsideAndALaterOneLeftAlone) {
    const auto makeDatabase = [this](const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    makeDatabase("CREATE TABLE birds (name TEXT)");
    {
        AnswerHistory history(path);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(history.Record(kRight, Noon(2026, 12, 1)));
        testing::internal::GetCapturedStderr();
        EXPECT_NE(history.Notice().find("vioittunut"), std::string::npos);
    }
    fs::remove(path);
    makeDatabase(
        ("PRAGMA user_version = " + std::to_string(history_db::kSchemaVersion + 1)).c_str());
    const std::string before = TempHome::ReadFile(path);
    AnswerHistory history(path);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(history.Record(kRight, Noon(2026, 12, 1)));
    testing::internal::GetCapturedStderr();
    EXPECT_NE(history.Notice().find("uudempi"), std::string::npos);
    EXPECT_TRUE(TempHome::ReadFile(path) == before) << "a later version's history changed";
}

// A program killed while it writes answers leaves a whole database holding
// every answer up to the last one committed.
TEST_F(AnswerHistoryTest, AKillLeavesEveryCommittedAnswer) {
    // The child opens the history after the fork, as an SQLite connection must not be carried
    // across one. Its loop has no end, so it never runs on into the parent's checks and only
    // SIGKILL stops it.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        AnswerHistory history(path);
        for (int i = 0;; ++i) {
            history.Record({"", "Peippo.wav", "Peippo", std::to_string(i), false},
                           Noon(2026, 12, 1));
        }
    }
    // A child that cannot write at all fails the test, not hangs it.
    for (int wait = 0; wait < 30000 && StoredAnswers(path).size() < 20; ++wait) {
        ::usleep(1000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    EXPECT_EQ(QueryText(path, "PRAGMA integrity_check"), "ok");
    const std::vector<StoredAnswer> rows = StoredAnswers(path);
    ASSERT_GE(rows.size(), 20u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The child typed its own loop counter, so row i must hold i; a lost or repeated answer
        // would shift the rows after it.
        ASSERT_EQ(rows[i].typed, std::to_string(i));
    }
}

// The columns of the answers' table as SQLite reports them.
std::string Columns(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(
        db, "SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info('answers')", -1,
        &query, nullptr);
    std::string columns;
    while (sqlite3_step(query) == SQLITE_ROW) {
        for (int column = 0; column < 4; ++column) {
            const auto* text = sqlite3_column_text(query, column);
            columns += text != nullptr ? reinterpret_cast<const char*>(text) : "NULL";
            columns += column < 3 ? " " : "\n";
        }
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return columns;
}

// A history of every earlier version, as that version's program left it,
// is taken up to this one at its next answer: the same columns as a new
// history, and every answer it held.
TEST_F(AnswerHistoryTest, AHistoryOfEveryEarlierVersionIsUpgradedKeepingItsAnswers) {
    ASSERT_TRUE(AnswerHistory(path).Record(kRight, Noon(2026, 12, 1)));
    const std::string newColumns = Columns(path);
    for (int version = 1; version < history_db::kSchemaVersion; ++version) {
        SCOPED_TRACE(version);
        const TempHome caseHome;
        const std::string old = caseHome.Root() + "historia.sqlite";
        const std::string fixture =
            TIRLITTI_HISTORY_SCHEMAS "historia-" + std::to_string(version) + ".sqlite";
        ASSERT_TRUE(fs::exists(fixture)) << "no history kept of version " << version;
        fs::copy_file(fixture, old);
        ASSERT_EQ(QueryText(old, "PRAGMA user_version"), std::to_string(version));
        const size_t before = ReadProgress(old, std::nullopt).days.size();
        EXPECT_GT(before, 0u) << "an older history is read as it is";

        ASSERT_TRUE(AnswerHistory(old).Record(kRight, Noon(2026, 12, 3)));
        EXPECT_EQ(QueryText(old, "PRAGMA user_version"),
                  std::to_string(history_db::kSchemaVersion));
        EXPECT_EQ(Columns(old), newColumns);
        EXPECT_EQ(ReadProgress(old, std::nullopt).days.size(), before + 1);
    }
}

// Version 1 told an answer judged in the pause by the pause's text alone;
// versions 1 and 2 knew the quiz alone, so their answers stay the quiz's
// beside a review's answer.
TEST_F(AnswerHistoryTest, AnEarlierVersionsAnswersAreMarkedAsTheyWereGiven) {
    const std::vector<StoredAnswer> versionOne = {
        {"2026-12-01T12:00:00.007Z", "", "Käki.wav", "Käki", "Käki", 1, 0},
        {"2026-12-01T12:00:05.120Z", "Kevät", "Kuovi.wav", "Kuovi", "Peippo", 0, 0},
        {"2026-12-01T12:00:06.300Z", "Kevät", "Kuovi.wav", "Kuovi", "Odota 2 sekuntia...", 0, 1},
        {"2026-12-02T18:30:00.000Z", "", "Peippo.wav", "Peippo", "", 0, 0},
    };
    const StoredAnswer versionTwo = {
        "2026-12-02T19:00:00.000Z", "Kevät", "Käki.wav", "Käki", "Kuovi", 0, 0};
    const StoredAnswer review = {
        "2026-12-03T12:00:00.000Z", "", "Peippo.wav", "Peippo", "Peippo", 1, 0, "review"};
    QuizAnswer reviewAnswer = kRight;
    reviewAnswer.review = true;
    for (const int version : {1, 2}) {
        SCOPED_TRACE(version);
        const TempHome caseHome;
        const std::string old = caseHome.Root() + "historia.sqlite";
        fs::copy_file(TIRLITTI_HISTORY_SCHEMAS "historia-" + std::to_string(version) + ".sqlite",
                      old);
        ASSERT_TRUE(AnswerHistory(old).Record(reviewAnswer, Noon(2026, 12, 3)));
        std::vector<StoredAnswer> expected = versionOne;
        if (version == 2) {
            expected.push_back(versionTwo);
        }
        expected.push_back(review);
        EXPECT_EQ(StoredAnswers(old), expected);
    }
}

// A step that fails is undone whole: the history stays at the version
// before, with its answers, and the user reads why.
TEST_F(AnswerHistoryTest, AStepThatFailsLeavesTheVersionBefore) {
    fs::copy_file(TIRLITTI_HISTORY_SCHEMAS "historia-1.sqlite", path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "ALTER TABLE answers ADD COLUMN untyped TEXT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    AnswerHistory history(path);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(history.Record(kRight, Noon(2026, 12, 3)));
    testing::internal::GetCapturedStderr();
    EXPECT_NE(history.Notice(), "");
    EXPECT_EQ(QueryText(path, "PRAGMA user_version"), "1");
    EXPECT_EQ(QueryText(path, "SELECT count(*) FROM answers"), "4");
    EXPECT_EQ(QueryText(path, "SELECT count(*) FROM answers WHERE untyped IS NOT NULL"), "0");
}

// The quiz hands an answer over and goes on while the disk syncs; closing
// waits for every answer handed over.
TEST_F(AnswerHistoryTest, AnAnswerIsHandedOverWithoutWaitingForTheDisk) {
    SlowDisk disk(std::chrono::milliseconds(20));
    {
        AnswerHistory history(path);
        ASSERT_TRUE(history.Record(kRight, Noon(2026, 12, 1)));
        disk.Hold();
        history.OnAnswer(kRight);
        EXPECT_EQ(history.Handed(), 2);
        EXPECT_EQ(history.Kept(), 1) << "written while the disk was held";
        disk.Release();
        history.UntilWritten()();
        EXPECT_EQ(history.Kept(), 2);
        for (int i = 0; i < 5; ++i) {
            history.OnAnswer(kRight);
        }
    }
    EXPECT_EQ(StoredAnswers(path).size(), 7u) << "closing lost answers handed over";
    EXPECT_GT(disk.Syncs(), 0);
}

// A disk that takes no answer at all is given up at close, saying so,
// instead of keeping the program from ending.
TEST_F(AnswerHistoryTest, ClosingGivesUpOnADiskThatTakesNothing) {
    SlowDisk disk(std::chrono::milliseconds(0));
    auto history = std::make_unique<AnswerHistory>(path);
    ASSERT_TRUE(history->Record(kRight, Noon(2026, 12, 1)));
    disk.Hold();
    history->OnAnswer(kRight);
    testing::internal::CaptureStderr();
    history.reset();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("(1)"), std::string::npos);
    disk.Release();
    // The answer under way is written whole once the disk answers again
    // (given time enough for a machine busy with other work).
    // A reading while the writer closes the history may find it busy and
    // read nothing, so the count is the one that ended the wait.
    size_t stored = 0;
    for (int wait = 0; wait < 30000 && (stored = StoredAnswers(path).size()) < 2; ++wait) {
        ::usleep(1000);
    }
    EXPECT_EQ(stored, 2u);
    // The writer closes the history right after its last commit.
    ::usleep(200000);
}

}  // namespace
