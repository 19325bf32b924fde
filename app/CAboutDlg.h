// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/CDialog.h"
#include "res/Resource.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
};
