// The number finder through the real executable over the 101 real draws:
// opened from the analysis menu, a scoring with the first opening's values,
// the highest 25 chosen from the score list's pop-up, and a period ending
// one draw earlier whose chart marks the following draw's numbers.
#include "E2E.h"
#include "RealDraws.h"

#include "analysis/modZahlenFinder.h"
#include "draws/modComboLoader.h"
#include "draws/modZiehungsDaten.h"
#include "platform/TextFile.h"

#include <chrono>

#include <QFontDatabase>

namespace test_ZahlenFinder_e2e_cases {
namespace {

using testenv::ReadFile;
using testenv::WriteFile;
namespace zf = modZahlenFinder;

class ZahlenFinderE2E : public testenv::ProgramE2E {};

std::vector<std::string> cells(const std::string& line)
{
    std::vector<std::string> out(1);
    for (char c : line)
        if (c == '\t')
            out.emplace_back();
        else
            out.back().push_back(c);
    return out;
}

// What the scoring gives with the values of a first opening.
zf::Ergebnis erwartet(const std::vector<ZiehungSatz>& draws, int bis)
{
    zf::Parameter p;
    p.ranking.fill(true);
    p.punkte = {{{"05", "02", "01", "04", "03"}, {"02", "03", "01", "04", "05"}, {"04", "01", "05", "03", "02"},
                 {"05", "02", "04", "05", "01"}, {"05", "02", "04", "01", "03"}, {"05", "04", "02", "03", "01"},
                 {"05", "02", "03", "04", "01"}}};
    p.letzteX = true;
    p.x = "8";
    p.w = "1";
    p.wertzuwachs = "1";
    p.push = {"0", "0", "0", "0", "0", "0"};
    const auto d = modZiehungsDaten::LeseDatum(draws[static_cast<size_t>(bis - 1)].DatumText());
    const std::string naechste = modZiehungsDaten::FormatDatum(std::chrono::sys_days{*d} + std::chrono::days{7});
    return zf::WertungBerechnen(p, {draws, 1, bis, naechste});
}

TEST_F(ZahlenFinderE2E, ScoresChoosesTheHighest25AndMarksTheFollowingDraw)
{
    usePreparedProgramFolder();
    const auto draws = testenv::PrepareRealDrawFiles(home());
    WriteFile(tmp("script.txt"),
              platform::JoinCrLf({"key frmMain Escape", "click mnuAnalyse(4)", "click cmdButton(3)", "dump List3 " + tmp("list3.txt"),
                                  "click List3/right", "click mnuPopUP(4)", "dump StatusBar1 " + tmp("status.txt"),
                                  "select cmbBis 99", "click cmdButton(3)", "dump Graph1 " + tmp("graph.txt"),
                                  "click cmdButton(0)"}));
    // the symbol font is not installed: its box comes once, unless the
    // fallback font shows the signs
    const bool fallback = QFontDatabase::families().contains("Symbola", Qt::CaseInsensitive);
    Result r = start({}, fallback ? std::vector<std::string>{} : std::vector<std::string>{"msgbox OK"},
                     {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.log.find("Font fehlt") != std::string::npos, !fallback) << r.log;

    const zf::Ergebnis e = erwartet(draws, 101);
    const auto list = platform::SplitLines(ReadFile(tmp("list3.txt")));
    ASSERT_EQ(list.size(), 50u);
    for (size_t i = 0; i < 50; ++i)
        EXPECT_EQ(list[i], "0\t" + e.list3[i]) << i;

    // the highest 25 from the top down
    std::string gewaehlt;
    for (size_t i = 49; i >= 25; --i)
        gewaehlt += e.list3[i].substr(e.list3[i].size() - 2) + " ";
    const auto status = platform::SplitLines(ReadFile(tmp("status.txt")));
    ASSERT_GE(status.size(), 4u);
    EXPECT_EQ(status[1], "25 Zahlen gewählt");
    EXPECT_EQ(status[3], gewaehlt);

    // the period ends with draw 100: draw 101's numbers carry "*"
    const zf::Ergebnis f = erwartet(draws, 100);
    const auto graph = platform::SplitLines(ReadFile(tmp("graph.txt")));
    ASSERT_EQ(graph.size(), 53u);
    EXPECT_EQ(cells(graph[0])[1], "Eurojackpot 5aus50 Ziehungs-Warscheinlichkeit jeder Zahl für die nächste Ziehung");
    auto eintrag = [&](size_t i) {
        return modComboLoader::GetWochentag(draws[i].DatumText()).substr(0, 1) + "." + draws[i].WocheText();
    };
    EXPECT_EQ(cells(graph[1])[1], "Ziehungen : " + eintrag(0) + " - " + eintrag(99));
    const auto& naechste = draws[100].Zahlen;
    int sterne = 0;
    for (int n = 1; n <= 50; ++n) {
        const auto c = cells(graph[static_cast<size_t>(n + 2)]);
        ASSERT_EQ(c.size(), 7u) << graph[static_cast<size_t>(n + 2)];
        const bool gezogen = std::find(std::begin(naechste), std::end(naechste), n) != std::end(naechste);
        const int32_t w = f.wertung[static_cast<size_t>(n)];
        EXPECT_EQ(c[2], std::to_string(n));
        EXPECT_EQ(c[3], std::to_string(w + 1));
        EXPECT_EQ(c[4], std::to_string(w) + (gezogen ? "*" : ""));
        // a new scoring leaves nothing chosen in the list: colours by factor
        EXPECT_EQ(c[6], "colour " + std::to_string(gezogen ? 12 : w % 11 + 1));
        sterne += gezogen;
    }
    EXPECT_EQ(sterne, 5);
}

} // namespace

} // namespace test_ZahlenFinder_e2e_cases
