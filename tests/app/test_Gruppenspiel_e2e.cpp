// Group play on the real executable: opened from the tool bar's edit
// drop-down, groups imported with F8 and Ctrl+V and typed into the table,
// the rows generated and saved under a name; the list and its companion file
// are checked byte for byte, and the main window shows the list afterwards.
#include "E2E.h"
#include "TipRows.h"

#include "core/Globals.h"
#include "core/modGetID.h"
#include "platform/TextFile.h"
#include "tiplist/modDateiOperationen.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_Gruppenspiel_e2e_cases {
namespace {

class GruppenspielE2E : public ProgramE2E {
protected:
    void SetUp() override
    {
        ProgramE2E::SetUp();
        usePreparedProgramFolder();
        WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=1\r\n");
        folder = home() + "/Bayern/QX5aus50_2aus12/";
        fs::create_directories(folder);
    }
    std::string folder;
};

TEST_F(GruppenspielE2E, ImportTypeGenerateSaveAndClose)
{
    // an open list that the window closes and that stays as it was
    const std::string open = folder + "Offen.qxt";
    WriteRows(open, {Row({1, 2, 3, 4, 5}, 1, 2, "1000001")});
    const std::string openBytes = ReadFile(open);
    const std::string saved = folder + "Gruppen.qxt";
    const std::string script = tmp("script.txt");
    WriteFile(script,
              platform::JoinCrLf({
                  "click Coolbar1/btnEdit:Gruppenspiel",
                  "key Grid1 F8",
                  "set txtImport G01 3 9 14 22 27 31 40 48 <05>\\nkein Gruppentext\\nG02 50 49 <00>",
                  "key txtImport Ctrl+V",
                  "key txtImport Ctrl",
                  "type Grid1 3 6 1 2",
                  "type Grid1 3 3 0",
                  "type Grid1 3 4 0",
                  "dump Grid1 " + tmp("groups.txt"),
                  "click cmdButton(4)",
                  "dump StatusBar1 " + tmp("status.txt"),
                  "dump Grid1 " + tmp("after.txt"),
                  "click cmdButton(3)",
                  "click cmdButton(0)",
                  "dump Grid1 " + tmp("main.txt"),
              }));
    Result r = start({open}, {"cancel", "msgbox OK", "save " + saved}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    const auto groups = platform::SplitLines(ReadFile(tmp("groups.txt")));
    // the rows the table shows (the new empty G04 may lie below them)
    ASSERT_GE(groups.size(), 4u) << ReadFile(tmp("groups.txt"));
    EXPECT_EQ(groups[1], "\tG01\t0\t5\t\t3 9 14 22 27 31 40 48");
    EXPECT_EQ(groups[2], "\tG02\t0\t0\t\t50 49");
    EXPECT_EQ(groups[3], "\tG03\t0\t0\t\t1 2");
    // the run rewrote the numbers and removed the empty group
    const auto after = platform::SplitLines(ReadFile(tmp("after.txt")));
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[1], "\tG01\t0\t5\t\t03 09 14 22 27 31 40 48");
    EXPECT_EQ(after[2], "\tG02\t0\t0\t\t");
    const auto status = platform::SplitLines(ReadFile(tmp("status.txt")));
    ASSERT_GE(status.size(), 4u);
    EXPECT_EQ(status[2], "56/56");
    EXPECT_EQ(status[3], "FERTIG 56 Tippreihen erzeugt");
    EXPECT_NE(r.log.find("msgbox\tGruppenspiel erzeugen\tAus den Gruppen wurden 56 Tippreihen erstellt.\\nDauer: "),
              std::string::npos)
        << r.log;
    EXPECT_NE(r.log.find("open\tGruppen-Einstellungen laden..."), std::string::npos);
    EXPECT_NE(r.log.find("save\tSpeichern unter...\t" + folder), std::string::npos) << r.log;

    // the saved list byte for byte: every row of the eight numbers in
    // ascending IdNr, flags 0 and slip number "0" (given one when the list
    // is opened)
    const int z[8] = {3, 9, 14, 22, 27, 31, 40, 48};
    std::vector<TippSatz> want;
    for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b)
            for (int c = b + 1; c < 8; ++c)
                for (int d = c + 1; d < 8; ++d)
                    for (int e = d + 1; e < 8; ++e)
                        want.push_back(Row({z[a], z[b], z[c], z[d], z[e]}, 0, 0, "0"));
    ASSERT_EQ(want.size(), 56u);
    EXPECT_EQ(ReadFile(saved), std::string(reinterpret_cast<const char*>(want.data()), want.size() * 24));
    EXPECT_FALSE(fs::exists(folder + ".TIRVO-Gruppenspiel.qx$"));
    EXPECT_EQ(ReadFile(open), openBytes);
    // the main window shows the saved list (as many rows as fit)
    const auto main = platform::SplitLines(ReadFile(tmp("main.txt")));
    EXPECT_GT(main.size(), 10u) << ReadFile(tmp("main.txt"));

