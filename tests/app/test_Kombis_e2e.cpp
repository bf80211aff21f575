// The combination limit and the segment exclusion on the real executable,
// opened from their menu items: the analysis grids, the run into a new list
// with its list of deleted rows and the run in place (lists and companion
// files byte for byte), and a DAT folder that takes none of its combination
// files; the single-draw analysis, the range from a draw count and the
// segment run.
#include "ListE2E.h"
#include "ListRows.h"
#include "MadeUpDraws.h"
#include "RealDraws.h"
#include "SmallDisk.h"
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

// What a folder holds: each file's bytes, each link's target.
std::map<std::string, std::string> DatStand(const std::string& dir)
{
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != ".fuellung")
            out[e.path().filename().string()] =
                e.is_symlink() ? "-> " + fs::read_symlink(e.path()).string() : ReadFile(e.path().string());
    return out;
}

// ZF02 opened from its menu item while the DAT folder takes none of the
// combination files it lacks (the disk full, the disk read-only, a cut-short
// file made immutable): one box names each file it could not write and why,
// and nothing else is said; the analysis and the run in place go on (the
// sizes without a file counted, not shown), and every file of the DAT
// folder keeps its bytes.
TEST_F(KombisE2E, ZF02UnableToWriteItsFilesTellsOnceAndKeepsEveryFile)
{
    std::vector<TippSatz> rows;
    for (int i = 0; i < 23; ++i)
        rows.push_back(RowOf({1, 2, 3, 4, 5 + i % 3}, 0, 0, "00000" + std::to_string(10 + i)));
    const std::string before = opened(rows);
    const std::vector<TippSatz> kept(rows.begin() + 3, rows.end());
    const std::string after = protocolled(before, "ZF02", " max. 20 4er-Kombinationen", 23, 20, list);
    // the DAT folder as the start left it, moved aside; the small disk gets
    // its files, the base lists and the filter table as links to them
    const std::string dat = home() + "/DAT", daneben = tmp("DAT-daneben");
    fs::rename(dat, daneben);
    fs::create_directories(dat);
    struct Case {
        const char* was;
        bool frueher;              // K4.dat and K3.dat made at an earlier opening, K2.dat cut short since
        std::vector<int> fehlen;   // the sizes the box names
    };
    const Case cases[] = {
        {"none of them yet", false, {4, 3, 2}},
        {"K2.dat cut short", true, {2}},
    };
    SmallDisk disk(dat, 8 << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    for (const Case& c : cases)
        for (const WriteBlock& sperrung : WriteBlocks(disk, dat + "/K2.dat")) {
            SCOPED_TRACE(std::string(c.was) + ", " + sperrung.what);
            WriteRows(list, rows);
            WriteFile(ini, before);
            for (const auto& e : fs::directory_iterator(dat))
                fs::remove(e.path());
            for (const auto& e : fs::directory_iterator(daneben)) {
                const std::string to = dat + "/" + e.path().filename().string();
                if (e.file_size() > (1 << 20))
                    fs::create_symlink(e.path(), to);
                else
                    fs::copy_file(e.path(), to);
            }
            if (c.frueher) {
                for (int k : {4, 3})
                    ASSERT_EQ(modZF02::CreateCombinationFile(dat + "/K" + std::to_string(k) + ".dat", k),
                              modZF02::FileState::Written);
                WriteFile(dat + "/K2.dat", "01 02");
            }
            const auto vorher = DatStand(dat);
            Result r;
            // no K2.dat to make immutable where none is there
            if (!UnderBlock(disk, sperrung, [&] {
                    r = start({list}, {"msgbox OK"},
                              {script({"key frmMain Escape", "click mnuZusatzfilter(3)", "click cmdButton(4)",
                                       "dump GridKombis(2) " + tmp("k4.txt"), "dump GridKombis(0) " + tmp("k2.txt"),
                                       "click cmdButton(2)/2", "dump StatusBar1 " + tmp("status.txt"),
                                       "click cmdButton(0)"})});
                })) {
                ASSERT_FALSE(c.frueher) << "the file system keeps no immutable flag";
                continue;
            }
            // a second box would find no answer
            ASSERT_EQ(r.exitCode, 0) << r.log;
            EXPECT_EQ(Occurrences(r.log, "msgbox\t"), 1u) << r.log;
            const auto all = boxes(r.log, "Kombinationen begrenzen");
            ASSERT_EQ(all.size(), 1u) << r.log;
            std::string names;
            for (int k : c.fehlen) {
                const std::string name = "K" + std::to_string(k) + ".dat";
                names += (names.empty() ? "" : ", ") + name;
                EXPECT_NE(all[0].find(dat + "/" + name + "\\n" + sperrung.reason), std::string::npos) << all[0];
            }
            EXPECT_NE(all[0].find(c.fehlen.size() == 1 ? "Die Datei " + names + " konnte nicht geschrieben werden"
                                                       : "Die Dateien " + names + " konnten nicht geschrieben werden"),
                      std::string::npos)
                << all[0];
            EXPECT_EQ(all[0].find(".~"), std::string::npos) << all[0];
            EXPECT_EQ(DatStand(dat), vorher);
            // the sizes with a file are shown; the run went on as with room
            EXPECT_EQ(lines(tmp("k4.txt")).size(), c.frueher ? 1u + 1 + 3 * 4 : 1u);
            EXPECT_EQ(lines(tmp("k2.txt")).size(), 1u) << "a size without its file is not shown";
            EXPECT_EQ(lines(tmp("status.txt")).at(2), "nachher: 20");
            EXPECT_EQ(ReadFile(list), Bytes(kept));
            EXPECT_EQ(ReadFile(ini), after);
        }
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
