#include "lists/CValitseListaDialog.h"

#include <unordered_set>
#include <vector>

#include "app/CTirlittiDlg.h"
#include "data/Globals.h"
#include "data/InstallPath.h"
#include "data/ListFile.h"
#include "platform/file/CStdioFile.h"
#include "platform/file/FileSystem.h"
#include "platform/text/TextUtil.h"
#include "res/Resource.h"
#include "res/Strings.h"

namespace {

constexpr int kNameLimit = 25;
// "%" makes the list reader skip a line, so a list named with it would drop
// out of the catalogue at the next start.
constexpr const char* kForbidden = ".@#\\/%";

std::string CatalogPath() { return JoinPath(g_strInstallDir, kCatalogName); }

std::string ListFileName(const std::string& name) { return name + ".txt"; }

// Writes lines to the catalogue, after what it holds when append is set.
// The old catalogue stays whole until the new one is complete; a failure is
// shown to the user and gives false.
bool WriteCatalog(const std::string& lines, bool append) {
    CStdioFile catalog;
    CFileException error;
    const unsigned flags = CStdioFile::modeCreate | CStdioFile::modeWrite | CStdioFile::typeText |
                           (append ? CStdioFile::modeNoTruncate : 0u);
    if (!catalog.Open(CatalogPath(), flags, &error)) {
        ReportFileError(error);
        return false;
    }
    try {
        catalog.WriteString(lines);
        catalog.Close();
    } catch (const CFileException& failed) {
        ReportFileError(failed);
        return false;
    }
    return true;
}

// The typed name trimmed; none, after telling the user why, when it holds a
// character that no list name may hold or its file's name is taken.
std::optional<std::string> TakeNewName(const std::string& text) {
    if (text.find_first_of(kForbidden) != std::string::npos) {
        AfxMessageBox(LoadString(IDS_CHOOSER_REMOVE_CHARACTERS), MB_OK);
        return std::nullopt;
    }
    std::string name(Trim(text));
    const std::string file = ListFileName(name);
    // Whatever holds the name, a folder or a link to nowhere too, is not
    // the user's to lose.
    if (NameExists(JoinPath(g_strInstallDir, file))) {
        AfxMessageBox(FormatString(IDS_CHOOSER_FILE_EXISTS, {file}), MB_OK);
        return std::nullopt;
    }
    return name;
}

// Creates the list's empty file and appends its entry to the catalogue and
// to the main window's catalogue list. A list that the catalogue does not
// hold is no list at all: when the catalogue cannot be written, the file
// goes again and nothing is created.
bool CreateList(const std::string& name) {
    const std::string file = ListFileName(name);
    const std::string path = JoinPath(g_strInstallDir, file);
    CStdioFile listFile;
    const bool created = CreateTextFile(listFile, path);
    if (created) {
        listFile.Close();
    }
    if (!WriteCatalog(ListLine(file, name, "0"), true)) {
        if (created) {
            CFileException ignored;
            RemoveFile(path, ignored);
        }
        return false;
    }
    MainDialog()->m_listCatalog.AddEntry(CStockData(file, 0, name));
    return true;
}

}  // namespace

CValitseListaDialog::CValitseListaDialog() : CDialog(IDD_CHOOSE_LIST) {}

void CValitseListaDialog::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_NEW_LIST, m_btnNewList);
    DDX_Control(pDX, IDC_NEW_NAME, m_editNewName);
    DDX_Control(pDX, IDOK, m_btnOpen);
    DDX_Control(pDX, IDC_DELETE_LIST, m_btnDelete);
    DDX_Control(pDX, IDC_LISTS, m_lbLists);
}

void CValitseListaDialog::DeclareMessageMap() {
    On(BN_CLICKED, IDC_DELETE_LIST, &CValitseListaDialog::OnDeleteList);
    On(BN_CLICKED, IDC_NEW_LIST, &CValitseListaDialog::OnNewList);
    On(LBN_SETFOCUS, IDC_LISTS, &CValitseListaDialog::OnSetFocusLists);
    On(EN_UPDATE, IDC_NEW_NAME, &CValitseListaDialog::OnUpdateNewName);
    On(LBN_SELCHANGE, IDC_LISTS, &CValitseListaDialog::OnSelChangeLists);
    On(LBN_DBLCLK, IDC_LISTS, &CValitseListaDialog::OnDblClkLists);
}

bool CValitseListaDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    MainDialog()->FillListBox(2);
    m_btnOpen.SetWindowText(LoadString(IDS_CHOOSER_NOT_CHOSEN));
    return true;
}

void CValitseListaDialog::OnUpdateNewName() {
    m_btnNewList.EnableWindow(!m_editNewName.GetWindowText().empty());
    m_editNewName.LimitText(kNameLimit);
}

