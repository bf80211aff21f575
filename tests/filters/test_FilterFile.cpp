#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/StatusHook.h"
#include "core/modGetID.h"
#include "filters/modGetFilterFile.h"
#include "platform/Paths.h"

#include "TestEnv.h"
#include "platform/WorkFile.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace test_FilterFile_cases {
using namespace modGetFilterFile;
namespace fs = std::filesystem;

namespace {

// Every combination in IdNr order.
template <typename F>
void JedeKombination(F f)
{
    uint8_t z[5];
    int32_t id = 0;
    for (z[0] = 1; z[0] <= 46; ++z[0])
        for (z[1] = z[0] + 1; z[1] <= 47; ++z[1])
            for (z[2] = z[1] + 1; z[2] <= 48; ++z[2])
                for (z[3] = z[2] + 1; z[3] <= 49; ++z[3])
                    for (z[4] = z[3] + 1; z[4] <= 50; ++z[4])
                        f(++id, z);
}

// A byte that tells record and position apart, never 0.
uint8_t Muster(int64_t satz, int byte)
{
    return static_cast<uint8_t>((satz * 31 + byte * 7) % 255 + 1);
}

class FilterFile : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(home() + "/DAT");
        pfad = FilterDateiPfad();
        StatusHook::SetPanelTextHook([this](int panel, const std::string& text) {
            ASSERT_EQ(panel, 4);
            panel4.push_back(text);
            if (waehrendBuild)
                waehrendBuild(panel4.size());
        });
        SetDoEventsHook([this] { ++yields; });
    }
    void TearDown() override
    {
        StatusHook::SetPanelTextHook({});
        SetDoEventsHook({});
        SetSlipLayoutTypeHook({});
        ProgramFolderTest::TearDown();
    }

    // A full-length file (or `saetze` records and `rest` bytes more) of
    // pattern bytes.
    void SchreibeMuster(int64_t saetze = kSaetze, int rest = 0)
    {
        std::vector<uint8_t> daten(static_cast<size_t>(saetze * 30 + rest));
        for (size_t i = 0; i < daten.size(); ++i)
            daten[i] = Muster(static_cast<int64_t>(i / 30) + 1, static_cast<int>(i % 30));
        std::ofstream(pfad, std::ios::binary).write(reinterpret_cast<const char*>(daten.data()),
                                                    static_cast<std::streamsize>(daten.size()));
    }

    std::string pfad;
    std::vector<std::string> panel4;
    std::function<void(size_t)> waehrendBuild;
    int yields = 0;
};

