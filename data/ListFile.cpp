// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/ListFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/file/CStdioFile.h"
#include "platform/file/FileSystem.h"
#include "platform/text/TextUtil.h"
#include "platform/thread/Beside.h"

namespace {

constexpr size_t kFieldWidth = 30;
// The shortest line the program writes: two padded fields, the separators,
// a one-digit flag and CR LF. A file's length then tells how many entries
// it holds at most, unless it was written by hand.
constexpr size_t kShortestWrittenLine = 2 * kFieldWidth + 4 + 1 + 1 + 2;
// Room made at once for no more entries than this, whatever a file's length.
constexpr uint64_t kMostEntriesAtOnce = 1 << 20;
// The lines of a long list gathered before they go to the file, and the room
// beyond it for the line that fills it (a longer one makes room of its own).
// On a journalled disk every write that makes a file longer costs a journal
// entry, which can wait for the commit of a sync under way; pieces of a
// mebibyte make that a dozen times for the longest lists instead of hundreds.
constexpr size_t kWrittenPiece = 1024 * 1024;
constexpr size_t kRoomForALine = 256;
// A list file read ahead is read at once up to this length, about a
// thousand birds: their reading takes less than starting a thread does.
constexpr uint64_t kReadAtOnceLength = 64 * 1024;

// A field and the blanks up to 30 bytes put at at; a longer field is never
// cut. The end of what was put.
char* PutPadded(char* at, std::string_view field) {
    at = std::copy(field.begin(), field.end(), at);
    if (field.size() >= kFieldWidth) {
        return at;
    }
    std::memset(at, ' ', kFieldWidth - field.size());
    return at + (kFieldWidth - field.size());
}

// The entry of a line of the form "file # name @ flag" added to list;
// nothing for a comment, an empty line or a line that does not fit the
// layout. The list keeps its own copies of the fields, taken straight from
// the line.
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
    list.AddEntry(CStockData(Trim(line.substr(0, hash)), TextToInt(line.substr(flag + 1)),
                             Trim(line.substr(hash + 1, at - hash - 1))));
}

constexpr std::string_view kSeparator = "#   ";
// The most a flag's decimal text takes: a sign and ten digits.
constexpr size_t kLongestFlag = 11;

// The room that the line of ListLine with these fields takes at most, with
// a flag of up to kLongestFlag bytes and a line end of two.
size_t MostLineLength(std::string_view file, std::string_view name) {
    return std::max(file.size(), kFieldWidth) + kSeparator.size() +
           std::max(name.size(), kFieldWidth) + 1 + kLongestFlag + 2;
}

// The line of ListLine put at at, up to the flag's text; the end of what was put.
char* PutFields(char* at, std::string_view file, std::string_view name) {
    at = PutPadded(at, file);
    at = std::copy(kSeparator.begin(), kSeparator.end(), at);
    at = PutPadded(at, name);
    *at++ = '@';
    return at;
}

// An entry's line with CR LF at at, its flag in decimal, as GetForgottenText
// gives it; the end of what was put.
char* PutEntryLine(char* at, const CStockData& entry) {
    at = PutFields(at, entry.File(), entry.Name());
    at = std::to_chars(at, at + kLongestFlag, entry.Forgotten()).ptr;
    *at++ = '\r';
    *at++ = '\n';
    return at;
}

}  // namespace

void WriteListLines(CStdioFile& file, const CStockDataList& list, int first) {
    // A long list has many lines: they are put straight into a piece that
    // goes to the file once it is full, with the file's own line ends, which
    // spares their conversion. A short list's piece has room for its own
    // lines only, as every byte of a piece is touched when it is made.
    std::string piece(std::min(kWrittenPiece, static_cast<size_t>(list.GetCount() - first) *
                                                  kShortestWrittenLine) +
                          kRoomForALine,
                      '\0');
    size_t used = 0;
    for (int i = first; i < list.GetCount(); ++i) {
        const CStockData entry = list[i];
        const size_t most = MostLineLength(entry.File(), entry.Name());
        if (used + most > piece.size()) {
            piece.resize(used + most);
        }
        used = static_cast<size_t>(PutEntryLine(piece.data() + used, entry) - piece.data());
        if (used >= kWrittenPiece) {
            file.WriteBytes({piece.data(), used});
            used = 0;
        }
    }
    file.WriteBytes({piece.data(), used});
}

std::string ListLine(std::string_view file, std::string_view name, std::string_view flagText) {
    std::string line(MostLineLength(file, name) + flagText.size(), '\0');
    char* end = PutFields(line.data(), file, name);
    end = std::copy(flagText.begin(), flagText.end(), end);
    *end++ = '\n';
    line.resize(static_cast<size_t>(end - line.data()));
    return line;
}

bool ReadListFile(std::string path, CStockDataList* list) {
    CStdioFile file;
    if (!file.Open(path, CStdioFile::modeRead | CStdioFile::typeText)) {
        return false;
    }
    if (list->GetCount() == 0) {
        // The file's length bounds the length of its texts too.
        const uint64_t length =
            std::min(file.GetLength(), kMostEntriesAtOnce * kShortestWrittenLine);
        list->Reserve(static_cast<size_t>(length / kShortestWrittenLine),
                      static_cast<size_t>(length));
    }
    ReadListLines(file, list);
    file.Close();
    return true;
}

ListFileReadAhead::ListFileReadAhead(std::string path) : m_strPath(std::move(path)) {
    std::packaged_task<Reading()> reading([path = m_strPath] { return Read(path); });
    m_reading = reading.get_future();
    const std::optional<uint64_t> length = RegularFileLength(m_strPath);
    if (length && *length <= kReadAtOnceLength) {
        reading();
    } else {
        m_reader = StartBeside(std::move(reading));
    }
}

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
    std::string_view line;
    while (lines.ReadLine(line)) {
        AddListLine(line, *list);
    }
}

bool WriteListFile(std::string path, CStockDataList* list) {
    CStdioFile file;
    if (!CreateTextFile(file, path)) {
        return false;
    }
    WriteListLines(file, *list, 0);
    file.Close();
    return true;
}