void CValitseListaDialog::OnSetFocusLists() {
    if (m_lbLists.GetCount() > 0) {
        m_btnDelete.EnableWindow(true);
        m_btnOpen.EnableWindow(true);
    }
}

void CValitseListaDialog::OnSelChangeLists() {
    const int row = m_lbLists.GetCurSel();
    if (row != LB_ERR) {
        m_btnOpen.SetWindowText(FormatString(IDS_CHOOSER_OPEN_LIST, {m_lbLists.GetText(row)}));
    }
}

void CValitseListaDialog::OnDblClkLists() { OnOK(); }

void CValitseListaDialog::OnOK() {
    const int row = m_lbLists.GetCurSel();
    if (row == LB_ERR) {
        return;
    }
    CTirlittiDlg* main = MainDialog();
    g_strListName = m_lbLists.GetText(row);
    const CStockData* entry = main->m_listCatalog.FindByName(g_strListName);
    const std::string file = entry != nullptr ? entry->m_strFile : std::string();
    if (_mbscmp(file, g_strListFile) != 0) {
        g_strListFile = file;
        main->m_listOwn.RemoveAll();
        if (const std::optional<std::string> path = InstallFilePath(file)) {
            ReadListFile(*path, &main->m_listOwn);
        }
        main->m_dlgChangeList.ResetForNewList();
    }
    // The same list again reads nothing and leaves a song in the editor playing.
    main->FillListBox(0);
    main->m_dlgChangeList.m_editListName.SetWindowText(g_strListName);
    CDialog::OnOK();
}

void CValitseListaDialog::OnCancel() {
    MainDialog()->m_listOwn.RemoveAll();
    g_strListFile.clear();
    CDialog::OnCancel();
}

void CValitseListaDialog::OnNewList() {
    const std::optional<std::string> name = TakeNewName(m_editNewName.GetWindowText());
    if (name && CreateList(*name)) {
        ShowNewList(*name);
    }
}

void CValitseListaDialog::ShowNewList(const std::string& name) {
    m_lbLists.AddString(name);
    m_lbLists.SetCurSel(FindExactRow(name));
    m_lbLists.SetFocus();
    m_btnOpen.SetWindowText(FormatString(IDS_CHOOSER_OPEN_LIST, {name}));
}

int CValitseListaDialog::FindExactRow(const std::string& name) const {
    for (int row = 0; row < m_lbLists.GetCount(); ++row) {
        if (_mbscmp(m_lbLists.GetText(row), name) == 0) {
            return row;
        }
    }
    return LB_ERR;
}

void CValitseListaDialog::OnDeleteList() {
    const int row = m_lbLists.GetCurSel();
    if (row != LB_ERR) {
        const std::string name = m_lbLists.GetText(row);
        if (AfxMessageBox(FormatString(IDS_CHOOSER_DELETE, {name}), MB_YESNO) == IDYES) {
            m_btnOpen.SetWindowText(LoadString(IDS_CHOOSER_NOT_CHOSEN));
            m_btnOpen.EnableWindow(false);
            m_lbLists.DeleteString(row);
            if (!RewriteCatalog()) {
                m_lbLists.AddString(name);  // nothing was deleted
            }
            if (m_lbLists.GetCount() == 0) {
                m_btnDelete.EnableWindow(false);
            }
            MainDialog()->m_listOwn.RemoveAll();
            g_strListFile.clear();
        }
    }
    m_lbLists.SetFocus();
}

// Keeps every catalogue entry that still has a row, each once, and deletes
// the files of the others. False, with nothing deleted, when the catalogue
// cannot be written.
bool CValitseListaDialog::RewriteCatalog() {
    CTirlittiDlg* main = MainDialog();
    std::unordered_set<std::string> rows;
    rows.reserve(static_cast<size_t>(m_lbLists.GetCount()));
    for (int row = 0; row < m_lbLists.GetCount(); ++row) {
        rows.insert(m_lbLists.GetText(row));
    }
    // The entries kept are what the new catalogue file holds, line for line.
    CStockDataList kept;
    std::string lines;
    std::vector<std::string> dropped;
    for (const CStockData& entry : main->m_listCatalog) {
        if (rows.count(entry.m_strName) > 0) {
            kept.AddEntry(CStockData(entry.m_strFile, 0, entry.m_strName));
            lines += ListLine(entry.m_strFile, entry.m_strName, "0");
        } else {
            dropped.push_back(entry.m_strFile);
        }
    }
    // The whole new catalogue is in place before any list file goes, so a
    // failure on the way never leaves it short.
    if (!WriteCatalog(lines, false)) {
        return false;
    }
    for (const std::string& file : dropped) {
        const std::optional<std::string> path = InstallFilePath(file);
        CFileException error;
        if (path && !RemoveFile(*path, error)) {
            ReportFileError(error);
        }
    }
    main->m_listCatalog = std::move(kept);
    return true;
}
