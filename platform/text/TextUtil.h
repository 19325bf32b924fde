// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The few string routines that the program's rules are written in: trimming,
// byte-wise comparison and lenient number parsing of single-byte text.

// White space here is what CString trimming removes: space, tab, CR, LF,
// vertical tab and form feed.
std::string_view Trim(std::string_view text);

// A control character of the code page: C0, DEL, and the five bytes that
// Windows-1252 leaves undefined, which stand for C1 controls. No name and no
// line of a list may hold one.
bool IsControlCharacter(unsigned char byte);
bool HasControlCharacter(std::string_view text);

// Byte-wise, case-sensitive comparison of single-byte text: 0 when equal.
int _mbscmp(std::string_view a, std::string_view b);

// An optional sign and the digits after it; anything else ends the number,
// text without a leading number gives 0, and overflow saturates.
int32_t TextToInt(std::string_view text);
