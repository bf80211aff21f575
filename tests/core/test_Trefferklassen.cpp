/*
 * Checks the counting of hits per prize class, where a row of five main and two Euro numbers is
 * compared with all draws and the result is a histogram. Expected codes worked out by hand pin
 * down the rules on a single draw, and the remaining tests hold the table-based Zaehle against
 * ZaehleDirekt, which serves as the reference. Draws are bit sets built by Draw or by the loops,
 * and the tables are built once from them in the constructor of Trefferklassen. Random input comes
 * from a generator with a fixed seed, so a failure can be repeated exactly.
 */
#include "TestEnv.h"

#include "core/Trefferklassen.h"

#include <array>
#include <bit>

namespace test_Trefferklassen_cases {
namespace {

using namespace modTrefferzaehlung;

// Number v becomes bit v, so Draw({1, 2, 3, 4, 5}, 6, 7) gives haupt 62 and euro 192. A Euro
// number of 0 is left out, and two equal ones fall together into one bit. Fewer than five main
// numbers are accepted and make a short draw.
EuroZiehung Draw(std::initializer_list<int> z, int e1, int e2)
{
    EuroZiehung d;
    for (int v : z)
        d.haupt |= Zahlenmenge{1} << v;
    for (int e : {e1, e2})
        if (e > 0)
            d.euro = static_cast<uint16_t>(d.euro | (1u << e));
    return d;
}

// A linear congruential generator whose 32-bit state wraps around by the rules of unsigned
// arithmetic, which keeps the sequence the same on every platform.
struct Lcg {
    uint32_t s = 777;
    int Next(int n)
    {
        // The low bits of such a generator repeat after short periods, so the upper 16 are used.
        // The result lies in 0..n-1; n must be positive, as 0 would divide by zero.
        s = s * 1103515245u + 12345u;
        return static_cast<int>((s >> 16) % static_cast<uint32_t>(n));
    }
};

// A class code is ten times the Euro hits plus the main hits: 3+2 is 23 and 4+0 is 4. Hits are
// counted for each place in the row, so {1, 1, 2, 2, 3} scores five main hits against 1..5.
TEST(Trefferklassen, HandPickedCodes)
{
    const Trefferklassen t({Draw({1, 2, 3, 4, 5}, 6, 7)});
    struct Case {
        std::array<uint8_t, 5> haupt;
        std::array<uint8_t, 2> euro;
        int minHaupt;
        int code;  // -1: not counted
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, {6, 7}, 1, 25},    // 5+2
        {{5, 4, 3, 2, 1}, {7, 6}, 1, 25},    // order does not matter
        {{1, 2, 3, 10, 11}, {6, 7}, 1, 23},  // 3+2
        {{1, 2, 3, 4, 11}, {8, 9}, 1, 4},    // 4+0
        {{1, 2, 20, 21, 22}, {6, 7}, 3, -1}, // 2+2 below "Treffer ab" 3
        {{1, 2, 20, 21, 22}, {6, 7}, 1, 22},
        {{10, 20, 30, 40, 50}, {6, 7}, 0, 20}, // 0+2 counted only from 0
        {{10, 20, 30, 40, 50}, {6, 7}, 1, -1},
        {{1, 2, 3, 4, 5}, {0, 6}, 1, 15},    // Euro 0 hits nothing
        {{1, 2, 3, 4, 5}, {6, 6}, 1, 25},    // a repeated Euro number hits twice
        {{1, 1, 2, 2, 3}, {6, 99}, 1, 15},   // repeated main numbers, Euro out of range
        {{0, 51, 1, 2, 200}, {0, 0}, 1, 2},  // numbers outside 1..50 hit nothing
    };
    for (const Case& c : cases) {
        Klassenhistogramm h{};
        t.Zaehle(c.haupt.data(), c.euro.data(), c.minHaupt, h);
        Klassenhistogramm want{};
        // The whole histogram is compared, so a count that lands in a second class fails too. For
        // -1 it stays all zero.
        if (c.code >= 0)
            want[static_cast<size_t>(c.code)] = 1;
        EXPECT_EQ(h, want) << int(c.haupt[0]) << " " << int(c.haupt[3]) << " min " << c.minHaupt;
    }
}

// The table count against the row-by-draw count: random draws with Euro
// numbers 0..12 (some equal, some missing), random rows of every kind, every
// "Treffer ab".
TEST(Trefferklassen, EqualsTheDirectCount)
{
    Lcg g;
    for (int nDraws : {0, 1, 7, 300, 1500}) {
        std::vector<EuroZiehung> draws;
        for (int d = 0; d < nDraws; ++d) {
            EuroZiehung z;
            int n = 0;
            // Draws again until five different bits are set; a number already present does not
            // count.
            while (n < 5) {
                const int v = 1 + g.Next(50);
                if (!(z.haupt >> v & 1)) {
                    z.haupt |= Zahlenmenge{1} << v;
                    ++n;
                }
            }
            // Clears the lowest number of draws 7, 57, 107 and so on, leaving four. countr_zero
            // gives that number's bit, which exists because five have just been set.
            if (d % 50 == 7)
                z.haupt &= ~(Zahlenmenge{1} << std::countr_zero(z.haupt));  // a short draw
            for (int e = 0; e < 2; ++e) {
                const int v = g.Next(13);
                if (v > 0)
                    z.euro = static_cast<uint16_t>(z.euro | (1u << v));
            }
            draws.push_back(z);
        }
        // rows that share many numbers with a draw reach the 4- and 5-lists
        const Trefferklassen t(draws);
        ASSERT_EQ(t.Ziehungen(), nDraws);
        std::vector<TippSatz> rows;
        for (int r = 0; r < 3000; ++r) {
            uint8_t haupt[5], euro[2];
            // The test for nDraws comes first, as without draws there is none to pick and Next(0)
            // would divide by zero.
            const bool nahe = nDraws > 0 && r % 3 == 0;
            // The conditional yields a temporary copy whose life the reference extends, so `src`
            // stays valid in both cases.
            const EuroZiehung& src = nahe ? draws[static_cast<size_t>(g.Next(nDraws))] : EuroZiehung{};
            int n = 0;
            // Each number of the chosen draw is kept with a chance of four in five, and the loop
            // below fills the free places at random.
            for (int v = 1; v <= 50 && nahe && n < 5; ++v)
                if ((src.haupt >> v & 1) && g.Next(5) > 0)
                    haupt[n++] = static_cast<uint8_t>(v);
            while (n < 5) {
                const int v = r % 97 == 5 ? g.Next(53) : 1 + g.Next(50);  // now and then 0, 51, 52 or repeats
                bool dup = false;
                // Repeats are let through in the rows with r % 97 == 5, the same ones that may
                // hold 0, 51 or 52.
                for (int i = 0; i < n; ++i)
                    dup = dup || (haupt[i] == v && r % 97 != 5);
                if (!dup)
                    haupt[n++] = static_cast<uint8_t>(v);
            }
            // Shuffles the row, since numbers taken from a draw arrive in ascending order and the
            // count must not depend on that.
            for (int i = 4; i > 0; --i)
                std::swap(haupt[i], haupt[g.Next(i + 1)]);
            // Ranges over 0..13, so it includes 0 and 13, which no draw here contains.
            euro[0] = static_cast<uint8_t>(g.Next(14));
            euro[1] = static_cast<uint8_t>(r % 11 == 0 ? euro[0] : g.Next(14));
            const int minHaupt = g.Next(6);
            Klassenhistogramm fast{}, direct{};
            t.Zaehle(haupt, euro, minHaupt, fast);
            t.ZaehleDirekt(haupt, euro, minHaupt, direct);
            ASSERT_EQ(fast, direct) << "draws " << nDraws << " row " << r;
            TippSatz row;
            std::copy(haupt, haupt + 5, row.Zahlen);
            std::copy(euro, euro + 2, row.Eurozahlen);
            rows.push_back(row);
        }
        // whole blocks at once, gathered in two parts and added up
        for (int minHaupt = 0; minHaupt <= 5; ++minHaupt) {
            Klassenhistogramm direct{}, block{};
            for (const TippSatz& row : rows)
                t.ZaehleDirekt(row.Zahlen, row.Eurozahlen, minHaupt, direct);
            // Both parts must be gathered with the same minHaupt that Ausgeben gets. The 3000 rows
            // are split unevenly, 1000 and 2000, and Dazu adds the second sums to the first before
            // they are turned into a histogram.
            Trefferklassen::Summen vorn, hinten;
            t.Sammle(rows.data(), 1000, minHaupt, vorn);
            t.Sammle(rows.data() + 1000, static_cast<int64_t>(rows.size()) - 1000, minHaupt, hinten);
            vorn.Dazu(hinten);
            Trefferklassen::Ausgeben(vorn, minHaupt, block);
            ASSERT_EQ(block, direct) << "draws " << nDraws << " from " << minHaupt << " main hits";
        }
    }
}

// Pseudo draws repeat: a few draws, each many times with its Euro numbers
// varied, make lists of subsets of four and five longer than 131,072 draws,
// most with Euro number 7 (a row's 7 held twice hits twice).
TEST(Trefferklassen, RepeatedDrawsEqualTheDirectCount)
{
    Lcg g;
    const EuroZiehung basis[] = {Draw({1, 2, 3, 4, 5}, 0, 0), Draw({1, 2, 3, 4, 6}, 0, 0),
                                 Draw({10, 20, 30, 40, 50}, 0, 0), Draw({1, 2, 3, 4}, 0, 0)};
    std::vector<EuroZiehung> draws;
    for (int d = 0; d < 140001; ++d) {
        // The first 136000 draws share one set of main numbers, which takes its lists past
        // 131,072; the last 4001 go in turn to the other three sets.
        EuroZiehung z = basis[d < 136000 ? 0 : 1 + d % 3];
        if (d % 10 != 0)
            z.euro = 1u << 7;
        for (int e = 0; e < 2; ++e)
            if (const int v = g.Next(13); v > 0)
                z.euro = static_cast<uint16_t>(z.euro | (1u << v));
        draws.push_back(z);
    }
    const Trefferklassen t(draws);
    struct Case {
        std::array<uint8_t, 5> haupt;
        std::array<uint8_t, 2> euro;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, {3, 7}}, {{5, 4, 3, 2, 1}, {7, 7}}, {{1, 2, 3, 4, 6}, {12, 0}},
        {{1, 2, 3, 4, 9}, {0, 1}}, {{1, 2, 3, 9, 8}, {2, 11}}, {{10, 20, 30, 40, 50}, {0, 0}},
        {{1, 2, 3, 4, 4}, {5, 6}}, {{0, 2, 3, 4, 5}, {1, 2}},
    };
    // Takes 0, 2 and 4 as the lowest count of main hits.
    for (int minHaupt = 0; minHaupt <= 5; minHaupt += 2)
        for (const Case& c : cases) {
            Klassenhistogramm fast{}, direct{};
            t.Zaehle(c.haupt.data(), c.euro.data(), minHaupt, fast);
            t.ZaehleDirekt(c.haupt.data(), c.euro.data(), minHaupt, direct);
            EXPECT_EQ(fast, direct) << int(c.haupt[4]) << " " << int(c.euro[0]) << " from " << minHaupt;
        }
}

