// The real program on one desktop of every kind glibc offers (locales made
// by the test, see DesktopKinds.h): a start takes a player's draws text and
// the settings an INI written on a plain C desktop holds; on the desktops
// users reported, a German result page pasted and a quota typed are stored
// to the cent.
#include "DesktopKinds.h"
#include "DrawNotations.h"
#include "E2E.h"
#include "RealDraws.h"

#include "core/Zahlnotation.h"
#include "core/VbRuntime.h"
#include "draws/modZiehungsDaten.h"
#include "platform/Paths.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace test_DesktopSweep_e2e_cases {
namespace {

using testenv::ReadFile;
using testenv::WriteFile;
using namespace testenv::desktops;

class DesktopSweepE2E : public testenv::ProgramE2E {
protected:
    void SetUp() override
    {
        ProgramE2E::SetUp();
        desktops_ = EinerJeArt();
        locpath_ = LocaleOrdner(desktops_);
        ASSERT_FALSE(locpath_.empty()) << "localedef made no locales (package locales / libc-bin)";
        // the shared first start, then the main INI is the test's own,
        // written as on a C desktop
        usePreparedProgramFolder();
        askWindowPosition = true;
    }
    const Desktop& desktop(const std::string& quelle)
    {
        for (const auto& d : desktops_)
            if (d.quelle == quelle)
                return d;
        throw std::runtime_error("no desktop " + quelle);
    }
    std::vector<std::string> env(const Desktop& d, const std::vector<std::string>& mehr = {})
    {
        std::vector<std::string> e = {"LOCPATH=" + locpath_, "LC_ALL=" + d.name, "LANG=" + d.name};
        e.insert(e.end(), mehr.begin(), mehr.end());
        return e;
    }
    Result run(const Desktop& d, const std::vector<std::string>& script, const std::vector<std::string>& answers = {})
    {
        WriteFile(tmp("script.txt"), platform::JoinCrLf(script));
        return start({}, answers, env(d, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")}));
    }
    // The fields of line `nr` (from 1) of a draws text.
    std::vector<std::string> felder(const std::string& text, size_t nr)
    {
        const auto zeilen = platform::SplitLines(text);
        std::vector<std::string> out;
        if (nr == 0 || nr > zeilen.size())
            return out;
        for (auto f : vb::Split(zeilen[nr - 1], ';'))
            out.emplace_back(f);
        return out;
    }

    std::vector<Desktop> desktops_;
    std::string locpath_;
};

// A fresh folder of a player who moved from a C desktop: a draws text of
// every notation and an INI that says not to ask for the window's place.
// Every desktop starts without a question (a box would end the run with no
// answer), keeps the INI's one section and builds the same draw records.
// The kinds are shared out over a few cases that ctest runs side by side.
constexpr size_t kDesktopShares = 4;
class DesktopShareE2E : public DesktopSweepE2E, public ::testing::WithParamInterface<size_t> {};

TEST_P(DesktopShareE2E, EveryKindOfDesktopStartsWithTheDrawsAndSettingsOfAnother)
{
    using namespace testenv::notationen;
    const auto zs = ziehungen(30);
    const std::string ini = "[FRMMAIN]\r\nDontAscSave=1\r\n[SPIELSCHEIN]\r\nTYP=Österreich\r\n";
    for (size_t i = GetParam(); i < desktops_.size(); i += kDesktopShares) {
        const Desktop& d = desktops_[i];
        SCOPED_TRACE(d.name + " (" + d.art + ")");
        fs::remove_all(home());
        usePreparedProgramFolder();
        WriteFile(home() + "/RZZQ.TXT", gemischt(zs));
        WriteFile(mainIni(), ini);
        const Result r = start({}, {}, env(d, {"TIRVO_TEST_CLOSE_AFTER_START=1"}));
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(ReadFile(home() + "/DAT/RZ5_50_2_12.dat"), saetze(zs));
        const std::string danach = platform::ToUpperAscii(ReadFile(mainIni()));
        EXPECT_EQ(testenv::Occurrences(danach, "[FRMMAIN]"), 1u) << danach;
        EXPECT_EQ(testenv::Occurrences(danach, "[SPIELSCHEIN]"), 1u) << danach;
        EXPECT_EQ(testenv::Occurrences(danach, "DONTASCSAVE=1"), 1u) << danach;
    }
}

// ctest names each share by its number ("…OfAnother/2")
INSTANTIATE_TEST_SUITE_P(Shares, DesktopShareE2E, ::testing::Range<size_t>(0, kDesktopShares));

// The German operator page ("1.288" winners, "1.234.567,80 €" quotas) pasted
// into the new draw on desktops that group with "," and with a blank: the
// box's lines are read back by "Einfügen" and the draw holds every amount.
TEST_F(DesktopSweepE2E, AGermanPagePastedOnEnglishAndFrenchDesktopsIsStoredToTheCent)
{
    std::string seite = "Gewinnzahlen vom Dienstag, 21.06.2022\\n05\\n12\\n23\\n34\\n45\\nEurozahlen\\n03\\n07\\n";
    const char* const zeilen[12] = {"5 Richtige + 2 Eurozahlen\\t0\\tJackpot: 120.000.000,00 €",
                                    "5 Richtige + 1 Eurozahl\\t2\\t1.234.567,80 €",
                                    "5 Richtige + 0 Eurozahlen\\t5\\t98.700,00 €",
                                    "4 Richtige + 2 Eurozahlen\\t12\\t12.345,60 €",
                                    "4 Richtige + 1 Eurozahl\\t68\\t298,70 €",
                                    "3 Richtige + 2 Eurozahlen\\t144\\t188,60 €",
                                    "4 Richtige + 0 Eurozahlen\\t1.288\\t99,90 €",
                                    "2 Richtige + 2 Eurozahlen\\t21.077\\t22,60 €",
                                    "3 Richtige + 1 Eurozahl\\t24.509\\t18,30 €",
                                    "3 Richtige + 0 Eurozahlen\\t73.112\\t16,20 €",
                                    "1 Richtige + 2 Eurozahlen\\t105.833\\t9,60 €",
                                    "2 Richtige + 1 Eurozahl\\t377.450\\t8,50 €"};
    for (int k = 0; k < 12; ++k)
        seite += "Klasse " + std::to_string(k + 1) + "\\t" + zeilen[k] + "\\n";
    for (const char* q : {"en_US", "fr_FR"}) {
        SCOPED_TRACE(q);
        fs::remove_all(home());
        usePreparedProgramFolder();
        const auto draws = testenv::PrepareRealDrawFiles(home());
        WriteFile(mainIni(), "[FRMMAIN]\r\nDontAscSave=1\r\n[SPIELSCHEIN]\r\nTYP=Bayern\r\n");
        const Result r = run(desktop(q), {"click Coolbar1/btnWeels", "key ZQGrid F8",
                                          "set txtPaste " + seite, "key txtPaste Ctrl+V", "click cmdPaste",
                                          "click cmdButton(2)"});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        const auto f = felder(ReadFile(home() + "/QXZQ2.TXT"), 102);
        ASSERT_GE(f.size(), 33u) << ReadFile(home() + "/QXZQ2.TXT");
        EXPECT_EQ(f[0], "102");
        EXPECT_EQ(f[1], "21.06.2022");
        const std::string bytes = ReadFile(home() + "/DAT/QX5_50_2_12.dat");
        ASSERT_EQ(bytes.size(), 102 * sizeof(ZiehungSatz));
        ZiehungSatz z;
        std::memcpy(&z, bytes.data() + 101 * sizeof(ZiehungSatz), sizeof z);
        const int32_t gewinner[12] = {0, 2, 5, 12, 68, 144, 1288, 21077, 24509, 73112, 105833, 377450};
        const int64_t cent[12] = {0, 123456780, 9870000, 1234560, 29870, 18860, 9990, 2260, 1830, 1620, 960, 850};
        for (int k = 0; k < 12; ++k) {
            EXPECT_EQ(z.Gewinner[k], gewinner[k]) << "class " << k + 1;
            EXPECT_EQ(std::llround(z.Quote[k] * 100), cent[k]) << "class " << k + 1;
        }
    }
}

// On a desktop whose decimal mark is U+066B: a quota typed into draw 101 is
// there when the view is opened again, and a new draw is stored.
TEST_F(DesktopSweepE2E, OnAPashtoDesktopATypedQuotaAndANewDrawAreStored)
{
    testenv::PrepareRealDrawFiles(home());
    WriteFile(mainIni(), "[FRMMAIN]\r\nDontAscSave=1\r\n[SPIELSCHEIN]\r\nTYP=Bayern\r\n");
    const int quote2 = modZiehungsDaten::SpalteQuote(2);
    const Result r = run(desktop("ps_AF"), {"click Coolbar1/btnWeels", "type ZQGrid 101 " + std::to_string(quote2) + " 99,70",
                                            "click cmdButton(2)", "click Coolbar1/btnWeels",
                                            "dump ZQGrid " + tmp("grid.txt"), "click cmdButton(0)",
                                            "type ZQGrid 102 3 05", "type ZQGrid 102 4 12", "type ZQGrid 102 5 23",
                                            "type ZQGrid 102 6 34", "type ZQGrid 102 7 45", "type ZQGrid 102 8 03",
                                            "type ZQGrid 102 9 07", "click cmdButton(2)"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string text = ReadFile(home() + "/QXZQ2.TXT");
    const auto f = felder(text, 101);
    ASSERT_GE(f.size(), 33u);
    EXPECT_EQ(zahlnotation::LeseBetrag(f[static_cast<size_t>(quote2 - 1)]), 99.70) << f[static_cast<size_t>(quote2 - 1)];
    EXPECT_NE(ReadFile(tmp("grid.txt")).find("99,70"), std::string::npos) << ReadFile(tmp("grid.txt"));
    const auto neu = felder(text, 102);
    ASSERT_GE(neu.size(), 9u) << text;
    EXPECT_EQ(std::vector<std::string>(neu.begin() + 2, neu.begin() + 9),
              (std::vector<std::string>{"05", "12", "23", "34", "45", "03", "07"}));
    const std::string bytes = ReadFile(home() + "/DAT/QX5_50_2_12.dat");
    ASSERT_EQ(bytes.size(), 102 * sizeof(ZiehungSatz));
    ZiehungSatz z;
    std::memcpy(&z, bytes.data() + 100 * sizeof(ZiehungSatz), sizeof z);
    EXPECT_EQ(std::llround(z.Quote[1] * 100), 9970);
}

} // namespace
} // namespace test_DesktopSweep_e2e_cases
