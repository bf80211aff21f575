/*
 * Checks the draw history along its whole path: text lines become rows of cell texts, rows become
 * packed records, records become the data file, and the quota statistics are read back from that
 * file. The remaining tests cover what a user may type into a cell, how a new draw row is filled
 * in, and the grid's keys and captions. The code under test takes its number marks, lottery,
 * highest second number and file path from globals, so a test that needs other marks sets them
 * before it parses or formats. Rows are indexed from 0 while the column helpers count from 1,
 * hence the "- 1" at cell accesses.
 */
#include "TestEnv.h"

#include "app/FrameTexts.h"
#include "core/Globals.h"
#include "core/Gewinnklassen.h"
#include "core/Lotterie.h"
#include "core/RecordFile.h"
#include "draws/DrawHistory.h"
#include "draws/modACCOUNT.h"
#include "core/Zahlnotation.h"
#include "draws/modZiehungsDaten.h"
#include "platform/Modal.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
namespace test_ZiehungsDaten_cases {
using namespace modZiehungsDaten;
using namespace draws;
using testenv::ReadFile;
using testenv::ToHex;
using testenv::WriteFile;

namespace {

// Path is relative to the draws folder below the fixture directory, which comes in as a macro and
// so must be defined by the build.
std::string fixture(const std::string& name) { return testenv::ReadFile(std::string(TIRVO_FIXTURES_DIR) + "/draws/" + name); }

// A full line: draw number, date, numbers, then 13 slots of winners/quota.
std::string zeile(int n, const std::string& datum, const std::string& zahlen, const std::string& klassen)
{
    // An empty klassen still leaves the ";" after the numbers, so a caller can append the first
    // winners/quota pair without a separator of its own.
    return std::to_string(n) + ";" + datum + ";" + zahlen + ";" + klassen;
}

// Gives each test its own data path with Eurojackpot selected. No records are written here, so a
// test that reads gZiehungsDatei must create it first.
class ZiehungsDatenTest : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because home() is used below for the data path.
        ProgramFolderTest::SetUp();
        // Upper limit for the second numbers: with 12 the tests below accept "12" in the first of
        // those columns and refuse "13".
        gAnzStars = 12;
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        gZiehungsDatei = home() + "/DAT/QX5_50_2_12.dat";
        // Only the folder is made; the data file itself stays absent until a test writes it.
        fs::create_directories(home() + "/DAT");
    }
};

// --- reading the text file ---------------------------------------------------

TEST_F(ZiehungsDatenTest, ReadsEveryLineAndDropsBlankOnes)
{
    // Both lines stop after the seven numbers, nine fields in all, so the cases also cover rows
    // that carry no winners or quotas.
    const std::string a = "1;09.10.2020;1;11;17;23;29;1;8\r\n";
    const std::string b = "2;16.10.2020;5;11;35;44;50;4;10\r\n";
    struct Case {
        const char* name;
        std::string text;
        size_t rows;
    } cases[] = {
        {"last line without line end", a + "2;16.10.2020;5;11;35;44;50;4;10", 2},
        {"LF only", "1;09.10.2020;1;11;17;23;29;1;8\n2;16.10.2020;5;11;35;44;50;4;10\n", 2},
        {"empty line inside", a + "\r\n" + b, 2},
        {"file ending in two line ends", a + b + "\r\n", 2},
        {"blanks only line", a + "   \r\n" + b, 2},
        {"no line end at all", "1;09.10.2020;1;11;17;23;29;1;8", 1},
        {"last line CR only", a + "2;16.10.2020;5;11;35;44;50;4;10\r", 2},
    };
    // The row count shows that blank lines vanish and that a missing or odd line end loses no
    // draw. The width check shows that a nine-field line is still padded to the full kSpalten
    // cells, which later index accesses rely on.
    for (const auto& c : cases) {
        auto rows = ParseZQText(c.text, 12);
        EXPECT_EQ(rows.size(), c.rows) << c.name;
        for (const auto& r : rows)
            EXPECT_EQ(r.size(), static_cast<size_t>(kSpalten)) << c.name;
    }
}

