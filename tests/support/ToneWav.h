// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The bytes of a 16-bit PCM WAV file of a tone, the same on every channel.
std::string ToneWav(int rate, int channels, double seconds, double hz, double amplitude);
