// Money is summed in whole cents: every stored or shown sum of quotas (a
// row's winnings per class, a class total, the grand total) is the nearest
// double to the exact amount, checked bit for bit against a 128-bit sum of
// the quotas' cents. Thousands of wins of cent quotas per row are where a
// running double sum drifts off by some ulps and, in the totals, a cent.
#include "EvaluationFiles.h"
#include "MadeUpDraws.h"
#include "RealDraws.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "analysis/modGewinne.h"
#include "analysis/modTrefferbilanz.h"
#include "core/Gewinnklassen.h"

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>

namespace test_GeldSummen_cases {
using testenv::DrawOf;
using testenv::Lcg;
using testenv::Records;
using testenv::ReadFile;
using testenv::Row;
using testenv::WriteFile;
using testenv::WriteRows;

namespace {

// The exact amount of a cent count as the nearest double.
double Euro(__int128 cent)
{
    return static_cast<double>(static_cast<int64_t>(cent)) / 100;
}

class GeldSummen : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        list = tmp("Liste.qxt");
        drawFile = tmp("draws.dat");
        Lcg g{2022};
        // numbers from a small pool, so that rows win in most draws
        for (int d = 0; d < kZiehungen; ++d) {
            ZiehungSatz z = DrawOf({1, 2, 3, 4, 5});
            g.Five(z.Zahlen, 11);
            z.Eurozahlen[0] = static_cast<uint8_t>(1 + g.Next(3));
            do
                z.Eurozahlen[1] = static_cast<uint8_t>(1 + g.Next(3));
            while (z.Eurozahlen[1] == z.Eurozahlen[0]);
            for (int k = 0; k < 13; ++k)
                z.Quote[k] = (1 + g.Next(9999999)) / 100.0;  // cent amounts up to 99,999.99
            draws.push_back(z);
        }
        for (int r = 0; r < kReihen; ++r) {
            TippSatz t = Row({1, 2, 3, 4, 5});
            g.Five(t.Zahlen, 11);
            t.Eurozahlen[0] = 1;
            t.Eurozahlen[1] = static_cast<uint8_t>(2 + g.Next(2));
            rows.push_back(t);
        }
        WriteRows(list, rows);
        WriteFile(drawFile, testenv::RecordBytes(draws));
    }
    // cents per row and class, by comparing the row with each draw
    void Exakt(bool klassen13, std::vector<std::array<__int128, 14>>& proReihe, std::array<__int128, 14>& proKlasse)
    {
        proReihe.assign(rows.size(), {});
        proKlasse = {};
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t d = 0; d < draws.size(); ++d) {
                int h = 0, e = 0;
                for (uint8_t z : rows[r].Zahlen)
                    h += static_cast<int>(std::count(draws[d].Zahlen, draws[d].Zahlen + 5, z));
                for (uint8_t x : rows[r].Eurozahlen)
                    e += static_cast<int>(std::count(draws[d].Eurozahlen, draws[d].Eurozahlen + 2, x));
                int k = Gewinnklassen::KlasseAus(h, e, lotterie::Lotterie::EuroMillions);
                if (k == 13 && !klassen13)
                    k = 0;
                if (!k)
                    continue;
                const __int128 c = std::llround(draws[d].Quote[k - 1] * 100);
                proReihe[r][static_cast<size_t>(k)] += c;
                proReihe[r][0] += c;
                proKlasse[static_cast<size_t>(k)] += c;
                proKlasse[0] += c;
            }
    }
    static constexpr int kZiehungen = 2500, kReihen = 120;
    std::string list, drawFile;
    std::vector<ZiehungSatz> draws;
    std::vector<TippSatz> rows;
};

