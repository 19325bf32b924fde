// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "data/ListFile.h"
#include "import/BirdNames.h"
#include "import/FolderScan.h"
#include "import/RecordingImport.h"
#include "import/SoundFiles.h"
#include "import/SoundFolders.h"
#include "names/BirdsOfFinland.h"
#include "platform/file/CStdioFile.h"
#include "platform/file/PendingFile.h"
#include "platform/text/Cp1252.h"
#include "tests/support/FailingRenames.h"
#include "tests/support/FileLimits.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/TempHome.h"

namespace fs = std::filesystem;

namespace {

TEST(BirdNames, ComeFromRecordersAndArchivesFileNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"talitiainen_02.mp3", "Talitiainen"},
        {"XC98765 - Peippo.ogg", "Peippo"},
        {"03 Sinitiainen.flac", "Sinitiainen"},
        {"Peippo (2).wav", "Peippo"},
        {"peippo2.WAV", "Peippo"},
        {"Pikku-uikku.m4a", "Pikku-uikku"},
        {"Räkättirastas - XC12345.wav", "Räkättirastas"},
        {"Kiuru #1.wav", "Kiuru"},
        // Names of no bird of the table keep what the file name says.
        {"äänitys.wav", "Äänitys"},
        {"Tikka3000 kuva.wav", "Tikka3000 kuva"},  // five letters are no archive's
        {"2021-05-03_07 aamukuoro__laulu.oga", "Aamukuoro laulu"},
        {"TUNTEMATON.WAV", "TUNTEMATON"},
        {"0042.wav", ""},
        // Two birds in one name: the user says which.
        {"Talitiainen ja sinitiainen.wav", "Talitiainen ja sinitiainen"},
    };
    for (const auto& [file, name] : cases) {
        EXPECT_EQ(BirdNameFromFile(cp1252::FromUtf8(file)), cp1252::FromUtf8(name)) << file;
    }
}

TEST(BirdNames, OfAnyArchiveAndLanguageBecomeTheFinnishName) {
    const std::pair<std::string, std::string> cases[] = {
        {"XC123456 - Eurasian Blue Tit - Cyanistes caeruleus.mp3", "Sinitiainen"},
        {"XC654321 - Tawny Owl - Strix aluco.flac", "Lehtopöllö"},
        {"Tawny Owl - Strix aluco.ogg", "Lehtopöllö"},
        {"KÄKI.MP3", "Käki"},
        {"hippiainen_lyhyt.wav", "Hippiäinen"},
        {"Blåmes.mp3", "Sinitiainen"},
        {"lehtopollo_varoitus.opus", "Lehtopöllö"},
        {"2021-05-03_07 kirjosieppo__laulu.oga", "Kirjosieppo"},
        {"harmaa_haikara.opus", "Harmaahaikara"},
        {"PIKKU UIKKU.wav", "Pikku-uikku"},
        {"Hömötiainen (kutsuääni).wav", "Hömötiainen"},
        {"Sinitiainen laulu (2).wav", "Sinitiainen"},
        {"ML 2214567 Common Chaffinch song.m4a", "Peippo"},
        {"Blue Tit call.wav", "Sinitiainen"},
        {"Parus_caeruleus_XC40123.mp3", "Sinitiainen"},  // the genus it had
        {"strix-uralensis.opus", "Viirupöllö"},
        {"Great Spotted Woodpecker (drumming).mp3", "Käpytikka"},
        {"Montagu's Harrier.mp3", "Niittysuohaukka"},
        {"Arctic Redpoll.wav", "Tundraurpiainen"},  // not the Common Redpoll's "Redpoll"
        {"Rödhake sång.flac", "Punarinta"},
        {"svart stork.ogg", "Mustahaikara"},
    };
    for (const auto& [file, name] : cases) {
        EXPECT_EQ(cp1252::ToUtf8(BirdNameFromFile(cp1252::FromUtf8(file))), name) << file;
    }
}

