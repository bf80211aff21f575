#include "TestEnv.h"

#include "core/Globals.h"
#include "core/RecordFile.h"
#include "draws/ModTools.h"
#include "draws/modACCOUNT.h"
#include "draws/modComboLoader.h"
#include "draws/modDateiOperationen.h"
#include "draws/modSaveRestore.h"
#include "draws/modZiehungsDaten.h"
#include "platform/Modal.h"

#include <QComboBox>
#include <QProgressBar>
#include <QWidget>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using testenv::ReadFile;
using testenv::WriteFile;

namespace {

class DrawFilesTest : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gLotterie = "EuroJackpot";
        gZiehungsDatei = home() + "/DAT/QX5_50_2_12.dat";
        fs::create_directories(home() + "/DAT");
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    std::string modalLog() { return ReadFile(tmp("modal.log")); }

    static ZiehungSatz draw(const std::string& datum, std::initializer_list<int> z, std::initializer_list<int> e)
    {
        ZiehungSatz s;
        s.SetDatum(datum);
        s.SetWoche(modSaveRestore::GetZiehungswoche(datum) + " ");
        int i = 0;
        for (int v : z)
            s.Zahlen[i++] = static_cast<uint8_t>(v);
        i = 0;
        for (int v : e)
            s.Eurozahlen[i++] = static_cast<uint8_t>(v);
        s.Gewinner[3] = 17;
        s.Quote[3] = 1234.5;
        return s;
    }
    void writeDraws(const std::vector<ZiehungSatz>& recs)
    {
        WriteFile(gZiehungsDatei, std::string(reinterpret_cast<const char*>(recs.data()), recs.size() * sizeof(ZiehungSatz)));
    }
    std::vector<ZiehungSatz> readAll(const std::string& path)
    {
        RecordFile<ZiehungSatz> f(path, true);
        std::vector<ZiehungSatz> v(static_cast<size_t>(f.Count()));
        f.ReadBlock(1, v.data(), static_cast<int64_t>(v.size()));
        return v;
    }
};

// --- week texts --------------------------------------------------------------

TEST(WeekText, DrawWeekUsesTheIsoWeekYear)
{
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

TEST(WeekText, CalendarWeekStartsOnSundayWithFirstJanuary)
{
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
    std::vector<ZiehungSatz> recs{draw("04.01.2022", {12, 3, 45, 7, 30}, {9, 2}),
                                  draw("07.01.2022", {1, 22, 33, 44, 50}, {5, 11})};
    writeDraws(recs);
    ASSERT_TRUE(modDateiOperationen::SortZiehungen());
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
    recs.pop_back();
    writeDraws(recs);
    ASSERT_TRUE(modDateiOperationen::SortZiehungen());
    s = readAll(gZiehungsDateiSortiert);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].Zahlen[2], 13);
    EXPECT_EQ(modalLog(), "");
}

TEST_F(DrawFilesTest, SortedCopyRefusesIncompleteDraws)
{
    writeDraws({draw("04.01.2022", {12, 3, 45, 7, 30}, {9, 2})});
    ASSERT_TRUE(modDateiOperationen::SortZiehungen());
    const std::string before = ReadFile(gZiehungsDateiSortiert);
    for (auto bad : {draw("07.01.2022", {1, 1, 33, 44, 50}, {5, 11}), draw("07.01.2022", {1, 2, 33, 44, 51}, {5, 11}),
                     draw("07.01.2022", {1, 2, 3, 4, 5}, {5, 5}), ZiehungSatz{}}) {
        writeDraws({draw("04.01.2022", {12, 3, 45, 7, 30}, {9, 2}), bad});
        platform::modal::TestResponder::Push("msgbox OK");
        EXPECT_FALSE(modDateiOperationen::SortZiehungen());
        EXPECT_EQ(ReadFile(gZiehungsDateiSortiert), before);
    }
    EXPECT_NE(modalLog().find("Fehler beim Sortieren der Ziehungsergebnisse!"), std::string::npos);
    EXPECT_NE(modalLog().find("TIRVO2022-EuroJackpot"), std::string::npos);
}

// --- draw-period lists -------------------------------------------------------

