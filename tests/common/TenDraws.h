/*
 * Supplies a fixed input for the gap analysis and the line of text expected for each number, so
 * that the two can be compared. The draws run from oldest to newest, while a line reads back from
 * the newest. The expected lines are literals, not computed from the draws, so a changed draw
 * means working out its numbers' lines again.
 */
#pragma once
// Ten made-up draws and what the gap analysis writes for them, worked out
// by hand. Number 1 comes in draws 3, 4, 9 and 10, 17 in three successive
// draws, 39..49 never; the latest draw is 01 17 24 38 50 with 03 and 09.
#include "core/Records.h"

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace testenv {

// Keeps the numbers in the order given, unsorted, as in {7, 2, 8, 9, 10}; z must fit into Zahlen.
inline ZiehungSatz Draw(const std::string& datum, const std::string& woche, std::initializer_list<int> z, int e1 = 1,
                        int e2 = 2)
{
    ZiehungSatz d;
    d.SetDatum(datum);
    d.SetWoche(woche);
    int i = 0;
    for (int v : z)
        d.Zahlen[i++] = static_cast<uint8_t>(v);
    d.Eurozahlen[0] = static_cast<uint8_t>(e1);
    d.Eurozahlen[1] = static_cast<uint8_t>(e2);
    return d;
}

inline std::vector<ZiehungSatz> TenDraws()
{
    return {Draw("02.04.2021", "13/2021 ", {2, 3, 4, 5, 6}),     Draw("09.04.2021", "14/2021 ", {7, 2, 8, 9, 10}),
            Draw("16.04.2021", "15/2021 ", {1, 7, 11, 12, 13}),  Draw("23.04.2021", "16/2021 ", {14, 1, 2, 15, 16}),
            Draw("30.04.2021", "17/2021 ", {17, 18, 19, 20, 21}), Draw("07.05.2021", "18/2021 ", {22, 17, 23, 24, 25}),
            Draw("14.05.2021", "19/2021 ", {17, 18, 26, 27, 28}), Draw("21.05.2021", "20/2021 ", {29, 30, 31, 32, 33}),
            Draw("28.05.2021", "21/2021 ", {34, 1, 35, 36, 37}),  Draw("04.06.2021", "22/2021 ", {38, 1, 17, 24, 50}, 3, 9)};
}

// Line of HZhgShort.txt for each number of TenDraws.
inline std::string TenDrawsShortLine(int n)
{
    // The numbers drawn more than once. 17 comes in draws 5, 6, 7 and 10: # for the latest draw, 2
    // for draws 8 and 9, 0 twice between neighbours, 4 for the draws before its first.
    static const std::map<int, std::string> drawn = {
        {1, "(01)  #  0  4  0  2 "}, {2, "(02)  6  1  0  1 "},  {7, "(07)  7  0  1 "},
        {17, "(17)  #  2  0  0  4 "}, {18, "(18)  3  1  4 "}, {24, "(24)  #  3  5 "}};
    if (auto it = drawn.find(n); it != drawn.end())
        return it->second;
    const std::string label = std::string("(") + (n < 10 ? "0" : "") + std::to_string(n) + ")";
    auto two = [&](int cur, int first) {
        return label + "  " + std::to_string(cur) + "  " + std::to_string(first) + " ";
    };
    // A number from draw 1 ends in 1, not 0; from draw 2 on the last value is the count of earlier
    // draws.
    if (n >= 3 && n <= 6)
        return two(9, 1);
    if (n >= 8 && n <= 10)
        return two(8, 1);
    if (n >= 11 && n <= 13)
        return two(7, 2);
    if (n >= 14 && n <= 16)
        return two(6, 3);
    if (n >= 19 && n <= 21)
        return two(5, 4);
    if (n == 22 || n == 23 || n == 25)
        return two(4, 5);
    if (n >= 26 && n <= 28)
        return two(3, 6);
    if (n >= 29 && n <= 33)
        return two(2, 7);
    if (n >= 34 && n <= 37)
        return two(1, 8);
    if (n == 38 || n == 50)
        return label + "  #  9 ";
    return label + " 10 ";  // never drawn
}

} // namespace testenv
