// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/window/ImportWindow.h"

#include <QCollator>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "import/SoundFolders.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/ui/Announcer.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/Cp1252Validator.h"
#include "platform/ui/PlainWindow.h"
#include "platform/ui/QtText.h"
#include "platform/ui/RowTable.h"
#include "res/Resource.h"
#include "res/Strings.h"

namespace {

enum Column { fileColumn, nameColumn, stateColumn };

QString ReasonOf(const Recording& recording) {
    switch (recording.refusal) {
        case Refusal::none:
            break;
        case Refusal::notRegularFile:
            return LoadQString(IDS_IMPORT_NOT_REGULAR_FILE);
        case Refusal::alreadyListed:
            return LoadQString(IDS_IMPORT_ALREADY_LISTED);
        case Refusal::notSound:
            return LoadQString(IDS_IMPORT_NOT_SOUND);
        case Refusal::wontPlay:
            return recording.strWhy.empty() ? LoadQString(IDS_IMPORT_WONT_PLAY)
                                            : LoadQString(IDS_IMPORT_WONT_PLAY_BECAUSE)
                                                  .arg(QString::fromUtf8(recording.strWhy.c_str()));
    }
    switch (ProblemOfName(recording.strName)) {
        case NameProblem::none:
            return {};
        case NameProblem::empty:
            return LoadQString(IDS_IMPORT_NO_NAME);
        case NameProblem::controlCharacter:
            return LoadQString(IDS_IMPORT_NAME_CONTROL_CHARACTER);
        case NameProblem::reservedCharacter:
            return LoadQString(IDS_IMPORT_NAME_RESERVED);
    }
    return {};
}

QString StateOf(const Recording& recording) {
    const QString reason = ReasonOf(recording);
    if (!reason.isEmpty()) {
        return LoadQString(IDS_IMPORT_LEFT_OUT).arg(reason);
    }
    return LoadQString(recording.bTake ? IDS_IMPORT_TAKEN : IDS_IMPORT_NOT_TAKEN);
}

// The rows in the order of their file names, as a Finnish reader expects
// them, which is also the order in which the birds join the list.
void SortByFileName(std::vector<Recording>& recordings) {
    QCollator collator(QLocale(QLocale::Finnish, QLocale::Finland));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::vector<std::pair<QCollatorSortKey, size_t>> keys;
    keys.reserve(recordings.size());
    for (size_t i = 0; i < recordings.size(); ++i) {
        keys.emplace_back(collator.sortKey(QFile::decodeName(recordings[i].strOsName.c_str())), i);
    }
    std::sort(keys.begin(), keys.end(),
              [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    std::vector<Recording> sorted;
    sorted.reserve(recordings.size());
    for (const auto& [key, index] : keys) {
        sorted.push_back(std::move(recordings[index]));
    }
    recordings = std::move(sorted);
}

// What the user is told when an import leaves the files as they were, or
// only the list written.
int MessageOf(ImportOutcome::Step step) {
    switch (step) {
        case ImportOutcome::listUnreadable:
            return IDS_IMPORT_LIST_UNREADABLE;
        case ImportOutcome::settingsUnreadable:
            return IDS_IMPORT_SETTINGS_UNREADABLE;
        case ImportOutcome::listKept:
            return IDS_IMPORT_LIST_KEPT;
        case ImportOutcome::done:
        case ImportOutcome::notWritten:
            break;
    }
    return IDS_IMPORT_NOT_WRITTEN;
}

}  // namespace

ImportWindow::ImportWindow(std::string folder, FolderScan scan, SoundPlaces places,
                           CStockDataList& allBirds, SampleDecoder& decoder, QWidget* parent)
    : PlainWindow(IDS_IMPORT_CAPTION, IDR_MAINFRAME, parent),
      m_strFolder(std::move(folder)),
      m_recordings(std::move(scan.recordings)),
      m_nInSubfolders(scan.nInSubfolders),
      m_places(std::move(places)),
      m_allBirds(allBirds),
      m_pTable(new RowView<QTableWidget>(this)),
      m_pName(new QLineEdit(this)),
      m_pSummary(new QLabel(this)),
      m_pProgress(new QLabel(this)),
      m_pImport(new QPushButton(LoadQString(IDS_IMPORT_BUTTON), this)) {
    setWindowModality(Qt::WindowModal);
    resize(SizeForFont(*this, {760, 520}));

    auto* folderLabel = new QLabel(
        LoadQString(IDS_IMPORT_FOLDER).arg(QFile::decodeName(m_strFolder.c_str())), this);
    folderLabel->setTextFormat(Qt::PlainText);
    SetUpTable();
    m_pProgress->setObjectName("progress");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(folderLabel);
    layout->addWidget(m_pTable, 1);
    layout->addLayout(MakeNameRow());
    layout->addWidget(m_pProgress);
    AddDroppedFolderNotes(layout);
    layout->addLayout(MakeButtonRow());

    SortByFileName(m_recordings);
    FillTable();
    StartPlayCheck(decoder);
    m_pTable->setFocus();
    if (!m_recordings.empty()) {
        m_pTable->selectRow(0);
    }
    OnCurrentRowChanged();
}

void ImportWindow::SetUpTable() {
    m_pTable->setObjectName("recordings");
    m_pTable->setAccessibleName(LoadQString(IDS_IMPORT_FILES));
    m_pTable->setColumnCount(3);
    m_pTable->setHorizontalHeaderLabels({LoadQString(IDS_IMPORT_FILE_COLUMN),
                                         LoadQString(IDS_IMPORT_NAME_COLUMN),
                                         LoadQString(IDS_IMPORT_STATE_COLUMN)});
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setTabKeyNavigation(false);
    m_pTable->verticalHeader()->hide();
    FitColumns(*m_pTable, stateColumn);
    m_pTable->installEventFilter(this);
    connect(m_pTable, &QTableWidget::itemSelectionChanged, this,
            &ImportWindow::OnCurrentRowChanged);
    connect(m_pTable, &QTableWidget::cellChanged, this, &ImportWindow::OnItemChanged);
}

QLayout* ImportWindow::MakeNameRow() {
    auto* nameLabel = new QLabel(LoadQString(IDS_IMPORT_NAME_LABEL), this);
    nameLabel->setBuddy(m_pName);
    m_pName->setObjectName("name");
    m_pName->setAccessibleName(AccessibleNameOf(LoadQString(IDS_IMPORT_NAME_LABEL)));
    m_pName->setValidator(new Cp1252Validator(m_pName));
    m_pName->installEventFilter(this);
    connect(m_pName, &QLineEdit::textEdited, this, &ImportWindow::OnNameEdited);
    auto* row = new QHBoxLayout;
    row->addWidget(nameLabel);
    row->addWidget(m_pName, 1);
    return row;
}

// Before "Tuo", the user learns which sound folder the first import drops
// from settings.txt.
void ImportWindow::AddDroppedFolderNotes(QVBoxLayout* layout) {
    const std::string recordingsFolder = RecordingsFolderOf(m_places);
    if (m_places.strFirst == recordingsFolder) {
        return;
    }
    for (const std::string& dropped : FoldersAfterImport(recordingsFolder, m_places).dropped) {
        auto* note = new QLabel(
            LoadQString(IDS_IMPORT_DROPPED).arg(QFile::decodeName(dropped.c_str())), this);
        note->setObjectName("dropped");
        note->setTextFormat(Qt::PlainText);
        note->setWordWrap(true);
        layout->addWidget(note);
    }
}

QLayout* ImportWindow::MakeButtonRow() {
    auto* cancel = new QPushButton(LoadQString(IDS_IMPORT_CANCEL), this);
    cancel->setObjectName("cancel");
    m_pCancel = cancel;
    m_pImport->setObjectName("import");
    m_pSummary->setObjectName("summary");
    connect(m_pImport, &QPushButton::clicked, this, &ImportWindow::OnImport);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(m_pSummary, 1);
    row->addWidget(m_pImport);
    row->addWidget(cancel);
    return row;
}

void ImportWindow::FillTable() {
    m_bFilling = true;
    m_pTable->setRowCount(static_cast<int>(m_recordings.size()));
    for (int row = 0; row < m_pTable->rowCount(); ++row) {
        auto* file = new QTableWidgetItem(QFile::decodeName(m_recordings[row].strOsName.c_str()));
        if (m_recordings[row].refusal != Refusal::none) {
            m_recordings[row].bTake = false;
            file->setFlags(file->flags() & ~Qt::ItemIsUserCheckable);
        }
        m_pTable->setItem(row, fileColumn, file);
        m_pTable->setItem(row, nameColumn, new QTableWidgetItem);
        m_pTable->setItem(row, stateColumn, new QTableWidgetItem);
        ShowRow(row);
    }
    m_bFilling = false;
    UpdateSummary();
}

void ImportWindow::ShowRow(int row) {
    const bool filling = std::exchange(m_bFilling, true);
    const Recording& recording = m_recordings[row];
    QTableWidgetItem* file = m_pTable->item(row, fileColumn);
    // A row that cannot be taken is never shown ticked, whatever the user chose.
    file->setCheckState(WillImport(recording) ? Qt::Checked : Qt::Unchecked);
    m_pTable->item(row, nameColumn)->setText(ToQString(recording.strName));
    m_pTable->item(row, stateColumn)->setText(StateOf(recording));
    // A screen reader speaks the cell that the row is entered by, and the
    // check box's state is not among what it is told of a cell.
    file->setData(Qt::AccessibleTextRole, file->text() + ", " + StateOf(recording));
    m_bFilling = filling;
}

void ImportWindow::OnCurrentRowChanged() {
    const int row = m_pTable->currentRow();
    const bool editable = row >= 0 && m_recordings[row].refusal == Refusal::none;
    m_pName->setText(row >= 0 ? ToQString(m_recordings[row].strName) : QString());
    m_pName->setEnabled(editable);
}

void ImportWindow::OnNameEdited(const QString& text) {
    const int row = m_pTable->currentRow();
    if (row < 0) {
        return;
    }
    m_recordings[row].strName = FromQString(text);
    ShowRow(row);
    UpdateSummary();
}

void ImportWindow::OnItemChanged(int row, int column) {
    if (m_bFilling || column != fileColumn) {
        return;
    }
    SetTaken(row, m_pTable->item(row, fileColumn)->checkState() == Qt::Checked);
}

void ImportWindow::ToggleCurrentRow() {
    const int row = m_pTable->currentRow();
    if (row >= 0) {
        SetTaken(row, !m_recordings[row].bTake);
    }
}

// The check box changes away from the focus, so its row's new state is
// spoken; a row that is left out says why instead.
void ImportWindow::SetTaken(int row, bool take) {
    Recording& recording = m_recordings[row];
    if (recording.refusal == Refusal::none) {
        recording.bTake = take;
    }
    ShowRow(row);
    UpdateSummary();
    Announcer::Of(m_pTable)->Announce(StateOf(recording));
}

bool ImportWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The space bar takes or leaves the row, whichever of its cells is current.
    if (watched == m_pTable && key == Qt::Key_Space) {
        ToggleCurrentRow();
        return true;
    }
    // Enter ends the correction of a name and goes back to the rows; it
    // does not import.
    if (watched == m_pName && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        m_pTable->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ImportWindow::UpdateSummary() {
    int taken = 0;
    for (const Recording& recording : m_recordings) {
        taken += WillImport(recording) ? 1 : 0;
    }
    QString summary =
        LoadQString(IDS_IMPORT_SUMMARY).arg(static_cast<int>(m_recordings.size())).arg(taken);
    if (m_nInSubfolders == 1) {
        summary += ' ' + LoadQString(IDS_IMPORT_SUBFOLDER_SKIPPED_ONE);
    } else if (m_nInSubfolders > 1) {
        summary += ' ' + LoadQString(IDS_IMPORT_SUBFOLDERS_SKIPPED).arg(m_nInSubfolders);
    }
    m_pSummary->setText(summary);
    const bool checking = m_nChecked < m_nToCheck;
    m_pProgress->setText(checking ? LoadQString(IDS_IMPORT_CHECKING).arg(m_nChecked).arg(m_nToCheck)
                                  : QString());
    m_pProgress->setVisible(checking);
    // With nothing to take, "Tuo" still makes the recordings folder the
    // first sound folder when it is not yet: an import cut short after the
    // list was written is finished so.
    m_pImport->setEnabled(!checking &&
                          (taken > 0 || m_places.strFirst != RecordingsFolderOf(m_places)));
}

void ImportWindow::StartPlayCheck(SampleDecoder& decoder) {
    std::vector<std::string> paths;
    std::vector<size_t> rows;
    for (size_t row = 0; row < m_recordings.size(); ++row) {
        if (m_recordings[row].refusal == Refusal::none) {
            paths.push_back(m_strFolder + m_recordings[row].strOsName);
            rows.push_back(row);
        }
    }
    m_nToCheck = static_cast<int>(paths.size());
    UpdateSummary();
    if (paths.empty()) {
        return;
    }
    m_pCheck = std::make_unique<PlayCheck>(
        std::move(paths), decoder, this,
        [this, rows = std::move(rows)](size_t index, const Playability& playability) {
            OnChecked(rows[index], playability);
        });
}

void ImportWindow::OnChecked(size_t row, const Playability& playability) {
    ++m_nChecked;
    Recording& recording = m_recordings[row];
    if (playability.kind != Playability::plays) {
        recording.refusal =
            playability.kind == Playability::notSound ? Refusal::notSound : Refusal::wontPlay;
        recording.strWhy = playability.strWhy;
        QTableWidgetItem* file = m_pTable->item(static_cast<int>(row), fileColumn);
        file->setFlags(file->flags() & ~Qt::ItemIsUserCheckable);
        ShowRow(static_cast<int>(row));
        if (m_pTable->currentRow() == static_cast<int>(row)) {
            OnCurrentRowChanged();
        }
    }
    UpdateSummary();
}

// Copying a folder of recordings takes seconds, so it runs beside the
// window, which waits with nothing to change meanwhile.
void ImportWindow::OnImport() {
    SetImporting(true);
    m_importer = std::jthread([this, birds = m_allBirds]() mutable {
        auto result = std::make_shared<std::pair<ImportOutcome, CStockDataList>>(
            ImportRecordings(m_strFolder, m_recordings, m_places, birds), std::move(birds));
        QMetaObject::invokeMethod(
            this,
            [this, result] { OnImported(std::move(result->first), std::move(result->second)); },
            Qt::QueuedConnection);
    });
}

void ImportWindow::OnImported(ImportOutcome outcome, CStockDataList birds) {
    m_importer.join();
    SetImporting(false);
    if (outcome.step == ImportOutcome::done) {
        m_allBirds = std::move(birds);
        m_outcome = std::move(outcome);
        accept();
        return;
    }
    AfxMessageBox(FormatString(MessageOf(outcome.step), {outcome.error.GetErrorMessage()}));
    m_pTable->setFocus();
}

void ImportWindow::SetImporting(bool importing) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_pTable, m_pName, m_pImport, m_pCancel}) {
        control->setEnabled(!importing);
    }
    if (importing) {
        m_pProgress->setText(LoadQString(IDS_IMPORT_COPYING));
        m_pProgress->show();
    } else {
        OnCurrentRowChanged();
        UpdateSummary();
    }
}

void ImportWindow::reject() {
    // The lists are being written: the window stays until they are.
    if (!m_importer.joinable()) {
        QDialog::reject();
    }
}
