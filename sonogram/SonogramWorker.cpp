// SPDX-License-Identifier: GPL-3.0-or-later
#include "sonogram/SonogramWorker.h"

#include <QMetaObject>
#include <utility>

namespace {

// Runs each song as a job on a one-thread pool and posts the result back to the thread that made
// the worker. A job shares its stop flag with the worker, and Drop sets it. The pointer m_pStop
// has no lock, so Start and Drop belong on that same thread.
constexpr int kIdleThreadMs = 2000;

}  // namespace

SonogramWorker::SonogramWorker(SampleDecoder& decoder, Delivery deliver)
    : m_decoder(decoder), m_deliver(std::move(deliver)) {
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(kIdleThreadMs);
}

SonogramWorker::~SonogramWorker() {
    Drop();
    // Jobs hold this, so none may outlive the worker.
    m_pool.waitForDone();
}

void SonogramWorker::Start(const SongSource& song) {
    Drop();
    // A fresh flag for each job, so that stopping the old song leaves the new one alone.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_pStop = stop;
    m_pool.start([this, song, stop] {
        // Dropped while it waited for the thread.
        if (*stop) {
            return;
        }
        SonogramResult result = MakeSonogram(m_decoder, song, *stop);
        QMetaObject::invokeMethod(
            &m_receiver,
            [this, stop, result = std::move(result)] {
                // Dropped on the way, or a later song has started since.
                if (!*stop) {
                    m_deliver(result);
                }
            },
            Qt::QueuedConnection);
    });
}

void SonogramWorker::Drop() {
    if (m_pStop) {
        *m_pStop = true;
        m_pStop.reset();
    }
}
