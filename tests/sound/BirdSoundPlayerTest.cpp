// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "data/Globals.h"
#include "platform/file/FileSystem.h"
#include "platform/media/CdDevice.h"
#include "platform/ui/CDialog.h"
#include "sound/CBirdSoundPlayer.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestResources.h"
#include "tests/support/VirtualClock.h"

namespace {

using Calls = std::vector<std::string>;

// Ten seconds a track.
constexpr int32_t kTrackFrames = 10 * kFramesPerSecond;

// An owner as the quiz is one: a CD track is played again on every
// notification, a file is checked for its end on every tick of timer 1.
class OwnerDialog : public CDialog {
public:
    // The dialog's template comes from the TestResources of the fixture, which must exist before
    // the owner is created.
    OwnerDialog() : CDialog(kPlainDialogId) {}

    CBirdSoundPlayer m_player{this};
    int m_nNotifications = 0;

protected:
    // The count tells apart a notification that was only sent from one that reached the owner.
    // Replay runs each time, even when the player has moved on to something else.
    void WindowProc(unsigned message) override {
        if (message == MM_MCINOTIFY) {
            ++m_nNotifications;
            m_player.Replay();
        }
    }
    void OnTimer(int id) override {
        // Must come before PollEnd, which sets timer 1 again while a file is open. The tests rely
        // on this when they find the timer still running after a tick.
        KillTimer(id);
        m_player.PollEnd();
    }
};

class BirdSoundPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        g_strSoundDir1 = "/levy1/";
        g_strSoundDir2 = "/levy2/";
        // Twelve tracks of 750 frames, 9000 in all, so the disc ends at two minutes.
        media.InsertDisc(std::vector<int32_t>(12, kTrackFrames));
        owner.Create();
    }

    bool TimerRuns() const { return clock.HasTimer(static_cast<const CDialog*>(&owner), 1); }
    int TimerPeriod() const { return clock.PeriodOf(static_cast<const CDialog*>(&owner), 1); }

    TempHome home;
    TestResources resources{{PlainDialog()}};
    VirtualClock clock;
    FakeMedia media{clock};
    OwnerDialog owner;
    // A short name for the owner's player; it has to come after owner, which it refers to.
    CBirdSoundPlayer& player = owner.m_player;
};

// Writes a frame count as the fake media logs it. The packed value has minutes in the lowest byte,
// then seconds, then frames: 7500 frames are 100 seconds, which gives "01:40:00".
std::string Msf(int32_t frames) {
    const uint32_t msf = MsfFromFrames(frames);
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", msf & 0xFF, msf >> 8 & 0xFF,
                  msf >> 16 & 0xFF);
    return text;
}

TEST_F(BirdSoundPlayerTest, EachTrackOfTheDiscPlaysFromItsStartToTheNextTrackOrTheDiscEnd) {
    for (int track = 1; track <= 12; ++track) {
        SCOPED_TRACE(track);
        char name[16];
        std::snprintf(name, sizeof name, "Track%02d.cda", track);
        media.ClearCalls();

        EXPECT_TRUE(player.OpenAndPlay(JoinPath(g_strSoundDir1, name), name));

        // Track 3 runs from frame 1500 to 2250, so its play call reads 00:20:00-00:30:00.
        const int32_t from = (track - 1) * kTrackFrames;
        const int32_t to = track * kTrackFrames;
        Calls expected = {"create /levy1/" + std::string(name), "time format msf", "tracks",
                          "position " + std::to_string(track)};
        // The end of a track is the start of the next one. Track 12 has no next, so its end comes
        // from the disc and no second position is asked for.
        if (track < 12) {
            expected.push_back("position " + std::to_string(track + 1));
        }
        expected.push_back("play " + Msf(from) + "-" + Msf(to));
        // The player is not closed between rounds, so from the second track on the open first gets
        // rid of the previous window.
        if (track > 1) {
            expected.insert(expected.begin(), {"stop", "destroy"});
        }
        EXPECT_EQ(media.Calls(), expected);
        EXPECT_TRUE(player.CanPlay());
        EXPECT_TRUE(player.IsCdTrack());
        // The end of a CD track comes as a notification, so no timer is needed for it.
        EXPECT_FALSE(TimerRuns());
    }
}

