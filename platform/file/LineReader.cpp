// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file/LineReader.h"

#include <cstring>

namespace {

// The buffer starts small, for the many short lists, and grows with each
// read up to its full size.
constexpr size_t kFirstChunk = 4 * 1024;
constexpr size_t kChunk = 64 * 1024;

}  // namespace

bool LineReader::ReadString(std::string& line) {
    std::string_view view;
    const bool read = ReadLine(view);
    // Copied because the view points into storage that the next read reuses; at the end of the
    // text line becomes empty.
    line.assign(view);
    return read;
}

bool LineReader::ReadLine(std::string_view& line) {
    m_carried.clear();
    while (true) {
        const char* begin = m_buffer.get() + m_nBufferPos;
        const size_t left = m_nBufferEnd - m_nBufferPos;
        const auto* newline =
            left > 0 ? static_cast<const char*>(std::memchr(begin, '\n', left)) : nullptr;
        if (newline != nullptr) {
            m_nBufferPos += static_cast<size_t>(newline - begin) + 1;
            // Most lines lie whole in the buffer and are given where they lie.
            if (m_carried.empty()) {
                line = std::string_view(begin, static_cast<size_t>(newline - begin));
            } else {
                m_carried.append(begin, newline);
                line = m_carried;
            }
            // Checked only after the pieces are joined, so a CR that ended one piece is still
            // dropped when its LF opens the next: "ab\r" and "\n" give "ab".
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            return true;
        }
        if (left > 0) {
            m_carried.append(begin, left);
        }
        m_nBufferPos = m_nBufferEnd = 0;
        if (m_bEndOfText) {
            line = m_carried;
            // Text that ends in LF yields no extra empty line: "a\n" gives "a", then false.
            return !line.empty();
        }
        // The old buffer can go, since its unread rest is already in m_carried. Sizes run 4, 8,
        // 16, 32, 64 KiB, then stay.
        if (m_nBufferSize < kChunk) {
            m_nBufferSize = m_nBufferSize == 0 ? kFirstChunk : 2 * m_nBufferSize;
            m_buffer = std::make_unique_for_overwrite<char[]>(m_nBufferSize);
        }
        m_nBufferEnd = ReadBytes(m_buffer.get(), m_nBufferSize);
        // The loop runs once more after this, to hand out a last line without LF.
        m_bEndOfText = m_nBufferEnd == 0;
    }
}

void LineReader::RestartLines() {
    // The buffer keeps its grown size for the next text.
    m_nBufferPos = m_nBufferEnd = 0;
    m_bEndOfText = false;
}
