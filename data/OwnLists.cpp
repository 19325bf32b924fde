// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/OwnLists.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

// The files of the entries that kept does not mark, but never a file that a
// kept entry names too. Only the few files of the lists that go are looked
// for, so each kept entry costs a comparison or two.
std::vector<std::string> DroppedFiles(const std::vector<bool>& kept,
                                      const CStockDataList& catalog) {
    // Views of the catalogue's texts, which stay while it is not changed.
    std::vector<std::string_view> dropped;
    size_t index = 0;
    for (const CStockData& entry : catalog) {
        if (!kept[index++]) {
            dropped.push_back(entry.File());
        }
    }
    index = 0;
    for (const CStockData& entry : catalog) {
        if (kept[index++] && !dropped.empty()) {
            std::erase(dropped, entry.File());
        }
    }
    return {dropped.begin(), dropped.end()};
}

// Sets the files aside to wait, and gives their paths; a file that cannot
// be set aside is reported, and its list goes all the same.
std::vector<std::string> SetDroppedFilesAside(const std::vector<std::string>& dropped) {
    std::vector<std::string> aside;
    for (const std::string& file : dropped) {
        const std::optional<std::string> path = InstallFilePath(file);
        if (!path) {
            continue;
        }
        CFileException error;
        if (SetFileAside(*path, error)) {
            aside.push_back(*path);
        } else {
            ReportFileError(error);
        }
    }
    return aside;
}

// The entries that kept marks, as the new catalogue file holds them.
CStockDataList KeptEntries(const std::vector<bool>& kept, const CStockDataList& catalog) {
    CStockDataList left;
    left.Reserve(static_cast<size_t>(catalog.GetCount()), catalog.TextBytes());
    size_t index = 0;
    for (const CStockData& entry : catalog) {
        if (kept[index++]) {
            left.AddEntry(CStockData(entry.File(), 0, entry.Name()));
        }
    }
    return left;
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
    // The files of the lists that go are set aside first and removed once
    // the whole new catalogue is in place: a failure on the way never leaves
    // the catalogue short, nor a list without its file.
    const std::vector<std::string> aside = SetDroppedFilesAside(DroppedFiles(kept, catalog));
    CStockDataList left = KeptEntries(kept, catalog);
    const bool written =
        WriteCatalog(false, [&](CStdioFile& lines) { WriteListLines(lines, left, 0); });
    for (const std::string& path : aside) {
        SettleFile(path, !written);
    }
    if (written) {
        catalog = std::move(left);
    }
    return written;
}
