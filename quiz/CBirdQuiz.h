// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/CStockDataList.h"
#include "quiz/BirdSource.h"

// The verdict on an answer to the bird of that name, as the user reads it;
// true when it was right.
bool JudgeAnswer(std::string_view answer, std::string_view name, std::string& result);

// The quiz's state and rules, without a window: which birds the current pass
// has still to ask, which birds are forgotten, the score and the texts that
// report them, and the writing of the forgotten flags back into the list file.
// The quiz dialog owns one for the life of the program, so a wrong answer in
// one opening still makes every later closing save.
//
// The quiz keeps its flags by bird, a bird being its sound file and its name,
// and takes the birds of each pass from the list as the pass starts: the list
// editor may save the list while the quiz is open, in another order, with
// birds added or removed, and a flag still lands on the bird that was answered.
class CBirdQuiz : public BirdSource {
public:
    CBirdQuiz();

    // Takes the birds of the list in scope; true when one of them is forgotten.
    bool Open(CStockDataList& list);
    int32_t GetBirdCount() const { return m_birds.GetCount(); }

    // False when the list in scope is empty.
    bool StartFullPass();
    void StartForgottenPass();

    // The next bird of the pass, in the random order drawn as the pass
    // started; false when the pass is over.
    bool DrawNext();
    // The sound file of the bird that the last successful DrawNext gave.
    std::string_view GetBirdFile() const { return m_birds[m_nCurrent].File(); }
    std::string_view GetBirdName() const { return m_birds[m_nCurrent].Name(); }
    std::string GetProgressText() const;

    // The pass as a source of birds: Next draws, Answered keeps the verdict
    // of the bird drawn last in its flag and the score.
    std::optional<BirdToAsk> Next() override;
    void Answered(std::string_view typed, bool right) override;

    // The closing text with the score; true when the pass had a wrong answer.
    bool EndPass(std::string& result);

    // This opening has drawn a bird, so an answer has something to be judged against.
    bool HasBird() const { return m_nCurrent != kNoBird; }
    // Judges the answer to the bird drawn last; true when it was right. Before
    // the first draw of an opening it judges nothing: false and an empty result.
    bool CheckAnswer(std::string_view answer, std::string& result);
    void ClearForgotten();

    // Writes the flags into file when a wrong answer or a clearing asks for it.
    void Close(const std::string& file);
    // Gives the list in scope the quiz's flags, rewrites file with them and
    // reads the list again from it. False, after the file-error message, when
    // the file cannot be created or written: the old file stays whole, and
    // the list keeps the flags for the next save.
    bool SaveForgotten(const std::string& file);

private:
    static constexpr int32_t kNoBird = -1;

    void TakeBirds();
    void DrawTheOrder();
    void GiveFlagsToTheList();

    CStockDataList* m_pList = nullptr;
    // The generation of the list in scope that m_birds was taken from.
    uint64_t m_nTakenFrom = 0;
    // Each bird of the list once, in list order, as the quiz's own copy: a
    // bird keeps its flag when the list is saved in another order, and the
    // birds that a draw reaches lie as compactly as the list's.
    CStockDataList m_birds;
    std::vector<bool> m_forgotten;  // by bird
    std::vector<int32_t> m_toAsk;   // the birds that the pass has still to ask, the next last
    int32_t m_nProgress = 0;
    int32_t m_nCurrent = kNoBird;  // the bird drawn last
    int32_t m_nPassSize = 0;
    bool m_bSaveOnClose = false;
    int32_t m_nScore = 0;
};
