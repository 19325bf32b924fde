// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CTirlittiDlg.h"

#include <ranges>

#include "app/CAboutDlg.h"
#include "data/Globals.h"
#include "data/InstallPath.h"
#include "data/Settings.h"
#include "history/AnswerHistory.h"
#include "history/window/ProgressWindow.h"
#include "import/window/RunImport.h"
#include "places/window/RememberedPlace.h"
#include "platform/file/FileSystem.h"
#include "platform/timer/TimerClock.h"
#include "platform/ui/ApplicationKey.h"
#include "res/Resource.h"
#include "res/Strings.h"
#include "review/window/ReviewLoading.h"
#include "sonogram/window/SonogramWindow.h"

namespace {

// All rows at once: one by one, each would shift the rows after it. A bird
// with several recordings is one row: the editor plays them in turn.
std::vector<std::string_view> BirdsOf(const CStockDataList& list, const NameIndex& byName) {
    std::vector<std::string_view> names;
    names.reserve(static_cast<size_t>(list.GetCount()));
    int entry = 0;
    for (const CStockData& bird : list) {
        if (byName.FirstOf(entry) == entry) {
            names.push_back(bird.Name());
        }
        ++entry;
    }
    return names;
}

std::vector<std::string_view> NamesOf(const CStockDataList& list) {
    std::vector<std::string_view> names;
    names.reserve(static_cast<size_t>(list.GetCount()));
    for (const CStockData& entry : list) {
        names.push_back(entry.Name());
    }
    return names;
}

}  // namespace

CTirlittiDlg::CTirlittiDlg(ListFileReadAhead allBirdsAhead)
    : CDialog(IDD_TIRLITTI_DIALOG),
      m_dlgChangeList(*this),
      m_dlgAskBird(m_listOwn, m_listAllBirds),
      m_dlgChooseList(*this),
      m_hIcon(LoadIcon(IDR_MAINFRAME)),
      m_allBirdsAhead(std::move(allBirdsAhead)) {}

CTirlittiDlg::~CTirlittiDlg() = default;

void CTirlittiDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_CHANGE_LIST, m_btnChangeList);
    DDX_Control(pDX, IDC_TEST_LIST, m_btnTestList);
}

void CTirlittiDlg::DeclareMessageMap() {
    On(BN_CLICKED, IDC_CHANGE_LIST, &CTirlittiDlg::OnChangeList);
    On(BN_CLICKED, IDC_TEST_ALL, &CTirlittiDlg::OnTestAll);
    On(BN_CLICKED, IDC_TEST_LIST, &CTirlittiDlg::OnTestList);
    On(BN_CLICKED, IDC_CHOOSE_LIST, &CTirlittiDlg::OnChooseList);
}

bool CTirlittiDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const std::string aboutMenu = LoadString(IDS_ABOUTBOX);
    if (!aboutMenu.empty()) {
        AppendSystemMenuItem(IDM_ABOUTBOX, aboutMenu);
    }
    AppendSystemMenuItem(IDM_SONOGRAM, LoadString(IDS_SONOGRAM_MENU));
    AppendSystemMenuItem(IDM_PROGRESS, LoadString(IDS_PROGRESS_MENU));
    AppendSystemMenuItem(IDM_REVIEW, LoadString(IDS_REVIEW_CAPTION));
    AppendSystemMenuItem(IDM_IMPORT, LoadString(IDS_IMPORT_MENU));
    // The keys of the sonogram, the progress window and the review work in
    // every window of the program, the modal quiz and chooser included.
    m_pKeySonogram = std::make_unique<ApplicationKey>(Qt::Key_F2, [this] { ToggleSonogram(); });
    m_pKeyProgress = std::make_unique<ApplicationKey>(Qt::Key_F3, [this] { OnProgress(); });
    m_pKeyReview = std::make_unique<ApplicationKey>(Qt::Key_F4, [this] { OnReview(); });
    m_pHistory = std::make_unique<AnswerHistory>(JoinPath(g_strInstallDir, kHistoryName));
    m_dlgAskBird.SetAnswerObserver(m_pHistory.get());
    SetIcon(m_hIcon);
    LoadListsAtStartup(ReadSettings(), m_allBirdsAhead, m_listAllBirds, m_listCatalog);
    CountDueBirds();
    return true;
}

void CTirlittiDlg::OnSysCommand(int id) {
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
    } else if ((id & 0xFFF0) == IDM_SONOGRAM) {
        ToggleSonogram();
    } else if ((id & 0xFFF0) == IDM_PROGRESS) {
        OnProgress();
    } else if ((id & 0xFFF0) == IDM_REVIEW) {
        OnReview();
    } else if ((id & 0xFFF0) == IDM_IMPORT) {
        // The quiz and the editor take their birds from the list of all birds.
        RunImport(GetWidget(), m_listAllBirds, [this] { FillListBox(1); });
    } else {
        CDialog::OnSysCommand(id);
    }
}

