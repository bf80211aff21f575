// A new user's first steps through the real program, in a folder that has
// no draws, no macro and no slip type yet.
#include "E2E.h"
#include "TipRows.h"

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
        return start({}, answers,
                     {"TIRVO_TEST_SCRIPT=" + tmp("script.txt"), "TIRVO_SHELL_LOG=" + tmp("shell.log"), "TIRVO_TEST_TODAY=" + std::string(kHeute)});
    }
    // the program's today: the pages of the two draws before it are no news
    static constexpr const char* kHeute = "24.06.2022";
};

// The draws view of a fresh folder: its one empty row takes a pasted result
// page as draw 1; the next row, added from the panel, takes the next page.
TEST_F(FirstStepsE2E, AFreshFolderTakesItsFirstDrawsInTheDrawsView)
{
    usePreparedProgramFolder();
    ASSERT_FALSE(fs::exists(home() + "/QXZQ2.TXT"));
    auto page = [](const std::string& datum, const std::string& numbers, int factor) {
        std::string p = "Ziehung vom " + datum + "\\nGewinnzahlen Download\\nGezogene Reihenfolge\\n" + numbers +
                        "\\nGewinnklasse Anzahl der Gewinne Quoten\\n1\\tunbesetzt\\tliegt nicht vor.\\n";
        for (int k = 2; k <= 12; ++k)
            p += std::to_string(k) + "\\t" + std::to_string(k * factor) + "\\t" + std::to_string(k) + ",50 EUR\\n";
        return p;
    };
    Result r = run({"key frmMain Escape", "click mnuZiehungen", "key ZQGrid Ctrl+F8",
                    "set txtPaste " + page("17.06.2022", "5 12 23 34 45 3 7", 10), "key txtPaste Ctrl+V", "click cmdPaste",
                    "dump StatusBar1 " + tmp("eins.txt"), "click cmdButton(0)", "key ZQGrid F8",
                    "set txtPaste " + page("21.06.2022", "1 2 3 4 6 1 2", 1), "key txtPaste Ctrl+V", "click cmdPaste",
                    "click cmdButton(2)", "dump StatusBar1 " + tmp("zwei.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string text = ReadFile(home() + "/QXZQ2.TXT");
    ASSERT_GT(text.size(), 12u);
    const std::string day = text.substr(2, 10);
    EXPECT_EQ(day, "17.06.2022") << "the page's date, not today's";

    auto line = [](const std::string& head, int factor) {
        std::string l = head + ";0;0,00";
        for (int k = 2; k <= 12; ++k)
            l += ";" + std::to_string(k * factor) + ";" + std::to_string(k) + ",50";
        return l + ";;\r\n";
    };
    EXPECT_EQ(text, line("1;" + day + ";05;12;23;34;45;03;07", 10) +
                        line("2;21.06.2022;01;02;03;04;06;01;02", 1));
    EXPECT_EQ(fs::file_size(home() + "/DAT/QX5_50_2_12.dat"), 2u * 181u);
    EXPECT_EQ(fs::file_size(home() + "/DAT/QX5_50_2_12S.dat"), 2u * 181u);
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("eins.txt"))).at(0), "1 / " + day);
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("zwei.txt"))).at(0), "2 / 21.06.2022");
}

