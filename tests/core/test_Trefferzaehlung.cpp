#include "TestEnv.h"
#include "TipRows.h"

#include "core/RecordFile.h"
#include "core/modTrefferzaehlung.h"

#include <array>
#include <set>

namespace test_Trefferzaehlung_cases {
namespace {

using namespace modTrefferzaehlung;

Zahlenmenge Menge(std::initializer_list<int> z)
{
    Zahlenmenge m = 0;
    for (int v : z)
        m |= Zahlenmenge{1} << v;
    return m;
}

// The plain count: each of the row's five numbers that the draw holds is a hit.
Treffer Naiv(const std::vector<Zahlenmenge>& draws, int von, int bis, const uint8_t z[5])
{
    Treffer t{};
    for (int d = von; d <= bis; ++d) {
        int h = 0;
        for (int i = 0; i < 5; ++i)
            if (z[i] >= 1 && z[i] <= 50 && (draws[static_cast<size_t>(d - 1)] >> z[i] & 1))
                ++h;
        ++t[static_cast<size_t>(h)];
    }
    return t;
}

// A fixed pseudo-random sequence, so every run compares the same sets.
struct Lcg {
    uint32_t s = 12345;
    int Next(int n)
    {
        s = s * 1103515245u + 12345u;
        return static_cast<int>((s >> 16) % static_cast<uint32_t>(n));
    }
    std::array<uint8_t, 5> Five()
    {
        std::set<int> z;
        while (z.size() < 5)
            z.insert(1 + Next(50));
        std::array<uint8_t, 5> a{};
        int i = 0;
        for (int v : z)
            a[static_cast<size_t>(i++)] = static_cast<uint8_t>(v);
        return a;
    }
};

TEST(Trefferzaehlung, OneRowAgainstTwoDraws)
{
    const std::vector<Zahlenmenge> draws = {Menge({1, 2, 3, 4, 5}), Menge({6, 7, 8, 9, 10})};
    const uint8_t row[5] = {1, 2, 3, 4, 5};
    const Treffer t = Teilmengenzaehler(draws).Zaehle(row);
    EXPECT_EQ(t, (Treffer{1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Teilmengenzaehler(draws, 2, 2).Zaehle(row), (Treffer{1, 0, 0, 0, 0, 0}));
}

// Every hit class of many rows against a history, for the whole history and
// for periods, equals the plain count; every row's counts add up to the
// period's draws. Rows in any order, near neighbours of draws and draws that
// repeat give all six classes.
TEST(Trefferzaehlung, EqualsThePlainCountForEveryClassAndPeriod)
{
    Lcg rnd;
    std::vector<Zahlenmenge> draws;
    std::vector<std::array<uint8_t, 5>> drawn;
    for (int d = 0; d < 300; ++d) {
        auto a = d % 50 == 49 ? drawn[static_cast<size_t>(d / 2)] : rnd.Five();
        drawn.push_back(a);
        draws.push_back(Menge({a[0], a[1], a[2], a[3], a[4]}));
    }
    std::vector<std::array<uint8_t, 5>> rows;
    for (int r = 0; r < 400; ++r) {
        auto a = rnd.Five();
        if (r % 3 == 0) {
            // share 1..5 numbers with a draw
            const auto& d = drawn[static_cast<size_t>(rnd.Next(300))];
            const int keep = 1 + r % 5;
            for (int i = 0; i < keep; ++i)
                a[static_cast<size_t>(i)] = d[static_cast<size_t>(i)];
            if (std::set<uint8_t>(a.begin(), a.end()).size() < 5)
                a = d;
        }
        std::swap(a[0], a[4]);   // stored order need not be ascending
        rows.push_back(a);
    }
    const std::vector<std::pair<int, int>> periods = {{1, 300}, {1, 1}, {120, 180}, {300, 300}, {5, 4}, {0, 400}};
    std::array<int, 6> seen{};
    for (auto [von, bis] : periods) {
        SCOPED_TRACE(std::to_string(von) + ".." + std::to_string(bis));
        const Teilmengenzaehler z(draws, von, bis);
        const int a = std::max(von, 1), b = std::min(bis, 300);
        EXPECT_EQ(z.Ziehungen(), std::max(0, b - a + 1));
        for (const auto& row : rows) {
            const Treffer t = z.Zaehle(row.data());
            ASSERT_EQ(t, Naiv(draws, a, b, row.data()));
            int sum = 0;
            for (int c = 0; c <= 5; ++c) {
                sum += t[static_cast<size_t>(c)];
                seen[static_cast<size_t>(c)] += t[static_cast<size_t>(c)];
            }
            EXPECT_EQ(sum, z.Ziehungen());
        }
    }
    for (int c = 0; c <= 5; ++c)
        EXPECT_GT(seen[static_cast<size_t>(c)], 0) << "class " << c << " never met";
}

// Rows and draws that are no proper set of five: a row counts each of its
// numbers that a draw holds, as often as the row holds it; a draw counts as
// the set of its valid numbers.
TEST(Trefferzaehlung, MalformedRowsAndDraws)
{
    const std::vector<Zahlenmenge> draws = {Menge({1, 2, 3, 4, 5}), Menge({1, 2, 3}), Menge({7, 8, 9, 10, 11})};
    struct Case {
        std::array<uint8_t, 5> row;
        Treffer expected;
    };
    const std::vector<Case> cases = {
        {{1, 1, 2, 3, 4}, {1, 0, 0, 0, 1, 1}},   // 1 twice: 5 hits in draw 1, 4 in draw 2
        {{0, 1, 2, 60, 9}, {0, 1, 2, 0, 0, 0}},  // 0 and 60 never hit
        {{1, 2, 3, 4, 5}, {1, 0, 0, 1, 0, 1}},
        {{3, 4, 5, 6, 7}, {0, 2, 0, 1, 0, 0}},
    };
    const Teilmengenzaehler z(draws);
    for (const auto& c : cases)
        EXPECT_EQ(z.Zaehle(c.row.data()), c.expected) << int(c.row[0]) << " " << int(c.row[1]);
}

TEST(Trefferzaehlung, RanksAreDenseAndDistinctPerSize)
{
    const uint8_t lo[5] = {1, 2, 3, 4, 5}, hi[5] = {46, 47, 48, 49, 50};
    EXPECT_EQ(Rang(lo, 5), 0u);
    EXPECT_EQ(Rang(hi, 5), 2118759u);
    std::set<uint32_t> ranks;
    for (uint8_t a = 1; a <= 50; ++a)
        for (uint8_t b = a + 1; b <= 50; ++b) {
            const uint8_t p[2] = {a, b};
            ranks.insert(Rang(p, 2));
        }
    EXPECT_EQ(ranks.size(), 1225u);
    EXPECT_EQ(*ranks.rbegin(), 1224u);
}

class TrefferListe : public testenv::ProgramFolderTest {};

TEST_F(TrefferListe, DrawFileAndListStreamedWithStop)
{
    std::vector<ZiehungSatz> recs(3);
    const uint8_t z[3][5] = {{5, 4, 3, 2, 1}, {6, 7, 8, 9, 10}, {1, 2, 3, 70, 3}};
    for (int d = 0; d < 3; ++d)
        std::copy(z[d], z[d] + 5, recs[static_cast<size_t>(d)].Zahlen);
    const std::string zf = tmp("draws.dat");
    {
        RecordFile<ZiehungSatz> f(zf);
        f.WriteBlock(1, recs.data(), 3);
    }
    std::string error;
    auto draws = LadeZiehungen(zf, &error);
    ASSERT_TRUE(draws) << error;
    EXPECT_EQ(*draws, (std::vector<Zahlenmenge>{Menge({1, 2, 3, 4, 5}), Menge({6, 7, 8, 9, 10}), Menge({1, 2, 3})}));
    EXPECT_TRUE(LadeZiehungen(tmp("none.dat"))->empty());

    std::vector<TippSatz> rows;
    for (int r = 0; r < 25; ++r)
        rows.push_back(testenv::Row({1, 2, 3, 4, 5 + r}));
    const std::string list = tmp("list.qxt");
    testenv::WriteRows(list, rows);
    const Teilmengenzaehler tz(*draws);
    Treffertabelle t;
    ASSERT_TRUE(AnalyseListe(list, tz, t));
    ASSERT_EQ(t.rows.size(), 25u);
    EXPECT_EQ(t.rows[0], (Treffer{1, 0, 0, 1, 0, 1}));
    EXPECT_EQ(t.rows[1], (Treffer{0, 1, 0, 1, 1, 0}));   // 1 2 3 4 6

    std::vector<int32_t> steps;
    ASSERT_TRUE(AnalyseListe(list, tz, t, 10, [&](int32_t r) {
        steps.push_back(r);
        return r < 20;
    }));
    EXPECT_EQ(steps, (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(t.rows.size(), 19u);

    EXPECT_FALSE(AnalyseListe(tmp("missing.qxt"), tz, t, 0, {}, &error));
    EXPECT_NE(error.find("missing.qxt"), std::string::npos);
}

} // namespace

} // namespace test_Trefferzaehlung_cases
