// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CTirlittiApp.h"

#include <memory>

#include "app/CTirlittiDlg.h"
#include "data/Settings.h"
#include "res/ProgramResources.h"

CTirlittiApp theApp;

void CTirlittiApp::ReadAllBirdsAhead() { m_allBirdsAhead.emplace(::ReadAllBirdsAhead()); }

bool CTirlittiApp::InitInstance() {
    RegisterProgramResources();
    auto mainWindow = std::make_unique<CTirlittiDlg>(
        m_allBirdsAhead ? std::move(*m_allBirdsAhead) : ::ReadAllBirdsAhead());
    m_pMainWnd = mainWindow.get();
    mainWindow->DoModal();
    mainWindow.reset();
    m_pMainWnd = nullptr;
    return false;
}
