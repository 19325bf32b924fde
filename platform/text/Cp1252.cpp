// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/Cp1252.h"

#include <array>

namespace cp1252 {
namespace {

// 0x80..0x9F are the only bytes that differ from Latin-1. The five bytes that
// the code page leaves undefined map to the C1 controls of the same value, so
// every byte survives a round trip.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads one code point at text[i] and advances i; a malformed sequence gives
// U+FFFD for its first byte.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    int more = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        more = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        cp = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    const size_t start = i;
    for (int k = 0; k < more; ++k) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            i = start;
            return 0xFFFD;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}

// The Windows-1252 bytes of utf8, with each character that has none put as
// missing, or nothing when missing is none. The output is never longer than
// the UTF-8, and each ASCII byte goes over as it is: a folder of thousands
// of files has each of their names turned.
std::optional<std::string> Convert(std::string_view utf8, std::optional<char> missing) {
    std::string out(utf8.size(), '\0');
    char* next = out.data();
    for (size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            *next++ = utf8[i++];
            continue;
        }
        // A malformed sequence reads as U+FFFD, which has no byte either.
        const int byte = ByteOf(NextCodePoint(utf8, i));
        if (byte >= 0) {
            *next++ = static_cast<char>(byte);
        } else if (missing) {
            *next++ = *missing;
        } else {
            return std::nullopt;
        }
    }
    out.resize(static_cast<size_t>(next - out.data()));
    return out;
}

}  // namespace

char32_t CodePointOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControls[byte - 0x80];
    }
    return byte;
}

std::string ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
    }
    return out;
}

int ByteOf(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<int>(codePoint);
    }
    for (size_t k = 0; k < kHighControls.size(); ++k) {
        if (kHighControls[k] == codePoint) {
            return static_cast<int>(0x80 + k);
        }
    }
    return -1;
}

bool IsUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        if (NextCodePoint(text, i) == 0xFFFD && text.compare(start, 3, "\xEF\xBF\xBD") != 0) {
            return false;
        }
    }
    return true;
}

std::string FromUtf8(const std::string& utf8) { return *Convert(utf8, '?'); }

std::optional<std::string> FromUtf8Exactly(const std::string& utf8) {
    return Convert(utf8, std::nullopt);
}

}  // namespace cp1252