// A name of the table that another bird shares, or that the letters of two
// names run together make, would never give its bird.
TEST(BirdNames, EveryNameOfTheTableGivesItsOwnBird) {
    std::istringstream table{std::string(kBirdsOfFinland)};
    int birds = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        ++birds;
        std::istringstream columns(line);
        std::string finnish;
        std::getline(columns, finnish, '\t');
        for (std::string column; std::getline(columns, column, '\t');) {
            for (size_t start = 0; start < column.size();) {
                const size_t end = std::min(column.find("; ", start), column.size());
                const std::string name = column.substr(start, end - start);
                EXPECT_EQ(cp1252::ToUtf8(BirdNameFromFile(cp1252::FromUtf8(name + ".wav"))),
                          finnish)
                    << name;
                start = end + 2;
            }
        }
        EXPECT_EQ(cp1252::ToUtf8(BirdNameFromFile(cp1252::FromUtf8(finnish + ".wav"))), finnish);
    }
    EXPECT_GT(birds, 200);
}

TEST(SoundFiles, AreKnownByTheirEndingInAnyCase) {
    for (const std::string name :
         {"a.wav", "a.OGG", "a.oga", "a.Flac", "a.mp3", "a.m4a", "a.opus", "a.b.wav"}) {
        EXPECT_GT(SoundStemLength(name), 0u) << name;
    }
    for (const std::string name : {"a.txt", "wav", ".wav", "a.wav.bak", "a.cda", "a.wa", ""}) {
        EXPECT_EQ(SoundStemLength(name), 0u) << name;
    }
}

// Each test in a fresh home, with a folder of recordings in it, the install
// folder made, and the sound folders of an earlier start.
class ImportTest : public testing::Test {
protected:
    ImportTest() {
        fs::create_directories(home.InstallDir());
        fs::create_directories(folder);
    }

    // Each file's bytes are its own name, so that no two are the same recording.
    void AddFiles(std::initializer_list<std::string> names) {
        for (const std::string& name : names) {
            TempHome::WriteFile(folder + name, name);
        }
    }

    std::string ListPath() const { return home.InstallDir() + "linnut1.txt"; }
    std::string SettingsPath() const { return home.InstallDir() + "settings.txt"; }
    std::string Copies() const { return home.InstallDir() + "aanitteet/"; }

    // The list as the main window holds it after start-up.
    void StartWithList(const std::string& bytes) {
        TempHome::WriteFile(ListPath(), bytes);
        allBirds.RemoveAll();
        ReadListFile(ListPath(), &allBirds);
    }

    std::map<std::string, Recording> Scan() {
        const FolderScan scan = ScanFolder(folder, allBirds, places);
        EXPECT_EQ(scan.failure, FolderScan::none);
        std::map<std::string, Recording> byName;
        for (const Recording& recording : scan.recordings) {
            byName[recording.strOsName] = recording;
        }
        return byName;
    }

    std::vector<Recording> ScanRows() {
        std::vector<Recording> rows;
        for (const auto& [name, recording] : Scan()) {
            rows.push_back(recording);
        }
        return rows;
    }

    // As the caller does: the sound folders follow a finished import.
    ImportOutcome Import(const std::vector<Recording>& recordings) {
        ImportOutcome outcome = ImportRecordings(folder, recordings, places, allBirds);
        if (outcome.step == ImportOutcome::done) {
            places.strFirst = outcome.folders.strFirst;
            places.strSecond = outcome.folders.strSecond;
        }
        return outcome;
    }

    TempHome home;
    ScriptedMessageBox messages;
    std::string folder = home.Root() + "Äänitteet/";
    CStockDataList allBirds;
    SoundPlaces places{home.InstallDir(), "/vanhat/", "/toiset/"};
};

