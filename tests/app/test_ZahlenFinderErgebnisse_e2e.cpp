// The number finder's results through the real executable over the 101 real
// draws: an optimiser run over ten draws with one ranking, the hit analysis
// of its step list, the exclusion list of a 50-number analysis and a
// take-over of the highest 25 into the number choice.
#include "E2E.h"
#include "RealDraws.h"

#include "analysis/modOptimierer.h"
#include "analysis/modStepliste.h"
#include "analysis/modTrefferanalyse.h"
#include "core/VbRuntime.h"
#include "platform/TextFile.h"
#include "platform/profile.h"

#include <gmock/gmock.h>

#include <QFontDatabase>

namespace test_ZahlenFinderErgebnisse_e2e_cases {
namespace {

using testenv::ReadFile;
using testenv::WriteFile;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

class ZahlenFinderErgebnisseE2E : public testenv::ProgramE2E {};

std::vector<std::string> zeilen(const std::string& path)
{
    return platform::SplitLines(platform::ReadTextFile(path, platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""));
}

TEST_F(ZahlenFinderErgebnisseE2E, OptimisesAnalysesExcludesAndTakesTheChoiceOver)
{
    usePreparedProgramFolder();
    const auto draws = testenv::PrepareRealDrawFiles(home());
    std::vector<std::string> script = {"key frmMain Escape", "click mnuAnalyse(4)"};
    for (int k : {0, 1, 3, 4, 5, 6})
        script.push_back("set sevFrame4(" + std::to_string(k) + ") 0");
    for (const char* s : {"set txtAnzahl 10", "click cmdOptimizer", "click cmdButton(5)", "click cmdAnalyse(2)"})
        script.push_back(s);
    script.push_back("dump sevGrid1 " + tmp("grid.txt"));
    for (const char* s : {"set txtWZAnz 50", "click cmdAnalyse(2)", "click cmdAnalyse(6)", "click cmdAnalyse(0)",
                          "click cmdButton(3)", "click List3/right", "click mnuPopUP(4)", "click cmdButton(2)"})
        script.push_back(s);
    // the program's close clears companion files without a list from the tip folder
    script.push_back("copy " + tipFolder() + "/Test.ini " + tmp("Test.ini"));
    WriteFile(tmp("script.txt"), platform::JoinCrLf(script));
    // the font box (only without the fallback font), the exclusion list's
    // note, the list's name, the number choice
    std::vector<std::string> answers = {"msgbox OK", "input Test", "window Systemauswahl close"};
    if (!QFontDatabase::families().contains("Symbola", Qt::CaseInsensitive))
        answers.insert(answers.begin(), "msgbox OK");
    Result r = start({}, answers, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    const std::string zf = home() + "/ZAHLENFINDER/";
    EXPECT_EQ(zeilen(zf + "5aus5Kombi.txt"), modOptimierer::KombiZeilen("50,40,30,20,10"));
    const auto step = zeilen(zf + "Step_QX.txt");
    ASSERT_EQ(step.size(), 11u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(modStepliste::SchluesselIndex(step[static_cast<size_t>(i)]), 100 - i);
        EXPECT_THAT(step[static_cast<size_t>(i)], StartsWith(modStepliste::Schluessel(100 - i) + ":,"));
        EXPECT_EQ(vb::Split(step[static_cast<size_t>(i)], ',').size(), 51u);
    }
    EXPECT_EQ(step[10], "Analyse-Bereich: 100-91");

    const auto block = zeilen(zf + "ZF_Eu_25_10_3_ [50,40,30,20,10].txt");
    ASSERT_GE(block.size(), 7u);
    EXPECT_EQ(block[0], std::string(79, '-'));
    EXPECT_THAT(block[1], MatchesRegex("Eurojackpot WOCHEN-Ranking vom [0-9]{2}-[0-9]{2}-[0-9]{4} [0-9:]{8}"));
    EXPECT_EQ(block[2], "die höchsten 25 Zahlen; 10 Ziehungen; Vorgabe: 50,40,30,20,10");
    EXPECT_EQ(block[3], std::string(79, '-'));
    const size_t eintraege = block.size() - 6;
    for (size_t i = 4; i < 4 + eintraege; ++i)
        EXPECT_THAT(block[i], MatchesRegex(" *[0-9]+ x [0-9]+,[0-9]+,[0-9]+,[0-9]+,[0-9]+")) << block[i];
    EXPECT_EQ(block[block.size() - 2], modOptimierer::Fusszeile(static_cast<int>(eintraege), 2));
    EXPECT_EQ(block.back(), " ");
    EXPECT_THAT(r.log, HasSubstr("Optimierung WOCHEN-Ranking beendet"));

    // the grid of the 24 best numbers per end draw, "6 T." and "7 T." hidden
    const auto grid = platform::SplitLines(ReadFile(tmp("grid.txt")));
    const auto rows = modTrefferanalyse::Analysieren(platform::ReadTextFile(zf + "Step_QX.txt", platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""), draws, 24,
                                                     0, "X", "Y");
    ASSERT_EQ(rows.size(), 10u);
    ASSERT_GE(grid.size(), 3u);
    EXPECT_THAT(grid[0], StartsWith("Zahlenreihe\t \t0 T.\t1 T.\t2 T.\t3 T.\t4 T.\t5 T.\t \t01.\t02."));
    for (size_t i = 1; i < grid.size(); ++i) {
        auto felder = vb::Split(rows[i - 1], '\t');
        felder.erase(felder.begin() + 8, felder.begin() + 10);
        std::string erwartet;
        for (size_t k = 0; k < felder.size(); ++k)
            erwartet += (k ? "\t" : "") + std::string(felder[k]);
        EXPECT_EQ(grid[i], erwartet) << i;
    }

    // ten rows: one exclusion list of the nine rows below the first
    const std::string tipps = tipFolder() + "/";
    EXPECT_EQ(std::filesystem::file_size(tipps + "!!AS_Step_QX_09.qxt"), 9u * 24u);
    const std::string asIni = tipps + "!!AS_Step_QX_09.ini";
    EXPECT_EQ(platform::profile::GetString("ZAHLENAUSWAHL", "SZ", "", asIni), "50");
    EXPECT_EQ(vb::Split(platform::profile::GetString("ZAHLENAUSWAHL", "Systemzahlen", "", asIni), ' ').size(), 50u);
    EXPECT_EQ(platform::profile::GetString("SYSTEMAUSWAHL", "PATH", "", asIni), tipps + "!!AS_Step_QX_09.qxt");

    // the take-over of the highest 25
    const std::string ini = tmp("Test.ini");
    EXPECT_EQ(platform::profile::GetString("DATEI ", "Name ", "", ini), tipps + "Test.qxt");
    EXPECT_EQ(vb::Split(platform::profile::GetString("ZAHLENAUSWAHL", "Systemzahlen", "", ini), ' ').size(), 25u);
    EXPECT_EQ(platform::profile::GetString("ZAHLENAUSWAHL", "SZ", "", ini), "25");
    EXPECT_EQ(platform::profile::GetString("ZAHLENAUSWAHL", "BZ", "", ini), "0");
    // (the number choice has given [SYSTEMAUSWAHL] its own keys by then)
    EXPECT_THAT(r.log, HasSubstr("window\tSystemauswahl"));
}

// The step list follows the draws it was scored from: after another history
// of the same length the hit analysis ranks by scores of the draws as they
// are, the next optimiser run scores every line anew, and a step list
// without its record (as earlier versions wrote it) is scored anew as well.
TEST_F(ZahlenFinderErgebnisseE2E, TheStepListFollowsItsDraws)
{
    usePreparedProgramFolder();
    const auto draws = testenv::PrepareRealDrawFiles(home());
    const std::string step = home() + "/ZAHLENFINDER/Step_QX.txt";
    const std::string quelle = home() + "/ZAHLENFINDER/Step_QX.quelle";
    const std::vector<std::string> answers =
        QFontDatabase::families().contains("Symbola", Qt::CaseInsensitive) ? std::vector<std::string>{}
                                                                           : std::vector<std::string>{"msgbox OK"};
    auto run = [&](bool optimise, const std::string& grid) {
        std::vector<std::string> script = {"key frmMain Escape", "click mnuAnalyse(4)"};
        if (optimise) {
            for (int k = 0; k < 7; ++k)
                script.push_back("set sevFrame4(" + std::to_string(k) + ") 0");
            script.push_back("set txtAnzahl 10");
            script.push_back("click cmdOptimizer");
        }
        for (const std::string& s : {std::string("click cmdButton(5)"), std::string("click cmdAnalyse(2)"),
                                     "dump sevGrid1 " + tmp(grid), std::string("click cmdAnalyse(0)"),
                                     std::string("click cmdButton(0)")})
            script.push_back(s);
        WriteFile(tmp("script.txt"), platform::JoinCrLf(script));
        Result r = start({}, answers, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
        EXPECT_EQ(r.exitCode, 0) << r.log;
        return ReadFile(tmp(grid));
    };

    run(true, "grid1.txt");
    const std::string vorher = ReadFile(step);
    ASSERT_EQ(zeilen(step).size(), 11u);
    ASSERT_TRUE(std::filesystem::exists(quelle));

    // the same number of draws, every number moved on by one
    auto andere = draws;
    for (ZiehungSatz& z : andere)
        for (uint8_t& n : z.Zahlen)
            n = static_cast<uint8_t>(n % 50 + 1);
    testenv::WriteEurojackpotDrawFiles(home(), andere);

    const std::string analyse = run(false, "grid2.txt");
    EXPECT_EQ(ReadFile(step), vorher) << "the hit analysis writes no step list";
    const std::string optimiert = run(true, "grid3.txt");
    const std::string neu = ReadFile(step);
    EXPECT_NE(neu, vorher) << "lines of the earlier draws were taken over";
    EXPECT_EQ(zeilen(step).size(), 11u);
    EXPECT_EQ(analyse, optimiert) << "the hit analysis ranked by scores of other draws";
    EXPECT_NE(analyse, ReadFile(tmp("grid1.txt")));

    // the earlier file without its record, as an earlier version left it
    WriteFile(step, vorher);
    std::filesystem::remove(quelle);
    EXPECT_EQ(run(false, "grid4.txt"), optimiert);
    run(true, "grid5.txt");
    EXPECT_EQ(ReadFile(step), neu);
}

// The optimiser weights the quota ranking of the lottery in use, the one the
// scoring reads: under either lottery another value under the other
// lottery's name changes nothing of its result, another value under its own
// name does.
TEST_F(ZahlenFinderErgebnisseE2E, TheOptimiserReadsTheQuotaRankingOfTheLotteryInUse)
{
    std::string aufwaerts, abwaerts, gemischt;
    for (int n = 1; n <= 50; ++n) {
        auto zwei = [](int z) { return std::string(z < 10 ? "0" : "") + std::to_string(z); };
        aufwaerts += (n > 1 ? ";" : "") + zwei(n);
        abwaerts += (n > 1 ? ";" : "") + zwei(51 - n);
        gemischt += (n > 1 ? ";" : "") + zwei(n % 2 ? n : 51 - n);
    }
    struct Lotterie {
        const char* slip;
        const char* text;
        int klassen;
        const char* eigen;
        const char* andere;
    };
    for (const Lotterie& l : {Lotterie{"Österreich", "RZZQ.TXT", 13, "EuroMillions", "Eurojackpot"},
                              Lotterie{"Bayern", "QXZQ2.TXT", 12, "Eurojackpot", "EuroMillions"}}) {
        SCOPED_TRACE(l.slip);
        std::filesystem::remove_all(home());
        slipType = l.slip;
        usePreparedProgramFolder();
        WriteFile(home() + "/" + l.text, testenv::GermanDrawsText(testenv::WithMadeUpQuotas(testenv::RealDraws()),
                                                                   l.klassen));
        std::vector<std::string> script = {"key frmMain Escape", "click mnuAnalyse(4)"};
        for (int k = 1; k < 7; ++k)
            script.push_back("set sevFrame4(" + std::to_string(k) + ") 0");
        for (const char* z : {"set sevFrame4(0) 1", "set txtAnzahl 10", "click cmdOptimizer", "click cmdButton(0)"})
            script.push_back(z);
        WriteFile(tmp("script.txt"), platform::JoinCrLf(script));
        const std::vector<std::string> answers =
            QFontDatabase::families().contains("Symbola", Qt::CaseInsensitive) ? std::vector<std::string>{}
                                                                               : std::vector<std::string>{"msgbox OK"};
        // the result's entry lines (the header holds the time)
        std::filesystem::create_directories(home() + "/INI");
        auto optimiert = [&](const std::string& eigen, const std::string& andere) {
            platform::profile::WriteString("QUOTEN_RANKING", l.eigen, eigen, mainIni());
            platform::profile::WriteString("QUOTEN_RANKING", l.andere, andere, mainIni());
            Result r = start({}, answers, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
            EXPECT_EQ(r.exitCode, 0) << r.log;
            std::vector<std::string> eintraege;
            for (const auto& e : std::filesystem::directory_iterator(home() + "/ZAHLENFINDER"))
                if (e.path().filename().string().rfind("ZF_", 0) == 0) {
                    const auto z = zeilen(e.path().string());
                    if (z.size() > 4)
                        eintraege.assign(z.begin() + 4, z.end());
                }
            EXPECT_FALSE(eintraege.empty());
            return eintraege;
        };
        const auto erst = optimiert(aufwaerts, abwaerts);
        EXPECT_EQ(optimiert(aufwaerts, gemischt), erst) << "the other lottery's ranking was weighted";
        EXPECT_NE(optimiert(abwaerts, abwaerts), erst) << "its own ranking was not weighted";
    }
}

} // namespace

} // namespace test_ZahlenFinderErgebnisse_e2e_cases
