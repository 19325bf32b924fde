// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/CChangeList.h"

#include <algorithm>
#include <vector>

#include "data/Globals.h"
#include "data/InstallPath.h"
#include "data/ListFile.h"
#include "lists/ListOwner.h"
#include "platform/file/FileSystem.h"
#include "platform/text/TextUtil.h"
#include "res/Resource.h"
#include "res/Strings.h"

namespace {

constexpr int kTimerId = 1;
constexpr int kTickMs = 1000;

}  // namespace

CChangeList::CChangeList(ListOwner& lists)
    : CDialog(IDD_CHANGE_LIST), m_lists(lists), m_player(this) {}

CChangeList::~CChangeList() { DestroyWindow(); }

void CChangeList::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_LISTEN_ALL, m_btnListenAll);
    DDX_Control(pDX, IDC_CONTINUE, m_btnContinue);
    DDX_Control(pDX, IDC_LIST_NAME, m_editListName);
    DDX_Control(pDX, IDC_REMOVE_BIRD, m_btnRemove);
    DDX_Control(pDX, IDC_STOP, m_btnStop);
    DDX_Control(pDX, IDC_ADD_BIRD, m_btnAdd);
    DDX_Control(pDX, IDC_STATUS, m_editStatus);
    DDX_Control(pDX, IDC_ALL_BIRDS, m_lbAllBirds);
    DDX_Control(pDX, IDC_OWN_LIST, m_lbOwnList);
}

void CChangeList::DeclareMessageMap() {
    On(LBN_DBLCLK, IDC_ALL_BIRDS, &CChangeList::OnOK);
    On(LBN_DBLCLK, IDC_OWN_LIST, &CChangeList::OnOK);
    On(BN_CLICKED, IDC_ADD_BIRD, &CChangeList::OnAddBird);
    On(LBN_SETFOCUS, IDC_ALL_BIRDS, &CChangeList::OnSetFocusAllBirds);
    On(LBN_SETFOCUS, IDC_OWN_LIST, &CChangeList::OnSetFocusOwnList);
    On(BN_CLICKED, IDC_REMOVE_BIRD, &CChangeList::OnRemoveBird);
    On(BN_CLICKED, IDC_STOP, &CChangeList::OnStop);
    On(BN_CLICKED, IDC_LISTEN_ALL, &CChangeList::OnListenAll);
    On(BN_CLICKED, IDC_CONTINUE, &CChangeList::OnContinue);
}

void CChangeList::SetStatus(const std::string& text) { m_editStatus.SetWindowText(text); }

// Worked by keys, the work goes on in the box the bird came from, with a
// bird chosen there, and the screen reader hears what was done; the mouse
// sees no change.
void CChangeList::OnAddBird() {
    const int count = m_lbOwnList.GetCount();
    const int sel = m_lbAllBirds.GetCurSel();
    if (sel == LB_ERR) {
        return;
    }
    const std::string name = m_lbAllBirds.GetText(sel);
    for (int i = 0; i < count; ++i) {
        if (_mbscmp(m_lbOwnList.GetText(i), name) == 0) {
            AfxMessageBox(FormatString(IDS_EDITOR_ALREADY_IN_LIST, {name}), MB_OK);
            return;
        }
    }
    m_lbOwnList.SetItemData(m_lbOwnList.AddString(name), m_lists.AllBirdsByName().TagOf(name));
    g_bOwnListChanged = true;
    if (WorkedByKeys()) {
        m_lbAllBirds.SetFocus();
        m_lbAllBirds.Announce(FormatString(IDS_EDITOR_ADDED, {name}));
    }
}

void CChangeList::OnRemoveBird() {
    const int sel = m_lbOwnList.GetCurSel();
    const std::string name = m_lbOwnList.GetText(sel);
    m_lbOwnList.DeleteString(sel);
    m_lbOwnList.Invalidate();
    g_bOwnListChanged = true;
    m_bCanResume = false;
    const int count = m_lbOwnList.GetCount();
    if (count == 0) {
        m_btnRemove.EnableWindow(false);
        m_btnListenAll.EnableWindow(false);
        m_btnContinue.ShowWindow(SW_HIDE);
    }
    if (WorkedByKeys()) {
        // The row that took the removed one's place, or the last row, so
        // that Delete goes on down the list.
        m_lbOwnList.SetFocus();
        if (sel != LB_ERR) {
            m_lbOwnList.SetCurSel(std::min(sel, count - 1));
            m_lbOwnList.Announce(FormatString(IDS_EDITOR_REMOVED, {name}));
        }
    }
}

