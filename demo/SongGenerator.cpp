// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a synthetic song for every bird of a list file, so that the demo
// list can be played without recordings. Each song is made of phrases, each
// phrase of one syllable sung a few times: short syllables close together
// make a trill, longer ones with a wide sweep make chirps or whistles. The
// parameters come from the bird's name, so a bird keeps its song when the
// list is reordered.
//
// Usage: tirlitti_songgen LIST_FILE FOLDER

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "data/ListFile.h"
#include "platform/file/FileSystem.h"

namespace {

constexpr int kSampleRate = 22050;
constexpr double kFadeSeconds = 0.01;

// A small generator of our own, so that the songs are the same on every
// standard library.
class Random {
public:
    explicit Random(const std::string& seedText) {
        for (const char c : seedText) {  // FNV-1a
            m_state = (m_state ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        }
    }

    // Uniform in [low, high).
    double Between(double low, double high) {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return low + (high - low) * static_cast<double>(m_state >> 11) / 9007199254740992.0;
    }

    int Count(int low, int high) { return static_cast<int>(Between(low, high + 1)); }

private:
    uint64_t m_state = 0xcbf29ce484222325ULL;
};

struct Syllable {
    double startHz;
    double endHz;
    double seconds;
    double gapSeconds;
    double vibratoRateHz;
    double vibratoDepthHz;
};

Syllable RandomSyllable(Random& random) {
    const bool trill = random.Between(0, 1) < 0.4;
    Syllable syllable{};
    syllable.startHz = random.Between(2000, 7000);
    syllable.endHz = std::clamp(syllable.startHz + random.Between(-2500, 2500), 2000.0, 7000.0);
    syllable.seconds = trill ? random.Between(0.02, 0.05) : random.Between(0.06, 0.25);
    syllable.gapSeconds = trill ? random.Between(0.01, 0.03) : random.Between(0.04, 0.12);
    syllable.vibratoRateHz = random.Between(10, 60);
    syllable.vibratoDepthHz = random.Between(0, 300);
    return syllable;
}

// Sings the syllable from sample start on, with a rounded envelope so that
// it starts and stops without a click.
void Sing(const Syllable& syllable, double pitch, size_t start, std::vector<double>& song) {
    const auto length = static_cast<size_t>(syllable.seconds * kSampleRate);
    double phase = 0;
    for (size_t i = 0; i < length && start + i < song.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(length);
        const double time = static_cast<double>(i) / kSampleRate;
        const double sweepHz = syllable.startHz + (syllable.endHz - syllable.startHz) * t;
        const double vibratoOffsetHz =
            syllable.vibratoDepthHz *
            std::sin(2 * std::numbers::pi * syllable.vibratoRateHz * time);
        const double hz = std::clamp(pitch * sweepHz + vibratoOffsetHz, 2000.0, 7000.0);
        phase += 2 * std::numbers::pi * hz / kSampleRate;
        const double rise = std::sin(std::numbers::pi * t);
        const double envelope = rise * rise;
        song[start + i] += envelope * std::sin(phase);
    }
}

// Samples in [-1, 1], between 1.5 and 3 seconds long.
std::vector<double> MakeSong(const std::string& name) {
    Random random(name);
    std::vector<double> song(static_cast<size_t>(random.Between(1.5, 3.0) * kSampleRate));
    const double end = static_cast<double>(song.size()) / kSampleRate - 0.1;
    double time = random.Between(0.05, 0.2);
    while (time < end) {
        const Syllable syllable = RandomSyllable(random);
        const int repeats = random.Count(2, syllable.seconds < 0.05 ? 12 : 4);
        // A phrase may rise or fall a little from one syllable to the next.
        const double drift = random.Between(0.97, 1.03);
        double pitch = 1;
        for (int n = 0; n < repeats && time + syllable.seconds < end; ++n) {
            Sing(syllable, pitch, static_cast<size_t>(time * kSampleRate), song);
            time += syllable.seconds + syllable.gapSeconds;
            pitch *= drift;
        }
        time += random.Between(0.1, 0.3);
    }
    return song;
}

// The whole file fades in and out, so that a song played over and over does
// not click where it starts again.
void Fade(std::vector<double>& song) {
    const auto length = static_cast<size_t>(kFadeSeconds * kSampleRate);
    for (size_t i = 0; i < length && i < song.size(); ++i) {
        const double gain = static_cast<double>(i) / static_cast<double>(length);
        song[i] *= gain;
        song[song.size() - 1 - i] *= gain;
    }
}

void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// A 16-bit mono PCM WAV file.
bool WriteWav(const std::string& osName, const std::vector<double>& song) {
    std::ofstream out(osName, std::ios::binary | std::ios::trunc);
    const auto dataBytes = static_cast<uint32_t>(song.size() * 2);
    out.write("RIFF", 4);
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);               // format chunk size
    PutLittleEndian(out, 1, 2);                // PCM
    PutLittleEndian(out, 1, 2);                // mono
    PutLittleEndian(out, kSampleRate, 4);      // samples per second
    PutLittleEndian(out, kSampleRate * 2, 4);  // bytes per second
    PutLittleEndian(out, 2, 2);                // bytes per sample
    PutLittleEndian(out, 16, 2);               // bits per sample
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (const double sample : song) {
        const auto value = static_cast<int16_t>(std::lround(sample * 28000));
        PutLittleEndian(out, static_cast<uint16_t>(value), 2);
    }
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " LIST_FILE FOLDER\n";
        return 2;
    }
    CStockDataList birds;
    if (!ReadListFile(argv[1], &birds)) {
        std::cerr << argv[1] << ": cannot read the list\n";
        return 1;
    }
    const std::string folder = std::string(argv[2]) + "/";
    for (const CStockData& bird : birds) {
        std::vector<double> song = MakeSong(std::string(bird.Name()));
        Fade(song);
        const std::string path = JoinPath(folder, bird.File());
        if (!WriteWav(path, song)) {
            std::cerr << path << ": cannot write the song\n";
            return 1;
        }
    }
    return 0;
}
