// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "data/CStockDataList.h"

// The catalogue commands on disk. An own list comes with its file and its
// catalogue line and goes with both, keeping the catalogue file, the
// catalogue in memory and the lists' files in step. The catalogue is always
// written first, and a list's file waits under a hidden name until it has
// been (PendingFile), so that a kill at any moment leaves the lists as they
// were before the command or as they are after it.

// Makes the empty file of a new own list and appends the list's line to the
// catalogue and to catalog. A file that cannot be made is reported, and the
// list is made all the same (its first save makes the file). False, with
// nothing made, when the catalogue cannot be written (reported too).
bool CreateOwnList(const std::string& file, const std::string& name, CStockDataList& catalog);

// Writes the catalogue anew with the entries that kept marks (one mark for
// each entry, in the catalogue's order), and removes the files of the
// others, but never a file that a kept entry names too. A file that cannot
// be removed is reported, and its list goes all the same. False, with
// nothing changed, when the catalogue cannot be written (reported).
bool KeepOwnLists(const std::vector<bool>& kept, CStockDataList& catalog);
