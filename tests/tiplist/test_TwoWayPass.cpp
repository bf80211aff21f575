// An in-place pass shared out over two threads: every row is changed once,
// progress ends at the last row, and a failure part-way is undone by the
// open list's document like any other pass.
#include "FailingReads.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "core/TipListStream.h"
#include "tiplist/Document.h"

#include <atomic>
#include <vector>

namespace test_TwoWayPass_cases {
namespace {

using tiplist::Document;
constexpr int64_t kBlock = TipListStream::kBlockRows;

class TwoWayPassTest : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        list = tmp("Lang.qxt");
    }
    void TearDown() override
    {
        TipListStream::SetPreadForTests(nullptr);
        Document::Instance().Unbind();
        Document::Instance().Forget();
        ProgramFolderTest::TearDown();
    }
    // rows whose numbers differ from row to row, so a row put in a wrong
    // place shows
    void WriteList(int64_t rows)
    {
        std::vector<TippSatz> v;
        v.reserve(static_cast<size_t>(rows));
        for (int64_t i = 0; i < rows; ++i)
            v.push_back(testenv::Row({1 + static_cast<int>(i % 7), 10 + static_cast<int>(i / 7 % 11), 25,
                                      30 + static_cast<int>(i / 77 % 13), 50},
                                     1 + static_cast<int>(i % 12), 2));
        testenv::WriteRows(list, v);
    }
    std::string list;
};

// Lengths around the point where a second thread takes part, and an odd end.
TEST_F(TwoWayPassTest, EveryRowIsChangedOnceAndProgressReachesTheEnd)
{
    for (const int64_t rows : {8 * kBlock - 1, 8 * kBlock, 8 * kBlock + 7, 20 * kBlock + 1}) {
        SCOPED_TRACE(rows);
        WriteList(rows);
        const std::vector<TippSatz> before = testenv::ReadRows(list);
        std::atomic<int64_t> lanes[2] = {0, 0};
        std::vector<int64_t> done;
        std::string why;
        ASSERT_TRUE(TipListStream::UpdateBlocksInTwo(
            list,
            [&](TippSatz* r, int64_t n, int64_t first, unsigned lane) {
                for (int64_t i = 0; i < n; ++i) {
                    ++r[i].Markiert;
                    r[i].FilterFlags = static_cast<int32_t>(first + i);   // where it was
                }
                lanes[lane] += n;
                return true;
            },
            [&](int64_t sofar) { done.push_back(sofar); }, &why))
            << why;
        const std::vector<TippSatz> after = testenv::ReadRows(list);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            ASSERT_EQ(after[i].Markiert, before[i].Markiert + 1) << "row " << i + 1;
            ASSERT_EQ(after[i].FilterFlags, static_cast<int32_t>(i + 1)) << "row " << i + 1;
            ASSERT_EQ(after[i].IdNr, before[i].IdNr) << "row " << i + 1;
        }
        EXPECT_EQ(lanes[0] + lanes[1], rows);
        ASSERT_FALSE(done.empty());
        EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
        EXPECT_EQ(done.back(), rows);
    }
}

// The tenth block's read fails while the other thread has changed blocks
// before and after it: the document puts back every row's flags.
TEST_F(TwoWayPassTest, AFailurePartWayIsUndoneThroughTheDocument)
{
    WriteList(20 * kBlock);
    const std::string ini = tmp("Lang.ini");
    testenv::WriteFile(ini, "[VERWENDET]\r\nFILTER=0\r\n");
    const std::string listBefore = testenv::ReadFile(list), iniBefore = testenv::ReadFile(ini);
    Document::Instance().Open(list, ini);
    TipListStream::SetPreadForTests(&testenv::FailReadsFrom<off_t{9 * kBlock * 24}>);

    const auto r = Document::Instance().Replace({[](const std::string& path, std::string* error) {
             return TipListStream::UpdateBlocksInTwo(
                 path,
                 [](TippSatz* rows, int64_t n, int64_t, unsigned) {
                     for (int64_t i = 0; i < n; ++i) {
                         rows[i].FilterFlags |= 5;
                         rows[i].FilterTreffer = 2;
                         rows[i].Markiert = 1;
                     }
                     return true;
                 },
                 {}, error);
         },
         true, Document::Counts::Counted, true});
    TipListStream::SetPreadForTests(nullptr);

    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.rolledBack);
    EXPECT_NE(r.error.find("Lang.qxt"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("Lesen"), std::string::npos) << r.error;
    EXPECT_TRUE(testenv::ReadFile(list) == listBefore);
    EXPECT_EQ(testenv::ReadFile(ini), iniBefore);
}

} // namespace
} // namespace test_TwoWayPass_cases
