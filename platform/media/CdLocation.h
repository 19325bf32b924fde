// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The CD that a track's path names by its folder: a drive's device file used
// as the folder, a folder that holds a disc image (its first cue sheet by
// name, when the sheet and the files it names are regular files), or else
// the system's default drive. The result is a name for the OS; "" for a
// folder whose cue sheet cannot be read without waiting.
std::string CdLocationOf(const std::string& path);