// Any name a file system holds gets a copy name that the list holds.
TEST_F(ImportTest, ScanShowsTheSoundFilesOfTheFolderWithTheNamesTheirCopiesTake) {
    AddFiles({"talitiainen_02.mp3", "muistio.txt", ".piilossa.wav", "alikansio/Peippo.wav",
              "Käki #2.wav", "Käki@koti.wav", "100%.wav", " Käki.wav", "Łabędź.ogg", "Соловей.mp3",
              "Kiuru.cda.wav", "Kuikka\nkaksi.wav", "Kottarainen.flac", "Harmaasieppo.wav"});
    fs::create_directories(folder + "kansio.wav");
    ::mkfifo((folder + "putki.wav").c_str(), 0644);
    fs::create_symlink(folder + "poissa.wav", folder + "katkennut.ogg");
    const std::string latin1 = std::string("k") + '\xE4' + "ki.wav";  // not UTF-8
    TempHome::WriteFile(folder + latin1, "");
    // The list plays this very Kottarainen already, but another Harmaasieppo.
    TempHome::WriteFile(Copies() + "Kottarainen.flac", "Kottarainen.flac");
    TempHome::WriteFile(Copies() + "Harmaasieppo.wav", "toinen lintu");
    StartWithList(
        "Kottarainen.flac              #   Kottarainen naaras @1 \r\n"
        "Harmaasieppo.wav              #   Harmaasieppo                  @0\r\n");
    std::map<std::string, Recording> scan = Scan();

    struct Row {
        std::string file;
        std::string name;
        Refusal refusal;
    };
    const std::map<std::string, Row> expected = {
        {"talitiainen_02.mp3", {"talitiainen_02.mp3", "Talitiainen", Refusal::none}},
        {"Käki #2.wav", {"Käki _2.wav", "Käki", Refusal::none}},
        {"Käki@koti.wav", {"Käki_koti.wav", "Käki", Refusal::none}},
        {"100%.wav", {"100_.wav", "%", Refusal::none}},
        {" Käki.wav", {"Käki.wav", "Käki", Refusal::none}},
        {"Łabędź.ogg", {"Labedz.ogg", "Labedz", Refusal::none}},
        {"Соловей.mp3", {"Solovej.mp3", "Solovej", Refusal::none}},
        {latin1, {"k_ki.wav", "K ki", Refusal::none}},
        {"Kiuru.cda.wav", {"Kiuru_cda.wav", "Kiuru", Refusal::none}},
        {"Kuikka\nkaksi.wav", {"Kuikka_kaksi.wav", "Kuikka", Refusal::none}},
        {"Harmaasieppo.wav", {"Harmaasieppo.wav", "Harmaasieppo", Refusal::none}},
        {"Kottarainen.flac", {"Kottarainen.flac", "Kottarainen naaras", Refusal::alreadyListed}},
        {"putki.wav", {"putki.wav", "Putki", Refusal::notRegularFile}},
        {"katkennut.ogg", {"katkennut.ogg", "Katkennut", Refusal::notRegularFile}},
    };
    ASSERT_EQ(scan.size(), expected.size());
    for (const auto& [osName, row] : expected) {
        SCOPED_TRACE(osName);
        const Recording& recording = scan[osName];
        EXPECT_EQ(recording.strFile, cp1252::FromUtf8(row.file));
        EXPECT_EQ(recording.strName, cp1252::FromUtf8(row.name));
        EXPECT_EQ(recording.refusal, row.refusal);
    }
    EXPECT_TRUE(WillImport(scan["Harmaasieppo.wav"]));
    EXPECT_FALSE(WillImport(scan["Kottarainen.flac"]));
}

TEST_F(ImportTest, AFolderThatCannotBeReadSaysWhy) {
    TempHome::WriteFile(home.Root() + "tiedosto", "");
    const std::pair<std::string, FolderScan::Failure> cases[] = {
        {home.Root() + "poissa/", FolderScan::missing},
        {home.Root() + "tiedosto/", FolderScan::missing},
        {folder, FolderScan::denied},
    };
    ::chmod(home.Root().c_str(), 0755);
    ::chmod(folder.c_str(), 0);
    for (const auto& [path, failure] : cases) {
        const AsNobody asNobody;
        const FolderScan scan = ScanFolder(path, allBirds, places);
        EXPECT_EQ(scan.failure, failure) << path;
        EXPECT_TRUE(scan.recordings.empty());
    }
}

TEST_F(ImportTest, NamesTheListCannotHoldAreProblems) {
    const std::pair<std::string, NameProblem> cases[] = {
        {"Talitiainen", NameProblem::none},
        {"Käki #2", NameProblem::none},  // a later "#" belongs to the name
        {"   ", NameProblem::empty},
        {"Käki@koti", NameProblem::reservedCharacter},
        {"100%", NameProblem::reservedCharacter},
        {"Kuikka\tkaksi", NameProblem::controlCharacter},
    };
    for (const auto& [name, problem] : cases) {
        EXPECT_EQ(ProblemOfName(cp1252::FromUtf8(name)), problem) << name;
    }
}

