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

// The entry of a line of the form "file # name @ flag" added to list;
// nothing for a comment, an empty line or a line that does not fit the
// layout. The entry's strings are made from the line at once, as a long
// list makes many.
void AddListLine(std::string_view line, CStockDataList& list) {
    if (line.empty() || line.find('%') != std::string_view::npos) {
        return;
    }
    const size_t hash = line.find('#');
    if (hash == std::string_view::npos) {
        return;
    }
    // The name ends at the first "@" after the "#"; the flag follows the
    // first "@" of the whole line, which is the same one unless the file
    // field holds one of its own.
    const size_t flag = line.find('@');
    const size_t at = flag > hash ? flag : line.find('@', hash + 1);
    if (at == std::string_view::npos) {
        return;
    }
    list.AddEntry(CStockData(std::string(Trim(line.substr(0, hash))),
                             TextToInt(line.substr(flag + 1)),
                             std::string(Trim(line.substr(hash + 1, at - hash - 1)))));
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

ListFileReadAhead::ListFileReadAhead(std::string path)
    : m_strPath(std::move(path)), m_reading(std::async(std::launch::async, Read, m_strPath)) {}

ListFileReadAhead::Reading ListFileReadAhead::Read(std::string path) {
    Reading reading;
    try {
        reading.opened = ReadListFile(std::move(path), &reading.list);
    } catch (...) {
        reading.fault = std::current_exception();
    }
    return reading;
}

bool ListFileReadAhead::Take(CStockDataList& list) {
    Reading reading = m_reading.get();
    list = std::move(reading.list);
    if (reading.fault) {
        std::rethrow_exception(reading.fault);
    }
    return reading.opened;
}

void ReadListLines(LineReader& lines, CStockDataList* list) {
    std::string line;
    while (lines.ReadString(line)) {
        AddListLine(line, *list);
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
