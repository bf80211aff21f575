/*
 * Tests the hit balance of a lottery tip list: it writes small draw files and lists, runs the
 * evaluations on them and compares the result files record by record and byte by byte. A typical
 * case goes from Open, which writes the list and its zeroed balance file, through Run, which fills
 * a request, to EvaluateHitBalance, and then reads the balance file, the winning rows' file and
 * the totals in Stand. After a run that was stopped among its rows, StopNachlaufAbwarten has to
 * come before the files are read. PlainPass recounts long lists the slow way as a yardstick.
 * Further tests cover costs, the printed report, the saving of rows and reports, the winning draws
 * of a single row and pseudo draws.
 */
#include "EvaluationFiles.h"
#include "MadeUpDraws.h"
#include "RealDraws.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "ListRows.h"
#include "TipRows.h"
#include "FileStepKill.h"

#include "analysis/modGewinne.h"
#include "analysis/modTrefferbilanz.h"
#include "core/MadeFiles.h"
#include "draws/modZiehungsDaten.h"
#include "core/Gewinnklassen.h"
#include "core/Globals.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <algorithm>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
namespace test_modTrefferbilanz_cases {
using namespace modTrefferbilanz;
using testenv::DrawOf;
using testenv::ReadFile;
using testenv::Row;
using testenv::WriteFile;
using testenv::WriteRows;

namespace {

// slot s of the draw pays s * 100 + 0.25; undated (Geschichte dates it)
ZiehungSatz Quoted(std::initializer_list<int> zahlen, int e1, int e2)
{
    ZiehungSatz z = DrawOf(zahlen, "");
    z.Eurozahlen[0] = static_cast<uint8_t>(e1);
    z.Eurozahlen[1] = static_cast<uint8_t>(e2);
    // Every slot gets an amount of its own, so a class paid from the wrong slot shows in the
    // money. A quarter is exact in binary, so these amounts and their small sums can be compared
    // with EXPECT_EQ: 100.25 + 800.25 is exactly 900.5.
    for (int k = 0; k < 13; ++k)
        z.Quote[k] = 100.0 * (k + 1) + 0.25;
    return z;
}

using testenv::Records;

// The draws as the full history's first records, weekly from 23.03.2012:
// record 133 is the draw of 03.10.2014, the last that keeps 2+2 and 3+1 in
// each other's slot. A draw dated already keeps its date.
std::vector<ZiehungSatz> Datiert(std::vector<ZiehungSatz> d)
{
    // Record i (from 0) is dated 7 * i days after the first. Index 132 gives 924 days, which lands
    // on 03.10.2014, and index 133 gives 10.10.2014, so tests place a draw on either side of the
    // quota change just by how many records they put before it. The blank date, ten spaces, is
    // what marks a draw as still undated.
    const std::chrono::sys_days erste = std::chrono::year{2012} / 3 / 23;
    for (size_t i = 0; i < d.size(); ++i)
        if (d[i].DatumText() == std::string(10, ' '))
            d[i].SetDatum(modZiehungsDaten::FormatDatum(erste + std::chrono::days{7 * static_cast<int>(i)}));
    return d;
}
std::string Geschichte(const std::vector<ZiehungSatz>& d) { return testenv::RecordBytes(Datiert(d)); }

// Turns the 13 counts into one text, index 0 being class 1. A failed comparison then prints the
// whole row of counts and not just the first class that differs.
std::string Counts(const int16_t* r)
{
    std::string s;
    for (int k = 0; k < 13; ++k)
        s += (k ? " " : "") + std::to_string(r[k]);
    return s;
}

// Fixture for the runs over a list. The four paths belong together: taf is derived from list by
// the code under test, and Run puts taf, hits and draws into its request. A test that moves its
// files elsewhere therefore has to set all four before it calls Open or Run.
class BilanzLauf : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        list = tmp("Liste.qxt");
        taf = BilanzDateiFuer(list);
        hits = tmp("HITS.$$$");
        draws = tmp("draws.dat");
    }
    // the list, opened as the window opens it
    Aufbau Open(const std::vector<TippSatz>& rows)
    {
        // Writing the list and building the balance file belong together, because the evaluation
        // reads its rows from the balance file and not from the list. A second Open in a test
        // replaces both, so counts of an earlier run are gone. EXPECT is used since an ASSERT
        // cannot leave a function that returns a value.
        WriteRows(list, rows);
        Aufbau a;
        std::string error;
        EXPECT_TRUE(BuildBalanceFile(list, taf, a, {}, &error)) << error;
        return a;
    }
    // Only fills the request, nothing is evaluated yet. The range is given in draw record numbers
    // from 1, both ends included. The step callback and the interval keep their defaults until a
    // test sets them.
    Auswertung Run(int32_t von, int32_t bis, lotterie::Lotterie l = lotterie::Lotterie::Eurojackpot)
    {
        Auswertung a;
        a.ziehungsDatei = draws;
        a.bilanzDatei = taf;
        a.hitsDatei = hits;
        a.von = von;
        a.bis = bis;
        a.lotterie = l;
        return a;
    }
    std::string list, taf, hits, draws;
};

// --- opening a list ---

