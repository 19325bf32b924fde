// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/CValitseListaDialog.h"

#include <vector>

#include "data/Globals.h"
#include "data/InstallPath.h"
#include "data/ListFile.h"
#include "data/OwnLists.h"
#include "lists/CChangeList.h"
#include "lists/ListOwner.h"
#include "platform/file/FileSystem.h"
#include "platform/text/TextUtil.h"
#include "res/Resource.h"
#include "res/Strings.h"

namespace {

constexpr int kNameLimit = 25;
// "%" makes the list reader skip a line, so a list named with it would drop
// out of the catalogue at the next start.
constexpr const char* kForbidden = ".@#\\/%";

std::string ListFileName(const std::string& name) { return name + ".txt"; }

// The typed name trimmed; none, after telling the user why, when it holds a
// character that no list name may hold, its file's name is too long for the
// file system, or taken, or one of the program's own.
std::optional<std::string> TakeNewName(const std::string& text) {
    if (text.find_first_of(kForbidden) != std::string::npos) {
        AfxMessageBox(LoadString(IDS_CHOOSER_REMOVE_CHARACTERS), MB_OK);
        return std::nullopt;
    }
    std::string name(Trim(text));
    if (HasControlCharacter(name)) {
        AfxMessageBox(LoadString(IDS_CHOOSER_CONTROL_CHARACTERS), MB_OK);
        return std::nullopt;
    }
    const std::string file = ListFileName(name);
    const std::string path = JoinPath(g_strInstallDir, file);
    if (!NameFits(path)) {
        AfxMessageBox(LoadString(IDS_CHOOSER_NAME_TOO_LONG), MB_OK);
        return std::nullopt;
    }
    // Whatever holds the name, a folder or a link to nowhere too, is not
    // the user's to lose.
    if (NameExists(path)) {
        AfxMessageBox(FormatString(IDS_CHOOSER_FILE_EXISTS, {file}), MB_OK);
        return std::nullopt;
    }
    if (!InstallFilePath(file)) {
        ReportUnsafeFileName(file);
        return std::nullopt;
    }
    return name;
}

}  // namespace

CValitseListaDialog::CValitseListaDialog(ListOwner& lists)
    : CDialog(IDD_CHOOSE_LIST), m_lists(lists) {}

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
    m_lists.FillListBox(2);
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
    g_strListName = m_lbLists.GetText(row);
    const std::optional<CStockData> entry = m_lists.Catalog().FindByName(g_strListName);
    const std::string file(entry ? entry->File() : std::string_view());
    if (_mbscmp(file, g_strListFile) != 0) {
        g_strListFile = file;
        m_lists.OwnList().RemoveAll();
        if (const std::optional<std::string> path = InstallFilePath(file)) {
            ReadListFile(*path, &m_lists.OwnList());
        }
        m_lists.ChangeList().ResetForNewList();
    }
    // The same list again reads nothing and leaves a song in the editor playing.
    m_lists.FillListBox(0);
    m_lists.ChangeList().m_editListName.SetWindowText(g_strListName);
    CDialog::OnOK();
}

void CValitseListaDialog::OnCancel() {
    m_lists.OwnList().RemoveAll();
    g_strListFile.clear();
    CDialog::OnCancel();
}

void CValitseListaDialog::OnNewList() {
    const std::optional<std::string> name = TakeNewName(m_editNewName.GetWindowText());
    if (name && CreateOwnList(ListFileName(*name), *name, m_lists.Catalog())) {
        ShowNewList(*name);
    }
}

void CValitseListaDialog::ShowNewList(const std::string& name) {
    m_lbLists.AddString(name);
    m_lbLists.SetCurSel(m_lbLists.FindExactString(name));
    m_lbLists.SetFocus();
    m_btnOpen.SetWindowText(FormatString(IDS_CHOOSER_OPEN_LIST, {name}));
}

void CValitseListaDialog::OnDeleteList() {
    const int row = m_lbLists.GetCurSel();
    if (row != LB_ERR) {
        const std::string name = m_lbLists.GetText(row);
        if (AfxMessageBox(FormatString(IDS_CHOOSER_DELETE, {name}), MB_YESNO) == IDYES) {
            m_btnOpen.SetWindowText(LoadString(IDS_CHOOSER_NOT_CHOSEN));
            m_btnOpen.EnableWindow(false);
            m_lbLists.DeleteString(row);
            if (!RewriteCatalog(name)) {
                m_lbLists.AddString(name);  // nothing was deleted
            }
            if (m_lbLists.GetCount() == 0) {
                m_btnDelete.EnableWindow(false);
            }
            m_lists.OwnList().RemoveAll();
            g_strListFile.clear();
        }
    }
    m_lbLists.SetFocus();
}

// Keeps every catalogue entry that still has a row and deletes the files of
// the others. The rows are the catalogue's names, so only the deleted row's
// name can have lost its last row. False, with nothing deleted, when the
// catalogue cannot be written.
bool CValitseListaDialog::RewriteCatalog(const std::string& deleted) {
    CStockDataList& catalog = m_lists.Catalog();
    const bool gone = m_lbLists.FindExactString(deleted) == LB_ERR;
    std::vector<bool> kept;
    kept.reserve(static_cast<size_t>(catalog.GetCount()));
    for (const CStockData& entry : catalog) {
        kept.push_back(!gone || entry.Name() != deleted);
    }
    return KeepOwnLists(kept, catalog);
}
