// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/ListFile.h"
#include "platform/file/CFileException.h"
#include "platform/file/CStdioFile.h"
#include "quiz/CBirdQuiz.h"
#include "tests/support/FileLimits.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/TempHome.h"

namespace {

// Bird i is the file "lintu<i>.wav" with the name "Lintu<i>".
CStockDataList Birds(const std::vector<int32_t>& flags) {
    // The number in a bird's file and name is its place in the list, counted from 0, so tests can
    // name a bird by its position: flags {0, 1} give "Lintu0" unflagged and "Lintu1" flagged.
    CStockDataList list;
    for (size_t i = 0; i < flags.size(); ++i) {
        list.AddEntry(CStockData("lintu" + std::to_string(i) + ".wav", flags[i],
                                 "Lintu" + std::to_string(i)));
    }
    return list;
}

// The flags come in list order, one for each entry, so a comparison also checks that a flag sits
// on the right entry. A bird listed twice gives two flags.
std::vector<int32_t> FlagsOf(const CStockDataList& list) {
    std::vector<int32_t> flags;
    for (const CStockData& entry : list) {
        flags.push_back(entry.Forgotten());
    }
    return flags;
}

// The order of a pass is random, so tests compare sorted names. The sort is by text, which matches
// list order only while the numbers have one digit: "Lintu10" would come before "Lintu2".
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::ranges::sort(names);
    return names;
}

// The fixed start of the closing message, up to the two blanks before the score. The texts are
// single-byte Latin-1, where \xE4 is one character; in UTF-8 the comparisons would fail.
const std::string kEnd = "Olet k\xE4ynyt l\xE4pi kaikki lajit Sait  ";

// The quiz works on m_list itself after Open: tests replace its contents while the quiz is open,
// and read the resulting flags from it after Close.
class BirdQuizTest : public testing::Test {
protected:
    // A fixed seed makes the draws the same on each run, so a failure can be repeated and the
    // count of orders in the likelihood test does not vary by chance.
    void SetUp() override { std::srand(1); }

    // The list in scope as read from its file.
    void LoadBirds(const std::vector<int32_t>& flags) {
        // Writing the list at once gives m_path the same birds and flags as m_list, so a test can
        // later tell from the file's bytes whether a closing saved. A failed ASSERT here leaves
        // only this helper, and the test itself goes on.
        m_list = Birds(flags);
        ASSERT_TRUE(WriteListFile(m_path, &m_list));
    }

    // Turns the drawn file into its bird's name: from "lintu3.wav", 10 characters, it takes 5 from
    // the second on, "intu3", and puts "L" in front. The 5 taken off are the first letter and
    // ".wav". It needs a bird to have been drawn, and still gives the last one after the pass has
    // ended.
    std::string DrawnName() const {
        const std::string file(m_quiz.GetBirdFile());
        return "L" + file.substr(1, file.size() - 5);
    }

    // Answers every bird of the pass, rightly unless its name is in wrong, and
    // returns the names asked. More questions than birds would be a pass that
    // never ends, so the questions stop there.
    std::vector<std::string> RunPass(const std::set<std::string>& wrong = {}) {
        std::vector<std::string> asked;
        // The limit lets one question more than the list has entries through, so a bird asked
        // twice shows up as a surplus name in the result instead of being cut off. The size is
        // tested first, so no bird is drawn beyond the limit.
        while (asked.size() <= static_cast<size_t>(m_list.GetCount()) && m_quiz.DrawNext()) {
            const std::string name = DrawnName();
            asked.push_back(name);
            std::string result;
            EXPECT_EQ(m_quiz.CheckAnswer(wrong.contains(name) ? name + "x" : name, result),
                      !wrong.contains(name));
        }
        return asked;
    }

    // Returns the closing message and checks the quiz's own return value, which the tests expect
    // to be true after a pass with a wrong answer and false after one without.
    std::string EndPass(bool expectShow) {
        std::string result;
        EXPECT_EQ(m_quiz.EndPass(result), expectShow);
        return result;
    }

