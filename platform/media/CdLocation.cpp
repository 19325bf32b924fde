// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/media/CdLocation.h"

#include <cdio/cdio.h>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include "platform/file/FileSystem.h"

namespace {

bool EndsWithCue(const std::string& name) {
    if (name.size() < 4) {
        return false;
    }
    std::string extension = name.substr(name.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return extension == ".cue";
}

// The first cue sheet of the folder by name; "" when it has none.
std::string CueSheetIn(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return std::string();
    }
    std::string first;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (EndsWithCue(name) && (first.empty() || name < first)) {
            first = name;
        }
    }
    ::closedir(dir);
    if (first.empty()) {
        return first;
    }
    std::string sheet = folder;
    sheet += '/';
    sheet += first;
    return sheet;
}

// A cue sheet that the CD library can read without waiting: a regular file
// that names only regular files as its data, as a pipe would hold the
// reader for ever.
bool IsReadableImage(const std::string& sheet) {
    if (!IsRegularFile(sheet)) {
        return false;
    }
    const std::string folder = FolderOf(sheet);
    std::ifstream in(sheet);
    for (std::string line; std::getline(in, line);) {
        const size_t keyword = line.find_first_not_of(" \t");
        if (keyword == std::string::npos || line.compare(keyword, 5, "FILE ") != 0) {
            continue;
        }
        const size_t start = line.find_first_not_of(" \t", keyword + 5);
        if (start == std::string::npos) {
            return false;
        }
        const bool quoted = line[start] == '"';
        const size_t first = quoted ? start + 1 : start;
        const size_t end = line.find_first_of(quoted ? "\"" : " \t\r", first);
        const std::string name = line.substr(first, end - first);
        if (!IsRegularFile(name.starts_with('/') ? name : folder + name)) {
            return false;
        }
    }
    return true;
}

std::string DefaultDrive() {
    char* device = cdio_get_default_device(nullptr);
    const std::string name = device != nullptr ? device : "";
    std::free(device);
    return name;
}

// The folder of a path as the OS names it, without the closing "/", so that
// a device file used as a folder is named as itself.
std::string FolderName(const std::string& path) {
    const std::string folder = FolderOf(path);
    if (folder.empty()) {
        return ".";
    }
    const size_t last = folder.find_last_not_of('/');
    return last == std::string::npos ? "/" : folder.substr(0, last + 1);
}

}  // namespace

std::string CdLocationOf(const std::string& path) {
    const std::string folder = FolderName(path);
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0 && S_ISBLK(info.st_mode)) {
        return folder;
    }
    const std::string cueSheet = CueSheetIn(folder);
    if (cueSheet.empty()) {
        return DefaultDrive();
    }
    return IsReadableImage(cueSheet) ? cueSheet : std::string();
}
