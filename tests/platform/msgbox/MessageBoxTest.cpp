// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/msgbox/MessageBox.h"

namespace {

TEST(MessageBox, WithNoAnswererTheTextGoesToStandardErrorAndTheDefaultIsTaken) {
    const struct {
        unsigned type;
        int answer;
    } cases[] = {{MB_OK, IDOK}, {MB_YESNO, IDYES}};
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        const int answer = AfxMessageBox("Kev\xE4t.txt ei aukea", c.type);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Kev\u00e4t.txt ei aukea\n");
        EXPECT_EQ(answer, c.answer);
    }
}

}  // namespace
