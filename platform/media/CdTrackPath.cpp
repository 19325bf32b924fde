// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/media/CdTrackPath.h"

#include "platform/file/FileSystem.h"

size_t CdTrackMark(const std::string& path) { return path.find(".cda", FolderOf(path).size()); }
