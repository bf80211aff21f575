#pragma once
// A program folder for the two comparison windows: the real draws, short
// week codes, a tip folder "Tipps" and the modal log; the windows opened
// offscreen in it.
#include "RealDraws.h"
#include "TestEnv.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "platform/TextFile.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testenv {

class ComparisonFolderTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        std::filesystem::create_directories(home() + "/INI");
        gZiehungKurzLaenge = 4;
        gTausenderTrenner = ".";
        gControlsIni = home() + "/INI/Controls.ini";
        gTipplistenOrdner = home() + "/Tipps";
        std::filesystem::create_directories(gTipplistenOrdner);
        draws = PrepareRealDrawFiles(home());
        gZiehungsDatei = home() + "/DAT/QX5_50_2_12.dat";
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
    }
    void TearDown() override
    {
        SetDoEventsHook({});
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    // The lottery and main settings file the tip-list comparison reads.
    void Eurojackpot()
    {
        gDezimalTrenner = ",";
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        gAnzStars = 12;
        gHauptIni = home() + "/INI/TIRVO2022.ini";
    }
    template <class W>
    static std::unique_ptr<W> OpenWindow()
    {
        auto w = std::make_unique<W>();
        w->EnsureLoaded();
        w->show();
        return w;
    }
    std::string modalLog() { return platform::ReadTextFile(tmp("modal.log"), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""); }
    std::string listPath(const std::string& name) { return gTipplistenOrdner + "/" + name; }
    std::vector<ZiehungSatz> draws;
};

} // namespace testenv
