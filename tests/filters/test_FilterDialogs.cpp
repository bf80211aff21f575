// The work behind the thirteen filter dialogs of the shared frame: the value
// of a draw, the IST pass, SOLL from tables and from FILTER.DAT with its
// rounding, the chart's texts, the caches and the macro entries.
#include "FilterFixture.h"
#include "TestEnv.h"

#include "core/Globals.h"
#include "core/RecordFile.h"
#include "core/modGetID.h"
#include "core/modSaveArray.h"
#include "core/Quellkennung.h"
#include "filters/dialogs/FilterDialogTable.h"
#include "filters/dialogs/modFilterAnalyse.h"
#include "filters/modGetFilterFile.h"

#include <fcntl.h>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_FilterDialogs_cases {
using filterdialogs::Dialog;
using modFilterAnalyse::Werte;

namespace {

ZiehungSatz draw(std::initializer_list<int> zahlen, const char* datum = "01.01.2021")
{
    ZiehungSatz z;
    z.SetDatum(datum);
    z.SetWoche("53/2020 ");
    int i = 0;
    for (int n : zahlen)
        z.Zahlen[i++] = static_cast<uint8_t>(n);
    return z;
}

void writeDraws(const std::string& path, const std::vector<ZiehungSatz>& draws)
{
    std::string bytes;
    for (const auto& z : draws)
        bytes.append(reinterpret_cast<const char*>(&z), sizeof z);
    WriteFile(path, bytes);
}

// A FILTER.DAT of full length (sparse) where the records of the given
// combinations hold byte n; all other records are 0.
void writeFilterDat(const std::string& path, int n, const std::map<int32_t, uint8_t>& werte)
{
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{2118761} * 30), 0);
    for (const auto& [id, v] : werte)
        ASSERT_EQ(::pwrite(fd, &v, 1, off_t{id - 1} * 30 + n - 1), 1);
    ::close(fd);
}

int32_t idOf(std::initializer_list<int> zahlen)
{
    uint8_t z[5];
    int i = 0;
    for (int n : zahlen)
        z[i++] = static_cast<uint8_t>(n);
    return modGetID::IdNr5(z);
}

// The table's constant SOLL counts are the true shares of all 2,118,760
// combinations: counted here with the value functions the filter engine uses.
TEST(FilterDialogTable, ConstantCountsAreTheSharesOfAllCombinations)
{
    gTippfeldLayout = 8;   // a layout with rows and columns
    for (int n : filterdialogs::DialogFilter()) {
        const auto& d = *Dialog(n);
        SCOPED_TRACE(d.form);
        EXPECT_EQ(d.boxen.size(), filterdialogs::BoxWerte(d).size());
        std::vector<int64_t> counts(static_cast<size_t>(d.istSlots), 0);
        int64_t noSlot = 0;
        uint8_t z[5];
        for (int32_t id = 1; id <= 2118760; ++id) {
            modGetID::ZahlenFromIdNr5(id, z);
            const int v = modGetFilterFile::FilterValue(n, z, id);
            const int s = filterdialogs::SlotVonWert(d, v);
            if (s < 0)
                ++noSlot;
            else
                ++counts[static_cast<size_t>(s)];
        }
        EXPECT_EQ(noSlot, 0);
        if (d.sollQuelle == filterdialogs::SollQuelle::Tabelle) {
            EXPECT_EQ(counts, d.kombi);
        }
        if (n == 6) {
            EXPECT_EQ(counts, (std::vector<int64_t>{1517520, 0, 577560, 23392, 288}));
        }
        if (n == 9) {
            EXPECT_EQ(counts, d.startbild);
        }
    }
}

