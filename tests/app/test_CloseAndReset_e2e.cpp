// The real program on a list of twelve rows: RESET after later work asks
// before it undoes that work, and Datei -> "Schließen" leaves no list open.
#include "CompanionCounts.h"
#include "ListE2E.h"
#include "ListRows.h"
#include "TestEnv.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_CloseAndReset_e2e_cases {
namespace {

class CloseAndResetE2E : public ListE2E {
protected:
    void SetUp() override
    {
        ListE2E::SetUp();
        WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTippanzahl=2\r\n[MAINWINDOW]\r\nDontAscShorten=1\r\n");
        for (int i = 0; i < 12; ++i)
            rows.push_back(RowOfId(1 + i * 1000, 0, 0, "0000001"));
        WriteRows(list, rows);
    }
    // every row unmarked but the first kept: "Tippliste kürzen" leaves eleven
    const std::vector<std::string> shorten = {"header Grid1 4", "cell Grid1 1 4", "click cmdShorten"};

    std::vector<TippSatz> rows;
};

// Shortening, then the slip-number editor's numbers by chance and
// "Speichern", then RESET: the question names the slip numbers that would be
// lost; "Nein" keeps the list as the editor saved it and RESET offered, "Ja"
// brings back every row of before the shortening.
TEST_F(CloseAndResetE2E, ResetAfterSavedSlipNumbersAsksAndNoKeepsTheList)
{
    std::vector<std::string> steps = shorten;
    for (const std::string& s : std::vector<std::string>{
             "copy " + list + " " + tmp("kurz.qxt"), "key frmMain Escape", "click mnuEdit(10)", "click cmdButton(3)",
          "click cmdButton(1)", "click cmdButton(0)", "copy " + list + " " + tmp("nummern.qxt"),
          "copy " + ini + " " + tmp("nummern.ini"), "click cmdShorten", "dump cmdShorten " + tmp("nach-nein.txt"),
          "copy " + list + " " + tmp("nach-nein.qxt"), "copy " + ini + " " + tmp("nach-nein.ini"), "click cmdShorten",
          "dump cmdShorten " + tmp("nach-ja.txt")})
        steps.push_back(s);
    Result r = start({list}, {"msgbox No", "msgbox Yes"}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    ASSERT_EQ(ReadRows(tmp("kurz.qxt")).size(), 11u) << "shortened";
    const auto numbered = ReadRows(tmp("nummern.qxt"));
    ASSERT_EQ(numbered.size(), 11u);
    EXPECT_NE(numbered[0].ScheinNrText(), ReadRows(tmp("kurz.qxt"))[0].ScheinNrText()) << "the editor saved";
    const auto asked = boxes(r.log, "RESET");
    ASSERT_EQ(asked.size(), 2u) << r.log;
    EXPECT_NE(asked[0].find("Spielscheinnummern"), std::string::npos) << asked[0];
    EXPECT_EQ(asked[0].find("Tippreihen, die danach hinzukamen"), std::string::npos) << asked[0];
    EXPECT_EQ(asked[0].find("ersetzt"), std::string::npos) << "the editor's own save is no other file: " << asked[0];
    EXPECT_EQ(ReadFile(tmp("nach-nein.txt")), "RESET\r\n") << "RESET stays offered";
    EXPECT_TRUE(ReadFile(tmp("nach-nein.qxt")) == ReadFile(tmp("nummern.qxt"))) << "\"Nein\" keeps the list";
    EXPECT_EQ(ReadFile(tmp("nach-nein.ini")), ReadFile(tmp("nummern.ini")));
    EXPECT_EQ(ReadFile(tmp("nach-ja.txt")), "Tippliste kürzen\r\n");
    EXPECT_TRUE(Ids(ReadRows(list)) == Ids(rows)) << "\"Ja\" brings back every row";
    EXPECT_EQ(ReadRows(list)[0].ScheinNrText(), "0000001");
}

// RESET right after the shortening, and after a view that changes nothing,
// asks nothing; rows added since are named by their count, also by the
// additional-filter menu's RESET.
TEST_F(CloseAndResetE2E, ResetAsksOnlyForWorkDoneSinceTheShortening)
{
    std::vector<std::string> steps = shorten;
    steps.insert(steps.end(), {"click Coolbar1/btnShowLogfile", "click Coolbar1/btnShowTipps", "click cmdShorten"});
    Result r = start({list}, {}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(boxes(r.log, "RESET").empty()) << r.log;
    EXPECT_TRUE(Ids(ReadRows(list)) == Ids(rows));

    // rows appended behind the program's back between shortening and the
    // additional-filter menu's RESET
    steps = shorten;
    steps.insert(steps.end(), {"copy " + tmp("mehr.qxt") + " " + list, "key frmMain Escape",
                               "click mnuZusatzfilter(0)", "dump cmdShorten " + tmp("nach-nein.txt")});
    std::vector<TippSatz> more;
    for (int i = 0; i < 14; ++i)
        more.push_back(RowOfId(5 + i * 1000, 0, 0, "0000002"));
    WriteRows(tmp("mehr.qxt"), more);
    r = start({list}, {"msgbox No"}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const auto asked = boxes(r.log, "RESET");
    ASSERT_EQ(asked.size(), 1u) << r.log;
    EXPECT_NE(asked[0].find("3 Tippreihen, die danach hinzukamen"), std::string::npos) << asked[0];
    EXPECT_TRUE(ReadFile(list) == ReadFile(tmp("mehr.qxt")));
    EXPECT_EQ(ReadFile(tmp("nach-nein.txt")), "RESET\r\n");
}

// A change cut off after it wrote its companion, its journal damaged: "Ja"
// to let the journal go applies nothing of it, leaves a companion that
// counts the rows kept, and the shortening's backup pair stays past the
// program's end, so RESET at the next start puts list and companion back.
TEST_F(CloseAndResetE2E, DiscardingADamagedJournalKeepsTheBackupForAReset)
{
    const std::string jrn = list + ".~jrn";
    WriteFile(tmp("geschnitten.jrn"), "ERSATZ\r\nFORMAT=4\r\nGERAET=1\r\nINODE=2\r\n");
    WriteFile(tmp("lauf.ini"), "[DATEI]\r\nName=" + list + "\r\n[ZUSATZFILTER]\r\nZF01=1\r\n");
    std::vector<std::string> steps = {"copy " + ini + " " + tmp("vor.ini")};
    steps.insert(steps.end(), shorten.begin(), shorten.end());
    steps.insert(steps.end(), {"copy " + list + " " + tmp("kurz.qxt"), "copy " + tmp("lauf.ini") + " " + ini,
                               "copy " + tmp("geschnitten.jrn") + " " + jrn});
    Result r = start({list}, {}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    ASSERT_TRUE(fs::exists(list + ".~bak")) << "a journal keeps the pair";

    r = start({list}, {"msgbox Yes"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    std::vector<std::string> asked;
    for (const std::string& l : platform::SplitLines(r.log))
        if (l.rfind("msgbox\t", 0) == 0)
            asked.push_back(l);
    ASSERT_EQ(asked.size(), 1u) << r.log;
    EXPECT_NE(asked[0].find(jrn), std::string::npos) << asked[0];
    EXPECT_NE(asked[0].find("Die Sicherungskopie " + list + ".~bak bleibt für RESET erhalten"), std::string::npos)
        << asked[0];
    EXPECT_FALSE(fs::exists(jrn));
    EXPECT_TRUE(ReadFile(list) == ReadFile(tmp("kurz.qxt"))) << "nothing of it applied";
    EXPECT_NE(ReadFile(ini).find("ZF01=1"), std::string::npos) << ReadFile(ini);
    EXPECT_EQ(CompanionNumber("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", ini),
              std::to_string(ReadRows(list).size())) << "the companion counts the rows kept";
    EXPECT_TRUE(fs::exists(list + ".~bak") && fs::exists(list + ".~in0")) << "kept past the end";

    r = start({list}, {}, {script({"key frmMain Escape", "click mnuZusatzfilter(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(Ids(ReadRows(list)) == Ids(rows)) << "every row of before the shortening";
    EXPECT_EQ(ReadFile(ini), ReadFile(tmp("vor.ini")));
    EXPECT_FALSE(fs::exists(list + ".~bak"));
}

// "Mehrfachreihen Löschen" (one of each kept) and a sort on a list with
// repeated rows: each backs up like any change that takes rows, and the
// menu's RESET brings back every row of before, byte for byte, with its
// companion.
TEST_F(CloseAndResetE2E, ResetBringsBackTheRepeatedRowsAChangeTook)
{
    const struct {
        const char* what;
        std::vector<std::string> steps, answers;
    } cases[] = {
        {"Mehrfachreihen Löschen", {"key frmMain Escape", "click mnuEdit(6)"}, {"msgbox Yes"}},
        {"sorting", {"cell Grid1 1 5 right", "click mnuMainGridKontext(1)", "key frmMain Escape"},
         {"msgbox OK", "msgbox OK"}},
    };
    std::vector<TippSatz> repeated = rows;
    repeated.insert(repeated.begin() + 4, rows[9]);
    repeated.push_back(rows[2]);
    repeated.push_back(rows[2]);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(ini);
        WriteRows(list, repeated);
        const std::string before = ReadFile(list);
        std::vector<std::string> steps = {"copy " + ini + " " + tmp("vor.ini")};
        steps.insert(steps.end(), c.steps.begin(), c.steps.end());
        // each case shows the menus once (Escape)
        steps.insert(steps.end(), {"copy " + list + " " + tmp("ohne.qxt"), "click mnuZusatzfilter(0)"});
        Result r = start({list}, c.answers, {script(steps)});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        auto kept = Ids(ReadRows(tmp("ohne.qxt"))), each = Ids(rows);
        std::sort(kept.begin(), kept.end());
        std::sort(each.begin(), each.end());
        EXPECT_TRUE(kept == each) << "one of each kept";
        EXPECT_TRUE(boxes(r.log, "RESET-Fehler").empty()) << r.log;
        EXPECT_TRUE(ReadFile(list) == before) << "RESET: the rows of before, byte for byte";
        EXPECT_EQ(ReadFile(ini), ReadFile(tmp("vor.ini")));
        EXPECT_FALSE(fs::exists(list + ".~bak") || fs::exists(list + ".~bel"));
    }
}

// Datei -> "Schließen" after a shortening: caption, grid, count list and
// RESET go, the status bar no longer counts the rows, "Tipps" and "Makro"
// say that no list is open, and the list and its companion stay as they are.
TEST_F(CloseAndResetE2E, ClosingTheListLeavesNoListOpen)
{
    std::vector<std::string> steps = shorten;
    steps.insert(steps.end(), {"copy " + list + " " + tmp("kurz.qxt"), "copy " + ini + " " + tmp("kurz.ini"),
                               // in a text box Ctrl+C copies and closes nothing
                               "click Coolbar1/btnShowLogfile", "key txtLog Ctrl+A", "key txtLog Ctrl+C",
                               "dump frmMain " + tmp("titel-kopiert.txt"), "key frmMain Escape",
                               "click Coolbar1/btnShowTipps", "click mnuClose", "dump frmMain " + tmp("titel.txt"),
                               "dump StatusBar1 " + tmp("status.txt"), "visible Grid1 " + tmp("grid.txt"),
                               "visible lstTippwahl " + tmp("zaehlliste.txt"),
                               "visible cmdShorten " + tmp("reset.txt"), "click Coolbar1/btnShowTipps",
                               "visible Grid1 " + tmp("grid-tipps.txt"), "click Coolbar1/btnMakro",
                               "dump StatusBar1 " + tmp("status-makro.txt")});
    Result r = start({list}, {"msgbox OK"}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    EXPECT_NE(ReadFile(tmp("titel-kopiert.txt")).find("Reihen"), std::string::npos)
        << ReadFile(tmp("titel-kopiert.txt"));
    EXPECT_EQ(ReadFile(tmp("titel.txt")).find("Reihen"), std::string::npos) << ReadFile(tmp("titel.txt"));
    for (const char* hidden : {"grid.txt", "zaehlliste.txt", "reset.txt", "grid-tipps.txt"})
        EXPECT_EQ(ReadFile(tmp(hidden)), "0\r\n") << hidden;
    const auto status = lines(tmp("status.txt"));
    ASSERT_GE(status.size(), 4u);
    EXPECT_EQ(status[1].find("Reihen"), std::string::npos) << status[1];
    EXPECT_EQ(status[3], "");
    EXPECT_EQ(boxes(r.log, "Eingabefehler"),
              std::vector<std::string>{"msgbox\tEingabefehler\tBitte öffnen Sie zuerst eine Tippliste."})
        << r.log;
    const auto makro = lines(tmp("status-makro.txt"));
    ASSERT_GE(makro.size(), 4u);
    EXPECT_EQ(makro[3], "Fehler: Es ist keine Tippliste geladen");
    EXPECT_TRUE(ReadFile(list) == ReadFile(tmp("kurz.qxt")));
    EXPECT_EQ(ReadFile(ini), ReadFile(tmp("kurz.ini")));
}

} // namespace
} // namespace test_CloseAndReset_e2e_cases
