// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/media/GstCdWindow.h"

#include <cdio/cdio.h>

#include <algorithm>
#include <utility>

#include "platform/media/CdLocation.h"

namespace {

CdToc ReadToc(const std::string& location) {
    CdToc toc;
    if (location.empty()) {
        return toc;
    }
    CdIo_t* cdio = cdio_open(location.c_str(), DRIVER_UNKNOWN);
    if (cdio == nullptr) {
        return toc;
    }
    const track_t first = cdio_get_first_track_num(cdio);
    const track_t count = cdio_get_num_tracks(cdio);
    const lsn_t leadOut = cdio_get_track_lsn(cdio, CDIO_CDROM_LEADOUT_TRACK);
    if (first != CDIO_INVALID_TRACK && count != CDIO_INVALID_TRACK && leadOut != CDIO_INVALID_LSN) {
        const lsn_t start = cdio_get_track_lsn(cdio, first);
        for (track_t track = first; track < first + count; ++track) {
            const lsn_t lsn = cdio_get_track_lsn(cdio, track);
            if (lsn == CDIO_INVALID_LSN) {
                toc.trackStarts.clear();
                break;
            }
            toc.trackStarts.push_back(lsn - start);
        }
        toc.nFirstTrack = first;
        toc.nDiscFrames = leadOut - start;
    }
    cdio_destroy(cdio);
    return toc;
}

GstElement* MakeCdPipeline(const std::string& location, const std::string& sinkDescription) {
    GstElement* source = PlayPipeline::MakeElement("cdiocddasrc", "cd");
    GstElement* convert = PlayPipeline::MakeElement("audioconvert");
    GstElement* resample = PlayPipeline::MakeElement("audioresample");
    GstElement* sink = PlayPipeline::MakeSink(sinkDescription);
    GstElement* pipeline = gst_pipeline_new(nullptr);
    const bool complete = source && convert && resample && sink;
    if (!complete) {
        for (GstElement* made : {source, convert, resample, sink, pipeline}) {
            if (made != nullptr) {
                gst_object_unref(made);
            }
        }
        return nullptr;
    }
    g_object_set(source, "device", location.c_str(), nullptr);
    gst_bin_add_many(GST_BIN(pipeline), source, convert, resample, sink, nullptr);
    gst_element_link_many(source, convert, resample, sink, nullptr);
    return pipeline;
}

int64_t Nanoseconds(int64_t frames) {
    return static_cast<int64_t>(gst_util_uint64_scale_int(frames, GST_SECOND, kFramesPerSecond));
}

}  // namespace

GstCdWindow::GstCdWindow(const std::string& path, const std::string& sink)
    : m_strLocation(CdLocationOf(path)),
      m_toc(ReadToc(m_strLocation)),
      m_pipeline(m_toc.trackStarts.empty() ? nullptr : MakeCdPipeline(m_strLocation, sink),
                 [this] { OnEnd(); }) {
    m_bCanPlay = m_pipeline.Preroll();
    if (m_bCanPlay) {
        m_pSource = m_pipeline.Child("cd");
    }
}

void GstCdWindow::Play() {
    const int64_t from = FromFormat(GetPosition());
    PlayFrames(from, TrackEnd(TrackHolding(from)), {});
}

void GstCdWindow::Home() {
    Stop();
    if (IsOpen()) {
        SeekTo(0, 0, -1);
        m_bAtEnd = false;
    }
}

void GstCdWindow::Stop() {
    if (!IsOpen()) {
        return;
    }
    m_pipeline.SetState(GST_STATE_PAUSED);
    // A play that is stopped before its end is told as ended too.
    TellEnd();
}

int32_t GstCdWindow::GetLength() const { return IsOpen() ? ToFormat(m_toc.nDiscFrames) : 0; }

int32_t GstCdWindow::GetPosition() const {
    if (!IsOpen()) {
        return 0;
    }
    if (m_bAtEnd) {
        return ToFormat(m_nPlayTo);
    }
    const int64_t ns = std::max<int64_t>(0, m_pipeline.PositionNs());
    const auto frames =
        static_cast<int64_t>(gst_util_uint64_scale_int(ns, kFramesPerSecond, GST_SECOND));
    return ToFormat(std::min(m_toc.trackStarts[m_nTrack] + frames, TrackEnd(m_nTrack)));
}

