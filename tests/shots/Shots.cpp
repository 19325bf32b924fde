// SPDX-License-Identifier: GPL-3.0-or-later
// Renders every dialog in its typical states to PNG files, offscreen on real
// widgets with the demo birds, so that anyone can see what a user sees.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/CAboutDlg.h"
#include "app/CTirlittiApp.h"
#include "app/CTirlittiDlg.h"
#include "data/Globals.h"
#include "history/AnswerHistory.h"
#include "history/window/ProgressWindow.h"
#include "import/FolderScan.h"
#include "import/window/ImportWindow.h"
#include "platform/file/FileSystem.h"
#include "platform/msgbox/QtMessageBox.h"
#include "platform/text/Cp1252.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"
#include "res/Strings.h"
#include "sonogram/window/SonogramView.h"
#include "sonogram/window/SonogramWindow.h"
#include "sound/CBirdSoundPlayer.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/QuizDriver.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/ScriptedProbe.h"
#include "tests/support/TempHome.h"
#include "tests/support/VirtualClock.h"

namespace {

QString g_folder;

void Shoot(const CWnd& window, const char* name) {
    ProcessEvents();
    const QString path = g_folder + "/" + name + ".png";
    window.GetWidget()->grab().save(path);
    std::printf("%s\n", path.toStdString().c_str());
}

void AnswerNo(QWidget* question) {
    for (QAbstractButton* button : question->findChildren<QAbstractButton*>()) {
        if (button->text() == "Ei") {
            button->click();
        }
    }
}

void ShootMainWindow(CTirlittiDlg& main) {
    Shoot(main, "main-window");
    CAboutDlg about;
    about.Create();
    Shoot(about, "about-box");
}

void SetAnswer(QWidget* quiz, const std::string& text) {
    CWnd answer;
    answer.Attach(ControlOf(quiz, IDC_ANSWER));
    answer.SetWindowText(text);
}

// The quiz just opened with forgotten birds, a question, the pause after a
// wrong answer, and the pass over with the forgotten birds to drill.
void ShootQuiz(CTirlittiDlg& main, VirtualClock& clock, const FakeMedia& media) {
    WhenDialogOpens([&](QWidget* window) {
        CWnd quiz;
        quiz.Attach(window);
        Shoot(quiz, "quiz-opened");
        Click(ControlOf(window, IDC_START));
        SetAnswer(window, "Tali");
        Shoot(quiz, "quiz-question");
        PressKey(window, Qt::Key_Return);
        Shoot(quiz, "quiz-pause");
        clock.Advance(2000);
        while (ControlOf(window, IDC_TEST)->isEnabled()) {
            SetAnswer(window, BirdPlaying(media, main.m_listAllBirds));
            PressKey(window, Qt::Key_Return);
            clock.Advance(2000);
        }
        Shoot(quiz, "quiz-pass-over");
        PressKey(window, Qt::Key_Escape);
    });
    Click(ControlOf(main, IDC_TEST_ALL));
}

// The review over three weeks of answers: a question, a wrong answer, and
// the end once every due bird is answered.
void ShootReview(CTirlittiDlg& main, VirtualClock& clock, const FakeMedia& media) {
    WhenDialogOpens([&](QWidget* window) {
        CWnd review;
        review.Attach(window);
        [[maybe_unused]] const bool loaded =
            QTest::qWaitFor([window] { return ControlOf(window, IDC_TEST)->isEnabled(); }, 20000);
        SetAnswer(window, "Tali");
        Shoot(review, "review-question");
        PressKey(window, Qt::Key_Return);
        Shoot(review, "review-wrong");
        clock.Advance(2000);
        for (int asked = 0; asked < 200 && ControlOf(window, IDC_TEST)->isEnabled(); ++asked) {
            SetAnswer(window, BirdPlaying(media, main.m_listAllBirds));
            PressKey(window, Qt::Key_Return);
            clock.Advance(2000);
        }
        Shoot(review, "review-none-due");
        PressKey(window, Qt::Key_Escape);
    });
    PressKey(main.GetWidget(), Qt::Key_F4);
}

// The editor over the demo birds: idle, listening to a whole list with the
// seconds shown, stopped with "Jatka" to go back, and asking whether to
// save on closing.
void ShootEditor(CTirlittiDlg& main, VirtualClock& clock) {
    g_strListName = "Pihalinnut";
    g_strListFile = "Pihalinnut.txt";
    int count = 0;
    for (const CStockData& bird : main.m_listAllBirds) {
        if (count++ % 5 == 0) {
            main.m_listOwn.AddEntry(bird);
        }
    }
    main.m_btnChangeList.EnableWindow(true);
    Click(ControlOf(main, IDC_CHANGE_LIST));
    CChangeList& editor = main.m_dlgChangeList;
    Shoot(editor, "editor-idle");

    ClickRow(ControlOf(editor, IDC_OWN_LIST), 0);
    editor.m_lbOwnList.SetCurSel(LB_ERR);
    Click(ControlOf(editor, IDC_LISTEN_ALL));
    clock.Advance(3000);
    clock.Advance(1000);
    Shoot(editor, "editor-listening");
    Click(ControlOf(editor, IDC_STOP));
    Shoot(editor, "editor-stopped");

    ClickRow(ControlOf(editor, IDC_OWN_LIST), 1);
    Click(ControlOf(editor, IDC_REMOVE_BIRD));
    const MessageBoxAnswerer scripted = SetMessageBoxAnswerer(QtMessageBox);
    WhenDialogOpens([](QWidget* question) {
        CWnd box;
        box.Attach(question);
        Shoot(box, "editor-save-question");
        AnswerNo(question);
    });
    PressKey(editor.GetWidget(), Qt::Key_Escape);
    SetMessageBoxAnswerer(scripted);
}

// The chooser over no list, then over three: just opened, with a row chosen,
// with a new name typed, and asking before a list is deleted.
void ShootChooser(CTirlittiDlg& main) {
    WhenDialogOpens([](QWidget* window) {
        CWnd chooser;
        chooser.Attach(window);
        Shoot(chooser, "chooser-empty");
        PressKey(window, Qt::Key_Escape);
    });
    Click(ControlOf(main, IDC_CHOOSE_LIST));
    for (const char* name : {"Pihalinnut", "Kev\xE4tmuutto", "M\xF6kin linnut"}) {
        main.m_listCatalog.AddEntry(CStockData(std::string(name) + ".txt", 0, name));
    }
    const MessageBoxAnswerer scripted = SetMessageBoxAnswerer(QtMessageBox);
    WhenDialogOpens([](QWidget* window) {
        CWnd chooser;
        chooser.Attach(window);
        Shoot(chooser, "chooser-opened");
        ControlOf(window, IDC_LISTS)->setFocus();
        ClickRow(ControlOf(window, IDC_LISTS), 1);
        Shoot(chooser, "chooser-chosen");
        ControlOf(window, IDC_NEW_NAME)->setFocus();
        TypeText(window, QString::fromUtf8("Syysmuutto"));
        Shoot(chooser, "chooser-new-name");
        WhenDialogOpens([](QWidget* question) {
            CWnd box;
            box.Attach(question);
            Shoot(box, "chooser-delete-question");
            AnswerNo(question);
        });
        Click(ControlOf(window, IDC_DELETE_LIST));
        PressKey(window, Qt::Key_Escape);
    });
    Click(ControlOf(main, IDC_CHOOSE_LIST));
    SetMessageBoxAnswerer(scripted);
}

// The sonogram of a song heard in the editor, of a quiz's song, and the
// text of a song that cannot be drawn. The window is opened by its key.
void ShootSonogram(CTirlittiDlg& main, VirtualClock& clock) {
    PressKey(main.GetWidget(), Qt::Key_F2);
    SonogramWindow& window = *main.m_pWndSonogram;
    CWnd shot;
    shot.Attach(&window);
    CBirdSoundPlayer player(&main);
    struct Song {
        const char* file;
        const char* birdName;
        const char* shot;
    };
    for (const Song& song : {Song{"Peippo.wav", "Peippo", "sonogram-editor"},
                             Song{"Laulurastas.wav", "", "sonogram-quiz"},
                             Song{"Rikki.wav", "", "sonogram-cannot-draw"}}) {
        player.PlayFromSoundFolders(song.file, song.birdName);
        QElapsedTimer waited;
        waited.start();
        while (window.View().accessibleName() ==
                   QString::fromStdString(cp1252::ToUtf8(LoadString(IDS_SONOGRAM_DRAWING))) &&
               waited.elapsed() < 10000) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        clock.Advance(900);
        Shoot(shot, song.shot);
    }
    PressKey(main.GetWidget(), Qt::Key_F2);
}

// Three weeks of a learner over the demo birds: more right day by day, and
// the same few pairs mixed up again and again.
void MakeUpAnswers(const CTirlittiDlg& main) {
    AnswerHistory history(JoinPath(g_strInstallDir, "historia.sqlite"));
    const CStockDataList& birds = main.m_listAllBirds;
    const auto name = [&birds](size_t i) {
        return birds[static_cast<int>(i % static_cast<size_t>(birds.GetCount()))].Name();
    };
    // Sinitiainen for Talitiainen, Tiltaltti for Pajulintu, and so on.
    const std::pair<size_t, size_t> mixedUp[] = {{1, 0}, {14, 13}, {12, 11}, {19, 16}, {9, 6}};
    const auto now = std::chrono::system_clock::now();
    std::srand(3);
    for (int day = 20; day >= 0; --day) {
        if (day % 6 == 4) {
            continue;  // a day off
        }
        const int answers = 15 + std::rand() % 30;
        const int percentRight = 45 + (20 - day) * 2;
        for (int i = 0; i < answers; ++i) {
            const auto at = now - std::chrono::days(day) - std::chrono::seconds((answers - i) * 40);
            const size_t asked = static_cast<size_t>(std::rand() % birds.GetCount());
            std::string typed(name(asked));
            if (std::rand() % 100 >= percentRight) {
                typed = std::rand() % 3 == 0 ? std::string(name(static_cast<size_t>(std::rand())))
                                             : std::string("en tied\xE4");
                for (const auto& [bird, heardAs] : mixedUp) {
                    if (bird == asked || heardAs == asked) {
                        typed = std::string(name(bird == asked ? heardAs : bird));
                    }
                }
            }
            const std::string file(birds[static_cast<int>(asked)].File());
            history.Record(
                {day < 8 ? "Kev\xE4t" : "", file, name(asked), typed, typed == name(asked)}, at);
        }
    }
}

void ShootWindow(QWidget* window, const char* name) {
    ProcessEvents();
    const QString path = g_folder + "/" + name + ".png";
    window->grab().save(path);
    std::printf("%s\n", path.toStdString().c_str());
}

// The progress window that F3 opens, once it has read the answers.
ProgressWindow* OpenProgress(CTirlittiDlg& main) {
    PressKey(main.GetWidget(), Qt::Key_F3);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = dynamic_cast<ProgressWindow*>(window); found && found->isVisible()) {
            [[maybe_unused]] const bool read =
                QTest::qWaitFor([found] { return !found->IsReading(); }, 20000);
            return found;
        }
    }
    return nullptr;
}

