// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file/LineReader.h"

// Text in memory, handed to the line reader in pieces of sizes that a seed
// decides: mostly short ones, so that lines cross the ends of pieces
// everywhere, and now and then as much as the reader asks for. The readers
// are fuzzed at the speed of their parsing, without a file.
class MemoryText : public LineReader {
public:
    MemoryText(std::string_view text, uint32_t seed) : m_text(text), m_nState(seed) {}

protected:
    size_t ReadBytes(char* data, size_t size) override {
        m_nState = m_nState * 1103515245u + 12345u;
        const uint32_t draw = m_nState >> 16;
        const size_t piece = std::min({draw % 8 == 0 ? size : 1 + draw % 97, size, Left()});
        std::copy_n(m_text.begin() + static_cast<std::ptrdiff_t>(m_nPos), piece, data);
        m_nPos += piece;
        return piece;
    }

private:
    size_t Left() const { return m_text.size() - m_nPos; }

    std::string_view m_text;
    size_t m_nPos = 0;
    uint32_t m_nState;
};

// The lines of a text, split the plain way: at each LF, dropping a CR just
// before it; what follows the last LF is a line unless it is empty.
inline std::vector<std::string> PlainLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t newline = text.find('\n', start);
        if (newline == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        std::string_view line = text.substr(start, newline - start);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        start = newline + 1;
    }
    return lines;
}

// Splits fuzz input into the seed of the pieces (its first byte) and the text.
inline std::pair<uint32_t, std::string_view> SeedAndText(const uint8_t* data, size_t size) {
    if (size == 0) {
        return {0, {}};
    }
    return {data[0], std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)};
}
