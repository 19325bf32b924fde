// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/SoundFiles.h"

namespace {

// Only a is lowered, so b must already be in lower case, as the entries of kSoundExtensions are.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (c != b[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

size_t SoundStemLength(std::string_view fileName) {
    // The last dot counts: "a.b.WAV" gives 3, the length of "a.b", while ".wav" has its dot at 0
    // and gives 0.
    const size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return 0;
    }
    for (const std::string_view extension : kSoundExtensions) {
        if (EqualIgnoringCase(fileName.substr(dot + 1), extension)) {
            return dot;
        }
    }
    return 0;
}
