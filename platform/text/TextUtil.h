#pragma once

#include <cstdint>
#include <string>

// The few string routines of the old run-time library that the program's
// rules are written in.

// White space here is what CString trimming removes: space, tab, CR, LF,
// vertical tab and form feed.
std::string Trim(const std::string& text);
std::string TrimLeft(const std::string& text);
std::string TrimRight(const std::string& text);

// Byte-wise, case-sensitive comparison of single-byte text: 0 when equal.
int _mbscmp(const std::string& a, const std::string& b);

// An optional sign and the digits after it; anything else ends the number,
// text without a leading number gives 0, and overflow saturates.
int32_t TextToInt(const std::string& text);
