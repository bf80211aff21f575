// One name per lottery for the settings the program keeps per lottery: the
// slip type decides it, a value is read back under the lottery that wrote
// it, and an older file that kept a ranking under the shared old name is
// still read.
#include "SourceLines.h"
#include "TestEnv.h"

#include "core/Gewinnklassen.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/Lotteriename.h"
#include "core/modMain.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace test_Lotteriename_cases {
namespace {

namespace fs = std::filesystem;

TEST(Lotteriename, TheSlipTypeDecidesTheName)
{
    const std::pair<const char*, const char*> faelle[] = {{"Österreich", "EuroMillions"},
                                                          {"Schweiz - SWISSLOS", "EuroMillions"},
                                                          {"Bayern", "Eurojackpot"},
                                                          {"Dänemark", "Eurojackpot"},
                                                          {"", "Eurojackpot"}};
    for (const auto& [typ, name] : faelle)
        EXPECT_EQ(lotteriename::Name(typ), name) << typ;
}

TEST(Lotteriename, EachLotteryReadsItsOwnValueAndOlderFilesStillRead)
{
    testenv::TempDir dir;
    struct Fall {
        const char* was;
        std::string datei;   // the section as the file holds it
        const char* eurojackpot;
        const char* euromillions;
    };
    const Fall faelle[] = {
        {"both written", "[R]\nEurojackpot=01;02\nEuroMillions=49;50\n", "01;02", "49;50"},
        {"the old shared name only", "[R]\nEuroJackpot=07;08\n", "07;08", "07;08"},
        {"old name beside the new one", "[R]\nEuroJackpot=07;08\nEuroMillions=49;50\n", "07;08", "49;50"},
        {"an empty value is a value", "[R]\nEuroJackpot=07;08\nEuroMillions=\n", "07;08", ""},
        {"none", "[R]\nAndere=1\n", "-", "-"},
    };
    for (const Fall& f : faelle) {
        const std::string ini = dir.file(std::string(f.was) + ".ini");
        testenv::WriteFile(ini, f.datei);
        EXPECT_EQ(lotteriename::Lies("R", "Bayern", ini, "-"), f.eurojackpot) << f.was;
        EXPECT_EQ(lotteriename::Lies("R", "Österreich", ini, "-"), f.euromillions) << f.was;
    }

    // what one lottery writes, the other never reads
    const std::string ini = dir.file("neu.ini");
    ASSERT_TRUE(lotteriename::Schreibe("R", "Schweiz - SWISSLOS", "11;12", ini));
    ASSERT_TRUE(lotteriename::Schreibe("R", "Hessen", "21;22", ini));
    EXPECT_EQ(lotteriename::Lies("R", "Österreich", ini), "11;12");
    EXPECT_EQ(lotteriename::Lies("R", "Bayern", ini), "21;22");
    EXPECT_EQ(platform::profile::GetString("R", "EuroMillions", "", ini), "11;12");
}

// No reader or writer of the settings names a lottery itself: the name
// comes from Lotteriename, so no two places can disagree on it.
TEST(Lotteriename, NoSettingsKeyNamesALotteryByHand)
{
    const fs::path src = fs::path(TIRVO_FIXTURES_DIR).parent_path().parent_path() / "src";
    const std::regex zugriff(
        R"re((GetString|WriteString|ReadIni|WriteIni)\s*\([^;]*"Euro(J|j)ackpot"|(GetString|WriteString|ReadIni|WriteIni)\s*\([^;]*"EuroMillions")re");
    std::string gefunden;
    testenv::ForEachSource(src, [&](const std::string& rel, const std::string& s) {
        if (std::regex_search(s, zugriff))
            gefunden += "\n  " + rel;
    });
    EXPECT_TRUE(gefunden.empty()) << "settings keyed by a lottery name written by hand (use lotteriename):" << gefunden;
}

// What differs between the lotteries follows the slip type: the draws text,
// its record file and the prize classes of a draw.
TEST(Lotterie, TheSlipTypeDecidesTheFilesAndTheClasses)
{
    const struct {
        const char* typ;
        const char* text;
        const char* saetze;
        int klassen;
        const char* titel;
    } faelle[] = {
        {"Österreich", "RZZQ.TXT", "RZ5_50_2_12.dat", 13, "EuroMillions"},
        {"Schweiz - SWISSLOS", "RZZQ.TXT", "RZ5_50_2_12.dat", 13, "EuroMillions"},
        {"Bayern", "QXZQ2.TXT", "QX5_50_2_12.dat", 12, "EuroJackpot"},
        {"", "QXZQ2.TXT", "QX5_50_2_12.dat", 12, "EuroJackpot"},
    };
    const std::string typ = gSpielscheinTyp, text = gZQDatei;
    const lotterie::Lotterie vorher = lotterie::Aktuell();
    for (const auto& f : faelle) {
        const lotterie::Daten& d = lotterie::Von(lotterie::VonSchein(f.typ));
        EXPECT_STREQ(d.ziehungenText, f.text) << f.typ;
        EXPECT_EQ(modMain::DrawFileName(d.spielart), f.saetze) << f.typ;
        EXPECT_EQ(Gewinnklassen::Anzahl(lotterie::VonSchein(f.typ)), f.klassen) << f.typ;
        EXPECT_STREQ(d.titel, f.titel) << f.typ;
        // the start chooses the lottery once from the slip; the rest reads it
        gSpielscheinTyp = f.typ;
        modMain::SelectZiehungenDatei();
        EXPECT_EQ(lotterie::Aktuell(), lotterie::VonSchein(f.typ)) << f.typ;
        EXPECT_EQ(gLotterie, f.titel) << f.typ;
        EXPECT_EQ(fs::path(gZQDatei).filename(), f.text) << f.typ;
    }
    gSpielscheinTyp = typ;
    gZQDatei = text;
    lotterie::Waehle(vorher);
}

// The two draws texts are named in code only in the lottery table, so no
// place decides the lottery by a file name of its own.
TEST(Lotterie, OnlyTheTableNamesTheDrawsTexts)
{
    const fs::path src = fs::path(TIRVO_FIXTURES_DIR).parent_path().parent_path() / "src";
    const std::regex name(R"((RZZQ|QXZQ2)\.TXT)", std::regex::icase);
    std::string gefunden;
    testenv::ForEachSource(src, [&](const std::string& rel, const std::string& s) {
        // the help pages name them for the user
        if (rel == "core/Lotterie.cpp" || rel.rfind("app/helpdoc/", 0) == 0)
            return;
        std::istringstream in(s);
        for (std::string line; std::getline(in, line);)
            if (std::regex_search(testenv::WithoutLineComment(line), name))
                gefunden += "\n  " + rel + ": " + line;
    });
    EXPECT_TRUE(gefunden.empty()) << "a draws text named outside the lottery table (use lotterie::Von):" << gefunden;
}

} // namespace
} // namespace test_Lotteriename_cases
