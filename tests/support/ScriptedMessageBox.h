// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/msgbox/MessageBox.h"

// Stands in for the message box while it lives: records every text shown and
// answers from a script (IDOK for OK boxes, the next scripted answer for
// questions; IDNO when the script has run out).
class ScriptedMessageBox {
public:
    struct Shown {
        std::string text;
        unsigned type;
    };

    ScriptedMessageBox();
    ~ScriptedMessageBox();

    void Answer(int answer) { m_answers.push_back(answer); }
    const std::vector<Shown>& All() const { return m_shown; }
    std::vector<std::string> Texts() const;

private:
    std::deque<int> m_answers;
    std::vector<Shown> m_shown;
    MessageBoxAnswerer m_previous;
};
