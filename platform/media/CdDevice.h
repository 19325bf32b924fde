// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

// Answers of the device's requests: 0 when a request succeeded.
enum MediaError : uint32_t {
    mediaNoError = 0,
    mediaNoDevice,    // no device open, or one that was closed
    mediaOutOfRange,  // a track or a position that the disc does not have
    mediaPlayFailed,  // the disc could not be played
};

// How positions and lengths of a CD are given: milliseconds, or minutes,
// seconds and frames packed into one value (minutes in the low byte, then
// seconds, then frames; 75 frames to a second).
enum class TimeFormat { milliseconds, msf };

constexpr int32_t kFramesPerSecond = 75;

constexpr uint32_t MsfFromFrames(int64_t frames) {
    const auto minutes = static_cast<uint32_t>(frames / (60 * kFramesPerSecond));
    const auto seconds = static_cast<uint32_t>(frames / kFramesPerSecond % 60);
    const auto rest = static_cast<uint32_t>(frames % kFramesPerSecond);
    return (minutes & 0xFF) | seconds << 8 | rest << 16;
}

constexpr int64_t FramesFromMsf(uint32_t msf) {
    return (msf & 0xFF) * 60 * kFramesPerSecond + (msf >> 8 & 0xFF) * kFramesPerSecond +
           (msf >> 16 & 0xFF);
}

// A play from one position of the disc to another; when it has been played to
// its end, or is stopped before, onEnd is called on the GUI thread. A stop
// calls it from inside Stop, so an owner that must not be entered again
// there defers it.
struct CdPlayRequest {
    std::function<void()> onEnd;
    uint32_t dwFrom = 0;
    uint32_t dwTo = 0;
};

// The audio CD behind a sound window. Positions are counted from the start of
// the disc's first track and given in the device's time format.
class CdDevice {
public:
    virtual ~CdDevice() = default;

    virtual uint32_t SetTimeFormat(TimeFormat format) = 0;
    virtual uint32_t GetNumberOfTracks(int32_t& tracks) = 0;
    // The first frame of a track, counted from 1.
    virtual uint32_t GetTrackPosition(int32_t track, uint32_t& position) = 0;
    // Plays the frames from dwFrom up to dwTo, which lie in one track (dwTo
    // may be where it ends). The end is never told from inside this call; a
    // new play replaces the one before without telling its end.
    virtual uint32_t Play(const CdPlayRequest& request) = 0;
    // Every later request fails with mediaNoDevice.
    virtual void Close() = 0;
};