TEST_F(BilanzLauf, OpeningAListWritesOneZeroedRecordPerRowAndCountsItsTips)
{
    EXPECT_EQ(taf, tmp("Liste.taf"));
    // Euro numbers only in the first row, an empty row in the middle
    const Aufbau a = Open({Row({5, 3, 1, 4, 2}, 7, 9), Row({0, 0, 0, 0, 0}, 0, 0), Row({10, 11, 12, 13, 14}, 0, 0)});
    // The empty row still gets a record and a row number, but it is not a tip: three rows, two
    // tips. One row with Euro numbers is enough to set the flag for the whole list.
    EXPECT_EQ(a.zeilen, 3);
    EXPECT_EQ(a.anzahlTipps, 2);
    EXPECT_TRUE(a.euroVorhanden);
    const std::string bytes = ReadFile(taf);
    // 45 bytes are 5 numbers, 2 Euro numbers, 13 counts of 2 bytes, a double of 8 and a row number
    // of 4, without padding. Files are read back as whole records, so a padded struct would shift
    // everything after the first one.
    ASSERT_EQ(bytes.size(), 3 * 45u);
    // numbers in the list's order, 13 zero counts, a zero double, the row number
    EXPECT_EQ(testenv::ToHex(bytes.substr(0, 45)),
              "05 03 01 04 02 07 09 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
              "00 00 00 00 00 00 00 00 01 00 00 00");
    EXPECT_EQ(Records<BilanzSatz>(taf)[2].Zeile, 3);

    EXPECT_FALSE(Open({Row({1, 2, 3, 4, 5}, 0, 0)}).euroVorhanden);
    // A list without rows is no error. It gives a balance file of zero bytes, which must exist,
    // since the evaluation expects one to be there.
    const Aufbau empty = Open({});
    EXPECT_EQ(empty.zeilen, 0);
    ASSERT_TRUE(fs::exists(taf));
    EXPECT_EQ(fs::file_size(taf), 0u);

    // Two inputs must be refused with false: a list that does not exist, which also has to fill
    // the error text, and a balance file named like the list, which would otherwise overwrite the
    // user's rows.
    Aufbau a2;
    std::string error;
    EXPECT_FALSE(BuildBalanceFile(tmp("fehlt.qxt"), tmp("fehlt.taf"), a2, {}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(BuildBalanceFile(list, list, a2, {}, &error));
    EXPECT_EQ(fs::file_size(list), 0u);
}

TEST(BilanzDateiName, IsNeverTheListItself)
{
    // The extension .qxt is replaced whatever its case. A list already called .taf would get its
    // own name back by that rule, so the extension is appended once more there and the two paths
    // still differ.
    EXPECT_EQ(BilanzDateiFuer("/t/Liste.qxt"), "/t/Liste.taf");
    EXPECT_EQ(BilanzDateiFuer("/t/LISTE.QXT"), "/t/LISTE.taf");
    EXPECT_EQ(BilanzDateiFuer("/t/a.taf"), "/t/a.taf.taf");
}

// --- classes and slots ---

TEST_F(BilanzLauf, EachHitCodeCountsInItsClassAndIsPaidFromItsSlot)
{
    // records 1..132 win nothing; 133 (03.10.2014) and 134 (10.10.2014) are
    // 1 2 3 4 5 / 1 2
    std::vector<ZiehungSatz> d(132, Quoted({46, 47, 48, 49, 50}, 11, 12));
    // Both draws hold the same numbers, so a row gets the same class in either and a different
    // amount can only come from the date. Two classes trade places: up to record 133 the class 2+2
    // is paid 900.25 and 3+1 is paid 800.25, from record 134 on it is the other way round.
    d.push_back(Quoted({1, 2, 3, 4, 5}, 1, 2));
    d.push_back(Quoted({1, 2, 3, 4, 5}, 1, 2));
    WriteFile(draws, Geschichte(d));
    struct Case {
        const char* what;
        std::array<int, 5> row;
        int e1, e2;
        int32_t satz;
        lotterie::Lotterie lotterie;
        int klasse;  // 0: no win
        double quote;
    };
    // The amounts give away the slot read: 600.25 is the sixth. Class and slot agree except for
    // 2+2 and 3+1 of Eurojackpot in record 133; for EuroMillions the same record pays 3+1 from the
    // ninth. The rows with 0 show that an empty field matches nothing while the rest of the row
    // still counts, so 0 2 3 4 5 with both Euro numbers is 4+2.
    const Case cases[] = {
        {"5+2", {1, 2, 3, 4, 5}, 1, 2, 134, lotterie::Lotterie::Eurojackpot, 1, 100.25},
        {"5+2 in another order", {5, 4, 3, 2, 1}, 2, 1, 134, lotterie::Lotterie::Eurojackpot, 1, 100.25},
        {"3+2", {1, 2, 3, 40, 41}, 1, 2, 134, lotterie::Lotterie::Eurojackpot, 6, 600.25},
        {"4+0", {1, 2, 3, 4, 41}, 7, 8, 134, lotterie::Lotterie::Eurojackpot, 7, 700.25},
        {"2+2 up to record 133", {1, 2, 30, 40, 41}, 1, 2, 133, lotterie::Lotterie::Eurojackpot, 8, 900.25},
        {"3+1 up to record 133", {1, 2, 3, 40, 41}, 1, 9, 133, lotterie::Lotterie::Eurojackpot, 9, 800.25},
        {"2+2 from record 134", {1, 2, 30, 40, 41}, 1, 2, 134, lotterie::Lotterie::Eurojackpot, 8, 800.25},
        {"3+1 from record 134", {1, 2, 3, 40, 41}, 1, 9, 134, lotterie::Lotterie::Eurojackpot, 9, 900.25},
        {"3+1 of EuroMillions record 133", {1, 2, 3, 40, 41}, 1, 9, 133, lotterie::Lotterie::EuroMillions, 9, 900.25},
        {"1+2", {1, 20, 30, 40, 41}, 2, 1, 134, lotterie::Lotterie::Eurojackpot, 11, 1100.25},
        {"2+1", {1, 2, 30, 40, 41}, 1, 9, 134, lotterie::Lotterie::Eurojackpot, 12, 1200.25},
        {"2+0 of EuroMillions", {1, 2, 30, 40, 41}, 7, 8, 134, lotterie::Lotterie::EuroMillions, 13, 1300.25},
        {"2+0 of Eurojackpot", {1, 2, 30, 40, 41}, 7, 8, 134, lotterie::Lotterie::Eurojackpot, 0, 0},
        {"0+2", {10, 20, 30, 40, 41}, 1, 2, 134, lotterie::Lotterie::Eurojackpot, 0, 0},
        {"1+1", {1, 20, 30, 40, 41}, 1, 7, 134, lotterie::Lotterie::Eurojackpot, 0, 0},
        {"no Euro numbers: 5+0", {1, 2, 3, 4, 5}, 0, 0, 134, lotterie::Lotterie::Eurojackpot, 3, 300.25},
        {"no Euro numbers: 3+0", {1, 2, 3, 40, 41}, 0, 0, 134, lotterie::Lotterie::Eurojackpot, 10, 1000.25},
        {"no Euro numbers: 2+0 of EuroMillions", {1, 2, 30, 40, 41}, 0, 0, 134, lotterie::Lotterie::EuroMillions, 13, 1300.25},
        {"one Euro number: 2+1", {1, 2, 30, 40, 41}, 0, 2, 134, lotterie::Lotterie::Eurojackpot, 12, 1200.25},
        {"an empty number is no hit: 4+2", {0, 2, 3, 4, 5}, 1, 2, 134, lotterie::Lotterie::Eurojackpot, 4, 400.25},
        {"an empty row", {0, 0, 0, 0, 0}, 0, 0, 134, lotterie::Lotterie::EuroMillions, 0, 0},
    };
    // Opening the list anew for each case gives a freshly zeroed balance file, and a range of one
    // record means at most one win, so every count below can be compared with 0 or 1.
    for (const auto& c : cases) {
        Open({Row({c.row[0], c.row[1], c.row[2], c.row[3], c.row[4]}, c.e1, c.e2)});
        Stand s;
        std::string error;
        ASSERT_EQ(EvaluateHitBalance(Run(c.satz, c.satz, c.lotterie), s, &error), Ergebnis::Fertig)
            << c.what << ": " << error;
        const BilanzSatz b = Records<BilanzSatz>(taf).at(0);
        // All 13 classes are checked, not just the expected one, so a win booked twice or in a
        // neighbouring class fails too. The record's counts start at index 0 for class 1, while
        // the totals in Stand use the class number itself as index. Totals are whole cents: 600.25
        // becomes 60025.
        for (int k = 1; k <= 13; ++k) {
            EXPECT_EQ(b.RangTreffer[k - 1], k == c.klasse ? 1 : 0) << c.what << " class " << k;
            EXPECT_EQ(s.RangTreffer[static_cast<size_t>(k)], k == c.klasse ? 1 : 0) << c.what << " class " << k;
            EXPECT_EQ(s.RangCent[static_cast<size_t>(k)], k == c.klasse ? std::llround(c.quote * 100) : 0)
                << c.what << " class " << k;
        }
        EXPECT_EQ(b.Gewinn, c.quote) << c.what;
        EXPECT_EQ(s.SummeTreffer, c.klasse ? 1 : 0) << c.what;
        EXPECT_EQ(s.GesamtCent, std::llround(c.quote * 100)) << c.what;
        EXPECT_EQ(Records<HitSatz>(hits).size(), c.klasse ? 1u : 0u) << c.what;
    }
}

// A history that starts in 2020 (the 101 shared draws) and its draw 102 of
// 24.06.2022: every class is paid from its own slot, whatever the records'
// numbers, in the hit balance and in the winnings.
// A EuroMillions draw counts 2+0 only from 10.05.2011 on, the day the class
// came: a history ending 12.03.2010 has no class 13, whatever the window
// shows, neither in the counts nor in the winning draws of the row.
TEST_F(BilanzLauf, TwoPlusZeroCountsOnlyInTheEuroMillionsDrawsThatHadIt)
{
    // r13 is how many of the three draws should count 2+0. The day the class came counts already:
    // of 06.05., 10.05. and 13.05.2011 the last two do, which gives 2 wins and 2 * 1300.25 =
    // 2600.5.
    struct Case {
        const char* what;
        std::array<const char*, 3> daten;
        int r13;
    };
    const Case cases[] = {
        {"a history ending 12.03.2010", {"26.02.2010", "05.03.2010", "12.03.2010"}, 0},
        {"across 10.05.2011", {"06.05.2011", "10.05.2011", "13.05.2011"}, 2},
        {"from 10.05.2011 on", {"10.05.2011", "13.05.2011", "17.05.2011"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ZiehungSatz> d(3, Quoted({1, 2, 3, 4, 5}, 1, 2));
        for (size_t i = 0; i < d.size(); ++i)
            d[i].SetDatum(c.daten[i]);
        WriteFile(draws, testenv::RecordBytes(d));
        // 2+0 in every draw, and a 3+0 row beside it
        Open({Row({1, 2, 30, 40, 41}, 7, 8), Row({1, 2, 3, 40, 41}, 0, 0)});
        Stand s;
        std::string error;
        ASSERT_EQ(EvaluateHitBalance(Run(1, 3, lotterie::Lotterie::EuroMillions), s, &error), Ergebnis::Fertig) << error;
        const auto b = Records<BilanzSatz>(taf);
        ASSERT_EQ(b.size(), 2u);
        EXPECT_EQ(b[0].RangTreffer[12], c.r13);
        EXPECT_EQ(b[0].Gewinn, c.r13 * 1300.25);
        EXPECT_EQ(s.RangTreffer[13], c.r13);
        EXPECT_EQ(s.RangCent[13], c.r13 * 130025);
        EXPECT_EQ(b[1].RangTreffer[9], 3) << "3+0 in every draw";
        EXPECT_EQ(Records<HitSatz>(hits).size(), c.r13 ? 2u : 1u);

        // The same row goes through the search for single winning draws, which must apply the same
        // date rule, otherwise the details would list wins that the balance does not count.
        // Starting n at -1 makes a count that was not written show up.
        DetailAuftrag a;
        a.ziehungsDatei = draws;
        a.von = 1;
        a.bis = 3;
        a.lotterie = lotterie::Lotterie::EuroMillions;
        a.tippHitsDatei = tmp("TIPPHITS.$$$");
        int64_t n = -1;
        ASSERT_TRUE(ShowRowDetails(a, *ReiheAus("01 02 30 40 41", "07 08"), n, &error)) << error;
        EXPECT_EQ(n, c.r13);
        for (const TippHitSatz& t : Records<TippHitSatz>(a.tippHitsDatei))
            EXPECT_EQ(t.Rang, 13);
    }
}

TEST_F(BilanzLauf, TheDrawsOf2022PayTwoPlusTwoAndThreePlusOneFromTheirOwnQuotas)
{
    auto d = testenv::WithMadeUpQuotas(testenv::RealDraws());
    ASSERT_EQ(d.size(), 101u);
    // This is record 102, before record 134 by number, but its date of 2022 lies after the change.
    // 2+2 must therefore take the eighth quota, 22.60, and 3+1 the ninth, 18.30. Going by the
    // record number instead of the date would swap the two.
    ZiehungSatz z = DrawOf({5, 12, 23, 34, 45}, "24.06.2022", "25/2022 ");
    z.Eurozahlen[0] = 3;
    z.Eurozahlen[1] = 7;
    z.Quote[7] = 22.60;   // 2+2
    z.Quote[8] = 18.30;   // 3+1
    d.push_back(z);
    WriteFile(draws, testenv::RecordBytes(d));
    struct Case {
        const char* what;
        TippSatz row;
        int klasse;
        double quote;
    } cases[] = {
        {"2+2", Row({5, 12, 40, 41, 42}, 3, 7), 8, 22.60},
        {"3+1", Row({5, 12, 23, 41, 42}, 3, 9), 9, 18.30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open({c.row});
        Stand s;
        std::string error;
        ASSERT_EQ(EvaluateHitBalance(Run(102, 102), s, &error), Ergebnis::Fertig) << error;
        EXPECT_EQ(s.RangTreffer[static_cast<size_t>(c.klasse)], 1);
        EXPECT_EQ(s.RangCent[static_cast<size_t>(c.klasse)], std::llround(c.quote * 100));
        EXPECT_EQ(Records<BilanzSatz>(taf).at(0).Gewinn, c.quote);

        // The winnings of the same list are computed from the same draw file by the other module.
        // All 13 columns are compared, so an amount that lands in the neighbouring class is seen
        // as well as one that is missing.
        const std::string hit = tmp("Liste.hit");
        const auto r = modGewinne::ComputeWinnings(list, draws, 102, 102, lotterie::Lotterie::Eurojackpot, hit, {});
        ASSERT_EQ(r.ergebnis, modGewinne::Ergebnis::Fertig) << r.error;
        const auto g = Records<GewinnSatz>(hit);
        ASSERT_EQ(g.size(), 1u);
        for (int k = 1; k <= 13; ++k)
            EXPECT_EQ(g[0].Gewinn[k - 1], k == c.klasse ? c.quote : 0.0) << "class " << k;
    }
}

// --- the work files ---

TEST_F(BilanzLauf, RecordsPerRowWinningRowsInOrderAndARunOverAnotherRangeReplacesThem)
{
    // record 2 pays 3+1 (slot 8 before record 134), record 3 is 5+2 for row 1
    WriteFile(draws, Geschichte({Quoted({40, 41, 42, 43, 44}, 11, 12), Quoted({1, 2, 3, 10, 11}, 1, 5),
                                           Quoted({1, 2, 3, 4, 5}, 1, 2), Quoted({1, 2, 20, 21, 22}, 7, 8)}));
    // Row 3 has its numbers out of order on purpose. It shares 1 2 3 and Euro number 1 with
    // records 2 and 3, so it wins 3+1 twice at 800.25, in all 1600.5. Row 2 matches only record 1,
    // which lies before the range 2 to 4.
    Open({Row({1, 2, 3, 4, 5}, 1, 2), Row({40, 41, 42, 43, 44}, 11, 12), Row({3, 1, 2, 30, 31}, 1, 9)});
    Stand s;
    ASSERT_EQ(EvaluateHitBalance(Run(2, 4), s), Ergebnis::Fertig);
    const auto b = Records<BilanzSatz>(taf);
    ASSERT_EQ(b.size(), 3u);
    // row 1: 3+1 in record 2, 5+2 in record 3, 2+0 in record 4 (no class with 12)
    EXPECT_EQ(Counts(b[0].RangTreffer), "1 0 0 0 0 0 0 0 1 0 0 0 0");
    EXPECT_EQ(b[0].Gewinn, 100.25 + 800.25);
    EXPECT_EQ(b[0].Zeile, 1);
    EXPECT_EQ(Counts(b[1].RangTreffer), "0 0 0 0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(Counts(b[2].RangTreffer), "0 0 0 0 0 0 0 0 2 0 0 0 0");
    // the record layout: counts from byte 7, the winnings double at 33, the row at 41
    const std::string bytes = ReadFile(taf);
    // The offset is two whole records, then 7 bytes of numbers, then eight counts of 2 bytes: the
    // count of class 9 in row 3. It is stored with the low byte first, so two wins read 02 00.
    EXPECT_EQ(testenv::ToHex(bytes.substr(45 * 2 + 7 + 8 * 2, 2)), "02 00");
    double g = 0;
    std::memcpy(&g, bytes.data() + 45 * 2 + 33, 8);
    EXPECT_EQ(g, 1600.5);
    EXPECT_EQ(testenv::ToHex(bytes.substr(45 * 2 + 41, 4)), "03 00 00 00");

    // the winning rows: the row number first, then numbers, counts, winnings
    const std::string h = ReadFile(hits);
    // Row 2 has no win and no record here, so the second record belongs to row 3 and its row
    // number is the only link back to the list. 1e and 1f are 30 and 31. The 34 bytes after the
    // numbers, 26 of counts and 8 of winnings, must equal those in the balance file.
    ASSERT_EQ(h.size(), 2 * 45u);
    EXPECT_EQ(testenv::ToHex(h.substr(45, 11)), "03 00 00 00 03 01 02 1e 1f 01 09");
    EXPECT_EQ(h.substr(45 + 11, 34), bytes.substr(90 + 7, 34));
    // Class 9 collects one win of row 1 and two of row 3, 3 * 80025 cents. With the 5+2 of row 1
    // that makes 4 hits and 10025 + 240075 = 250100 cents, spread over 2 winning rows.
    EXPECT_EQ(s.RangTreffer[9], 3);
    EXPECT_EQ(s.RangCent[9], 80025 * 3);
    EXPECT_EQ(s.SummeTreffer, 4);
    EXPECT_EQ(s.GesamtCent, 10025 + 80025 * 3);
    EXPECT_EQ(s.gewinnReihen, 2);

    // another range: only row 2 wins, and the older, longer HITS.$$$ is gone
    ASSERT_EQ(EvaluateHitBalance(Run(1, 1), s), Ergebnis::Fertig);
    EXPECT_EQ(Counts(Records<BilanzSatz>(taf)[0].RangTreffer), "0 0 0 0 0 0 0 0 0 0 0 0 0");
    const auto only = Records<HitSatz>(hits);
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(only[0].Zeile, 2);
    EXPECT_EQ(Counts(only[0].RangTreffer), "1 0 0 0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(fs::file_size(hits), 45u);

    // an empty range (the first draw after the last) compares nothing
    ASSERT_EQ(EvaluateHitBalance(Run(3, 2), s), Ergebnis::Fertig);
    for (const auto& r : Records<BilanzSatz>(taf)) {
        EXPECT_EQ(Counts(r.RangTreffer), "0 0 0 0 0 0 0 0 0 0 0 0 0");
        EXPECT_EQ(r.Gewinn, 0.0);
    }
    EXPECT_EQ(fs::file_size(hits), 0u);
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(taf)));
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(hits)));
}

TEST_F(BilanzLauf, StepsComeEveryFewRowsAndAStopKeepsTheLaterRowsAsTheyWere)
{
    WriteFile(draws, Geschichte({Quoted({1, 2, 3, 4, 5}, 1, 2), Quoted({1, 2, 3, 10, 11}, 1, 5)}));
    struct Case {
        int rows;
        std::vector<int32_t> steps;
    };
    // row 0 before and after the draws' set-up, row 1, then every
    // rows / ProgressStep(rows) + 1 rows: 25 rows every 3, 5 rows never
    for (const Case& c : {Case{25, {0, 0, 1, 3, 6, 9, 12, 15, 18, 21, 24}}, Case{5, {0, 0, 1}}}) {
        Open(std::vector<TippSatz>(static_cast<size_t>(c.rows), Row({1, 2, 3, 4, 5}, 1, 2)));
        std::vector<int32_t> steps;
        Auswertung a = Run(1, 1);
        a.step = [&](int32_t row, int32_t rows) {
            steps.push_back(row);
            EXPECT_EQ(rows, c.rows);
            return true;
        };
        Stand s;
        ASSERT_EQ(EvaluateHitBalance(a, s), Ergebnis::Fertig);
        EXPECT_EQ(steps, c.steps) << c.rows;
    }

    // 25 rows over draw 1; then draw 2, stopped before row 9
    Open(std::vector<TippSatz>(25, Row({1, 2, 3, 4, 5}, 1, 2)));
    Stand s;
    ASSERT_EQ(EvaluateHitBalance(Run(1, 1), s), Ergebnis::Fertig);
    Auswertung a = Run(2, 2);
    // The callback reads the same Stand the run fills, so seen shows the totals as they grow. A
    // step for row r comes before r is counted: at rows 3, 6 and 9 the sums are 2, 5 and 8. The
    // leading zeros show that the 25 hits of the first run were cleared before the first step.
    std::vector<int64_t> seen;
    a.step = [&](int32_t row, int32_t) {
        seen.push_back(s.SummeTreffer);  // the totals of the rows before
        return row < 9;
    };
    ASSERT_EQ(EvaluateHitBalance(a, s), Ergebnis::Abgebrochen);
    // The stopped run has handed the putting in place of its files to another thread. Reading taf
    // or hits before this wait could still give the earlier contents. An empty text means the
    // files were put in place without an error.
    EXPECT_EQ(StopNachlaufAbwarten(), "");
    EXPECT_EQ(seen, (std::vector<int64_t>{0, 0, 0, 2, 5, 8}));
    const auto b = Records<BilanzSatz>(taf);
    ASSERT_EQ(b.size(), 25u);
    for (int i = 0; i < 25; ++i) {
        // rows 1..8 hit 3+1 in draw 2; the rest keep their 5+2 of draw 1
        EXPECT_EQ(b[static_cast<size_t>(i)].RangTreffer[i < 8 ? 8 : 0], 1) << i;
        EXPECT_EQ(b[static_cast<size_t>(i)].Zeile, i + 1);
    }
    // The two files differ after a stop: the balance file keeps all 25 rows, the later ones with
    // their old counts, while the winning rows' file lists just the 8 rows counted in this run.
    // The totals likewise cover those 8.
    EXPECT_EQ(Records<HitSatz>(hits).size(), 8u);
    EXPECT_EQ(s.SummeTreffer, 8);
}

// A stop among the rows of a list of several blocks: the records after the
// stop point go to the new file as they were, with one step after the copy
// while the earlier file still stands (its answer changes nothing); then
// both files take their names and no work file stays.
TEST_F(BilanzLauf, AfterAStopTheLaterRowsAreCopiedWhileTheEarlierFileStands)
{
    WriteFile(draws, Geschichte({Quoted({1, 2, 3, 4, 5}, 1, 2), Quoted({1, 2, 3, 10, 11}, 1, 5)}));
    constexpr int kZeilen = 40000;  // blocks of 16,384 rows: 1 to 16,384, to 32,768, to 40,000
    Open(std::vector<TippSatz>(kZeilen, Row({1, 2, 3, 4, 5}, 1, 2)));
    Stand s;
    ASSERT_EQ(EvaluateHitBalance(Run(1, 1), s), Ergebnis::Fertig);
    const std::string tafBefore = ReadFile(taf), hitsBefore = ReadFile(hits);
    Auswertung a = Run(2, 2);
    // With steps every 1,000 rows the callback is asked exactly at row 5,000. That row is not
    // counted any more, so 4,999 rows carry the new draw. The stop falls into the first of the
    // three blocks, leaving the rest of that block and two whole ones to copy.
    a.interval = 1000;
    bool stopped = false;
    std::vector<int32_t> after;
    a.step = [&](int32_t row, int32_t rows) {
        EXPECT_EQ(rows, kZeilen);
        if (!stopped) {
            stopped = row == 5000;
            return !stopped;
        }
        // Calls after the stop arrive here. Both files must still hold the earlier run's bytes
        // while the work file of the balance exists, so a reader sees no half-made file. Comparing
        // inside EXPECT_TRUE keeps a failure from printing strings of 1.8 million bytes.
        after.push_back(row);
        EXPECT_TRUE(ReadFile(taf) == tafBefore) << "at row " << row;
        EXPECT_TRUE(ReadFile(hits) == hitsBefore) << "at row " << row;
        EXPECT_TRUE(fs::exists(platform::WorkFile::PathFor(taf)));
        return row % 2 == 0;
    };
    ASSERT_EQ(EvaluateHitBalance(a, s), Ergebnis::Abgebrochen);
    EXPECT_EQ(StopNachlaufAbwarten(), "");
    EXPECT_EQ(after, (std::vector<int32_t>{40000}));
    // rows 1 to 4,999 hit 3+1 in draw 2, the rest keep their records byte for byte
    const std::string tafAfter = ReadFile(taf);
    ASSERT_EQ(tafAfter.size(), tafBefore.size());
    // 4,999 records of 45 bytes are 224,955 bytes. From there on the new file must equal the old
    // one byte for byte, row numbers included.
    const size_t counted = 4999 * sizeof(BilanzSatz);
    EXPECT_TRUE(tafAfter.substr(counted) == tafBefore.substr(counted));
    const auto b = Records<BilanzSatz>(taf);
    for (size_t i = 0; i < 4999; ++i)
        ASSERT_EQ(Counts(b[i].RangTreffer), "0 0 0 0 0 0 0 0 1 0 0 0 0") << i;
    const auto h = Records<HitSatz>(hits);
    ASSERT_EQ(h.size(), 4999u);
    EXPECT_EQ(h.back().Zeile, 4999);
    EXPECT_EQ(s.SummeTreffer, 4999);
    for (const auto& e : fs::directory_iterator(fs::path(taf).parent_path()))
        EXPECT_EQ(e.path().string().find("~wrk"), std::string::npos) << e.path();
}

// The commit of the balance file held on any thread but the run's own.
struct CommitHalt {
    // The members are static because the hook is installed as a plain function pointer and can
    // carry no object. The mutex guards the three flags. ziel has to be set before the hook is
    // installed, since the hook compares it before it takes the lock.
    static inline std::mutex m;
    static inline std::condition_variable cv;
    static inline std::string ziel;
    static inline std::thread::id lauf;
    // imLauf notes that the balance file was committed on the run's own thread, gehalten that
    // another thread has arrived at the commit, and frei lets that thread go on. The test resets
    // all three before each case.
    static inline bool imLauf = false, gehalten = false, frei = false;
    // Acts on the finished balance file only; calls for other paths or unfinished files pass
    // straight through. That leaves the run free to write its work files while the final step is
    // held back.
    static void hook(const std::string& path, bool complete)
    {
        if (!complete || path != ziel)
            return;
        std::unique_lock lock(m);
        // The run's own thread must not wait here, because the test releases the hook from that
        // same thread after the run returns, and both would stand still for good. It leaves a mark
        // instead, which the test turns into a failure.
        if (std::this_thread::get_id() == lauf) {
            imLauf = true;
            return;
        }
        gehalten = true;
        // The condition is checked under the lock before the first sleep and after every wake-up.
        // A release that came before the thread arrived is therefore not missed, and a wake-up
        // without cause does not let it through.
        cv.wait(lock, [] { return frei; });
    }
};

// A stop returns once its steps are done: the copy of the later records and
// the two renames go on on a thread of their own, the earlier files standing
// until then; the wait for them gives both new files whole, also when there
// is nothing left to copy.
TEST_F(BilanzLauf, AStopReturnsWhileItsFilesAreStillPutInPlace)
{
    WriteFile(draws, Geschichte({Quoted({1, 2, 3, 4, 5}, 1, 2), Quoted({1, 2, 3, 10, 11}, 1, 5)}));
    struct Case {
        int zeilen, stopp;
    };
    // blocks of 16,384 rows: a stop in the first of three, one in a list of one block
    for (const Case& c : {Case{40000, 5000}, Case{25, 9}}) {
        SCOPED_TRACE(c.zeilen);
        Open(std::vector<TippSatz>(static_cast<size_t>(c.zeilen), Row({1, 2, 3, 4, 5}, 1, 2)));
        Stand s;
        ASSERT_EQ(EvaluateHitBalance(Run(1, 1), s), Ergebnis::Fertig);
        const std::string tafBefore = ReadFile(taf), hitsBefore = ReadFile(hits);
        // The expected files are put together from two complete runs: the rows before the stop
        // from a full run over draw 2, the rest from the run over draw 1. For hits a prefix is
        // enough, because every row wins in draw 2 and so record n belongs to row n. Afterwards
        // the files of draw 1 are put back as the starting point.
        ASSERT_EQ(EvaluateHitBalance(Run(2, 2), s), Ergebnis::Fertig);
        const size_t counted = static_cast<size_t>(c.stopp - 1);
        // rows before the stop counted over draw 2 (each wins 3+1), the rest as they were
        const std::string tafWant = ReadFile(taf).substr(0, counted * sizeof(BilanzSatz)) +
                                    tafBefore.substr(counted * sizeof(BilanzSatz));
        const std::string hitsWant = ReadFile(hits).substr(0, counted * sizeof(HitSatz));
        WriteFile(taf, tafBefore);
        WriteFile(hits, hitsBefore);

        Auswertung a = Run(2, 2);
        // The interval has to divide the stop row, or the stop would come at a later step and
        // counted would be wrong: 5,000 lies on the steps of 1,000, and in the short list each row
        // is a step.
        a.interval = c.zeilen > 1000 ? 1000 : 1;
        a.step = [&](int32_t row, int32_t) { return row < c.stopp; };
        {
            std::lock_guard lock(CommitHalt::m);
            CommitHalt::ziel = taf;
            CommitHalt::lauf = std::this_thread::get_id();
            CommitHalt::imLauf = CommitHalt::gehalten = CommitHalt::frei = false;
        }
        platform::SetMadeFileHook(&CommitHalt::hook);
        const Ergebnis r = EvaluateHitBalance(a, s);
        // Read while the other thread is still held at the balance file. Once frei is set the
        // renames go on at their own pace, and what this read finds would be a matter of luck.
        const std::string hitsAtReturn = ReadFile(hits);
        {
            std::lock_guard lock(CommitHalt::m);
            EXPECT_FALSE(CommitHalt::imLauf) << "the files were put in place before the run returned";
            CommitHalt::frei = true;
        }
        CommitHalt::cv.notify_all();
        EXPECT_EQ(r, Ergebnis::Abgebrochen);
        // The follow-up has to be reported as open here although its thread was already released.
        // The wait below is what closes it, after which the answer must be false.
        EXPECT_TRUE(StopNachlaufOffen());
        EXPECT_EQ(StopNachlaufAbwarten(), "");
        // The hook comes off after the wait, when no follow-up can be inside it any more, and
        // before the next case resets the flags.
        platform::SetMadeFileHook(nullptr);
        EXPECT_FALSE(StopNachlaufOffen());
        EXPECT_TRUE(hitsAtReturn == hitsBefore) << "the earlier hits stand at the return";
        EXPECT_EQ(s.SummeTreffer, c.stopp - 1);
        EXPECT_TRUE(ReadFile(taf) == tafWant);
        EXPECT_TRUE(ReadFile(hits) == hitsWant);
        for (const auto& e : fs::directory_iterator(fs::path(taf).parent_path()))
            EXPECT_EQ(e.path().string().find("~wrk"), std::string::npos) << e.path();
    }
}

// A kill at any step of a stopped run's finishing leaves each file whole,
// earlier or new, and the next start's sweep takes the work files by the
// note of made files.
TEST_F(BilanzLauf, AKillWhileAStoppedRunPutsItsFilesInPlaceLeavesEachFileWhole)
{
    WriteFile(draws, Geschichte({Quoted({1, 2, 3, 4, 5}, 1, 2), Quoted({1, 2, 3, 10, 11}, 1, 5)}));
    // The note of made files is switched on before the first run, so that the work files of a
    // killed run are recorded in it. Sweep works from that note, and the checks after each kill
    // depend on it.
    MadeFiles::Watch(tmp("gemacht.ini"));
    constexpr int kZeilen = 40000, kStopp = 5000;
    Open(std::vector<TippSatz>(kZeilen, Row({1, 2, 3, 4, 5}, 1, 2)));
    Stand s;
    ASSERT_EQ(EvaluateHitBalance(Run(1, 1), s), Ergebnis::Fertig);
    const std::string tafBefore = ReadFile(taf), hitsBefore = ReadFile(hits);
    Auswertung a = Run(2, 2);
    a.interval = 1000;
    a.step = [&](int32_t row, int32_t) { return row < kStopp; };
    // One run together with its follow-up, so that the kills can fall on the copying and the
    // renames as well as on the counting. The result is not asserted here, because the same lambda
    // is also the one that gets killed.
    auto lauf = [&] {
        Stand st;
        if (EvaluateHitBalance(a, st) == Ergebnis::Abgebrochen)
            StopNachlaufAbwarten();
    };
    // One undisturbed run gives the target state. It must differ from the state before, otherwise
    // the comparisons below could not tell an old file from a new one.
    lauf();
    const std::string tafAfter = ReadFile(taf), hitsAfter = ReadFile(hits);
    ASSERT_FALSE(tafAfter == tafBefore);
    int alt = 0, neu = 0;
    // The first lambda puts both files back to the earlier state, the second is the run to be
    // killed, the third looks at what is left and is told whether a kill took place. Without the
    // reset, a run that got through would make all later rounds start from the new files.
    testenv::KillAtEachFileStep(
        [&] {
            WriteFile(taf, tafBefore);
            WriteFile(hits, hitsBefore);
        },
        lauf,
        [&](bool killed) {
            MadeFiles::Sweep();
            const std::string t = ReadFile(taf), h = ReadFile(hits);
            // Each file is judged by itself: a new balance file beside earlier winning rows is
            // allowed, a mixed or cut file is not. The counters take kills only, split by whether
            // the balance file was still the old one, and the lower bounds below make sure that
            // both sides of its rename were really hit.
            EXPECT_TRUE(t == tafBefore || t == tafAfter);
            EXPECT_TRUE(h == hitsBefore || h == hitsAfter);
            for (const auto& e : fs::directory_iterator(fs::path(taf).parent_path()))
                EXPECT_EQ(e.path().string().find("~wrk"), std::string::npos) << e.path();
            alt += killed && t == tafBefore;
            neu += killed && t == tafAfter;
        });
    EXPECT_GE(alt, 2) << "the work files begun";
    EXPECT_GE(neu, 1) << "the balance file in place, the hits not yet";
    platform::SetMadeFileHook(nullptr);
    MadeFiles::Watch("");
}

TEST_F(BilanzLauf, AStopBeforeTheFirstRowChangesNoFile)
{
    WriteFile(draws, Geschichte({Quoted({1, 2, 3, 4, 5}, 1, 2), Quoted({1, 2, 3, 10, 11}, 1, 5)}));
    Open(std::vector<TippSatz>(25, Row({1, 2, 3, 4, 5}, 1, 2)));
    Stand s;
    ASSERT_EQ(EvaluateHitBalance(Run(1, 1), s), Ergebnis::Fertig);
    const std::string tafBefore = ReadFile(taf), hitsBefore = ReadFile(hits);
    // the steps of the set-up and the one before row 1
    for (int stopAt : {1, 2, 3}) {
        SCOPED_TRACE(stopAt);
        Auswertung a = Run(2, 2);
        int step = 0;
        a.step = [&](int32_t, int32_t) { return ++step < stopAt; };
        ASSERT_EQ(EvaluateHitBalance(a, s), Ergebnis::Abgebrochen);
        EXPECT_EQ(step, stopAt);
        EXPECT_TRUE(ReadFile(taf) == tafBefore);
        EXPECT_TRUE(ReadFile(hits) == hitsBefore);
        EXPECT_EQ(s.SummeTreffer, 0);
        for (const auto& e : fs::directory_iterator(fs::path(taf).parent_path()))
            EXPECT_EQ(e.path().string().find("~wrk"), std::string::npos) << e.path();
    }
}

TEST_F(BilanzLauf, DrawNumbersOutOfRangeAndBrokenRangesFailWithoutTouchingTheFiles)
{
    ZiehungSatz badDraw = Quoted({1, 2, 3, 4, 5}, 1, 13);
    WriteFile(draws, Geschichte({Quoted({1, 2, 3, 4, 5}, 1, 2), badDraw}));
    struct Case {
        const char* what;
        TippSatz row;
        int32_t von, bis;
        std::string draws;
    };
    // The draw with Euro number 13 is record 2, and the other cases use valid numbers but a bad
    // range or path. A range of 2 to 0 ends two below its start; one below would be an empty range
    // and no error.
    const Case cases[] = {
        {"a draw Euro number 13", Row({1, 2, 3, 4, 5}, 1, 2), 1, 2, draws},
        {"a range ending before it starts", Row({1, 2, 3, 4, 5}, 1, 2), 2, 0, draws},
        {"a range beyond the draw file", Row({1, 2, 3, 4, 5}, 1, 2), 1, 3, draws},
        {"a missing draw file", Row({1, 2, 3, 4, 5}, 1, 2), 1, 1, tmp("fehlt.dat")},
    };
    for (const auto& c : cases) {
        // The word in the winning rows' file is no valid record, so any write to it would show,
        // even that of an empty result. The input therefore has to be checked before either file
        // is replaced.
        Open({Row({1, 2, 3, 4, 5}, 1, 2), c.row});
        const std::string before = ReadFile(taf);
        WriteFile(hits, "earlier");
        Auswertung a = Run(c.von, c.bis);
        a.ziehungsDatei = c.draws;
        Stand s;
        std::string error;
        EXPECT_EQ(EvaluateHitBalance(a, s, &error), Ergebnis::Fehler) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(ReadFile(taf), before) << c.what;
        EXPECT_EQ(ReadFile(hits), "earlier") << c.what;
    }
}

// A long list on a disk that fills up during the run: the blocks written
// while the next ones are counted fail with the system's reason, and neither
// the balance file nor the winning rows' file changes, also when only the
// second of them lacks room.
TEST_F(BilanzLauf, AFullDiskMidRunLeavesBothFilesAsTheyWere)
{
    testenv::SmallDisk disk(tmp("voll"), 48 * 1024 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs for a full disk: " << disk.Why();
    // All four fixture paths move onto the small disk, so the list, the draws, both results and
    // their work files share its space.
    list = tmp("voll/Liste.qxt");
    taf = BilanzDateiFuer(list);
    hits = tmp("voll/HITS.$$$");
    draws = tmp("voll/draws.dat");
    std::vector<ZiehungSatz> d = testenv::RealDraws();
    // The quotas run from 5 to 54 and are never zero, so each win carries money. For the second
    // draw and third class it is 5 + (31 + 14) % 50 = 50.
    for (size_t i = 0; i < d.size(); ++i)
        for (int k = 0; k < 13; ++k)
            d[i].Quote[k] = 5.0 + static_cast<double>((i * 31 + static_cast<size_t>(k) * 7) % 50);
    WriteFile(draws, Geschichte(d));
    std::vector<TippSatz> rows;
    // 2,118,760 is the number of ways to choose 5 out of 50. Every fifteenth gives 141,251 rows,
    // about 6.4 million bytes of balance file, and the assertion below makes sure that this is
    // long enough for counting draw by draw.
    for (int32_t id = 1; id <= 2118760; id += 15) {
        TippSatz t = testenv::RowOfId(id);
        t.Eurozahlen[0] = static_cast<uint8_t>(1 + id % 12);
        t.Eurozahlen[1] = static_cast<uint8_t>(1 + (id / 12) % 12);
        rows.push_back(t);
    }
    ASSERT_GE(static_cast<int64_t>(rows.size()), modGewinne::kZiehungsweiseAbReihen);
    Open(rows);
    const auto anzahl = static_cast<int32_t>(d.size());
    Stand s;
    ASSERT_EQ(EvaluateHitBalance(Run(1, anzahl), s), Ergebnis::Fertig);
    const std::string tafVorher = ReadFile(taf), hitsVorher = ReadFile(hits);
    ASSERT_GT(hitsVorher.size(), 16u * 1024);

    struct Case {
        const char* what;
        size_t room;
    } cases[] = {
        {"the balance file does not fit", tafVorher.size() / 3},
        {"only the balance file fits", tafVorher.size() + hitsVorher.size() / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        disk.Fill(c.room);
        std::string error;
        // Half the draws give other counts than the run whose files are kept for comparison, so a
        // file replaced in spite of the error would not match.
        EXPECT_EQ(EvaluateHitBalance(Run(1, anzahl / 2), s, &error), Ergebnis::Fehler);
        EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
        // the file that did not fit as the user knows it, never its work file
        const std::string grund = "\r\nKein Speicherplatz mehr auf dem Datenträger (";
        // rfind with position 0 tests for the beginning of the text. Either file may be the one
        // named, since both are being written when the space runs out, but it has to be the final
        // path and no work file's.
        EXPECT_TRUE(error.rfind(taf + grund, 0) == 0 || error.rfind(hits + grund, 0) == 0) << error;
        disk.Free();
        EXPECT_TRUE(ReadFile(taf) == tafVorher);
        EXPECT_TRUE(ReadFile(hits) == hitsVorher);
        EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(taf)));
        EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(hits)));
    }
}

// Every row against every draw, number by number, as a plain table pass;
// each draw with the classes of its day.
void PlainPass(const std::vector<TippSatz>& rows, const std::vector<ZiehungSatz>& d, int32_t von, lotterie::Lotterie l,
               std::vector<BilanzSatz>& out, Stand& s)
{
    // Fills only the counts and cents per class in s; the sums over all classes and the number of
    // winning rows stay zero, so callers compare just those two arrays. Records are appended to
    // out, which has to be empty at the start.
    s = {};
    // money in whole cents, each sum turned into euros once
    std::array<int64_t, 14> klassenCent{};
    for (size_t j = 0; j < rows.size(); ++j) {
        BilanzSatz b;
        int64_t cent = 0;
        for (size_t i = 0; i < d.size(); ++i) {
            // Each number of the row is looked up in the draw on its own. A 0 is skipped by the
            // test before the count, and a number that stands in the row twice counts twice, as in
            // the evaluation.
            int haupt = 0, euro = 0;
            for (uint8_t z : rows[j].Zahlen)
                haupt += z && std::count(d[i].Zahlen, d[i].Zahlen + 5, z);
            for (uint8_t e : rows[j].Eurozahlen)
                euro += e && std::count(d[i].Eurozahlen, d[i].Eurozahlen + 2, e);
            // The class is taken by the EuroMillions rules, which know 2+0 as class 13, and
            // removed again where it does not apply. The date text is turned into one comparable
            // number, 10.05.2011 becoming 20110510, so the day itself still counts.
            int k = Gewinnklassen::KlasseAus(haupt, euro, lotterie::Lotterie::EuroMillions);
            // 2+0 came to EuroMillions on 10.05.2011
            const std::string t = d[i].DatumText();
            const int tag = std::stoi(t.substr(6, 4)) * 10000 + std::stoi(t.substr(3, 2)) * 100 + std::stoi(t.substr(0, 2));
            if (k == 13 && (l == lotterie::Lotterie::Eurojackpot || tag < 20110510))
                k = 0;
            if (!k)
                continue;
            // The amount comes from KlassenWerte, so the choice of the slot is not worked out a
            // second time here; the fixed amounts in the tests further up settle that. Each win is
            // rounded to cents before it is added, which makes the sum independent of the order of
            // the draws.
            const double q = Gewinnklassen::KlassenWerte(k, d[i], l).quote;
            ++b.RangTreffer[k - 1];
            cent += std::llround(q * 100);
            ++s.RangTreffer[static_cast<size_t>(k)];
            klassenCent[static_cast<size_t>(k)] += std::llround(q * 100);
        }
        b.Gewinn = static_cast<double>(cent) / 100;
        out.push_back(b);
    }
    for (size_t k = 1; k < 14; ++k)
        s.RangCent[k] = klassenCent[k];
}

TEST_F(BilanzLauf, ThePairIndexCountsAndSumsExactlyAsAPassOverEveryDrawOnRealDraws)
{
    // the real draws twice, dated as the full history's first records, so
    // that the range reaches beyond the swapped quotas
    std::vector<ZiehungSatz> real = testenv::RealDraws();
    // A copy is needed, because a vector may not be given a range of its own elements to insert.
    // The dates are then cleared so that Datiert numbers all 202 draws anew; with their real dates
    // both halves would lie on the same days.
    const std::vector<ZiehungSatz> again = real;
    real.insert(real.end(), again.begin(), again.end());
    for (auto& z : real)
        z.SetDatum("");
    const auto d = Datiert(testenv::WithMadeUpQuotas(real));
    ASSERT_GT(d.size(), 150u);
    WriteFile(draws, Geschichte(d));
    // A fixed seed makes the rows the same in every run, so a failing row number can be looked up
    // again. The upper bits are taken since the lowest bits of such a generator repeat after a few
    // steps.
    uint32_t seed = 4711;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    };
    std::vector<TippSatz> rows(4000);
    for (size_t j = 0; j < rows.size(); ++j) {
        TippSatz& t = rows[j];
        // often the numbers of a real draw, so every class occurs
        const ZiehungSatz& z = d[static_cast<size_t>(next(static_cast<int>(d.size())))];
        // Two numbers in three are kept from the drawn record, the others are random, so high and
        // low classes both turn up. A random number can repeat one already in the row, and the
        // Euro numbers can come out as 0, which mixes irregular rows in with the regular ones.
        for (int i = 0; i < 5; ++i)
            t.Zahlen[i] = next(3) ? z.Zahlen[i] : static_cast<uint8_t>(1 + next(50));
        for (int i = 0; i < 2; ++i)
            t.Eurozahlen[i] = next(3) ? z.Eurozahlen[i] : static_cast<uint8_t>(next(13));
        if (j % 97 == 0)
            t.Zahlen[2] = 0;  // half-filled rows
        if (j % 89 == 0)
            t.Eurozahlen[0] = t.Eurozahlen[1] = 0;
    }
    Open(rows);
    const int32_t von = 100, bis = static_cast<int32_t>(d.size());  // across the quota swap
    // Record numbers start at 1, so record 100 is element 99. The plain pass gets exactly the
    // draws that the run is asked for.
    const std::vector<ZiehungSatz> range(d.begin() + von - 1, d.end());
    for (lotterie::Lotterie l : {lotterie::Lotterie::Eurojackpot, lotterie::Lotterie::EuroMillions}) {
        Stand s;
        ASSERT_EQ(EvaluateHitBalance(Run(von, bis, l), s), Ergebnis::Fertig);
        std::vector<BilanzSatz> want;
        Stand plain;
        PlainPass(rows, range, von, l, want, plain);
        const auto got = Records<BilanzSatz>(taf);
        ASSERT_EQ(got.size(), want.size());
        // A row counts as winning if it has money or any count, so a win with a quota of zero is
        // not lost. The checks after the loop demand that classes 1 to 12 all occur, otherwise
        // equal results could just mean that nothing was counted.
        int64_t winning = 0;
        for (size_t j = 0; j < got.size(); ++j) {
            ASSERT_EQ(Counts(got[j].RangTreffer), Counts(want[j].RangTreffer)) << j;
            ASSERT_EQ(got[j].Gewinn, want[j].Gewinn) << j;
            winning += want[j].Gewinn > 0 || Counts(want[j].RangTreffer) != Counts(BilanzSatz{}.RangTreffer);
        }
        EXPECT_EQ(s.RangTreffer, plain.RangTreffer);
        EXPECT_EQ(s.RangCent, plain.RangCent);
        EXPECT_EQ(s.gewinnReihen, winning);
        for (int k = 1; k <= 12; ++k)
            EXPECT_GT(s.RangTreffer[static_cast<size_t>(k)], 0) << k;
        EXPECT_EQ(s.RangTreffer[13] > 0, l == lotterie::Lotterie::EuroMillions);
    }
}

