// Segment exclusion: the segments of a row and their indexes, the analysis
// of a draw range (sorted or as drawn), who the run deletes, the protocol,
// the grid cells of a draw, the range from a draw count and the analysis of
// one draw against the earlier ones.
#include "OpenList.h"
#include "core/Globals.h"
#include "core/modFunktionen.h"
#include "filters/zusatz/KombiRang.h"
#include "filters/zusatz/modZF03.h"
#include "platform/profile.h"

#include "ListRows.h"
#include "MadeUpDraws.h"
#include "OpenListRun.h"
#include "TestEnv.h"
#include "tiplist/Entries.h"

#include <fstream>

using namespace testenv;

namespace test_Segmentfilter_cases {
namespace {

// Ranks a combination through the production ranking; the number of values passed selects its
// size. The calls here list the numbers ascending.
int32_t Id(std::initializer_list<int> z)
{
    std::vector<uint8_t> v(z.begin(), z.end());
    return kombirang::IdNr(v.data(), static_cast<int>(v.size()));
}

// Writes the records back to back without a header. Opening with trunc replaces the former
// content, so a test can swap the draw history in mid-run.
void WriteDraws(const std::string& path, const std::vector<ZiehungSatz>& draws)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    // The bytes in memory go out unchanged, so the file layout is that of ZiehungSatz itself.
    f.write(reinterpret_cast<const char*>(draws.data()), static_cast<std::streamsize>(draws.size() * sizeof(ZiehungSatz)));
}

TEST(Segmente, NeighbouringRunsOfThreeOrFourNumbersRankedAscending)
{
    const uint8_t draw[5] = {41, 5, 33, 12, 19};
    // Places 1-3 hold 41 5 33, places 2-4 hold 5 33 12 and places 3-5 hold 33 12 19. Sorting
    // happens inside each window, not across the draw, which is why 5 33 41 counts although 12 and
    // 19 lie between them in value.
    EXPECT_EQ(modZF03::Segmente(draw, 3), (std::array<int32_t, 3>{Id({5, 33, 41}), Id({5, 12, 33}), Id({12, 19, 33})}));
    // Five places give two windows of four, so the third slot stays 0.
    EXPECT_EQ(modZF03::Segmente(draw, 4), (std::array<int32_t, 3>{Id({5, 12, 33, 41}), Id({5, 12, 19, 33}), 0}));
    // a number outside 1..50 or twice gives no segment
    const uint8_t bad[5] = {0, 5, 12, 12, 51};
    // The windows 0 5 12, 5 12 12 and 12 12 51 each break a rule, so the three slots are 0.
    EXPECT_EQ(modZF03::Segmente(bad, 3), (std::array<int32_t, 3>{}));
    // The table sizes are the number of combinations from 50: 50*49*48/6 = 19600 for three and
    // 230300 for four.
    EXPECT_EQ(modZF03::TabellenGroesse(3), 19600);
    EXPECT_EQ(modZF03::TabellenGroesse(4), 230300);
    // Ranks start at 1 and end at the table size, which leaves 0 free to mean "no segment".
    EXPECT_EQ(Id({1, 2, 3}), 1);
    EXPECT_EQ(Id({48, 49, 50}), 19600);
}

// Fixture with an open list and a file of three draws. The middle draw is out of order on purpose,
// so that sorted and as-drawn analysis give different segments.
class SegmentAnalyse : public OpenListRun {
protected:
    std::string Companion() const override { return "[ZAHLENAUSWAHL]\r\nSZ=0\r\n"; }
    void SetUp() override
    {
        OpenListRun::SetUp();
        draws = tmp("Ziehungen.dat");
        // 1: before the range, 2: the range, 3: after it
        std::vector<ZiehungSatz> d = {DrawOf({1, 2, 3, 4, 5}, "02.01.2024", "01/2024 "),
                                      DrawOf({41, 5, 33, 12, 19}, "05.01.2024", "01/2024 "),
                                      DrawOf({6, 7, 8, 9, 10}, "09.01.2024", "02/2024 ")};
        // These two return as "03" and "09" in cells 11 and 12 of the draw row.
        d[1].Eurozahlen[0] = 3;
        d[1].Eurozahlen[1] = 9;
        WriteDraws(draws, d);
    }
    // Which of the rows the run on the analysis deletes (1-based).
    std::vector<size_t> deleted(const modZF03::Analyse& a, const std::vector<std::vector<int>>& rows)
    {
        // The criterion returns true for a row that stays, so the rows it refuses are the deleted
        // ones.
        auto keep = modZF03::Segmentfilter(a);
        std::vector<size_t> gone;
        for (size_t i = 0; i < rows.size(); ++i)
            if (!keep(RowOf(rows[i])))
                gone.push_back(i + 1);
        return gone;
    }
    std::string draws;
};

TEST_F(SegmentAnalyse, TheRunDeletesRowsHoldingACountedSegmentAtNeighbouringPlaces)
{
    using V = std::vector<size_t>;
    modZF03::Analyse a;
    // The arguments after the path are first draw, last draw (both 1-based and included), segment
    // size and whether to sort. Sorted, draw 2 reads 5 12 19 33 41.
    ASSERT_TRUE(modZF03::AnalyseSegmente(draws, 2, 2, 3, true, a));
    ASSERT_EQ(a.zeilen.size(), 1u);
    // The rank is used directly as the index into the table, without subtracting 1.
    EXPECT_EQ(a.tabelle[static_cast<size_t>(Id({5, 12, 19}))], 1);
    EXPECT_EQ(a.tabelle[static_cast<size_t>(Id({12, 19, 33}))], 1);
    EXPECT_EQ(a.tabelle[static_cast<size_t>(Id({19, 33, 41}))], 1);
    int64_t sum = 0;
    // One draw of five numbers adds three segments of three, so a larger sum would mean draws 1 or
    // 3 had been counted too.
    for (int32_t c : a.tabelle)
        sum += c;
    EXPECT_EQ(sum, 3) << "draws outside the range never count";
    // Rows 1 and 2 hold 5 12 19, at places 1-3 and 2-4, and row 3 holds 12 19 33. Row 4 has 5, 12
    // and 19 but the 6 parts them, so it stays; row 5 has no counted segment.
    EXPECT_EQ(deleted(a, {{5, 12, 19, 20, 21}, {1, 5, 12, 19, 50}, {2, 12, 19, 33, 40}, {5, 6, 12, 19, 40},
                          {5, 12, 20, 33, 41}}),
              (V{1, 2, 3}));

    // The same Analyse is filled again, so results of the previous call must not survive. Size 4
    // gives 5 12 19 33 and 12 19 33 41; the third row escapes because 20 stands before 33.
    ASSERT_TRUE(modZF03::AnalyseSegmente(draws, 2, 2, 4, true, a));
    EXPECT_EQ(deleted(a, {{5, 12, 19, 33, 50}, {1, 12, 19, 33, 41}, {5, 12, 19, 20, 33}}), (V{1, 2}));

    // as drawn: 41 05 33 12 19
    ASSERT_TRUE(modZF03::AnalyseSegmente(draws, 2, 2, 3, false, a));
    EXPECT_EQ(a.tabelle[static_cast<size_t>(Id({5, 33, 41}))], 1);
    EXPECT_EQ(a.tabelle[static_cast<size_t>(Id({5, 12, 33}))], 1);
    EXPECT_EQ(a.tabelle[static_cast<size_t>(Id({12, 19, 33}))], 1);
    // Row 1 falls through 12 19 33 at places 2-4. Row 2 contains 5, 12 and 33 as well as 5, 33 and
    // 41, but 20 breaks the first and 12 and 20 the second.
    EXPECT_EQ(deleted(a, {{5, 12, 19, 33, 41}, {5, 12, 20, 33, 41}}), (V{1}));

    // an empty range counts nothing and keeps every row
    ASSERT_TRUE(modZF03::AnalyseSegmente(draws, 3, 2, 3, true, a));
    EXPECT_TRUE(a.zeilen.empty());
    EXPECT_EQ(deleted(a, {{5, 12, 19, 20, 21}}), V{});

    // two draws with one segment count it twice
    WriteDraws(draws, {DrawOf({5, 12, 19, 30, 31}), DrawOf({1, 2, 5, 12, 19})});
    ASSERT_TRUE(modZF03::AnalyseSegmente(draws, 1, 2, 3, true, a));
    // The segment stands at places 1-3 in one draw and 3-5 in the other; its place does not enter
    // the count.
    EXPECT_EQ(a.tabelle[static_cast<size_t>(Id({5, 12, 19}))], 2);

    std::string error;
    // An unreadable draw file is a failure, unlike an empty range, which succeeds with no rows.
    EXPECT_FALSE(modZF03::AnalyseSegmente(tmp("fehlt/Z.dat"), 1, 2, 3, true, a, &error));
}

TEST_F(SegmentAnalyse, DrawRowsShowNumberDateWeekAndKind)
{
    modZF03::Analyse a;
    ASSERT_TRUE(modZF03::AnalyseSegmente(draws, 1, 3, 3, false, a));
    ASSERT_EQ(a.zeilen.size(), 3u);
    // The range starts at draw 1, so index 1 is draw 2.
    auto c = modZF03::Zellen(a.zeilen[1]);
    ASSERT_EQ(c.size(), 15u);
    EXPECT_EQ(c[1], "2");
    EXPECT_EQ(c[3], "Fr. 05.01.2024");
    // The cells keep the drawn order, with two digits per number.
    EXPECT_EQ(std::vector<std::string>(c.begin() + 5, c.begin() + 10),
              (std::vector<std::string>{"41", "05", "33", "12", "19"}));
    EXPECT_EQ(c[11], "03");
    EXPECT_EQ(c[12], "09");
    // The kind is looked up by the rank of the five sorted numbers, although the row shows them as
    // drawn.
    EXPECT_EQ(c[14], modFunktionen::GetIdNrArtText(Id({5, 12, 19, 33, 41})));
    // The joined text is empty exactly when these four cells are all empty.
    EXPECT_EQ(c[0] + c[4] + c[10] + c[13], "");
    EXPECT_EQ(modZF03::Zellen(a.zeilen[0])[3], "Di. 02.01.2024");
}

TEST_F(SegmentAnalyse, ARunOverTheListProtocolsTheAnalysedRangeAndSize)
{
    const std::vector<TippSatz> rows = {RowOf({5, 12, 19, 20, 21}), RowOf({5, 6, 12, 19, 40}),
                                        RowOf({2, 12, 19, 33, 40}), RowOf({5, 12, 20, 33, 41})};
    WriteRows(list, rows);
    modZF03::Analyse a;
    ASSERT_TRUE(modZF03::AnalyseSegmente(draws, 2, 2, 3, true, a));
    // The range labels are set by hand here; SettingsText puts them in front of the segment size.
    a.vonText = "F.01/2024";
    a.bisText = "F.01/2024";
    EXPECT_EQ(modZF03::SettingsText(a), " F.01/2024-F.01/2024: 3er");
    modZusatzfilter::RunOptions o;
    o.list = testenv::OpenList();
    o.companion = testenv::OpenCompanion();
    o.key = "ZF03";
    o.settings = [&] { return modZF03::SettingsText(a); };
    o.sicherungsfehler = tiplist::entries::BackupFailed;
    o.wahlzahlen = tiplist::entries::CheckWahlzahlen;
    const auto r = modZusatzfilter::RunFilter(modZF03::Segmentfilter(a), o);
    ASSERT_EQ(r.outcome, modZusatzfilter::Outcome::Done) << r.error;
    // Rows 1 and 3 hold 5 12 19 and 12 19 33 and are gone; the survivors keep their order and
    // bytes.
    EXPECT_EQ(ReadFile(list), Bytes({rows[1], rows[3]}));
    const std::string line = platform::profile::GetString("ZUSATZFILTER", "ZF03", "", ini);
    EXPECT_EQ(line.substr(0, 25), " F.01/2024-F.01/2024: 3er");
    EXPECT_EQ(line.size(), 115u);
    // The number of deleted rows, 2, is right-aligned at the end of the 115 characters.
    EXPECT_EQ(line.substr(112), "  2");
    // 1,000 rows before and 400 after: the count ends the 115 characters
    const std::string v = modZusatzfilter::ProtocolValue(" F.02/2024-F.52/2024: 3er", 600);
    EXPECT_EQ(v.size(), 115u);
    EXPECT_EQ(v.substr(112), "600");
}

TEST(SegmentEinzel, EarlierDrawsSharingASegmentNearestFirst)
{
    const std::vector<std::string> t = {"05 12 19 33 41", "01 02 03 04 05", "12 19 33 40 44"};
    // Row 3 is compared with the rows above it for segments of three. It shares 12 19 33 with row
    // 1, and the distance is 3 - 1 = 2.
    auto e = modZF03::EinzelAnalyse(t, 3, 3);
    ASSERT_EQ(e.treffer.size(), 1u);
    EXPECT_EQ(e.treffer[0].zeile, 1);
    EXPECT_EQ(e.treffer[0].zahlen, (std::vector<std::string>{"12", "19", "33"}));
    EXPECT_EQ(modZF03::EinzelText(e, 3, "3"), "Abstand bis zur ersten Segment-Übereinstimmung: 2");
    // With size 4, row 3 offers 12 19 33 40 and 19 33 40 44, neither of which row 1 contains.
    e = modZF03::EinzelAnalyse(t, 3, 4);
    EXPECT_TRUE(e.treffer.empty());
    EXPECT_EQ(modZF03::EinzelText(e, 3, "3"), "In 3 Ziehungen wurde keine Segment-Übereinstimmung gefunden");
    EXPECT_TRUE(modZF03::EinzelAnalyse(t, 1, 3).treffer.empty()) << "the first row has no earlier draw";
    // nearest first, each earlier draw once even when it shares two segments
    const std::vector<std::string> u = {"05 12 19 33 41", "07 05 12 19 33", "09 10 11 12 13", "05 12 19 33 40"};
    e = modZF03::EinzelAnalyse(u, 4, 3);
    // Rows 2 and 1 both share 05 12 19 and 12 19 33 with row 4, yet each appears once. The text
    // reports the nearest, 4 - 2 = 2.
    ASSERT_EQ(e.treffer.size(), 2u);
    EXPECT_EQ(e.treffer[0].zeile, 2);
    EXPECT_EQ(e.treffer[1].zeile, 1);
    EXPECT_EQ(modZF03::EinzelText(e, 4, "4"), "Abstand bis zur ersten Segment-Übereinstimmung: 2");
    // the order counts: 12 05 19 is no neighbouring 05 12 19
    EXPECT_TRUE(modZF03::EinzelAnalyse({"12 05 19 40 41", "05 12 19 20 21"}, 2, 3).treffer.empty());
    // Equal runs of 00 are no match, since 0 is not a number of the range.
    EXPECT_TRUE(modZF03::EinzelAnalyse({"00 00 00 40 41", "00 00 00 20 21"}, 2, 3).treffer.empty());
    // A row with three numbers instead of five sets the error flag.
    EXPECT_TRUE(modZF03::EinzelAnalyse({"05 12 19 33 41", "05 12 19"}, 2, 3).fehler);
}

TEST(SegmentBereich, ACountOfDrawsEndsAtBisAndStartsNoEarlierThanTheFirstDraw)
{
    // The start is bis - anzahl + 1, held at 1 or above: 50 - 10 + 1 = 41, while 50 - 51 + 1 = 0
    // becomes 1.
    const struct {
        int32_t bis, anzahl, von;
    } cases[] = {{50, 10, 41}, {50, 50, 1}, {50, 51, 1}, {5, 100, 1}, {1, 1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(modZF03::VonAusAnzahl(c.bis, c.anzahl), c.von) << c.bis << " " << c.anzahl;
}

} // namespace

} // namespace test_Segmentfilter_cases