TEST_F(ZiehungsDatenTest, FormatsCellsAsTheGridShowsThem)
{
    // slot 1 quota with a decimal point, slot 2 with apostrophes, slot 3 one
    // decimal in plain notation (the same under every locale), slot 4 empty;
    // 33 fields
    std::string line = "7; 1.2.2021 ;7;;17;23;29;1;12;1;1234567.80;2;1'234.50;3;1234.5;;";
    // The line so far ends in ";;", leaving the quota of slot 4 open and empty; the leading ";" of
    // the first pass closes it. Eight passes add 16 fields to the 17 before them, so slot 13 is
    // missing from the line altogether.
    for (int k = 5; k <= 12; ++k)
        line += ";5;1,00";
    auto rows = ParseZQText(line + "\r\n", 12);
    ASSERT_EQ(rows.size(), 1u);
    const Zeile& r = rows[0];
    EXPECT_EQ(r[0], "7");
    // Blanks around the date are dropped, and day and month are filled up to two digits.
    EXPECT_EQ(r[1], "01.02.2021");
    EXPECT_EQ(r[2], "07");
    // An empty number becomes "0" without padding, while a present one-digit number is padded, as
    // "7" to "07" in the cell before.
    EXPECT_EQ(r[3], "0");
    EXPECT_EQ(r[8], "12");
    // The lone point in "1234567.80" is read as the decimal mark although "." groups in the
    // output; taken as a grouping mark it would make the amount a hundred times larger.
    EXPECT_EQ(r[SpalteQuote(1) - 1], "1.234.567,80");
    EXPECT_EQ(r[SpalteQuote(2) - 1], "1.234,50");
    EXPECT_EQ(r[SpalteQuote(3) - 1], "1.234,50");
    // A slot with both fields empty is shown as no winners and no quota, not as two blank cells.
    EXPECT_EQ(r[SpalteGewinner(4) - 1], "0");
    EXPECT_EQ(r[SpalteQuote(4) - 1], "0,00");
    // Eurojackpot: slot 13 is not formatted and stays empty
    EXPECT_EQ(r[SpalteGewinner(13) - 1], "");
    EXPECT_EQ(r[SpalteQuote(13) - 1], "");
}

TEST_F(ZiehungsDatenTest, TextFileRoundTripsByteForByte)
{
    // One file per class count, since the 13th slot is filled in one lottery and left empty in the
    // other; both forms must survive parsing and writing.
    for (auto [name, klassen] : {std::pair{"QXZQ2.TXT", 12}, std::pair{"RZZQ.TXT", 13}}) {
        const std::string text = fixture(name);
        auto rows = ParseZQText(text, klassen);
        // Without a minimum number of rows, an empty text would pass the round trip below, because
        // nothing equals nothing.
        EXPECT_GE(rows.size(), 4u) << name;
        EXPECT_EQ(ZQText(rows), text) << name;
    }
}

TEST_F(ZiehungsDatenTest, ExtraFieldAfterTheLastIsIgnored)
{
    // the apostrophe-locale rewrite ends every line with ";"
    std::string line = zeile(1, "09.10.2020", "01;11;17;23;29;01;08", "");
    // zeile() already ended with ";", so the first pair goes without one. Nine leading fields plus
    // 13 pairs make 35, the full width of a row.
    for (int k = 1; k <= 13; ++k)
        line += (k > 1 ? ";" : "") + std::string("3;4,50");
    // The added ";" opens a 36th, empty field. It must neither shift the last quota out of index
    // 34 nor turn up again when the row is written.
    auto rows = ParseZQText(line + ";\r\n", 13);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][34], "4,50");
    EXPECT_EQ(ZQText(rows), line + "\r\n");
}