// A long list in the order of the combinations is counted draw by draw; its
// counts, sums and class totals are those of the pass over every draw, to
// the last bit of each sum. Quotas such as 0.1 make the order of adding show.
TEST_F(BilanzLauf, ALongListIsCountedExactlyAsAPassOverEveryDraw)
{
    std::vector<ZiehungSatz> d = testenv::RealDraws();
    const std::vector<ZiehungSatz> again = d;
    d.insert(d.end(), again.begin(), again.end());
    ASSERT_GT(d.size(), 200u);
    for (size_t i = 0; i < d.size(); ++i) {
        for (int k = 0; k < 13; ++k)
            d[i].Quote[k] = ((7 * static_cast<int>(i) + 13 * k) % 97) * 10.3 + 0.1 * (k + 1);
        d[i].SetDatum("");   // dated as the full history's first records
    }
    d = Datiert(d);
    // the same draws as a EuroMillions history weekly from 01.01.2010: the
    // range reaches across 10.05.2011, before which a draw had no 2+0
    std::vector<ZiehungSatz> em = d;
    for (size_t i = 0; i < em.size(); ++i)
        em[i].SetDatum(modZiehungsDaten::FormatDatum(std::chrono::sys_days{std::chrono::year{2010} / 1 / 1} +
                                                     std::chrono::days{7 * static_cast<int>(i)}));
    const int32_t von = 60, bis = 200;  // across the swapped quota slots

    uint32_t seed = 99;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    };
    std::vector<TippSatz> sorted;
    for (int32_t id = 1; id <= 2118760; id += 15) {
        TippSatz t = testenv::RowOfId(id);
        t.Eurozahlen[0] = static_cast<uint8_t>(next(13));
        t.Eurozahlen[1] = static_cast<uint8_t>(next(13));
        sorted.push_back(t);
        // Repeated combinations and irregular rows are strewn into the sorted list: one with an
        // empty number, one with a number twice, one with the same Euro number twice. Each starts
        // again from t, so it has one irregularity only. All of them must come out as in the plain
        // pass and at their own place in the file.
        if (id % 1000 == 1)
            sorted.push_back(t);  // the same combination twice
        if (id % 997 == 1) {
            // rows counted one by one, between the others
            TippSatz odd = t;
            odd.Zahlen[next(5)] = 0;
            sorted.push_back(odd);
            odd = t;
            odd.Zahlen[1] = odd.Zahlen[0];
            sorted.push_back(odd);
            odd = t;
            odd.Eurozahlen[0] = odd.Eurozahlen[1] = static_cast<uint8_t>(1 + next(12));
            sorted.push_back(odd);
        }
    }
    ASSERT_GE(static_cast<int64_t>(sorted.size()), modGewinne::kZiehungsweiseAbReihen);
    std::vector<TippSatz> outOfOrder = sorted;
    // One exchange, the eleventh row with the tenth from the end, is enough to break the order.
    // The results have to be right for such a list as well.
    std::swap(outOfOrder[10], outOfOrder[outOfOrder.size() - 10]);

    constexpr auto EJ = lotterie::Lotterie::Eurojackpot, EM = lotterie::Lotterie::EuroMillions;
    struct Case {
        const char* what;
        const std::vector<TippSatz>& rows;
        lotterie::Lotterie l;
        const std::vector<ZiehungSatz>& draws;
        int32_t stopAt;  // 0: no stop
        int32_t interval;
    };
    // An interval of 100,000 is longer than a block of 16,384 rows, so blocks are not cut by
    // steps; with 1,000 they are. The stopped case and the shuffled list take the other ways
    // through the counting, and all six are held to the same yardstick.
    const Case cases[] = {
        {"in the order of the combinations", sorted, EJ, d, 0, 1000},
        {"with 2+0", sorted, EM, d, 0, 1000},
        {"with 2+0 from 10.05.2011 on", sorted, EM, em, 0, 1000},
        {"stopped half way", sorted, EJ, d, 70001, 1000},
        {"out of order", outOfOrder, EJ, d, 0, 1000},
        // whole blocks between two steps: each split into parts counted side by side
        {"in long stretches", sorted, EJ, d, 0, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(draws, testenv::RecordBytes(c.draws));
        const std::vector<ZiehungSatz> range(c.draws.begin() + von - 1, c.draws.begin() + bis);
        Open(c.rows);
        Auswertung a = Run(von, bis, c.l);
        a.interval = c.interval;
        // With stopAt 70,001 the callback refuses at row 70,000, which is a step of the interval.
        // That row is no longer counted, so 69,999 rows are, which is stopAt - 2.
        a.step = [&](int32_t row, int32_t) { return c.stopAt == 0 || row < c.stopAt - 1; };
        Stand s;
        ASSERT_EQ(EvaluateHitBalance(a, s), c.stopAt ? Ergebnis::Abgebrochen : Ergebnis::Fertig);
        EXPECT_EQ(StopNachlaufAbwarten(), "");
        const size_t counted = c.stopAt ? static_cast<size_t>(c.stopAt - 2) : c.rows.size();
        std::vector<BilanzSatz> want;
        Stand plain;
        PlainPass(std::vector<TippSatz>(c.rows.begin(), c.rows.begin() + static_cast<ptrdiff_t>(counted)), range, von,
                  c.l, want, plain);
        const auto got = Records<BilanzSatz>(taf);
        ASSERT_EQ(got.size(), c.rows.size());
        std::vector<HitSatz> wantHits;
        for (size_t j = 0; j < got.size(); ++j) {
            // Rows from the stop point on are expected to be all zero here, because Open has just
            // written the balance file anew and the stop leaves their records alone.
            const BilanzSatz w = j < counted ? want[j] : BilanzSatz{};
            ASSERT_EQ(Counts(got[j].RangTreffer), Counts(w.RangTreffer)) << j;
            // The double is compared as bytes, which is stricter than ==: a sum formed in another
            // order may differ in its last bit, and == would also take 0 and -0 for equal.
            ASSERT_EQ(std::memcmp(&got[j].Gewinn, &w.Gewinn, sizeof(double)), 0) << j;
            if (j < counted && (w.Gewinn > 0 || Counts(w.RangTreffer) != Counts(BilanzSatz{}.RangTreffer))) {
                // The expected winning rows' file is built from the yardstick: the row number from
                // 1, the numbers in the list's own order, then counts and winnings. The whole file
                // is compared, so a missing, doubled or misplaced record fails.
                HitSatz h;
                h.Zeile = static_cast<int32_t>(j + 1);
                std::memcpy(h.Zahlen, c.rows[j].Zahlen, 5);
                std::memcpy(h.Eurozahlen, c.rows[j].Eurozahlen, 2);
                std::memcpy(h.RangTreffer, w.RangTreffer, sizeof h.RangTreffer);
                h.Gewinn = w.Gewinn;
                wantHits.push_back(h);
            }
        }
        EXPECT_TRUE(ReadFile(hits) == std::string(reinterpret_cast<const char*>(wantHits.data()),
                                                  wantHits.size() * sizeof(HitSatz)));
        EXPECT_EQ(s.RangTreffer, plain.RangTreffer);
        EXPECT_EQ(s.RangCent, plain.RangCent);
        EXPECT_GT(s.RangTreffer[12], 1000) << "the cheapest class often";
    }
}

