// Click searches, rows as tip lists and group lines, and the extract's
// summary with its printout, without the window.
#include "PrintRecorder.h"
#include "TestEnv.h"

#include "analysis/modZiehungsverlaufAuszug.h"
#include "core/modGetID.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace test_modZiehungsverlaufAuszug_cases {
using namespace ziehungsverlauf;

namespace {

// Small literal tables go through the search, marking, list-writing, summary and printing
// functions, and the results are compared with values worked out by hand. Searches take a table of
// cell texts and return a grid of hits plus totals, so a test can check both where something
// matched and how it was counted. Tests that write tip lists run in a fixture that first builds
// the index table for 5 of 50. Printouts go through a Printer on a recording device, which
// collects texts and positions in a PrintJob for the checks afterwards.
std::vector<std::vector<bool>> Treffer(std::initializer_list<std::initializer_list<int>> rows)
{
    std::vector<std::vector<bool>> out;
    for (auto r : rows) {
        out.emplace_back();
        for (int v : r)
            out.back().push_back(v != 0);
    }
    return out;
}

TEST(DrawHistoryClickSearch, PatternSearchCountsEveryRowAndMeasuresFromTheNearestEarlierHit)
{
    // five pattern columns; draw numbers 10, 11, 12, 14, 15
    const Zellen z = {{"", "", "1245", "", ""}, {"", "", "", "135", ""}, {"", "", "1245", "", ""},
                      {"", "", "", "135", ""}, {"", "", "1245", "", ""}};
    // The gap between 12 and 14 shows that distance is a difference of draw numbers, not of rows:
    // from row 4 back to the hit in row 2 it is 15 - 12 = 3, though only two rows lie between
    // them.
    const std::vector<int> nr = {10, 11, 12, 14, 15};
    struct Case {
        const char* muster;
        int zeile, anzahl, abstand;
        const char* text;
    };
    // Rows are zero-based. "135" clicked in row 3 finds its earlier hit in row 1, so the distance
    // is 14 - 11 = 3. A distance of 0 stands for no earlier hit and selects the other sentence.
    for (Case c : {Case{"1245", 4, 3, 3, "Die Dekaden 1245 wurden im Auswertungszeitraum 3 mal gefunden, zuletzt 3 "
                                           "Ziehungen vor der gewählten Ziehung"},
                   // neighbouring hits are one draw apart
                   Case{"1245", 2, 3, 2, nullptr},
                   // only the clicked draw and later ones: "not drawn before", the count still has them all
                   Case{"1245", 0, 3, 0, "Die Dekaden 1245 wurden vor der gewählten Ziehung im Auswertungszeitraum "
                                         "nicht gezogen"},
                   Case{"135", 3, 2, 3, nullptr}}) {
        const Suchergebnis e = MusterSuche(z, c.muster, c.zeile, nr);
        EXPECT_EQ(e.anzahl, c.anzahl) << c.muster << " " << c.zeile;
        EXPECT_EQ(e.abstand, c.abstand) << c.muster << " " << c.zeile;
        if (c.text) {
            EXPECT_EQ(MusterText(true, c.muster, e), c.text);
        }
    }
    // The hit grid has the shape of the table, row first and then column, so the window can colour
    // cells straight from it.
    EXPECT_EQ(MusterSuche(z, "135", 3, nr).treffer[1], (std::vector<bool>{false, false, false, true, false}));
    const Zellen nachbarn = {{"0379"}, {"0379"}};
    EXPECT_EQ(MusterSuche(nachbarn, "0379", 1, {7, 8}).abstand, 1);
    // The first argument picks the wording, true for Dekaden and false for Endziffern. The
    // sentence has no singular form, so a distance of 1 also reads "Ziehungen".
    EXPECT_EQ(MusterText(false, "0379", MusterSuche(nachbarn, "0379", 1, {1999, 2000})),
              "Die Endziffern 0379 wurden im Auswertungszeitraum 2 mal gefunden, zuletzt 1 Ziehungen vor der "
              "gewählten Ziehung");
}

TEST(DrawHistoryClickSearch, NumberSearchSkipsSelectedColumnsAndCountsPerColumn)
{
    const Zellen z = {{"03", "17", "20", "17", "44"}, {"17", "18", "19", "20", "21"}, {"01", "02", "03", "04", "05"}};
    // An empty selection means that no column is excluded. "17" stands twice in row 0 and once in
    // row 1, and each cell counts, not each row.
    Suchergebnis e = ZahlSuche(z, "17", {});
    EXPECT_EQ(e.anzahl, 3);
    EXPECT_EQ(e.proSpalte, (std::vector<int>{1, 1, 0, 1, 0}));
    // a selected column never counts
    e = ZahlSuche(z, "17", {false, false, false, true, false});
    // Column 3 held one of the three hits. It drops out of the total and also stays unmarked in
    // the grid.
    EXPECT_EQ(e.anzahl, 2);
    EXPECT_FALSE(e.treffer[0][3]);
    // "7" is not "07" nor "17": texts compare exactly
    EXPECT_EQ(ZahlSuche(z, "7", {}).anzahl, 0);

    // Only the leading letter decides, whatever digits follow, and an empty cell has to count as
    // no match.
    const Zellen ids = {{"G.0012340"}, {"U.1876545"}, {"G.0000002"}, {""}};
    e = KennungSuche(ids, 'G');
    EXPECT_EQ(e.anzahl, 2);
    EXPECT_EQ(e.treffer, Treffer({{1}, {0}, {1}, {0}}));
}

TEST(DrawHistoryClickSearch, MarkingCountsByTheClickedValueAndJointEuroMarkingCountsNothing)
{
    const Zellen z = {{"03", "12", "25", "33", "41"}, {"12", "03", "07", "08", "09"}, {"01", "02", "41", "04", "05"}};
    // The counters follow the position of the clicked value, not the column of the hit. "41" is
    // found in columns 4 and 2 and both go to counter 4; counting by column would have given 2 for
    // column 2 and 1 for column 4.
    const Suchergebnis e = WerteMarkieren(z, {"03", "12", "25", "33", "41"});
    EXPECT_EQ(e.proSpalte, (std::vector<int>{2, 2, 1, 1, 2}));
    EXPECT_EQ(e.treffer[1], (std::vector<bool>{true, true, false, false, false}));
    // Empty entries vanish without leaving a gap, the given order is kept, and each value brings
    // its own trailing blank.
    EXPECT_EQ(Aufzaehlung({"03", "12", "25", "33", "41", "", "05", "09"}), "03 12 25 33 41 05 09 ");

    const Zellen euro = {{"05", "09"}, {"09", "05"}, {"05", "10"}, {"01", "09"}};
    // Both values must stand in the same row, in either order. Rows 2 and 3 hold just one of them
    // and stay unmarked, whereas the separate marking below counts them.
    const Suchergebnis gemeinsam = PaarMarkieren(euro, "05", "09");
    EXPECT_EQ(gemeinsam.treffer, Treffer({{1, 1}, {1, 1}, {0, 0}, {0, 0}}));
    EXPECT_EQ(gemeinsam.proSpalte, (std::vector<int>{0, 0}));
    const Suchergebnis einzeln = WerteMarkieren(euro, {"05", "09"});
    EXPECT_EQ(einzeln.proSpalte, (std::vector<int>{3, 3}));
    EXPECT_EQ(einzeln.treffer[2], (std::vector<bool>{true, false}));
}

// The index table has to exist before records are built, because the expected record carries the
// index of its five numbers.
class DrawHistoryTipList : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        testenv::ProgramFolderTest::SetUp();
        modGetID::BuildIdNrTabelle(5, 50);
    }
};

