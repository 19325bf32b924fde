// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/CWnd.h"

class CButton : public CWnd {};