// Counts of up to 65,535 draws are read from 16-bit tables, more from the
// full ones; draws with three Euro numbers are added to each of their groups.
TEST(Trefferklassen, ShortTablesAtTheirLimitAndThreeEuroNumbers)
{
    Lcg g;
    auto gleiche = [](int n) { return std::vector<EuroZiehung>(static_cast<size_t>(n), Draw({1, 2, 3, 4, 5}, 6, 7)); };
    std::vector<EuroZiehung> dreiEuro;
    for (int d = 0; d < 400; ++d) {
        // The two Euro numbers step at different speeds: d = 1 gives 2 and 6, d = 2 gives 3 and
        // 11. They coincide when d is divisible by 3, as d = 3 gives 4 twice, which leaves a draw
        // with one.
        EuroZiehung z = Draw({1 + d % 7, 10 + d % 5, 20 + d % 11, 30 + d % 3, 40 + d % 9}, 1 + d % 12, 1 + d * 5 % 12);
        if (d % 3 == 1)  // two different numbers and a third, or the same again
            z.euro = static_cast<uint16_t>(z.euro | 1u << (1 + g.Next(12)));
        dreiEuro.push_back(z);
    }
    struct Satz {
        const char* name;
        std::vector<EuroZiehung> draws;
    };
    // 65,535 is the largest value 16 bits can hold. With all draws equal, a full hit counts every
    // one of them, so the second set would wrap to 0 if it were still read from the short tables.
    const Satz saetze[] = {{"65,535 equal draws", gleiche(65535)},
                           {"65,536 equal draws", gleiche(65536)},
                           {"three Euro numbers", dreiEuro}};
    struct Case {
        std::array<uint8_t, 5> haupt;
        std::array<uint8_t, 2> euro;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, {6, 7}},      {{1, 2, 3, 10, 11}, {6, 6}},   {{1, 2, 20, 21, 22}, {7, 0}},
        {{1, 30, 31, 32, 33}, {7, 6}},  {{1, 2, 3, 4, 9}, {8, 9}},     {{1, 10, 20, 30, 40}, {1, 5}},
        {{2, 11, 22, 31, 41}, {12, 12}}, {{3, 12, 23, 32, 42}, {0, 3}}, {{1, 10, 20, 44, 45}, {13, 4}},
    };
    for (const Satz& satz : saetze) {
        // Builds the tables anew for each set, as their form depends on the number of draws.
        const Trefferklassen t(satz.draws);
        for (int minHaupt : {0, 2})
            for (const Case& c : cases) {
                Klassenhistogramm fast{}, direct{};
                t.Zaehle(c.haupt.data(), c.euro.data(), minHaupt, fast);
                t.ZaehleDirekt(c.haupt.data(), c.euro.data(), minHaupt, direct);
                EXPECT_EQ(fast, direct) << satz.name << ": " << int(c.haupt[1]) << " " << int(c.haupt[4]) << " / "
                                        << int(c.euro[0]) << " " << int(c.euro[1]) << " from " << minHaupt;
            }
    }
}

} // namespace

} // namespace test_Trefferklassen_cases