// The first draw typed key by key as a new user does: the date cell of the
// empty history's row reached by a click, Left or Shift+Tab, the date typed
// over today's, then the numbers; the next row the same way, its date two
// draw days on: each date is taken as a date set at once, the second after
// the one question about the draw day it skips.
TEST_F(FirstStepsE2E, ADateTypedKeyByKeyIntoTheNewRowIsTaken)
{
    usePreparedProgramFolder();
    const std::pair<const char*, const char*> wege[] = {
        {"cell ZQGrid 1 2", "cell ZQGrid 2 2"}, {"key ZQGrid Left", "key ZQGrid Left"}, {"key ZQGrid Shift+Tab", "key ZQGrid Shift+Tab"}};
    for (const auto& [weg, weg2] : wege) {
        SCOPED_TRACE(weg);
        fs::remove(home() + "/QXZQ2.TXT");
        fs::remove(home() + "/DAT/QX5_50_2_12.dat");
        fs::remove(home() + "/DAT/QX5_50_2_12S.dat");
        std::vector<std::string> schritte = {"key frmMain Escape", "click mnuZiehungen", weg, "typekeys ZQGrid 17.06.2022",
                                             "key ZQGrid Tab", "dump ZQGrid " + tmp("grid.txt")};
        for (const char* zahl : {"05", "12", "23", "34", "45", "03", "07"})
            schritte.push_back(std::string("typekeys ZQGrid ") + zahl);
        for (const std::string s : {"click cmdButton(0)", weg2, "typekeys ZQGrid 24.06.2022", "key ZQGrid Tab"})
            schritte.push_back(s);
        for (const char* zahl : {"01", "02", "03", "04", "06", "01", "02"})
            schritte.push_back(std::string("typekeys ZQGrid ") + zahl);
        schritte.push_back("click cmdButton(2)");
        const Result r = run(schritte, {"msgbox Yes"});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(testenv::Occurrences(r.log, "msgbox\t"), 1u) << r.log;
        EXPECT_NE(r.log.find("21.06.2022"), std::string::npos) << "the skipped draw day: " << r.log;
        EXPECT_EQ(r.log.find("keine g\xC3\xBCltige Zahl"), std::string::npos) << r.log;
        const auto grid = platform::SplitLines(ReadFile(tmp("grid.txt")));
        ASSERT_GE(grid.size(), 2u);
        EXPECT_EQ(grid[1].substr(0, 13), "1\t17.06.2022\t") << grid[1];
        const auto text = platform::SplitLines(ReadFile(home() + "/QXZQ2.TXT"));
        ASSERT_EQ(text.size(), 2u);
        EXPECT_EQ(text[0].substr(0, 42), "1;17.06.2022;05;12;23;34;45;03;07;0;0,00;0");
        EXPECT_EQ(text[1].substr(0, 42), "2;24.06.2022;01;02;03;04;06;01;02;0;0,00;0");
    }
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

// A first start does its work in the order it tells of it: the big files,
// then the slip, then the filter values for that slip's number field, made
// once; no notice of a changed layout comes after they are done.
TEST_F(FirstStepsE2E, TheFirstStartsNoticesComeInTheOrderOfTheWork)
{
    slipType.clear();
    Result r = run({"set cmbLand Thüringen", "click cmdButton(1)"}, firstStartAnswers);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    std::vector<std::string> log;
    for (const auto& l : platform::SplitLines(r.log))
        if (l.rfind("msgbox\t", 0) == 0)
            log.push_back(l);
    ASSERT_EQ(log.size(), 1u) << r.log;
    EXPECT_NE(log[0].find("Die benötigten Dateien werden jetzt erzeugt."), std::string::npos) << log[0];
    EXPECT_EQ(r.log.find("Bitte haben Sie etwas Geduld"), std::string::npos) << r.log;

    const auto start = startLog();
    auto at = [&](const std::string& text) {
        for (size_t i = 0; i < start.size(); ++i)
            if (start[i].find(text) != std::string::npos)
                return static_cast<long>(i);
        return -1L;
    };
    ASSERT_GE(at("zeige Optionen-Dialog"), 0);
    EXPECT_GT(at("erzeuge Filterflag-Datei"), at("zeige Optionen-Dialog")) << "the filter values wait for the slip";
    EXPECT_EQ(fs::file_size(home() + "/DAT/FILTER.DAT"), 2118761u * 30u);
}

// The first steps end with rows a slip can carry: "Neu" and the number
// choice write rows without Euro numbers and slip numbers; the Euro-number
// editor and the slip-number editor give them theirs, and the slip preview
// shows both.
TEST_F(FirstStepsE2E, TheFirstStepsEndWithRowsASlipCanCarry)
{
    usePreparedProgramFolder();
    testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=4\r\n");
    const std::string list = tipFolder() + "/Erste.qxt";
    std::vector<std::string> script = {"key frmMain Escape", "click mnuNeu"};
    for (int n : {3, 11, 19, 28, 36, 44})
        script.push_back("click btnZahl(" + std::to_string(n) + ")");
    for (const char* l : {"click cmdButton(4)", "click cmdButton(0)"})
        script.push_back(l);
    script.push_back("click mnuSpielschein");
    script.push_back("dump picSchein " + tmp("ohne.txt"));
    script.push_back("click cmdButton(0)");
    // Bearbeiten: the Euro-number editor, two numbers for every row
    for (const char* l : {"click mnuEdit(7)", "click chkSTAR(2)", "click chkSTAR(6)", "click cmdButton(1)",
                          "click cmdButton(0)"})
        script.push_back(l);
    // ... and the slip-number editor: numbers by chance, saved
    for (const char* l : {"click mnuEdit(10)", "click cmdButton(3)", "click cmdButton(1)", "click cmdButton(0)"})
        script.push_back(l);
    script.push_back("click mnuSpielschein");
    script.push_back("dump picSchein " + tmp("mit.txt"));
    script.push_back("click cmdButton(0)");
    Result r = run(script, {"open " + list});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    const auto rows = testenv::ReadRows(list);
    ASSERT_EQ(rows.size(), 6u);
    for (const auto& t : rows) {
        EXPECT_EQ(t.Eurozahlen[0], 3);
        EXPECT_EQ(t.Eurozahlen[1], 7);
    }
    auto nummer = [](const TippSatz& t) {
        const std::string n = t.ScheinNrText();
        return n.substr(0, n.find_last_not_of(' ') + 1);
    };
    const std::string erste = nummer(rows[0]);
    EXPECT_EQ(nummer(rows[3]), erste) << "one number a slip of four rows";
    EXPECT_NE(nummer(rows[4]), erste);
    EXPECT_GT(std::stol(erste), 0) << erste;

    // before: the rows' numbers, no Euro number, no slip number; after:
    // both, as the slip will be marked
    // a tip field's line without its place: "03 11 19 28 36 / 03 07"
    auto feld = [](const std::string& l) { return l.substr(std::min(l.size(), l.find("): ") + 3)); };
    const auto ohne = platform::SplitLines(ReadFile(tmp("ohne.txt")));
    ASSERT_GE(ohne.size(), 2u) << ReadFile(tmp("ohne.txt"));
    EXPECT_EQ(ohne[0].rfind("1/", 0), 0u) << ohne[0];
    EXPECT_EQ(feld(ohne[1]), "03 11 19 28 36 /");
    const auto mit = platform::SplitLines(ReadFile(tmp("mit.txt")));
    ASSERT_GE(mit.size(), 5u) << ReadFile(tmp("mit.txt"));
    EXPECT_EQ(mit[0].rfind(erste + "  1/", 0), 0u) << mit[0];
    EXPECT_EQ(feld(mit[1]), "03 11 19 28 36 / 03 07");
    EXPECT_EQ(feld(mit[4]), "03 11 28 36 44 / 03 07");
}

} // namespace
} // namespace test_FirstSteps_e2e_cases
