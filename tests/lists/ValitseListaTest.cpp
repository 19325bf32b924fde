// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <functional>
#include <map>

#include "app/CTirlittiApp.h"
#include "app/CTirlittiDlg.h"
#include "data/Globals.h"
#include "data/ListFile.h"
#include "platform/file/FileSystem.h"
#include "platform/text/Cp1252.h"
#include "res/Resource.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/TempHome.h"

namespace {

namespace fs = std::filesystem;

// The open button bears this text whenever no row is selected, even while the button itself is
// enabled, so tests check the text and the enabled state apart.
const std::string kNotChosen = "Et ole valinnut listaa";
const std::string kRemoveCharacters = "Poista merkit \n.  \n@  \n#  \n\\  \n/  \n%";
// The source is UTF-8 while the dialogs' texts are compared in the list files' code page, so an
// expected text with ä in it has to be converted first. The plain ASCII texts need no conversion.
const std::string kControlCharacters = cp1252::FromUtf8(
    "Listan nimessä ei saa olla rivinvaihtoja, sarkaimia eikä muita ohjausmerkkejä.");
const std::string kTooLong =
    cp1252::FromUtf8("Listan nimi on liian pitkä tiedoston nimeksi.\nLyhennä nimeä.");

// A catalogue line as it lies on disk.
std::string Line(const std::string& file, const std::string& name) {
    // ListLine ends its line with a single newline. Putting "\r" before the last character turns
    // "...@0\n" into "...@0\r\n", the line end the catalogue has on disk.
    std::string line = ListLine(file, name, "0");
    line.insert(line.size() - 1, "\r");
    return line;
}

// The chooser while it is open, worked as a user works it.
struct Chooser {
    // Borrowed from the open dialog and good only while the steps given to Choose are running. Do
    // not keep a Chooser beyond them.
    QWidget* window;

    QWidget* Control(int id) const { return ControlOf(window, id); }
    bool Enabled(int id) const { return Control(id)->isEnabled(); }
    std::string Text(int id) const {
        CWnd control;
        control.Attach(Control(id));
        return control.GetWindowText();
    }
    // Wraps the live widget anew at each call, so rows and selection are those of the moment and a
    // loop over GetCount follows deletions.
    CListBox Box() const {
        CListBox box;
        box.Attach(Control(IDC_LISTS));
        return box;
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int i = 0; i < Box().GetCount(); ++i) {
            rows.push_back(Box().GetText(i));
        }
        return rows;
    }
    std::string Selected() const {
        const int row = Box().GetCurSel();
        // "(none)" keeps a missing selection apart from a selected row whose text is empty, which
        // a list named with blanks only really gives.
        return row == -1 ? "(none)" : Box().GetText(row);
    }
    QRect RowRect(int row) const {
        // The cast relies on IDC_LISTS being a QListWidget, and the row must exist because item()
        // gives null for any other. The rectangle is in viewport coordinates, which is why the
        // clicks below go to the viewport and not to the list widget.
        auto* list = static_cast<QListWidget*>(Control(IDC_LISTS));
        return list->visualItemRect(list->item(row));
    }
    QWidget* Viewport() const { return static_cast<QListWidget*>(Control(IDC_LISTS))->viewport(); }
    void ClickRow(int row) const {
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, RowRect(row).center());
        ProcessEvents();
    }
    // As a mouse gives it: a click, then the second press as a double-click.
    void DoubleClickRow(int row) const {
        const QPoint at = RowRect(row).center();
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, at);
        ProcessEvents();
    }
    // Sets the whole text at once and is not held to the twenty-five characters that typing is:
    // the tests put names of over 250 characters in this way. Use TypeText where the limit itself
    // matters.
    void SetName(const std::string& name) const {
        CEdit edit;
        edit.Attach(Control(IDC_NEW_NAME));
        edit.SetWindowText(name);
    }
    void Create(const std::string& name) const {
        SetName(name);
        Click(Control(IDC_NEW_LIST));
    }
    // Selects the row by a click before pressing the button. An answer to the question must be
    // queued with messages.Answer beforehand; with none queued the question counts as answered No.
    void Delete(int row) const {
        ClickRow(row);
        Click(Control(IDC_DELETE_LIST));
    }
    // Reaches the list by keyboard, which gives it focus without selecting a row. A click would
    // select one, and several tests need the buttons enabled by focus alone.
    void TabIntoTheList() const {
        Control(IDC_NEW_NAME)->setFocus();
        PressKey(window, Qt::Key_Tab);
        EXPECT_TRUE(Control(IDC_LISTS)->hasFocus());
    }
};

