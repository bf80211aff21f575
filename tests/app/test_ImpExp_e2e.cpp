// Tip lists as text and back through the real program: the open list
// exported with chosen columns and one row left out, the text imported back
// as a list, a system imported from text, and three lists joined from the
// edit menu. Every file is checked byte for byte.
#include "E2E.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "platform/TextFile.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_ImpExp_e2e_cases {
namespace {

// Each test writes its input into the tip or text folder, then makes one run of the program from a
// script of window steps and a list of answers to its dialogs. The steps dump grids and status
// lines into tmp files while windows are open; after the run the test compares those dumps, the
// files on disk and the log with values it works out itself. Nothing is read until the program has
// ended, so a state that a later step changes is visible only through its dump.
class ImpExpE2E : public ProgramE2E {
protected:
    // create_directories accepts a folder that is already there, so this holds whether or not the
    // prepared folder brings one.
    void SetUp() override
    {
        ProgramE2E::SetUp();
        usePreparedProgramFolder();
        fs::create_directories(tipFolder());
    }
    // Writes the steps to one fixed path and returns the environment entry that names it. A second
    // call in the same test overwrites the first script, so a test that starts the program twice
    // must build each script just before its start.
    std::string script(const std::vector<std::string>& lines)
    {
        const std::string path = tmp("script.txt");
        WriteFile(path, platform::JoinCrLf(lines));
        return "TIRVO_TEST_SCRIPT=" + path;
    }
    // Turns the rows into the bytes a list file holds, a plain run of records without header or
    // separator, and then into hex so that a mismatch is readable. It relies on TippSatz being a
    // plain record that may be copied bytewise.
    static std::string Hex(const std::vector<TippSatz>& rows)
    {
        std::string s(rows.size() * sizeof(TippSatz), '\0');
        // An empty vector may give a null data pointer, which memcpy must not get even for zero
        // bytes.
        if (!rows.empty())
            std::memcpy(s.data(), rows.data(), s.size());
        return ToHex(s);
    }
    bool logHas(const Result& r, const std::string& line) { return r.log.find(line) != std::string::npos; }
};

TEST_F(ImpExpE2E, ExportWithChosenColumnsAndImportBack)
{
    const std::string list = tipFolder() + "/Reihen.qxt";
    std::vector<TippSatz> rows;
    // Row 7 has numbers of its own because the formula would give it 20 twice (20 and 13 + 7). For
    // the others r % 13 and r * 5 % 13 stay within 1 to 12 and never coincide: r = 3 gives 47 20
    // 16 8 2 with 3 and 2.
    for (int r = 1; r <= 12; ++r)
        rows.push_back(r == 7 ? Row({1, 2, 3, 4, 5}, 12, 1, "1000007")
                              : Row({50 - r, 20, 13 + r, 8, 2}, r % 13, (r * 5) % 13, "10000" + std::to_string(10 + r)));
    // The exported text has no place for the mark or the filter flags, so these values must be
    // gone after the import; without them the resets in the expected rows would prove nothing.
    rows[3].Markiert = 1;
    rows[3].FilterFlags = 77;
    WriteRows(list, rows);
    const std::string text = home() + "/Textdateien/Reihen.txt";

    // The script exports first and imports the same text afterwards, so the "open" answer names a
    // file that exists only once the export has worked. LC_ALL=C puts the program in the plain C
    // locale, although the texts checked below contain umlauts and the euro sign.
    Result r = start({list}, {"open " + text, "save " + tmp("woanders.qxt"), "msgbox OK"},
                     {"LC_ALL=C",
                      script({"key frmMain Escape", "click mnuExport_Tippliste(0)", "header Grid1 2", "header Grid1 3", "header Grid1 11",
                              "header Grid1 12", "cell Grid1 2 13", "click cmdButton(3)",
                              "dump StatusBar1 " + tmp("export.txt"), "click cmdButton(0)",
                              "click mnuImportItem(1)", "click cmdButton(4)", "dump Grid2 " + tmp("grid2.txt"),
                              "click cmdButton(3)", "dump StatusBar1 " + tmp("import.txt"),
                              "dump Grid1 " + tmp("grid1.txt"), "click cmdButton(2)", "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    std::string want;
    for (int k = 1; k <= 12; ++k) {
        // Row 2 is the one the step "cell Grid1 2 13" leaves out. The others keep their place in
        // the list as their number, so the text goes from 01 to 03.
        if (k == 2)
            continue;
        const TippSatz& t = rows[static_cast<size_t>(k) - 1];
        char buf[80];
        // The leading "0." is fixed text, so the pattern fits only an IdNr below 1000000: 1 gives
        // 0.000.001.
        std::snprintf(buf, sizeof buf, "0.%03d.%03d: %02d: %02d %02d %02d %02d %02d  %02d %02d\r\n", t.IdNr / 1000,
                      t.IdNr % 1000, k, t.Zahlen[0], t.Zahlen[1], t.Zahlen[2], t.Zahlen[3], t.Zahlen[4],
                      t.Eurozahlen[0], t.Eurozahlen[1]);
        want += buf;
    }
    // Pins one line as a literal, so a slip in the format or in Row's IdNr cannot pass by being
    // wrong on both sides.
    EXPECT_NE(want.find("0.000.001: 07: 01 02 03 04 05  12 01\r\n"), std::string::npos);
    EXPECT_EQ(ReadFile(text), want);
    EXPECT_EQ(ReadFile(tmp("export.txt")).find("Tippliste wurde exportiert als \"" + text + "\"") != std::string::npos,
              true)
        << ReadFile(tmp("export.txt"));

    const auto preview = platform::SplitLines(ReadFile(tmp("grid2.txt")));
    ASSERT_GE(preview.size(), 2u);
    EXPECT_EQ(preview[0], "01\t02\t03\t04\t05\t€1\t€2");

    // the list exists under its text's name: the import gets "(0001)"; the
    // save button then moves it
    const std::string imported = tipFolder() + "/Reihen(0001).qxt";
    std::vector<TippSatz> back;
    for (int k = 1; k <= 12; ++k) {
        if (k == 2)
            continue;
        // What comes back is the original row less everything the text does not carry: mark and
        // flags are 0 and the slip number is "0".
        TippSatz t = rows[static_cast<size_t>(k) - 1];
        t.Markiert = 0;
        t.FilterFlags = 0;
        t.SetScheinNr("0");
        back.push_back(t);
    }
    // The name with "(0001)" is gone because the list was moved; the status line below still shows
    // it, having been dumped before the save.
    EXPECT_FALSE(fs::exists(imported));
    EXPECT_EQ(ToHex(ReadFile(tmp("woanders.qxt"))), Hex(back));
    const std::string status = ReadFile(tmp("import.txt"));
    EXPECT_NE(status.find("Tippliste wurde importiert als \"" + imported + "\""), std::string::npos) << status;
    EXPECT_NE(status.find("BZ: 1"), std::string::npos) << status;
    const auto grid1 = platform::SplitLines(ReadFile(tmp("grid1.txt")));
    ASSERT_GE(grid1.size(), 12u);
    EXPECT_EQ(grid1[6].substr(grid1[6].find("01\t02")), "01\t02\t03\t04\t05\t\t12\t01\t1");
    // The log writes a line break inside a box as a backslash and an n, hence the doubled
    // backslash here.
    EXPECT_TRUE(logHas(r, "msgbox\tSpeichern\t" + tmp("woanders.qxt") + "\\nerfolgreich gespeichert."));
}

TEST_F(ImpExpE2E, SystemImport)
{
    const std::string text = home() + "/Textdateien/System.txt";
    WriteFile(text, "5 11 17 23 29\r\n5 11 17 23 30\r\n");
    // The same text is imported twice, with one "open" and one box for each pass. Both dumps are
    // taken between the passes and so show the first import.
    Result r = start({}, {"open " + text, "msgbox OK", "open " + text, "msgbox OK"},
                     {script({"key frmMain Escape", "click mnuImportItem(2)", "click cmdButton(4)", "click cmdButton(3)",
                              "dump Grid1 " + tmp("listing.txt"), "dump StatusBar1 " + tmp("status.txt"),
                              "click cmdButton(4)", "click cmdButton(3)", "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string bank4 = home() + "/Systeme/Eigene/Bank4/";
    // The numbers are replaced by places: 29 and 30, found in one row each, become 01 and 02,
    // while 5 11 17 23, found in both rows, become 03 to 06. The order within a row stays, so 5 11
    // 17 23 29 is written as 03,04,05,06,01.
    EXPECT_EQ(ReadFile(bank4 + "06_1'1_2.txt"), "03,04,05,06,01\r\n03,04,05,06,02\r\n");
    // The second pass must take a name with "(01)" and leave the first file as it was.
    EXPECT_EQ(ReadFile(bank4 + "06_1'1_2(01).txt"), "03,04,05,06,01\r\n03,04,05,06,02\r\n");
    EXPECT_TRUE(logHas(r, "msgbox\tImport - Systeme\tDie neue Datei wird unter folgendem Namen gespeichert:\\n" +
                              bank4 + "06_1'1_2.txt"))
        << r.log;
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("listing.txt"))),
              (std::vector<std::string>{"SYS-Row\t\tP1\tP2\tP3\tP4\tP5", "1\t\t03\t04\t05\t06\t01",
                                        "2\t\t03\t04\t05\t06\t02"}));
    const auto status = platform::SplitLines(ReadFile(tmp("status.txt")));
    ASSERT_GE(status.size(), 3u);
    // Six different numbers occur in the text, and four of them (5 11 17 23) are in both rows,
    // which is the BZ value below.
    EXPECT_EQ(status[0], "WZ: 6");
    EXPECT_EQ(status[1], "SZ: 2");
    EXPECT_EQ(status[2], "BZ: 4");
}

TEST_F(ImpExpE2E, JoinThreeListsFromTheEditMenu)
{
    const std::string f = tipFolder() + "/";
    std::vector<TippSatz> a, c;
    for (int i = 0; i < 4; ++i) {
        // Mark, flags and hits are set in A alone, so the joined list shows whether they are
        // cleared. B stays empty to check that a list without rows can be joined.
        TippSatz t = Row({1, 2, 3, 4, 10 + i}, 3, 4, "100000" + std::to_string(i));
        t.Markiert = 1;
        t.FilterFlags = 5;
        t.FilterTreffer = 2;
        a.push_back(t);
    }
    for (int i = 0; i < 9; ++i)
        c.push_back(Row({1, 2, 3, 20 + i, 40}, 5, 6, "2000000"));
    WriteRows(f + "A.qxt", a);
    WriteRows(f + "B.qxt", {});
    WriteRows(f + "C.qxt", c);
    // the user's own "Unbenannt.qxt" (the work name of old), and a file at
    // the program's hidden work name that the program did not make
    WriteFile(f + "Unbenannt.qxt", std::string(24 * 30, 'x'));
    WriteFile(f + ".TIRVO-Verbinden.qx$", std::string(24 * 31, 'y'));
    // ... and a companion left without its list: replaced after a question
    WriteFile(f + "Neu.ini", "[PROGRAMM]\r\nVERSION=alt\r\n");

    // The name "../x" is followed by another box and a second question for a name, so it is not
    // accepted. "Neu" is, and Yes then answers the question about the leftover Neu.ini.
    Result r = start({f + "A.qxt"}, {"msgbox OK", "input ../x", "msgbox OK", "input Neu", "msgbox Yes", "msgbox OK"},
                     {script({"key frmMain Escape", "click mnuEdit(5)", "dump File1 " + tmp("files.txt"), "select File1 0",
                              "select File1 1", "select File1 2", "dump StatusBar1 " + tmp("chosen.txt"),
                              "click cmdListbinding", "dump StatusBar1 " + tmp("status.txt"),
                              "click cmdBeenden"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("files.txt"))),
              (std::vector<std::string>{"0\tA.qxt", "0\tB.qxt", "0\tC.qxt", "0\tUnbenannt.qxt"}));
    // at(0) throws on an empty dump, which fails the test instead of reading past the end.
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("chosen.txt"))).at(0), "3 Dateien wurden zum Verbinden ausgewählt");
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("status.txt"))).at(0),
              "Es wurden 3 Tipplisten mit insgesamt 13 Tippreihen verbunden");
    std::vector<TippSatz> want = a;
    // Only these three fields are cleared; the slip numbers survive a join, unlike the import from
    // text.
    for (TippSatz& t : want)
        t.Markiert = t.FilterFlags = t.FilterTreffer = 0;
    want.insert(want.end(), c.begin(), c.end());
    const std::string joined = ReadFile(f + "Neu.qxt");
    // 4 rows of A, none of B and 9 of C make 13 rows of 24 bytes, 312 in all.
    EXPECT_EQ(joined.size(), 312u);
    EXPECT_EQ(ToHex(joined), Hex(want));
    // Bankzahlen are the numbers found in all 13 rows (01 02 03), Systemzahlen the rest that
    // occur: 04 and 10 to 13 from A, 20 to 28 and 40 from C. The old VERSION entry must be gone,
    // as the companion is replaced and not merged.
    EXPECT_EQ(ReadFile(f + "Neu.ini"),
              "[DATEI]\r\nName=" + f + "Neu.qxt\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=04 10 11 12 13 20 21 22 23 24 25 26 27 "
              "28 40\r\nBankzahlen=01 02 03\r\n[VERWENDET]\r\nFILTER=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
              "0,0,0,0,0,0\r\n");
    // the close button removes the work list it made, and nothing else
    EXPECT_FALSE(fs::exists(f + ".TIRVO-Verbinden-2.qx$"));
    // The two files differ in length and fill, so overwriting, cutting or swapping them would
    // show.
    EXPECT_EQ(ReadFile(f + "Unbenannt.qxt"), std::string(24 * 30, 'x'));
    EXPECT_EQ(ReadFile(f + ".TIRVO-Verbinden.qx$"), std::string(24 * 31, 'y'));
    EXPECT_TRUE(logHas(r, "msgbox\tDie Datei wurde erfolgreich gespeichert\tDie gewünschten Dateien wurden "
                          "verbunden.\\n\\nSie können Neu.qxt über das Menue Datei-Öffnen laden!"))
        << r.log;
    EXPECT_TRUE(logHas(r, "input\tNeue Tippliste speichern\tUnter welchem Namen soll die Datei gespeichert werden?"));
}

} // namespace

} // namespace test_ImpExp_e2e_cases
