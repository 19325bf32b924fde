// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/media/CdLocation.h"

#include <cdio/cdio.h>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/file/CStdioFile.h"
#include "platform/file/FileSystem.h"
#include "platform/media/CueSheet.h"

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
    CStdioFile file;
    if (!file.Open(sheet, CStdioFile::modeRead | CStdioFile::typeText)) {
        return false;
    }
    const std::optional<std::vector<std::string>> files = CueSheetDataFiles(file);
    file.Close();
    const std::string folder = FolderOf(sheet);
    return files && std::ranges::all_of(*files, [&folder](const std::string& name) {
               return IsRegularFile(name.starts_with('/') ? name : folder + name);
           });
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