    // The order of the members matters: m_path is built from m_home, so it must come after it, and
    // m_quiz comes after m_list so that it is destroyed before the list it was opened on.
    TempHome m_home;
    ScriptedMessageBox m_messages;
    CStockDataList m_list;
    CBirdQuiz m_quiz;
    std::string m_path = m_home.StartFolder() + "linnut1.txt";
};

TEST_F(BirdQuizTest, EmptyListHasNothingToAsk) {
    // Open tells whether the list has a flagged bird, not whether it could be opened, so false is
    // also the right result for a list with birds but no flags.
    EXPECT_FALSE(m_quiz.Open(m_list));
    EXPECT_EQ(m_quiz.GetBirdCount(), 0);
    EXPECT_FALSE(m_quiz.StartFullPass());
    EXPECT_FALSE(m_quiz.DrawNext());
    m_quiz.StartForgottenPass();
    EXPECT_FALSE(m_quiz.DrawNext());
}

TEST_F(BirdQuizTest, OneBirdIsAskedOnce) {
    LoadBirds({0});
    EXPECT_FALSE(m_quiz.Open(m_list));
    ASSERT_TRUE(m_quiz.StartFullPass());
    ASSERT_TRUE(m_quiz.DrawNext());
    EXPECT_EQ(m_quiz.GetBirdFile(), "lintu0.wav");
    EXPECT_EQ(m_quiz.GetProgressText(), " 1 / 1");
    std::string result;
    EXPECT_TRUE(m_quiz.CheckAnswer("Lintu0", result));
    EXPECT_EQ(result, "Oikein");
    EXPECT_FALSE(m_quiz.DrawNext());
    EXPECT_EQ(EndPass(false), kEnd + "1 / 1 Pistett\xE4");
}

// Both cases run on the same list and quiz, so the second also shows that a new Open and
// StartFullPass begin with a fresh score and all ten birds.
TEST_F(BirdQuizTest, FullPassAsksEveryBirdOnce) {
    struct Case {
        std::set<std::string> wrong;
        bool show;
        std::string end;
    };
    const std::vector<Case> cases = {
        {{}, false, kEnd + "10 / 10 Pistett\xE4"},
        {{"Lintu3"}, true, kEnd + "9 / 10 Pistett\xE4"},
    };
    LoadBirds(std::vector<int32_t>(10, 0));
    std::vector<std::string> all;
    for (const CStockData& entry : m_list) {
        all.emplace_back(entry.Name());
    }
    for (const Case& c : cases) {
        m_quiz.Open(m_list);
        ASSERT_TRUE(m_quiz.StartFullPass());
        std::vector<std::string> progress;
        std::vector<std::string> asked;
        while (asked.size() <= all.size() && m_quiz.DrawNext()) {
            progress.push_back(m_quiz.GetProgressText());
            asked.push_back(DrawnName());
            std::string result;
            // The wrong answer here is an empty text, where RunPass gives a misspelt name; both
            // must cost the point.
            m_quiz.CheckAnswer(c.wrong.contains(asked.back()) ? "" : asked.back(), result);
        }
        EXPECT_EQ(Sorted(asked), Sorted(all));
        EXPECT_EQ(progress.front(), " 1 / 10");
        EXPECT_EQ(progress.back(), " 10 / 10");
        EXPECT_EQ(EndPass(c.show), c.end);
        m_quiz.Close(m_path);
    }
}

TEST_F(BirdQuizTest, OnlyTheExactNameIsRight) {
    LoadBirds({0});
    m_quiz.Open(m_list);
    m_quiz.StartFullPass();
    ASSERT_TRUE(m_quiz.DrawNext());
    std::string result;
    // The same drawn bird is judged six times. Case, blanks at either end and a missing digit all
    // count as wrong, and the score in the reply stays at 0.
    for (const std::string answer : {"lintu0", "LINTU0", "Lintu0 ", " Lintu0", "Lintu", ""}) {
        EXPECT_FALSE(m_quiz.CheckAnswer(answer, result)) << '"' << answer << '"';
        EXPECT_EQ(result, "V\xE4\xE4rin oikea on Lintu0 Sait 0 pistett\xE4");
    }
    // The wrong answers have flagged the bird, so a forgotten pass now has one to ask although the
    // list was loaded without flags.
    m_quiz.StartForgottenPass();
    EXPECT_TRUE(m_quiz.DrawNext());
}

