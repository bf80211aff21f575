#include "EvaluationFiles.h"
#include "MadeUpDraws.h"
#include "RealDraws.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "analysis/modGewinne.h"
#include "core/Ganzzahl.h"
#include "core/Globals.h"
#include "draws/modZiehungsDaten.h"
#include "platform/WorkFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <condition_variable>
#include <set>

namespace fs = std::filesystem;
namespace test_modGewinne_cases {
using namespace modGewinne;
using testenv::DrawOf;
using testenv::ReadFile;
using testenv::Row;
using testenv::WriteFile;
using testenv::WriteRows;

namespace {

using testenv::Lcg;

// Draws with numbers drawn from few values, so rows win often, and a
// different quota in every slot.
std::vector<ZiehungSatz> Draws(int n, Lcg& g)
{
    std::vector<ZiehungSatz> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        ZiehungSatz& z = out[static_cast<size_t>(i)];
        std::set<int> seen;
        for (auto& v : z.Zahlen) {
            int x;
            do
                x = 1 + g.Next(12);
            while (!seen.insert(x).second);
            v = static_cast<uint8_t>(x);
        }
        z.Eurozahlen[0] = static_cast<uint8_t>(1 + g.Next(4));
        z.Eurozahlen[1] = static_cast<uint8_t>(1 + g.Next(4));
        for (int k = 0; k < 13; ++k)
            z.Quote[k] = (g.Next(100000) + 1) / 7.0 + k;
        // weekly from 03.01.2014: the first 40 keep 2+2 and 3+1 swapped
        const std::chrono::year_month_day d{std::chrono::sys_days{std::chrono::year{2014} / 1 / 3} + std::chrono::days{7 * i}};
        z.SetDatum(modZiehungsDaten::FormatDatum(d));
    }
    return out;
}

ZiehungSatz Quoted(std::initializer_list<int> zahlen, int e1, int e2)
{
    ZiehungSatz z = DrawOf(zahlen);
    z.Eurozahlen[0] = static_cast<uint8_t>(e1);
    z.Eurozahlen[1] = static_cast<uint8_t>(e2);
    for (int k = 0; k < 13; ++k)
        z.Quote[k] = 100.0 * (k + 1) + 0.25;  // slot s pays s * 100 + 0.25
    return z;
}

Summen Sums(const Bereich& b, const std::array<int, 5>& z, int e1, int e2, bool indexed = true)
{
    uint8_t zahlen[5];
    int i = 0;
    for (int v : z)
        zahlen[i++] = static_cast<uint8_t>(v);
    const uint8_t euro[2] = {static_cast<uint8_t>(e1), static_cast<uint8_t>(e2)};
    Summen s;
    std::vector<uint64_t> scratch;
    if (indexed)
        b.Gewinne(zahlen, euro, s, scratch);
    else
        b.GewinneAlle(zahlen, euro, s);
    return s;
}

TEST(Gewinne, ClassesAndQuotaSlotsOfHandPickedHits)
{
    // slot s of every draw pays s * 100 + 0.25; a Eurojackpot draw up to
    // 03.10.2014 keeps 2+2 and 3+1 in each other's slot
    struct Case {
        const char* what;
        std::array<int, 5> row;
        int e1, e2;
        const char* datum;   // the draw's
        lotterie::Lotterie lotterie;
        int klasse;
        double quote;
    };
    const Case cases[] = {
        {"5+2", {1, 2, 3, 4, 5}, 1, 2, "24.06.2022", lotterie::Lotterie::Eurojackpot, 1, 100.25},
        {"5+2 in another order", {5, 3, 1, 4, 2}, 2, 1, "24.06.2022", lotterie::Lotterie::Eurojackpot, 1, 100.25},
        {"3+2", {1, 2, 3, 40, 41}, 1, 2, "24.06.2022", lotterie::Lotterie::Eurojackpot, 6, 600.25},
        {"4+0", {1, 2, 3, 4, 41}, 7, 8, "24.06.2022", lotterie::Lotterie::Eurojackpot, 7, 700.25},
        {"2+2 up to 03.10.2014", {1, 2, 30, 40, 41}, 1, 2, "03.10.2014", lotterie::Lotterie::Eurojackpot, 8, 900.25},
        {"3+1 up to 03.10.2014", {1, 2, 3, 40, 41}, 1, 9, "03.10.2014", lotterie::Lotterie::Eurojackpot, 9, 800.25},
        {"2+2 from 10.10.2014", {1, 2, 30, 40, 41}, 1, 2, "10.10.2014", lotterie::Lotterie::Eurojackpot, 8, 800.25},
        {"2+2 of 2022, whatever its record", {1, 2, 30, 40, 41}, 1, 2, "24.06.2022", lotterie::Lotterie::Eurojackpot, 8, 800.25},
        {"3+1 in EuroMillions of 2014", {1, 2, 3, 40, 41}, 1, 9, "03.10.2014", lotterie::Lotterie::EuroMillions, 9, 900.25},
        {"1+2 found by its Euro pair", {1, 20, 30, 40, 41}, 2, 1, "24.06.2022", lotterie::Lotterie::Eurojackpot, 11, 1100.25},
        {"2+0 under EuroMillions", {1, 2, 30, 40, 41}, 7, 8, "24.06.2022", lotterie::Lotterie::EuroMillions, 13, 1300.25},
        {"2+0 under Eurojackpot", {1, 2, 30, 40, 41}, 7, 8, "24.06.2022", lotterie::Lotterie::Eurojackpot, 0, 0},
        {"0+2", {10, 20, 30, 40, 41}, 1, 2, "24.06.2022", lotterie::Lotterie::Eurojackpot, 0, 0},
        {"1+1", {1, 20, 30, 40, 41}, 1, 7, "24.06.2022", lotterie::Lotterie::Eurojackpot, 0, 0},
        {"a Euro number 0 is no hit of a drawn 1", {1, 20, 30, 40, 41}, 0, 2, "24.06.2022", lotterie::Lotterie::Eurojackpot, 0, 0},
        // numbers no draw holds are never drawn; the rest of the row counts
        {"a row number 51 is no hit: 4+2", {1, 2, 3, 4, 51}, 1, 2, "24.06.2022", lotterie::Lotterie::Eurojackpot, 4, 400.25},
        {"a row Euro number 13 is no hit: 5+1", {1, 2, 3, 4, 5}, 1, 13, "24.06.2022", lotterie::Lotterie::Eurojackpot, 2, 200.25},
        {"a row number 0 is no hit: 4+2", {0, 2, 3, 4, 5}, 1, 2, "24.06.2022", lotterie::Lotterie::Eurojackpot, 4, 400.25},
        {"a row number twice hits twice: 5+2", {1, 1, 3, 4, 5}, 1, 2, "24.06.2022", lotterie::Lotterie::Eurojackpot, 1, 100.25},
    };
    for (const auto& c : cases) {
        ZiehungSatz z = Quoted({1, 2, 3, 4, 5}, 1, 2);
        z.SetDatum(c.datum);
        const Bereich b({z}, 1, c.lotterie);
        for (bool indexed : {true, false}) {
            const Summen s = Sums(b, c.row, c.e1, c.e2, indexed);
            for (int k = 1; k <= 13; ++k)
                EXPECT_EQ(s[static_cast<size_t>(k)], k == c.klasse ? c.quote : 0.0)
                    << c.what << " class " << k << (indexed ? " indexed" : " every draw");
            EXPECT_EQ(s[0], c.quote) << c.what;
        }
    }
}

TEST(Gewinne, AClassHitInTwoDrawsSumsBothQuotasAndADamagedDrawIsSkipped)
{
    ZiehungSatz a = Quoted({1, 2, 3, 20, 21}, 5, 6), b = Quoted({1, 2, 3, 30, 31}, 5, 7), bad = b;
    b.Quote[9] = 12.5;     // 3+0 of the second draw
    bad.Zahlen[4] = 51;    // outside 1..50: skipped for every row
    ZiehungSatz badEuro = b;
    badEuro.Eurozahlen[1] = 13;
    const Bereich r({a, bad, b, badEuro}, 500, lotterie::Lotterie::Eurojackpot);
    for (bool indexed : {true, false}) {
        const Summen s = Sums(r, {1, 2, 3, 40, 41}, 8, 9, indexed);
        EXPECT_EQ(s[10], 1000.25 + 12.5);
        EXPECT_EQ(s[0], 1000.25 + 12.5);
    }
    // the damaged draws give no line of the single-row analysis either
    const uint8_t z[5] = {1, 2, 3, 40, 41}, e[2] = {5, 9};
    const auto hits = r.Einzelanalyse(z, e);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].satz, 500);
    EXPECT_EQ(hits[0].klasse, 9);  // 3+1
    EXPECT_EQ(hits[1].satz, 502);
    EXPECT_EQ(hits[1].klasse, 9);
    EXPECT_EQ(hits[1].ziehung->Zahlen[3], 30);
}

