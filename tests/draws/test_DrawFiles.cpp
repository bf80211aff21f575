/*
 * Writes small draw files and draws texts into a scratch program folder, runs the program's
 * functions on them and compares the resulting bytes, list entries and record numbers. Binary
 * records go into the file gZiehungsDatei names; from there they become either the sorted copy or
 * the week entries of the period lists, and typed codes are then led back to an entry and its
 * record number. The draws text takes its own path: its amounts are rewritten to the desktop's
 * marks after a copy has gone to DAT. File path, marks and code length are program-wide globals,
 * so they have to be set before the call that reads them.
 */
#include "SmallDisk.h"
#include "TestEnv.h"

#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/RecordFile.h"
#include "draws/ModTools.h"
#include "draws/ZiehungsZeitraum.h"
#include "draws/modACCOUNT.h"
#include "draws/modComboLoader.h"
#include "draws/modDateiOperationen.h"
#include "draws/modSaveRestore.h"
#include "draws/modZiehungsDaten.h"
#include "platform/Modal.h"
#include "platform/sound.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/StatusBar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QWidget>

#include <array>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
namespace test_DrawFiles_cases {
using testenv::ReadFile;
using testenv::WriteFile;

namespace {

// Gives the tests a program folder with a DAT directory, a log for modal messages, and helpers
// that build, write and read back whole draw records.
class DrawFilesTest : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base goes first, as the paths below are built from home() and tmp().
        ProgramFolderTest::SetUp();
        // The lottery is program-wide state, so it is chosen here and not left to whatever ran
        // before.
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        gZiehungsDatei = home() + "/DAT/QX5_50_2_12.dat";
        fs::create_directories(home() + "/DAT");
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    // Tests compare this with "" to show that a function reported its failure to the caller and
    // opened no message of its own.
    std::string modalLog() { return ReadFile(tmp("modal.log")); }

