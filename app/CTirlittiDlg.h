// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "data/CStockDataList.h"
#include "data/ListFile.h"
#include "data/NameIndex.h"
#include "data/Settings.h"
#include "lists/CChangeList.h"
#include "lists/CValitseListaDialog.h"
#include "lists/ListOwner.h"
#include "platform/thread/LatestResult.h"
#include "platform/ui/CDialog.h"
#include "quiz/CAskBird.h"
#include "review/window/ReviewLoading.h"

class AnswerHistory;
class ApplicationKey;
class ProgressWindow;
class SonogramWindow;

// The main window: it owns the three lists and the working dialogs for the
// whole run, and offers its four buttons.
class CTirlittiDlg : public CDialog, public ListOwner {
public:
    // The list of all birds comes from allBirdsAhead when the window opens.
    explicit CTirlittiDlg(ListFileReadAhead allBirdsAhead = ReadAllBirdsAhead());
    ~CTirlittiDlg() override;

    // Fills a working dialog's list box with the names of one list: 0 the own
    // list into the editor's right box, 1 all birds into the editor's left
    // box, 2 the catalogue into the chooser's box. The left box is filled
    // anew only when the list of all birds has changed since it last was
    // (Generation); otherwise it is shown from its top with no row selected,
    // as a refill leaves it.
    void FillListBox(int which) override;
    const NameIndex& AllBirdsByName() override;
    CChangeList& ChangeList() override;
    CStockDataList& OwnList() override { return m_listOwn; }
    const CStockDataList& AllBirds() const override { return m_listAllBirds; }
    CStockDataList& Catalog() override { return m_listCatalog; }
    // The main window's paint sets its test button by the birds the list
    // now holds, and nothing else may come to repaint it.
    void OwnListChanged() override { Invalidate(); }

    // The lists come first: the dialogs work on them.
    CStockDataList m_listOwn;
    CStockDataList m_listAllBirds;
    CStockDataList m_listCatalog;
    CChangeList m_dlgChangeList;
    CAskBird m_dlgAskBird;
    CValitseListaDialog m_dlgChooseList;
    CButton m_btnChangeList;
    CButton m_btnTestList;
    HICON m_hIcon;
    // Made when it is first opened; it goes before the players do.
    std::unique_ptr<SonogramWindow> m_pWndSonogram;
    std::unique_ptr<ApplicationKey> m_pKeySonogram;
    std::unique_ptr<ApplicationKey> m_pKeyProgress;
    std::unique_ptr<ApplicationKey> m_pKeyReview;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void DeclareMessageMap() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint() override;
    void OnSysCommand(int id) override;
    void OnInitSystemMenu() override;
    void OnHelp() override;
    bool PreTranslateKey(int key) override;

private:
    void FillAllBirds();
    void FillOwnList();
    void OnChangeList();
    void OnTestAll();
    void OnTestList();
    void OnChooseList();
    void ToggleSonogram();

    void OnProgress();
    void OnReview();
    // The list a review takes and its count of due birds counts: the list
    // chosen in the progress window, all birds where none is chosen; one
    // the window holds, or a list's file.
    struct ReviewedList {
        std::string list;  // empty for all birds
        const CStockDataList* held;
        std::optional<std::string> file;
        std::string problem;
    };
    ReviewedList ListUnderReview() const;
    // The birds under review, with their recordings among all birds.
    review::ReviewScope ReviewedScope() const;
    void CountDueBirds();
    void TakeDueSchedule(review::DueSchedule due);

    // Every answer of the quiz goes into the history, whether or not the
    // progress window is ever opened.
    std::unique_ptr<AnswerHistory> m_pHistory;
    std::unique_ptr<ProgressWindow> m_pWndProgress;
    uint64_t m_nAllBirdsShown = 0;  // the generation of all birds in the left box
    NameIndex m_allBirdsByName;
    ListFileReadAhead m_allBirdsAhead;  // taken when the window opens
    // How many birds are due, for the review's menu item.
    int m_nDueBirds = 0;
    LatestResult<review::DueSchedule> m_dueCounting{
        [this](review::DueSchedule due) { TakeDueSchedule(std::move(due)); }};
};
