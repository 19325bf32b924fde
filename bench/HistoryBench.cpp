// SPDX-License-Identifier: GPL-3.0-or-later
// The answer history beside bare SQLite in the same run.
//
// RecordAnswer keeps one answer as the quiz hands it over and waits until it
// is written, against a bare prepared INSERT of the same row in its own
// transaction on the same database: within 1.5x.
//
// AnswerToVerdict is what the quiz does between an answer and its verdict:
// the answer judged and handed to the history, on a disk that takes 50 ms
// for each sync, against the answer judged alone. The history writes while
// the quiz pauses before the next bird, and the verdict stays under one
// frame (16 ms) whatever the disk takes. WrittenBeforeVerdict waits for the
// write instead, as a quiz would that wrote on its own thread.
//
// ProgressOpen reads the progress window's figures from 200,000 and
// 1,000,000 answers over 1,000 birds and fills its chart and tables, against
// one bare pass over the same answers (BareScan): within 1.3x, and linear
// in the number of answers (the benchmark fits the curve). The bare
// aggregate queries that give the same figures are slower than the window's
// own pass, for their sorting, and are shown for what they tell.
// ProgressFill is the filling of the window alone, which is all that runs on
// the GUI thread.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <QApplication>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/HistoryFile.h"
#include "bench/RatioReporter.h"
#include "data/CStockDataList.h"
#include "history/AnswerDatabase.h"
#include "history/AnswerHistory.h"
#include "history/HistoryDatabase.h"
#include "history/ProgressFigures.h"
#include "history/Times.h"
#include "history/window/ProgressWindow.h"
#include "quiz/CBirdQuiz.h"
#include "res/ProgramResources.h"
#include "tests/support/SlowDisk.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kRecordTarget = 1.5;
constexpr double kOpenTarget = 1.3;
constexpr double kFrameMs = 16;
constexpr std::chrono::milliseconds kSlowSync(50);
// Each answer waits for its write outside the timing, so that the runs are
// counted, not timed.
constexpr int kSlowAnswers = 20;
const std::vector<int64_t> kHistoryAnswerCounts = {200000, 1000000};