TEST(Gewinne, ThePairIndexGivesBitForBitTheSumsOfAPassOverEveryDraw)
{
    Lcg g;
    for (const lotterie::Lotterie l : {lotterie::Lotterie::Eurojackpot, lotterie::Lotterie::EuroMillions}) {
        std::vector<ZiehungSatz> draws = Draws(300, g);
        draws[7].Zahlen[2] = 0;       // damaged draws
        draws[8].Eurozahlen[0] = 40;
        draws[9].Eurozahlen[1] = draws[9].Eurozahlen[0];
        const Bereich b(draws, 100, l);   // the draws span the swap
        std::vector<uint64_t> scratch;
        for (int n = 0; n < 3000; ++n) {
            uint8_t z[5], e[2];
            g.Five(z);
            for (auto& v : z)
                v = static_cast<uint8_t>(1 + (v - 1) % 14);  // mostly numbers the draws hold
            e[0] = static_cast<uint8_t>(g.Next(6));
            e[1] = static_cast<uint8_t>(g.Next(6));
            if (n % 50 == 0)
                z[1] = z[0];                                  // a repeated number
            Summen fast, plain;
            b.Gewinne(z, e, fast, scratch);
            b.GewinneAlle(z, e, plain);
            ASSERT_EQ(std::memcmp(fast.data(), plain.data(), sizeof fast), 0)
                << "row " << n << " " << ZahlenText(z, 5) << " / " << ZahlenText(e, 2);
        }
    }
}

TEST(Gewinne, RealDrawsOfBothWeekdaysGiveTheSameSumsThroughTheIndex)
{
    const auto draws = testenv::WithMadeUpQuotas(testenv::RealDraws());
    ASSERT_GT(draws.size(), 100u);
    const Bereich b(draws, 1, lotterie::Lotterie::Eurojackpot);
    Lcg g;
    std::vector<uint64_t> scratch;
    int winning = 0;
    for (int n = 0; n < 5000; ++n) {
        uint8_t z[5], e[2] = {static_cast<uint8_t>(1 + g.Next(12)), static_cast<uint8_t>(1 + g.Next(12))};
        g.Five(z);
        Summen fast, plain;
        b.Gewinne(z, e, fast, scratch);
        b.GewinneAlle(z, e, plain);
        ASSERT_EQ(std::memcmp(fast.data(), plain.data(), sizeof fast), 0) << n;
        winning += fast[0] > 0;
    }
    EXPECT_GT(winning, 100);
}

