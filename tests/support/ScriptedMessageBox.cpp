// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ScriptedMessageBox.h"

ScriptedMessageBox::ScriptedMessageBox() {
    m_previous = SetMessageBoxAnswerer([this](const std::string& text, unsigned type) {
        m_shown.push_back({text, type});
        if (type != MB_YESNO) {
            return static_cast<int>(IDOK);
        }
        if (m_answers.empty()) {
            return static_cast<int>(IDNO);
        }
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

ScriptedMessageBox::~ScriptedMessageBox() { SetMessageBoxAnswerer(m_previous); }

std::vector<std::string> ScriptedMessageBox::Texts() const {
    std::vector<std::string> texts;
    for (const auto& shown : m_shown) {
        texts.push_back(shown.text);
    }
    return texts;
}
