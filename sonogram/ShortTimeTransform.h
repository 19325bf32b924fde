// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "sonogram/RealTransform.h"

// The short-time spectrum of a song, taken as its samples come. Bird song
// moves fast: a trill of twenty notes a second has a note every 50 ms, so
// each frame is a short window of 10.7 ms, taken every 2 ms. The window is a
// Blackman window, whose side lobes lie near 58 dB below a tone, so that a
// clear whistle draws one clean line and nothing beside it. Each window is
// padded to twice its length for the transform, which puts a row of the
// picture every 47 Hz. Frames are centred on their time: the first on the
// first sample.
//
// A long song does not take more memory than a short one: at most
// kMaxColumns columns are kept, and when a song has more frames, each pair of
// neighbouring columns becomes one, keeping the louder value, so that a short
// loud note is never lost in a wide column.
class ShortTimeTransform {
public:
    // Samples are taken at 24 kHz: the picture reaches up to 12 kHz, above
    // the songs of nearly every bird.
    static constexpr int kSampleRate = 24000;
    static constexpr int kWindowSamples = 256;
    static constexpr int kTransformSize = 512;
    static constexpr int kHopSamples = 48;
    static constexpr int kRows = kTransformSize / 2 + 1;
    static constexpr int kMaxColumns = 2048;

    // The transforms come from the module, which must have loaded.
    explicit ShortTimeTransform(Module& transforms = ProgramFftModule());

    void Add(const float* samples, size_t count);
    // The song has ended: its last frames are taken with silence after it.
    void Finish();

    int Columns() const { return static_cast<int>(m_columns.size() / kRows); }
    // The power in a row (row 0 is 0 Hz) of a column, where a full-scale
    // sine wave at the row's frequency has power 1.
    float Power(int column, int row) const {
        return m_columns[static_cast<size_t>(column) * kRows + static_cast<size_t>(row)];
    }
    static double RowHz(int row) { return row * double{kSampleRate} / kTransformSize; }
    int FramesPerColumn() const { return m_nFramesPerColumn; }
    int64_t SampleCount() const { return m_nSamples; }

private:
    void TakeFrames();
    void Transform(const float* frame);
    void AddToColumn(const float* powers);
    void HalveColumns();

    std::vector<float> m_window;
    float m_fPowerScale;
    std::unique_ptr<RealTransform> m_pTransform;
    // Samples not yet past; frames start at m_nNextFrame.
    std::vector<float> m_pending;
    size_t m_nNextFrame = 0;
    std::vector<float> m_columns;
    std::vector<float> m_openColumn;
    int m_nOpenFrames = 0;
    int m_nFramesPerColumn = 1;
    int64_t m_nSamples = 0;
    int64_t m_nFrames = 0;
};
