// SPDX-License-Identifier: GPL-3.0-or-later
// The list editor over lists of 1,000 to 200,000 birds, each beside a
// baseline of the same run:
// - SaveOwnList against WriteListFile of the same entries (target 3x, linear),
//   and against a plain durable write of the same bytes (DurableWrite.h),
//   made from the list by plain appends within the time measured, as the
//   save makes them (PlainListBytes.h; target 1.2x, linear), and shown beside
//   one of bytes made beforehand, in the folder that TMPDIR names; the three
//   also run by turns, each paired with the others' runs nearest it in time;
// - the editor shown over its two boxes filled through FillListBox, with
//   plain names and with one name that has a hyphen, against two plain
//   QListWidgets with uniform row heights, as the editor's boxes have, that
//   each sort their names on the collator's sort keys and take them in one
//   addItems (target 1.3x; both grow as N log N);
// - "Muuta Valittua Listaa" pressed again over an own list of 100 birds,
//   against the same two widgets refilling only the own list's box, since
//   the list of all birds has not changed (target 1.3x): the cost of the own
//   list, not of all birds.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QListWidget>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/CTirlittiApp.h"
#include "app/CTirlittiDlg.h"
#include "bench/Answers.h"
#include "bench/DurableWrite.h"
#include "bench/PairedTimes.h"
#include "bench/PlainListBytes.h"
#include "bench/PlainSort.h"
#include "bench/RatioReporter.h"
#include "data/Globals.h"
#include "data/ListFile.h"
#include "platform/text/Cp1252.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kSaveTarget = 3.0;
constexpr double kDurableTarget = 1.2;
constexpr double kShowTarget = 1.3;
constexpr int kOwnBirds = 100;

// Names in no particular order, as a list of all birds has them; with a
// hyphen, one of them is written as real Finnish names are.
std::vector<std::string> BirdNames(int count, bool hyphen = false) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(cp1252::FromUtf8(i % 3 == 0   ? "Äm"
                                         : i % 3 == 1 ? "räkätti"
                                                      : "Kuovi ") +
                        std::to_string(i * 7919 % count));
    }
    if (hyphen) {
        names[static_cast<size_t>(count / 2)] = "Harmaa-haikara";
    }
    std::shuffle(names.begin(), names.end(), std::mt19937(1));
    return names;
}

CStockDataList ListOf(const std::vector<std::string>& names) {
    CStockDataList list;
    for (const std::string& name : names) {
        list.AddEntry(CStockData(name + ".wav", 0, name));
    }
    return list;
}

QStringList Shown(const std::vector<std::string>& names) {
    QStringList shown;
    for (const std::string& name : names) {
        shown.push_back(QString::fromStdString(cp1252::ToUtf8(name)));
    }
    return shown;
}

// The main window's lists and the editor's window, without the main window's
// own window and its start-up files.
class Editor {
public:
    Editor() {
        theApp.m_pMainWnd = &m_main;
        m_main.m_dlgChangeList.Create();
        g_strInstallDir = m_temp.Folder();
        g_strListFile = "Omat.txt";
    }
    ~Editor() { theApp.m_pMainWnd = nullptr; }

    CTirlittiDlg& Main() { return m_main; }
    CChangeList& ChangeList() { return m_main.m_dlgChangeList; }
    QWidget* Window() { return m_main.m_dlgChangeList.GetWidget(); }
    const std::string& Folder() const { return m_temp.Folder(); }
    std::string CopyPath() const { return m_temp.Folder() + "kopio.txt"; }

private:
    TempFolder m_temp;
    CTirlittiDlg m_main;
};

Editor* g_pEditor = nullptr;

// Shown, with every pending event and the item layout of its list views done.
void ShowAndLayOut(QWidget* window) {
    window->show();
    QApplication::processEvents();
    for (QListView* view : window->findChildren<QListView*>()) {
        view->doItemsLayout();
    }
}

// "Muuta Valittua Listaa": both boxes filled, then the editor shown.
void PressChangeList() {
    g_pEditor->Main().FillListBox(1);
    g_pEditor->Main().FillListBox(0);
    ShowAndLayOut(g_pEditor->Window());
}

