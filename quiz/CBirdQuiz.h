#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/CStockDataList.h"

// The quiz's state and rules, without a window: which birds the current pass
// has still to ask, which birds are forgotten, the score and the texts that
// report them, and the writing of the forgotten flags back into the list file.
// The quiz dialog owns one for the life of the program, so a wrong answer in
// one opening still makes every later closing save.
class CBirdQuiz {
public:
    CBirdQuiz();

    // Takes the flags of the list in scope; true when a bird of it is forgotten.
    bool Open(CStockDataList& list);
    int32_t GetBirdCount() const { return m_nCount; }

    // False when the list in scope is empty.
    bool StartFullPass();
    void StartForgottenPass();

    // Draws a bird that the pass has not asked yet; false when the pass is over.
    bool DrawNext();
    std::string GetBirdFile() const { return m_strBirdFile; }
    std::string GetProgressText() const;

    // The closing text with the score; true when the pass had a wrong answer.
    bool EndPass(std::string& result);

    // This opening has drawn a bird, so an answer has something to be judged against.
    bool HasBird() const { return m_nCurrent != kNoBird; }
    // Judges the answer to the bird drawn last; true when it was right. Before
    // the first draw of an opening it judges nothing: false and an empty result.
    bool CheckAnswer(const std::string& answer, std::string& result);
    void ClearForgotten();

    // Writes the flags into file when a wrong answer or a clearing asks for it.
    void Close(const std::string& file);
    // Rewrites file with the flags and reads the list in scope again from it;
    // false, after the file-error message, when the file cannot be created.
    bool SaveForgotten(const std::string& file);

private:
    static constexpr int32_t kNoBird = -1;

    bool HasBirdToAsk() const;
    int32_t DrawPosition() const;
    const CStockData* EntryAt(int32_t position) const;
    bool IsForgotten(int32_t position, const CStockData& entry) const;

    CStockDataList* m_pList = nullptr;
    int32_t m_nCount = 0;
    std::vector<int32_t> m_pAsked;      // 1 = asked in this pass or not part of it
    std::vector<int32_t> m_pForgotten;  // 1 = forgotten
    int32_t m_nProgress = 0;
    int32_t m_nCurrent = kNoBird;
    std::string m_strBirdFile;
    std::string m_strBirdName;
    int32_t m_nPassSize = 0;
    bool m_bSaveOnClose = false;
    int32_t m_nScore = 0;
};
