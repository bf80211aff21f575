// The editor's rows, tableau and files without its window.
#include "NotedFolder.h"

#include "OpenList.h"
#include "core/Globals.h"
#include "core/MadeFiles.h"
#include "core/WorkLists.h"
#include "core/RecordFile.h"
#include "core/Records.h"
#include "core/VbRuntime.h"
#include "core/modGetID.h"
#include "generators/modTippeditor.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"

#include <filesystem>
#include <map>

namespace test_modTippeditor_cases {
namespace {

using namespace modTippeditor;
using testenv::ReadFile;
using testenv::WriteFile;

class Tippeditor : public testenv::NotedProgramFolderTest {};

// Cells are text, so a test can pass 7, 07 or an empty cell and see which of them a function pads,
// sorts or refuses.
Zeile Z(const char* a, const char* b, const char* c, const char* d, const char* e) { return {a, b, c, d, e}; }

// Slip number, Euro number and mark are given values other than zero, so that a test can tell
// whether a rewrite cleared or kept them.
void WriteList(const std::string& path, const std::vector<std::array<uint8_t, 5>>& rows, const char* slip = "1234567")
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The list starts from nothing, so no rows of a longer list written earlier under the same
    // path can remain behind the new ones.
    std::filesystem::remove(path);
    RecordFile<TippSatz> f(path);
    for (size_t i = 0; i < rows.size(); ++i) {
        TippSatz t;
        std::copy(rows[i].begin(), rows[i].end(), t.Zahlen);
        t.SetScheinNr(slip);
        t.Eurozahlen[0] = 3;
        t.Markiert = 1;
        // Record numbers start at 1, while the vector counts from 0.
        f.Write(static_cast<int64_t>(i) + 1, t);
    }
}

std::vector<TippSatz> ReadList(const std::string& path)
{
    RecordFile<TippSatz> f(path, true);
    std::vector<TippSatz> v(static_cast<size_t>(f.Count()));
    // An empty list is returned as an empty vector without a read, since there is no record 1 to
    // start from.
    if (!v.empty())
        f.ReadBlock(1, v.data(), static_cast<int64_t>(v.size()));
    return v;
}

TEST(TippeditorNames, RowLimitWorkingCopyAndKind)
{
    // Empty text, zero, negative values and words all fall back to 10000 rows; a positive number
    // is taken as it is, down to 1.
    for (auto [text, want] : std::vector<std::pair<const char*, int>>{
             {"", 10000}, {"0", 10000}, {"-5", 10000}, {"abc", 10000}, {"250", 250}, {"1", 1}})
        EXPECT_EQ(MaxZeilenAus(text), want) << text;
    // the program's hidden name in the document's folder, for lists and systems
    EXPECT_EQ(Arbeitskopie("/t/Liste.qxt"), "/t/.TIRVO-Tippeditor.qx$");
    EXPECT_EQ(Arbeitskopie("/s/Bank1/06_1'1_12.TXT"), "/s/Bank1/.TIRVO-Tippeditor.qx$");
    // The extension decides the kind regardless of case, and an extension that is neither a list
    // nor a system gives Falsch.
    EXPECT_EQ(ArtVon("a.QXT"), Art::Tippliste);
    EXPECT_EQ(ArtVon("a.qxt"), Art::Tippliste);
    EXPECT_EQ(ArtVon("a.txt"), Art::System);
    EXPECT_EQ(ArtVon("a.csv"), Art::Falsch);
}

TEST(TippeditorNames, SeparatorOfASystemText)
{
    EXPECT_EQ(Trennzeichen("01,02,03,04,05\r\n02,03,04,05,06\r\n"), ',');
    EXPECT_EQ(Trennzeichen("01 02 03 04 05\r\n02 03 04 05 06\r\n"), ' ');
    // The tab wins here although both lines also hold commas. In the next case the commas of the
    // first line do not count, because a blank line follows, and the result is the blank.
    EXPECT_EQ(Trennzeichen("01,02\r\n02,03\t04\r\n"), '\t');
    EXPECT_EQ(Trennzeichen("01,02,03,04,05\r\n\r\n"), ' ');
    // one line without a break decides for itself
    EXPECT_EQ(Trennzeichen("01,02,03,04,05"), ',');
}

TEST_F(Tippeditor, SystemLoadSkipsBlankLinesAndWritesTwoDigitCells)
{
    const std::string path = tmp("s.TXT");
    // The sample holds two blank lines and a last line without a break. Loading and counting must
    // agree on three rows.
    WriteFile(path, "1,2,3,4,5\r\n2,3,4,5,6\r\n\r\n  \r\n3,4,5,6,7");
    const auto rows = LadeSystem(path);
    ASSERT_EQ(rows.size(), 3u);
    // Loading keeps the cells as they stand in the file; the padding to two digits comes with the
    // writing.
    EXPECT_EQ(rows[1], Z("2", "3", "4", "5", "6"));
    EXPECT_EQ(ZeilenAnzahl(path, false), 3);
    // Unlike a list, a system keeps the order of its cells: 19 still stands before 03 in the file.
    ASSERT_TRUE(SchreibeSystem(path, {Z("7", "", "19", "03", "40")}));
    // an empty cell gives the single character 0
    EXPECT_EQ(ReadFile(path), "07,0,19,03,40\r\n");
}

TEST_F(Tippeditor, ListRewriteSortsRowsAndClearsEverythingButTheNumbers)
{
    const std::string path = tmp("l.$$$");
    ASSERT_TRUE(SchreibeTippliste(path, {Z("40", "03", "19", "07", "25"), Z("1", "2", "3", "4", "5")}));
    const auto v = ReadList(path);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(std::vector<int>(v[0].Zahlen, v[0].Zahlen + 5), (std::vector<int>{3, 7, 19, 25, 40}));
    // The ID is that of the sorted numbers written with two digits, so the order in which the
    // cells were filled does not matter. The row 1 to 5 has ID 1.
    EXPECT_EQ(v[0].IdNr, static_cast<int32_t>(modGetID::GetIdNr("03 07 19 25 40")));
    EXPECT_EQ(v[1].IdNr, 1);
    EXPECT_EQ(v[0].ScheinNrText(), "0000000");
    EXPECT_EQ(v[0].FilterFlags + v[0].FilterTreffer + v[0].Markiert + v[0].Eurozahlen[0] + v[0].Eurozahlen[1], 0);

    // one row written back keeps its own slip number
    WriteList(path, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}});
    std::vector<Zeile> rows = {Z("01", "02", "03", "04", "05"), Z("12", "07", "08", "09", "10")};
    // Just the rows named are written, counted from 1. Record 2 takes its new numbers in sorted
    // order and loses its mark, while the slip number stays as it was in the file.
    ASSERT_TRUE(SchreibeTippZeilen(path, rows, {2}));
    const auto w = ReadList(path);
    EXPECT_EQ(std::vector<int>(w[1].Zahlen, w[1].Zahlen + 5), (std::vector<int>{7, 8, 9, 10, 12}));
    EXPECT_EQ(w[1].ScheinNrText(), "1234567");
    EXPECT_EQ(w[1].Markiert, 0);
    EXPECT_EQ(w[0].Markiert, 1);   // untouched
    // a row beyond the file's end is refused (the caller rewrites all)
    rows.push_back(Z("1", "2", "3", "4", "6"));
    // The file holds two records, so row 3 has none to take its slip number from.
    EXPECT_FALSE(SchreibeTippZeilen(path, rows, {3}));
}

