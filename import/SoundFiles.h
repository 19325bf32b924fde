// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

// The endings of the sound files that an imported folder offers, without the
// dot; a name is matched without regard to letter case. The player itself
// tries whatever file a list names, so this list decides only what an import
// picks up from a folder.
inline constexpr std::array<std::string_view, 7> kSoundExtensions = {"wav", "ogg", "oga", "flac",
                                                                     "mp3", "m4a", "opus"};

// The length of the name without its dot and sound ending, or 0 when the
// name does not end in one (or is nothing but the ending).
size_t SoundStemLength(std::string_view fileName);
