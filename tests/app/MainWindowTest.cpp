// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <filesystem>

#include "app/CTirlittiApp.h"
#include "app/CTirlittiDlg.h"
#include "data/Globals.h"
#include "res/Resource.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/TempHome.h"

namespace {

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        TempHome::WriteFile(home.StartFolder() + "linnut1.txt",
                            "Peippo.wav # Peippo @0\r\n"
                            "K\xE4ki.wav # K\xE4ki @1\r\n"
                            "Aakkonen.wav # aakkonen @0\r\n"
                            "Kuovi.wav # Kuovi @0\r\n");
        theApp.m_pMainWnd = &dlg;
    }
    void TearDown() override { theApp.m_pMainWnd = nullptr; }

    // The main window as the program opens it, without blocking the test.
    void Open() {
        dlg.Create();
        ProcessEvents();
    }

    bool Enabled(int id) const { return ControlOf(dlg, id)->isEnabled(); }

    std::vector<std::string> Rows(const CListBox& box) const {
        std::vector<std::string> rows;
        for (int i = 0; i < box.GetCount(); ++i) {
            rows.push_back(box.GetText(i));
        }
        return rows;
    }

    TempHome home;
    ScriptedMessageBox messages;
    CTirlittiDlg dlg;
};

TEST_F(MainWindowTest, OpensWithOnlyTheTwoAlwaysUsableButtonsAndTheListsLoaded) {
    Open();
    EXPECT_EQ(dlg.GetWindowText(), "Lintujen \xE4\xE4ni harjoitus ohjelma");
    EXPECT_TRUE(Enabled(IDC_TEST_ALL));
    EXPECT_TRUE(Enabled(IDC_CHOOSE_LIST));
    EXPECT_FALSE(Enabled(IDC_TEST_LIST));
    EXPECT_FALSE(Enabled(IDC_CHANGE_LIST));
    EXPECT_EQ(dlg.GetWidget()->focusWidget(), ControlOf(dlg, IDC_TEST_ALL));
    EXPECT_EQ(dlg.m_listAllBirds.GetCount(), 4);
    EXPECT_TRUE(messages.All().empty());
    EXPECT_FALSE(IsShown(dlg.m_dlgChangeList));
    EXPECT_TRUE(g_strListName.empty());
    EXPECT_TRUE(g_strListFile.empty());
}

TEST_F(MainWindowTest, EveryPaintLetsTheOwnListDecideOnTestingIt) {
    Open();
    dlg.m_listOwn.AddEntry(CStockData("Peippo.wav", 0, "Peippo"));
    dlg.Invalidate();
    ProcessEvents();
    EXPECT_TRUE(Enabled(IDC_TEST_LIST));
    dlg.m_listOwn.RemoveAll();
    dlg.Invalidate();
    ProcessEvents();
    EXPECT_FALSE(Enabled(IDC_TEST_LIST));
}

TEST(MainWindowPaintTest, AnIdleWindowStopsPainting) {
    // Counts the paint handler's runs; the handler still does its work.
    class CountingDlg : public CTirlittiDlg {
    public:
        int paints = 0;

    protected:
        void OnPaint() override {
            ++paints;
            CTirlittiDlg::OnPaint();
        }
    };
    TempHome home;
    ScriptedMessageBox messages;
    CountingDlg dlg;
    theApp.m_pMainWnd = &dlg;
    dlg.Create();
    // Each round paints what the last one asked for; a window that asks for
    // its own paint again would paint in every round.
    for (int round = 0; round < 50; ++round) {
        ProcessEvents();
    }
    theApp.m_pMainWnd = nullptr;
    // A window that never painted would stop painting too.
    EXPECT_GE(dlg.paints, 1);
    EXPECT_LE(dlg.paints, 5);
}

TEST_F(MainWindowTest, CancellingTheChooserLeavesNoListCurrent) {
    Open();
    g_strListName = "Omat";
    dlg.m_btnChangeList.EnableWindow(true);
    WhenDialogOpens([](QWidget* chooser) { PressKey(chooser, Qt::Key_Escape); });
    Click(ControlOf(dlg, IDC_CHOOSE_LIST));
    EXPECT_TRUE(g_strListName.empty());
    EXPECT_FALSE(Enabled(IDC_CHANGE_LIST));
    EXPECT_FALSE(Enabled(IDC_TEST_LIST));
}

