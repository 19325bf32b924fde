#include "app/CTirlittiDlg.h"

#include "app/CAboutDlg.h"
#include "data/Globals.h"
#include "data/InstallPath.h"
#include "data/Settings.h"
#include "history/HistoryDatabase.h"
#include "platform/file/FileSystem.h"
#include "platform/ui/ApplicationKey.h"
#include "platform/ui/CWinApp.h"
#include "res/Resource.h"
#include "res/Strings.h"
#include "sonogram/window/SonogramWindow.h"

CTirlittiDlg* MainDialog() { return static_cast<CTirlittiDlg*>(AfxGetMainWnd()); }

CTirlittiDlg::CTirlittiDlg() : CDialog(IDD_TIRLITTI_DIALOG), m_hIcon(LoadIcon(IDR_MAINFRAME)) {}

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
    m_pKeySonogram = std::make_unique<ApplicationKey>(Qt::Key_F2, [this] { ToggleSonogram(); });

    AppendSystemMenuItem(IDM_PROGRESS, LoadString(IDS_PROGRESS_MENU));
    m_pHistory = std::make_unique<AnswerHistory>(JoinPath(g_strInstallDir, history_db::kFileName));
    m_dlgAskBird.SetAnswerObserver(m_pHistory.get());
    SetIcon(m_hIcon);
    m_dlgChangeList.Create();
    LoadListsAtStartup(ReadSettings(), m_listAllBirds, m_listCatalog);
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
    } else {
        CDialog::OnSysCommand(id);
    }
}

void CTirlittiDlg::OnHelp() { OnSysCommand(IDM_ABOUTBOX); }

void CTirlittiDlg::ToggleSonogram() {
    if (!m_pWndSonogram) {
        m_pWndSonogram = std::make_unique<SonogramWindow>();
    }
    m_pWndSonogram->Toggle();
}

void CTirlittiDlg::OnProgress() {
    if (!m_pWndProgress) {
        m_pWndProgress = std::make_unique<ProgressWindow>(*m_pHistory, m_listAllBirds);
    }
    m_pWndProgress->Open();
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
    m_dlgChangeList.SetWindowText(FormatString(IDS_EDITOR_CAPTION, {g_strListName}));
    m_dlgChangeList.m_editListName.SetWindowText(g_strListName);
    m_dlgChangeList.ShowWindow(SW_SHOW);
}

void CTirlittiDlg::OnTestAll() {
    g_bQuizOwnList = false;
    g_strQuizFile = JoinPath(g_strInstallDir, kAllBirdsName);
    m_dlgAskBird.DoModal();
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
}

bool CTirlittiDlg::PreTranslateKey(int key) {
    if (key == VK_F3) {
        OnProgress();
        return true;
    }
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
    CListBox* const boxes[] = {&m_dlgChangeList.m_lbOwnList, &m_dlgChangeList.m_lbAllBirds,
                               &m_dlgChooseList.m_lbLists};
    const CStockDataList* const lists[] = {&m_listOwn, &m_listAllBirds, &m_listCatalog};
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(lists[which]->GetCount()));
    for (const CStockData& entry : *lists[which]) {
        names.push_back(entry.m_strName);
    }
    // All rows at once: one by one, each would shift the rows after it.
    boxes[which]->SetStrings(names);
}
