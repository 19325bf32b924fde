// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TestResources.h"

#include <utility>

#include "platform/msgbox/MessageBox.h"

TestResources::TestResources(std::vector<DialogTemplate> templates)
    : m_templates(std::move(templates)) {
    ResourceTable table;
    table.findTemplate = [this](int id) -> const DialogTemplate* {
        for (const DialogTemplate& dialog : m_templates) {
            if (dialog.id == id) {
                return &dialog;
            }
        }
        return nullptr;
    };
    table.messageBox = {"Title", "Yes", "No", "OK"};
    m_previous = RegisterResources(std::move(table));
}

TestResources::~TestResources() { RegisterResources(std::move(m_previous)); }

DialogTemplate PlainDialog() {
    return {
        kPlainDialogId,
        "Plain",
        100,
        40,
        8,
        true,
        {{ControlKind::pushButton, IDOK, "OK", 40, 20, 50, 14, styleDefaultButton | styleTabStop}}};
}
