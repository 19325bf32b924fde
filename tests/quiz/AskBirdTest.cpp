// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <memory>

#include "app/CTirlittiApp.h"
#include "app/CTirlittiDlg.h"
#include "data/Globals.h"
#include "data/ListFile.h"
#include "platform/file/FileSystem.h"
#include "platform/media/MediaModule.h"
#include "platform/text/Cp1252.h"
#include "res/Resource.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/FileLimits.h"
#include "tests/support/ProgramDriver.h"
#include "tests/support/QuizDriver.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/TempHome.h"
#include "tests/support/VirtualClock.h"

namespace {

// Three rows in the program's code page, where \xE4 is "ä", with CRLF line ends. The number after
// the "@" is the forgotten mark, so Käki alone starts as forgotten. The rows end right after the
// mark, while rows the quiz writes have a blank there: a rewrite changes the bytes even where it
// changes no mark.
const std::string kBirds =
    "Peippo.wav                    #   Peippo                        @0\r\n"
    "K\xE4ki.wav                      #   K\xE4ki                          @1\r\n"
    "Kuovi.wav                     #   Kuovi                         @0\r\n";

// The quiz window while it is open, as the user sees and works it.
struct Quiz {
    // Borrowed from the callback that reports the open dialog; Quiz neither owns nor deletes it.
    QWidget* window;

    QWidget* Control(int id) const { return ControlOf(window, id); }
    // Reads through CWnd rather than Qt, so the text comes back in code-page bytes and can be
    // compared with literals such as "V\xE4\xE4rin".
    std::string Text(int id) const {
        CWnd control;
        control.Attach(Control(id));
        return control.GetWindowText();
    }
    bool Enabled(int id) const { return Control(id)->isEnabled(); }
    // Qt calls a widget visible only while its window is shown too, so this means something only
    // while the quiz is open.
    bool Shown(int id) const { return Control(id)->isVisible(); }
    void Answer(const std::string& name) const { AnswerQuiz(window, name); }
};

// Each test gets a main window over a temporary home, with a fake player, a hand-driven clock and
// scripted message boxes. RunQuiz opens the real quiz dialog from a main window button; the steps
// answer in it, move the clock and read the controls. What closing does, such as writing the list
// file, is checked after RunQuiz returns.
class AskBirdTest : public testing::Test {
protected:
    void SetUp() override { OpenMainWindow(*main, home, media, kBirds); }
    // Runs before the members are destroyed, so the global application object is not left pointing
    // at the window that goes with the fixture.
    void TearDown() override { theApp.m_pMainWnd = nullptr; }

    // Opens the quiz from the main window's button, runs the steps in it and
    // closes it with Escape.
    void RunQuiz(int button, const std::function<void(Quiz&)>& steps) {
        // Set from inside the callback and read after the click, which returns once the quiz has
        // closed.
        bool ran = false;
        // Has to be registered before the click below, since the click runs the modal dialog and
        // gives no control back until it is closed.
        WhenDialogOpens([&](QWidget* window) {
            Quiz quiz{window};
            ProcessEvents();
            steps(quiz);
            ran = true;
            // Ends the modal dialog, without which the click would not return. It is reached even
            // when an ASSERT in the steps fails, as that leaves the steps' own function and no
            // more.
            PressKey(window, Qt::Key_Escape);
        });
        Click(ControlOf(*main, button));
        // If the dialog never opened, none of the expectations in the steps would have run, and
        // the test would pass without checking anything.
        EXPECT_TRUE(ran);
    }

    // The quiz picks the order, so the tests learn the right answer from the song that plays. The
    // name is looked up in the list of all birds, also when another list is being tested, and is
    // empty while nothing plays.
    std::string CurrentBird() const { return BirdPlaying(media, main->m_listAllBirds); }

    // The raw bytes of the file, line ends included.
    std::string InstallCopy() const {
        return TempHome::ReadFile(home.InstallDir() + "linnut1.txt");
    }

