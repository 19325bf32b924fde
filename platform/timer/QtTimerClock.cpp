#include "platform/timer/QtTimerClock.h"

#include <QTimer>
#include <climits>

QtTimerClock::QtTimerClock() = default;
QtTimerClock::~QtTimerClock() = default;

void QtTimerClock::SetTimer(const void* window, int id, int periodMs,
                            std::function<void()> onFire) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(periodMs);
    QObject::connect(timer.get(), &QTimer::timeout, std::move(onFire));
    timer->start();
    m_timers[{window, id}] = std::move(timer);
}

void QtTimerClock::KillTimer(const void* window, int id) {
    const auto found = m_timers.find({window, id});
    if (found != m_timers.end()) {
        // The timer may be the one whose handler is running: let it finish.
        found->second.release()->deleteLater();
        m_timers.erase(found);
    }
}

void QtTimerClock::KillTimers(const void* window) {
    for (auto it = m_timers.lower_bound({window, INT_MIN});
         it != m_timers.end() && it->first.first == window;) {
        it->second.release()->deleteLater();
        it = m_timers.erase(it);
    }
}
