// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/RecordingNames.h"

#include <algorithm>

#include "platform/file/FileSystem.h"

std::string NumberedName(const std::string& fileName, int n) {
    if (n == 1) {
        return fileName;
    }
    const size_t dot = fileName.rfind('.');
    const size_t stem = dot == std::string::npos ? fileName.size() : dot;
    return fileName.substr(0, stem) + "_" + std::to_string(n) + fileName.substr(stem);
}

RecordingNames::RecordingNames(const CStockDataList& listed, const SoundPlaces& places) {
    m_listed.reserve(static_cast<size_t>(listed.GetCount()));
    for (const CStockData& bird : listed) {
        m_listed.emplace(bird.File(), bird.Name());
    }
    // The recordings folder counts even before it is a sound folder: an
    // import cut short may have listed its birds already.
    for (const std::string& folder :
         {places.strFirst, places.strSecond, RecordingsFolderOf(places)}) {
        if (!folder.empty() &&
            std::find(m_folders.begin(), m_folders.end(), folder) == m_folders.end()) {
            m_folders.push_back(folder);
        }
    }
}

bool RecordingNames::InFolders(const std::string& fileName) const {
    return !PlayedPath(fileName).empty();
}

std::string RecordingNames::PlayedPath(const std::string& fileName) const {
    for (const std::string& folder : m_folders) {
        std::string path = JoinPath(folder, fileName);
        if (NameExists(path)) {
            return path;
        }
    }
    return {};
}

const std::string_view* RecordingNames::ListedBird(const std::string& source,
                                                   const std::string& fileName) const {
    // Numbered names are given in order, so the first name that is free
    // everywhere ends the ones an earlier import may have given this file.
    for (int n = 1;; ++n) {
        const std::string name = NumberedName(fileName, n);
        const auto listed = m_listed.find(name);
        const std::string played = PlayedPath(name);
        if (listed == m_listed.end() && played.empty()) {
            return nullptr;
        }
        if (listed != m_listed.end() && !played.empty() && SameContents(source, played)) {
            return &listed->second;
        }
    }
}

std::string RecordingNames::TakeFreeName(const std::string& fileName) {
    for (int n = 1;; ++n) {
        std::string name = NumberedName(fileName, n);
        if (!m_listed.contains(name) && !m_taken.contains(name) && !InFolders(name)) {
            m_taken.insert(name);
            return name;
        }
    }
}