int Size(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void BM_WriteListFile(benchmark::State& state) {
    CStockDataList birds = ListOf(BirdNames(Size(state)));
    for (auto _ : state) {
        if (!WriteListFile(g_pEditor->CopyPath(), &birds)) {
            state.SkipWithError("cannot write the copy");
            break;
        }
    }
}

void BM_PlainDurableWrite(benchmark::State& state) {
    CStockDataList birds = ListOf(BirdNames(Size(state)));
    std::string bytes;
    for (const CStockData& bird : birds) {
        bytes += ListLine(bird.File(), bird.Name(), bird.GetForgottenText());
        bytes.insert(bytes.size() - 1, "\r");
    }
    for (auto _ : state) {
        if (!WriteDurably(g_pEditor->Folder(), "kopio.txt", bytes)) {
            state.SkipWithError("cannot write the copy");
            break;
        }
    }
}

void BM_PlainListWrite(benchmark::State& state) {
    const CStockDataList birds = ListOf(BirdNames(Size(state)));
    for (auto _ : state) {
        if (!WriteDurably(g_pEditor->Folder(), "kopio.txt", PlainListBytes(birds))) {
            state.SkipWithError("cannot write the copy");
            break;
        }
    }
}

// The main window with every bird in both lists, and the editor's boxes
// filled from them.
CTirlittiDlg& FillWithEveryBird(const benchmark::State& state) {
    CTirlittiDlg& main = g_pEditor->Main();
    main.m_listAllBirds = ListOf(BirdNames(Size(state)));
    main.m_listOwn = main.m_listAllBirds;
    main.FillListBox(1);
    main.FillListBox(0);
    return main;
}

void BM_SaveOwnList(benchmark::State& state) {
    FillWithEveryBird(state);
    for (auto _ : state) {
        if (!g_pEditor->ChangeList().SaveOwnList()) {
            state.SkipWithError("cannot write the own list");
            break;
        }
    }
}

// The own list's saves and the plain durable writes of its bytes by turns,
// each set against the others' runs nearest it in time.
PairedTimes g_saves;

void BM_SavesByTurns(benchmark::State& state) {
    const CTirlittiDlg& main = FillWithEveryBird(state);
    const std::string bytes = PlainListBytes(main.m_listOwn);
    TimeByTurns(state, g_saves,
                {{"SaveOwnList", [] { return g_pEditor->ChangeList().SaveOwnList(); }},
                 {"PlainListWrite",
                  [&] {
                      return WriteDurably(g_pEditor->Folder(), "kopio.txt",
                                          PlainListBytes(main.m_listOwn));
                  }},
                 {"PlainDurableWrite",
                  [&] { return WriteDurably(g_pEditor->Folder(), "kopio.txt", bytes); }}},
                "cannot write the own list or its copy");
}

// Two list widgets where the editor has its boxes, of uniform row heights.
class PlainBoxes {
public:
    PlainBoxes() : m_left(&m_window), m_right(&m_window) {
        m_window.resize(g_pEditor->Window()->size());
        m_left.setGeometry(20, 50, 160, 230);
        m_right.setGeometry(250, 50, 170, 230);
        m_left.setUniformItemSizes(true);
        m_right.setUniformItemSizes(true);
    }

    // Replaces a box's rows by the names, sorted on the collator's keys.
    static void Fill(QListWidget& box, const QStringList& names) {
        box.clear();
        box.addItems(SortedOnCollatorKeys(names));
    }

    QWidget m_window;
    QListWidget m_left;
    QListWidget m_right;
};

void BM_PlainListWidgets(benchmark::State& state) {
    const QStringList names = Shown(BirdNames(Size(state)));
    PlainBoxes boxes;
    for (auto _ : state) {
        boxes.Fill(boxes.m_left, names);
        boxes.Fill(boxes.m_right, names);
        ShowAndLayOut(&boxes.m_window);
        state.PauseTiming();
        boxes.m_window.hide();
        state.ResumeTiming();
    }
}

// Every showing fills both boxes from lists that have just been read in.
void ShowEditor(benchmark::State& state, bool hyphen) {
    const CStockDataList birds = ListOf(BirdNames(Size(state), hyphen));
    CTirlittiDlg& main = g_pEditor->Main();
    // Each showing clears the rows of the one before, so the first must not
    // clear the rows that another size left behind.
    main.m_listAllBirds = birds;
    main.m_listOwn = birds;
    PressChangeList();
    g_pEditor->Window()->hide();
    for (auto _ : state) {
        state.PauseTiming();
        main.m_listAllBirds = birds;
        main.m_listOwn = birds;
        state.ResumeTiming();
        PressChangeList();
        state.PauseTiming();
        g_pEditor->Window()->hide();
        state.ResumeTiming();
    }
}

void BM_FillListBox(benchmark::State& state) { ShowEditor(state, false); }

void BM_FillListBoxHyphen(benchmark::State& state) { ShowEditor(state, true); }

std::vector<std::string> OwnNames(const std::vector<std::string>& names) {
    return std::vector<std::string>(names.begin(), names.begin() + kOwnBirds);
}

void BM_PlainReopen(benchmark::State& state) {
    const std::vector<std::string> names = BirdNames(Size(state));
    const QStringList own = Shown(OwnNames(names));
    PlainBoxes boxes;
    boxes.Fill(boxes.m_left, Shown(names));
    for (auto _ : state) {
        boxes.Fill(boxes.m_right, own);
        ShowAndLayOut(&boxes.m_window);
        state.PauseTiming();
        boxes.m_window.hide();
        state.ResumeTiming();
    }
}

void BM_ReopenEditor(benchmark::State& state) {
    const std::vector<std::string> names = BirdNames(Size(state));
    CTirlittiDlg& main = g_pEditor->Main();
    main.m_listAllBirds = ListOf(names);
    main.m_listOwn = ListOf(OwnNames(names));
    PressChangeList();
    g_pEditor->Window()->hide();
    for (auto _ : state) {
        PressChangeList();
        state.PauseTiming();
        g_pEditor->Window()->hide();
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    RegisterProgramResources();
    if (!ReadBenchmarkOptions(argc, argv)) {
        return 1;
    }
    AnswerQuestionsYes();
    Editor editor;
    g_pEditor = &editor;
    AtListSizes(benchmark::RegisterBenchmark("WriteListFile", BM_WriteListFile))->UseRealTime();
    AtListSizes(benchmark::RegisterBenchmark("PlainDurableWrite", BM_PlainDurableWrite))
        ->UseRealTime();
    AtListSizes(benchmark::RegisterBenchmark("PlainListWrite", BM_PlainListWrite))->UseRealTime();
    AtListSizes(benchmark::RegisterBenchmark("SaveOwnList", BM_SaveOwnList))->UseRealTime();
    AtListSizes(benchmark::RegisterBenchmark("SavesByTurns", BM_SavesByTurns))->UseRealTime();
    AtListSizes(benchmark::RegisterBenchmark("PlainListWidgets", BM_PlainListWidgets))
        ->UseRealTime();
    AtListSizes(benchmark::RegisterBenchmark("FillListBox", BM_FillListBox))->UseRealTime();
    AtListSizes(benchmark::RegisterBenchmark("FillListBoxHyphen", BM_FillListBoxHyphen))
        ->UseRealTime();
    AtListSizes(benchmark::RegisterBenchmark("PlainReopen", BM_PlainReopen))->UseRealTime();
    AtListSizes(benchmark::RegisterBenchmark("ReopenEditor", BM_ReopenEditor))->UseRealTime();
    RatioReporter reporter;
    reporter.RunAll();
    reporter.PrintRatios("SaveOwnList", "WriteListFile", "WriteListFile", kSaveTarget,
                         kLinearGrowth);
    reporter.PrintRatios("SaveOwnList", "PlainListWrite", "plain durable write of the list",
                         kDurableTarget, kLinearGrowth);
    reporter.PrintRatios("SaveOwnList", "PlainDurableWrite", "durable write of ready bytes", 0,
                         kLinearGrowth);
    g_saves.PrintRatios("SaveOwnList", "PlainListWrite",
                        "plain durable write of the list, by turns", kDurableTarget, kListSizes);
    g_saves.PrintRatios("SaveOwnList", "PlainDurableWrite",
                        "durable write of ready bytes, by turns", 0, kListSizes);
    reporter.PrintRatios("FillListBox", "PlainListWidgets", "plain list widgets", kShowTarget,
                         kLogLinearGrowth);
    reporter.PrintRatios("FillListBoxHyphen", "PlainListWidgets", "plain list widgets", kShowTarget,
                         kLogLinearGrowth);
    reporter.PrintRatios("ReopenEditor", "PlainReopen", "plain own box refilled", kShowTarget,
                         kLinearGrowth);
    g_pEditor = nullptr;
    return 0;
}
