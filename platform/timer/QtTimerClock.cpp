// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/timer/QtTimerClock.h"

#include <QTimer>
#include <climits>

namespace {

// Stops the timer at once, so that it cannot fire again in a message box's
// loop; the object goes later, as its own handler may be the one running.
void Retire(std::unique_ptr<QTimer> timer) {
    timer->stop();
    timer.release()->deleteLater();
}

}  // namespace

QtTimerClock::QtTimerClock() = default;
QtTimerClock::~QtTimerClock() = default;

void QtTimerClock::SetTimer(const void* window, int id, int periodMs,
                            std::function<void()> onFire) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(periodMs);
    QObject::connect(timer.get(), &QTimer::timeout, std::move(onFire));
    timer->start();
    std::unique_ptr<QTimer>& slot = m_timers[{window, id}];
    if (slot) {
        Retire(std::move(slot));
    }
    slot = std::move(timer);
}

void QtTimerClock::KillTimer(const void* window, int id) {
    const auto found = m_timers.find({window, id});
    if (found != m_timers.end()) {
        Retire(std::move(found->second));
        m_timers.erase(found);
    }
}

void QtTimerClock::KillTimers(const void* window) {
    for (auto it = m_timers.lower_bound({window, INT_MIN});
         it != m_timers.end() && it->first.first == window;) {
        Retire(std::move(it->second));
        it = m_timers.erase(it);
    }
}
