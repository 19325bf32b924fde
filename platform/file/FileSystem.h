#pragma once

#include <string>

// Paths are Windows-1252 strings with "/" between folders; they are turned
// into the UTF-8 names of the file system only when the OS is called.

std::string OsPath(const std::string& path);

// The folder part of a path up to and including its last "/"; "" for a bare name.
std::string FolderOf(const std::string& path);

bool FolderExists(const std::string& folder);

// Makes every missing folder along the path; failures show up when a file
// in it is opened.
void MakeFolders(const std::string& folder);

// The current folder, ending in "/".
std::string CurrentFolder();