// Each test lays files in a temporary home, opens the main window over them with Start, and then
// works the chooser through Choose, once for each visit. Results are checked in three places: the
// files on disk, the catalogue and current list held in memory, and the message texts recorded
// along the way. The current list lives in globals, so it outlasts a single visit to the chooser.
class ValitseListaTest : public testing::Test {
protected:
    void SetUp() override {
        TempHome::WriteFile(home.StartFolder() + "linnut1.txt",
                            "Peippo.wav # Peippo @0\r\nKuovi.wav # Kuovi @0\r\n");
        theApp.m_pMainWnd = &main;
    }
    // The global pointer must not outlive the window it points to: main is a member and is
    // destroyed after TearDown.
    void TearDown() override { theApp.m_pMainWnd = nullptr; }

    // The main window opened over a catalogue of these lines, each list's
    // file holding one bird.
    void Start(const std::vector<std::pair<std::string, std::string>>& lists) {
        std::string catalog;
        for (const auto& [file, name] : lists) {
            catalog += Line(file, name);
            TempHome::WriteFile(Installed(file), "Peippo.wav # Peippo @0\r\n");
        }
        // The catalogue must lie on disk before Create, because the window works from its copy in
        // m_listCatalog. A test that rewrites the file after Start has to empty that copy and call
        // ReadListFile itself.
        TempHome::WriteFile(Installed("kaikki1.txt"), catalog);
        main.Create();
        ProcessEvents();
    }

    // Opens the chooser from "Valitse Lista", runs the steps in it and
    // leaves it with Esc if they did not close it.
    void Choose(const std::function<void(const Chooser&)>& steps) {
        // Shows that the dialog really opened. Without it, a button that did nothing would skip
        // all the checks inside the steps and the test would still pass.
        bool ran = false;
        // Has to be arranged before the click, since the chooser opens and closes within that
        // click. The captures by reference hold for the same reason: steps and ran are still alive
        // when the callback runs.
        WhenDialogOpens([&](QWidget* window) {
            const Chooser chooser{window};
            ProcessEvents();
            steps(chooser);
            ran = true;
            if (window->isVisible()) {
                PressKey(window, Qt::Key_Escape);
            }
        });
        Click(ControlOf(main, IDC_CHOOSE_LIST));
        ASSERT_TRUE(ran);
    }

    // Names are given in the list files' code page, as in "Kev\xE4t.txt", and the TempHome helpers
    // take them so. The std::filesystem calls do not convert, so they are given only ASCII names
    // through here.
    std::string Installed(const std::string& name) const {
        return JoinPath(home.InstallDir(), name);
    }
    // Reads the file, while CatalogNames reads the window's copy. Creating or deleting must change
    // both or neither, so many tests compare the two.
    std::string Catalog() const { return TempHome::ReadFile(Installed("kaikki1.txt")); }
    std::vector<std::string> CatalogNames() const {
        std::vector<std::string> names;
        for (const CStockData& entry : main.m_listCatalog) {
            names.emplace_back(entry.Name());
        }
        return names;
    }
    bool MainEnabled(int id) const { return ControlOf(main, id)->isEnabled(); }

    // Members are built in this order and destroyed in reverse, so the temporary home and the
    // scripted message boxes exist before the main window and outlast it.
    TempHome home;
    ScriptedMessageBox messages;
    CTirlittiDlg main;
};

TEST_F(ValitseListaTest, AnEmptyCatalogueEnablesNothingAndIsReadAsEmpty) {
    Start({});
    Choose([](const Chooser& chooser) {
        EXPECT_EQ(chooser.window->windowTitle().toStdString(), "Valitse Lintu Lista");
        EXPECT_TRUE(chooser.Control(IDC_NEW_NAME)->hasFocus());
        // With rows in the list, focus there enables opening and deleting. Tabbing in first shows
        // that an empty list keeps them disabled even then.
        chooser.TabIntoTheList();
        for (int id : {int(IDOK), IDC_DELETE_LIST, IDC_NEW_LIST}) {
            EXPECT_FALSE(chooser.Enabled(id)) << id;
        }
        EXPECT_EQ(chooser.Text(IDOK), kNotChosen);
        // A screen reader says nothing of an empty box beyond its name.
        QWidget* box = chooser.Control(IDC_LISTS);
        EXPECT_EQ(box->accessibleName(), QString::fromUtf8("Omat listat, tyhjä"));
        chooser.Create("Kev\xE4t");
        EXPECT_EQ(box->accessibleName(), "Omat listat");
    });
    // Creating a list does not open it, so leaving with Esc afterwards still means no list is
    // current.
    EXPECT_TRUE(g_strListName.empty());
    EXPECT_FALSE(MainEnabled(IDC_CHANGE_LIST));
}

