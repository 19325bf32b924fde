// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/DiscImage.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>

#include "tests/support/TempHome.h"

void WriteDisc(const std::string& folder, const std::vector<int>& trackFrames) {
    std::ofstream image(folder + "levy.bin", std::ios::binary);
    std::string sheet = "FILE \"levy.bin\" BINARY\n";
    int start = 0;
    for (size_t track = 0; track < trackFrames.size(); ++track) {
        char entry[128];
        std::snprintf(entry, sizeof entry, "  TRACK %02zu AUDIO\n    INDEX 01 %02d:%02d:%02d\n",
                      track + 1, start / (60 * 75), start / 75 % 60, start % 75);
        sheet += entry;
        for (int sample = 0; sample < trackFrames[track] * 588; ++sample) {
            const auto value = static_cast<int16_t>(
                8000 * std::sin(2 * std::numbers::pi * 220.0 * static_cast<double>(track + 1) *
                                sample / 44100));
            for (int channel = 0; channel < 2; ++channel) {
                image.put(static_cast<char>(value & 0xFF));
                image.put(static_cast<char>(value >> 8 & 0xFF));
            }
        }
        start += trackFrames[track];
    }
    TempHome::WriteFile(folder + "levy.cue", sheet);
}