void ListeGegenZeilen(std::vector<ZiehungSatz> draws);
void ZeilenVergleich(const std::vector<ZiehungSatz>& draws, const std::vector<TippSatz>& rows, lotterie::Lotterie l);

// The list counted draw by draw against each row's own pass through the pair
// index: real draws as records 100..200 (across the end of the swapped quota
// slots),
// repeated rows, numbers out of range, zeros, repeated numbers and Euro
// numbers, and a damaged draw; with one and with several threads; quotas in
// halves (exact sums) and in cents (sums that depend on the order of adding).
TEST(Gewinne, TheListCountedDrawByDrawGivesBitForBitEachRowsOwnSums)
{
    for (bool cents : {false, true}) {
        auto draws = testenv::WithMadeUpQuotas(testenv::RealDraws());
        if (cents)
            for (size_t i = 0; i < draws.size(); ++i)
                for (int k = 0; k < 13; ++k)
                    draws[i].Quote[k] = static_cast<double>((i * 7919 + static_cast<size_t>(k) * 104729) % 100000) / 100.0 + 0.01;
        ListeGegenZeilen(draws);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

void ListeGegenZeilen(std::vector<ZiehungSatz> draws)
{
    ASSERT_GT(draws.size(), 100u);
    draws[20].Zahlen[3] = 0;
    Lcg g;
    std::vector<TippSatz> rows;
    for (int n = 0; n < 6000; ++n) {
        TippSatz t;
        g.Five(t.Zahlen);
        t.Eurozahlen[0] = static_cast<uint8_t>(1 + g.Next(12));
        t.Eurozahlen[1] = static_cast<uint8_t>(1 + g.Next(12));
        rows.push_back(t);
    }
    const TippSatz oft = Row({3, 17, 22, 35, 48}, 2, 9);
    for (int i = 0; i < 40; ++i)
        rows.push_back(oft);               // one combination many times
    rows[10] = rows[5000];                 // the same combination with its own Euro pair
    rows[10].Eurozahlen[0] = 7;
    rows.push_back(Row({1, 2, 3, 4, 51}, 1, 2));
    rows.push_back(Row({1, 2, 3, 4, 5}, 1, 13));
    rows.push_back(Row({0, 2, 3, 4, 5}, 1, 2));
    rows.push_back(Row({9, 9, 3, 4, 5}, 1, 2));
    rows.push_back(Row({9, 8, 3, 4, 5}, 4, 4));
    rows.push_back(Row({9, 8, 3, 4, 5}, 0, 4));
    rows.push_back(Row({255, 8, 3, 4, 5}, 0, 4));
    // the regular rows ordered by combination, repeats kept together: handed
    // on part by part
    std::vector<TippSatz> geordnet;
    auto schluessel = [](const TippSatz& t) {
        std::array<uint8_t, 5> z;
        std::copy_n(t.Zahlen, 5, z.begin());
        std::sort(z.begin(), z.end());
        return z;
    };
    for (const TippSatz& t : rows) {
        const auto z = schluessel(t);
        if (z[0] >= 1 && z[4] <= 50 && std::adjacent_find(z.begin(), z.end()) == z.end() && t.Eurozahlen[0] <= 12 &&
            t.Eurozahlen[1] <= 12 && !(t.Eurozahlen[0] && t.Eurozahlen[0] == t.Eurozahlen[1]))
            geordnet.push_back(t);
    }
    std::stable_sort(geordnet.begin(), geordnet.end(),
                     [&](const TippSatz& x, const TippSatz& y) { return schluessel(x) < schluessel(y); });
    ASSERT_GT(geordnet.size(), 5000u);
    for (lotterie::Lotterie l : {lotterie::Lotterie::Eurojackpot, lotterie::Lotterie::EuroMillions})
        for (const std::vector<TippSatz>* liste : {&rows, &geordnet}) {
            ZeilenVergleich(draws, *liste, l);
            if (::testing::Test::HasFatalFailure())
                return;
        }
}

void ZeilenVergleich(const std::vector<ZiehungSatz>& draws, const std::vector<TippSatz>& rows, lotterie::Lotterie l)
{
    {
        Bereich b(draws, 100, l);
        std::vector<uint64_t> scratch;
        for (unsigned threads : {1u, 3u}) {
            std::vector<GewinnSatz> out(rows.size());
            ASSERT_TRUE(b.GewinneListe(rows.data(), static_cast<int64_t>(rows.size()), out.data(), threads));
            int winning = 0;
            for (size_t i = 0; i < rows.size(); ++i) {
                Summen s;
                b.Gewinne(rows[i].Zahlen, rows[i].Eurozahlen, s, scratch);
                GewinnSatz want;
                std::copy_n(rows[i].Zahlen, 5, want.Zahlen);
                std::copy_n(rows[i].Eurozahlen, 2, want.Eurozahlen);
                std::copy_n(s.begin() + 1, 13, want.Gewinn);
                ASSERT_EQ(std::memcmp(&want, &out[i], sizeof want), 0)
                    << "row " << i << " " << ZahlenText(rows[i].Zahlen, 5) << " threads " << threads;
                winning += s[0] > 0;
            }
            EXPECT_GT(winning, 1000);
        }
    }
}

TEST(Gewinne, AStopWhileCountingDrawByDrawEndsTheCount)
{
    const auto draws = testenv::WithMadeUpQuotas(testenv::RealDraws());
    const Bereich b(draws, 1, lotterie::Lotterie::Eurojackpot);
    std::vector<TippSatz> rows(50, Row({1, 2, 3, 4, 5}, 1, 2));
    std::vector<GewinnSatz> out(rows.size());
    int calls = 0;
    // once after the setup with nothing done yet, then as the parts are done
    EXPECT_FALSE(b.GewinneListe(rows.data(), 50, out.data(), 1, [&](double done) {
        if (calls == 0)
            EXPECT_EQ(done, 0.0);
        else
            EXPECT_GT(done, 0.0);
        return ++calls < 3;
    }));
    EXPECT_EQ(calls, 3);
}

// --- the winnings file ---

class GewinnDatei : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        list = tmp("Liste.qxt");
        draws = tmp("draws.dat");
        hit = GewinnDateiFuer(list);
        // record 2 pays 3+1 (slot 9), record 3 is 5+2 for row 1; all dated up
        // to 03.10.2014, when 2+2 and 3+1 stood in each other's slot
        std::vector<ZiehungSatz> d = {Quoted({40, 41, 42, 43, 44}, 11, 12), Quoted({1, 2, 3, 10, 11}, 1, 5),
                                      Quoted({1, 2, 3, 4, 5}, 1, 2), Quoted({1, 2, 20, 21, 22}, 7, 8)};
        const char* const tage[] = {"12.09.2014", "19.09.2014", "26.09.2014", "03.10.2014"};
        for (size_t i = 0; i < d.size(); ++i)
            d[i].SetDatum(tage[i]);
        WriteFile(draws, testenv::RecordBytes(d));
    }
    std::vector<GewinnSatz> Records()
    {
        const std::string bytes = ReadFile(hit);
        std::vector<GewinnSatz> out(bytes.size() / sizeof(GewinnSatz));
        std::memcpy(out.data(), bytes.data(), out.size() * sizeof(GewinnSatz));
        return out;
    }
    std::string list, draws, hit;
};

