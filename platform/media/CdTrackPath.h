// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// Where ".cda" stands in the file name of a path or of a bare name; such a
// name is a track of an audio CD. npos for any other file.
size_t CdTrackMark(const std::string& path);
inline bool IsCdTrackPath(const std::string& path) {
    return CdTrackMark(path) != std::string::npos;
}