// A Swiss desktop loads the rewritten German text: the grid groups with the
// apostrophe, and the records, also after the grid is written back and read
// again, are those a German desktop makes.
TEST_F(ZiehungsDatenTest, SwissDesktopGivesTheRecordsOfAGermanOne)
{
    for (auto [name, l] : {std::pair{"QXZQ2.TXT", lotterie::Lotterie::Eurojackpot},
                           std::pair{"RZZQ.TXT", lotterie::Lotterie::EuroMillions}}) {
        SCOPED_TRACE(name);
        const int klassen = Gewinnklassen::Anzahl(l);
        const std::string german = fixture(name);
        // German marks first: these records are the reference for both comparisons below.
        gTausenderTrenner = ".";
        gDezimalTrenner = ",";
        std::vector<ZiehungSatz> erwartet;
        // The conversion returns a fault when a cell cannot be converted, so an empty result means
        // success.
        ASSERT_FALSE(ZeilenZuSaetzen(ParseZQText(german, klassen), erwartet, l).has_value());

        // The marks have to change before the text is rewritten and parsed, since both steps are
        // meant to run as on a Swiss desktop.
        gTausenderTrenner = "'";
        gDezimalTrenner = ".";
        std::string rewritten;
        ASSERT_TRUE(modACCOUNT::KonvertiereText(german, rewritten));
        const auto rows = ParseZQText(rewritten, klassen);
        ASSERT_EQ(rows.size(), erwartet.size());
        // Checked for one file only, as the expected amount is the top quota of that fixture's
        // first draw.
        if (std::string(name) == "RZZQ.TXT") {
            EXPECT_EQ(rows[0][SpalteQuote(1) - 1], "71'828'793.60");
        }
        std::vector<ZiehungSatz> swiss;
        ASSERT_FALSE(ZeilenZuSaetzen(rows, swiss, l).has_value());
        // Comparing raw memory is sound because the records have no padding: one takes 181 bytes,
        // an odd size that an aligned double member would not allow.
        auto bytes = [](const std::vector<ZiehungSatz>& v) {
            return std::string(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(ZiehungSatz));
        };
        EXPECT_EQ(bytes(swiss), bytes(erwartet));
        // Second trip: the grid's cells, now with apostrophes, are written as text and parsed once
        // more, so a mark misread on the way back would change a count or a quota.
        std::vector<ZiehungSatz> again;
        ASSERT_FALSE(ZeilenZuSaetzen(ParseZQText(ZQText(rows), klassen), again, l).has_value());
        EXPECT_EQ(bytes(again), bytes(erwartet));
    }
}

// --- the record file ----------------------------------------------------------

TEST_F(ZiehungsDatenTest, RowBecomesRecordByteForByte)
{
    // All cells start empty, and those of slot 13 are left so, to show that an empty winners or
    // quota cell converts to zero instead of stopping the conversion.
    Zeile r(kSpalten);
    r[0] = "1";
    r[1] = "31.12.2024";
    // Deliberately unsorted, so that the byte check below also proves that the numbers keep their
    // column order.
    const char* z[7] = {"12", "03", "45", "07", "50", "09", "02"};
    for (int i = 0; i < 7; ++i)
        r[static_cast<size_t>(2 + i)] = z[i];
    r[SpalteGewinner(1) - 1] = "1.234";
    r[SpalteQuote(1) - 1] = "1.234.567,80";
    r[SpalteGewinner(2) - 1] = "2,5";   // halves go to the even neighbour
    for (int k = 3; k <= 12; ++k) {
        r[static_cast<size_t>(SpalteGewinner(k) - 1)] = "0";
        r[static_cast<size_t>(SpalteQuote(k) - 1)] = "0,00";
    }
    ZiehungSatz s;
    ASSERT_FALSE(ZeileZuSatz(r, 1, s, lotterie::Lotterie::Eurojackpot).has_value());
    const std::string bytes(reinterpret_cast<const char*>(&s), sizeof s);
    // Ten characters of date, then the week padded to eight. The last day of 2024 is a Tuesday in
    // ISO week 1 of 2025, so the week's year differs from the date's.
    EXPECT_EQ(bytes.substr(0, 18), "31.12.202401/2025 ");
    // One byte per number, in hexadecimal: 2d is 45 and 32 is 50.
    EXPECT_EQ(ToHex(bytes.substr(18, 7)), "0c 03 2d 07 32 09 02");
    EXPECT_EQ(s.Gewinner[0], 1234);
    // 2,5 lies halfway between 2 and 3 and goes to the even 2; rounding halves up would give 3.
    EXPECT_EQ(s.Gewinner[1], 2);
    EXPECT_DOUBLE_EQ(s.Quote[0], 1234567.8);
    EXPECT_EQ(s.Gewinner[12], 0);
    EXPECT_EQ(s.Quote[12], 0.0);
}