TEST_F(ImportTest, TheNewFolderComesFirstAndTheOldFirstSecond) {
    struct Case {
        std::string dir1, dir2;
        std::string first, second;
        std::vector<std::string> dropped;
    };
    const std::string f = folder;
    const Case cases[] = {
        {"/vanhat/", "/toiset/", f, "/vanhat/", {"/toiset/"}},
        {"/vanhat/", "", f, "/vanhat/", {}},
        {"", "", f, "", {}},
        {"", "/toiset/", f, "/toiset/", {}},
        {f, "/toiset/", f, "/toiset/", {}},  // the same folder again
        {"/vanhat/", f, f, "/vanhat/", {}},
        {"/100%/", "/toiset/", f, "/toiset/", {"/100%/"}},  // cannot be written back
    };
    for (const Case& c : cases) {
        const SoundFolders folders =
            FoldersAfterImport(folder, {home.InstallDir(), c.dir1, c.dir2});
        EXPECT_EQ(folders.strFirst, c.first);
        EXPECT_EQ(folders.strSecond, c.second) << c.dir1 << " " << c.dir2;
        EXPECT_EQ(folders.dropped, c.dropped);
    }
    for (const std::string& bad : std::vector<std::string>{"/a%b/", " /a/", "/a\n/", "/k\xE4ki/"}) {
        EXPECT_FALSE(FitsSettings(bad)) << bad;
    }
    EXPECT_TRUE(FitsSettings("/linnun äänet 鳥 #2/"));
}

TEST_F(ImportTest, TheChosenFilesFollowTheBirdsAlreadyThereByteForByte) {
    const std::string old =
        "% omat linnut\r\n"
        "Kottarainen.flac              #   Kottarainen                   @1 \r\n"
        "Peippo.wav # Peippo @2\n"
        "talitiainen_02.mp3            #   Talitiainen                   @1";
    StartWithList(old);
    TempHome::WriteFile(SettingsPath(), "%/alku/\r\n/vanhat/\r\n% toinen\r\n/toiset/\r\n");
    const std::string longName = "Tuntematon laulaja aamulla kuusikossa.ogg";  // over 30 bytes
    AddFiles({"talitiainen_02.mp3", "talitiainen_03.mp3", "XC98765 - Peippo.ogg", "vaara.wav",
              longName, "Kottarainen.flac", "pois.wav"});
    std::map<std::string, Recording> scan = Scan();
    scan["vaara.wav"].strName = cp1252::FromUtf8("  Västäräkki ");  // corrected by the user
    scan["pois.wav"].bTake = false;
    std::vector<Recording> rows;
    for (const auto& [name, recording] : scan) {
        rows.push_back(recording);
    }

    const ImportOutcome outcome = Import(rows);

    ASSERT_EQ(outcome.step, ImportOutcome::done);
    // The names that the list has already get copy names of their own.
    EXPECT_EQ(TempHome::ReadFile(ListPath()),
              "% omat linnut\r\n"
              "Kottarainen.flac              #   Kottarainen                   @1 \r\n"
              "Peippo.wav # Peippo @2\r\n"
              "talitiainen_02.mp3            #   Talitiainen                   @1\r\n"
              "Kottarainen_2.flac            #   Kottarainen                   @0\r\n" +
                  longName + "#   Tuntematon laulaja aamulla kuusikossa@0\r\n" +
                  "XC98765 - Peippo.ogg          #   Peippo                        @0\r\n"
                  "talitiainen_02_2.mp3          #   Talitiainen                   @0\r\n"
                  "talitiainen_03.mp3            #   Talitiainen                   @0\r\n" +
                  cp1252::FromUtf8(
                      "vaara.wav                     #   Västäräkki                    @0\r\n"));
    EXPECT_EQ(TempHome::ReadFile(SettingsPath()),
              "%/alku/\r\n% toinen\r\n" + Copies() + "\r\n/vanhat/\r\n");
    EXPECT_EQ(outcome.folders.strFirst, Copies());
    EXPECT_EQ(outcome.folders.strSecond, "/vanhat/");
    // Each copy is its recording, and nothing else is in the folder.
    const std::pair<std::string, std::string> copies[] = {
        {"Kottarainen_2.flac", "Kottarainen.flac"},
        {longName, longName},
        {"XC98765 - Peippo.ogg", "XC98765 - Peippo.ogg"},
        {"talitiainen_02_2.mp3", "talitiainen_02.mp3"},
        {"talitiainen_03.mp3", "talitiainen_03.mp3"},
        {"vaara.wav", "vaara.wav"},
    };
    for (const auto& [copy, source] : copies) {
        EXPECT_EQ(TempHome::ReadFile(Copies() + copy), source);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(Copies()), fs::directory_iterator()), 6);
    // The lists follow: the same birds as a start would read.
    CStockDataList fresh;
    ReadListFile(ListPath(), &fresh);
    ASSERT_EQ(allBirds.GetCount(), 9);
    EXPECT_TRUE(std::equal(allBirds.begin(), allBirds.end(), fresh.begin(),
                           [](const CStockData& a, const CStockData& b) {
                               return a.File() == b.File() && a.Name() == b.Name() &&
                                      a.Forgotten() == b.Forgotten();
                           }));
    // Importing the same folder again adds nothing, keeps the marks, and
    // leaves settings.txt alone.
    const std::string once = TempHome::ReadFile(ListPath());
    TempHome::WriteFile(SettingsPath(), "% käsin\n" + Copies() + "\n/vanhat/\n");
    std::vector<Recording> again;
    for (auto& [name, recording] : Scan()) {
        EXPECT_EQ(recording.refusal, name == "pois.wav" ? Refusal::none : Refusal::alreadyListed)
            << name;
        recording.bTake = true;
        again.push_back(recording);
    }
    again.erase(std::remove_if(again.begin(), again.end(),
                               [](const Recording& r) { return r.strOsName == "pois.wav"; }),
                again.end());
    ASSERT_EQ(Import(again).step, ImportOutcome::done);
    EXPECT_EQ(TempHome::ReadFile(ListPath()), once);
    EXPECT_EQ(TempHome::ReadFile(SettingsPath()), "% käsin\n" + Copies() + "\n/vanhat/\n");
}

