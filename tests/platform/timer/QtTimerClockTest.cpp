// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "platform/timer/QtTimerClock.h"

namespace {

// A message box's own loop, open for long enough that a live timer would
// fire in it several times.
void RunNestedLoop() {
    QEventLoop box;
    QTimer::singleShot(100, &box, &QEventLoop::quit);
    box.exec();
}

void RunUntil(const bool& done) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done) {
            loop.quit();
        }
    });
    poll.start(1);
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
}

const int kWindow = 0;

TEST(QtTimerClock, AKilledTimerNeverFiresInANestedLoop) {
    QtTimerClock clock;
    int selfKilled = 0;
    int killedByOther = 0;
    bool done = false;
    clock.SetTimer(&kWindow, 2, 20, [&] { ++killedByOther; });
    clock.SetTimer(&kWindow, 1, 5, [&] {
        ++selfKilled;
        clock.KillTimer(&kWindow, 1);
        clock.KillTimer(&kWindow, 2);
        RunNestedLoop();
        done = true;
    });
    RunUntil(done);
    RunNestedLoop();
    EXPECT_EQ(selfKilled, 1);
    EXPECT_EQ(killedByOther, 0);
}

}  // namespace