TEST_F(GewinnDatei, OneRecordPerRowWithItsNumbersAndClassSums)
{
    const std::vector<TippSatz> rows = {Row({1, 2, 3, 4, 5}, 1, 2), Row({3, 1, 2, 30, 31}, 1, 9),
                                        Row({40, 41, 42, 43, 44}, 11, 12), Row({1, 2, 30, 31, 32}, 7, 8)};
    WriteRows(list, rows);
    EXPECT_EQ(hit, tmp("Liste.hit"));
    std::vector<int32_t> steps;
    Lauf lauf;
    lauf.interval = 2;
    lauf.step = [&](int32_t row, int32_t n) {
        steps.push_back(row);
        EXPECT_EQ(n, 4);
        return true;
    };
    const Resultat r = ComputeWinnings(list, draws, 2, 4, lotterie::Lotterie::Eurojackpot, hit, lauf);
    ASSERT_EQ(r.ergebnis, Ergebnis::Fertig) << r.error;
    EXPECT_EQ(r.rows, 4);
    // every second row, then the one that starts the flush
    EXPECT_EQ(steps, (std::vector<int32_t>{2, 4, 4}));
    const auto recs = Records();
    ASSERT_EQ(ReadFile(hit).size(), 4 * 111u);
    ASSERT_EQ(recs.size(), 4u);
    // records 2..4 are dated up to 03.10.2014: under Eurojackpot 2+2 is paid from slot 9, 3+1 from slot 8
    // row 1: 3+1 in record 2, 5+2 in record 3, 2+0 in record 4 (no win under Eurojackpot)
    EXPECT_EQ(ZahlenText(recs[0].Zahlen, 5), "01 02 03 04 05");
    EXPECT_EQ(ZahlenText(recs[0].Eurozahlen, 2), "01 02");
    EXPECT_EQ(recs[0].Gewinn[0], 100.25);
    EXPECT_EQ(recs[0].Gewinn[8], 800.25);
    EXPECT_EQ(recs[0].Gewinn[12], 0.0);
    // the row's numbers as the list holds them, not sorted; 3+1 in records 2 and 3
    EXPECT_EQ(ZahlenText(recs[1].Zahlen, 5), "03 01 02 30 31");
    EXPECT_EQ(ZahlenText(recs[1].Eurozahlen, 2), "01 09");
    EXPECT_EQ(recs[1].Gewinn[8], 1600.5);
    // row 3 hit 5+2 only in record 1, outside the range
    for (double v : recs[2].Gewinn)
        EXPECT_EQ(v, 0.0);
    // row 4: 2+2 in record 4
    for (int k = 0; k < 13; ++k)
        EXPECT_EQ(recs[3].Gewinn[k], k == 7 ? 900.25 : 0.0) << k;

    // EuroMillions: no swap, and 2+0 wins
    ASSERT_EQ(ComputeWinnings(list, draws, 2, 4, lotterie::Lotterie::EuroMillions, hit).ergebnis, Ergebnis::Fertig);
    EXPECT_EQ(Records()[0].Gewinn[8], 900.25);
    EXPECT_EQ(Records()[0].Gewinn[12], 1300.25);
    EXPECT_EQ(Records()[3].Gewinn[7], 800.25);
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(hit)));
}

