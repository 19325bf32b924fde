// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/text/TextUtil.h"

TEST(Trim, RemovesEveryKindOfWhiteSpaceAtBothEndsOnly) {
    EXPECT_EQ(Trim(" \t\r\n\v\fTali tiainen \t\r\n\v\f"), "Tali tiainen");
    EXPECT_EQ(Trim("   "), "");
    // Padding as list lines have it, longer than one step over blanks, with
    // other white space among it and blanks inside the text kept.
    EXPECT_EQ(Trim("Peippo" + std::string(24, ' ')), "Peippo");
    EXPECT_EQ(Trim("Peippo" + std::string(8, ' ') + "\t" + std::string(9, ' ')), "Peippo");
    EXPECT_EQ(Trim("Iso" + std::string(8, ' ') + "kirjava"), "Iso        kirjava");
    EXPECT_EQ(Trim(std::string(17, ' ')), "");
}

TEST(TextToInt, ReadsLikeAtoi) {
    const std::pair<const char*, int32_t> cases[] = {
        {"", 0},
        {"1", 1},
        {"1 ", 1},
        {"-7", -7},
        {"+3", 3},
        {"12abc", 12},
        {"abc", 0},
        {"- 1", 0},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(TextToInt(text), value) << '"' << text << '"';
    }
}