TEST_F(ValitseListaTest, AClickedRowIsNamedAndOpensItsList) {
    Start({{"Kev\xE4t.txt", "Kev\xE4t"}, {"Talvi.txt", "Talvi"}, {"aamu.txt", "aamu"}});
    // Start gave the file one bird; emptying it afterwards makes Talvi the list without birds that
    // the second visit opens.
    TempHome::WriteFile(Installed("Talvi.txt"), "");
    Choose([](const Chooser& chooser) {
        // Rows are sorted without regard to case, not kept in catalogue order. By plain bytes
        // "aamu" would come last, as small letters follow capitals. Row 1 is therefore the first
        // catalogue entry.
        EXPECT_EQ(chooser.Rows(), (std::vector<std::string>{"aamu", "Kev\xE4t", "Talvi"}));
        EXPECT_EQ(chooser.Text(IDOK), kNotChosen);
        EXPECT_FALSE(chooser.Enabled(IDOK));
        chooser.ClickRow(1);
        EXPECT_EQ(chooser.Text(IDOK), "Avaa lista -- Kev\xE4t");
        EXPECT_TRUE(chooser.Enabled(IDOK));
        EXPECT_TRUE(chooser.Enabled(IDC_DELETE_LIST));
        Click(chooser.Control(IDOK));
        EXPECT_FALSE(chooser.window->isVisible());
    });
    EXPECT_EQ(g_strListName, "Kev\xE4t");
    EXPECT_EQ(g_strListFile, "Kev\xE4t.txt");
    EXPECT_EQ(main.m_listOwn.GetCount(), 1);
    EXPECT_EQ(main.m_dlgChangeList.m_lbOwnList.GetCount(), 1);
    EXPECT_EQ(main.m_dlgChangeList.m_editListName.GetWindowText(), "Kev\xE4t");
    EXPECT_TRUE(MainEnabled(IDC_CHANGE_LIST));
    EXPECT_TRUE(MainEnabled(IDC_TEST_LIST));

    // A double-click opens as the button does; a list with no birds cannot be tested.
    Choose([](const Chooser& chooser) { chooser.DoubleClickRow(2); });
    EXPECT_EQ(g_strListFile, "Talvi.txt");
    EXPECT_EQ(main.m_listOwn.GetCount(), 0);
    EXPECT_EQ(main.m_dlgChangeList.m_lbOwnList.GetCount(), 0);
    EXPECT_TRUE(MainEnabled(IDC_CHANGE_LIST));
    EXPECT_FALSE(MainEnabled(IDC_TEST_LIST));
}

TEST_F(ValitseListaTest, OpeningWithNoRowSelectedDoesNothing) {
    Start({{"Talvi.txt", "Talvi"}});
    Choose([](const Chooser& chooser) {
        chooser.TabIntoTheList();
        // Focus in the list is enough to enable the button, so the press does reach it. Enter and
        // the click must each leave the chooser open when no row is selected.
        EXPECT_TRUE(chooser.Enabled(IDOK));
        EXPECT_EQ(chooser.Text(IDOK), kNotChosen);
        EXPECT_EQ(chooser.Selected(), "(none)");
        PressKey(chooser.window, Qt::Key_Return);
        Click(chooser.Control(IDOK));
        EXPECT_TRUE(chooser.window->isVisible());
    });
    EXPECT_TRUE(g_strListName.empty());
}

TEST_F(ValitseListaTest, TheSameListAgainIsNotReadAgainButRefillsTheEditor) {
    Start({{"Talvi.txt", "Talvi"}});
    Choose([](const Chooser& chooser) { chooser.DoubleClickRow(0); });
    // Emptying the file and clearing the editor tell the two sources apart. A fresh read would
    // give 0 birds, so the 1 found below shows the list kept in memory was used, and the editor's
    // 1 shows it was filled again from there.
    TempHome::WriteFile(Installed("Talvi.txt"), "");
    main.m_dlgChangeList.m_lbOwnList.ResetContent();
    main.m_dlgChangeList.m_editListName.SetWindowText("");
    Choose([](const Chooser& chooser) { chooser.DoubleClickRow(0); });
    EXPECT_EQ(main.m_listOwn.GetCount(), 1);
    EXPECT_EQ(main.m_dlgChangeList.m_lbOwnList.GetCount(), 1);
    EXPECT_EQ(main.m_dlgChangeList.m_editListName.GetWindowText(), "Talvi");
    EXPECT_TRUE(MainEnabled(IDC_TEST_LIST));
}

