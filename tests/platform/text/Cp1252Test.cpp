// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/text/Cp1252.h"

TEST(Cp1252, EveryByteSurvivesTheRoundTripThroughUtf8) {
    std::string all;
    for (int byte = 1; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    EXPECT_EQ(cp1252::FromUtf8(cp1252::ToUtf8(all)), all);
}

TEST(Cp1252, FinnishLettersAndTheEuroSign) {
    EXPECT_EQ(cp1252::ToUtf8("K\xE4"
                             "ki \xF6"
                             "\xC4\x80"),
              "Käki öÄ€");
    EXPECT_EQ(cp1252::FromUtf8("Västäräkki €"), "V\xE4st\xE4r\xE4kki \x80");
}

TEST(Cp1252, WhatItCannotHoldBecomesAQuestionMark) {
    EXPECT_EQ(cp1252::FromUtf8("a\u0416b\U0001F426c"), "a?b?c");
    EXPECT_EQ(cp1252::FromUtf8("broken \xC3"), "broken ?");
    EXPECT_EQ(cp1252::ByteOf(U'\u0416'), -1);
    EXPECT_EQ(cp1252::ByteOf(U'\u20AC'), 0x80);
}

TEST(Cp1252, ExactlyOnlyWhenEveryCharacterHasItsByte) {
    EXPECT_EQ(cp1252::FromUtf8Exactly("Västäräkki €"), "V\xE4st\xE4r\xE4kki \x80");
    EXPECT_EQ(cp1252::FromUtf8Exactly(""), "");
    for (const std::string text : {"a\u0416b", "\U0001F426", "broken \xC3", "\xC3(", "\uFFFD"}) {
        EXPECT_EQ(cp1252::FromUtf8Exactly(text), std::nullopt) << text;
    }
}
