// The real program on a list of 5,000 rows: an additional filter or F30
// stopped at its third step leaves its backup, a row the number choice adds
// afterwards is named by RESET's question, and "Nein" keeps it.
#include "ListE2E.h"
#include "ListRows.h"
#include "MadeUpDraws.h"
#include "RealDraws.h"
#include "TestEnv.h"

#include "platform/TextFile.h"

#include <string>
#include <vector>

using namespace testenv;

namespace test_ResetGuard_e2e_cases {
namespace {

class ResetGuardE2E : public ListE2E {
protected:
    void SetUp() override
    {
        ListE2E::SetUp();
        WriteFile(home() + "/DAT/QX5_50_2_12.dat",
                  RecordBytes({DrawOf({1, 2, 3, 4, 5}, "04.03.2022", "09/2022 "),
                               DrawOf({1, 2, 3, 4, 6}, "11.03.2022", "10/2022 "),
                               DrawOf({10, 11, 12, 13, 14}, "18.03.2022", "11/2022 ")}));
        for (int i = 0; i < 5000; ++i)
            rows.push_back(RowOfId(1 + i * 400, 0, 0, "0000001"));
        companion = "[DATEI]\r\nName=" + list + "\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=\r\nBankzahlen=\r\n";
    }

    std::vector<TippSatz> rows;
    std::string companion;
};

TEST_F(ResetGuardE2E, ARowAddedAfterAStoppedRunIsNamedAndNoKeepsIt)
{
    struct Case {
        const char* what;
        std::vector<std::string> stoppedRun;
    };
    const Case cases[] = {
        {"ZF01",
         {"click mnuZusatzfilter(2)", "set txtVal(0) 2", "set txtVal(1) 3", "during ZF01 step 3 click cmdButton(1)",
          "click cmdButton(2)", "click cmdButton(0)"}},
        {"F30",
         {"click mnuFilter_Item(30)", "set chkDelete(2) 1", "set txtMin(2) 0", "set txtMax(2) 0",
          "during F30 step 3 click cmdButton(1)", "click cmdButton(2)", "click cmdButton(0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRows(list, rows);
        WriteFile(ini, companion);
        std::vector<std::string> steps = {"key frmMain Escape"};
        steps.insert(steps.end(), c.stoppedRun.begin(), c.stoppedRun.end());
        steps.push_back("copy " + list + " " + tmp("gestoppt.qxt"));
        // the number choice's direct transfer: one row more
        steps.push_back("click mnuEdit(1)");
        for (int n : {7, 17, 27, 37, 47})
            steps.push_back("click btnZahl(" + std::to_string(n) + ")");
        steps.insert(steps.end(), {"click cmdButton(8)", "click cmdButton(0)", "copy " + list + " " + tmp("mehr.qxt"),
                                   "click mnuZusatzfilter(0)"});
        Result r = start({list}, {"msgbox No"}, {script(steps)});
        ASSERT_EQ(r.exitCode, 0) << r.log;

        EXPECT_TRUE(ReadFile(tmp("gestoppt.qxt")) == ReadFile(tmp("mehr.qxt")).substr(0, 5000 * sizeof(TippSatz)))
            << "the stopped run left every row";
        ASSERT_EQ(ReadRows(tmp("mehr.qxt")).size(), 5001u);
        const auto asked = boxes(r.log, "RESET");
        ASSERT_EQ(asked.size(), 1u) << r.log;
        EXPECT_NE(asked[0].find("1 Tippreihe, die danach hinzukam"), std::string::npos) << asked[0];
        EXPECT_EQ(asked[0].find("ersetzt"), std::string::npos) << asked[0];
        EXPECT_EQ(ReadRows(list).size(), 5001u) << "\"Nein\" keeps the added row";
        EXPECT_TRUE(ReadFile(list) == ReadFile(tmp("mehr.qxt")));
    }
}

} // namespace
} // namespace test_ResetGuard_e2e_cases
