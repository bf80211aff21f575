// The combination limit and the segment exclusion on the real executable,
// opened from their menu items: the analysis grids, the run into a new list
// with its list of deleted rows and the run in place (lists and companion
// files byte for byte); the single-draw analysis, the range from a draw
// count and the segment run.
#include "ListE2E.h"
#include "ListRows.h"
#include "MadeUpDraws.h"
#include "RealDraws.h"
#include "TestEnv.h"

#include "core/Globals.h"
#include "filters/zusatz/modZF02.h"
#include "filters/zusatz/modZusatzfilter.h"

#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_Kombis_e2e_cases {
namespace {

class KombisE2E : public ListE2E {
protected:
    // The companion file as opening the list leaves it.
    std::string opened(const std::vector<TippSatz>& rows)
    {
        WriteRows(list, rows);
        WriteFile(ini, "[DATEI]\r\nName=" + list + "\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=\r\nBankzahlen=\r\n");
        Result r = start({list}, {});
        EXPECT_EQ(r.exitCode, 0) << r.log;
        return ReadFile(ini);
    }
    std::string protocolled(const std::string& before, const std::string& key, const std::string& settings,
                            int32_t rows, int32_t kept, const std::string& fileName = {})
    {
        const std::string path = tmp("expected.ini");
        WriteFile(path, before);
        gTausenderTrenner = ".";
        modZusatzfilter::WriteFilterProtocol(key, rows, kept, settings, path, fileName);
        return ReadFile(path);
    }
};

TEST_F(KombisE2E, ZF02AnalysesAndLimitsIntoANewListAndInPlace)
{
    // 23 rows holding 01 02 03 04, the fifth number 05, 06, 07 in turn
    std::vector<TippSatz> rows;
    for (int i = 0; i < 23; ++i)
        rows.push_back(RowOf({1, 2, 3, 4, 5 + i % 3}, 0, 0, "00000" + std::to_string(10 + i)));
    const std::string before = opened(rows);
    // earlier lists of these names, replaced on the Yes: they go to the trash
    const std::map<std::string, std::string> old = {
        {"Neu.qxt", Bytes({rows[0]})},
        {"Neu.ini", "[DATEI ]\r\nName =Neu.qxt\r\n"},
        {"NeuL.qxt", Bytes({rows[1], rows[2]})},
        {"NeuL.ini", "[DATEI ]\r\nName =NeuL.qxt\r\n"},
    };
    for (const auto& [name, bytes] : old)
        WriteFile(folder + "/" + name, bytes);
    Result r = start({list}, {"input Neu", "msgbox Yes", "msgbox Yes", "msgbox OK"},
                     {script({"key frmMain Escape", "click mnuZusatzfilter(3)", "click cmdButton(4)", "dump GridKombis(4) " + tmp("wz.txt"),
                              "dump GridKombis(2) " + tmp("k4.txt"), "dump GridKombis(0) " + tmp("k2.txt"),
                              "click cmdButton(2)/1", "dump StatusBar1 " + tmp("status1.txt"),
                              "click cmdButton(2)/2", "dump StatusBar1 " + tmp("status2.txt"),
                              "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    for (int k : {2, 3, 4})
        EXPECT_EQ(static_cast<int64_t>(fs::file_size(home() + "/DAT/K" + std::to_string(k) + ".dat")),
                  modZF02::FullSize(k));

    const auto wz = lines(tmp("wz.txt"));
    ASSERT_EQ(wz.size(), 8u);   // header and seven numbers, by count
    EXPECT_EQ(wz[1], "07\t07");
    EXPECT_EQ(wz[7], "04\t23");
    const auto k4 = lines(tmp("k4.txt"));
    ASSERT_EQ(k4.size(), 1u + 1 + 3 * 4);
    EXPECT_EQ(k4.back(), "01 02 03 04\t23");
    const auto k2 = lines(tmp("k2.txt"));
    ASSERT_EQ(k2.size(), 1u + 6 + 3 * 4);
    EXPECT_EQ(k2.back(), "03 04\t23");

    // into "Neu": the first three rows go, into NeuL.qxt on the Yes
    const std::vector<TippSatz> kept(rows.begin() + 3, rows.end());
    EXPECT_EQ(ReadFile(folder + "/Neu.qxt"), Bytes(kept));
    EXPECT_EQ(ReadFile(folder + "/Neu.ini"),
              protocolled(before, "ZF02", " max. 20 4er-Kombinationen", 23, 20, folder + "/Neu.qxt"));
    EXPECT_EQ(ReadFile(folder + "/NeuL.qxt"), Bytes({rows.begin(), rows.begin() + 3}));
    // the open list's companion, naming the list of deleted rows and counting its rows
    std::string lIni = before;
    ASSERT_NE(lIni.find("Name=" + list + "\r\n"), std::string::npos) << before;
    lIni.replace(lIni.find("Name=" + list) + 5, list.size(), folder + "/NeuL.qxt");
    EXPECT_EQ(ReadFile(folder + "/NeuL.ini"), lIni + "[SYSTEMAUSWAHL]\r\nTIPP-ANZAHL=" + std::string(107, ' ') +
                                                  "3\r\nTIPPS NACH FILTERUNG=" + std::string(98, ' ') + "3\r\n");
    for (const auto& [name, bytes] : old)
        EXPECT_EQ(ReadFile(tmp("xdg-data/Trash/files/" + name)), bytes) << name;
    EXPECT_EQ(lines(tmp("status1.txt")).at(1), "gelöscht: 3");
    EXPECT_NE(r.log.find("Die Protokoll-Tippliste wurde unter folgender Pfadangabe gespeichert."), std::string::npos)
        << r.log;
    // then in place, from the same counts
    EXPECT_EQ(ReadFile(list), Bytes(kept));
    EXPECT_EQ(ReadFile(ini), protocolled(before, "ZF02", " max. 20 4er-Kombinationen", 23, 20, list));
    EXPECT_EQ(lines(tmp("status2.txt")).at(2), "nachher: 20");
    EXPECT_FALSE(fs::exists(folder + "/Reihen.tmp"));
    EXPECT_FALSE(fs::exists(folder + "/ReihenL.qxt"));
}

TEST_F(KombisE2E, ZF03ListsSharedSegmentsAndDeletesRowsHoldingThem)
{
    WriteFile(home() + "/DAT/QX5_50_2_12.dat",
              RecordBytes({DrawOf({5, 12, 19, 33, 41}, "04.03.2022", "09/2022 "),
                           DrawOf({1, 2, 3, 4, 5}, "11.03.2022", "10/2022 "),
                           DrawOf({12, 19, 33, 40, 44}, "18.03.2022", "11/2022 "),
                           DrawOf({20, 21, 22, 23, 24}, "25.03.2022", "12/2022 ")}));
    const std::vector<TippSatz> rows = {RowOf({5, 12, 19, 20, 21}, 0, 0, "0000001"), RowOf({1, 5, 12, 19, 50}, 0, 0, "0000002"),
                                        RowOf({2, 12, 19, 33, 40}, 0, 0, "0000003"), RowOf({5, 6, 12, 19, 40}, 0, 0, "0000004"),
                                        RowOf({5, 12, 20, 33, 41}, 0, 0, "0000005")};
    const std::string before = opened(rows);
    Result r = start({list}, {},
                     {script({"key frmMain Escape", "click mnuZusatzfilter(4)", "cell Grid1 3 6", "dump Grid2 " + tmp("grid2.txt"),
                              "dump StatusBar1 " + tmp("single.txt"), "set txtZhgAnz 2", "dump Grid1 " + tmp("grid1.txt"),
                              "select cmbVON 0", "select cmbBis 0", "click cmdButton(3)", "click cmdButton(2)",
                              "dump StatusBar1 " + tmp("run.txt"), "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const auto g2 = lines(tmp("grid2.txt"));
    ASSERT_EQ(g2.size(), 2u) << ReadFile(tmp("grid2.txt"));
    EXPECT_NE(g2[1].find("\t1\t10/2022\tFr. 04.03.2022\t\t05\t12\t19\t33\t41\t"), std::string::npos) << g2[1];
    EXPECT_EQ(lines(tmp("single.txt")).at(3), "Abstand bis zur ersten Segment-Übereinstimmung: 2");
    // two draws back from the last
    const auto g1 = lines(tmp("grid1.txt"));
    ASSERT_EQ(g1.size(), 3u);
    EXPECT_EQ(g1[1].substr(0, 3), "\t3\t");
    EXPECT_EQ(g1[2].substr(0, 3), "\t4\t");

    EXPECT_EQ(ReadFile(list), Bytes({rows[3], rows[4]}));
    EXPECT_EQ(ReadFile(ini), protocolled(before, "ZF03", " F.09/2022-F.09/2022: 3er", 5, 2));
    EXPECT_EQ(lines(tmp("run.txt")).at(1), "gelöscht: 3");
}

} // namespace

} // namespace test_Kombis_e2e_cases
