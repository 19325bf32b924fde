// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "platform/module/Module.h"

// A discrete Fourier transform of real samples, of one size, planned once
// and run on frame after frame.
class RealTransform {
public:
    virtual ~RealTransform() = default;
    // The samples to transform, as many as the size: zeros at first, and
    // what the caller writes there stays until it writes again.
    virtual float* Input() = 0;
    // The spectrum of the input: size / 2 + 1 bins from 0 Hz up, each as its
    // real part and then its imaginary part. It stays until the next run.
    virtual const float* Run() = 0;
};

// What the transform module gives the program: transforms over FFTW, which
// the module alone links. It exports one of these under kFftModuleSymbol.
struct FftModuleEntry {
    // Safe to call from any thread.
    std::unique_ptr<RealTransform> (*plan)(int size);
};

inline constexpr const char* kFftModuleSymbol = "tirlitti_fft_module";

// The program's transform module, loaded at the first sonogram.
Module& ProgramFftModule();
