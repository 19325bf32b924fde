// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/QuizDriver.h"

#include "platform/text/Cp1252.h"

std::string BirdPlaying(const FakeMedia& media, const CStockDataList& birds) {
    for (auto call = media.Calls().rbegin(); call != media.Calls().rend(); ++call) {
        if (call->rfind("create ", 0) == 0) {
            const std::string file = call->substr(call->rfind('/') + 1);
            for (const CStockData& bird : birds) {
                if (cp1252::ToUtf8(bird.File()) == file) {
                    return std::string(bird.Name());
                }
            }
        }
    }
    return "";
}