TEST(TippeditorRows, InvalidRowIsNamed)
{
    // The result is the number of the first invalid row counted from 1, and 0 means that all rows
    // are valid. A row fails on an empty cell, on a repeated number and on numbers outside 1 to
    // 50, as 0 and 51 show.
    struct Case { std::vector<Zeile> rows; int32_t want; };
    for (const auto& c : std::vector<Case>{
             {{Z("1", "2", "3", "4", "5")}, 0},
             {{Z("1", "2", "3", "4", "5"), Z("1", "2", "3", "4", "")}, 2},
             {{Z("1", "2", "3", "4", "4")}, 1},
             {{Z("1", "2", "3", "4", "51")}, 1},
             {{Z("1", "2", "3", "4", "0")}, 1},
         })
        EXPECT_EQ(ErsteUngueltigeZeile(c.rows), c.want);
}

TEST_F(Tippeditor, RangeDeleteKeepsTheOuterRowsInOrder)
{
    const std::string path = tmp("l.$$$");
    std::vector<std::array<uint8_t, 5>> rows;
    for (uint8_t i = 1; i <= 8; ++i)
        rows.push_back({i, static_cast<uint8_t>(i + 10), 21, 22, 23});
    WriteList(path, rows);
    // Both ends of the range belong to it: rows 3, 4 and 5 go and five of the eight remain.
    ASSERT_TRUE(LoescheBereich(path, 3, 5));
    const auto v = ReadList(path);
    std::vector<int> first;
    for (const auto& t : v)
        first.push_back(t.Zahlen[0]);
    EXPECT_EQ(first, (std::vector<int>{1, 2, 6, 7, 8}));
    EXPECT_FALSE(std::filesystem::exists(platform::WorkFile::PathFor(path)));
    // The five rows left are all deleted. The list then stays as a file of length 0 and is not
    // removed.
    ASSERT_TRUE(LoescheBereich(path, 1, 5));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(Tippeditor, TakingOverReplacesTheTargetAndThenDropsTheWorkingCopy)
{
    // The document and its working copy lie in the same folder with different contents, so the
    // text read afterwards tells which of the two was kept.
    const std::string w = Arbeitskopie(tmp("d.qxt"));
    WriteFile(w, "new");
    WorkLists::Note(w);
    WriteFile(tmp("d.qxt"), "old");
    // the old visible working name is a user's file like any other
    WriteFile(tmp("d.$$$"), "eigen");
    ASSERT_TRUE(Uebernehmen(w, tmp("d.qxt")));
    EXPECT_EQ(ReadFile(tmp("d.qxt")), "new");
    EXPECT_FALSE(std::filesystem::exists(w));
    EXPECT_EQ(ReadFile(tmp("d.$$$")), "eigen");
    // a missing working copy leaves the target alone
    EXPECT_FALSE(Uebernehmen(w, tmp("d.qxt")));
    EXPECT_EQ(ReadFile(tmp("d.qxt")), "new");
}

TEST_F(Tippeditor, ListAnalysisSplitsBankAndSystemNumbers)
{
    const std::string path = tmp("a.qxt");
    // 7 and 19 stand in all three rows and are therefore bank numbers. 1 and 4 stand in two rows
    // and count as system numbers like those that appear once.
    WriteList(path, {{7, 19, 1, 2, 3}, {7, 19, 4, 5, 6}, {7, 19, 1, 4, 50}});
    Auswahl a = AnalyseTippliste(path);
    EXPECT_EQ(a.bank, (std::vector<int>{7, 19}));
    EXPECT_EQ(a.system, (std::vector<int>{1, 2, 3, 4, 5, 6, 50}));
    const Zahlenwahl w = WahlAus(a);
    EXPECT_EQ(w.Bankzahlen(), "07 19");
    EXPECT_EQ(w.Systemzahlen(), "01 02 03 04 05 06 50");
    // Two bank numbers and seven system numbers make nine.
    EXPECT_EQ(w.AnzGesamt(), 9);
    EXPECT_EQ(w.Bank(), (std::vector<uint8_t>{7, 19}));
    EXPECT_EQ(w.Zahl(1), 1);

    // the companion file keeps its other sections and gets the seven keys;
    // the open list keeps its own companion
    WriteFile(tmp("a.ini"), "[EIGEN]\r\nX=1\r\n[ZAHLENAUSWAHL]\r\nSZ=99\r\n");
    // Another list is named as the open one. Writing the companion of a.qxt must neither switch
    // that name nor create its file.
    testenv::NameOpenList(tmp("offen.qxt"), tmp("offen.ini"));
    ASSERT_TRUE(SchreibeBegleitdatei(path, w, 3));
    EXPECT_EQ(testenv::OpenCompanion(), tmp("offen.ini"));
    EXPECT_FALSE(std::filesystem::exists(tmp("offen.ini")));
    const std::string ini = tmp("a.ini");
    EXPECT_EQ(platform::profile::GetString("EIGEN", "X", "", ini), "1");
    EXPECT_EQ(platform::profile::GetString("ZAHLENAUSWAHL", "SZ", "", ini), "7");
    EXPECT_EQ(platform::profile::GetString("ZAHLENAUSWAHL", "BZ", "", ini), "2");
    EXPECT_EQ(platform::profile::GetString("DATEI ", "Name ", "", ini), path);
    EXPECT_EQ(platform::profile::GetString("SYSTEMAUSWAHL", "PATH", "", ini), path);
    EXPECT_EQ(platform::profile::GetString("VERWENDET", "FILTER", "", ini).size(), 59u);
}

TEST_F(Tippeditor, FiveNumbersInEveryRowAreSystemNumbers)
{
    // With one row, or the same row repeated, every number stands in all rows and would be a bank
    // number. No system number would be left, so all five count as system numbers instead.
    for (auto rows : std::vector<std::vector<std::array<uint8_t, 5>>>{{{1, 2, 3, 4, 5}},
                                                                       {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}}}) {
        WriteList(tmp("one.qxt"), rows);
        Auswahl a = AnalyseTippliste(tmp("one.qxt"));
        const Zahlenwahl w = WahlAus(a);
        EXPECT_EQ(w.Bankzahlen(), "");
        EXPECT_EQ(w.AnzBank(), 0);
        EXPECT_EQ(w.Systemzahlen(), "01 02 03 04 05");
        EXPECT_EQ(w.AnzGesamt(), 5);
    }
}