    // the companion file as the save writes it for this list
    const std::string ini = folder + "Gruppen.ini";
    const std::string companion = ReadFile(ini);
    fs::rename(ini, tmp("written.ini"));
    gTausenderTrenner = ".";
    gVersion = TIRVO_VERSION_TEXT;
    ASSERT_TRUE(modDateiOperationen::WriteTipplisteIni(ini, "unbekannt", ""));
    EXPECT_EQ(companion, ReadFile(ini));
}

// The name typed in the save dialog with or without ".qxt" in any case: the
// list holds the generated rows, its companion file lies beside it, and
// nothing is deleted when the program ends.
TEST_F(GruppenspielE2E, TypedNamesKeepTheListThroughTheProgramsEnd)
{
    struct Case {
        std::string typed, list;
    };
    for (const Case& c : {Case{"Meine", "Meine.qxt"}, Case{"Meine.QXT", "Meine.QXT"}}) {
        SCOPED_TRACE(c.typed);
        for (const auto& e : fs::directory_iterator(folder))
            fs::remove(e.path());
        const std::string script = tmp("script.txt");
        WriteFile(script, platform::JoinCrLf({
                              "click Coolbar1/btnEdit:Gruppenspiel",
                              "type Grid1 1 6 1 2 3 4 5 6",
                              "type Grid1 1 4 5",
                              "click cmdButton(4)",
                              "click cmdButton(3)",
                              "click cmdButton(0)",
                          }));
        Result r = start({}, {"cancel", "msgbox OK", "save " + folder + c.typed}, {"TIRVO_TEST_SCRIPT=" + script});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(r.log.find("konnte nicht"), std::string::npos) << r.log;
        const auto rows = ReadRows(folder + c.list);
        ASSERT_EQ(rows.size(), 6u);
        for (const TippSatz& t : rows)
            EXPECT_EQ(t.IdNr, modGetID::IdNr5(t.Zahlen));
        EXPECT_TRUE(fs::exists(folder + "Meine.ini"));
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        std::vector<std::string> want = {"Meine.ini", c.list};
        std::sort(want.begin(), want.end());
        EXPECT_EQ(names, want) << r.log;
    }
}

// A typed name that is an existing list in any case asks before it touches
// that list: a copy leaves the list and its companion file byte for byte; the
// window's own work name is refused, and closing then drops the work list.
TEST_F(GruppenspielE2E, TypedNameOfAnExistingListOrTheWorkList)
{
    const std::vector<std::string> generate = {
        "click Coolbar1/btnEdit:Gruppenspiel", "type Grid1 1 6 1 2 3 4 5 6", "type Grid1 1 4 5",
        "click cmdButton(4)", "click cmdButton(3)", "click cmdButton(0)"};
    const std::string rows = std::string(48, '\x01');
    const std::string ini = "[VERWENDET]\r\nFILTER=1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n";
    for (const std::string typed : {"Meine", "Meine.qxt", "Meine.QXT", "meine.Qxt"}) {
        SCOPED_TRACE(typed);
        for (const auto& e : fs::directory_iterator(folder))
            fs::remove(e.path());
        WriteFile(folder + "Meine.qxt", rows);
        WriteFile(folder + "Meine.ini", ini);
        const std::string script = tmp("script.txt");
        WriteFile(script, platform::JoinCrLf(generate));
        Result r = start({}, {"cancel", "msgbox OK", "save " + folder + typed, "msgbox Yes"},
                         {"TIRVO_TEST_SCRIPT=" + script});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_NE(r.log.find("Datei bereits vorhanden"), std::string::npos) << r.log;
        EXPECT_EQ(ReadFile(folder + "Meine.qxt"), rows);
        EXPECT_EQ(ReadFile(folder + "Meine.ini"), ini);
        EXPECT_EQ(ReadRows(folder + "Meine(1).qxt").size(), 6u);
        EXPECT_TRUE(fs::exists(folder + "Meine(1).ini"));
        EXPECT_FALSE(fs::exists(folder + "Meine.QXT") && !fs::equivalent(folder + "Meine.QXT", folder + "Meine.qxt"));
    }
    // the work list has a name of the program's own: "Unbenannt" is a name
    // like any other, and the program's end leaves the list and its companion
    for (const std::string typed : {"Unbenannt", "unbenannt.QXT"}) {
        SCOPED_TRACE(typed);
        for (const auto& e : fs::directory_iterator(folder))
            fs::remove(e.path());
        const std::string script = tmp("script.txt");
        WriteFile(script, platform::JoinCrLf(generate));
        Result r = start({}, {"cancel", "msgbox OK", "save " + folder + typed}, {"TIRVO_TEST_SCRIPT=" + script});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(r.log.find("kann nicht verwendet werden"), std::string::npos) << r.log;
        const std::string list = typed == "Unbenannt" ? "Unbenannt.qxt" : typed;
        EXPECT_EQ(ReadRows(folder + list).size(), 6u);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        std::vector<std::string> want = {list, "unbenannt.ini"};
        if (typed == "Unbenannt")
            want = {"Unbenannt.ini", "Unbenannt.qxt"};
        EXPECT_EQ(names, want) << r.log;
    }
}

