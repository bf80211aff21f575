/*
 * Pairs the window entries of the action table with functions that construct the matching forms,
 * and gives tests a fixture in which those forms can be built. Control starts in the action table:
 * EveryToolWindow collects the entries its rows refer to, looks each one up in the map of
 * WindowsByEntry and returns the makers it finds. No form exists until a test calls a maker, and
 * the caller then owns the result. ProgramWindowsTest sets the global paths, lottery settings and
 * modal answers first, so makers belong in the body of a test using that fixture, after its SetUp.
 */
#pragma once
// Every tool window of the program, built as its menu item builds it, in a
// program folder with the real draws, the resource libraries and the slip
// state "Bayern": for the tests that go through all windows alike.
#include "RealDraws.h"
#include "TestEnv.h"

#include "analysis/Analyse.h"
#include "analysis/Entries.h"
#include "app/Actions.h"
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
#include "core/Lotterie.h"
#include "draws/Entries.h"
#include "draws/FormCovertZhgFile.h"
#include "filters/Entries.h"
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
#include "generators/Entries.h"
#include "generators/FormGruppen.h"
#include "generators/FormSternEditor.h"
#include "generators/FormVORGABETIPP.h"
#include "generators/formTippeditor.h"
#include "generators/frmGleichverteilung.h"
#include "platform/Modal.h"
#include "platform/ui/FitTexts.h"
#include "platform/ui/Form.h"
#include "slips/Entries.h"
#include "slips/FormResourceWriter.h"
#include "systems/Entries.h"
#include "systems/Systemauswahl.h"
#include "systems/formLottoGarantie.h"
#include "tiplist/Entries.h"
#include "tiplist/FormScheinNrVergabe.h"
#include "tools/Entries.h"
#include "tools/TippAnalyser.h"
#include "tools/Tippextraktor.h"
#include "tools/frmSpieleVerbinden.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testenv {

using MakeWindow = std::function<std::unique_ptr<ui::Form>()>;

// The window behind each entry of the parts, built as its entry builds it;
// nullptr for a window the tests look at on their own terms.
inline const std::map<const actions::Window*, MakeWindow>& WindowsByEntry()
{
    namespace fe = filters::entries;
    // The map is filled once, on the first call, and is const afterwards. Its keys are the
    // addresses of the entry objects, so a lookup matches the very same object, not one with equal
    // contents. An empty maker is a deliberate value: it says the entry is known but has no window
    // to hand out, which differs from an entry that is absent.
    static const std::map<const actions::Window*, MakeWindow> windows = [] {
        std::map<const actions::Window*, MakeWindow> w = {
            {&systems::entries::formLottoGarantie, [] { return std::make_unique<formLottoGarantie>(); }},
            {&generators::entries::formTippeditor, [] { return std::make_unique<formTippeditor>(); }},
            {&analysis::entries::FormWMQ, [] { return std::make_unique<analysis::FormWMQ>(); }},
            {&analysis::entries::ZahlenImTipp, [] { return std::make_unique<analysis::ZahlenImTipp>(); }},
            {&analysis::entries::ZahlenImTippVergleichen,
             [] { return std::make_unique<analysis::ZahlenImTippVergleichen>(); }},
            {&generators::entries::FormVORGABETIPP, [] { return std::make_unique<generators::FormVORGABETIPP>(); }},
            {&analysis::entries::TippsVergleichen, [] { return std::make_unique<analysis::TippsVergleichen>(); }},
            {&analysis::entries::TippsVergleichen2, [] { return std::make_unique<analysis::TippsVergleichen2>(); }},
            {&analysis::entries::FormGEWINNE, [] { return std::make_unique<analysis::FormGEWINNE>(); }},
            {&analysis::entries::ZahlenFinder, [] { return std::make_unique<analysis::ZahlenFinder>(); }},
            {&analysis::entries::Trefferbilanz, [] { return std::make_unique<analysis::Trefferbilanz>(); }},
            {&analysis::entries::Analyse, [] { return std::make_unique<analysis::Analyse>(); }},
            {&analysis::entries::TopFlop, [] { return std::make_unique<analysis::TopFlop>(); }},
            {&analysis::entries::Ziehungsverlauf, [] { return std::make_unique<analysis::Ziehungsverlauf>(); }},
            {&draws::entries::FormCovertZhgFile, [] { return std::make_unique<FormCovertZhgFile>(); }},
            {&generators::entries::FormGruppen, [] { return std::make_unique<FormGruppen>(); }},
            {&slips::entries::FormResourceWriter, [] { return std::make_unique<FormResourceWriter>(); }},
            {&slips::entries::PrintPreviewQX, nullptr},
            {&tiplist::entries::FormScheinNrVergabe, [] { return std::make_unique<FormScheinNrVergabe>(); }},
            {&generators::entries::FormSternEditor, [] { return std::make_unique<FormSternEditor>(); }},
            {&systems::entries::Systemauswahl, [] { return std::make_unique<Systemauswahl>(); }},
            {&fe::F30, [] { return std::make_unique<filterdialogs::F30>(); }},
            {&fe::frmFilterFlags, [] { return std::make_unique<frmFilterFlags>(); }},
            {&fe::frmINFO, [] { return std::make_unique<frmINFO>(); }},
            {&fe::frmMakro, [] { return std::make_unique<frmMakro>(); }},
            {&generators::entries::frmGleichverteilung,
             [] { return std::make_unique<generators::frmGleichverteilung>(); }},
            {&tools::entries::TippAnalyser, [] { return std::make_unique<tools::TippAnalyser>(); }},
            {&tools::entries::Tippextraktor, [] { return std::make_unique<tools::Tippextraktor>(); }},
            {&tools::entries::frmSpieleVerbinden, [] { return std::make_unique<tools::frmSpieleVerbinden>(); }},
            {&fe::ZF01, [] { return std::make_unique<zusatzfilter::ZF01>(); }},
            {&fe::ZF02, [] { return std::make_unique<zusatzfilter::ZF02>(); }},
            {&fe::ZF03, [] { return std::make_unique<zusatzfilter::ZF03>(); }},
            {&fe::ZF04, [] { return std::make_unique<zusatzfilter::ZF04>(); }},
            {&fe::ZF05, [] { return std::make_unique<zusatzfilter::ZF05>(); }},
            {&fe::ZF06, [] { return std::make_unique<zusatzfilter::ZF06>(); }},
            {&fe::ZF07, [] { return std::make_unique<zusatzfilter::ZF07>(); }},
            {&fe::ZF08, [] { return std::make_unique<zusatzfilter::ZF08>(); }},
        };
        // the filter dialogs F01 .. F15: F07 and F13 choose ranges
        for (int n = 1; n <= 15; ++n)
            w[fe::FilterDialog(n)] = [n]() -> std::unique_ptr<ui::Form> {
                // The branches return different unique_ptr types, so the lambda must name its
                // return type; both then convert to a pointer to ui::Form. The number is captured
                // by value because the maker is called long after the loop variable is gone. For
                // example, n = 7 builds frmBereichsDialog(7), while n = 8 falls through to
                // frmFilterDialog(8).
                if (n == 7 || n == 13)
                    return std::make_unique<filterdialogs::frmBereichsDialog>(n);
                return std::make_unique<filterdialogs::frmFilterDialog>(n);
            };
        return w;
    }();
    // The reference stays valid after the call, since the map is static; iterators taken from
    // separate calls therefore belong to the same map and may be compared.
    return windows;
}

