// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/CEdit.h"

#include "platform/ui/EditControl.h"

void CEdit::LimitText(int length) {
    if (auto* edit = dynamic_cast<EditControl*>(m_pWidget.data())) {
        edit->SetTextLimit(length);
    }
}
