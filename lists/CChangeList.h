#pragma once

#include "platform/ui/CDialog.h"

// The own-list editor: a modeless window beside the main window, in which
// birds are added to and removed from the current list and listened to.
class CChangeList : public CDialog {
public:
    CChangeList();

    CEdit m_editListName;
    CListBox m_lbAllBirds;
    CListBox m_lbOwnList;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CButton m_btnListenAll;
    CButton m_btnContinue;
    CButton m_btnRemove;
    CButton m_btnStop;
    CButton m_btnAdd;
    CEdit m_editStatus;
};
