// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Every string of the program holds Windows-1252 bytes, so that widths and
// comparisons count what the files on disk hold. These convert at the edges:
// file names handed to the OS and text handed to widgets.
namespace cp1252 {

std::string ToUtf8(std::string_view text);

// Characters that Windows-1252 cannot hold become '?'.
std::string FromUtf8(const std::string& utf8);

// The text in Windows-1252 only when every character has a byte there, so
// that it turns back into the same UTF-8; nothing for any other text, a
// malformed one included.
std::optional<std::string> FromUtf8Exactly(const std::string& utf8);

// The Unicode code point of a Windows-1252 byte; always within the BMP.
char32_t CodePointOf(unsigned char byte);

// The Windows-1252 byte of a Unicode code point, or -1 when it has none.
int ByteOf(char32_t codePoint);

// Whether text reads as UTF-8 throughout (plain ASCII does too).
bool IsUtf8(const std::string& text);

}  // namespace cp1252