    // The order of the members matters: media takes the clock, so the clock comes first, and main
    // comes last so that it is destroyed while the others still exist.
    TempHome home;
    ScriptedMessageBox messages;
    VirtualClock clock;
    FakeMedia media{clock};
    std::unique_ptr<CTirlittiDlg> main = std::make_unique<CTirlittiDlg>();
};

TEST_F(AskBirdTest, AWholePassAllRightEndsWithTheScoreAndSavesNothing) {
    const std::string before = InstallCopy();
    RunQuiz(IDC_TEST_ALL, [&](Quiz& quiz) {
        EXPECT_EQ(quiz.window->windowTitle().toStdString(), "Testaa Kaikki Suomen Linnut !");
        EXPECT_TRUE(quiz.Shown(IDC_FORGOTTEN));  // Käki is forgotten in the file
        Click(quiz.Control(IDC_START));
        EXPECT_FALSE(quiz.Shown(IDC_FORGOTTEN));
        for (int question = 1; question <= 3; ++question) {
            EXPECT_EQ(quiz.Text(IDC_PROGRESS), " " + std::to_string(question) + " / 3");
            EXPECT_FALSE(quiz.Enabled(IDC_START));
            EXPECT_TRUE(quiz.Enabled(IDC_TEST));
            EXPECT_EQ(quiz.window->focusWidget(), quiz.Control(IDC_ANSWER));
            quiz.Answer(CurrentBird());
            EXPECT_EQ(quiz.Text(IDC_RESULT), "Oikein");
            // The waiting text stands in the answer box itself, in place of the answer.
            EXPECT_EQ(quiz.Text(IDC_ANSWER), "Odota 2 sekuntia...");
            EXPECT_FALSE(quiz.Enabled(IDC_ANSWER));
            EXPECT_FALSE(quiz.Enabled(IDC_TEST));
            // Ends the pause: after questions 1 and 2 the next one comes, after question 3 the
            // final score.
            clock.Advance(2000);
        }
        EXPECT_EQ(quiz.Text(IDC_RESULT),
                  "Olet k\xE4ynyt l\xE4pi kaikki lajit Sait  3 / 3 Pistett\xE4");
        EXPECT_EQ(quiz.Text(IDC_PROGRESS), " 3 / 3");
        EXPECT_TRUE(quiz.Enabled(IDC_START));
        EXPECT_FALSE(quiz.Enabled(IDC_ANSWER));
        EXPECT_FALSE(quiz.Shown(IDC_FORGOTTEN));
    });
    // Käki was marked @1 and answered rightly, yet its mark stays in the file: a pass without a
    // wrong answer writes nothing.
    EXPECT_EQ(InstallCopy(), before);
    EXPECT_TRUE(messages.All().empty());
}

TEST_F(AskBirdTest, AWrongAnswerIsShownDrilledAsForgottenAndWrittenBackOnClosing) {
    std::string wrongBird;
    RunQuiz(IDC_TEST_ALL, [&](Quiz& quiz) {
        Click(quiz.Control(IDC_START));
        wrongBird = CurrentBird();
        quiz.Answer(wrongBird + " ");  // a trailing blank is wrong
        EXPECT_EQ(quiz.Text(IDC_RESULT),
                  "V\xE4\xE4rin oikea on " + wrongBird + " Sait 0 pistett\xE4");
        // Question 1 has been answered, so each round first sits out the pause before it and then
        // answers. The pause after question 3 is left for the line below the loop.
        for (int question = 2; question <= 3; ++question) {
            clock.Advance(2000);
            quiz.Answer(CurrentBird());
        }
        clock.Advance(2000);
        EXPECT_EQ(quiz.Text(IDC_RESULT),
                  "Olet k\xE4ynyt l\xE4pi kaikki lajit Sait  2 / 3 Pistett\xE4");
        EXPECT_TRUE(quiz.Shown(IDC_FORGOTTEN));
        EXPECT_TRUE(quiz.Shown(IDC_CLEAR_FORGOTTEN));

        // The forgotten pass asks the one bird answered wrongly; Käki,
        // forgotten in the file but answered rightly, is not asked again.
        Click(quiz.Control(IDC_FORGOTTEN));
        EXPECT_EQ(CurrentBird(), wrongBird);
        EXPECT_EQ(quiz.Text(IDC_PROGRESS), " 1 / 1");
        EXPECT_FALSE(quiz.Enabled(IDC_START));
        // Wrong again, so the bird still counts as forgotten when the quiz closes.
        quiz.Answer("kuka?");
        clock.Advance(2000);
        EXPECT_EQ(quiz.Text(IDC_RESULT),
                  "Olet k\xE4ynyt l\xE4pi kaikki lajit Sait  0 / 1 Pistett\xE4");
    });
    std::string expected;
    for (const char* name : {"Peippo", "K\xE4ki", "Kuovi"}) {
        // With Kuovi answered wrongly the marks are 0, 0 and 1: the write also clears the @1 that
        // Käki had in the file.
        expected += ListLine(std::string(name) + ".wav", name, name == wrongBird ? "1 " : "0 ");
    }
    std::string crlf;
    for (const char c : expected) {
        // ListLine ends its line in a bare line feed, while the file is compared byte for byte and
        // holds CRLF.
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    EXPECT_EQ(InstallCopy(), crlf);
    // The main window's list was read again from what was written.
    EXPECT_EQ(main->m_listAllBirds.FindByName(wrongBird)->Forgotten(), 1);
    // The comparison gives the expected mark: true counts as 1 when Käki was the bird missed,
    // false as 0 otherwise.
    EXPECT_EQ(main->m_listAllBirds.FindByName("K\xE4ki")->Forgotten(), wrongBird == "K\xE4ki");
}

TEST_F(AskBirdTest, TheForgottenPassAsksExactlyTheBirdsTheFileMarks) {
    RunQuiz(IDC_TEST_ALL, [&](Quiz& quiz) {
        // Pressed without a whole pass before it, so the birds to ask can come from the marks in
        // the file alone.
        Click(quiz.Control(IDC_FORGOTTEN));
        EXPECT_EQ(CurrentBird(), "K\xE4ki");
        EXPECT_EQ(quiz.Text(IDC_PROGRESS), " 1 / 1");
        quiz.Answer("K\xE4ki");
        clock.Advance(2000);
        EXPECT_EQ(quiz.Text(IDC_RESULT),
                  "Olet k\xE4ynyt l\xE4pi kaikki lajit Sait  1 / 1 Pistett\xE4");
        EXPECT_FALSE(quiz.Shown(IDC_FORGOTTEN));
    });
}

TEST_F(AskBirdTest, ClearingTheForgottenBirdsAsksFirst) {
    // The replies are used in order: the first click on the button meets No and changes nothing,
    // the second meets Yes.
    messages.Answer(IDNO);
    messages.Answer(IDYES);
    RunQuiz(IDC_TEST_ALL, [&](Quiz& quiz) {
        Click(quiz.Control(IDC_CLEAR_FORGOTTEN));
        EXPECT_TRUE(quiz.Shown(IDC_FORGOTTEN));
        Click(quiz.Control(IDC_CLEAR_FORGOTTEN));
        EXPECT_FALSE(quiz.Shown(IDC_FORGOTTEN));
        EXPECT_FALSE(quiz.Shown(IDC_CLEAR_FORGOTTEN));
        // The hidden box had the focus; the keys stay with the dialog.
        PressKey(quiz.window, Qt::Key_Return);
        // No song plays, so Enter has not started a pass.
        EXPECT_EQ(CurrentBird(), "");
        EXPECT_TRUE(quiz.Enabled(IDC_START));
    });
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>(2, "Haluatko tyhjent\xE4\xE4 unohtuneet listan."));
    EXPECT_EQ(messages.All()[0].type, static_cast<unsigned>(MB_YESNO));
    // Clearing makes the closing write every flag as not forgotten.
    EXPECT_EQ(InstallCopy().find("@1"), std::string::npos);
    EXPECT_EQ(main->m_listAllBirds.FindByName("K\xE4ki")->Forgotten(), 0);
}

TEST_F(AskBirdTest, TheTestButtonJudgesAndTwoSecondsLaterTheNextQuestionIsEmpty) {
    RunQuiz(IDC_TEST_ALL, [&](Quiz& quiz) {
        Click(quiz.Control(IDC_START));
        // Typing takes Unicode, so the code-page name goes through UTF-8. The keys land in the
        // answer box because starting a pass gives it the focus.
        TypeText(quiz.window, QString::fromStdString(cp1252::ToUtf8(CurrentBird())));
        Click(quiz.Control(IDC_TEST));
        EXPECT_EQ(quiz.Text(IDC_RESULT), "Oikein");
        // 1999 ms and then 1 ms pin the pause to exactly 2000 ms.
        clock.Advance(1999);
        EXPECT_EQ(quiz.Text(IDC_PROGRESS), " 1 / 3");
        clock.Advance(1);
        EXPECT_EQ(quiz.Text(IDC_PROGRESS), " 2 / 3");
        EXPECT_EQ(quiz.Text(IDC_ANSWER), "");
        EXPECT_EQ(quiz.Text(IDC_RESULT), "");
    });
}

TEST_F(AskBirdTest, EnterDuringThePauseJudgesTheWaitingTextAndStartsThePauseAgain) {
    RunQuiz(IDC_TEST_ALL, [&](Quiz& quiz) {
        Click(quiz.Control(IDC_START));
        const std::string bird = CurrentBird();
        quiz.Answer(bird);
        clock.Advance(1500);
        // The box now holds "Odota 2 sekuntia...", which is judged like any answer and found
        // wrong, although the bird had been named rightly.
        PressKey(quiz.window, Qt::Key_Return);
        EXPECT_EQ(quiz.Text(IDC_RESULT), "V\xE4\xE4rin oikea on " + bird + " Sait 0 pistett\xE4");
        // The first pause would have ended at 2000 ms. Started again at 1500, it ends at 3500: at
        // 3499 question 1 still stands, and 1 ms later question 2 comes.
        clock.Advance(1999);
        EXPECT_EQ(quiz.Text(IDC_PROGRESS), " 1 / 3");
        clock.Advance(1);
        EXPECT_EQ(quiz.Text(IDC_PROGRESS), " 2 / 3");
    });
}

TEST_F(AskBirdTest, ACdTrackThatEndsIsPlayedAgain) {
    TempHome::WriteFile(home.InstallDir() + "linnut1.txt", "Track02.cda # Peippo @0\r\n");
    // Empties the list that the fixture filled, so that the track is the one thing the quiz can
    // draw.
    main->m_listAllBirds.RemoveAll();
    ReadListFile(home.InstallDir() + "linnut1.txt", &main->m_listAllBirds);
    media.InsertDisc({750, 750, 750});
    RunQuiz(IDC_TEST_ALL, [&](Quiz& quiz) {
        Click(quiz.Control(IDC_START));
        const std::string play = media.Calls().back();
        // Searching backwards from position 0 can match only there, so this asks whether the text
        // starts with "play ".
        ASSERT_EQ(play.rfind("play ", 0), 0u);
        media.ClearCalls();
        media.EndCdPlays();
        // Lets a queued notice of the track's end reach the dialog before the calls are checked.
        ProcessEvents();
        // The very same command as before, so the same stretch of the disc is played.
        EXPECT_EQ(media.Calls(), std::vector<std::string>{play});
    });
}

// Closing in the middle of a pass leaves no score behind for the next opening.
TEST_F(AskBirdTest, AReopenedQuizCountsItsScoreFromNothing) {
    RunQuiz(IDC_TEST_ALL, [&](Quiz& quiz) {
        Click(quiz.Control(IDC_START));
        // Leaves one point scored when Escape closes the quiz. Nothing was answered wrongly, so
        // the file is not written and Käki is still forgotten at the next opening.
        quiz.Answer(CurrentBird());
    });
    RunQuiz(IDC_TEST_ALL, [&](Quiz& quiz) {
        Click(quiz.Control(IDC_FORGOTTEN));
        quiz.Answer("K\xE4ki");
        clock.Advance(2000);
        // A point kept from the first opening would make this 2 / 1.
        EXPECT_EQ(quiz.Text(IDC_RESULT),
                  "Olet k\xE4ynyt l\xE4pi kaikki lajit Sait  1 / 1 Pistett\xE4");
    });
}

TEST_F(AskBirdTest, ClosingDuringThePauseDrawsNoFurtherBird) {
    RunQuiz(IDC_TEST_ALL, [&](Quiz& quiz) {
        Click(quiz.Control(IDC_START));
        quiz.Answer(CurrentBird());
        // Cleared before Escape, so the closing itself must log nothing either, unlike a closing
        // while a song plays, which logs "stop" and "destroy".
        media.ClearCalls();
    });
    // Well past the 2000 ms pause, so a timer that outlived the dialog would have fired and drawn
    // a bird.
    clock.Advance(5000);
    EXPECT_TRUE(media.Calls().empty());
}

TEST_F(AskBirdTest, ClosingWithASongPlayingStopsIt) {
    RunQuiz(IDC_TEST_ALL, [&](Quiz& quiz) {
        Click(quiz.Control(IDC_START));
        // Drops the calls that started the song; what is logged after this comes from the Escape
        // in RunQuiz.
        media.ClearCalls();
    });
    EXPECT_EQ(media.Calls(), (std::vector<std::string>{"stop", "destroy"}));
}

TEST_F(AskBirdTest, ASongThatEndsIsStartedAgainByTheOnceASecondCheck) {
    RunQuiz(IDC_TEST_ALL, [&](Quiz& quiz) {
        Click(quiz.Control(IDC_START));
        media.ClearCalls();
        clock.Advance(3500);
        // One rewind and one start, though several checks fall within the 3500 ms: a song that is
        // still playing is left alone.
        EXPECT_EQ(media.Calls(), (std::vector<std::string>{"home", "play"}));
    });
}

TEST_F(AskBirdTest, SongsMissingFromBothFoldersAreReportedOncePerBird) {
    g_strSoundDir2 = "/muu/";
    const std::string missing = "Puuttuu.wav";
    // Two birds share one missing file, so a report for each bird can be told from a report for
    // each file.
    TempHome::WriteFile(home.InstallDir() + "linnut1.txt",
                        "Puuttuu.wav # Peippo @0\r\nPuuttuu.wav # Kuovi @0\r\n");
    main->m_listAllBirds.RemoveAll();
    ReadListFile(home.InstallDir() + "linnut1.txt", &main->m_listAllBirds);
    RunQuiz(IDC_TEST_ALL, [&](Quiz& quiz) {
        Click(quiz.Control(IDC_START));
        // Whether this is right depends on the bird drawn, but either way the next question
        // follows after the pause.
        quiz.Answer("Peippo");
        clock.Advance(2000);
        EXPECT_EQ(quiz.Text(IDC_PROGRESS), " 2 / 2");  // the question goes on without its song
    });
    const std::string text = "  File not found     " + home.StartFolder() + missing +
                             "     \n\n  File not found     /muu/" + missing + "     ";
    EXPECT_EQ(messages.Texts(), std::vector<std::string>(2, text));
}

TEST_F(AskBirdTest, WithoutTheMediaModuleEachQuestionSaysWhyNoSongPlays) {
    // Declared outside the quiz because the active media is a plain pointer into it: it has to
    // live until the previous one is put back.
    MediaModule unloaded("tirlitti-puuttuu.so");
    MediaBackend* previous = SetActiveMedia(&unloaded.Media());
    RunQuiz(IDC_TEST_ALL, [&](Quiz& quiz) {
        Click(quiz.Control(IDC_START));
        quiz.Answer("Peippo");
        clock.Advance(2000);
        EXPECT_EQ(quiz.Text(IDC_PROGRESS), " 2 / 3");
    });
    // Put back before the module goes out of scope, or the global would point at a destroyed
    // object.
    SetActiveMedia(previous);
    // One message for each of the two questions put so far.
    ASSERT_EQ(messages.Texts().size(), 2U);
    for (const std::string& text : messages.Texts()) {
        EXPECT_THAT(text, testing::StartsWith("Lauluja ei voi soittaa: ohjelman osaa, joka soittaa "
                                              "\xE4\xE4net, ei voitu ladata.\n\n"));
        // The reason for the failure follows the fixed text; of its wording, just the module's
        // file name is checked.
        EXPECT_THAT(text, testing::HasSubstr("tirlitti-puuttuu.so"));
    }
}

TEST_F(AskBirdTest, TheOwnListIsTestedUnderItsNameAndWrittenToItsFile) {
    g_strListName = "Omat";
    g_strListFile = "Omat.txt";
    TempHome::WriteFile(home.InstallDir() + "Omat.txt", "Kuovi.wav # Kuovi @0\r\n");
    ReadListFile(home.InstallDir() + "Omat.txt", &main->m_listOwn);
    // The own list was filled directly, so the main window is repainted before its button is
    // pressed.
    main->Invalidate();
    ProcessEvents();
    RunQuiz(IDC_TEST_LIST, [&](Quiz& quiz) {
        EXPECT_EQ(quiz.window->windowTitle().toStdString(),
                  "Testaa Kaikki  \" Omat \"  listan linnut");
        Click(quiz.Control(IDC_START));
        EXPECT_EQ(CurrentBird(), "Kuovi");
        // Wrong by its small first letter alone, which is why the bird is marked @1 below.
        quiz.Answer("kuovi");
    });
    EXPECT_EQ(TempHome::ReadFile(home.InstallDir() + "Omat.txt"),
              "Kuovi.wav                     #   Kuovi                         @1 \r\n");
    EXPECT_EQ(main->m_listOwn[0].Forgotten(), 1);
}

TEST_F(AskBirdTest, AfterOneWrongAnswerEveryLaterClosingWrites) {
    RunQuiz(IDC_TEST_ALL, [&](Quiz& quiz) {
        Click(quiz.Control(IDC_START));
        quiz.Answer("?");
    });
    // Stands in for the file that the first closing wrote, so that a second write shows as a
    // change.
    TempHome::WriteFile(home.InstallDir() + "linnut1.txt", "changed by hand # Peippo @0\r\n");
    // Nothing is answered here. The quiz dialog is a member of the main window, so it can remember
    // from the earlier opening that there is something to write.
    RunQuiz(IDC_TEST_ALL, [](Quiz&) {});
    EXPECT_NE(InstallCopy(), "changed by hand # Peippo @0\r\n");
}

TEST_F(AskBirdTest, AFullDiskOnClosingIsReportedTheQuizClosesAndTheNextClosingWrites) {
    const std::string before = InstallCopy();
    std::string wrongBird;
    bool closedAtOnce = false;
    // RunQuiz does not serve here: the full disk must cover the Escape alone, and the quiz may
    // need a second one.
    WhenDialogOpens([&](QWidget* window) {
        Quiz quiz{window};
        ProcessEvents();
        Click(quiz.Control(IDC_START));
        wrongBird = CurrentBird();
        quiz.Answer("?");
        {
            // The list is longer than 20 bytes, so writing it fails. The limit ends with the
            // block, before anything else is written.
            const FileSizeLimit fullDisk(20);
            PressKey(window, Qt::Key_Escape);
        }
        closedAtOnce = !window->isVisible();
        if (!closedAtOnce) {
            // Should the quiz have stayed open, this closes it, so that the test fails at
            // closedAtOnce instead of hanging in the click.
            PressKey(window, Qt::Key_Escape);
        }
    });
    Click(ControlOf(*main, IDC_TEST_ALL));
    EXPECT_TRUE(closedAtOnce);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Disk full while accessing " +
                                                         home.InstallDir() + "linnut1.txt."});
    // The failed write leaves the earlier file whole, not cut at 20 bytes.
    EXPECT_EQ(InstallCopy(), before);
    // The mark lives on in memory, which lets the next closing write it.
    EXPECT_EQ(main->m_listAllBirds.FindByName(wrongBird)->Forgotten(), 1);

    RunQuiz(IDC_TEST_ALL, [](Quiz&) {});
    // A fresh list, so the mark found below must come from the file and not from memory.
    CStockDataList written;
    ASSERT_TRUE(ReadListFile(home.InstallDir() + "linnut1.txt", &written));
    EXPECT_EQ(written.FindByName(wrongBird)->Forgotten(), 1);
}

