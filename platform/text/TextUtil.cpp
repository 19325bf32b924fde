// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/TextUtil.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

// Every line of a list pads its fields with blanks up to 30 bytes, so a
// start trims many blanks: the padding goes eight blanks at a time.
std::string_view Trim(std::string_view text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && IsWhiteSpace(*begin)) {
        ++begin;
    }
    constexpr uint64_t kEightBlanks = 0x2020202020202020;
    uint64_t last8 = 0;
    while (end - begin >= 8 && (std::memcpy(&last8, end - 8, 8), last8 == kEightBlanks)) {
        end -= 8;
    }
    while (end != begin && IsWhiteSpace(end[-1])) {
        --end;
    }
    return {begin, static_cast<size_t>(end - begin)};
}

bool IsControlCharacter(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F ||
           byte == 0x90 || byte == 0x9D;
}

bool HasControlCharacter(std::string_view text) {
    return std::ranges::any_of(
        text, [](char c) { return IsControlCharacter(static_cast<unsigned char>(c)); });
}

int _mbscmp(std::string_view a, std::string_view b) {
    // Strings compare through char_traits<char>, which orders bytes as
    // unsigned, as the multibyte comparison does.
    return a.compare(b);
}

int32_t TextToInt(std::string_view text) {
    text = Trim(text);
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min(value * 10 + (text[i] - '0'), kLimit);
    }
    if (negative) {
        return static_cast<int32_t>(-value);
    }
    return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}