TEST(FilterDialogTable, ValueOfADrawFromItsNumbersInAnyOrder)
{
    struct Case {
        int filter;
        std::vector<uint8_t> zahlen;
        int wert;
    } cases[] = {
        {1, {1, 2, 3, 4, 5}, 0},    {1, {25, 26, 27, 28, 1}, 3}, {2, {26, 27, 28, 29, 30}, 3},
        {3, {5, 15, 25, 10, 50}, 3}, {4, {10, 20, 30, 40, 50}, 5}, {5, {10, 11, 20, 21, 30}, 3},
        {5, {1, 2, 3, 4, 10}, 1},   {5, {47, 3, 36, 14, 25}, 5}, {8, {1, 2, 3, 4, 5}, 1},
        {8, {1, 2, 3, 4, 6}, 2},     {8, {1, 2, 3, 4, 7}, 3},    {11, {49, 50, 1, 2, 3}, 32},
        {11, {1, 2, 4, 5, 7}, 22},  {11, {7, 8, 9, 10, 30}, 4}, {14, {1, 4, 6, 8, 9}, 0},
        {14, {47, 48, 49, 50, 1}, 1}, {15, {46, 47, 48, 49, 50}, 0}, {15, {1, 2, 3, 4, 5}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(modFilterAnalyse::WertDerZiehung(*Dialog(c.filter), c.zahlen.data()), c.wert);
    }
    const uint8_t doppelt[5] = {1, 1, 2, 3, 4}, null[5] = {0, 1, 2, 3, 4}, gross[5] = {1, 2, 3, 4, 51};
    for (const uint8_t* z : {doppelt, null, gross})
        EXPECT_EQ(modFilterAnalyse::WertDerZiehung(*Dialog(1), z), std::nullopt);
}

TEST(FilterDialogTable, SlotsOfValues)
{
    struct Case {
        int filter, wert, slot;
    } cases[] = {
        {10, 5, 0}, {10, 12, 5}, {10, 25, 9}, {10, 7, -1}, {10, 0, -1}, {11, 0, 0},  {11, 2, 1},  {11, 22, 2},
        {11, 32, 4}, {11, 5, 6}, {12, 0, 0},  {12, 1, 0},   {12, 22, 2}, {12, 32, 4}, {12, 7, -1}, {6, 5, -1},
        {6, 4, 4},  {9, 5, 5},   {15, 9, 9},  {8, 3, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filterdialogs::SlotVonWert(*Dialog(c.filter), c.wert), c.slot) << c.filter << " " << c.wert;
}

TEST(FilterDialogTable, SollIsScaledAndRoundedAsEachDialogSays)
{
    struct Case {
        int filter;
        std::vector<int64_t> kombi;   // empty: the dialog's own table
        double ziehungen;
        Werte soll;
    } cases[] = {
        {1, {}, 1234, {30, 184, 401, 401, 184, 30}},
        {3, {}, 100, {2, 14, 32, 32, 14, 2}},
        {1, {}, 1, {0, 0, 0, 0, 0, 0}},
        {5, {}, 2500, {0, 1, 176, 1141, 1061, 117}},
        {8, {}, 3000, {0, 1277, 1500, 222}},
        {11, {}, 1600, {1035, 492, 34, 34, 1, 1, 0}},
        {14, {}, 2500, {383, 926, 810, 319, 56, 3}},
        {15, {}, 1005, Werte(10, 100)},
        {15, {}, 9, Werte(10, 0)},
        // counted over FILTER.DAT: to the nearest, halves to even
        {6, {1517520, 0, 577560, 23392, 288}, 1000, {716, 0, 273, 11, 0}},
        {6, {1517520, 0, 577560, 23392, 288}, 100, {72, 0, 27, 1, 0}},
        {9, {0, 787500, 1230000, 99000, 2250, 10}, 500, {0, 186, 290, 23, 1, 0}},
        {12, {529690, 741566, 0, 0, 0, 0, 0}, 10, {2, 4, 0, 0, 0, 0, 0}},   // 2.5 -> 2, 3.5 -> 4
    };
    for (const auto& c : cases) {
        const auto& d = *Dialog(c.filter);
        SCOPED_TRACE(d.form);
        EXPECT_EQ(modFilterAnalyse::Skaliere(d, c.kombi.empty() ? d.kombi : c.kombi, c.ziehungen), c.soll);
    }
}

TEST(FilterDialogTable, PeriodFromTheTwoTexts)
{
    const std::vector<std::string> e = {"F.30/2014 ", "F.31/2014 ", "D.13/2022 ", "F.13/2022 "};
    struct Case {
        const char* von;
        const char* bis;
        int64_t first, last;
    } cases[] = {
        {"F.30/2014", "F.13/2022 ", 1, 4},
        {"D.13/2022", "D.13/2022", 3, 3},   // two draws in one week stay apart
        {"F.13/2022", "F.13/2022", 4, 4},
        {"3014", "xx", 1, 4},               // typed, not completed: first and last
        {"F.31/2014", "F.30/2014", 2, 1},   // start after end: no draw
    };
    for (const auto& c : cases) {
        auto p = modFilterAnalyse::FindZeitraum(e, c.von, c.bis);
        EXPECT_EQ(p.von, c.first) << c.von;
        EXPECT_EQ(p.bis, c.last) << c.bis;
    }
}

class FilterDialogFiles : public FilterFolderTest {
protected:
    std::string draws() const { return home() + "/DAT/EuroJackpot.dat"; }
};

// The IST pass: per dialog the slot each draw of the period lands in; draws
// outside the period and records without five distinct numbers 1..50 are
// not counted, and FILTER.DAT dialogs read the value from the file.
TEST_F(FilterDialogFiles, IstCountsThePeriodsDrawsPerSlot)
{
    writeDraws(draws(), {
                            draw({1, 2, 3, 4, 5}),        // 1: outside the period
                            draw({10, 11, 20, 21, 30}),   // 2
                            draw({49, 50, 1, 2, 3}),      // 3
                            draw({0, 0, 0, 0, 0}),        // 4: empty record
                            draw({7, 7, 8, 9, 10}),       // 5: a number twice
                            draw({1, 3, 6, 10, 15}),      // 6
                        });
    // FILTER.DAT bytes the FILTER.DAT dialogs must find (and nothing else)
    const int32_t a = idOf({10, 11, 20, 21, 30}), b = idOf({1, 2, 3, 49, 50}), c = idOf({1, 3, 6, 10, 15});
    struct Case {
        int filter;
        std::map<int32_t, uint8_t> bytes;
        Werte ist;
        int letzter;
    } cases[] = {
        {1, {}, {1, 1, 1, 0, 0, 0}, 0},      // above 25: 1, 2, 0
        {5, {}, {0, 0, 2, 1, 0, 0}, 2},      // decades 3, 2, 2
        {11, {}, {1, 0, 1, 0, 1, 0, 0}, 0},  // runs "22", "32", none
        {6, {{a, 2}, {b, 3}, {c, 0}}, {1, 0, 1, 1, 0}, 0},
        {9, {{a, 2}, {b, 5}, {c, 7}}, {0, 0, 1, 0, 0, 1}, 5},   // 7 has no slot
        {10, {{a, 12}, {b, 25}, {c, 7}}, {0, 0, 0, 0, 0, 1, 0, 0, 0, 1}, 9},
        {12, {{a, 22}, {b, 0}, {c, 32}}, {1, 0, 1, 0, 1, 0, 0, 0, 0, 0}, 4},
    };
    for (const auto& cs : cases) {
        const auto& d = *Dialog(cs.filter);
        SCOPED_TRACE(d.form);
        writeFilterDat(filterDat(), cs.filter, cs.bytes);
        modGetFilterFile::FilterDatei f(filterDat());
        std::vector<int64_t> steps;
        auto e = modFilterAnalyse::CountIst(d, draws(), 2, 6, &f, [&](int64_t v, int64_t) {
            steps.push_back(v);
            return true;
        });
        EXPECT_EQ(e.ist, cs.ist);
        EXPECT_EQ(e.letzterSlot, cs.letzter);
        EXPECT_FALSE(e.abgebrochen);
        // 6 records: every record is a progress step, the bar ends at 0
        EXPECT_EQ(steps, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 0}));
        // a stop at record 3 ends the pass there
        steps.clear();
        e = modFilterAnalyse::CountIst(d, draws(), 2, 6, &f, [&](int64_t v, int64_t) {
            steps.push_back(v);
            return v != 3;
        });
        EXPECT_TRUE(e.abgebrochen);
        EXPECT_EQ(steps, (std::vector<int64_t>{1, 2, 3}));
    }
}