// Insert and Delete in the boxes do what the buttons beside them do.
bool CChangeList::PreTranslateKey(int key) {
    if (key == VK_INSERT && m_lbAllBirds.HasFocus()) {
        OnAddBird();
        return true;
    }
    if (key == VK_DELETE && m_lbOwnList.HasFocus() && m_btnRemove.IsWindowEnabled()) {
        OnRemoveBird();
        return true;
    }
    return false;
}

void CChangeList::OnSetFocusAllBirds() {
    m_btnAdd.EnableWindow(true);
    m_btnRemove.EnableWindow(false);
    m_lbOwnList.SetCurSel(LB_ERR);
    if (m_lbAllBirds.GetCount() == 0) {
        m_btnListenAll.EnableWindow(false);
    } else if (!m_player.IsCdTrack()) {
        m_btnListenAll.EnableWindow(true);
    }
}

void CChangeList::OnSetFocusOwnList() {
    m_lbAllBirds.SetCurSel(LB_ERR);
    m_btnAdd.EnableWindow(false);
    if (m_lbOwnList.GetCount() == 0) {
        m_btnListenAll.EnableWindow(false);
        m_btnRemove.EnableWindow(false);
    } else if (!m_player.CanPlay()) {
        m_btnRemove.EnableWindow(true);
        m_btnListenAll.EnableWindow(true);
    }
}

void CChangeList::OnCancel() {
    StopListening();
    m_nNextIndex = 0;
    m_nNextRecording = 0;
    m_bCanResume = false;
    m_btnContinue.ShowWindow(SW_HIDE);
    m_btnListenAll.EnableWindow(false);
    if (g_bOwnListChanged) {
        SaveOwnList();
    }
    CDialog::OnCancel();
}

void CChangeList::StopListening() {
    KillTimer(kTimerId);
    m_bHalted = false;
    m_bWholeList = false;
    m_player.SetCdTrack(false);
    SetStatus(LoadString(IDS_EDITOR_PROMPT));
    m_btnStop.ShowWindow(SW_HIDE);
    m_bShowPrompt = true;
    m_player.Close();
}

bool CChangeList::SaveOwnList() {
    if (AfxMessageBox(LoadString(IDS_EDITOR_SAVE_CHANGES), MB_YESNO) != IDYES) {
        g_bOwnListChanged = false;
        return true;
    }
    // With no list chosen, or a file name that is refused, there is nowhere
    // to save to: the own list keeps what it held, and the changes stay
    // pending for a list chosen later.
    const std::optional<std::string> path = InstallFilePath(g_strListFile);
    if (!path) {
        ReportUnsafeFileName(g_strListFile);
        return false;
    }
    FillFromTheRows(m_lists.OwnList());
    m_lists.OwnListChanged();
    // The file is replaced only once it is whole: a failed write leaves the
    // old list, and the changes stay pending for the next close.
    if (!WriteListFile(*path, &m_lists.OwnList())) {
        return false;
    }
    g_bOwnListChanged = false;
    return true;
}

// Replaces own's entries by the all-birds entries of the right box's rows,
// in the order of all birds, in place, so that its memory serves again. Each
// entry comes once for every row of its name, as comparing every bird
// with every row would give it, without doing so: each row carries the first
// entry of its name, and only a row whose tag is older than the list of all
// birds is looked up by its name.
void CChangeList::FillFromTheRows(CStockDataList& own) const {
    const NameIndex& allBirds = m_lists.AllBirdsByName();
    const CStockDataList& birds = m_lists.AllBirds();
    const std::vector<int64_t>& tags = m_lbOwnList.GetAllItemData();
    std::vector<size_t> copies(static_cast<size_t>(birds.GetCount()), 0);
    for (size_t row = 0; row < tags.size(); ++row) {
        const int entry = allBirds.Holds(tags[row])
                              ? NameIndex::EntryOfTag(tags[row])
                              : allBirds.FirstOf(m_lbOwnList.GetText(static_cast<int>(row)));
        if (entry >= 0) {
            ++copies[static_cast<size_t>(entry)];
        }
    }
    // The rows counted at the first entry of each name become the copies of
    // every entry of it; a name's first entry comes before its others, so
    // its count is read before any is written over. Then the new list takes
    // its memory at once.
    size_t count = 0;
    size_t textBytes = 0;
    size_t entry = 0;
    for (const CStockData& bird : birds) {
        const size_t n = copies[static_cast<size_t>(allBirds.FirstOf(static_cast<int>(entry)))];
        copies[entry++] = n;
        count += n;
        textBytes += n * (bird.File().size() + bird.Name().size());
    }
    own.RemoveAll();
    own.Reserve(count, textBytes);
    entry = 0;
    for (const CStockData& bird : birds) {
        for (size_t n = copies[entry++]; n > 0; --n) {
            own.AddEntry(bird);
        }
    }
}

