// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "data/ListFile.h"
#include "platform/ui/CWinApp.h"

class CTirlittiApp : public CWinApp {
public:
    // Begins reading the list of all birds, so that a long list is read while
    // the window system starts.
    void ReadAllBirdsAhead();
    // Runs the main window; the program ends when it closes.
    bool InitInstance() override;

private:
    std::optional<ListFileReadAhead> m_allBirdsAhead;
};

extern CTirlittiApp theApp;
