// Counting the numbers of a tip list against the mean of an even
// distribution, the folder comparison, the list copy and the numbers on one
// side of the mean as a new choice.
#include "ListRows.h"
#include "NoFileAtName.h"
#include "TestEnv.h"

#include "analysis/distribution/modZahlenImTipp.h"
#include "core/Globals.h"
#include "platform/profile.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <filesystem>

namespace test_modZahlenImTipp_cases {
using namespace modZahlenImTipp;
using testenv::RowOf;
using ::testing::ElementsAre;

namespace {

struct DistributionTest : ::testing::Test {
    testenv::TempDir dir;
    // Writes the rows as raw records and returns the full path. A second call with the same name
    // puts the new rows in place of the old ones.
    std::string list(const std::string& name, const std::vector<TippSatz>& rows)
    {
        const std::string p = dir.file(name);
        testenv::WriteFile(p, testenv::Bytes(rows));
        return p;
    }
    // Goes through a real file, so reading and evaluating are tested together. If the read fails,
    // the test is marked failed and an empty count is evaluated, instead of reading an optional
    // that holds nothing.
    Verteilung analyse(const std::vector<TippSatz>& rows, double offset = 0, int32_t kept = 0)
    {
        const auto z = ZaehleListe(list("l.qxt", rows));
        EXPECT_TRUE(z.has_value());
        return Auswerten(z.value_or(Zaehlung{}), offset, kept);
    }
};

// Seven rows over the twelve numbers 1..12; 1 stands in every row.
std::vector<TippSatz> SevenRows()
{
    // 7 rows of 5 make 35 hits on 12 numbers, a mean of 2.9 that is cut to 2. The first row comes
    // twice on purpose, because equal rows count each time.
    return {RowOf({1, 2, 3, 4, 5}),  RowOf({1, 2, 3, 4, 6}),  RowOf({1, 2, 3, 7, 8}),  RowOf({1, 2, 9, 10, 11}),
            RowOf({1, 2, 3, 4, 12}), RowOf({1, 5, 6, 7, 8}),  RowOf({1, 2, 3, 4, 5})};
}

// A copy onto a name as the window makes it: what lies there goes into the
// trash first.
struct CopyTest : testenv::ProgramFolderTest {
    std::string file(const std::string& name, const std::string& bytes)
    {
        testenv::WriteFile(tmp(name), bytes);
        return tmp(name);
    }
    // The order matters: Decide looks at what lies at the target, Replacing moves it away, then
    // the copy is written. Done confirms the replacement and is called only after a copy that
    // worked. ziel must be the final name, since list and companion file are both derived from it.
    bool kopiere(const std::string& quelle, const std::string& ziel, std::string* why)
    {
        const SaveOnName::Target t = SaveOnName::Decide(ziel, SaveOnName::kListe);
        SaveOnName::Replacing replacing(t);
        EXPECT_TRUE(replacing.ok()) << replacing.error();
        const bool ok = KopiereListe(quelle, ziel, replacing, why);
        if (ok)
            replacing.Done();
        return ok;
    }
    std::string trashed(const std::string& name) { return testenv::ReadFile(tmp("xdg-data/Trash/files/" + name)); }
};

} // namespace

// bank counts the numbers that stand in every row, system the other used ones, and gesamt is their
// sum: 1 + 11 = 12. Numbers no row holds belong to neither side of the mean.
TEST_F(DistributionTest, CountsClassifiesAndSplitsAtTheMean)
{
    const Verteilung v = analyse(SevenRows());
    EXPECT_EQ(v.z.zeilen, 7);
    EXPECT_EQ(v.bank, 1);
    EXPECT_EQ(v.system, 11);
    EXPECT_EQ(v.gesamt, 12);
    EXPECT_EQ(v.mittelTatsaechlich, 2);   // floor(35 / 12)
    EXPECT_EQ(v.durchschnitt, 2);
    // counts: 1:7 2:6 3:5 4:4 5:3 6:2 7:2 8:2 9:1 10:1 11:1 12:1; a count of 2 is above
    EXPECT_EQ(v.ueber, "01 02 03 04 05 06 07 08 ");
    EXPECT_EQ(v.unter, "09 10 11 12 ");
    EXPECT_EQ(v.anzUeber, 8);
    EXPECT_EQ(v.anzUnter, 4);
    EXPECT_EQ(v.maxAnzahl, 7);

    // 1 lies above the mean and 12 below it. 13 stands in no row, and its count of 0 must not make
    // it a number below the mean.
    EXPECT_EQ(Markierung(v, 1), Farbe::Rot);
    EXPECT_EQ(Markierung(v, 12), Farbe::Blau);
    EXPECT_EQ(Markierung(v, 13), Farbe::Keine);

    // The table always has 50 lines, so the index is the number minus one, and unused numbers show
    // a 0.
    const auto grid = Tabelle(v);
    ASSERT_EQ(grid.size(), 50u);
    EXPECT_EQ(grid[0].wz, "01");
    EXPECT_EQ(grid[0].anzahl, "7");
    EXPECT_EQ(grid[49].wz, "50");
    EXPECT_EQ(grid[49].anzahl, "0");

    const auto bars = Grafik(v);
    ASSERT_EQ(bars.size(), 50u);
    EXPECT_EQ(bars[5].beschriftung, "06");
    // The label is padded to two digits, the tip names the number without the zero.
    EXPECT_EQ(bars[5].tip, "Zahl 6 = 2");
    EXPECT_EQ(bars[5].wert, 2);    // equal to the mean: drawn upwards
    EXPECT_EQ(bars[8].wert, -1);   // below: drawn downwards
    EXPECT_EQ(bars[20].wert, 0);   // unused
    EXPECT_EQ(Fusszeile("l.qxt", v), "l.qxt   >= \xC3\x98 8   < \xC3\x98 4   7 Tipps");
    EXPECT_EQ(ListenFusszeile("l.qxt", v), "l.qxt    >\xC3\x98 8  <\xC3\x98 4    7 Tipps");
    EXPECT_EQ(UeberPanel(8), ">\xC3\x98 8");
    EXPECT_EQ(UnterTip(4, 2), "4 Zahlen unter o. gleich dem Durchschnitt 2");
}

// Three means are told apart: the actual one, the one shifted by the offset, and a kept one that
// replaces both. Only the mean in force splits the numbers; the actual mean and the counts of bank
// and used numbers stay the same.
TEST_F(DistributionTest, MeanFollowsOffsetAndKeptMean)
{
    struct Case {
        const char* what;
        std::vector<TippSatz> rows;
        double offset;
        int32_t kept;
        int64_t actual;       // unshifted mean shown in the balloon
        int32_t inForce;
        int bank, gesamt;
        const char* ueber;
        const char* unter;
    };
    // Offset 3 gives 2 + 3 = 5, which only 1, 2 and 3 reach with 7, 6 and 5 hits. Offset 0.5 gives
    // 2.5 and rounds to the even 2. A kept mean of 40 beats the offset of 3, and no count reaches
    // it. A kept value of 0 means there is none.
    const std::vector<Case> cases = {
        {"one row: all bank numbers, mean 1", {RowOf({3, 11, 24, 36, 48})}, 0, 0, 1, 1, 5, 5, "03 11 24 36 48 ", ""},
        {"offset shifts the mean only", SevenRows(), 3, 0, 2, 5, 1, 12, "01 02 03 ", "04 05 06 07 08 09 10 11 12 "},
        {"offset rounds half to even", SevenRows(), 0.5, 0, 2, 2, 1, 12, "01 02 03 04 05 06 07 08 ", "09 10 11 12 "},
        {"kept mean whatever the rows", SevenRows(), 3, 40, 2, 40, 1, 12, "", "01 02 03 04 05 06 07 08 09 10 11 12 "},
        {"no rows: no numbers, mean is the offset", {}, 2, 0, 0, 2, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Verteilung v = analyse(c.rows, c.offset, c.kept);
        EXPECT_EQ(v.mittelTatsaechlich, c.actual);
        EXPECT_EQ(v.durchschnitt, c.inForce);
        EXPECT_EQ(v.bank, c.bank);
        EXPECT_EQ(v.gesamt, c.gesamt);
        EXPECT_EQ(v.ueber, c.ueber);
        EXPECT_EQ(v.unter, c.unter);
    }
}

// With no rows there are no used numbers to divide by. The mean has to come out as 0 without a
// division, and no number may count as equal to it and be marked as above.
TEST_F(DistributionTest, EmptyListIsMarkedNowhere)
{
    const Verteilung v = analyse({});
    for (int n = 1; n <= 50; ++n)
        EXPECT_EQ(Markierung(v, n), Farbe::Keine) << n;
    const auto bars = Grafik(v);
    EXPECT_TRUE(std::all_of(bars.begin(), bars.end(), [](const Balken& b) { return b.wert == 0; }));
}

TEST_F(DistributionTest, DamagedRowsAndTornTailAreNotCounted)
{
    // One number outside 1 to 50 discards the whole row, not just that number. low still holds a
    // good 5, yet 5 is counted once, from the first row alone.
    TippSatz low = RowOf({1, 2, 3, 4, 5});
    low.Zahlen[0] = 0;
    TippSatz high = RowOf({1, 2, 3, 4, 5});
    high.Zahlen[4] = 51;
    const std::string p = dir.file("d.qxt");
    // The four bytes at the end are shorter than a record. They are passed over and not reported
    // as a damaged row, so beschaedigt stays at 2.
    testenv::WriteFile(p, testenv::Bytes({RowOf({1, 2, 3, 4, 5}), low, high, RowOf({1, 2, 3, 4, 6})}) + "tail");
    const auto z = ZaehleListe(p);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->zeilen, 2);
    EXPECT_EQ(z->beschaedigt, 2);
    EXPECT_EQ(z->anzahl[1], 2);
    EXPECT_EQ(z->anzahl[5], 1);
    EXPECT_EQ(z->anzahl[0], 0);
}

// A missing list gives no result and a reason that names the file. It is not the same as an empty
// list, which is counted with 0 rows, and asking for it must not leave an empty file behind.
TEST_F(DistributionTest, ReadingNeverCreatesTheList)
{
    const std::string p = dir.file("weg.qxt");
    std::string why;
    EXPECT_FALSE(ZaehleListe(p, &why));
    EXPECT_THAT(why, ::testing::HasSubstr("weg.qxt"));
    EXPECT_FALSE(std::filesystem::exists(p));
    EXPECT_FALSE(ZaehleListe(""));
    EXPECT_FALSE(Werte(p));
    EXPECT_FALSE(std::filesystem::exists(p));
}

// What lies at a list's name and is no file is named as what it is, when
// counted and when copied: never "nicht gefunden", never waited on.
TEST_F(DistributionTest, WhatIsNoListIsNamedAsWhatItIs)
{
    const std::string p = dir.file("L.qxt"), ziel = dir.file("Kopie.qxt"), anderswo = dir.file("anderswo");
    for (const auto& c : testenv::NoFilesAt(p, anderswo)) {
        SCOPED_TRACE(c.what);
        // Each case needs the name free, so whatever the case before put at p or at the second
        // place is removed first.
        testenv::ClearNoFileAt(p, anderswo);
        c.make();
        std::string why;
        EXPECT_FALSE(ZaehleListe(p, &why));
        EXPECT_THAT(why, ::testing::HasSubstr(c.words));
        // Cleared so that the words checked next can only come from the copy and not from the
        // count before it.
        why.clear();
        // An empty target stands for a save that put nothing aside. The braces are needed: with
        // Target() the line would declare a function.
        SaveOnName::Replacing keiner(SaveOnName::Target{});
        EXPECT_FALSE(KopiereListe(p, ziel, keiner, &why));
        EXPECT_THAT(why, ::testing::HasSubstr(c.words));
        EXPECT_FALSE(std::filesystem::exists(ziel));
    }
}

// The typed offset as the desktop writes numbers, and the plain point on
// any desktop; other text from its leading number, as before.
TEST(DistributionOffset, TypedOffsetFollowsTheDesktopsDecimalMark)
{
    struct Case {
        const char* typed;
        const char* dezimal;
        double want;
    };
    // With a comma as the decimal mark the point still works, and it is never a group mark: 1.234
    // stays 1.234 and does not become 1234. With a point as the mark, reading stops at the comma,
    // so 2,6 gives 2. Text without a leading number gives 0, and an exponent is read.
    for (const Case& c : {Case{"2,6", ",", 2.6}, Case{"2.6", ",", 2.6}, Case{"0,5", ",", 0.5}, Case{"-0,5", ",", -0.5},
                          Case{" 3 ", ",", 3}, Case{"2.6", ".", 2.6}, Case{"2,6", ".", 2}, Case{"1.234", ",", 1.234},
                          Case{"3x", ",", 3}, Case{"x", ",", 0}, Case{"", ",", 0}, Case{"2'5", ".", 2},
                          Case{"1e1", ".", 10}}) {
        SCOPED_TRACE(std::string(c.typed) + " with " + c.dezimal);
        EXPECT_DOUBLE_EQ(Versatz(c.typed, c.dezimal), c.want);
    }
}

TEST(DistributionGrid, CountCellsSortByValueAndTheChartFollowsTheGrid)
{
    // a Swiss group mark in the text does not change the bar
    std::vector<Zeile> grid = {{"01", "9", 9}, {"02", "1.000", 1000}, {"03", "10", 10}, {"04", "1'234", 1234}};
    // Sorted by the number beside the text. As text, "1'234" and "1.000" would come before "10",
    // and "9" last.
    std::stable_sort(grid.begin(), grid.end(), [](const Zeile& a, const Zeile& b) { return a.wert < b.wert; });
    std::vector<std::string> order;
    for (const auto& z : grid)
        order.push_back(z.wz);
    EXPECT_THAT(order, ElementsAre("01", "03", "02", "04"));

    // The bars follow the order of the lines, not the numbers, so sorting the grid sorts the
    // chart. With a mean of 10 the 9 points down as -9, and the 10 that equals the mean points up.
    const auto bars = GrafikAusTabelle(grid, 10);
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[0].beschriftung, "01");
    EXPECT_EQ(bars[0].text, "01");
    EXPECT_EQ(bars[0].tip, "01 = 9");
    EXPECT_EQ(bars[0].wert, -9);
    EXPECT_EQ(bars[1].wert, 10);
    EXPECT_EQ(bars[2].tip, "02 = 1.000");
    EXPECT_EQ(bars[2].wert, 1000);
    EXPECT_EQ(bars[3].wert, 1234);
}

