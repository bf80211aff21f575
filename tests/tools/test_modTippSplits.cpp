// The cascade and the split by chosen numbers: every list they leave checked
// byte for byte against a plain reference of the rules, the names, the
// summary, companion files and the refusals.
#include "TestEnv.h"
#include "SplitReference.h"
#include "TipRows.h"

#include "tools/modTippSplits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace test_modTippSplits_cases {
namespace {

namespace tx = modTippextraktor;
namespace fs = std::filesystem;
using testenv::ReadFile;

// Rows whose slip number is the row number, so a copied row shows its origin;
// five distinct numbers drawn from 1..hoechste.
std::vector<TippSatz> Zeilen(int n, int hoechste = 50, unsigned seed = 7)
{
    // The generator starts afresh from the seed in each call, so the same arguments give the same
    // rows. Tests rely on this when they call Zeilen again to get the expected content of a file.
    std::mt19937 g(seed);
    std::vector<TippSatz> rows;
    for (int r = 1; r <= n; ++r) {
        // hoechste must be at least 5, because five values are read from the shuffled list. A
        // small value makes the same numbers recur in many rows.
        std::vector<int> z(static_cast<size_t>(hoechste));
        for (int i = 0; i < hoechste; ++i)
            z[static_cast<size_t>(i)] = i + 1;
        std::shuffle(z.begin(), z.end(), g);
        TippSatz t = testenv::Row({z[0], z[1], z[2], z[3], z[4]}, r % 12 + 1, 2, std::to_string(100000 + r), r);
        rows.push_back(t);
    }
    return rows;
}

std::string Bytes(const std::vector<TippSatz>& rows)
{
    return std::string(reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof(TippSatz));
}

// Names go into a set, so the order in which the directory is read does not matter, and comparing
// whole sets finds surplus files as well as absent ones.
std::set<std::string> Dateien(const std::string& dir)
{
    std::set<std::string> s;
    for (const auto& e : fs::directory_iterator(dir))
        s.insert(e.path().filename().string());
    return s;
}

// Only the path of the base list is fixed here; each test writes the rows it needs. Results appear
// beside the base, in the same folder.
class Splits : public ::testing::Test {
protected:
    testenv::TempDir dir;
    std::string basis = dir.file("Basis.qxt");
};

// ---- cascade ----------------------------------------------------------------

TEST_F(Splits, CascadeLeavesTheLastLevelByTheRoundRobinRule)
{
    // s is the number of parts per level and D the number of levels, so the last level has s to
    // the power of D lists: 3 and 2 give 9, 12 and 2 give 144. With fewer rows than s, the rows
    // become s and one level remains, as 8, 2 with 5 rows becomes 5, 1.
    struct Case {
        int64_t s, D, rows;
        int64_t fitS, fitD;
    } cases[] = {
        {3, 2, 10, 3, 2},  {2, 3, 8, 2, 3}, {10, 1, 25, 10, 1}, {9, 1, 20, 9, 1},
        {8, 2, 5, 5, 1},   // fewer rows than s: fitted, every part recorded
        {4, 2, 3, 3, 1},
        {12, 2, 200, 12, 2},   // more parts in a level than are written at once
    };
    for (const auto& c : cases) {
        // Each case gets a folder of its own, because the check at the end compares everything in
        // it.
        testenv::TempDir d;
        const std::string b = d.file("Basis.qxt");
        const auto rows = Zeilen(static_cast<int>(c.rows));
        testenv::WriteRows(b, rows);
        const auto e = tx::KaskadenSplit(b, c.s, c.D, false, {});
        ASSERT_EQ(e.ende, tx::Ende::Fertig) << e.error;

        // The reference is given the fitted values while the split gets the ones asked for, so the
        // fitting itself is tested too.
        const auto soll = testenv::CascadeReference(rows, c.fitS, c.fitD);
        std::set<std::string> erwartet{"Basis.qxt"};
        for (size_t v = 0; v < soll.size(); ++v) {
            const std::string name = "Basis" + testenv::CascadeSuffix(static_cast<int64_t>(v), c.fitS, c.fitD) + ".qxt";
            EXPECT_EQ(ReadFile(d.file(name)), Bytes(soll[v])) << name << " s=" << c.s << " D=" << c.D;
            erwartet.insert(name);
        }
        // the intermediate levels are gone
        EXPECT_EQ(Dateien(d.path()), erwartet) << "s=" << c.s << " D=" << c.D;
        EXPECT_EQ(e.listen.size(), soll.size());
    }
}

// Row 8 is dealt to part 2 of 3 in the first level, as 8 = 2 * 3 + 2. There it is the third row
// after 2 and 5 and so goes to part 3. The next row with this path would be 17, so with 10 rows it
// stands alone.
TEST_F(Splits, CascadeOfThreeByTwoPutsRowEightIntoTwoThree)
{
    const auto rows = Zeilen(10);
    testenv::WriteRows(basis, rows);
    std::vector<std::string> status;
    tx::Hooks h;
    h.status = [&](const std::string& t) { status.push_back(t); };
    // Here the protocol is asked for, so the last level gets companion files; the first level must
    // leave neither a list nor a companion.
    ASSERT_EQ(tx::KaskadenSplit(basis, 3, 2, true, h).ende, tx::Ende::Fertig);
    EXPECT_EQ(ReadFile(dir.file("Basis(2-3).qxt")), Bytes({rows[7]}));
    EXPECT_FALSE(fs::exists(dir.file("Basis(2).qxt")));
    EXPECT_FALSE(fs::exists(dir.file("Basis(2).ini")));
    const std::string ini = ReadFile(dir.file("Basis(2-3).ini"));
    EXPECT_NE(ini.find("Caskaden-Splitting aus Basistipp: \\Basis.qxt"), std::string::npos) << ini;
    EXPECT_EQ(status.back(), "Split-Vorgang erfolgreich abgeschlossen");
    EXPECT_NE(std::find(status.begin(), status.end(), "Split-Ebene B in Arbeit, bitte warten..."), status.end());
}

TEST_F(Splits, CascadeRerunReplacesListsAndTheirCompanions)
{
    const auto rows = Zeilen(6);
    testenv::WriteRows(basis, rows);
    // The old list is longer than the new one, so rows left behind its end would show.
    testenv::WriteRows(dir.file("Basis(1).qxt"), Zeilen(40, 50, 3));
    {
        // The temporary stream closes at the end of its statement, so the text is in the file
        // before the split runs.
        std::ofstream(dir.file("Basis(1).ini")) << "alt";
    }
    ASSERT_EQ(tx::KaskadenSplit(basis, 2, 1, false, {}).ende, tx::Ende::Fertig);
    // With two parts the odd rows go to the first list: rows 1, 3 and 5 of six.
    EXPECT_EQ(ReadFile(dir.file("Basis(1).qxt")), Bytes({rows[0], rows[2], rows[4]}));
    EXPECT_EQ(ReadFile(dir.file("Basis(1).ini")).find("alt"), std::string::npos);
    // no protocol asked: no new companion files
    EXPECT_FALSE(fs::exists(dir.file("Basis(2).ini")));
}

// Lists named like a level in between are the user's (an earlier run's
// result): the run never writes that level, so they stay byte for byte; the
// last level comes in creation order.
TEST_F(Splits, CascadeLeavesListsNamedLikeALevelInBetween)
{
    const auto rows = Zeilen(9);
    testenv::WriteRows(basis, rows);
    // Two names belong to the level in between and one to the last level. The first two have to
    // survive, the third has to be replaced.
    for (const char* alt : {"Basis(1).qxt", "Basis(2).qxt", "Basis(1-1).qxt"})
        testenv::WriteRows(dir.file(alt), Zeilen(4, 50, 5));
    {
        std::ofstream(dir.file("Basis(1).ini")) << "alt";
        std::ofstream(dir.file("Basis(1-1).ini")) << "alt";
    }
    const auto e = tx::KaskadenSplit(basis, 2, 2, false, {});
    ASSERT_EQ(e.ende, tx::Ende::Fertig) << e.error;
    // Basis(1-1).ini is still there although no protocol was asked, but its old text must be gone.
    // The other new lists get no companion.
    EXPECT_EQ(Dateien(dir.path()), (std::set<std::string>{"Basis.qxt", "Basis(1).qxt", "Basis(1).ini", "Basis(2).qxt",
                                                           "Basis(1-1).qxt", "Basis(1-1).ini", "Basis(1-2).qxt",
                                                           "Basis(2-1).qxt", "Basis(2-2).qxt"}));
    for (const char* alt : {"Basis(1).qxt", "Basis(2).qxt"})
        EXPECT_EQ(ReadFile(dir.file(alt)), Bytes(Zeilen(4, 50, 5))) << alt;
    EXPECT_EQ(ReadFile(dir.file("Basis(1).ini")), "alt");
    // The first level deals rows 1, 3, 5, 7, 9 to part 1. Dealing those again puts 1, 5, 9 into
    // (1-1) and 3, 7 into (1-2).
    EXPECT_EQ(ReadFile(dir.file("Basis(1-1).qxt")), Bytes({rows[0], rows[4], rows[8]}));
    EXPECT_EQ(ReadFile(dir.file("Basis(1-2).qxt")), Bytes({rows[2], rows[6]}));
    EXPECT_EQ(ReadFile(dir.file("Basis(1-1).ini")).find("alt"), std::string::npos);
    std::vector<std::string> namen;
    for (const auto& l : e.listen)
        namen.push_back(fs::path(l).filename().string());
    EXPECT_EQ(namen,
              (std::vector<std::string>{"Basis(1-1).qxt", "Basis(1-2).qxt", "Basis(2-1).qxt", "Basis(2-2).qxt"}));
}

TEST_F(Splits, CascadeSummaryFitsAndRefuses)
{
    // The 12 lists are those of both levels, 3 + 9. The rows per list are the whole part of 100 /
    // 9, which is 11.
    EXPECT_EQ(tx::Kaskade(3, 2, 100).text,
              "bei gewählter Einstellung werden 12 Tipplisten erzeugt ( - 9 in Dimension 2 = 11 Tippreihen pro "
              "Tippliste )");
    // A row count of -1 means it is not known, so the text leaves out the rows per list.
    EXPECT_EQ(tx::Kaskade(3, 2, -1).text, "bei gewählter Einstellung werden 12 Tipplisten erzeugt ( - 9 in Dimension 2 )");
    // Five rows cannot fill eight parts, so s drops to 5 and D to 1, which leaves T at 5. Exactly
    // eight rows are still enough, as the check further down shows.
    const auto k = tx::Kaskade(8, 3, 5);
    EXPECT_TRUE(k.angepasst);
    EXPECT_EQ(k.s, 5);
    EXPECT_EQ(k.D, 1);
    EXPECT_EQ(k.T, 5);
    EXPECT_FALSE(tx::Kaskade(8, 3, 8).angepasst);
    EXPECT_TRUE(tx::Kaskade(50, 6, -1).zuViele);
    EXPECT_TRUE(tx::Kaskade(2000000, 2, 2118760).zuViele);
    // 46,340 is the largest number whose square, 2,147,395,600, still fits a signed 32-bit
    // integer; it must be accepted.
    EXPECT_FALSE(tx::Kaskade(46340, 2, -1).zuViele);

    testenv::WriteRows(basis, Zeilen(3));
    // The same 50 by 6 counts as too many when the rows are unknown. With three rows it goes
    // through, so the limit has to be judged after the fitting.
    EXPECT_EQ(tx::KaskadenSplit(basis, 50, 6, false, {}).ende, tx::Ende::Fertig);   // fitted to 3 x 1
    const auto fehlt = tx::KaskadenSplit(dir.file("fehlt.qxt"), 2, 2, false, {});
    EXPECT_EQ(fehlt.ende, tx::Ende::Fehler);
    EXPECT_FALSE(fehlt.error.empty());
}

TEST(SplitNames, OnlyTheFileNameChanges)
{
    // The folder carries the extension and brackets as well, so a plain search and replace over
    // the whole path would change the wrong place. The 7 becomes 07 because 12 has two digits.
    EXPECT_EQ(tx::KaskadenName("/a/b.qxt(1)(2)/Basis.qxt", 7, 12), "/a/b.qxt(1)(2)/Basis(07).qxt");
    // A name that already ends in a bracket gets the next part added inside it, which is how the
    // levels build up (03-07-11).
    EXPECT_EQ(tx::KaskadenName("/a/Basis(03).qxt", 7, 12), "/a/Basis(03-07).qxt");
    EXPECT_EQ(tx::KaskadenName("/a/Basis(03-07).qxt", 11, 12), "/a/Basis(03-07-11).qxt");
    EXPECT_EQ(tx::KaskadenName("/a/Basis.qxt", 9, 9), "/a/Basis(9).qxt");
    // Here the last value is the width itself, not a highest number as in KaskadenName: 3 with
    // width 2 gives 03, and 12 with width 3 gives 012.
    EXPECT_EQ(tx::WahlzahlName("/x.qxt/Basis.qxt", 3, 2), "/x.qxt/Basis(03).qxt");
    EXPECT_EQ(tx::WahlzahlName("/d/Basis.qxt", 12, 3), "/d/Basis(012).qxt");
    EXPECT_EQ(tx::WahlzahlName("/d/Basis.qxt", 5, 1), "/d/Basis(5).qxt");
    EXPECT_EQ(tx::ArbeitsKopie("/x.qxt/Basis.qxt"), "/x.qxt/Basis.tmp");
}

// ---- chosen numbers ---------------------------------------------------------

TEST_F(Splits, ChosenNumbersDealAsTheReference)
{
    // N is the number of lists and w the digits in their names. The case with 130 lists for 40
    // rows must still produce every list, the empty ones included.
    struct Case {
        int rows, hoechste;
        int64_t N, w;
        bool beschaedigt = false;   // rows repeating a number or holding one outside 1..50
    } cases[] = {{200, 50, 12, 2}, {60, 12, 4, 1},  {37, 9, 1, 1},         {15, 20, 5, 2},
                 {90, 30, 12, 3},  {40, 50, 130, 3}, {120, 20, 6, 1, true}};
    for (const auto& c : cases) {
        testenv::TempDir d;
        const std::string b = d.file("Basis.qxt");
        auto rows = Zeilen(c.rows, c.hoechste, static_cast<unsigned>(c.rows));
        for (size_t r = 0; c.beschaedigt && r < rows.size(); r += 3) {
            // Every third row first repeats its second number in fifth place, then one of its
            // first four turns into 0 or 77. For r = 3 that is the second place, so there the
            // repeat is gone and only the 0 remains.
            rows[r].Zahlen[4] = rows[r].Zahlen[1];
            rows[r].Zahlen[(r / 3) % 4] = r % 2 ? 0 : 77;
        }
        testenv::WriteRows(b, rows);
        std::vector<TippSatz> rest;
        // rest is filled by the call with the rows the reference could not deal; the working copy
        // has to match it afterwards.
        const auto soll = testenv::ChosenNumberReference(rows, c.N, rest);
        // twice: the second split counts afresh from the base
        for (int lauf = 0; lauf < 2; ++lauf) {
            const auto e = tx::WahlzahlSplit(b, c.N, c.w, {});
            ASSERT_EQ(e.ende, tx::Ende::Fertig) << e.error;
            ASSERT_EQ(e.listen.size(), static_cast<size_t>(c.N));
            for (int64_t n = 1; n <= c.N; ++n) {
                const std::string name = tx::WahlzahlName(b, n, c.w);
                EXPECT_EQ(ReadFile(name), Bytes(soll[static_cast<size_t>(n - 1)])) << name << " rows " << c.rows;
                // The call has no protocol setting, and a companion is expected for every list.
                const std::string ini = ReadFile(fs::path(name).replace_extension(".ini").string());
                EXPECT_NE(ini.find("Wahlzahl-Splitting aus Basistipp: \\Basis.qxt"), std::string::npos);
            }
            EXPECT_EQ(ReadFile(d.file("Basis.tmp")), Bytes(rest));
            EXPECT_EQ(e.rest.rows, 0);
        }
    }
}

TEST_F(Splits, ChosenNumbersShareOutOneNumbersRows)
{
    // Each list takes the row count divided by N and rounded up until the rows run out: 10 / 4
    // gives 3, so 3, 3, 3, 1; 2 / 3 gives 1, so 1, 1, 0.
    struct Case {
        int rows;
        int64_t N;
        std::vector<size_t> groessen;
    } cases[] = {{10, 4, {3, 3, 3, 1}}, {2, 3, {1, 1, 0}}, {7, 3, {3, 3, 1}}};
    for (const auto& c : cases) {
        testenv::TempDir d;
        const std::string b = d.file("Basis.qxt");
        // every row holds 1..5: number 1 takes all, 2..5 find nothing left yet keep all lists
        std::vector<TippSatz> rows;
        // The rows differ only in their slip number, which is enough to tell which row went to
        // which list.
        for (int r = 1; r <= c.rows; ++r)
            rows.push_back(testenv::Row({1, 2, 3, 4, 5}, 1, 2, std::to_string(r)));
        testenv::WriteRows(b, rows);
        const auto e = tx::WahlzahlSplit(b, c.N, 2, {});
        ASSERT_EQ(e.ende, tx::Ende::Fertig) << e.error;
        // The lists take consecutive blocks of the base, and erste is where the next block begins.
        size_t erste = 0;
        for (int64_t n = 1; n <= c.N; ++n) {
            const auto got = testenv::ReadRows(tx::WahlzahlName(b, n, 2));
            const size_t g = c.groessen[static_cast<size_t>(n - 1)];
            EXPECT_EQ(Bytes(got), Bytes({rows.begin() + static_cast<long>(erste), rows.begin() + static_cast<long>(erste + g)}))
                << c.rows << " rows, list " << n;
            erste += g;
        }
    }
}

TEST_F(Splits, ChosenNumbersStopAndRefusals)
{
    const auto rows = Zeilen(30);
    testenv::WriteRows(basis, rows);
    // stopped before the first number: every list empty with its companion, all rows left
    tx::Hooks h;
    // The first call already answers false, so no pass runs. What is found afterwards was
    // therefore created before the first number was dealt.
    h.step = [](int64_t) { return false; };
    const auto e = tx::WahlzahlSplit(basis, 3, 1, h);
    EXPECT_EQ(e.ende, tx::Ende::Gestoppt);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(ReadFile(dir.file("Basis(" + std::to_string(n) + ").qxt")), "");
        EXPECT_TRUE(fs::exists(dir.file("Basis(" + std::to_string(n) + ").ini")));
    }
    EXPECT_EQ(ReadFile(dir.file("Basis.tmp")), Bytes(rows));
    EXPECT_EQ(e.rest.rows, 30);