TEST_F(GeldSummen, WinningsFileAndItsTotalsHoldTheExactAmounts)
{
    std::vector<std::array<__int128, 14>> proReihe;
    std::array<__int128, 14> proKlasse;
    Exakt(true, proReihe, proKlasse);
    // the fault this guards against is there to be had: a running double
    // sum of the same quotas misses some row's exact amount
    bool abweichend = false;
    for (size_t r = 0; r < rows.size() && !abweichend; ++r) {
        double lauf = 0;
        for (const ZiehungSatz& d : draws) {
            int h = 0, e = 0;
            for (uint8_t z : rows[r].Zahlen)
                h += static_cast<int>(std::count(d.Zahlen, d.Zahlen + 5, z));
            for (uint8_t x : rows[r].Eurozahlen)
                e += static_cast<int>(std::count(d.Eurozahlen, d.Eurozahlen + 2, x));
            if (const int k = Gewinnklassen::KlasseAus(h, e, lotterie::Lotterie::EuroMillions))
                lauf += d.Quote[k - 1];
        }
        abweichend = lauf != Euro(proReihe[r][0]);
    }
    ASSERT_TRUE(abweichend);

    const std::string hit = modGewinne::GewinnDateiFuer(list);
    const auto res = modGewinne::ComputeWinnings(list, drawFile, 1, kZiehungen, lotterie::Lotterie::EuroMillions, hit);
    ASSERT_EQ(res.ergebnis, modGewinne::Ergebnis::Fertig) << res.error;
    const auto g = Records<GewinnSatz>(hit);
    ASSERT_EQ(g.size(), rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
        for (int k = 1; k <= 13; ++k)
            ASSERT_EQ(g[r].Gewinn[k - 1], Euro(proReihe[r][static_cast<size_t>(k)])) << r << " class " << k;

    modGewinne::SummenCent summen;
    int32_t n = 0;
    bool stopped = false;
    ASSERT_TRUE(modGewinne::LeseSummen(hit, summen, n, {}, stopped));
    for (size_t k = 0; k < 14; ++k)
        EXPECT_EQ(summen[k], static_cast<int64_t>(proKlasse[k])) << k;
    EXPECT_EQ(modGewinne::CentBetrag(summen[0]), modGewinne::Betrag(Euro(proKlasse[0])));
}

TEST_F(GeldSummen, HitBalanceRowsClassTotalsAndGrandTotalHoldTheExactAmounts)
{
    std::vector<std::array<__int128, 14>> proReihe;
    std::array<__int128, 14> proKlasse;
    Exakt(false, proReihe, proKlasse);
    modTrefferbilanz::Stand s;
    std::vector<BilanzSatz> b;
    std::string error;
    ASSERT_EQ(testenv::RunHitBalance(list, drawFile, 1, kZiehungen, lotterie::Lotterie::Eurojackpot, s, b, &error),
              modTrefferbilanz::Ergebnis::Fertig)
        << error;
    ASSERT_EQ(b.size(), rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
        ASSERT_EQ(b[r].Gewinn, Euro(proReihe[r][0])) << r;
    for (size_t k = 1; k < 14; ++k) {
        EXPECT_EQ(s.RangCent[k], static_cast<int64_t>(proKlasse[k])) << k;
    }
    EXPECT_EQ(s.GesamtCent, static_cast<int64_t>(proKlasse[0]));

    // stakes and result in cents as well: 120 rows, 2,500 draws, 2 euros a row
    modTrefferbilanz::BilanzEingabe in;
    in.listeGeladen = true;
    in.anzahlZiehungen = kZiehungen;
    in.zeilen = in.anzahlTipps = kReihen;
    in.scheinTipps = 1;
    in.gesamtCent = s.GesamtCent;
    modTrefferbilanz::Bilanz bilanz;
    ASSERT_TRUE(modTrefferbilanz::ComputeBalance(in, bilanz));
    EXPECT_EQ(bilanz.Gesamteinsatz, 600000.0);
    EXPECT_EQ(bilanz.Spielergebnis, Euro(proKlasse[0] - 60000000));
    EXPECT_EQ(bilanz.Gesamtkosten, Euro(60000000 + int64_t{kZiehungen} * kReihen * 35));
}

// The full base list, every row with the Euro numbers 1 and 2, over 2,000
// draws: the totals of the winnings file and of the hit balance against a
// 128-bit sum in which each draw pays C(5, h) x C(45, 5 - h) rows per class.
TEST(GeldSummenBasisliste, TotalsOverTheFullListAndTwoThousandDrawsAreTheExactAmounts)
{
    testenv::TempDir dir;
    const std::string list = dir.path() + "/Basis.qxt", drawFile = dir.path() + "/draws.dat";
    {
        std::vector<TippSatz> rows;
        rows.reserve(2118760);
        for (int a = 1; a <= 46; ++a)
            for (int b = a + 1; b <= 47; ++b)
                for (int c = b + 1; c <= 48; ++c)
                    for (int d = c + 1; d <= 49; ++d)
                        for (int e = d + 1; e <= 50; ++e) {
                            TippSatz t;
                            const uint8_t z[5] = {static_cast<uint8_t>(a), static_cast<uint8_t>(b),
                                                  static_cast<uint8_t>(c), static_cast<uint8_t>(d),
                                                  static_cast<uint8_t>(e)};
                            std::memcpy(t.Zahlen, z, 5);
                            t.Eurozahlen[0] = 1;
                            t.Eurozahlen[1] = 2;
                            rows.push_back(t);
                        }
        WriteRows(list, rows);
    }
    constexpr int kZiehungen = 2000;
    std::vector<ZiehungSatz> draws;
    Lcg g{93};
    for (int d = 0; d < kZiehungen; ++d) {
        ZiehungSatz z = DrawOf({1, 2, 3, 4, 5});
        g.Five(z.Zahlen);
        z.Eurozahlen[0] = static_cast<uint8_t>(1 + g.Next(12));
        do
            z.Eurozahlen[1] = static_cast<uint8_t>(1 + g.Next(12));
        while (z.Eurozahlen[1] == z.Eurozahlen[0]);
        for (int k = 0; k < 13; ++k)
            z.Quote[k] = (1 + g.Next(99999999)) / 100.0;
        draws.push_back(z);
    }
    WriteFile(drawFile, testenv::RecordBytes(draws));

    // rows per draw with h main hits: C(5, h) x C(45, 5 - h)
    const int64_t mitH[6] = {1221759, 744975, 141900, 9900, 225, 1};
    auto exakt = [&](bool klassen13, std::array<__int128, 14>& cent, std::array<int64_t, 14>& treffer) {
        cent = {};
        treffer = {};
        for (const ZiehungSatz& d : draws) {
            const int e = (d.Eurozahlen[0] <= 2) + (d.Eurozahlen[1] <= 2);
            for (int h = 0; h <= 5; ++h) {
                int k = Gewinnklassen::KlasseAus(h, e, lotterie::Lotterie::EuroMillions);
                if (k == 13 && !klassen13)
                    k = 0;
                if (!k)
                    continue;
                const __int128 c = static_cast<__int128>(std::llround(d.Quote[k - 1] * 100)) * mitH[h];
                cent[static_cast<size_t>(k)] += c;
                cent[0] += c;
                treffer[static_cast<size_t>(k)] += mitH[h];
            }
        }
    };
    std::array<__int128, 14> cent;
    std::array<int64_t, 14> treffer;

    exakt(true, cent, treffer);
    const std::string hit = modGewinne::GewinnDateiFuer(list);
    const auto res = modGewinne::ComputeWinnings(list, drawFile, 1, kZiehungen, lotterie::Lotterie::EuroMillions, hit);
    ASSERT_EQ(res.ergebnis, modGewinne::Ergebnis::Fertig) << res.error;
    modGewinne::SummenCent summen;
    int32_t n = 0;
    bool stopped = false;
    ASSERT_TRUE(modGewinne::LeseSummen(hit, summen, n, {}, stopped));
    EXPECT_EQ(n, 2118760);
    for (size_t k = 0; k < 14; ++k)
        EXPECT_EQ(summen[k], static_cast<int64_t>(cent[k])) << k;
    std::filesystem::remove(hit);

    exakt(false, cent, treffer);
    modTrefferbilanz::Stand s;
    std::vector<BilanzSatz> b;
    std::string error;
    ASSERT_EQ(testenv::RunHitBalance(list, drawFile, 1, kZiehungen, lotterie::Lotterie::Eurojackpot, s, b, &error),
              modTrefferbilanz::Ergebnis::Fertig)
        << error;
    for (size_t k = 1; k < 14; ++k) {
        EXPECT_EQ(s.RangTreffer[k], treffer[k]) << k;
        EXPECT_EQ(s.RangCent[k], static_cast<int64_t>(cent[k])) << k;
    }
    EXPECT_EQ(s.GesamtCent, static_cast<int64_t>(cent[0]));
    EXPECT_EQ(modGewinne::CentBetrag(s.GesamtCent), modGewinne::Betrag(Euro(cent[0])));
}

} // namespace

} // namespace test_GeldSummen_cases
