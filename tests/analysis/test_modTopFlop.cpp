/*
 * Checks the count of numbers per draw position and the report made from it. Zaehle counts a
 * period of draws, Renner and Penner pick the hot and the cold numbers of one position from that
 * count, and Bericht sets both out as text with CRLF line ends. The first test builds the expected
 * report with small helpers and compares it as a whole.
 */
#include "analysis/modTopFlop.h"

#include <gtest/gtest.h>

namespace test_modTopFlop_cases {
namespace {

// Keeps the given order, since the position matters to the count. Values are not checked, which
// lets a test pass 0 or 51.
ZiehungSatz draw(std::initializer_list<int> numbers)
{
    ZiehungSatz z;
    int i = 0;
    for (int n : numbers)
        z.Zahlen[i++] = static_cast<uint8_t>(n);
    return z;
}

// Takes a string because one of the characters used is longer than a byte in UTF-8; the rule has
// 80 characters, not 80 bytes.
std::string rule(const char* ch)
{
    std::string r;
    for (int i = 0; i < 80; ++i)
        r += ch;
    return r + "\r\n";
}

std::string allNumbersFrom(int first)
{
    std::string s;
    for (int n = first; n <= 50; ++n)
        s += (n < 10 ? "0" : "") + std::to_string(n) + " ";
    return s;
}

TEST(TopFlop, OneDrawGivesItsNumbersAsHotAndTheRestAsCold)
{
    const std::vector<ZiehungSatz> draws = {draw({1, 2, 3, 4, 5}), draw({21, 7, 33, 44, 3}), draw({9, 9, 9, 9, 9})};
    // The period 2 to 2 takes in just the second draw, so the 9s of the third must not turn up as
    // hot.
    const auto z = modTopFlop::Zaehle(draws, 2, 2);
    const std::string report = modTopFlop::Bericht(z, "F.01/2024", "F.01/2024", 1, "21.06.2024");

    std::string cold[6];
    for (int p = 1; p <= 5; ++p) {
        const int drawn = std::vector<int>{0, 21, 7, 33, 44, 3}[static_cast<size_t>(p)];
        for (int n = 1; n <= 50; ++n)
            if (n != drawn)
                cold[p] += (n < 10 ? "0" : "") + std::to_string(n) + " ";
    }
    auto line = [](const std::string& s) { return s + "\r\n"; };
    auto trimmed = [](std::string s) { return s.substr(0, s.find_last_not_of(' ') + 1); };
    std::string u = allNumbersFrom(1);   // every number is cold at some position
    std::string want = line("Analysebereich: F.01/2024 bis F.01/2024 = 1 Ziehungen") + line("") + rule("_") +
                       line("RENNER sind die meistgezogenen Zahlen an Ziehungsposition         bis 21.06.2024") +
                       rule("¯") + line("Zhg-Pos 1:  21") + line("Zhg-Pos 2:  07") + line("Zhg-Pos 3:  33") +
                       line("Zhg-Pos 4:  44") + line("Zhg-Pos 5:  03") + rule("_") + line("Renner(5)  03 07 21 33 44") +
                       rule("¯") + rule("=") + rule("_") +
                       line("PENNER die längsten Ausbleiber an Ziehungsposition                bis 21.06.2024") +
                       rule("¯");
    for (int p = 1; p <= 5; ++p)
        want += line(trimmed("Zhg-Pos " + std::to_string(p) + ":  " + cold[p]));
    // With three characters a number, 01 to 23 fill 69, and the cut at 68 drops the last blank.
    // The next line starts with 24, indented by the 12 characters of the heading.
    want += rule("_") + line("Penner(50)  " + u.substr(0, 68)) + line(std::string(12, ' ') + trimmed(u.substr(69))) +
            rule("¯");
    EXPECT_EQ(report, want);
}

TEST(TopFlop, TiesAreAllHotAndAFullyDrawnPositionHasNoColdNumbers)
{
    std::vector<ZiehungSatz> draws;
    // Position 1 gets 1 to 50 once each, position 2 the same shifted by one, and the others 50
    // each time.
    for (int n = 1; n <= 50; ++n)
        draws.push_back(draw({n, n == 50 ? 1 : n + 1, 50, 50, 50}));
    draws.push_back(draw({7, 0, 51, 50, 50}));   // numbers outside 1..50 are not counted
    const auto z = modTopFlop::Zaehle(draws, 1, static_cast<int>(draws.size()));

    EXPECT_EQ(modTopFlop::Renner(z, 1), std::vector<int>{7});   // 7 twice, every other number once
    EXPECT_EQ(modTopFlop::Renner(z, 2).size(), 50u);              // 50 numbers tied at one
    EXPECT_EQ(modTopFlop::Renner(z, 3), std::vector<int>{50});
    EXPECT_TRUE(modTopFlop::Penner(z, 1).empty());
    EXPECT_EQ(modTopFlop::Penner(z, 3).size(), 49u);

    const std::string report = modTopFlop::Bericht(z, "a", "b", 51, "21.06.2024");
    EXPECT_NE(report.find("\r\nZhg-Pos 1:\r\nZhg-Pos 2:\r\n"), std::string::npos) << report;
}

TEST(TopFlop, AReversedOrEmptyPeriodCountsNothing)
{
    const std::vector<ZiehungSatz> draws = {draw({1, 2, 3, 4, 5}), draw({6, 7, 8, 9, 10})};
    // 3 to 9 starts after the last of the two draws. With all counts at zero the 50 numbers tie,
    // so each is both hot and cold.
    for (auto [von, bis] : {std::pair{2, 1}, std::pair{3, 9}}) {
        const auto z = modTopFlop::Zaehle(draws, von, bis);
        EXPECT_EQ(modTopFlop::Penner(z, 1).size(), 50u) << von;
        EXPECT_EQ(modTopFlop::Renner(z, 1).size(), 50u) << von;
    }
    EXPECT_EQ(modTopFlop::Dateiname("21.06.2024"), "Renner_Penner_21.06.2024.txt");
}

} // namespace

} // namespace test_modTopFlop_cases
