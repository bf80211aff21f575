// Group settings files, the table edits that need no window, and the rows
// group play writes.
#include "TestEnv.h"

#include "core/Records.h"
#include "core/modGetID.h"
#include "core/modGruppenDatei.h"
#include "core/modGruppenspiel.h"

#include <cstring>
#include <filesystem>

using namespace testenv;
namespace test_Gruppenspiel_cases {
namespace gd = modGruppenDatei;
namespace gs = modGruppenspiel;

namespace {

// Builds a table row of six cells; the first and fifth stay empty, which is why the written lines
// start with a semicolon and have two in a row after the upper bound.
gd::Zeile G(const std::string& name, const std::string& von, const std::string& bis, const std::string& zahlen)
{
    return {"", name, von, bis, "", zahlen};
}

// Copies the raw file bytes into records. The division drops an incomplete record at the end, so
// tests that care about the exact length check the byte count themselves.
std::vector<TippSatz> Rows(const std::string& bytes)
{
    std::vector<TippSatz> out(bytes.size() / sizeof(TippSatz));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(TippSatz));
    return out;
}

// Number n sets bit n and bit 0 stays free, so {4, 7} gives 16 + 128 = 144. The shift must be done
// in 64 bits because numbers go up to 50.
uint64_t Mask(std::initializer_list<int> numbers)
{
    uint64_t m = 0;
    for (int n : numbers)
        m |= uint64_t{1} << n;
    return m;
}

// Both ends are included and numbers have no leading zero, so Range(1, 3) is "1 2 3".
std::string Range(int from, int to)
{
    std::string s;
    for (int n = from; n <= to; ++n)
        s += (s.empty() ? "" : " ") + std::to_string(n);
    return s;
}

} // namespace

TEST(GruppenDatei, WritesAndReadsTheTableCellForCell)
{
    TempDir dir;
    const std::string path = dir.file("Gruppenspiel/Grp.txt");
    std::filesystem::create_directories(dir.file("Gruppenspiel"));
    const std::vector<gd::Zeile> rows = {G("G01", "0", "2", "03 07 19 23"), G("G00", "1", "", "4 (nicht gespielte Zahlen)"),
                                         G("G03", "", "", "1 x 2 bei allen Gruppen")};
    // The text after a number list and a rule line are plain cell contents here; writing and
    // reading must not interpret or tidy them.
    ASSERT_TRUE(gd::Write(path, rows));
    EXPECT_EQ(ReadFile(path), ";G01;0;2;;03 07 19 23;\r\n;G00;1;;;4 (nicht gespielte Zahlen);\r\n"
                              ";G03;;;;1 x 2 bei allen Gruppen;\r\n");
    // The work file beside the target must be gone after a successful write.
    EXPECT_FALSE(std::filesystem::exists(path + ".~wrk"));
    auto back = gd::Read(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, rows);
    // A missing file gives an empty result, which a caller can tell apart from a table without
    // rows.
    EXPECT_FALSE(gd::Read(dir.file("Gruppenspiel/fehlt.txt")));
    // a folder that is not there: nothing written, a reason given
    std::string error;
    EXPECT_FALSE(gd::Write(dir.file("nicht/da/Grp.txt"), rows, &error));
    EXPECT_FALSE(error.empty());
}

TEST(GruppenDatei, LinesOfOtherShapesLoadWithoutFailing)
{
    const struct {
        const char* line;
        gd::Zeile cells;
    } cases[] = {
        {"x;G07;1;3;;05 17;mehr;noch", G("G07", "1", "3", "05 17")},  // parts after the sixth ignored
        {";G02;1", G("G02", "1", "", "")},                            // too short: empty cells
        {"G05 01 02", G("", "", "", "")},                             // no separator at all
    };
    for (const auto& c : cases) {
        // The empty line and the line of blanks add no row, while a line without a separator still
        // gives one, with all its cells empty.
        auto rows = gd::Parse(std::string(c.line) + "\r\n\r\n   \n");
        ASSERT_EQ(rows.size(), 1u) << c.line;
        EXPECT_EQ(rows[0], c.cells) << c.line;
    }
    // Windows-1252 text of files made on Windows
    TempDir dir;
    WriteFile(dir.file("g.txt"), ";G01;0;5;;01 (M\xE4rz);\r\n");
    // The byte E4 is ä in Windows-1252; the cell must hold it in the encoding of this source's own
    // literals.
    EXPECT_EQ(gd::Read(dir.file("g.txt"))->at(0)[gd::kZahlen], "01 (März)");
}