TEST_F(BirdQuizTest, ForgottenPassAsksTheFlaggedBirds) {
    // Any flag other than 0 marks a forgotten bird: 2 on Lintu4 counts just as 1 does on Lintu1
    // and Lintu7. One wrong answer among these three gives 2 / 3.
    LoadBirds({0, 1, 0, 0, 2, 0, 0, 1, 0, 0});
    EXPECT_TRUE(m_quiz.Open(m_list));
    m_quiz.StartForgottenPass();
    EXPECT_EQ(Sorted(RunPass({"Lintu7"})),
              (std::vector<std::string>{"Lintu1", "Lintu4", "Lintu7"}));
    EXPECT_EQ(m_quiz.GetProgressText(), " 3 / 3");
    EXPECT_EQ(EndPass(true), kEnd + "2 / 3 Pistett\xE4");
}

TEST_F(BirdQuizTest, ForgottenPassFollowsTheAnswersOfTheFullPass) {
    // Lintu0 starts flagged and is answered rightly in the full pass, which clears it, while the
    // wrong answers flag Lintu2 and Lintu3. The next pass therefore asks those two and not Lintu0.
    LoadBirds({1, 0, 0, 0, 0});
    m_quiz.Open(m_list);
    m_quiz.StartFullPass();
    RunPass({"Lintu2", "Lintu3"});
    EndPass(true);

    m_quiz.StartForgottenPass();
    EXPECT_EQ(Sorted(RunPass()), (std::vector<std::string>{"Lintu2", "Lintu3"}));
    EXPECT_EQ(EndPass(false), kEnd + "2 / 2 Pistett\xE4");

    // The right answers of the forgotten pass have cleared the last two flags, so another such
    // pass is empty.
    m_quiz.StartForgottenPass();
    EXPECT_FALSE(m_quiz.DrawNext());
    m_quiz.Close(m_path);
    EXPECT_EQ(FlagsOf(m_list), (std::vector<int32_t>{0, 0, 0, 0, 0}));
}

TEST_F(BirdQuizTest, SavesOnlyOnceAWrongAnswerHasBeenGiven) {
    LoadBirds({1, 0, 0});
    const std::string before = TempHome::ReadFile(m_path);
    m_quiz.Open(m_list);
    m_quiz.StartFullPass();
    // Right answers alone do not cause a save: Lintu0 is answered rightly, yet after the closing
    // both the file and the list still have its flag at 1.
    RunPass();
    EndPass(false);
    m_quiz.Close(m_path);
    EXPECT_EQ(TempHome::ReadFile(m_path), before);
    EXPECT_EQ(FlagsOf(m_list), (std::vector<int32_t>{1, 0, 0}));

    m_quiz.Open(m_list);
    m_quiz.StartFullPass();
    // One wrong answer makes the closing write all the flags, so the right answer to Lintu0 now
    // counts too: {1, 0, 0} becomes {0, 1, 0}.
    RunPass({"Lintu1"});
    m_quiz.Close(m_path);
    EXPECT_EQ(FlagsOf(m_list), (std::vector<int32_t>{0, 1, 0}));
    const std::string saved = TempHome::ReadFile(m_path);

    // Every later closing saves, even one without a single answer.
    TempHome::WriteFile(m_path, "% muutettu\r\n");
    m_quiz.Open(m_list);
    m_quiz.Close(m_path);
    EXPECT_EQ(TempHome::ReadFile(m_path), saved);
    EXPECT_TRUE(m_messages.All().empty());
}

TEST_F(BirdQuizTest, ClearingTheForgottenSaves) {
    LoadBirds({1, 2});
    EXPECT_TRUE(m_quiz.Open(m_list));
    // Clearing counts as a change to be saved by itself: no question is asked here, and the
    // closing still writes the zeros into the list.
    m_quiz.ClearForgotten();
    m_quiz.StartForgottenPass();
    EXPECT_FALSE(m_quiz.DrawNext());
    m_quiz.Close(m_path);
    EXPECT_EQ(FlagsOf(m_list), (std::vector<int32_t>{0, 0}));
}

