// The real program counts the open list's rows in panel 2 of the status bar
// in German: "0 Reihen", "1 Reihe", "2 Reihen" (an empty list keeps one grid
// row to type into, which is no row of the list).
#include "ListE2E.h"
#include "ListRows.h"
#include "TestEnv.h"

#include <string>
#include <vector>

using namespace testenv;

namespace test_RowCount_e2e_cases {
namespace {

class RowCountE2E : public ListE2E {};

TEST_F(RowCountE2E, PanelTwoCountsTheListsRows)
{
    const struct {
        int rows;
        const char* shown;
    } cases[] = {{0, "0 Reihen"}, {1, "1 Reihe"}, {2, "2 Reihen"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        std::vector<TippSatz> rows;
        for (int i = 0; i < c.rows; ++i)
            rows.push_back(RowOfId(1 + i * 1000, 0, 0, "0000001"));
        WriteRows(list, rows);
        Result r = start({list}, {}, {script({"dump StatusBar1 " + tmp("status.txt")})});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        const auto status = lines(tmp("status.txt"));
        ASSERT_GE(status.size(), 2u);
        EXPECT_EQ(status[1], c.shown);
    }
}

} // namespace
} // namespace test_RowCount_e2e_cases
