// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the import of recordings says, in UTF-8; "%1" and "%2" stand for what
// the window fills in.
namespace import_text {

// The constants are inline, so every source file that includes this header shares one pointer
// object for each text.
inline constexpr const char* kMenuItem = "Tuo äänitteet...";
inline constexpr const char* kChooseFolder = "Valitse äänitteiden kansio";
inline constexpr const char* kCaption = "Tuo äänitteet";
inline constexpr const char* kFolder = "Kansio: %1";
inline constexpr const char* kFiles = "Äänitiedostot";
inline constexpr const char* kFileColumn = "Tiedosto";
inline constexpr const char* kNameColumn = "Linnun nimi";
inline constexpr const char* kStateColumn = "Tuodaanko";
// The ampersand marks the access key, here n; kImport marks its T the same way.
inline constexpr const char* kNameLabel = "Linnun &nimi:";
// %1 is the number of sound files and %2 the number to be imported: 12 and 9 give "Äänitiedostoja:
// 12, tuodaan: 9."
inline constexpr const char* kSummary = "Äänitiedostoja: %1, tuodaan: %2.";
inline constexpr const char* kDropped =
    "Äänikansio %1 jää pois asetuksista: sen lintujen laulut eivät enää soi.";
inline constexpr const char* kImport = "&Tuo";
inline constexpr const char* kCancel = "Peruuta";

inline constexpr const char* kTaken = "Tuodaan";
inline constexpr const char* kNotTaken = "Ei tuoda";
// %1 takes one of the reasons that follow. They start in lower case and have no full stop, so that
// they read on after the colon: "Jätetään pois: on jo lintulistassa".
inline constexpr const char* kLeftOut = "Jätetään pois: %1";
inline constexpr const char* kNotRegularFile = "ei ole tavallinen tiedosto";
inline constexpr const char* kOutsideCodePage =
    "tiedoston nimessä on merkki, jota lintulista ei voi tallentaa";
inline constexpr const char* kFileControlCharacter = "tiedoston nimessä on ohjausmerkki";
// The percent sign at the end is the character itself and no placeholder, since no digit follows
// it.
inline constexpr const char* kFileReserved = "tiedoston nimessä on merkki #, @ tai %";
inline constexpr const char* kBlankAtEnd = "tiedoston nimen alussa on välilyönti";
inline constexpr const char* kCdTrack = "tiedoston nimessä on .cda, joka tarkoittaa CD-raitaa";
inline constexpr const char* kAlreadyListed = "on jo lintulistassa";
inline constexpr const char* kNoName = "linnulla ei ole nimeä";
inline constexpr const char* kNameControlCharacter = "linnun nimessä on ohjausmerkki";
// A bird's name may not hold @ or %; unlike for a file name, # is not named here.
inline constexpr const char* kNameReserved = "linnun nimessä on merkki @ tai %";

inline constexpr const char* kFolderNotHeld =
    "Kansion nimeä ei voi tallentaa asetuksiin, koska siinä on merkki %, rivinvaihto, "
    "välilyönti alussa tai merkkejä, jotka eivät ole UTF-8:aa:\n%1";
// This text and the next two tell three failures apart: the folder is not there, reading it is not
// permitted, or it cannot be read for a reason left unnamed.
inline constexpr const char* kFolderMissing = "Kansiota %1 ei löydy.";
inline constexpr const char* kFolderDenied = "Sinulla ei ole lupaa lukea kansiota %1.";
inline constexpr const char* kFolderUnreadable = "Kansiota %1 ei voi lukea.";
inline constexpr const char* kNoSoundFiles =
    "Kansiossa %1 ei ole äänitiedostoja (wav, ogg, oga, flac, mp3, m4a, opus).";
// This promises that nothing was changed, so it fits only a failure that left both the bird list
// and the settings as they were.
inline constexpr const char* kNotWritten = "Tuonti ei onnistunut, eikä mitään muutettu:\n%1";
inline constexpr const char* kListUnreadable =
    "Lintulistaa ei voi lukea, joten siihen ei lisätty mitään:\n%1";
inline constexpr const char* kSettingsUnreadable =
    "Asetuksia ei voi lukea, joten mitään ei muutettu:\n%1";
// The half-done case: the list already holds the new birds, but the settings do not have their
// folder. It therefore tells the user to import the folder again, where kNotWritten would be
// untrue.
inline constexpr const char* kListKept =
    "Linnut lisättiin lintulistaan, mutta asetuksia ei voitu tallentaa:\n%1\n"
    "Uudet linnut soivat vasta, kun tuot kansion uudelleen.";
// Finnish needs a separate text for one bird: "1 lintu", but "5 lintua".
inline constexpr const char* kDoneOne = "Lintulistaan lisättiin 1 lintu.";
inline constexpr const char* kDone = "Lintulistaan lisättiin %1 lintua.";
inline constexpr const char* kFolderOnly = "Kansio %1 on nyt ensimmäinen äänikansio.";

}  // namespace import_text
