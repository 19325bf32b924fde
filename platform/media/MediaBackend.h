// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "platform/media/CdTrackPath.h"
#include "platform/media/SoundWindow.h"

// Makes sound windows. The program plays through GStreamer, in the media
// module that it loads when the first sound is asked for; tests put a
// scripted backend in charge.
class MediaBackend {
public:
    virtual ~MediaBackend() = default;
    // The path is in the file system's form (JoinPath has made it so).
    virtual std::unique_ptr<SoundWindow> CreateSoundWindow(const std::string& path) = 0;
    // Why no sound can play at all, as the module loader tells it (UTF-8);
    // empty for a backend that plays.
    virtual std::string LoadError() const { return {}; }
};

MediaBackend& ActiveMedia();

// Puts another backend in charge (tests); returns the one it replaces, or
// nullptr for the program's own, which nullptr puts back.
MediaBackend* SetActiveMedia(MediaBackend* media);