    EXPECT_EQ(tx::WahlzahlSplit(basis, 0, 1, {}).ende, tx::Ende::Fehler);
    EXPECT_EQ(tx::WahlzahlSplit(dir.file("fehlt.qxt"), 2, 1, {}).ende, tx::Ende::Fehler);
}

// A stop part way: the lists hold what the passes before it dealt, the
// working copy every other row, also one holding no number of 1..50.
TEST_F(Splits, ChosenNumbersStoppedPartWay)
{
    auto rows = Zeilen(80, 25, 11);
    // Row 41 holds only zeros, so no pass can pick it and it has to stay in the working copy.
    std::fill(std::begin(rows[40].Zahlen), std::end(rows[40].Zahlen), uint8_t{0});
    testenv::WriteRows(basis, rows);
    // The base is written once before the loop, so each round also relies on the split leaving the
    // base unchanged.
    for (size_t paesse : {size_t{1}, size_t{3}, size_t{10}}) {
        std::vector<TippSatz> rest;
        const auto soll = testenv::ChosenNumberReference(rows, 4, rest, paesse);
        tx::Hooks h;
        // The hook gets the pass about to start, counted from 1. With paesse = 1 it allows pass 1
        // and refuses pass 2, so exactly one pass has dealt rows.
        h.step = [&](int64_t p) { return static_cast<size_t>(p) <= paesse; };
        const auto e = tx::WahlzahlSplit(basis, 4, 2, h);
        EXPECT_EQ(e.ende, tx::Ende::Gestoppt);
        for (int64_t n = 1; n <= 4; ++n)
            EXPECT_EQ(ReadFile(tx::WahlzahlName(basis, n, 2)), Bytes(soll[static_cast<size_t>(n - 1)]))
                << "list " << n << " after " << paesse;
        EXPECT_EQ(ReadFile(dir.file("Basis.tmp")), Bytes(rest)) << paesse;
        tx::Haeufigkeiten links;
        // The reference's rest is counted again from a file with a name of its own, so the
        // reported frequencies are checked without reading the split's working copy.
        testenv::WriteRows(dir.file("Rest.qxt"), rest);
        ASSERT_TRUE(tx::ZaehleZahlen(dir.file("Rest.qxt"), links));
        EXPECT_EQ(e.rest.rows, links.rows);
        EXPECT_EQ(e.rest.anzahl, links.anzahl);
    }
}