TEST_F(BirdQuizTest, SaveWritesTheListLayout) {
    // A wrong answer in an earlier opening, over another list, makes this closing save.
    CStockDataList other = Birds({0});
    m_quiz.Open(other);
    m_quiz.StartFullPass();
    m_quiz.DrawNext();
    std::string result;
    m_quiz.CheckAnswer("Varis", result);
    m_quiz.Close(m_home.StartFolder() + "muut.txt");

    // The input mixes blanks and tabs, a comment, an empty line and a bare line feed, so that the
    // saved text can only match if it is laid out anew from the entries rather than copied.
    TempHome::WriteFile(m_path,
                        "tiainen.wav # Tiainen @0\r\n"
                        "% kommentti\r\n"
                        "\r\n"
                        "kottarainen.wav\t#\tKottarainen\t@2\r\n"
                        "pahkinahakki_kanta_laulu_1.wav # P\xE4hkin\xE4hakki @1\n");
    ASSERT_TRUE(ReadListFile(m_path, &m_list));
    m_quiz.Open(m_list);
    m_quiz.Close(m_path);

    // File and name are each padded to 30 characters. The last file name is exactly 30 long, so
    // "#" follows it with no blank. The comment and the empty line are gone, and the flag 2 is
    // written as 1.
    EXPECT_EQ(TempHome::ReadFile(m_path),
              "tiainen.wav                   #   Tiainen                       @0 \r\n"
              "kottarainen.wav               #   Kottarainen                   @1 \r\n"
              "pahkinahakki_kanta_laulu_1.wav#   P\xE4hkin\xE4hakki                  @1 \r\n");
    std::vector<std::string> read;
    for (const CStockData& entry : m_list) {
        read.push_back(std::string(entry.File()) + "|" + std::string(entry.Name()) + "|" +
                       std::to_string(entry.Forgotten()));
    }
    EXPECT_EQ(read,
              (std::vector<std::string>{"tiainen.wav|Tiainen|0", "kottarainen.wav|Kottarainen|1",
                                        "pahkinahakki_kanta_laulu_1.wav|P\xE4hkin\xE4hakki|1"}));
}

