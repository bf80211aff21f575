// The analysis window through the real program over the 101 real draws:
// opened from the analysis menu, the number graphs and their report, the
// Euro graphs and theirs, the quota table of a short period and its report,
// and the numbers above the mean made the choice of a new list.
#include "E2E.h"
#include "RealDraws.h"

#include "analysis/modAnalyse.h"
#include "core/Globals.h"
#include "core/modFunktionen.h"
#include "draws/modZiehungsDaten.h"
#include "platform/TextFile.h"
#include "platform/profile.h"

#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace test_Analyse_e2e_cases {
namespace {

using testenv::ReadFile;
using testenv::WriteFile;

class AnalyseE2E : public testenv::ProgramE2E {};

// The local date as in 2022-06-17, the name of the folder in which the test expects the day's
// reports.
std::string heute()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

std::vector<std::string> lines(const std::string& path)
{
    return platform::SplitLines(ReadFile(path));
}

// Moves on by one character after a match, so overlapping matches count as well: "aa" is found
// twice in "aaa".
size_t count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// One run of the program does everything; the test then compares the dumps and reports it left
// behind. The expected values come from the analysis functions, called here on the same draws.
TEST_F(AnalyseE2E, GraphsQuotasTheirReportsAndTheNumbersAboveTheMean)
{
    usePreparedProgramFolder();
    // Must come before the start, since the program reads these files. The draws returned are the
    // basis of the expected counts.
    const auto draws = testenv::PrepareRealDrawFiles(home());
    const std::string shellLog = tmp("shell.log");
    // The lines are the steps of the session in their order. Entry 93 of cmbVON, counted from 0,
    // is draw 94 and leaves the last eight of 101 draws for the quotas. Entry 0 goes back to the
    // whole history before the numbers above the mean are chosen, as that comparison below needs.
    WriteFile(tmp("script.txt"),
              platform::JoinCrLf({"key frmMain Escape", "click mnuAnalyse(0)", "click cmdButton(4)", "dump GraphNumbers(0) " + tmp("g0.txt"),
                                  "dump GraphNumbers(2) " + tmp("g2.txt"), "click cmdButton(1)", "click cmdButton(3)",
                                  "dump GraphKombi " + tmp("kombi.txt"), "dump GraphS1 " + tmp("s1.txt"),
                                  "click cmdButton(1)", "select cmbVON 93", "click cmdButton(2)",
                                  "dump QGrid1 " + tmp("quoten.txt"), "click cmdButton(1)", "select cmbVON 0", "click cmdButton(4)",
                                  "click GraphNumbers(0)", "click cmdButton(5)/1",
                                  "dump txtAuswahl(0) " + tmp("auswahl.txt"), "click cmdButton(0)"}));
    Result r = start({}, {"msgbox OK"},
                     {"TIRVO_TEST_SCRIPT=" + tmp("script.txt"), "TIRVO_SHELL_LOG=" + shellLog});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    const std::string ordner = home() + "/REPORT/" + heute();
    // The whole log is compared, so a report opened twice, in another order or in addition fails
    // the test too.
    EXPECT_EQ(lines(shellLog), (std::vector<std::string>{"open " + ordner + "/NUMBERS.htm", "open " + ordner + "/STARS.htm",
                                                         "open " + ordner + "/Quoteninfo.htm"}));

    // the counts of the whole history, the footer ending with the last draw
    modAnalyse::Periode alle;
    alle.saetze = draws;
    alle.von = 1;
    const modAnalyse::Zahlen z = modAnalyse::ZaehleZahlen(alle, 1);
    const auto g0 = lines(tmp("g0.txt"));
    // Title, footer, a point for 0 and one each for 1 to 50 make 53 lines. Number n therefore
    // stands at index 2 + n.
    ASSERT_EQ(g0.size(), 2u + 1 + 50);
    EXPECT_EQ(g0[0], "title\tZiehungshäufigkeit der Zahlen\t8\tbold");
    EXPECT_EQ(g0[1], "footer\tZeitraum: F.41/2020 - F.24/2022 = 101Zhg.  (Stand: 17.06.2022)\t8");
    for (int n = 1; n <= 50; ++n) {
        const std::string wert = std::to_string(z.Ziehungshaeufigkeit[n]);
        // Only multiples of five carry a label, and the colour is the number's last digit: 7 has
        // no label and colour 7, 10 has the label "10" and colour 0.
        EXPECT_EQ(g0[2 + n], "point\t" + std::to_string(n) + "\t" + (n % 5 == 0 ? std::to_string(n) : "") + "\t" + wert +
                                 "\t" + wert + "\t" + wert + "\tcolour " + std::to_string(n % 10));
    }
    const auto g2 = lines(tmp("g2.txt"));
    ASSERT_EQ(g2.size(), 53u);
    EXPECT_EQ(g2[0], "title\tZahlen an Ziehungsposition 2\t8\tbold");
    // Number 11 at index 13: no label, as it is no multiple of five, and colour 1 from 11 % 10.
    EXPECT_EQ(g2[2 + 11], "point\t11\t\t" + std::to_string(z.ZahlAnPosition[2][11]) + "\t" +
                              std::to_string(z.ZahlAnPosition[2][11]) + "\t" + std::to_string(z.ZahlAnPosition[2][11]) +
                              "\tcolour 1");

    // the number report: its page and six real pictures
    EXPECT_EQ(ReadFile(ordner + "/NUMBERS.htm"), platform::JoinCrLf(modAnalyse::NumbersPage()));
    for (const char* bild : {"POSITION1.bmp", "POSITION2.bmp", "POSITION3.bmp", "POSITION4.bmp", "POSITION5.bmp",
                             "FREQUENCY.bmp", "star1.bmp", "star2.bmp", "star1u2.bmp", "starkom.bmp"}) {
        // The headers of a usual bitmap take 14 + 40 = 54 bytes, so a longer file holds picture
        // data as well. "BM" is the format's signature.
        const std::string b = ReadFile(ordner + "/" + bild);
        ASSERT_GT(b.size(), 54u) << bild;
        EXPECT_EQ(b.substr(0, 2), "BM") << bild;
    }
    EXPECT_EQ(ReadFile(ordner + "/STARS.htm"), platform::JoinCrLf(modAnalyse::StarsPage()));

    const auto kombi = lines(tmp("kombi.txt"));
    // Two of twelve Euro numbers give 12 * 11 / 2 = 66 pairs, again after title, footer and a
    // point for 0.
    ASSERT_EQ(kombi.size(), 2u + 1 + 66);
    EXPECT_EQ(kombi[0], "title\t€Zahlen-Kombi's (66)\t8\tbold");
    EXPECT_EQ(kombi[1], "footer\tInfo: 0 = 10  A = 11  B = 12     101 Eurojackpot-Ziehungen\t8");
    const modAnalyse::Euro e = modAnalyse::ZaehleEurozahlen(alle, 1, 12, 1);
    // The pairs with 1 come first, 1/2 as pair 1 up to 1/12 as pair 11, which stands at index 2 +
    // 11 = 13. Its label is "1B", B being 12 as the footer says.
    EXPECT_EQ(kombi[3 + 10], "point\t11\t1B\t" + std::to_string(e.paare[11]) + "\t" + std::to_string(e.paare[11]) +
                                 "\t1/12 = " + std::to_string(e.paare[11]));
    const auto s1 = lines(tmp("s1.txt"));
    ASSERT_EQ(s1.size(), 2u + 1 + 12);
    EXPECT_EQ(s1[0], "title\t€Zahl_1\t8\tbold");
    EXPECT_EQ(s1[1], "footer\tZeitraum: F.41/2020 - F.24/2022 = 101Zhg.  (Stand: 17.06.2022)\t8");

    // the quotas of the last eight draws, as the table and as the report
    double stats[6][14] = {};
    const std::string datei = home() + "/DAT/QX5_50_2_12.dat";
    // Draws 94 to 101 are the eight selected in the script; both ranges have to be changed
    // together.
    modZiehungsDaten::Durchschnitt(datei, 94, 101, lotterie::Lotterie::Eurojackpot, stats);
    // in the desktop's notation, as the program took it at its start
    gTausenderTrenner = modFunktionen::GetTausenderTrennzeichen();
    gDezimalTrenner = modFunktionen::GetDezimalTrennzeichen();
    const auto erwartet = modAnalyse::QuotenZeilen(stats, lotterie::Lotterie::Eurojackpot);
    const auto tabelle = lines(tmp("quoten.txt"));
    // A heading and one line for each of the twelve winning classes, the same 13 rows that are
    // counted in the report further down.
    ASSERT_EQ(tabelle.size(), 13u);
    EXPECT_EQ(tabelle[0], "\tRang\t\tQuote min.\tQuote max.\tDurchschnitt\t\tAnzahl min.\tAnzahl max.\tDurchschnitt\t\t"
                          "Chance 1 zu\t\tAnteil je Rang\t");
    // The dump ends each line with one tab more than the row that QuotenZeilen returns.
    for (size_t i = 0; i < erwartet.size(); ++i)
        EXPECT_EQ(tabelle[i + 1], erwartet[i] + "\t");
    const std::string bericht = ReadFile(ordner + "/Quoteninfo.htm");
    EXPECT_EQ(count(bericht, "<tr>"), 13u);
    EXPECT_NE(bericht.find("<td> 1. (5+2)</td>"), std::string::npos);
    EXPECT_NE(bericht.find("<td>12. (2+1)</td>"), std::string::npos);
    EXPECT_EQ(count(bericht, "Gewinnklassen: 12"), 1u);
    EXPECT_NE(bericht.find("Seite 1 von 1"), std::string::npos);
    EXPECT_NE(bericht.find("Protokoll:  </"), std::string::npos);

    // the numbers drawn more often than the mean are the new list's choice
    const modAnalyse::Wahl wahl = modAnalyse::Wahlzahlen(z.Ziehungshaeufigkeit, 10.1, 1);
    // The limit of 10.1 is the mean: 101 draws of five numbers are 505, spread over 50 numbers. An
    // empty choice would make the comparison below meaningless, so the test stops here.
    ASSERT_GT(wahl.anzahl, 0);
    // the number choice window took it from the new list's companion file
    EXPECT_EQ(lines(tmp("auswahl.txt")), std::vector<std::string>{wahl.zahlen});
    // Shows that the box answered with OK was the one naming the new file.
    EXPECT_NE(r.log.find("Die neue Datei wird unter folgendem Namen gespeichert:"), std::string::npos) << r.log;
}

} // namespace

} // namespace test_Analyse_e2e_cases
