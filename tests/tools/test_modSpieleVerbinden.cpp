// Joining lists: rows appended in order in one pass with their filter fields
// cleared, the work list replaced only when complete, the new name's check,
// the derived number choice and the companion file byte for byte.
#include "TestEnv.h"
#include "TipRows.h"

#include "tools/modSpieleVerbinden.h"

#include <gtest/gtest.h>

namespace test_modSpieleVerbinden_cases {
namespace {

namespace sv = modSpieleVerbinden;
using testenv::ReadFile;
using testenv::Row;
using testenv::WriteFile;

// A list file is TippSatz records one after another with no header, so the memory image of a
// vector is also the expected file content.
std::string Bytes(const std::vector<TippSatz>& rows)
{
    return std::string(reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof(TippSatz));
}

// Every case starts from three sources: A with its filter fields set, B without a byte, C with
// nine rows. The paths are built from dir, so dir has to stay declared before them.
class Verbinden : public ::testing::Test {
protected:
    testenv::TempDir dir;
    std::string a = dir.file("A.qxt"), b = dir.file("B.qxt"), c = dir.file("C.qxt");
    std::string work = dir.file("Unbenannt.qxt");
    std::vector<TippSatz> rowsA, rowsC;
    void SetUp() override
    {
        for (int i = 0; i < 4; ++i) {
            TippSatz t = Row({1, 2, 3, 4, 5 + i}, 3, 4, "000000" + std::to_string(i));
            // Non-zero values show whether joining clears the three fields; with zeros the
            // comparison would pass either way.
            t.FilterFlags = 0x1234;
            t.FilterTreffer = 7;
            t.Markiert = 1;
            rowsA.push_back(t);
        }
        for (int i = 0; i < 9; ++i)
            rowsC.push_back(Row({10 + i, 20, 30, 40, 50}, 1, 12, "7654321"));
        WriteFile(a, Bytes(rowsA));
        WriteFile(b, "");
        WriteFile(c, Bytes(rowsC));
    }
};

TEST_F(Verbinden, AppendsEveryRowInOrderWithFilterFieldsCleared)
{
    // a stale, longer work list keeps none of its rows
    WriteFile(work, std::string(24 * 40, 'x'));
    std::vector<std::string> log;
    sv::Rueckmeldung r;
    // The log keeps begin and end calls in one sequence, so it also proves that a source ends
    // before the next begins and that the empty B still reports both with 0 rows.
    r.dateiBeginn = [&](const std::string& n, int64_t k) { log.push_back("+" + n + ":" + std::to_string(k)); };
    r.dateiEnde = [&](const std::string& n, int64_t k) { log.push_back("-" + n + ":" + std::to_string(k)); };
    const sv::Ergebnis e = sv::Verbinde({a, b, c}, work, r);
    ASSERT_EQ(e.ausgang, sv::Ausgang::Ok) << e.error;
    EXPECT_EQ(e.dateien, 3);
    EXPECT_EQ(e.zeilen, 13);
    EXPECT_EQ(log, (std::vector<std::string>{"+A.qxt:4", "-A.qxt:4", "+B.qxt:0", "-B.qxt:0", "+C.qxt:9", "-C.qxt:9"}));
    std::vector<TippSatz> erwartet = rowsA;
    for (TippSatz& t : erwartet)
        t.FilterFlags = t.FilterTreffer = t.Markiert = 0;
    erwartet.insert(erwartet.end(), rowsC.begin(), rowsC.end());
    const std::string bytes = ReadFile(work);
    // 13 rows of 24 bytes make 312, less than the 960 bytes of the stale work list, so any
    // leftover would show in the size.
    EXPECT_EQ(bytes.size(), 312u);
    EXPECT_EQ(testenv::ToHex(bytes), testenv::ToHex(Bytes(erwartet)));
    EXPECT_EQ(e.anzahl[1], 4);
    EXPECT_EQ(e.anzahl[20], 9);
    EXPECT_EQ(e.anzahl[50], 9);

    // A bank number has to stand in all 13 rows, and none does. System numbers stand in some of
    // them: 1 to 8 from A, 10 to 18 and 20, 30, 40, 50 from C, so 8 + 9 + 4 = 21.
    const sv::Zahlenauswahl w = sv::Ableiten(e.anzahl, e.zeilen);
    EXPECT_EQ(w.bank, "");
    EXPECT_EQ(w.system, "01 02 03 04 05 06 07 08 10 11 12 13 14 15 16 17 18 20 30 40 50");
    EXPECT_EQ(w.anzSystem, 21);
}

TEST_F(Verbinden, AStopADefectRowOrAnUnreadableSourceLeaveTheWorkListAlone)
{
    WriteFile(work, "alt");
    // 30 rows report every fourth row
    const std::string d = dir.file("D.qxt");
    WriteFile(d, Bytes(std::vector<TippSatz>(30, rowsC[0])));
    std::vector<int64_t> steps;
    sv::Rueckmeldung stop;
    stop.schritt = [&](int64_t i, int64_t) {
        // The step is recorded before it is answered, so 12, the first one answered with false, is
        // still in the list.
        steps.push_back(i);
        return i < 12;
    };
    EXPECT_EQ(sv::Verbinde({a, d}, work, stop).ausgang, sv::Ausgang::Gestoppt);
    EXPECT_EQ(steps, (std::vector<int64_t>{4, 8, 12}));
    EXPECT_EQ(ReadFile(work), "alt");

    std::vector<TippSatz> kaputt = rowsC;
    // 51 is one above the highest number. The defect sits in the second source, behind the sound
    // rows of A, and the old work list must survive even so.
    kaputt[5].Zahlen[2] = 51;
    WriteFile(c, Bytes(kaputt));
    const sv::Ergebnis e = sv::Verbinde({a, c}, work);
    EXPECT_EQ(e.ausgang, sv::Ausgang::Defekt);
    EXPECT_NE(e.error.find("C.qxt"), std::string::npos);
    EXPECT_EQ(ReadFile(work), "alt");

    EXPECT_EQ(sv::Verbinde({a, dir.file("fehlt.qxt")}, work).ausgang, sv::Ausgang::Fehler);
    EXPECT_EQ(ReadFile(work), "alt");
    EXPECT_FALSE(std::filesystem::exists(work + ".~wrk"));
}

TEST(VerbindenNamen, FolderPartsAndBlankAreRefused)
{
    // A leading blank is accepted, but a name of blanks alone is not. Two dots are refused
    // anywhere in the name, and the work list's own name is allowed.
    struct Fall {
        std::string name;
        bool ok;
    } faelle[] = {{"Neu", true},        {" Neu", true},       {"", false},        {"   ", false},
                  {"a/b", false},       {"a\\b", false},      {"..", false},      {"x..y", false},
                  {"Unbenannt", true},  {"unbenannt.qxt", true}, {"Unbenannt2", true}};
    for (const Fall& f : faelle)
        EXPECT_EQ(sv::NameErlaubt(f.name), f.ok) << f.name;
}

TEST(VerbindenZahlen, OneRowMakesEveryNumberABankNumber)
{
    std::array<int64_t, 51> n{};
    // With a single row, a count of 1 equals the row count, so all five numbers become bank
    // numbers and none is left for the system.
    for (int z : {7, 8, 20, 33, 49})
        n[static_cast<size_t>(z)] = 1;
    const sv::Zahlenauswahl w = sv::Ableiten(n, 1);
    EXPECT_EQ(w.bank, "07 08 20 33 49");
    EXPECT_EQ(w.system, "");
    EXPECT_EQ(w.anzBank, 5);
    EXPECT_EQ(w.anzSystem, 0);
}

TEST(VerbindenBegleitdatei, FourKeysReplacingAnOldFile)
{
    testenv::TempDir dir;
    const std::string ini = dir.file("Neu.ini");
    // The old section does not appear in the expected text, so the file must be rewritten whole
    // and not merged key by key.
    WriteFile(ini, "[PROGRAMM]\r\nVERSION=alt\r\n");
    sv::Zahlenauswahl w;
    w.system = "01 02 03";
    w.bank = "";
    ASSERT_TRUE(sv::SchreibeBegleitdatei(ini, "/x/Neu.qxt", w));
    EXPECT_EQ(ReadFile(ini), "[DATEI]\r\nName=/x/Neu.qxt\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=01 02 03\r\nBankzahlen=\r\n"
                             "[VERWENDET]\r\nFILTER=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
}

} // namespace

} // namespace test_modSpieleVerbinden_cases