TEST_F(DrawFilesTest, PeriodListsNameEachDrawByWeekAndMendYearEnds)
{
    auto d1 = draw("24.12.2021", {1, 2, 3, 4, 5}, {1, 2});
    auto d2 = draw("31.12.2021", {1, 2, 3, 4, 5}, {1, 2});
    d2.SetWoche("52/2022 ");   // as older versions stored it
    auto d3 = draw("31.12.2024", {1, 2, 3, 4, 5}, {1, 2});
    d3.SetWoche("01/2024 ");
    auto d4 = draw("03.01.2025", {1, 2, 3, 4, 5}, {1, 2});
    writeDraws({d1, d2, d3, d4});

    QWidget form;
    auto* bar = new QProgressBar(&form);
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
    EXPECT_EQ(von->currentText(), expect[0]);
    EXPECT_EQ(bis->currentText(), expect[3]);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->maximum(), 4);
    auto recs = readAll(gZiehungsDatei);
    EXPECT_EQ(recs[1].WocheText(), "52/2021 ");
    EXPECT_EQ(recs[2].WocheText(), "01/2025 ");

    QComboBox last;
    modComboLoader::FillZiehungCombos(nullptr, &last, bis, false);
    EXPECT_EQ(last.currentText(), expect[3]);

    // typed short week codes
    gZiehungKurzLaenge = 4;
    struct Case {
        const char* typed;
        const char* list;
        const char* found;
    } cases[] = {
        {"5221", "cmbVON", "F.52/2021"},
        {"52/21", "cmbBIS", "F.52/2021"},
        {"0125", "cmbVON", "F.01/2025"},   // only the Friday draw of the week
        {"5321", "cmbVON", "F.51/2021"},   // no such week: first entry
        {"5321", "cmbBIS", "F.01/2025"},   // last entry
        {"5321", "cmbOther", ""},
        {"521", "cmbVON", ""},             // too short
    };
    std::vector<std::string> entries;
    for (const auto& e : expect)
        entries.push_back(e.toStdString());
    for (const auto& c : cases)
        EXPECT_EQ(ModTools::ComboFindDate(c.typed, entries, c.list), c.found) << c.typed << " " << c.list;
    von->setEditText("52/21");
    EXPECT_EQ(ModTools::ComboFindDate(von), "F.52/2021");
}

TEST_F(DrawFilesTest, PeriodListsOfAMissingDrawFileAreEmpty)
{
    gZiehungsDatei = home() + "/DAT/none.dat";
    QComboBox von, bis;
    modComboLoader::FillZiehungCombos(nullptr, &von, &bis, true);
    EXPECT_EQ(von.count(), 0);
    EXPECT_FALSE(fs::exists(gZiehungsDatei));
}

// --- apostrophe locale -------------------------------------------------------

const std::string kGerman =
    "1;12.03.2021;01;02;03;04;05;01;02;1.234;4.567.890,10;3;0,00\r\n"
    "\r\n"
    "2;19.03.2021;06;07;08;09;10;03;04;0;12,50;1.000;1.234,00\r\n";

TEST_F(DrawFilesTest, ApostropheLocaleRewritesAGermanFileOnce)
{
    gTausenderTrenner = "'";
    gDezimalTrenner = ".";
    const std::string path = home() + "/QXZQ2.TXT";
    WriteFile(path, kGerman);
    modACCOUNT::ConvertZiehungenLocale(path);
    const std::string once =
        "1;12.03.2021;01;02;03;04;05;01;02;1.234;4567890.10;3;0.00;\r\n"
        "2;19.03.2021;06;07;08;09;10;03;04;0;12.50;1000;1234.00;\r\n";
    EXPECT_EQ(ReadFile(path), once);
    EXPECT_EQ(ReadFile(home() + "/DAT/QXZQ2.TXT"), kGerman);
    modACCOUNT::ConvertZiehungenLocale(path);
    EXPECT_EQ(ReadFile(path), once);
    EXPECT_EQ(ReadFile(home() + "/DAT/QXZQ2.TXT"), kGerman);

    // no amount of the first line ends in ".00": still recognised
    const std::string noMark = "1;12.03.2021;01;02;03;04;05;01;02;1;4567890.10;3;12.5\r\n";
    WriteFile(path, noMark);
    modACCOUNT::ConvertZiehungenLocale(path);
    EXPECT_EQ(ReadFile(path), noMark);
    EXPECT_EQ(modalLog(), "");
}

TEST_F(DrawFilesTest, ApostropheLocaleWithDecimalCommaIsStable)
{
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
    modACCOUNT::ConvertZiehungenLocale(home() + "/missing.TXT");
    EXPECT_FALSE(fs::exists(home() + "/missing.TXT"));
}

TEST_F(DrawFilesTest, ShortLineFailsAndLeavesTheFileAsItWas)
{
    gTausenderTrenner = "'";
    gDezimalTrenner = ".";
    const std::string path = home() + "/QXZQ2.TXT";
    const std::string text = kGerman + "3;26.03.2021;01;02\r\n";
    WriteFile(path, text);
    platform::modal::TestResponder::Push("msgbox OK");
    modACCOUNT::ConvertZiehungenLocale(path);
    EXPECT_EQ(ReadFile(path), text);
    EXPECT_NE(modalLog().find("Die Umstellung der Währungskennzeichen ist fehlgeschlagen!"), std::string::npos);
    EXPECT_NE(modalLog().find("Konvertierungsfehler"), std::string::npos);
}

} // namespace