void BM_BareInsert(benchmark::State& state, const std::string* path) {
    sqlite3* db = nullptr;
    sqlite3_open(path->c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO answers (answered_at, list, sound_file, bird, answer, "
                       "is_right) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                       -1, &insert, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(insert, 1, "2026-12-22T09:14:19.123Z", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, "Kevät", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, "Sinitiainen.wav", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, "Sinitiainen", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 5, "Talitiainen", -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 6, 0);
        benchmark::DoNotOptimize(sqlite3_step(insert));
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

void BM_RecordAnswer(benchmark::State& state, const std::string* path) {
    AnswerHistory history(*path);
    for (auto _ : state) {
        history.Record(kHistoryAnswer, std::chrono::system_clock::now());
    }
    if (!history.Notice().empty()) {
        state.SkipWithError("the answers were not kept");
    }
}

// A quiz that has drawn its bird, whose name is the right answer.
struct DrawnQuiz {
    DrawnQuiz() {
        birds.AddEntry(CStockData("Sinitiainen", 0, "Sinitiainen.wav"));
        quiz.Open(birds);
        quiz.StartFullPass();
        quiz.DrawNext();
    }
    bool Judge() {
        std::string verdict;
        return quiz.CheckAnswer(kHistoryAnswer.typed, verdict);
    }

    CStockDataList birds;
    CBirdQuiz quiz;
};

void BM_VerdictAlone(benchmark::State& state) {
    DrawnQuiz drawn;
    for (auto _ : state) {
        benchmark::DoNotOptimize(drawn.Judge());
    }
}

// The answer judged and handed to the history on the slow disk. The quiz
// goes on at once, and the write is waited for outside the timing, as the
// quiz's pause gives it time; or the write is timed too, as a quiz would
// have it that wrote before its verdict.
void AnswerOnSlowDisk(benchmark::State& state, const std::string* path, bool timeTheWrite) {
    const SlowDisk disk(kSlowSync);
    DrawnQuiz drawn;
    AnswerHistory history(*path);
    for (auto _ : state) {
        QuizAnswer answer = kHistoryAnswer;
        answer.right = drawn.Judge();
        history.OnAnswer(answer);
        if (!timeTheWrite) {
            state.PauseTiming();
        }
        history.UntilWritten()();
        if (!timeTheWrite) {
            state.ResumeTiming();
        }
    }
    if (history.Kept() != history.Handed()) {
        state.SkipWithError("the answers were not kept");
    }
}

void BM_AnswerToVerdict(benchmark::State& state, const std::string* path) {
    AnswerOnSlowDisk(state, path, false);
}

void BM_WrittenBeforeVerdict(benchmark::State& state, const std::string* path) {
    AnswerOnSlowDisk(state, path, true);
}

// Steps through every row of each query.
void BM_BareQueries(benchmark::State& state, const TempFolder* folder,
                    std::vector<const char*> queries) {
    const std::string path = MakeHistory(*folder, state.range(0));
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    for (auto _ : state) {
        for (const char* sql : queries) {
            sqlite3_stmt* query = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &query, nullptr);
            while (sqlite3_step(query) == SQLITE_ROW) {
                for (int column = 0; column < sqlite3_column_count(query); ++column) {
                    benchmark::DoNotOptimize(sqlite3_column_text(query, column));
                }
            }
            sqlite3_finalize(query);
        }
    }
    sqlite3_close(db);
    state.SetComplexityN(state.range(0));
}

void BM_BareAggregates(benchmark::State& state, const TempFolder* folder) {
    BM_BareQueries(
        state, folder,
        {"SELECT list, bird, sound_file, max(answered_at), count(*), sum(is_right) FROM answers"
         " GROUP BY list, bird",
         "SELECT list, date(answered_at, 'localtime') AS day, count(*), sum(is_right)"
         " FROM answers GROUP BY list, day",
         "SELECT list, bird, answer, count(*) FROM answers WHERE is_right = 0"
         " GROUP BY list, bird, answer"});
}

void BM_BareScan(benchmark::State& state, const TempFolder* folder) {
    static const std::string scan = history_db::EveryAnswerSql(history_db::kSchemaVersion);
    BM_BareQueries(state, folder, {scan.c_str()});
}

void BM_ProgressFill(benchmark::State& state, const TempFolder* folder) {
    const std::string path = MakeHistory(*folder, state.range(0));
    const AnswerHistory history(path);
    const CStockDataList birds;
    ProgressWindow window(history, birds);
    const ProgressFigures figures = ReadProgress(path, std::nullopt);
    for (auto _ : state) {
        window.ShowFigures(figures);
        // The columns are fitted to the new rows on the event loop's next turn.
        QCoreApplication::sendPostedEvents();
    }
}

void BM_ProgressOpen(benchmark::State& state, const TempFolder* folder) {
    const std::string path = MakeHistory(*folder, state.range(0));
    const AnswerHistory history(path);
    const CStockDataList birds;
    ProgressWindow window(history, birds);
    for (auto _ : state) {
        window.ShowFigures(ReadProgress(path, std::nullopt));
        QCoreApplication::sendPostedEvents();
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    RegisterProgramResources();
    if (!ReadBenchmarkOptions(argc, argv)) {
        return 1;
    }
    const TempFolder folder;
    const std::string recordPath = folder.Folder() + "historia.sqlite";
    AnswerHistory(recordPath).Record(kHistoryAnswer, std::chrono::system_clock::now());
    benchmark::RegisterBenchmark("BareInsert", BM_BareInsert, &recordPath)
        ->UseRealTime()
        ->MinTime(kMinSeconds);
    benchmark::RegisterBenchmark("RecordAnswer", BM_RecordAnswer, &recordPath)
        ->UseRealTime()
        ->MinTime(kMinSeconds);
    benchmark::RegisterBenchmark("VerdictAlone", BM_VerdictAlone)
        ->UseRealTime()
        ->MinTime(kMinSeconds);
    benchmark::RegisterBenchmark("AnswerToVerdict", BM_AnswerToVerdict, &recordPath)
        ->Iterations(kSlowAnswers)
        ->UseRealTime();
    benchmark::RegisterBenchmark("WrittenBeforeVerdict", BM_WrittenBeforeVerdict, &recordPath)
        ->Iterations(kSlowAnswers)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // The smallest history only shows that the reading works, as the tests
    // run each benchmark on its smallest size.
    const auto overAnswers = [](benchmark::internal::Benchmark* bench) {
        AtListSizes(bench->Arg(1000), kHistoryAnswerCounts)
            ->Complexity(benchmark::oN)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    overAnswers(benchmark::RegisterBenchmark("BareAggregates", BM_BareAggregates, &folder));
    overAnswers(benchmark::RegisterBenchmark("BareScan", BM_BareScan, &folder));
    overAnswers(benchmark::RegisterBenchmark("ProgressOpen", BM_ProgressOpen, &folder));
    benchmark::RegisterBenchmark("ProgressFill", BM_ProgressFill, &folder)
        ->Arg(200000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(kMinSeconds);
    RatioReporter reporter;
    reporter.RunAll();
    reporter.PrintRatio("RecordAnswer", "BareInsert", "bare prepared INSERT", kRecordTarget);
    const std::optional<double> verdict = reporter.Seconds("AnswerToVerdict");
    const std::optional<double> alone = reporter.Seconds("VerdictAlone");
    if (verdict && alone) {
        std::printf(
            "AnswerToVerdict on a disk of %lld ms a sync: %.3f ms, the verdict alone %.4f ms "
            "(target under %.0f ms)\n",
            static_cast<long long>(kSlowSync.count()), *verdict * 1e3, *alone * 1e3, kFrameMs);
    }
    RecordFigure("AnswerToVerdict on a slow disk", "%.1f ms", kFrameMs,
                 verdict ? std::optional<double>(*verdict * 1e3) : std::nullopt);
    if (const std::optional<double> seconds = reporter.Seconds("WrittenBeforeVerdict")) {
        std::printf("  (written before the verdict, it would take %.1f ms)\n", *seconds * 1e3);
    }
    reporter.PrintRatios("ProgressOpen", "BareScan", "one bare pass over the answers", kOpenTarget,
                         kLinearGrowth, kHistoryAnswerCounts);
    reporter.PrintRatios("ProgressOpen", "BareAggregates", "the bare aggregate queries", 0,
                         kLinearGrowth, kHistoryAnswerCounts);
    return 0;
}
