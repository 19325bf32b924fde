// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ToneWav.h"

#include <cmath>
#include <cstdint>
#include <numbers>

std::string ToneWav(int rate, int channels, double seconds, double hz, double amplitude) {
    const auto frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
    std::string wav;
    const auto put = [&wav](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            wav += static_cast<char>(value >> (8 * i) & 0xFF);
        }
    };
    wav += "RIFF";
    put(36 + dataBytes, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(static_cast<uint32_t>(channels), 2);
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate * channels * 2), 4);
    put(static_cast<uint32_t>(channels * 2), 2);
    put(16, 2);
    wav += "data";
    put(dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2 * std::numbers::pi * hz * i / rate);
        const auto sample = static_cast<int16_t>(std::lround(value * 32767));
        for (int channel = 0; channel < channels; ++channel) {
            put(static_cast<uint16_t>(sample), 2);
        }
    }
    return wav;
}
