// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/timer/TimerClock.h"

#include <utility>

#include "platform/timer/QtTimerClock.h"

namespace {

TimerClock*& Active() {
    static QtTimerClock realClock;
    static TimerClock* active = &realClock;
    return active;
}

}  // namespace

TimerClock& ActiveClock() { return *Active(); }

TimerClock* SetActiveClock(TimerClock* clock) { return std::exchange(Active(), clock); }
