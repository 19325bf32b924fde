// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/CBirdQuiz.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <utility>

#include "data/ListFile.h"
#include "platform/file/CStdioFile.h"
#include "platform/text/TextUtil.h"
#include "quiz/BirdPlaces.h"
#include "res/Resource.h"
#include "res/Strings.h"

namespace {

// Draws are reckoned in 15-bit random numbers, 0 to 32767, whatever the C
// library's own range.
constexpr int32_t kRandMax = 32767;
constexpr int64_t kRandSpan = kRandMax + 1;

int32_t Rand() { return std::rand() & kRandMax; }

// One of count places at random, each as likely as the others, or count when
// the number has to be drawn again.
int32_t DrawPlace(int32_t count) {
    if (count <= kRandMax) {
        return Rand() * count / kRandMax;
    }
    // One 15-bit number leaves gaps between the places that it reaches in a
    // longer list, and the birds in them would never be asked; so the number
    // is built of as many draws as the list needs, and the top of its range,
    // which would favour the first places, is drawn again.
    int64_t r = 0;
    int64_t span = 1;
    while (span < count) {
        r = r * kRandSpan + Rand();
        span *= kRandSpan;
    }
    return r < span - span % count ? static_cast<int32_t>(r % count) : count;
}

}  // namespace

CBirdQuiz::CBirdQuiz() { std::srand(static_cast<unsigned>(std::time(nullptr))); }

bool CBirdQuiz::Open(CStockDataList& list) {
    m_pList = &list;
    m_birds.RemoveAll();
    m_nTakenFrom = 0;
    m_forgotten.clear();
    m_toAsk.clear();
    TakeBirds();
    m_nProgress = 0;
    // A bird drawn in an earlier opening belongs to it; until the first draw
    // there is nothing to judge.
    m_nCurrent = kNoBird;
    return std::ranges::find(m_forgotten, true) != m_forgotten.end();
}

// The birds of the list in scope, each once. A bird that the quiz knew keeps
// its flag, and stays the bird drawn last if it was; a bird new to the quiz
// brings the flag of its entry. A pass under way ends with the change. The
// list's generation tells whether its entries are still the ones that the
// birds were taken from.
void CBirdQuiz::TakeBirds() {
    if (m_pList->Generation() == m_nTakenFrom) {
        return;
    }
    const int32_t count = m_pList->GetCount();
    CStockDataList birds;
    birds.Reserve(static_cast<size_t>(count), 0);
    std::vector<bool> forgotten;
    forgotten.reserve(static_cast<size_t>(count));
    int32_t current = kNoBird;
    {
        const BirdPlaces known(m_birds);
        BirdPlaces taken(birds, count);
        for (const CStockData& entry : *m_pList) {
            const int32_t place = birds.GetCount();
            if (taken.FindOrTake(entry, place) != place) {
                continue;  // the same bird twice in the list is still one bird
            }
            bool isForgotten = entry.Forgotten() != 0;
            if (const int32_t was = known.Find(entry); was != kNoBird) {
                isForgotten = m_forgotten[was];
                if (was == m_nCurrent) {
                    current = place;
                }
            }
            // The flags are the quiz's own, kept beside.
            birds.AddEntry(CStockData(entry.File(), 0, entry.Name()));
            forgotten.push_back(isForgotten);
        }
    }
    m_birds = std::move(birds);
    m_forgotten = std::move(forgotten);
    m_nTakenFrom = m_pList->Generation();
    m_nCurrent = current;
    m_toAsk.clear();
}

bool CBirdQuiz::StartFullPass() {
    m_nScore = 0;
    TakeBirds();
    if (m_birds.GetCount() == 0) {
        return false;
    }
    m_toAsk.resize(static_cast<size_t>(m_birds.GetCount()));
    std::iota(m_toAsk.begin(), m_toAsk.end(), 0);
    DrawTheOrder();
    m_nPassSize = GetBirdCount();
    return true;
}

void CBirdQuiz::StartForgottenPass() {
    TakeBirds();
    m_toAsk.clear();
    for (int32_t i = 0; i < GetBirdCount(); ++i) {
        if (m_forgotten[i]) {
            m_toAsk.push_back(i);
        }
    }
    DrawTheOrder();
    m_nPassSize = static_cast<int32_t>(m_toAsk.size());
}