// Every row of a group of combinations wins in one draw and also holds the
// draw's Euro pair, so the 1+2 pass visits them all once more after all have
// won: the wins are kept within the group's room (under AddressSanitizer a
// write past it fails the run).
TEST_F(BilanzLauf, ALongListWhoseRowsAllWinInOneDrawIsCountedWithinItsRoom)
{
    const std::vector<ZiehungSatz> d = Datiert({Quoted({3, 8, 20, 33, 41}, 4, 9), Quoted({3, 8, 21, 34, 42}, 4, 9)});
    WriteFile(draws, Geschichte(d));
    // one group of three combinations (all start 3 8), then empty rows
    std::vector<TippSatz> rows = {Row({3, 8, 9, 10, 11}, 4, 9), Row({3, 8, 20, 33, 41}, 4, 9),
                                  Row({3, 8, 20, 33, 42}, 9, 4)};
    // The three rows alone would be far too few for counting draw by draw. Filling up with empty
    // rows reaches the limit without adding wins, so that the three winning rows can be counted at
    // the end. In the first draw they are 2+2, 5+2 and 4+2.
    rows.resize(static_cast<size_t>(modGewinne::kZiehungsweiseAbReihen), Row({0, 0, 0, 0, 0}, 0, 0));
    Open(rows);
    Stand s;
    ASSERT_EQ(EvaluateHitBalance(Run(1, 2), s), Ergebnis::Fertig);
    std::vector<BilanzSatz> want;
    Stand plain;
    PlainPass(rows, d, 1, lotterie::Lotterie::Eurojackpot, want, plain);
    const auto got = Records<BilanzSatz>(taf);
    ASSERT_EQ(got.size(), rows.size());
    for (size_t j = 0; j < got.size(); ++j) {
        ASSERT_EQ(Counts(got[j].RangTreffer), Counts(want[j].RangTreffer)) << j;
        ASSERT_EQ(got[j].Gewinn, want[j].Gewinn) << j;
    }
    EXPECT_EQ(s.RangTreffer, plain.RangTreffer);
    EXPECT_EQ(s.gewinnReihen, 3);
}