TEST_F(GewinnDatei, EmptyListsAndEmptyRangesWriteWhatTheyHave)
{
    WriteRows(list, {});
    ASSERT_EQ(ComputeWinnings(list, draws, 1, 4, lotterie::Lotterie::Eurojackpot, hit).ergebnis, Ergebnis::Fertig);
    ASSERT_TRUE(fs::exists(hit));
    EXPECT_EQ(fs::file_size(hit), 0u);

    // first draw after the last: one record of zeros per row
    WriteRows(list, {Row({1, 2, 3, 4, 5}, 1, 2), Row({1, 2, 3, 10, 11}, 1, 5)});
    ASSERT_EQ(ComputeWinnings(list, draws, 4, 3, lotterie::Lotterie::Eurojackpot, hit).ergebnis, Ergebnis::Fertig);
    const auto recs = Records();
    ASSERT_EQ(recs.size(), 2u);
    for (const auto& g : recs)
        for (double v : g.Gewinn)
            EXPECT_EQ(v, 0.0);
    EXPECT_EQ(ZahlenText(recs[1].Zahlen, 5), "01 02 03 10 11");

    SummenCent s;
    int32_t n = -1;
    bool stopped = true;
    ASSERT_TRUE(LeseSummen(hit, s, n, {}, stopped));
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(stopped);
    for (int64_t v : s)
        EXPECT_EQ(v, 0);
}

TEST_F(GewinnDatei, ANewFileReplacesALongerOneAndAStopLeavesTheOldOneAsItWas)
{
    std::vector<TippSatz> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back(Row({1, 2, 3, 4, 5 + i}, 1, 2));
    WriteRows(list, rows);
    ASSERT_EQ(ComputeWinnings(list, draws, 1, 4, lotterie::Lotterie::Eurojackpot, hit).ergebnis, Ergebnis::Fertig);
    rows.resize(3);
    WriteRows(list, rows);
    ASSERT_EQ(ComputeWinnings(list, draws, 1, 4, lotterie::Lotterie::Eurojackpot, hit).ergebnis, Ergebnis::Fertig);
    EXPECT_EQ(fs::file_size(hit), 3 * 111u);
    const std::string complete = ReadFile(hit);

    rows.resize(8, Row({7, 8, 9, 10, 11}, 3, 4));
    WriteRows(list, rows);
    Lauf lauf;
    lauf.interval = 2;
    lauf.step = [](int32_t row, int32_t) { return row < 6; };
    const Resultat r = ComputeWinnings(list, draws, 1, 4, lotterie::Lotterie::Eurojackpot, hit, lauf);
    EXPECT_EQ(r.ergebnis, Ergebnis::Abgebrochen);
    EXPECT_EQ(ReadFile(hit), complete);
    // the work file goes on a thread of its own
    StopNachlaufAbwarten();
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(hit)));
    // a later run goes to its end
    ASSERT_EQ(ComputeWinnings(list, draws, 1, 4, lotterie::Lotterie::Eurojackpot, hit).ergebnis, Ergebnis::Fertig);
    EXPECT_EQ(fs::file_size(hit), 8 * 111u);
}

// A stop ends the run while the block before it is still on its way to the
// disk: the run does not wait for that write, which finishes alone and takes
// its work file with it; the earlier file stays byte for byte, and the next
// run waits for what the stopped one left before it takes the work file's name.
TEST_F(GewinnDatei, AStopDoesNotWaitForTheBlockOnItsWayToTheDisk)
{
    // three blocks of the list's stream
    std::vector<TippSatz> rows;
    for (int i = 0; i < 2 * 16384 + 10; ++i)
        rows.push_back(Row({1 + i % 40, 42, 43, 44, 45}, 1 + i % 11, 12));
    WriteRows(list, rows);
    WriteFile(hit, "earlier");
    std::mutex m;
    std::condition_variable cv;
    bool held = false, let = false, written = false;
    Lauf lauf;
    lauf.interval = 1000;
    // the first block's write is held until the test lets it go (or a while
    // has passed, so that a run that waits for it still ends)
    lauf.vorDemSchreiben = [&] {
        std::unique_lock<std::mutex> lock(m);
        held = true;
        cv.notify_all();
        cv.wait_for(lock, std::chrono::seconds(20), [&] { return let; });
        written = true;
    };
    // a stop among the second block's rows, once the first one's write is held
    lauf.step = [&](int32_t row, int32_t) {
        if (row <= 16384)
            return true;
        std::unique_lock<std::mutex> lock(m);
        cv.wait_for(lock, std::chrono::seconds(20), [&] { return held; });
        return false;
    };
    const Resultat r = ComputeWinnings(list, draws, 1, 4, lotterie::Lotterie::Eurojackpot, hit, lauf);
    bool writtenAtTheEnd = false;
    {
        std::lock_guard<std::mutex> lock(m);
        writtenAtTheEnd = written;
        let = true;
    }
    cv.notify_all();
    EXPECT_EQ(r.ergebnis, Ergebnis::Abgebrochen);
    EXPECT_FALSE(writtenAtTheEnd) << "the stopped run waited for the write of the block before";
    EXPECT_EQ(ReadFile(hit), "earlier");
    StopNachlaufAbwarten();
    EXPECT_TRUE(written);
    EXPECT_EQ(ReadFile(hit), "earlier");
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(hit)));
    // the next run goes to its end
    ASSERT_EQ(ComputeWinnings(list, draws, 1, 4, lotterie::Lotterie::Eurojackpot, hit).ergebnis, Ergebnis::Fertig);
    EXPECT_EQ(fs::file_size(hit), rows.size() * sizeof(GewinnSatz));
}

