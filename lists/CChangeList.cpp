#include "lists/CChangeList.h"

#include "res/Resource.h"

CChangeList::CChangeList() : CDialog(IDD_CHANGE_LIST) {}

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