// Every bird still to ask is as likely as the others; the one drawn joins
// the birds drawn before it behind them, so that each draw takes one number
// however far the pass has gone. The pass's numbers are all drawn as it
// starts: asking then walks the order from its end, and a long list's
// birds, each waiting on memory, are reached one after another without a
// draw between them.
void CBirdQuiz::DrawTheOrder() {
    for (auto left = static_cast<int32_t>(m_toAsk.size()); left > 0; --left) {
        int32_t place = DrawPlace(left);
        while (place == left) {
            place = DrawPlace(left);
        }
        std::swap(m_toAsk[place], m_toAsk[left - 1]);
    }
}

bool CBirdQuiz::DrawNext() {
    if (m_toAsk.empty()) {
        return false;
    }
    m_nCurrent = m_toAsk.back();
    m_toAsk.pop_back();

    ++m_nProgress;
    return true;
}

std::string CBirdQuiz::GetProgressText() const {
    return FormatString(IDS_QUIZ_PROGRESS,
                        {std::to_string(m_nProgress), std::to_string(m_nPassSize)});
}

bool CBirdQuiz::EndPass(std::string& result) {
    result = FormatString(IDS_QUIZ_SCORE, {std::to_string(m_nScore), std::to_string(m_nPassSize)});
    const bool show = m_nScore != m_nPassSize;
    m_nScore = 0;
    m_nProgress = 0;
    return show;
}

bool JudgeAnswer(std::string_view answer, std::string_view name, std::string& result) {
    if (_mbscmp(answer, name) == 0) {
        // Looked up once: a pass over a long list judges many answers, and
        // the copy lands in the room that the result already has.
        static const std::string right = LoadString(IDS_QUIZ_RIGHT);
        result = right;
        return true;
    }
    result = FormatString(IDS_QUIZ_WRONG, {name});
    return false;
}

std::optional<BirdToAsk> CBirdQuiz::Next() {
    if (!DrawNext()) {
        return std::nullopt;
    }
    return BirdToAsk{std::string(GetBirdName()), std::string(GetBirdFile())};
}

void CBirdQuiz::Answered(std::string_view /*typed*/, bool right) {
    if (!HasBird()) {
        return;
    }
    m_forgotten[m_nCurrent] = !right;
    if (right) {
        ++m_nScore;
    } else {
        m_bSaveOnClose = true;
    }
}

bool CBirdQuiz::CheckAnswer(std::string_view answer, std::string& result) {
    if (!HasBird()) {
        result.clear();
        return false;
    }
    const bool right = JudgeAnswer(answer, GetBirdName(), result);
    Answered(answer, right);
    return right;
}

void CBirdQuiz::ClearForgotten() {
    std::fill(m_forgotten.begin(), m_forgotten.end(), false);
    m_bSaveOnClose = true;
}

void CBirdQuiz::Close(const std::string& file) {
    if (m_bSaveOnClose) {
        SaveForgotten(file);
    }
    m_birds.RemoveAll();
    m_nTakenFrom = 0;
    m_forgotten.clear();
    m_toAsk.clear();
    m_nCurrent = kNoBird;
    m_nPassSize = 0;
    m_nScore = 0;
}

// Entries of birds that the quiz does not know (added since the pass began)
// keep the flags that they came with.
void CBirdQuiz::GiveFlagsToTheList() {
    const BirdPlaces places(m_birds);
    for (int i = 0; i < m_pList->GetCount(); ++i) {
        const int32_t bird = places.Find((*m_pList)[i]);
        if (bird != kNoBird) {
            m_pList->SetForgotten(i, m_forgotten[bird] ? 1 : 0);
        }
    }
}

bool CBirdQuiz::SaveForgotten(const std::string& file) {
    GiveFlagsToTheList();
    CStdioFile out;
    if (!CreateTextFile(out, file)) {
        return false;
    }
    try {
        for (const CStockData& entry : *m_pList) {
            out.WriteString(
                ListLine(entry.File(), entry.Name(), entry.Forgotten() != 0 ? "1 " : "0 "));
        }
        out.Close();
    } catch (const CFileException& error) {
        // A full disk must not keep the quiz from closing.
        ReportFileError(error);
        return false;
    }
    m_pList->RemoveAll();
    ReadListFile(file, m_pList);
    return true;
}