TEST(GruppenDatei, NamesAndNumbering)
{
    // The name keeps only the last two digits of the row number, so row 100 is G00 and row 101
    // repeats G01. Names are therefore not unique in a table of more than 100 rows.
    const std::pair<int, const char*> names[] = {{1, "G01"}, {9, "G09"}, {99, "G99"}, {100, "G00"}, {101, "G01"}};
    for (auto [row, name] : names)
        EXPECT_EQ(gd::GruppenName(row), name) << row;
    std::vector<gd::Zeile> rows(100, gd::NeueGruppe(1));
    // Numbering goes by position from 1 and replaces the names already there: all 100 rows start
    // as G01, and index 98 becomes G99.
    gd::Nummerieren(rows);
    EXPECT_EQ(rows[98][gd::kName], "G99");
    EXPECT_EQ(rows[99][gd::kName], "G00");
    EXPECT_EQ(gd::NeueGruppe(4), G("G04", "0", "5", ""));

    // Blank names, path separators and ".." are refused, since the name becomes part of a file
    // path; a dot inside a name is allowed, as "a.b" shows.
    for (const char* bad : {"", "  ", "../Grp", "a/b", "a\\b", ".."})
        EXPECT_FALSE(gd::GueltigerName(bad)) << bad;
    for (const char* good : {"Grp", "Meine Gruppen 2", "a.b"})
        EXPECT_TRUE(gd::GueltigerName(good)) << good;
}

TEST(GruppenDatei, NumericValueOfCellsAndParts)
{
    // The value is the number at the start of the text, after leading blanks, and ends at the
    // first character that does not fit: "4 60" is 4 and "x7" is 0.
    const std::pair<const char*, double> cases[] = {{"7x", 7}, {"x7", 0}, {"  -2", -2}, {"2.5", 2.5},
                                                    {"", 0},   {"4 60", 4}, {"+3", 3}};
    for (auto [text, v] : cases)
        EXPECT_DOUBLE_EQ(gd::Wert(text), v) << text;
    // Halves round to the even neighbour, so 2.5 goes down to 2 and 3.5 goes up to 4.
    EXPECT_EQ(gd::Ganzzahl("2.5"), 2);
    EXPECT_EQ(gd::Ganzzahl("3.5"), 4);
}

TEST(GruppenDatei, CleaningATypedNumbersText)
{
    // Numbers above 50 are dropped only when a comment in brackets follows them: 60 and 77 go in
    // the first two cases, but "4 60" alone stays as typed. The rule text "1 x 2 allen Gruppen" is
    // kept even with a bracket behind it.
    const std::pair<const char*, const char*> cases[] = {
        {"4 60 (nicht gespielte Zahlen)", "4 (nicht gespielte Zahlen)"},
        {"3 77 12 (nicht gespielte Zahlen)", "3 12 (nicht gespielte Zahlen)"},
        {"4 60", "4 60"},                         // no comment: as typed
        {"(nur Kommentar) 3", "(nur Kommentar) 3"}, // nothing before the comment
        {"1 x 2 allen Gruppen (x)", "1 x 2 allen Gruppen (x)"},
        {"", ""},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(gd::CleanNumbersText(in), out) << in;
}

TEST(GruppenDatei, DeletingNumbersFromEveryGroup)
{
    // Commas and blanks both separate, parts that are no number are dropped, and the rest is
    // written with two digits. RemoveNumbers relies on that form when it compares.
    EXPECT_EQ(gd::DeleteNumbersText(" 7, 12 "), "07 12");
    EXPECT_EQ(gd::DeleteNumbersText("7,,x 3"), "07 03");
    EXPECT_EQ(gd::DeleteNumbersText(" , "), "");
    std::vector<gd::Zeile> rows = {G("G01", "0", "5", "03 07 12 17"), G("G02", "0", "5", "12"),
                                   G("G03", "0", "5", "7 12 44")};
    gd::RemoveNumbers(rows, "07 12");
    EXPECT_EQ(rows[0][gd::kZahlen], "03 17");
    EXPECT_EQ(rows[1][gd::kZahlen], "");
    EXPECT_EQ(rows[2][gd::kZahlen], "7 44");  // one-digit numbers are not matched
}

TEST(GruppenDatei, ImportedGroupLines)
{
    // The digits in angle brackets give the range: <13> means 1 to 3, and the single digit in <4>
    // serves as both bounds. The lines "zwei" and " g03 ..." are skipped, so the third group is
    // G04.
    auto g = gd::ParseImport("G01 05 17 23 41 <13>\r\nzwei\r\n\r\nG02 01 02 <4>\r\n g03 09 <12>\r\nG04 ohne Code\r\n");
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].von, "1");
    EXPECT_EQ(g[0].bis, "3");
    EXPECT_EQ(g[0].zahlen, "05 17 23 41");
    EXPECT_EQ(g[1].von, "4");
    EXPECT_EQ(g[1].bis, "4");
    EXPECT_EQ(g[1].zahlen, "01 02");
    EXPECT_EQ(g[2].von, "");
    EXPECT_EQ(g[2].zahlen, "");  // no "<": no numbers
}

