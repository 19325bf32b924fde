#include "quiz/CBirdQuiz.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "data/ListFile.h"
#include "platform/file/CStdioFile.h"
#include "platform/text/TextUtil.h"

namespace {

// Draws are reckoned in 15-bit random numbers, 0 to 32767, whatever the C
// library's own range.
constexpr int32_t kRandMax = 32767;
constexpr int64_t kRandSpan = kRandMax + 1;

int32_t Rand() { return std::rand() & kRandMax; }

}  // namespace

CBirdQuiz::CBirdQuiz() { std::srand(static_cast<unsigned>(std::time(nullptr))); }

bool CBirdQuiz::Open(CStockDataList& list) {
    m_pList = &list;
    m_nCount = list.GetCount();
    m_pAsked.assign(m_nCount, 0);
    m_pForgotten.assign(m_nCount, 0);
    m_nProgress = 0;
    // A bird drawn in an earlier opening may lie beyond this list; until the
    // first draw there is nothing to judge.
    m_nCurrent = kNoBird;
    int32_t position = 0;
    for (const CStockData& entry : list) {
        if (entry.m_nForgotten != 0) {
            m_pForgotten[position] = 1;
        }
        ++position;
    }
    return std::ranges::find(m_pForgotten, 1) != m_pForgotten.end();
}

bool CBirdQuiz::StartFullPass() {
    m_nScore = 0;
    if (m_nCount == 0) {
        return false;
    }
    std::ranges::fill(m_pAsked, 0);
    m_nPassSize = m_nCount;
    return true;
}

void CBirdQuiz::StartForgottenPass() {
    int32_t size = 0;
    for (int32_t i = 0; i < m_nCount; ++i) {
        m_pAsked[i] = 1;
        if (m_pForgotten[i] == 1) {
            m_pAsked[i] = 0;
            ++size;
        }
    }
    m_nPassSize = size;
}

bool CBirdQuiz::HasBirdToAsk() const { return std::ranges::find(m_pAsked, 0) != m_pAsked.end(); }

// A list position, or m_nCount when the number has to be drawn again.
int32_t CBirdQuiz::DrawPosition() const {
    if (m_nCount <= kRandMax) {
        return Rand() * m_nCount / kRandMax;
    }
    // One 15-bit number leaves gaps between the positions that it reaches in a
    // longer list, and the pass would wait for ever for the birds in them; so
    // the number is built of as many draws as the list needs, and the top of
    // its range, which would favour the first positions, is drawn again.
    int64_t r = 0;
    int64_t span = 1;
    while (span < m_nCount) {
        r = r * kRandSpan + Rand();
        span *= kRandSpan;
    }
    return r < span - span % m_nCount ? static_cast<int32_t>(r % m_nCount) : m_nCount;
}

const CStockData* CBirdQuiz::EntryAt(int32_t position) const {
    for (const CStockData& entry : *m_pList) {
        if (position-- == 0) {
            return &entry;
        }
    }
    return nullptr;
}

bool CBirdQuiz::DrawNext() {
    while (HasBirdToAsk()) {
        int32_t index = DrawPosition();
        while (index == m_nCount || m_pAsked[index] == 1) {
            index = DrawPosition();
        }
        m_pAsked[index] = 1;
        // The list editor may have saved a shorter list since the opening: a
        // bird that is no longer there leaves the pass instead of being asked.
        const CStockData* entry = EntryAt(index);
        if (entry == nullptr) {
            --m_nPassSize;
            continue;
        }
        m_nCurrent = index;
        m_strBirdFile = entry->m_strFile;
        m_strBirdName = entry->m_strName;
        ++m_nProgress;
        return true;
    }
    return false;
}

std::string CBirdQuiz::GetProgressText() const {
    return " " + std::to_string(m_nProgress) + " / " + std::to_string(m_nPassSize);
}

bool CBirdQuiz::EndPass(std::string& result) {
    // The two blanks after "Sait" belong to the text.
    result = "Olet k\xE4ynyt l\xE4pi kaikki lajit Sait  " + std::to_string(m_nScore) + " / " +
             std::to_string(m_nPassSize) + " Pistett\xE4";
    const bool show = m_nScore != m_nPassSize;
    m_nScore = 0;
    m_nProgress = 0;
    return show;
}

bool CBirdQuiz::CheckAnswer(const std::string& answer, std::string& result) {
    if (!HasBird()) {
        result.clear();
        return false;
    }
    if (_mbscmp(answer, m_strBirdName) == 0) {
        m_pForgotten[m_nCurrent] = 0;
        ++m_nScore;
        result = "Oikein";
        return true;
    }
    m_pForgotten[m_nCurrent] = 1;
    m_bSaveOnClose = true;
    result = "V\xE4\xE4rin oikea on " + m_strBirdName + " Sait 0 pistett\xE4";
    return false;
}

void CBirdQuiz::ClearForgotten() {
    std::ranges::fill(m_pForgotten, 0);
    m_bSaveOnClose = true;
}

void CBirdQuiz::Close(const std::string& file) {
    if (m_bSaveOnClose) {
        SaveForgotten(file);
    }
    m_pAsked.clear();
    m_pForgotten.clear();
    m_nCount = 0;
    m_nPassSize = 0;
    m_nScore = 0;
}

// The list editor may have saved a longer list since the opening: the birds
// beyond the quiz's flags keep the flags that they came with.
bool CBirdQuiz::IsForgotten(int32_t position, const CStockData& entry) const {
    return position < m_nCount ? m_pForgotten[position] != 0 : entry.m_nForgotten != 0;
}

bool CBirdQuiz::SaveForgotten(const std::string& file) {
    CStdioFile out;
    if (!CreateTextFile(out, file)) {
        return false;
    }
    int32_t position = 0;
    for (const CStockData& entry : *m_pList) {
        out.WriteString(
            ListLine(entry.m_strFile, entry.m_strName, IsForgotten(position, entry) ? "1 " : "0 "));
        ++position;
    }
    out.Close();
    m_pList->RemoveAll();
    ReadListFile(file, m_pList);
    return true;
}
