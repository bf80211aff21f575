/*
 * Sets the program's global settings for a draw history test, writes the real draws into the
 * test's program folder and builds the window on them. SetUp has to run before open(), because the
 * window is loaded against these globals and files. Tests then read the result through extractRows
 * and the modal log.
 */
#pragma once
// The draw history window over the 101 real draws in a program folder of the
// test, answers through the modal log.
#include "RealDraws.h"
#include "TestEnv.h"
#include "WindowControls.h"

#include "analysis/Ziehungsverlauf.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "platform/TextFile.h"
#include "platform/ui/Grid.h"

#include <filesystem>
#include <memory>

namespace testenv {

using analysis::Ziehungsverlauf;

class DrawHistoryWindow : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base class comes first, since the paths below are built from its home() and tmp().
        ProgramFolderTest::SetUp();
        std::filesystem::create_directories(home() + "/INI");
        gSpielscheinTyp = "Bayern";
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        gAnzStars = 12;
        gZiehungKurzLaenge = 4;
        gTausenderTrenner = ".";
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        gControlsIni = home() + "/INI/Controls.ini";
        draws = PrepareRealDrawFiles(home());
        gZiehungsDatei = home() + "/DAT/QX5_50_2_12.dat";
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    std::unique_ptr<Ziehungsverlauf> open()
    {
        auto w = std::make_unique<Ziehungsverlauf>();
        // The window gets a fixed size and is loaded, but not shown.
        w->resize(1400, 800);
        w->EnsureLoaded();
        return w;
    }
    std::string modalLog() { return platform::ReadTextFile(tmp("modal.log"), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""); }
    // rows of the extract as their draw numbers
    static std::vector<int> extractRows(const Ziehungsverlauf& w)
    {
        const ui::Grid* auszug = ctl::Named<ui::Grid>(w, "Grid2");
        // Grid rows count from 1. The dots are thousands separators, so "1.234" has to become 1234
        // before toInt.
        std::vector<int> out;
        for (int r = 1; r <= auszug->Rows(); ++r)
            out.push_back(auszug->CellText(r, 2).remove('.').toInt());
        return out;
    }
    std::vector<ZiehungSatz> draws;
};

} // namespace testenv
