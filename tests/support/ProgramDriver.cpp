// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ProgramDriver.h"

#include "app/CTirlittiApp.h"
#include "app/CTirlittiDlg.h"
#include "platform/file/FileSystem.h"
#include "res/Resource.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/TempHome.h"

void OpenMainWindow(CTirlittiDlg& main, const TempHome& home, FakeMedia& media,
                    const std::string& birds) {
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", birds);
    theApp.m_pMainWnd = &main;
    main.Create();
    for (const CStockData& bird : main.m_listAllBirds) {
        media.AddFile(JoinPath(home.StartFolder(), bird.File()), 3000);
    }
    ProcessEvents();
}

void AnswerQuiz(QWidget* quiz, const std::string& typed) {
    CWnd answer;
    answer.Attach(ControlOf(quiz, IDC_ANSWER));
    answer.SetWindowText(typed);
    ControlOf(quiz, IDC_ANSWER)->setFocus();
    PressKey(quiz, Qt::Key_Return);
}
