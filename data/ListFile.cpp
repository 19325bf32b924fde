// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/ListFile.h"

#include <string_view>
#include <utility>

#include "platform/file/CStdioFile.h"
#include "platform/text/TextUtil.h"

namespace {

constexpr size_t kFieldWidth = 30;

// A field and the blanks up to 30 bytes; a longer field is never cut.
void AppendPadded(std::string& line, const std::string& field) {
    line += field;
    if (field.size() < kFieldWidth) {
        line.append(kFieldWidth - field.size(), ' ');
    }
}

// An entry for a line of the form "file # name @ flag"; false for a comment,
// an empty line or a line that does not fit the layout.
bool ParseListLine(std::string_view line, CStockData& entry) {
    if (line.empty() || line.find('%') != std::string_view::npos) {
        return false;
    }
    const size_t hash = line.find('#');
    if (hash == std::string_view::npos) {
        return false;
    }
    const size_t at = line.find('@', hash + 1);
    if (at == std::string_view::npos) {
        return false;
    }
    // The flag follows the first "@" of the whole line, which is the one that
    // ends the name unless the file field holds one of its own.
    entry.m_strFile = Trim(line.substr(0, hash));
    entry.m_strName = Trim(line.substr(hash + 1, at - hash - 1));
    entry.m_nForgotten = TextToInt(Trim(line.substr(line.find('@') + 1)));
    return true;
}

}  // namespace

std::string ListLine(const std::string& file, const std::string& name,
                     const std::string& flagText) {
    std::string line;
    line.reserve(2 * kFieldWidth + 8 + file.size() + name.size() + flagText.size());
    AppendPadded(line, file);
    line += "#   ";
    AppendPadded(line, name);
    line += '@';
    line += flagText;
    line += '\n';
    return line;
}

bool ReadListFile(std::string path, CStockDataList* list) {
    CStdioFile file;
    if (!file.Open(path, CStdioFile::modeRead | CStdioFile::typeText)) {
        return false;
    }
    ReadListLines(file, list);
    file.Close();
    return true;
}

void ReadListLines(LineReader& lines, CStockDataList* list) {
    std::string line;
    CStockData entry;
    while (lines.ReadString(line)) {
        if (ParseListLine(line, entry)) {
            list->AddEntry(std::move(entry));
        }
    }
}

bool WriteListFile(std::string path, CStockDataList* list) {
    CStdioFile file;
    if (!CreateTextFile(file, path)) {
        return false;
    }
    for (const CStockData& entry : *list) {
        file.WriteString(ListLine(entry.m_strFile, entry.m_strName, entry.GetForgottenText()));
    }
    file.Close();
    return true;
}