TEST(DistributionNames, ExtensionAndBaseTip)
{
    EXPECT_EQ(OhneQxt("Liste.qxt"), "Liste");
    EXPECT_EQ(OhneQxt("Liste.QXT"), "Liste");
    // Only the last extension goes, in any case of letters; a second .qxt before it is part of the
    // name.
    EXPECT_EQ(OhneQxt("a.qxt.Qxt"), "a.qxt");
    EXPECT_EQ(OhneQxt("Liste.txt"), "Liste.txt");

    EXPECT_EQ(OriginalBasistipp("/t/Tipps/Liste(2).qxt"), "/t/Tipps/Liste.qxt");
    EXPECT_EQ(OriginalBasistipp("/t/Tipps (alt)/Liste(2).qxt"), "/t/Tipps .qxt");
    // Without a bracket in the path the list is no numbered copy, and nothing is returned rather
    // than the path itself.
    EXPECT_EQ(OriginalBasistipp("/t/Tipps/Liste.qxt"), std::nullopt);
}

// o and u are the counts above and below the mean as two-digit texts, 8 and 4 for the seven rows.
// The mean is the actual one of 2, without an offset or a kept mean.
TEST_F(DistributionTest, ValuesRowUsesTheUnshiftedMean)
{
    const auto w = Werte(list("Sieben.QXT", SevenRows()));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->name, "Sieben");
    EXPECT_EQ(w->o, "08");
    EXPECT_EQ(w->u, "04");
    EXPECT_EQ(w->zeilen, 7);

    // An existing empty list gives a line of zeros, while a missing one gives no line at all.
    const auto leer = Werte(list("Leer.qxt", {}));
    ASSERT_TRUE(leer);
    EXPECT_EQ(leer->o, "00");
    EXPECT_EQ(leer->u, "00");
    EXPECT_EQ(leer->zeilen, 0);
}