// --- money ---

TEST(BilanzGeld, SlipTypesSetTitlePricesAndClasses)
{
    struct Case {
        const char* typ;
        const char* titel;
        bool klassen13;
        double einsatz, gebuehr;
    };
    const Case cases[] = {{"Österreich", " EuroMillions-Trefferbilanz", true, 2.2, 0},
                          {"Schweiz - SWISSLOS", " EuroMillions-Trefferbilanz", true, 3.5, 0},
                          {"Bayern", " Eurojackpot-Trefferbilanz", false, 2.0, 0.35},
                          {"", " Eurojackpot-Trefferbilanz", false, 2.0, 0.35}};
    for (const auto& c : cases) {
        // Title and prices come from SpielscheinFuer, the number of classes from the lottery that
        // VonSchein picks for the same slip type. The two have to agree, or a list would be titled
        // for one game and evaluated by the classes of the other.
        const Spielschein s = SpielscheinFuer(c.typ);
        EXPECT_EQ(s.titel, c.titel) << c.typ;
        EXPECT_EQ(Gewinnklassen::Anzahl(lotterie::VonSchein(c.typ)) == 13, c.klassen13) << c.typ;
        EXPECT_EQ(s.preise.einsatz, c.einsatz) << c.typ;
        EXPECT_EQ(s.preise.gebuehr, c.gebuehr) << c.typ;
    }
}