// On the demo's start, a file of a bird the list has already is another
// recording: it is added under a name of its own, and the old line still
// plays its own song, also when a later import brings a third.
TEST_F(ImportTest, ARecordingOfTheSameNameNeverTakesOverAnOldLine) {
    const std::string demo = home.Root() + "demo/";
    places = {home.InstallDir(), demo, ""};
    TempHome::WriteFile(demo + "Harmaasieppo.wav", "demon laulu");
    TempHome::WriteFile(demo + "Peippo.wav", "ei listassa");
    StartWithList("Harmaasieppo.wav              #   Harmaasieppo                  @0\r\n");
    TempHome::WriteFile(SettingsPath(), "%" + demo + "\r\n" + demo + "\r\n");
    AddFiles({"Harmaasieppo.wav", "Peippo.wav"});
    ASSERT_EQ(Import(ScanRows()).step, ImportOutcome::done);
    fs::remove_all(folder);
    fs::create_directories(folder);
    TempHome::WriteFile(folder + "Harmaasieppo.wav", "kolmas");
    ASSERT_EQ(Import(ScanRows()).step, ImportOutcome::done);

    EXPECT_EQ(TempHome::ReadFile(ListPath()),
              "Harmaasieppo.wav              #   Harmaasieppo                  @0\r\n"
              "Harmaasieppo_2.wav            #   Harmaasieppo                  @0\r\n"
              "Peippo_2.wav                  #   Peippo                        @0\r\n"
              "Harmaasieppo_3.wav            #   Harmaasieppo                  @0\r\n");
    EXPECT_EQ(TempHome::ReadFile(SettingsPath()),
              "%" + demo + "\r\n" + Copies() + "\r\n" + demo + "\r\n");
    // Each line plays what the player finds first: the first folder's file.
    const std::pair<std::string, std::string> played[] = {
        {"Harmaasieppo.wav", "demon laulu"},
        {"Harmaasieppo_2.wav", "Harmaasieppo.wav"},
        {"Peippo_2.wav", "Peippo.wav"},
        {"Harmaasieppo_3.wav", "kolmas"},
    };
    for (const auto& [file, bytes] : played) {
        const std::string path = TempHome::Exists(Copies() + file) ? Copies() + file : demo + file;
        EXPECT_EQ(TempHome::ReadFile(path), bytes) << file;
    }
}