TEST_F(DistributionTest, ComparisonTakesSixExistingListsInOrder)
{
    std::vector<std::string> paths;
    paths.push_back(list("a.qxt", {RowOf({3, 11, 24, 36, 48})}));
    paths.push_back(dir.file("weg.qxt"));   // gone since it was chosen
    paths.push_back(list("b.qxt", {RowOf({3, 11, 24, 36, 49})}));
    for (int k = 0; k < 5; ++k)
        paths.push_back(list("c" + std::to_string(k) + ".qxt", SevenRows()));

    // The missing list uses up none of the six places. Seven of the eight paths exist, so a, b and
    // c0 to c3 are taken and the last one is left out.
    const Vergleich v = Vergleiche(paths, 0);
    ASSERT_EQ(v.listen.size(), 6u);
    EXPECT_EQ(v.listen[0].pfad, paths[0]);
    EXPECT_EQ(v.listen[1].pfad, paths[2]);
    EXPECT_EQ(v.listen[5].pfad, paths[6]);   // paths[7] is the seventh list
    EXPECT_FALSE(std::filesystem::exists(paths[1]));
    // a number above in several lists stands there once for each
    EXPECT_EQ(v.ueber.substr(0, 30), "03 11 24 36 48 03 11 24 36 49 ");
    // Every list is split at its own mean: the one-row lists at 1, this one at 2.
    EXPECT_EQ(v.listen[2].v.durchschnitt, 2);

    // With a kept mean of 3 the single row's numbers, each with count 1, all change to the side
    // below.
    const Vergleich kept = Vergleiche({paths[0]}, 0, 3);
    EXPECT_EQ(kept.listen[0].v.durchschnitt, 3);
    EXPECT_EQ(kept.unter, "03 11 24 36 48 ");
}

