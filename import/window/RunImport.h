// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

#include "data/CStockDataList.h"

class QWidget;

// Asks for a folder with the desktop's folder dialog, lists its sound files
// in the import window and, on "Tuo", adds the birds taken to linnut1.txt
// and allBirds, then calls listsChanged. A cancel writes nothing; a folder
// that cannot be used, and a failed write, are told in a message box.
void RunImport(QWidget* parent, CStockDataList& allBirds,
               const std::function<void()>& listsChanged);

// Who picks the folder: the folder dialog in the program, a script in tests.
// An empty answer is a cancel. The previous chooser is returned.
using FolderChooser = std::function<QString(QWidget* parent, const QString& start)>;
FolderChooser SetFolderChooser(FolderChooser chooser);