TEST_F(BirdQuizTest, FailedSaveShowsTheFileErrorAndKeepsTheFlagsForTheNextClosing) {
    LoadBirds({0, 1});
    const std::string before = TempHome::ReadFile(m_path);
    // A path that goes through a regular file as if it were a folder cannot be opened, whatever
    // rights the user running the test has.
    const std::string underFile = m_path + "/linnut1.txt";
    m_quiz.Open(m_list);
    m_quiz.StartFullPass();
    RunPass({"Lintu0"});

    EXPECT_FALSE(m_quiz.SaveForgotten(underFile));
    EXPECT_EQ(m_messages.Texts(),
              (std::vector<std::string>{underFile + " contains an invalid path."}));
    EXPECT_EQ(FlagsOf(m_list), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(TempHome::ReadFile(m_path), before);

    // The list holds the flags that could not be written, so the next
    // opening asks by them and the next closing writes them.
    m_quiz.Close(underFile);
    // True because Lintu0's flag is in the list even though both saves to underFile failed. The
    // two messages counted below are from those saves; the last closing, to m_path, adds none.
    EXPECT_TRUE(m_quiz.Open(m_list));
    m_quiz.StartForgottenPass();
    EXPECT_EQ(RunPass(), (std::vector<std::string>{"Lintu0"}));
    m_quiz.Close(m_path);
    EXPECT_EQ(m_messages.All().size(), 2u);
    EXPECT_EQ(FlagsOf(m_list), (std::vector<int32_t>{0, 0}));
}

TEST_F(BirdQuizTest, FailedSaveLeavesTheOldFileWhole) {
    const std::string before = "lintu0.wav # Lintu0 @0\r\nlintu1.wav # Lintu1 @1\r\n";
    struct Case {
        std::string what;
        std::string path;
        rlim_t sizeLimit;
        CFileException::Cause cause;
    };
    const std::string blocked = m_home.StartFolder() + "oma.txt";
    const std::vector<Case> cases = {
        // A folder at the temporary name is kept, so the new text cannot even
        // be started.
        {"a folder at the temporary name", blocked, RLIM_INFINITY, CFileException::accessDenied},
        // A file size limit fails the write part of the way, as a full disk would.
        {"a full disk", m_path, 20, CFileException::diskFull},
    };
    // This has to come before the loop: writing a file inside puts a folder where the save would
    // create its temporary file.
    TempHome::WriteFile(TempFileNameOf(blocked) + "/inside", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome::WriteFile(c.path, before);
        m_list.RemoveAll();
        ASSERT_TRUE(ReadListFile(c.path, &m_list));
        // Messages pile up over the cases, so each case counts from the number already shown.
        const size_t shown = m_messages.All().size();
        m_quiz.Open(m_list);
        m_quiz.ClearForgotten();
        {
            // The limit covers the closing alone. The old text is written before it, since its
            // first line with 24 bytes is already over 20, and the limit ends with the block,
            // before the results are checked.
            const FileSizeLimit limit(c.sizeLimit);
            m_quiz.Close(c.path);
        }
        ASSERT_EQ(m_messages.All().size(), shown + 1);
        // The message names the list's own path, not that of the temporary file on which the save
        // failed.
        EXPECT_EQ(m_messages.All().back().text, CFileException(c.cause, c.path).GetErrorMessage());
        EXPECT_EQ(TempHome::ReadFile(c.path), before);
        EXPECT_EQ(FlagsOf(m_list), (std::vector<int32_t>{0, 0}));
    }
}

TEST_F(BirdQuizTest, EveryOrderOfAPassIsAsLikelyAsTheOthers) {
    LoadBirds({0, 0, 0});
    std::map<std::vector<std::string>, int> orders;
    // Three birds have 6 orders, so 6000 passes should give each about 1000. The standard
    // deviation is about 29, which puts the allowed 150 at some five deviations. The seed is not
    // set again between passes, or they would all be alike.
    for (int pass = 0; pass < 6000; ++pass) {
        m_quiz.Open(m_list);
        m_quiz.StartFullPass();
        ++orders[RunPass()];
        m_quiz.Close(m_path);
    }
    // An order that did not occur is missing from the map and would escape the loop below, so the
    // number of orders is checked too.
    EXPECT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) {
        EXPECT_NEAR(count, 1000, 150) << order[0] << order[1] << order[2];
    }
}

// The first bird of a pass is the one at the place r * count / 32767 among
// the birds, r being the C library's first random number after the seed, cut
// to 0 to 32767; the place count, which only r = 32767 reaches, is drawn again.
TEST_F(BirdQuizTest, TheFirstDrawTakesThePlaceThatTheRandomNumberGives) {
    for (const int32_t count : {2, 7, 1000, 32767}) {
        m_list = Birds(std::vector<int32_t>(count, 0));
        for (unsigned seed = 1; seed <= 20; ++seed) {
            std::srand(seed);
            int32_t place = count;
            while (place == count) {
                // With 7 birds, r = 16384 gives 114688 / 32767, place 3, and r = 32767 gives 7,
                // one past the end, so the loop draws again. The largest product, 32767 * 32767,
                // still fits in 32 bits.
                place = (std::rand() & 32767) * count / 32767;
            }
            // Seeding again lets the quiz draw the same numbers that were just used to work out
            // the place. Any other call to rand before DrawNext would shift them.
            std::srand(seed);
            m_quiz.Open(m_list);
            m_quiz.StartFullPass();
            ASSERT_TRUE(m_quiz.DrawNext());
            EXPECT_EQ(m_quiz.GetBirdFile(), "lintu" + std::to_string(place) + ".wav")
                << count << " birds, seed " << seed;
            m_quiz.Close(m_path);
        }
    }
}

// Whether one random number r of 0 to 32767, as r * count / 32767, can give the position.
bool ReachedByOneNumber(int64_t position, int64_t count) {
    // The smallest r whose product reaches the position, by rounding up; if even this one
    // overshoots, no r hits it. With 40000 birds, position 5 gives r = 5, but 5 * 40000 / 32767 is
    // 6, while r = 4 gives 4, so 5 lies in a gap.
    const int64_t r = (position * 32767 + count - 1) / count;
    return r < 32767 && r * count / 32767 == position;
}

