// The tip analyser's work: counting IdNrs, the range, the listing and its
// sorts, the saved list byte for byte and the printout.
#include "PrintRecorder.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "tools/modTippAnalyser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace test_modTippAnalyser_cases {
namespace {

namespace ta = modTippAnalyser;
using testenv::ReadFile;
using testenv::WriteFile;

// Comparing whole records covers the fields a test does not name, because every byte of a TippSatz
// takes part.
std::string Bytes(const std::vector<TippSatz>& rows)
{
    return std::string(reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof(TippSatz));
}

// A and B are the two ends of the numbering: 1 2 3 4 5 has IdNr 1, and 46 47 48 49 50 has
// 2,118,760, the number of ways to choose 5 out of 50.
class TippAnalyserModule : public ::testing::Test {
protected:
    testenv::TempDir dir;
    std::string liste = dir.file("Reihen.qxt");
    TippSatz A = testenv::Row({1, 2, 3, 4, 5}, 3, 4, "0000001");
    TippSatz B = testenv::Row({46, 47, 48, 49, 50}, 1, 2, "0000002");

    // The list stays on disk after the call, and a later step of a test may count it again. EXPECT
    // is used because a fatal ASSERT cannot stand in a function that returns a value.
    ta::Zaehlung count(const std::string& bytes)
    {
        WriteFile(liste, bytes);
        ta::Zaehlung z;
        std::string why;
        EXPECT_TRUE(ta::Zaehle(liste, z, &why)) << why;
        return z;
    }
    static std::vector<std::pair<int32_t, uint32_t>> pairs(const ta::Listung& l)
    {
        std::vector<std::pair<int32_t, uint32_t>> out;
        for (const auto& e : l.Eintraege())
            out.emplace_back(e.idNr, e.anzahl);
        return out;
    }
};

TEST_F(TippAnalyserModule, CountsAndListsByRange)
{
    // IdNr 1 occurs twice and 2,118,760 once. The largest count is therefore 2, which gives the
    // start range 1-2 and a width of one digit.
    const ta::Zaehlung z = count(Bytes({A, B, A}));
    EXPECT_EQ(z.zeilen, 3);
    EXPECT_EQ(ta::StartBereich(z), "1-2");
    EXPECT_EQ(ta::Stellen(z.maximum), 1);

    // Entries come by count descending, then by IdNr. The sizes follow from two counted indexes: a
    // range of 0 alone leaves 2,118,760 - 2 = 2,118,758, and 0 to 1 adds the one index counted
    // once. A lower bound above the upper one lists nothing.
    struct Case {
        std::string bereich;
        std::vector<std::pair<int32_t, uint32_t>> first;   // the first entries, in order
        size_t size;
    } cases[] = {
        {"1-2", {{1, 2}, {2118760, 1}}, 2},
        {"2-2", {{1, 2}}, 1},
        {" 2 - 9 ", {{1, 2}}, 1},
        {"3-1", {}, 0},
        {"4", {{2, 0}, {3, 0}}, 2118758},      // no "-": 0-0, the combinations not in the list
        {"0-0", {{2, 0}, {3, 0}}, 2118758},
        {"0-1-2", {{1, 2}, {2118760, 1}, {2, 0}}, 2118760},   // first and last "-"
        {"1.5-2", {{1, 2}}, 1},                                // 1.5 rounds to 2
        {"0.5-1", {{2118760, 1}, {2, 0}}, 2118759},            // 0.5 rounds to 0
    };
    for (const auto& c : cases) {
        ta::Listung l;
        l.Fuelle(z, ta::LeseBereich(c.bereich));
        EXPECT_EQ(l.Size(), c.size) << c.bereich;
        auto p = pairs(l);
        // Only the leading entries are compared, as some listings run to two million. Taking the
        // smaller size keeps a listing that is too short from being padded with zero pairs.
        p.resize(std::min(p.size(), c.first.size()));
        EXPECT_EQ(p, c.first) << c.bereich;
    }
}

TEST_F(TippAnalyserModule, OddListsAndLargeCounts)
{
    // an empty list
    ta::Zaehlung leer = count("");
    // The largest count of an empty list is 0, so the start range becomes 1-0, which is itself an
    // empty range.
    EXPECT_EQ(ta::StartBereich(leer), "1-0");
    ta::Listung l;
    l.Fuelle(leer, ta::LeseBereich("1-0"));
    EXPECT_EQ(l.Size(), 0u);

    // one IdNr 40,000 times, rows outside 1..2,118,760 passed over, a partial
    // last record ignored
    std::vector<TippSatz> rows(40000, B);
    TippSatz kaputt = A;
    kaputt.IdNr = 0;
    rows.push_back(kaputt);
    kaputt.IdNr = 2118761;
    rows.push_back(kaputt);
    kaputt.IdNr = -5;
    rows.push_back(kaputt);
    // The tail is 20 of the 24 bytes of A. If it were taken for a row, IdNr 1 would be counted,
    // which the check on anzahl[1] would show.
    const ta::Zaehlung z = count(Bytes(rows) + std::string(reinterpret_cast<const char*>(&A), 20));
    // Rows passed over still count as rows of the list: 40,000 + 3.
    EXPECT_EQ(z.zeilen, 40003);
    EXPECT_EQ(z.uebergangen, 3);
    EXPECT_EQ(z.maximum, 40000u);
    EXPECT_EQ(z.anzahl[1], 0u);
    EXPECT_EQ(ta::StartBereich(z), "1-40000");
    EXPECT_EQ(ta::Stellen(z.maximum), 5);
    EXPECT_EQ(ta::AnzahlText(7, 5), "00007");

    ta::Zaehlung fehlt;
    std::string why;
    EXPECT_FALSE(ta::Zaehle(dir.file("fehlt.qxt"), fehlt, &why));
    EXPECT_FALSE(fehlt.Gezaehlt());

    // a stop after the first block: nothing counted, no reason
    std::vector<int64_t> steps;
    // The failed count before may have left a reason in why, so it is emptied to prove that a stop
    // adds none.
    why.clear();
    ta::Zaehlung gestoppt;
    // liste still holds the 40,003 rows written by count above.
    EXPECT_FALSE(ta::Zaehle(liste, gestoppt, &why, [&](int64_t done, int64_t alle) {
        steps.push_back(done);
        EXPECT_EQ(alle, 40003);
        return false;
    }));
    EXPECT_EQ(steps.size(), 1u);
    EXPECT_FALSE(gestoppt.Gezaehlt());
    EXPECT_EQ(why, "");

    // a listing stopped at its third step keeps the listing before it; one
    // that runs on steps through every index
    ta::Listung vorher;
    // One known entry is put in first, so that a partly built new listing could not be mistaken
    // for the old one.
    ASSERT_TRUE(vorher.Fuelle(z, ta::LeseBereich("1-40000")));
    ASSERT_EQ(pairs(vorher), (std::vector<std::pair<int32_t, uint32_t>>{{2118760, 40000}}));
    steps.clear();
    EXPECT_FALSE(vorher.Fuelle(z, ta::LeseBereich("0-0"), [&](int64_t done, int64_t alle) {
        steps.push_back(done);
        // The total given to the hook is the number of indexes walked, not the number of entries
        // found.
        EXPECT_EQ(alle, ta::kMaxIdNr);
        return steps.size() < 3;
    }));
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_EQ(pairs(vorher), (std::vector<std::pair<int32_t, uint32_t>>{{2118760, 40000}}));
    steps.clear();
    EXPECT_TRUE(vorher.Fuelle(z, ta::LeseBereich("0-0"), [&](int64_t done, int64_t) {
        steps.push_back(done);
        return true;
    }));
    // Every index but 2,118,760 has the count 0, hence one entry less than there are indexes.
    EXPECT_EQ(vorher.Size(), static_cast<size_t>(ta::kMaxIdNr - 1));
    ASSERT_FALSE(steps.empty());
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_EQ(steps.back(), ta::kMaxIdNr);
}

TEST_F(TippAnalyserModule, SortsKeepTheOrderOfEqualKeys)
{
    // counts 0..3 at random over a part of the indexes
    ta::Zaehlung z;
    // The table is indexed by IdNr itself, so it needs one slot more than the highest IdNr, and
    // slot 0 stays unused.
    z.anzahl.assign(ta::kMaxIdNr + 1, 0);
    // The fixed seed gives the same numbers in every run, so a failure can be repeated.
    std::mt19937 rnd(114);
    for (int i = 0; i < 3000; ++i)
        z.anzahl[1 + rnd() % 400] = 1 + rnd() % 3;
    ta::Listung l;
    l.Fuelle(z, ta::LeseBereich("1-3"));
    // what a stable sort of the shown rows gives, step by step
    auto expected = l.Eintraege();
    auto check = [&](const char* what) {
        // The size is checked first because the loop indexes both lists. A failing ASSERT leaves
        // only this lambda, so the steps after it still run.
        ASSERT_EQ(l.Eintraege().size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(l.Eintraege()[i].idNr, expected[i].idNr) << what << " at " << i;
    };
    using S = ta::Listung::Spalte;
    // Each sort starts from the order the one before it left. The sequence repeats a column with
    // the direction turned and also changes columns, so equal counts arrive in both IdNr orders.
    const struct {
        S spalte;
        bool ab;
    } steps[] = {{S::Anzahl, true},  {S::IdNr, true},    {S::Anzahl, false}, {S::Anzahl, true},
                 {S::IdNr, false},   {S::Anzahl, false}, {S::IdNr, true},    {S::Anzahl, true}};
    // the listing itself: count descending, equal counts by IdNr
    std::vector<ta::Eintrag> byId = expected;
    std::sort(byId.begin(), byId.end(), [](auto& a, auto& b) { return a.idNr < b.idNr; });
    expected = byId;
    std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.anzahl > b.anzahl; });
    check("listing");
    for (const auto& s : steps) {
        l.Sortiere(s.spalte, s.ab);
        // Both directions use a strict comparison, so equal keys count as equal and keep their
        // order. Descending is therefore not ascending read backwards.
        std::stable_sort(expected.begin(), expected.end(), [&](const ta::Eintrag& a, const ta::Eintrag& b) {
            if (s.spalte == S::IdNr)
                return s.ab ? a.idNr > b.idNr : a.idNr < b.idNr;
            return s.ab ? a.anzahl > b.anzahl : a.anzahl < b.anzahl;
        });
        check("step");
    }
}

