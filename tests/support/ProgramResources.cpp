// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "res/ProgramResources.h"

namespace {

// The program's dialogs are tested on the program's own templates and words.
class ProgramResources : public testing::Environment {
public:
    void SetUp() override { RegisterProgramResources(); }
};
testing::Environment* const kProgramResources =
    testing::AddGlobalTestEnvironment(new ProgramResources);

}  // namespace
