#pragma once
#include "TestEnv.h"

#include "core/MadeFiles.h"

namespace testenv {

// Fixture: a program folder whose made files are noted as the program notes
// them, so what a window makes beside a list counts as its own.
class NotedProgramFolderTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        MadeFiles::Watch(tmp("gemacht.ini"));
    }
    void TearDown() override
    {
        MadeFiles::Watch("");
        ProgramFolderTest::TearDown();
    }
};

} // namespace testenv
