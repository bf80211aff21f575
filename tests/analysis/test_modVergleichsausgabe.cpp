// The report names, page lengths and titles of the tip-list comparison and
// the head of its sum protocols.
#include "TestEnv.h"

#include "analysis/tiplistcompare/modVergleichsausgabe.h"

#include <filesystem>

namespace test_modVergleichsausgabe_cases {
namespace {

using namespace modVergleichsausgabe;
using testenv::ReadFile;

class Vergleichsausgabe : public testenv::ProgramFolderTest {};

// std::tm counts months from 0 and years from 1900, hence the two subtractions. The weekday and
// the other fields stay 0, which is enough as long as only date and time are formatted.
std::tm Zeit(int d, int m, int y, int h, int n, int s)
{
    std::tm t{};
    t.tm_mday = d;
    t.tm_mon = m - 1;
    t.tm_year = y - 1900;
    t.tm_hour = h;
    t.tm_min = n;
    t.tm_sec = s;
    return t;
}

TEST_F(Vergleichsausgabe, ReportNamesFromTheChosenLists)
{
    const std::tm t = Zeit(24, 2, 2023, 18, 5, 9);
    const std::string vorschlag = ReportVorschlag(t);
    EXPECT_EQ(vorschlag, "Vergleich 24-02-2023_18-05-09.htm");
    const std::string namen = ReportNamen({"A.qxt", "B.qxt"});
    EXPECT_EQ(namen, "A B ");
    // A name is cut at its first dot, so "x.y.qxt" gives "x". "ohne" has no dot and gives no text,
    // but still its trailing blank, which is why the result starts with one.
    EXPECT_EQ(ReportNamen({"ohne", "x.y.qxt"}), " x ");
    EXPECT_EQ(ReportUntertitel(namen, t), "A B  vom: 24.02.2023 18:05:09");

    // The path is the typed name, a blank and the proposal. A name equal to the proposal is used
    // alone, so the time stamp does not appear twice. Slashes become underscores while dots stay,
    // so "../x/y" remains one file name inside the report folder.
    const struct {
        std::string namen, datei;
    } cases[] = {
        {namen, "A B  Vergleich 24-02-2023_18-05-09.htm"},
        {"", " Vergleich 24-02-2023_18-05-09.htm"},  // nothing chosen, or the question cancelled
        {vorschlag, vorschlag},                       // the proposal confirmed
        {"X", "X Vergleich 24-02-2023_18-05-09.htm"},
        {"../x/y", ".._x_y Vergleich 24-02-2023_18-05-09.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportPfad("/p/REPORT", c.namen, vorschlag), "/p/REPORT/" + c.datei) << c.namen;

    // 100 characters ask nothing, 101 ask for a name
    EXPECT_FALSE(ReportNamenZuLang(std::string(99, 'a') + " "));
    // The trailing blank counts too: 99 letters and the blank make 100, 100 letters and the blank
    // make 101.
    EXPECT_TRUE(ReportNamenZuLang(std::string(100, 'a') + " "));
    // In UTF-8 the sixty letters take 120 bytes, so a byte count would already be over the limit
    // of 100.
    std::string umlaute;
    for (int i = 0; i < 60; ++i)
        umlaute += "ä";
    EXPECT_FALSE(ReportNamenZuLang(umlaute));  // characters, not bytes
    EXPECT_EQ(ReportNamenFrage(std::string(101, 'a'), vorschlag),
              "Der durch die Auswahl mehrerer Dateien erzeugte Dateiname ist zu lang (101 Zeichen).\r\n"
              "Bitte vergeben Sie einen eindeutigen Namen für die Reportdatei oder bestätigen Sie den "
              "Namensvorschlag.\r\nVergleich 24-02-2023_18-05-09.htm");
}

TEST_F(Vergleichsausgabe, PageLengthsAndTitles)
{
    const std::vector<std::string> zeilen = {"A.qxt", "Zwischensumme Block 1", "B.qxt", "C.qxt",
                                             "Zwischensumme Block 2", "SPALTENSUMMEN:"};
    EXPECT_EQ(ReportZeilenErgebnis(3, zeilen), 7);
    EXPECT_EQ(ReportZeilenErgebnis(0, {"A.qxt"}), 1);
    // 9 is the six lines plus one more for each of the three sum lines; two plain lines stay at 2.
    EXPECT_EQ(ReportZeilenHaeufigkeit(zeilen), 9);
    EXPECT_EQ(ReportZeilenHaeufigkeit({"A", "B"}), 2);

    const std::tm t = Zeit(3, 1, 2025, 9, 0, 0);
    EXPECT_EQ(SeitentitelZeitraum("F.01/2024", "F.52/2024", t),
              "Auswertungszeitraum: F.01/2024 - F.52/2024|>Stand: 03.01.2025");
    EXPECT_EQ(SeitentitelEinzel("A.qxt", 4), "A.qxt - Treffer in folgenden 4 Pseudo-Ziehungsreihen.");
    EXPECT_EQ(SeitentitelHaeufigkeit(t), "Häufigkeitsverteilung der Wahlzahlen in Tipplisten.|>Stand: 03.01.2025");
}

TEST_F(Vergleichsausgabe, ProtocolHeadByLotteryAndAppending)
{
    const std::tm t = Zeit(5, 6, 2024, 7, 8, 9);
    for (const lotterie::Lotterie l : {lotterie::Lotterie::Eurojackpot, lotterie::Lotterie::EuroMillions}) {
        const bool ej = l == lotterie::Lotterie::Eurojackpot;
        const auto kopf = ProtokollKopfzeilen("/p/P.txt", t, l);
        ASSERT_EQ(kopf.size(), 5u);
        EXPECT_EQ(kopf[0], "Tippvergleich Summen-Protokoll: /p/P.txt");
        EXPECT_EQ(kopf[1], "erstellt am: 05.06.2024  07:08:09");
        EXPECT_EQ(kopf[2], " ");
        // EuroMillions has the further column 2+0, which takes six characters: 113 + 6 = 119. The
        // dashes below must be as long as the heading.
        const size_t breite = ej ? 113 : 119;
        EXPECT_EQ(kopf[3].size(), breite);
        EXPECT_EQ(kopf[4], std::string(breite, '-'));
        // The two lotteries list 4+0 and 3+2 in opposite order, so a value printed by fixed
        // position would land under the wrong class.
        EXPECT_LT(kopf[3].find(ej ? "4+0" : "3+2"), kopf[3].find(ej ? "3+2" : "4+0"));
        EXPECT_EQ(kopf[3].find("2+0") != std::string::npos, !ej);
    }

    const std::string p = tmp("P.txt");
    // The first call creates the file and the second must keep what is there. Each line gets its
    // own CR LF.
    EXPECT_TRUE(HaengeZeileAn(p, "eins"));
    EXPECT_TRUE(HaengeZeileAn(p, "zwei"));
    EXPECT_EQ(ReadFile(p), "eins\r\nzwei\r\n");
    std::string why;
    // A missing folder is not created: the call fails and puts the reason into the optional third
    // argument.
    EXPECT_FALSE(HaengeZeileAn(tmp("fehlt/P.txt"), "x", &why));
    EXPECT_FALSE(why.empty());
}

} // namespace

} // namespace test_modVergleichsausgabe_cases