TEST_F(FilterDialogFiles, SollPassCountsEveryCombinationRecordBySlot)
{
    writeFilterDat(filterDat(), 10, {{1, 25}, {2, 25}, {3, 12}, {4, 7}, {2118760, 5}, {2118761, 9}});
    std::vector<int64_t> steps;
    Werte k = modFilterAnalyse::CountSollFilterDat(*Dialog(10), filterDat(), [&](int64_t v, int64_t) {
        steps.push_back(v);
        return true;
    });
    // 0 (every other record) has no slot, nor 7; the mask record is no combination
    EXPECT_EQ(k, (Werte{1, 0, 0, 0, 0, 1, 0, 0, 0, 2}));
    EXPECT_EQ(steps.size(), 16u);   // start, fourteen steps, end
    EXPECT_EQ(steps.back(), 0);
    // a stop at the second step: no values
    steps.clear();
    k = modFilterAnalyse::CountSollFilterDat(*Dialog(10), filterDat(), [&](int64_t v, int64_t) {
        steps.push_back(v);
        return steps.size() < 2;
    });
    EXPECT_TRUE(k.empty());
    EXPECT_EQ(steps.size(), 2u);

    writeFilterDat(filterDat(), 12, {{1, 22}, {2, 1}});
    // byte 0 (a layout without columns) counts with 1 in the first slot
    EXPECT_EQ(modFilterAnalyse::CountSollFilterDat(*Dialog(12), filterDat()),
              (Werte{2118759, 0, 1, 0, 0, 0, 0}));

    EXPECT_TRUE(modFilterAnalyse::FilterDatVollstaendig(filterDat()));
    fs::resize_file(filterDat(), 30 * 2118760);
    EXPECT_FALSE(modFilterAnalyse::FilterDatVollstaendig(filterDat()));
    EXPECT_FALSE(modFilterAnalyse::FilterDatVollstaendig(home() + "/DAT/fehlt.DAT"));
}

