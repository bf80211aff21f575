// The tip extractor through the real program: opened from the edit menu over
// an open list, a base list opened, split by block and prime index with the
// rest written, the split list saved under a typed name after a clash, block
// settings proposed and an automatic run over them; every list and companion
// file written is checked, and the main window's list comes back afterwards.
// A cascade and a split by chosen numbers of a base with random rows, every
// list compared with the plain references of their rules.
#include "ListE2E.h"
#include "SplitReference.h"
#include "TipRows.h"

#include "core/Globals.h"
#include "core/modFunktionen.h"
#include "core/modSubroutinen.h"
#include "tiplist/modDateiOperationen.h"

#include <filesystem>
#include <functional>
#include <random>

namespace test_Tippextraktor_e2e_cases {
namespace {

using namespace testenv;

class TippextraktorE2E : public ListE2E {};

std::string Bytes(const std::vector<TippSatz>& rows)
{
    return std::string(reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof(TippSatz));
}

// The base rows r (1-based) for which `take` holds, or does not.
std::string Pick(const std::vector<TippSatz>& base, const std::function<bool(int)>& take, bool taken = true)
{
    std::vector<TippSatz> out;
    for (int r = 1; r <= static_cast<int>(base.size()); ++r)
        if (take(r) == taken)
            out.push_back(base[static_cast<size_t>(r) - 1]);
    return Bytes(out);
}

// The companion file as the program writes it for the list beside it with
// this origin: the file on disk is compared with one written anew.
void ExpectCompanion(const std::string& ini, const std::string& origin)
{
    const std::string written = ReadFile(ini);
    gVersion = modSubroutinen::ReadIni("PROGRAMM", "VERSION", "", ini, 1024);
    EXPECT_FALSE(gVersion.empty());
    std::filesystem::remove(ini);
    ASSERT_TRUE(modDateiOperationen::WriteTipplisteIni(ini, origin, ""));
    EXPECT_EQ(written, ReadFile(ini)) << ini;
    EXPECT_EQ(modSubroutinen::ReadIni("SYSTEMAUSWAHL", "PATH", "", ini, 1024), origin) << ini;
}

TEST_F(TippextraktorE2E, SplitsSavesAndRunsAutomatically)
{
    WriteRows(list, {Row({11, 12, 13, 14, 15}, 1, 2, "0000001")});
    // 40 rows whose combination index is the row number
    std::vector<TippSatz> base;
    for (int r = 1; r <= 40; ++r) {
        TippSatz t;
        modGetID::ZahlenFromIdNr5(r, t.Zahlen);
        t.IdNr = r;
        t.Eurozahlen[0] = static_cast<uint8_t>(r % 12 + 1);
        t.Eurozahlen[1] = 12;
        t.SetScheinNr(std::to_string(1000000 + r));
        base.push_back(t);
    }
    const std::string basis = folder + "/Basis.qxt";
    WriteRows(basis, base);
    WriteFile(folder + "/Teil.qxt", "vorher");

    Result r = start(
        {list},
        {"open " + basis, "msgbox Yes", "msgbox OK", "input Teil", "msgbox No", "input x/y.qxt", "msgbox No",
         "msgbox No", "msgbox No", "msgbox No"},
        {script({"key frmMain Escape", "click mnuEdit(4)", "click cmdButton(4)", "dump StatusBar1 " + tmp("geladen.txt"),
                 "key Grid1 Home", "dump Grid1 " + tmp("grid1.txt"), "set chkEinstellung(0) 1", "set Text1(0) 2", "set Text1(1) 6",
                 "set Text1(2) 5", "set chkEinstellung(7) 1", "set Text1(5) 2500000",
                 "dump Text1(5) " + tmp("text5.txt"), "click cmdButton(3)", "dump StatusBar1 " + tmp("split.txt"),
                 "key Grid2 Home", "dump Grid2 " + tmp("grid2.txt"), "click cmdButton(2)", "dump List1 " + tmp("gespeichert.txt"),
                 "set chkEinstellung(7) 0", "set txtWunschAnzahl 10", "click cmdButton(5)",
                 "dump Label5 " + tmp("label5.txt"), "dump List1 " + tmp("vorschlag.txt"), "select List1 0",
                 "set chkAutomation 1", "click cmdButton(3)", "dump StatusBar1 " + tmp("auto.txt"),
                 "dump Text1(2) " + tmp("start.txt"), "dump List1 " + tmp("auto-list.txt"), "click cmdButton(0)",
                 "dump Grid1 " + tmp("main.txt")})});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    const auto geladen = lines(tmp("geladen.txt"));
    ASSERT_GE(geladen.size(), 4u);
    EXPECT_EQ(geladen[0], "vorher: 40 Tipps");
    EXPECT_EQ(geladen[1], "nachher: 40 Tipps");
    const auto grid1 = lines(tmp("grid1.txt"));
    ASSERT_GE(grid1.size(), 2u);
    EXPECT_EQ(grid1[0], "40\t\tz1\tz2\tz3\tz4\tz5\t\t€1\t€2");
    EXPECT_EQ(grid1[1], "1\t\t01\t02\t03\t04\t05\t\t02\t12");
    EXPECT_EQ(lines(tmp("text5.txt")).at(0), "2.500.000");

    // block C 2 of B 6 from 5, united with the prime indexes
    const auto ersterSplit = [](int r) {
        return ((r >= 5 && (r - 5) % 6 < 2) || modFunktionen::IsPrimzahl(r));
    };
    EXPECT_EQ(lines(tmp("split.txt")).at(3), "Splitting beendet.");
    EXPECT_EQ(lines(tmp("split.txt")).at(1), "nachher: 19 Tipps");
    EXPECT_EQ(lines(tmp("grid2.txt")).at(1), "1\t\t01\t02\t03\t04\t06\t\t03\t12");
    EXPECT_EQ(ToHex(ReadFile(folder + "/xy.qxt")), ToHex(Pick(base, ersterSplit)));
    ExpectCompanion(folder + "/xy.ini", "Split-Tip");
    EXPECT_EQ(ToHex(ReadFile(folder + "/Basis-01.qxt")), ToHex(Pick(base, ersterSplit, false)));
    ExpectCompanion(folder + "/Basis-01.ini", "RESTBASIS");
    EXPECT_EQ(ReadFile(folder + "/Teil.qxt"), "vorher");
    EXPECT_FALSE(std::filesystem::exists(folder + "/Teil(1).qxt"));
    EXPECT_EQ(lines(tmp("gespeichert.txt")).at(0).substr(0, 12), "0\txy.qxt  WZ");
    EXPECT_NE(r.log.find("Die restlichen Tippreihen wurden in folgende Datei gespeichert:"), std::string::npos);

    // 40 rows in lists of 10: 4 lists, C a multiple of 2
    EXPECT_EQ(lines(tmp("label5.txt")).at(0), "4 Split-Tipplisten werden erstellt (4,000)");
    EXPECT_EQ(lines(tmp("vorschlag.txt")), std::vector<std::string>{"0\t    4 x16"});

    // the automatic run: C 4 of B 16 from 1, 5, 9 and 13
    for (int k = 1; k <= 4; ++k) {
        const std::string name = folder + "/Basis(000" + std::to_string(k) + ").qxt";
        const int S = 1 + (k - 1) * 4;
        EXPECT_EQ(ToHex(ReadFile(name)), ToHex(Pick(base, [S](int r) { return r >= S && (r - S) % 16 < 4; })))
            << name;
        ExpectCompanion(folder + "/Basis(000" + std::to_string(k) + ").ini", "Split-Tip");
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "/Basis(0005).qxt"));
    EXPECT_EQ(lines(tmp("auto.txt")).at(3), "4 Tipplisten erzeugt.");
    EXPECT_EQ(lines(tmp("start.txt")).at(0), "1");
    const auto autoList = lines(tmp("auto-list.txt"));
    ASSERT_EQ(autoList.size(), 4u);
    EXPECT_EQ(autoList[3].substr(0, 22), "0\tBasis(0004).qxt  WZ:");