TEST(TippeditorSystem, GapsAndProposedName)
{
    // The highest position is 6 and 4 is missing below it. The message names the range from 1 to 6
    // and lists the gap with two digits between blank lines.
    Auswahl gaps = AnalyseSystem({Z("01", "02", "03", "05", "06"), Z("01", "02", "03", "05", "06")});
    EXPECT_EQ(gaps.hoechste, 6);
    EXPECT_EQ(gaps.luecken, (std::vector<int>{4}));
    const std::string msg = LueckenText(gaps);
    EXPECT_NE(msg.find("zwischen 1 und 6 (kleinste"), std::string::npos);
    EXPECT_NE(msg.find("\r\n\r\n04\r\n\r\n"), std::string::npos);

    // 10 rows with 1 and 2 in all and 3..12 otherwise
    std::vector<Zeile> rows;
    // Row 0 is 1, 2, 3, 4, 5 and row 9 is 1, 2, 12, 3, 4. Each of 3 to 12 thus stands in three of
    // the ten rows, and just 1 and 2 stand in all of them.
    for (int r = 0; r < 10; ++r)
        rows.push_back({"1", "2", std::to_string(3 + r), std::to_string(3 + (r + 1) % 10), std::to_string(3 + (r + 2) % 10)});
    Auswahl a = AnalyseSystem(rows);
    EXPECT_TRUE(a.luecken.empty());
    EXPECT_EQ(a.anzBank, 2);
    EXPECT_EQ(a.anzGesamt(), 12);
    const std::string name = SystemDateiname(a, 10);
    // The folder carries the number of banks, the file name the 12 positions and the 10 rows. Just
    // the last 26 characters are compared, as the path before them depends on where the program
    // lies.
    EXPECT_EQ(name.substr(name.size() - 26), "Eigene/Bank2/12_1'1_10.TXT");
    // renumbered: the bank positions become 11 and 12, the others 1..10 in order
    ASSERT_TRUE(BankpositionenAnsEnde(rows, a));
    // The old positions 3, 4 and 5 move down to 1, 2 and 3, and the banks 1 and 2 become 11 and
    // 12. The row comes out sorted and with two digits.
    EXPECT_EQ(rows[0], Z("01", "02", "03", "11", "12"));
    // A fresh analysis finds the banks already at the end, so there is nothing to change and the
    // result is false.
    EXPECT_FALSE(BankpositionenAnsEnde(rows, AnalyseSystem(rows)));

    // five positions in every row: four banks are kept
    Auswahl five = AnalyseSystem({Z("1", "2", "3", "4", "5"), Z("1", "2", "3", "4", "5")});
    // The limit of four leaves at least one position in the row that is not a bank.
    EXPECT_EQ(five.anzBank, 4);
    // rows with fewer than five entries are not counted
    Auswahl shortRow = AnalyseSystem({Z("1", "2", "3", "4", "5"), Z("6", "", "", "", "")});
    EXPECT_EQ(shortRow.hoechste, 5);
}

