// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/ui/CDialog.h"

class ListOwner;

// The list chooser: makes one of the own lists current, and creates and
// deletes own lists. Every command keeps four things in step: the list's
// file, the catalogue file, the main window's catalogue list and the rows
// here.
class CValitseListaDialog : public CDialog {
public:
    explicit CValitseListaDialog(ListOwner& lists);

    CListBox m_lbLists;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void DeclareMessageMap() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnDeleteList();
    void OnNewList();
    void ShowNewList(const std::string& name);
    void OnSetFocusLists();
    void OnUpdateNewName();
    void OnSelChangeLists();
    void OnDblClkLists();
    bool RewriteCatalog(const std::string& deleted);

    ListOwner& m_lists;
    CButton m_btnNewList;
    CEdit m_editNewName;
    CButton m_btnOpen;
    CButton m_btnDelete;
};
