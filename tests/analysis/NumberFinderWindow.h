#pragma once
// The number finder window opened offscreen in a program folder holding the
// 101 real draws; modals answered from the test's queue.
#include "RealDraws.h"
#include "TestEnv.h"

#include "analysis/ZahlenFinder.h"
#include "analysis/modRangfolgen.h"
#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/ui/ListBox.h"

#include <cstdlib>
#include <filesystem>
#include <QFontDatabase>

#include <memory>

namespace testenv {

using analysis::ZahlenFinder;
using platform::modal::TestResponder;

class NumberFinderWindow : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        std::filesystem::create_directories(home() + "/INI");
        gSpielscheinTyp = "Bayern";
        gZiehungKurzLaenge = 4;
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        gControlsIni = home() + "/INI/Controls.ini";
        draws = PrepareRealDrawFiles(home());
        gZiehungsDatei = home() + "/DAT/QX5_50_2_12.dat";
        modRangfolgen::gOptimizerAktiv = 0;
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    // Whether the fallback font for the signs is installed (then no font box
    // comes without the symbol font).
    static bool FallbackFontInstalled()
    {
        return QFontDatabase::families().contains("Symbola", Qt::CaseInsensitive);
    }
    // Opens the window; without the symbol font and its fallback the font
    // box is answered.
    std::unique_ptr<ZahlenFinder> open(bool fontBox = true)
    {
        if (fontBox && !FallbackFontInstalled())
            TestResponder::Push("msgbox OK");
        auto w = std::make_unique<ZahlenFinder>();
        w->EnsureLoaded();
        w->resize(1600, 1000);
        return w;
    }
    void close(std::unique_ptr<ZahlenFinder>& w)
    {
        bool cancel = false;
        w->Form_QueryUnload(cancel);
        w.reset();
    }
    std::string modalLog() { return platform::ReadTextFile(tmp("modal.log"), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""); }
    static std::vector<std::string> entries(const ui::ListBox* l)
    {
        std::vector<std::string> out;
        for (int i = 0; i < l->count(); ++i)
            out.push_back(l->item(i)->text().toStdString());
        return out;
    }
    std::vector<ZiehungSatz> draws;
};

} // namespace testenv
