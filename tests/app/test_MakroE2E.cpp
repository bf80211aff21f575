// The macro editor, the macro report and the filter-flag list through the
// real executable, each opened from its menu item or status-bar panel.
#include "E2E.h"
#include "Pdf.h"
#include "RealDraws.h"

#include "core/modGetID.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace test_MakroE2E_cases {
namespace {

// Drives the real executable by scripted clicks and compares what it dumps, saves and prints with
// values read straight from its own data files. SetUp gives each test a prepared folder holding
// known draws. A test writes its steps with script(), runs them through start() and then reads the
// dumps. The expected filter values come from FILTER.DAT: idOf() turns a draw into a record number
// and record() fetches that record, so the checks don't repeat the program's filter arithmetic.
class MakroE2E : public testenv::ProgramE2E {
protected:
    void SetUp() override
    {
        ProgramE2E::SetUp();
        usePreparedProgramFolder();
        draws = testenv::RealDraws();
        // Written after the folder is prepared, so the draws file the program loads holds exactly
        // the draws the expectations are built from.
        testenv::WriteFile(home() + "/DAT/QX5_50_2_12.dat", testenv::RecordBytes(draws));
    }
    // Returns the environment assignment that start() passes to the program. The script file has
    // one fixed name, so a second call in the same test replaces the first script.
    std::string script(const std::vector<std::string>& lines)
    {
        testenv::WriteFile(tmp("script.txt"), platform::JoinCrLf(lines));
        return "TIRVO_TEST_SCRIPT=" + tmp("script.txt");
    }
    std::vector<std::string> lines(const std::string& file) { return platform::SplitLines(testenv::ReadFile(file)); }
    // record r of the program's FILTER.DAT
    FilterSatz record(int64_t r)
    {
        FilterSatz s;
        std::ifstream in(home() + "/DAT/FILTER.DAT", std::ios::binary);
        // Record numbers start at 1 and a record is 30 bytes: record 1 lies at offset 0, record
        // 1000 at 29970. The bytes go straight into the struct, so its layout has to match the
        // file.
        in.seekg((r - 1) * 30);
        in.read(reinterpret_cast<char*>(&s), 30);
        return s;
    }
    int32_t idOf(const ZiehungSatz& d)
    {
        uint8_t z[5];
        std::copy(d.Zahlen, d.Zahlen + 5, z);
        // The index is taken from the numbers in ascending order, so a sorted copy is used and the
        // order within the draw doesn't matter.
        std::sort(z, z + 5);
        return modGetID::IdNr5(z);
    }
    std::string mak() const { return home() + "/Makro/MAIN.mak"; }
    std::vector<ZiehungSatz> draws;
};

// Ticks saved into a new macro from the Filter menu; the edit menu's editor
// computes the macro of the last eight draws.
TEST_F(MakroE2E, EditorSavesANewMacroAndComputesThePeriod)
{
    const std::string neu = home() + "/Makro/Neu.mak";
    // One run visits the editor twice: the first visit fills in and saves the macro, the second,
    // from the edit menu, computes one. The second visit's dumps stand before the last click on
    // cmdButton(0), while its boxes can still be read.
    Result r = start({}, {"save " + neu},
                     {script({"key frmMain Escape", "click mnuFilter_Item(0)", "set FrameOptionen(0) 1", "set chkF01(2) 1",
                              "set chkF01(3) 1", "set FrameOptionen(6) 1", "set txtF07 100 110 9 ",
                              "click cmdButton(1)", "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)",
                              "click mnuEdit(3)", "click cmdButton(3)", "dump txtF07 " + tmp("f07.txt"),
                              "dump txtF13 " + tmp("f13.txt"), "dump FrameOptionen(0) " + tmp("frame0.txt"),
                              "dump FrameOptionen(9) " + tmp("frame9.txt"), "dump chkF01(0) " + tmp("f01_0.txt"),
                              "dump chkF01(1) " + tmp("f01_1.txt"), "dump chkF01(2) " + tmp("f01_2.txt"),
                              "dump chkF01(3) " + tmp("f01_3.txt"), "dump chkF01(4) " + tmp("f01_4.txt"),
                              "dump chkF01(5) " + tmp("f01_5.txt"), "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string saved = testenv::ReadFile(neu);
    // Ticks 2 and 3 are saved twice, as 0/1 per box and as the box's own index or -1. The typed 9
    // is missing from both sum lines; five different numbers add up to at least 15. USEFILTER has
    // a 1 at positions 0 and 6, the two frames switched on.
    for (const char* key : {"GroßKlein=0,0,1,1,0,0\r\n", "F001=-1,-1,2,3,-1,-1\r\n", "Zahlensummen=100 110\r\n",
                            "F007=100,110\r\n", "USEFILTER=100000100000000\r\n", "ID-Endziffer=0,0,0,0,0,0,0,0,0,0\r\n"})
        EXPECT_NE(saved.find(key), std::string::npos) << key << "\n" << saved;
    EXPECT_EQ(platform::profile::SectionKeys("Einstellungen", neu).size(), 15u);
    EXPECT_EQ(platform::profile::SectionKeys("FLAG", neu).size(), 16u);
    // The save box was answered with a full path, but the ini keeps it relative to the program
    // folder.
    EXPECT_EQ(platform::profile::GetString("Filter-Makro", "Name", "", mainIni()), "Makro/Neu.mak");
    EXPECT_EQ(lines(tmp("status.txt")).at(0), "Neu.mak");

    // what the last eight draws' records in FILTER.DAT say
    std::set<int> sums, ranges, f01;
    std::set<int> f10;
    // Wert counts from 0, so Wert[6] is F07 and Wert[12] is F13. The start index is unsigned, so
    // there must be at least eight draws.
    for (size_t i = draws.size() - 8; i < draws.size(); ++i) {
        const FilterSatz s = record(idOf(draws[i]));
        sums.insert(s.Wert[6]);
        ranges.insert(s.Wert[12]);
        f01.insert(s.Wert[0]);
    }
    // A set drops duplicates and sorts, so sums 120, 95, 120 become "95 120", the form expected in
    // the text boxes.
    auto join = [](const std::set<int>& v) {
        std::string t;
        for (int x : v)
            t += (t.empty() ? "" : " ") + std::to_string(x);
        return t;
    };
    EXPECT_EQ(lines(tmp("f07.txt")).at(0), join(sums));
    EXPECT_EQ(lines(tmp("f13.txt")).at(0), join(ranges));
    for (int o = 0; o < 6; ++o)
        EXPECT_EQ(lines(tmp("f01_" + std::to_string(o) + ".txt")).at(0).substr(0, 1), f01.count(o) ? "1" : "0") << o;
    // F01 can take six values, 0 to 5. If all of them occur in the period, the filter would refuse
    // nothing and its frame is expected to be off.
    const bool f01Used = !f01.empty() && f01.size() < 6;
    EXPECT_EQ(lines(tmp("frame0.txt")).at(0), std::string(f01Used ? "1" : "0") + "\tF01 - große/kleine Zahlen");
}

// A status-bar panel asks, Yes opens the report of the latest draw; five
// typed numbers give the test report, which is printed.
TEST_F(MakroE2E, ReportOfTheLatestDrawAndOfTypedNumbers)
{
    // F01 accepts every value while F07 is switched on with no sums, so the report has one passing
    // and one refused line whatever the latest draw is.
    testenv::WriteFile(mak(), "[Einstellungen]\r\nGroßKlein=1,1,1,1,1,1\r\nZahlensummen=\r\n"
                              "[FLAG]\r\nUSEFILTER=100000100000000\r\n");
    const std::string pdf = tmp("report.pdf");
    // "Yes" answers the box that the status-bar click brings up. Both reports appear in sevText1,
    // so the first is dumped before the typed numbers replace it. They are typed as 5 4 3 2 1 to
    // show that the report sorts them.
    Result r = start({}, {"msgbox Yes", "printer " + pdf},
                     {script({"click StatusBar1/1", "dump sevText1 " + tmp("latest.txt"), "set txtZahlen(0) 5",
                              "set txtZahlen(1) 4", "set txtZahlen(2) 3", "set txtZahlen(3) 2",
                              "set txtZahlen(4) 1", "click cmdButton(2)", "dump sevText1 " + tmp("test.txt"),
                              "click cmdButton(1)", "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Filterergebnis prüfen?"), std::string::npos) << r.log;

    const FilterSatz latest = record(idOf(draws.back()));
    const auto shown = lines(tmp("latest.txt"));
    ASSERT_GE(shown.size(), 10u);
    EXPECT_EQ(shown[0], "");
    EXPECT_EQ(shown[1], "    Makro-Filterprüfung");
    EXPECT_EQ(shown[3], "    Makro: " + mak());
    // Number and date belong to the last of the shared draws; if those change, this line must
    // follow.
    EXPECT_EQ(shown[4], "    Ziehung: 24/2022 vom 17.06.2022");
    EXPECT_EQ(shown[5].substr(0, 12), "    Zahlen: ");
    EXPECT_EQ(shown[8].rfind("    F01 - große/kleine Zahlen ", 0), 0u) << shown[8];
    // The last six characters are the ratio: a value of 3 gives " = 3:2", the two sides adding up
    // to five.
    EXPECT_EQ(shown[8].substr(shown[8].size() - 6), " = " + std::to_string(latest.Wert[0]) + ":" +
                                                         std::to_string(5 - latest.Wert[0]));
    EXPECT_EQ(shown[9], "    F07 - Zahlensummen" + std::string(17, ' ') + " ± " + std::to_string(latest.Wert[6]))
        << "an empty sum list refuses every sum";
    EXPECT_EQ(shown.back(), "    ± Fehler, der Wert ist im Makro nicht gewählt.");

    const auto test = lines(tmp("test.txt"));
    ASSERT_GE(test.size(), 10u);
    EXPECT_EQ(test[4], "    Ziehung:TEST");
    EXPECT_EQ(test[5], "    Zahlen: 01 02 03 04 05 - IdNr.: 1");
    // 1+2+3+4+5 is 15, refused again by the empty sum list.
    EXPECT_EQ(test[9], "    F07 - Zahlensummen" + std::string(17, ' ') + " ± 15");

    // the test report printed, without indent and note
    EXPECT_EQ(testenv::PdfPages(pdf), 1);
    EXPECT_NE(testenv::RunOutput("pdfinfo '" + pdf + "'").find("595 x 842 pts (A4)"), std::string::npos);
    const std::string text = testenv::PdfText(pdf);
    EXPECT_NE(text.find("Ziehung:TEST"), std::string::npos) << text;
    EXPECT_NE(text.find("Zahlen: 01 02 03 04 05 - IdNr.: 1"), std::string::npos) << text;
    EXPECT_EQ(text.find("Fehler, der Wert"), std::string::npos) << text;
    EXPECT_NE(text.find("TIRVO2022 " + std::string(TIRVO_VERSION_TEXT) + "___"), std::string::npos) << text;
}

// The filter-flag list shows FILTER.DAT's records and the mask's footers,
// jumps to a typed index and fills in the latest draw's.
TEST_F(MakroE2E, FilterFlagsListTheFileAndJumpToAnIndex)
{
    // The click on sevText1 replaces the typed 1000 with the latest draw's index, so the grid is
    // dumped before it.
    Result r = start({}, {}, {script({"key frmMain Escape", "click mnuAnalyse(2)", "dump sevGrid1 " + tmp("top.txt"), "set sevText1 1000",
                                      "click cmdButton(1)", "dump sevGrid1 " + tmp("found.txt"), "click sevText1",
                                      "dump sevText1 " + tmp("index.txt"), "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    // Builds a grid line as the dump writes it: the index, then the record's values, separated by
    // tabs.
    auto row = [this](int64_t r) {
        const FilterSatz s = record(r);
        std::string t = std::to_string(r);
        for (uint8_t v : s.Wert)
            t += "\t" + std::to_string(v);
        return t;
    };
    const auto top = lines(tmp("top.txt"));
    ASSERT_GE(top.size(), 4u);
    EXPECT_EQ(top[0].substr(0, 16), "Tipp-ID\tF01\tF02\t");
    EXPECT_EQ(top[1], row(1));
    EXPECT_EQ(top[2], row(2));
    EXPECT_EQ(record(1).Wert[6], 15) << "the sum of 1 2 3 4 5, as built";
    std::string footer = "verwendet";
    // Thirty value columns, of which the first 15 are marked as used and the rest are not.
    for (int i = 1; i <= 30; ++i)
        footer += i <= 15 ? "\t1" : "\t0";
    EXPECT_EQ(top.back(), footer);

    const auto found = lines(tmp("found.txt"));
    ASSERT_GE(found.size(), 3u);
    // The jump puts the wanted record directly under the header, where record 1 stood before.
    EXPECT_EQ(found[1], row(1000));
    EXPECT_EQ(lines(tmp("index.txt")).at(0), std::to_string(idOf(draws.back())));
}

} // namespace

} // namespace test_MakroE2E_cases