TEST(Gruppenspiel, PreparingTheTableRewritesItsCells)
{
    // The rows are rewritten in place as well as turned into groups, so each one covers a
    // different repair: bounds outside 0 to 5, mixed separators, a 0..0 range, a trailing comment,
    // blanks only, and rule text in and outside the last row.
    std::vector<gd::Zeile> rows = {
        G("G01", "9", "-1", "4,60.7  x9"),
        G("G02", "0", "0", "01 02 03"),                    // 0..0: leaves its cell and the pool
        G("G03", "1", "7", "03 (ggf. max. 4 Bankzahlen)"),
        G("G04", "0", "5", "     "),
        G("G05", "2", "3", "noch allen Gruppen"),          // not the last row: a group without numbers
        G("G06", "", "", "1 x 2 ... allen Gruppen"),
    };
    const auto g = gs::PrepareGroups(rows);
    // The bounds are clamped one by one, 9 to 5 and -1 to 0, and are not swapped afterwards. The
    // range 5..0 stays as it is and no row can meet it. Of the numbers, 60 is out of range and
    // "x9" is not a number.
    EXPECT_EQ(rows[0], G("G01", "5", "0", "04 07"));
    EXPECT_EQ(rows[1], G("G02", "0", "0", ""));
    EXPECT_EQ(rows[2], G("G03", "1", "5", "03"));
    EXPECT_EQ(rows[4][gd::kZahlen], "noch allen Gruppen");
    EXPECT_EQ(rows[5][gd::kZahlen], "1 x 2 ... allen Gruppen");
    // Six rows give five groups, because the last one is taken as the rule and not as a group.
    ASSERT_EQ(g.gruppen.size(), 5u);
    EXPECT_EQ(g.gruppen[0].maske, Mask({4, 7}));
    EXPECT_EQ(g.gruppen[0].von, 5);
    EXPECT_EQ(g.gruppen[0].bis, 0);
    EXPECT_EQ(g.gruppen[1].maske, 0u);
    EXPECT_EQ(g.gruppen[2].bis, 5);
    EXPECT_EQ(g.gruppen[4].maske, 0u);
    // The cell says 2, but a group without numbers gets the lower bound 0; with 2 no row could
    // pass, as an empty mask gives no hits.
    EXPECT_EQ(g.gruppen[4].von, 0);
    EXPECT_TRUE(g.regel.aktiv);
    EXPECT_EQ(g.regel.a, 1);
    EXPECT_EQ(g.regel.b, 2);
    // The pool is sorted and holds each number once. 1 and 2 left with the 0..0 group, but 3 stays
    // because G03 also has it.
    EXPECT_EQ(g.pool, (std::vector<uint8_t>{3, 4, 7}));

    std::vector<gd::Zeile> empty = {G("G01", "0", "5", "1 2 3 4 5"), G("G02", "0", "5", " "),
                                    G("G03", "0", "5", ""), G("G04", "1", "2", "6")};
    // The result tells whether a row was removed. Cells with blanks only count as empty, and the
    // remaining rows are numbered again, so G04 becomes G02; a second call finds nothing to do.
    EXPECT_TRUE(gs::RemoveEmptyGroups(empty));
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[1], G("G02", "1", "2", "6"));
    EXPECT_FALSE(gs::RemoveEmptyGroups(empty));
}

