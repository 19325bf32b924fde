// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/VirtualClock.h"

#include <QCoreApplication>
#include <climits>

VirtualClock::VirtualClock() : m_previous(SetActiveClock(this)) {}

VirtualClock::~VirtualClock() { SetActiveClock(m_previous); }

void VirtualClock::SetTimer(const void* window, int id, int periodMs,
                            std::function<void()> onFire) {
    m_timers[{window, id}] = Timer{periodMs, m_nowMs + periodMs, std::move(onFire)};
}

void VirtualClock::KillTimer(const void* window, int id) { m_timers.erase({window, id}); }

void VirtualClock::KillTimers(const void* window) {
    for (auto it = m_timers.lower_bound({window, INT_MIN});
         it != m_timers.end() && it->first.first == window;) {
        it = m_timers.erase(it);
    }
}

bool VirtualClock::HasTimer(const void* window, int id) const {
    return m_timers.count({window, id}) != 0;
}

int VirtualClock::PeriodOf(const void* window, int id) const {
    const auto found = m_timers.find({window, id});
    return found == m_timers.end() ? 0 : found->second.periodMs;
}

void VirtualClock::Advance(int64_t ms) {
    const int64_t end = m_nowMs + ms;
    while (true) {
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->second.dueMs <= end &&
                (next == m_timers.end() || it->second.dueMs < next->second.dueMs)) {
                next = it;
            }
        }
        if (next == m_timers.end()) {
            break;
        }
        m_nowMs = next->second.dueMs;
        next->second.dueMs += next->second.periodMs;
        // The handler may kill or replace this very timer, so it runs on a copy.
        const std::function<void()> onFire = next->second.onFire;
        onFire();
        // Whatever the timer's handler posted (queued calls) runs before the
        // next tick, as the message loop would have run it.
        QCoreApplication::processEvents();
    }
    m_nowMs = end;
}