// The track number is read from the two characters before the first ".cda"
// of the name; names that give no track of the disc cannot be set up, and
// the window is closed again although the open counts as playable.
TEST_F(BirdSoundPlayerTest, TrackNumberComesFromTheTwoCharactersBeforeCda) {
    struct Case {
        std::string name;
        int track;
        bool plays;
    };
    // The tens character counts as its distance from '0', without an upper limit: in "Track1.cda"
    // it is 'k', 107 - 48 = 59, and 59 * 10 + 1 gives 591. The name with \xE4 is put together from
    // two parts because the 5 after it would otherwise be read as part of the hex escape.
    const std::vector<Case> cases = {
        {"Track07.cda", 7, true},
        {"Track1.cda", 591, false},
        // A letter with the high bit set sorts below '1': no tens digit.
        {std::string("L\xE4") + "5.cda", 5, true},
        {"Track03.cda.bak", 3, true},
        {"x.cda", 0, false},
        {".cda", 0, false},
        {"Track13.cda", 13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closed before the calls are cleared, so that each list begins with the create of its own
        // case.
        player.Close();
        media.ClearCalls();

        EXPECT_TRUE(player.OpenAndPlay(JoinPath(g_strSoundDir1, c.name), c.name));

        EXPECT_EQ(player.CanPlay(), c.plays);
        EXPECT_TRUE(player.IsCdTrack());
        const Calls& calls = media.Calls();
        // Guards the index below, where the fourth call is the one that asks for the track.
        ASSERT_GE(calls.size(), 4u);
        EXPECT_EQ(calls[3], "position " + std::to_string(c.track));
        if (!c.plays) {
            EXPECT_EQ(calls,
                      (Calls{"create /levy1/" + c.name, "time format msf", "tracks",
                             "position " + std::to_string(c.track), "close", "stop", "destroy"}));
        }
    }
}

TEST_F(BirdSoundPlayerTest, OnlyALowerCaseCdaInTheFileNameMakesACdTrack) {
    // The folder itself has ".cda" in its name, so a search through the whole path would take both
    // files for CD tracks.
    g_strSoundDir1 = "/levy.cda/";
    for (const std::string name : {"Track01.CDA", "Peippo.wav"}) {
        SCOPED_TRACE(name);
        media.AddFile(JoinPath(g_strSoundDir1, name), 4000);
        // Set beforehand, so the false below shows that a successful open of a file clears the
        // flag.
        player.SetCdTrack(true);
        media.ClearCalls();

        EXPECT_TRUE(player.OpenAndPlay(JoinPath(g_strSoundDir1, name), name));

        EXPECT_EQ(media.Calls(), (Calls{"create /levy.cda/" + name, "play"}));
        EXPECT_FALSE(player.IsCdTrack());
        EXPECT_EQ(TimerPeriod(), 1000);
        EXPECT_EQ(player.GetLength(), 4000);
        player.Close();
    }
}

TEST_F(BirdSoundPlayerTest, TheSecondFolderIsTriedOnlyWhenNothingPlaysFromTheFirst) {
    struct Case {
        std::string name;
        std::vector<std::string> playable;
        // How many of the opens counted as playable. This can be above zero although nothing
        // plays: "Track1.cda" gives 2, one for each folder, because no track 591 can be set up.
        int count;
        bool plays;
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases = {
        {"Peippo.wav", {"/levy1/Peippo.wav", "/levy2/Peippo.wav"}, 1, true, {"/levy1/"}},
        {"Peippo.wav", {"/levy2/Peippo.wav"}, 1, true, {"/levy1/", "/levy2/"}},
        {"Peippo.wav", {}, 0, false, {"/levy1/", "/levy2/"}},
        {"Track02.cda", {}, 1, true, {"/levy1/"}},
        // Both opens can play, but neither track can be set up.
        {"Track1.cda", {}, 2, false, {"/levy1/", "/levy2/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " in " + std::to_string(c.playable.size()));
        // A fake of its own for each case, so the calls read below belong to this lookup alone.
        FakeMedia script(clock);
        script.InsertDisc({kTrackFrames, kTrackFrames, kTrackFrames});
        for (const std::string& path : c.playable) {
            script.AddFile(path, 3000);
        }
        {
            CBirdSoundPlayer lookup(&owner);

            EXPECT_EQ(lookup.PlayFromSoundFolders(c.name), c.count);

            EXPECT_EQ(lookup.CanPlay(), c.plays);
        }
        std::vector<std::string> opened;
        for (const std::string& call : script.Calls()) {
            if (call.rfind("create ", 0) == 0) {
                // "create " is seven characters long; what follows is the path, of which only the
                // folder is compared.
                opened.push_back(FolderOf(call.substr(7)));
            }
        }
        EXPECT_EQ(opened, c.opened);
    }
}

TEST_F(BirdSoundPlayerTest, AnEmptySecondFolderMakesTheBareFileNameThePath) {
    g_strSoundDir2.clear();

    EXPECT_EQ(player.PlayFromSoundFolders("Peippo.wav"), 0);

    // The first folder's window is destroyed before the second is created. The second stays
    // although it cannot play, so nothing follows its create.
    EXPECT_EQ(media.Calls(),
              (Calls{"create /levy1/Peippo.wav", "stop", "destroy", "create Peippo.wav"}));
}

TEST_F(BirdSoundPlayerTest, AWindowThatCannotPlayStaysOpenWithoutTimerAndKeepsTheCdFlag) {
    player.SetCdTrack(true);

    EXPECT_FALSE(player.OpenAndPlay("/levy1/Puuttuu.wav", "Puuttuu.wav"));

    // Only an open that can play decides the flag, so a failed one leaves the value from before.
    EXPECT_TRUE(player.IsCdTrack());
    EXPECT_FALSE(TimerRuns());
    EXPECT_EQ(player.GetLength(), 0);
    player.Close();
    EXPECT_EQ(media.Calls(), (Calls{"create /levy1/Puuttuu.wav", "stop", "destroy"}));
}

TEST_F(BirdSoundPlayerTest, ACdTrackRepeatsOnEveryNotificationThatReachesTheOwnerLater) {
    ASSERT_TRUE(player.OpenAndPlay("/levy1/Track02.cda", "Track02.cda"));
    // Track 2 lies between 10 and 20 seconds on the disc.
    const std::string play = "play " + Msf(kTrackFrames) + "-" + Msf(2 * kTrackFrames);

    clock.Advance(5000);
    // Positions of a CD are counted from the start of the disc and packed: 10 seconds before the
    // track and 5 played make 15. The length is that of the whole disc, too.
    EXPECT_EQ(player.GetPosition(), static_cast<int32_t>(MsfFromFrames(15 * kFramesPerSecond)));
    EXPECT_EQ(player.GetLength(), static_cast<int32_t>(MsfFromFrames(12 * kTrackFrames)));

    // The end is handed over through the event loop, never from inside the
    // call that ended the play.
    media.EndCdPlays();
    EXPECT_EQ(owner.m_nNotifications, 0);
    ProcessEvents();
    EXPECT_EQ(owner.m_nNotifications, 1);

    // The play begun by the first notification and the two after it each last ten seconds, which
    // adds three notifications.
    clock.Advance(3 * 10000);
    EXPECT_EQ(owner.m_nNotifications, 4);
    Calls replays;
    for (const std::string& call : media.Calls()) {
        if (call.rfind("play ", 0) == 0) {
            replays.push_back(call);
        }
    }
    // The first play and four replays, each with the same range.
    EXPECT_EQ(replays, Calls(5, play));
}

TEST_F(BirdSoundPlayerTest, ANewOpenStopsAndDestroysTheRepeatingTrackFirst) {
    media.AddFile("/levy1/Peippo.wav", 3000);
    ASSERT_TRUE(player.OpenAndPlay("/levy1/Track03.cda", "Track03.cda"));
    media.ClearCalls();

    ASSERT_TRUE(player.OpenAndPlay("/levy1/Peippo.wav", "Peippo.wav"));

    EXPECT_EQ(media.Calls(), (Calls{"stop", "destroy", "create /levy1/Peippo.wav", "play"}));
    // The stopped track's play ends too; its notification finds no device.
    ProcessEvents();
    EXPECT_EQ(owner.m_nNotifications, 1);
    EXPECT_TRUE(player.CanPlay());
    // Much longer than the file and the old track together: nothing of the track may still be
    // repeating.
    clock.Advance(60000);
    EXPECT_EQ(owner.m_nNotifications, 1);
}

TEST_F(BirdSoundPlayerTest, WithoutAWindowReplayFailsAndDoesNothing) {
    EXPECT_NE(player.Replay(), mediaNoError);
    EXPECT_TRUE(media.Calls().empty());
}

TEST_F(BirdSoundPlayerTest, AFileIsStartedAgainByTheCheckThatFindsItAtItsEnd) {
    media.AddFile("/levy1/Peippo.wav", 2500);
    ASSERT_TRUE(player.OpenAndPlay("/levy1/Peippo.wav", "Peippo.wav"));

    // The checks come at 1000 and 2000 ms, both before the end at 2500, so nothing is started
    // again yet.
    clock.Advance(2000);
    EXPECT_EQ(player.GetPosition(), 2000);
    EXPECT_EQ(media.Calls().back(), "play");

    // The check at 3000 ms finds the file at its end, 500 ms late. It goes to the start and plays
    // from there, so the position is 0 again.
    clock.Advance(1000);
    EXPECT_EQ(media.Calls(), (Calls{"create /levy1/Peippo.wav", "play", "home", "play"}));
    EXPECT_EQ(player.GetPosition(), 0);
    EXPECT_EQ(TimerPeriod(), 1000);

    // Started again at 3000, the file ends at 5500 and is found at 6000, which makes the second
    // "home".
    clock.Advance(3000);
    EXPECT_EQ(std::count(media.Calls().begin(), media.Calls().end(), "home"), 2);

    // Closing leaves timer 1 to the owner.
    player.Close();
    EXPECT_TRUE(TimerRuns());
}

TEST_F(BirdSoundPlayerTest, AFileThatNeverReportsItsLengthAsPositionPlaysOnce) {
    // The file is 2500 ms long but stops at 2499. The check compares the position with the length,
    // so no tick finds the end and "home" is never called.
    media.AddFileStoppingAt("/levy1/Harakka.wav", 2500, 2499);
    ASSERT_TRUE(player.OpenAndPlay("/levy1/Harakka.wav", "Harakka.wav"));

    clock.Advance(20000);

    EXPECT_EQ(media.Calls(), (Calls{"create /levy1/Harakka.wav", "play"}));
    EXPECT_EQ(player.GetPosition(), 2499);
    EXPECT_TRUE(TimerRuns());
}

}  // namespace
