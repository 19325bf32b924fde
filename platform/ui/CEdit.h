// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/CWnd.h"

class CEdit : public CWnd {
public:
    // Refuses typing beyond length characters; text already longer stays.
    void LimitText(int length);
};
