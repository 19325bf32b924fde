// SPDX-License-Identifier: GPL-3.0-or-later
// The list chooser over catalogues of 1,000 to 200,000 lists (2,000 is a
// long catalogue in use), each beside a baseline of the same run:
// - deleting one list (the question answered, the row removed, the
//   catalogue rewritten, the file removed and the catalogue read back)
//   against WriteListFile of the same catalogue (target 3x, linear);
// - the chooser opened until it is shown with its rows laid out, against a
//   plain dialog of the same controls whose list widget, of uniform row
//   heights, sorts its names on the collator's sort keys and takes them in
//   one addItems (target 1.3x; both grow as N log N).

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/CTirlittiApp.h"
#include "app/CTirlittiDlg.h"
#include "bench/Answers.h"
#include "bench/PlainSort.h"
#include "bench/RatioReporter.h"
#include "data/Globals.h"
#include "data/ListFile.h"
#include "platform/file/FileSystem.h"
#include "platform/text/Cp1252.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"
#include "tests/support/TempFolder.h"

namespace {

const std::vector<int64_t> kCatalogSizes = {1000, 2000, 11000, 50000, 200000};
constexpr double kDeleteTarget = 3.0;
constexpr double kOpenTarget = 1.3;

std::string ListName(int i) { return cp1252::FromUtf8("Kevätretki ") + std::to_string(i); }

CStockDataList Lists(int count) {
    CStockDataList lists;
    for (int i = 0; i < count; ++i) {
        lists.AddEntry(CStockData(ListName(i) + ".txt", 0, ListName(i)));
    }
    return lists;
}

int Size(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

double Seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// The main window's lists and its chooser, in a fresh install folder.
class Chooser {
public:
    Chooser() {
        g_strInstallDir = m_temp.Folder();
        theApp.m_pMainWnd = &m_main;
    }
    ~Chooser() { theApp.m_pMainWnd = nullptr; }

    void MakeFile(const std::string& file) const { std::ofstream(JoinPath(m_temp.Folder(), file)); }
    CTirlittiDlg& Main() { return m_main; }
    CValitseListaDialog& Dialog() { return m_main.m_dlgChooseList; }

private:
    TempFolder m_temp;
    CTirlittiDlg m_main;
};

Chooser* g_pChooser = nullptr;

void LayOut(QWidget* window) {
    QApplication::processEvents();
    for (QListView* view : window->findChildren<QListView*>()) {
        view->doItemsLayout();
    }
}

void BM_WriteListFile(benchmark::State& state) {
    CStockDataList lists = Lists(Size(state));
    const std::string path = JoinPath(g_strInstallDir, "kopio.txt");
    for (auto _ : state) {
        if (!WriteListFile(path, &lists)) {
            state.SkipWithError("cannot write the catalogue");
            break;
        }
    }
}

// One opening of the chooser serves every deletion; each deleted list is put
// back, with its file, before the next.
void BM_CatalogDelete(benchmark::State& state) {
    CTirlittiDlg& main = g_pChooser->Main();
    CValitseListaDialog& chooser = g_pChooser->Dialog();
    main.m_listCatalog = Lists(Size(state));
    const int row = Size(state) / 2;
    int deleted = 0;
    QTimer::singleShot(0, [&] {
        QApplication::processEvents();
        chooser.m_lbLists.SetFocus();  // which enables the delete button
        auto* button = static_cast<QAbstractButton*>(chooser.GetDlgItem(IDC_DELETE_LIST));
        for (auto _ : state) {
            state.PauseTiming();
            chooser.m_lbLists.SetCurSel(row);
            const std::string name = chooser.m_lbLists.GetText(row);
            g_pChooser->MakeFile(name + ".txt");
            const int before = main.m_listCatalog.GetCount();
            state.ResumeTiming();

            button->click();

            state.PauseTiming();
            deleted += before - main.m_listCatalog.GetCount();
            chooser.m_lbLists.AddString(name);
            main.m_listCatalog.AddEntry(CStockData(name + ".txt", 0, name));
            state.ResumeTiming();
        }
        chooser.EndDialog(IDCANCEL);
    });
    chooser.DoModal();
    if (deleted != static_cast<int>(state.iterations())) {
        state.SkipWithError("a deletion did not happen");
    }
}

void BM_PlainChooser(benchmark::State& state) {
    QStringList names;
    for (int i = 0; i < Size(state); ++i) {
        names.push_back(QString::fromStdString(cp1252::ToUtf8(ListName(i))));
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QDialog dialog;
        dialog.resize(420, 360);
        QLineEdit name(&dialog);
        QPushButton create("TEE UUSI LISTA", &dialog);
        QPushButton remove("P O I S T A", &dialog);
        QPushButton open("Et ole valinnut listaa", &dialog);
        QLabel label("Anna uuden listan nimi", &dialog);
        QListWidget lists(&dialog);
        lists.setGeometry(12, 48, 320, 200);
        lists.setUniformItemSizes(true);
        lists.addItems(SortedOnCollatorKeys(names));
        dialog.show();
        LayOut(&dialog);
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
    }
}

void BM_ChooserOpen(benchmark::State& state) {
    CTirlittiDlg& main = g_pChooser->Main();
    CValitseListaDialog& chooser = g_pChooser->Dialog();
    main.m_listCatalog = Lists(Size(state));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QTimer::singleShot(0, [&] {
            LayOut(chooser.GetWidget());
            state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
            chooser.EndDialog(IDCANCEL);
        });
        chooser.DoModal();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!ReadBenchmarkOptions(argc, argv)) {
        return 1;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    RegisterProgramResources();
    AnswerQuestionsYes();
    Chooser chooser;
    g_pChooser = &chooser;
    AtListSizes(benchmark::RegisterBenchmark("WriteListFile", BM_WriteListFile), kCatalogSizes)
        ->UseRealTime();
    AtListSizes(benchmark::RegisterBenchmark("CatalogDelete", BM_CatalogDelete), kCatalogSizes)
        ->UseRealTime();
    AtListSizes(benchmark::RegisterBenchmark("PlainChooser", BM_PlainChooser), kCatalogSizes)
        ->UseManualTime();
    AtListSizes(benchmark::RegisterBenchmark("ChooserOpen", BM_ChooserOpen), kCatalogSizes)
        ->UseManualTime();
    RatioReporter reporter;
    reporter.RunAll();
    reporter.PrintRatios("CatalogDelete", "WriteListFile", "WriteListFile", kDeleteTarget,
                         kLinearGrowth, kCatalogSizes);
    reporter.PrintRatios("ChooserOpen", "PlainChooser", "plain dialog", kOpenTarget,
                         kLogLinearGrowth, kCatalogSizes);
    g_pChooser = nullptr;
    return 0;
}
