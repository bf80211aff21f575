// The macro editor's work without its window: saving and loading its state,
// the typed number lists, the macro of a draw period, the report of one
// combination and its printout.
#include "PrintRecorder.h"
#include "TestEnv.h"

#include "core/Globals.h"
#include "core/VbRuntime.h"
#include "core/modGetID.h"
#include "core/modSubroutinen.h"
#include "filters/modGetFilterFile.h"
#include "filters/modMakroEditor.h"
#include "platform/Modal.h"
#include "platform/profile.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_MakroEditor_cases {
using modMakroEditor::MakroStand;
using platform::modal::TestResponder;

namespace {

// Gives the list of captions that Report and Translator take. A filter's caption sits at its
// number minus one, so F01 is at index 0 and F15 at index 14.
std::array<std::string, 15> captions()
{
    std::array<std::string, 15> c;
    for (int n = 1; n <= 15; ++n)
        c[static_cast<size_t>(n - 1)] = modMakroEditor::FrameCaption(n);
    return c;
}

// The five numbers go into the record in the order given, unsorted. The Eurozahlen default to 1
// and 2, so a test that expects others in a text must get them from somewhere else than this
// record.
ZiehungSatz draw(const char* datum, const char* woche, std::array<int, 5> z, std::array<int, 2> e = {1, 2})
{
    ZiehungSatz s;
    s.SetDatum(datum);
    s.SetWoche(woche);
    for (size_t i = 0; i < 5; ++i)
        s.Zahlen[i] = static_cast<uint8_t>(z[i]);
    s.Eurozahlen[0] = static_cast<uint8_t>(e[0]);
    s.Eurozahlen[1] = static_cast<uint8_t>(e[1]);
    return s;
}

// Sorts a copy before asking for the id, so the same five numbers lead to the same record however
// a draw lists them: {12, 3, 45, 30, 7} is looked up as 3, 7, 12, 30, 45.
int32_t idOf(std::array<int, 5> z)
{
    uint8_t u[5];
    for (size_t i = 0; i < 5; ++i)
        u[i] = static_cast<uint8_t>(z[i]);
    std::sort(u, u + 5);
    return modGetID::IdNr5(u);
}

// Points the global file names into the folder given by home(), so the functions that read globals
// and those that take paths work on the same files. The helpers build the two binary inputs,
// FILTER.DAT and the file of draws.
class MakroEditorTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(home() + "/DAT");
        fs::create_directories(home() + "/Makro");
        fs::create_directories(home() + "/INI");
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        gMakroDatei = home() + "/Makro/MAIN.mak";
        gZiehungsDatei = home() + "/DAT/QX5_50_2_12.dat";
        // The reports print ids with this separator, for example 540.550; the expected texts below
        // depend on it.
        gTausenderTrenner = ".";
    }
    // Answers pushed for dialogs are kept outside the fixture, so they are cleared here; one left
    // over would otherwise answer a dialog of the next test.
    void TearDown() override
    {
        TestResponder::Clear();
        ProgramFolderTest::TearDown();
    }
    std::string filterDat() const { return home() + "/DAT/FILTER.DAT"; }
    // a FILTER.DAT of full length (sparse) holding these records and the
    // standard mask
    void writeFilterDat(const std::vector<std::pair<int32_t, FilterSatz>>& records)
    {
        int fd = ::open(filterDat().c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        // Growing the file by truncation fills it with zero bytes without writing them, so every
        // combination not listed in the records reads as all zeros.
        ASSERT_EQ(::ftruncate(fd, modGetFilterFile::kDateiLaenge), 0);
        // Ids start at 1 and a record takes 30 bytes, so id 1 lies at byte 0 and id 3 at byte 60.
        for (const auto& [id, s] : records)
            ASSERT_EQ(::pwrite(fd, &s, 30, off_t{id - 1} * 30), 30);
        // The mask takes the place right after the last combination. That is why its offset is the
        // full count times 30, without the minus one used for the ids.
        FilterSatz maske;
        std::fill(maske.Wert, maske.Wert + 15, 1);
        ASSERT_EQ(::pwrite(fd, &maske, 30, off_t{modGetFilterFile::kKombinationen} * 30), 30);
        ::close(fd);
    }
    // Writes the records back to back as raw bytes and replaces the file. A draw's number, as the
    // editor's functions count it, is its place in this list, starting at 1.
    void writeDraws(const std::vector<ZiehungSatz>& draws)
    {
        std::string bytes;
        for (const auto& d : draws)
            bytes.append(reinterpret_cast<const char*>(&d), sizeof d);
        WriteFile(gZiehungsDatei, bytes);
    }
    // Takes pairs of filter number and value, the number starting at 1, so {7, 97} sets Wert[6].
    // The tests count on filters not named here holding 0.
    static FilterSatz werte(std::initializer_list<std::pair<int, int>> byFilter)
    {
        FilterSatz s;
        for (auto [n, v] : byFilter)
            s.Wert[n - 1] = static_cast<uint8_t>(v);
        return s;
    }
};

