// SPDX-License-Identifier: GPL-3.0-or-later
// The history as the quiz fills it: the real main window and quiz, on real
// files in a temporary home.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "app/CTirlittiApp.h"
#include "app/CTirlittiDlg.h"
#include "data/Globals.h"
#include "data/ListFile.h"
#include "history/window/ProgressWindow.h"
#include "platform/file/FileSystem.h"
#include "platform/text/Cp1252.h"
#include "res/Resource.h"
#include "tests/history/HistoryFixture.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/FileLimits.h"
#include "tests/support/ProgramDriver.h"
#include "tests/support/QuizDriver.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/TempHome.h"
#include "tests/support/VirtualClock.h"

namespace {

namespace fs = std::filesystem;

const std::string kBirds =
    "Peippo.wav                    #   Peippo                        @0\r\n"
    "K\xE4ki.wav                      #   K\xE4ki                          @1\r\n"
    "Kuovi.wav                     #   Kuovi                         @0\r\n";

std::string Text(QWidget* window, int id) {
    CWnd control;
    control.Attach(ControlOf(window, id));
    return control.GetWindowText();
}

// One run of the program over the birds: the main window, the quiz and
// everything they show and leave on disk.
class ProgramRun {
public:
    ProgramRun() { OpenMainWindow(*main, home, media, kBirds); }
    ~ProgramRun() {
        main.reset();
        theApp.m_pMainWnd = nullptr;
    }

    // Opens the quiz from the button and answers each bird with what answer
    // gives for it (the bird's name), then waits out the pause; then closes.
    void Quiz(int button, const std::function<std::string(const std::string&)>& answer) {
        WhenDialogOpens([&](QWidget* window) {
            ProcessEvents();
            Click(ControlOf(window, IDC_START));
            while (ControlOf(window, IDC_ANSWER)->isEnabled()) {
                const std::string bird = BirdPlaying(media, birds());
                asked.push_back(bird);
                AnswerQuiz(window, answer(bird));
                results.push_back(Text(window, IDC_RESULT));
                clock.Advance(2000);
            }
            results.push_back(Text(window, IDC_RESULT));
            PressKey(window, Qt::Key_Escape);
        });
        std::srand(7);  // the same draws in every run
        Click(ControlOf(*main, button));
    }

    const CStockDataList& birds() const {
        return g_bQuizOwnList ? main->m_listOwn : main->m_listAllBirds;
    }

    // The install folder's files but the history's, name by name, with the
    // home of this run written as "~/".
    std::map<std::string, std::string> ListFiles() const {
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(home.InstallDir())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("historia.sqlite")) {
                continue;
            }
            std::string bytes = TempHome::ReadFile(entry.path().string());
            for (size_t at; (at = bytes.find(home.Root())) != std::string::npos;) {
                bytes.replace(at, home.Root().size(), "~/");
            }
            files[name] = bytes;
        }
        return files;
    }

    std::string HistoryPath() const { return home.InstallDir() + "historia.sqlite"; }

    // The history's rows once the writer has written as many.
    std::vector<StoredAnswer> StoredOnceWritten(size_t count) const {
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return StoredAnswers(HistoryPath()).size() >= count; }, 20000));
        return StoredAnswers(HistoryPath());
    }

    TempHome home;
    ScriptedMessageBox messages;
    VirtualClock clock;
    FakeMedia media{clock};
    std::unique_ptr<CTirlittiDlg> main = std::make_unique<CTirlittiDlg>();
    std::vector<std::string> asked;
    std::vector<std::string> results;
};

// Right, wrong by another bird's name, wrong by a slip.
std::string Mixed(const std::string& bird) {
    if (bird == "Peippo") {
        return "Peippo";
    }
    return bird == "Kuovi" ? "Peippo" : "K\xE4k";
}

TEST(QuizHistoryTest, EveryAnswerOfTheQuizIsKeptInOrder) {
    ProgramRun run;
    EXPECT_FALSE(fs::exists(run.HistoryPath())) << "the history opened before any answer";
    run.Quiz(IDC_TEST_ALL, Mixed);
    ASSERT_EQ(run.asked.size(), 3u);

    const std::vector<StoredAnswer> rows = run.StoredOnceWritten(3);
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string bird = cp1252::ToUtf8(run.asked[i]);
        EXPECT_EQ(rows[i].list, "");
        EXPECT_EQ(rows[i].name, bird);
        EXPECT_EQ(rows[i].file, bird + ".wav");
        EXPECT_EQ(rows[i].typed, cp1252::ToUtf8(Mixed(run.asked[i])));
        EXPECT_EQ(rows[i].right, run.asked[i] == "Peippo" ? 1 : 0);
    }
    EXPECT_LE(rows[0].at, rows[2].at);
}