TEST(BilanzGeld, StakesFeesResultAndReturn)
{
    // No prices are set, so the defaults of 2.00 a tip and 0.35 a slip apply. Ten rows at five a
    // slip make 2 slips, 20.00 stake and 0.70 fees a draw, and 2,000.00 and 70.00 over 100 draws.
    // 150.00 won against the stake gives -1,850.00 and a return of 7.5 percent.
    BilanzEingabe in;
    in.listeGeladen = true;
    in.anzahlZiehungen = 100;
    in.zeilen = 10;
    in.anzahlTipps = 10;
    in.scheinTipps = 5;
    in.gesamtCent = 15000;
    Bilanz b;
    ASSERT_TRUE(ComputeBalance(in, b));
    EXPECT_EQ(b.AnzahlScheine, 2);
    EXPECT_EQ(b.EinsatzJeZiehung, 20);
    EXPECT_DOUBLE_EQ(b.GebuehrenJeZiehung, 0.7);
    EXPECT_EQ(b.Gesamteinsatz, 2000);
    EXPECT_DOUBLE_EQ(b.GesamtGebuehren, 70);
    EXPECT_DOUBLE_EQ(b.Gesamtkosten, 2070);
    EXPECT_EQ(b.Spielergebnis, -1850);  // the fees are not set against the winnings
    EXPECT_EQ(b.Rueckfluss, 7.5);
    EXPECT_EQ(EuroText(b.Spielergebnis), "-1.850,00 Euro");

    // slips by the list's rows; 0 tips a slip counts as 1
    struct Slips {
        int64_t rows;
        int32_t perSlip;
        double slips;
    };
    // A slip begun is paid in full: 23 rows at 5 a slip need 5 slips, 25 rows need 5 as well. The
    // 0 has to be caught before the division.
    for (const Slips& c : {Slips{23, 5, 5}, Slips{25, 5, 5}, Slips{3, 5, 1}, Slips{3, 0, 3}, Slips{1, 1, 1}}) {
        in.zeilen = c.rows;
        in.scheinTipps = c.perSlip;
        ASSERT_TRUE(ComputeBalance(in, b));
        EXPECT_EQ(b.AnzahlScheine, c.slips) << c.rows << "/" << c.perSlip;
    }

    // empty rows are slips but no stake; with no stake the return stays
    in.anzahlTipps = 0;
    ASSERT_TRUE(ComputeBalance(in, b));
    EXPECT_EQ(b.Gesamteinsatz, 0);
    EXPECT_EQ(b.Rueckfluss, 7.5);

    // no list, no draw or an empty list change nothing
    const Bilanz before = b;
    BilanzEingabe none = in;
    none.listeGeladen = false;
    BilanzEingabe noDraw = in;
    noDraw.anzahlZiehungen = 0;
    BilanzEingabe empty = in;
    empty.zeilen = 0;
    for (const BilanzEingabe& e : {none, noDraw, empty}) {
        EXPECT_FALSE(ComputeBalance(e, b));
        EXPECT_EQ(std::memcmp(&b, &before, sizeof b), 0);
    }
}

// --- the report ---

class Report : public testenv::ProgramFolderTest {
protected:
    ReportDaten Daten(lotterie::Lotterie l)
    {
        // The figures are those of the stakes test, so the amounts in the report can be followed
        // there. Captions start at index 0, while counts and winnings start at 1 and keep index 0
        // for the total line.
        ReportDaten d;
        d.lotterie = l;
        d.datum = "14.12.2026";
        d.tippliste = "/home/x/QX5aus50_2aus12/Reihen.qxt";
        d.von = "D.13/2022";
        d.bis = "F.14/2022";
        d.anzahlZiehungen = 100;
        d.zeilen = 10;
        BilanzEingabe in;
        in.listeGeladen = true;
        in.anzahlZiehungen = 100;
        in.zeilen = in.anzahlTipps = 10;
        in.scheinTipps = 5;
        in.gesamtCent = 15000;
        ComputeBalance(in, d.bilanz);
        for (int k = 1; k <= 13; ++k) {
            d.klassen[static_cast<size_t>(k - 1)] = KlassenText(k);
            d.treffer[static_cast<size_t>(k)] = std::to_string(k);
            d.gewinne[static_cast<size_t>(k)] = "0,00";
        }
        // The totals are ready-made texts that do not match the classes above, which add up to 91
        // hits. A report that did its own adding instead of printing what it is given would show
        // here.
        d.treffer[0] = "1.234";
        d.gewinne[0] = "150,00";
        d.gewinne[10] = "150,00";
        d.programm = "TIRVO2022";
        d.version = "1.0.0";
        return d;
    }
    // the lines and, per line, whether any of it is underlined / red
    static std::vector<std::string> Lines(const std::vector<Abschnitt>& runs)
    {
        // Splits at the line breaks and keeps what follows the last one, even if it is empty. A
        // report that ends in a line break therefore gives one entry more than it has lines.
        std::string text = ReportText(runs);
        std::vector<std::string> out;
        size_t at = 0;
        for (size_t p; (p = text.find("\r\n", at)) != std::string::npos; at = p + 2)
            out.push_back(text.substr(at, p - at));
        out.push_back(text.substr(at));
        return out;
    }
    // Collects the text of the runs that have the given attribute, which is passed as a pointer to
    // the member. Runs of nothing but line breaks are left out, and a text is cut at its first
    // line break, so the result can be compared with the lines themselves.
    static std::vector<std::string> Styled(const std::vector<Abschnitt>& runs, bool Abschnitt::*attr)
    {
        std::vector<std::string> out;
        for (const auto& r : runs)
            if (r.*attr && r.text.find_first_not_of("\r\n") != std::string::npos)
                out.push_back(r.text.substr(0, r.text.find("\r\n")));
        return out;
    }
};

TEST_F(Report, TwelveClassesLayOutFiftyLinesInTheirColumns)
{
    std::vector<Abschnitt> runs;
    Textausgabe(Daten(lotterie::Lotterie::Eurojackpot), runs);
    const auto l = Lines(runs);
    ASSERT_EQ(l.size(), 51u);  // 50 lines and the empty rest after the last line break
    EXPECT_EQ(l[0], "Eurojackpot-Trefferbilanz" + std::string(28, ' ') + "14.12.2026");
    EXPECT_EQ(l[0].size(), 63u);
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[2], "Tippliste: Reihen.qxt");
    EXPECT_EQ(l[4], "Ziehungszeitraum vom D.13/2022 bis F.14/2022");
    // The gaps are counted in characters, though ä and ü take two bytes in UTF-8. In the money
    // lines further down, 41 characters of label, 14 blanks and 10 for 20,00 Euro make 65, as do
    // 32, 24 and 9 in the line below it.
    EXPECT_EQ(l[5], "Anzahl gewählter Ziehungen:" + std::string(10, ' ') + "100");
    EXPECT_EQ(l[6], "Anzahl getippter Reihen:" + std::string(14, ' ') + "10");
    EXPECT_EQ(l[8], "Spieleinsatz pro Ziehung (ohne Gebühren):" + std::string(14, ' ') + "20,00 Euro");
    EXPECT_EQ(l[9], "Spielscheingebühren pro Ziehung:" + std::string(24, ' ') + "0,70 Euro");
    EXPECT_EQ(l[10], "Gesamteinsatz (ohne Spielscheingebühren):" + std::string(11, ' ') + "2.000,00 Euro");
    EXPECT_EQ(l[11], "Spielscheingebühren im Auswertungszeitraum:" + std::string(12, ' ') + "70,00 Euro");
    EXPECT_EQ(l[12], "Gesamteinsatz (mit Spielscheingebühren) :" + std::string(11, ' ') + "2.070,00 Euro");
    EXPECT_EQ(l[13], "");
    // This line shows the cost with the fees, 2.070,00, whereas the result two lines below sets
    // the 150,00 won against the stake of 2.000,00 alone. The figures therefore do not add up line
    // by line.
    EXPECT_EQ(l[14], "Spieleinsatz im gewählten Ziehungszeitraum:" + std::string(9, ' ') + "2.070,00 Euro");
    EXPECT_EQ(l[15], "Gewinnsumme im gewählten Ziehungszeitraum:" + std::string(12, ' ') + "150,00 Euro");
    EXPECT_EQ(l[16], "Spielergebnis im gewählten Ziehungszeitraum:" + std::string(7, ' ') + "-1.850,00 Euro");
    EXPECT_EQ(l[18], "Im Ziehungszeitraum erreichter Rückfluss:" + std::string(12, ' ') + "7,50 Prozent");
    EXPECT_EQ(l[19] + l[20], "");
    // The table is 50 characters wide, like the line of equals signs under it: caption 14, count
    // ending in column 28, amount ending in column 50. Class 10 needs one blank less before its
    // count because it has two digits.
    EXPECT_EQ(l[21], "Gewinnrang              Treffer        Gewinnsumme");
    EXPECT_EQ(l[22], " 1. Rang - 5+2" + std::string(13, ' ') + "1" + std::string(18, ' ') + "0,00");
    EXPECT_EQ(l[31], "10. Rang - 3+0" + std::string(12, ' ') + "10" + std::string(16, ' ') + "150,00");
    EXPECT_EQ(l[33].substr(0, 14), "12. Rang - 2+1");
    EXPECT_EQ(l[34], "Gesamtsumme:" + std::string(11, ' ') + "1.234" + std::string(16, ' ') + "150,00");
    EXPECT_EQ(l[35], std::string(50, '='));
    for (int i = 36; i < 49; ++i)
        EXPECT_EQ(l[static_cast<size_t>(i)], "") << i;
    EXPECT_EQ(l[49], "TIRVO2022 1.0.0" + std::string(43, '_') + "14.12.2026");
    EXPECT_EQ(l[49].size(), 68u);

    // the title bold and underlined, the fees of the range and class 12 underlined, the result red
    EXPECT_EQ(Styled(runs, &Abschnitt::underline),
              (std::vector<std::string>{"Eurojackpot-Trefferbilanz", l[11], l[21], l[33]}));
    EXPECT_EQ(Styled(runs, &Abschnitt::red), (std::vector<std::string>{"-1.850,00 Euro"}));
    EXPECT_EQ(Styled(runs, &Abschnitt::bold),
              (std::vector<std::string>{"Eurojackpot-Trefferbilanz", "Spielergebnis im gewählten Ziehungszeitraum:" + std::string(7, ' '), "-1.850,00 Euro"}));
}

