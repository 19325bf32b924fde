// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/CDialog.h"
#include "sound/CBirdSoundPlayer.h"

// Plays the songs of birds one after the other, each once, through the bird
// sound player, so that a learner hears two songs side by side. It is a
// window never shown: the player's once-a-second check and the end of a CD
// track come to it as to any window that plays.
class SongPairPlayer : public CDialog {
public:
    struct Song {
        std::string name;  // Windows-1252
        std::string file;
    };

    SongPairPlayer();
    ~SongPairPlayer() override;

    // Stops what plays and plays the songs in turn; a song found in neither
    // sound folder is passed over.
    void Play(std::vector<Song> songs);
    void Stop();
    // The song playing now, or nullptr.
    const Song* Playing() const;
    // The songs of the last Play that could not be found.
    const std::vector<Song>& Missing() const { return m_missing; }

    // Told whenever a song starts or the playing ends.
    std::function<void()> onChange;

protected:
    void OnTimer(int id) override;
    void WindowProc(unsigned message) override;

private:
    void PlayNext();
    void Changed() const;

    CBirdSoundPlayer m_player;
    std::vector<Song> m_songs;
    size_t m_nNext = 0;
    bool m_bPlaying = false;
    std::vector<Song> m_missing;
};
