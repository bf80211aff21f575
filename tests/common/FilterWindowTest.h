#pragma once
// An additional-filter window driven offscreen: the open list Liste.qxt and
// its companion file in the test's folder, the draw file EuroJackpot.dat,
// modal boxes answered from the test's queue and logged.
#include "TipRows.h"
#include "OpenList.h"
#include "TestEnv.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "platform/Modal.h"

#include <QCoreApplication>
#include <cstdlib>
#include <string>
#include <vector>

namespace testenv {

class FilterWindowTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        platform::modal::TestResponder::Enable(true);
        gTausenderTrenner = ".";
        gControlsIni = tmp("Controls.ini");
        gHauptIni = tmp("TIRVO2022.ini");
        list = tmp("Liste.qxt");
        testenv::NameOpenList(list, tmp("Liste.ini"));
        gZiehungsDatei = tmp("EuroJackpot.dat");
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        gZiehungKurzLaenge = 4;
    }
    void TearDown() override
    {
        SetDoEventsHook([] { QCoreApplication::processEvents(); });
        platform::modal::TestResponder::Clear();
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    std::vector<std::string> log() const { return LogLines(tmp("modal.log")); }

    std::string list;
};

} // namespace testenv
