#pragma once
// A program folder set up for the main window's draws view: a Bayern slip
// with twelve Euro numbers, the draw record file's place, the settings
// folder, and the modal log. The window lives in f_ and goes before the
// folder does.
#include "MainControls.h"
#include "TestEnv.h"

#include "app/frmMain.h"
#include "core/Globals.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace testenv {

class DrawsWindowTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        gSpielscheinTyp = "Bayern";
        gAnzStars = 12;
        gZiehungsDatei = home() + "/DAT/QX5_50_2_12.dat";
        gControlsIni = home() + "/INI/Controls.ini";
        std::filesystem::create_directories(home() + "/DAT");
        std::filesystem::create_directories(home() + "/INI");
    }
    void TearDown() override
    {
        f_.reset();
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    std::unique_ptr<frmMain> f_;
};

} // namespace testenv