TEST(TippeditorRows, ToggleSwapAndCrossLines)
{
    Editor e;
    e.Load({Z("03", "07", "19", "25", "40"), Z("03", "07", "12", "25", "40"), Z("01", "02", "04", "05", "06")});
    EXPECT_EQ(e.Count(7), 2);
    // Row 1 holds 7 but not 12, so 7 becomes 12 and the row is sorted again. Row 2 already holds
    // both; a swap would double the 12, so it stays and is not among the rows returned.
    EXPECT_EQ(e.Swap(7, 12), (std::vector<int32_t>{1}));
    EXPECT_EQ(e.Row(1), Z("03", "12", "19", "25", "40"));
    EXPECT_EQ(e.Row(2), Z("03", "07", "12", "25", "40"));
    EXPECT_EQ(e.Count(7), 1);
    EXPECT_EQ(e.Count(12), 2);
    // a full row does not take another number; an X leaves with its cell
    EXPECT_EQ(e.Toggle(3, 9), 0);
    EXPECT_EQ(e.Toggle(3, 4), -1);
    EXPECT_EQ(e.Row(3), Z("01", "02", "", "05", "06"));
    EXPECT_FALSE(e.Mark(3, 4));
    EXPECT_EQ(e.Toggle(3, 49), 1);
    // The new number goes into the cell that was freed, so the row is not sorted until it is
    // written to a list.
    EXPECT_EQ(e.Row(3), Z("01", "02", "49", "05", "06"));

    using Cells = std::vector<std::pair<int32_t, int>>;
    // The line starts at the second row given and runs to the last row. The number rises by one
    // per row when the second row lies below the first, falls when it lies above and stays when
    // both are equal. It wraps around, so 50 follows 49 and then comes 1. A first row of 0 gives
    // no line.
    EXPECT_EQ(Kreuzlinie(1, 3, 49, 5), (Cells{{3, 49}, {4, 50}, {5, 1}}));
    EXPECT_EQ(Kreuzlinie(3, 1, 2, 3), (Cells{{1, 2}, {2, 1}, {3, 50}}));
    EXPECT_EQ(Kreuzlinie(2, 2, 9, 3), (Cells{{2, 9}, {3, 9}}));
    EXPECT_TRUE(Kreuzlinie(0, 1, 9, 3).empty());

    Editor empty;
    for (int i = 0; i < 4; ++i)
        empty.AddRow();
    // From row 2 down the line sets 50, 1 and 2 in the empty rows, which is why row 3 starts with
    // 01 and the 2 is counted once.
    EXPECT_EQ(empty.CrossLine(1, 2, 50), (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(empty.Row(3)[0], "01");
    EXPECT_EQ(empty.Count(2), 1);

    Editor d;
    d.Load({Z("1", "2", "3", "4", "5"), Z("6", "7", "8", "9", "10"), Z("11", "12", "13", "14", "15")});
    // The row numbers mean the rows as they stood before the call and may come in any order.
    // Deleting row 1 must not shift what 3 refers to, and the counts of the deleted numbers go
    // down with their rows.
    d.DeleteRows({3, 1});
    ASSERT_EQ(d.Rows(), 1);
    EXPECT_EQ(d.Row(1)[0], "6");
    EXPECT_EQ(d.Count(1), 0);
    EXPECT_EQ(d.Count(6), 1);
}

TEST(TippeditorRandom, DrawsOnlyFromTheRangeAndEverySubset)
{
    std::mt19937 rng(7);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 3000; ++i) {
        auto v = Zufallsreihe(45, 50, 5, rng);
        ASSERT_EQ(v.size(), 5u);
        EXPECT_GE(v.front(), 45);
        EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
        ++seen[v];
    }
    // all six 5-subsets of 45..50 turn up, none far from 500 times
    ASSERT_EQ(seen.size(), 6u);
    // 3000 draws over six subsets give 500 each, with a standard deviation of about 20. The
    // allowed 120 is about six of these, so it catches a lopsided draw without failing by chance.
    for (const auto& [k, n] : seen)
        EXPECT_NEAR(n, 500, 120);
    EXPECT_EQ(Zufallsreihe(1, 50, 3, rng).size(), 3u);
    // Between 48 and 50 there are three numbers, too few for five different ones. The result is
    // empty rather than short, as it is for more than five numbers or for none.
    EXPECT_TRUE(Zufallsreihe(48, 50, 5, rng).empty());
    EXPECT_TRUE(Zufallsreihe(1, 50, 6, rng).empty());
    EXPECT_TRUE(Zufallsreihe(1, 50, 0, rng).empty());
    // 50 * 49 * 48 * 47 * 46 / 120 = 2118760, the number of possible rows.
    EXPECT_EQ(Binomial(50, 5), 2118760);
    EXPECT_EQ(Binomial(6, 3), 20);
    EXPECT_EQ(Binomial(6, 2), 0);

    Editor e;
    e.Load({Z("10", "11", "12", "13", "14")});
    e.SetRandom(1, {1, 2, 3});
    // The three new numbers fill the first cells without padding, and 13 and 14 stay in the last
    // two. Marks and counts follow the new numbers alone, so 13 is still in the row but neither
    // marked nor counted.
    EXPECT_EQ(e.Row(1), Z("1", "2", "3", "13", "14"));
    EXPECT_FALSE(e.Mark(1, 13));
    EXPECT_EQ(e.Count(13), 0);
    EXPECT_EQ(e.Count(2), 1);
}

TEST(Diagonal, WorkedRows)
{
    using L = std::vector<std::string>;
    // The first row is moved on by one position per row, wrapping at the end, and each row is
    // sorted. Row 3 is 3, 4, 5, 6, 1 and is written as 01,03,04,05,06.
    EXPECT_EQ(DiagonalZeilen(6, 0), (L{"01,02,03,04,05", "02,03,04,05,06", "01,03,04,05,06", "01,02,04,05,06",
                                      "01,02,03,05,06", "01,02,03,04,06"}));
    const auto ten = DiagonalZeilen(10, 2);
    ASSERT_EQ(ten.size(), 8u);
    // With two banks out of ten, 9 and 10 stand in each row and the first three places move
    // through 1 to 8. Row 7 is 7, 8, 1 plus the banks.
    EXPECT_EQ(L(ten.begin(), ten.begin() + 3), (L{"01,02,03,09,10", "02,03,04,09,10", "03,04,05,09,10"}));
    EXPECT_EQ(L(ten.end() - 2, ten.end()), (L{"01,07,08,09,10", "01,02,08,09,10"}));
    const auto fifty = DiagonalZeilen(50, 0);
    ASSERT_EQ(fifty.size(), 50u);
    EXPECT_EQ(fifty[0], "01,02,04,14,21");
    EXPECT_EQ(fifty[1], "02,03,05,15,22");
    EXPECT_EQ(fifty[49], "01,03,13,20,50");
    EXPECT_EQ(DiagonalZeilen(6, 4), (L{"01,03,04,05,06", "02,03,04,05,06"}));
    // The name gives the 10 positions and the 10 - 2 = 8 rows, both with two digits.
    EXPECT_EQ(DiagonalName(10, 2), "10_1'1_08.TXT");
    // every position 1..M stands in 5 - b rows, the bank positions in all
    for (int n = 6; n <= 50; ++n)
        for (int b = 0; b <= 4; ++b) {
            // Index 0 stays unused so that a position can serve as its own index up to 50.
            std::array<int, 51> count{};
            const auto rows = DiagonalZeilen(n, b);
            ASSERT_EQ(static_cast<int>(rows.size()), n - b);
            for (const auto& r : rows)
                for (auto p : vb::Split(r, ','))
                    ++count[static_cast<size_t>(std::stoi(std::string(p)))];
            // For ten positions and two banks, 1 to 8 stand in three rows each and 9 and 10 in all
            // eight: 8 * 3 + 2 * 8 = 40, which is eight rows of five.
            for (int p = 1; p <= n; ++p)
                ASSERT_EQ(count[static_cast<size_t>(p)], p <= n - b ? 5 - b : n - b) << n << " " << b << " " << p;
        }
}

TEST_F(Tippeditor, DiagonalFilesAreWrittenOnceAndNeverOverwritten)
{
    // 45 sizes from 6 to 50 times 0 to 4 banks make 225 files.
    EXPECT_EQ(SchreibeAlleDiagonal(), 225);
    const std::string f = DiagonalOrdner(2) + "/10_1'1_08.TXT";
    // Each line has 14 characters and a break of two, so 32 characters are the first two rows.
    EXPECT_EQ(ReadFile(f).substr(0, 32), "01,02,03,09,10\r\n02,03,04,09,10\r\n");
    WriteFile(f, "mine");
    // The result counts the files written by this call. All names exist now, so it is 0, and the
    // changed file keeps its content.
    EXPECT_EQ(SchreibeAlleDiagonal(), 0);
    EXPECT_EQ(ReadFile(f), "mine");
}

} // namespace

} // namespace test_modTippeditor_cases
