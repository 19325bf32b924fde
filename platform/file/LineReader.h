// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// Splits text that arrives in pieces of any size into lines: a line ends at
// LF, a CR just before the LF is dropped, and a last line without LF counts
// too. The pieces come from where the text lies: a file, or bytes in memory.
class LineReader {
public:
    virtual ~LineReader() = default;

    // The next line without its line end; false at the end of the text.
    bool ReadString(std::string& line);
    // The same line as a view, which lasts until the next line is read.
    bool ReadLine(std::string_view& line);

protected:
    // Up to size further bytes of the text into data; 0 at its end.
    virtual size_t ReadBytes(char* data, size_t size) = 0;

    // Forgets what was read, for a text that starts anew.
    void RestartLines();

private:
    // Bytes from m_nBufferPos to m_nBufferEnd are read from the text, not yet given.
    std::unique_ptr<char[]> m_buffer;
    size_t m_nBufferSize = 0;
    size_t m_nBufferPos = 0;
    size_t m_nBufferEnd = 0;
    bool m_bEndOfText = false;
    std::string m_carried;  // the start of a line that goes on past the buffer
};
