// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/window/RunImport.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include "data/Globals.h"
#include "import/FolderScan.h"
#include "import/SoundFolders.h"
#include "import/window/ImportWindow.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/text/Cp1252.h"
#include "res/ImportTexts.h"

namespace {

QString AskForFolder(QWidget* parent, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, QString::fromUtf8(import_text::kChooseFolder),
                                             start, QFileDialog::ShowDirsOnly);
}

FolderChooser& ActiveChooser() {
    static FolderChooser chooser = AskForFolder;
    return chooser;
}

void Tell(const char* text, const std::string& folder) {
    AfxMessageBox(cp1252::FromUtf8(
        QString::fromUtf8(text).arg(QFile::decodeName(folder.c_str())).toStdString()));
}

// A folder as the settings hold it: the file system's bytes, ending in "/".
std::string FolderOfChoice(const QString& chosen) {
    std::string folder = QFile::encodeName(QDir::cleanPath(chosen)).toStdString();
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

}  // namespace

FolderChooser SetFolderChooser(FolderChooser chooser) {
    return std::exchange(ActiveChooser(), std::move(chooser));
}

void RunImport(QWidget* parent, CStockDataList& allBirds,
               const std::function<void()>& listsChanged) {
    const QString start =
        g_strSoundDir1.empty() || !QDir(QFile::decodeName(g_strSoundDir1.c_str())).exists()
            ? QDir::homePath()
            : QFile::decodeName(g_strSoundDir1.c_str());
    const QString chosen = ActiveChooser()(parent, start);
    if (chosen.isEmpty()) {
        return;
    }
    const std::string folder = FolderOfChoice(chosen);
    if (!FitsSettings(folder)) {
        Tell(import_text::kFolderNotHeld, folder);
        return;
    }
    FolderScan scan = ScanFolder(folder, allBirds);
    switch (scan.failure) {
        case FolderScan::none:
            break;
        case FolderScan::missing:
            Tell(import_text::kFolderMissing, folder);
            return;
        case FolderScan::denied:
            Tell(import_text::kFolderDenied, folder);
            return;
        case FolderScan::unreadable:
            Tell(import_text::kFolderUnreadable, folder);
            return;
    }
    if (scan.recordings.empty()) {
        Tell(import_text::kNoSoundFiles, folder);
        return;
    }
    ImportWindow window(folder, std::move(scan.recordings), allBirds, parent);
    if (window.exec() != QDialog::Accepted) {
        return;
    }
    listsChanged();
    if (window.AddedCount() == 1) {
        AfxMessageBox(cp1252::FromUtf8(import_text::kDoneOne));
    } else if (window.AddedCount() > 1) {
        AfxMessageBox(cp1252::FromUtf8(
            QString::fromUtf8(import_text::kDone).arg(window.AddedCount()).toStdString()));
    } else {
        Tell(import_text::kFolderOnly, folder);
    }
}