TEST_F(BirdQuizTest, PassOverAVeryLongListEnds) {
    // The 32767 usable random numbers can reach at most 32767 of the 40000 places, so at least
    // 7233 birds lie in gaps.
    constexpr int32_t kCount = 40000;
    m_list = Birds(std::vector<int32_t>(kCount, 0));
    m_quiz.Open(m_list);
    m_quiz.StartFullPass();
    // One random number leaves gaps between the positions that it reaches in a
    // list this long, and a pass waiting for the birds in them would never end;
    // the first questions already land in such gaps.
    std::vector<std::string> asked;
    bool inGap = false;
    while (asked.size() < 1000 && m_quiz.DrawNext()) {
        asked.push_back(DrawnName());
        inGap = inGap || !ReachedByOneNumber(std::stoi(asked.back().substr(5)), kCount);
        std::string result;
        m_quiz.CheckAnswer(asked.back(), result);
    }
    ASSERT_TRUE(inGap);
    // RunPass goes on with the same pass and asks the birds that are left. The total and the
    // number of different names must both be 40000: together they show that no bird was left out
    // or asked twice.
    std::ranges::copy(RunPass(), std::back_inserter(asked));
    EXPECT_EQ(asked.size(), 40000u);
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), 40000u);
    EXPECT_EQ(EndPass(false), kEnd + "40000 / 40000 Pistett\xE4");
}

TEST_F(BirdQuizTest, CheckBeforeTheFirstDrawJudgesNothing) {
    LoadBirds(std::vector<int32_t>(10, 0));
    const std::string before = TempHome::ReadFile(m_path);
    m_quiz.Open(m_list);
    m_quiz.StartFullPass();
    RunPass();
    // The last bird is still at hand after its pass, which makes its name the answer most likely
    // to be accepted by mistake after the next Open.
    const std::string last = DrawnName();
    m_quiz.Close(m_path);

    m_list = Birds({0, 0});
    m_quiz.Open(m_list);
    EXPECT_FALSE(m_quiz.HasBird());
    // The text starts out filled so that the check for "" shows that CheckAnswer empties it,
    // rather than leaving it as it was.
    std::string result = "edellinen";
    for (const std::string& answer : {last, std::string("Varis")}) {
        EXPECT_FALSE(m_quiz.CheckAnswer(answer, result));
        EXPECT_EQ(result, "");
    }
    // Neither rejected answer has flagged a bird, so the forgotten pass is empty, and the closing
    // below leaves the file with its ten birds although the list now has two.
    m_quiz.StartForgottenPass();
    EXPECT_FALSE(m_quiz.DrawNext());
    m_quiz.StartFullPass();
    EXPECT_TRUE(m_quiz.DrawNext());
    EXPECT_TRUE(m_quiz.HasBird());
    m_quiz.Close(m_path);
    EXPECT_EQ(TempHome::ReadFile(m_path), before);
}