TEST_F(ValitseListaTest, CancellingLeavesNoListCurrentAndTheEditorAsItWas) {
    Start({{"Talvi.txt", "Talvi"}});
    Choose([](const Chooser& chooser) { chooser.DoubleClickRow(0); });
    // The click only selects the row. Choose then finds the window still visible and presses Esc,
    // which is the cancelling under test.
    Choose([](const Chooser& chooser) { chooser.ClickRow(0); });  // then Esc
    EXPECT_TRUE(g_strListName.empty());
    EXPECT_TRUE(g_strListFile.empty());
    EXPECT_EQ(main.m_listOwn.GetCount(), 0);
    EXPECT_FALSE(MainEnabled(IDC_CHANGE_LIST));
    EXPECT_FALSE(MainEnabled(IDC_TEST_LIST));
    // The main window's list is emptied, but the editor keeps the name and the one bird from the
    // earlier opening.
    EXPECT_EQ(main.m_dlgChangeList.m_editListName.GetWindowText(), "Talvi");
    EXPECT_EQ(main.m_dlgChangeList.m_lbOwnList.GetCount(), 1);
}

TEST_F(ValitseListaTest, OfTwoListsOfOneNameEitherRowOpensTheFirst) {
    Start({{"eka.txt", "Sama"}, {"toka.txt", "Sama"}});
    for (int row : {0, 1}) {
        // Cleared so that the second round cannot pass on the value left by the first. Row 1 must
        // itself lead to "eka.txt", because the list is looked up by its name and the first match
        // wins.
        g_strListFile.clear();
        Choose([row](const Chooser& chooser) {
            EXPECT_EQ(chooser.Rows(), (std::vector<std::string>{"Sama", "Sama"}));
            chooser.DoubleClickRow(row);
        });
        EXPECT_EQ(g_strListFile, "eka.txt") << row;
    }
}

// A list goes with the last row of its name only: rows that sort alike with
// it, in another case, are other lists.
TEST_F(ValitseListaTest, OfTwoListsOfOneNameTheLastRowDeletedTakesBoth) {
    // Needs a file system that tells case apart, or sama.txt and SAMA.txt would be one file. All
    // four names sort as equal, and the rows keep the catalogue's order among themselves.
    Start({{"sama.txt", "sama"}, {"eka.txt", "Sama"}, {"SAMA.txt", "SAMA"}, {"toka.txt", "Sama"}});
    messages.Answer(IDYES);
    messages.Answer(IDYES);
    Choose([&](const Chooser& chooser) {
        ASSERT_EQ(chooser.Rows(), (std::vector<std::string>{"sama", "Sama", "SAMA", "Sama"}));
        // Another "Sama" row remains at index 1, so only the row goes: the catalogue still has
        // four entries and toka.txt stays. Deleting row 1 then removes the last "Sama", and with
        // it both entries and both files.
        chooser.Delete(3);
        EXPECT_EQ(CatalogNames(), (std::vector<std::string>{"sama", "Sama", "SAMA", "Sama"}));
        EXPECT_TRUE(TempHome::Exists(Installed("toka.txt")));
        chooser.Delete(1);
        EXPECT_EQ(chooser.Rows(), (std::vector<std::string>{"sama", "SAMA"}));
    });
    EXPECT_EQ(CatalogNames(), (std::vector<std::string>{"sama", "SAMA"}));
    EXPECT_EQ(Catalog(), Line("sama.txt", "sama") + Line("SAMA.txt", "SAMA"));
    EXPECT_FALSE(TempHome::Exists(Installed("eka.txt")));
    EXPECT_FALSE(TempHome::Exists(Installed("toka.txt")));
    EXPECT_TRUE(TempHome::Exists(Installed("sama.txt")));
    EXPECT_TRUE(TempHome::Exists(Installed("SAMA.txt")));
}

TEST_F(ValitseListaTest, TheNameFieldTakesTwentyFiveCharactersAndBlanksCount) {
    Start({});
    Choose([](const Chooser& chooser) {
        chooser.Control(IDC_NEW_NAME)->setFocus();
        // This text is exactly 25 characters long (10 + 1 + 2 + 1 + 4 + 1 + 6), so the "!" typed
        // next would be the 26th and is dropped.
        TypeText(chooser.window, "Pihalinnut ja muut linnut");
        EXPECT_TRUE(chooser.Enabled(IDC_NEW_LIST));
        TypeText(chooser.window, "!");
        EXPECT_EQ(chooser.Text(IDC_NEW_NAME), "Pihalinnut ja muut linnut");
        chooser.SetName("");
        EXPECT_FALSE(chooser.Enabled(IDC_NEW_LIST));
        TypeText(chooser.window, "  ");
        EXPECT_TRUE(chooser.Enabled(IDC_NEW_LIST));
    });
}