TEST_F(ZiehungsDatenTest, UnconvertibleCellStopsWithDrawAndField)
{
    auto rows = ParseZQText(fixture("QXZQ2.TXT"), 12);
    // The cases change the third row, so it has to exist.
    ASSERT_GE(rows.size(), 3u);
    // col counts from 1, as the reported column does; expect may be just the beginning of the
    // message. The "300" case matters because a number is stored in one byte: cut to it, 300 would
    // become 44, which is a possible number.
    struct Case {
        int col;
        std::string text;
        const char* expect;
    } cases[] = {
        {2, "31.02.2021", "Ziehung 3, Feld \"Datum\": \"31.02.2021\" ist kein gültiges Datum."},
        {2, "", "Ziehung 3, Feld \"Datum\""},
        // a year is four digits, never cut to one
        {2, "23.10.67556", "Ziehung 3, Feld \"Datum\": \"23.10.67556\" ist kein gültiges Datum: das Jahr hat nicht vier Ziffern."},
        {2, "23.10.20", "Ziehung 3, Feld \"Datum\": \"23.10.20\" ist kein gültiges Datum: das Jahr hat nicht vier Ziffern."},
        {2, "2020-10-230", "Ziehung 3, Feld \"Datum\": \"2020-10-230\" ist kein gültiges Datum."},
        {5, "300", "Ziehung 3, Feld \"Z3\": \"300\" liegt außerhalb"},
        {5, "51", "Ziehung 3, Feld \"Z3\": \"51\" liegt außerhalb"},
        {3, "0", "Ziehung 3, Feld \"Z1\": die Zahl fehlt."},
        {7, "", "Ziehung 3, Feld \"Z5\": die Zahl fehlt."},
        {8, "13", "Ziehung 3, Feld \"E1\": \"13\" liegt außerhalb"},
        {9, "x", "Ziehung 3, Feld \"E2\": \"x\" ist keine Zahl."},
        {SpalteGewinner(4), "abc", "Ziehung 3, Feld \"Rang04\""},
        {SpalteQuote(6), "12a", "Ziehung 3, Feld \"Quote06\": \"12a\" ist keine Zahl."},
    };
    // Each case starts from a fresh copy, so exactly one cell is bad and the reported row and
    // column can only mean that one.
    for (const auto& c : cases) {
        auto bad = rows;
        bad[2][static_cast<size_t>(c.col - 1)] = c.text;
        std::vector<ZiehungSatz> out;
        auto f = ZeilenZuSaetzen(bad, out, lotterie::Lotterie::Eurojackpot);
        ASSERT_TRUE(f.has_value()) << c.text;
        // The row is reported counting from 1: index 2 gives 3.
        EXPECT_EQ(f->zeile, 3);
        EXPECT_EQ(f->spalte, c.col);
        EXPECT_NE(f->meldung.find(c.expect), std::string::npos) << f->meldung;
    }
}

TEST_F(ZiehungsDatenTest, RecordFileHasOneRecordPerDrawAndDropsDax)
{
    auto one = ParseZQText(fixture("QXZQ2.TXT"), 12).front();
    // Copies of one draw are enough, as only the size of the file matters here; the dates alone
    // are spread out below.
    std::vector<Zeile> rows(1500, one);
    // a week apart, as draws follow each other
    const std::chrono::sys_days erste{*LeseDatum(one[1])};
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i][1] = FormatDatum(erste + std::chrono::days{7 * static_cast<int>(i)});
    std::vector<ZiehungSatz> recs;
    ASSERT_FALSE(ZeilenZuSaetzen(rows, recs, lotterie::Lotterie::Eurojackpot).has_value());
    WriteFile(DaxPfad(gZiehungsDatei), "x");
    // A write-protected index must go as well. On POSIX, removing a file needs write permission on
    // its folder, not on the file.
    fs::permissions(DaxPfad(gZiehungsDatei), fs::perms::owner_read);
    std::string err;
    ASSERT_TRUE(SchreibeZiehungsDatei(gZiehungsDatei, recs, &err)) << err;
    // 1500 records of 181 bytes each: 25 for date, week and numbers, and 156 for 13 counts and 13
    // quotas.
    EXPECT_EQ(fs::file_size(gZiehungsDatei), 271500u);
    EXPECT_FALSE(fs::exists(DaxPfad(gZiehungsDatei)));
    EXPECT_EQ(DaxPfad("/p/DAT/QX5_50_2_12.dat"), "/p/DAT/QX5_50_2_12.dax");

    // One record less is 181 bytes less. Writing over the old file without shortening it would
    // leave the deleted draw at its end.
    recs.pop_back();   // the deleted last draw shortens the file
    ASSERT_TRUE(SchreibeZiehungsDatei(gZiehungsDatei, recs, &err));
    EXPECT_EQ(fs::file_size(gZiehungsDatei), 271319u);
}

