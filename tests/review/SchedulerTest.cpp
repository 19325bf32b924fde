// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "review/ReviewSession.h"
#include "review/Scheduler.h"

namespace review {
namespace {

using namespace std::chrono_literals;

// Noon of a day, so that an hour or two either way stays on that day in the
// zones the tests run in.
Clock::time_point Noon(int day) { return Clock::time_point(std::chrono::days(20'000 + day)) + 12h; }

std::vector<PoolBird> Birds(std::initializer_list<const char*> names) {
    std::vector<PoolBird> pool;
    for (const char* name : names) {
        pool.push_back({name, {std::string(name) + ".wav"}});
    }
    return pool;
}

ReviewAnswer Answer(const std::string& bird, Clock::time_point at, bool right,
                    const std::string& typed = "") {
    return {bird, bird + ".wav", right ? bird : typed, at, right};
}

TEST(SchedulerTest, ARightAnswerMovesTheBirdFurtherOutEachTime) {
    Scheduler scheduler;
    const auto pool = Birds({"Talitiainen"});
    scheduler.Take(Answer("Talitiainen", Noon(0), true));
    EXPECT_EQ(scheduler.MostDue(pool, Noon(0) + 1h), nullptr);
    const int64_t firstDay = LocalDays().DayOf(Noon(0));
    int64_t gap = 0;
    int day = 0;
    for (int i = 0; i < 4; ++i) {
        const int64_t due = *scheduler.OutlookOf("Talitiainen", Noon(day)).dueDay - firstDay;
        EXPECT_GT(due - day, gap);
        gap = due - day;
        EXPECT_EQ(scheduler.MostDue(pool, Noon(static_cast<int>(due) - 1)), nullptr);
        day = static_cast<int>(due) + 1;
        EXPECT_NE(scheduler.MostDue(pool, Noon(day)), nullptr);
        scheduler.Take(Answer("Talitiainen", Noon(day), true));
    }
}

TEST(SchedulerTest, AWrongAnswerComesBackTheSameDay) {
    Scheduler scheduler;
    const auto pool = Birds({"Talitiainen"});
    scheduler.Take(Answer("Talitiainen", Noon(0), true));
    scheduler.Take(Answer("Talitiainen", Noon(3), false));
    EXPECT_EQ(scheduler.MostDue(pool, Noon(3) + 10s), nullptr);
    EXPECT_EQ(scheduler.MostDue(pool, Noon(3) + 2min), &pool[0]);
    EXPECT_EQ(*scheduler.OutlookOf("Talitiainen", Noon(3)).dueDay, LocalDays().DayOf(Noon(3)));
}

TEST(SchedulerTest, TheBirdOfTheLowestRecallComesFirstAndNewBirdsBeforeAll) {
    Scheduler scheduler;
    const auto pool = Birds({"Talitiainen", "Sinitiainen", "Peippo"});
    scheduler.Take(Answer("Talitiainen", Noon(0), true));
    scheduler.Take(Answer("Sinitiainen", Noon(0), true));
    scheduler.Take(Answer("Sinitiainen", Noon(2), true));  // further out than Talitiainen
    const auto later = Noon(40);
    EXPECT_LT(*scheduler.OutlookOf("Talitiainen", later).recall,
              *scheduler.OutlookOf("Sinitiainen", later).recall);
    EXPECT_EQ(scheduler.MostDue(pool, later), &pool[2]);  // never asked
    const std::vector<PoolBird> known(pool.begin(), pool.begin() + 2);
    EXPECT_EQ(scheduler.MostDue(known, later)->name, "Talitiainen");
    EXPECT_FALSE(scheduler.OutlookOf("Peippo", later).recall);
}

// A review answers every bird it is given right until none is left.
std::vector<std::string> ReviewAll(Scheduler& scheduler, std::vector<PoolBird> pool,
                                   Clock::time_point start) {
    Clock::time_point now = start;
    ReviewSession session(scheduler, std::move(pool), [&now] { return now; });
    std::vector<std::string> asked;
    while (const std::optional<BirdToAsk> bird = session.Next()) {
        asked.push_back(bird->name);
        session.Answered(bird->name, true);
        now += 10s;
    }
    return asked;
}

TEST(SchedulerTest, AtMostTenNewBirdsADay) {
    std::vector<PoolBird> pool;
    for (int i = 0; i < 25; ++i) {
        pool.push_back({"Lintu " + std::to_string(i), {"lintu.wav"}});
    }
    Scheduler scheduler;
    EXPECT_EQ(scheduler.Counts(pool, Noon(0)).today, 10);
    EXPECT_EQ(scheduler.Counts(pool, Noon(0)).tomorrow, 10);
    EXPECT_EQ(ReviewAll(scheduler, pool, Noon(0)).size(), 10u);
    EXPECT_EQ(scheduler.Counts(pool, Noon(0) + 1h).today, 0);
    const std::vector<std::string> nextDay = ReviewAll(scheduler, pool, Noon(1));
    EXPECT_EQ(std::set<std::string>(nextDay.begin(), nextDay.end()).size(), 10u);
    Scheduler threeADay(MemoryModel(), 3);
    EXPECT_EQ(ReviewAll(threeADay, pool, Noon(0)).size(), 3u);
}

TEST(SchedulerTest, CountsTellTodaysAndTomorrowsBirds) {
    Scheduler scheduler;
    const auto pool = Birds({"Talitiainen", "Sinitiainen", "Peippo", "Uusi"});
    scheduler.Take(Answer("Talitiainen", Noon(-10), true));  // long overdue
    scheduler.Take(Answer("Sinitiainen", Noon(-1), true));   // due tomorrow: 2.3 days
    scheduler.Take(Answer("Peippo", Noon(0), false));        // again in a minute
    const DueCounts counts = scheduler.Counts(pool, Noon(0));
    EXPECT_EQ(counts.today, 3);  // Talitiainen, Peippo and the new one
    EXPECT_EQ(counts.tomorrow, 1);
}

// A list names a bird once for each of its recordings: each bird counts once,
// answered or new, however many new birds the list holds.
TEST(SchedulerTest, AListsNamesCountEachBirdOnce) {
    Scheduler scheduler;
    scheduler.Take(Answer("Talitiainen", Noon(-10), true));
    std::vector<std::string_view> names = {"Talitiainen", "Uusi", "Talitiainen", "Uusi"};
    const DueCounts few = scheduler.CountsOfNames(names, Noon(0));
    EXPECT_EQ(few.today, 2);
    EXPECT_EQ(few.tomorrow, 0);
    std::vector<std::string> many;
    for (int i = 0; i < 40; ++i) {
        many.push_back("Lintu " + std::to_string(i % 30));
    }
    const DueCounts counts = scheduler.CountsOfNames(many, Noon(0));
    EXPECT_EQ(counts.today, 10);
    EXPECT_EQ(counts.tomorrow, 10);
}

// Peippo has been taken for Järripeippo; each time it is asked, its partner
// follows as the second question after it, with another bird between.
TEST(SchedulerTest, AConfusedBirdsPartnerComesWithinThreeMixedWithOthers) {
    Scheduler scheduler;
    const auto pool = Birds({"Peippo", "Järripeippo", "Talitiainen", "Sinitiainen", "Varis"});
    for (const PoolBird& bird : pool) {
        scheduler.Take(Answer(bird.name, Noon(-30), true));
    }
    scheduler.Take(Answer("Peippo", Noon(-29), false, "Järripeippo"));
    const std::vector<std::string> asked = ReviewAll(scheduler, pool, Noon(0));
    ASSERT_EQ(asked.size(), 5u);
    const auto at = [&asked](const char* name) {
        return std::find(asked.begin(), asked.end(), name) - asked.begin();
    };
    const auto first = std::min(at("Peippo"), at("Järripeippo"));
    EXPECT_EQ(std::abs(at("Peippo") - at("Järripeippo")), 2) << "in " << first;
}

TEST(SchedulerTest, APartnerComesNextWhenNothingElseIsDue) {
    Scheduler scheduler;
    const auto pool = Birds({"Peippo", "Järripeippo", "Talitiainen"});
    scheduler.Take(Answer("Talitiainen", Noon(-1), true));
    scheduler.Take(Answer("Järripeippo", Noon(-1), true));
    scheduler.Take(Answer("Peippo", Noon(-30), false, "Järripeippo"));
    // Only Peippo is due: its partner comes straight after, and then none.
    EXPECT_EQ(ReviewAll(scheduler, pool, Noon(0)),
              (std::vector<std::string>{"Peippo", "Järripeippo"}));
}

// Typed names that differ in letter case or name no bird of the pool make
// no partner.
TEST(SchedulerTest, OnlyAnotherBirdOfThePoolIsAPartner) {
    Scheduler scheduler;
    const auto pool = Birds({"Talitiainen", "Sinitiainen"});
    scheduler.Take(Answer("Talitiainen", Noon(0), false, "talitiainen"));
    scheduler.Take(Answer("Talitiainen", Noon(0), false, "Harakka"));
    EXPECT_EQ(scheduler.PartnerOf("Talitiainen", pool), nullptr);
    scheduler.Take(Answer("Sinitiainen", Noon(0), false, "Talitiainen"));
    EXPECT_EQ(scheduler.PartnerOf("Talitiainen", pool), &pool[1]);
    EXPECT_EQ(scheduler.PartnerOf("Sinitiainen", pool), &pool[0]);
}

TEST(SchedulerTest, EachAskingTakesTheRecordingHeardLeastNeverTheLastAgain) {
    Scheduler scheduler;
    const PoolBird bird{"Talitiainen", {"a.mp3", "b.mp3", "c.mp3"}};
    const auto hear = [&scheduler, &bird](const std::string& file) {
        scheduler.Take({bird.name, file, bird.name, Noon(0), true});
    };
    EXPECT_EQ(scheduler.RecordingFor(bird), "a.mp3");
    hear("a.mp3");
    hear("a.mp3");
    hear("b.mp3");
    EXPECT_EQ(scheduler.RecordingFor(bird), "c.mp3");
    hear("c.mp3");
    EXPECT_EQ(scheduler.RecordingFor(bird), "b.mp3");  // a.mp3 twice, b.mp3 once
    hear("b.mp3");
    EXPECT_EQ(scheduler.RecordingFor(bird), "c.mp3");
    // The least heard is the one just heard: the other comes.
    const PoolBird two{"Peippo", {"p.mp3", "q.mp3"}};
    for (const char* file : {"q.mp3", "q.mp3", "q.mp3", "p.mp3"}) {
        scheduler.Take({two.name, file, two.name, Noon(0), true});
    }
    EXPECT_EQ(scheduler.RecordingFor(two), "q.mp3");
    const PoolBird single{"Talitiainen", {"a.mp3"}};
    EXPECT_EQ(scheduler.RecordingFor(single), "a.mp3");
}

TEST(SchedulerTest, AReviewOfOneListAsksOnlyItsBirds) {
    Scheduler scheduler;
    for (const char* name : {"Talitiainen", "Sinitiainen", "Peippo"}) {
        scheduler.Take(Answer(name, Noon(-20), true));
    }
    EXPECT_EQ(ReviewAll(scheduler, Birds({"Peippo"}), Noon(0)),
              (std::vector<std::string>{"Peippo"}));
    EXPECT_EQ(ReviewAll(scheduler, Birds({"Talitiainen", "Sinitiainen", "Peippo"}), Noon(0)).size(),
              2u);
}

}  // namespace
}  // namespace review
