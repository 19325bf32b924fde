// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>
#include <utility>

// Keeps a thread off the processor that the calling thread is on. A
// scheduler may put a new thread on its maker's processor and let the two
// take turns there for milliseconds before it moves one; work handed to a
// thread so that it runs beside its maker would then make the maker late
// instead. Where the caller may run on one processor only, the thread stays
// where the scheduler puts it.
void KeepOffThisProcessor(std::jthread& thread);

// Starts work on a thread of its own, kept off the caller's processor.
template <class Work>
std::jthread StartBeside(Work&& work) {
    std::jthread thread(std::forward<Work>(work));
    KeepOffThisProcessor(thread);
    return thread;
}
