// The week, month and quarter overview through the real program: opened from
// the analysis menu over the 101 real draws, two groups filled (one from the
// list by key), the group play run with no list open, then the groups
// exported.
#include "E2E.h"
#include "RealDraws.h"
#include "TipRows.h"

#include "platform/TextFile.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_WMQ_e2e_cases {
namespace {

class WMQE2E : public ProgramE2E {};

TEST_F(WMQE2E, GroupPlayIntoANewListAndGroupExport)
{
    usePreparedProgramFolder();
    PrepareRealDrawFiles(home());
    const std::string exported = tmp("WMQ.txt");
    WriteFile(tmp("script.txt"),
              platform::JoinCrLf({
                  "key frmMain Escape", "click mnuAnalyse(5)",
                  "dump List1 " + tmp("list1.txt"),
                  "set txtGruppe(0) 1.2,3 4 5 6",
                  "set txtGrpMin(0) 2",
                  "set txtGrpMax(0) 3",
                  "select List1 7",
                  "select List1 8",
                  "select List1 9",
                  "select List1 10",
                  "key List1 B",
                  "set txtGrpMin(1) 2",
                  "set txtGrpMax(1) 3",
                  "click cmdButton(2)",
                  "dump StatusBar1 " + tmp("status.txt"),
                  "dump txtGruppe(0) " + tmp("gruppeA.txt"),
                  "click cmdButton(6)",
                  "click cmdButton(0)",
              }));
    Result r = start({}, {"msgbox OK", "msgbox OK", "save " + exported, "msgbox OK"},
                     {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    const auto list1 = platform::SplitLines(ReadFile(tmp("list1.txt")));
    ASSERT_EQ(list1.size(), 51u);
    EXPECT_EQ(list1[0], "0\t numerische Zahlenfolge");
    EXPECT_NE(r.log.find("msgbox\tTipp öffnen\tDie neue Datei wird unter folgendem Namen gespeichert:"),
              std::string::npos)
        << r.log;
    EXPECT_NE(r.log.find("msgbox\tGruppenspiel erzeugen\tAus den Gruppen wurden 180 Tippreihen erstellt."),
              std::string::npos)
        << r.log;
    EXPECT_NE(ReadFile(tmp("status.txt")).find("FERTIG 180 Tippreihen erzeugt"), std::string::npos);
    EXPECT_EQ(ReadFile(tmp("gruppeA.txt")), "1 2 3 4 5 6\r\n");

    // the new list: two or three of A with three or two of B, ascending
    std::vector<std::string> lists;
    for (const auto& e : fs::directory_iterator(tipFolder()))
        if (e.path().extension() == ".qxt")
            lists.push_back(e.path().string());
    ASSERT_EQ(lists.size(), 1u);
    std::vector<TippSatz> want;
    for (int a = 1; a <= 10; ++a)
        for (int b = a + 1; b <= 10; ++b)
            for (int c = b + 1; c <= 10; ++c)
                for (int d = c + 1; d <= 10; ++d)
                    for (int e = d + 1; e <= 10; ++e) {
                        const int inA = (a <= 6) + (b <= 6) + (c <= 6) + (d <= 6) + (e <= 6);
                        if (inA == 2 || inA == 3)
                            want.push_back(Row({a, b, c, d, e}, 0, 0, "0"));
                    }
    ASSERT_EQ(want.size(), 180u);
    EXPECT_EQ(ReadFile(lists[0]), std::string(reinterpret_cast<const char*>(want.data()), want.size() * 24));

    // its companion file: the candidates and both groups
    const std::string ini = lists[0].substr(0, lists[0].size() - 4) + ".ini";
    const std::string companion = ReadFile(ini);
    EXPECT_NE(companion.find("Systemzahlen=01 02 03 04 05 06 07 08 09 10 \r\nBankzahlen=\r\nSZ=10\r\nBZ=0\r\n"),
              std::string::npos)
        << companion;
    EXPECT_NE(companion.find("[GRUPPENSPIEL]\r\nGruppe A=1 2 3 4 5 6 (2-3)\r\nGruppe B=07 08 09 10 (2-3)\r\n"),
              std::string::npos)
        << companion;

    // the export: one line per group, numbers as the fields hold them
    EXPECT_EQ(ReadFile(exported), "1 2 3 4 5 6;2-3\r\n07 08 09 10;2-3\r\n");
    EXPECT_NE(r.log.find("save\tSpeichern unter...\t" + home() + "/Textdateien/WMQ.txt"), std::string::npos) << r.log;
}

} // namespace

} // namespace test_WMQ_e2e_cases
