// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/ProgramResources.h"

#include <gtest/gtest.h>

namespace {

// The program's dialogs are tested on the program's own templates and words.
class ProgramResources : public testing::Environment {
public:
    void SetUp() override { RegisterProgramResources(); }
};
testing::Environment* const kProgramResources =
    testing::AddGlobalTestEnvironment(new ProgramResources);

}  // namespace
