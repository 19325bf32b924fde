// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file/LineReader.h"

// The data files that the lines of a disc image's cue sheet name, as they
// stand in its FILE lines, in their order: a name in double quotes, or up to
// the first blank. None when a FILE line names nothing.
std::optional<std::vector<std::string>> CueSheetDataFiles(LineReader& lines);