TEST_F(ValitseListaTest, ANewListGetsItsFileItsLineAndItsSelectedRow) {
    Start({{"Talvi.txt", "Talvi"}});
    Choose([&](const Chooser& chooser) {
        chooser.Create("Kev\xE4t");
        EXPECT_TRUE(messages.All().empty());
        EXPECT_EQ(chooser.Rows(), (std::vector<std::string>{"Kev\xE4t", "Talvi"}));
        EXPECT_EQ(chooser.Selected(), "Kev\xE4t");
        EXPECT_EQ(chooser.Text(IDOK), "Avaa lista -- Kev\xE4t");
        EXPECT_TRUE(chooser.Enabled(IDOK));
        EXPECT_TRUE(chooser.Enabled(IDC_DELETE_LIST));
        EXPECT_EQ(chooser.Text(IDC_NEW_NAME), "Kev\xE4t");

        // The blanks at both ends are cut off before the file name is made, so this is "Kevät"
        // again and meets the file created a moment ago. The message shows the trimmed name.
        chooser.Create("  Kev\xE4t  ");
        EXPECT_EQ(messages.Texts(),
                  std::vector<std::string>{"Sinulla on jo Kev\xE4t.txt niminen tiedosto."});
        EXPECT_EQ(chooser.Rows().size(), 2u);
        // Made, not yet current.
        EXPECT_TRUE(g_strListFile.empty());
    });
    // The file name as a Linux user sees it; the catalogue line in the list files' code page.
    EXPECT_TRUE(fs::is_regular_file(home.InstallDir() + "Kev\u00e4t.txt"));
    EXPECT_EQ(TempHome::ReadFile(Installed("Kev\xE4t.txt")), "");
    // The new line is written out in full, padding included, because Line is built on ListLine and
    // could not show a change in the layout. The entry is added at the end of the file although
    // its row sorts first.
    EXPECT_EQ(Catalog(), Line("Talvi.txt", "Talvi") +
                             "Kev\xE4t.txt                     #   Kev\xE4t"
                             "                         @0\r\n");
    EXPECT_EQ(CatalogNames(), (std::vector<std::string>{"Talvi", "Kev\xE4t"}));

    Choose([](const Chooser& chooser) { chooser.DoubleClickRow(0); });
    EXPECT_EQ(g_strListFile, "Kev\xE4t.txt");
    EXPECT_TRUE(MainEnabled(IDC_CHANGE_LIST));
    EXPECT_FALSE(MainEnabled(IDC_TEST_LIST));
}

TEST_F(ValitseListaTest, ANameTakenInTheInstallFolderIsRefusedAndLeftAlone) {
    Start({});
    // Writing a file below "Kansio.txt" makes that name a folder.
    TempHome::WriteFile(Installed("Kansio.txt/sis\xE4ll\xE4"), "x");
    // The link's target does not exist, so a check that follows links would call the name free.
    fs::create_symlink(home.Root() + "nowhere", Installed("Linkki.txt"));
    // Opening a pipe can wait for another process at the far end, so the name has to be found
    // taken without opening it.
    ASSERT_EQ(mkfifo(Installed("Putki.txt").c_str(), 0600), 0);
    const std::string birds = TempHome::ReadFile(Installed("linnut1.txt"));
    const std::string settings = TempHome::ReadFile(Installed("settings.txt"));
    const std::vector<std::string> names = {"linnut1", "kaikki1", "settings",
                                            "Kansio",  "Linkki",  "Putki"};
    Choose([&](const Chooser& chooser) {
        for (const std::string& name : names) {
            chooser.Create(name);
        }
        EXPECT_TRUE(chooser.Rows().empty());
    });
    // Asserted, not just expected, because the loop indexes the texts by the position of each
    // name.
    ASSERT_EQ(messages.Texts().size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(messages.Texts()[i], "Sinulla on jo " + names[i] + ".txt niminen tiedosto.");
    }
    EXPECT_EQ(TempHome::ReadFile(Installed("linnut1.txt")), birds);
    EXPECT_EQ(TempHome::ReadFile(Installed("settings.txt")), settings);
    EXPECT_EQ(Catalog(), "");
    EXPECT_TRUE(fs::is_symlink(Installed("Linkki.txt")));
}