// A new file gets all 31 keys, each filter's setting before its FLAG key,
// byte for byte; saving over a file keeps what else it holds.
TEST_F(MakroEditorTest, SaveWritesAllKeysInOrder)
{
    MakroStand s;
    // Counted from 0, so the true entries are F01, F06, F07, F10 and F15, which become the ones in
    // USEFILTER. F08 and F11 get ticks below without being used, and their settings are written
    // all the same.
    s.used = {true, false, false, false, false, true, true, false, false, true, false, false, false, false, true};
    // Ticks takes the filter number itself, unlike used. Under Einstellungen the ticks are saved
    // as 0 and 1; under FLAG each ticked option is saved as its value and each other one as -1,
    // here -1,1,2,3,-1,-1.
    s.Ticks(1) = {false, true, true, true, false, false};
    s.Ticks(6) = {true, false, false, true, false, false};
    s.Ticks(8) = {false, true, false, true};
    // An option's value need not be its index: for F10 the ticks at 0, 2 and 9 are saved as 5, 8
    // and 25, and for F11 the tick at 2 as 22.
    s.Ticks(10) = {true, false, true, false, false, false, false, false, false, true};
    s.Ticks(11) = {false, false, true, false, false, false, false};
    // The blanks at both ends must go. The list is then saved with blanks between the numbers
    // under Einstellungen and with commas under FLAG.
    s.txtF07 = " 101 105 117 ";
    const std::string mak = home() + "/Makro/Neu.mak";
    std::string fehler;
    ASSERT_TRUE(modMakroEditor::SaveMakro(mak, s, gHauptIni, &fehler)) << fehler;
    EXPECT_EQ(ReadFile(mak), "[Einstellungen]\r\n"
                             "GroßKlein=0,1,1,1,0,0\r\n"
                             "GeradeUngerade=0,0,0,0,0,0\r\n"
                             "GroßKleinEZ=0,0,0,0,0,0\r\n"
                             "GeradeUngeradeEZ=0,0,0,0,0,0\r\n"
                             "AnzDekaden=0,0,0,0,0,0\r\n"
                             "IdentDistanz=1,0,0,1,0,0\r\n"
                             "Zahlensummen=101 105 117\r\n"
                             "IdNr-Art=0,1,0,1\r\n"
                             "Endzifferhäufung=0,0,0,0,0,0\r\n"
                             "Zahlengitter=1,0,1,0,0,0,0,0,0,1\r\n"
                             "MehrlingeHorizontal=0,0,1,0,0,0,0\r\n"
                             "Spaltenhäufung=0,0,0,0,0,0,0\r\n"
                             "Bandbreiten=\r\n"
                             "AnzPrimzahlen=0,0,0,0,0,0\r\n"
                             "ID-Endziffer=0,0,0,0,0,0,0,0,0,0\r\n"
                             "[FLAG]\r\n"
                             "F001=-1,1,2,3,-1,-1\r\n"
                             "F002=-1,-1,-1,-1,-1,-1\r\n"
                             "F003=-1,-1,-1,-1,-1,-1\r\n"
                             "F004=-1,-1,-1,-1,-1,-1\r\n"
                             "F005=-1,-1,-1,-1,-1,-1\r\n"
                             "F006=0,-1,-1,3,-1,-1\r\n"
                             "F007=101,105,117\r\n"
                             "F008=-1,1,-1,3\r\n"
                             "F009=-1,-1,-1,-1,-1,-1\r\n"
                             "F010=5,-1,8,-1,-1,-1,-1,-1,-1,25\r\n"
                             "F011=-1,-1,22,-1,-1,-1,-1\r\n"
                             "F012=-1,-1,-1,-1,-1,-1,-1\r\n"
                             "F013=\r\n"
                             "F014=-1,-1,-1,-1,-1,-1\r\n"
                             "F015=-1,-1,-1,-1,-1,-1,-1,-1,-1,-1\r\n"
                             "USEFILTER=100001100100001\r\n");
    // kept relative to the program folder, which holds it
    EXPECT_EQ(modSubroutinen::ReadIni("Filter-Makro", "Name", "", gHauptIni), "Makro/Neu.mak");

    // The file starts with a foreign section, which has to survive, and with a USEFILTER of all
    // ones, which has to be replaced rather than merged.
    WriteFile(mak, "[Eigenes]\r\nX=1\r\n[FLAG]\r\nUSEFILTER=111111111111111\r\n");
    ASSERT_TRUE(modMakroEditor::SaveMakro(mak, s, gHauptIni, &fehler));
    EXPECT_EQ(modSubroutinen::ReadIni("Eigenes", "X", "", mak), "1");
    EXPECT_EQ(modSubroutinen::ReadIni("FLAG", "USEFILTER", "", mak), "100001100100001");
}

