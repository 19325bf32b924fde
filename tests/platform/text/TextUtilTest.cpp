#include <gtest/gtest.h>

#include "platform/text/TextUtil.h"

TEST(Trim, RemovesEveryKindOfWhiteSpaceAtBothEndsOnly) {
    EXPECT_EQ(Trim(" \t\r\n\v\fTali tiainen \t\r\n\v\f"), "Tali tiainen");
    EXPECT_EQ(Trim("   "), "");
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