// The user's own "Unbenannt.qxt" of 13 rows as the open list: a run of
// group play closed without saving leaves it and its companion byte for
// byte, and asks nothing about them.
TEST_F(GruppenspielE2E, TheOpenUnbenanntListOutlivesARunClosedWithoutSaving)
{
    const std::string list = folder + "Unbenannt.qxt", ini = folder + "Unbenannt.ini";
    std::vector<TippSatz> rows;
    for (int r = 1; r <= 13; ++r)
        rows.push_back(Row({r, r + 1, r + 2, r + 3, r + 4}, 1, 2, std::to_string(1000000 + r)));
    WriteRows(list, rows);
    // the first opening gives it its companion as the program keeps it
    Result first = start({list}, {});
    ASSERT_EQ(first.exitCode, 0) << first.log;
    const std::string listBytes = ReadFile(list), iniBytes = ReadFile(ini);
    ASSERT_FALSE(iniBytes.empty());

    const std::string script = tmp("script.txt");
    WriteFile(script, platform::JoinCrLf({"click Coolbar1/btnEdit:Gruppenspiel", "type Grid1 1 6 1 2 3 4 5 6",
                                          "type Grid1 1 4 5", "click cmdButton(4)", "click cmdButton(0)"}));
    Result r = start({list}, {"cancel", "msgbox OK", "msgbox No"}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Aus den Gruppen wurden 6 Tippreihen erstellt."), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("Die erzeugten Tippreihen wurden noch nicht gespeichert!"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("Unbenannt.qxt existiert"), std::string::npos) << r.log;
    EXPECT_EQ(ReadFile(list), listBytes);
    EXPECT_EQ(ReadFile(ini), iniBytes);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Unbenannt.ini", "Unbenannt.qxt"})) << "the work list went";
}

// Killed before its save, while a second run makes its rows: the work list
// of the first run and the work file of the second are gone after the next
// start.
TEST_F(GruppenspielE2E, AKilledRunLeavesNoWorkListThroughTheNextStart)
{
    std::string alle;
    for (int z = 1; z <= 50; ++z)
        alle += (z > 1 ? " " : "") + std::to_string(z);
    const std::string arbeit = folder + ".TIRVO-Gruppenspiel.qx$";
    const std::string erste = tmp("erste.qx$"), zweite = tmp("zweite.qx$");
    const std::string script = tmp("script.txt");
    WriteFile(script, platform::JoinCrLf({"click Coolbar1/btnEdit:Gruppenspiel", "type Grid1 1 6 1 2 3 4 5 6",
                                          "type Grid1 1 4 5", "click cmdButton(4)", "copy " + arbeit + " " + erste,
                                          "type Grid1 1 6 " + alle,
                                          "during FormGruppen step 3 copy " + arbeit + " " + zweite,
                                          "click cmdButton(4)", "click cmdButton(0)"}));
    const pid_t pid = launch({}, {"cancel", "msgbox OK", "msgbox OK", "msgbox No"},
                             {"TIRVO_TEST_SCRIPT=" + script, "TIRVO_TEST_WATCHDOG=0"});
    ASSERT_GT(pid, 0);
    bool gesehen = false;
    for (int i = 0; i < 120000 && !gesehen; ++i) {
        gesehen = fs::exists(zweite);
        if (!gesehen)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(-pid, SIGKILL);
    finish(pid);
    ASSERT_TRUE(gesehen) << "the second run never reached its step";
    // the first run's rows were in the work list, as the program's
    EXPECT_EQ(fs::file_size(erste), 6u * sizeof(TippSatz));

    Result r = start({}, {});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        EXPECT_EQ(name.rfind(".TIRVO-", 0), std::string::npos) << name;
        EXPECT_FALSE(name.ends_with(".~wrk")) << name;
    }
}

} // namespace

} // namespace test_Gruppenspiel_e2e_cases
