#pragma once

#include <memory>
#include <string>

#include "platform/media/SoundWindow.h"

// Makes sound windows. The program plays through GStreamer; tests put a
// scripted backend in charge.
class MediaBackend {
public:
    virtual ~MediaBackend() = default;
    // The path is a Windows-1252 string as the program forms it.
    virtual std::unique_ptr<SoundWindow> CreateSoundWindow(const std::string& path) = 0;
};

MediaBackend& ActiveMedia();

// Puts another backend in charge (tests); returns the one it replaces.
MediaBackend* SetActiveMedia(MediaBackend* media);

// A path names a CD track when its file name contains ".cda".
bool IsCdTrackPath(const std::string& path);