// The winnings file of the rows as each row's own pass through the pair index
// writes it (empty when the draws cannot be read).
std::string EachRowsOwnRecords(const std::string& draws, int32_t bis, const std::vector<TippSatz>& rows)
{
    const auto b = Bereich::Lade(draws, 1, bis, lotterie::Lotterie::Eurojackpot);
    std::string want;
    if (!b)
        return want;
    std::vector<uint64_t> scratch;
    for (const TippSatz& t : rows) {
        GewinnSatz w;
        std::copy_n(t.Zahlen, 5, w.Zahlen);
        std::copy_n(t.Eurozahlen, 2, w.Eurozahlen);
        Summen s;
        b->Gewinne(t.Zahlen, t.Eurozahlen, s, scratch);
        std::copy_n(s.begin() + 1, 13, w.Gewinn);
        want.append(reinterpret_cast<const char*>(&w), sizeof w);
    }
    return want;
}

// A list long enough to be counted draw by draw: the file equals the rows'
// own sums, the steps come at the same rows as row by row, and a stop leaves
// the earlier file.
TEST_F(GewinnDatei, ALongListCountedDrawByDrawWritesEachRowsOwnSumsAndStepsAtTheSameRows)
{
    Lcg g;
    const auto d = testenv::WithMadeUpQuotas(testenv::RealDraws());
    WriteFile(draws, testenv::RecordBytes(d));
    std::vector<TippSatz> rows(static_cast<size_t>(kZiehungsweiseAbReihen) + 5);
    for (auto& t : rows) {
        g.Five(t.Zahlen);
        t.Eurozahlen[0] = static_cast<uint8_t>(1 + g.Next(12));
        t.Eurozahlen[1] = static_cast<uint8_t>(1 + g.Next(12));
    }
    rows[7] = Row({1, 2, 3, 4, 60}, 1, 2);
    WriteRows(list, rows);
    const auto bis = static_cast<int32_t>(d.size());
    std::vector<int32_t> steps;
    int setup = 0;
    Lauf lauf;
    lauf.threads = 3;
    lauf.step = [&](int32_t row, int32_t all) {
        EXPECT_EQ(all, static_cast<int32_t>(rows.size()));
        // steps at row 0 while the list is read and set up, all before the first row
        if (row == 0) {
            EXPECT_TRUE(steps.empty());
            ++setup;
        } else {
            steps.push_back(row);
        }
        return true;
    };
    ASSERT_EQ(ComputeWinnings(list, draws, 1, bis, lotterie::Lotterie::Eurojackpot, hit, lauf).ergebnis, Ergebnis::Fertig);
    EXPECT_GE(setup, 2) << "reading and setting up the list answer a stop";
    const int32_t interval = static_cast<int32_t>(rows.size()) / 100 + 1;
    // every interval, then the one that starts the flush
    ASSERT_EQ(steps.size(), rows.size() / static_cast<size_t>(interval) + 1);
    for (size_t i = 0; i + 1 < steps.size(); ++i)
        ASSERT_EQ(steps[i], static_cast<int32_t>(i + 1) * interval);
    EXPECT_EQ(steps.back(), static_cast<int32_t>(rows.size()));

    const std::string want = EachRowsOwnRecords(draws, bis, rows);
    ASSERT_FALSE(want.empty());
    ASSERT_TRUE(ReadFile(hit) == want);

    // stopped during the rows, while the list is still read, or as the
    // finished file goes to the disk
    WriteFile(hit, "earlier");
    for (const int32_t stopAt : {5 * interval, 0, static_cast<int32_t>(rows.size())}) {
        lauf.step = [&](int32_t row, int32_t) { return row < stopAt; };
        EXPECT_EQ(ComputeWinnings(list, draws, 1, bis, lotterie::Lotterie::Eurojackpot, hit, lauf).ergebnis, Ergebnis::Abgebrochen) << stopAt;
        EXPECT_EQ(ReadFile(hit), "earlier");
        StopNachlaufAbwarten();
        EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(hit)));
    }
}

// A long list ordered by combination has its records written part by part
// as they are counted: the file equals the rows' own sums, a stop and a
// full disk while writing both leave the earlier file and no work file.
TEST_F(GewinnDatei, ALongOrderedListIsWrittenAsItIsCountedAndAFullDiskKeepsTheEarlierFile)
{
    const auto d = testenv::WithMadeUpQuotas(testenv::RealDraws());
    WriteFile(draws, testenv::RecordBytes(d));
    const auto bis = static_cast<int32_t>(d.size());
    std::vector<TippSatz> rows;
    for (int a = 1; a <= 46 && rows.size() < static_cast<size_t>(kZiehungsweiseAbReihen) + 100; ++a)
        for (int b = a + 1; b <= 47; ++b)
            for (int c = b + 1; c <= 48; ++c)
                for (int e = c + 1; e <= 49; ++e)
                    for (int f = e + 1; f <= 50; ++f) {
                        const int n = static_cast<int>(rows.size());
                        rows.push_back(Row({a, b, c, e, f}, 1 + n % 6, 7 + n / 6 % 6));
                    }
    const TippSatz zehnte = rows[10];
    rows.insert(rows.begin() + 10, 3, zehnte);  // one combination many times
    WriteRows(list, rows);

    const std::string want = EachRowsOwnRecords(draws, bis, rows);
    ASSERT_FALSE(want.empty());
    Lauf lauf;
    lauf.threads = 3;
    ASSERT_EQ(ComputeWinnings(list, draws, 1, bis, lotterie::Lotterie::Eurojackpot, hit, lauf).ergebnis, Ergebnis::Fertig);
    ASSERT_TRUE(ReadFile(hit) == want);

    WriteFile(hit, "earlier");
    lauf.step = [](int32_t row, int32_t all) { return row < all / 2; };
    EXPECT_EQ(ComputeWinnings(list, draws, 1, bis, lotterie::Lotterie::Eurojackpot, hit, lauf).ergebnis, Ergebnis::Abgebrochen);
    EXPECT_EQ(ReadFile(hit), "earlier");
    StopNachlaufAbwarten();
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(hit)));

    testenv::SmallDisk disk(tmp("voll"), 4u << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    const std::string eng = tmp("voll") + "/Liste.hit";
    WriteFile(eng, "earlier");
    lauf.step = {};
    const Resultat r = ComputeWinnings(list, draws, 1, bis, lotterie::Lotterie::Eurojackpot, eng, lauf);
    EXPECT_EQ(r.ergebnis, Ergebnis::Fehler);
    EXPECT_EQ(r.datei, eng);
    // the window names the file: the reason follows in German, and no work file
    EXPECT_EQ(r.error.rfind("Kein Speicherplatz mehr auf dem Datenträger (", 0), 0u) << r.error;
    EXPECT_EQ(r.error.find(".~wrk"), std::string::npos) << r.error;
    EXPECT_EQ(ReadFile(eng), "earlier");
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(eng)));
}

