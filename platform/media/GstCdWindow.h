// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/media/CdDevice.h"
#include "platform/media/PlayPipeline.h"
#include "platform/media/SoundWindow.h"

// The track table: first frames of the tracks and the end of the disc, in
// frames from the first track's start; no tracks when the disc cannot be read.
struct CdToc {
    int32_t nFirstTrack = 1;
    std::vector<int64_t> trackStarts;
    int64_t nDiscFrames = 0;
};

// An audio CD, in a drive or as a cue sheet with its image: the track table
// comes from libcdio, the sound from GStreamer's cdio source, which reads
// images too. The source plays one track at a time (in its whole-disc mode
// it loses a little memory on every start), so a play runs from a frame of a
// track up to, at most, the track's end: the source is started on the track,
// then seeks with a stop.
class GstCdWindow : public SoundWindow, public CdDevice {
public:
    GstCdWindow(const std::string& path, const std::string& sink);

    bool CanPlay() const override { return IsOpen(); }
    void Play() override;
    void Home() override;
    void Stop() override;
    int32_t GetLength() const override;
    int32_t GetPosition() const override;
    CdDevice* GetDevice() override { return this; }

    uint32_t SetTimeFormat(TimeFormat format) override;
    uint32_t GetNumberOfTracks(int32_t& tracks) override;
    uint32_t GetTrackPosition(int32_t track, uint32_t& position) override;
    uint32_t Play(const CdPlayRequest& request) override;
    void Close() override;

private:
    bool IsOpen() const { return m_bCanPlay && !m_bClosed; }
    uint32_t PlayFrames(int64_t from, int64_t to, std::function<void()> onEnd);
    void TellEnd();
    // The track that holds a frame, -1 for none; and where a track ends.
    int TrackHolding(int64_t frame) const;
    int64_t TrackEnd(int track) const;
    // Moves the source to the frame, to play up to stop (-1 for the track's end).
    bool SeekTo(int track, int64_t frame, int64_t stop);
    void OnEnd();
    int32_t ToFormat(int64_t frames) const;
    int64_t FromFormat(uint32_t value) const;

    std::string m_strLocation;
    CdToc m_toc;
    PlayPipeline m_pipeline;
    GstElement* m_pSource = nullptr;
    bool m_bCanPlay = false;
    bool m_bClosed = false;
    TimeFormat m_format = TimeFormat::milliseconds;
    // The track that the source is on; it starts on the first.
    int m_nTrack = 0;
    int64_t m_nPlayTo = 0;
    bool m_bAtEnd = false;
    // Told when the current play ends; empty for none.
    std::function<void()> m_onEnd;
};