// The old index is the program's own file: another user's link at its name
// in a folder others may write to is not followed, so the user's file it
// names keeps its write protection and its bytes.
TEST_F(ZiehungsDatenTest, AnotherUsersLinkAtTheIndexLeavesItsTargetAlone)
{
    const std::string dat = home() + "/DAT";
    const std::string eigen = home() + "/privat.txt";
    WriteFile(eigen, "privat");
    fs::permissions(eigen, fs::perms::owner_read);
    // Remembered so that the folder can be put back before the checks run.
    const fs::perms mode = fs::status(dat).permissions();
    // Writable by everyone with the sticky bit set, the way a shared temporary folder is.
    fs::permissions(dat, fs::perms::all | fs::perms::sticky_bit);
    const std::string dax = DaxPfad(gZiehungsDatei);
    fs::create_symlink(eigen, dax);
    // lchown changes the owner of the link itself; chown would follow it and give away the target.
    // Handing a file to another user needs privileges, so the test stops here without them.
    ASSERT_EQ(::lchown(dax.c_str(), 65534, 65534), 0) << std::strerror(errno);
    std::vector<ZiehungSatz> recs(2);
    std::string err;

    // The result is kept and checked only after the folder has its old mode again.
    const bool ok = SchreibeZiehungsDatei(gZiehungsDatei, recs, &err);

    fs::permissions(dat, mode);
    EXPECT_TRUE(ok) << err;
    EXPECT_EQ(fs::file_size(gZiehungsDatei), 2 * sizeof(ZiehungSatz));
    // The protection is checked apart from the bytes, since lifting it in order to delete the
    // index would already alter the user's file.
    EXPECT_EQ(fs::status(eigen).permissions(), fs::perms::owner_read);
    EXPECT_EQ(ReadFile(eigen), "privat");
}

