/*
 * Turns lists of tip rows into system files: each row's numbers become their positions among the
 * chosen system numbers, and how many numbers all rows share picks the bank folder. Each test
 * writes the list first and then calls CreateEigensystem on it; the refusal cases demand that the
 * target folder does not even appear.
 */
#include "TestEnv.h"
#include "TipRows.h"
#include "tiplist/modEigensystem.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace test_Eigensystem_cases {
namespace {

using namespace testenv;
using modEigensystem::CreateEigensystem;
using R = modEigensystem::Result;

class Eigensystem : public ProgramFolderTest {
protected:
    std::string list() const { return tmp("Liste.qxt"); }
    std::string eigene() const { return home() + "/Systeme/Eigene"; }
};

TEST_F(Eigensystem, WritesThePositionsIntoTheBankFolderOfTheCommonNumbers)
{
    // 02 in every row: bank 1; the rows' own order is kept
    std::vector<TippSatz> rows;
    const int others[][4] = {{1, 3, 4, 5}, {7, 6, 5, 4}, {1, 3, 6, 7}};
    for (int i = 0; i < 12; ++i) {
        const auto& o = others[i % 3];
        rows.push_back(Row({o[0], 2, o[1], o[2], o[3]}));
    }
    WriteRows(list(), rows);
    // The chosen numbers come in two strings with uneven blanks and are counted together, 5 + 2 =
    // 7. Being 1 to 7, each equals its own position, so the wanted rows repeat the input.
    auto r = CreateEigensystem(list(), " 01 02 03  04 05 ", "06 07");
    ASSERT_EQ(r.kind, R::Created) << r.error;
    EXPECT_EQ(r.bank, 1);
    EXPECT_EQ(r.numbers, 7);
    EXPECT_EQ(r.fileName, "07_1'1_12.TXT");
    std::string want;
    for (int i = 0; i < 4; ++i)
        want += "01,02,03,04,05\r\n07,02,06,05,04\r\n01,02,03,06,07\r\n";
    EXPECT_EQ(ReadFile(eigene() + "/Bank1/07_1'1_12.TXT"), want);

    // a one-row list has all five numbers in every row: capped at bank 4;
    // a second system of the same counts replaces the first
    for (int z : {9, 8}) {
        WriteRows(list(), {Row({3, z, 12, 33, 41})});
        r = CreateEigensystem(list(), "03 07 08 09 12 19 25 33", "41");
        ASSERT_EQ(r.kind, R::Created);
        EXPECT_EQ(r.bank, 4);
    }
    // The last run had z = 8: among the nine chosen numbers 3, 8, 12, 33 and 41 stand at positions
    // 1, 3, 5, 8 and 9. A file left from z = 9 would show 04 instead of 03.
    EXPECT_EQ(ReadFile(eigene() + "/Bank4/09_1'1_1.TXT"), "01,03,05,08,09\r\n");
}

TEST_F(Eigensystem, RefusesWithoutWritingAnything)
{
    struct Case {
        const char* name;
        std::vector<TippSatz> rows;
        std::string sys;
        R::Kind kind;
        // Counted from 1: the third row holds 9, which is not among 1 to 6. It is 0 where no
        // single row is to blame.
        int64_t badRow;
    };
    const Case cases[] = {
        {"empty list", {}, "01 02 03 04 05", R::EmptyList, 0},
        {"no system numbers", {Row({1, 2, 3, 4, 5})}, "  ", R::NoSystemNumbers, 0},
        {"number not chosen", {Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 4, 6}), Row({1, 2, 3, 4, 9})}, "01 02 03 04 05 06",
         R::ForeignNumber, 3},
    };
    for (const auto& c : cases) {
        WriteRows(list(), c.rows);
        auto r = CreateEigensystem(list(), c.sys, "");
        EXPECT_EQ(r.kind, c.kind) << c.name;
        EXPECT_EQ(r.badRow, c.badRow) << c.name;
        EXPECT_FALSE(fs::exists(eigene())) << c.name;
    }
}

} // namespace

} // namespace test_Eigensystem_cases
