// The additional filters on the real executable, opened from their menu
// items: ZF01, ZF04 and ZF06 filter a small list (list and companion file
// checked byte for byte) and take the run back with "Rücknahme"; ZF07
// shortens a list by its column classes; ZF08 writes the rows of the chosen
// ratios into a new list beside the open one and prints its chart.
#include "ListE2E.h"
#include "ListRows.h"
#include "Pdf.h"
#include "RatioRows.h"
#include "RealDraws.h"
#include "TestEnv.h"
#include "ZF06Cache.h"

#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "draws/modComboLoader.h"
#include "filters/zusatz/modZF04.h"
#include "filters/zusatz/modZF06.h"
#include "filters/zusatz/modZusatzfilter.h"
#include "platform/TextFile.h"
#include "platform/profile.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_Zusatzfilter_e2e_cases {
namespace {

class ZusatzfilterE2E : public ListE2E {
protected:
    // The companion file as a run leaves it: the one before the run (its
    // backup) with the protocol line and the row count.
    std::string protocolled(const std::string& before, const std::string& key, const std::string& settings,
                            int32_t rows, int32_t kept)
    {
        const std::string path = tmp("expected.ini");
        WriteFile(path, before);
        gTausenderTrenner = ".";
        modZusatzfilter::WriteFilterProtocol(key, rows, kept, settings, path);
        return ReadFile(path);
    }
    // Filters in a first start and checks what it left; takes the run back in
    // a second start, after a run of the same settings, and checks that both
    // files are back.
    void filterAndTakeBack(const std::vector<TippSatz>& rows, const std::vector<std::string>& steps,
                           const std::vector<TippSatz>& kept, const std::string& key, const std::string& settings,
                           const std::string& panel4)
    {
        WriteRows(list, rows);
        // no chosen numbers: the check after the run has nothing to report
        WriteFile(ini, "[DATEI]\r\nName=" + list + "\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=\r\nBankzahlen=\r\n");
        // the companion file as opening the list leaves it (the backup pair
        // goes with the tip folder's clean-up at the end of every run)
        Result r = start({list}, {});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        const std::string before = ReadFile(ini);
        std::vector<std::string> first = steps;
        first.insert(first.end(), {"click cmdButton(2)", "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)",
                                   "dump Grid1 " + tmp("main.txt")});
        r = start({list}, {}, {script(first)});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(ReadFile(list), Bytes(kept));
        EXPECT_EQ(ReadFile(ini), protocolled(before, key, settings, static_cast<int32_t>(rows.size()),
                                             static_cast<int32_t>(kept.size())));
        const auto status = lines(tmp("status.txt"));
        ASSERT_GE(status.size(), 4u);
        EXPECT_EQ(status[1], "gelöscht: " + std::to_string(rows.size() - kept.size()));
        EXPECT_EQ(status[3], panel4);
        // the main window shows the shortened list once the window has closed
        EXPECT_EQ(lines(tmp("main.txt")).size(), kept.size() + 1) << ReadFile(tmp("main.txt"));

        // second start: the same run, then "Rücknahme"
        WriteRows(list, rows);
        WriteFile(ini, before);
        std::vector<std::string> second = steps;
        second.insert(second.end(), {"click cmdButton(2)", "click cmdButton(3)", "dump StatusBar1 " + tmp("status2.txt"),
                                     "click cmdButton(0)"});
        r = start({list}, {}, {script(second)});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(ReadFile(list), Bytes(rows));
        EXPECT_EQ(ReadFile(ini), before);
        EXPECT_FALSE(fs::exists(folder + "/Reihen.qxt.~bak"));
        EXPECT_FALSE(fs::exists(folder + "/Reihen.qxt.~in0"));
        EXPECT_FALSE(fs::exists(folder + "/Reihen.qxt.~flt"));
        EXPECT_EQ(lines(tmp("status2.txt")).at(0), "");
    }
};

TEST_F(ZusatzfilterE2E, ZF01KeepsTheChainAndTakesItBack)
{
    // 1-2-3-4-5 / 1-2-3-6-7 / 1-2-8-9-10 / 11-12-13-14-15 / 1-2-8-20-21 and a
    // few more; min 2, max 3
    const std::vector<TippSatz> rows = {
        RowOf({1, 2, 3, 4, 5}, 0, 0, "0000001"),     RowOf({1, 2, 3, 6, 7}, 0, 0, "0000002"),
        RowOf({1, 2, 8, 9, 10}, 0, 0, "0000003"),    RowOf({11, 12, 13, 14, 15}, 0, 0, "0000004"),
        RowOf({1, 2, 8, 20, 21}, 0, 0, "0000005"),   RowOf({1, 2, 8, 20, 22}, 0, 0, "0000006"),
        RowOf({30, 31, 32, 33, 34}, 0, 0, "0000007"), RowOf({8, 20, 22, 40, 41}, 0, 0, "0000008")};
    const std::vector<TippSatz> kept = {rows[0], rows[1], rows[2], rows[4], rows[7]};
    filterAndTakeBack(rows, {"key frmMain Escape", "click mnuZusatzfilter(2)", "set txtVal(0) 2", "set txtVal(1) 3"}, kept, "ZF01",
                      " min.: 2 max.: 3", "5 Tippreihen");  // ZF01 shows its view's row count
}

TEST_F(ZusatzfilterE2E, ZF04KeepsTheTickedRatiosAndTakesThemBack)
{
    const std::string draws = home() + "/DAT/QX5_50_2_12.dat";
    WriteFile(draws, RecordBytes(RealDraws()));
    const auto entries = modComboLoader::ZiehungsEintraege(draws);
    ASSERT_GE(entries.size(), 52u);
    const int32_t last = static_cast<int32_t>(entries.size());
    modZF04::Zaehler counts{};
    ASSERT_TRUE(modZF04::CountJahrestrend(draws, last - 51, last, counts));
    // a limit that makes about a third of the numbers frequent
    std::vector<int32_t> sorted(counts.begin() + 1, counts.end());
    std::sort(sorted.rbegin(), sorted.rend());
    const int16_t limit = static_cast<int16_t>(std::max(1, sorted[15]));
    fs::create_directories(home() + "/INI");
    ASSERT_TRUE(platform::profile::WriteString("ZUSATZFILTER", "ZF04", std::to_string(limit), mainIni()));

    std::vector<TippSatz> rows;
    for (int b = 1; b <= 46; b += 3)
        rows.push_back(RowOf({b, b + 1, b + 2, b + 3, b + 4}, 0, 0, "00000" + std::to_string(10 + b)));
    const modZF04::Ticks ticks = {false, true, true, false, false, false};
    auto keep = modZF04::Jahrestrend(counts, limit, "", ticks);
    std::vector<TippSatz> kept;
    for (const auto& t : rows)
        if (keep(t))
            kept.push_back(t);
    ASSERT_GT(kept.size(), 0u);
    ASSERT_LT(kept.size(), rows.size());
    const std::string settings = modZF04::SettingsText(entries[static_cast<size_t>(last - 52)],
                                                       entries[static_cast<size_t>(last - 1)], ticks);
    filterAndTakeBack(rows,
                      {"key frmMain Escape", "click mnuZusatzfilter(5)", "dump Graph1 " + tmp("graph.txt"), "dump StatusBar1 " + tmp("opened.txt"), "set chkVerhältnis(1) 1",
                       "set chkVerhältnis(2) 1"},
                      kept, "ZF04", settings,
                      "Fertig, " + std::to_string(rows.size()) + "/" + std::to_string(rows.size()) + " geprüft");
    const auto graph = lines(tmp("graph.txt"));
    ASSERT_GE(graph.size(), 2u);
    EXPECT_NE(graph[1].find("= 52 Ziehungen"), std::string::npos) << graph[1];
    EXPECT_EQ(lines(tmp("opened.txt")).at(1), "Filtergrenze = " + std::to_string(limit));
}

class KolonnenE2E : public ZusatzfilterE2E {
protected:
    // The list and its companion file as opening it leaves them.
    std::string opened(const std::vector<TippSatz>& rows)
    {
        WriteRows(list, rows);
        WriteFile(ini, "[DATEI]\r\nName=" + list + "\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=\r\nBankzahlen=\r\n");
        Result r = start({list}, {});
        EXPECT_EQ(r.exitCode, 0) << r.log;
        return ReadFile(ini);
    }
};

TEST_F(KolonnenE2E, ZF07KeepsTheTickedColumnClasses)
{
    // UUGGU, GGUGG, UGUGU, UUGUU, GGGGG
    const std::vector<TippSatz> rows = {
        RowOf({3, 7, 18, 22, 41}, 0, 0, "0000001"), RowOf({10, 20, 31, 40, 50}, 0, 0, "0000002"),
        RowOf({1, 2, 3, 4, 5}, 0, 0, "0000003"),    RowOf({1, 3, 4, 5, 7}, 0, 0, "0000004"),
        RowOf({2, 4, 6, 8, 10}, 0, 0, "0000005")};
    const std::string before = opened(rows);
    Result r = start({list}, {},
                     {script({"key frmMain Escape", "click mnuZusatzfilter(8)", "click cmdButton(5)", "dump Graph1 " + tmp("graph.txt"),
                              "set chkConnector(13) 1", "set chkConnector(11) 1", "set chkConnector(6) 1",
                              "click cmdButton(2)", "dump Grid1 " + tmp("grid.txt"),
                              "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(ReadFile(list), Bytes({rows[0], rows[3], rows[4]}));
    EXPECT_EQ(ReadFile(ini), protocolled(before, "ZF07", " 2U2G 2x2U 5G", 5, 3));
    const auto graph = lines(tmp("graph.txt"));
    ASSERT_GE(graph.size(), 17u);
    EXPECT_EQ(graph[1].substr(0, 31), "footer\tReihen.qxt: 5 Tippreihen");
    EXPECT_EQ(graph[2 + 14].substr(0, 18), "point\t14\t2U+2G\t2\t1");
    const auto grid = lines(tmp("grid.txt"));
    ASSERT_EQ(grid.size(), 4u);
    EXPECT_EQ(grid[1].substr(0, 40), "1\t\t03\t07\t18\t22\t41\t\t03\t09\t\tUUGGU\t\t1x2\t1x2");
    EXPECT_EQ(lines(tmp("status.txt")).at(1), "gelöscht: 2");
}

TEST_F(KolonnenE2E, ZF08WritesANewListBesideTheOpenOneAndPrintsItsChart)
{
    const std::vector<TippSatz> rows = TenRatioRows();
    const std::string before = opened(rows);
    const std::string pdf = tmp("zf08.pdf");
    // an earlier list of that name, replaced on the Yes: it goes to the trash
    const std::string oldList = Bytes({rows[0]}), oldIni = "[DATEI ]\r\nName =Neu.qxt\r\n";
    WriteFile(folder + "/Neu.qxt", oldList);
    WriteFile(folder + "/Neu.ini", oldIni);
    Result r = start({list}, {"input Neu", "msgbox Yes", "printer " + pdf, "msgbox Yes"},
                     {script({"key frmMain Escape", "click mnuZusatzfilter(9)", "click cmdButton(5)", "click optSAW(0)", "click optSAW(2)",
                              "dump Label1 " + tmp("label.txt"), "click cmdButton(2)", "click cmdButton(4)", "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    // preset "2;3;4" ticks 2:3, 3:2 and 4:1
    EXPECT_EQ(lines(tmp("label.txt")).at(0), "Tipp-Anzahl gewählter Verteilungen: 8");
    std::vector<TippSatz> kept;
    for (size_t i = 2; i < rows.size(); ++i)
        kept.push_back(rows[i]);
    EXPECT_EQ(ReadFile(folder + "/Neu.qxt"), Bytes(kept));
    EXPECT_EQ(ReadFile(folder + "/Neu.ini"), protocolled(before, "ZF08", " 2:3 3:2 4:1   ø4;", 10, 8));
    EXPECT_EQ(ReadFile(list), Bytes(rows)) << "the open list stays";
    EXPECT_EQ(ReadFile(ini), before);
    EXPECT_FALSE(fs::exists(folder + "/Reihen.qxt.~bak"));
    EXPECT_EQ(ReadFile(tmp("xdg-data/Trash/files/Neu.qxt")), oldList);
    EXPECT_EQ(ReadFile(tmp("xdg-data/Trash/files/Neu.ini")), oldIni);
    ASSERT_EQ(PdfPages(pdf), 1);
    EXPECT_NE(PdfText(pdf).find("Zusatzfilter ZF08: Verhältnis über/unter Durchschnitt"), std::string::npos);
}

} // namespace

namespace {

TEST_F(ZusatzfilterE2E, ZF06PositionBoxesNarrowTheModulationsAndTheRunKeepsTheirRows)
{
    const auto draws = RealDraws();
    WriteFile(home() + "/DAT/QX5_50_2_12.dat", RecordBytes(draws));
    // the smallest number decides position 1: "+" for 1, 4, 7, ...
    const std::vector<TippSatz> rows = {
        RowOf({1, 2, 3, 4, 5}, 0, 0, "0000001"),     RowOf({2, 3, 4, 5, 6}, 0, 0, "0000002"),
        RowOf({3, 6, 9, 12, 15}, 0, 0, "0000003"),   RowOf({4, 7, 10, 13, 16}, 0, 0, "0000004"),
        RowOf({5, 10, 20, 30, 40}, 0, 0, "0000005"), RowOf({7, 8, 9, 10, 11}, 0, 0, "0000006"),
        RowOf({10, 20, 30, 40, 50}, 0, 0, "0000007")};
    const std::vector<TippSatz> kept = {rows[0], rows[3], rows[5], rows[6]};
    WriteRows(list, rows);
    WriteFile(ini, "[DATEI]\r\nName=" + list + "\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=\r\nBankzahlen=\r\n");
    Result r = start({list}, {});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string before = ReadFile(ini);

    const std::string cache = home() + "/DAT/QXZF06.dat";
    ASSERT_FALSE(fs::exists(cache));
    r = start({list}, {"msgbox OK"},
              {script({"key frmMain Escape", "click mnuZusatzfilter(7)", "set chkM(0) 0", "set chkN(0) 0", "dump List1 " + tmp("list1.txt"),
                       "click cmdButton(1)", "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("msgbox\tFehlende Systemdatei\tFolgende Datei fehlt"), std::string::npos) << r.log;
    EXPECT_EQ(ReadFile(list), Bytes(kept));
    EXPECT_EQ(ReadFile(ini), protocolled(before, "ZF06", " Ziffer1_neutral_NEIN_ = 81 gewählt",
                                         static_cast<int32_t>(rows.size()), static_cast<int32_t>(kept.size())));
    const auto ticks = lines(tmp("list1.txt"));
    ASSERT_EQ(ticks.size(), 243u);
    EXPECT_EQ(ticks[0], "0\t  1 # 0 0 0 0 0");
    EXPECT_EQ(ticks[196], "1\t197 # + - 0 + -");
    EXPECT_EQ(ticks[242], "1\t243 # + + + + +");
    const auto status = lines(tmp("status.txt"));
    ASSERT_GE(status.size(), 4u);
    EXPECT_EQ(status[1], "gelöscht: 3");
    EXPECT_EQ(status[2], "nachher: 4");

    // the cache: each modulation's hits, then {244, draws}
    const std::string bytes = ZF06CacheBytes(draws);
    EXPECT_EQ(ReadFile(cache), bytes);
    EXPECT_EQ(bytes.size(), 976u);
}

} // namespace

} // namespace test_Zusatzfilter_e2e_cases