TEST(FilterDialogChart, BarsTextsAndHintsPerDialog)
{
    gTausenderTrenner = ".";
    struct Case {
        int filter;
        Werte soll, ist;
        int letzter;
        size_t punkt;   // the point checked
        modFilterAnalyse::Punkt p;
    } cases[] = {
        {1, {30, 184, 401, 401, 184, 30}, {1, 2, 3, 4, 5, 6}, -1, 2, {"2:3", 401, 3, "401", "3", "", ""}},
        {5, {0, 1, 176, 1141, 1061, 117}, Werte(6, 0), -1, 2, {"3", 1141, 0, "1.141", "0", "", ""}},
        {6, {716, 0, 273, 11, 0}, {0, 5, 2, 0, 9}, -1, 3,
         {"4", 2, 11, "0", "9", "Soll: 0 Zhg.", "Ist: 9 Zhg."}},
        {8, {0, 425, 500, 74}, {0, 1000, 2, 3}, -1, 0, {"ungerade Id", 425, 1000, "425", "1.000", "425", "1.000"}},
        {9, {0, 372, 581, 47, 1, 0}, {0, 1, 2, 3, 4, 5}, -1, 0,
         {"1 EZ", 374, 3, "372", "1", "1 EZ bedeutet alle Endziffern sind unterschiedlich",
          "1 EZ bedeutet alle Endziffern sind unterschiedlich"}},
        {10, Werte(10, 0), {0, 0, 0, 0, 0, 3, 0, 0, 0, 0}, 5, 5,
         {"12", 1, 4, "0", "3*", "SOLL: 0", "Zhg. F.13/2022 = 12"}},
        {10, Werte(10, 0), {0, 0, 0, 0, 0, 3, 0, 0, 0, 0}, 5, 4, {"10", 1, 1, "0", "0", "SOLL: 0", "IST: 0"}},
        {12, Werte(7, 0), Werte(10, 0), 3, 3, {"3", 1, 1, "0", "0", "", ""}},
        {14, {383, 1112, 810, 319, 56, 3}, Werte(6, 0), -1, 1,
         {"1", 1113, 1, "1.112", "0", "Soll: 1112 Ziehungen", "Ist: 0 x gezogen"}},
    };
    for (const auto& c : cases) {
        const auto& d = *Dialog(c.filter);
        SCOPED_TRACE(d.form);
        auto b = modFilterAnalyse::Ergebnisbild(d, c.soll, c.ist, c.letzter, "F.30/2014 ", "F.13/2022");
        ASSERT_EQ(b.punkte.size(), d.punkte.size());
        const auto& p = b.punkte[c.punkt];
        EXPECT_EQ(p.label, c.p.label);
        EXPECT_EQ(p.soll, c.p.soll);
        EXPECT_EQ(p.ist, c.p.ist);
        EXPECT_EQ(p.sollText, c.p.sollText);
        EXPECT_EQ(p.istText, c.p.istText);
        EXPECT_EQ(p.sollHinweis, c.p.sollHinweis);
        EXPECT_EQ(p.istHinweis, c.p.istHinweis);
        int sterne = 0;
        for (const auto& q : b.punkte)
            sterne += q.istText.ends_with("*");
        EXPECT_EQ(sterne, d.markiereLetzte && c.letzter >= 0 ? 1 : 0);
        EXPECT_EQ(b.fuss, "Ziehungswochen: F.30/2014  - F.13/2022");
    }
    EXPECT_EQ(modFilterAnalyse::Titel(*Dialog(1)), "Ziehungsverhältnis  - F01 - große/kleine Zahlen");
    // the chart names each filter as its window does
    EXPECT_EQ(modFilterAnalyse::Titel(*Dialog(15)), "Ziehungsverhältnis  - F15 - ID-Endziffer");
    auto start = modFilterAnalyse::Startbild(*Dialog(9), "", "");
    EXPECT_EQ(start.serien, 1);
    ASSERT_EQ(start.punkte.size(), 5u);
    EXPECT_EQ(start.punkte[1].sollText, "1.230.000");
    EXPECT_EQ(start.punkte[1].soll, 1230002);
    EXPECT_EQ(start.punkte[4].label, "5 EZ");
}

