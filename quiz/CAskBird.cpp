#include "quiz/CAskBird.h"

#include "res/Resource.h"

CAskBird::CAskBird() : CDialog(IDD_ASK_BIRD) {}

void CAskBird::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_CLEAR_FORGOTTEN, m_chkClearForgotten);
    DDX_Control(pDX, IDC_PROGRESS, m_editProgress);
    DDX_Control(pDX, IDC_ANSWER, m_editAnswer);
    DDX_Control(pDX, IDC_RESULT, m_editResult);
    DDX_Control(pDX, IDC_TEST, m_btnTest);
    DDX_Control(pDX, IDC_START, m_btnStart);
    DDX_Control(pDX, IDC_FORGOTTEN, m_btnForgotten);
    DDX_Text(pDX, IDC_RESULT, m_strResult);
    DDX_Text(pDX, IDC_ANSWER, m_strAnswer);
}
