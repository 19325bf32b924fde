// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "platform/media/SoundWindow.h"

// Makes sound windows. The program plays through GStreamer; tests put a
// scripted backend in charge.
class MediaBackend {
public:
    virtual ~MediaBackend() = default;
    // The path is in the file system's form (JoinPath has made it so).
    virtual std::unique_ptr<SoundWindow> CreateSoundWindow(const std::string& path) = 0;
};

MediaBackend& ActiveMedia();

// Puts another backend in charge (tests); returns the one it replaces.
MediaBackend* SetActiveMedia(MediaBackend* media);

// Where ".cda" stands in the file name of a path or of a bare name; such a
// name is a track of an audio CD. npos for any other file.
size_t CdTrackMark(const std::string& path);
inline bool IsCdTrackPath(const std::string& path) {
    return CdTrackMark(path) != std::string::npos;
}