TEST_F(Report, ThirteenClassesUnderlineClassThirteenAndAResultOfZeroIsRed)
{
    ReportDaten d = Daten(lotterie::Lotterie::EuroMillions);
    d.bilanz.Spielergebnis = 0;
    std::vector<Abschnitt> runs;
    Textausgabe(d, runs);
    const auto l = Lines(runs);
    // The extra class adds a line, and all that follows moves down by one. The title is one
    // character longer, so its gap shrinks to 27 and the date still ends in column 63.
    ASSERT_EQ(l.size(), 52u);
    EXPECT_EQ(l[0].size(), 63u);
    EXPECT_EQ(l[0].substr(0, 26), "EuroMillions-Trefferbilanz");
    EXPECT_EQ(l[34], "13. Rang - 2+0" + std::string(12, ' ') + "13" + std::string(18, ' ') + "0,00");
    EXPECT_EQ(Styled(runs, &Abschnitt::underline),
              (std::vector<std::string>{"EuroMillions-Trefferbilanz", l[11], l[21], l[34]}));
    EXPECT_EQ(Styled(runs, &Abschnitt::red), (std::vector<std::string>{"0,00 Euro"}));

    d.bilanz.Spielergebnis = 0.01;
    // The same vector is passed again. It has to be refilled and not added to, otherwise the red
    // 0,00 Euro of the first report would still be found. One cent above zero is enough to lose
    // the red.
    Textausgabe(d, runs);
    EXPECT_TRUE(Styled(runs, &Abschnitt::red).empty());
}

// Twelve-digit totals (the full list over thousands of draws): every
// column that needs it widens, the values of a block still end in one
// column, and nothing is cut.
TEST_F(Report, TwelveDigitTotalsWidenTheirColumnsAndKeepThemAligned)
{
    ReportDaten d = Daten(lotterie::Lotterie::Eurojackpot);
    // 2,118,760 rows at 2.00 over 2,000,000 draws are a stake of 8,475,040,000,000.00, and the
    // winnings are 987,654,321,098.76. The result is a negative amount of thirteen digits before
    // the comma, too wide for the usual column beside its label.
    BilanzEingabe in;
    in.listeGeladen = true;
    in.anzahlZiehungen = 2000000;
    in.zeilen = in.anzahlTipps = 2118760;
    in.scheinTipps = 5;
    in.gesamtCent = 98765432109876;
    ComputeBalance(in, d.bilanz);
    d.anzahlZiehungen = in.anzahlZiehungen;
    d.zeilen = in.zeilen;
    d.treffer[12] = "123.456.789.012";
    d.treffer[0] = "999.888.777.666.555";
    d.gewinne[12] = "2.217.590.095,09";
    d.gewinne[0] = "987.654.321.098,76";
    d.gewinne[1] = "12.345.678.901.234,56";
    std::vector<Abschnitt> runs;
    Textausgabe(d, runs);
    const auto l = Lines(runs);
    ASSERT_EQ(l.size(), 51u);
    const std::string text = ReportText(runs);
    // Each value is looked up with a blank in front of it, so one that touches its label or the
    // column before it fails just like one that was cut.
    for (const std::string& v : {d.treffer[12], d.treffer[0], d.gewinne[12], d.gewinne[0], d.gewinne[1],
                                 EuroText(d.bilanz.Gesamteinsatz), EuroText(d.bilanz.Spielergebnis)})
        EXPECT_NE(text.find(" " + v), std::string::npos) << v;
    // characters, not bytes
    auto breite = [](const std::string& t) {
        return std::count_if(t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    };
    // the money block: one end column, past the usual 65
    const auto ende = breite(l[8]);
    EXPECT_GT(ende, 65);
    for (size_t i : {8, 9, 10, 11, 12, 14, 15, 16, 18})
        EXPECT_EQ(breite(l[i]), ende) << l[i];
    // This line has the longest label together with the longest amount, so it sets the width of
    // the block and is left with a single blank.
    EXPECT_EQ(l[16], "Spielergebnis im gewählten Ziehungszeitraum: " + EuroText(d.bilanz.Spielergebnis));
    // the class table: counts end in one column, amounts in another
    const size_t treffer = l[33].find(d.treffer[12]) + d.treffer[12].size();
    EXPECT_EQ(l[34].find(d.treffer[0]) + d.treffer[0].size(), treffer);
    EXPECT_EQ(l[22].find(" 1 ") + 2, treffer);
    // The amount of class 1 is 21 characters long and sets the column, the total has 18 and gets 3
    // blanks more. insert changes d.gewinne[0] itself, so this has to stay behind the other uses
    // of that text.
    EXPECT_EQ(l[34], "Gesamtsumme: " + d.treffer[0] + " " + d.gewinne[0].insert(0, 3, ' '));
    for (size_t i = 22; i <= 34; ++i)
        EXPECT_EQ(l[i].size(), l[22].size()) << l[i];
    EXPECT_EQ(l[21].size(), l[22].size());
    EXPECT_EQ(l[35], std::string(l[22].size(), '='));
}

// --- small texts ---

TEST(BilanzTexte, ClassCaptionsRangeBoundsAndDetailClasses)
{
    EXPECT_EQ(KlassenText(1), " 1. Rang - 5+2");
    EXPECT_EQ(KlassenText(13), "13. Rang - 2+0");
    EXPECT_EQ(RangText(9), " 9 (3+1)");
    EXPECT_EQ(RangText(10), "10 (3+0)");
    struct Case {
        const char* text;
        bool ok;
        double lo, hi;
    };
    // A range needs the minus sign, so a single number gives no result. Blanks around the numbers
    // are ignored. A missing upper bound is accepted and read as 0, so the caller has to expect an
    // upper value below the lower one.
    for (const Case& c : {Case{"2-4", true, 2, 4}, Case{" 1 - 3 ", true, 1, 3}, Case{"2", false, 0, 0},
                          Case{"2-", true, 2, 0}, Case{"", false, 0, 0}}) {
        const auto r = Trefferbereich(c.text);
        ASSERT_EQ(r.has_value(), c.ok) << c.text;
        if (r) {
            EXPECT_EQ(r->first, c.lo) << c.text;
            EXPECT_EQ(r->second, c.hi) << c.text;
        }
    }
}

// --- the chosen rows, the report file ---

TEST_F(BilanzLauf, ChosenRowsAreCopiedAsStoredInTheOrderAskedThroughAWorkFile)
{
    const std::vector<TippSatz> rows = {Row({1, 2, 3, 4, 5}, 1, 2, "A1"), Row({6, 7, 8, 9, 10}, 3, 4, "B2"),
                                        Row({11, 12, 13, 14, 15}, 0, 0, "C3")};
    // The filter fields and the mark are set so that a copy made field by field, leaving them out,
    // would differ from the stored record.
    std::vector<TippSatz> marked = rows;
    marked[2].FilterFlags = 0x55;
    marked[2].FilterTreffer = 4;
    marked[2].Markiert = 1;
    WriteRows(list, marked);
    const std::string neu = tmp("Neu.qxt");
    std::string error;
    ASSERT_TRUE(ZeilenSpeichern(list, {3, 1}, neu, &error)) << error;
    const std::string bytes = ReadFile(list);
    // A row is 24 bytes long, so row 3 starts at byte 48 and row 1 at 0. The new list follows the
    // order asked for and not the order in the file.
    EXPECT_EQ(ReadFile(neu), bytes.substr(48, 24) + bytes.substr(0, 24));
    // no row: an empty list
    ASSERT_TRUE(ZeilenSpeichern(list, {}, neu, &error)) << error;
    EXPECT_EQ(fs::file_size(neu), 0u);

    // a row outside the list, the list itself, a folder that is missing: nothing written
    WriteFile(neu, "alt");
    // Row 1 is valid and row 4 is not. Nothing may be written for the valid one either, and the
    // message has to name the number that does not fit.
    EXPECT_FALSE(ZeilenSpeichern(list, {1, 4}, neu, &error));
    EXPECT_NE(error.find("4"), std::string::npos) << error;
    EXPECT_FALSE(ZeilenSpeichern(list, {1}, list, &error));
    EXPECT_FALSE(ZeilenSpeichern(list, {1}, tmp("fehlt/Neu.qxt"), &error));
    EXPECT_FALSE(ZeilenSpeichern(tmp("fehlt.qxt"), {1}, neu, &error));
    EXPECT_EQ(ReadFile(neu), "alt");
    EXPECT_EQ(ReadFile(list), bytes);
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(neu)));
}

TEST_F(BilanzLauf, TheReportIsSavedAsRichTextOverAnExistingFile)
{
    // The name comes without its folder, whether the path uses slashes or backslashes, and the
    // extension is dropped in either case of letters.
    EXPECT_EQ(BerichtDateiFuer("/t/Tipps/Beispiel.qxt"), "Beispiel_BILANZ.doc");
    EXPECT_EQ(BerichtDateiFuer("C:\\Tipps\\Beispiel.QXT"), "Beispiel_BILANZ.doc");
    const std::vector<Abschnitt> runs = {{"Eurojackpot-Trefferbilanz", true, true, false},
                                         {"\r\nGebühren: 0,70 Euro\r\n", false, false, false},
                                         {"-1.850,00 Euro", true, false, true}};
    const std::string doc = tmp("Liste_BILANZ.doc");
    // The old file is longer than the new report, so any tail left behind would still contain an
    // x. That works as a check because the report's own text and markup have none.
    WriteFile(doc, std::string(5000, 'x'));
    std::string error;
    ASSERT_TRUE(BerichtSpeichern(runs, doc, &error)) << error;
    const std::string rtf = ReadFile(doc);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u);
    EXPECT_NE(rtf.find("Courier New"), std::string::npos);
    EXPECT_NE(rtf.find("\\red255\\green0\\blue0;"), std::string::npos);
    // The ü arrives as two bytes of UTF-8 and is written as its single Windows character code, fc,
    // in the escaped form of rich text. Raw bytes would show as two wrong characters.
    EXPECT_NE(rtf.find("Geb\\'fchren: 0,70 Euro"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find('x'), std::string::npos) << "replaced whole";
    EXPECT_FALSE(BerichtSpeichern(runs, tmp("fehlt/x.doc"), &error));
    EXPECT_FALSE(error.empty());
}

// --- the winning draws of one row ---

class Details : public BilanzLauf {
protected:
    std::vector<TippHitSatz> Hits(const Reihe& r, int32_t von, int32_t bis,
                                  lotterie::Lotterie l = lotterie::Lotterie::Eurojackpot)
    {
        DetailAuftrag a;
        a.ziehungsDatei = draws;
        a.von = von;
        a.bis = bis;
        a.lotterie = l;
        a.tippHitsDatei = hits;
        // The count reported and the records in the file are two separate results, so they are
        // compared for every call. With -1 as start, a call that sets no count cannot pass for one
        // without wins.
        int64_t n = -1;
        std::string error;
        EXPECT_TRUE(ShowRowDetails(a, r, n, &error)) << error;
        const auto out = Records<TippHitSatz>(hits);
        EXPECT_EQ(n, static_cast<int64_t>(out.size()));
        return out;
    }
    // The text fields have a fixed length and are taken by it, blanks included, so the comparison
    // does not rest on a closing zero.
    static std::string Text(const char* p, size_t n) { return std::string(p, n); }
};

TEST(BilanzTexte, RowTextsNeedFiveAndTwoValues)
{
    const auto r = ReiheAus("03 11 24 38 49", "02 09");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Zahlen[4], 49);
    EXPECT_EQ(r->Eurozahlen[1], 9);
    EXPECT_EQ(r->text, "03 11 24 38 49 02 09");
    // Too few or too many numbers, two blanks in a row and a value beyond the range all give no
    // row. The form is strict, so a damaged line is turned down and not read as a shorter row.
    for (auto [z, e] : {std::pair{"03 11 24 38", "02 09"}, {"03 11 24 38 49", "02"}, {"03 11 24 38 49", "02  09"},
                        {"03 11 24 38 49 50", "02 09"}, {"03 11 24 38 999", "02 09"}})
        EXPECT_FALSE(ReiheAus(z, e)) << z << " / " << e;
}