// The files of the name's lines in all birds say what to play. A name that
// only the own list has (its file was edited by hand) plays the own list's
// files for it; a name that neither has plays nothing, rather than the file
// of the bird played before.
std::vector<std::string> CChangeList::RecordingsOf(const std::string& name) {
    std::vector<std::string> files;
    const CStockDataList& allBirds = m_lists.AllBirds();
    for (const int entry : m_lists.AllBirdsByName().EntriesOf(name)) {
        files.emplace_back(allBirds[entry].File());
    }
    if (files.empty()) {
        for (const CStockData& bird : m_lists.OwnList()) {
            if (bird.Name() == name) {
                files.emplace_back(bird.File());
            }
        }
    }
    return files;
}

void CChangeList::PlayCurrentBird() {
    if (m_bHalted) {
        return;
    }
    if (m_bWholeList && !TakeNextBirdOfTheWalk()) {
        StopListening();
        return;
    }
    PlaySongOfTheCurrentBird();
    if (m_player.CanPlay()) {
        ShowListening();
    } else {
        ShowCannotPlay();
    }
}

// The bird of the walk's next row, starting again at the top past the last
// row. False when the box has no rows: it may have been refilled shorter, or
// emptied, since the walk began.
bool CChangeList::TakeNextBirdOfTheWalk() {
    if (m_pWalkBox->GetCount() == 0) {
        return false;
    }
    if (m_nNextIndex >= m_pWalkBox->GetCount()) {
        m_nNextIndex = 0;
        m_nNextRecording = 0;
    }
    m_strCurrentName = m_pWalkBox->GetText(m_nNextIndex);
    m_nRecording = m_nNextRecording;
    m_strResumeName = m_strCurrentName;
    m_nResumeRecording = m_nNextRecording;
    return true;
}

// The walk goes on to the next row only after the bird's last recording.
void CChangeList::PlaySongOfTheCurrentBird() {
    const std::vector<std::string> files = RecordingsOf(m_strCurrentName);
    m_nRecordings = static_cast<int>(files.size());
    if (m_nRecording >= m_nRecordings) {
        m_nRecording = 0;
    }
    m_strCurrentFile = files.empty() ? std::string() : files[static_cast<size_t>(m_nRecording)];
    if (m_strCurrentFile.empty()) {
        m_player.Close();
        return;
    }
    const int opens = m_player.PlayFromSoundFolders(m_strCurrentFile, m_strCurrentName);
    if (!m_bWholeList || opens == 0) {
        return;
    }
    m_nNextRecording = m_nRecording + 1;
    if (m_nNextRecording >= m_nRecordings) {
        m_nNextRecording = 0;
        m_nNextIndex += opens;
    }
}

void CChangeList::ShowCannotPlay() {
    SetStatus(LoadString(IDS_EDITOR_PROMPT));
    m_btnStop.ShowWindow(SW_HIDE);
    m_bShowPrompt = true;
    const std::string notFound =
        FormatString(IDS_EDITOR_NOT_FOUND,
                     {DisplayPath(g_strSoundDir1), m_strCurrentFile, DisplayPath(g_strSoundDir2)});
    AfxMessageBox(CannotPlayText(notFound), MB_OK);
}

void CChangeList::ShowListening() {
    m_nLength = m_player.GetLength();
    m_nPosition = m_nLength / 1000;
    m_strLenSeconds = std::to_string(m_nLength / 1000);
    m_bShowPrompt = false;
    m_strListening = m_nRecordings > 1
                         ? FormatString(IDS_EDITOR_LISTENING_RECORDING,
                                        {m_strCurrentName, std::to_string(m_nRecording + 1),
                                         std::to_string(m_nRecordings)})
                         : FormatString(IDS_EDITOR_LISTENING, {m_strCurrentName});
    SetStatus(m_strListening);
    m_btnStop.ShowWindow(SW_SHOW);
    m_btnRemove.EnableWindow(false);
    if (m_player.IsCdTrack()) {
        m_btnListenAll.EnableWindow(false);
    }
}

