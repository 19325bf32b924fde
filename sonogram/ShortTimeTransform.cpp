// SPDX-License-Identifier: GPL-3.0-or-later
#include "sonogram/ShortTimeTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

std::vector<float> BlackmanWindow(int length) {
    std::vector<float> window(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
        const double phase = 2 * std::numbers::pi * (i + 0.5) / length;
        window[static_cast<size_t>(i)] =
            static_cast<float>(0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2 * phase));
    }
    return window;
}

}  // namespace

ShortTimeTransform::ShortTimeTransform(Module& transforms)
    : m_window(BlackmanWindow(kWindowSamples)),
      m_pTransform(static_cast<const FftModuleEntry*>(transforms.Entry())->plan(kTransformSize)),
      m_pending(kWindowSamples / 2, 0.0f),
      m_openColumn(kRows, 0.0f) {
    // A sine of amplitude 1 on a row's frequency gives a magnitude of half
    // the window's sum there.
    const double halfSum = std::accumulate(m_window.begin(), m_window.end(), 0.0) / 2;
    m_fPowerScale = static_cast<float>(1 / (halfSum * halfSum));
    // The columns never outgrow this, so they are never moved as they grow.
    m_columns.reserve(static_cast<size_t>(kMaxColumns) * kRows);
}

void ShortTimeTransform::Add(const float* samples, size_t count) {
    m_pending.insert(m_pending.end(), samples, samples + count);
    m_nSamples += static_cast<int64_t>(count);
    TakeFrames();
}

void ShortTimeTransform::Finish() {
    // Every frame whose centre lies within the song.
    while (m_nFrames * kHopSamples < m_nSamples) {
        m_pending.resize(m_nNextFrame + kWindowSamples, 0.0f);
        TakeFrames();
    }
    if (m_nOpenFrames > 0) {
        m_columns.insert(m_columns.end(), m_openColumn.begin(), m_openColumn.end());
        m_nOpenFrames = 0;
    }
}

void ShortTimeTransform::TakeFrames() {
    while (m_pending.size() - m_nNextFrame >= kWindowSamples &&
           m_nFrames * kHopSamples < m_nSamples) {
        Transform(m_pending.data() + m_nNextFrame);
        m_nNextFrame += kHopSamples;
    }
    // The samples behind the next frame are dropped now and then, not at
    // every frame, so that each is moved only a few times.
    if (m_nNextFrame >= 8 * kWindowSamples) {
        m_pending.erase(m_pending.begin(),
                        m_pending.begin() + static_cast<std::ptrdiff_t>(m_nNextFrame));
        m_nNextFrame = 0;
    }
}

void ShortTimeTransform::Transform(const float* frame) {
    // The rest of the input stays the padding of zeros it was planned with.
    float* input = m_pTransform->Input();
    for (int i = 0; i < kWindowSamples; ++i) {
        input[i] = frame[i] * m_window[static_cast<size_t>(i)];
    }
    const float* spectrum = m_pTransform->Run();
    float powers[kRows];
    for (int row = 0; row < kRows; ++row) {
        const float re = spectrum[2 * row];
        const float im = spectrum[2 * row + 1];
        powers[row] = (re * re + im * im) * m_fPowerScale;
    }
    AddToColumn(powers);
    ++m_nFrames;
}

void ShortTimeTransform::AddToColumn(const float* powers) {
    for (int row = 0; row < kRows; ++row) {
        float& kept = m_openColumn[static_cast<size_t>(row)];
        kept = m_nOpenFrames == 0 ? powers[row] : std::max(kept, powers[row]);
    }
    if (++m_nOpenFrames < m_nFramesPerColumn) {
        return;
    }
    m_columns.insert(m_columns.end(), m_openColumn.begin(), m_openColumn.end());
    m_nOpenFrames = 0;
    if (Columns() == kMaxColumns) {
        HalveColumns();
    }
}

void ShortTimeTransform::HalveColumns() {
    const int half = Columns() / 2;
    for (int column = 0; column < half; ++column) {
        for (int row = 0; row < kRows; ++row) {
            m_columns[static_cast<size_t>(column) * kRows + row] =
                std::max(Power(2 * column, row), Power(2 * column + 1, row));
        }
    }
    m_columns.resize(static_cast<size_t>(half) * kRows);
    m_nFramesPerColumn *= 2;
}
