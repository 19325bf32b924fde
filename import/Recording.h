// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// Why a sound file of the folder cannot become a bird of the list: each
// reason is a name that would not read back from the list as it was written,
// or a file that would never play.
enum class Refusal {
    none,
    notRegularFile,     // a pipe, a device, or a link that leads nowhere
    outsideCodePage,    // a character that Windows-1252 lacks, or a name that is not UTF-8
    controlCharacter,   // a line break or another control character
    reservedCharacter,  // "#", "@" or "%", which the list's lines use
    blankAtEnd,         // the list's reader trims the field
    cdTrack,            // ".cda" in it makes the player take it for a CD track
    alreadyListed,      // the list has a bird with this file already
};

// What is wrong with a bird's name for the list, if anything.
enum class NameProblem {
    none,
    empty,
    controlCharacter,
    reservedCharacter,  // "@" or "%"; a "#" in a name reads back as it was
};

// One sound file of the folder and the bird it becomes.
struct Recording {
    std::string strOsName;    // as the file system names it
    std::string strFile;      // the list's Windows-1252 form of it, when it has one
    std::string strName;      // the bird's name, Windows-1252
    Refusal refusal = Refusal::none;
    bool bTake = true;  // the user's choice, for a file that is not refused
};

// The reason a file cannot go into the list by its name (its name as the
// file system has it, in Windows-1252 when every character has a byte
// there), or none.
Refusal RefusalOfFileName(const std::optional<std::string>& file);

// A name as the user leaves it, blanks at both ends aside.
NameProblem ProblemOfName(const std::string& name);

// The recording becomes a bird when "Tuo" is pressed.
bool WillImport(const Recording& recording);
