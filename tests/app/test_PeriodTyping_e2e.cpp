// Typing into the period fields of the real executable, key by key as the
// window system delivers it: F01 from its Filter menu item (a letter and Enter
// refused with the input message, a week code completed and analysed, the
// whole history again at the next opening) and F30, which keeps its fields'
// values for the next opening.
#include "ListE2E.h"
#include "ListRows.h"
#include "RealDraws.h"
#include "TestEnv.h"

#include "platform/TextFile.h"

#include <string>

using namespace testenv;

namespace test_PeriodTyping_e2e_cases {
namespace {

using PeriodTypingE2E = ListE2E;

TEST_F(PeriodTypingE2E, F01AndF30TakeTypedWeeksAndRefuseLetters)
{
    const auto draws = RealDraws();
    WriteFile(home() + "/DAT/QX5_50_2_12.dat", RecordBytes(draws));
    size_t w30 = 0;
    while (w30 < draws.size() && draws[w30].WocheText() != "30/2021 ")
        ++w30;
    ASSERT_LT(w30, draws.size());
    const std::string countFrom30 = std::to_string(draws.size() - w30) + " Zhg.";
    WriteRows(list, {RowOf({1, 2, 3, 4, 5}), RowOf({10, 20, 30, 40, 50})});
    WriteFile(ini, "[DATEI]\r\nName=" + list + "\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=\r\nBankzahlen=\r\n");

    const std::vector<std::string> steps = {
        "key frmMain Escape", "click mnuFilter_Item(1)",
        "typekeys cmbVON X",   // refused: one message, the field as it was
        "key cmbVON Return",   // refused as well
        "click cmdButton(2)",
        "dump Graph1 " + tmp("f01_first.txt"),
        "key cmbVON Ctrl+A",
        "typekeys cmbVON 3021",   // completed at the fourth key
        "click cmdButton(2)",
        "dump Graph1 " + tmp("f01_typed.txt"),
        "dump StatusBar1 " + tmp("f01_status.txt"),
        "click cmdButton(0)",
        "click mnuFilter_Item(1)",
        "dump Graph1 " + tmp("f01_again.txt"),
        "click cmdButton(0)",
        "click mnuFilter_Item(30)",
        "key cmbBIS(0) Ctrl+A",
        "typekeys cmbBIS(0) 13",   // half a code is no period: not kept
        "key cmbVON(0) Ctrl+A",
        "typekeys cmbVON(0) 3021",
        "dump lblAnz(0) " + tmp("f30_typed.txt"),
        "click cmdButton(0)",
        "click mnuFilter_Item(30)",
        "dump lblAnz(0) " + tmp("f30_again.txt"),
        "click cmdButton(0)",
    };
    Result r = start({list}, {"msgbox OK", "msgbox OK"}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(Occurrences(r.log, "Info zur Eingabe der Ziehung"), 2u) << r.log;

    const std::string first = draws.front().WocheText(), last = draws.back().WocheText();
    auto footer = [&](const std::string& file) {
        const auto l = lines(file);
        return l.size() > 1 ? l[1] : std::string();
    };
    EXPECT_EQ(footer(tmp("f01_first.txt")), "footer\tZiehungswochen: F." + first + " - F." + last + "\t8");
    EXPECT_EQ(footer(tmp("f01_typed.txt")), "footer\tZiehungswochen: F.30/2021  - F." + last + "\t8");
    EXPECT_EQ(lines(tmp("f01_status.txt"))[0], countFrom30);
    // the dialog keeps nothing but its macro: the whole history again
    EXPECT_EQ(footer(tmp("f01_again.txt")), footer(tmp("f01_first.txt")));

    EXPECT_EQ(lines(tmp("f30_typed.txt")), std::vector<std::string>{countFrom30});
    EXPECT_EQ(lines(tmp("f30_again.txt")), std::vector<std::string>{countFrom30});
    const std::string controls = ReadFile(home() + "/INI/Controls.ini");
    EXPECT_NE(controls.find("cmbVON(0)=F.30/2021"), std::string::npos) << controls;
    EXPECT_EQ(controls.find("cmbBIS(0)=13"), std::string::npos) << controls;
}

} // namespace

} // namespace test_PeriodTyping_e2e_cases
