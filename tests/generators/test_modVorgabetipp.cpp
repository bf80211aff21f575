// Preset tips: the chosen-number list, the combination table, hit counts over
// a draw range, the combination file, the pair step and the appended rows.
#include "TestEnv.h"
#include "TipRows.h"

#include "core/modGetID.h"
#include "generators/modVorgabetipp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <sstream>
#include <random>
#include <set>

namespace test_modVorgabetipp_cases {
namespace {

namespace mv = modVorgabetipp;
using modTrefferzaehlung::Zahlenmenge;
using testenv::ReadFile;
using testenv::WriteFile;

// Bit v stands for number v, so a repeated number collapses into one bit. Nothing checks the range
// here; callers must pass numbers that fit the mask.
Zahlenmenge Menge(std::initializer_list<int> z)
{
    Zahlenmenge m = 0;
    for (int v : z)
        m |= Zahlenmenge{1} << v;
    return m;
}

// Drops the empty slots and keeps the order of the rest, so a test can check the table's full slot
// count and its built combinations separately.
std::vector<std::string> Belegt(const std::vector<std::string>& tabelle)
{
    std::vector<std::string> out;
    for (const auto& t : tabelle)
        if (!t.empty())
            out.push_back(t);
    return out;
}

TEST(Vorgabetipp, ChosenNumbersFromTheField)
{
    // Repeats are judged by value and the first spelling stays: "5 05 7 5" gives "5" and "7",
    // while "03" alone keeps its zero. Text in brackets contributes no number.
    struct Case {
        std::string feld;
        std::vector<std::string> liste;
        std::string gezeigt;
    } cases[] = {
        {"1 5  9 12 (Bemerkung)", {"1", "5", "9", "12"}, "1 5 9 12"},
        {"  03 08 15 22 41  ", {"03", "08", "15", "22", "41"}, "03 08 15 22 41"},
        {"5 05 7 5", {"5", "7"}, "5 7"},                     // repeats go
        {"123 7", {"123", "7"}, "123 7"},                    // "123" stands for 23
        {"(nur Bemerkung)", {}, ""},
    };
    for (const auto& c : cases) {
        const auto l = mv::Wahlzahlen(c.feld);
        EXPECT_EQ(l, c.liste) << c.feld;
        EXPECT_EQ(mv::FeldText(l), c.gezeigt) << c.feld;
    }
    // A field of blanks stands for the whole game, 01 to 50 in two digits, whereas a field holding
    // just a remark gives an empty list.
    const auto alle = mv::Wahlzahlen("   ");
    ASSERT_EQ(alle.size(), 50u);
    EXPECT_EQ(alle.front(), "01");
    EXPECT_EQ(alle.back(), "50");
}

TEST(Vorgabetipp, NumberButtonKeepsNumbersOfTheGame)
{
    // The text is cut down to numbers within 1..50, sorted, without repeats and in two digits:
    // "7)" still yields 07, while 51, 0, x and -4 drop out. An empty text takes its numbers from
    // the second argument instead, under the same sorting and merging.
    EXPECT_EQ(mv::ZahlenAufbauen("7) 3 3 51 0 x -4 50", {}), "03 07 50");
    EXPECT_EQ(mv::ZahlenAufbauen("", {12, 3, 12}), "03 12");
    EXPECT_EQ(mv::ZahlenAufbauen("  ", {}), "");
}

TEST(Vorgabetipp, CombinationTableByPositions)
{
    struct Case {
        std::string feld;
        // The position in the chosen list, counted from 1, where combinations may start. With five
        // numbers, k = 3 and erste = 3, just positions 3, 4 and 5 remain, which makes the single
        // combination 03 04 05.
        int k, erste;
        // Slots are counted for all k-of-n combinations whatever erste is: 3 of 5 gives 10 slots
        // even when one is filled. Fewer numbers than k gives no slots, and that is an empty
        // table, not a failure.
        size_t slotZahl;
        std::vector<std::string> belegt;
    } cases[] = {
        {"01 02 03 04 05", 3, 1, 10,
         {"01 02 03", "01 02 04", "01 02 05", "01 03 04", "01 03 05", "01 04 05", "02 03 04", "02 03 05", "02 04 05",
          "03 04 05"}},
        {"01 02 03 04 05", 3, 3, 10, {"03 04 05"}},
        {"10 20 30 40 50", 4, 1, 5, {"10 20 30 40", "10 20 30 50", "10 20 40 50", "10 30 40 50", "20 30 40 50"}},
        {"10 20 30 40 50", 4, 2, 5, {"20 30 40 50"}},
        {"1 5  9 12 (Bemerkung)", 3, 1, 4, {"01 05 09", "01 05 12", "01 09 12", "05 09 12"}},
        {"123 7 9", 3, 1, 1, {"23 07 09"}},
        {"01 02", 3, 1, 0, {}},
        {"01 02 03", 4, 1, 0, {}},
        {"01 02 03 04", 4, 9, 1, {}},
    };
    for (const auto& c : cases) {
        const auto t = mv::Kombinationen(mv::Wahlzahlen(c.feld), c.k, c.erste);
        ASSERT_TRUE(t) << c.feld;
        EXPECT_EQ(t->size(), c.slotZahl) << c.feld;
        EXPECT_EQ(Belegt(*t), c.belegt) << c.feld << " first " << c.erste;
        // the built ones fill the first slots
        for (size_t s = 0; s < c.belegt.size(); ++s)
            EXPECT_EQ((*t)[s], c.belegt[s]);
    }
    // a number outside the game, or a first position below 1, is a failure
    EXPECT_FALSE(mv::Kombinationen(mv::Wahlzahlen("01 02 51"), 3, 1));
    EXPECT_FALSE(mv::Kombinationen(mv::Wahlzahlen("01 02 03"), 3, 0));
    // ...but only where a combination uses it
    EXPECT_TRUE(mv::Kombinationen(mv::Wahlzahlen("51 01 02 03"), 3, 2));
}

TEST(Vorgabetipp, HitsAreDrawsHoldingTheWholeCombination)
{
    std::mt19937 rnd(37);
    std::vector<Zahlenmenge> draws;
    // Draws whose index divides by 3 take five numbers from 1..50, the other two thirds take them
    // from 1..12. The range thus holds many full hits as well as draws that mostly miss.
    for (int d = 0; d < 300; ++d) {
        std::vector<int> z(50);
        std::iota(z.begin(), z.end(), 1);
        std::shuffle(z.begin(), z.end(), rnd);
        // numbers from 1..12 only, so combinations hit often
        Zahlenmenge m = 0;
        std::vector<int> klein(12);
        std::iota(klein.begin(), klein.end(), 1);
        std::shuffle(klein.begin(), klein.end(), rnd);
        for (int i = 0; i < 5; ++i)
            m |= Zahlenmenge{1} << (d % 3 ? klein[static_cast<size_t>(i)] : z[static_cast<size_t>(i)]);
        draws.push_back(m);
    }
    for (int k : {3, 4}) {
        // The range is 1-based and includes both ends, so draws 11 to 250 are the indices 10 to
        // 249. Leaving draws out on both sides exposes a counter that is off by one.
        const int von = 11, bis = 250;
        const mv::Trefferzaehler tz(draws, von, bis, k);
        // The list ends in "00" and "ab", which the table accepts, unlike 51. Combinations holding
        // one of them must count as zero hits.
        const auto tabelle = mv::Kombinationen(mv::Wahlzahlen("01 02 03 04 05 06 07 08 09 10 11 12 00 ab"), k, 1);
        ASSERT_TRUE(tabelle);
        for (const auto& kombi : *tabelle) {
            Zahlenmenge m = 0;
            bool keine = false;
            std::istringstream in(kombi);
            std::string p;
            while (in >> p) {
                // A part that does not start with a digit is read as 0, just like "00". Either one
                // sets keine, which ends the counting loop below before its first draw and leaves
                // the expectation at 0.
                const int v = std::isdigit(static_cast<unsigned char>(p[0])) ? std::stoi(p) : 0;
                keine |= v == 0;
                m |= Zahlenmenge{1} << v;
            }
            int32_t erwartet = 0;
            for (int d = von; d <= bis && !keine; ++d)
                erwartet += (draws[static_cast<size_t>(d - 1)] & m) == m;
            EXPECT_EQ(tz.Treffer(kombi), erwartet) << kombi;
        }
    }
    // A range whose end lies before its start holds no draws, so a valid combination gets 0. A
    // number outside the game still gives no value at all, which keeps failure distinct from zero
    // hits.
    const mv::Trefferzaehler leer(draws, 5, 4, 3);
    EXPECT_EQ(leer.Treffer("01 02 03"), 0);
    EXPECT_FALSE(leer.Treffer("01 02 51"));
}

TEST(Vorgabetipp, CombinationFileLines)
{
    testenv::TempDir dir;
    const std::string f = dir.file("QX_3erKom.txt");
    ASSERT_TRUE(mv::SchreibeKombinationsdatei(f, {"03 17 42", "01 02 03"}));
    EXPECT_EQ(ReadFile(f), "03 17 42\r\n01 02 03\r\n");
    const auto d = mv::LeseKombinationsdatei(f);
    ASSERT_TRUE(d);
    // the empty rest after the last line end is no line
    EXPECT_EQ(d->zeilen, (std::vector<std::string>{"03 17 42", "01 02 03"}));
    EXPECT_EQ(d->mengen, (std::vector<Zahlenmenge>{Menge({3, 17, 42}), Menge({1, 2, 3})}));

    // Writing no lines leaves an empty file, and both that and a missing file read back as an
    // empty list rather than a failure.
    ASSERT_TRUE(mv::SchreibeKombinationsdatei(f, {}));
    EXPECT_EQ(ReadFile(f), "");
    EXPECT_TRUE(mv::LeseKombinationsdatei(f)->zeilen.empty());
    EXPECT_TRUE(mv::LeseKombinationsdatei(dir.file("fehlt.txt"))->zeilen.empty());

    // One bad line fails the whole read. The samples cover numbers just outside 1..50, letters, a
    // doubled blank and a minus sign.
    for (const char* bad : {"01 02 51\r\n", "00 01 02\r\n", "01 ab 02\r\n", "01  02\r\n", "01 02 -3\r\n"}) {
        WriteFile(f, bad);
        EXPECT_FALSE(mv::LeseKombinationsdatei(f)) << bad;
    }
}

// The rule as stated over pairs of lines: equal lines never pair, the union
// of two lines with exactly five numbers marks that row.
struct Direkt {
    std::set<int32_t> marken;
    int64_t paare = 0;
};
// Slow reference for MarkierePaare: it tries each pair i < j once and collects the row numbers in
// a set, so the faster step can be compared on both pairs and marks.
Direkt PaareDirekt(const mv::Kombinationsdatei& d)
{
    Direkt r;
    for (size_t i = 0; i < d.zeilen.size(); ++i)
        for (size_t j = i + 1; j < d.zeilen.size(); ++j) {
            // For equal lines the second set is replaced by 0, so the union is just the line's own
            // three or four numbers and cannot reach five.
            Zahlenmenge u = d.mengen[i] | (d.zeilen[i] != d.zeilen[j] ? d.mengen[j] : 0);
            if (std::popcount(u) != 5)
                continue;
            // Counting v upwards fills z in ascending order, and the popcount check before it
            // keeps n from running past the five places.
            uint8_t z[5];
            int n = 0;
            for (int v = 1; v <= 50; ++v)
                if (u >> v & 1)
                    z[n++] = static_cast<uint8_t>(v);
            r.marken.insert(modGetID::IdNr5(z));
            // Counts pairs, not rows: two pairs that make the same row raise this twice but leave
            // one mark.
            ++r.paare;
        }
    return r;
}

// Builds in memory what reading a file would give, with zeilen and mengen parallel by index. The
// result of ZeilenMenge is dereferenced unchecked, so pass valid lines.
mv::Kombinationsdatei Datei(const std::vector<std::string>& zeilen)
{
    mv::Kombinationsdatei d;
    for (const auto& z : zeilen) {
        d.zeilen.push_back(z);
        d.mengen.push_back(*mv::ZeilenMenge(z));
    }
    return d;
}

// The index into marken is the row's IdNr, which starts at 1; slot 0 is skipped. An empty vector
// gives an empty set.
std::set<int32_t> Markiert(const std::vector<uint8_t>& marken)
{
    std::set<int32_t> s;
    for (size_t i = 1; i < marken.size(); ++i)
        if (marken[i])
            s.insert(static_cast<int32_t>(i));
    return s;
}

TEST(Vorgabetipp, PairsMarkTheRowsTheyMake)
{
    struct Case {
        std::vector<std::string> zeilen;
        // With 01 02 03, 03 04 05 and 01 04 05, the first line makes five numbers with each of the
        // others, but the last two share 04 and 05 and make four. That is 2 pairs and one marked
        // row.
        int64_t paare;
        std::set<int32_t> marken;
    } cases[] = {
        {{"01 02 03", "03 04 05"}, 1, {1}},
        {{"01 02 03", "04 05 06"}, 0, {}},
        {{"01 02 03", "01 02 04"}, 0, {}},
        {{"01 02 03 04", "01 02 03 05"}, 1, {1}},
        {{"01 02 03", "03 04 05", "01 04 05"}, 2, {1}},
        {{"01 02 03 04", "01 02 03 05", "01 02 04 05", "06 07 08 09"}, 3, {1}},
        {{}, 0, {}},
        {{"01 02 03"}, 0, {}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> marken;
        const auto p = mv::MarkierePaare(Datei(c.zeilen), marken);
        ASSERT_TRUE(p);
        EXPECT_EQ(*p, c.paare) << c.zeilen.size();
        EXPECT_EQ(Markiert(marken), c.marken);
        EXPECT_EQ(mv::ZaehleMarken(marken), static_cast<int32_t>(c.marken.size()));
    }
}

TEST(Vorgabetipp, PairStepOverRowsMatchesPairsOfLines)
{
    std::mt19937 rnd(2022);
    for (int round = 0; round < 12; ++round) {
        const int k = round % 2 ? 4 : 3;
        // a few chosen numbers of 1..50 and a random part of their combinations
        std::vector<int> alle(50);
        std::iota(alle.begin(), alle.end(), 1);
        std::shuffle(alle.begin(), alle.end(), rnd);
        std::string feld;
        // Gives 6 to 11 chosen numbers, few enough that many combinations overlap and pair up.
        const int n = 6 + static_cast<int>(rnd() % 6);
        for (int i = 0; i < n; ++i)
            feld += std::to_string(alle[static_cast<size_t>(i)]) + " ";
        const auto tabelle = *mv::Kombinationen(mv::Wahlzahlen(feld), k, 1);
        std::vector<std::string> zeilen;
        for (const auto& t : tabelle)
            if (rnd() % 3)
                zeilen.push_back(t);
        const auto d = Datei(zeilen);
        const Direkt erwartet = PaareDirekt(d);
        std::vector<uint8_t> marken;
        const auto p = mv::MarkierePaare(d, marken);
        ASSERT_TRUE(p);
        EXPECT_EQ(*p, erwartet.paare) << feld;
        EXPECT_EQ(Markiert(marken), erwartet.marken) << feld;
    }
    // lines of other sizes (never written by the listing) follow the same rule
    const auto gemischt = Datei({"01 02", "03 04 05", "01 01 02", "06 07 08 09", "01 06 07 08"});
    // By hand the mixed lines give 5 pairs on 3 rows: 01 02 and 01 01 02 are the same set, and
    // each pairs with 03 04 05 and with 01 06 07 08; the last two lines pair as well.
    std::vector<uint8_t> marken;
    EXPECT_EQ(mv::MarkierePaare(gemischt, marken), PaareDirekt(gemischt).paare);
    EXPECT_EQ(Markiert(marken), PaareDirekt(gemischt).marken);
}

TEST(Vorgabetipp, MarksOfTwoRunsAddUpAndAStopKeepsWhatWasMarked)
{
    // The same vector goes through both calls, so the second must keep the mark for row 1 while
    // adding 46 to 50, the row with the highest number, kZeilen.
    std::vector<uint8_t> marken;
    ASSERT_TRUE(mv::MarkierePaare(Datei({"01 02 03", "03 04 05"}), marken));
    ASSERT_TRUE(mv::MarkierePaare(Datei({"46 47 48 49", "46 47 48 50"}), marken));
    EXPECT_EQ(Markiert(marken), (std::set<int32_t>{1, mv::kZeilen}));

    // The callback lets the first two calls pass and stops from the third on, unless done is still
    // 0. The call then returns no count, yet marks already set stay in the vector.
    std::vector<uint8_t> gestoppt;
    int schritte = 0;
    EXPECT_FALSE(mv::MarkierePaare(Datei({"01 02 03 04", "01 02 03 05", "40 41 42 43", "40 41 42 44"}), gestoppt,
                                   {[&](int64_t done, int64_t) { return ++schritte < 3 || done == 0; }, {}}));
    // the rows before the stop (IdNr 1) are marked, those after it are not
    EXPECT_EQ(Markiert(gestoppt), std::set<int32_t>{1});
}

TEST(Vorgabetipp, CreationAppendsTheMarkedRows)
{
    testenv::TempDir dir;
    const std::string liste = dir.file("Reihen.qxt");
    const TippSatz alt = testenv::Row({7, 8, 9, 10, 11}, 3, 4, "1234567");
    // a partial last record is overwritten as a record write there would
    WriteFile(liste, std::string(reinterpret_cast<const char*>(&alt), sizeof alt) + "xyz");
    // One slot more than there are rows, so that an IdNr can index directly. The marks are set
    // last row first, but the appended rows are expected in ascending IdNr.
    std::vector<uint8_t> marken(static_cast<size_t>(mv::kZeilen) + 1, 0);
    marken[static_cast<size_t>(mv::kZeilen)] = 1;
    marken[1] = 1;

    std::string why;
    EXPECT_EQ(mv::HaengeAn(liste, marken, {}, &why), 2) << why;
    // Three whole records show that the stray "xyz" was replaced: the old row, then the two new
    // ones.
    const auto rows = testenv::ReadRows(liste);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(0, std::memcmp(&rows[0], &alt, sizeof alt));
    // Value initialisation zeroes the fields not set here, so the byte comparison also demands
    // zeros there. ScheinNr is "0" padded with blanks to 7 characters, copied without a
    // terminator.
    TippSatz erst{};
    erst.IdNr = 1;
    for (int i = 0; i < 5; ++i)
        erst.Zahlen[i] = static_cast<uint8_t>(i + 1);
    std::memcpy(erst.ScheinNr, "0      ", 7);
    EXPECT_EQ(testenv::ToHex(std::string(reinterpret_cast<const char*>(&rows[1]), 24)),
              testenv::ToHex(std::string(reinterpret_cast<const char*>(&erst), 24)));
    EXPECT_EQ(rows[2].IdNr, mv::kZeilen);
    EXPECT_EQ(rows[2].Zahlen[0], 46);
    EXPECT_EQ(rows[2].Zahlen[4], 50);

    // creating twice appends twice
    EXPECT_EQ(mv::HaengeAn(liste, marken), 2);
    EXPECT_EQ(testenv::ReadRows(liste).size(), 5u);

    // a stop leaves the list as it was
    const std::string vorher = ReadFile(liste);
    // A stop and an error both return no value; the empty reason tells them apart. The missing
    // list below must give a reason.
    EXPECT_FALSE(mv::HaengeAn(liste, marken, [](int64_t, int64_t) { return false; }, &why));
    EXPECT_EQ(why, "");
    EXPECT_EQ(ReadFile(liste), vorher);

    EXPECT_FALSE(mv::HaengeAn(dir.file("fehlt.qxt"), marken, {}, &why));
    EXPECT_NE(why, "");
}

} // namespace

} // namespace test_modVorgabetipp_cases
