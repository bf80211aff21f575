#pragma once
// Every tool window of the program, built as its menu item builds it, in a
// program folder with the real draws, the resource libraries and the slip
// state "Bayern": for the tests that go through all windows alike.
#include "RealDraws.h"
#include "TestEnv.h"

#include "analysis/Analyse.h"
#include "analysis/FormGEWINNE.h"
#include "analysis/FormWMQ.h"
#include "analysis/TopFlop.h"
#include "analysis/Trefferbilanz.h"
#include "analysis/ZahlenFinder.h"
#include "analysis/Ziehungsverlauf.h"
#include "analysis/distribution/ZahlenImTipp.h"
#include "analysis/distribution/ZahlenImTippVergleichen.h"
#include "analysis/tiplistcompare/TippsVergleichen.h"
#include "analysis/tiprowcompare/TippsVergleichen2.h"
#include "core/Globals.h"
#include "draws/FormCovertZhgFile.h"
#include "filters/dialogs/F30.h"
#include "filters/dialogs/frmBereichsDialog.h"
#include "filters/dialogs/frmFilterDialog.h"
#include "filters/frmFilterFlags.h"
#include "filters/frmINFO.h"
#include "filters/frmMakro.h"
#include "filters/zusatz/ZF01.h"
#include "filters/zusatz/ZF02.h"
#include "filters/zusatz/ZF03.h"
#include "filters/zusatz/ZF04.h"
#include "filters/zusatz/ZF05.h"
#include "filters/zusatz/ZF06.h"
#include "filters/zusatz/ZF07.h"
#include "filters/zusatz/ZF08.h"
#include "generators/FormGruppen.h"
#include "generators/FormSternEditor.h"
#include "generators/FormVORGABETIPP.h"
#include "generators/formTippeditor.h"
#include "generators/frmGleichverteilung.h"
#include "platform/Modal.h"
#include "platform/ui/FitTexts.h"
#include "platform/ui/Form.h"
#include "slips/FormResourceWriter.h"
#include "systems/Systemauswahl.h"
#include "systems/formLottoGarantie.h"
#include "tiplist/FormScheinNrVergabe.h"
#include "tools/TippAnalyser.h"
#include "tools/Tippextraktor.h"
#include "tools/frmSpieleVerbinden.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testenv {

using MakeWindow = std::function<std::unique_ptr<ui::Form>()>;

inline std::vector<MakeWindow> EveryToolWindow()
{
    std::vector<MakeWindow> windows = {
        [] { return std::make_unique<formLottoGarantie>(); },
        [] { return std::make_unique<formTippeditor>(); },
        [] { return std::make_unique<analysis::FormWMQ>(); },
        [] { return std::make_unique<analysis::ZahlenImTipp>(); },
        [] { return std::make_unique<analysis::ZahlenImTippVergleichen>(); },
        [] { return std::make_unique<generators::FormVORGABETIPP>(); },
        [] { return std::make_unique<analysis::TippsVergleichen>(); },
        [] { return std::make_unique<analysis::TippsVergleichen2>(); },
        [] { return std::make_unique<analysis::FormGEWINNE>(); },
        [] { return std::make_unique<analysis::ZahlenFinder>(); },
        [] { return std::make_unique<analysis::Trefferbilanz>(); },
        [] { return std::make_unique<analysis::Analyse>(); },
        [] { return std::make_unique<analysis::TopFlop>(); },
        [] { return std::make_unique<analysis::Ziehungsverlauf>(); },
        [] { return std::make_unique<FormCovertZhgFile>(); },
        [] { return std::make_unique<FormGruppen>(); },
        [] { return std::make_unique<FormResourceWriter>(); },
        [] { return std::make_unique<FormScheinNrVergabe>(); },
        [] { return std::make_unique<FormSternEditor>(); },
        [] { return std::make_unique<Systemauswahl>(); },
        [] { return std::make_unique<filterdialogs::F30>(); },
        [] { return std::make_unique<frmFilterFlags>(); },
        [] { return std::make_unique<frmINFO>(); },
        [] { return std::make_unique<frmMakro>(); },
        [] { return std::make_unique<generators::frmGleichverteilung>(); },
        [] { return std::make_unique<tools::TippAnalyser>(); },
        [] { return std::make_unique<tools::Tippextraktor>(); },
        [] { return std::make_unique<tools::frmSpieleVerbinden>(); },
        [] { return std::make_unique<zusatzfilter::ZF01>(); },
        [] { return std::make_unique<zusatzfilter::ZF02>(); },
        [] { return std::make_unique<zusatzfilter::ZF03>(); },
        [] { return std::make_unique<zusatzfilter::ZF04>(); },
        [] { return std::make_unique<zusatzfilter::ZF05>(); },
        [] { return std::make_unique<zusatzfilter::ZF06>(); },
        [] { return std::make_unique<zusatzfilter::ZF07>(); },
        [] { return std::make_unique<zusatzfilter::ZF08>(); },
    };
    // the filter dialogs F01 .. F15: F07 and F13 choose ranges
    for (int n = 1; n <= 15; ++n)
        windows.push_back([n]() -> std::unique_ptr<ui::Form> {
            if (n == 7 || n == 13)
                return std::make_unique<filterdialogs::frmBereichsDialog>(n);
            return std::make_unique<filterdialogs::frmFilterDialog>(n);
        });
    return windows;
}

// The program folder as the program sets it up for its windows; the
// windows' own questions at opening are answered by their defaults.
class ProgramWindowsTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ui::ApplyProgramFont();
        std::filesystem::create_directories(home() + "/INI");
        std::filesystem::create_directories(home() + "/Makro");
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        gControlsIni = home() + "/INI/Controls.ini";
        gMakroDatei = home() + "/Makro/MAIN.mak";
        gSpielscheinTyp = "Bayern";
        gLotterie = "EuroJackpot";
        gAnzStars = 12;
        gZiehungKurzLaenge = 4;
        gTausenderTrenner = ".";
        PrepareRealDrawFiles(home());
        std::string error;
        ASSERT_TRUE(InstallResourceLibraries(&error)) << error;
        gZiehungsDatei = home() + "/DAT/QX5_50_2_12.dat";
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        platform::modal::TestResponder::Enable(true);
        platform::modal::TestResponder::SetUnanswered([](const std::string&) {});
    }
    void TearDown() override
    {
        platform::modal::TestResponder::SetUnanswered({});
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
};

} // namespace testenv