TEST_F(MainWindowTest, ChangingTheListFillsAndShowsTheEditorEachTime) {
    Open();
    g_strListName = "Pihalinnut";
    dlg.m_listOwn.AddEntry(CStockData("Peippo.wav", 0, "Peippo"));
    dlg.m_btnChangeList.EnableWindow(true);
    Click(ControlOf(dlg, IDC_CHANGE_LIST));

    CChangeList& editor = dlg.m_dlgChangeList;
    EXPECT_TRUE(IsShown(editor));
    EXPECT_EQ(editor.GetWindowText(), "Muuta \" Pihalinnut \" Listaa ja kuuntele lintuja");
    EXPECT_EQ(editor.m_editListName.GetWindowText(), "Pihalinnut");
    // Finnish order, letter case aside: ä after u.
    EXPECT_EQ(Rows(editor.m_lbAllBirds),
              (std::vector<std::string>{"aakkonen", "Kuovi", "K\xE4ki", "Peippo"}));
    EXPECT_EQ(Rows(editor.m_lbOwnList), std::vector<std::string>{"Peippo"});

    dlg.m_listOwn.RemoveAll();
    Click(ControlOf(dlg, IDC_CHANGE_LIST));
    EXPECT_TRUE(Rows(editor.m_lbOwnList).empty());
    EXPECT_EQ(editor.m_lbAllBirds.GetCount(), 4);
}

TEST_F(MainWindowTest, TestingAllBirdsPointsTheQuizAtTheInstallCopy) {
    Open();
    g_bQuizOwnList = true;
    WhenDialogOpens([](QWidget* quiz) { PressKey(quiz, Qt::Key_Escape); });
    Click(ControlOf(dlg, IDC_TEST_ALL));
    EXPECT_FALSE(g_bQuizOwnList);
    EXPECT_EQ(g_strQuizFile, home.InstallDir() + "linnut1.txt");
}

TEST_F(MainWindowTest, F1OpensTheAboutBoxAndItsOkClosesIt) {
    Open();
    std::string caption;
    QStringList texts;
    WhenDialogOpens([&](QWidget* about) {
        caption = about->windowTitle().toStdString();
        for (const QLabel* label : about->findChildren<QLabel*>()) {
            texts << label->text();
        }
        Click(ControlOf(about, IDOK));
    });
    PressKey(dlg.GetWidget(), Qt::Key_F1);
    EXPECT_EQ(caption, "About Tirlitti");
    EXPECT_TRUE(texts.contains(QStringLiteral("Lisenssi: GNU GPL, versio 3 tai uudempi")));
    EXPECT_TRUE(IsShown(dlg));
}

TEST_F(MainWindowTest, EnterDoesNothingAndEscapeEndsTheProgramWithTheListsEmptied) {
    int result = 0;
    WhenDialogOpens([&](QWidget* main) {
        PressKey(main, Qt::Key_Return);  // on the focused "Testaa Kaikki Linnut"
        PressKey(main, Qt::Key_Enter);
        main->focusWidget()->clearFocus();
        PressKey(main, Qt::Key_Return);  // the OK command
        EXPECT_TRUE(main->isVisible());
        PressKey(main, Qt::Key_Escape);
    });
    result = dlg.DoModal();
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(g_strQuizFile.empty());  // no quiz was opened
    EXPECT_EQ(dlg.m_listAllBirds.GetCount(), 0);
    EXPECT_EQ(dlg.m_listCatalog.GetCount(), 0);
}

TEST_F(MainWindowTest, AFirstStartWithoutBirdsSaysSoBeforeTheWindowShows) {
    std::filesystem::remove(home.StartFolder() + "linnut1.txt");
    std::vector<bool> windowShown;
    const MessageBoxAnswerer script = SetMessageBoxAnswerer([&](const std::string&, unsigned) {
        windowShown.push_back(IsShown(dlg));
        return IDOK;
    });
    Open();
    SetMessageBoxAnswerer(script);
    EXPECT_EQ(windowShown, std::vector<bool>{false});
    EXPECT_TRUE(IsShown(dlg));
    EXPECT_EQ(dlg.GetWidget()->focusWidget(), ControlOf(dlg, IDC_TEST_ALL));
}

TEST_F(MainWindowTest, OpensAfterAFailedStartWithEmptyLists) {
    TempHome::WriteFile(home.Root() + "data", "");  // no install folder can be made
    Open();
    EXPECT_EQ(messages.All().size(), 1u);
    EXPECT_TRUE(IsShown(dlg));
    EXPECT_EQ(dlg.m_listAllBirds.GetCount(), 0);
}

}  // namespace
