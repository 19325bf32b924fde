// SPDX-License-Identifier: GPL-3.0-or-later
// The transform module's entry: FFTW's single-precision real transform,
// which is fast and well kept; an 8-bit picture needs no more precision.
#include <fftw3.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "sonogram/RealTransform.h"

namespace {

// FFTW's planner is not safe to run from two threads at once; its plans are.
std::mutex g_plannerMutex;

class FftwTransform : public RealTransform {
public:
    explicit FftwTransform(int size)
        : m_pInput(fftwf_alloc_real(static_cast<size_t>(size))),
          m_pSpectrum(fftwf_alloc_complex(static_cast<size_t>(size / 2 + 1))) {
        std::fill(m_pInput, m_pInput + size, 0.0f);
        std::lock_guard lock(g_plannerMutex);
        m_plan = fftwf_plan_dft_r2c_1d(size, m_pInput, m_pSpectrum, FFTW_ESTIMATE);
    }
    ~FftwTransform() override {
        {
            std::lock_guard lock(g_plannerMutex);
            fftwf_destroy_plan(m_plan);
        }
        fftwf_free(m_pSpectrum);
        fftwf_free(m_pInput);
    }
    FftwTransform(const FftwTransform&) = delete;
    FftwTransform& operator=(const FftwTransform&) = delete;

    float* Input() override { return m_pInput; }
    const float* Run() override {
        fftwf_execute(m_plan);
        // A complex bin is two floats, its real part first.
        return m_pSpectrum[0];
    }

private:
    float* m_pInput;
    fftwf_complex* m_pSpectrum;
    fftwf_plan m_plan;
};

std::unique_ptr<RealTransform> Plan(int size) { return std::make_unique<FftwTransform>(size); }

}  // namespace

extern "C" __attribute__((visibility("default"))) const FftModuleEntry tirlitti_fft_module{Plan};
