// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/CWinApp.h"

class CTirlittiApp : public CWinApp {
public:
    // Runs the main window; the program ends when it closes.
    bool InitInstance() override;
};

extern CTirlittiApp theApp;
