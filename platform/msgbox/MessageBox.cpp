// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/msgbox/MessageBox.h"

#include <cstdio>
#include <utility>

#include "platform/text/Cp1252.h"

namespace {

// Without a window system to ask (a program built on the rules and the files
// alone), the text still reaches the user, and the box's default button, its
// first, is the answer.
int AnswerOnStandardError(const std::string& text, unsigned type) {
    std::fprintf(stderr, "%s\n", cp1252::ToUtf8(text).c_str());
    return type == MB_YESNO ? IDYES : IDOK;
}

MessageBoxAnswerer& Answerer() {
    static MessageBoxAnswerer answerer = AnswerOnStandardError;
    return answerer;
}

}  // namespace

int AfxMessageBox(const std::string& text, unsigned type) { return Answerer()(text, type); }

MessageBoxAnswerer SetMessageBoxAnswerer(MessageBoxAnswerer answerer) {
    return std::exchange(Answerer(), std::move(answerer));
}
