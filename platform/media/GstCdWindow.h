#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/CdDevice.h"
#include "platform/media/PlayPipeline.h"
#include "platform/media/SoundWindow.h"

// An audio CD, in a drive or as a cue sheet with its image: the track table
// comes from libcdio, the sound from GStreamer's cdio source, which reads
// images too. The disc plays as one stream, so that a play from one frame to
// another is a seek with a stop.
// The track table: first frames of the tracks and the end of the disc, in
// frames from the first track's start; no tracks when the disc cannot be read.
struct CdToc {
    int32_t nFirstTrack = 1;
    std::vector<int64_t> trackStarts;
    int64_t nDiscFrames = 0;
};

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
    uint32_t PlayFrames(int64_t from, int64_t to, CDialog* notify);
    void OnEnd();
    int32_t ToFormat(int64_t frames) const;
    int64_t FromFormat(uint32_t value) const;

    std::string m_strLocation;
    CdToc m_toc;
    PlayPipeline m_pipeline;
    bool m_bCanPlay = false;
    bool m_bClosed = false;
    TimeFormat m_format = TimeFormat::milliseconds;
    int64_t m_nPlayTo = 0;
    bool m_bAtEnd = false;
    // The window to notify when the current play ends; nullptr for none.
    CDialog* m_pNotify = nullptr;
};