void CTirlittiDlg::OnHelp() { OnSysCommand(IDM_ABOUTBOX); }

void CTirlittiDlg::ToggleSonogram() {
    if (!m_pWndSonogram) {
        m_pWndSonogram = std::make_unique<SonogramWindow>();
        PlaceAsRemembered(*m_pWndSonogram, *GetWidget(), "sonogrammi");
    }
    m_pWndSonogram->Toggle();
}

void CTirlittiDlg::OnProgress() {
    if (!m_pWndProgress) {
        m_pWndProgress = std::make_unique<ProgressWindow>(*m_pHistory, m_listAllBirds);
        // The review goes over the list chosen there, and its menu item counts it.
        m_pWndProgress->WhenListChosen([this] { CountDueBirds(); });
        PlaceAsRemembered(*m_pWndProgress, *GetWidget(), "edistyminen");
    }
    m_pWndProgress->Open();
}

namespace {

review::MemoryFiles MemoryFilesOf(const AnswerHistory& history) {
    return {history.Path(), history.UntilWritten(), JoinPath(g_strInstallDir, kMemoryModelName)};
}

}  // namespace

// The open own list is reviewed as the editor holds it, changes not yet
// saved included; any other list as its file has it.
CTirlittiDlg::ReviewedList CTirlittiDlg::ListUnderReview() const {
    const std::optional<std::string> chosen =
        m_pWndProgress ? m_pWndProgress->ChosenList() : std::nullopt;
    if (!chosen || chosen->empty()) {
        return {{}, &m_listAllBirds, {}, {}};
    }
    if (*chosen == g_strListName && m_listOwn.GetCount() > 0) {
        return {*chosen, &m_listOwn, {}, {}};
    }
    const std::optional<CStockData> entry = m_listCatalog.FindByName(*chosen);
    if (!entry) {
        return {*chosen, nullptr, {}, FormatString(IDS_REVIEW_LIST_GONE, {*chosen})};
    }
    const std::string file(entry->File());
    const std::optional<std::string> path = InstallFilePath(file);
    if (!path) {
        return {*chosen, nullptr, {}, FormatString(IDS_REVIEW_LIST_CANNOT_READ, {*chosen, file})};
    }
    return {*chosen, nullptr, path, {}};
}

review::ReviewScope CTirlittiDlg::ReviewedScope() const {
    ReviewedList reviewed = ListUnderReview();
    if (!reviewed.problem.empty()) {
        return {reviewed.list, {}, {}, reviewed.problem};
    }
    std::vector<review::PoolBird> allBirds = review::PoolOf(m_listAllBirds);
    if (reviewed.held == &m_listOwn) {
        return {reviewed.list, review::PoolOfNames(m_listOwn, allBirds), {}, {}};
    }
    return {reviewed.list, std::move(allBirds), reviewed.file, {}};
}

// The quiz's dialog asks one thing at a time: F4 while it is open does
// nothing.
void CTirlittiDlg::OnReview() {
    if (m_dlgAskBird.IsWindowVisible()) {
        return;
    }
    review::ReviewScope scope = ReviewedScope();
    const std::string caption = scope.list.empty()
                                    ? LoadString(IDS_REVIEW_CAPTION)
                                    : FormatString(IDS_REVIEW_LIST_CAPTION, {scope.list});
    std::string list = scope.list;
    m_dlgAskBird.DoReview([files = MemoryFilesOf(*m_pHistory),
                           scope = std::move(scope)] { return review::LoadReview(files, scope); },
                          caption, std::move(list));
    CountDueBirds();
}

void CTirlittiDlg::CountDueBirds() {
    const ReviewedList counted = ListUnderReview();
    m_dueCounting.Start([files = MemoryFilesOf(*m_pHistory), file = counted.file,
                         known = counted.problem.empty()](std::stop_token) {
        return known ? review::ScheduleForCount(files, file) : review::DueSchedule();
    });
}

void CTirlittiDlg::TakeDueSchedule(review::DueSchedule due) {
    m_nDueBirds = 0;
    if (!due.scheduler) {
        return;
    }
    const auto now = ActiveClock().Now();
    const ReviewedList counted = ListUnderReview();
    if (counted.held != nullptr) {
        m_nDueBirds =
            due.scheduler
                ->CountsOfNames(*counted.held | std::views::transform(&CStockData::Name), now)
                .today;
    } else if (counted.file) {
        m_nDueBirds = due.scheduler->CountsOfNames(due.fileNames, now).today;
    }
}

