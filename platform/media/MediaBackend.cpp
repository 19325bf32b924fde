// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/media/MediaBackend.h"

#include <utility>

#include "platform/media/MediaModule.h"
#include "platform/media/SampleDecoder.h"

namespace {

MediaBackend* g_pActive = nullptr;

// GStreamer and libcdio are linked when the first sound is made or
// decoded, so that a run that plays none never loads them.
MediaModule& ProgramMedia() {
    static MediaModule module(TIRLITTI_MEDIA_MODULE);
    return module;
}

}  // namespace

MediaBackend& ActiveMedia() { return g_pActive != nullptr ? *g_pActive : ProgramMedia().Media(); }

MediaBackend* SetActiveMedia(MediaBackend* media) { return std::exchange(g_pActive, media); }

SampleDecoder& ActiveDecoder() { return ProgramMedia().Decoder(); }
