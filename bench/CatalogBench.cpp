// The list chooser opened over a catalogue of 2,000 lists, one of them
// deleted (which rewrites the catalogue) and the chooser closed, beside
// WriteListFile of the same entries, measured in the same run. The ratio is
// printed at the end; it should stay within 3x.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/CTirlittiApp.h"
#include "app/CTirlittiDlg.h"
#include "bench/Answers.h"
#include "bench/RatioReporter.h"
#include "data/Globals.h"
#include "data/ListFile.h"
#include "platform/file/FileSystem.h"
#include "platform/text/Cp1252.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kLists = 2000;
constexpr double kTargetRatio = 3.0;

struct Catalog {
    TempFolder temp;
    CStockDataList lists;

    Catalog() {
        g_strInstallDir = temp.Folder();
        for (int i = 0; i < kLists; ++i) {
            const std::string name = cp1252::FromUtf8("Kevätretki ") + std::to_string(i);
            lists.AddEntry(CStockData(name + ".txt", 0, name));
            MakeFile(name + ".txt");
        }
    }

    void MakeFile(const std::string& file) const { std::ofstream(JoinPath(temp.Folder(), file)); }
};

void BM_WriteListFile(benchmark::State& state, Catalog* catalog) {
    const std::string path = JoinPath(g_strInstallDir, "kopio.txt");
    for (auto _ : state) {
        if (!WriteListFile(path, &catalog->lists)) {
            state.SkipWithError("cannot write the catalogue");
            break;
        }
    }
}

void BM_CatalogRewrite(benchmark::State& state, Catalog* catalog) {
    CTirlittiDlg main;
    theApp.m_pMainWnd = &main;
    CValitseListaDialog& chooser = main.m_dlgChooseList;
    int deleted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        main.m_listCatalog = catalog->lists;
        state.ResumeTiming();

        std::string deletedFile;
        QTimer::singleShot(0, [&] {
            QApplication::processEvents();
            chooser.m_lbLists.SetFocus();  // which enables the delete button
            chooser.m_lbLists.SetCurSel(kLists / 2);
            deletedFile = chooser.m_lbLists.GetText(kLists / 2) + ".txt";
            static_cast<QAbstractButton*>(chooser.GetDlgItem(IDC_DELETE_LIST))->click();
            chooser.EndDialog(IDCANCEL);
        });
        chooser.DoModal();
        deleted += kLists - main.m_listCatalog.GetCount();

        state.PauseTiming();
        catalog->MakeFile(deletedFile);
        state.ResumeTiming();
    }
    theApp.m_pMainWnd = nullptr;
    if (deleted != static_cast<int>(state.iterations())) {
        state.SkipWithError("a deletion did not happen");
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    RegisterProgramResources();
    AnswerQuestionsYes();
    Catalog catalog;
    benchmark::RegisterBenchmark("WriteListFile", BM_WriteListFile, &catalog)->UseRealTime();
    benchmark::RegisterBenchmark("CatalogRewrite", BM_CatalogRewrite, &catalog)->UseRealTime();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatio("CatalogRewrite", "WriteListFile", "WriteListFile", kTargetRatio);
    return 0;
}