void WaitForFigures(ProgressWindow* window) {
    [[maybe_unused]] const bool read =
        QTest::qWaitFor([window] { return !window->IsReading(); }, 20000);
}

void ShootProgressEmpty(CTirlittiDlg& main) {
    ProgressWindow* window = OpenProgress(main);
    ShootWindow(window, "progress-empty");
    window->close();
}

// After the quiz's pass, with three weeks of answers, over one list, and
// playing a pair.
void ShootProgress(CTirlittiDlg& main, VirtualClock& clock) {
    ProgressWindow* window = OpenProgress(main);
    ShootWindow(window, "progress-one-pass");
    window->close();

    MakeUpAnswers(main);
    window = OpenProgress(main);
    ShootWindow(window, "progress-weeks");
    // The review's columns at the right of the birds' table.
    QTableView* birds = window->findChildren<QTableView*>().front();
    birds->horizontalScrollBar()->setValue(birds->horizontalScrollBar()->maximum());
    ShootWindow(window, "progress-recall");
    birds->horizontalScrollBar()->setValue(0);

    auto* lists = window->findChild<QComboBox*>();
    lists->setCurrentIndex(lists->findText("Kev\u00e4t"));
    emit lists->activated(lists->currentIndex());
    WaitForFigures(window);
    ShootWindow(window, "progress-own-list");

    lists->setCurrentIndex(0);
    emit lists->activated(0);
    WaitForFigures(window);
    for (QTableView* table : window->findChildren<QTableView*>()) {
        if (table->accessibleName().startsWith("Sekoitat")) {
            table->selectRow(0);
            table->setFocus();
        }
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->accessibleName() == "Kuuntele molemmat") {
            button->click();
        }
    }
    clock.Advance(500);
    ShootWindow(window, "progress-listening");
    window->close();
}