TEST_F(AskBirdTest, EnterBeforeTheFirstBirdJudgesNothing) {
    RunQuiz(IDC_TEST_ALL, [&](Quiz& quiz) {
        // Enter presses a focused button, so the focus is moved to a control that is none;
        // otherwise Enter might start a pass.
        quiz.Control(IDC_RESULT)->setFocus();
        PressKey(quiz.window, Qt::Key_Return);
        EXPECT_EQ(quiz.Text(IDC_RESULT), "");
        // Checked while the quiz is still open, since closing a dialog removes its timers anyway.
        EXPECT_FALSE(clock.HasTimer(&main->m_dlgAskBird, 1));
    });
}

TEST_F(AskBirdTest, AnEmptyListSaysSoOnStart) {
    main->m_listAllBirds.RemoveAll();
    RunQuiz(IDC_TEST_ALL, [&](Quiz& quiz) {
        Click(quiz.Control(IDC_START));
        EXPECT_EQ(quiz.Text(IDC_RESULT), "Sinulla ei ole yht\xE4\xE4n lintua listassa");
        EXPECT_TRUE(quiz.Enabled(IDC_START));
    });
}

TEST_F(AskBirdTest, TheListEditorStaysUsableWhileTheQuizRuns) {
    main->FillListBox(1);
    // Shown before the quiz opens, so it is already on the screen when the modal dialog starts.
    main->m_dlgChangeList.ShowWindow(SW_SHOW);
    RunQuiz(IDC_TEST_ALL, [&](Quiz&) {
        // A click that comes the way the window system delivers it, which
        // a window blocked by a modal dialog never gets.
        auto* birds = static_cast<QListWidget*>(ControlOf(main->m_dlgChangeList, IDC_ALL_BIRDS));
        // The click goes to the window and not to the list, so the row's centre is converted from
        // the list's coordinates to the window's.
        const QPoint row = birds->viewport()->mapTo(birds->window(),
                                                    birds->visualItemRect(birds->item(1)).center());
        QTest::mouseClick(birds->window()->windowHandle(), Qt::LeftButton, {}, row);
        ProcessEvents();
        EXPECT_EQ(birds->currentRow(), 1);
    });
}

}  // namespace