TEST_F(TippAnalyserModule, SavedListHoldsTheRowsInOrder)
{
    const std::string ziel = dir.file("Ergebnis.qxt");
    // a longer old file leaves nothing behind
    WriteFile(ziel, std::string(24 * 10, 'x'));
    // Only the IdNr goes in; the five numbers are worked out from it. A count of 3 still gives a
    // single row, and the entries stay in the order given, here the higher IdNr first.
    ASSERT_TRUE(ta::Speichere(ziel, {{2118760, 3}, {1, 1}}));
    // Zeroed records state that every field not set below has to be zero in the file.
    TippSatz a{}, b{};
    a.IdNr = 2118760;
    const uint8_t za[5] = {46, 47, 48, 49, 50};
    std::memcpy(a.Zahlen, za, 5);
    a.SetScheinNr("0");
    b.IdNr = 1;
    const uint8_t zb[5] = {1, 2, 3, 4, 5};
    std::memcpy(b.Zahlen, zb, 5);
    b.SetScheinNr("0");
    EXPECT_EQ(testenv::ToHex(ReadFile(ziel)), testenv::ToHex(Bytes({a, b})));
    // The slip number takes the last 7 bytes of the 24-byte record and is filled up with blanks.
    EXPECT_EQ(ReadFile(ziel).substr(17, 7), "0      ");

    std::string why;
    EXPECT_FALSE(ta::Speichere(dir.file("fehlt/Ergebnis.qxt"), {{1, 1}}, &why));
}

