// Every evaluation counts a row against a draw the same way: the row's five
// entries looked up in the draw's number table (0 is never drawn, a number
// held twice counts twice, a number above 50 is never drawn). One oracle,
// written here from that rule, is set against the winnings file, the hit
// balance, the tip-row comparison, the tip-list comparison and the pseudo
// evaluations, plain and inverted.
#include "EvaluationFiles.h"
#include "MadeUpDraws.h"
#include "RealDraws.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "analysis/modGewinne.h"
#include "analysis/modTippvergleich.h"
#include "analysis/modTrefferbilanz.h"
#include "analysis/tiprowcompare/TipRowTable.h"
#include "core/Klassenzaehler.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>

namespace test_RowCounting_cases {
using testenv::DrawOf;
using testenv::Records;
using testenv::ReadFile;
using testenv::Row;
using testenv::WriteFile;
using testenv::WriteRows;

namespace {

// The main count runs from 0 to 5 and the Euro count from 0 to 2. The fixture sizes its arrays by
// these ranges, so the counts can serve directly as indices.
struct Hits {
    int main = 0, euro = 0;
};

// The number tables of the rule, 256 entries so that any byte can be looked up.
Hits Oracle(const TippSatz& row, const ZiehungSatz& draw)
{
    // Both tables start at zero, and an entry left at zero contributes nothing, so no separate
    // test for invalid row entries is needed below.
    std::array<int, 256> tafel{}, euroTafel{};
    // The range test keeps entry 0 and the entries above 50 at zero. Setting 1 instead of adding
    // means a number held twice in the draw still counts once per row entry.
    for (uint8_t z : draw.Zahlen)
        if (z >= 1 && z <= 50)
            tafel[z] = 1;
    for (uint8_t e : draw.Eurozahlen)
        if (e >= 1 && e <= 12)
            euroTafel[e] = 1;
    Hits h;
    // The sum runs over positions, not over distinct numbers. Row 11 11 11 23 29 against draw 01
    // 11 17 23 29 gives 1+1+1+1+1 = 5 main hits, although only three numbers are shared.
    for (uint8_t z : row.Zahlen)
        h.main += tafel[z];
    for (uint8_t e : row.Eurozahlen)
        h.euro += euroTafel[e];
    return h;
}

// The prize class of a hit code main + 10 x Euro (2+0 counted).
int KlasseVon(const Hits& h)
{
    // The code stays unique because the main count is below 10. For example, 4+2 gives 4 + 20 = 24
    // and class 4, while 1+2 gives 21 and class 11.
    switch (h.main + 10 * h.euro) {
    case 25: return 1;
    case 15: return 2;
    case 5: return 3;
    case 24: return 4;
    case 14: return 5;
    case 23: return 6;
    case 4: return 7;
    case 22: return 8;
    case 13: return 9;
    case 3: return 10;
    case 21: return 11;
    case 12: return 12;
    case 2: return 13;
    // Hit counts without a prize, such as 1+1 (code 11) or 0+2 (code 20), give 0, which the caller
    // reads as no class.
    default: return 0;
    }
}

ZiehungSatz Quoted(std::initializer_list<int> zahlen, int e1, int e2, int nr)
{
    ZiehungSatz z = DrawOf(zahlen);
    z.Eurozahlen[0] = static_cast<uint8_t>(e1);
    z.Eurozahlen[1] = static_cast<uint8_t>(e2);
    // The amounts differ by class and by draw, so a payment taken from the wrong slot or draw
    // changes the sum. Draw 4 pays 1000 x 4 + 4 + 0.04 = 4004.04 in class 4.
    for (int k = 0; k < 13; ++k)
        z.Quote[k] = 1000.0 * (k + 1) + nr + 0.01 * (k + 1);  // a cent amount per draw and slot
    return z;
}


struct Case {
    const char* what;
    TippSatz row;
};

// 0 in each position, a number twice and three times, 50, one above 50, a
// Euro number 0, twice and above 12, and ordinary rows.
std::vector<Case> Rows()
{
    // The position of a case is also its record index in the list file. The first entry must stay
    // first, because the winnings test reads record 0 directly for the 4+2 edge.
    return {
        {"0 first, the 4+2 of the draw 01 11 17 23 29 / 01 08", Row({0, 11, 17, 23, 29}, 1, 8)},
        {"0 second", Row({1, 0, 17, 23, 29}, 1, 8)},
        {"0 third", Row({1, 11, 0, 23, 29}, 1, 8)},
        {"0 fourth", Row({1, 11, 17, 0, 29}, 1, 8)},
        {"0 fifth", Row({1, 11, 17, 23, 0}, 1, 8)},
        {"all 0", Row({0, 0, 0, 0, 0}, 0, 0)},
        {"a number twice", Row({3, 3, 28, 34, 49}, 2, 5)},
        {"a number three times", Row({11, 11, 11, 23, 29}, 1, 8)},
        {"the inverted failure's row", Row({10, 10, 30, 35, 50}, 3, 4)},
        {"50", Row({1, 11, 17, 23, 50}, 1, 8)},
        {"a number above 50", Row({1, 11, 17, 23, 51}, 1, 8)},
        {"a number above 63", Row({1, 11, 17, 23, 200}, 1, 8)},
        {"Euro numbers 0", Row({1, 11, 17, 23, 29}, 0, 0)},
        {"a Euro number twice", Row({1, 11, 17, 23, 29}, 8, 8)},
        {"a Euro number above 12", Row({1, 11, 17, 23, 29}, 13, 8)},
        {"ordinary, 5+2", Row({1, 11, 17, 23, 29}, 1, 8)},
        {"ordinary, out of order", Row({29, 3, 28, 17, 11}, 5, 2)},
    };
}

// The last argument equals the draw's position, 1 to 6, and goes into its quotes. The draws
// overlap the rows on purpose: 10 10 30 35 50 / 03 04 meets draw 3 with 2+1+1+1 = 5 main hits and
// one Euro hit, class 2. Draw 4 holds its Euro numbers in descending order, so a count that relied
// on their order would differ.
std::vector<ZiehungSatz> Draws()
{
    return {
        Quoted({1, 11, 17, 23, 29}, 1, 8, 1),  Quoted({3, 11, 28, 34, 49}, 2, 5, 2),
        Quoted({10, 30, 35, 40, 50}, 3, 9, 3), Quoted({11, 17, 23, 44, 50}, 8, 1, 4),
        Quoted({2, 3, 4, 28, 49}, 5, 6, 5),    Quoted({1, 10, 11, 17, 35}, 4, 8, 6),
    };
}

class RowCounting : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base class set-up runs first because the paths taken from tmp() below belong to its
        // folder.
        ProgramFolderTest::SetUp();
        list = tmp("Liste.qxt");
        drawFile = tmp("draws.dat");
        // cases and rows are filled in step, so index i means the same row in both, in the list
        // file and in the evaluation results.
        for (const Case& c : Rows()) {
            cases.push_back(c);
            rows.push_back(c.row);
        }
        draws = Draws();
        WriteRows(list, rows);
        WriteFile(drawFile, testenv::RecordBytes(draws));
    }
    // per row: the draws in each class and the cents won in each
    struct Erwartet {
        // Classes run from 1 to 13 and index 0 stays unused. The code array needs 26 entries
        // because the highest code is 5 + 10 x 2 = 25. Cents are whole numbers, so adding them up
        // brings no rounding error.
        std::array<int, 14> anzahl{};
        std::array<int64_t, 14> cent{};
        std::array<int, 6> main{};  // draws hit with exactly c main numbers
        std::array<int64_t, 26> code{};
    };
    // Runs the oracle for one row over the draws and collects the results in the forms the
    // evaluations report: by class, by money, by main hits alone and by hit code.
    Erwartet Expect(const TippSatz& row) const
    {
        Erwartet e;
        for (const ZiehungSatz& d : draws) {
            const Hits h = Oracle(row, d);
            ++e.main[static_cast<size_t>(h.main)];
            ++e.code[static_cast<size_t>(h.main + 10 * h.euro)];
            // A hit without a prize class still stands in main and code above, but adds nothing to
            // the class counts or the money.
            if (const int k = KlasseVon(h)) {
                ++e.anzahl[static_cast<size_t>(k)];
                // Each quote is rounded to cents before it is added, since a decimal amount such
                // as 1001.01 has no exact binary form. Quote is indexed from 0, so class k is at k
                // - 1.
                e.cent[static_cast<size_t>(k)] += std::llround(d.Quote[k - 1] * 100);
            }
        }
        return e;
    }
    std::string list, drawFile;
    std::vector<Case> cases;
    std::vector<TippSatz> rows;
    std::vector<ZiehungSatz> draws;
};

