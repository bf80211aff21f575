#pragma once
// A run over the open list Liste.qxt of the test's folder: the list and its
// companion file set as the open ones, modal boxes logged, and the hooks a
// run test may set put back afterwards.
#include "TestEnv.h"

#include "OpenList.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/TipListStream.h"
#include "platform/TextFile.h"

#include <cstdlib>
#include <string>

namespace testenv {

class OpenListRun : public ProgramFolderTest {
protected:
    // The companion file the list starts with.
    virtual std::string Companion() const = 0;

    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        gTausenderTrenner = ".";
        list = tmp("Liste.qxt");
        ini = tmp("Liste.ini");
        testenv::NameOpenList(list, ini);
        WriteFile(ini, Companion());
    }
    void TearDown() override
    {
        SetDoEventsHook({});
        TipListStream::SetPreadForTests(nullptr);
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }

    std::string list, ini;
};

} // namespace testenv