TEST_F(TippAnalyserModule, PrintoutPagesAndLines)
{
    std::vector<ta::Eintrag> e;
    // A page holds the heading and 63 entries, so 127 entries fill two pages and leave one for the
    // third. Only the first count has four digits, which shows the others being padded to match.
    for (int i = 0; i < 127; ++i)
        e.push_back({2118760 - i, static_cast<uint32_t>(i == 0 ? 1234 : 7)});
    testenv::PrintJob job;
    testenv::RecordingDevice dev(job);
    ASSERT_TRUE(ta::Drucke(dev, "Tippanalyse von Reihen.qxt", e, 4));
    EXPECT_EQ(job.pages, 3);
    EXPECT_TRUE(job.ended);
    const auto p1 = job.Page(1), p3 = job.Page(3);
    ASSERT_EQ(p1.size(), 64u);
    EXPECT_EQ(job.Page(2).size(), 64u);
    ASSERT_EQ(p3.size(), 2u);
    EXPECT_EQ(p1[0].text, "Tippanalyse von Reihen.qxt" + std::string(20, ' ') + "S. 1/3");
    EXPECT_EQ(p1[0].x, 1440);
    EXPECT_EQ(p1[0].y, 720);
    EXPECT_EQ(p3[0].text, "Tippanalyse von Reihen.qxt" + std::string(20, ' ') + "S. 3/3");
    // the count field widens to the largest count
    EXPECT_EQ(p1[1].text, "2.118.760:  46 47 48 49 50 = 1234 x");
    EXPECT_EQ(p1[1].y, 1440);
    EXPECT_EQ(p1[2].text, "2.118.759:  45 47 48 49 50 = 0007 x");
    EXPECT_EQ(p1[2].y, 1640);
    // The last two values are digits and field width: the 3 is written with one digit and set
    // right in three places. The IdNr is set right in nine places, the length of 2.118.760.
    EXPECT_EQ(ta::DruckZeile({1, 3}, 1, 3), "        1:  01 02 03 04 05 =   3 x");

    testenv::PrintJob none;
    testenv::RecordingDevice dev2(none);
    // An empty list counts as printed although no text reaches the device.
    EXPECT_TRUE(ta::Drucke(dev2, "x", {}, 1));
    EXPECT_TRUE(none.texts.empty());
    // 64 entries are one more than a page takes, so they need a second page.
    EXPECT_EQ(ta::Seiten(64), 2);
    EXPECT_EQ(ta::Seiten(0), 0);
}

} // namespace

} // namespace test_modTippAnalyser_cases