TEST_F(RowCounting, WinningsAndHitBalanceCountAndPayEveryRowAsItsNumberTableSays)
{
    const std::string hit = modGewinne::GewinnDateiFuer(list);
    // The draw range is given by position, starting at 1 and including the last, so 1 to 6 covers
    // the whole draw file.
    const auto r = modGewinne::ComputeWinnings(list, drawFile, 1, static_cast<int32_t>(draws.size()), lotterie::Lotterie::EuroMillions, hit);
    ASSERT_EQ(r.ergebnis, modGewinne::Ergebnis::Fertig) << r.error;
    const auto gewinne = Records<GewinnSatz>(hit);

    modTrefferbilanz::Stand stand;
    std::vector<BilanzSatz> bilanz;
    std::string error;
    ASSERT_EQ(testenv::RunHitBalance(list, drawFile, 1, static_cast<int32_t>(draws.size()), lotterie::Lotterie::EuroMillions, stand, bilanz, &error),
              modTrefferbilanz::Ergebnis::Fertig)
        << error;

    // The sizes are asserted before the loop, because both results are indexed by the position of
    // the case.
    ASSERT_EQ(gewinne.size(), cases.size());
    ASSERT_EQ(bilanz.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Erwartet e = Expect(cases[i].row);
        // Adds the expected cents of the 13 classes, to be compared with the single total that the
        // hit balance keeps for the row.
        int64_t summe = 0;
        for (int k = 1; k <= 13; ++k) {
            const auto kk = static_cast<size_t>(k);
            // The amounts are compared as rounded cents, so a tiny floating-point difference does
            // not fail the test while a wrong cent does.
            EXPECT_EQ(std::llround(gewinne[i].Gewinn[k - 1] * 100), e.cent[kk]) << cases[i].what << " class " << k;
            EXPECT_EQ(bilanz[i].RangTreffer[k - 1], e.anzahl[kk]) << cases[i].what << " class " << k;
            summe += e.cent[kk];
        }
        EXPECT_EQ(std::llround(bilanz[i].Gewinn * 100), summe) << cases[i].what;
    }
    // the edge the rule is about: 00 11 17 23 29 / 01 08 is 4+2 in both
    EXPECT_EQ(bilanz[0].RangTreffer[3], 1);
    // Slot 3 is class 4, and the only 4+2 of this row is in draw 1. Draw 4 shares just 11, 17 and
    // 23 with it, which is 3+2 and class 6.
    EXPECT_GT(gewinne[0].Gewinn[3], 0.0);
}

