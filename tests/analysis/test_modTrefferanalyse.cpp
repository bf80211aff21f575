// The hit analysis of a step list: the rows of the hit grid with their
// marks, the row limit, the lines it skips, the footers and the status text
// of a row's draw.
#include "MadeUpDraws.h"

#include "analysis/modTrefferanalyse.h"
#include "core/VbRuntime.h"

#include <gmock/gmock.h>

#include <functional>

namespace test_modTrefferanalyse_cases {
using namespace modTrefferanalyse;
using ::testing::ElementsAre;
using testenv::DrawOf;

namespace {

std::string zeile(const std::string& key, const std::function<int(int)>& wert, int anzahl = 50)
{
    std::string out = key + ":";
    for (int n = 1; n <= anzahl; ++n)
        out += "," + std::to_string(wert(n));
    return out;
}

std::vector<std::string> felder(const std::string& row)
{
    std::vector<std::string> out;
    for (std::string_view f : vb::Split(row, '\t'))
        out.emplace_back(f);
    return out;
}

class HitAnalysis : public ::testing::Test {
protected:
    // records 1..5; the lines' end draws are the indexes 4, 3 and 2
    std::vector<ZiehungSatz> draws = {DrawOf({9, 8, 7, 6, 5}), DrawOf({9, 8, 7, 6, 5}), DrawOf({9, 8, 7, 6, 5}),
                                      DrawOf({50, 2, 3, 5, 6}), DrawOf({17, 1, 40, 4, 30})};
    std::string step = zeile("0.004", [](int n) { return n; }) + "\r\n" +
                       zeile("0.003", [](int n) { return 100 - n; }) + "\r\n" +
                       // equal scores: the higher number first
                       zeile("0.002", [](int) { return 5; }) + "\r\nAnalyse-Bereich: 4-2\r\n";
};

TEST_F(HitAnalysis, MarksTheHitCountAndTheRankPositionsOfTheFollowingDraw)
{
    const auto rows = Analysieren(step, draws, 20, 0, "X", "Y");
    ASSERT_EQ(rows.size(), 3u);
    const int spalten = Spalten(20);
    for (const std::string& r : rows)
        EXPECT_EQ(felder(r).size(), static_cast<size_t>(spalten)) << r;

    // the newest end draw has no following draw: numbers and blanks only
    const auto neu = felder(rows[0]);
    EXPECT_EQ(neu[0], "50 49 48 47 46 45 44 43 42 41 40 39 38 37 36 35 34 33 32 31");
    for (size_t k = 1; k < neu.size(); ++k)
        EXPECT_EQ(neu[k], k == 1 ? "" : " ") << k;

    // 1, 4 and 17 of the following draw stand at the ranks 1, 4 and 17
    const auto f = felder(rows[1]);
    EXPECT_EQ(f[0], "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20");
    for (int k = 3; k <= spalten; ++k) {
        const bool treffer = k == 3 + 3;
        const bool position = k == 12 || k == 15 || k == 28;
        EXPECT_EQ(f[static_cast<size_t>(k - 1)], treffer ? "X" : position ? "Y" : " ") << k;
    }
    // at equal scores 50 leads, and the following draw holds it
    const auto g = felder(rows[2]);
    EXPECT_EQ(g[0].substr(0, 5), "50 49");
    EXPECT_EQ(g[3], "X");
    EXPECT_EQ(g[11], "Y");

    EXPECT_THAT(Fusstexte(rows, spalten)[0], "gelistet: 3   -   gewertet: 2");
    const auto fuss = Fusstexte(rows, spalten);
    EXPECT_EQ(fuss[3], "1");   // "1 T."
    EXPECT_EQ(fuss[5], "1");   // "3 T."
    EXPECT_EQ(fuss[11], "2");  // rank 1
    EXPECT_EQ(fuss[12], "");
    EXPECT_EQ(fuss[14], "1");  // rank 4

    // the marks "1" are no counted marks
    const auto einsen = Analysieren(step, draws, 20, 0, "1", "1");
    const auto f1 = Fusstexte(einsen, spalten);
    EXPECT_EQ(felder(einsen[1])[5], "1");
    EXPECT_EQ(f1[0], "gelistet: 3   -   gewertet: 2");
    for (size_t k = 1; k < f1.size(); ++k)
        EXPECT_EQ(f1[k], "") << k;
}

TEST_F(HitAnalysis, RowLimitAndSkippedLines)
{
    const std::tuple<int, double, size_t> faelle[] = {
        {20, 0, 3}, {20, 1, 2}, {20, 0.4, 3}, {20, 10, 3}, {1, 0, 0}, {50, 0, 3}};
    for (const auto& [w, z, zeilen] : faelle)
        EXPECT_EQ(Analysieren(step, draws, w, z, "X", "Y").size(), zeilen) << w << " " << z;

    // too few values, a 51st value that would be listed, a line without ":,"
    const std::string schlecht = zeile("0.004", [](int n) { return n; }, 10) + "\r\n" +
                                 zeile("0.003", [](int n) { return n; }, 51) + "\r\n" + "0.002;1,2,3\r\n" +
                                 zeile("0.001", [](int n) { return n; }) + "\r\n";
    const auto rows = Analysieren(schlecht, draws, 20, 0, "X", "Y");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(felder(rows[0])[0].substr(0, 2), "50");
    // a file that is no step list gives no rows
    EXPECT_EQ(Fusstexte(Analysieren("ZF result\r\n", draws, 20, 0, "X", "Y"), Spalten(20))[0],
              "gelistet: 0   -   gewertet: -1");
}

TEST(HitAnalysisChecks, CountOfNumbersAndStatusOfARowsDraw)
{
    for (double w : {1.0, 24.0, 50.0})
        EXPECT_EQ(PruefeAnzahl(w), "") << w;
    for (double w : {0.0, 0.4, 51.0, -2.0})
        EXPECT_NE(PruefeAnzahl(w), "") << w;

    ZiehungSatz z = DrawOf({5, 12, 23, 34, 45}, "26.05.2023");
    z.Eurozahlen[0] = 3;
    z.Eurozahlen[1] = 9;
    EXPECT_EQ(Zielziehung(987, z), "0987: Fr, 26.05.2023: 05 12 23 34 45  /03 09");
    EXPECT_EQ(Zielziehung(12345, z).substr(0, 6), "2345: ");
    EXPECT_EQ(FolgeSatz("0.985:,1,2"), 987);
    EXPECT_EQ(FolgeSatz("1,234:,1,2"), 1236);
    EXPECT_EQ(FolgeSatz("Analyse-Bereich 5"), 0);
}

} // namespace

} // namespace test_modTrefferanalyse_cases