// Another window, or another run, may have imported the same files since
// the folder was scanned: the list on disk decides.
TEST_F(ImportTest, AFileListedSinceTheScanIsNotAddedTwice) {
    AddFiles({"Kiuru.wav", "Peippo.wav"});
    const std::vector<Recording> rows = ScanRows();
    CStockDataList stale = allBirds;
    ASSERT_EQ(Import(rows).step, ImportOutcome::done);
    allBirds = stale;
    const ImportOutcome again = Import(rows);
    ASSERT_EQ(again.step, ImportOutcome::done);
    EXPECT_EQ(again.nAdded, 0);
    EXPECT_EQ(TempHome::ReadFile(ListPath()),
              "Kiuru.wav                     #   Kiuru                         @0\r\n"
              "Peippo.wav                    #   Peippo                        @0\r\n");
}

TEST_F(ImportTest, AMissingListStartsFromTheBirdsOfThisRun) {
    allBirds.AddEntry(CStockData("Peippo.wav", 1, "Peippo"));
    AddFiles({"Kiuru.wav"});
    std::vector<Recording> rows;
    for (const auto& [name, recording] : Scan()) {
        rows.push_back(recording);
    }
    ASSERT_EQ(Import(rows).step, ImportOutcome::done);
    EXPECT_EQ(TempHome::ReadFile(ListPath()),
              "Peippo.wav                    #   Peippo                        @1\r\n"
              "Kiuru.wav                     #   Kiuru                         @0\r\n");
    EXPECT_EQ(TempHome::ReadFile(SettingsPath()), Copies() + "\r\n/vanhat/\r\n");
}

TEST_F(ImportTest, ASettingsFileThatNamesTheFoldersAlreadyIsLeftAsItIs) {
    StartWithList("Peippo.wav                    #   Peippo                        @1\r\n");
    places = {home.InstallDir(), Copies(), "/vanhat/"};
    // Line ends as a text editor writes them, which a rewrite would change.
    const std::string settings = "%/alku/\n" + Copies() + "\n/vanhat/\n";
    TempHome::WriteFile(SettingsPath(), settings);
    AddFiles({"Kiuru.wav"});
    std::vector<Recording> rows;
    for (const auto& [name, recording] : Scan()) {
        rows.push_back(recording);
    }
    EXPECT_EQ(Import(rows).step, ImportOutcome::done);
    EXPECT_EQ(TempHome::ReadFile(SettingsPath()), settings);
    EXPECT_EQ(allBirds.GetCount(), 2);
    EXPECT_NE(TempHome::ReadFile(ListPath()).find("Kiuru"), std::string::npos);
}

