// The real program on a list of 5,000 rows, shortened by one: each additional
// filter and F30 stopped at its second (or third) step leaves the shortening's
// backup as it was, a row the number choice adds afterwards is named by
// RESET's question, and "Nein" keeps it; without it RESET brings back the
// list of before the shortening.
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
        WriteFile(mainIni(), "[MAINWINDOW]\r\nDontAscShorten=1\r\n");
    }
    // every row marked but the first: "Tippliste kürzen" leaves 4,999
    const std::vector<std::string> shorten = {"header Grid1 4", "cell Grid1 1 4", "click cmdShorten"};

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
         {"click mnuZusatzfilter(2)", "set txtVal(0) 2", "set txtVal(1) 3", "during ZF01 step 2 click cmdButton(1)",
          "click cmdButton(2)", "click cmdButton(0)"}},
        {"F30",
         {"click mnuFilter_Item(30)", "set chkDelete(2) 1", "set txtMin(2) 0", "set txtMax(2) 0",
          "during F30 step 3 click cmdButton(1)", "click cmdButton(2)", "click cmdButton(0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRows(list, rows);
        WriteFile(ini, companion);
        std::vector<std::string> steps = shorten;
        steps.push_back("key frmMain Escape");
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

        ASSERT_EQ(ReadRows(tmp("gestoppt.qxt")).size(), 4999u) << "the stopped run left every row of the shortening";
        EXPECT_TRUE(ReadFile(tmp("gestoppt.qxt")) == ReadFile(tmp("mehr.qxt")).substr(0, 4999 * sizeof(TippSatz)));
        ASSERT_EQ(ReadRows(tmp("mehr.qxt")).size(), 5000u);
        const auto asked = boxes(r.log, "RESET");
        ASSERT_EQ(asked.size(), 1u) << r.log;
        EXPECT_NE(asked[0].find("1 Tippreihe, die danach hinzukam"), std::string::npos) << asked[0];
        EXPECT_EQ(asked[0].find("ersetzt"), std::string::npos) << asked[0];
        EXPECT_EQ(ReadRows(list).size(), 5000u) << "\"Nein\" keeps the added row";
        EXPECT_TRUE(ReadFile(list) == ReadFile(tmp("mehr.qxt")));
    }
}