TEST_F(FilterDialogFiles, CachesRoundTripAndOtherSizesCountAsAbsent)
{
    writeDraws(draws(), {draw({1, 2, 3, 4, 5}), draw({10, 11, 20, 21, 30})});
    for (int n : {6, 10, 12}) {
        const auto& d = *Dialog(n);
        SCOPED_TRACE(d.form);
        Werte soll(static_cast<size_t>(d.sollSlots)), ist(static_cast<size_t>(d.istSlots));
        for (size_t i = 0; i < soll.size(); ++i)
            soll[i] = static_cast<int32_t>(1000 + i);
        for (size_t i = 0; i < ist.size(); ++i)
            ist[i] = static_cast<int32_t>(i * 3);
        // no result on screen: nothing is written
        EXPECT_FALSE(modFilterAnalyse::SpeichereCache(d, {}, {}, draws()));
        EXPECT_FALSE(fs::exists(modFilterAnalyse::CachePfad(d, true)));
        ASSERT_TRUE(modFilterAnalyse::SpeichereCache(d, soll, ist, draws()));
        auto c = modFilterAnalyse::LadeCache(d, draws());
        ASSERT_TRUE(c);
        EXPECT_EQ(c->first, soll);
        EXPECT_EQ(c->second, ist);
        EXPECT_FALSE(fs::exists(modFilterAnalyse::CachePfad(d, true) + ".~wrk"));
        // the shared array format: upper bound, element type 3, one
        // dimension, element count, lower bound 0, then the counts
        // (little-endian)
        std::string bytes = ReadFile(modFilterAnalyse::CachePfad(d, false));
        EXPECT_EQ(bytes.size(), 16 + 4 * ist.size());
        const char n = static_cast<char>(ist.size());
        EXPECT_EQ(ToHex(bytes.substr(0, 24)), ToHex(std::string{static_cast<char>(n - 1), 0, 0, 0, 3, 0, 1, 0, n, 0, 0, 0,
                                                                0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}));
    }
    // a cache of another size than the dialog's, a short one, a missing one
    const auto& f10 = *Dialog(10);
    modSaveArray::SaveArray(modFilterAnalyse::CachePfad(f10, true), Werte(7, 1));
    EXPECT_FALSE(modFilterAnalyse::LadeCache(f10, draws()));
    ASSERT_TRUE(modFilterAnalyse::SpeichereCache(f10, Werte(10, 1), Werte(10, 2), draws()));
    EXPECT_TRUE(modFilterAnalyse::LadeCache(f10, draws()));
    // counts of the right size put there by other hands: not the ones recorded
    modSaveArray::SaveArray(modFilterAnalyse::CachePfad(f10, true), Werte(10, 3));
    EXPECT_FALSE(modFilterAnalyse::LadeCache(f10, draws()));
    ASSERT_TRUE(modFilterAnalyse::SpeichereCache(f10, Werte(10, 1), Werte(10, 2), draws()));
    // a draw edited in place (same length) or no record: counted from other draws
    writeDraws(draws(), {draw({1, 2, 3, 4, 6}), draw({10, 11, 20, 21, 30})});
    EXPECT_FALSE(modFilterAnalyse::LadeCache(f10, draws()));
    ASSERT_TRUE(modFilterAnalyse::SpeichereCache(f10, Werte(10, 1), Werte(10, 2), draws()));
    fs::remove(quellkennung::SeitenPfad(modFilterAnalyse::CachePfad(f10, true)));
    EXPECT_FALSE(modFilterAnalyse::LadeCache(f10, draws()));
    ASSERT_TRUE(modFilterAnalyse::SpeichereCache(f10, Werte(10, 1), Werte(10, 2), draws()));
    fs::resize_file(modFilterAnalyse::CachePfad(f10, true), 20);
    EXPECT_FALSE(modFilterAnalyse::LadeCache(f10, draws()));
    fs::remove(modFilterAnalyse::CachePfad(*Dialog(6), false));
    EXPECT_FALSE(modFilterAnalyse::LadeCache(*Dialog(6), draws()));
    WriteFile(modFilterAnalyse::CachePfad(*Dialog(12), true), std::string("\xff\xff\xff\xff", 4));
    EXPECT_FALSE(modFilterAnalyse::LadeCache(*Dialog(12), draws()));
}

