// The hit-balance window on the real executable: opened from the Winnings
// menu with a ten-row list open (evaluated at once over the last draw), a
// range of all five draws, the evaluation (balance file and winning rows
// byte for byte, result boxes, report), the hit view, two ticked rows saved
// as a new list, the report saved as rich text and printed, and a second
// list loaded as pseudo draws and evaluated.
#include "GewinnDraws.h"
#include "ListE2E.h"
#include "RealDraws.h"
#include "TestEnv.h"
#include "Pdf.h"

#include "analysis/modTrefferbilanz.h"
#include "platform/RtfReader.h"

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_Trefferbilanz_e2e_cases {
namespace {

using TrefferbilanzE2E = ListE2E;

struct Erwartet {
    std::vector<std::pair<int, int>> treffer;  // (class, hits)
    double gewinn = 0;
};

TEST_F(TrefferbilanzE2E, EvaluatesFiveDrawsShowsTheWinningRowsAndWritesTheReport)
{
    WriteFile(home() + "/DAT/QX5_50_2_12.dat", RecordBytes(GewinnZiehungen()));
    WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=4\r\n");
    auto rows = GewinnReihen();
    for (const TippSatz& t : {Row({40, 41, 42, 43, 44}, 11, 12), Row({1, 2, 3, 4, 6}, 1, 2),
                              Row({1, 2, 3, 33, 34}, 3, 4), Row({21, 22, 23, 24, 25}, 7, 8)})
        rows.push_back(t);
    WriteRows(list, rows);
    // the winning rows go to the tip folder of the slip type
    const std::string tipFolder = home() + "/Bayern/QX5aus50_2aus12";
    const std::vector<std::string> steps = {"key frmMain Escape", "click mnuGewinne(3)",
                                            "dump Text1(0) " + tmp("first.txt"),
                                            "set cmbVON F.12/2022",
                                            "set cmbBIS F.14/2022",
                                            "click cmdButton(3)",
                                            "copy " + folder + "/Reihen.taf " + tmp("taf.bin"),
                                            "copy " + tipFolder + "/HITS.$$$ " + tmp("hits.bin"),
                                            "dump Text1(0) " + tmp("t10.txt"),
                                            "dump Text2(0) " + tmp("t20.txt"),
                                            "dump Text2(13) " + tmp("t213.txt"),
                                            "dump Text3(2) " + tmp("t32.txt"),
                                            "dump Text3(3) " + tmp("t33.txt"),
                                            "dump rtbBilanz " + tmp("report.txt"),
                                            "dump StatusBar1 " + tmp("status1.txt"),
                                            "click cmdButton(5)",
                                            "cell Grid2 2 28",
                                            "dump Grid2 " + tmp("hits.txt"),
                                            "dump StatusBar1 " + tmp("status2.txt"),
                                            "cell Grid2 4 28",
                                            "click cmdButton(8)",
                                            "dump StatusBar1 " + tmp("status3.txt"),
                                            "click cmdButton(5)",
                                            "click cmdButton(2)",
                                            "click cmdButton(1)",
                                            "set chkPseudoLaden 1",
                                            "click cmdButton(9)",
                                            "click cmdButton(3)",
                                            "dump Text1(0) " + tmp("p0.txt"),
                                            "dump Text1(3) " + tmp("p3.txt"),
                                            "dump Text1(7) " + tmp("p7.txt"),
                                            "dump Text1(10) " + tmp("p10.txt"),
                                            "dump Text2(0) " + tmp("pg.txt"),
                                            "dump StatusBar1 " + tmp("pstatus.txt"),
                                            "click cmdButton(0)"};
    const std::string neu = folder + "/Gewinner.qxt", doc = tmp("Reihen_BILANZ.doc"), pdf = tmp("bilanz.pdf");
    // pseudo draws: 1 2 3 4 5 and 40 41 42 43 45
    const std::string pseudo = tmp("Pseudo.qxt");
    WriteRows(pseudo, {Row({1, 2, 3, 4, 5}), Row({40, 41, 42, 43, 45})});
    Result r = start({list}, {"save " + neu, "save " + doc, "printer " + pdf, "open " + pseudo, "msgbox OK"},
                     {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    auto box = [this](const std::string& name) {
        const auto l = lines(tmp(name + ".txt"));
        return l.empty() ? std::string() : l[0];
    };

    // opened over the last draw: 3+0 of row 4 and 2+2 of row 9
    EXPECT_EQ(box("first"), "2");

    // slot s of record d pays d * 1000 + s + 0.25; draws of 2022 pay every class from its own slot
    const std::vector<Erwartet> want = {
        {{{1, 2}, {9, 1}}, 1001.25 + 2009.25 + 3001.25},
        {{{9, 3}}, 1009.25 + 2009.25 + 3009.25},
        {{}, 0},
        {{{8, 1}, {10, 1}}, 4008.25 + 5010.25},
        {{{11, 1}}, 2011.25},
        {{{12, 1}}, 2012.25},
        {{}, 0},
        {{{4, 2}, {9, 1}}, 1004.25 + 2009.25 + 3004.25},
        {{{8, 1}, {10, 3}}, 1010.25 + 2010.25 + 3010.25 + 5008.25},
        {{{8, 1}}, 4008.25},
    };
    std::vector<BilanzSatz> taf(rows.size());
    std::vector<HitSatz> hits;
    for (size_t i = 0; i < rows.size(); ++i) {
        BilanzSatz& b = taf[i];
        std::memcpy(b.Zahlen, rows[i].Zahlen, 5);
        std::memcpy(b.Eurozahlen, rows[i].Eurozahlen, 2);
        for (auto [k, n] : want[i].treffer)
            b.RangTreffer[k - 1] = static_cast<int16_t>(n);
        b.Gewinn = want[i].gewinn;
        b.Zeile = static_cast<int32_t>(i + 1);
        if (!want[i].treffer.empty()) {
            HitSatz h;
            h.Zeile = b.Zeile;
            std::memcpy(h.Zahlen, b.Zahlen, 5);
            std::memcpy(h.Eurozahlen, b.Eurozahlen, 2);
            std::memcpy(h.RangTreffer, b.RangTreffer, sizeof h.RangTreffer);
            h.Gewinn = b.Gewinn;
            hits.push_back(h);
        }
    }
    ASSERT_TRUE(fs::exists(tmp("taf.bin"))) << r.log;
    EXPECT_EQ(ToHex(ReadFile(tmp("taf.bin"))),
              ToHex(std::string(reinterpret_cast<const char*>(taf.data()), taf.size() * sizeof(BilanzSatz))));
    ASSERT_EQ(hits.size(), 8u);
    EXPECT_EQ(ToHex(ReadFile(tmp("hits.bin"))),
              ToHex(std::string(reinterpret_cast<const char*>(hits.data()), hits.size() * sizeof(HitSatz))));
    // the window leaves no work file behind
    EXPECT_FALSE(fs::exists(folder + "/Reihen.taf"));
    EXPECT_FALSE(fs::exists(tipFolder + "/HITS.$$$"));

    // 18 class hits worth 46.146,50 against 5 draws of 10 rows at 2,00 and 3 slips at 0,35
    EXPECT_EQ(box("t10"), "18");
    EXPECT_EQ(box("t20"), "46.146,50");
    EXPECT_EQ(box("t213"), "46.146,50%");
    EXPECT_EQ(box("t32"), "21,05");
    EXPECT_EQ(box("t33"), "105,25");

    const auto report = lines(tmp("report.txt"));
    ASSERT_GE(report.size(), 50u) << ReadFile(tmp("report.txt"));
    EXPECT_EQ(report[0].rfind("Eurojackpot-Trefferbilanz" + std::string(28, ' '), 0), 0u) << report[0];
    EXPECT_EQ(report[2], "Tippliste: Reihen.qxt");
    EXPECT_EQ(report[4].rfind("Ziehungszeitraum vom F.12/2022", 0), 0u) << report[4];
    EXPECT_NE(report[4].find(" bis F.14/2022"), std::string::npos) << report[4];
    EXPECT_EQ(report[5], "Anzahl gewählter Ziehungen:" + std::string(12, ' ') + "5");
    EXPECT_EQ(report[6], "Anzahl getippter Reihen:" + std::string(14, ' ') + "10");
    EXPECT_EQ(report[9], "Spielscheingebühren pro Ziehung:" + std::string(24, ' ') + "1,05 Euro");
    EXPECT_EQ(report[12], "Gesamteinsatz (mit Spielscheingebühren) :" + std::string(13, ' ') + "105,25 Euro");
    EXPECT_EQ(report[16], "Spielergebnis im gewählten Ziehungszeitraum:" + std::string(7, ' ') + "46.046,50 Euro");
    EXPECT_EQ(report[18], "Im Ziehungszeitraum erreichter Rückfluss:" + std::string(7, ' ') + "46.146,50 Prozent");
    EXPECT_EQ(report[22], " 1. Rang - 5+2" + std::string(13, ' ') + "2" + std::string(14, ' ') + "4.002,50");
    EXPECT_EQ(report[30], " 9. Rang - 3+1" + std::string(13, ' ') + "5" + std::string(13, ' ') + "10.046,25");
    EXPECT_EQ(report[34], "Gesamtsumme:" + std::string(14, ' ') + "18" + std::string(13, ' ') + "46.146,50");
    EXPECT_EQ(report[35], std::string(50, '='));

    const auto status1 = lines(tmp("status1.txt"));
    ASSERT_GE(status1.size(), 4u);
    EXPECT_EQ(status1[0], "...Reihen.qxt");
    EXPECT_EQ(status1[1], "Tipps: 10");
    EXPECT_EQ(status1[2], "Ziehungen: 5");
    EXPECT_EQ(status1[3], "Gewinnermittlung erfolgreich beendet.");

    // the hit view: eight winning rows, numbered in two digits, row 2 ticked
    const auto hitView = lines(tmp("hits.txt"));
    ASSERT_EQ(hitView.size(), 9u) << ReadFile(tmp("hits.txt"));
    EXPECT_EQ(hitView[0], "TippNr\t\tz1\tz2\tz3\tz4\tz5\t\t€1\t€2\t\tR1\tR2\tR3\tR4\tR5\tR6\tR7\tR8\tR9\tR10\tR11\tR12\t\t"
                          "Gewinnsumme\t\t#");
    EXPECT_EQ(hitView[1], "01\t \t01\t02\t03\t04\t05\t\t01\t02\t\t2\t\t\t\t\t\t\t\t1\t\t\t\t\t6.011,75 Euro\t\t0");
    EXPECT_EQ(hitView[2], "02\t \t03\t01\t02\t30\t31\t\t01\t09\t\t\t\t\t\t\t\t\t\t3\t\t\t\t\t6.027,75 Euro\t\t1");
    EXPECT_EQ(hitView[3].substr(0, 3), "04\t");
    const auto status2 = lines(tmp("status2.txt"));
    ASSERT_GE(status2.size(), 5u);
    EXPECT_EQ(status2[3], "Trefferansicht der 8 Gewinnreihen");
    EXPECT_EQ(status2[4], "gewählte Tippreihen: 1");

    // the two ticked winning rows, list rows 2 and 5, as a new list
    const std::string listBytes = ReadFile(list);
    EXPECT_EQ(ToHex(ReadFile(neu)), ToHex(listBytes.substr(24, 24) + listBytes.substr(4 * 24, 24)));
    const auto status3 = lines(tmp("status3.txt"));
    ASSERT_GE(status3.size(), 4u);
    EXPECT_EQ(status3[3], neu + " erfolgreich erstellt.");

    // the report as rich text and on paper
    const std::string rtf = ReadFile(doc);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u) << rtf.substr(0, 80);
    const auto docLines = platform::RtfLines(platform::ReadRtf(rtf));
    ASSERT_GE(docLines.size(), 50u);
    for (size_t i : {2, 5, 16, 22, 34, 35})
        EXPECT_EQ(docLines[i], report[i]) << i;
    const std::string paper = PdfText(pdf);
    for (const char* text : {"Eurojackpot-Trefferbilanz", "Tippliste: Reihen.qxt", "Anzahl gewählter Ziehungen:"})
        EXPECT_NE(paper.find(text), std::string::npos) << text << "\n" << paper;
    EXPECT_NE(paper.find("46.046,50 Euro"), std::string::npos) << paper;

    // against the pseudo draws: 5 shared numbers for row 1, 4 for rows 3, 7
    // and 8, 3 for rows 2 and 9; no winnings
    EXPECT_EQ(box("p3"), "1");
    EXPECT_EQ(box("p7"), "3");
    EXPECT_EQ(box("p10"), "2");
    EXPECT_EQ(box("p0"), "6");
    EXPECT_EQ(box("pg"), "0,00");
    // the pseudo run's "bitte warten..." goes with its end
    const auto pstatus = lines(tmp("pstatus.txt"));
    ASSERT_GE(pstatus.size(), 4u);
    EXPECT_EQ(pstatus[3], "");
}

// A window closed before (the tip editor) leaves no stop behind: a click on
// a winning row lists the draws it won in.
TEST_F(TrefferbilanzE2E, AfterTheTipEditorWasClosedAClickOnAWinningRowListsItsDraws)
{
    WriteFile(home() + "/DAT/QX5_50_2_12.dat", RecordBytes(GewinnZiehungen()));
    WriteRows(list, GewinnReihen());
    const std::vector<std::string> steps = {"key frmMain Escape", "click mnuEdit(8)",    "click cmdButton(0)",   "click mnuGewinne(3)",
                                            "set cmbVON F.12/2022", "set cmbBIS F.14/2022", "click cmdButton(3)",
                                            "click cmdButton(5)",   "cell Grid2 1 3",       "dump Grid3 " + tmp("draws.txt"),
                                            "click cmdButton(7)",   "click cmdButton(5)",   "click cmdButton(0)"};
    Result r = start({list}, {}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    // row 1 won 5+2 in the first and third draw, 3+1 in the second
    const auto shown = lines(tmp("draws.txt"));
    ASSERT_EQ(shown.size(), 4u) << ReadFile(tmp("draws.txt"));
    const char* dates[] = {"25.03.2022", "29.03.2022", "01.04.2022"};
    for (size_t i = 0; i < 3; ++i) {
        const std::string& line = shown[i + 1];
        const size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        EXPECT_EQ(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1), dates[i]) << line;
    }
}

} // namespace

} // namespace test_Trefferbilanz_e2e_cases