// The count of the last counting done, so that the menu never waits for
// one; the next opening has a fresh count, birds having fallen due since.
void CTirlittiDlg::OnInitSystemMenu() {
    SetSystemMenuItem(IDM_REVIEW, m_nDueBirds == 1 ? LoadString(IDS_REVIEW_MENU_ONE)
                                                   : FormatString(IDS_REVIEW_MENU,
                                                                  {std::to_string(m_nDueBirds)}));
    CountDueBirds();
}

void CTirlittiDlg::OnPaint() {
    // The own list may have gained or lost its birds in the editor or the quiz.
    m_btnTestList.EnableWindow(m_listOwn.GetCount() > 0);
    m_btnTestList.Invalidate();
}

void CTirlittiDlg::OnChooseList() {
    g_strListName.clear();
    m_dlgChooseList.DoModal();
    if (!g_strListName.empty()) {
        m_btnChangeList.EnableWindow(true);
        m_btnChangeList.Invalidate();
        m_btnTestList.EnableWindow(m_listOwn.GetCount() > 0);
    } else {
        m_btnChangeList.EnableWindow(false);
        m_btnTestList.EnableWindow(false);
        m_btnChangeList.Invalidate();
    }
    m_btnTestList.Invalidate();
}

void CTirlittiDlg::OnChangeList() {
    FillListBox(1);
    FillListBox(0);
    CChangeList& editor = ChangeList();
    editor.SetWindowText(FormatString(IDS_EDITOR_CAPTION, {g_strListName}));
    editor.m_editListName.SetWindowText(g_strListName);
    editor.ShowWindow(SW_SHOW);
}

void CTirlittiDlg::OnTestAll() {
    g_bQuizOwnList = false;
    g_strQuizFile = JoinPath(g_strInstallDir, kAllBirdsName);
    m_dlgAskBird.DoModal();
    CountDueBirds();
}

void CTirlittiDlg::OnTestList() {
    // The quiz writes the list's forgotten birds back into this file.
    const std::optional<std::string> path = InstallFilePath(g_strListFile);
    if (!path) {
        ReportUnsafeFileName(g_strListFile);
        return;
    }
    g_bQuizOwnList = true;
    g_strQuizFile = *path;
    m_dlgAskBird.DoModal();
    CountDueBirds();
}

bool CTirlittiDlg::PreTranslateKey(int key) {
    // The main window has no default button, and Enter does nothing here,
    // not even on the button that has the focus.
    return key == VK_RETURN;
}

void CTirlittiDlg::OnOK() {}

void CTirlittiDlg::OnCancel() {
    // Changes still held in the editor are not lost without a word; a list
    // that could not be written keeps the program open, and the next close
    // asks again.
    if (g_bOwnListChanged && !m_dlgChangeList.SaveOwnList()) {
        return;
    }
    m_listOwn.RemoveAll();
    m_listAllBirds.RemoveAll();
    m_listCatalog.RemoveAll();
    m_pWndProgress.reset();
    CDialog::OnCancel();
}

void CTirlittiDlg::FillListBox(int which) {
    if (which == 0) {
        FillOwnList();
    } else if (which == 1) {
        FillAllBirds();
    } else {
        m_dlgChooseList.m_lbLists.SetStrings(NamesOf(m_listCatalog));
    }
}

// Each row carries the tag of its all-birds entry, so that the save finds
// the birds of the rows without comparing names.
void CTirlittiDlg::FillOwnList() {
    const NameIndex& allBirds = AllBirdsByName();
    NameIndex ownByName;
    ownByName.Follow(m_listOwn);
    const std::vector<std::string_view> names = BirdsOf(m_listOwn, ownByName);
    std::vector<int64_t> tags;
    tags.reserve(names.size());
    for (const std::string_view name : names) {
        tags.push_back(allBirds.TagOf(name));
    }
    ChangeList().m_lbOwnList.SetStrings(names, tags);
}

// The list of all birds changes only when it is read again or gains birds,
// and sorting a long list again would cost more than all the rest of
// showing the editor.
void CTirlittiDlg::FillAllBirds() {
    CListBox& box = ChangeList().m_lbAllBirds;
    if (m_nAllBirdsShown == m_listAllBirds.Generation()) {
        box.SetCurSel(LB_ERR);
        box.SetTopIndex(0);
        return;
    }
    box.SetStrings(BirdsOf(m_listAllBirds, AllBirdsByName()));
    m_nAllBirdsShown = m_listAllBirds.Generation();
}

const NameIndex& CTirlittiDlg::AllBirdsByName() {
    m_allBirdsByName.Follow(m_listAllBirds);
    return m_allBirdsByName;
}

CChangeList& CTirlittiDlg::ChangeList() {
    // Built when it is first needed, since most runs never open it.
    if (m_dlgChangeList.GetWidget() == nullptr) {
        m_dlgChangeList.Create();
    }
    return m_dlgChangeList;
}
