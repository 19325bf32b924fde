// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <string>

#include "sonogram/Sonogram.h"

class SampleDecoder;

// What plays: a sound file, or a track of the CD that the path names.
struct SongSource {
    std::string strPath;
    // Counted from 1; 0 for a whole file.
    int nCdTrack = 0;
};

enum class SonogramOutcome { drawn, cannotDecode, fromDrive, stopped };

struct SonogramResult {
    SonogramOutcome outcome = SonogramOutcome::stopped;
    Sonogram sonogram;
};

// Decodes the song once and draws its sonogram, on the caller's thread;
// gives up as soon as stop is set.
SonogramResult MakeSonogram(SampleDecoder& decoder, const SongSource& song,
                            const std::atomic<bool>& stop);