// A refused write is reported and leaves both files as they were.
TEST_F(MakroEditorTest, RefusedSaveIsReportedAndChangesNothing)
{
    // The fixture never creates the folder fehlt, so the file cannot be written. The name already
    // in the main INI shows whether the failed save still recorded the new macro.
    const std::string mak = home() + "/fehlt/Neu.mak";
    WriteFile(gHauptIni, "[Filter-Makro]\r\nName=alt.mak\r\n");
    std::string fehler;
    EXPECT_FALSE(modMakroEditor::SaveMakro(mak, MakroStand(), gHauptIni, &fehler));
    EXPECT_NE(fehler.find("Neu.mak"), std::string::npos) << fehler;
    EXPECT_FALSE(fs::exists(mak));
    EXPECT_EQ(modSubroutinen::ReadIni("Filter-Makro", "Name", "", gHauptIni), "alt.mak");
}

// Loading changes only what the file holds.
TEST_F(MakroEditorTest, LoadChangesOnlyWhatTheFileHolds)
{
    // Each kind of field starts with something other than its default, so a load that resets a
    // field the file doesn't mention is noticed.
    MakroStand s;
    s.used[2] = true;
    s.Ticks(3)[4] = true;
    s.txtF13 = "7 9";

    const std::string nurSummen = tmp("Summen.mak");
    // The list is stored here with commas, yet the box gets it with blanks. There is no USEFILTER
    // key, so the used flags must stay as they are.
    WriteFile(nurSummen, "[Einstellungen]\r\nZahlensummen=101,105\r\n[FLAG]\r\nF007=101,105\r\n");
    MakroStand a = s;
    modMakroEditor::LoadMakro(nurSummen, a);
    EXPECT_EQ(a.txtF07, "101 105");
    // Takes back the one change that was expected; what is compared after it must equal the state
    // before the load.
    a.txtF07 = s.txtF07;
    EXPECT_EQ(a.used, s.used);
    EXPECT_EQ(a.ticks, s.ticks);
    EXPECT_EQ(a.txtF13, s.txtF13);

    MakroStand b = s;
    modMakroEditor::LoadMakro(tmp("fehlt.mak"), b);
    EXPECT_EQ(b.used, s.used);
    EXPECT_EQ(b.ticks, s.ticks);

    const std::string voll = tmp("Voll.mak");
    // Covers uneven input: numbers other than 0 and 1, a list with too few parts and blanks around
    // it, an empty list, and a USEFILTER of sixteen digits for fifteen filters.
    WriteFile(voll, "[Einstellungen]\r\nIdentDistanz=0,2,1,0,5,-1\r\nGroßKleinEZ= 1,1 \r\nBandbreiten=\r\n"
                    "[FLAG]\r\nUSEFILTER=0110000000000011\r\n");
    MakroStand c = s;
    modMakroEditor::LoadMakro(voll, c);
    // Parts above zero tick their option, so 2 and 5 count like 1, while 0 and -1 leave it
    // unticked.
    EXPECT_EQ(c.Ticks(6), (std::vector<bool>{false, true, true, false, true, false}));
    // The file gives only two parts for F03. They set the first two options, and the tick at index
    // 4 stays from before the load.
    EXPECT_EQ(c.Ticks(3), (std::vector<bool>{true, true, false, false, true, false}));
    EXPECT_EQ(c.txtF13, "7 9") << "an empty list leaves the box as it was";
    EXPECT_FALSE(c.used[0]);
    EXPECT_TRUE(c.used[1]);
    EXPECT_TRUE(c.used[2]);
    // The fifteenth digit belongs to F15; the sixteenth has no filter and is ignored.
    EXPECT_TRUE(c.used[14]);
}

