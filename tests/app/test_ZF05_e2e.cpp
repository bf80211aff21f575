// ZF05 on the real executable over ten hand-made draws: opened from its menu
// item, the groups it fills, the five gap files, favourites typed, a list
// filtered by the latest draw, its neighbours and the recommended numbers.
#include "E2E.h"
#include "ListRows.h"
#include "RealDraws.h"
#include "TenDraws.h"
#include "TestEnv.h"

#include "core/Globals.h"
#include "filters/zusatz/modNachbarzahlen.h"
#include "filters/zusatz/modZusatzfilter.h"
#include "platform/TextFile.h"
#include "platform/profile.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_ZF05_e2e_cases {
namespace {

// Runs the program twice on one list and compares what it leaves on disk. The first start, without
// a script, gives the baseline of the companion file; the second drives the ZF05 form by script
// and dumps its fields before and after the run. Some expected values are written out here, others
// come from calling the analysis and the protocol writer directly in the test process, which has
// its own copies of the program's globals.
class ZF05E2E : public ProgramE2E {
protected:
    std::vector<std::string> lines(const std::string& file) { return platform::SplitLines(ReadFile(file)); }
};

TEST_F(ZF05E2E, GroupsGapFilesAndRun)
{
    usePreparedProgramFolder();
    WriteEurojackpotDrawFiles(home(), TenDraws());
    const std::string folder = home() + "/QX5aus50_2aus12";
    fs::create_directories(folder);
    const std::string list = folder + "/Reihen.qxt", ini = folder + "/Reihen.ini";
    // latest draw 38 01 17 24 50; E holds every other number, so with Z at
    // 0-1 a row needs 4-5 of E
    const std::vector<TippSatz> rows = {
        RowOf({1, 2, 16, 30, 31}, 0, 0, "0000001"),   // Z 1, N 3, E 4: kept
        RowOf({2, 16, 30, 31, 32}, 0, 0, "0000002"),  // Z 0, N 2, E 5: kept
        RowOf({1, 17, 2, 16, 30}, 0, 0, "0000003"),   // Z 2
        RowOf({30, 31, 32, 33, 34}, 0, 0, "0000004"), // N 0
        RowOf({2, 16, 18, 23, 30}, 0, 0, "0000005"),  // N 4
        RowOf({49, 50, 39, 3, 4}, 0, 0, "0000006"),   // Z 1, N 3 (wrapping), E 4: kept
        RowOf({5, 6, 7, 8, 9}, 0, 0, "0000007"),      // N 0
        RowOf({1, 2, 3, 4, 5}, 0, 0, "0000008")};     // Z 1, N 2, E 4: kept
    // The range wraps round, so 1 and 50 of the latest draw are also neighbours of each other and
    // count for both Z and N. In the first row 1 gives Z 1, the numbers 1 2 16 give N 3, and 2 16
    // 30 31 give E 4. The kept rows stay in file order.
    const std::vector<TippSatz> kept = {rows[0], rows[1], rows[5], rows[7]};
    WriteRows(list, rows);
    WriteFile(ini, "[DATEI]\r\nName=" + list + "\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=\r\nBankzahlen=\r\n");
    Result r = start({list}, {});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    // Read after a plain start, so that whatever opening the list changes is already in the
    // baseline.
    const std::string before = ReadFile(ini);

    const std::string script = tmp("script.txt");
    // The first dumps must come before the fields are set, as they show what the form fills in by
    // itself. The limits of E are typed as 4 and 5, while those of Z and N stay as the form brings
    // them, 0-1 and 2-3.
    WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuZusatzfilter(6)",
                                          "dump StatusBar1 " + tmp("opened.txt"),
                                          "dump txtZHG(0) " + tmp("z.txt"),
                                          "dump txtNachbar(0) " + tmp("n.txt"),
                                          "dump txtHNumber(0) " + tmp("e.txt"),
                                          "dump sevFrame5 " + tmp("e_frame.txt"),
                                          "dump sevFrameIntens " + tmp("intens.txt"),
                                          "set txtFavoriten(0) 7 3 7 0 51 12 49",
                                          "dump txtFavoriten(0) " + tmp("p.txt"),
                                          "set txtHNumber(1) 4",
                                          "set txtHNumber(2) 5",
                                          "click cmdButton(2)",
                                          "dump StatusBar1 " + tmp("status.txt"),
                                          "click cmdButton(0)"}));
    r = start({list}, {}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    EXPECT_EQ(lines(tmp("opened.txt")).at(0), "10 / 04.06.2021");
    EXPECT_EQ(ReadFile(tmp("z.txt")), " 38 01 17 24 50 \r\n");
    EXPECT_EQ(ReadFile(tmp("n.txt")), " 01 02 16 18 23 25 37 39 49 50 \r\n");
    // 50 numbers less the five of the latest draw leave the 45 that the frame's caption names.
    std::string empfohlen;
    for (int n = 1; n <= 50; ++n)
        if (n != 1 && n != 17 && n != 24 && n != 38 && n != 50)
            empfohlen += (n < 10 ? "0" : "") + std::to_string(n) + " ";
    EXPECT_EQ(lines(tmp("e.txt")).at(0), empfohlen);
    const std::string eFrame = lines(tmp("e_frame.txt")).at(0);
    EXPECT_EQ(eFrame.rfind("1\t(E) - Aufgrund aller bisherigen Ziehungen im ", 0), 0u) << eFrame;
    EXPECT_NE(eFrame.find(" empfohlene Zahlen(45) - in die Filterung einbeziehen"), std::string::npos) << eFrame;
    EXPECT_EQ(lines(tmp("intens.txt")).at(0), "0\tIntensität 3");
    // 0 and 51 lie outside 1 to 50 and are dropped; the second 7 stays, and the order is as typed.
    EXPECT_EQ(lines(tmp("p.txt")).at(0), "07 03 07 12 49");

    // the five files: the histories as worked out by hand, the rest as the
    // analysis writes them for the program's draw file
    const std::string tendenz = home() + "/Tendenz/";
    std::vector<std::string> shortLines;
    for (int n = 1; n <= 50; ++n)
        shortLines.push_back(TenDrawsShortLine(n));
    EXPECT_EQ(ReadFile(tendenz + "HZhgShort.txt"), platform::JoinCrLf(shortLines));
    const std::string expected = tmp("expected");
    // Has to be set before the direct call, since the settings of the program that ran do not
    // reach this process; with another separator the files could differ from the program's.
    gDezimalTrenner = ",";
    EXPECT_EQ(modNachbarzahlen::TendenzAnalyse(home() + "/DAT/QX5_50_2_12.dat", 3, {}, expected),
              empfohlen.substr(0, empfohlen.size() - 1));
    for (const char* name : {"HZhg.dat", "HZhg.txt", "HZhgShort.txt", "Tendenz.txt", "Empfehlung.txt"})
        EXPECT_EQ(ReadFile(tendenz + name), ReadFile(expected + "/" + name)) << name;
    EXPECT_EQ(lines(tendenz + "Tendenz.txt").at(0), "Letzte Ziehung 10 - 22/2021  <38 01 17 24 50/03;09>");
    EXPECT_EQ(lines(tendenz + "Empfehlung.txt").at(0), "(01)-----+");

    EXPECT_EQ(ReadFile(list), Bytes(kept));
    const std::string expectedIni = tmp("expected.ini");
    // Writing the protocol into a copy of the baseline gives the expected file, so a change
    // elsewhere in the companion file fails the comparison too.
    WriteFile(expectedIni, before);
    gTausenderTrenner = ".";
    modZusatzfilter::WriteFilterProtocol("ZF05", 8, 4, " (Z) 0-1: (N) 2-3: (E) 4-5: Intensität 3", expectedIni);
    EXPECT_EQ(ReadFile(ini), ReadFile(expectedIni));
    EXPECT_EQ(lines(tmp("status.txt")).at(1), "gelöscht: 4");
    EXPECT_EQ(platform::profile::GetString("Favoriten", "CheckStatus", "", mainIni()), "1 0 1 1 2 3 0 1 2 1 4 5");
    // Stored as the field shows them, without 0 and 51, not as typed.
    EXPECT_EQ(platform::profile::GetString("Favoriten", "persönliche", "", mainIni()), "07 03 07 12 49");
}

} // namespace

} // namespace test_ZF05_e2e_cases
