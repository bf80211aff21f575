// The results of the tip-list comparison after the run: the results file
// read back, column sums and their protocol line, number frequencies,
// preset selection and the stored factor set.
#include "TestEnv.h"
#include "TipRows.h"

#include "analysis/modVergleichsergebnis.h"
#include "core/VbRuntime.h"

#include <string>
#include <vector>

namespace test_modVergleichsergebnis_cases {
namespace {

using namespace modVergleichsergebnis;
using testenv::Row;

class Vergleichsergebnis : public testenv::ProgramFolderTest {};

// Splits a sum line back into fields, so that it can be fed in again as a row. The parts are
// handled as string_view, so each is copied into a string of its own.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> f;
    for (std::string_view p : vb::Split(line, ';'))
        f.emplace_back(p);
    return f;
}

TEST_F(Vergleichsergebnis, ProtocolHeaderByLottery)
{
    EXPECT_EQ(ProtokollKopf(lotterie::Lotterie::Eurojackpot),
              "SPALTENSUMMEN           Reihen  5+2  5+1  5+0  4+2  4+1  4+0  3+2   2+2   3+1   3+0   1+2   2+1  "
              "Gewinne  Anteil%");
    // The width is fixed because the value lines are laid out against this heading by character
    // position.
    EXPECT_EQ(ProtokollKopf(lotterie::Lotterie::Eurojackpot).size(), 113u);
    EXPECT_EQ(ProtokollKopf(lotterie::Lotterie::EuroMillions),
              "SPALTENSUMMEN           Reihen  5+2  5+1  5+0  4+2  4+1  3+2  4+0   2+2   3+1   3+0   1+2   2+1   "
              "2+0  Gewinne  Anteil%");
    EXPECT_EQ(ProtokollKopf(lotterie::Lotterie::EuroMillions).size(), 119u);
    // Slots count from 0, so 12 is the thirteenth class. EuroMillions uses it for 2+0; Eurojackpot
    // has twelve classes and gets the placeholder.
    EXPECT_EQ(SlotLabel(12, lotterie::Lotterie::Eurojackpot), "--");
}

TEST_F(Vergleichsergebnis, ProtocolLineSitsUnderItsLabels)
{
    // word, two blanks, Reihen, U/O, 13 classes, separator, Gewinne, share
    const std::string sum = "SPALTENSUMMEN:; ; ;12.345;27;1;2;3;4;5;6;7;8;9;10;11;12;0;0;123.456;1,234";
    // The flags share their index with the fields of the sum line: 3 is Reihen, 4 U/O, 5 to 17 the
    // classes, 18 the separator, 19 Gewinne and 20 the share. There are more flags than this line
    // has fields.
    std::vector<bool> shown(23, true);
    shown[17] = false;  // "q13" under Eurojackpot
    // Counts lose their thousands dots on the way, 12.345 becoming 12345, while the share keeps
    // its comma.
    const std::string ej = ProtokollZeile(sum, shown, lotterie::Lotterie::Eurojackpot, "SPALTENSUMMEN:");
    const std::string head = ProtokollKopf(lotterie::Lotterie::Eurojackpot);
    // every value ends where its label ends; the U/O sum and the separator's 0 are left out
    EXPECT_EQ(ej, "SPALTENSUMMEN:           12345    1    2    3    4    5    6    7     8     9    10    11    12"
                  "   123456    1,234");
    EXPECT_EQ(ej.find("Reihen"), std::string::npos);
    // The label has six characters and the value five, so adding the lengths compares where they
    // end, not where they start.
    EXPECT_EQ(head.find("Reihen") + 6, ej.find("12345") + 5);
    EXPECT_EQ(head.find("Anteil%") + 7, ej.size());

    // a column the user hid leaves its place blank; a long name is cut to 21
    shown = std::vector<bool>(23, true);
    shown[6] = false;  // q02 "5+1"
    const std::string em = ProtokollZeile(sum, shown, lotterie::Lotterie::EuroMillions, "KW 01/2024 bis KW 52/2024");
    // The name has 25 characters and loses the last four. Without the cut it would push the values
    // out from under their labels.
    EXPECT_EQ(em.substr(0, 21), "KW 01/2024 bis KW 52/");
    // The name takes 21 characters and Reihen ends at 30; the first classes follow in places of
    // five. So 5+2 ends at 35, the hidden 5+1 at 40 and 5+0 at 45, where its 3 still stands.
    EXPECT_EQ(em.substr(35, 5), "     ");
    EXPECT_EQ(em.substr(40, 5), "    3");
    // A class that is shown but has no hits prints its 0; blanks are kept for hidden columns.
    EXPECT_EQ(em.substr(96, 5), "    0");  // 2+0 ends at 101
    EXPECT_EQ(em.size(), 119u);

    // a value wider than its place widens the line instead of being dropped
    const std::string wide = "SPALTENSUMMEN:; ; ;5;0;1234567;0;0;0;0;0;0;0;0;0;0;0;0;0;9;0,000";
    // The 5+2 place ends at 35, but a blank and seven digits after the 5 of Reihen reach to 38.
    // The 0 of 5+1 needs only two more characters and ends at 40 as usual, which brings the line
    // back to 113.
    const std::string w = ProtokollZeile(wide, std::vector<bool>(23, true), lotterie::Lotterie::Eurojackpot, "");
    EXPECT_EQ(w.substr(0, 21), std::string(21, ' '));
    EXPECT_EQ(w.substr(21, 17), "        5 1234567");
    EXPECT_EQ(w.size(), 113u);  // the next places take the overlap up
}

TEST_F(Vergleichsergebnis, ResultsFileReadBack)
{
    Ergebnisdatei d;
    // Text without a single usable line counts as not read, whether it is empty or holds only
    // blanks and line ends.
    EXPECT_FALSE(LiesErgebnisText("", d));
    EXPECT_FALSE(LiesErgebnisText("  \r\n\r\n", d));
    // The text mixes CR LF with a bare LF, has an empty line in the middle and ends without a line
    // end. None of these may lose or add a row.
    ASSERT_TRUE(LiesErgebnisText("a.qxt;50;0;1.000;10/20;1;2\r\n\r\n"
                                 "Zwischensumme Block 1; ; ;2.000;0\r\n"
                                 "SPALTENSUMMEN:; ; ;3.000\nb.qxt;10;0;5",
                                 d));
    // Sub-totals stay among the rows in their place, while the SPALTENSUMMEN line goes to fuss.
    // The row after that line is still read, so the total need not come last.
    ASSERT_EQ(d.zeilen.size(), 3u);
    EXPECT_EQ(d.zeilen[0][3], "1.000");
    EXPECT_TRUE(IstSummenZeile(d.zeilen[1]));
    EXPECT_FALSE(IstSummenZeile(d.zeilen[0]));
    EXPECT_EQ(d.zeilen[2], (std::vector<std::string>{"b.qxt", "10", "0", "5"}));
    EXPECT_EQ(d.fuss, (std::vector<std::string>{"SPALTENSUMMEN:", " ", " ", "3.000"}));
}

TEST_F(Vergleichsergebnis, ShareOfARow)
{
    struct Case {
        const char* reihen;
        const char* gewinne;
        int64_t draws;
        const char* want;
    };
    // The share is Gewinne * 100 / (Reihen * draws) with three decimals. 30 wins in 1000 rows over
    // 10 draws give 3000 / 10000 = 0,300; 1 win in 3 rows over 3 draws gives 100 / 9 = 11,111. It
    // can pass 100, as 1234 wins in 10 rows show.
    const Case cases[] = {
        {"1.000", "30", 10, "0,300"}, {"1.000", "0", 10, "0,000"}, {"10", "1.234", 1, "12.340,000"},
        {"3", "1", 3, "11,111"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> row(20);
        row[3] = c.reihen;
        row[19] = c.gewinne;
        EXPECT_EQ(ZeilenAnteil(row, c.draws).value_or("?"), c.want) << c.reihen << " " << c.gewinne;
    }
}

// Counts a results file can hold that no 64-bit number can: the line is
// refused with a reason naming it, never cast.
TEST_F(Vergleichsergebnis, NumbersBeyondSixtyFourBitsRefuseTheLine)
{
    struct Case {
        const char* reihen;
        const char* gewinne;
    };
    // Either count can be the one out of range, in both directions. The last case is 2 to the
    // power of 63, just one above the largest signed 64-bit value, so a check that is off by one
    // shows up here.
    const Case cases[] = {{"1.000", "100000000000000000000"},
                          {"100000000000000000000", "5"},
                          {"1.000", "-100000000000000000000"},
                          {"1.000", "9223372036854775808"}};
    for (const Case& c : cases) {
        std::vector<std::string> row(20);
        row[0] = "gross.qxt";
        row[3] = c.reihen;
        row[19] = c.gewinne;
        std::string error;
        EXPECT_FALSE(ZeilenAnteil(row, 10, &error)) << c.reihen << " " << c.gewinne;
        EXPECT_NE(error.find("gross.qxt"), std::string::npos) << error;

        // The fields between Reihen and Gewinne get a valid 1, so that a refusal can come only
        // from the count under test and not from an empty field.
        std::vector<std::string> sumRow = row;
        for (int k = 4; k < 19; ++k)
            sumRow[static_cast<size_t>(k)] = "1";
        // The marker text shows that a refused sum leaves the caller's line untouched instead of
        // half filled.
        std::string line = "vorher", why;
        EXPECT_FALSE(Spaltensummen({sumRow}, "SPALTENSUMMEN:", 10, line, &why)) << c.reihen << " " << c.gewinne;
        EXPECT_EQ(line, "vorher");
        EXPECT_NE(why.find("gross.qxt"), std::string::npos) << why;
    }
    // counts that fit but give a share beyond 64-bit thousandths
    {
        // 10^16 wins in 2 rows over 10 draws are 5 * 10^16 percent. Held in thousandths that is 5
        // * 10^19, above the 64-bit limit of about 9.2 * 10^18, although both counts fit.
        std::vector<std::string> row(20, "0");
        row[0] = "anteil.qxt";
        row[3] = "2";
        row[19] = "10000000000000000";
        std::string error;
        EXPECT_FALSE(ZeilenAnteil(row, 10, &error));
        EXPECT_NE(error.find("anteil.qxt"), std::string::npos) << error;
        std::string line = "vorher", why;
        EXPECT_FALSE(Spaltensummen({row}, "SPALTENSUMMEN:", 10, line, &why));
        EXPECT_EQ(line, "vorher");
        EXPECT_FALSE(why.empty());
    }
    // the largest 64-bit counts are held; their sum is not
    std::vector<std::string> row(20, "0");
    row[0] = "a.qxt";
    // One such row passes, but two add up to 1.8 * 10^19. The addition itself therefore has to be
    // checked, not just the reading of each field.
    row[3] = "9000000000000000000";
    row[19] = "1";
    EXPECT_TRUE(ZeilenAnteil(row, 1));
    std::string line, why;
    EXPECT_FALSE(Spaltensummen({row, row}, "SPALTENSUMMEN:", 1, line, &why));
    EXPECT_FALSE(why.empty());
}

TEST_F(Vergleichsergebnis, SumWordAndBlocks)
{
    struct Case {
        int selected, rows;
        const char* word;
        int block;
    };
    // one after another: the block counter runs on through the cases
    const Case cases[] = {{0, 5, "SPALTENSUMMEN:", 0},        {1, 5, "SPALTENSUMMEN:", 0},
                          {5, 5, "SPALTENSUMMEN:", 0},        {2, 5, "Zwischensumme Block 1", 1},
                          {3, 6, "Zwischensumme Block 2", 2}, {7, 7, "SPALTENSUMMEN:", 2}};
    // The counter is passed by reference and belongs to the caller. It moves on only for a real
    // part of the rows: selecting none, one or all of them asks for the total and leaves it as it
    // was.
    int block = 0;
    for (const Case& c : cases) {
        bool alle = false;
        EXPECT_EQ(SummenWort(c.selected, c.rows, block, alle), c.word) << c.selected << "/" << c.rows;
        EXPECT_EQ(block, c.block);
        EXPECT_EQ(alle, std::string(c.word) == "SPALTENSUMMEN:");
    }
}

TEST_F(Vergleichsergebnis, ColumnSumsLeaveEarlierSumsOut)
{
    // Builds a full row of 23 fields: five leading ones, thirteen classes counting up from q, the
    // empty separator, wins, share and two flags. The share 9,999 is deliberately wrong, so a sum
    // that took it over would be noticed.
    auto row = [](const std::string& name, const std::string& reihen, const std::string& uo, int q, int win) {
        std::vector<std::string> r = {name, "50", "0", reihen, uo};
        for (int k = 0; k < 13; ++k)
            r.push_back(std::to_string(q + k));
        r.push_back("");
        r.push_back(std::to_string(win));
        r.push_back("9,999");
        r.push_back("False");
        r.push_back("False");
        return r;
    };
    std::vector<std::vector<std::string>> rows = {row("a.qxt", "1.500", "10/20", 1, 30),
                                                  row("b.qxt", "500", "05/07", 100, 1970)};
    std::string line;
    // Reihen is 1500 + 500 = 2000 and the classes add up pairwise from 1 + 100 = 101. Of U/O the
    // parts before the slash are added, 10 + 5 = 15. The share is worked out anew: 2000 wins * 100
    // / (2000 rows * 4 draws) = 25,000.
    ASSERT_TRUE(Spaltensummen(rows, "Zwischensumme Block 1", 4, line));
    EXPECT_EQ(line, "Zwischensumme Block 1; ; ;2.000;15;101;103;105;107;109;111;113;115;117;119;121;123;125;0;2.000;"
                    "25,000");
    // the sub-total row itself does not count again
    rows.push_back(Fields(line));
    std::string full;
    ASSERT_TRUE(Spaltensummen(rows, "SPALTENSUMMEN:", 4, full));
    // The two words differ in length, 14 and 21 characters. Behind them the lines must be equal,
    // which they would not be had the sub-total been added again.
    EXPECT_EQ(full.substr(14), line.substr(21));

    // rows that sum to no rows have no share: nothing is added
    EXPECT_FALSE(Spaltensummen({row("c.qxt", "0", "00/00", 0, 0)}, "SPALTENSUMMEN:", 1, line));
}

TEST_F(Vergleichsergebnis, NumberFrequencyOfAList)
{
    const std::string same = tmp("Probe.qxt");
    // The same five numbers in three orders: position in the row must not matter, and a number
    // found in all three rows counts as a bank number, not as a system number.
    testenv::WriteRows(same, {Row({1, 2, 3, 4, 5}), Row({5, 4, 3, 2, 1}), Row({1, 2, 3, 4, 5})});
    Wahlzahlen w;
    ASSERT_TRUE(ZaehleWahlzahlen(same, w));
    EXPECT_EQ(w.sz, 0);
    EXPECT_EQ(w.bz, 5);
    EXPECT_EQ(w.reihen, 3);
    // The line is separated by tabs: the name without its extension, sz, bz, the rows and then one
    // count for each number from 1 to 50.
    std::string counts = "Probe\t0\t5\t3";
    for (int z = 1; z <= 50; ++z)
        counts += z <= 5 ? "\t3" : "\t0";
    EXPECT_EQ(WahlzahlenZeile("Probe.qxt", w), counts);

    // a damaged number counts nowhere; bank numbers are those in every row
    const std::string mixed = tmp("mixed.qxt");
    testenv::WriteRows(mixed, {Row({1, 2, 3, 4, 60}), Row({1, 2, 3, 4, 6}), Row({1, 2, 3, 7, 8})});
    // The same object is filled again, so the counts of the list before must be cleared first.
    ASSERT_TRUE(ZaehleWahlzahlen(mixed, w));
    EXPECT_EQ(w.bz, 3);
    EXPECT_EQ(w.sz, 4);  // 4, 6, 7, 8
    EXPECT_EQ(w.anzahl[4], 2);
    // Three rows hold 15 numbers; 60 lies outside 1 to 50 and is dropped, which leaves 14. The row
    // holding it still counts as a row for the bank numbers 1, 2 and 3.
    int64_t all = 0;
    for (int64_t n : w.anzahl)
        all += n;
    EXPECT_EQ(all, 14);

    const std::string empty = tmp("leer.qxt");
    testenv::WriteRows(empty, {});
    // A list without rows is a success with zeros. Since no row lacks any number, "in every row"
    // would hold for all 50, so bz has to be kept at 0 here.
    ASSERT_TRUE(ZaehleWahlzahlen(empty, w));
    std::string zeros;
    for (int i = 0; i < 50; ++i)
        zeros += "\t0";
    EXPECT_EQ(WahlzahlenZeile("leer.qxt", w), "leer\t0\t0\t0" + zeros);
    std::string why;
    // A missing file, unlike an empty one, is a failure and gives a reason.
    EXPECT_FALSE(ZaehleWahlzahlen(tmp("fehlt.qxt"), w, &why));
    EXPECT_FALSE(why.empty());
}

TEST_F(Vergleichsergebnis, OneDrawPeriodText)
{
    ZiehungSatz z;
    z.SetDatum("25.07.2014");
    z.SetWoche("30/2014");
    const uint8_t n[5] = {5, 12, 23, 34, 45};
    std::copy(n, n + 5, z.Zahlen);
    z.Eurozahlen[0] = 3;
    z.Eurozahlen[1] = 8;
    EXPECT_EQ(EinzelziehungText(z), "30/2014  25.07.2014:  05 12 23 34 45 / 03 08");
}

TEST_F(Vergleichsergebnis, ListsChosenByPresets)
{
    auto row = [](const std::string& reihen, const std::string& q05, const std::string& win) {
        std::vector<std::string> r(23);
        r[0] = "x.qxt";
        r[3] = reihen;
        r[9] = q05;  // column 10, option 5
        r[19] = win;
        return r;
    };
    const std::vector<std::vector<std::string>> rows = {row("1.234", "3", "10"), row("999", "5", "20"),
                                                        row("2.000", "4", "30")};
    struct Case {
        std::vector<std::pair<int, std::string>> ticked;
        std::vector<int> chosen;
        std::vector<int> untick;
    };
    // The results are row numbers counted from 1. Thousands dots are ignored, so "1.234" is
    // compared as 1234. With 1000-2000 and 4-5 ticked, row 1 fails on its 3, row 2 on its 999, and
    // row 3 passes with 2000 and 4.
    const Case cases[] = {
        {{}, {1, 2, 3}, {}},
        {{{4, "1000 - 2000"}}, {1, 3}, {}},         // both ends belong to the range
        {{{4, "1000-2000"}, {5, "4-5"}}, {3}, {}},  // every ticked range must hold
        {{{4, "10"}}, {1, 2, 3}, {}},               // two characters: not counted
        {{{15, "100"}}, {2, 3}, {15}},              // no "-": unticked at row 1
        {{{15, "20-30"}, {4, "0-99999"}}, {2, 3}, {}},
    };
    for (const Case& c : cases) {
        // NachVorgaben may untick options in the array it is given, so each case starts with a
        // fresh one. That also explains case five: row 1 is rejected by the range without "-", the
        // option goes off, and rows 2 and 3 pass unchecked.
        std::array<Vorgabe, kVorgaben> o;
        for (const auto& [i, range] : c.ticked)
            o[static_cast<size_t>(i)] = {true, range};
        EXPECT_EQ(NachVorgaben(rows, o), c.chosen) << (c.ticked.empty() ? "" : c.ticked[0].second);
        for (int i : c.untick)
            EXPECT_FALSE(o[static_cast<size_t>(i)].an);
    }
    EXPECT_EQ(VorgabeSpalte(4), 4);
    // Columns count from 1, so column 20 is r[19], the wins, in the rows above.
    EXPECT_EQ(VorgabeSpalte(15), 20);
}

TEST_F(Vergleichsergebnis, StoredFactorSet)
{
    // A blank inside a field separates two factors, while one at the end adds none: four fields
    // give five factors.
    EXPECT_EQ(FaktorenText({"3", "1", "2 5", "1 "}), "3;1;2;5;1");
    EXPECT_EQ(WertungText({1, 0, 1}), "1;0;1");
}

} // namespace

} // namespace test_modVergleichsergebnis_cases