TEST(Gruppenspiel, RowsPassTheRangesAndTheRule)
{
    // Takes the rows by value because PrepareGroups rewrites the table it is given, and a
    // temporary list could not be passed to it directly.
    auto prepared = [](std::vector<gd::Zeile> rows) { return gs::PrepareGroups(rows); };
    const auto twoGroups = prepared({G("", "2", "2", "1 2 3 4 5 6"), G("", "2", "2", "6 7 8 9 10")});
    // "1 x 2" asks for one group with 2 hits and none with more. The ranges 0..5 accept any hit
    // count, so only the rule can refuse a row here.
    const auto rule = prepared({G("", "0", "5", "1 2 3"), G("", "0", "5", "4 5 6"), G("", "0", "5", "7 8 9"),
                                G("", "", "", "1 x 2 ... allen Gruppen")});
    const auto noRule = prepared({G("", "0", "5", "1 2 3"), G("", "0", "5", "4 5 6"),
                                  G("", "", "", "Regel bei allen Gruppen")});
    const struct {
        const gs::Gruppen* g;
        std::initializer_list<int> row;
        bool accepted;
    } cases[] = {
        {&twoGroups, {1, 6, 20, 30, 40}, false},   // 6 in both: 2 hits in the first, 1 in the second
        {&twoGroups, {1, 6, 7, 30, 40}, true},     // 6 hits in both groups
        {&twoGroups, {1, 2, 7, 8, 40}, true},
        {&twoGroups, {1, 2, 3, 7, 8}, false},
        {&rule, {1, 2, 4, 7, 40}, true},           // one group at 2
        {&rule, {1, 2, 4, 5, 7}, false},           // two groups at 2
        {&rule, {1, 2, 3, 4, 7}, false},           // a group above 2
        {&noRule, {1, 2, 3, 4, 5}, true},          // no "x": no rule, no group
    };
    for (const auto& c : cases)
        EXPECT_EQ(gs::Accept(*c.g, Mask(c.row)), c.accepted) << ::testing::PrintToString(std::vector<int>(c.row));
    // The last row is left out of the groups even when its text holds no usable rule, so noRule
    // has two groups and an inactive rule.
    EXPECT_FALSE(rule.gruppen.size() != 3u || noRule.gruppen.size() != 2u || noRule.regel.aktiv);
}

TEST(Gruppenspiel, OneGroupGivesEveryRowOfItsNumbers)
{
    TempDir dir;
    const std::string target = dir.file("Unbenannt.qxt");
    // The old file is 2400 bytes long and the new one 1344, so the size check below fails if the
    // target is overwritten without being cut.
    WriteFile(target, std::string(24 * 100, 'x'));  // an earlier, larger run
    std::vector<gd::Zeile> rows = {G("G01", "0", "5", "3 9 14 22 27 31 40 48")};
    const auto r = gs::Generate(gs::PrepareGroups(rows), target);
    EXPECT_EQ(r.status, gs::Ergebnis::Ok);
    // Eight numbers give C(8,5) = 56 rows, and at 24 bytes a record that makes 1344 bytes.
    EXPECT_EQ(r.examined, 56);
    EXPECT_EQ(r.written, 56);
    EXPECT_EQ(r.total, 56);
    const std::string bytes = ReadFile(target);
    ASSERT_EQ(bytes.size(), 1344u);
    const auto got = Rows(bytes);
    EXPECT_EQ(std::vector<int>(got[0].Zahlen, got[0].Zahlen + 5), (std::vector<int>{3, 9, 14, 22, 27}));
    // the first record byte for byte: IdNr, numbers, flags 0, slip number "0"
    TippSatz first{};
    // The expected record starts zeroed, so bytes that are not set here must be zero in the file
    // too.
    first.IdNr = static_cast<int32_t>(modGetID::GetIdNr("03 09 14 22 27"));
    const uint8_t z[5] = {3, 9, 14, 22, 27};
    std::memcpy(first.Zahlen, z, 5);
    first.SetScheinNr("0");
    EXPECT_EQ(bytes.substr(0, 24), std::string(reinterpret_cast<const char*>(&first), 24));
    // Strictly rising indexes show both the order of the rows and that none is written twice.
    for (size_t i = 1; i < got.size(); ++i)
        EXPECT_LT(got[i - 1].IdNr, got[i].IdNr);
    // every row's index is that of its own numbers, gaps in the pool or not
    for (const TippSatz& t : got)
        EXPECT_EQ(t.IdNr, modGetID::IdNr5(t.Zahlen));
    EXPECT_EQ(got.back().IdNr, static_cast<int32_t>(modGetID::GetIdNr("22 27 31 40 48")));
}

