// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "platform/ui/Resources.h"

// Hands the platform a test's own templates (and plain message-box words)
// for as long as it lives, and puts back what was registered before.
class TestResources {
public:
    explicit TestResources(std::vector<DialogTemplate> templates);
    ~TestResources();
    TestResources(const TestResources&) = delete;
    TestResources& operator=(const TestResources&) = delete;

private:
    std::vector<DialogTemplate> m_templates;
    ResourceTable m_previous;
};

// A dialog with nothing but an OK button, for tests that need a window to
// own timers or hear notifications.
constexpr int kPlainDialogId = 1;
DialogTemplate PlainDialog();