TEST_F(ImportTest, AFailureLeavesBothFilesAsTheyWere) {
    const std::string list =
        "Peippo.wav                    #   Peippo                        @1\r\n";
    // Longer than the list with the new bird, so that a limit between the
    // two fails settings.txt after linnut1.txt is in place.
    const std::string settings = "%/alku/ " + std::string(400, '-') + "\r\n/vanhat/\r\n";
    AddFiles({"Kiuru.wav"});
    struct Case {
        std::string what;
        std::function<void()> make;
        std::function<void()> undo;
        ImportOutcome::Step step;
        rlim_t sizeLimit;
    };
    const std::string listTemp = home.InstallDir() + ".linnut1.txt.tallennus";
    // The new settings are written to wait beside their place.
    const std::string settingsTemp = TempFileNameOf(PendingNameOf(SettingsPath()));
    const Case cases[] = {
        {"a full disk", [] {}, [] {}, ImportOutcome::notWritten, list.size() + 10},
        {"settings.txt does not fit after linnut1.txt, which is put back", [] {}, [] {},
         ImportOutcome::notWritten, 300},
        {"the recordings folder is a file",
         [&] {
             fs::remove_all(Copies());
             TempHome::WriteFile(Copies().substr(0, Copies().size() - 1), "");
         },
         [&] { fs::remove(Copies().substr(0, Copies().size() - 1)); }, ImportOutcome::notWritten,
         RLIM_INFINITY},
        {"settings.txt cannot be put in place", [&] { fs::create_directory(settingsTemp); },
         [&] { fs::remove(settingsTemp); }, ImportOutcome::notWritten, RLIM_INFINITY},
        {"linnut1.txt cannot be put in place", [&] { fs::create_directory(listTemp); },
         [&] { fs::remove(listTemp); }, ImportOutcome::notWritten, RLIM_INFINITY},
        {"settings.txt is a folder",
         [&] {
             fs::remove(SettingsPath());
             fs::create_directory(SettingsPath());
         },
         [&] {
             fs::remove(SettingsPath());
             TempHome::WriteFile(SettingsPath(), settings);
         },
         ImportOutcome::settingsUnreadable, RLIM_INFINITY},
        {"linnut1.txt is a pipe",
         [&] {
             fs::remove(ListPath());
             ::mkfifo(ListPath().c_str(), 0644);
         },
         [&] {
             fs::remove(ListPath());
             TempHome::WriteFile(ListPath(), list);
         },
         ImportOutcome::listUnreadable, RLIM_INFINITY},
    };
    StartWithList(list);
    TempHome::WriteFile(SettingsPath(), settings);
    std::vector<Recording> rows;
    for (const auto& [name, recording] : Scan()) {
        rows.push_back(recording);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        ImportOutcome outcome;
        {
            const FileSizeLimit limit(c.sizeLimit);
            outcome = Import(rows);
        }
        c.undo();
        EXPECT_EQ(outcome.step, c.step);
        EXPECT_EQ(TempHome::ReadFile(ListPath()), list);
        EXPECT_EQ(TempHome::ReadFile(SettingsPath()), settings);
        EXPECT_EQ(places.strFirst, "/vanhat/");
        EXPECT_EQ(allBirds.GetCount(), 1);
        EXPECT_FALSE(fs::exists(listTemp));
        EXPECT_FALSE(fs::exists(settingsTemp));
        EXPECT_TRUE(!fs::is_directory(Copies()) || fs::is_empty(Copies()));
    }
    EXPECT_TRUE(messages.All().empty());
}

// Settings that cannot follow the list into place (the disk fails the
// rename) take the list back with them, or, when the old list cannot be put
// back either, leave the new list told as kept; nothing waits on.
TEST_F(ImportTest, SettingsThatCannotFollowTheListPutTheOldListBack) {
    const std::string list =
        "Peippo.wav                    #   Peippo                        @1\r\n";
    const std::string settings = "%/alku/\r\n/vanhat/\r\n";
    AddFiles({"Kiuru.wav"});
    for (const bool restored : {true, false}) {
        SCOPED_TRACE(restored ? "restored" : "kept");
        StartWithList(list);
        TempHome::WriteFile(SettingsPath(), settings);
        std::vector<Recording> rows;
        for (const auto& [name, recording] : Scan()) {
            rows.push_back(recording);
        }
        ImportOutcome outcome;
        {
            FailingRenames failing;
            failing.Fail(SettingsPath());
            failing.Fail(ListPath(), restored ? 2 : 1);
            outcome = Import(rows);
        }
        EXPECT_EQ(outcome.step, restored ? ImportOutcome::notWritten : ImportOutcome::listKept);
        EXPECT_EQ(outcome.error.GetErrorMessage(),
                  "An unknown error occurred while accessing " + SettingsPath() + ".");
        EXPECT_EQ(TempHome::ReadFile(ListPath()) == list, restored);
        EXPECT_EQ(TempHome::ReadFile(SettingsPath()), settings);
        EXPECT_FALSE(fs::exists(PendingNameOf(SettingsPath())));
        // The birds of a list kept play once their folder is named.
        EXPECT_EQ(TempHome::Exists(Copies() + "Kiuru.wav"), !restored);
        EXPECT_FALSE(fs::exists(PendingNameOf(Copies() + "Kiuru.wav")));
        EXPECT_EQ(places.strFirst, "/vanhat/");
    }
}

}  // namespace
