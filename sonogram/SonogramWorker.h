// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

#include "sonogram/SonogramMaker.h"

// Makes sonograms off the GUI thread, one song at a time. A song that is
// started, or dropped, before the picture of the one before is ready stops
// that work, and its result never arrives. Results arrive through the event
// loop of the thread that made the worker.
class SonogramWorker {
public:
    using Delivery = std::function<void(const SonogramResult&)>;

    SonogramWorker(SampleDecoder& decoder, Delivery deliver);
    // Stops the work under way and waits for it.
    ~SonogramWorker();
    SonogramWorker(const SonogramWorker&) = delete;
    SonogramWorker& operator=(const SonogramWorker&) = delete;

    void Start(const SongSource& song);
    void Drop();

private:
    SampleDecoder& m_decoder;
    Delivery m_deliver;
    // Context of the deliveries: they go with the worker.
    QObject m_receiver;
    std::shared_ptr<std::atomic<bool>> m_pStop;
    // One thread, which ends when it has been idle a while.
    QThreadPool m_pool;
};