TEST_F(RowCounting, TipRowAndTipListComparisonsCountEveryRowAsItsNumberTableSays)
{
    tiprowcompare::TipRowTable t;
    ASSERT_TRUE(t.Load(list));
    tiprowcompare::DrawSet set;
    std::string error;
    ASSERT_TRUE(tiprowcompare::RangeDraws(drawFile, 1, static_cast<int32_t>(draws.size()), set, &error)) << error;
    const modTrefferzaehlung::Klassenzaehler z(set.draws);
    // The run starts at row 1 and is expected to return the row after the last, 18 for the 17
    // cases. The flag false asks for the plain count, and the results must be in the table before
    // they are read below.
    ASSERT_EQ(tiprowcompare::CountRows(t, z, false, 1, 1), t.Rows() + 1);
    EXPECT_EQ(t.FirstWithoutResult(), 0);

    std::vector<modTrefferzaehlung::EuroZiehung> euroDraws, ohne;
    ASSERT_TRUE(modTippvergleich::LadeZiehungen(drawFile, 1, static_cast<int32_t>(draws.size()),
                                                lotterie::Lotterie::EuroMillions, euroDraws, ohne, &error));
    const modTippvergleich::Ziehungen klassen(euroDraws, ohne);
    modTippvergleich::Einstellungen einst;
    // The same draws are evaluated under both lotteries. The hit codes of a row do not change, but
    // the slot that each code belongs to does, so the mapping is asked for again with l.
    for (const lotterie::Lotterie l : {lotterie::Lotterie::EuroMillions, lotterie::Lotterie::Eurojackpot}) {
        einst.lotterie = l;
        for (size_t i = 0; i < cases.size(); ++i) {
            const Erwartet e = Expect(cases[i].row);
            const modTrefferzaehlung::Klassen& k = t.Result(static_cast<int32_t>(i));
            // The tip-row table counts main numbers only, so it is set against main and not
            // against the classes, which also depend on the Euro numbers.
            EXPECT_EQ(std::tie(k.e5, k.e4, k.e3), std::tie(e.main[5], e.main[4], e.main[3])) << cases[i].what;

            // Each row is evaluated as a list of its own, so the slot counts in out belong to that
            // row alone and a failure names the case. The file is overwritten on each pass.
            const std::string one = tmp("Eine.qxt");
            WriteRows(one, {cases[i].row});
            modTippvergleich::Ergebnis out;
            bool stopped = false;
            ASSERT_TRUE(modTippvergleich::EvaluateTipListOverDraws(one, klassen, 1, einst, {}, out, stopped, &error))
                << error;
            for (int s = 0; s < modTippvergleich::kSlots; ++s) {
                const int code = modTippvergleich::SlotCode(s, l);
                // A negative code means the slot stands for no hit combination in this lottery,
                // and its count must then be 0. The test also keeps the negative value from being
                // used as an index.
                EXPECT_EQ(out.klasse[static_cast<size_t>(s)], code < 0 ? 0 : e.code[static_cast<size_t>(code)])
                    << cases[i].what << " slot " << s;
            }
        }
    }
}

