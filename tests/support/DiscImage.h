// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// A disc image "levy.bin" in the folder, of tracks that are so many frames
// long, and the cue sheet "levy.cue" that names it: 16-bit stereo samples at
// 44.1 kHz, 588 to a frame, track n a tone of n times 220 Hz.
void WriteDisc(const std::string& folder, const std::vector<int>& trackFrames);
