// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/OwnLists.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "data/Globals.h"
#include "data/InstallPath.h"
#include "data/ListFile.h"
#include "platform/file/CStdioFile.h"
#include "platform/file/FileSystem.h"
#include "platform/file/PendingFile.h"

namespace {

// Writes the lines that writeLines gives to the catalogue, after what it
// holds when append is set. The old catalogue stays whole until the new one
// is complete; a failure is shown to the user and gives false.
bool WriteCatalog(bool append, const std::function<void(CStdioFile&)>& writeLines) {
    CStdioFile catalog;
    CFileException error;
    const unsigned flags = CStdioFile::modeCreate | CStdioFile::modeWrite | CStdioFile::typeText |
                           (append ? CStdioFile::modeNoTruncate : 0u);
    if (!catalog.Open(JoinPath(g_strInstallDir, kCatalogName), flags, &error)) {
        ReportFileError(error);
        return false;
    }
    try {
        writeLines(catalog);
        catalog.Close();
    } catch (const CFileException& failed) {
        ReportFileError(failed);
        return false;
    }
    return true;
}

}  // namespace

bool CreateOwnList(const std::string& file, const std::string& name, CStockDataList& catalog) {
    const std::string path = JoinPath(g_strInstallDir, file);
    CFileException error;
    const bool made = MakePendingFile(path, error);
    if (!made) {
        ReportFileError(error);
    }
    // A list that the catalogue does not hold is no list at all: its file
    // comes into place only once the line is there.
    const bool written = WriteCatalog(
        true, [&](CStdioFile& lines) { lines.WriteString(ListLine(file, name, "0")); });
    if (made) {
        SettleFile(path, written);
    }
    if (written) {
        catalog.AddEntry(CStockData(file, 0, name));
    }
    return written;
}

bool KeepOwnLists(const std::vector<bool>& kept, CStockDataList& catalog) {
    std::vector<std::string> dropped;
    size_t index = 0;
    for (const CStockData& entry : catalog) {
        if (!kept[index++]) {
            dropped.emplace_back(entry.m_strFile);
        }
    }
    // A file that a kept entry names stays. Only the few files of the lists
    // that go are looked for, so each kept entry costs a comparison or two.
    std::vector<bool> shared(dropped.size(), false);
    index = 0;
    for (const CStockData& entry : catalog) {
        if (kept[index++]) {
            for (size_t file = 0; file < dropped.size(); ++file) {
                shared[file] = shared[file] || dropped[file] == entry.m_strFile;
            }
        }
    }
    // The files of the lists that go are set aside first and removed once
    // the whole new catalogue is in place: a failure on the way never leaves
    // the catalogue short, nor a list without its file.
    std::vector<std::string> aside;
    for (size_t file = 0; file < dropped.size(); ++file) {
        const std::optional<std::string> path = InstallFilePath(dropped[file]);
        if (!path || shared[file]) {
            continue;
        }
        CFileException error;
        if (SetFileAside(*path, error)) {
            aside.push_back(*path);
        } else {
            ReportFileError(error);
        }
    }
    // The entries kept are what the new catalogue file holds, line for line.
    const bool written = WriteCatalog(false, [&](CStdioFile& lines) {
        size_t entry = 0;
        for (const CStockData& list : catalog) {
            if (kept[entry++]) {
                lines.WriteString(ListLine(list.m_strFile, list.m_strName, "0"));
            }
        }
    });
    for (const std::string& path : aside) {
        SettleFile(path, !written);
    }
    if (written) {
        CStockDataList left;
        index = 0;
        for (const CStockData& entry : catalog) {
            if (kept[index++]) {
                left.AddEntry(CStockData(entry.m_strFile, 0, entry.m_strName));
            }
        }
        catalog = std::move(left);
    }
    return written;
}
