// The tip analyser through the real program: opened from the analysis
// drop-down, a list counted and printed to PDF, a range listed and saved.
#include "ListE2E.h"
#include "Pdf.h"
#include "TipRows.h"

#include "core/modGetID.h"

namespace test_TippAnalyser_e2e_cases {
namespace {

using namespace testenv;

class TippAnalyserE2E : public ListE2E {};

TEST_F(TippAnalyserE2E, CountsPrintsAndSavesARange)
{
    // IdNr 1..126 once each, IdNr 500 three times: 127 listed rows
    std::vector<TippSatz> rows;
    for (int32_t id = 1; id <= 126; ++id) {
        TippSatz t{};
        t.IdNr = id;
        modGetID::ZahlenFromIdNr5(id, t.Zahlen);
        t.Eurozahlen[0] = 4;
        t.SetScheinNr("1234567");
        rows.push_back(t);
    }
    TippSatz oft = rows[0];
    oft.IdNr = 500;
    modGetID::ZahlenFromIdNr5(500, oft.Zahlen);
    rows.insert(rows.begin() + 7, 3, oft);
    WriteRows(list, rows);
    const std::string pdf = tmp("analyse.pdf"), saved = folder + "/Ergebnis.qxt";
    WriteFile(saved, std::string(24 * 5, 'x'));

    // the list there is replaced only after a question; its rows go to the trash
    Result r = start({}, {"open " + list, "printer " + pdf, "save " + saved, "msgbox Yes"},
                     {script({"click Coolbar1/btnAnalyse:9", "click cmdButton(2)", "dump txtBereich " + tmp("bereich.txt"),
                              "dump Grid1 " + tmp("grid.txt"), "click cmdButton(5)", "set txtBereich 2-3",
                              "click cmdButton(1)", "click cmdButton(3)", "dump StatusBar1 " + tmp("status.txt"),
                              "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    EXPECT_EQ(lines(tmp("bereich.txt")).at(0), "1-3");
    const auto grid = lines(tmp("grid.txt"));
    ASSERT_GE(grid.size(), 3u);
    EXPECT_EQ(grid[0], "IDNr\t\tTippreihe\t\tAnz");
    const std::string z500 = modGetID::GetZahlenFromIdNr(5, 50, 500, true);
    // sorted by count descending, equal counts by IdNr
    EXPECT_EQ(grid[1], "0000500\t\t" + z500 + "\tx\t3");
    EXPECT_EQ(grid[2], "0000001\t\t01 02 03 04 05\tx\t1");

    EXPECT_EQ(PdfPages(pdf), 3);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Tippanalyse von Reihen.qxt"), std::string::npos) << text;
    EXPECT_NE(text.find("S. 3/3"), std::string::npos) << text;
    const size_t at = text.find(z500 + " =   3 x");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NE(text.rfind("500:", at), std::string::npos);

    EXPECT_EQ(lines(tmp("status.txt")).at(3), "Tippliste wurde erstellt.");
    EXPECT_NE(r.log.find("Die Tippliste Ergebnis.qxt existiert bereits.\\nSoll sie ersetzt werden?"), std::string::npos)
        << r.log;
    EXPECT_EQ(ReadFile(tmp("xdg-data/Trash/files/Ergebnis.qxt")), std::string(24 * 5, 'x'));
    TippSatz erwartet{};
    erwartet.IdNr = 500;
    modGetID::ZahlenFromIdNr5(500, erwartet.Zahlen);
    erwartet.SetScheinNr("0");
    EXPECT_EQ(ToHex(ReadFile(saved)), ToHex(std::string(reinterpret_cast<const char*>(&erwartet), 24)));
}

} // namespace

} // namespace test_TippAnalyser_e2e_cases