TEST(Gruppenspiel, ThreeGroupsOverAllFiftyNumbers)
{
    TempDir dir;
    std::vector<gd::Zeile> rows = {G("G01", "0", "1", Range(1, 10)), G("G02", "2", "3", Range(11, 20)),
                                   G("G03", "1", "5", Range(21, 50))};
    const auto r = gs::Generate(gs::PrepareGroups(rows), dir.file("a.qxt"));
    // Together the groups cover 1 to 50, so all C(50,5) = 2118760 combinations are tried before
    // the ranges sort them out.
    EXPECT_EQ(r.examined, 2118760);
    // C(10,a) C(10,b) C(30,5-a-b) over a = 0..1, b = 2..3
    EXPECT_EQ(r.written, 182700 + 52200 + 195750 + 36000);
    // The total alone could hide wrong rows that balance out, so the hits are counted again from
    // the written numbers. ASSERT ends the test at the first bad row.
    for (const TippSatz& t : Rows(ReadFile(dir.file("a.qxt")))) {
        int low = 0, mid = 0;
        for (uint8_t n : t.Zahlen)
            low += n <= 10, mid += n >= 11 && n <= 20;
        ASSERT_LE(low, 1);
        ASSERT_TRUE(mid == 2 || mid == 3);
    }
}

TEST(Gruppenspiel, ZeroRangeGroupLeavesThePoolButNotSharedNumbers)
{
    TempDir dir;
    // Number 6 is in both groups. The 0..0 group gives up its numbers, so it no longer forbids 6:
    // the pool 6 to 11 gives C(6,5) = 6 rows, where a strict reading would leave only 7 8 9 10 11.
    std::vector<gd::Zeile> rows = {G("G01", "0", "0", Range(1, 6)), G("G02", "0", "5", Range(6, 11))};
    const auto g = gs::PrepareGroups(rows);
    EXPECT_EQ(g.pool, (std::vector<uint8_t>{6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(gs::Generate(g, dir.file("a.qxt")).written, 6);

    // a range no row can meet, and a pool of fewer than five numbers
    std::vector<gd::Zeile> none = {G("G01", "3", "2", Range(1, 8))};
    // A lower bound above the upper one is no error: the run goes through and writes nothing.
    EXPECT_EQ(gs::Generate(gs::PrepareGroups(none), dir.file("b.qxt")).written, 0);
    std::vector<gd::Zeile> few = {G("G01", "0", "5", "1 2 3 4")};
    // Four numbers cannot fill a row, so the total is 0, yet the target is still created as an
    // empty file.
    const auto r = gs::Generate(gs::PrepareGroups(few), dir.file("c.qxt"));
    EXPECT_EQ(r.total, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("c.qxt")));
    EXPECT_EQ(std::filesystem::file_size(dir.file("c.qxt")), 0u);
}

TEST(Gruppenspiel, StopKeepsTheRowsWrittenAndFailureIsReported)
{
    TempDir dir;
    std::vector<gd::Zeile> rows = {G("G01", "0", "5", Range(1, 50))};
    const auto g = gs::PrepareGroups(rows);
    int calls = 0;
    // Returning false from the progress callback ends the run. The third call does so, and the
    // count of exactly 3 shows that it is not called again afterwards.
    const auto r = gs::Generate(g, dir.file("a.qxt"), [&](int64_t, int64_t) { return ++calls < 3; }, 1000);
    EXPECT_EQ(r.status, gs::Ergebnis::Stopped);
    EXPECT_EQ(calls, 3);
    EXPECT_GT(r.written, 0);
    EXPECT_LT(r.written, 2118760);
    // The reported count must match the file after a stop too: whole records of 24 bytes, with
    // nothing missing or half written.
    EXPECT_EQ(std::filesystem::file_size(dir.file("a.qxt")), static_cast<uintmax_t>(r.written) * 24);
    const auto got = Rows(ReadFile(dir.file("a.qxt")));
    EXPECT_EQ(got.back().IdNr, r.written);  // all rows: the IdNr is the record number

    // The folder does not exist, so the target cannot be opened; that is reported through the
    // status and an error text, not by an exception.
    const auto bad = gs::Generate(g, dir.file("fehlt/a.qxt"));
    EXPECT_EQ(bad.status, gs::Ergebnis::Failed);
    EXPECT_FALSE(bad.error.empty());
}

} // namespace test_Gruppenspiel_cases
