// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CTirlittiApp.h"

#include <memory>

#include "app/CTirlittiDlg.h"
#include "res/ProgramResources.h"

CTirlittiApp theApp;

bool CTirlittiApp::InitInstance() {
    RegisterProgramResources();
    auto mainWindow = std::make_unique<CTirlittiDlg>();
    m_pMainWnd = mainWindow.get();
    mainWindow->DoModal();
    mainWindow.reset();
    m_pMainWnd = nullptr;
    return false;
}