TEST_F(Splits, FrequencyCountOrderTextAndColour)
{
    testenv::WriteRows(basis, {testenv::Row({3, 9, 7, 1, 2}), testenv::Row({9, 3, 4, 5, 6}), testenv::Row({9, 8, 7, 6, 3})});
    tx::Haeufigkeiten h;
    std::string why;
    ASSERT_TRUE(tx::ZaehleZahlen(basis, h, &why)) << why;
    EXPECT_EQ(h.rows, 3);
    // ones ascending, then twos ascending, then the threes
    EXPECT_EQ(h.Ordnung(), std::vector<int>({1, 2, 4, 5, 8, 6, 7, 3, 9}));
    EXPECT_FALSE(tx::ZaehleZahlen(dir.file("fehlt.qxt"), h, &why));

    // The second value only sets the width: 2118760 has seven digits, so 7 is padded to seven
    // places.
    EXPECT_EQ(tx::AnzahlText(7, 2118760), "0000007");
    EXPECT_EQ(tx::AnzahlText(3, 3), "3");
    // 12 divides by 4 and is green, 13 does not and is blue. A number found in all 100 rows is red
    // even where 4 divides it. With a value of 1 or 0 the colour stays blue, even for 12 out of 12
    // rows.
    struct Case {
        int64_t anzahl, wert, rows;
        tx::Farbe f;
    } cases[] = {{12, 4, 100, tx::Farbe::Gruen}, {13, 4, 100, tx::Farbe::Blau}, {100, 3, 100, tx::Farbe::Rot},
                 {100, 4, 100, tx::Farbe::Rot},  {12, 1, 12, tx::Farbe::Blau},  {12, 0, 100, tx::Farbe::Blau}};
    for (const auto& c : cases)
        EXPECT_EQ(tx::WahlzahlFarbe(c.anzahl, c.wert, c.rows), c.f) << c.anzahl << "/" << c.wert;
}

} // namespace

} // namespace test_modTippSplits_cases