// The list editor saving the own list while the quiz tests it, before the
// pass starts: the entries no longer match the quiz's flags. The pass asks
// the birds that the list now holds, each answer marks its bird, and a bird
// that left the list is asked no more.
TEST_F(BirdQuizTest, AListSavedBeforeThePassIsTheListThatIsAsked) {
    struct Case {
        std::string what;
        std::vector<int32_t> opened;
        std::vector<int32_t> saved;
        std::set<std::string> wrong;
        std::string end;
        std::vector<int32_t> flags;
    };
    // In the shorter case the flagged Lintu4 leaves the list and must not come back in the
    // forgotten pass. In the longer one Lintu1 and Lintu3 are flagged in the saved list and lose
    // their flags by right answers, while Lintu2 and Lintu4 gain theirs.
    const std::vector<Case> cases = {
        {"shorter", {0, 0, 0, 0, 1}, {0, 0, 0}, {"Lintu1"}, kEnd + "2 / 3 Pistett\xE4", {0, 1, 0}},
        {"longer",
         {0, 1, 0},
         {0, 1, 0, 1, 0},
         {"Lintu2", "Lintu4"},
         kEnd + "3 / 5 Pistett\xE4",
         {0, 0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadBirds(c.opened);
        m_quiz.Open(m_list);
        m_list = Birds(c.saved);
        m_quiz.StartFullPass();
        std::vector<std::string> all;
        for (size_t i = 0; i < c.saved.size(); ++i) {
            all.push_back("Lintu" + std::to_string(i));
        }
        EXPECT_EQ(Sorted(RunPass(c.wrong)), all);
        EXPECT_EQ(EndPass(true), c.end);

        m_quiz.StartForgottenPass();
        // The same birds are answered wrongly again, so their flags are still set when the quiz
        // closes.
        EXPECT_EQ(Sorted(RunPass(c.wrong)), Sorted({c.wrong.begin(), c.wrong.end()}));
        m_quiz.Close(m_path);
        EXPECT_EQ(FlagsOf(m_list), c.flags);
    }
}

// The editor saves the list in another order, with a bird added in front,
// while a pass runs: each bird is asked once, and each answer marks its bird.
TEST_F(BirdQuizTest, AListSavedDuringAPassKeepsEveryFlagOnItsBird) {
    LoadBirds({0, 0, 0, 0});
    m_quiz.Open(m_list);
    m_quiz.StartFullPass();
    std::vector<std::string> asked;
    std::string result;
    ASSERT_TRUE(m_quiz.DrawNext());
    asked.push_back(DrawnName());
    m_quiz.CheckAnswer("Varis", result);
    const std::string wrong = asked.back();
    ASSERT_TRUE(m_quiz.DrawNext());
    asked.push_back(DrawnName());
    m_quiz.CheckAnswer(asked.back(), result);

    CStockDataList saved;
    saved.AddEntry(CStockData("lintu9.wav", 1, "Lintu9"));
    // With Lintu9 in front and the rest reversed, bird i moves to place 4 - i: Lintu0 goes from 0
    // to 4, and Lintu2 alone keeps its place. Flags kept by place would land on other birds.
    for (const int32_t i : {3, 2, 1, 0}) {
        const std::string n = std::to_string(i);
        saved.AddEntry(CStockData("lintu" + n + ".wav", 0, "Lintu" + n));
    }
    m_list = saved;
    std::ranges::copy(RunPass(), std::back_inserter(asked));
    // Lintu9 joined after the pass began, so it is not asked, and the score stays out of 4.
    EXPECT_EQ(Sorted(asked), (std::vector<std::string>{"Lintu0", "Lintu1", "Lintu2", "Lintu3"}));
    EXPECT_EQ(EndPass(true), kEnd + "3 / 4 Pistett\xE4");

    m_quiz.Close(m_path);
    // The flags are looked up by name since the places have changed. Lintu9 must keep the 1 it was
    // saved with, and which other bird is flagged depends on the first draw.
    std::map<std::string, int32_t> flags;
    for (const CStockData& entry : m_list) {
        flags[std::string(entry.Name())] = entry.Forgotten();
    }
    std::map<std::string, int32_t> expected = {
        {"Lintu0", 0}, {"Lintu1", 0}, {"Lintu2", 0}, {"Lintu3", 0}, {"Lintu9", 1}};
    expected[wrong] = 1;
    EXPECT_EQ(flags, expected);
}

TEST_F(BirdQuizTest, ABirdTwiceInTheListIsOneBird) {
    LoadBirds({0, 0});
    m_list.AddEntry(CStockData("lintu0.wav", 0, "Lintu0"));
    m_quiz.Open(m_list);
    EXPECT_EQ(m_quiz.GetBirdCount(), 2);
    m_quiz.StartFullPass();
    EXPECT_EQ(Sorted(RunPass({"Lintu0"})), (std::vector<std::string>{"Lintu0", "Lintu1"}));
    m_quiz.Close(m_path);
    // The one wrong answer marks both entries of Lintu0, the first and the third, so the copies
    // cannot disagree in the saved file.
    EXPECT_EQ(FlagsOf(m_list), (std::vector<int32_t>{1, 0, 1}));
}

}  // namespace