// A shortening, then an additional filter or F30 stopped at its second
// step: the stop leaves list and companion as the shortening left them, the
// shortening's backup pair byte for byte, its button still reads RESET, and
// RESET, asking nothing, brings back list and companion of before the
// shortening, byte for byte.
TEST_F(ResetGuardE2E, AStoppedRunLeavesTheShorteningsResetAsItWas)
{
    // the windows' own buttons: the stop, then the run
    struct Case {
        const char* window;
        std::vector<std::string> answers, open;
        int stop, run;
    };
    const Case cases[] = {
        {"ZF01", {}, {"click mnuZusatzfilter(2)", "set txtVal(0) 2", "set txtVal(1) 3"}, 1, 2},
        // a draw chosen and its segments analysed over two draws
        {"ZF03", {},
         {"click mnuZusatzfilter(4)", "cell Grid1 3 6", "set txtZhgAnz 2", "select cmbVON 0", "select cmbBis 0",
          "click cmdButton(3)"},
         1, 2},
        {"ZF04", {}, {"click mnuZusatzfilter(5)", "set chkVerhältnis(1) 1", "set chkVerhältnis(2) 1"}, 1, 2},
        {"ZF05", {}, {"click mnuZusatzfilter(6)"}, 1, 2},
        // the table of its hits is made anew, with a notice
        {"ZF06", {"msgbox OK"}, {"click mnuZusatzfilter(7)", "set chkM(0) 0", "set chkN(0) 0"}, 4, 1},
        {"ZF07", {}, {"click mnuZusatzfilter(8)", "click cmdButton(5)", "set chkConnector(0) 1"}, 1, 2},
        {"F30", {}, {"click mnuFilter_Item(30)", "set chkDelete(2) 1", "set txtMin(2) 0", "set txtMax(2) 0"}, 1, 2},
    };
    // enough draws for every window's analysis
    WriteFile(home() + "/DAT/QX5_50_2_12.dat", RecordBytes(RealDraws()));
    const std::string bak = list + ".~bak", in0 = list + ".~in0";
    // a row that fails leaves the others to run
    auto check = [&](const Case& c) {
        WriteRows(list, rows);
        WriteFile(ini, companion);
        std::vector<std::string> steps = {"copy " + list + " " + tmp("vorher.qxt"),
                                          "copy " + ini + " " + tmp("vorher.ini")};
        steps.insert(steps.end(), shorten.begin(), shorten.end() - 1);
        steps.insert(steps.end(), {"copy " + list + " " + tmp("markiert.qxt"), "copy " + ini + " " + tmp("markiert.ini"),
                                   shorten.back(), "copy " + list + " " + tmp("kurz.qxt"),
                                   "copy " + ini + " " + tmp("kurz.ini"), "copy " + bak + " " + tmp("kurz.bak"),
                                   "copy " + in0 + " " + tmp("kurz.in0"), "key frmMain Escape"});
        steps.insert(steps.end(), c.open.begin(), c.open.end());
        steps.insert(steps.end(),
                     {std::string("during ") + c.window + " step 2 click cmdButton(" + std::to_string(c.stop) + ")",
                      "click cmdButton(" + std::to_string(c.run) + ")", "click cmdButton(0)",
                      "copy " + list + " " + tmp("gestoppt.qxt"), "copy " + ini + " " + tmp("gestoppt.ini"),
                      "copy " + bak + " " + tmp("gestoppt.bak"), "copy " + in0 + " " + tmp("gestoppt.in0"),
                      "dump cmdShorten " + tmp("knopf.txt"), "click cmdShorten", "copy " + list + " " + tmp("nachher.qxt"),
                      "copy " + ini + " " + tmp("nachher.ini"), "dump cmdShorten " + tmp("knopf-nachher.txt")});
        const std::string fileLog = tmp("dateien.txt");
        WriteFile(fileLog, "");
        Result r = start({list}, c.answers, {script(steps), "TIRVO_TEST_FILELOG=" + fileLog});
        ASSERT_EQ(r.exitCode, 0) << r.log;

        ASSERT_EQ(ReadRows(tmp("kurz.qxt")).size(), 4999u) << "shortened";
        // the shortening's backup: the list as the click found it (its marks too)
        ASSERT_TRUE(ReadFile(tmp("kurz.bak")) == ReadFile(tmp("markiert.qxt")));
        ASSERT_EQ(ReadFile(tmp("kurz.in0")), ReadFile(tmp("markiert.ini")));
        // stopped before it took rows, the run copied nothing: it never even
        // set the shortening's pair aside
        EXPECT_EQ(ReadFile(fileLog).find("Reihen.qxt.~vbak"), std::string::npos) << ReadFile(fileLog);
        EXPECT_TRUE(ReadFile(tmp("gestoppt.qxt")) == ReadFile(tmp("kurz.qxt"))) << "the stop kept every row";
        EXPECT_EQ(ReadFile(tmp("gestoppt.ini")), ReadFile(tmp("kurz.ini")));
        EXPECT_TRUE(ReadFile(tmp("gestoppt.bak")) == ReadFile(tmp("kurz.bak"))) << "the shortening's backup stays";
        EXPECT_EQ(ReadFile(tmp("gestoppt.in0")), ReadFile(tmp("kurz.in0")));
        EXPECT_EQ(ReadFile(tmp("knopf.txt")), "RESET\r\n");
        EXPECT_TRUE(boxes(r.log, "RESET").empty()) << r.log;
        ASSERT_EQ(ReadRows(tmp("nachher.qxt")).size(), 5000u);
        EXPECT_TRUE(ReadFile(tmp("nachher.qxt")) == ReadFile(tmp("vorher.qxt"))) << "the rows of before the shortening";
        EXPECT_EQ(ReadFile(tmp("nachher.ini")), ReadFile(tmp("vorher.ini")));
        EXPECT_EQ(ReadFile(tmp("knopf-nachher.txt")), "Tippliste kürzen\r\n");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        check(c);
    }
}

} // namespace
} // namespace test_ResetGuard_e2e_cases