uint32_t GstCdWindow::SetTimeFormat(TimeFormat format) {
    if (!IsOpen()) {
        return mediaNoDevice;
    }
    m_format = format;
    return mediaNoError;
}

uint32_t GstCdWindow::GetNumberOfTracks(int32_t& tracks) {
    if (!IsOpen()) {
        return mediaNoDevice;
    }
    tracks = static_cast<int32_t>(m_toc.trackStarts.size());
    return mediaNoError;
}

uint32_t GstCdWindow::GetTrackPosition(int32_t track, uint32_t& position) {
    if (!IsOpen()) {
        return mediaNoDevice;
    }
    const int64_t index = static_cast<int64_t>(track) - m_toc.nFirstTrack;
    if (index < 0 || index >= static_cast<int64_t>(m_toc.trackStarts.size())) {
        return mediaOutOfRange;
    }
    position = static_cast<uint32_t>(ToFormat(m_toc.trackStarts[index]));
    return mediaNoError;
}

uint32_t GstCdWindow::Play(const CdPlayRequest& request) {
    return PlayFrames(FromFormat(request.dwFrom), FromFormat(request.dwTo), request.onEnd);
}

void GstCdWindow::Close() {
    if (IsOpen()) {
        m_bClosed = true;
        m_onEnd = nullptr;
        m_pipeline.SetState(GST_STATE_NULL);
    }
}

uint32_t GstCdWindow::PlayFrames(int64_t from, int64_t to, std::function<void()> onEnd) {
    if (!IsOpen()) {
        return mediaNoDevice;
    }
    const int track = TrackHolding(from);
    if (track < 0 || to <= from || to > TrackEnd(track)) {
        return mediaOutOfRange;
    }
    if (!SeekTo(track, from, to)) {
        return mediaPlayFailed;
    }
    m_bAtEnd = false;
    m_nPlayTo = to;
    m_onEnd = std::move(onEnd);
    m_pipeline.SetState(GST_STATE_PLAYING);
    return mediaNoError;
}

int GstCdWindow::TrackHolding(int64_t frame) const {
    for (int track = 0; track < static_cast<int>(m_toc.trackStarts.size()); ++track) {
        if (m_toc.trackStarts[track] <= frame && frame < TrackEnd(track)) {
            return track;
        }
    }
    return -1;
}

int64_t GstCdWindow::TrackEnd(int track) const {
    const size_t next = static_cast<size_t>(track) + 1;
    return next < m_toc.trackStarts.size() ? m_toc.trackStarts[next] : m_toc.nDiscFrames;
}

bool GstCdWindow::SeekTo(int track, int64_t frame, int64_t stop) {
    if (track != m_nTrack) {
        // The source takes another track when it starts.
        m_pipeline.SetState(GST_STATE_READY);
        g_object_set(m_pSource, "track", track + 1, nullptr);
        m_pipeline.SetState(GST_STATE_PAUSED);
        m_nTrack = track;
    }
    // Seeks go to the source itself: sent through the pipeline they would
    // pass the source's own event handler, which keeps every seek event.
    const int64_t start = m_toc.trackStarts[track];
    return m_pipeline.SeekOn(m_pSource, Nanoseconds(frame - start),
                             stop < 0 ? -1 : Nanoseconds(stop - start));
}

void GstCdWindow::OnEnd() {
    m_bAtEnd = true;
    TellEnd();
}

void GstCdWindow::TellEnd() {
    if (m_onEnd) {
        std::exchange(m_onEnd, nullptr)();
    }
}

int32_t GstCdWindow::ToFormat(int64_t frames) const {
    return m_format == TimeFormat::msf ? static_cast<int32_t>(MsfFromFrames(frames))
                                       : static_cast<int32_t>(frames * 1000 / kFramesPerSecond);
}

int64_t GstCdWindow::FromFormat(uint32_t value) const {
    return m_format == TimeFormat::msf ? FramesFromMsf(value)
                                       : int64_t{value} * kFramesPerSecond / 1000;
}
