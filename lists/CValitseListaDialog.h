#pragma once

#include "platform/ui/CDialog.h"

// The list chooser: makes one of the own lists current.
class CValitseListaDialog : public CDialog {
public:
    CValitseListaDialog();

    CListBox m_lbLists;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CButton m_btnNewList;
    CEdit m_editNewName;
    CButton m_btnOpen;
    CButton m_btnDelete;
};