TEST_F(GewinnDatei, FailuresNameTheirFileAndWriteNothing)
{
    WriteRows(list, {Row({1, 2, 3, 4, 5}, 1, 2)});
    struct Case {
        const char* what;
        std::string list, draws, hit;
        int32_t bis;
        std::string datei;
    };
    const std::string noFolder = tmp("fehlt/Liste.hit");
    const Case cases[] = {
        {"missing list", tmp("fehlt.qxt"), draws, hit, 4, tmp("fehlt.qxt")},
        {"missing draw file", list, tmp("fehlt.dat"), hit, 4, tmp("fehlt.dat")},
        {"range beyond the draw file", list, draws, hit, 5, draws},
        {"winnings file in a missing folder", list, draws, noFolder, 4, noFolder},
        {"winnings file is the list", list, draws, list, 4, list},
    };
    for (const auto& c : cases) {
        const Resultat r = ComputeWinnings(c.list, c.draws, 1, c.bis, lotterie::Lotterie::Eurojackpot, c.hit);
        EXPECT_EQ(r.ergebnis, Ergebnis::Fehler) << c.what;
        EXPECT_EQ(r.datei, c.datei) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        EXPECT_FALSE(fs::exists(c.hit) && c.hit != list) << c.what;
    }
    EXPECT_EQ(fs::file_size(list), 24u);

    SummenCent s;
    int32_t n = 0;
    bool stopped = false;
    std::string error;
    EXPECT_FALSE(LeseSummen(tmp("fehlt.hit"), s, n, {}, stopped, &error));
    EXPECT_FALSE(error.empty());
}

TEST(GewinnDateiName, WorkFilesAreNeverTheListItself)
{
    EXPECT_EQ(GewinnDateiFuer("/t/Liste.qxt"), "/t/Liste.hit");
    EXPECT_EQ(GewinnDateiFuer("/t/LISTE.QXT"), "/t/LISTE.hit");
    EXPECT_EQ(GewinnDateiFuer("/t.qxt/Liste"), "/t.qxt/Liste.hit");
    EXPECT_EQ(EinzelDateiFuer("/t/Liste.Qxt"), "/t/Liste.$$$");
    for (const char* p : {"/t/a.hit", "/t/a.$$$"}) {
        EXPECT_NE(GewinnDateiFuer(p), p);
        EXPECT_NE(EinzelDateiFuer(p), p);
    }
}

TEST_F(GewinnDatei, ThreadsWriteTheRowsInOrderAndTheTotalsComeFromTheSameFile)
{
    Lcg g;
    const auto drawList = Draws(200, g);
    WriteFile(draws, testenv::RecordBytes(drawList));
    std::vector<TippSatz> rows(20000);
    for (auto& t : rows) {
        g.Five(t.Zahlen);
        for (auto& v : t.Zahlen)
            v = static_cast<uint8_t>(1 + (v - 1) % 14);
        t.Eurozahlen[0] = static_cast<uint8_t>(1 + g.Next(4));
        t.Eurozahlen[1] = static_cast<uint8_t>(1 + g.Next(4));
    }
    WriteRows(list, rows);
    Lauf one;
    one.threads = 1;
    ASSERT_EQ(ComputeWinnings(list, draws, 20, 180, lotterie::Lotterie::Eurojackpot, hit, one).ergebnis, Ergebnis::Fertig);
    const std::string single = ReadFile(hit);
    Lauf many;
    many.threads = 4;
    int32_t steps = 0;
    many.step = [&steps](int32_t row, int32_t n) {
        // every interval, and at the end the flush's
        EXPECT_TRUE(row % (n / 100 + 1) == 0 || row == n) << row;
        ++steps;
        return true;
    };
    ASSERT_EQ(ComputeWinnings(list, draws, 20, 180, lotterie::Lotterie::Eurojackpot, hit, many).ergebnis, Ergebnis::Fertig);
    EXPECT_EQ(steps, 100);
    ASSERT_EQ(ReadFile(hit), single);

    // every record against a pass over every draw
    const Bereich b(std::vector<ZiehungSatz>(drawList.begin() + 19, drawList.begin() + 180), 20, lotterie::Lotterie::Eurojackpot);
    const auto recs = Records();
    ASSERT_EQ(recs.size(), rows.size());
    // the totals are exact sums of the rows' amounts in cents
    std::array<int64_t, 14> cents{};
    for (size_t i = 0; i < rows.size(); ++i) {
        Summen s;
        b.GewinneAlle(rows[i].Zahlen, rows[i].Eurozahlen, s);
        ASSERT_EQ(std::memcmp(recs[i].Gewinn, s.data() + 1, 13 * sizeof(double)), 0) << i;
        for (int c = 1; c <= 13; ++c) {
            cents[static_cast<size_t>(c)] += Ganzzahl::Cent(s[static_cast<size_t>(c)]);
            cents[0] += Ganzzahl::Cent(s[static_cast<size_t>(c)]);
        }
    }
    const SummenCent want = cents;
    SummenCent got;
    int32_t n = 0;
    bool stopped = false;
    ASSERT_TRUE(LeseSummen(hit, got, n, {}, stopped));
    EXPECT_EQ(n, 20000);
    EXPECT_EQ(got, want);

    Lauf stop;
    stop.interval = 500;
    stop.step = [](int32_t row, int32_t) { return row < 1500; };
    ASSERT_TRUE(LeseSummen(hit, got, n, stop, stopped));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(n, 1499);
}

