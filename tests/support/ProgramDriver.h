// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <string>

class CTirlittiDlg;
class FakeMedia;
class TempHome;

// Drives the program's own windows from inside a test.

// Opens the main window as the program does, on a first start from the
// home's start folder with birds as its "linnut1.txt"; every bird's song can
// play, for three seconds.
void OpenMainWindow(CTirlittiDlg& main, const TempHome& home, FakeMedia& media,
                    const std::string& birds);

// Types the answer into the open quiz and presses Enter.
void AnswerQuiz(QWidget* quiz, const std::string& typed);