    // Builds a record with its week text derived from the date, so the two agree unless a test
    // overwrites the week. The lists are not checked for length: at most five numbers and two Euro
    // numbers may be passed.
    static ZiehungSatz draw(const std::string& datum, std::initializer_list<int> z, std::initializer_list<int> e)
    {
        ZiehungSatz s;
        s.SetDatum(datum);
        // The stored week carries a trailing blank, as in "52/2021 "; the period lists expect the
        // same form.
        s.SetWoche(modSaveRestore::GetZiehungswoche(datum) + " ");
        int i = 0;
        for (int v : z)
            s.Zahlen[i++] = static_cast<uint8_t>(v);
        i = 0;
        for (int v : e)
            s.Eurozahlen[i++] = static_cast<uint8_t>(v);
        // Class 4 gets a count and a quota so that a record has content beyond its numbers; a copy
        // that dropped these fields would otherwise compare equal to zeros.
        s.Gewinner[3] = 17;
        s.Quote[3] = 1234.5;
        return s;
    }
    void writeDraws(const std::vector<ZiehungSatz>& recs)
    {
        // The file is the bare records one after another with no header, so its size is the count
        // times sizeof(ZiehungSatz). An empty vector gives an empty file.
        WriteFile(gZiehungsDatei, std::string(reinterpret_cast<const char*>(recs.data()), recs.size() * sizeof(ZiehungSatz)));
    }
    std::vector<ZiehungSatz> readAll(const std::string& path)
    {
        RecordFile<ZiehungSatz> f(path, true);
        std::vector<ZiehungSatz> v(static_cast<size_t>(f.Count()));
        // Record numbers start at 1, while the vector starts at 0: record 2 lands in v[1].
        f.ReadBlock(1, v.data(), static_cast<int64_t>(v.size()));
        return v;
    }
};

// --- week texts --------------------------------------------------------------

TEST(WeekText, DrawWeekUsesTheIsoWeekYear)
{
    // An ISO week belongs to the year that holds its Thursday. 31.12.2024 is a Tuesday whose
    // Thursday is 02.01.2025, hence 01/2025; 01.01.2016 is a Friday whose Thursday is 31.12.2015,
    // hence 53/2015. Text that is no date gives an empty week, not an error.
    struct Case {
        const char* datum;
        const char* woche;
    } cases[] = {
        {"31.12.2021", "52/2021"},   // Friday, counted as Saturday 01.01.2022
        {"31.12.2024", "01/2025"},   // Tuesday
        {"30.12.2025", "01/2026"},   // Tuesday
        {"30.12.2022", "52/2022"},   // Friday
        {"01.01.2016", "53/2015"},   // Friday, Saturday 02.01.2016 still in 2015's week 53
        {"09.10.2020", "41/2020"},
        {"29.03.2022", "13/2022"},
        {"kein Datum", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modSaveRestore::GetZiehungswoche(std::string_view(c.datum)), c.woche) << c.datum;
}

// The draws around two year ends, as their entries read: a week counted to
// the neighbouring year is reached by its own code and by its week number
// with its day's calendar year, in every list; a week no year has names none.
TEST(WeekText, CodesReachTheWeeksAcrossTheYearEnd)
{
    // Entries are put together as the period lists show them: the weekday's first letter, a dot,
    // the week text and a blank. Friday 25.12.2020 becomes "F.52/2020 ".
    std::vector<std::string> entries;
    for (const char* datum : {"25.12.2020", "01.01.2021", "08.01.2021", "27.12.2024", "31.12.2024", "03.01.2025"}) {
        const std::string tag = modComboLoader::GetWochentag(datum);
        entries.push_back(tag.substr(0, 1) + "." + modSaveRestore::GetZiehungswoche(std::string_view(datum)) + " ");
    }
    // The cases below depend on these two entries, whose week year differs from the calendar year
    // of their day: 01.01.2021 counts to 2020 and 31.12.2024 to 2025.
    ASSERT_EQ(entries[1], "F.53/2020 ");
    ASSERT_EQ(entries[4], "D.01/2025 ");
    struct Case {
        const char* typed;
        const char* list;
        const char* found;
    } cases[] = {
        {"5321", "cmbVON", "F.53/2020"},    // week 53 in its day's year 2021
        {"53/21", "cmbBIS", "F.53/2020"},
        {"f5321", "", "F.53/2020"},
        {"5320", "cmbVON", "F.53/2020"},    // its own week and year
        {"0121", "cmbVON", "F.01/2021"},
        {"D0124", "cmbVON", "D.01/2025"},   // Tuesday 31.12.2024, in week 1 of 2025
        {"0124", "cmbVON", "F.52/2020"},    // Friday of week 1 of 2025 lies in 2025: none, the first
        {"0125", "cmbBIS", "F.01/2025"},
        {"5322", "cmbBIS", "F.01/2025"},    // no week 53 reaches into 2022: the last
        {"5322", "", ""},
        {"D5321", "", ""},                  // Tuesday of week 53/2020 lies in 2020
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModTools::ComboFindDate(c.typed, entries, c.list), c.found) << c.typed << " " << c.list;
    // Unlike ComboFindDate, this answers without falling back to the first or last entry: "5322"
    // names no draw, though cmbBIS would still be given its last one.
    EXPECT_TRUE(ModTools::NamesADraw("5321", entries));
    EXPECT_FALSE(ModTools::NamesADraw("5322", entries));
}

TEST(WeekText, CalendarWeekStartsOnSundayWithFirstJanuary)
{
    // This count differs from the draw week: week 1 begins on 1 January whatever the weekday, and
    // each Sunday starts the next. 2021 began on a Friday, so its week 1 had two days and
    // 31.12.2021 falls in week 53, where the draw week says 52/2021. With nurWoche set the year is
    // left out.
    struct Case {
        const char* datum;
        bool nurWoche;
        const char* kw;
    } cases[] = {
        {"01.01.2022", false, "01/2022"},   // Saturday: week 1
        {"02.01.2022", false, "02/2022"},   // Sunday starts week 2
        {"31.12.2021", true, "53"},
        {"04.01.2022", true, "02"},
        {"xx", true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modComboLoader::GetKalenderwoche(c.datum, c.nurWoche), c.kw) << c.datum;
}

// --- the sorted copy ---------------------------------------------------------

TEST_F(DrawFilesTest, SortedCopyFollowsEveryChangeOfTheDrawFile)
{
    // The numbers are out of order on purpose: 12, 3, 45, 7, 30 must come out as 3, 7, 12, 30, 45,
    // and the Euro numbers 9, 2 as 2, 9.
    std::vector<ZiehungSatz> recs{draw("04.01.2022", {12, 3, 45, 7, 30}, {9, 2}),
                                  draw("07.01.2022", {1, 22, 33, 44, 50}, {5, 11})};
    writeDraws(recs);
    ASSERT_TRUE(modDateiOperationen::SortZiehungen());
    // The sort also sets this global: the draw file's name with an "S" before the ending. The
    // reads below rely on it.
    EXPECT_EQ(gZiehungsDateiSortiert, home() + "/DAT/QX5_50_2_12S.dat");
    auto s = readAll(gZiehungsDateiSortiert);
    ASSERT_EQ(s.size(), 2u);
    const uint8_t z[5] = {3, 7, 12, 30, 45}, e[2] = {2, 9};
    EXPECT_EQ(std::memcmp(s[0].Zahlen, z, 5), 0);
    EXPECT_EQ(std::memcmp(s[0].Eurozahlen, e, 2), 0);
    // every other field is copied unchanged
    ZiehungSatz expect = recs[0];
    std::memcpy(expect.Zahlen, z, 5);
    std::memcpy(expect.Eurozahlen, e, 2);
    EXPECT_EQ(std::memcmp(&s[0], &expect, sizeof expect), 0);

    // a corrected older draw and a deleted last draw reach the copy
    recs[0].Zahlen[0] = 13;
    // The file shrinks from two records to one, so a sort that only appended new draws or wrote
    // over the old copy in place would leave a stale second record.
    recs.pop_back();
    writeDraws(recs);
    ASSERT_TRUE(modDateiOperationen::SortZiehungen());
    s = readAll(gZiehungsDateiSortiert);
    ASSERT_EQ(s.size(), 1u);
    // Sorted, the corrected draw is 3, 7, 13, 30, 45, which puts the 13 at index 2.
    EXPECT_EQ(s[0].Zahlen[2], 13);
    EXPECT_EQ(modalLog(), "");
}

TEST_F(DrawFilesTest, SortedCopyRefusesIncompleteDraws)
{
    writeDraws({draw("04.01.2022", {12, 3, 45, 7, 30}, {9, 2})});
    ASSERT_TRUE(modDateiOperationen::SortZiehungen());
    const std::string before = ReadFile(gZiehungsDateiSortiert);
    // In turn: a number twice, a number above 50, a Euro number twice, and a record with nothing
    // filled in.
    for (auto bad : {draw("07.01.2022", {1, 1, 33, 44, 50}, {5, 11}), draw("07.01.2022", {1, 2, 33, 44, 51}, {5, 11}),
                     draw("07.01.2022", {1, 2, 3, 4, 5}, {5, 5}), ZiehungSatz{}}) {
        // The faulty draw follows a good one, so the refusal comes after a valid record has been
        // met; the earlier copy must still stay byte for byte.
        writeDraws({draw("04.01.2022", {12, 3, 45, 7, 30}, {9, 2}), bad});
        EXPECT_FALSE(modDateiOperationen::SortZiehungen());
        EXPECT_EQ(ReadFile(gZiehungsDateiSortiert), before);
    }
    EXPECT_EQ(modalLog(), "") << "the window tells";
    EXPECT_EQ(modDateiOperationen::SortierFehlerTitel(), "TIRVO2022-EuroJackpot");
}

// --- draw-period lists -------------------------------------------------------

TEST_F(DrawFilesTest, PeriodListsNameEachDrawByWeekAndMendYearEnds)
{
    auto d1 = draw("24.12.2021", {1, 2, 3, 4, 5}, {1, 2});
    auto d2 = draw("31.12.2021", {1, 2, 3, 4, 5}, {1, 2});
    d2.SetWoche("52/2022 ");   // as older versions stored it
    auto d3 = draw("31.12.2024", {1, 2, 3, 4, 5}, {1, 2});
    // Tuesday 31.12.2024 lies in week 1 of 2025, so the stored year is one too low; d2's is one
    // too high. Both directions have to be mended.
    d3.SetWoche("01/2024 ");
    auto d4 = draw("03.01.2025", {1, 2, 3, 4, 5}, {1, 2});
    writeDraws({d1, d2, d3, d4});

    QWidget form;
    auto* bar = new QProgressBar(&form);
    // The bar is not an argument of the fill call; it can be reached only through the form.
    bar->setObjectName("sevProgressBar1");
    auto* von = new QComboBox(&form);
    von->setObjectName("cmbVON");
    von->setEditable(true);
    auto* bis = new QComboBox(&form);
    bis->setObjectName("cmbBIS");
    bis->setEditable(true);
    modComboLoader::FillZiehungCombos(&form, von, bis, true);

    QStringList expect{"F.51/2021 ", "F.52/2021 ", "D.01/2025 ", "F.01/2025 "};
    ASSERT_EQ(von->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(von->itemText(i), expect[i]);
        EXPECT_EQ(bis->itemText(i), expect[i]);
    }
    // With the last argument true, the first list opens on the oldest draw and the second on the
    // newest, which spans the whole history.
    EXPECT_EQ(von->currentText(), expect[0]);
    EXPECT_EQ(bis->currentText(), expect[3]);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->maximum(), 4);
    // The mended weeks are written back to the draw file itself, not just shown in the lists.
    auto recs = readAll(gZiehungsDatei);
    EXPECT_EQ(recs[1].WocheText(), "52/2021 ");
    EXPECT_EQ(recs[2].WocheText(), "01/2025 ");

    QComboBox last;
    // The form may be null, in which case there is no progress bar to move. With the last argument
    // false the first list shows the newest draw too.
    modComboLoader::FillZiehungCombos(nullptr, &last, bis, false);
    EXPECT_EQ(last.currentText(), expect[3]);

    // typed short week codes
    gZiehungKurzLaenge = 4;
    // What an unmatched code gives depends on the list's name: cmbVON falls back to the first
    // entry, cmbBIS to the last, another name to nothing. "D5221" finds only F.52/2021 in that
    // week, the letter differs, and so cmbVON gives F.51/2021. A code that is too short gives
    // nothing even for cmbVON. Results come without the entry's trailing blank.
    struct Case {
        const char* typed;
        const char* list;
        const char* found;
    } cases[] = {
        {"5221", "cmbVON", "F.52/2021"},
        {"52/21", "cmbBIS", "F.52/2021"},
        {"0125", "cmbVON", "F.01/2025"},   // two draws in the week: the Friday's, from
        {"0125", "cmbBIS", "F.01/2025"},   // and to
        {"01/25", "cmbVON", "F.01/2025"},  // as EuroMillions's five characters
        {"D0125", "cmbBIS", "D.01/2025"},  // a weekday initial names that draw
        {"f01/25", "cmbVON", "F.01/2025"},
        {"D5221", "cmbVON", "F.51/2021"},  // no Tuesday draw that week: first entry
        {"0125", "cmbOther", "F.01/2025"},
        {"5321", "cmbVON", "F.51/2021"},   // no such week: first entry
        {"5321", "cmbBIS", "F.01/2025"},   // last entry
        {"5321", "cmbBis", "F.01/2025"},   // whatever the case of the box's name
        {"0125", "cmbBis", "F.01/2025"},
        {"5321", "cmbOther", ""},
        {"521", "cmbVON", ""},             // too short
    };
    std::vector<std::string> entries;
    for (const auto& e : expect)
        entries.push_back(e.toStdString());
    // the same under EuroMillions, whose codes with their day's letter are longer
    for (const int kurz : {4, 5}) {
        gZiehungKurzLaenge = kurz;
        for (const auto& c : cases)
            EXPECT_EQ(ModTools::ComboFindDate(c.typed, entries, c.list), c.found) << c.typed << " " << c.list << " " << kurz;
    }
    gZiehungKurzLaenge = 4;
    von->setEditText("52/21");
    // This form takes the typed text, the entries and the list's name from the box itself.
    EXPECT_EQ(ModTools::ComboFindDate(von), "F.52/2021");
}

TEST_F(DrawFilesTest, PeriodListsOfAMissingDrawFileAreEmpty)
{
    gZiehungsDatei = home() + "/DAT/none.dat";
    QComboBox von, bis;
    modComboLoader::FillZiehungCombos(nullptr, &von, &bis, true);
    EXPECT_EQ(von.count(), 0);
    // Filling the lists only reads; it must not leave an empty draw file behind.
    EXPECT_FALSE(fs::exists(gZiehungsDatei));
}

// --- apostrophe locale -------------------------------------------------------

const std::string kGerman =
    "1;12.03.2021;01;02;03;04;05;01;02;1.234;4.567.890,10;3;0,00\r\n"
    "\r\n"
    "2;19.03.2021;06;07;08;09;10;03;04;0;12,50;1.000;1.234,00\r\n";

TEST_F(DrawFilesTest, ApostropheLocaleRewritesAGermanFileOnce)
{
    // the ASCII apostrophe and U+2019, which Swiss locales group with
    for (const char* apostroph : {"'", "\xE2\x80\x99"}) {
        SCOPED_TRACE(apostroph);
        gTausenderTrenner = apostroph;
        gDezimalTrenner = ".";
        const std::string path = home() + "/QXZQ2.TXT";
        // The copy of the previous round has to go, or the check for a copy below would pass
        // without a new one being made.
        fs::remove(home() + "/DAT/QXZQ2.TXT");
        WriteFile(path, kGerman);
        EXPECT_TRUE(modACCOUNT::ConvertZiehungenLocale(path));
        // Traced from kGerman: "4.567.890,10" loses its grouping and gets the decimal point,
        // "1.000" becomes 1000, while the tenth field keeps its "1.234". The blank line is dropped
        // and each line gains a closing ";".
        const std::string once =
            "1;12.03.2021;01;02;03;04;05;01;02;1.234;4567890.10;3;0.00;\r\n"
            "2;19.03.2021;06;07;08;09;10;03;04;0;12.50;1000;1234.00;\r\n";
        EXPECT_EQ(ReadFile(path), once);
        EXPECT_EQ(ReadFile(home() + "/DAT/QXZQ2.TXT"), kGerman);
        // A second run must recognise the converted text. Otherwise it could read 4567890.10 as
        // grouped digits, or replace the German copy in DAT with the converted text.
        modACCOUNT::ConvertZiehungenLocale(path);
        EXPECT_EQ(ReadFile(path), once);
        EXPECT_EQ(ReadFile(home() + "/DAT/QXZQ2.TXT"), kGerman);

        // no amount of the first line ends in ".00": still recognised
        const std::string noMark = "1;12.03.2021;01;02;03;04;05;01;02;1;4567890.10;3;12.5\r\n";
        // This line lacks the closing ";" that a conversion adds, so an unchanged text shows that
        // the file was not rewritten at all.
        WriteFile(path, noMark);
        modACCOUNT::ConvertZiehungenLocale(path);
        EXPECT_EQ(ReadFile(path), noMark);
        EXPECT_EQ(modalLog(), "");
    }
}

TEST_F(DrawFilesTest, ApostropheLocaleWithDecimalCommaIsStable)
{
    // Here only the grouping goes and the comma stays, so the result still has a German decimal
    // mark. The second run must nevertheless change neither the text nor the copy in DAT.
    gTausenderTrenner = "'";
    gDezimalTrenner = ",";
    const std::string path = home() + "/QXZQ2.TXT";
    WriteFile(path, kGerman);
    modACCOUNT::ConvertZiehungenLocale(path);
    const std::string once = ReadFile(path);
    EXPECT_NE(once.find(";4567890,10;"), std::string::npos);
    modACCOUNT::ConvertZiehungenLocale(path);
    EXPECT_EQ(ReadFile(path), once);
    EXPECT_EQ(ReadFile(home() + "/DAT/QXZQ2.TXT"), kGerman);
}

TEST_F(DrawFilesTest, OtherLocalesLeaveTheFileAlone)
{
    gTausenderTrenner = ".";
    const std::string path = home() + "/QXZQ2.TXT";
    WriteFile(path, kGerman);
    modACCOUNT::ConvertZiehungenLocale(path);
    EXPECT_EQ(ReadFile(path), kGerman);
    EXPECT_FALSE(fs::exists(home() + "/DAT/QXZQ2.TXT"));
    gTausenderTrenner = "'";
    // A missing text counts as success, since there is nothing to convert, and none is created.
    EXPECT_TRUE(modACCOUNT::ConvertZiehungenLocale(home() + "/missing.TXT"));
    EXPECT_FALSE(fs::exists(home() + "/missing.TXT"));
}

TEST_F(DrawFilesTest, AWriteProtectedTextKeepsItsNotationAndMode)
{
    gTausenderTrenner = "'";
    gDezimalTrenner = ".";
    const std::string path = home() + "/QXZQ2.TXT";
    WriteFile(path, kGerman);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(modACCOUNT::ConvertZiehungenLocale(path)) << "the text is still read as it is";
    EXPECT_EQ(ReadFile(path), kGerman);
    // A text replaced through a new file could get past the write protection, as renaming asks for
    // rights on the folder and not on the file. The mode is therefore checked as well as the
    // content.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_FALSE(fs::exists(home() + "/DAT/QXZQ2.TXT"));
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(DrawFilesTest, ShortLineFailsAndLeavesTheFileAsItWas)
{
    gTausenderTrenner = "'";
    gDezimalTrenner = ".";
    const std::string path = home() + "/QXZQ2.TXT";
    // The short line has four fields and comes after two good ones, so a conversion that wrote
    // line by line would already have changed the text when it failed.
    const std::string text = kGerman + "3;26.03.2021;01;02\r\n";
    WriteFile(path, text);
    std::string meldung;
    EXPECT_FALSE(modACCOUNT::ConvertZiehungenLocale(path, &meldung));
    EXPECT_EQ(ReadFile(path), text);
    EXPECT_EQ(modalLog(), "") << "the window tells";
    EXPECT_NE(meldung.find(path), std::string::npos) << meldung;
    EXPECT_NE(meldung.find("weniger als zehn Feldern"), std::string::npos) << meldung;
}

// No room for the copy of the text as it was: the window's text names that
// file and the disk's reason, and the draws text stays as it was.
TEST_F(DrawFilesTest, AFullDiskNamesTheFileAndTheReason)
{
    // The small disk takes the place of the program folder, so the test fills that and not the
    // machine's own disk; where it cannot be mounted the test is skipped.
    testenv::SmallDisk disk(home(), 256 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs for a full disk: " << disk.Why();
    gTausenderTrenner = "'";
    gDezimalTrenner = ".";
    const std::string path = home() + "/QXZQ2.TXT";
    WriteFile(path, kGerman);
    fs::create_directories(home() + "/DAT");
    // Text and folder are in place before the disk is filled, which leaves the copy into DAT as
    // the step that runs out of room.
    disk.Fill(0);
    std::string meldung;
    EXPECT_FALSE(modACCOUNT::ConvertZiehungenLocale(path, &meldung));
    disk.Free();
    EXPECT_EQ(ReadFile(path), kGerman);
    // rfind with position 0 tests for a prefix: the message has to begin with this text.
    EXPECT_EQ(meldung.rfind(modACCOUNT::kUmstellungFehler, 0), 0u) << meldung;
    EXPECT_NE(meldung.find(home() + "/DAT/QXZQ2.TXT"), std::string::npos) << meldung;
    EXPECT_NE(meldung.find("Kein Speicherplatz"), std::string::npos) << meldung;
}

} // namespace

namespace {

// A small window with the period pair, its progress bar and status bar.
struct PeriodForm : QWidget {
    // The widgets are children of the form, which deletes them; the raw pointers are only for
    // access.
    QComboBox* cmbVON = new QComboBox(this);
    QComboBox* cmbBIS = new QComboBox(this);
    ui::StatusBar* StatusBar1 = new ui::StatusBar(this);
    explicit PeriodForm(const QStringList& entries)
    {
        cmbVON->setObjectName("cmbVON");
        cmbBIS->setObjectName("cmbBIS");
        // The names matter because the form is handed over as a plain widget, and its parts have
        // to be found from there.
        StatusBar1->setObjectName("StatusBar1");
        StatusBar1->AddPanel(1000);
        for (QComboBox* c : {cmbVON, cmbBIS}) {
            c->setEditable(true);
            c->addItems(entries);
        }
    }
};

// An entry's place in the list plus one is its draw's record number: "F.52/2021 " is record 2.
const QStringList kEntries{"F.51/2021 ", "F.52/2021 ", "D.01/2025 ", "F.01/2025 ", "D.02/2025 ", "F.02/2025 "};

// A period field says on the pointer how its entries read: the day letter,
// the week and the year, for both draw days.
TEST_F(DrawFilesTest, APeriodFieldExplainsItsDrawCodes)
{
    PeriodForm f(kEntries);
    // The callback does nothing, as only the tip is looked at here.
    modComboLoader::PrepareZiehungField(f.cmbVON, false, [](QComboBox*) {});
    const QString tip = f.cmbVON->toolTip();
    for (const char* part : {"„D.25/2022“ ist die Ziehung am Dienstag der Woche 25/2022", "„F.21/2022“ die am Freitag"})
        EXPECT_TRUE(tip.contains(QString::fromUtf8(part))) << tip.toStdString();
}

TEST_F(DrawFilesTest, PeriodCheckGivesRecordNumbersAndMarksAnEmptyPeriod)
{
    PeriodForm f(kEntries);
    // The count is last minus first plus one: 2 to 4 gives 3, while 5 to 2 gives -2, which marks
    // the period as reversed. A text that matches no entry counts as record 1 on the VON side and
    // as the last record on the BIS side.
    struct Case {
        const char* von;
        const char* bis;
        std::array<int, 3> bereich;   // first, last, count
        bool ok;
        const char* panel;
    } cases[] = {
        {"F.52/2021", "F.01/2025 ", {2, 4, 3}, true, "3 Zhg."},
        {"D.02/2025", "F.52/2021", {5, 2, -2}, false, "-2 Zhg."},
        {"F.02/2025", "F.51/2021", {6, 1, -4}, false, "-4 Zhg."},
        {"gibt es nicht", "auch nicht", {1, 6, 6}, true, "6 Zhg."},   // the whole history
        {"D.01/2025", "D.01/2025", {3, 3, 1}, true, "1 Zhg."},
    };
    for (const auto& c : cases) {
        f.cmbVON->setEditText(c.von);
        f.cmbBIS->setEditText(c.bis);
        EXPECT_EQ(modComboLoader::CheckZiehungBereich(&f, f.cmbVON, f.cmbBIS), c.ok) << c.von;
        const auto b = draws::ZiehungsZeitraum::Lies(f.cmbVON, f.cmbBIS);
        EXPECT_EQ((std::array<int, 3>{b.von, b.bis, b.anzahl}), c.bereich) << c.von;
        EXPECT_EQ(f.StatusBar1->Text(1), c.panel);
        // The panel's width follows its text: "3 Zhg." has six characters, so (6 + 2) * 100 = 800.
        EXPECT_EQ(f.StatusBar1->Width(1), (QString(c.panel).size() + 2) * 100);
        // The cases with a right period after the two reversed ones also show that the red is
        // taken back.
        const QColor back = f.cmbVON->palette().color(QPalette::Base);
        EXPECT_EQ(back, c.ok ? QColor(Qt::white) : QColor(255, 0, 0)) << c.von;
        EXPECT_EQ(f.cmbBIS->palette().color(QPalette::Text), c.ok ? QColor(Qt::black) : QColor(Qt::white));
    }
    // the tips stay once the period is right again
    EXPECT_EQ(f.cmbVON->toolTip(), QString::fromUtf8("Das VON-Datum darf nicht jünger als das BIS-Datum sein"));
    EXPECT_EQ(f.cmbBIS->toolTip(), QString::fromUtf8("Das BIS-Datum darf nicht älter als das VON-Datum sein"));

    // the entry shown is identified by its place, not only its text
    f.cmbVON->setCurrentIndex(4);
    f.cmbBIS->setCurrentIndex(4);
    // Without a form there is no status panel to write to, but the period is still checked.
    EXPECT_TRUE(modComboLoader::CheckZiehungBereich(nullptr, f.cmbVON, f.cmbBIS));
    const auto b = draws::ZiehungsZeitraum::Lies(f.cmbVON, f.cmbBIS);
    EXPECT_EQ((std::array<int, 3>{b.von, b.bis, b.anzahl}), (std::array<int, 3>{5, 5, 1}));
}

TEST_F(DrawFilesTest, SelectTextKeyFilterAndWeekCodes)
{
    PeriodForm f(kEntries);
    f.cmbVON->setEditText(" F.01/2025");
    // Blanks around the text do not count: the typed one leads, the entry's trails. The result is
    // the place counted from 1, so 4 goes with index 3.
    EXPECT_EQ(ModTools::ComboSelectText(f.cmbVON), 4);
    EXPECT_EQ(f.cmbVON->currentIndex(), 3);
    f.cmbVON->setEditText("nichts");
    // With no match the first entry is selected; the variant for the last entry below selects the
    // sixth instead.
    EXPECT_EQ(ModTools::ComboSelectText(f.cmbVON), 1);
    EXPECT_EQ(f.cmbVON->currentIndex(), 0);
    f.cmbBIS->setEditText("nichts");
    EXPECT_EQ(ModTools::ComboSelectTextLast(f.cmbBIS), 6);
    f.cmbBIS->setEditText("F.52/2021");
    EXPECT_EQ(ModTools::ComboSelectTextLast(f.cmbBIS), 2);

    std::vector<std::string> sounds;
    platform::sound::SetListener([&](const std::string& s) { sounds.push_back(s); });
    std::string passed;
    // The digits and the blank, allowed by the 32, pass, as do the control keys 8, 13 and 27. The
    // letters 'a' and 'Z' are refused with a beep each, which makes the two sounds expected below.
    for (int typed : {int('a'), int('1'), int(' '), int('9'), int('Z'), 8, 13, 27}) {
        int key = typed;
        if (ui::FilterKeyAscii(key, 0, 9, 32) != 0)
            passed += std::to_string(key) + ",";
    }
    // The listener holds a reference to the local vector, so it is removed before that goes out of
    // scope.
    platform::sound::SetListener({});
    EXPECT_EQ(passed, "49,32,57,8,13,27,") << "Esc goes on to the window";
    EXPECT_EQ(sounds, (std::vector<std::string>{"beep", "beep"}));
    int key = '7';
    EXPECT_EQ(ui::FilterKeyAscii(key, 3, 5, 8), 0) << "only the digits 3..5";

    f.cmbVON->setEditText("F.52/2021");
    modComboLoader::SelectAllText(f.cmbVON);
    EXPECT_EQ(f.cmbVON->lineEdit()->selectedText(), "F.52/2021");

    // a code is whole with the four digits of week and year, in both lotteries
    struct Case { const char* text; bool complete; } codes[] = {
        {"5221", true}, {"522", false}, {"52/21", true}, {"D5221", true}, {"f52/21", true}, {"D522", false},
        {"X52a1", false}, {"52211", false}, {"5/221", false}, {"DF5221", false}};
    // Completeness does not depend on the code length set: "5221" is whole at 5 too, and "52211"
    // is not, although it has five characters. One leading letter and a slash after the week's two
    // digits are optional.
    for (const int kurz : {4, 5}) {
        gZiehungKurzLaenge = kurz;
        for (const auto& c : codes)
            EXPECT_EQ(ModTools::IsWeekCode(c.text), c.complete) << c.text << " " << kurz;
    }
}

} // namespace

} // namespace test_DrawFiles_cases
