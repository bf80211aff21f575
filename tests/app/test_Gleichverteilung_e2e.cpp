// The even-distribution window through the real program: opened from the
// edit menu on a list with ten chosen numbers, a base list loaded by a double
// click, one pass appended, the companion file rewritten and the rest of the
// base written beside it.
#include "ListE2E.h"
#include "TipRows.h"

#include "core/modSubroutinen.h"

#include <filesystem>

namespace test_Gleichverteilung_e2e_cases {
namespace {

using namespace testenv;

class GleichverteilungE2E : public ListE2E {};

std::string Bytes(const std::vector<TippSatz>& rows)
{
    return std::string(reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof(TippSatz));
}

TippSatz Angehaengt(std::initializer_list<int> z)
{
    TippSatz t = Row(z, 0, 0, "0");
    return t;
}

TEST_F(GleichverteilungE2E, AppendsABlockAndWritesTheRest)
{
    const std::vector<TippSatz> rows = {Row({11, 12, 13, 14, 15}, 1, 2, "0000001")};
    WriteRows(list, rows);
    WriteFile(ini, "[DATEI ]\r\nName =" + list +
                       "\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=01 02 03 04 05 06 07 08 09 10\r\nBankzahlen=\r\n");
    // 5 is the rarest number: its row opens the block, and only 6 .. 10 fits
    // beside it; 1 2 3 4 6 is left, the last two hold numbers not chosen.
    const std::vector<TippSatz> base = {Row({1, 2, 3, 4, 5}, 3, 4, "  11"), Row({6, 7, 8, 9, 10}, 5, 6, "  12"),
                                        Row({1, 2, 3, 4, 6}, 7, 8, "  13"), Row({1, 2, 3, 4, 11}),
                                        Row({20, 21, 22, 23, 24})};
    const std::string basis = folder + "/Basis.qxt";
    WriteRows(basis, base);

    Result r = start({list}, {"msgbox OK"},
                     {script({"key frmMain Escape", "click mnuEdit(14)", "set Dir1 " + folder, "dblclick File1 0",
                              "dump lstWZ " + tmp("basis.txt"), "set Text1 1", "click cmdButton(2)",
                              "dump lstWZ " + tmp("neu.txt"), "dump List1 " + tmp("list1.txt"),
                              "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Zahlendurchläufe vollständig"), std::string::npos) << r.log;

    // list dumps: selection flag, tab, line
    const auto verteilung = lines(tmp("basis.txt"));
    ASSERT_EQ(verteilung.size(), 11u);
    EXPECT_EQ(verteilung[0], "0\t Die Zahlenverteilung innerhalb der Basis");
    EXPECT_EQ(verteilung[1], "0\t Zahl 01= 2 mal im Basis-Tipp vorhanden");
    EXPECT_EQ(verteilung[5], "0\t Zahl 05= 1 mal im Basis-Tipp vorhanden");
    const auto neu = lines(tmp("neu.txt"));
    ASSERT_EQ(neu.size(), 11u);
    EXPECT_EQ(neu[0], "0\t Aktuelle Verteilung der 10 Wahlzahlen");
    EXPECT_EQ(neu[10], "0\t Zahl 10= 1 mal im neuen Tipp vorhanden");
    EXPECT_EQ(lines(tmp("list1.txt")), (std::vector<std::string>{"0\t  1 - 2 - 3 - 4 - 5", "0\t  6 - 7 - 8 - 9 - 10"}));

    EXPECT_EQ(ToHex(ReadFile(list)),
              ToHex(Bytes({rows[0], Angehaengt({1, 2, 3, 4, 5}), Angehaengt({6, 7, 8, 9, 10})})));
    EXPECT_EQ(modSubroutinen::ReadIni("SYSTEMAUSWAHL", "PATH", "", ini, 1024), "VORGABETIPP");
    EXPECT_EQ(modSubroutinen::ReadIni("ZAHLENAUSWAHL", "Systemzahlen", "", ini, 1024),
              "01 02 03 04 05 06 07 08 09 10");

    EXPECT_EQ(ToHex(ReadFile(folder + "/Basis-01.qxt")), ToHex(Bytes({base[2]})));
    EXPECT_TRUE(std::filesystem::exists(folder + "/Basis-01.ini"));
    EXPECT_EQ(ReadFile(basis), Bytes(base));
    // the candidate file goes with the window
    EXPECT_FALSE(std::filesystem::exists(folder + "/Quest.tmp"));
    EXPECT_EQ(modSubroutinen::ReadIni("Tipp_von_Basis", "ZufallsBasis", "", mainIni(), 1024), "100");
}

} // namespace

} // namespace test_Gleichverteilung_e2e_cases
