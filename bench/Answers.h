// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>

#include "platform/msgbox/MessageBox.h"
#include "platform/text/Cp1252.h"

// Every question is answered Yes without a word, so that a run measures the
// work and not the terminal; any other message (a file that cannot be
// written) says why on the terminal.
inline void AnswerQuestionsYes() {
    SetMessageBoxAnswerer([](const std::string& text, unsigned type) {
        if (type == MB_YESNO) {
            return static_cast<int>(IDYES);
        }
        std::fprintf(stderr, "%s\n", cp1252::ToUtf8(text).c_str());
        return static_cast<int>(IDOK);
    });
}