// The parts are split at blanks and kept in their order, duplicates included, if they lie from lo
// to hi with both ends counted. In "123 241 15 15 " the 241 is above 240 and drops out, while 15,
// the lower bound, stays twice. A part that is no number drops out too.
TEST(MakroZahlenListe, KeepsPartsInRange)
{
    struct Case {
        const char* text;
        int lo, hi;
        // Decides whether the result keeps a blank after its last number: "123 " stays so with
        // true and becomes "123" with false.
        bool trailing;
        const char* expected;
    } cases[] = {
        {"123 ", 15, 240, true, "123 "},
        {"123 9 ", 15, 240, true, "123 "},
        {"123 241 15 15 ", 15, 240, true, "123 15 15 "},
        {"123 ", 15, 240, false, "123"},
        {"  20  30 ", 15, 240, false, "20 30"},
        {"abc 16", 15, 240, false, "16"},
        {"4 5 50 51", 5, 50, false, "5 50"},
        {"", 5, 50, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modMakroEditor::ZahlenListe(c.text, c.lo, c.hi, c.trailing), c.expected) << c.text;
}

TEST_F(MakroEditorTest, MissingOrShortFilesAreNamed)
{
    writeDraws({draw("01.01.2022", "52/2021", {1, 2, 3, 4, 5})});
    // The function returns a message only when something is wrong. An empty text stands in for no
    // message, so the check then fails instead of throwing.
    EXPECT_NE(modMakroEditor::DateienFehlen(filterDat(), gZiehungsDatei, 1).value_or("").find("FILTER.DAT fehlt"),
              std::string::npos);
    // Ten records' worth of bytes: the file exists but is far too short.
    WriteFile(filterDat(), std::string(300, '\0'));
    EXPECT_NE(modMakroEditor::DateienFehlen(filterDat(), gZiehungsDatei, 1).value_or("").find("unvollständig"),
              std::string::npos);
    writeFilterDat({});
    // One draw is asked for and the file holds one. Asking for draw 2 next must fail, although
    // both files exist.
    EXPECT_FALSE(modMakroEditor::DateienFehlen(filterDat(), gZiehungsDatei, 1));
    EXPECT_NE(modMakroEditor::DateienFehlen(filterDat(), gZiehungsDatei, 2).value_or("").find("zu wenige"),
              std::string::npos);
    // Even with 0 as the draw asked for, a missing file of draws is reported.
    EXPECT_NE(modMakroEditor::DateienFehlen(filterDat(), tmp("keine.dat"), 0).value_or("").find("keine.dat fehlt"),
              std::string::npos);
}

// The macro of a period: a value seen ticks its option; an option filter
// with none or all options ticked ends unused; the lists hold the sums and
// ranges seen.
TEST_F(MakroEditorTest, MacroOfAPeriod)
{
    // z1 is deliberately unsorted, as a draw may be; Berechnen must still find the record that
    // idOf placed by the sorted numbers.
    const std::array<int, 5> z1 = {12, 3, 45, 30, 7}, z2 = {1, 2, 3, 4, 50};
    writeFilterDat({{idOf(z1), werte({{1, 2}, {7, 97}, {8, 3}, {10, 0}, {11, 22}, {12, 32}, {13, 43}, {15, 9}})},
                    {idOf(z2), werte({{1, 1}, {7, 60}, {8, 2}, {10, 25}, {11, 4}, {12, 1}, {13, 50}, {15, 0}})}});
    const std::vector<ZiehungSatz> draws = {draw("01.01.2022", "52/2021", z2), draw("04.01.2022", "01/2022", z1)};
    modGetFilterFile::FilterDatei f(filterDat());
    ASSERT_TRUE(f.IsOpen());

    MakroStand one;
    // Ticks every option of F04 beforehand. Only option 0 may remain afterwards, which shows that
    // old ticks are cleared before the period is evaluated.
    one.Ticks(4) = std::vector<bool>(6, true);
    // The period runs from draw 2 to draw 2, so only z1 counts; z2 comes first in the list.
    modMakroEditor::Berechnen(f, draws, 2, 2, one);
    EXPECT_EQ(one.Ticks(1), (std::vector<bool>{false, false, true, false, false, false}));
    EXPECT_EQ(one.Ticks(4), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(one.Ticks(8), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(one.Ticks(11), (std::vector<bool>{false, false, true, false, false, false, false}));
    // The stored 32 belongs to the option at index 4, so values are matched to options and not
    // used as an index.
    EXPECT_EQ(one.Ticks(12), (std::vector<bool>{false, false, false, false, true, false, false}));
    EXPECT_EQ(one.Ticks(15)[9], true);
    EXPECT_EQ(one.txtF07, "97");
    EXPECT_EQ(one.txtF13, "43");
    // z1 stores 0 for F10, which none of its options stands for, so nothing is ticked and the
    // filter ends unused.
    EXPECT_TRUE(std::none_of(one.Ticks(10).begin(), one.Ticks(10).end(), [](bool b) { return b; }));
    const std::array<bool, 15> usedOne = {true, true, true, true, true, true, true, true,
                                          true, false, true, true, true, true, true};
    EXPECT_EQ(one.used, usedOne) << "F10's stored 0 has no option";

    MakroStand both;
    modMakroEditor::Berechnen(f, draws, 1, 2, both);
    EXPECT_EQ(both.txtF07, "60 97");
    // The draws bring 50 first and 43 second; the list comes out ascending, not in the order of
    // the draws.
    EXPECT_EQ(both.txtF13, "43 50");
    EXPECT_EQ(both.Ticks(10)[9], true);
    EXPECT_TRUE(both.used[9]);

    MakroStand none;
    none.txtF07 = "100";
    none.Ticks(2)[3] = true;
    // The first draw lies after the last, so the period is empty. The old list and the old tick
    // must still be cleared.
    modMakroEditor::Berechnen(f, draws, 2, 1, none);
    EXPECT_EQ(none.txtF07, "");
    EXPECT_EQ(none.txtF13, "");
    for (int n = 1; n <= 15; ++n) {
        // Without draws the option filters have no tick and end unused. F07 and F13 work with
        // lists and stay used even when their list is empty.
        EXPECT_EQ(none.used[static_cast<size_t>(n - 1)], n == 7 || n == 13) << n;
        for (bool t : none.Ticks(n))
            EXPECT_FALSE(t) << n;
    }
}

TEST_F(MakroEditorTest, EverySeenValueLeavesAFilterUnused)
{
    std::vector<std::pair<int32_t, FilterSatz>> records;
    std::vector<ZiehungSatz> draws;
    // six draws with F01 values 0 to 5, F08 values 1 to 3
    for (int i = 0; i < 6; ++i) {
        // The five numbers move up together and their ranges don't overlap, so each draw is
        // ascending, has no duplicates and gets an id of its own.
        const std::array<int, 5> z = {1 + i, 10 + i, 20 + i, 30 + i, 40 + i};
        // F01 runs through 0 to 5, all of its options. F08 gets 1, 2, 3, 1, 2, 3, which is enough
        // to leave it unused although its tick list has four places.
        records.push_back({idOf(z), werte({{1, i}, {7, 100}, {8, 1 + i % 3}, {13, 40}})});
        draws.push_back(draw("01.01.2022", "52/2021", z));
    }
    writeFilterDat(records);
    modGetFilterFile::FilterDatei f(filterDat());
    MakroStand s;
    modMakroEditor::Berechnen(f, draws, 1, 6, s);
    EXPECT_FALSE(s.used[0]) << "all six F01 values seen";
    EXPECT_FALSE(s.used[7]) << "F08's three values seen";
    EXPECT_TRUE(s.used[6]);
    // The sum 100 comes up in all six draws but is listed once.
    EXPECT_EQ(s.txtF07, "100");
}

class MakroReportTest : public MakroEditorTest {
protected:
    // Both ids are equal, as for the last draw. The record keeps the default Eurozahlen 1 and 2
    // while the header expects 02 09, so those come from letzteEurozahlen.
    modMakroEditor::ReportDaten daten()
    {
        modMakroEditor::ReportDaten d;
        d.makro = "C:\\Makro\\MAIN.mak";
        d.idNr = d.letzteIdNr = 540550;
        // The week ends in a blank, yet the header expects just one blank before "vom".
        d.ziehung = draw("17.06.2022", "24/2022 ", {3, 17, 22, 38, 41});
        d.letzteZiehung = "03 17 22 38 41";
        d.letzteEurozahlen = "02 09";
        d.werte = werte({{1, 2}, {7, 121}, {8, 1}, {9, 0}, {11, 22}, {13, 39}});
        return d;
    }
};

TEST_F(MakroReportTest, HeaderAndOneLinePerUsedFilter)
{
    const std::string kopf = "Makro-Filterprüfung\r\n\r\nMakro: C:\\Makro\\MAIN.mak\r\n"
                             "Ziehung: 24/2022 vom 17.06.2022\r\nZahlen: 03 17 22 38 41 / 02 09 - IdNr.: 540.550\r\n\r\n";
    MakroStand s;
    EXPECT_EQ(modMakroEditor::Report(s, captions(), daten()), kopf) << "no filter used";

    // Mixes the outcomes: F01, F07 and F08 allow their value and show "=". F09 has no tick, F11
    // has a tick on another option and F13 has an empty list, so these three show "±".
    s.used[0] = s.used[6] = s.used[7] = s.used[8] = s.used[10] = s.used[12] = true;
    s.Ticks(1)[2] = true;
    s.Ticks(8)[1] = true;
    s.Ticks(11)[1] = true;   // "2" does not allow 22
    s.txtF07 = "120 121";
    // Each caption is padded to 29 characters, with ß counted as one: "Zahlensummen" has 12 and
    // gets 17 blanks, "große/kleine Zahlen" has 19 and gets 10.
    EXPECT_EQ(modMakroEditor::Report(s, captions(), daten()),
              kopf + "\r\nF01 - große/kleine Zahlen" + std::string(10, ' ') + " = 2:3" +
                  "\r\nF07 - Zahlensummen" + std::string(17, ' ') + " = 121" +
                  "\r\nF08 - IdentifikationsNr. (IdNr.)" + std::string(3, ' ') + " = ungerade Id" +
                  "\r\nF09 - Endziffernpaare" + std::string(14, ' ') + " ± 0" +
                  "\r\nF11 - Mehrlinge horizontal" + std::string(9, ' ') + " ± 22" +
                  "\r\nF13 - Bandbreite" + std::string(19, ' ') + " ± 39");

    // Index 2 is F11's option for 22, so the same stored value now shows "=".
    s.Ticks(11)[2] = true;
    s.used = {};
    s.used[10] = true;
    EXPECT_EQ(modMakroEditor::Report(s, captions(), daten()),
              kopf + "\r\nF11 - Mehrlinge horizontal" + std::string(9, ' ') + " = 22");

    auto test = daten();
    test.test = true;
    // The highest id gives 46 to 50, so in a test the numbers are worked out from the id instead
    // of taken from the last draw, and no Eurozahlen follow.
    test.idNr = modGetFilterFile::kKombinationen;
    EXPECT_EQ(modMakroEditor::Report(MakroStand(), captions(), test),
              "Makro-Filterprüfung\r\n\r\nMakro: C:\\Makro\\MAIN.mak\r\nZiehung:TEST\r\n"
              "Zahlen: 46 47 48 49 50 - IdNr.: 2.118.760\r\n\r\n");
}

TEST_F(MakroReportTest, TranslatorChecksItsFilesAndReadsTheRecords)
{
    std::string fehler;
    // Neither file has been written yet, so the call must fail with a message instead of giving a
    // report.
    EXPECT_FALSE(modMakroEditor::Translator(MakroStand(), captions(), "", 0, 0, false, &fehler));
    EXPECT_NE(fehler.find("FILTER.DAT"), std::string::npos);

    const std::array<int, 5> z = {3, 17, 22, 38, 41};
    writeFilterDat({{idOf(z), werte({{1, 3}})}});
    // The draw with the numbers in z comes second and last, matching the globals set below. Only
    // its combination has a record in FILTER.DAT.
    writeDraws({draw("14.06.2022", "24/2022", {1, 2, 3, 4, 5}), draw("17.06.2022", "24/2022", z)});
    gLetzteZiehung = "03 17 22 38 41";
    gLetzteEurozahlen = "02 09";
    gLetzteZiehungIdNr = idOf(z);
    MakroStand s;
    s.used[0] = true;
    s.Ticks(1)[3] = true;
    // With an empty name and zeros for the two numbers, the report falls back on gMakroDatei and
    // on the last draw.
    auto r = modMakroEditor::Translator(s, captions(), "", 0, 0, false, &fehler);
    ASSERT_TRUE(r) << fehler;
    EXPECT_NE(r->find("Makro: " + gMakroDatei + "\r\n"), std::string::npos) << *r;
    EXPECT_NE(r->find("Ziehung: 24/2022 vom 17.06.2022\r\n"), std::string::npos) << *r;
    EXPECT_NE(r->find(" = 3:2"), std::string::npos) << *r;
    // The id argument is still 0, so the filter values stay those of the last draw, 3:2 for F01,
    // while the draw line comes from record 1.
    r = modMakroEditor::Translator(s, captions(), "X", 0, 1, false, &fehler);
    ASSERT_TRUE(r);
    EXPECT_NE(r->find("vom 14.06.2022"), std::string::npos) << "another record changes only the draw line";
    EXPECT_NE(r->find(" = 3:2"), std::string::npos);
    EXPECT_FALSE(modMakroEditor::Translator(s, captions(), "", 0, 3, false, &fehler)) << "no third draw";
}

TEST(MakroInfo, ShownTextAndTestNumbers)
{
    EXPECT_EQ(modMakroEditor::InfoText("A\r\n\r\nB = 1"), "\r\n    A\r\n    \r\n    B = 1\r\n");
    // The explanation of ± is added only if the report contains that sign; the text before it has
    // none and ends after its last line.
    EXPECT_EQ(modMakroEditor::InfoText("A\r\nB ± 1"),
              "\r\n    A\r\n    B ± 1\r\n\r\n\r\n\r\n    ± Fehler, der Wert ist im Makro nicht gewählt.");
    // Valid means five different numbers from 1 to 50. The cases step just past both bounds,
    // repeat a number and leave one box empty.
    struct Case {
        std::array<std::string, 5> z;
        bool ok;
    } cases[] = {
        {{"1", "2", "3", "4", "50"}, true},
        {{"0", "2", "3", "4", "5"}, false},
        {{"1", "2", "3", "4", "51"}, false},
        {{"1", "2", "3", "4", "4"}, false},
        {{"7", "7", "7", "7", "7"}, false},
        {{"1", "2", "3", "4", ""}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modMakroEditor::TestZahlenGueltig(c.z), c.ok) << c.z[0] << " " << c.z[4];
}

TEST_F(MakroEditorTest, PrintoutHasNoIndentAndItsFooter)
{
    TestResponder::Enable(true);
    PrintRecorder rec;
    gVersion = "22.1.0";
    // The answer has to be waiting before the call, because DruckeReport asks for the printer
    // itself.
    TestResponder::Push("printer " + tmp("x.pdf"));
    ASSERT_TRUE(modMakroEditor::DruckeReport("Makro-Filterprüfung\r\n\r\nF01 ± 2:3"));
    ASSERT_EQ(rec.jobs.size(), 1u);
    const PrintJob& job = *rec.jobs[0];
    EXPECT_EQ(job.paperSize, 9);
    EXPECT_EQ(job.orientation, 1);
    EXPECT_EQ(job.font, "Courier New");
    EXPECT_EQ(job.points, 11);
    EXPECT_TRUE(job.bold);
    EXPECT_TRUE(job.ended);
    // One empty line first, then the report's three lines, its own empty one included, then the
    // footer.
    ASSERT_EQ(job.texts.size(), 5u);
    EXPECT_EQ(job.texts[0].text, "");
    EXPECT_EQ(job.texts[0].y, 1440);
    EXPECT_EQ(job.texts[1].text, "Makro-Filterprüfung");
    EXPECT_EQ(job.texts[1].x, 1440);
    EXPECT_EQ(job.texts[3].text, "F01 ± 2:3");
    // Each line lies 220 below the one before, so the fourth text, index 3, is at 1440 + 660 =
    // 2100. The footer has a fixed place and doesn't follow the text.
    EXPECT_EQ(job.texts[3].y, 1440 + 3 * 220);
    const PrintedText& fuss = job.texts[4];
    EXPECT_EQ(fuss.x, 1120);
    EXPECT_EQ(fuss.y, 16000);
    // Counts characters, not bytes, since a letter such as ü takes two bytes in UTF-8.
    EXPECT_EQ(vb::CharCount(fuss.text), 71u);
    EXPECT_EQ(fuss.text.substr(0, 1), " ");
    EXPECT_NE(fuss.text.find(" 22.1.0___"), std::string::npos) << fuss.text;

    TestResponder::Push("cancel");   // told by the dialog's window side, not here
    EXPECT_FALSE(modMakroEditor::DruckeReport("x"));
    // The count still stands at the first job: cancelling starts no new one.
    EXPECT_EQ(rec.jobs.size(), 1u);
}

} // namespace

} // namespace test_MakroEditor_cases
