#include "TestEnv.h"
#include "TipRows.h"
#include "core/TipListInvert.h"
#include "core/TipListStream.h"
#include "core/modGetID.h"
#include "platform/WorkFile.h"

#include <cstring>
#include <functional>
#include <filesystem>
#include <vector>

namespace test_TipListInvert_cases {
using testenv::Row;

namespace {

class TipListInvertTest : public testenv::ProgramFolderTest {};

TEST_F(TipListInvertTest, PathAndAdvice)
{
    EXPECT_EQ(TipListInvert::InvertedPath("/t/Liste.QXT"), "/t/Liste.tmp");
    EXPECT_EQ(TipListInvert::InvertedPath("/t/Liste.tmp"), "/t/Liste.tmp.tmp");
    const struct {
        int64_t rows;
        bool advised;
    } cases[] = {{0, false}, {1059400, false}, {1059401, true}, {2118759, true}, {2118760, false}};
    for (const auto& c : cases)
        EXPECT_EQ(TipListInvert::Ratsam(c.rows), c.advised) << c.rows;
}

// A combination in two rows, in any order of its numbers, is a repeat; rows
// that are no combination are none (the inversion refuses them itself), nor
// is a list that cannot be read.
TEST_F(TipListInvertTest, RepeatedCombinationsAreFound)
{
    TippSatz leer;
    const struct {
        const char* what;
        std::vector<TippSatz> rows;
        bool repeat;
    } cases[] = {
        {"distinct", {Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 4, 6}), Row({46, 47, 48, 49, 50})}, false},
        {"the same row twice", {Row({1, 2, 3, 4, 5}), Row({6, 7, 8, 9, 10}), Row({1, 2, 3, 4, 5})}, true},
        {"in another order", {Row({46, 47, 48, 49, 50}), Row({50, 49, 48, 47, 46})}, true},
        {"empty rows", {leer, leer, Row({1, 2, 3, 4, 5})}, false},
        {"no rows", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::WriteRows(tmp("P.qxt"), c.rows);
        EXPECT_EQ(TipListInvert::HatWiederholung(tmp("P.qxt")), c.repeat);
    }
    EXPECT_FALSE(TipListInvert::HatWiederholung(tmp("fehlt.qxt")));
}

// A link planted at the name a whole-list writer creates is not followed:
// the writer fails and the file the link points to keeps its bytes.
TEST_F(TipListInvertTest, WritersFollowNoLinkPlantedAtTheirTarget)
{
    const std::string source = tmp("Quelle.qxt");
    testenv::WriteRows(source, {Row({1, 2, 3, 4, 5}), Row({6, 7, 8, 9, 10})});
    const std::string outside = tmp("draussen.txt");
    testenv::WriteFile(outside, "nicht anfassen");
    const struct {
        const char* what;
        std::function<int64_t(const std::string& target, std::string* error)> write;
    } cases[] = {
        {"copy", [&](const std::string& t, std::string* e) {
             return TipListStream::CopyRows(source, t, [](TippSatz&, int64_t) { return true; }, false, e);
         }},
        {"rows", [](const std::string& t, std::string* e) {
             return TipListStream::WriteRows(t, [](TippSatz*, int64_t) { return int64_t{0}; }, e);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string target = tmp(std::string(c.what) + ".qxt");
        std::filesystem::create_symlink(outside, target);
        std::string error;
        EXPECT_EQ(c.write(target, &error), -1);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(testenv::ReadFile(outside), "nicht anfassen");
        EXPECT_TRUE(std::filesystem::is_symlink(target));
    }
}

// Inverting twice gives the distinct rows back, sorted, with every field but
// IdNr and the numbers cleared; the second complement replaces a longer
// older file whole.
TEST_F(TipListInvertTest, ComplementOfComplementIsTheDistinctRows)
{
    const std::string list = tmp("Liste.qxt");
    testenv::WriteRows(list, {Row({46, 47, 48, 49, 50}, 3, 4, "1234567"), Row({7, 3, 25, 12, 40}),
                              Row({1, 2, 3, 4, 5}), Row({3, 7, 12, 25, 40}), Row({46, 47, 48, 49, 50})});
    const std::string inv = TipListInvert::InvertedPath(list);
    std::vector<int64_t> seen;
    const auto r1 = TipListInvert::InvertTipList(list, inv, [&](int64_t row, int64_t) {
        seen.push_back(row);
        return true;
    });
    ASSERT_TRUE(r1.Ok()) << r1.error;
    EXPECT_TRUE(seen.empty());  // five rows: no step of 14
    EXPECT_EQ(r1.distinct, 3);
    EXPECT_EQ(r1.rows, 2118760 - 3);
    EXPECT_EQ(std::filesystem::file_size(inv), uint64_t(2118757) * 24);
    EXPECT_FALSE(std::filesystem::exists(platform::WorkFile::PathFor(inv)));
    // every row as the number table has it, ascending, all else cleared
    int32_t last = 0;
    int64_t wrong = 0;
    TipListStream::ReadBlocks(inv, [&](const TippSatz* rows, int64_t n, int64_t) {
        for (int64_t k = 0; k < n; ++k) {
            TippSatz clean{};
            clean.IdNr = rows[k].IdNr;
            std::memcpy(clean.Zahlen, rows[k].Zahlen, 5);
            wrong += rows[k].IdNr <= last || rows[k].IdNr != modGetID::IdNr5(rows[k].Zahlen) ||
                     std::memcmp(&clean, &rows[k], sizeof clean) != 0;
            last = rows[k].IdNr;
        }
        return true;
    });
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(last, 2118759);  // 46..50 is in the list

    const std::string back = tmp("Zurueck.tmp");
    testenv::WriteFile(back, std::string(24 * 10 + 5, 'x'));
    std::vector<int64_t> steps;
    const auto r2 = TipListInvert::InvertTipList(inv, back, [&](int64_t row, int64_t rows) {
        EXPECT_EQ(rows, 2118757);
        steps.push_back(row);
        return true;
    });
    ASSERT_TRUE(r2.Ok()) << r2.error;
    EXPECT_EQ(r2.rows, 3);
    EXPECT_EQ(steps.size(), 14u);
    EXPECT_EQ(steps.front(), 2118757 / 14);
    const auto rows = testenv::ReadRows(back);
    ASSERT_EQ(rows.size(), 3u);
    const TippSatz want[] = {Row({1, 2, 3, 4, 5}, 0, 0), Row({3, 7, 12, 25, 40}, 0, 0),
                             Row({46, 47, 48, 49, 50}, 0, 0)};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(std::memcmp(&rows[i], &want[i], sizeof(TippSatz)), 0) << "row " << i + 1;
}

// A row that is no combination, a list that cannot be read, the list as its
// own target and a stop all leave the target as it was.
TEST_F(TipListInvertTest, FailuresKeepTheTarget)
{
    const std::string out = tmp("Liste.tmp");
    const std::string old = "older complement";
    const struct {
        const char* name;
        std::vector<TippSatz> rows;
        const char* target;
        bool stop;
        const char* error;
    } cases[] = {
        {"repeat.qxt", {Row({1, 2, 3, 4, 5}), Row({1, 2, 2, 4, 5})}, nullptr, false, "Die Reihe 2 der Tippliste"},
        {"zero.qxt", {Row({0, 2, 3, 4, 5})}, nullptr, false, "Die Reihe 1 der"},
        {"over.qxt", {Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 4, 51})}, nullptr, false, "Die Reihe 2 der"},
        {"self.qxt", {Row({1, 2, 3, 4, 5})}, "self.qxt", false, "nicht die Tippliste selbst"},
        {"stop.qxt", std::vector<TippSatz>(28, Row({1, 2, 3, 4, 5})), nullptr, true, "abgebrochen"},
    };
    for (const auto& c : cases) {
        testenv::WriteFile(out, old);
        const std::string list = tmp(c.name);
        testenv::WriteRows(list, c.rows);
        const auto r = TipListInvert::InvertTipList(list, c.target ? tmp(c.target) : out,
                                                    [&](int64_t, int64_t) { return !c.stop; });
        EXPECT_FALSE(r.Ok()) << c.name;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
        EXPECT_EQ(testenv::ReadFile(out), old) << c.name;
        EXPECT_EQ(std::filesystem::file_size(list), c.rows.size() * 24) << c.name;
        EXPECT_FALSE(std::filesystem::exists(platform::WorkFile::PathFor(out))) << c.name;
    }
    const auto missing = TipListInvert::InvertTipList(tmp("fehlt.qxt"), out);
    EXPECT_FALSE(missing.Ok());
    EXPECT_EQ(testenv::ReadFile(out), old);
}

} // namespace

} // namespace test_TipListInvert_cases