// The import window over a recorder's folder: just opened, with a name being
// corrected, files left out after the check that they play, and the note of
// a sound folder that drops out.
void ShootImport(CTirlittiDlg& main, const TempHome& home) {
    const std::string folder = home.Root() + "Nauhuri/";
    for (const char* name : {"01 Talitiainen.wav", "02_peippo.wav", "03 Peippo (2).wav",
                             "XC98765 - Harmaap\xC3\xA4\xC3\xA4tikka.ogg", "Kuikka #1.mp3",
                             "rastas_04.flac", "muistio eiaani.mp3", "ZOOM0001 rikki.m4a"}) {
        TempHome::WriteFile(folder + name, "");
    }
    g_strSoundDir2 = "/media/linnut/LINTUCD/";
    const SoundPlaces places{g_strInstallDir, g_strSoundDir1, g_strSoundDir2};
    ScriptedProbe probe;
    ImportWindow window(folder, ScanFolder(folder, main.m_listAllBirds, places), places,
                        main.m_listAllBirds, probe, main.GetWidget());
    window.show();
    WaitForImportWindow(&window);
    window.findChild<QTableWidget*>()->selectRow(5);  // rastas_04.flac
    auto* name = window.findChild<QLineEdit*>("name");
    name->setFocus();
    name->selectAll();
    TypeText(&window, QString::fromUtf8("Räkättirastas"));
    CWnd shot;
    shot.Attach(&window);
    Shoot(shot, "import-window");
    window.reject();
    g_strSoundDir2.clear();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER [DESKTOP-FONT-POINTS]\n", argv[0]);
        return 2;
    }
    // A screen of 1280x1024, on which the dialogs keep their size at 16 points
    // as on a desktop; offscreen's own is smaller.
    const std::string screen = QDir(argv[1]).absolutePath().toStdString() + ".screen.json";
    std::ofstream(screen) << R"({"screens": [{"name": "shots", "x": 0, "y": 0,)"
                          << R"( "width": 1280, "height": 1024, "logicalDpi": 96}]})";
    ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).c_str(), 0);
    QApplication application(argc, argv);
    std::remove(screen.c_str());
    if (argc == 3) {
        // As a desktop set to larger text gives it to the program.
        QFont font = QApplication::font();
        font.setPointSize(std::atoi(argv[2]));
        QApplication::setFont(font);
    }
    RegisterProgramResources();
    g_folder = QDir(argv[1]).absolutePath();
    QDir().mkpath(g_folder);

    TempHome home;
    // Two of the demo birds are forgotten, so the quiz opens with them to drill.
    std::string birds = TempHome::ReadFile(TIRLITTI_DEMO_LIST);
    size_t flag = 0;
    for (int forgotten = 0; forgotten < 2; ++forgotten) {
        flag = birds.find("@0\r\n", flag) + 1;
        birds[flag] = '1';
    }
    TempHome::WriteFile(home.StartFolder() + "linnut1.txt", birds);
    ScriptedMessageBox messages;
    VirtualClock clock;
    FakeMedia media(clock);
    {
        CTirlittiDlg main;
        theApp.m_pMainWnd = &main;
        main.Create();
        for (const CStockData& bird : main.m_listAllBirds) {
            media.AddFile(JoinPath(home.StartFolder(), bird.File()), 2500);
        }
        // The sonogram draws the real demo songs, and a file that is none.
        for (const QString& song : QDir(TIRLITTI_DEMO_SONGS).entryList({"*.wav"})) {
            QFile::copy(QString(TIRLITTI_DEMO_SONGS "/") + song,
                        QString::fromStdString(home.StartFolder()) + song);
        }
        TempHome::WriteFile(home.StartFolder() + "Rikki.wav", "Peippo.wav # Peippo @0\r\n");
        media.AddFile(home.StartFolder() + "Rikki.wav", 2500);
        ShootMainWindow(main);
        ShootProgressEmpty(main);
        ShootQuiz(main, clock, media);
        ShootEditor(main, clock);
        ShootChooser(main);
        ShootSonogram(main, clock);
        ShootProgress(main, clock);
        ShootReview(main, clock, media);
        ShootImport(main, home);
        theApp.m_pMainWnd = nullptr;
    }
    return 0;
}