TEST(GewinnTexte, AmountsAsTheSharedFormatterWritesThem)
{
    gTausenderTrenner = ".";
    gDezimalTrenner = ",";
    const double values[] = {0,       0.004,    0.005,     0.015,      0.125,       0.375,     1,
                             12.5,    999.995,  1000,      1234.5,     12345.675,   100000.25, 1234567.89,
                             -0.001,  -12.5,    -1234.56,  21.45 + 7.9, 1e12 + 0.5, 3.3e14,    1.0 / 3};
    for (double v : values)
        EXPECT_EQ(Betrag(v), modZiehungsDaten::FormatBetrag(v)) << v;
    EXPECT_EQ(Betrag(1234567.891), "1.234.567,89");
    gTausenderTrenner = ",";
    gDezimalTrenner = ".";
    EXPECT_EQ(Betrag(1234567.891), "1,234,567.89");
    EXPECT_EQ(Betrag(1234567.891), modZiehungsDaten::FormatBetrag(1234567.891));
    Lcg g;
    for (int i = 0; i < 20000; ++i) {
        const double v = g.Next(1000000) / 8.0 + g.Next(1000) / 1000.0;
        ASSERT_EQ(Betrag(v), modZiehungsDaten::FormatBetrag(v)) << v;
    }
    gTausenderTrenner = ".";
    gDezimalTrenner = ",";
}

// Sums, sorts and texts take an amount's cents by one rule: its exact value
// rounded, what its text shows. 0.015 is stored as 0.01499..., and its
// product with 100 rounds to 1.5: a rule through that product would add
// 2 cents where the text shows 1.
TEST(GewinnTexte, TheCentsOfAnAmountAreTheCentsItsTextShows)
{
    gTausenderTrenner = ".";
    gDezimalTrenner = ",";
    const struct {
        double euro;
        int64_t cent;
        const char* text;
    } cases[] = {
        {0.015, 1, "0,01"},         {0.025, 3, "0,03"},          {0.125, 12, "0,12"},
        {0.375, 38, "0,38"},        {-0.015, -1, "-0,01"},       {12.345, 1235, "12,35"},
        {999.995, 100000, "1.000,00"}, {1234.56, 123456, "1.234,56"}, {21.45 + 7.9, 2935, "29,35"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ganzzahl::Cent(c.euro), c.cent) << c.euro;
        EXPECT_EQ(Betrag(c.euro), c.text) << c.euro;
        EXPECT_EQ(CentBetrag(c.cent), c.text) << c.euro;
    }
    EXPECT_EQ(Ganzzahl::Cent(std::nan("")), 0);
    EXPECT_EQ(Ganzzahl::Cent(1e13), 0);  // beyond any quota
    Lcg g;
    for (int i = 0; i < 200000; ++i) {
        const double v = g.Next(100000000) / 1000.0;
        ASSERT_EQ(CentBetrag(Ganzzahl::Cent(v)), modZiehungsDaten::FormatBetrag(v)) << v;
    }
}

// A winnings file holding amounts on a half cent: its totals add the cents
// its cells show.
TEST_F(GewinnDatei, TotalsAddTheCentsTheCellsShow)
{
    GewinnSatz a, b;
    a.Gewinn[0] = 0.015;
    a.Gewinn[12] = 0.025;
    b.Gewinn[0] = 12.345;
    std::string bytes(reinterpret_cast<const char*>(&a), sizeof a);
    bytes.append(reinterpret_cast<const char*>(&b), sizeof b);
    WriteFile(hit, bytes);
    SummenCent s;
    int32_t n = 0;
    bool stopped = false;
    ASSERT_TRUE(LeseSummen(hit, s, n, {}, stopped));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(s[1], 1 + 1235);
    EXPECT_EQ(s[13], 3);
    EXPECT_EQ(s[0], 1 + 1235 + 3);
    EXPECT_EQ(CentBetrag(s[1]), "12,36");
}

TEST(GewinnTexte, NumbersOfARowTwoDigitsEach)
{
    TippSatz t = Row({3, 11, 24, 38, 49}, 2, 9);
    EXPECT_EQ(TippText(t), "03 11 24 38 49 (02 09)");
    const uint8_t odd[3] = {0, 100, 7};
    EXPECT_EQ(ZahlenText(odd, 3), "00 00 07");
}

} // namespace

} // namespace test_modGewinne_cases