TEST(DistributionCopy, NameIsChecked)
{
    struct Case {
        const char* antwort;
        bool ok;
    };
    // Blanks around the name are cut before the check, so blanks alone count as no name. The
    // list's own name is compared by case, which lets "liste" pass beside "Liste". Separators of
    // both kinds and ".." anywhere are refused.
    const std::vector<Case> cases = {
        {"Neu", true},   {"  Neu  ", true}, {"liste", true},   {"Liste", false}, {"   ", false},
        {"", false},     {"a/b", false},    {"a\\b", false},   {"..", false},    {"x..y", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PruefeKopieName(c.antwort, "Liste").empty(), c.ok) << '"' << c.antwort << '"';
    EXPECT_EQ(PruefeKopieName("", "Liste"), "Sie haben keinen Namen f\xC3\xBCr die Tipp-Kopie vergeben");
}

TEST_F(CopyTest, CopyOverwritesByteForByteThroughAWorkFile)
{
    // The two extra bytes make no full record. The copy works on bytes and not on rows, so they
    // have to arrive as well.
    const std::string bytes = testenv::Bytes(SevenRows()) + "xy";
    const std::string src = file("Liste.qxt", bytes);
    const std::string dst = file("Alt.qxt", testenv::Bytes({RowOf({1, 2, 3, 4, 5})}));
    std::string why;
    ASSERT_TRUE(kopiere(src, dst, &why)) << why;
    EXPECT_EQ(testenv::ReadFile(dst), bytes);
    EXPECT_FALSE(std::filesystem::exists(dst + ".tmp"));
    EXPECT_EQ(trashed("Alt.qxt"), testenv::Bytes({RowOf({1, 2, 3, 4, 5})}));

    // A missing source fails without leaving a file at either name, neither an empty target nor a
    // source made by opening it.
    EXPECT_FALSE(kopiere(tmp("weg.qxt"), tmp("x.qxt"), &why));
    EXPECT_FALSE(std::filesystem::exists(tmp("x.qxt")));
    EXPECT_FALSE(std::filesystem::exists(tmp("weg.qxt")));
}

// A copy replaces the list and its companion file together: the source's
// companion comes along naming the copy; without one, the replaced list's
// companion file goes, so list and companion never disagree.
TEST_F(CopyTest, CopyTakesTheCompanionFileAlong)
{
    const std::string src = file("Liste.qxt", testenv::Bytes(SevenRows()));
    // The name in the companion file points at the list it belongs to. It has to be rewritten for
    // the copy, while the chosen numbers are taken over unchanged.
    file("Liste.ini", "[DATEI ]\r\nName =" + src + "\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=01 02 03\r\nSZ=3\r\n");
    const std::string dst = file("Alt.qxt", testenv::Bytes({RowOf({1, 2, 3, 4, 5})}));
    const std::string altIni = "[ZAHLENAUSWAHL]\r\nSystemzahlen=44\r\nSZ=1\r\n";
    file("Alt.ini", altIni);
    std::string why;
    ASSERT_TRUE(kopiere(src, dst, &why)) << why;
    EXPECT_EQ(testenv::ReadFile(dst), testenv::ReadFile(src));
    EXPECT_EQ(testenv::ReadFile(tmp("Alt.ini")),
              "[DATEI ]\r\nName=" + dst + "\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=01 02 03\r\nSZ=3\r\n");
    EXPECT_EQ(trashed("Alt.ini"), altIni);

    // without one, the replaced list's companion goes, its bytes into the trash
    const std::string copied = testenv::ReadFile(tmp("Alt.ini"));
    const std::string ohne = file("Ohne.QXT", testenv::Bytes({RowOf({6, 7, 8, 9, 10})}));
    ASSERT_TRUE(kopiere(ohne, dst, &why)) << why;
    EXPECT_TRUE(why.empty()) << why;
    EXPECT_EQ(testenv::ReadFile(dst), testenv::ReadFile(ohne));
    EXPECT_FALSE(std::filesystem::exists(tmp("Alt.ini")));
    // The trash already holds an Alt.ini from the first copy, so the second one gets a number
    // behind its name and neither is lost.
    EXPECT_EQ(trashed("Alt.ini.2"), copied);

    // a companion no save put into the trash is never removed for good
    file("Neu.ini", altIni);
    const std::string neu = file("Neu.qxt", "");
    SaveOnName::Replacing keiner(SaveOnName::Target{});
    ASSERT_TRUE(KopiereListe(ohne, neu, keiner, &why));
    EXPECT_EQ(testenv::ReadFile(tmp("Neu.ini")), altIni);
    // The copy has succeeded and still gives a text: here why is a hint that names the companion
    // file left in place. After a copy with nothing to tell it stays empty.
    EXPECT_NE(why.find("Neu.ini"), std::string::npos) << why;
}

TEST_F(DistributionTest, ChoiceFromTheNumbersOnOneSide)
{
    // Blanks at both ends are cut before the entries are counted, otherwise they would end up in
    // the stored text.
    const Auswahl a = AuswahlAus(" 03 11 24 36 48 ");
    EXPECT_EQ(a.systemzahlen, "03 11 24 36 48");
    EXPECT_EQ(a.gesamt, 5);
    // The choice counts from slot 1, and the first slot behind the last number is 0.
    EXPECT_THAT(std::vector<int>(a.zahlenauswahl.begin() + 1, a.zahlenauswahl.begin() + 7),
                ElementsAre(3, 11, 24, 36, 48, 0));

    // the folder window may repeat numbers: every entry counts, only 50 are stored
    std::string many;
    // Even k writes 12 and odd k writes 07, so the 50th entry, with k = 49, is a 07. The text
    // keeps all 52 entries of three characters, less the blank cut at the end.
    for (int k = 0; k < 52; ++k)
        many += (k % 2 ? "07 " : "12 ");
    const Auswahl b = AuswahlAus(many);
    EXPECT_EQ(b.gesamt, 52);
    EXPECT_EQ(b.zahlenauswahl[50], 7);
    EXPECT_EQ(b.systemzahlen.size(), 52u * 3 - 1);

    const std::string ini = dir.file("neu.ini");
    // The old file has bank numbers, the new choice has none. Writing must empty Bankzahlen and
    // set BZ to 0, or the old 09 would be mixed into the new choice.
    testenv::WriteFile(ini, "[ZAHLENAUSWAHL]\r\nSystemzahlen=01 02\r\nBankzahlen=09\r\nSZ=2\r\nBZ=1\r\n");
    ASSERT_TRUE(SchreibeAuswahl(a, dir.file("neu.qxt"), ini));
    namespace pp = platform::profile;
    EXPECT_EQ(pp::GetString("DATEI ", "Name ", "?", ini), dir.file("neu.qxt"));
    EXPECT_EQ(pp::GetString("ZAHLENAUSWAHL", "Systemzahlen", "?", ini), "03 11 24 36 48");
    // The fallback "?" tells a key that is missing from one that is there and empty; expected is
    // the empty one.
    EXPECT_EQ(pp::GetString("ZAHLENAUSWAHL", "Bankzahlen", "?", ini), "");
    EXPECT_EQ(pp::GetString("ZAHLENAUSWAHL", "SZ", "?", ini), "5");
    EXPECT_EQ(pp::GetString("ZAHLENAUSWAHL", "BZ", "?", ini), "0");

    const std::string q = Frage("09 10 ", "UNTER");
    EXPECT_THAT(q, ::testing::HasSubstr("als Wahlzahlen werden die 09 10 Zahlen UNTER Durchschnitt verwendet.\r\n"));
}

TEST_F(DistributionTest, LongListCountsAsTheCarefulCountDoes)
{
    // more rows than a block holds, a count not divisible by the unrolling,
    // neighbouring rows sharing numbers as sorted lists do
    std::vector<TippSatz> rows;
    std::array<int64_t, 51> erwartet{};
    // A fixed start value gives the same rows in every run, and the unsigned arithmetic wraps
    // round in a defined way.
    uint32_t s = 12345;
    for (int r = 0; r < 70003; ++r) {
        std::vector<int> z;
        while (z.size() < 5) {
            s = s * 1103515245u + 12345u;
            // Every seventh row is 1 2 3 4 5, so 10001 equal rows are spread over the list. The
            // others use the upper bits, as the low bits of such a generator repeat after short
            // cycles.
            const int n = r % 7 == 0 ? static_cast<int>(z.size()) + 1 : static_cast<int>((s >> 16) % 50) + 1;
            // A number already in the row is drawn again, so that each row has five different
            // numbers and the expected counts match what is written.
            if (std::find(z.begin(), z.end(), n) == z.end())
                z.push_back(n);
        }
        for (int n : z)
            ++erwartet[static_cast<size_t>(n)];
        rows.push_back(RowOf(z));
    }
    const auto z = ZaehleListe(list("lang.qxt", rows));
    ASSERT_TRUE(z);
    EXPECT_EQ(z->zeilen, 70003);
    EXPECT_EQ(z->beschaedigt, 0);
    EXPECT_EQ(z->anzahl, erwartet);

    // one damaged row deep in the list sends it through the careful count
    for (uint8_t n : rows[50001].Zahlen)
        --erwartet[n];
    // The row's five numbers have to be taken out of the expected counts before this line:
    // afterwards one of them is 200, far beyond the 51 counters. All five go, because a damaged
    // row does not count at all.
    rows[50001].Zahlen[2] = 200;
    const auto d = ZaehleListe(list("lang.qxt", rows));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->zeilen, 70002);
    EXPECT_EQ(d->beschaedigt, 1);
    EXPECT_EQ(d->anzahl, erwartet);
}

TEST(DistributionLayout, ChartsOfTheFolderWindow)
{
    // Both directions leave a space of 60: (12000 - 60) / 2 = 5970 is a column's width, and the
    // second starts at 6030. Four lines of 2000 each leave 1940 for a chart. The first chart
    // stands alone in its line and is centred: (12000 - 10149) / 2 = 925.
    const auto r = ChartLage(12000, 8000);
    struct Fall {
        int i, left, top, width, height;
    };
    const Fall faelle[] = {{0, 925, 0, 10149, 1940},   {1, 0, 2000, 5970, 1940}, {2, 6030, 2000, 5970, 1940},
                           {3, 0, 4000, 5970, 1940},   {4, 6030, 4000, 5970, 1940}, {5, 0, 6000, 5970, 1940},
                           {6, 6030, 6000, 5970, 1940}};
    for (const Fall& f : faelle) {
        const Rechteck& g = r[static_cast<size_t>(f.i)];
        // Compared as one array, so that a failure shows all four values of the chart together.
        EXPECT_EQ((std::array<int, 4>{g.left, g.top, g.width, g.height}),
                  (std::array<int, 4>{f.left, f.top, f.width, f.height}))
            << "chart " << f.i;
    }
}

} // namespace test_modZahlenImTipp_cases
