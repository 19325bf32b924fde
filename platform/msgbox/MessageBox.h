// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

enum MessageBoxType : unsigned { MB_OK = 0x0, MB_YESNO = 0x4 };
enum DialogResult : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Shows text (Windows-1252) with an OK button, or with Yes and No, and
// returns the button pressed.
int AfxMessageBox(const std::string& text, unsigned type = MB_OK);

// Who answers AfxMessageBox: the real message box in the program, a script in
// tests. The previous answerer is returned so that it can be put back.
using MessageBoxAnswerer = std::function<int(const std::string& text, unsigned type)>;
MessageBoxAnswerer SetMessageBoxAnswerer(MessageBoxAnswerer answerer);