TEST_F(DrawHistoryTipList, RowsBecomeClearedAscendingRecordsWrittenThroughAWorkFile)
{
    const std::vector<Zahlenzeile> rows = {
        {{"39", "06", "33", "19", "30"}, {"12", "11"}},
        // fewer than five distinct numbers: the rest stays 0, no index
        {{"07", "07", "", "03", ""}, {"04", ""}},
    };
    const std::string path = tmp("Auszug 1.qxt");
    // Three records of 24 bytes lie there first. If the new list of two were written over them
    // without replacing the file, the size check for 48 bytes would fail.
    testenv::WriteFile(path, std::string(3 * 24, 'x'));   // an older, longer list
    std::string error;
    ASSERT_TRUE(SchreibeTippliste(path, rows, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 48u);
    TippSatz expect[2];
    // This is the position of 6 19 30 33 39 among all ascending combinations, counted from 1:
    // 897001 start with 1 to 5, then 99791 have a second number below 19, 3165 a third below 30,
    // 37 a fourth below 33, and 39 is the sixth choice after 33. Together that makes 1000000.
    expect[0].IdNr = 1000000;
    const uint8_t z0[5] = {6, 19, 30, 33, 39};
    std::memcpy(expect[0].Zahlen, z0, 5);
    expect[0].Eurozahlen[0] = 11;
    expect[0].Eurozahlen[1] = 12;
    expect[0].SetScheinNr("0000000");
    // The double 07 is taken once and the empty cells are dropped, which leaves 3 and 7 in
    // ascending order. IdNr is not set here because two numbers have no index.
    expect[1].Zahlen[0] = 3;
    expect[1].Zahlen[1] = 7;
    expect[1].Eurozahlen[0] = 4;
    expect[1].SetScheinNr("0000000");
    // Comparing raw bytes covers the whole record, including the fields the test never sets.
    EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(expect), 48));
    // The work file must be gone once the list has its final name.
    EXPECT_FALSE(std::filesystem::exists(path + ".~wrk"));

    // an empty extract writes an empty list
    ASSERT_TRUE(SchreibeTippliste(path, {}, &error)) << error;
    EXPECT_EQ(std::filesystem::file_size(path), 0u);

    // a folder that is not there: no file, a reason, nothing left behind
    EXPECT_FALSE(SchreibeTippliste(tmp("fehlt/x.qxt"), rows, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(DrawHistoryTipList, NamesThatLeaveTheFolderOrHoldControlCharactersAreRefused)
{
    // Two dots in a row are refused even inside a name, and a name of blanks counts as empty.
    for (const char* bad : {"", "   ", "a/b", "a\\b", "..", "x..y", "tab\there", "\x7f"})
        EXPECT_FALSE(TipplistenNameZulaessig(bad)) << bad;
    // Single dots, outer blanks and umlauts are allowed.
    for (const char* good : {"Auszug", " mit Blanks ", "Ziehung 07.2022", "Märzliste"})
        EXPECT_TRUE(TipplistenNameZulaessig(good)) << good;
    EXPECT_FALSE(TipplistenNameZulaessig(std::string(300, 'a')));
    EXPECT_EQ(TipplistenNameFehler("a/b"), "Der Name a/b ist als Dateiname nicht zulässig.");
}

TEST_F(DrawHistoryTipList, GroupLinesNameEachRowByItsNumberWithItsNumbersAscending)
{
    // More than 100 rows are needed to see the two-digit number wrap: row 100 becomes G00 and row
    // 101 is G01 again, so group names can repeat within one file.
    std::vector<Zahlenzeile> rows(101, Zahlenzeile{{"01", "02", "03", "04", "05"}, {"01", "02"}});
    rows[0] = {{"41", "03", "33", "12", "25"}, {"05", "09"}};
    const auto lines = GruppenspielZeilen(rows);
    ASSERT_EQ(lines.size(), 101u);
    // The line carries the five main numbers only; the Euro numbers 05 and 09 do not appear in it.
    EXPECT_EQ(modGruppenDatei::Text({lines[0]}), ";G01;0;5;;03 12 25 33 41;\r\n");
    EXPECT_EQ(lines[99][modGruppenDatei::kName], "G00");
    EXPECT_EQ(lines[100][modGruppenDatei::kName], "G01");
}

TEST(DrawHistorySummary, CountsEveryRowAndPadsToTheDigitsOfTheRowCount)
{
    std::vector<Zahlenzeile> rows = {{{"03", "12", "25", "33", "41"}, {"05", "09"}},
                                     {{"03", "12", "25", "33", "41"}, {"05", "09"}},   // taken twice
                                     // outside the counters' ranges: not counted
                                     {{"51", "99", "", "07", "-3"}, {"13", "12"}}};
    const Zusammenfassung z = Zaehle(rows, {"G.0012340", "U.1876545", "P.0000003"});
    EXPECT_EQ(z.zahlen[3], 2);
    EXPECT_EQ(z.zahlen[7], 1);
    // An empty cell is read as 0 and lands in counter 0 instead of being skipped.
    EXPECT_EQ(z.zahlen[0], 1);   // the empty cell
    int total = 0;
    for (int n : z.zahlen)
        total += n;
    // Both full rows give five each. The third adds the empty cell and 07, while 51, 99 and -3
    // fall outside the range: 5 + 5 + 2 = 12.
    EXPECT_EQ(total, 12);
    EXPECT_EQ(z.euro[5], 2);
    EXPECT_EQ(z.euro[12], 1);
    // Only the last digit of each ID counts, here 0, 5 and 3, regardless of the leading letter.
    EXPECT_EQ(z.endziffern, (std::array<int, 10>{1, 0, 0, 1, 0, 1, 0, 0, 0, 0}));

    // The width comes from the number of rows, not from the count itself: 120 rows have three
    // digits, so 12 becomes "012" and 0 becomes "000".
    struct Case { int anzahl, zeilen; const char* text; };
    for (Case c : {Case{3, 7, "3"}, {0, 7, "0"}, {12, 120, "012"}, {0, 120, "000"}, {5, 10, "05"}})
        EXPECT_EQ(AnzahlText(c.anzahl, c.zeilen), c.text) << c.anzahl << "/" << c.zeilen;
}

std::array<Liste, 3> Listen()
{
    // The Id list has one more blank in its separator because its labels are one digit long; this
    // way "0  = 2" lines up with "07 = 3".
    return {Liste{"WZ - Anzahl", " = ", {{"07", "3"}, {"01", "0"}}}, Liste{"€Z - Anzahl", " = ", {{"01", "1"}}},
            Liste{"Id - Anzahl", "  = ", {{"0", "2"}}}};
}

TEST(DrawHistorySummary, PrintsTheChosenListsAtTheirColumnsWithTitleAndFooter)
{
    // Choices 1 to 3 print a single list, choice 4 prints all three next to each other.
    for (int wahl = 1; wahl <= 4; ++wahl) {
        testenv::PrintJob job;
        testenv::RecordingDevice dev(job);
        platform::printer::Printer p(dev);
        ASSERT_TRUE(DruckeZusammenfassung(p, wahl, "F.41/2020", "F.24/2022", Listen(), " TIRVO2022 1.0___14.Dez.2026"));
        EXPECT_TRUE(job.ended);
        EXPECT_EQ(job.paperSize, platform::printer::kPaperA4);
        ASSERT_FALSE(job.texts.empty());
        EXPECT_EQ(job.texts.front().text, "Ziehungsverlauf Auszug-Zusammenfassung F.41/2020 - F.24/2022");
        EXPECT_EQ(job.texts.front().x, 1440);
        EXPECT_EQ(job.texts.front().y, 1000);
        EXPECT_EQ(job.texts.back().x, 1120);
        EXPECT_EQ(job.texts.back().y, 16000);
        std::vector<std::string> lines;
        // The first text is the title and the last the footer, so both are left out. Each
        // remaining text becomes one string with its underline mark and x position.
        for (size_t i = 1; i + 1 < job.texts.size(); ++i)
            lines.push_back((job.texts[i].underline ? "_" : "") + job.texts[i].text + "@" +
                            std::to_string(job.texts[i].x));
        EXPECT_FALSE(job.texts.front().underline);
        EXPECT_FALSE(job.texts.back().underline);
        // A list printed alone starts at 1440 whichever it is. Side by side, each list moves 3500
        // to the right: 1440, 4940, 8440.
        const std::vector<std::vector<std::string>> expect = {
            {"_WZ - Anzahl@1440", "07 = 3@1440", "01 = 0@1440"},
            {"_€Z - Anzahl@1440", "01 = 1@1440"},
            {"_Id - Anzahl@1440", "0  = 2@1440"},
            {"_WZ - Anzahl@1440", "07 = 3@1440", "01 = 0@1440", "_€Z - Anzahl@4940", "01 = 1@4940", "_Id - Anzahl@8440",
             "0  = 2@8440"}};
        EXPECT_EQ(lines, expect[static_cast<size_t>(wahl - 1)]) << wahl;
    }
    // the side-by-side lists each start at the heading line
    testenv::PrintJob job;
    testenv::RecordingDevice dev(job);
    platform::printer::Printer p(dev);
    ASSERT_TRUE(DruckeZusammenfassung(p, 4, "a", "b", Listen(), "f"));
    // Text 0 is the title, 1 to 3 are the first list with its heading, 4 and 5 the second, 6 and 7
    // the third.
    EXPECT_EQ(job.texts[1].y, 1440);
    EXPECT_EQ(job.texts[4].y, 1440);
    EXPECT_EQ(job.texts[6].y, 1440);
    EXPECT_EQ(job.texts[2].y, 1440 + 220);   // 11 pt heading, then 10 pt lines
}

TEST(DrawHistorySummary, AFailingDeviceStopsThePrintoutBeforeItsEnd)
{
    struct Failing : testenv::RecordingDevice {
        using RecordingDevice::RecordingDevice;
        int left = 3;
        bool Text(int x, int y, const std::string& t) override
        {
            // The counter lets three texts through. The fourth call returns false before the base
            // class is reached, so it is not recorded either.
            return --left >= 0 && RecordingDevice::Text(x, y, t);
        }
    };
    testenv::PrintJob job;
    Failing dev(job);
    platform::printer::Printer p(dev);
    EXPECT_FALSE(DruckeZusammenfassung(p, 4, "a", "b", Listen(), "f"));
    EXPECT_FALSE(job.ended);
    EXPECT_EQ(job.texts.size(), 3u);
}

} // namespace

} // namespace test_modZiehungsverlaufAuszug_cases
