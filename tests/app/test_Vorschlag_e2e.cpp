// The number choice window's suggestions through the real executable: the
// numbers of the newest draw, then ordered by the stored frequency ranking.
#include "E2E.h"
#include "MadeUpDraws.h"
#include "RealDraws.h"
#include "TipRows.h"
#include "platform/TextFile.h"

#include <filesystem>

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
    size_t lineCount(const std::string& name) { return platform::SplitLines(testenv::ReadFile(home() + "/" + name)).size(); }
};

TEST_F(VorschlagE2E, NumbersOfTheNewestDrawOrderedByFrequency)
{
    const std::string folder = tipFolder();
    std::filesystem::create_directories(folder);
    const std::string list = folder + "/Woche.qxt";
    testenv::WriteRows(list, {testenv::Row({1, 2, 3, 4, 5}, 1, 2, "1000001")});
    const std::string script = tmp("script.txt");
    testenv::WriteFile(script, platform::JoinCrLf({"click mnuEdit(1)", "click cmdButton(7)",
                                                   "dump txtAuswahl(0) " + tmp("drawn.txt"), "click cmdButton(2)/5",
                                                   "dump txtAuswahl(0) " + tmp("sorted.txt"), "click cmdButton(0)"}));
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
    EXPECT_EQ(lineCount("aktuell.txt"), 150u);
    EXPECT_EQ(lineCount("vorhersage.txt"), 155u);
    EXPECT_NE(r.log.find("Ziehungshaüfigkeit einstellen"), std::string::npos) << r.log;
}

} // namespace

} // namespace test_Vorschlag_e2e_cases