TEST_F(FilterFile, NewFileHoldsTheValueCountsOfEveryFilter)
{
    gTippfeldLayout = 3;
    ASSERT_FALSE(fs::exists(pfad));
    ASSERT_TRUE(BuildFilterFile(kStandardMaske));
    ASSERT_EQ(fs::file_size(pfad), 63562830u);

    FilterDatei datei(pfad);
    ASSERT_TRUE(datei.IsOpen());
    ASSERT_EQ(datei.Kombinationen(), 2118760);
    std::array<std::map<int, int>, 31> anzahl;
    int nichtNull = 0;
    for (int64_t r = 1; r <= datei.Kombinationen(); ++r) {
        const FilterSatz& s = datei.Satz(r);
        for (int n = 1; n <= 15; ++n)
            ++anzahl[n][s.Wert[n - 1]];
        for (int n = 16; n <= 30; ++n)
            nichtNull += s.Wert[n - 1] != 0;
    }
    EXPECT_EQ(nichtNull, 0);
    using M = std::map<int, int>;
    const M fuenf = {{0, 53130}, {1, 316250}, {2, 690000}, {3, 690000}, {4, 316250}, {5, 53130}};
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(anzahl[n], fuenf) << "F" << n;
    EXPECT_EQ(anzahl[5], (M{{1, 1260}, {2, 150000}, {3, 967500}, {4, 900000}, {5, 100000}}));
    EXPECT_EQ(anzahl[6], (M{{0, 1517520}, {2, 577560}, {3, 23392}, {4, 288}}));
    EXPECT_EQ(anzahl[7].size(), 226u);
    EXPECT_EQ(anzahl[7][15], 1);
    EXPECT_EQ(anzahl[7][240], 1);
    EXPECT_EQ(anzahl[7].begin()->first, 15);
    EXPECT_EQ(anzahl[7].rbegin()->first, 240);
    EXPECT_EQ(anzahl[8], (M{{1, 902270}, {2, 1059380}, {3, 157110}}));
    EXPECT_EQ(anzahl[9], (M{{1, 787500}, {2, 1230000}, {3, 99000}, {4, 2250}, {5, 10}}));
    EXPECT_EQ(anzahl[10], (M{{5, 1270}, {6, 9900}, {8, 74400}, {9, 108000}, {10, 76950}, {12, 615600},
                             {15, 396000}, {16, 453600}, {20, 352800}, {25, 30240}}));
    EXPECT_EQ(anzahl[11],
              (M{{0, 1370754}, {2, 652740}, {22, 45540}, {3, 45540}, {32, 2070}, {4, 2070}, {5, 46}}));
    EXPECT_EQ(anzahl[12][5], 1260);
    EXPECT_EQ(anzahl[13].size(), 46u);
    EXPECT_EQ(anzahl[13][5], 46);
    EXPECT_EQ(anzahl[13][50], 17296);
    EXPECT_EQ(anzahl[14], (M{{0, 324632}, {1, 785400}, {2, 687225}, {3, 270725}, {4, 47775}, {5, 3003}}));
    for (int d = 0; d <= 9; ++d)
        EXPECT_EQ(anzahl[15][d], 211876) << d;

    // record 1 (1 2 3 4 5), the last combination and the mask record
    const std::vector<uint8_t> erster = {0, 2, 1, 2, 1, 4, 15, 1, 1, 5, 5, 1, 5, 3, 1};
    const std::vector<uint8_t> letzter = {5, 3, 4, 3, 1, 4, 240, 2, 1, 5, 5, 1, 5, 1, 0};
    EXPECT_EQ(std::vector<uint8_t>(datei.Satz(1).Wert, datei.Satz(1).Wert + 15), erster);
    EXPECT_EQ(std::vector<uint8_t>(datei.Satz(2118760).Wert, datei.Satz(2118760).Wert + 15), letzter);
    std::vector<uint8_t> maske(30, 0);
    std::fill(maske.begin(), maske.begin() + 15, 1);
    EXPECT_EQ(std::vector<uint8_t>(datei.Satz(kSaetze).Wert, datei.Satz(kSaetze).Wert + 30), maske);

    // one report and one yield per pair of first numbers, then the end text
    ASSERT_EQ(panel4.size(), 1082u);
    EXPECT_EQ(yields, 1081);
    EXPECT_EQ(panel4[0], "Filterflag: 0/2.118.760 erzeugt.");
    EXPECT_EQ(panel4[1], "Filterflag: 17.296/2.118.760 erzeugt.");   // 1 3 4 5 6 follows the 1 2 ... run
    EXPECT_EQ(panel4[1080], "Filterflag: 2.118.759/2.118.760 erzeugt.");
    EXPECT_EQ(panel4[1081], "FERTIG, alle 2.118.760 Filterflags wurden erzeugt.");
    EXPECT_EQ(GebautesLayout(10), 3);
    EXPECT_EQ(GebautesLayout(12), 3);
}

