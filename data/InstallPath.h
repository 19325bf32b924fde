#pragma once

#include <optional>
#include <string>

// The files of the install folder that the program itself names.
inline constexpr const char* kSettingsName = "settings.txt";
inline constexpr const char* kAllBirdsName = "linnut1.txt";
inline constexpr const char* kCatalogName = "kaikki1.txt";

// The install folder followed by a file name that a list file gave (the
// catalogue names each own list's file, and users may edit it). A name with
// "/", "\" or ".." in it could lead out of the folder, and an empty one names
// the folder itself, so these give none: nothing is then read, written or
// removed for them.
std::optional<std::string> InstallFilePath(const std::string& fileName);

// Tells the user that a list's file name was refused, and why.
void ReportUnsafeFileName(const std::string& fileName);
