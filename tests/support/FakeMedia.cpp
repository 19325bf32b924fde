// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/FakeMedia.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/media/CdDevice.h"

namespace {

// A position that moves with the clock while playing, counted in units of
// which so many pass in a second, and stops at the end of the play.
class Playhead {
public:
    Playhead(const VirtualClock& clock, int64_t unitsPerSecond)
        : m_clock(clock), m_nUnitsPerSecond(unitsPerSecond) {}

    int64_t Position() const {
        if (!m_bPlaying) {
            return m_nFrom;
        }
        const int64_t moved = (m_clock.NowMs() - m_nStartedMs) * m_nUnitsPerSecond / 1000;
        return std::min(m_nEnd, m_nFrom + moved);
    }
    bool Playing() const { return m_bPlaying; }
    void Start(int64_t from, int64_t end) {
        m_nFrom = from;
        m_nEnd = end;
        m_nStartedMs = m_clock.NowMs();
        m_bPlaying = true;
    }
    void Halt(int64_t at) {
        m_nFrom = at;
        m_bPlaying = false;
    }

private:
    const VirtualClock& m_clock;
    const int64_t m_nUnitsPerSecond;
    bool m_bPlaying = false;
    int64_t m_nFrom = 0;
    int64_t m_nEnd = 0;
    int64_t m_nStartedMs = 0;
};

int64_t MsFromFrames(int64_t frames) { return frames * 1000 / kFramesPerSecond; }

int64_t FramesFromMs(int64_t ms) { return ms * kFramesPerSecond / 1000; }

// The time a play of so many frames takes, at least 1 ms.
int MsToPlay(int64_t frames) {
    return static_cast<int>(
        std::max<int64_t>(1, (frames * 1000 + kFramesPerSecond - 1) / kFramesPerSecond));
}

}  // namespace

class FakeFileWindow : public SoundWindow {
public:
    FakeFileWindow(FakeMedia& media, const FakeMedia::Sound* sound)
        : m_media(media),
          m_sound(sound ? *sound : FakeMedia::Sound{0, 0}),
          m_bCanPlay(sound != nullptr),
          m_head(media.m_clock, 1000) {}
    ~FakeFileWindow() override { m_media.m_calls.push_back("destroy"); }

    bool CanPlay() const override { return m_bCanPlay; }
    void Play() override {
        m_media.m_calls.push_back("play");
        if (m_bCanPlay && !m_head.Playing()) {
            m_head.Start(m_head.Position(), m_sound.stopMs);
        }
    }
    void Home() override {
        m_media.m_calls.push_back("home");
        m_head.Halt(0);
    }
    void Stop() override {
        m_media.m_calls.push_back("stop");
        m_head.Halt(m_head.Position());
    }
    int32_t GetLength() const override { return m_sound.lengthMs; }
    int32_t GetPosition() const override { return static_cast<int32_t>(m_head.Position()); }
    CdDevice* GetDevice() override { return nullptr; }

private:
    FakeMedia& m_media;
    const FakeMedia::Sound m_sound;
    const bool m_bCanPlay;
    Playhead m_head;
};

class FakeCdWindow : public SoundWindow, public CdDevice {
public:
    explicit FakeCdWindow(FakeMedia& media)
        : m_media(media),
          m_bCanPlay(!media.m_trackFrames.empty()),
          m_head(media.m_clock, kFramesPerSecond) {
        int64_t start = 0;
        for (const int32_t frames : media.m_trackFrames) {
            m_trackStarts.push_back(start);
            start += frames;
        }
        m_nDiscFrames = start;
        m_media.m_cdWindows.insert(this);
    }
    ~FakeCdWindow() override {
        m_media.m_clock.KillTimers(this);
        m_media.m_cdWindows.erase(this);
        m_media.m_calls.push_back("destroy");
    }

    bool CanPlay() const override { return IsOpen(); }
    void Play() override {
        m_media.m_calls.push_back("play");
        Start(m_head.Position(), TrackEnd(m_head.Position()), nullptr);
    }
    void Home() override {
        m_media.m_calls.push_back("home");
        Halt(0);
    }
    void Stop() override {
        m_media.m_calls.push_back("stop");
        Halt(m_head.Position());
    }
    int32_t GetLength() const override { return IsOpen() ? ToFormat(m_nDiscFrames) : 0; }
    int32_t GetPosition() const override { return IsOpen() ? ToFormat(m_head.Position()) : 0; }
    CdDevice* GetDevice() override { return this; }

