// A new user's first steps through the real program, in a folder that has
// no draws, no macro and no slip type yet.
#include "E2E.h"

#include "app/FrameTexts.h"
#include "platform/TextFile.h"

#include <QDate>

namespace test_FirstSteps_e2e_cases {
namespace {

namespace fs = std::filesystem;
using testenv::ReadFile;
using testenv::WriteFile;

class FirstStepsE2E : public testenv::ProgramE2E {
protected:
    Result run(const std::vector<std::string>& script, const std::vector<std::string>& answers = {})
    {
        WriteFile(tmp("script.txt"), platform::JoinCrLf(script));
        // a restart is asked of the shell, not carried out
        return start({}, answers, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt"), "TIRVO_SHELL_LOG=" + tmp("shell.log")});
    }
    static std::string today() { return QDate::currentDate().toString("dd.MM.yyyy").toStdString(); }
};

// The draws view of a fresh folder: its one empty row takes a pasted result
// page as draw 1; the next row, added from the panel, takes the next page.
TEST_F(FirstStepsE2E, AFreshFolderTakesItsFirstDrawsInTheDrawsView)
{
    usePreparedProgramFolder();
    ASSERT_FALSE(fs::exists(home() + "/QXZQ2.TXT"));
    auto page = [](const std::string& numbers, int factor) {
        std::string p = "Gewinnzahlen Download\\nGezogene Reihenfolge\\n" + numbers +
                        "\\nGewinnklasse Anzahl der Gewinne Quoten\\n1\\tunbesetzt\\tliegt nicht vor.\\n";
        for (int k = 2; k <= 12; ++k)
            p += std::to_string(k) + "\\t" + std::to_string(k * factor) + "\\t" + std::to_string(k) + ",50 EUR\\n";
        return p;
    };
    // the day may turn during the run: the dates are the ones the program saw
    const std::string before = today();
    Result r = run({"key frmMain Escape", "click mnuZiehungen", "key ZQGrid Ctrl+F8",
                    "set txtPaste " + page("5 12 23 34 45 3 7", 10), "key txtPaste Ctrl+V", "click cmdPaste",
                    "dump StatusBar1 " + tmp("eins.txt"), "click cmdButton(0)", "key ZQGrid F8",
                    "set txtPaste " + page("1 2 3 4 6 1 2", 1), "key txtPaste Ctrl+V", "click cmdPaste",
                    "click cmdButton(2)", "dump StatusBar1 " + tmp("zwei.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string text = ReadFile(home() + "/QXZQ2.TXT");
    ASSERT_GT(text.size(), 12u);
    const std::string day = text.substr(2, 10);
    ASSERT_TRUE(day == before || day == today()) << day;

    auto line = [](const std::string& head, int factor) {
        std::string l = head + ";0;0,00";
        for (int k = 2; k <= 12; ++k)
            l += ";" + std::to_string(k * factor) + ";" + std::to_string(k) + ",50";
        return l + ";;\r\n";
    };
    EXPECT_EQ(text, line("1;" + day + ";05;12;23;34;45;03;07", 10) +
                        line("2;" + frame::AddDays(day, 7) + ";01;02;03;04;06;01;02", 1));
    EXPECT_EQ(fs::file_size(home() + "/DAT/QX5_50_2_12.dat"), 2u * 181u);
    EXPECT_EQ(fs::file_size(home() + "/DAT/QX5_50_2_12S.dat"), 2u * 181u);
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("eins.txt"))).at(0), "1 / " + day);
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("zwei.txt"))).at(0), "2 / " + frame::AddDays(day, 7));
}

// The first start's options say what to choose; choosing the slip alone
// is enough: its tip fields come with it and are saved.
TEST_F(FirstStepsE2E, TheFirstStartsOptionsAskForTheSlipAndBringItsTipFields)
{
    usePreparedProgramFolder();
    slipType.clear();
    Result r = run({"dump lblHinweis " + tmp("hinweis.txt"), "set cmbLand Thüringen", "click cmdButton(1)"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(ReadFile(tmp("hinweis.txt")).rfind("Wählen Sie Ihr Spielschein-Land", 0), 0u);
    EXPECT_EQ(platform::profile::GetString("SPIELSCHEIN", "TYP", "", mainIni()), "Thüringen");
    EXPECT_EQ(platform::profile::GetString("SPIELSCHEIN", "Tippanzahl", "", mainIni()), "9");
    EXPECT_EQ(ReadFile(tmp("shell.log")).rfind("start ", 0), 0u) << "the program starts anew with the slip";
}

} // namespace
} // namespace test_FirstSteps_e2e_cases
