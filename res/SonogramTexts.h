// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sonogram window's texts, in UTF-8.
namespace texts {

// Also the start of the caption and the summary below, so a change of the word has to be made in
// each of them.
inline constexpr const char* kSonogramTitle = "Sonogrammi";
// The caption while a bird of the editor plays: its name after the title.
inline constexpr const char* kSonogramTitleOfBird = "Sonogrammi – %1";
// The tab parts the menu item's words from its key, F2, which menus show in a column of their own.
inline constexpr const char* kSonogramMenuItem = "Sonogrammi\tF2";
// %1 is the length in seconds and %2 the band, already put into words by one of the next three
// texts: "Sonogrammi: 4 s, 2–8 kHz".
inline constexpr const char* kSonogramSummary = "Sonogrammi: %1 s, %2";
inline constexpr const char* kSonogramBand = "%1–%2 kHz";
inline constexpr const char* kSonogramOneKHz = "%1 kHz";
inline constexpr const char* kSonogramSilent = "hiljaista";
inline constexpr const char* kSonogramNoSong = "Kun laulu soi, sen sonogrammi näkyy tässä.";
inline constexpr const char* kSonogramDrawing = "Piirretään...";
inline constexpr const char* kSonogramCannotDecode = "Tätä äänitettä ei voi piirtää.";
inline constexpr const char* kSonogramFromDrive = "CD-asemassa soivaa raitaa ei voi piirtää.";
inline constexpr const char* kSonogramSaveImage = "Tallenna kuva...";
inline constexpr const char* kSonogramSaveTitle = "Tallenna kuva";
inline constexpr const char* kSonogramSaveFilter = "PNG-kuvat (*.png)";
// The line break puts the path on a line of its own, however long it is.
inline constexpr const char* kSonogramSaveFailed = "Kuvaa ei voitu tallentaa tiedostoon\n%1";
inline constexpr const char* kSonogramKHz = "kHz";
inline constexpr const char* kSonogramSeconds = "s";

}  // namespace texts
