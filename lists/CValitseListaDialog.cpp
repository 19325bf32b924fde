#include "lists/CValitseListaDialog.h"

#include "res/Resource.h"

CValitseListaDialog::CValitseListaDialog() : CDialog(IDD_CHOOSE_LIST) {}

void CValitseListaDialog::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_NEW_LIST, m_btnNewList);
    DDX_Control(pDX, IDC_NEW_NAME, m_editNewName);
    DDX_Control(pDX, IDOK, m_btnOpen);
    DDX_Control(pDX, IDC_DELETE_LIST, m_btnDelete);
    DDX_Control(pDX, IDC_LISTS, m_lbLists);
}