TEST_F(ValitseListaTest, AForbiddenCharacterAnywhereMakesNothing) {
    Start({});
    const std::vector<std::string> names = {"Kev\xE4t.1", "a@b", "#1",  "a\\b",
                                            "a/b",        "50%", "../x"};
    Choose([&](const Chooser& chooser) {
        for (const std::string& name : names) {
            chooser.Create(name);
            // A refused name stays in the field for the user to correct.
            EXPECT_EQ(chooser.Text(IDC_NEW_NAME), name);
        }
        EXPECT_TRUE(chooser.Rows().empty());
    });
    // The parentheses matter: this builds one copy of the message for each of the seven names, so
    // each was refused once and with the same text.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>(names.size(), kRemoveCharacters));
    EXPECT_EQ(Catalog(), "");
    EXPECT_FALSE(TempHome::Exists(Installed("Kev\xE4t.1.txt")));
    EXPECT_FALSE(TempHome::Exists(Installed("50%.txt")));
}

TEST_F(ValitseListaTest, ANameOfBlanksOnlyMakesAnEmptyRow) {
    Start({});
    Choose([](const Chooser& chooser) {
        chooser.Create("   ");
        // The three blanks are trimmed to an empty name. That still makes a list, with ".txt" for
        // its file and an empty row.
        EXPECT_EQ(chooser.Rows(), std::vector<std::string>{""});
        EXPECT_EQ(chooser.Text(IDOK), "Avaa lista -- ");
    });
    EXPECT_TRUE(TempHome::Exists(Installed(".txt")));
    EXPECT_EQ(Catalog(), Line(".txt", ""));
}

TEST_F(ValitseListaTest, DeletingTheOnlyListAfterYesLeavesNothing) {
    Start({{"Talvi.txt", "Talvi"}});
    Choose([&](const Chooser& chooser) {
        Click(chooser.Control(IDC_NEW_NAME));
        // Focus enables the delete button while no row is selected, so the click on it is a real
        // one and must still ask nothing.
        chooser.TabIntoTheList();
        Click(chooser.Control(IDC_DELETE_LIST));  // no row selected: no question
        EXPECT_TRUE(messages.All().empty());
        chooser.Delete(0);  // No
        EXPECT_EQ(chooser.Rows().size(), 1u);
        messages.Answer(IDYES);
        chooser.Delete(0);
        EXPECT_TRUE(chooser.Rows().empty());
        EXPECT_FALSE(chooser.Enabled(IDOK));
        EXPECT_FALSE(chooser.Enabled(IDC_DELETE_LIST));
        EXPECT_EQ(chooser.Text(IDOK), kNotChosen);
    });
    // Two questions, for the No and the Yes. The press without a selected row added none.
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>(2, "Haluatko varmasti poistaa Talvi listan "));
    EXPECT_EQ(messages.All()[0].type, static_cast<unsigned>(MB_YESNO));
    EXPECT_FALSE(TempHome::Exists(Installed("Talvi.txt")));
    EXPECT_TRUE(TempHome::Exists(Installed("kaikki1.txt")));
    EXPECT_EQ(Catalog(), "");
    EXPECT_EQ(main.m_listCatalog.GetCount(), 0);
}

TEST_F(ValitseListaTest, DeletingOneOfThreeRenewsTheOthersInTheirOrder) {
    TempHome::WriteFile(Installed("Talvi.txt"), "");
    TempHome::WriteFile(Installed("Syksy.txt"), "");
    // Writes only an empty catalogue, so the two files laid before it stay. The window has then
    // read that empty catalogue, which is why m_listCatalog is filled again by hand below.
    Start({});
    // The lines differ on purpose: one compact with 3 after the @, one a note, one in the
    // program's own layout and one loosely spaced with a bare newline. When a deletion rewrites
    // the file, the remaining entries come out in the program's layout with 0, and the note is
    // gone.
    TempHome::WriteFile(Installed("kaikki1.txt"),
                        "Talvi.txt#Talvi@3\r\n"
                        "% a note\r\n" +
                            Line("Syksy.txt", "Syksy") + "  aamu.txt  #  aamu  @0\n");
    main.m_listCatalog.RemoveAll();
    ReadListFile(Installed("kaikki1.txt"), &main.m_listCatalog);
    // The sorted rows are aamu, Syksy, Talvi, so row 1 is Syksy, the middle entry in either order.
    Choose([&](const Chooser& chooser) { chooser.DoubleClickRow(1); });
    ASSERT_EQ(g_strListFile, "Syksy.txt");

    messages.Answer(IDYES);
    Choose([&](const Chooser& chooser) {
        chooser.Delete(1);
        // Qt would select the row that took its place.
        EXPECT_EQ(chooser.Selected(), "(none)");
        EXPECT_EQ(chooser.Text(IDOK), kNotChosen);
        EXPECT_TRUE(chooser.Enabled(IDOK));
        EXPECT_TRUE(chooser.Enabled(IDC_DELETE_LIST));
        EXPECT_EQ(chooser.Rows(), (std::vector<std::string>{"aamu", "Talvi"}));
        EXPECT_TRUE(g_strListFile.empty());
        EXPECT_EQ(main.m_listOwn.GetCount(), 0);
    });
    EXPECT_EQ(Catalog(), Line("Talvi.txt", "Talvi") + Line("aamu.txt", "aamu"));
    EXPECT_EQ(CatalogNames(), (std::vector<std::string>{"Talvi", "aamu"}));
    EXPECT_FALSE(TempHome::Exists(Installed("Syksy.txt")));
    EXPECT_TRUE(TempHome::Exists(Installed("Talvi.txt")));
}

