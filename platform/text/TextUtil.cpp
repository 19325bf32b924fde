#include "platform/text/TextUtil.h"

#include <algorithm>
#include <limits>

namespace {

constexpr const char* kWhiteSpace = " \t\r\n\v\f";

}  // namespace

std::string TrimLeft(const std::string& text) {
    const size_t first = text.find_first_not_of(kWhiteSpace);
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string TrimRight(const std::string& text) {
    const size_t last = text.find_last_not_of(kWhiteSpace);
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string Trim(const std::string& text) { return TrimRight(TrimLeft(text)); }

int _mbscmp(const std::string& a, const std::string& b) {
    // std::string compares through char_traits<char>, which orders bytes as
    // unsigned, as the multibyte comparison does.
    return a.compare(b);
}

int32_t TextToInt(const std::string& text) {
    size_t i = text.find_first_not_of(kWhiteSpace);
    if (i == std::string::npos) {
        return 0;
    }
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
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