// Every tool window that an item of the main window opens, from the table
// of its actions, and the macro report of the status bar. A row whose window
// is missing above fails the test that asks.
inline std::vector<MakeWindow> EveryToolWindow()
{
    // Either pointer of a row may be null, and several rows may share an entry. The search keeps
    // the first occurrence only, in table order: rows (A, null), (B, A), (A, B) give A, B.
    std::vector<const actions::Window*> entries;
    for (const actions::Row& row : actions::Table())
        for (const actions::Window* e : {row.window, row.needs})
            if (e && std::find(entries.begin(), entries.end(), e) == entries.end())
                entries.push_back(e);
    // Appended without the duplicate search above, so it stays unique only while no table row
    // refers to it.
    entries.push_back(&filters::entries::frmINFO);
    std::vector<MakeWindow> windows;
    for (const actions::Window* e : entries) {
        // An absent entry is reported with ADD_FAILURE, which lets the loop go on, so one run
        // names every gap; the fatal FAIL would not compile in a function that returns a value. An
        // entry with an empty maker, such as PrintPreviewQX, is passed over without a failure,
        // because calling an empty std::function would throw.
        const auto found = WindowsByEntry().find(e);
        if (found == WindowsByEntry().end())
            ADD_FAILURE() << "no window for an entry of the action table";
        else if (found->second)
            windows.push_back(found->second);
    }
    return windows;
}

// The program folder as the program sets it up for its windows; the
// windows' own questions at opening are answered by their defaults.
class ProgramWindowsTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base goes first because the paths below are built from home() and tmp().
        ProgramFolderTest::SetUp();
        ui::ApplyProgramFont();
        // create_directories accepts a folder that already exists, so this holds whatever the base
        // has laid out.
        std::filesystem::create_directories(home() + "/INI");
        std::filesystem::create_directories(home() + "/Makro");
        // These assignments store paths only; no INI or macro file is written by them.
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        gControlsIni = home() + "/INI/Controls.ini";
        gMakroDatei = home() + "/Makro/MAIN.mak";
        gSpielscheinTyp = "Bayern";
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        gAnzStars = 12;
        gZiehungKurzLaenge = 4;
        gTausenderTrenner = ".";
        PrepareRealDrawFiles(home());
        // A failed assertion leaves SetUp at once: the draw file path and the modal answers below
        // are then not set, and the test body is skipped, but TearDown still runs.
        std::string error;
        ASSERT_TRUE(InstallResourceLibraries(&error)) << error;
        gZiehungsDatei = home() + "/DAT/QX5_50_2_12.dat";
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        platform::modal::TestResponder::Enable(true);
        // The handler ignores the text it receives, so it records no failure for a question
        // without a prepared answer.
        platform::modal::TestResponder::SetUnanswered([](const std::string&) {});
    }
    void TearDown() override
    {
        // Must also work after a SetUp that stopped early; removing a variable that was never set
        // does no harm. The globals keep their values here and are assigned afresh by the next
        // SetUp.
        platform::modal::TestResponder::SetUnanswered({});
        ::unsetenv("TIRVO_TEST_LOG");
        // The base comes last, in reverse of SetUp, so the log variable is gone before the base
        // cleans up.
        ProgramFolderTest::TearDown();
    }
};

} // namespace testenv
