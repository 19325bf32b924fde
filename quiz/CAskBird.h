#pragma once

#include "platform/ui/CDialog.h"

// The quiz: the user hears a bird's song and types its name.
class CAskBird : public CDialog {
public:
    CAskBird();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CButton m_chkClearForgotten;
    CEdit m_editProgress;
    CEdit m_editAnswer;
    CEdit m_editResult;
    CButton m_btnTest;
    CButton m_btnStart;
    CButton m_btnForgotten;
    std::string m_strResult;
    std::string m_strAnswer;
};