    // the work file went with the first save; the base stays as it was
    EXPECT_FALSE(std::filesystem::exists(folder + "/.TIRVO-Split.qx$"));
    EXPECT_EQ(ReadFile(basis), Bytes(base));
    // the main window shows its list again
    const auto main = lines(tmp("main.txt"));
    ASSERT_GE(main.size(), 2u);
    EXPECT_NE(main[1].find("11"), std::string::npos) << main[1];
}

TEST_F(TippextraktorE2E, CascadeAndChosenNumberSplits)
{
    WriteRows(list, {Row({11, 12, 13, 14, 15}, 1, 2, "0000001")});
    std::mt19937 g(40);
    std::vector<TippSatz> base;
    for (int r = 1; r <= 40; ++r) {
        std::vector<int> z(20);
        for (int i = 0; i < 20; ++i)
            z[static_cast<size_t>(i)] = i + 1;
        std::shuffle(z.begin(), z.end(), g);
        base.push_back(Row({z[0], z[1], z[2], z[3], z[4]}, r % 12 + 1, 12, std::to_string(1000000 + r), r));
    }
    const std::string basis = folder + "/Basis.qxt";
    WriteRows(basis, base);

    Result r = start({list}, {"open " + basis, "msgbox Yes", "open " + basis},
                     {script({"key frmMain Escape", "click mnuEdit(4)", "click cmdButton(4)", "set sevFrame2 0", "set sevFrame1 1",
                              "set sevText1(0) 3", "set sevText1(1) 2", "click cmdButton(3)",
                              "dump Label4 " + tmp("label4.txt"), "dump StatusBar1 " + tmp("kaskade.txt"),
                              "set sevFrame1 0", "set txtAnzahlTipplisten 04", "click cmdButton(4)",
                              "dump Grid3 " + tmp("grid3.txt"), "set frameWZSplit 1", "click cmdButton(3)",
                              "dump StatusBar1 " + tmp("wahlzahlen.txt"), "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    // the cascade: 9 lists of the second level remain, with their companions
    EXPECT_EQ(lines(tmp("label4.txt")).at(0), "FERTIG");
    EXPECT_EQ(lines(tmp("kaskade.txt")).at(3), "Split-Vorgang erfolgreich abgeschlossen");
    const auto kaskade = CascadeReference(base, 3, 2);
    for (size_t v = 0; v < kaskade.size(); ++v) {
        const std::string name = folder + "/Basis" + CascadeSuffix(static_cast<int64_t>(v), 3, 2);
        EXPECT_EQ(ToHex(ReadFile(name + ".qxt")), ToHex(Bytes(kaskade[v]))) << name;
        ExpectCompanion(name + ".ini", "Caskaden-Splitting aus Basistipp: \\Basis.qxt");
    }
    for (const char* zwischen : {"/Basis(1).qxt", "/Basis(2).ini", "/Basis(3).qxt"})
        EXPECT_FALSE(std::filesystem::exists(folder + zwischen)) << zwischen;

    // the frequency grid of the reopened base: fewest rows first
    const auto grid3 = lines(tmp("grid3.txt"));
    ASSERT_GE(grid3.size(), 2u);
    EXPECT_EQ(grid3[0].substr(0, 3), "20\t");

    // the chosen numbers over 4 lists named (01)..(04)
    std::vector<TippSatz> rest;
    const auto wahl = ChosenNumberReference(base, 4, rest);
    for (int n = 1; n <= 4; ++n) {
        const std::string name = folder + "/Basis(0" + std::to_string(n) + ")";
        EXPECT_EQ(ToHex(ReadFile(name + ".qxt")), ToHex(Bytes(wahl[static_cast<size_t>(n - 1)]))) << name;
        ExpectCompanion(name + ".ini", "Wahlzahl-Splitting aus Basistipp: \\Basis.qxt");
    }
    EXPECT_EQ(ReadFile(folder + "/Basis.tmp"), Bytes(rest));
    EXPECT_EQ(lines(tmp("wahlzahlen.txt")).at(3).rfind("Splitting über Wahlzahlen erfolgreich beendet. Dauer: ", 0), 0u);
    EXPECT_EQ(ReadFile(basis), Bytes(base));
}

// The cascade's fields are retyped as a user retypes a field: all selected
// and typed over, or emptied and typed anew; an empty field becomes 1 only
// when it is left (Enter).
TEST_F(TippextraktorE2E, CascadeFieldsAreRetyped)
{
    WriteRows(list, {Row({11, 12, 13, 14, 15}, 1, 2, "0000001")});
    std::vector<TippSatz> base;
    for (int r = 1; r <= 40; ++r)
        base.push_back(Row({r % 45 + 1, r % 45 + 2, r % 45 + 3, r % 45 + 4, r % 45 + 5}, 1, 2, "0000002"));
    const std::string basis = folder + "/Basis.qxt";
    WriteRows(basis, base);
    Result r = start({list}, {"open " + basis},
                     {script({"key frmMain Escape", "click mnuEdit(4)", "click cmdButton(4)", "set sevFrame2 0", "set sevFrame1 1",
                              "key sevText1(0) Ctrl+A", "typekeys sevText1(0) 3", "dump sevText1(0) " + tmp("a.txt"),
                              "key sevText1(0) Ctrl+A", "key sevText1(0) Backspace",
                              "dump sevText1(0) " + tmp("b.txt"), "typekeys sevText1(0) 4",
                              "dump sevText1(0) " + tmp("c.txt"), "key sevText1(1) Ctrl+A",
                              "typekeys sevText1(1) 3", "dump sevText1(1) " + tmp("d.txt"),
                              "dump StatusBar1 " + tmp("summe.txt"), "key sevText1(0) Ctrl+A",
                              "key sevText1(0) Backspace", "key sevText1(0) Return", "dump sevText1(0) " + tmp("e.txt"),
                              "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    struct Case {
        const char* file;
        std::vector<std::string> shown;
    };
    for (const Case& c : {Case{"a.txt", {"3"}}, Case{"b.txt", {}}, Case{"c.txt", {"4"}}, Case{"d.txt", {"3"}},
                          Case{"e.txt", {"1"}}}) {
        auto shown = lines(tmp(c.file));
        while (!shown.empty() && shown.back().empty())
            shown.pop_back();
        EXPECT_EQ(shown, c.shown) << c.file;
    }
    EXPECT_EQ(lines(tmp("summe.txt")).at(3), "bei gewählter Einstellung werden 84 Tipplisten erzeugt ( - 64 in "
                                             "Dimension 3 = 0 Tippreihen pro Tippliste )");
}

} // namespace

} // namespace test_Tippextraktor_e2e_cases
