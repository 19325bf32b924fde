// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/CAskBird.h"

#include <utility>

#include "data/Globals.h"
#include "platform/file/FileSystem.h"
#include "res/Resource.h"
#include "res/Strings.h"

namespace {

constexpr int kPauseMs = 2000;
// A bird answered wrong falls due again a minute later.
constexpr int kDueTimer = 3;
constexpr int kDueCheckMs = 10000;

}  // namespace

CAskBird::CAskBird(CStockDataList& ownList, CStockDataList& allBirds)
    : CDialog(IDD_ASK_BIRD), m_ownList(ownList), m_allBirds(allBirds), m_player(this) {}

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

void CAskBird::DeclareMessageMap() {
    On(BN_CLICKED, IDC_FORGOTTEN, &CAskBird::OnForgotten);
    On(BN_CLICKED, IDC_START, &CAskBird::OnStart);
    On(BN_CLICKED, IDC_TEST, &CAskBird::OnTest);
    On(BN_CLICKED, IDC_CLEAR_FORGOTTEN, &CAskBird::OnClearForgotten);
}

void CAskBird::WindowProc(unsigned message) {
    if (message == MM_MCINOTIFY) {
        m_player.Replay();  // the CD track has ended: once more
    }
}

void CAskBird::DoReview(std::function<LoadedBirds()> loading, std::string caption,
                        std::string list) {
    m_review.emplace(Review{std::move(loading), nullptr, std::move(caption), std::move(list), 0});
    DoModal();
    m_review.reset();
}

BirdSource& CAskBird::Source() { return m_review ? *m_review->source : m_quiz; }

// A bird of this opening that an answer can be judged against: in the quiz,
// only while the pass still holds it, as the list may have changed.
bool CAskBird::HasAsked() const { return m_asked && (m_review || m_quiz.HasBird()); }

bool CAskBird::OnInitDialog() {
    m_asked.reset();
    m_bShowForgotten = !m_review && m_quiz.Open(g_bQuizOwnList ? m_ownList : m_allBirds);
    m_bFirstPaint = true;
    CDialog::OnInitDialog();
    return true;
}

void CAskBird::OnPaint() {
    if (m_bShowForgotten) {
        ShowForgottenControls(true);
    }
    if (m_bFirstPaint) {
        m_bFirstPaint = false;
        m_editAnswer.SetWindowText("");
        m_editResult.SetWindowText("");
        if (m_review) {
            SetWindowText(m_review->caption);
            StartReview();
        } else {
            SetWindowText(g_bQuizOwnList ? FormatString(IDS_QUIZ_LIST_CAPTION, {g_strListName})
                                         : LoadString(IDS_QUIZ_ALL_CAPTION));
        }
    }
}

// The review has no pass to start: it asks as soon as its birds are made.
void CAskBird::StartReview() {
    m_btnStart.ShowWindow(SW_HIDE);
    m_editResult.SetWindowText(LoadString(IDS_REVIEW_LOADING));
    m_loading.Start([loading = m_review->loading](std::stop_token) { return loading(); });
}

void CAskBird::TakeLoadedBirds(LoadedBirds loaded) {
    if (!loaded.source) {
        m_editResult.SetWindowText(loaded.problem);
        m_editResult.Invalidate();
        return;
    }
    m_review->source = std::move(loaded.source);
    NextQuestion();
}

// Nothing is due now; the review stays open for a bird that falls due while
// it is, as one answered wrong does.
void CAskBird::EndReview() {
    SetTimer(kDueTimer, kDueCheckMs);
    m_btnTest.EnableWindow(false);
    m_editAnswer.EnableWindow(false);
    m_editResult.SetWindowText(LoadString(IDS_REVIEW_NONE_DUE));
    m_editResult.Invalidate();
}