TEST_F(ValitseListaTest, AFileThatCannotBeRemovedIsToldAndTheRestGoesOn) {
    Start({{"Puuttuu.txt", "Puuttuu"}, {"Kansio.txt", "Kansio"}, {"Pysyy.txt", "Pysyy"}});
    fs::remove(Installed("Puuttuu.txt"));
    fs::remove(Installed("Kansio.txt"));
    TempHome::WriteFile(Installed("Kansio.txt/sis\xE4ll\xE4"), "x");
    messages.Answer(IDYES);
    messages.Answer(IDYES);
    Choose([&](const Chooser& chooser) {
        // The rows are Kansio, Puuttuu, Pysyy. Taking row 1 first leaves Kansio at 0.
        chooser.Delete(1);  // Puuttuu
        chooser.Delete(0);  // Kansio
        EXPECT_EQ(chooser.Rows(), std::vector<std::string>{"Pysyy"});
    });
    const std::vector<std::string> texts = messages.Texts();
    // Each deletion gives a question and then an error, so the errors are at 1 and 3.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1], Installed("Puuttuu.txt") + " was not found.");
    EXPECT_EQ(texts[3], "Access to " + Installed("Kansio.txt") + " was denied.");
    // The entry goes with its row; the folder stays where the message names it.
    EXPECT_EQ(Catalog(), Line("Pysyy.txt", "Pysyy"));
    EXPECT_EQ(CatalogNames(), std::vector<std::string>{"Pysyy"});
    EXPECT_TRUE(TempHome::Exists(Installed("Kansio.txt/sis\xE4ll\xE4")));
}

TEST_F(ValitseListaTest, AListNamingAFileOutsideTheFolderOrOfTheProgramsOwnNeverReachesIt) {
    // The install folder lies directly under "data", so "../outside.txt" leads to this file.
    const std::string outside = home.Root() + "data/outside.txt";
    TempHome::WriteFile(outside, "Peippo.wav # Peippo @0\r\n");
    Start({});
    TempHome::WriteFile(Installed("historia.sqlite"), "answers");
    TempHome::WriteFile(Installed(".Talvi.txt.tallennus"), "a save under way");
    const std::vector<std::string> files = {"../outside.txt",  "linnut1.txt",
                                            "settings.txt",    "kaikki1.txt",
                                            "historia.sqlite", ".Talvi.txt.tallennus"};
    std::map<std::string, std::string> before;
    std::string catalog;
    for (const std::string& file : files) {
        // Taken before the catalogue is written anew below, so the copy of kaikki1.txt is out of
        // date by the end. The last loop leaves that file out for this reason.
        before[file] = TempHome::ReadFile(Installed(file));
        catalog += Line(file, "Lista " + file);
    }
    TempHome::WriteFile(Installed("kaikki1.txt"), catalog);
    main.m_listCatalog.RemoveAll();
    ReadListFile(Installed("kaikki1.txt"), &main.m_listCatalog);

    for (size_t row = 0; row < files.size(); ++row) {
        Choose([row](const Chooser& chooser) { chooser.DoubleClickRow(static_cast<int>(row)); });
        // linnut1.txt and outside.txt do hold birds, so 0 shows that opening such a list reads
        // nothing from its file.
        EXPECT_EQ(main.m_listOwn.GetCount(), 0) << g_strListFile;
    }
    for (size_t i = 0; i < files.size(); ++i) {
        messages.Answer(IDYES);
    }
    Choose([&](const Chooser& chooser) {
        // Comes to an end because a row and its entry go even when the file they name must stay.
        while (!chooser.Rows().empty()) {
            chooser.Delete(0);
        }
    });
    EXPECT_EQ(Catalog(), "");
    for (const std::string& file : files) {
        if (file != "kaikki1.txt") {
            EXPECT_EQ(TempHome::ReadFile(Installed(file)), before[file]) << file;
        }
    }
    EXPECT_TRUE(TempHome::Exists(Installed("kaikki1.txt")));
}

