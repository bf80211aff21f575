// The real program keeps the open list's rows in the main grid, and its name
// in the title, while a tool window is open over it.
#include "ListE2E.h"

#include "core/Records.h"

namespace test_GridBehindTools_e2e_cases {
namespace {

class GridBehindToolsE2E : public testenv::ListE2E {};

TEST_F(GridBehindToolsE2E, TheMainGridKeepsItsRowsBehindEveryToolWindow)
{
    const std::string base = testenv::ReadFile(home() + "/DAT/5aus50.da0");
    ASSERT_GE(base.size(), 5000u * sizeof(TippSatz));
    testenv::WriteFile(list, base.substr(0, 5000u * sizeof(TippSatz)));

    struct Case {
        const char* what;
        const char* open;
    };
    const Case cases[] = {
        {"slip preview", "click Coolbar1/btnPrint"},
        {"Renner und Penner", "click mnuAnalyse(1)"},
        {"Zahlen und Sterne", "click mnuAnalyse(0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = tmp("before.txt"), during = tmp("during.txt"), title = tmp("title.txt");
        Result r = start({list}, {},
                         {script({"key frmMain Escape", "dump Grid1 " + before, c.open, "dump Grid1 " + during, "dump frmMain " + title,
                                  "click cmdButton(0)"})});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        const auto shown = lines(before);
        ASSERT_GT(shown.size(), 2u) << "the list's rows before";
        EXPECT_EQ(lines(during), shown);
        EXPECT_NE(testenv::ReadFile(title).find("Reihen"), std::string::npos) << testenv::ReadFile(title);
    }
}

} // namespace
} // namespace test_GridBehindTools_e2e_cases
