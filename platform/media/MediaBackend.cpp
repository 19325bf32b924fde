// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/media/MediaBackend.h"

#include <utility>

#include "platform/file/FileSystem.h"
#include "platform/media/GstMediaBackend.h"

namespace {

MediaBackend*& Active() {
    static GstMediaBackend realMedia("autoaudiosink");
    static MediaBackend* active = &realMedia;
    return active;
}

}  // namespace

MediaBackend& ActiveMedia() { return *Active(); }

MediaBackend* SetActiveMedia(MediaBackend* media) { return std::exchange(Active(), media); }

size_t CdTrackMark(const std::string& path) { return path.find(".cda", FolderOf(path).size()); }