// The two macro entries of every dialog: values, never box indexes; hidden
// boxes as the dialog says; UTF-8 keys with CR LF.
TEST_F(FilterDialogFiles, MacroEntriesOfEveryDialog)
{
    struct Case {
        int filter;
        std::vector<size_t> ticked;
        const char* einstellungen;
        const char* flag;
    } cases[] = {
        {1, {1, 2, 3}, "GroßKlein=0,1,1,1,0,0", "F001=-1,1,2,3,-1,-1"},
        {2, {5}, "GeradeUngerade=0,0,0,0,0,1", "F002=-1,-1,-1,-1,-1,5"},
        {3, {1, 2, 3, 4}, "GroßKleinEZ=0,1,1,1,1,0", "F003=-1,1,2,3,4,-1"},
        {4, {}, "GeradeUngeradeEZ=0,0,0,0,0,0", "F004=-1,-1,-1,-1,-1,-1"},
        {5, {0, 2, 3, 4}, "AnzDekaden=1,0,1,1,1,0", "F005=0,-1,2,3,4,-1"},   // hidden box 0 stays
        {6, {0, 1, 3, 5}, "IdentDistanz=1,0,0,1,0,0", "F006=0,-1,-1,3,-1,-1"},   // hidden 1, 5 cleared
        {8, {0, 1, 3}, "IdNr-Art=1,1,0,1", "F008=0,1,-1,3"},
        {9, {1, 2, 3}, "Endzifferhäufung=0,1,1,1,0,0", "F009=-1,1,2,3,-1,-1"},
        {10, {9}, "Zahlengitter=0,0,0,0,0,0,0,0,0,1", "F010=-1,-1,-1,-1,-1,-1,-1,-1,-1,25"},
        {11, {4}, "MehrlingeHorizontal=0,0,0,0,1,0,0", "F011=-1,-1,-1,-1,32,-1,-1"},
        {12, {1}, "Spaltenhäufung=0,1,0,0,0,0,0", "F012=-1,2,-1,-1,-1,-1,-1"},
        {14, {0, 1, 2}, "AnzPrimzahlen=1,1,1,0,0,0", "F014=0,1,2,-1,-1,-1"},
        {15, {0, 5}, "ID-Endziffer=1,0,0,0,0,1,0,0,0,0", "F015=0,-1,-1,-1,-1,5,-1,-1,-1,-1"},
    };
    std::string einst = "[Einstellungen]\r\n", flag = "[FLAG]\r\n";
    for (const auto& c : cases) {
        const auto& d = *Dialog(c.filter);
        std::vector<bool> t(d.boxen.size(), false);
        for (size_t i : c.ticked)
            t[i] = true;
        ASSERT_TRUE(modFilterAnalyse::SpeichereMakro(d, "", t)) << d.form;
        einst += std::string(c.einstellungen) + "\r\n";
        flag += std::string(c.flag) + "\r\n";
        // read back: the same ticks, hidden boxes included (F06 clears its own)
        std::vector<bool> back = modFilterAnalyse::LadeMakro(d, "", std::vector<bool>(d.boxen.size(), false));
        if (c.filter == 6)
            t[1] = t[5] = false;
        EXPECT_EQ(back, t) << d.form;
    }
    EXPECT_EQ(ReadFile(gMakroDatei), einst + flag);
}