    uint32_t SetTimeFormat(TimeFormat format) override {
        m_media.m_calls.push_back(format == TimeFormat::msf ? "time format msf" : "time format ms");
        if (!IsOpen()) {
            return mediaNoDevice;
        }
        m_format = format;
        return mediaNoError;
    }
    uint32_t GetNumberOfTracks(int32_t& tracks) override {
        m_media.m_calls.push_back("tracks");
        if (!IsOpen()) {
            return mediaNoDevice;
        }
        tracks = static_cast<int32_t>(m_trackStarts.size());
        return mediaNoError;
    }
    uint32_t GetTrackPosition(int32_t track, uint32_t& position) override {
        m_media.m_calls.push_back("position " + std::to_string(track));
        if (!IsOpen()) {
            return mediaNoDevice;
        }
        if (track < 1 || track > static_cast<int32_t>(m_trackStarts.size())) {
            return mediaOutOfRange;
        }
        position = static_cast<uint32_t>(ToFormat(m_trackStarts[track - 1]));
        return mediaNoError;
    }
    uint32_t Play(const CdPlayRequest& request) override {
        m_media.m_calls.push_back("play " + Text(request.dwFrom) + "-" + Text(request.dwTo));
        return Start(FromFormat(request.dwFrom), FromFormat(request.dwTo), request.onEnd);
    }
    void Close() override {
        m_media.m_calls.push_back("close");
        m_bClosed = true;
        m_onEnd = nullptr;
        m_media.m_clock.KillTimers(this);
    }

    void EndPlay() {
        if (m_head.Playing()) {
            m_media.m_clock.KillTimers(this);
            m_head.Halt(m_nPlayTo);
            TellEnd();
        }
    }

private:
    bool IsOpen() const { return m_bCanPlay && !m_bClosed; }

    void TellEnd() {
        if (m_onEnd) {
            std::exchange(m_onEnd, nullptr)();
        }
    }

    uint32_t Start(int64_t from, int64_t to, std::function<void()> onEnd) {
        if (!IsOpen()) {
            return mediaNoDevice;
        }
        // As on the real device, a play stays in one track.
        if (from < 0 || from >= to || to > TrackEnd(from)) {
            return mediaOutOfRange;
        }
        m_nPlayTo = to;
        m_onEnd = std::move(onEnd);
        m_head.Start(from, to);
        m_media.m_clock.SetTimer(this, 1, MsToPlay(to - from), [this] { EndPlay(); });
        return mediaNoError;
    }

    // Where the track that holds the frame ends.
    int64_t TrackEnd(int64_t frame) const {
        const auto next = std::upper_bound(m_trackStarts.begin(), m_trackStarts.end(), frame);
        return next == m_trackStarts.end() ? m_nDiscFrames : *next;
    }

    void Halt(int64_t at) {
        if (!IsOpen()) {
            return;
        }
        m_media.m_clock.KillTimers(this);
        m_head.Halt(at);
        TellEnd();
    }

    int32_t ToFormat(int64_t frames) const {
        return m_format == TimeFormat::msf ? static_cast<int32_t>(MsfFromFrames(frames))
                                           : static_cast<int32_t>(MsFromFrames(frames));
    }
    int64_t FromFormat(uint32_t value) const {
        return m_format == TimeFormat::msf ? FramesFromMsf(value) : FramesFromMs(value);
    }
    std::string Text(uint32_t value) const {
        if (m_format != TimeFormat::msf) {
            return std::to_string(value) + "ms";
        }
        char text[16];
        std::snprintf(text, sizeof text, "%02u:%02u:%02u", value & 0xFF, value >> 8 & 0xFF,
                      value >> 16 & 0xFF);
        return text;
    }

    FakeMedia& m_media;
    const bool m_bCanPlay;
    bool m_bClosed = false;
    std::vector<int64_t> m_trackStarts;
    int64_t m_nDiscFrames = 0;
    TimeFormat m_format = TimeFormat::milliseconds;
    Playhead m_head;
    int64_t m_nPlayTo = 0;
    std::function<void()> m_onEnd;
};

FakeMedia::FakeMedia(VirtualClock& clock) : m_clock(clock), m_previous(SetActiveMedia(this)) {}

FakeMedia::~FakeMedia() { SetActiveMedia(m_previous); }

void FakeMedia::AddFile(const std::string& path, int32_t lengthMs) {
    m_files[path] = Sound{lengthMs, lengthMs};
}

void FakeMedia::AddFileStoppingAt(const std::string& path, int32_t lengthMs, int32_t stopMs) {
    m_files[path] = Sound{lengthMs, stopMs};
}

void FakeMedia::InsertDisc(const std::vector<int32_t>& trackFrames) { m_trackFrames = trackFrames; }

void FakeMedia::EndCdPlays() {
    for (FakeCdWindow* window : std::set<FakeCdWindow*>(m_cdWindows)) {
        window->EndPlay();
    }
}

std::unique_ptr<SoundWindow> FakeMedia::CreateSoundWindow(const std::string& path) {
    m_calls.push_back("create " + path);
    if (IsCdTrackPath(path)) {
        return std::make_unique<FakeCdWindow>(*this);
    }
    const auto found = m_files.find(path);
    return std::make_unique<FakeFileWindow>(*this,
                                            found == m_files.end() ? nullptr : &found->second);
}
