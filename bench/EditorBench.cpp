// The list editor over 11,000 birds, each beside a baseline of the same run:
// SaveOwnList against WriteListFile of the same entries (target 3x), and the
// editor shown over two boxes filled through FillListBox against two plain
// QListWidgets that get the names already sorted in one addItems each
// (target 1.3x). The plain widgets measure every row's text to lay it out;
// the editor's boxes know that every row is one line high, and spend that
// time on sorting instead. FillListBoxGrowth fits how the filling grows with
// the number of birds: it sorts on collation keys, so it grows as N log N.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QCollator>
#include <QListWidget>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/CTirlittiApp.h"
#include "app/CTirlittiDlg.h"
#include "bench/Answers.h"
#include "bench/RatioReporter.h"
#include "data/Globals.h"
#include "data/ListFile.h"
#include "platform/text/Cp1252.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kBirds = 11000;
constexpr double kSaveTarget = 3.0;
constexpr double kShowTarget = 1.3;

// Names in no particular order, as a list of all birds has them.
std::vector<std::string> BirdNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back((i % 3 == 0   ? "\xc4m"
                         : i % 3 == 1 ? "r\xe4k\xe4tti"
                                      : "Kuovi ") +
                        std::to_string(i * 7919 % count));
    }
    std::shuffle(names.begin(), names.end(), std::mt19937(1));
    return names;
}

void FillList(CStockDataList& list, const std::vector<std::string>& names) {
    list.RemoveAll();
    for (const std::string& name : names) {
        list.AddEntry(CStockData(name + ".wav", 0, name));
    }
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

    void SetBirds(int count) {
        const std::vector<std::string> names = BirdNames(count);
        FillList(m_main.m_listAllBirds, names);
        FillList(m_main.m_listOwn, names);
    }
    CTirlittiDlg& Main() { return m_main; }
    CChangeList& ChangeList() { return m_main.m_dlgChangeList; }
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

void BM_WriteListFile(benchmark::State& state) {
    g_pEditor->SetBirds(kBirds);
    CStockDataList birds;
    FillList(birds, BirdNames(kBirds));
    for (auto _ : state) {
        if (!WriteListFile(g_pEditor->CopyPath(), &birds)) {
            state.SkipWithError("cannot write the copy");
            break;
        }
    }
}

void BM_SaveOwnList(benchmark::State& state) {
    g_pEditor->SetBirds(kBirds);
    g_pEditor->Main().FillListBox(0);
    for (auto _ : state) {
        if (!g_pEditor->ChangeList().SaveOwnList()) {
            state.SkipWithError("cannot write the own list");
            break;
        }
    }
}

void BM_PlainListWidgets(benchmark::State& state) {
    QStringList names;
    for (const std::string& name : BirdNames(kBirds)) {
        names.push_back(QString::fromStdString(cp1252::ToUtf8(name)));
    }
    QCollator finnish(QLocale(QLocale::Finnish, QLocale::Finland));
    finnish.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), finnish);
    QWidget window;
    window.resize(g_pEditor->ChangeList().GetWidget()->size());
    QListWidget left(&window);
    QListWidget right(&window);
    left.setGeometry(20, 50, 160, 230);
    right.setGeometry(250, 50, 170, 230);
    for (auto _ : state) {
        left.clear();
        left.addItems(names);
        right.clear();
        right.addItems(names);
        ShowAndLayOut(&window);
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}

void ShowEditor(benchmark::State& state) {
    QWidget* window = g_pEditor->ChangeList().GetWidget();
    for (auto _ : state) {
        g_pEditor->Main().FillListBox(1);
        g_pEditor->Main().FillListBox(0);
        ShowAndLayOut(window);
        state.PauseTiming();
        window->hide();
        state.ResumeTiming();
    }
}

void BM_FillListBox(benchmark::State& state) {
    g_pEditor->SetBirds(kBirds);
    ShowEditor(state);
}

void BM_FillListBoxGrowth(benchmark::State& state) {
    g_pEditor->SetBirds(static_cast<int>(state.range(0)));
    ShowEditor(state);
    state.SetComplexityN(state.range(0));
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    RegisterProgramResources();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    AnswerQuestionsYes();
    Editor editor;
    g_pEditor = &editor;
    benchmark::RegisterBenchmark("WriteListFile", BM_WriteListFile)->UseRealTime();
    benchmark::RegisterBenchmark("SaveOwnList", BM_SaveOwnList)->UseRealTime();
    benchmark::RegisterBenchmark("PlainListWidgets", BM_PlainListWidgets)->UseRealTime();
    benchmark::RegisterBenchmark("FillListBox", BM_FillListBox)->UseRealTime();
    benchmark::RegisterBenchmark("FillListBoxGrowth", BM_FillListBoxGrowth)
        ->RangeMultiplier(2)
        ->Range(kBirds, 8 * kBirds)
        ->Complexity()
        ->UseRealTime();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatio("SaveOwnList", "WriteListFile", "WriteListFile", kSaveTarget);
    reporter.PrintRatio("FillListBox", "PlainListWidgets", "plain list widgets", kShowTarget);
    g_pEditor = nullptr;
    return 0;
}
