// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/media/SampleDecoder.h"
#include "sonogram/SonogramWorker.h"

namespace {

// Gives one second of a tone for every song, except that a song named
// "held" waits, feeding silence, until the test lets it go or it is stopped.
class HoldingDecoder : public SampleDecoder {
public:
    // Runs on the worker's thread while the test thread waits in the two methods below, so the
    // flags are read and written under m_mutex only.
    DecodeResult DecodeFile(const std::string& path, int /*rate*/,
                            const Consumer& consume) override {
        const std::vector<float> piece(240, path == "held" ? 0.0f : 0.5f);
        if (path == "held") {
            std::unique_lock lock(m_mutex);
            m_bHeld = true;
            m_changed.notify_all();
            while (!m_bReleased) {
                // The mutex is free during consume, so the test thread can get through
                // WaitUntilHeld while the song is still being fed. Holding it here would tie the
                // test to whatever consume does.
                lock.unlock();
                // A false answer is how the worker's stop reaches a running decode.
                if (!consume(piece.data(), piece.size())) {
                    lock.lock();
                    m_bHeldStopped = true;
                    m_changed.notify_all();
                    return DecodeResult::stopped;
                }
                lock.lock();
                // Gives up the mutex for about a millisecond and paces the silence. Waking early
                // does no harm, as the loop goes round again either way.
                m_changed.wait_for(lock, std::chrono::milliseconds(1));
            }
            return DecodeResult::done;
        }
        // 100 pieces of 240 samples make 24000, which the first test expects to count as 1.0
        // second.
        for (int i = 0; i < 100; ++i) {
            consume(piece.data(), piece.size());
        }
        // A "broken" song fails only after it has given its full tone, so samples alone must not
        // make a picture.
        return path == "broken" ? DecodeResult::failed : DecodeResult::done;
    }
    DecodeResult DecodeCdTrack(const std::string&, int, int, const Consumer&) override {
        return DecodeResult::fromDrive;
    }

    // The flag stays set, so a notification sent before this wait began is not lost. There is no
    // time limit here, unlike in WaitUntilHeldStopped.
    void WaitUntilHeld() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_bHeld; });
    }
    // False means that ten seconds went by without the held song being stopped.
    bool WaitUntilHeldStopped() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10),
                                  [this] { return m_bHeldStopped; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bHeld = false;
    bool m_bReleased = false;
    bool m_bHeldStopped = false;
};

class SonogramWorkerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so
        // these are static like the application itself.
        static int argc = 1;
        static char name[] = "test_sonogram";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }

    // Runs the event loop until a result has come, or ten seconds have gone.
    void WaitForResult() {
        QElapsedTimer timer;
        timer.start();
        while (m_results.empty() && timer.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    // After the last result: anything more would already be on its way.
    void SettleEvents() {
        m_pWorker.reset();
        QCoreApplication::processEvents();
    }

    HoldingDecoder m_decoder;
    std::vector<SonogramResult> m_results;
    // Declared last and so destroyed first: the worker uses the decoder, and its callback writes
    // to m_results.
    std::unique_ptr<SonogramWorker> m_pWorker = std::make_unique<SonogramWorker>(
        m_decoder, [this](const SonogramResult& result) { m_results.push_back(result); });
};

TEST_F(SonogramWorkerTest, DeliversThePictureThroughTheEventLoop) {
    m_pWorker->Start({"tone", 0});
    WaitForResult();
    ASSERT_EQ(m_results.size(), 1u);
    EXPECT_EQ(m_results[0].outcome, SonogramOutcome::drawn);
    EXPECT_NEAR(m_results[0].sonogram.seconds, 1.0, 1e-9);
}

TEST_F(SonogramWorkerTest, SongReplacedBeforeItsPictureIsReadyDropsThatWork) {
    m_pWorker->Start({"held", 0});
    m_decoder.WaitUntilHeld();
    // The second song is one that fails, so the outcome tells which song the single result belongs
    // to.
    m_pWorker->Start({"broken", 0});
    EXPECT_TRUE(m_decoder.WaitUntilHeldStopped());
    WaitForResult();
    SettleEvents();
    ASSERT_EQ(m_results.size(), 1u);
    EXPECT_EQ(m_results[0].outcome, SonogramOutcome::cannotDecode);
}

TEST_F(SonogramWorkerTest, DroppedWorkNeverArrives) {
    m_pWorker->Start({"held", 0});
    m_decoder.WaitUntilHeld();
    m_pWorker->Drop();
    EXPECT_TRUE(m_decoder.WaitUntilHeldStopped());
    // A finished picture that is still on its way is dropped too.
    m_pWorker->Start({"tone", 0});
    // The event loop has not run since Start, so a result already posted has not yet reached the
    // callback.
    m_pWorker->Drop();
    SettleEvents();
    EXPECT_TRUE(m_results.empty());
}

}  // namespace