TEST_F(FilterDialogFiles, StoredTicksOverwriteOnlyTheirBoxes)
{
    WriteFile(gMakroDatei, "[Einstellungen]\r\nGroßKlein=1,1\r\nZahlengitter=1,0,1,1,0,0,0,0,0,0,1,1\r\n"
                           "AnzDekaden=x,1\r\n");
    std::vector<bool> alle(6, true);
    EXPECT_EQ(modFilterAnalyse::LadeMakro(*Dialog(1), "", std::vector<bool>{false, false, true, false, true, false}),
              (std::vector<bool>{true, true, true, false, true, false}));
    // surplus items are ignored
    EXPECT_EQ(modFilterAnalyse::LadeMakro(*Dialog(10), "", std::vector<bool>(10, false)),
              (std::vector<bool>{true, false, true, true, false, false, false, false, false, false}));
    // an item that is no number unticks its box
    EXPECT_EQ(modFilterAnalyse::LadeMakro(*Dialog(5), "", alle),
              (std::vector<bool>{false, true, true, true, true, true}));
    // a macro without the key changes nothing
    EXPECT_EQ(modFilterAnalyse::LadeMakro(*Dialog(14), "", alle), alle);
    // a macro that cannot be written says so
    fs::create_directories(home() + "/Makro/Ordner.mak");
    EXPECT_FALSE(modFilterAnalyse::SpeichereMakro(*Dialog(1), home() + "/Makro/Ordner.mak", alle));
}

} // namespace

} // namespace test_FilterDialogs_cases