void CAskBird::ShowForgottenControls(bool show) {
    m_btnForgotten.ShowWindow(show ? SW_SHOW : SW_HIDE);
    m_chkClearForgotten.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CAskBird::OnStart() {
    UpdateData(true);
    m_bShowForgotten = false;
    ShowForgottenControls(false);
    UpdateData(false);
    if (m_quiz.StartFullPass()) {
        NextQuestion();
    } else {
        m_editResult.SetWindowText(LoadString(IDS_QUIZ_NO_BIRDS));
        m_editResult.Invalidate();
    }
}

void CAskBird::OnForgotten() {
    m_bShowForgotten = false;
    UpdateData(true);
    m_btnStart.EnableWindow(false);
    ShowForgottenControls(false);
    UpdateData(false);
    m_quiz.StartForgottenPass();
    NextQuestion();
}

void CAskBird::NextQuestion() { Ask(Source().Next()); }

void CAskBird::Ask(std::optional<BirdToAsk> bird) {
    m_pairPlayer.onChange = nullptr;
    m_pairPlayer.Stop();
    UpdateData(true);
    m_strResult.clear();
    m_strAnswer.clear();
    m_btnTest.EnableWindow(true);
    m_btnStart.EnableWindow(false);
    m_editAnswer.EnableWindow(true);
    m_editAnswer.SetFocus();
    UpdateData(false);
    if (bird) {
        m_asked = std::move(bird);
        const std::string& file = m_asked->file;
        m_player.PlayFromSoundFolders(file);
        if (!m_player.CanPlay()) {
            // The question stays open: it can be answered without the song.
            const std::string notFound =
                FormatString(IDS_QUIZ_NOT_FOUND,
                             {DisplayPath(g_strSoundDir1), file, DisplayPath(g_strSoundDir2)});
            AfxMessageBox(CannotPlayText(notFound), MB_OK);
        }
        UpdateData(true);
        m_editProgress.SetWindowText(
            m_review ? FormatString(IDS_REVIEW_PROGRESS, {std::to_string(++m_review->asked)})
                     : m_quiz.GetProgressText());
        UpdateData(false);
    } else if (m_review) {
        EndReview();
    } else {
        UpdateData(true);
        std::string result;
        const bool show = m_quiz.EndPass(result);
        m_strResult += result;
        m_btnTest.EnableWindow(false);
        m_editAnswer.EnableWindow(false);
        m_btnStart.EnableWindow(true);
        if (show) {
            m_bShowForgotten = false;
            ShowForgottenControls(true);
        }
        UpdateData(false);
    }
}

void CAskBird::TestAnswer() {
    std::string result;
    const std::string answer = m_editAnswer.GetWindowText();
    // Enter in the pause or after the pass judges a field that takes no typing.
    const bool untyped = !m_editAnswer.IsWindowEnabled();
    m_pair.clear();
    if (HasAsked()) {
        const bool right = JudgeAnswer(answer, m_asked->name, result);
        Source().Answered(answer, right);
        if (!right && !untyped) {
            KeepPairOf(answer);
        }
        if (m_pAnswerObserver != nullptr) {
            const std::string_view list = m_review         ? m_review->list
                                          : g_bQuizOwnList ? g_strListName
                                                           : std::string_view();
            m_pAnswerObserver->OnAnswer(
                {list, m_asked->file, m_asked->name, answer, right, untyped, m_review.has_value()});
        }
    }
    KillTimer(1);
    SetTimer(1, kPauseMs);
    m_bPause = true;
    m_player.Close();
    m_editResult.SetWindowText(result);
    m_editAnswer.SetWindowText(LoadString(IDS_QUIZ_WAIT));
    m_editAnswer.EnableWindow(false);
    m_editAnswer.Invalidate();
    m_editResult.Invalidate();
    m_btnTest.EnableWindow(false);
    m_btnTest.Invalidate();
}

void CAskBird::KeepPairOf(const std::string& typed) {
    if (const std::optional<CStockData> named = m_allBirds.FindByName(typed)) {
        m_pair = {{m_asked->name, m_asked->file},
                  {std::string(named->Name()), std::string(named->File())}};
    }
}

bool CAskBird::PreTranslateKey(int key) {
    if (key != VK_F5 || !m_bPause || m_pair.empty()) {
        return false;
    }
    HearBoth();
    return true;
}

void CAskBird::HearBoth() {
    KillTimer(1);
    m_pairPlayer.onChange = [this] {
        if (m_pairPlayer.Playing() == nullptr && m_bPause) {
            m_pairPlayer.onChange = nullptr;
            SetTimer(1, kPauseMs);
        }
    };
    m_pairPlayer.Play(std::exchange(m_pair, {}));
}

void CAskBird::OnTest() { TestAnswer(); }

void CAskBird::OnOK() {
    // Enter judges whatever the state, once this opening has drawn a bird;
    // it never closes the quiz.
    if (HasAsked()) {
        TestAnswer();
    }
}

void CAskBird::OnTimer(int id) {
    if (id == kDueTimer) {
        if (std::optional<BirdToAsk> bird = Source().Next()) {
            KillTimer(kDueTimer);
            Ask(std::move(bird));
        }
        return;
    }
    KillTimer(id);
    if (m_bPause) {
        m_bPause = false;
        NextQuestion();
    } else {
        m_player.PollEnd();
    }
}

void CAskBird::OnClearForgotten() {
    if (AfxMessageBox(LoadString(IDS_QUIZ_CLEAR_FORGOTTEN), MB_YESNO) != IDYES) {
        return;
    }
    m_quiz.ClearForgotten();
    UpdateData(true);
    ShowForgottenControls(false);
    m_bShowForgotten = false;
    UpdateData(false);
}

void CAskBird::OnCancel() {
    KillTimer(1);
    m_loading.Cancel();
    KillTimer(kDueTimer);
    m_pairPlayer.onChange = nullptr;
    m_pairPlayer.Stop();
    m_pair.clear();
    if (!m_review) {
        m_quiz.Close(g_strQuizFile);
    }
    m_player.Close();
    m_bPause = false;
    m_bShowForgotten = false;
    CDialog::OnCancel();
}