// Only the selected bytes are computed; every other byte of the records the
// file held stays, and the mask record holds the mask alone.
TEST_F(FilterFile, MaskSelectsWhatIsComputedAndKeepsTheRest)
{
    struct Case {
        const char* what;
        std::string maske;
        int16_t layout;
        std::vector<int> gewaehlt;
    };
    std::string nur10 = std::string(30, '0');
    nur10[9] = '1';
    std::string zweiUndLeer;   // "2" and blank by turns, "1" at 10 and 12 only
    for (int i = 0; i < 30; ++i)
        zweiUndLeer += i == 9 || i == 11 ? '1' : i % 2 ? ' ' : '2';
    const Case cases[] = {
        {"standard", kStandardMaske, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"grid alone", nur10, 1, {10}},
        {"'2' and blank select nothing", zweiUndLeer, 8, {10, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SchreibeMuster();
        gTippfeldLayout = c.layout;
        ASSERT_TRUE(BuildFilterFile(c.maske));
        FilterDatei datei(pfad);
        ASSERT_EQ(datei.Saetze(), kSaetze);
        std::array<bool, 31> gewaehlt{};
        for (int n : c.gewaehlt)
            gewaehlt[n] = true;
        int falsch = 0;
        std::map<int, int> f10, f12;
        JedeKombination([&](int32_t id, const uint8_t* z) {
            const FilterSatz& s = datei.Satz(id);
            for (int n = 1; n <= 30; ++n) {
                const int soll = gewaehlt[n] ? FilterValue(n, z, id) : Muster(id, n - 1);
                if (s.Wert[n - 1] != soll && ++falsch < 5)
                    ADD_FAILURE() << "IdNr " << id << " F" << n << " = " << int(s.Wert[n - 1]) << ", not " << soll;
            }
            ++f10[s.Wert[9]];
            ++f12[s.Wert[11]];
        });
        EXPECT_EQ(falsch, 0);
        std::vector<uint8_t> maske(30, 0);
        for (int n : c.gewaehlt)
            maske[static_cast<size_t>(n - 1)] = 1;
        EXPECT_EQ(std::vector<uint8_t>(datei.Satz(kSaetze).Wert, datei.Satz(kSaetze).Wert + 30), maske);
        if (c.layout == 8) {
            EXPECT_EQ(f10, (std::map<int, int>{{5, 1270}, {6, 9900}, {8, 74400}, {9, 108000}, {10, 76950},
                                               {12, 615600}, {15, 396000}, {16, 453600}, {20, 352800}, {25, 30240}}));
            EXPECT_EQ(f12, (std::map<int, int>{{1, 787500}, {2, 1050000}, {22, 180000}, {3, 90000}, {32, 9000},
                                               {4, 2250}, {5, 10}}));
        }
    }
}

TEST_F(FilterFile, ShortFileKeepsOnlyTheCombinationsItHolds)
{
    SchreibeMuster(100, 7);   // 100 records and part of one more
    gTippfeldLayout = 8;
    ASSERT_TRUE(BuildFilterFile(kStandardMaske));
    ASSERT_EQ(fs::file_size(pfad), 63562830u);
    FilterDatei datei(pfad);
    // the last record of the old file was its mask record, not a combination
    for (int64_t r : {1, 50, 99, 100, 101, 2118760}) {
        const FilterSatz& s = datei.Satz(r);
        for (int n = 16; n <= 30; ++n)
            ASSERT_EQ(s.Wert[n - 1], r < 100 ? Muster(r, n - 1) : 0) << r << " F" << n;
    }
    uint8_t z[5];
    modGetID::ZahlenFromIdNr5(100, z);
    EXPECT_EQ(datei.Satz(100).Wert[6], FilterValueF07(z));
}

// The new file is written beside the old one: until it is complete the old
// file is what every reader (and the check at activation) sees.
TEST_F(FilterFile, OldFileStaysUntilTheNewOneIsComplete)
{
    ASSERT_TRUE(CreateFilterFile());
    ASSERT_EQ(fs::file_size(pfad), 63562830u);
    EXPECT_EQ(testenv::ReadFile(pfad), std::string(63562830, '\0'));
    gTippfeldLayout = 3;
    int mitten = 0;
    waehrendBuild = [&](size_t bericht) {
        if (bericht != 540)
            return;
        ++mitten;
        EXPECT_EQ(GetFilterWert(1, 15), 0);
        EXPECT_EQ(fs::file_size(pfad), 63562830u);
        // an activation of the main window meanwhile starts no second build
        EXPECT_FALSE(CheckFilterVersion(15, 1));
        EXPECT_FALSE(LayoutNeubau());
    };
    ASSERT_TRUE(BuildFilterFile(kStandardMaske));
    EXPECT_EQ(mitten, 1);
    EXPECT_EQ(panel4.size(), 1082u);
    EXPECT_EQ(GetFilterWert(1, 15), 1);
    EXPECT_FALSE(fs::exists(pfad + ".~wrk"));
}

TEST_F(FilterFile, FailedBuildTellsAndLeavesTheOldFile)
{
    SchreibeMuster(10);
    const std::string vorher = testenv::ReadFile(pfad);
    // the work file cannot be made: a folder at its name and every other it could take
    for (const std::string& name : platform::WorkFile::NamesFor(pfad))
        fs::create_directories(name);
    const auto fehler = RebuildLayoutFilters();
    ASSERT_TRUE(fehler);
    EXPECT_EQ(fehler->rfind("Die Datei 'FILTER.DAT' konnte nicht erzeugt werden.\r\n", 0), 0u) << *fehler;
    EXPECT_EQ(testenv::ReadFile(pfad), vorher);
    EXPECT_TRUE(panel4.empty() || panel4.back().rfind("FERTIG", 0) != 0);
    // the check at the window's next activation neither tries nor tells it again
    fs::remove(pfad);
    EXPECT_FALSE(CheckFilterVersion(15, 1));
    EXPECT_FALSE(fs::exists(pfad));
    // a rebuild asked for anew tries again
    for (const std::string& name : platform::WorkFile::NamesFor(pfad))
        fs::remove(name);
    EXPECT_FALSE(RebuildLayoutFilters());
    EXPECT_EQ(GetFilterWert(1, 15), 1);
}

// The check at every activation of the main window.
TEST_F(FilterFile, CheckRebuildsOnlyWhatIsMissingOrStale)
{
    const std::string versionText =
        "Der Filter F15 ist neu hinzugekommen!\r\nDamit Sie mit diesem neuen Filter arbeiten können, muss die\r\n"
        "Datei 'FILTER.DAT' gelöscht und danach neu erzeugt werden.\r\nDer gesamte Vorgang dauert ca. 5 "
        "Minuten.\r\nBitte unterbrechen Sie diesen Vorgang nicht.";
    const std::string layoutText =
        "Wenn Sie das Layout des Tippfeldes ändern, müssen diverse Filter angepasst werden.\r\nDie Anpassung "
        "erfolgt automatisch durch Neuberechnung der benötigten Filterwerte.\r\nDieser Vorgang dauert nicht lange "
        "und wird einmalig (beim Layout-Wechsel) durchgeführt.\r\nBitte haben Sie etwas Geduld, es geht gleich "
        "weiter.";
    int16_t slipLayout = 3;
    SetSlipLayoutTypeHook([&] { gTippfeldLayout = slipLayout; });
    // the check and, where it finds a build due, the build, as the main
    // window runs them: what it tells first, "-" when nothing is due
    auto pruefe = [] {
        const auto neubau = CheckFilterVersion(15, 1);
        if (!neubau)
            return std::string("-");
        EXPECT_FALSE(RebuildLayoutFilters());
        return neubau->neuerFilter + "|" + neubau->layout;
    };

    // missing: built without a word, as nothing changed
    EXPECT_EQ(pruefe(), "|");
    EXPECT_EQ(GetFilterWert(1, 15), 1);
    EXPECT_EQ(GebautesLayout(12), 3);

    // complete and current: nothing told, nothing written
    const auto zeit = fs::last_write_time(pfad);
    EXPECT_EQ(pruefe(), "-");
    EXPECT_EQ(fs::last_write_time(pfad), zeit);

    // another slip layout: all fifteen are rebuilt, so the mask record still
    // says every standard filter is current
    slipLayout = 1;
    EXPECT_EQ(pruefe(), "|" + layoutText);
    EXPECT_EQ(GebautesLayout(10), 1);
    EXPECT_EQ(GebautesLayout(12), 1);
    EXPECT_EQ(GetFilterWert(1, 12), 5);           // 1 2 3 4 5 in one column of type 1
    for (int n = 1; n <= 30; ++n)
        EXPECT_EQ(GetFilterWert(kSaetze, n), n <= 15 ? 1 : 0) << "mask record, filter " << n;
    EXPECT_EQ(GetFilterWert(2118760, 7), 240);

    // F15 missing in record 1: the version notice, then all fifteen
    {
        std::fstream f(pfad, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(14);
        f.put('\0');
    }
    EXPECT_EQ(pruefe(), versionText + "|");
    EXPECT_EQ(GetFilterWert(1, 15), 1);
    EXPECT_EQ(GetFilterWert(kSaetze, 15), 1);

    // cut short: rebuilt to full length
    fs::resize_file(pfad, 30 * 1000);
    EXPECT_EQ(pruefe(), "|");
    EXPECT_EQ(fs::file_size(pfad), 63562830u);
}

TEST_F(FilterFile, SingleLookUpsReadOneByteOfOneRecord)
{
    EXPECT_EQ(GetFilterWert(1, 7), -1);   // no file yet
    gTippfeldLayout = 8;
    ASSERT_TRUE(BuildFilterFile(kStandardMaske));
    EXPECT_EQ(GetFilterWert(1, 7), 15);
    EXPECT_EQ(GetFilterWert(2118760, 7), 240);
    EXPECT_EQ(GetFilterWert(2118760, 1), 5);
    const struct { int32_t id; int n; } falsch[] = {{1, 0}, {1, 31}, {0, 1}, {kSaetze + 1, 1}, {-3, 2}};
    for (const auto& f : falsch)
        EXPECT_EQ(GetFilterWert(f.id, f.n), -1) << f.id << " " << f.n;
}

} // namespace

} // namespace test_FilterFile_cases
