// SPDX-License-Identifier: GPL-3.0-or-later
#include "sonogram/RealTransform.h"

// Keeps one module object for the program, built at the first call, even when threads race.
Module& ProgramFftModule() {
    static Module module(TIRLITTI_FFT_MODULE, kFftModuleSymbol);
    return module;
}
