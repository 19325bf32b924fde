// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/thread/Beside.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <vector>

namespace {

cpu_set_t ProcessorsOf(pthread_t thread) {
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(::pthread_getaffinity_np(thread, sizeof set, &set), 0);
    return set;
}

// The processors this thread may run on, narrowed to the first count of them.
std::vector<int> KeepToProcessors(int count) {
    const cpu_set_t all = ProcessorsOf(::pthread_self());
    cpu_set_t kept;
    CPU_ZERO(&kept);
    std::vector<int> processors;
    for (int cpu = 0; cpu < CPU_SETSIZE && static_cast<int>(processors.size()) < count; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &kept);
            processors.push_back(cpu);
        }
    }
    EXPECT_EQ(::pthread_setaffinity_np(::pthread_self(), sizeof kept, &kept), 0);
    return processors;
}

// What the started thread saw of itself: where it may run, and that it ran.
cpu_set_t StartedThreadsProcessors() {
    cpu_set_t seen;
    CPU_ZERO(&seen);
    StartBeside([&seen] { seen = ProcessorsOf(::pthread_self()); }).join();
    return seen;
}

class BesideTest : public ::testing::Test {
protected:
    void SetUp() override { m_all = ProcessorsOf(::pthread_self()); }
    void TearDown() override { ::pthread_setaffinity_np(::pthread_self(), sizeof m_all, &m_all); }

    cpu_set_t m_all;
};

TEST_F(BesideTest, KeepsTheThreadOffTheCallersProcessor) {
    if (CPU_COUNT(&m_all) < 2) {
        GTEST_SKIP() << "this machine lets the test run on one processor only";
    }
    const std::vector<int> pair = KeepToProcessors(2);
    const cpu_set_t seen = StartedThreadsProcessors();
    // The caller was on one of the pair, so the thread may run on the other alone.
    ASSERT_EQ(CPU_COUNT(&seen), 1);
    EXPECT_TRUE(CPU_ISSET(pair[0], &seen) || CPU_ISSET(pair[1], &seen));
}

TEST_F(BesideTest, RunsWhereTheCallerRunsWhenThereIsNowhereElse) {
    const std::vector<int> one = KeepToProcessors(1);
    const cpu_set_t seen = StartedThreadsProcessors();
    ASSERT_EQ(CPU_COUNT(&seen), 1);
    EXPECT_TRUE(CPU_ISSET(one[0], &seen));
}

}  // namespace