void CChangeList::OnOK() {
    if (m_player.IsCdTrack()) {
        return;
    }
    const bool playing = m_player.CanPlay();
    KillTimer(kTimerId);
    m_bHalted = false;
    m_bWholeList = false;
    m_player.Close();
    const int a = m_lbAllBirds.GetCurSel();
    const int b = m_lbOwnList.GetCurSel();
    if (a == LB_ERR && b == LB_ERR) {
        // The song has stopped, so the editor shows what "Stop" shows.
        if (playing) {
            OnStop();
        }
        return;
    }
    if (a != LB_ERR) {
        m_strCurrentName = m_lbAllBirds.GetText(a);
    }
    if (b != LB_ERR) {
        m_strCurrentName = m_lbOwnList.GetText(b);
    }
    // Pressed again, the bird plays its next recording.
    m_nPressedRecording = m_strCurrentName == m_strPressedName ? m_nPressedRecording + 1 : 0;
    m_strPressedName = m_strCurrentName;
    m_nRecording = m_nPressedRecording;
    PlayCurrentBird();
    m_nPressedRecording = m_nRecording;
    if (!m_player.CanPlay()) {
        StopListening();
    } else if (m_bCanResume) {
        m_btnContinue.ShowWindow(SW_SHOW);
    }
}

void CChangeList::OnListenAll() {
    m_bCanResume = true;
    m_bWholeList = true;
    m_nNextIndex = 0;
    m_nNextRecording = 0;
    KillTimer(kTimerId);
    m_bHalted = false;
    m_pWalkBox = m_lbAllBirds.GetCurSel() != LB_ERR ? &m_lbAllBirds : &m_lbOwnList;
    m_btnContinue.ShowWindow(SW_HIDE);
    if (m_player.IsCdTrack()) {
        m_btnListenAll.EnableWindow(false);
    }
    PlayCurrentBird();
}

void CChangeList::OnContinue() {
    KillTimer(kTimerId);
    m_bHalted = false;
    m_bWholeList = true;
    const bool found = m_pWalkBox->SelectString(m_strResumeName) != LB_ERR;
    m_nNextIndex = found ? m_pWalkBox->GetCurSel() : 0;
    // A row found only by the name's beginning is another bird.
    m_nNextRecording =
        found && m_pWalkBox->GetText(m_nNextIndex) == m_strResumeName ? m_nResumeRecording : 0;
    m_btnContinue.ShowWindow(SW_HIDE);
    if (m_player.IsCdTrack()) {
        m_btnListenAll.EnableWindow(false);
    }
    PlayCurrentBird();
    // "Jatka" is gone with the focus; by keys it goes on to "Stop".
    if (WorkedByKeys() && m_btnStop.IsWindowVisible()) {
        m_btnStop.SetFocus();
    }
}

void CChangeList::OnStop() {
    StopListening();
    m_btnListenAll.EnableWindow(true);
    if (m_bCanResume) {
        m_btnContinue.ShowWindow(SW_SHOW);
    }
    // "Stop" is gone with the focus; by keys the focus goes on to what can
    // follow it.
    if (WorkedByKeys()) {
        (m_bCanResume ? m_btnContinue : m_btnListenAll).SetFocus();
    }
}

void CChangeList::OnTimer(int id) {
    KillTimer(id);
    m_nPosition = m_player.GetPosition();
    if (m_nPosition != m_nLength) {
        SetTimer(kTimerId, kTickMs);
    } else if (m_bWholeList) {
        PlayCurrentBird();
    } else {
        m_player.Rewind();
    }
    if (!m_player.CanPlay()) {
        return;
    }
    m_nPosition = m_nPosition / 1000;
    m_strPosSeconds = std::to_string(m_nPosition);
    m_strStatus =
        FormatString(IDS_EDITOR_LISTENING_AT, {m_strListening, m_strPosSeconds, m_strLenSeconds});
    SetStatus(m_strStatus);
}

void CChangeList::WindowProc(unsigned message) {
    // Only the end of the track now loaded counts: a notification that a
    // stopped or replaced track left behind would skip a bird.
    if (message != MM_MCINOTIFY || !m_player.HasTrackEnded()) {
        return;
    }
    if (m_bWholeList) {
        PlayCurrentBird();
    } else {
        m_player.Replay();
    }
}

void CChangeList::OnPaint() {
    // Only a change of text repaints the line, so a paint never asks for
    // another one.
    if (m_bShowPrompt && m_editStatus.GetWindowText() != LoadString(IDS_EDITOR_PROMPT)) {
        SetStatus(LoadString(IDS_EDITOR_PROMPT));
    }
}

void CChangeList::OnDestroy() { StopListening(); }

void CChangeList::ResetForNewList() {
    m_bCanResume = false;
    m_btnContinue.ShowWindow(SW_HIDE);
    m_btnListenAll.EnableWindow(false);
    m_btnStop.ShowWindow(SW_HIDE);
    m_bHalted = true;
    KillTimer(kTimerId);
    m_player.Close();
    m_player.SetCdTrack(false);
    // Until the next repaint of an idle editor.
    SetStatus(LoadString(IDS_EDITOR_HALTED_PROMPT));
    SetWindowText(FormatString(IDS_EDITOR_CAPTION, {g_strListName}));
    Invalidate();
}
