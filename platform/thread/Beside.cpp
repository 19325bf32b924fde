// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/thread/Beside.h"

#include <pthread.h>
#include <sched.h>

void KeepOffThisProcessor(std::jthread& thread) {
    const int processor = ::sched_getcpu();
    cpu_set_t others;
    if (processor < 0 || ::sched_getaffinity(0, sizeof others, &others) != 0) {
        return;
    }
    CPU_CLR(processor, &others);
    // Only a placement: where it cannot be had, the thread runs anyway.
    if (CPU_COUNT(&others) > 0) {
        ::pthread_setaffinity_np(thread.native_handle(), sizeof others, &others);
    }
}
