// Joining compared tip lists through the real program: the comparison window
// opened from the winnings menu runs three lists, a new sum protocol takes
// their sums, two lists are ticked and joined under "Neu" through the twins
// listing with its proposed cap, the protocol is printed to PDF and the
// result report written. The new list is checked byte for byte, with its
// companion file, the moved sources, the protocol, the PDF and the report.
#include "ListE2E.h"
#include "Pdf.h"
#include "RealDraws.h"
#include "TipRows.h"

#include "analysis/tiplistcompare/modTipplistenVerbinden.h"
#include "core/modMain.h"
#include "draws/modComboLoader.h"
#include "platform/profile.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_TippsVergleichenJoin_e2e_cases {
namespace {

using TippsVergleichenJoinE2E = ListE2E;

TEST_F(TippsVergleichenJoinE2E, RunsTicksJoinsAndProtocolsTheSums)
{
    const auto draws = PrepareRealDrawFiles(home());
    const auto entries = modComboLoader::ZiehungsEintraege(home() + "/DAT/" + modMain::DrawFileName("QX5aus50_2aus12"));
    ASSERT_EQ(entries.size(), draws.size());
    const size_t n = entries.size();

    // a folder below the tip folder: the main window's closing clears the
    // tip folder itself of everything but lists
    const std::string dir = tipFolder() + "/Vergleich";
    fs::create_directories(dir);
    std::vector<TippSatz> a, b, c;
    for (int k = 0; k < 30; ++k) {
        a.push_back(Row({1 + k % 40, 2 + k % 40, 5 + k % 40, 7 + k % 40, 11 + k % 40}, 1 + k % 12, 2, "A"));
        c.push_back(Row({1 + k % 45, 3 + k % 45, 4 + k % 45, 5 + k % 45, 6 + k % 45}, 3, 4));
    }
    b = {Row({10, 20, 30, 40, 50}), Row({11, 21, 31, 41, 49})};
    WriteRows(dir + "/P (A).qxt", a);
    WriteRows(dir + "/P (B).qxt", b);
    WriteRows(dir + "/P (C).qxt", c);
    WriteFile(dir + "/P (A).ini", "[ZAHLENAUSWAHL]\r\nSZ=50\r\nBZ=0\r\n");
    // a list whose join log names B: its "2er-Kombis" lists B's pairs
    WriteRows(dir + "/Paket.qxt", b);
    WriteFile(dir + "/Paket.ini", "[LOG]\r\nSystemart: 1 verbundene Tippliste C:\\Tipps\\P (§).qxt\r\n1§ B\r\n");

    // the cap proposed is the count of the most frequent pair of A and C
    modTipplistenVerbinden::Paarzahlen pairs{};
    ASSERT_TRUE(modTipplistenVerbinden::ZaehlePaare({dir + "/P (A).qxt", dir + "/P (C).qxt"}, pairs));
    const int32_t max = modTipplistenVerbinden::Maximum(pairs);

    const std::string protocol = home() + "/TippvergleichsProtokolle/Summen.txt";
    const std::string pdf = tmp("protokoll.pdf");
    Result r = start({},
                     {"folder " + dir, "open " + protocol, "input Woche 1", "msgbox Yes", "input " + std::to_string(max),
                      "input Neu", "msgbox OK", "printer " + pdf},
                     {script({"key frmMain Escape", "click mnuGewinne(0)", "click cmdButton(3)/btnSeekFolder", "select File1 0",
                              "select File1 1", "select File1 2", "set cmbVON " + entries[n - 10],
                              "set cmbBis " + entries[n - 1], "click cmdButton(2)", "click cmdButton(11)/1",
                              "click cmdButton(5)", "cell Grid1 1 23", "cell Grid1 3 23", "select Grid1 2",
                              "click cmdButton(10)", "click cmdButton(11)/3", "click cmdButton(1)/1",
                              "dump Grid1 " + tmp("grid.txt"), "select File1 1", "select File1 2",
                              "click File1/right", "click mnuDelete(2)", "dump Grid1 " + tmp("pairs.txt"), "click cmdButton(0)",
                              "click cmdButton(0)"}),
                      "TIRVO_SHELL_LOG=" + tmp("shell.log")});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    // the new list: A's rows, then C's, IdNr from the numbers, the rest cleared
    std::vector<TippSatz> want;
    for (const auto* rows : {&a, &c})
        for (TippSatz t : *rows) {
            t.FilterFlags = 0;
            t.FilterTreffer = 0;
            t.Markiert = 0;
            t.Eurozahlen[0] = t.Eurozahlen[1] = 0;
            want.push_back(t);
        }
    EXPECT_EQ(ReadFile(dir + "/Neu.qxt"),
              std::string(reinterpret_cast<const char*>(want.data()), want.size() * sizeof(TippSatz)));
    EXPECT_EQ(platform::profile::GetString("VERBUNDENE TIPPLISTEN", "§0001", "", dir + "/Neu.ini"), "A C ");
    EXPECT_EQ(platform::profile::GetString("SYSTEMAUSWAHL", "PATH", "", dir + "/Neu.ini"), "Verbundene Tipplisten");
    // the sources moved into the tip folder's "Neu", A with its companion; B stays
    EXPECT_EQ(ReadFile(tipFolder() + "/Neu/P (A).ini"), "[ZAHLENAUSWAHL]\r\nSZ=50\r\nBZ=0\r\n");
    EXPECT_TRUE(fs::exists(tipFolder() + "/Neu/P (C).qxt"));
    EXPECT_FALSE(fs::exists(dir + "/P (A).qxt"));
    EXPECT_TRUE(fs::exists(dir + "/P (B).qxt"));
    // the joined lines left the grid; B (deselected) and the sum line stay
    const auto grid = lines(tmp("grid.txt"));
    ASSERT_EQ(grid.size(), 3u) << ReadFile(tmp("grid.txt"));
    EXPECT_EQ(grid[1].substr(0, 10), "P (B).qxt\t");
    EXPECT_EQ(grid[2].substr(0, 14), "SPALTENSUMMEN:");

    // the protocol: its head for Eurojackpot and the sums line under its name
    const auto p = lines(protocol);
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0], "Tippvergleich Summen-Protokoll: " + protocol);
    EXPECT_EQ(p[1].substr(0, 13), "erstellt am: ");
    EXPECT_LT(p[3].find("4+0"), p[3].find("3+2"));
    EXPECT_EQ(p[4], std::string(113, '-'));
    EXPECT_EQ(p[5].substr(0, 7), "Woche 1");
    // printed on one page with its page text
    ASSERT_EQ(PdfPages(pdf), 1) << r.log;
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Seite 1/1"), std::string::npos) << text;
    EXPECT_NE(text.find("Woche 1"), std::string::npos) << text;

    // "2er-Kombis" of Paket: the listing window showed B's pairs
    const auto listing = lines(tmp("pairs.txt"));
    // (the rows in view: the pairs of B's ten numbers from the first on)
    ASSERT_GE(listing.size(), 3u) << ReadFile(tmp("pairs.txt"));
    EXPECT_EQ(listing[0], "2er\tAnz\tB");
    EXPECT_EQ(listing[1], "10.11\t0000\t");
    EXPECT_EQ(listing[2], "10.20\t0001\t1");

    // the report of the result grid, named after the list still chosen, opened
    std::vector<std::string> reports;
    for (const auto& e : fs::directory_iterator(home() + "/REPORT"))
        reports.push_back(e.path().filename().string());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].substr(0, 17), "P (B)  Vergleich ");
    EXPECT_NE(ReadFile(home() + "/REPORT/" + reports[0]).find("SPALTENSUMMEN:"), std::string::npos);
    EXPECT_NE(ReadFile(tmp("shell.log")).find(reports[0]), std::string::npos);
}

} // namespace

} // namespace test_TippsVergleichenJoin_e2e_cases
