// The number choice window's suggestions through the real executable: the
// numbers of the newest draw, then ordered by the stored frequency ranking;
// the forecast's work files beside files of the user's.
#include "E2E.h"
#include "MadeUpDraws.h"
#include "RealDraws.h"
#include "TipRows.h"
#include "platform/TextFile.h"
#include "systems/modNormalverteilung.h"

#include <filesystem>
#include <map>

namespace test_Vorschlag_e2e_cases {
namespace {

class VorschlagE2E : public testenv::ProgramE2E {
protected:
    void SetUp() override
    {
        ProgramE2E::SetUp();
        usePreparedProgramFolder();
        testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=2\r\n");
        testenv::WriteEurojackpotDrawFiles(
            home(), testenv::WithEuroNumbers({testenv::DrawOf({1, 2, 3, 4, 5}, "25.03.2022", "12/2022 "),
                                              testenv::DrawOf({6, 7, 8, 9, 10}, "29.03.2022", "13/2022 "),
                                              testenv::DrawOf({1, 6, 11, 12, 13}, "01.04.2022", "13/2022 ")}));
    }
    size_t lineCount(const std::string& path) { return platform::SplitLines(testenv::ReadFile(path)).size(); }
    // the script step that keeps the forecast's file `name` as it is during the run
    // (the copy under a name of the test's: one of the program's hidden names
    // would be the program's work list wherever it lies, swept at the end)
    std::string keep(const std::string& name) { return "copy " + home() + "/" + name + " " + kept(name); }
    std::string kept(const std::string& name) { return tmp("Kopie" + name); }
    // the program's hidden files in its folder after its end, but `planted`
    std::vector<std::string> hiddenLeft(const std::map<std::string, std::string>& planted = {})
    {
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(home())) {
            const std::string name = e.path().filename().string();
            if (name.rfind(".TIRVO-", 0) == 0 && !planted.count(name))
                left.push_back(name);
        }
        return left;
    }
};

TEST_F(VorschlagE2E, NumbersOfTheNewestDrawOrderedByFrequency)
{
    const std::string folder = tipFolder();
    std::filesystem::create_directories(folder);
    const std::string list = folder + "/Woche.qxt";
    testenv::WriteRows(list, {testenv::Row({1, 2, 3, 4, 5}, 1, 2, "1000001")});
    const std::string script = tmp("script.txt");
    testenv::WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuEdit(1)", "click cmdButton(7)",
                                                   "dump txtAuswahl(0) " + tmp("drawn.txt"), "click cmdButton(2)/5",
                                                   "dump txtAuswahl(0) " + tmp("sorted.txt"), keep(".TIRVO-aktuell.qx$"),
                                                   keep(".TIRVO-vorhersage.qx$"), "click cmdButton(0)"}));
    Result r = start({list}, {"msgbox No"}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    EXPECT_EQ(platform::SplitLines(testenv::ReadFile(tmp("drawn.txt"))), std::vector<std::string>{"01 06 11 12 13"});
    EXPECT_EQ(platform::SplitLines(testenv::ReadFile(tmp("sorted.txt"))), std::vector<std::string>{"06 01 13 12 11"});
    std::string absence;
    for (int n = 50; n >= 14; --n)
        absence += std::to_string(n) + ";";
    EXPECT_EQ(platform::profile::GetString("AUSBLEIBER_RANKING", "EuroJackpot", "", mainIni()),
              absence + "05;04;03;02;10;09;08;07;13;12;11;06;01");
    EXPECT_EQ(platform::profile::GetString("ZIEHUNGSHÄUFIGKEIT_RANKING", "EuroJackpot", "", mainIni()),
              "06;01;13;12;11;10;09;08;07;05;04;03;02");
    EXPECT_EQ(lineCount(kept(".TIRVO-aktuell.qx$")), 150u);
    EXPECT_EQ(lineCount(kept(".TIRVO-vorhersage.qx$")), 155u);
    // the program's scratch goes when it ends
    EXPECT_EQ(hiddenLeft(), std::vector<std::string>{});
    EXPECT_NE(r.log.find("Ziehungshaüfigkeit einstellen"), std::string::npos) << r.log;
}

// Files of the user's at the forecast's old visible names and at one of its
// own hidden names: two runs of "Vorschlagen" keep each byte for byte, and
// the proposal is still the one of the result file the run made, which is
// the only one of its kind in the folder; the program's own go at its end.
TEST_F(VorschlagE2E, TheForecastLeavesTheUsersFilesAtItsNames)
{
    const std::map<std::string, std::string> planted = {
        {"aktuell.txt", "meine Notizen\r\n"},
        {"vorhersage.txt", "Vorhersage fuer Freitag: 07 12 19 33 45\r\n"},
        {"VorhersageErgebnis.txt", "0000099 07\r\n"},
        {"VORHERSAGEERGEBNIS.TXT", "Grossbuchstaben\r\n"},
        {".TIRVO-aktuell.qx$", "eine Datei mit dem Namen des Programms\r\n"},
    };
    for (const auto& [name, bytes] : planted)
        testenv::WriteFile(home() + "/" + name, bytes);
    std::filesystem::create_directories(tipFolder());
    const std::string list = tipFolder() + "/Woche.qxt";
    testenv::WriteRows(list, {testenv::Row({1, 2, 3, 4, 5}, 1, 2, "1000001")});

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::string proposal = tmp("proposal" + std::to_string(run) + ".txt");
        const std::string script = tmp("script.txt");
        // a name other than these fails its copy step
        testenv::WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuEdit(1)", "click cmdButton(6)",
                                                       "dump txtAuswahl(0) " + proposal, keep(".TIRVO-aktuell-2.qx$"),
                                                       keep(".TIRVO-vorhersage.qx$"),
                                                       keep(".TIRVO-VorhersageErgebnis.qx$"), "click cmdButton(0)"}));
        Result r = start({list}, {}, {"TIRVO_TEST_SCRIPT=" + script});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(r.log.find("Funktionsabbruch"), std::string::npos) << r.log;

        for (const auto& [name, bytes] : planted)
            EXPECT_EQ(testenv::ReadFile(home() + "/" + name), bytes) << name;

        EXPECT_EQ(hiddenLeft(planted), std::vector<std::string>{});
        EXPECT_EQ(lineCount(kept(".TIRVO-aktuell-2.qx$")), 150u);
        EXPECT_EQ(lineCount(kept(".TIRVO-vorhersage.qx$")), 155u);

        const auto zahlen = modNormalverteilung::VorschlagZahlen(kept(".TIRVO-VorhersageErgebnis.qx$"));
        ASSERT_TRUE(zahlen);
        std::string want;
        for (int z : *zahlen)
            want += (want.empty() ? "" : " ") + std::string(z < 10 ? "0" : "") + std::to_string(z);
        std::string got = testenv::ReadFile(proposal);
        while (!got.empty() && (got.back() == '\n' || got.back() == '\r'))
            got.pop_back();
        EXPECT_EQ(got, want);
    }
}

} // namespace

} // namespace test_Vorschlag_e2e_cases