TEST_F(Details, EachWinningDrawIsOneRecordWithItsPatternDateAndQuota)
{
    // records 1..132 win nothing; 133 and 134 are 1 2 3 4 5 / 1 2
    std::vector<ZiehungSatz> d(132, Quoted({46, 47, 48, 49, 50}, 11, 12));
    d.push_back(Quoted({5, 4, 3, 2, 1}, 1, 2));
    // Setting the date that Geschichte would give anyway shows that a dated draw keeps its own.
    // The record after it is dated by its position, 10.10.2014, and so falls on the other side of
    // the quota change.
    d.back().SetDatum("03.10.2014");
    d.push_back(Quoted({1, 2, 3, 4, 5}, 1, 2));
    WriteFile(draws, Geschichte(d));

    // 2+2: the 9th quota in record 133, the 8th in 134
    const auto h = Hits(*ReiheAus("01 02 40 41 42", "01 02"), 1, 134);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].Ziehung, 133);
    EXPECT_EQ(h[0].Rang, 8);
    EXPECT_EQ(h[0].Quote, 900.25);
    EXPECT_EQ(h[1].Quote, 800.25);
    // The field holds 17 characters, which is room for the five numbers and the first Euro number;
    // the second one is cut off. The pattern keeps the row's order and puts two underscores for
    // each miss, while the drawn numbers keep the order of the draw.
    EXPECT_EQ(Text(h[0].Tippreihe, 17), "01 02 40 41 42 01");
    EXPECT_EQ(Text(h[0].Ziehungszahlen, 26), "05 04 03 02 01 / 01 02    ");
    EXPECT_EQ(Text(h[0].Trefferbild, 26), " 01 02 __ __ __  /  01 02 ");
    EXPECT_EQ(Text(h[0].Datum, 10), "03.10.2014");

    struct Case {
        const char* zahlen;
        const char* euro;
        lotterie::Lotterie l;
        int rang;          // in record 134; 0 = no record
        const char* bild;
    };
    for (const Case& c : {Case{"01 02 03 04 05", "01 02", lotterie::Lotterie::Eurojackpot, 1, " 01 02 03 04 05  /  01 02 "},
                          Case{"05 04 03 40 41", "02 07", lotterie::Lotterie::Eurojackpot, 9, " 05 04 03 __ __  /  02 __ "},
                          Case{"01 02 40 41 42", "07 08", lotterie::Lotterie::Eurojackpot, 0, ""},
                          Case{"01 02 40 41 42", "07 08", lotterie::Lotterie::EuroMillions, 13, " 01 02 __ __ __  /  __ __ "},
                          // a 0 is no number and no Euro number
                          Case{"01 02 03 00 00", "00 00", lotterie::Lotterie::Eurojackpot, 10, " 01 02 03 __ __  /  __ __ "},
                          Case{"01 40 41 42 43", "01 00", lotterie::Lotterie::Eurojackpot, 0, ""}}) {
        const auto r = Hits(*ReiheAus(c.zahlen, c.euro), 134, 134, c.l);
        ASSERT_EQ(r.size(), c.rang ? 1u : 0u) << c.zahlen << " / " << c.euro;
        if (c.rang) {
            EXPECT_EQ(r[0].Rang, c.rang) << c.zahlen;
            EXPECT_EQ(Text(r[0].Trefferbild, 26), c.bild) << c.zahlen;
            // In record 134 each class is paid from the slot of the same number, so the amount
            // follows from the class: class 9 gives 900.25, and class 13 of EuroMillions gives
            // 1300.25.
            EXPECT_EQ(r[0].Quote, 100.0 * c.rang + 0.25) << c.zahlen;
        }
    }

    // a row that never wins leaves the file empty, also after one that did
    EXPECT_EQ(Hits(*ReiheAus("20 21 22 23 24", "05 06"), 1, 134).size(), 0u);
    EXPECT_EQ(fs::file_size(hits), 0u);

    // Both failures concern the draw file: it is missing, or the range asks for record 135 where
    // it holds 134. The second must not quietly stop at the last draw.
    DetailAuftrag a;
    a.ziehungsDatei = tmp("fehlt.dat");
    a.von = 1;
    a.bis = 2;
    a.tippHitsDatei = hits;
    int64_t n = 0;
    std::string error;
    EXPECT_FALSE(ShowRowDetails(a, *ReiheAus("01 02 03 04 05", "01 02"), n, &error));
    a.ziehungsDatei = draws;
    a.bis = 135;
    EXPECT_FALSE(ShowRowDetails(a, *ReiheAus("01 02 03 04 05", "01 02"), n, &error)) << "past the last draw";
}

// --- pseudo draws ---

TEST_F(Details, PseudoDrawsListEveryRowSharingThreeOrMoreNumbersAndTwoOnRequest)
{
    // Pseudo draws are rows of another list and have no Euro numbers, so 5, 4, 3 and 2 shared
    // numbers become classes 3, 7, 10 and 13. The record carries the row number in that list in
    // place of a draw number. The third row shares nothing and is left out in both rounds.
    const std::string pseudo = tmp("Pseudo.qxt");
    WriteRows(pseudo, {Row({1, 2, 3, 4, 5}), Row({1, 2, 40, 41, 42}), Row({10, 11, 12, 13, 14}),
                       Row({1, 2, 3, 40, 50}), Row({5, 4, 3, 2, 49})});
    const Reihe r = *ReiheAus("01 02 03 04 05", "06 07");
    for (bool zweier : {false, true}) {
        int64_t n = 0;
        std::string error;
        ASSERT_TRUE(ShowPseudoRowDetails(pseudo, r, zweier, hits, n, &error)) << error;
        const auto h = Records<TippHitSatz>(hits);
        ASSERT_EQ(n, static_cast<int64_t>(h.size()));
        std::string got;
        for (const auto& t : h)
            got += std::to_string(t.Ziehung) + ":" + std::to_string(t.Rang) + " ";
        EXPECT_EQ(got, zweier ? "1:3 2:13 4:10 5:7 " : "1:3 4:10 5:7 ");
        // The fourth pseudo row is the one looked at in both rounds. With the twos requested the
        // second row comes before it, which moves its record from index 1 to 2.
        const TippHitSatz& t = h[zweier ? 2 : 1];
        EXPECT_EQ(Text(t.Ziehungszahlen, 26), "01 02 03 40 50 / 00 00    ");
        EXPECT_EQ(Text(t.Trefferbild, 26), " 01 02 03 __ __  /  __ __ ");
        EXPECT_EQ(Text(t.Datum, 10), "----------");
        EXPECT_EQ(Text(t.Tippreihe, 17), "01 02 03 04 05 06");
        EXPECT_EQ(t.Quote, 0.0);
    }
    int64_t n = 0;
    std::string error;
    EXPECT_FALSE(ShowPseudoRowDetails(tmp("fehlt.qxt"), r, false, hits, n, &error));
}

class PseudoLauf : public BilanzLauf {
protected:
    Ergebnis Eval(const std::vector<TippSatz>& pseudoRows, bool invertiert, Stand& s, int32_t& p,
                  std::string* error = nullptr)
    {
        // The pseudo list is rewritten for each call, whereas the balance file stays as Open or
        // the previous run left it. p returns how many pseudo draws were read.
        WriteRows(tmp("Pseudo.qxt"), pseudoRows);
        PseudoAuswertung a;
        a.pseudoListe = tmp("Pseudo.qxt");
        a.bilanzDatei = taf;
        a.hitsDatei = hits;
        a.invertiert = invertiert;
        return EvaluatePseudoDraws(a, s, p, error);
    }
};

TEST_F(PseudoLauf, RowsCountThreeFourAndFiveSharedNumbersWithoutWinnings)
{
    Open({Row({1, 2, 3, 4, 5}, 1, 2), Row({1, 2, 3, 4, 6}, 0, 0), Row({40, 41, 42, 43, 44}, 1, 2),
          Row({1, 2, 3, 0, 0}, 0, 0), Row({7, 7, 8, 9, 10}, 0, 0)});
    // 1 2 3 4 5 twice: duplicates count twice
    const std::vector<TippSatz> pseudo = {Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 30, 31}),
                                          Row({7, 8, 9, 20, 21})};
    Stand s;
    int32_t p = 0;
    ASSERT_EQ(Eval(pseudo, false, s, p), Ergebnis::Fertig);
    EXPECT_EQ(p, 4);
    const auto b = Records<BilanzSatz>(taf);
    // Row 1 shares all five numbers with both copies and three with the third pseudo draw. Its
    // Euro numbers 1 and 2 play no part, so the full match is class 3, as 5+0, and not class 1.
    EXPECT_EQ(Counts(b[0].RangTreffer), "0 0 2 0 0 0 0 0 0 1 0 0 0");
    EXPECT_EQ(Counts(b[1].RangTreffer), "0 0 0 0 0 0 2 0 0 1 0 0 0");
    EXPECT_EQ(Counts(b[2].RangTreffer), "0 0 0 0 0 0 0 0 0 0 0 0 0");
    // a 0 counts nothing, a repeated number counts each time
    EXPECT_EQ(Counts(b[3].RangTreffer), "0 0 0 0 0 0 0 0 0 3 0 0 0");
    // 7 7 8 9 10 against 7 8 9 20 21 gives four hits, because the repeated 7 counts twice: class
    // 7. Together the rows have 2, 3 and 5 hits in classes 3, 7 and 10, in all 10.
    EXPECT_EQ(Counts(b[4].RangTreffer), "0 0 0 0 0 0 1 0 0 0 0 0 0");
    for (const auto& r : b)
        EXPECT_EQ(r.Gewinn, 0.0);
    EXPECT_EQ(s.RangTreffer[3], 2);
    EXPECT_EQ(s.RangTreffer[7], 3);
    EXPECT_EQ(s.RangTreffer[10], 5);
    EXPECT_EQ(s.SummeTreffer, 10);
    EXPECT_EQ(s.GesamtCent, 0);
    const auto h = Records<HitSatz>(hits);
    // Four rows are listed although no money is involved, so having a count is what brings a row
    // into this file. Row 3 has none and is missing, which is why the last record is row 5.
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h[3].Zeile, 5);

    // a number above 50 in a pseudo draw, no pseudo list: an error, files as they were
    const std::string before = ReadFile(taf) + ReadFile(hits);
    std::string error;
    EXPECT_EQ(Eval({Row({1, 2, 3, 4, 51})}, false, s, p, &error), Ergebnis::Fehler);
    EXPECT_FALSE(error.empty());
    PseudoAuswertung none;
    none.bilanzDatei = taf;
    none.hitsDatei = hits;
    EXPECT_EQ(EvaluatePseudoDraws(none, s, p, &error), Ergebnis::Fehler);
    EXPECT_EQ(ReadFile(taf) + ReadFile(hits), before);
}

TEST_F(PseudoLauf, AfterAnInversionTheCountsAreTurnedBackPerRow)
{
    // the complement of a list of all combinations but 1 2 3 4 5
    Open({Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 40, 41}), Row({1, 2, 40, 41, 42}), Row({1, 2, 3, 4, 6})});
    Stand s;
    int32_t p = 0;
    ASSERT_EQ(Eval({Row({1, 2, 3, 4, 5})}, true, s, p), Ergebnis::Fertig);
    const auto b = Records<BilanzSatz>(taf);
    // Among all combinations a row meets itself once, 5 * 45 = 225 others in four numbers and 10 *
    // 990 = 9,900 in three. What the row shares with the stored list is taken off: here the one
    // full match, leaving 0, 225 and 9,900.
    EXPECT_EQ(Counts(b[0].RangTreffer), "0 0 0 0 0 0 225 0 0 9900 0 0 0");
    // 1 2 3 40 41 shares three numbers with the stored row, so 9,900 becomes 9,899. The next row
    // shares two, which is no class here, and keeps all three figures. The last shares four, and
    // its 225 becomes 224.
    EXPECT_EQ(Counts(b[1].RangTreffer), "0 0 1 0 0 0 225 0 0 9899 0 0 0");
    EXPECT_EQ(Counts(b[2].RangTreffer), "0 0 1 0 0 0 225 0 0 9900 0 0 0");
    EXPECT_EQ(Counts(b[3].RangTreffer), "0 0 1 0 0 0 224 0 0 9900 0 0 0");
    EXPECT_EQ(Records<HitSatz>(hits).size(), 4u);
    EXPECT_EQ(s.RangTreffer[3], 3);
}

} // namespace

} // namespace test_modTrefferbilanz_cases
