/*
 * Checks the text list of pseudo draws, whose rows have seven fields, in both directions.
 * ParseText splits text into rows and notes whether leading row numbers were dropped; LineOf turns
 * a row back into a line with semicolons. WritePseudoList and LoadPseudoList do the same through a
 * file, where loading answers with a state and writing with true or false and a reason. The log of
 * repeated rows is finally renamed after the saved list.
 */
#include "TestEnv.h"

#include "analysis/modPseudoziehungen.h"

#include <filesystem>

namespace test_modPseudoziehungen_cases {
namespace {

using namespace modPseudoziehungen;

class Pseudoziehungen : public testenv::ProgramFolderTest {};

// The fields of each row joined by "|", empty trailing fields left out.
std::vector<std::string> Shown(const Liste& l)
{
    std::vector<std::string> out;
    for (const Zeile& z : l.rows) {
        size_t last = 0;
        for (size_t k = 0; k < z.size(); ++k)
            if (!z[k].empty())
                last = k + 1;
        std::string s;
        for (size_t k = 0; k < last; ++k)
            s += (k ? "|" : "") + z[k];
        out.push_back(s);
    }
    return out;
}

std::string Numbered(int from, int to, int digits)
{
    std::string t;
    for (int i = from; i <= to; ++i) {
        std::string nr = std::to_string(i);
        // Without the max a number longer than the width would give a negative count, which as
        // size_t becomes a huge one.
        nr.insert(0, static_cast<size_t>(std::max(0, digits - static_cast<int>(nr.size()))), '0');
        t += nr + ";05;11;23;38;47;02;09\r\n";
    }
    return t;
}

TEST_F(Pseudoziehungen, LinesIntoFields)
{
    const struct {
        std::string text;
        std::vector<std::string> rows;
        bool numbersDropped;
    } cases[] = {
        {"1: 05 11 23 38 47 02 09\r\n", {"05|11|23|38|47|02|09"}, true},
        {"7: 3, 12, 25, 33, 47, 2, 9", {"3|12|25|33|47|2|9"}, true},
        {"05, 11,23  38 47;02;09\r\n", {"05|11|23|38|47|02|09"}, false},
        {"01;05;11;23;38;47;02\r\n02;03;08;19;27;44;05\r\n03 04 09 20 28 45 06\r\n",
         {"01|05|11|23|38|47|02", "02|03|08|19|27|44|05", "03|04|09|20|28|45|06"}, false},
        {"1;05;7;23\r\n", {"1|05|7|23"}, false},
        {"05     11\r\n05; 11; 23\r\n", {"05||11", "05||11||23"}, false},
        // a line written by an older version: row number and all eight cells
        {"007;3;12;25;33;47;;\r\n", {"3|12|25|33|47"}, true},
        {"1;1;2;3;4;5;6;7;8\r\n", {"1|2|3|4|5|6|7"}, true},
        // LF alone ends a line too; blank lines count for nothing
        {"05;11;23\n\r\n   \r\n\t\r\n07;08;09", {"05|11|23", "07|08|09"}, false},
        {"", {}, false},
    };
    for (const auto& c : cases) {
        Liste l;
        ASSERT_TRUE(ParseText(c.text, l)) << c.text;
        EXPECT_EQ(Shown(l), c.rows) << c.text;
        EXPECT_EQ(l.rowNumbersDropped, c.numbersDropped) << c.text;
    }
    // twelve numbered lines lose their two-digit numbers, 150 their three-digit ones
    for (int digits : {2, 3}) {
        Liste l;
        // Each line has eight fields, one more than a row holds, so the first must go. The seven
        // left are the same everywhere, so a row shifted by one field shows at once.
        ASSERT_TRUE(ParseText(Numbered(1, digits == 2 ? 12 : 150, digits), l));
        ASSERT_EQ(l.rows.size(), digits == 2 ? 12u : 150u);
        EXPECT_TRUE(l.rowNumbersDropped);
        for (const Zeile& z : l.rows)
            ASSERT_EQ(Shown(Liste{{z}})[0], "05|11|23|38|47|02|09");
    }
}

TEST_F(Pseudoziehungen, RowsIntoLines)
{
    // Empty fields at either end are left out, but those in between stay as bare semicolons to
    // keep the later fields in place. A row whose first field is empty therefore starts with its
    // second, here 11. Blanks around a value are cut.
    const struct {
        Zeile z;
        const char* line;
    } cases[] = {
        {{"05", "11", "23", "38", "47", "", ""}, "05;11;23;38;47"},
        {{"05", "11", "", "38", "47", "02", "09"}, "05;11;;38;47;02;09"},
        {{"", "11", "23", "38", "47", "02", ""}, "11;23;38;47;02"},
        {{" 5 ", "7", "", "", "", "", "12"}, "5;7;;;;;12"},
        {{"", "", "", "", "", "", ""}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineOf(c.z), c.line);
    // The width is that of the count: row 7 of 120 becomes 007, row 1 of 12 becomes 01. A count of
    // 0 still gives the plain number.
    const struct {
        int64_t i, count;
        const char* nr;
    } nrs[] = {{1, 9, "1"}, {9, 9, "9"}, {1, 12, "01"}, {12, 12, "12"}, {7, 120, "007"}, {1, 0, "1"}};
    for (const auto& c : nrs)
        EXPECT_EQ(NrText(c.i, c.count), c.nr) << c.i << "/" << c.count;
}

TEST_F(Pseudoziehungen, WrittenListReadsBackUnchanged)
{
    const std::string path = tmp("Pseudoziehungen.txt");
    // The gap in the second row has to survive as two semicolons. The empty ends of the third are
    // not written and must come back as empty fields.
    const std::vector<Zeile> rows = {{"05", "11", "23", "38", "47", "02", "09"},
                                     {"05", "11", "", "38", "47", "02", "09"},
                                     {"1", "2", "3", "4", "5", "", ""}};
    std::string why;
    ASSERT_TRUE(WritePseudoList(path, rows, &why)) << why;
    EXPECT_EQ(testenv::ReadFile(path), "05;11;23;38;47;02;09\r\n05;11;;38;47;02;09\r\n1;2;3;4;5\r\n");
    Liste back;
    ASSERT_EQ(LoadPseudoList(path, back, &why), Geladen::Loaded) << why;
    EXPECT_EQ(back.rows, rows);
    EXPECT_FALSE(back.rowNumbersDropped);

    // The same path is used again, so this also shows that a second write replaces the list
    // instead of adding to it.
    ASSERT_TRUE(WriteGeneratedRows(path, {"05 11 23 38 47", "03 09 14 22 31"}, &why)) << why;
    EXPECT_EQ(testenv::ReadFile(path), "05;11;23;38;47\r\n03;09;14;22;31\r\n");
}

TEST_F(Pseudoziehungen, WhatLoadingFinds)
{
    testenv::WriteFile(tmp("leer.txt"), "");
    // The name alone rules a file out, in any letter case and before the disk is asked: x.Tmp does
    // not exist and still gives NoTextList, not Missing.
    testenv::WriteFile(tmp("Liste.QXT"), std::string(24, '\0'));
    testenv::WriteFile(tmp("lang.txt"), Numbered(1, 20, 2));
    // A folder with a list's name exists but can't be read as a file. It is the one case here that
    // ends in Failed and so gives a reason.
    std::filesystem::create_directories(tmp("Ordner.txt"));
    int64_t steps = 0;
    const auto stopAt3 = [&](int64_t i, int64_t n) {
        EXPECT_EQ(n, 21);  // the empty piece after the last line end
        ++steps;
        return i < 3;
    };
    const struct {
        std::string path;
        Geladen want;
        std::function<bool(int64_t, int64_t)> step;
    } cases[] = {
        {tmp("fehlt.txt"), Geladen::Missing, {}},      {tmp("leer.txt"), Geladen::Empty, {}},
        {tmp("Liste.QXT"), Geladen::NoTextList, {}},   {tmp("x.Tmp"), Geladen::NoTextList, {}},
        {"", Geladen::NoTextList, {}},                 {tmp("lang.txt"), Geladen::Stopped, stopAt3},
        {tmp("Ordner.txt"), Geladen::Failed, {}},
    };
    for (const auto& c : cases) {
        Liste l;
        // A row from before the call must be gone whatever the outcome, even after a stop with
        // lines already read.
        l.rows.push_back({"99"});
        std::string why;
        EXPECT_EQ(LoadPseudoList(c.path, l, &why, c.step), c.want) << c.path;
        EXPECT_TRUE(l.rows.empty()) << c.path;
        EXPECT_EQ(c.want == Geladen::Failed, !why.empty()) << c.path << ": " << why;
    }
    // The step counts from 0: 0, 1 and 2 go on and 3 stops, which makes four calls. The other
    // cases pass no step.
    EXPECT_EQ(steps, 4);
}

TEST_F(Pseudoziehungen, NeverWritesATipListOrHalfAFile)
{
    const std::vector<Zeile> rows = {{"05", "11", "23", "38", "47", "", ""}};
    testenv::WriteFile(tmp("Liste.qxt"), "records");
    // These names are refused for writing as they are for loading, in either letter case. The
    // existing file keeps its content and no new one appears.
    for (const std::string& path : {tmp("Liste.qxt"), tmp("Liste.TMP"), std::string()}) {
        std::string why;
        EXPECT_FALSE(WritePseudoList(path, rows, &why)) << path;
        EXPECT_FALSE(WriteGeneratedRows(path, {"05 11 23 38 47"}, &why)) << path;
        EXPECT_FALSE(why.empty());
    }
    EXPECT_EQ(testenv::ReadFile(tmp("Liste.qxt")), "records");
    EXPECT_FALSE(std::filesystem::exists(tmp("Liste.TMP")));
    std::string why;
    // A missing folder is not created; the write fails and says why.
    EXPECT_FALSE(WritePseudoList(tmp("fehlt/Liste.txt"), rows, &why));
    EXPECT_FALSE(why.empty());
}

TEST_F(Pseudoziehungen, RepeatsLogTakesTheListsName)
{
    // The D goes before the extension, whose letter case is kept. A name without .txt gives no log
    // name, and the rename at the end of this test is then refused with the log left in place.
    EXPECT_EQ(RepeatsLogName("/p/Test.txt"), "/p/TestD.txt");
    EXPECT_EQ(RepeatsLogName("/p/Test.TXT"), "/p/TestD.TXT");
    EXPECT_EQ(RepeatsLogName("/p/Test"), "");

    const std::string log = tmp("Doppelt.txt");
    testenv::WriteFile(log, "05 11 23 38 47\r\n");
    std::string why;
    ASSERT_TRUE(RenameRepeatsLog(log, tmp("Test.txt"), &why)) << why;
    EXPECT_EQ(testenv::ReadFile(tmp("TestD.txt")), "05 11 23 38 47\r\n");
    EXPECT_FALSE(std::filesystem::exists(log));
    // a second save finds no log
    EXPECT_FALSE(RenameRepeatsLog(log, tmp("Test.txt"), &why));
    // an existing name is never replaced
    testenv::WriteFile(log, "neu\r\n");
    // Both files are read afterwards: the older log keeps its rows and the new one stays under its
    // own name, so a refused rename loses neither.
    EXPECT_FALSE(RenameRepeatsLog(log, tmp("Test.txt"), &why));
    EXPECT_EQ(testenv::ReadFile(tmp("TestD.txt")), "05 11 23 38 47\r\n");
    EXPECT_EQ(testenv::ReadFile(log), "neu\r\n");
    EXPECT_FALSE(RenameRepeatsLog(log, tmp("Test"), &why));
    EXPECT_EQ(testenv::ReadFile(log), "neu\r\n");
}

} // namespace

} // namespace test_modPseudoziehungen_cases
