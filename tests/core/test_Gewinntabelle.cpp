#include "TestEnv.h"

#include "core/Gewinntabelle.h"

#include <array>
#include <bit>
#include <vector>

namespace test_Gewinntabelle_cases {
namespace {

using namespace modTrefferzaehlung;

struct Lcg {
    uint64_t s = 4711;
    int64_t Next(int64_t n)
    {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int64_t>((s >> 33) % static_cast<uint64_t>(n));
    }
};

// Draws with quotas up to a billion euros per code: a sum in doubles would
// lose cents here, in integers nothing may be lost. Some draws hold fewer
// than five numbers or Euro numbers (a repeated number in the record). With
// `ohneJede` k, every k-th draw had no 2+0 class (it pays nothing there).
std::vector<GewinnZiehung> Ziehungen(int n, Lcg& r, int64_t hoechstens = 100'000'000'000LL, int ohneJede = 0)
{
    std::vector<GewinnZiehung> out(static_cast<size_t>(n));
    for (GewinnZiehung& d : out) {
        d.zweiNull = ohneJede == 0 || r.Next(ohneJede) != 0;
        const int zahlen = r.Next(10) == 0 ? 4 : 5;
        while (std::popcount(d.haupt) < zahlen)
            d.haupt |= Zahlenmenge{1} << (1 + r.Next(50));
        const int euro = r.Next(20) == 0 ? 1 : 2;
        while (std::popcount(static_cast<unsigned>(d.euro)) < euro)
            d.euro = static_cast<uint16_t>(d.euro | (1u << (1 + r.Next(12))));
        for (int64_t& c : d.cent)
            c = r.Next(hoechstens) + 1;
        if (!d.zweiNull)
            d.cent[2 * 3 + 0] = 0;
    }
    return out;
}

// The oracle: every draw looked at, the row counted through its number table.
Codezaehlung Direkt(const std::vector<GewinnZiehung>& draws, const uint8_t zahlen[5], const uint8_t euro[2])
{
    Codezaehlung c;
    for (const GewinnZiehung& d : draws) {
        const int h = Haupttreffer(zahlen, d.haupt), e = Eurotreffer(euro, d.euro);
        const auto code = static_cast<size_t>(h * 3 + e);
        if ((h >= 2 || code == 5) && (code != 2 * 3 + 0 || d.zweiNull)) {
            ++c.anzahl[code];
            c.cent[code] += d.cent[code];
        }
    }
    return c;
}

TEST(Gewinntabelle, EqualsEveryDrawCount)
{
    // few draws, many draws (most subsets of three then in some draw); sums
    // too large for the narrow cells, ordinary quotas, and more draws than
    // a narrow count holds; EuroMillions draws before 2+0 among them
    struct Fall {
        int n;
        int64_t hoechstens;  // the largest quota in cents
        int ohneJede = 0;    // every k-th draw without 2+0
    };
    const Fall faelle[] = {
        {101, 100'000'000'000LL}, {2000, 100'000'000'000LL}, {101, 2'500'000}, {2000, 2'500'000}, {7000, 1'000},
        {101, 100'000'000'000LL, 2}, {2000, 2'500'000, 3},
    };
    for (const auto& [n, hoechstens, ohneJede] : faelle) {
        Lcg r;
        const auto draws = Ziehungen(n, r, hoechstens, ohneJede);
        const Gewinntabelle t(draws);
        // random rows, rows near a draw (three, four or all five of its
        // numbers), each with every kind of Euro numbers
        const std::array<std::array<uint8_t, 2>, 6> euros = {
            {{0, 0}, {5, 0}, {0, 12}, {3, 9}, {9, 3}, {13, 7}}};
        int gezaehlt = 0;
        for (int i = 0; i < 3000; ++i) {
            uint8_t z[5];
            const GewinnZiehung& nah = draws[static_cast<size_t>(r.Next(n))];
            int k = 0;
            if (i % 2)
                for (Zahlenmenge m = nah.haupt; m && k < 3 + i % 3; m &= m - 1)
                    z[k++] = static_cast<uint8_t>(std::countr_zero(m));
            Zahlenmenge schon = 0;
            for (int j = 0; j < k; ++j)
                schon |= Zahlenmenge{1} << z[j];
            while (k < 5) {
                const auto v = static_cast<uint8_t>(1 + r.Next(50));
                if (!((schon >> v) & 1)) {
                    schon |= Zahlenmenge{1} << v;
                    z[k++] = v;
                }
            }
            std::swap(z[0], z[4]);  // any order
            for (const auto& e : euros) {
                Codezaehlung c;
                ASSERT_TRUE(t.Zaehle(z, e.data(), c));
                const Codezaehlung want = Direkt(draws, z, e.data());
                ASSERT_EQ(c.anzahl, want.anzahl) << "row " << i << " of " << n << " up to " << hoechstens;
                ASSERT_EQ(c.cent, want.cent) << "row " << i << " of " << n << " up to " << hoechstens;
                gezaehlt += want.anzahl[3 * 3] + want.anzahl[4 * 3] + want.anzahl[5 * 3];
            }
        }
        EXPECT_GT(gezaehlt, 0);  // the rows near draws reached the lists
    }
}

TEST(Gewinntabelle, SumsAtTheBoundOfTheNarrowCells)
{
    // Every draw holds 1..5, so the row 1 2 3 4 5 adds ten cells that each
    // hold every draw: with a quota of a tenth of 2^48 cents spread over
    // the draws the narrow cells just hold the sums, one cent more and the
    // table must take the wide ones. Both count exactly.
    constexpr int n = 300;
    constexpr int64_t kGrenze = ((int64_t{1} << 48) - 1) / 10 / n;
    for (const int64_t quote : {kGrenze, kGrenze + 1}) {
        std::vector<GewinnZiehung> draws(n);
        for (size_t d = 0; d < draws.size(); ++d) {
            draws[d].haupt = 0b111110;
            draws[d].euro = static_cast<uint16_t>((1u << (1 + d % 12)) | (1u << (1 + (d / 12) % 12)));
            draws[d].cent.fill(quote);
        }
        const Gewinntabelle t(draws);
        const uint8_t zeilen[][5] = {{1, 2, 3, 4, 5}, {5, 4, 3, 2, 9}, {1, 2, 7, 8, 9}, {1, 6, 7, 8, 9}};
        const uint8_t euros[][2] = {{0, 0}, {1, 0}, {1, 2}, {1, 12}};
        for (const auto& z : zeilen)
            for (const auto& e : euros) {
                Codezaehlung c;
                ASSERT_TRUE(t.Zaehle(z, e, c));
                const Codezaehlung want = Direkt(draws, z, e);
                EXPECT_EQ(c.anzahl, want.anzahl) << int(z[0]) << int(z[1]) << int(z[4]) << " " << quote;
                EXPECT_EQ(c.cent, want.cent) << int(z[0]) << int(z[1]) << int(z[4]) << " " << quote;
            }
    }
}

TEST(Gewinntabelle, RefusesRowsItCannotCount)
{
    Lcg r;
    const Gewinntabelle t(Ziehungen(50, r));
    struct Case {
        std::array<uint8_t, 5> zahlen;
        std::array<uint8_t, 2> euro;
        bool gezaehlt;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 50}, {1, 2}, true},
        {{0, 11, 17, 23, 29}, {1, 8}, false},   // an empty number
        {{3, 3, 28, 34, 49}, {0, 0}, false},    // a number twice
        {{1, 2, 3, 4, 51}, {0, 0}, false},      // above 50
        {{1, 2, 3, 4, 5}, {6, 6}, false},       // one Euro number twice
        {{1, 2, 3, 4, 5}, {0, 200}, true},      // an Euro number above 12 hits nothing
    };
    for (const Case& c : cases) {
        Codezaehlung z;
        z.anzahl[0] = 99;
        EXPECT_EQ(t.Zaehle(c.zahlen.data(), c.euro.data(), z), c.gezaehlt) << int(c.zahlen[0]) << int(c.zahlen[1]);
        if (!c.gezaehlt) {
            EXPECT_EQ(z.anzahl[0], 99);  // left untouched
        }
    }
}

TEST(Gewinntabelle, TablesOneAfterAnother)
{
    // a table built in the room of an earlier one starts from zero
    Lcg r;
    const auto erste = Ziehungen(300, r);
    const auto zweite = Ziehungen(7, r);
    // the numbers of a draw of the second: it wins something there
    uint8_t z[5] = {1, 2, 3, 4, 5};
    Zahlenmenge m = zweite[0].haupt;
    for (int k = 0; k < 5 && m; ++k, m &= m - 1)
        z[k] = static_cast<uint8_t>(std::countr_zero(m));
    const uint8_t e[2] = {2, 7};
    { const Gewinntabelle t(erste); }
    {
        const Gewinntabelle a(zweite), b(zweite);
        Codezaehlung ca, cb;
        ASSERT_TRUE(a.Zaehle(z, e, ca));
        ASSERT_TRUE(b.Zaehle(z, e, cb));
        const Codezaehlung want = Direkt(zweite, z, e);
        EXPECT_NE(want.cent, Codezaehlung{}.cent);
        EXPECT_EQ(ca.cent, want.cent);
        EXPECT_EQ(cb.cent, want.cent);
    }
}

} // namespace
} // namespace test_Gewinntabelle_cases