TEST_F(ValitseListaTest, ANameWithAControlCharacterOrTooLongForTheFileSystemMakesNothing) {
    Start({});
    // With the file gone, the refusal of "linnut1" below can only come from the name being
    // reserved, not from a file already there.
    fs::remove(Installed("linnut1.txt"));  // its name is still the program's
    // A file name may be 255 bytes long. 83 euro signs take 249 bytes and ".txt" makes 253, which
    // fits; an 84th gives 256. In the same way 251 x's come to exactly 255 and 252 come to 256.
    const std::string euros(83, '\x80');   // three bytes each in the file's name
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"Kev\xE4t\nSyksy", kControlCharacters},
        {"Kev\xE4t\t1", kControlCharacters},
        {"a\x81", kControlCharacters},
        {std::string(252, 'x'), kTooLong},
        {euros + "\x80", kTooLong},
        {"linnut1",
         "Listan tiedoston nimi \"linnut1.txt\" ei kelpaa:\nse on varattu ohjelman omille "
         "tiedostoille."},
    };
    // " Syksy\t" is accepted because the ends are trimmed before control characters are looked
    // for. A tab inside a name, as in the refused ones above, remains and is found.
    const std::vector<std::string> made = {std::string(251, 'x'), euros, " Syksy\t"};
    Choose([&](const Chooser& chooser) {
        for (const auto& [name, text] : refused) {
            chooser.Create(name);
            EXPECT_EQ(messages.Texts().back(), text) << name;
        }
        EXPECT_TRUE(chooser.Rows().empty());
        for (const std::string& name : made) {
            chooser.Create(name);
        }
    });
    // One message for each refused name and none for the three that were made.
    EXPECT_EQ(messages.Texts().size(), refused.size());
    EXPECT_EQ(CatalogNames(), (std::vector<std::string>{std::string(251, 'x'), euros, "Syksy"}));
    EXPECT_EQ(Catalog(), Line(std::string(251, 'x') + ".txt", std::string(251, 'x')) +
                             Line(euros + ".txt", euros) + Line("Syksy.txt", "Syksy"));
    EXPECT_FALSE(TempHome::Exists(Installed("linnut1.txt")));
    // A name with a dot in front, like ".Talvi.txt.tallennus" in the test above, is what an
    // unfinished save would leave behind.
    for (const auto& entry : fs::directory_iterator(home.InstallDir())) {
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
}

TEST_F(ValitseListaTest, ACatalogueThatCannotBeWrittenChangesNothing) {
    Start({{"Talvi.txt", "Talvi"}});
    const std::string catalog = Installed("kaikki1.txt");
    const std::string before = Catalog();

    // A full disk shows when the new catalogue is written out.
    fs::rename(catalog, catalog + ".kept");
    fs::create_symlink("/dev/full", catalog);
    Choose([&](const Chooser& chooser) {
        chooser.Create("Kev\xE4t");
        EXPECT_EQ(chooser.Rows(), std::vector<std::string>{"Talvi"});
    });
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Disk full while accessing " + catalog + "."});
    // When the catalogue cannot take the new line, the list's own file must not be left either, or
    // its name would be taken by a list that no row shows.
    EXPECT_FALSE(TempHome::Exists(Installed("Kev\xE4t.txt")));
    EXPECT_EQ(CatalogNames(), std::vector<std::string>{"Talvi"});

    // A folder in its place cannot be replaced at all.
    fs::remove(catalog);
    fs::create_directory(catalog);
    messages.Answer(IDYES);
    Choose([&](const Chooser& chooser) {
        chooser.Delete(0);
        EXPECT_EQ(chooser.Rows(), std::vector<std::string>{"Talvi"});
    });
    EXPECT_EQ(messages.Texts().back(), "Access to " + catalog + " was denied.");
    // The list's file may go only once the catalogue has been written without it, so a failed
    // write leaves the file, the row and the entry together.
    EXPECT_TRUE(TempHome::Exists(Installed("Talvi.txt")));
    EXPECT_EQ(CatalogNames(), std::vector<std::string>{"Talvi"});
    fs::remove(catalog);
    fs::rename(catalog + ".kept", catalog);
    EXPECT_EQ(Catalog(), before);
}

}  // namespace
