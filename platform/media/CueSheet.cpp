// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/media/CueSheet.h"

#include <string_view>

std::optional<std::vector<std::string>> CueSheetDataFiles(LineReader& lines) {
    std::vector<std::string> files;
    for (std::string text; lines.ReadString(text);) {
        const std::string_view line = text;
        const size_t keyword = line.find_first_not_of(" \t");
        if (keyword == std::string_view::npos || line.compare(keyword, 5, "FILE ") != 0) {
            continue;
        }
        const size_t start = line.find_first_not_of(" \t", keyword + 5);
        if (start == std::string_view::npos) {
            return std::nullopt;
        }
        const bool quoted = line[start] == '"';
        const size_t first = quoted ? start + 1 : start;
        const size_t end = line.find_first_of(quoted ? "\"" : " \t\r", first);
        files.emplace_back(line.substr(first, end == std::string_view::npos ? end : end - first));
    }
    return files;
}
