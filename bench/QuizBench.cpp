// SPDX-License-Identifier: GPL-3.0-or-later
// A whole quiz pass over 1,000 to 200,000 birds, every answer right, beside
// a plain pass over the same list: shuffle the entries and compare each
// answer with the bird's name, measured in the same run. The ratios are
// printed at the end; they should stay within 3x, which a pass that walks
// the list for each draw misses by far, and the pass should grow linearly.
// Both passes reach the birds in random order, so from about 50,000 birds,
// when the list outgrows the caches, each step waits on memory and both
// grow faster than linearly: the growth to read is the pass's set against
// its baseline's, which it should stay within 1.15 times of.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/RatioReporter.h"
#include "data/CStockDataList.h"
#include "quiz/CBirdQuiz.h"

namespace {

constexpr double kTargetRatio = 3.0;
constexpr double kGrowthTarget = 1.15;

// Each bird's name is also its sound file, so that the file that the quiz
// gives to play is the right answer.
CStockDataList MakeBirds(int count) {
    CStockDataList birds;
    for (int i = 0; i < count; ++i) {
        const std::string name = "R\xe4k\xe4ttirastas " + std::to_string(i);
        birds.AddEntry(CStockData(name, i % 7 == 0 ? 1 : 0, name));
    }
    return birds;
}

void BM_PlainPass(benchmark::State& state) {
    CStockDataList list = MakeBirds(static_cast<int>(state.range(0)));
    CStockDataList* birds = &list;
    for (auto _ : state) {
        std::vector<int> order;
        order.reserve(birds->GetCount());
        for (int bird = 0; bird < birds->GetCount(); ++bird) {
            order.push_back(bird);
        }
        for (size_t i = order.size() - 1; i > 0; --i) {
            std::swap(order[i], order[static_cast<size_t>(std::rand()) % (i + 1)]);
        }
        int score = 0;
        for (const int i : order) {
            const CStockData bird = (*birds)[i];
            const std::string answer(bird.File());
            score += answer == bird.Name() ? 1 : 0;
        }
        benchmark::DoNotOptimize(score);
    }
}

void BM_QuizPass(benchmark::State& state) {
    CStockDataList list = MakeBirds(static_cast<int>(state.range(0)));
    CStockDataList* birds = &list;
    CBirdQuiz quiz;
    quiz.Open(*birds);
    for (auto _ : state) {
        quiz.StartFullPass();
        std::string result;
        while (quiz.DrawNext()) {
            quiz.CheckAnswer(quiz.GetBirdFile(), result);
        }
        benchmark::DoNotOptimize(quiz.EndPass(result));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!ReadBenchmarkOptions(argc, argv)) {
        return 1;
    }
    AtListSizes(benchmark::RegisterBenchmark("PlainPass", BM_PlainPass))->UseRealTime();
    AtListSizes(benchmark::RegisterBenchmark("QuizPass", BM_QuizPass))->UseRealTime();
    RatioReporter reporter;
    reporter.RunAll();
    reporter.PrintRatios("QuizPass", "PlainPass", "shuffle-and-compare pass", kTargetRatio,
                         kLinearGrowth);
    const std::optional<double> growth = reporter.Exponent("QuizPass", kListSizes);
    const std::optional<double> baseGrowth = reporter.Exponent("PlainPass", kListSizes);
    const std::optional<double> ratio =
        growth && baseGrowth ? std::optional<double>(*growth / *baseGrowth) : std::nullopt;
    if (ratio) {
        std::printf("  QuizPass's exponent / PlainPass's: %.2fx (target %.2fx)\n", *ratio,
                    kGrowthTarget);
    } else {
        std::printf("  QuizPass's exponent / PlainPass's: missing (target %.2fx)\n", kGrowthTarget);
    }
    RecordRatio("QuizPass growth / PlainPass growth", kGrowthTarget, ratio);
    return 0;
}