TEST_F(ZiehungsDatenTest, FailedWriteIsReported)
{
    // a folder in the way of the file: the rename cannot replace it
    WriteFile(gZiehungsDatei + "/keep", "old");
    std::vector<ZiehungSatz> recs(2);
    std::string err;
    // A file cannot be renamed over a folder, so the write fails at its last step. It must then
    // return false with a reason, and leave what stands at the target untouched.
    EXPECT_FALSE(SchreibeZiehungsDatei(gZiehungsDatei, recs, &err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(ReadFile(gZiehungsDatei + "/keep"), "old");
}

// --- quota statistics -----------------------------------------------------

void writeRecords(const std::string& path, const std::vector<ZiehungSatz>& recs)
{
    // The file has no header: it is the records' memory, one after the other.
    WriteFile(path, std::string(reinterpret_cast<const char*>(recs.data()), recs.size() * sizeof(ZiehungSatz)));
}

TEST_F(ZiehungsDatenTest, StatisticsPerSlot)
{
    // Three draws with slot 6 filled and slot 1 given winners but no quota, so the two kinds of
    // figures can be told apart.
    std::vector<ZiehungSatz> recs(3);
    const double q[3] = {10, 20, 25};
    const int w[3] = {1, 2, 2};
    for (int i = 0; i < 3; ++i) {
        recs[static_cast<size_t>(i)].Quote[5] = q[i];     // slot 6
        recs[static_cast<size_t>(i)].Gewinner[5] = w[i];
        recs[static_cast<size_t>(i)].Gewinner[0] = i == 1 ? 0 : 3;   // slot 1: a draw without winners
    }
    writeRecords(gZiehungsDatei, recs);
    // First index is the figure: highest, lowest and average quota, then highest, lowest and
    // average winners. Second index is the slot from 1 to 13; column 0 is not looked at.
    double s[6][14];
    // A range of 0 to 0 stands for the whole file.
    Durchschnitt(gZiehungsDatei, 0, 0, lotterie::Lotterie::Eurojackpot, s);
    EXPECT_EQ(s[0][6], 25);
    EXPECT_EQ(s[1][6], 10);
    EXPECT_EQ(s[2][6], 18);   // 55 / 3 cut
    EXPECT_EQ(s[3][6], 2);
    EXPECT_EQ(s[4][6], 1);
    // Average winners keep their fraction, (1 + 2 + 2) / 3, whereas the average quota above is cut
    // to a whole number.
    EXPECT_NEAR(s[5][6], 5.0 / 3.0, 1e-12);
    // slot 1: quota 0 everywhere, winners counted normally
    EXPECT_EQ(s[0][1], 0);
    EXPECT_EQ(s[1][1], 0);
    EXPECT_EQ(s[2][1], 0);
    EXPECT_EQ(s[3][1], 3);
    EXPECT_EQ(s[4][1], 0);
    // The draw without winners counts here: (3 + 0 + 3) / 3 = 2. Leaving it out would give 3.
    EXPECT_EQ(s[5][1], 2);
    // slot 13 of a Eurojackpot history
    for (int m = 0; m < 6; ++m)
        EXPECT_EQ(s[m][13], 0) << m;

    // a range, and a range past the end is cut to the file
    Durchschnitt(gZiehungsDatei, 2, 99, lotterie::Lotterie::Eurojackpot, s);
    // Draws 2 and 3 remain, with quotas 20 and 25: the lowest is 20 and the average 22.5 is cut to
    // 22.
    EXPECT_EQ(s[1][6], 20);
    EXPECT_EQ(s[2][6], 22);

    // 2+0 counts only in the EuroMillions draws that had it: from 10.05.2011
    std::vector<ZiehungSatz> em(3);
    // One draw before the class existed and two after it, so each figure shows whether the first
    // one was left out.
    const char* const daten[3] = {"12.03.2010", "13.05.2011", "17.05.2011"};
    for (int i = 0; i < 3; ++i) {
        em[static_cast<size_t>(i)].SetDatum(daten[i]);
        em[static_cast<size_t>(i)].Gewinner[12] = i == 0 ? 0 : 4 * i;   // 0, 4, 8
        em[static_cast<size_t>(i)].Quote[12] = i == 0 ? 0 : 5.0 * i;    // 0, 5, 10
    }
    writeRecords(gZiehungsDatei, em);
    Durchschnitt(gZiehungsDatei, 0, 0, lotterie::Lotterie::EuroMillions, s);
    // Counting the draw of 2010 would make this 0.
    EXPECT_EQ(s[1][13], 5) << "lowest quota";
    EXPECT_EQ(s[4][13], 4) << "fewest winners: the draw of 2010 had no such class";
    // (4 + 8) / 2 = 6; divided by all three draws it would be 4.
    EXPECT_EQ(s[5][13], 6) << "average winners";
    EXPECT_EQ(s[3][6], 0);
    EXPECT_EQ(s[5][6], 0) << "a class every draw had counts in all three";

    // The array still holds the EuroMillions figures, so the zeros below prove that a missing file
    // clears the slots instead of leaving old values.
    Durchschnitt(home() + "/DAT/missing.dat", 0, 0, lotterie::Lotterie::Eurojackpot, s);
    for (int m = 0; m < 6; ++m)
        for (int k = 1; k <= 13; ++k)
            EXPECT_EQ(s[m][k], 0);
}

// --- editing -----------------------------------------------------------------

TEST_F(ZiehungsDatenTest, EditChecks)
{
    auto rows = ParseZQText(fixture("QXZQ2.TXT"), 12);
    // The checks receive this unchanged row in each case, so an accepted input does not influence
    // the cases after it.
    const Zeile row = rows[2];   // draw 3: 17 21 23 37 45 / 07 09
    // gemerkt is the cell's text before editing, and zelle the text it must show afterwards. A
    // refused input brings gemerkt back, or the zero form "0" or "0,00" if that was empty. An
    // emptied count becomes 0, while an emptied quota returns to gemerkt although both are
    // accepted.
    struct Case {
        int c;
        std::string t, gemerkt;
        bool neu, gueltig;
        std::string zelle;
    } cases[] = {
        {1, "2", "3", false, false, "3"},
        {1, "3", "3", false, true, "3"},
        {2, "12.03.2021", "23.10.2020", false, true, "12.03.2021"},
        {3, "51", "17", false, false, "17"},
        {3, "0", "17", false, false, "17"},
        {3, "21", "17", false, false, "17"},   // repeats Z2 of the row
        {3, "4", "17", false, true, "04"},
        {3, "4,", "17", false, false, "17"},
        {8, "13", "07", false, false, "07"},
        {8, "09", "07", false, false, "07"},   // equals S2
        {8, "12", "07", false, true, "12"},
        {SpalteGewinner(4), "1.234", "5", false, true, "1.234"},
        {SpalteGewinner(4), "1.2.3", "5", false, false, "5"},
        // a count is whole: marks before groups of three digits group it
        {SpalteGewinner(4), "3.132.591", "5", false, true, "3.132.591"},
        {SpalteGewinner(4), "1,288", "5", false, true, "1.288"},
        {SpalteGewinner(4), "1'288", "5", false, true, "1.288"},
        {SpalteGewinner(4), "", "5", false, true, "0"},
        {SpalteGewinner(4), "-1", "", false, false, "0"},
        {SpalteGewinner(4), "300000001", "5", false, false, "5"},
        {SpalteQuote(2), "", "1.234,50", false, true, "1.234,50"},
        {SpalteQuote(2), "", "", false, true, "0,00"},
        {SpalteQuote(2), "600.000.000,00", "1,00", false, true, "600.000.000,00"},
        {SpalteQuote(2), "600000000", "1,00", false, false, "1,00"},
        {SpalteQuote(2), "1,2,3", "1,00", false, false, "1,00"},
        {SpalteQuote(2), "abc", "", false, false, "0,00"},
        {SpalteQuote(2), "12,5", "1,00", false, true, "12,50"},
    };
    // None of the cases is a new row, so a repeated number is refused and the old one restored,
    // without the repeat flag that a new row gets.
    for (const auto& c : cases) {
        auto p = PruefeEingabe(row, 3, c.c, c.t, c.gemerkt, c.neu);
        EXPECT_EQ(p.gueltig, c.gueltig) << "col " << c.c << " '" << c.t << "'";
        EXPECT_EQ(p.zellText, c.zelle) << "col " << c.c << " '" << c.t << "'";
        EXPECT_FALSE(p.wiederholung);
    }
}

// A typed date is a date whatever the desktop's marks, though it is no
// number where "," groups; text that is neither stays refused.
TEST_F(ZiehungsDatenTest, DateTextUnderCommaGroupingLocaleIsADateThoughNoNumber)
{
    // With these marks "12.03.2021" has two decimal points and cannot be a number, so a check that
    // asked for a number before looking at the column would refuse the date.
    gTausenderTrenner = ",";
    gDezimalTrenner = ".";
    Zeile row(kSpalten);
    EXPECT_FALSE(IstZahl("12.03.2021"));
    const auto datum = PruefeEingabe(row, 1, 2, "12.03.2021", "01.01.2021", false);
    EXPECT_TRUE(datum.gueltig);
    EXPECT_EQ(datum.zellText, "12.03.2021");
    // a year of two digits is no date there (nor a number)
    EXPECT_FALSE(PruefeEingabe(row, 1, 2, "12.03.21", "01.01.2021", false).gueltig);
    EXPECT_FALSE(PruefeEingabe(row, 1, 2, "12.03.x", "01.01.2021", false).gueltig);
    EXPECT_TRUE(IstZahl("1,234.50"));
    EXPECT_EQ(FormatBetrag(1234567.8), "1,234,567.80");
    // the draws' cells go without grouping there: a count written "1,288"
    // would read back as 1.288
    EXPECT_EQ(ZellBetrag(1234567.8), "1234567.80");
    EXPECT_EQ(ZellGanz(1288), "1288");
    // Reading the cell back gives the same count, which is the reason the cell text goes
    // ungrouped.
    EXPECT_EQ(zahlnotation::LeseBetrag(ZellGanz(1288)), 1288.0);
}

TEST_F(ZiehungsDatenTest, NewRowRepeatsAreClearedAndIncompleteRowsRefused)
{
    // Built from the last draw's number and date: 6 becomes 7, and the date moves on one week.
    // Twelve slots start at zero, and the 13th stays empty because Eurojackpot has no such class.
    Zeile neu = frame::NewDrawRow(6, "13.11.2020", gDezimalTrenner, lotterie::Lotterie::Eurojackpot);
    EXPECT_EQ(neu[0], "7");
    EXPECT_EQ(neu[1], "20.11.2020");
    EXPECT_EQ(neu[SpalteGewinner(12) - 1], "0");
    EXPECT_EQ(neu[SpalteQuote(12) - 1], "0,00");
    EXPECT_EQ(neu[SpalteQuote(13) - 1], "");
    EXPECT_FALSE(NeueZeileVollstaendig(neu));

    neu[2] = "05";
    // "5" goes into the second number while the first holds "05". They are compared as numbers, so
    // this is a repeat; in a new row it is accepted, flagged and cleared rather than refused.
    auto p = PruefeEingabe(neu, 7, 3 + 1, "5", "", true);
    EXPECT_TRUE(p.gueltig);
    EXPECT_TRUE(p.wiederholung);
    EXPECT_EQ(p.zellText, "");

    const char* z[7] = {"05", "10", "15", "20", "25", "03", "04"};
    for (int i = 0; i < 7; ++i)
        neu[static_cast<size_t>(2 + i)] = z[i];
    EXPECT_TRUE(NeueZeileVollstaendig(neu));
    // 13 is above the limit of 12 set in SetUp, so a filled cell alone does not make the row
    // complete.
    neu[8] = "13";
    EXPECT_FALSE(NeueZeileVollstaendig(neu));
    // Made valid again, so that the next refusal comes from the empty third number alone.
    neu[8] = "04";
    neu[4] = "";
    EXPECT_FALSE(NeueZeileVollstaendig(neu));
}

TEST_F(ZiehungsDatenTest, MakePrizeFillsMissingTopQuotas)
{
    Zeile r = frame::NewDrawRow(0, "", gDezimalTrenner, lotterie::Lotterie::Eurojackpot);
    r[SpalteGewinner(5) - 1] = "10";
    // 10 winners at 1.000,50 each make the 10005 from which the missing quotas are derived.
    r[SpalteQuote(5) - 1] = "1.000,50";   // P = 10005
    r[SpalteQuote(2) - 1] = "99,00";      // present: kept
    r[SpalteQuote(3) - 1] = "";
    std::vector<Zeile> rows{r};
    EXPECT_TRUE(MakePrizeQuoten(rows));
    // 32 times 10005 is 320160; slot 3 below gets 2.1 times 10005, which is 21010.5.
    EXPECT_EQ(rows[0][SpalteQuote(1) - 1], "320.160,00");
    EXPECT_EQ(rows[0][SpalteQuote(2) - 1], "99,00");
    EXPECT_EQ(rows[0][SpalteQuote(3) - 1], "21.010,50");
    // The return value tells whether anything was filled in. After the first call nothing is
    // missing, so a second one changes nothing.
    EXPECT_FALSE(MakePrizeQuoten(rows));
}

TEST_F(ZiehungsDatenTest, ColumnsOfTheGrid)
{
    // Nine columns come before the slots, then winners and quota alternate: slot k has its winners
    // in column 8 + 2k and its quota in 9 + 2k. Slot 7 gives 22, and slot 13 gives 35, the last
    // column.
    EXPECT_EQ(SpaltenKey(1), "zhg");
    EXPECT_EQ(SpaltenKey(9), "s2");
    EXPECT_EQ(SpaltenKey(22), "r7");
    EXPECT_EQ(SpaltenKey(35), "q13");
    EXPECT_EQ(SpaltenCaption(22, lotterie::Lotterie::Eurojackpot), "Rang07");
    // the second numbers as each lottery names them
    for (const auto& [typ, kopf] : {std::pair{"Bayern", "E1"}, std::pair{"Schweiz - SWISSLOS", "S1"}})
        EXPECT_EQ(SpaltenCaption(8, lotterie::VonSchein(typ)), kopf) << typ;
    EXPECT_EQ(SpaltenCaption(35, lotterie::Lotterie::EuroMillions), "Quote13");
    EXPECT_EQ(SpaltenBreite(10), 820);
    EXPECT_EQ(SpaltenBreite(34), 1060);
    EXPECT_EQ(SpaltenBreite(11), 1550);
    EXPECT_EQ(SpaltenBreite(35), 950);
    // The part after "=" is the hits in the main and the second numbers. It depends on the
    // lottery, and a slot without a class shows "--", as slot 13 does for Eurojackpot.
    EXPECT_EQ(QuotenCaptionMitKlasse(6, lotterie::Lotterie::Eurojackpot), "Q06 = 3+2");
    EXPECT_EQ(QuotenCaptionMitKlasse(7, lotterie::Lotterie::EuroMillions), "Q07 = 4+0");
    EXPECT_EQ(QuotenCaptionMitKlasse(13, lotterie::Lotterie::Eurojackpot), "Q13 = --");
    EXPECT_EQ(QuotenCaptionMitKlasse(13, lotterie::Lotterie::EuroMillions), "Q13 = 2+0");
}

} // namespace

} // namespace test_ZiehungsDaten_cases