TEST(QuizHistoryTest, AQuizOverAnOwnListIsKeptUnderTheListsName) {
    ProgramRun run;
    g_strListName = "Kev\xE4t";
    g_strListFile = "Kev\xE4t.txt";
    TempHome::WriteFile(JoinPath(run.home.InstallDir(), g_strListFile), "Kuovi.wav # Kuovi @0\r\n");
    ReadListFile(JoinPath(run.home.InstallDir(), g_strListFile), &run.main->m_listOwn);
    run.main->Invalidate();
    ProcessEvents();
    run.Quiz(IDC_TEST_LIST, [](const std::string& bird) { return bird; });

    const std::vector<StoredAnswer> rows = run.StoredOnceWritten(1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].list, "Kevät");
    EXPECT_EQ(rows[0].name, "Kuovi");
    EXPECT_EQ(rows[0].right, 1);
}

// Enter in the pause judges the pause's text and Enter after the pass the
// empty field, as the quiz always has; the history keeps both apart from
// what the learner typed, and the figures leave them out.
TEST(QuizHistoryTest, AnswersJudgedWithoutTypingAreKeptApart) {
    ProgramRun run;
    WhenDialogOpens([&](QWidget* window) {
        ProcessEvents();
        Click(ControlOf(window, IDC_START));
        while (ControlOf(window, IDC_ANSWER)->isEnabled()) {
            AnswerQuiz(window, BirdPlaying(run.media, run.birds()));
            PressKey(window, Qt::Key_Return);  // in the pause
            run.clock.Advance(2000);
        }
        PressKey(window, Qt::Key_Return);  // after the pass
        PressKey(window, Qt::Key_Escape);
    });
    Click(ControlOf(*run.main, IDC_TEST_ALL));

    const std::vector<StoredAnswer> rows = run.StoredOnceWritten(7);
    ASSERT_EQ(rows.size(), 7u);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].untyped, i % 2);
        EXPECT_EQ(rows[i].typed, i % 2 == 0 ? rows[i].name : "Odota 2 sekuntia...");
    }
    EXPECT_EQ(rows[6].typed, "");
    EXPECT_EQ(rows[6].untyped, 1);
    const ProgressFigures figures = ReadProgress(run.HistoryPath(), std::nullopt);
    ASSERT_EQ(figures.days.size(), 1u);
    EXPECT_EQ(figures.days[0].answers, 3);
    EXPECT_EQ(figures.days[0].right, 3);
    EXPECT_TRUE(figures.confusions.empty());
}

// Whatever keeps the history from being written, the quiz shows, plays and
// writes exactly what it does in a run that has no history at all.
TEST(QuizHistoryTest, AHistoryThatFailsLeavesTheQuizAsItIsWithout) {
    struct Outcome {
        std::vector<std::string> asked, results, messages, media;
        std::map<std::string, std::string> files;
    };
    std::optional<FileSizeLimit> fullDisk;
    std::optional<AsNobody> asNobody;
    const auto quiz = [&](const std::function<void(ProgramRun&)>& spoil) {
        ProgramRun run;
        spoil(run);
        testing::internal::CaptureStderr();
        run.Quiz(IDC_TEST_ALL, Mixed);
        testing::internal::GetCapturedStderr();
        fullDisk.reset();
        asNobody.reset();
        // Each run has a home of its own.
        std::vector<std::string> media;
        for (const std::string& call : run.media.Calls()) {
            media.push_back(call.starts_with("create ") ? call.substr(call.rfind('/')) : call);
        }
        return Outcome{run.asked, run.results, run.messages.Texts(), media, run.ListFiles()};
    };
    const Outcome without =
        quiz([](ProgramRun& run) { run.main->m_dlgAskBird.SetAnswerObserver(nullptr); });
    ASSERT_EQ(without.asked.size(), 3u);
    ASSERT_EQ(without.files.size(), 3u);

    const std::pair<const char*, std::function<void(ProgramRun&)>> spoilers[] = {
        {"a folder in its place", [](ProgramRun& run) { fs::create_directory(run.HistoryPath()); }},
        {"a FIFO in its place", [](ProgramRun& run) { ::mkfifo(run.HistoryPath().c_str(), 0600); }},
        {"a file that is no database",
         [](ProgramRun& run) { TempHome::WriteFile(run.HistoryPath(), "Peippo @0\r\n"); }},
        {"a full disk", [&fullDisk](ProgramRun&) { fullDisk.emplace(4096); }},
    };
    for (const auto& [what, spoil] : spoilers) {
        SCOPED_TRACE(what);
        const Outcome with = quiz(spoil);
        EXPECT_EQ(with.asked, without.asked);
        EXPECT_EQ(with.results, without.results);
        EXPECT_EQ(with.messages, without.messages);
        EXPECT_EQ(with.media, without.media);
        EXPECT_EQ(with.files, without.files);
    }

    // A folder nobody may write to fails the quiz's own save as well, and
    // the same way with or without a history.
    const auto readOnly = [&asNobody](ProgramRun& run) {
        fs::permissions(run.home.InstallDir(), fs::perms::owner_read | fs::perms::owner_exec);
        asNobody.emplace();
    };
    const Outcome readOnlyWithout = quiz([&readOnly](ProgramRun& run) {
        run.main->m_dlgAskBird.SetAnswerObserver(nullptr);
        readOnly(run);
    });
    const Outcome readOnlyWith = quiz(readOnly);
    EXPECT_EQ(readOnlyWith.results, readOnlyWithout.results);
    EXPECT_EQ(readOnlyWith.messages.size(), readOnlyWithout.messages.size());
    EXPECT_EQ(readOnlyWith.files, readOnlyWithout.files);
}