// The draws as a pseudo list: the hit balance and the tip-row comparison
// count 5, 4 and 3 shared numbers; inverted, the counts are those of the
// list the pseudo list is the complement of, for every row.
TEST_F(RowCounting, PseudoEvaluationsPlainAndInvertedCountEveryRow)
{
    std::vector<TippSatz> pseudo;
    // The set answers whether a combination is in the pseudo list, while masks keeps the same
    // values in draw order for the counter.
    std::set<modTrefferzaehlung::Zahlenmenge> inPseudo;
    std::vector<modTrefferzaehlung::Zahlenmenge> masks;
    for (const ZiehungSatz& d : draws) {
        pseudo.push_back(Row({d.Zahlen[0], d.Zahlen[1], d.Zahlen[2], d.Zahlen[3], d.Zahlen[4]}, 0, 0));
        // Number v becomes bit v. The 1 is converted to Zahlenmenge before the shift, because a
        // shift by up to 50 does not fit an int.
        modTrefferzaehlung::Zahlenmenge m = 0;
        for (uint8_t v : d.Zahlen)
            m |= modTrefferzaehlung::Zahlenmenge{1} << v;
        masks.push_back(m);
        inPseudo.insert(m);
    }
    const std::string pseudoList = tmp("Pseudo.qxt");
    WriteRows(pseudoList, pseudo);
    // inverted: the combinations of 1..50 the pseudo list lacks, each once
    std::vector<std::array<int, 6>> complement(cases.size());
    // The ascending loops visit each of the 2,118,760 combinations once. The six draws differ from
    // one another, so 2,118,754 remain as the complement.
    for (int a = 1; a <= 46; ++a)
        for (int b = a + 1; b <= 47; ++b)
            for (int c = b + 1; c <= 48; ++c)
                for (int d = c + 1; d <= 49; ++d)
                    for (int e = d + 1; e <= 50; ++e) {
                        ZiehungSatz z = DrawOf({a, b, c, d, e});
                        modTrefferzaehlung::Zahlenmenge m = 0;
                        for (uint8_t v : z.Zahlen)
                            m |= modTrefferzaehlung::Zahlenmenge{1} << v;
                        if (inPseudo.count(m))
                            continue;
                        // Row 3 3 28 34 49 reaches 5 with any combination holding its four
                        // distinct numbers. There are 46 of these, and one is draw 2, so 45 remain
                        // inverted.
                        for (size_t i = 0; i < cases.size(); ++i)
                            ++complement[i][static_cast<size_t>(Oracle(cases[i].row, z).main)];
                    }

    // The balance file and the table are built anew on each pass, so no count of the plain run can
    // carry over into the inverted one.
    for (bool invertiert : {false, true}) {
        const std::string taf = modTrefferbilanz::BilanzDateiFuer(list);
        modTrefferbilanz::Aufbau aufbau;
        // The balance file must exist before the evaluation, which is handed its path in
        // bilanzDatei and whose counts are read back from it.
        ASSERT_TRUE(modTrefferbilanz::BuildBalanceFile(list, taf, aufbau));
        modTrefferbilanz::PseudoAuswertung a;
        a.pseudoListe = pseudoList;
        a.bilanzDatei = taf;
        a.hitsDatei = tmp("HITS.$$$");
        a.invertiert = invertiert;
        modTrefferbilanz::Stand stand;
        int32_t p = 0;
        std::string error;
        ASSERT_EQ(modTrefferbilanz::EvaluatePseudoDraws(a, stand, p, &error), modTrefferbilanz::Ergebnis::Fertig)
            << error;
        const auto bilanz = Records<BilanzSatz>(taf);

        tiprowcompare::TipRowTable t;
        ASSERT_TRUE(t.Load(list));
        tiprowcompare::CountRows(t, modTrefferzaehlung::Klassenzaehler(masks), invertiert, 1, 1);
        int64_t gekappt = 0;

        for (size_t i = 0; i < cases.size(); ++i) {
            // The plain expectation can come from the draws themselves, because the pseudo list
            // holds their main numbers and main ignores the Euro numbers.
            const std::array<int, 6> m = invertiert ? complement[i] : Expect(cases[i].row).main;
            const std::string what = std::string(cases[i].what) + (invertiert ? ", inverted" : "");
            // a record holds up to 32,767; the run names a row beyond it
            EXPECT_EQ(bilanz[i].RangTreffer[2], std::min(m[5], 32767)) << what;
            // Slots 2, 6 and 9 are classes 3, 7 and 10, which are 5+0, 4+0 and 3+0. Inverted, row
            // 11 11 11 23 29 has 178,363 combinations with exactly 3 hits, so its record stops at
            // 32,767.
            EXPECT_EQ(bilanz[i].RangTreffer[6], std::min(m[4], 32767)) << what;
            EXPECT_EQ(bilanz[i].RangTreffer[9], std::min(m[3], 32767)) << what;
            // Looks at the largest of the three counts, so a row counts once however many of its
            // classes pass the limit.
            if (std::max({m[3], m[4], m[5]}) > 32767)
                ++gekappt;
            ASSERT_TRUE(t.HasResult(static_cast<int32_t>(i))) << what;
            const modTrefferzaehlung::Klassen& k = t.Result(static_cast<int32_t>(i));
            // The table is compared with the full counts, without the limit that applies to the
            // balance record.
            EXPECT_EQ(std::tie(k.e5, k.e4, k.e3), std::tie(m[5], m[4], m[3])) << what;
        }
        EXPECT_EQ(stand.gekappt, gekappt);
        EXPECT_EQ(modTrefferbilanz::GekapptText(stand).empty(), gekappt == 0);
    }
}

} // namespace

} // namespace test_RowCounting_cases
