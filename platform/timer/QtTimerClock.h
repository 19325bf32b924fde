// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "platform/timer/TimerClock.h"

class QTimer;

class QtTimerClock : public TimerClock {
public:
    QtTimerClock();
    ~QtTimerClock() override;
    void SetTimer(const void* window, int id, int periodMs, std::function<void()> onFire) override;
    void KillTimer(const void* window, int id) override;
    void KillTimers(const void* window) override;

private:
    std::map<std::pair<const void*, int>, std::unique_ptr<QTimer>> m_timers;
};
