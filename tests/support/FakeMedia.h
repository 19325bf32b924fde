// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/media/MediaBackend.h"
#include "tests/support/VirtualClock.h"

class FakeCdWindow;

// A scripted media backend, in charge while it is alive. Only the scripted
// paths can play; a path whose file name contains ".cda" plays from the disc
// in the drive, if there is one, and a play stays within one track as on a
// real drive. Positions move with the virtual clock. The
// end of a CD play, or its stop, reaches the owner through the event loop
// only: VirtualClock::Advance runs it right after the play's end falls due.
// Windows must go before the backend does.
class FakeMedia : public MediaBackend {
public:
    explicit FakeMedia(VirtualClock& clock);
    ~FakeMedia() override;

    void AddFile(const std::string& path, int32_t lengthMs);
    // A file whose position stops at stopMs and never equals its length.
    void AddFileStoppingAt(const std::string& path, int32_t lengthMs, int32_t stopMs);
    // The lengths of the disc's tracks, in frames (75 to a second).
    void InsertDisc(const std::vector<int32_t>& trackFrames);
    // Every CD play under way ends now, as if it had played to its end.
    void EndCdPlays();

    // What was asked, in order: "create PATH", "play", "home", "stop",
    // "destroy" for windows; "time format msf", "tracks", "position N",
    // "play FROM-TO" (as mm:ss:ff, or in ms) and "close" for the CD device.
    // Questions (can play, length, position) are not logged.
    const std::vector<std::string>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

    std::unique_ptr<SoundWindow> CreateSoundWindow(const std::string& path) override;

private:
    friend class FakeFileWindow;
    friend class FakeCdWindow;

    struct Sound {
        int32_t lengthMs;
        int32_t stopMs;
    };

    VirtualClock& m_clock;
    MediaBackend* m_previous;
    std::map<std::string, Sound> m_files;
    std::vector<int32_t> m_trackFrames;
    std::vector<std::string> m_calls;
    std::set<FakeCdWindow*> m_cdWindows;
};
