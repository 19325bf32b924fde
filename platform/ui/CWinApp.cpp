// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/CWinApp.h"

#include "platform/msgbox/QtMessageBox.h"
#include "platform/ui/AccessibleChoice.h"
#include "platform/ui/AccessibleEdit.h"
#include "platform/ui/MenuKey.h"

namespace {

CWinApp* g_pApp = nullptr;

}  // namespace

CWinApp::CWinApp() { g_pApp = this; }

CWinApp::~CWinApp() { g_pApp = nullptr; }

int CWinApp::Run() {
    SetMessageBoxAnswerer(QtMessageBox);
    ReadEveryEditWhole();
    ReadEveryChoiceByItsText();
    OpenMenusWithShiftF10();
    InitInstance();
    return 0;
}

CDialog* AfxGetMainWnd() { return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr; }