// The progress window that is open, or nullptr.
ProgressWindow* OpenProgressWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* progress = dynamic_cast<ProgressWindow*>(window);
            progress && progress->isVisible()) {
            return progress;
        }
    }
    return nullptr;
}

int BirdRows(ProgressWindow* window) {
    EXPECT_TRUE(QTest::qWaitFor([window] { return !window->IsReading(); }, 20000));
    return window->findChild<QTableView*>()->model()->rowCount();
}

// The progress window opens from the main window's menu, below About and
// Sonogrammi, and by F3; it is no modal dialog, and the main window stays usable.
TEST(QuizHistoryTest, TheMainWindowOpensProgressByItsMenuAndByF3) {
    ProgramRun run;
    QWidget* main = run.main->GetWidget();
    const std::vector<std::string> items = ItemsOfTheMenuOpenedBy(
        [main] {
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    main->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(main, &click);
        },
        2);
    EXPECT_THAT(items,
                testing::ElementsAre("&About Tirlitti...", "Sonogrammi\tF2", "Edistyminen\tF3",
                                     testing::StartsWith("Kertaus ("), "Tuo äänitteet..."));

    ProgressWindow* window = OpenProgressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Edistyminen");
    EXPECT_FALSE(window->isModal());
    window->close();
    ASSERT_EQ(OpenProgressWindow(), nullptr);
    PressKey(main, Qt::Key_F3);
    EXPECT_EQ(OpenProgressWindow(), window) << "the same window again";
    EXPECT_TRUE(ControlOf(*run.main, IDC_TEST_ALL)->isEnabled());
}

// On a keyboard without a menu key Shift+F10 on the focused button opens
// the same menu, on its first item, which a screen reader reads at once.
TEST(QuizHistoryTest, ShiftF10OpensTheMainWindowsMenuOnItsFirstItem) {
    ProgramRun run;
    QWidget* button = ControlOf(*run.main, IDC_TEST_ALL);
    button->setFocus();
    std::string active = "(no menu)";
    QTimer::singleShot(0, [&active] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            active = menu->activeAction() != nullptr ? menu->activeAction()->text().toStdString()
                                                     : "(no item)";
            menu->close();
        }
    });
    QTest::keyClick(button, Qt::Key_F10, Qt::ShiftModifier);
    ProcessEvents();
    EXPECT_EQ(active, "&About Tirlitti...");
}

// F3 opens it from every window, as F2 does the sonogram: the quiz too.
TEST(QuizHistoryTest, F3OpensProgressFromTheQuiz) {
    ProgramRun run;
    bool openInQuiz = false;
    WhenDialogOpens([&](QWidget* quiz) {
        PressKey(quiz, Qt::Key_F3);
        openInQuiz = OpenProgressWindow() != nullptr;
        PressKey(quiz, Qt::Key_Escape);
    });
    Click(ControlOf(*run.main, IDC_TEST_ALL));
    EXPECT_TRUE(openInQuiz);
}

// A window left open shows the answers of a quiz when the learner comes
// back to it.
TEST(QuizHistoryTest, AnOpenWindowShowsTheNewAnswersWhenComeBackTo) {
    ProgramRun run;
    PressKey(run.main->GetWidget(), Qt::Key_F3);
    ProgressWindow* window = OpenProgressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(BirdRows(window), 0);
    run.Quiz(IDC_TEST_ALL, Mixed);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(BirdRows(window), 3);
}

}  // namespace
