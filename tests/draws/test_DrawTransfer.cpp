// Draw data in and out: cleaning a pasted result page, the download of the
// draws files over HTTP, the FTP upload and the conversion of result files.
#include "LocalServers.h"
#include "ResultPages.h"
#include "MadeUpDraws.h"
#include "SmallDisk.h"
#include "TestEnv.h"

#include "core/Gewinnklassen.h"
#include "core/Globals.h"
#include "core/RecordFile.h"
#include "core/Records.h"
#include "core/StatusHook.h"
#include "core/VbString.h"
#include "core/modSevMsgbox.h"
#include "draws/DrawHistory.h"
#include "draws/modACCOUNT.h"
#include "draws/modACCOUNT_Transfer.h"
#include "draws/modCovertZhgFile.h"
#include "draws/modHTTP_Download.h"
#include "draws/modZiehungsDaten_paste.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/net.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
namespace test_DrawTransfer_cases {
using platform::modal::TestResponder;
using testenv::ReadFile;
using testenv::WriteFile;

namespace {

// The upload as the draws panel runs it: its box shown.
void hochladen()
{
    // The upload hands back at most one message instead of showing it, so this helper puts it on
    // screen the way the caller in the program does. A message marked as coming from a component
    // goes to a box of its own kind; no message means no box, and a test then queues no answer for
    // one.
    if (const auto m = modACCOUNT::UploadZiehungen(); m && m->komponente)
        modSevMsgbox::ShowComponentMsgBox(m->text, m->flags, m->titel);
    else if (m)
        modSevMsgbox::ShowMsgBox(m->text, m->flags, m->titel);
}

std::string fixture(const std::string& name)
{
    // Reads a sample file by name from the draws folder of the fixtures, whose root comes from
    // TIRVO_FIXTURES_DIR.
    return ReadFile(std::string(TIRVO_FIXTURES_DIR) + "/draws/" + name);
}

// --------------------------------------------------------------- pasting

using namespace testenv::seiten;

// Each page is read under four pairs of desktop marks and with both kinds of line end, eight
// readings a page, and has to give the same date, numbers, winners and quotas each time. Every
// reading is then shortened to the box's lines and read once more, so that shortening loses
// nothing the first reading found.
TEST(ResultPage, ThePageShapesAPlayerCopiesReadTheSame)
{
    struct Case {
        const char* what;
        lotterie::Lotterie lotterie;
        std::string page;
        // Empty where the page prints no date of its draw; the reader then reports an empty date
        // and still takes the page.
        std::string datum;
        // The five main numbers first and the two second numbers behind them, so 3 and 7 follow
        // 45; an empty list means a page that has its classes but no drawn numbers, which is read
        // all the same.
        std::vector<int> zahlen;
    } cases[] = {
        {"Eurojackpot table as a browser copies it", lotterie::Lotterie::Eurojackpot, ejTableCopy(), "24.06.2022", {5, 12, 23, 34, 45, 3, 7}},
        {"Eurojackpot one cell a line", lotterie::Lotterie::Eurojackpot, ejCellPerLine(), "24.06.2022", {5, 12, 23, 34, 45, 3, 7}},
        {"Eurojackpot in drawn order", lotterie::Lotterie::Eurojackpot, ejDrawnOrder(), "", {5, 12, 23, 34, 45, 3, 7}},
        {"EuroMillions Swiss table", lotterie::Lotterie::EuroMillions, emSwissTable(), "21.06.2022", {5, 12, 23, 34, 45, 3, 7}},
        {"EuroMillions German lines, no numbers", lotterie::Lotterie::EuroMillions, emGermanLines(), "", {}},
        // the right numbers of the classes without Euro numbers as operators write them
        {"Eurojackpot \"Klasse 3\", \"5 Richtige\"", lotterie::Lotterie::Eurojackpot,
         classTable(false, Klassennummer::Wort, OhneEuro::Richtige, false), "", {5, 12, 23, 34, 45, 3, 7}},
        {"Eurojackpot \"Klasse 3\", a bare count", lotterie::Lotterie::Eurojackpot, classTable(false, Klassennummer::Wort, OhneEuro::Zahl, false),
         "", {5, 12, 23, 34, 45, 3, 7}},
        {"Eurojackpot class number, a bare count", lotterie::Lotterie::Eurojackpot, classTable(false, Klassennummer::Zahl, OhneEuro::Zahl, false),
         "", {5, 12, 23, 34, 45, 3, 7}},
        {"Eurojackpot without class numbers, bare counts", lotterie::Lotterie::Eurojackpot,
         classTable(false, Klassennummer::Keine, OhneEuro::Zahl, false), "", {5, 12, 23, 34, 45, 3, 7}},
        {"Eurojackpot without class numbers, \"5 Richtige\"", lotterie::Lotterie::Eurojackpot,
         classTable(false, Klassennummer::Keine, OhneEuro::Richtige, false), "", {5, 12, 23, 34, 45, 3, 7}},
        {"Eurojackpot one cell a line, \"5 Richtige\"", lotterie::Lotterie::Eurojackpot, vb::Replace(ejCellPerLine(), " + 0 Eurozahlen", ""),
         "24.06.2022", {5, 12, 23, 34, 45, 3, 7}},
        {"EuroMillions Swiss marks, bare counts", lotterie::Lotterie::EuroMillions, classTable(true, Klassennummer::Zahl, OhneEuro::Zahl, true),
         "", {5, 12, 23, 34, 45, 3, 7}},
        {"EuroMillions plain apostrophes, bare counts", lotterie::Lotterie::EuroMillions,
         vb::Replace(classTable(true, Klassennummer::Zahl, OhneEuro::Zahl, true), "\xE2\x80\x99", "'"), "",
         {5, 12, 23, 34, 45, 3, 7}},
        {"EuroMillions Swiss marks, \"5 Zahlen\" without class numbers", lotterie::Lotterie::EuroMillions,
         classTable(true, Klassennummer::Keine, OhneEuro::Zahlen, true), "", {5, 12, 23, 34, 45, 3, 7}},
        {"EuroMillions Swiss marks, bare counts without class numbers", lotterie::Lotterie::EuroMillions,
         classTable(true, Klassennummer::Keine, OhneEuro::Zahl, true), "", {5, 12, 23, 34, 45, 3, 7}},
        {"EuroMillions Roman classes, \"5 Zahlen\"", lotterie::Lotterie::EuroMillions, vb::Replace(emSwissTable(), " + 0 Sterne", ""),
         "21.06.2022", {5, 12, 23, 34, 45, 3, 7}},
        {"EuroMillions German lines, \"5 Zahlen\"", lotterie::Lotterie::EuroMillions, vb::Replace(emGermanLines(), " + 0 Sterne", ""), "", {}},
        // the class number on a line of its own is no drawn number where the page has none
        {"Eurojackpot one cell a line, no numbers", lotterie::Lotterie::Eurojackpot, vb::Replace(ejCellPerLine(), "5 12 23 34 45\n3 7\n", ""),
         "24.06.2022", {}},
        // a carried-over jackpot beside an unwon class is no quota
        {"Eurojackpot with its jackpot", lotterie::Lotterie::Eurojackpot,
         vb::Replace(ejTableCopy(), "unbesetzt\t0,00 €", "0\tJackpot: 120.000.000,00 €"), "24.06.2022",
         {5, 12, 23, 34, 45, 3, 7}},
    };
    // the desktop's marks (German, Swiss, English, French) change nothing
    const std::pair<const char*, const char*> desktops[] = {{".", ","}, {"'", "."}, {",", "."}, {" ", ","}};
    // The marks are globals that the reader could fall back on. A quota such as 2.222,22 must come
    // out as 2222.22 under each pair, so the notation has to be taken from the page itself.
    for (const auto& [tausender, dezimal] : desktops) {
        gTausenderTrenner = tausender;
        gDezimalTrenner = dezimal;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " under \"" + tausender + "\"");
            for (const std::string& page : {c.page, vb::Replace(c.page, "\n", "\r\n")}) {
                const auto l = modZiehungsDaten::LeseErgebnisseite(page, c.lotterie);
                ASSERT_TRUE(l.seite) << l.fehler;
                EXPECT_EQ(l.seite->datum, c.datum);
                EXPECT_EQ(l.seite->zahlen, c.zahlen);
                // EuroMillions has a class 13, which Eurojackpot lacks, so the lists must have
                // exactly 13 or 12 entries; class k stands at index k - 1.
                const int klassen = c.lotterie == lotterie::Lotterie::EuroMillions ? 13 : 12;
                ASSERT_EQ(l.seite->gewinner.size(), static_cast<size_t>(klassen));
                for (int k = 1; k <= klassen; ++k) {
                    EXPECT_EQ(l.seite->gewinner[static_cast<size_t>(k - 1)], winnersOf(k)) << "class " << k;
                    EXPECT_NEAR(l.seite->quoten[static_cast<size_t>(k - 1)], quotaOf(k), 1e-6) << "class " << k;
                }
                // the box's short lines read back to the same page
                const std::string kurz = modZiehungsDaten::BereinigePaste(page, c.lotterie);
                const auto wieder = modZiehungsDaten::LeseErgebnisseite(kurz, c.lotterie);
                ASSERT_TRUE(wieder.seite) << wieder.fehler << "\n" << kurz;
                EXPECT_EQ(wieder.seite->datum, l.seite->datum);
                EXPECT_EQ(wieder.seite->zahlen, l.seite->zahlen);
                EXPECT_EQ(wieder.seite->gewinner, l.seite->gewinner);
                // Compared without a tolerance, unlike the first reading: the short lines must
                // give back the very same doubles, so a quota may not lose a cent on the way
                // through the text.
                EXPECT_EQ(wieder.seite->quoten, l.seite->quoten);
            }
        }
    }
    // Set back by hand, as this test has no fixture that would do it and later tests in the same
    // process read these globals.
    gTausenderTrenner = ".";
    gDezimalTrenner = ",";
    // The page in drawn order has no date, so the short form starts with the numbers: two digits
    // each, Euro numbers on their own line, then one line a class as number;winners;quota. Class 2
    // has 13 winners at 2222.22 and so reads 2;13;2.222,22. Only this opening is compared, cut to
    // its own length.
    const std::string kopf = "Gewinnzahlen: 05 12 23 34 45\r\nEurozahlen: 03 07\r\n1;0;0,00\r\n2;13;2.222,22\r\n";
    EXPECT_EQ(modZiehungsDaten::BereinigePaste(ejDrawnOrder(), lotterie::Lotterie::Eurojackpot).substr(0, kopf.size()), kopf);
}

// The page's date, its doubts and its numbers, read from the page and again
// from the box's short lines.
void seitenDatum(const std::string& page, lotterie::Lotterie l, const std::string& datum,
                 const std::vector<std::string>& zweifel, bool unsicher)
{
    // Both readings are compared with the same expectations, which is how the helper proves that
    // the short lines carry date, doubts and the unsure flag along and not only the numbers. The
    // page passed in must hold the numbers 5 12 23 34 45 and 3 7, as these are fixed below.
    const auto gelesen = modZiehungsDaten::LeseErgebnisseite(page, l);
    ASSERT_TRUE(gelesen.seite) << gelesen.fehler;
    const std::string kurz = modZiehungsDaten::BereinigteSeite(*gelesen.seite, l);
    const auto wieder = modZiehungsDaten::LeseErgebnisseite(kurz, l);
    ASSERT_TRUE(wieder.seite) << wieder.fehler << "\n" << kurz;
    for (const auto* seite : {&*gelesen.seite, &*wieder.seite}) {
        EXPECT_EQ(seite->datum, datum);
        EXPECT_EQ(seite->zweifel, zweifel);
        EXPECT_EQ(seite->unsicher, unsicher);
        EXPECT_EQ(seite->zahlen, (std::vector<int>{5, 12, 23, 34, 45, 3, 7}));
    }
}

// The draw's date is the one the page gives its numbers, by where it stands
// and what its words say; a date other words name is never it; dates that
// leave doubt are kept for a question, and the box's short lines keep all of it.
TEST(ResultPage, TheDrawsDateIsTheOneThePageGivesItsNumbers)
{
    const std::string zahlen = "5 12 23 34 45\n3 7\n";
    // Cuts off everything above the table's heading, the sample page's own date and numbers
    // included, so that the date under test is the one that a case's head brings.
    const std::string tabelle = ejTableCopy().substr(ejTableCopy().find("Gewinnklasse\t"));
    const std::string bar = "Freitag, 17.06.2022\n";
    // A case gives the lines above the numbers and what is read from them: the chosen date, the
    // other candidates and whether the user is to be asked. The flag does not follow from the
    // candidates: a single draw's date away from the numbers is unsure with an empty list. Where
    // two labelled dates differ, as 17.06. and 14.06., the lower one, nearer the numbers, is
    // chosen and the other becomes the doubt.
    struct Case {
        const char* what;
        std::string kopf;   // the page's lines before the numbers
        const char* datum;
        std::vector<std::string> zweifel;
        bool unsicher;
    } cases[] = {
        // another word for the next draw, above the bare heading
        {"a coming draw", "Kommende Ziehung: Dienstag, 21.06.2022\n" + bar, "17.06.2022", {}, false},
        {"the following draw", "Folgeziehung: Di., 21.06.2022\n" + bar, "17.06.2022", {}, false},
        {"a jackpot box", "Jackpot\nca. 10 Mio. \xE2\x82\xAC\nZiehung am Dienstag, 21.06.2022\n" + bar, "17.06.2022", {}, false},
        {"a jackpot box with lines between", "Ziehung am Dienstag, 21.06.2022\nJackpot: 10 Mio. \xE2\x82\xAC\n" + bar,
         "17.06.2022", {}, false},
        {"a bet invitation", "Jetzt tippen f\xC3\xBCr die Ziehung am Dienstag, 21.06.2022\n" + bar, "17.06.2022", {}, false},
        {"the next draw after the label on one line",
         "Gewinnzahlen vom 17.06.2022 \xE2\x80\x93 n\xC3\xA4" "chste Ziehung am 21.06.2022\n", "17.06.2022", {}, false},
        // the labelled date after other words
        {"after the jackpot's amount", "Aktueller Jackpotstand 10 Mio. \xE2\x82\xAC \xC2\xB7 Ziehung vom Freitag, 17.06.2022\n",
         "17.06.2022", {}, false},
        {"after the jackpot's amount without a mark", "Aktueller Jackpotstand 10 Mio. Ziehung vom Freitag, 17.06.2022\n",
         "17.06.2022", {}, false},
        {"the label on a line of its own", "Ziehung vom\nFreitag, 17.06.2022\nAlle Angaben ohne Gew\xC3\xA4hr 2022\n",
         "17.06.2022", {}, false},
        // forms nobody listed
        {"the closing time and a short year", "Spielschluss: Di., 21.06.2022, 18:30 Uhr\nFr., 17.06.22\n", "17.06.2022", {}, false},
        {"a print date after the results' date", "Ergebnis vom 17. Juni 2022\nGedruckt am 22.06.2022\n", "17.06.2022", {}, false},
        {"a stamp with a time", "22.06.2022 10:15\n" + bar, "17.06.2022", {}, false},
        {"the next draw in a sentence", "Die n\xC3\xA4" "chste Ausspielung findet am Dienstag, 21.06.2022 statt.\n" + bar,
         "17.06.2022", {}, false},
        {"a Swiss result label", "Resultate vom 17.06.2022\nTeilnahmeschluss 21.06.2022\n", "17.06.2022", {}, false},
        {"the lottery's name as the heading", "Eurojackpot 17.06.2022\n", "17.06.2022", {}, false},
        {"a word about a draw as the heading", "Ziehung am Freitag, 17.06.2022\n", "17.06.2022", {}, false},
        // doubt: asked about
        {"a bare date and a draw's date, neither the heading",
         "17.06.2022\nJackpot 10 Mio. \xE2\x82\xAC\nZiehung am Dienstag, 21.06.2022\nSpieleinsatz 57 Mio. \xE2\x82\xAC\n",
         "17.06.2022", {"21.06.2022"}, true},
        {"a draw's date away from the numbers alone", "Ziehung am Dienstag, 21.06.2022\nJackpot: 10 Mio. \xE2\x82\xAC\n",
         "21.06.2022", {}, true},
        {"two bare dates stacked", "21.06.2022\n" + bar, "17.06.2022", {"21.06.2022"}, true},
        {"two labelled dates that differ", "Ziehung vom 17.06.2022\nQuoten vom 14.06.2022\n", "14.06.2022", {"17.06.2022"},
         true},
        // no date of its draw at all
        {"only the next draw's", "N\xC3\xA4" "chste Ziehung: 21.06.2022\nJackpot 10 Mio. \xE2\x82\xAC\n", "", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The head goes directly above the numbers and the table below them, because where a date
        // stands in relation to the numbers is part of what decides.
        seitenDatum(c.kopf + zahlen + tabelle, lotterie::Lotterie::Eurojackpot, c.datum, c.zweifel, c.unsicher);
    }
}

// A date the page labels as its draw's decides, whatever bare dates stand
// above, beside or below it (sidebars, archives, navigation), with the draw's
// number, a weekday, in words or a time after it; two columns give each date
// its own heading; only where no label exists do bare dates decide: the one
// heading right above the numbers, otherwise a question. In both lotteries,
// and the box's short lines keep all of it.
TEST(ResultPage, ThePagesLabelledDateDecidesWhateverDatesStandAround)
{
    using lotterie::Lotterie;
    const std::string ejRest = "5 12 23 34 45\n3 7\n" + ejTableCopy().substr(ejTableCopy().find("Gewinnklasse\t"));
    // This page is cut at its numbers' label, so its own date goes and the labelled numbers stay;
    // the Eurojackpot counterpart brings bare number lines instead. The heads are thus tried above
    // both kinds.
    const std::string emRest = emSwissTable().substr(emSwissTable().find("Gewinnzahlen:"));
    // The literal is split on purpose: a hexadecimal escape takes in every hex digit that follows,
    // so in one piece it would swallow the c of the word.
    const std::string naechste = "N\xC3\xA4" "chste Ziehung";
    const std::string sidebar = "Weitere Ziehungen\n17.06.2022\n14.06.2022\n10.06.2022\n";
    // The expected doubts are listed in the order of the page without the chosen date. With the
    // sidebar above a bare heading four dates compete: 10.06. is proposed, and 17.06., 14.06. and
    // 21.06. stay as doubts. A bare date equal to the chosen one, like the 17.06. between the two
    // differing labels, raises no doubt of its own.
    struct Case {
        const char* what;
        std::string kopf;   // "LOTTERIE" stands for the lottery's name
        const char* datum;
        std::vector<std::string> zweifel;
        bool unsicher;
    } cases[] = {
        // the label decides
        {"a sidebar above the label", sidebar + "Ziehung vom Dienstag, 21.06.2022\n", "21.06.2022", {}, false},
        {"a sidebar below the label", "Ziehung vom Dienstag, 21.06.2022\n" + sidebar, "21.06.2022", {}, false},
        {"the previous draw in the navigation",
         "\xC2\xAB Vorherige Ziehung (17.06.2022)   " + naechste + " \xC2\xBB\nGewinnzahlen vom 21.06.2022\n", "21.06.2022", {}, false},
        {"a list of the last draws", "Letzte Ziehungen: 17.06.2022 | 14.06.2022 | 10.06.2022\nZiehung vom 21.06.2022\n",
         "21.06.2022", {}, false},
        {"the list beside the label", "Ziehung vom Dienstag, 21.06.2022 | Letzte Ziehungen: 17.06.2022 | 14.06.2022\n",
         "21.06.2022", {}, false},
        {"an archive below the numbers' label", "Quoten vom 21.06.2022\nArchiv\n14.06.2022\n10.06.2022\n", "21.06.2022", {}, false},
        {"a time after the label", "Ziehung vom 21.06.2022, 21:00 Uhr\n", "21.06.2022", {}, false},
        {"a time in brackets", "Gewinnzahlen vom 21.06.2022 (20:15 Uhr)\n", "21.06.2022", {}, false},
        {"a time and a sidebar", "Ziehung vom Di., 21.06.2022, 20:00 Uhr\n" + sidebar, "21.06.2022", {}, false},
        {"the draw's number", "Ziehung Nr. 25 vom 21.06.2022\n", "21.06.2022", {}, false},
        {"the draw's number and year after the lottery", "LOTTERIE Ziehung Nr. 25/2022 vom Dienstag, 21.06.2022\n",
         "21.06.2022", {}, false},
        {"the draw's number without its word", "Ziehung 25/2022 vom 21.06.2022\n14.06.2022\n", "21.06.2022", {}, false},
        {"the draw's number after a mark", "Ziehung #25 vom 21.06.2022 um 20:00 Uhr\n14.06.2022\n", "21.06.2022", {}, false},
        {"the results of a numbered draw with a time", "Ergebnis der Ziehung Nr. 25 vom 21.06.2022, 20:15 Uhr\n" + sidebar,
         "21.06.2022", {}, false},
        {"in words with the weekday and its article", sidebar + "Quoten vom Dienstag, dem 21. Juni 2022\n", "21.06.2022", {},
         false},
        {"Swiss results", "Resultate vom 21.06.2022\n14.06.2022\n", "21.06.2022", {}, false},
        {"the lottery's numbers", "LOTTERIE Gewinnzahlen vom 21.06.2022\n17.06.2022\n", "21.06.2022", {}, false},
        {"the date of the draw", "Ziehungsdatum: 21.06.2022\n17.06.2022\n", "21.06.2022", {}, false},
        // two columns: each date under its own heading
        {"two columns", "Ziehung\t" + naechste + "\nDienstag, 21.06.2022\tFreitag, 24.06.2022\n", "21.06.2022", {}, false},
        {"two columns, the next draw first", naechste + "\tZiehung\nFreitag, 24.06.2022\tDienstag, 21.06.2022\n",
         "21.06.2022", {}, false},
        {"two columns of labels", "Ziehung vom\t" + naechste + " am\n21.06.2022\t24.06.2022\n", "21.06.2022", {}, false},
        {"two columns cell by cell, row by row", "LOTTERIE\nZiehung\n" + naechste + "\nDienstag, 21.06.2022\nFreitag, 24.06.2022\n",
         "21.06.2022", {}, false},
        {"two columns cell by cell, column by column", "Ziehung\nDienstag, 21.06.2022\n" + naechste + "\nFreitag, 24.06.2022\n",
         "21.06.2022", {}, false},
        {"two columns apart by blanks", "Ziehung      " + naechste + "\nDienstag, 21.06.2022      Freitag, 24.06.2022\n",
         "21.06.2022", {}, false},
        // no label: the heading right above the numbers, else a question
        {"a bare heading below the navigation", "\xC2\xAB Vorherige Ziehung (17.06.2022)\nDienstag, 21.06.2022\n", "21.06.2022",
         {}, false},
        {"two bare dates stacked", "Dienstag, 21.06.2022\nFreitag, 24.06.2022\n", "21.06.2022", {"24.06.2022"}, true},
        {"a sidebar above a bare heading", sidebar + "Dienstag, 21.06.2022\n", "10.06.2022",
         {"17.06.2022", "14.06.2022", "21.06.2022"}, true},
        {"two labelled dates that differ", "Ziehung vom 21.06.2022\n17.06.2022\nQuoten vom 17.06.2022\n", "17.06.2022",
         {"21.06.2022"}, true},
    };
    // The same heads are tried in both lotteries: the placeholder is filled with the lottery's
    // name and the matching remainder is attached, so a rule that worked for one page form only
    // would show up under the other lottery's trace.
    for (const Lotterie l : {Lotterie::Eurojackpot, Lotterie::EuroMillions})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " (" + lotterie::Von(l).name + ")");
            seitenDatum(vb::Replace(c.kopf, "LOTTERIE", lotterie::Von(l).name) + (l == Lotterie::Eurojackpot ? ejRest : emRest), l,
                        c.datum, c.zweifel, c.unsicher);
        }
}

// Invisible format characters (zero-width blanks and joiners, the word
// joiner, a byte order mark, direction marks, soft hyphens) are no part of
// what a page shows: the page reads as the plain one, wherever they stand.
TEST(ResultPage, InvisibleCharactersReadAsThePlainPage)
{
    const std::string plain = ejTableCopy("Dienstag, 21.06.2022");
    const auto erwartet = modZiehungsDaten::LeseErgebnisseite(plain, lotterie::Lotterie::Eurojackpot);
    ASSERT_TRUE(erwartet.seite) << erwartet.fehler;
    const char* const unsichtbar[] = {"\xE2\x80\x8B", "\xE2\x80\x8C", "\xE2\x80\x8D", "\xE2\x81\xA0", "\xEF\xBB\xBF",
                                      "\xE2\x80\x8E", "\xE2\x80\x8F", "\xE2\x80\xAA", "\xE2\x81\xA6", "\xC2\xAD"};
    for (const char* u : unsichtbar) {
        // Printed with its bytes escaped, since the character itself would leave nothing to see in
        // a failure message.
        SCOPED_TRACE(testing::PrintToString(std::string(u)));
        // inside every number, amount, date and word, and before the page
        std::string page = u;
        // Puts the character behind each byte, except next to a line feed or a byte above 127. The
        // second exception keeps it from landing inside a multi-byte UTF-8 character such as the
        // euro sign, which would break the sign rather than hide something in the text. A date
        // begins as 2, mark, 1, mark, dot, so numbers and words are cut apart throughout.
        for (size_t i = 0; i < plain.size(); ++i) {
            page += plain[i];
            if (plain[i] != '\n' && !(plain[i] & 0x80) && i + 1 < plain.size() && !(plain[i + 1] & 0x80) && plain[i + 1] != '\n')
                page += u;
        }
        for (const std::string& p : {page, vb::Replace(page, "\n", "\r\n")}) {
            const auto l = modZiehungsDaten::LeseErgebnisseite(p, lotterie::Lotterie::Eurojackpot);
            ASSERT_TRUE(l.seite) << l.fehler;
            EXPECT_EQ(l.seite->datum, "21.06.2022");
            EXPECT_FALSE(l.seite->unsicher);
            EXPECT_EQ(l.seite->zahlen, erwartet.seite->zahlen);
            EXPECT_EQ(l.seite->gewinner, erwartet.seite->gewinner);
            EXPECT_EQ(l.seite->quoten, erwartet.seite->quoten);
            // Besides the parsed values the shortened text has to match the plain page's byte for
            // byte, so the invisible characters cannot slip into the box.
            EXPECT_EQ(modZiehungsDaten::BereinigePaste(p, lotterie::Lotterie::Eurojackpot),
                      modZiehungsDaten::BereinigePaste(plain, lotterie::Lotterie::Eurojackpot));
        }
    }
}

// A year of other than four digits is named, never cut to one: the page
// is refused, and a page's short year is of this century.
TEST(ResultPage, AYearOfOtherThanFourDigitsIsNamed)
{
    const std::string rest = "5 12 23 34 45\n3 7\n" + ejTableCopy().substr(ejTableCopy().find("Gewinnklasse\t"));
    // Either the date or the message is filled, never both: a refused page gives an empty date.
    // Years of five and three digits are refused with the line and the text as printed, while the
    // two digits of 24.06.22 become 2022.
    struct Case {
        const char* kopf;
        const char* datum;
        const char* fehler;
    } cases[] = {
        {"Ziehung vom 24.06.67558\n", "", "Zeile 1: \"24.06.67558\" ist kein Datum, das gelesen werden kann: das Jahr hat nicht vier Ziffern."},
        {"Gewinnzahlen vom 24.06.202\n", "", "Zeile 1: \"24.06.202\" ist kein Datum, das gelesen werden kann: das Jahr hat nicht vier Ziffern."},
        {"Ziehung vom 24.06.22\n", "24.06.2022", ""},
        {"Ziehung vom 24.06.2022\n", "24.06.2022", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kopf);
        const auto l = modZiehungsDaten::LeseErgebnisseite(c.kopf + rest, lotterie::Lotterie::Eurojackpot);
        EXPECT_EQ(l.fehler, c.fehler);
        EXPECT_EQ(l.seite ? l.seite->datum : "", c.datum);
    }
    // The plain date reader is stricter than the page reader: 24.06.22, which the page above turns
    // into 2022, is refused here, as is a long year standing first.
    for (const char* d : {"24.06.67558", "24.06.202", "24.06.22", "67558-06-24"})
        EXPECT_FALSE(modZiehungsDaten::LeseDatum(d).has_value()) << d;
}

// A page of the last two draws, each with its numbers and its classes, is
// read as its first draw in both lotteries' views.
TEST(ResultPage, APageOfTheLastTwoDrawsIsItsFirst)
{
    // Makes the second draw of a page by exchanging its five numbers for 1 2 3 4 6. One page has
    // them one to a line, the other in a row with dashes, and the replacement that finds nothing
    // leaves the text as it is, so one helper serves both lotteries.
    auto zweite = [](std::string page) {
        page = vb::Replace(page, "\n5\n12\n23\n34\n45\n", "\n1\n2\n3\n4\n6\n");
        return vb::Replace(page, "5 - 12 - 23 - 34 - 45", "1 - 2 - 3 - 4 - 6");
    };
    struct Case {
        lotterie::Lotterie l;
        std::string page;
        const char* datum;
    } cases[] = {
        {lotterie::Lotterie::Eurojackpot, ejTableCopy("Freitag, 17.06.2022") + zweite(ejTableCopy("Dienstag, 14.06.2022")),
         "17.06.2022"},
        {lotterie::Lotterie::EuroMillions,
         emSwissTable() + zweite(vb::Replace(emSwissTable(), "Dienstag 21.06.2022", "Freitag 17.06.2022")), "21.06.2022"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(lotterie::Von(c.l).name);
        // Running the helper on the joined page proves that its patterns still match the first
        // draw. If the sample pages changed their layout, the second draw would silently keep the
        // first one's numbers and the test would show nothing.
        ASSERT_NE(zweite(c.page), c.page) << "the second draw differs";
        const auto l = modZiehungsDaten::LeseErgebnisseite(c.page, c.l);
        ASSERT_TRUE(l.seite) << l.fehler;
        EXPECT_EQ(l.seite->datum, c.datum);
        EXPECT_TRUE(l.seite->zweifel.empty());
        EXPECT_EQ(l.seite->zahlen, (std::vector<int>{5, 12, 23, 34, 45, 3, 7}));
        for (size_t k = 1; k <= l.seite->gewinner.size(); ++k)
            EXPECT_EQ(l.seite->gewinner[k - 1], winnersOf(static_cast<int>(k))) << "class " << k;
    }
}

// Pages as operators print them in other shapes: cells apart by blanks,
// amounts grouped by blanks of every kind, one cell a line after class-number
// lines, the numbers on one line after their labels, dates in words.
TEST(ResultPage, EveryShapeOperatorsPrintReads)
{
    const std::string nnbsp = "\xE2\x80\xAF", nbsp = "\xC2\xA0";
    // the table's amounts grouped by `gruppe` instead of "."
    auto gruppiert = [](std::string page, const std::string& gruppe) {
        // Goes through the quota texts one by one rather than replacing each dot, as the date has
        // dots too: 2.222,22 becomes 2 222,22 while 24.06.2022 keeps its form. Running to 13 does
        // no harm for a lottery with 12 classes, since the text of a class that is not there is
        // not found.
        for (int k = 1; k <= 13; ++k)
            page = vb::Replace(page, germanQuota(k), vb::Replace(germanQuota(k), ".", gruppe));
        return page;
    };
    // every cell of a class on its own line, after a line naming the class
    auto zellenzeilen = [](bool euroMillions, const std::function<std::string(int)>& klasse) {
        // Writes each class as four lines: its name as the case wants it, the right numbers, the
        // winners and the quota. Without tabs the reader has to tell the cells apart by their
        // order, and the name line may be a bare number or a Roman one. The Swiss variant puts CHF
        // in front of the amount, the German one the euro sign behind it.
        std::string p = euroMillions ? "Ziehung vom Dienstag, 21.06.2022\nGewinnzahlen: 5 12 23 34 45\nSterne: 3 7\n"
                                     : "Ziehung vom 24.06.2022\nGewinnzahlen: 5 12 23 34 45\nEurozahlen: 3 7\n";
        for (int k = 1; k <= (euroMillions ? 13 : 12); ++k)
            p += klasse(k) + "\n" + (euroMillions ? kEmRichtige[k - 1] : kEjRichtige[k - 1]) + "\n" +
                 std::to_string(winnersOf(k)) + "\n" + (euroMillions ? "CHF " + swissQuota(k) : germanQuota(k) + " €") + "\n";
        return p;
    };
    const char* const roemisch[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "XIII"};
    struct Case {
        const char* what;
        lotterie::Lotterie lotterie;
        std::string page;
        std::string datum;
    } cases[] = {
        {"cells apart by three blanks", lotterie::Lotterie::Eurojackpot, vb::Replace(ejTableCopy(), "\t", "   "), "24.06.2022"},
        {"cells apart by one blank", lotterie::Lotterie::Eurojackpot, vb::Replace(ejTableCopy(), "\t", " "), "24.06.2022"},
        {"amounts grouped by U+202F", lotterie::Lotterie::Eurojackpot, gruppiert(ejTableCopy(), nnbsp), "24.06.2022"},
        {"amounts grouped by U+00A0", lotterie::Lotterie::Eurojackpot, gruppiert(ejTableCopy(), nbsp), "24.06.2022"},
        {"amounts grouped by a blank", lotterie::Lotterie::Eurojackpot, gruppiert(ejTableCopy(), " "), "24.06.2022"},
        {"amounts grouped by a blank, cells by one", lotterie::Lotterie::Eurojackpot, gruppiert(vb::Replace(ejTableCopy(), "\t", " "), " "),
         "24.06.2022"},
        {"amounts grouped by U+202F, cells by blanks", lotterie::Lotterie::Eurojackpot,
         gruppiert(vb::Replace(ejTableCopy(), "\t", "  "), nnbsp), "24.06.2022"},
        {"one cell a line after \"Klasse k\"", lotterie::Lotterie::Eurojackpot,
         zellenzeilen(false, [](int k) { return "Klasse " + std::to_string(k); }), "24.06.2022"},
        {"one cell a line after \"k. Rang\"", lotterie::Lotterie::Eurojackpot,
         zellenzeilen(false, [](int k) { return std::to_string(k) + ". Rang"; }), "24.06.2022"},
        {"one cell a line after bare class numbers, grouped by a blank", lotterie::Lotterie::Eurojackpot,
         gruppiert(zellenzeilen(false, [](int k) { return std::to_string(k); }), " "), "24.06.2022"},
        {"Swiss, one cell a line after Roman numbers", lotterie::Lotterie::EuroMillions,
         zellenzeilen(true, [&](int k) { return std::string(roemisch[k - 1]); }), "21.06.2022"},
        {"numbers on one line after their labels", lotterie::Lotterie::Eurojackpot,
         "Ziehung vom 24.06.2022\nGewinnzahlen: 05 12 23 34 45 Eurozahlen: 03 07\n" +
             ejTableCopy().substr(ejTableCopy().rfind("Quoten\n")),
         "24.06.2022"},
        {"Swiss numbers on one line", lotterie::Lotterie::EuroMillions,
         vb::Replace(emSwissTable(), "Gewinnzahlen: 5 - 12 - 23 - 34 - 45\nSterne: 3 - 7\n",
                     "Gewinnzahlen: 5 - 12 - 23 - 34 - 45 Sterne: 3 - 7\n"),
         "21.06.2022"},
        // the date in every form German, Austrian and Swiss pages print it
        {"date in words", lotterie::Lotterie::Eurojackpot, ejTableCopy("Freitag, 17. Juni 2022"), "17.06.2022"},
        {"date in words without weekday", lotterie::Lotterie::Eurojackpot, ejTableCopy("17. Juni 2022"), "17.06.2022"},
        {"short date with short weekday", lotterie::Lotterie::Eurojackpot, ejTableCopy("Fr., 17.06.22"), "17.06.2022"},
        {"Austrian month", lotterie::Lotterie::Eurojackpot, ejTableCopy("Freitag, 7. Jänner 2022"), "07.01.2022"},
        {"short month", lotterie::Lotterie::Eurojackpot, ejTableCopy("Di. 1. Mrz. 2022"), "01.03.2022"},
        {"day without leading zero", lotterie::Lotterie::Eurojackpot, ejTableCopy("Dienstag, 5.4.2022"), "05.04.2022"},
        {"date with the year first", lotterie::Lotterie::Eurojackpot, ejTableCopy("2022-06-17"), "17.06.2022"},
        {"date ending a sentence", lotterie::Lotterie::Eurojackpot, ejTableCopy("Freitag, 17.06.2022."), "17.06.2022"},
        // a class without Euro numbers named by its hits alone, cells apart by blanks
        {"\"5 Richtige\", cells apart by blanks", lotterie::Lotterie::Eurojackpot,
         vb::Replace(vb::Replace(ejTableCopy(), " + 0 Eurozahlen", ""), "\t", "   "), "24.06.2022"},
        {"\"5 Richtige\", cells apart by one blank", lotterie::Lotterie::Eurojackpot,
         vb::Replace(vb::Replace(ejTableCopy(), " + 0 Eurozahlen", ""), "\t", " "), "24.06.2022"},
        {"\"Klasse 3\", \"5 Richtige\", cells apart by blanks", lotterie::Lotterie::Eurojackpot,
         vb::Replace("Ziehung vom 24.06.2022\n" + classTable(false, Klassennummer::Wort, OhneEuro::Richtige, false), "\t", "  "),
         "24.06.2022"},
        {"\"5 Zahlen\" without class numbers, cells apart by blanks", lotterie::Lotterie::EuroMillions,
         vb::Replace("Ziehung vom 21.06.2022\n" + classTable(true, Klassennummer::Keine, OhneEuro::Zahlen, false), "\t", "   "),
         "21.06.2022"},
    };
    const std::pair<const char*, const char*> desktops[] = {{".", ","}, {" ", ","}, {",", "."}};
    for (const auto& [tausender, dezimal] : desktops) {
        gTausenderTrenner = tausender;
        gDezimalTrenner = dezimal;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " under \"" + tausender + "\"");
            const auto l = modZiehungsDaten::LeseErgebnisseite(c.page, c.lotterie);
            ASSERT_TRUE(l.seite) << l.fehler << "\n" << c.page;
            EXPECT_EQ(l.seite->datum, c.datum);
            EXPECT_EQ(l.seite->zahlen, (std::vector<int>{5, 12, 23, 34, 45, 3, 7}));
            const int klassen = c.lotterie == lotterie::Lotterie::EuroMillions ? 13 : 12;
            for (int k = 1; k <= klassen; ++k) {
                EXPECT_EQ(l.seite->gewinner[static_cast<size_t>(k - 1)], winnersOf(k)) << "class " << k;
                EXPECT_NEAR(l.seite->quoten[static_cast<size_t>(k - 1)], quotaOf(k), 1e-6) << "class " << k;
            }
        }
    }
    // The marks go back to the German pair before the last check, which reads a page outside the
    // loop; the globals then stay so for later tests.
    gTausenderTrenner = ".";
    gDezimalTrenner = ",";
    // a count grouped by dots is no date, though it reads as one
    const auto l = modZiehungsDaten::LeseErgebnisseite(
        vb::Replace(classTable(false, Klassennummer::Zahl, OhneEuro::Richtige, false), "\t113\t", "\t1.005.000\t"), lotterie::Lotterie::Eurojackpot);
    ASSERT_TRUE(l.seite) << l.fehler;
    // Class 12 stands at index 11. Its 113 winners were exchanged for 1.005.000, and a reader that
    // took the dotted count for a date would lose the cell, so the quota behind it is checked as
    // well.
    EXPECT_EQ(l.seite->gewinner[11], 1005000);
    EXPECT_NEAR(l.seite->quoten[11], quotaOf(12), 1e-6);
}

// The forms of the operators' pages that need the cells' blanks, the
// Swiss one cell a line with its class names alone, and dates printed
// without or with extra blanks: every value to the cent under every
// desktop's marks, and the box's short lines read back the same.
TEST(ResultPage, EveryFormOfTheOperatorsReadsToTheCent)
{
    gAnzStars = 12;
    const std::pair<const char*, const char*> desktops[] = {{".", ","}, {"'", "."}, {",", "."}, {" ", ","}};
    for (const auto& [tausender, dezimal] : desktops) {
        gTausenderTrenner = tausender;
        gDezimalTrenner = dezimal;
        for (const auto& f : seitenformen()) {
            SCOPED_TRACE(std::string(f.what) + " under \"" + tausender + "\"");
            const auto l = modZiehungsDaten::LeseErgebnisseite(f.page, f.lotterie);
            ASSERT_TRUE(l.seite) << l.fehler << "\n" << f.page;
            EXPECT_EQ(l.seite->datum, f.datum);
            EXPECT_TRUE(l.seite->zweifel.empty());
            EXPECT_EQ(l.seite->zahlen, f.zahlen);
            ASSERT_EQ(l.seite->gewinner.size(), f.gewinner.size());
            for (size_t k = 0; k < f.gewinner.size(); ++k) {
                EXPECT_EQ(l.seite->gewinner[k], f.gewinner[k]) << "class " << k + 1;
                // Compared in whole cents, as a decimal amount times 100 need not be a whole
                // number in a double: 2222.22 can come out a trace beside 222222, and rounding
                // removes that without hiding an error of one cent.
                EXPECT_EQ(std::llround(l.seite->quoten[k] * 100), f.cent[k]) << "class " << k + 1;
            }
            const std::string kurz = modZiehungsDaten::BereinigePaste(f.page, f.lotterie);
            const auto wieder = modZiehungsDaten::LeseErgebnisseite(kurz, f.lotterie);
            ASSERT_TRUE(wieder.seite) << wieder.fehler << "\n" << kurz;
            EXPECT_EQ(wieder.seite->datum, f.datum);
            EXPECT_EQ(wieder.seite->gewinner, l.seite->gewinner);
            EXPECT_EQ(wieder.seite->quoten, l.seite->quoten);
        }
    }
    gTausenderTrenner = ".";
    gDezimalTrenner = ",";
}

// A page of the other lottery, known by its name, its stars or Euro
// numbers, or its classes' count, is refused in words naming both; a page
// that names its own lottery beside the other (a menu) is read.
TEST(ResultPage, APageOfTheOtherLotteryIsRefusedNamingBoth)
{
    using lotterie::Lotterie;
    gTausenderTrenner = ".";
    gDezimalTrenner = ",";
    // The expected message is put together from the lottery recognised, the sign by which it was
    // recognised and the lottery whose view is open. The sign is the part that differs between the
    // cases: a name, a word for the second numbers, an extra class or a lacking one.
    const std::string nachEm = "Die Seite ist eine Seite von EuroMillions (";
    const std::string nachEj = "Die Seite ist eine Seite von Eurojackpot (";
    const std::string ejOffen = "); geöffnet sind die Ziehungen von Eurojackpot. Es wurde nichts gespeichert.";
    const std::string emOffen = "); geöffnet sind die Ziehungen von EuroMillions. Es wurde nichts gespeichert.";
    // class names as "5+2" alone: no lottery's words
    std::string ohneWorte = seitenformen()[0].page;
    ohneWorte = vb::Replace(vb::Replace(ohneWorte, "Eurojackpot\n", ""), "Eurozahlen: ", "");
    for (int k = 1; k <= 12; ++k)
        ohneWorte = vb::Replace(ohneWorte, std::string("   ") + kEjRichtige[k - 1] + "   ", "   " + Gewinnklassen::Label(k) + "   ");
    const std::string swissOhneName = vb::Replace(seitenformen()[1].page, "Euro Millions\n", "");
    struct Case {
        const char* what;
        // The lottery whose draws the user has open; the reader is told this one, and a page that
        // shows signs of the other alone is refused. The same twelve-class page is therefore
        // refused in one view and read in the other.
        Lotterie offen;
        std::string page;
        std::string fehler;   // empty: read
    } cases[] = {
        {"the Swiss EuroMillions page of 21.06.2022", Lotterie::Eurojackpot, emSwissTable(), nachEm + "sie nennt \"EuroMillions\"" + ejOffen},
        {"German EuroMillions lines without a name", Lotterie::Eurojackpot, emGermanLines(), nachEm + "sie nennt \"Sterne\"" + ejOffen},
        {"\"Sterne:\" over the table", Lotterie::Eurojackpot, classTable(true, Klassennummer::Zahl, OhneEuro::Zahl, true),
         nachEm + "sie nennt \"Sterne\"" + ejOffen},
        {"13 classes \"5 + 2\" without a name", Lotterie::Eurojackpot, swissOhneName, nachEm + "sie hat eine 13. Gewinnklasse" + ejOffen},
        {"the Eurojackpot page", Lotterie::EuroMillions, ejTableCopy(), nachEj + "sie nennt \"Eurojackpot\"" + emOffen},
        {"\"Eurozahlen:\" over the table", Lotterie::EuroMillions, classTable(false, Klassennummer::Zahl, OhneEuro::Richtige, false),
         nachEj + "sie nennt \"Eurozahlen\"" + emOffen},
        {"12 classes \"5+2\" of 2022 without a name", Lotterie::EuroMillions, ohneWorte,
         nachEj + "ihr fehlt die 13. Gewinnklasse (2+0), die EuroMillions seit dem 10.05.2011 hat" + emOffen},
        {"12 classes \"5+2\" of 2022 in its own view", Lotterie::Eurojackpot, ohneWorte, ""},
        {"13 classes \"5 + 2\" in its own view", Lotterie::EuroMillions, swissOhneName, ""},
        {"a menu naming the other lottery too", Lotterie::Eurojackpot, "Eurojackpot | EuroMillions | Lotto\n" + ejTableCopy(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto l = modZiehungsDaten::LeseErgebnisseite(c.page, c.offen);
        // The two checks together keep the rule that a result is either a page or a message: with
        // an empty expectation the page must be there and the message empty.
        EXPECT_EQ(l.seite.has_value(), c.fehler.empty());
        EXPECT_EQ(l.fehler, c.fehler);
    }
}

TEST(ResultPage, WhatCannotBeReadIsNamedByItsLine)
{
    // Removes a line by its exact text. If that text did not match the page, nothing would be
    // removed, the page would be read and the case would fail on its first check.
    auto ohne = [](std::string page, const std::string& zeile) { return vb::Replace(page, zeile, ""); };
    // Must repeat the row of class 7 of the sample page to the letter, with tabs, the x behind the
    // winners, the euro sign and the line end, as it serves as the search text.
    const std::string zeile7 = std::string("7\t") + kEjRichtige[6] + "\t63x\t" + germanQuota(7) + " €\n";
    // The whole message is compared, so its wording is part of the agreement. Lines count from 1.
    // A missing class or table has no line to point to, so its message gives the expected form
    // instead, with an example in the words of the lottery: Eurozahlen or Sterne.
    struct Case {
        const char* what;
        lotterie::Lotterie lotterie;
        std::string page;
        std::string fehler;
    } cases[] = {
        {"a class missing", lotterie::Lotterie::Eurojackpot, ohne(ejTableCopy(), zeile7),
         "Auf der Seite fehlt die Gewinnklasse 7 (4+0); erwartet wird je Gewinnklasse eine Zeile, etwa \"1;0;0,00\" oder "
         "\"5 Richtige + 2 Eurozahlen   3   1.234,50 €\"."},
        {"a quota where the winners belong", lotterie::Lotterie::Eurojackpot,
         vb::Replace(ejTableCopy(), "\t63x\t", "\t"), "Zeile 23: erwartet wird die Anzahl der Gewinner der Gewinnklasse 7 "
                                                   "(\"4 Richtige + 0 Eurozahlen\"), nicht \"7.777,77\"."},
        {"six numbers", lotterie::Lotterie::Eurojackpot, vb::Replace(ejTableCopy(), "\n7\n\nQuoten", "\n\nQuoten"),
         "Zeile 16: erwartet werden vor den Gewinnklassen fünf Gewinnzahlen und zwei Eurozahlen; es stehen dort 6."},
        {"eight numbers", lotterie::Lotterie::Eurojackpot, vb::Replace(ejCellPerLine(), "3 7\n", "3 7 9\n"),
         "Zeile 4: erwartet werden fünf Gewinnzahlen und zwei Eurozahlen; mit dieser Zeile wären es 8 Zahlen."},
        // EuroMillions' second numbers are its stars
        {"one star", lotterie::Lotterie::EuroMillions, vb::Replace(emSwissTable(), "Sterne: 3 - 7\n", "Sterne: 3\n"),
         "Zeile 6: erwartet werden vor den Gewinnklassen fünf Gewinnzahlen und zwei Sterne; es stehen dort 6."},
        {"class 2+0 on a Eurojackpot page", lotterie::Lotterie::Eurojackpot,
         vb::Replace(ejTableCopy(), kEjRichtige[11], "2 Richtige + 0 Eurozahlen"),
         "Zeile 28: die Gewinnklasse \"2 Richtige + 0 Eurozahlen\" gibt es bei Eurojackpot nicht."},
        {"a class twice", lotterie::Lotterie::EuroMillions, vb::Replace(emSwissTable(), "XIII\t2 Zahlen + 0 Sterne", "XII\t2 Zahlen + 1 Stern"),
         "Zeile 18: die Gewinnklasse 12 steht zweimal auf der Seite."},
        // the class number is not taken for the missing Euro numbers
        {"one cell a line, the Euro numbers missing", lotterie::Lotterie::Eurojackpot, vb::Replace(ejCellPerLine(), "3 7\n", ""),
         "Zeile 5: erwartet werden vor den Gewinnklassen fünf Gewinnzahlen und zwei Eurozahlen; es stehen dort 5."},
        // a word where the winners belong is named as it stands
        {"an Austrian jackpot without a winner count", lotterie::Lotterie::EuroMillions,
         vb::Replace(classTable(true, Klassennummer::Zahl, OhneEuro::Zahlen, false), "\t0\t0,00 \xE2\x82\xAC\n",
                     "\tJP\t0,00 \xE2\x82\xAC\n"),
         "Zeile 4: erwartet wird die Anzahl der Gewinner der Gewinnklasse 1 (\"5 Zahlen + 2 Sterne\"), nicht \"JP\"."},
        {"no table", lotterie::Lotterie::EuroMillions, "Gewinnzahlen: 5 12 23 34 45\nSterne: 3 7\n",
         "Die Seite enthält keine Gewinnklassen; erwartet wird je Gewinnklasse eine Zeile, etwa \"1;0;0,00\" oder "
         "\"5 Zahlen + 2 Sterne   3   1.234,50 €\"."},
        // class numbers longer than a whole number holds are no class numbers
        {"a class named by a long number", lotterie::Lotterie::Eurojackpot, "Gewinnklasse 99999999999\t3\t1.234,50 €\n",
         "Auf der Seite fehlt die Gewinnklasse 1 (5+2); erwartet wird je Gewinnklasse eine Zeile, etwa \"1;0;0,00\" oder "
         "\"5 Richtige + 2 Eurozahlen   3   1.234,50 €\"."},
        {"a rank named by a long number", lotterie::Lotterie::Eurojackpot, "99999999999. Rang\t3\t1.234,50 €\n",
         "Zeile 1: erwartet wird die Anzahl der Gewinner der Gewinnklasse 3, nicht \"1.234,50\"."},
        // a row of the right numbers that none can have, or with a column more
        {"six right numbers", lotterie::Lotterie::EuroMillions,
         vb::Replace(classTable(true, Klassennummer::Zahl, OhneEuro::Zahl, true), "\n3\t5\t", "\n3\t6\t"),
         "Zeile 6: erwartet wird die Zahl der Richtigen (0 bis 5), nicht \"6\"."},
        {"a bare count of a class Eurojackpot has not", lotterie::Lotterie::Eurojackpot,
         vb::Replace(classTable(false, Klassennummer::Keine, OhneEuro::Zahl, false), "\n3\t93\t", "\n2\t93\t"),
         "Zeile 13: die Gewinnklasse \"2 Richtige\" gibt es bei Eurojackpot nicht."},
        {"a column more after the quota", lotterie::Lotterie::Eurojackpot,
         vb::Replace(classTable(false, Klassennummer::Wort, OhneEuro::Richtige, false), "4.444,44 €\n", "4.444,44 €\t17\n"),
         "Zeile 7: nach der Quote der Gewinnklasse 4 steht noch \"17\"; erwartet wird je Gewinnklasse eine Zeile, etwa "
         "\"1;0;0,00\" oder \"5 Richtige + 2 Eurozahlen   3   1.234,50 €\"."},
        // the count where the right numbers belong is never taken for the winners
        {"the Swiss row in the shape of the German one", lotterie::Lotterie::EuroMillions,
         vb::Replace(classTable(true, Klassennummer::Zahl, OhneEuro::Zahl, true), "\n3\t5\t23\t", "\n3\t5\t23\t5\t"),
         "Zeile 6: nach der Quote der Gewinnklasse 3 steht noch \"5\"; erwartet wird je Gewinnklasse eine "
         "Zeile, etwa \"1;0;0,00\" oder \"5 Zahlen + 2 Sterne   3   1.234,50 €\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto l = modZiehungsDaten::LeseErgebnisseite(c.page, c.lotterie);
        EXPECT_FALSE(l.seite);
        EXPECT_EQ(l.fehler, c.fehler);
    }
}

// The row of a class without Euro numbers as the German operator writes it:
// its winners grouped, its quota in cents.
TEST(ResultPage, AClassWithoutEuroNumbersKeepsItsWinnersAndQuota)
{
    gTausenderTrenner = ".";
    gDezimalTrenner = ",";
    gAnzStars = 12;
    // Exchanges the cells of one row: 63 winners become 1.288 and the quota 99,70. Both cells are
    // numbers with a mark in them, so the count must be taken by its place, its dot being a group
    // mark and not a decimal one.
    const std::string page = vb::Replace(classTable(false, Klassennummer::Wort, OhneEuro::Richtige, false),
                                         "Klasse 7\t4 Richtige\t63\t7.777,77 €", "Klasse 7\t4 Richtige\t1.288\t99,70 €");
    const auto l = modZiehungsDaten::LeseErgebnisseite(page, lotterie::Lotterie::Eurojackpot);
    ASSERT_TRUE(l.seite) << l.fehler;
    EXPECT_EQ(l.seite->gewinner[6], 1288);
    EXPECT_DOUBLE_EQ(l.seite->quoten[6], 99.70);
    // Starts from the last draw of the sample file, since the page is laid over an existing row. A
    // result that tests as true would be a refusal, hence the false expected of the next call.
    auto row = draws::ParseZQText(fixture("QXZQ2.TXT"), 12).back();
    ASSERT_FALSE(modZiehungsDaten::SeiteInZeile(*l.seite, 12, row, 2, lotterie::Lotterie::Eurojackpot));
    // The columns are counted from 1 while the row is a vector from 0, hence the subtraction. The
    // count comes back in the desktop's notation, 1288 as 1.288, and class 3, which the change did
    // not touch, shows that other classes kept their own values.
    EXPECT_EQ(row[static_cast<size_t>(modZiehungsDaten::SpalteGewinner(7) - 1)], "1.288");
    EXPECT_EQ(row[static_cast<size_t>(modZiehungsDaten::SpalteQuote(7) - 1)], "99,70");
    EXPECT_EQ(row[static_cast<size_t>(modZiehungsDaten::SpalteGewinner(3) - 1)], "23");
    EXPECT_EQ(row[static_cast<size_t>(modZiehungsDaten::SpalteQuote(3) - 1)], "3.333,33");
}

// EuroMillions had 12 classes until its first Tuesday draw on 10.05.2011
// (2+0 came with it): a page of those years reads without class 13, whose
// cells in the row stay as the draws file has them; a later page needs it.
TEST(ResultPage, AnEuroMillionsPageBeforeItsTuesdayDrawsHasTwelveClasses)
{
    gTausenderTrenner = ".";
    gDezimalTrenner = ",";
    gAnzStars = 12;
    // Builds a page of twelve classes from the Swiss one by taking out the row XIII and moving the
    // date to a Friday before the change. The literal with the apostrophe is split, since the
    // digits after it would otherwise be read as part of the hexadecimal escape.
    const std::string zwoelf = vb::Replace(vb::Replace(emSwissTable(), "XIII\t2 Zahlen + 0 Sterne\t123\t14\xE2\x80\x99" "444.43\n", ""),
                                           "Dienstag 21.06.2022", "Freitag 06.05.2011");
    ASSERT_EQ(zwoelf.find("XIII"), std::string::npos);
    const auto l = modZiehungsDaten::LeseErgebnisseite(zwoelf, lotterie::Lotterie::EuroMillions);
    ASSERT_TRUE(l.seite) << l.fehler;
    EXPECT_EQ(l.seite->datum, "06.05.2011");
    ASSERT_EQ(l.seite->gewinner.size(), 12u);
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(l.seite->gewinner[static_cast<size_t>(k - 1)], winnersOf(k)) << "class " << k;
    // the box's short lines read back the same
    const auto wieder = modZiehungsDaten::LeseErgebnisseite(modZiehungsDaten::BereinigePaste(zwoelf, lotterie::Lotterie::EuroMillions), lotterie::Lotterie::EuroMillions);
    ASSERT_TRUE(wieder.seite) << wieder.fehler;
    EXPECT_EQ(wieder.seite->gewinner, l.seite->gewinner);
    // the row of that draw as the draws file then had it: slot 13 empty
    modZiehungsDaten::Zeile row(modZiehungsDaten::kSpalten);
    row[0] = "377";
    row[1] = "06.05.2011";
    ASSERT_FALSE(modZiehungsDaten::SeiteInZeile(*l.seite, 13, row, 377, lotterie::Lotterie::EuroMillions));
    // Class 12 is filled with its 113 winners, while both cells of class 13 stay empty rather than
    // turning into 0, which would claim a class that the draw did not have.
    EXPECT_EQ(row[static_cast<size_t>(modZiehungsDaten::SpalteGewinner(12) - 1)], "113");
    EXPECT_EQ(row[static_cast<size_t>(modZiehungsDaten::SpalteGewinner(13) - 1)], "");
    EXPECT_EQ(row[static_cast<size_t>(modZiehungsDaten::SpalteQuote(13) - 1)], "");
    // from the first Tuesday draw on the page needs class 13
    const auto spaeter = modZiehungsDaten::LeseErgebnisseite(vb::Replace(zwoelf, "Freitag 06.05.2011", "Dienstag 10.05.2011"),
                                                             lotterie::Lotterie::EuroMillions);
    EXPECT_FALSE(spaeter.seite);
    EXPECT_NE(spaeter.fehler.find("Auf der Seite fehlt die Gewinnklasse 13 (2+0)"), std::string::npos) << spaeter.fehler;
}

// A typed quota or count and a line of a draws text read every notation on
// a German and on a Swiss desktop; the cell then shows the desktop's.
TEST(DrawAmounts, TypedCellsAndTextLinesReadEveryNotationOnEveryDesktop)
{
    using modZiehungsDaten::SpalteGewinner;
    using modZiehungsDaten::SpalteQuote;
    // The flag tells whether the text goes into a quota or a winners cell. It matters for the
    // reading: 1.234 in a winners cell is expected as 1234, its dot being a group mark.
    struct Case {
        const char* text;
        bool quote;
        double wert;
    } cases[] = {
        {"1.234.567,80", true, 1234567.80},
        {"1'234'567.80", true, 1234567.80},
        {"1\xE2\x80\x99" "234\xE2\x80\x99" "567.80", true, 1234567.80},
        {"1234567.80", true, 1234567.80},
        {"1234567,8", true, 1234567.80},
        {"1.234", false, 1234},
        {"1'234", false, 1234},
        {"1234", false, 1234},
    };
    struct Desktop {
        const char* gruppe;
        const char* dezimal;
        const char* quote;    // 1234567.8 as the desktop shows it
        const char* anzahl;   // 1234
    } desktops[] = {{".", ",", "1.234.567,80", "1.234"}, {"'", ".", "1'234'567.80", "1'234"}};
    gAnzStars = 12;
    const auto base = draws::ParseZQText(fixture("QXZQ2.TXT"), 12).front();
    for (const auto& d : desktops) {
        gTausenderTrenner = d.gruppe;
        gDezimalTrenner = d.dezimal;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " on " + d.gruppe);
            const int spalte = c.quote ? SpalteQuote(4) : SpalteGewinner(4);
            // This is the path of a typed cell: the entry is checked against the row and comes
            // back as the text to show. 1'234'567.80 typed on the German desktop gives
            // 1.234.567,80.
            const auto p = draws::PruefeEingabe(base, 1, spalte, c.text, c.quote ? "0,00" : "0", false);
            EXPECT_TRUE(p.gueltig);
            EXPECT_EQ(p.zellText, c.quote ? d.quote : d.anzahl);
            auto row = base;
            // The second path is a line of a draws text: the raw text goes into the row without
            // the check above and is turned into a record directly. Class 4 stands at index 3 of
            // the record.
            row[static_cast<size_t>(spalte - 1)] = c.text;
            ZiehungSatz satz;
            ASSERT_FALSE(draws::ZeileZuSatz(row, 1, satz, lotterie::Lotterie::Eurojackpot));
            EXPECT_DOUBLE_EQ(c.quote ? satz.Quote[3] : satz.Gewinner[3], c.wert);
        }
    }
    gTausenderTrenner = ".";
    gDezimalTrenner = ",";
}

TEST(ResultPage, OnlyARowThatPassesTheChecksTakesThePage)
{
    gTausenderTrenner = ".";
    gDezimalTrenner = ",";
    gAnzStars = 12;
    const auto base = draws::ParseZQText(fixture("QXZQ2.TXT"), 12).back();
    auto seite = *modZiehungsDaten::LeseErgebnisseite(ejTableCopy(), lotterie::Lotterie::Eurojackpot).seite;
    auto row = base;
    ASSERT_FALSE(modZiehungsDaten::SeiteInZeile(seite, 12, row, 2, lotterie::Lotterie::Eurojackpot));
    EXPECT_EQ(row[1], "24.06.2022");
    // The seven numbers fill the cells at index 2 to 8, each with two digits, so 5 is written as
    // 05 and 3 as 03.
    EXPECT_EQ(std::vector<std::string>(row.begin() + 2, row.begin() + 9),
              (std::vector<std::string>{"05", "12", "23", "34", "45", "03", "07"}));
    // From index 9 on the classes follow in pairs of winners and quota. Class 2 therefore has its
    // quota at 9 + 2 * 1 + 1 = 12 and class 12 its winners at 9 + 2 * 11 = 31; index 33 would be
    // class 13, which the page does not have and which keeps the old text.
    EXPECT_EQ(row[9], "0");
    EXPECT_EQ(row[12], "2.222,22");
    EXPECT_EQ(row[31], "113");
    EXPECT_EQ(row[33], base[33]) << "slot 13 of Eurojackpot stays";
    // an early Eurojackpot line keeps 3+1 (class 9) before 2+2 (class 8):
    // each class's winners and quota go where the line holds that class
    {
        // A copy with nothing but an earlier date: the page's classes are the same, so the
        // different places in the line can come only from the date. The row filled above serves as
        // the comparison.
        auto frueh = seite;
        frueh.datum = "12.04.2013";
        auto line = base;
        ASSERT_FALSE(modZiehungsDaten::SeiteInZeile(frueh, 12, line, 2, lotterie::Lotterie::Eurojackpot));
        // winners of class k at index 9 + 2 (k - 1), its quota right behind
        EXPECT_EQ(line[25], row[23]) << "2+2's winners in the line's 2+2 slot";
        EXPECT_EQ(line[26], row[24]);
        EXPECT_EQ(line[23], row[25]) << "3+1's winners in the line's 3+1 slot";
        EXPECT_EQ(line[24], row[26]);
        EXPECT_NE(row[23], row[25]) << "the page tells the two classes apart";
    }
    struct Case {
        const char* what;
        // Each list breaks one rule: 5 occurs twice among the five, 51 lies above 50, 13 above 12,
        // and 7 fills both Euro numbers.
        std::vector<int> zahlen;
    } cases[] = {
        {"a number twice", {5, 12, 23, 34, 5, 3, 7}},
        {"number 51", {5, 12, 23, 34, 51, 3, 7}},
        {"Euro number 13", {5, 12, 23, 34, 45, 3, 13}},
        {"Euro numbers equal", {5, 12, 23, 34, 45, 7, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seite.zahlen = c.zahlen;
        // Put back before each case, so that the comparison with the untouched row shows what this
        // call alone did. The check has to come before the first cell is written; a refusal
        // halfway would leave the new date or winners behind.
        row = base;
        EXPECT_TRUE(modZiehungsDaten::SeiteInZeile(seite, 12, row, 2, lotterie::Lotterie::Eurojackpot));
        EXPECT_EQ(row, base) << "a refused page changes no cell";
    }
}

// ------------------------------------------------------------- download

TEST(DrawsText, OnlyCompleteDrawsFilesPass)
{
    const std::string ej = fixture("QXZQ2.TXT"), em = fixture("RZZQ.TXT");
    // Only the form of the text is asked about: a draw with the number 99 passes this check and is
    // caught later in the download. The line with too few fields has 11 of them, where a draw
    // needs 33 to 35.
    struct Case {
        const char* what;
        std::string text;
        bool ok;
    } cases[] = {
        {"Eurojackpot file", ej, true},
        {"EuroMillions file", em, true},
        {"cut inside its last line", ej.substr(0, ej.size() - 20), false},
        {"error page", "<html><body>404 Not Found</body></html>\r\n", false},
        {"empty", "", false},
        {"too few fields", "1;09.10.2020;01;11;17;23;29;01;08;1;2,00\r\n", false},
        {"letter in a number", vb::Replace(ej, ";11;", ";1x;"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modHTTP_Download::IstZiehungsText(c.text), c.ok) << c.what;
}

// Gives each test a program folder, a settings file and two records of what the user would see:
// the log of boxes and the texts of the status panels. Answers to boxes are queued in the
// responder before the call that shows them. The servers run on this machine and take their files
// from the test's temporary folder.
class TransferTest : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        // The hook holds a pointer to this object, so it has to be taken off in TearDown before
        // the object goes; a later status text would otherwise reach a dead fixture.
        StatusHook::SetPanelTextHook([this](int panel, const std::string& t) { panels_[panel].push_back(t); });
    }
    void TearDown() override
    {
        StatusHook::SetPanelTextHook({});
        ::unsetenv("TIRVO_TEST_LOG");
        ::unsetenv("TIRVO_TEST_FTP_CA");
        ProgramFolderTest::TearDown();
    }
    // Writes the whole settings file anew, so a setting that an earlier case made is gone unless
    // it is named again.
    void ini(const std::string& body) { WriteFile(gHauptIni, "[TRANSFER]\r\n" + body); }
    // the settings name `ftp`, whose certificate is trusted, and both draws files lie ready
    void uploadTo(const testenv::LocalFtpServer& ftp, const std::string& user)
    {
        ::setenv("TIRVO_TEST_FTP_CA", ftp.CertFile().c_str(), 1);
        ini("FtpServer=" + ftp.host() + "\r\nFtpBenutzer=" + user + "\r\n");
        WriteFile(home() + "/QXZQ2.TXT", fixture("QXZQ2.TXT"));
        WriteFile(home() + "/RZZQ.TXT", fixture("RZZQ.TXT"));
    }
    // A server with both fixture texts, set as the download address.
    std::unique_ptr<testenv::LocalHttpServer> serveFixtures()
    {
        // The caller has to keep the returned server for as long as it downloads, since the
        // address written to the settings belongs to it.
        WriteFile(tmp("www/acceuro/RZZQ.TXT"), fixture("RZZQ.TXT"));
        WriteFile(tmp("www/acceuro/QXZQ2.TXT"), fixture("QXZQ2.TXT"));
        auto http = std::make_unique<testenv::LocalHttpServer>(tmp("www"));
        // An EXPECT and no ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(http->running());
        ini("DownloadAdresse=" + http->url("/acceuro/") + "\r\n");
        return http;
    }
    std::string transferLog() { return ReadFile(home() + "/TRANSFER.LOG"); }
    std::string modalLog() { return ReadFile(tmp("modal.log")); }
    // The download as the draws panel runs it: its question and its boxes shown.
    static modHTTP_Download::Ergebnis laden(const RunProgress& progress = {})
    {
        // The question comes through this callback while the download runs; its messages are
        // handed over at the end and shown afterwards. No is the default button, and an answer
        // other than Yes counts as No, so the old file is kept in doubt.
        auto e = modHTTP_Download::DownloadDrawData(progress, [](const std::string& frage, const std::string& titel) {
            return modSevMsgbox::ShowMsgBox(frage,
                                            modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion |
                                                modSevMsgbox::vbDefaultButton2,
                                            titel) == modSevMsgbox::vbYes;
        });
        for (const auto& m : e.meldungen)
            modSevMsgbox::ShowMsgBox(m.text, m.flags, m.titel);
        return e;
    }
    // For each panel number the texts in the order they arrived, so the last entry is what the
    // user sees at the end. The download writes to panel 2, the upload to panel 4.
    std::map<int, std::vector<std::string>> panels_;
};

// A download's log starts with these lines and then has one line a file; comparing the whole log
// with it also shows that nothing of an earlier session is left.
const std::string kHeader = "Transfer-Protokoll\r\n==================\r\n \r\nDATEIEN vom SERVER:\r\n===================\r\n";

TEST_F(TransferTest, DownloadReplacesBothFilesAndKeepsTheFirstSaveCopy)
{
    auto http = serveFixtures();
    WriteFile(home() + "/RZZQ.TXT", "alt RZZQ\r\n");
    WriteFile(home() + "/QXZQ2.TXT", "alt QXZQ2\r\n");
    // Save already has a copy of one file and none of the other, so one run shows both rules: the
    // old RZZQ.TXT moves in, the old QXZQ2.TXT does not take the place of the copy that is there.
    WriteFile(home() + "/Save/QXZQ2.TXT", "erste Kopie\r\n");
    WriteFile(home() + "/TRANSFER.LOG", "vorige Sitzung\r\n");
    // The old log is made read-only, and yet the download has to start a new one in its place.
    fs::permissions(home() + "/TRANSFER.LOG", fs::perms::owner_read);

    laden();

    EXPECT_EQ(ReadFile(home() + "/RZZQ.TXT"), fixture("RZZQ.TXT"));
    EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), fixture("QXZQ2.TXT"));
    EXPECT_EQ(ReadFile(home() + "/Save/RZZQ.TXT"), "alt RZZQ\r\n") << "moved there: Save had no copy";
    EXPECT_EQ(ReadFile(home() + "/Save/QXZQ2.TXT"), "erste Kopie\r\n") << "the first copy stays";
    EXPECT_EQ(transferLog(), kHeader + "RZZQ.TXT = OK\r\nQXZQ2.TXT = OK\r\n");
    ASSERT_FALSE(panels_[2].empty());
    std::string folder = home();
    EXPECT_EQ(panels_[2].back(), "Download unter " + folder + "/ gespeichert.");
    EXPECT_EQ(modalLog(), "");
    EXPECT_EQ(transferLog().find(http->url("")), std::string::npos) << "the address stays out of the log";
}

// The rows a download read from a fetch, which the history takes without
// reading the file again, are those the draws view loads from the file.
void dtRowsAsLoaded(const modHTTP_Download::Ergebnis& result, lotterie::Lotterie l, const std::string& path)
{
    SCOPED_TRACE(path);
    const auto* zeilen = result.ZeilenVon(path);
    ASSERT_TRUE(zeilen);
    draws::DrawHistory view;
    // The view is given a record file of its own beside the text, so that loading it does not
    // touch the record files in DAT that a test may look at afterwards.
    ASSERT_EQ(view.Load(l, path, path + ".dat"), draws::DrawHistory::Laden::Geladen);
    ASSERT_EQ(static_cast<int>(zeilen->size()), view.Rows());
    // The view counts rows from 1, the vector from 0; the sizes are compared before, so neither is
    // read past its end.
    for (int r = 1; r <= view.Rows(); ++r)
        EXPECT_EQ((*zeilen)[static_cast<size_t>(r - 1)], view.Row(r)) << r;
}

// A Swiss desktop rewrites the fetched German text before it loads it, so
// the fetch is checked as rewritten; the file itself keeps the server's text.
TEST_F(TransferTest, AGermanTextIsCheckedAsAnApostropheLocaleWillLoadIt)
{
    WriteFile(tmp("www/acceuro/RZZQ.TXT"), fixture("RZZQ.TXT"));
    WriteFile(tmp("www/acceuro/QXZQ2.TXT"), fixture("QXZQ2.TXT"));
    testenv::LocalHttpServer http(tmp("www"));
    ASSERT_TRUE(http.running());
    ini("DownloadAdresse=" + http.url("/acceuro/") + "\r\n");
    // Both signs in use as an apostrophe are tried, the plain one and the typographic U+2019,
    // since the desktop's group mark may be either.
    for (const char* apostroph : {"'", "\xE2\x80\x99"}) {
        SCOPED_TRACE(apostroph);
        gTausenderTrenner = apostroph;
        gDezimalTrenner = ".";
        WriteFile(home() + "/RZZQ.TXT", "alt RZZQ\r\n");
        WriteFile(home() + "/QXZQ2.TXT", "alt QXZQ2\r\n");
        fs::remove(tmp("modal.log"));

        const auto result = laden();

        // taken, not refused; rebuilding the record files then writes the
        // texts in the desktop's notation
        EXPECT_NE(ReadFile(home() + "/RZZQ.TXT"), "alt RZZQ\r\n");
        EXPECT_NE(ReadFile(home() + "/QXZQ2.TXT"), "alt QXZQ2\r\n");
        EXPECT_EQ(transferLog(), kHeader + "RZZQ.TXT = OK\r\nQXZQ2.TXT = OK\r\n");
        EXPECT_EQ(modalLog(), "");
        dtRowsAsLoaded(result, lotterie::Lotterie::EuroMillions, home() + "/RZZQ.TXT");
        dtRowsAsLoaded(result, lotterie::Lotterie::Eurojackpot, home() + "/QXZQ2.TXT");
    }
}

TEST_F(TransferTest, AFailedFetchKeepsTheFileAndStopsTheDownload)
{
    struct Case {
        const char* what;
        std::string served;   // "" = not on the server
    } cases[] = {
        {"missing on the server", ""},
        {"not a draws file", "<html><body>Wartungsarbeiten</body></html>\r\n"},
        {"cut off", fixture("RZZQ.TXT").substr(0, 200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(tmp("www"));
        fs::create_directories(tmp("www/acceuro"));
        if (!c.served.empty())
            WriteFile(tmp("www/acceuro/RZZQ.TXT"), c.served);
        WriteFile(tmp("www/acceuro/QXZQ2.TXT"), fixture("QXZQ2.TXT"));
        testenv::LocalHttpServer http(tmp("www"));
        ASSERT_TRUE(http.running());
        ini("DownloadAdresse=" + http.url("/acceuro/") + "\r\n");
        WriteFile(home() + "/RZZQ.TXT", "bisher\r\n");
        WriteFile(home() + "/QXZQ2.TXT", "bisher QX\r\n");
        fs::remove(tmp("modal.log"));
        TestResponder::Push("msgbox OK");
        // an EuroMillions player: the missing file is the one in use
        gZQDatei = home() + "/RZZQ.TXT";

        laden();

        // RZZQ.TXT comes first and QXZQ2.TXT second. The first is the file in use, so its failure
        // ends the run: the second is left alone although the server has it in good form, and the
        // log has just one line.
        EXPECT_EQ(ReadFile(home() + "/RZZQ.TXT"), "bisher\r\n");
        EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), "bisher QX\r\n") << "the second file is not tried";
        EXPECT_FALSE(fs::exists(home() + "/Save/RZZQ.TXT"));
        EXPECT_EQ(transferLog(), kHeader + "RZZQ.TXT = Fehler!\r\n");
        EXPECT_NE(modalLog().find("Fehler beim Download"), std::string::npos);
        EXPECT_NE(modalLog().find("Die Datei <RZZQ.TXT> konnte nicht heruntergeladen werden"), std::string::npos);
        EXPECT_EQ(panels_[2].back(), "Beim Herunterladen ist ein Fehler aufgetreten");
    }
}

TEST_F(TransferTest, AFetchWithADrawTheViewWouldRefuseKeepsTheFile)
{
    // draw 3 of the served text with its first number changed
    auto withFirstNumber = [](const std::string& text, const std::string& number) {
        // Finds the third line by passing two line feeds, then the third field behind two
        // semicolons, and exchanges what stands there up to the next semicolon. In a line that
        // begins 3;date;a;b only a is replaced.
        size_t line = 0;
        for (int i = 0; i < 2; ++i)
            line = text.find('\n', line) + 1;
        const size_t first = text.find(';', text.find(';', line) + 1) + 1;
        return text.substr(0, first) + number + text.substr(text.find(';', first));
    };
    const std::string good = fixture("QXZQ2.TXT");
    const size_t line3 = good.find('\n', good.find('\n') + 1) + 1;
    // The start of the fourth field of the third line, reached after three semicolons; its two
    // digits are the draw's second number. Put into the first place, they make a draw with the
    // same number twice.
    const size_t second = good.find(';', good.find(';', good.find(';', line3) + 1) + 1) + 1;
    const std::string secondNumber = good.substr(second, 2);
    struct Case {
        const char* what;
        std::string served;
    } cases[] = {
        {"a number above 50", withFirstNumber(good, "99")},
        {"a number twice in the draw", withFirstNumber(good, secondNumber)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // If the shape check refused the text, the test would not reach the check of the draws'
        // values, which is the one meant here.
        ASSERT_TRUE(modHTTP_Download::IstZiehungsText(c.served)) << "it passes the shape check";
        fs::remove_all(tmp("www"));
        WriteFile(tmp("www/acceuro/RZZQ.TXT"), fixture("RZZQ.TXT"));
        WriteFile(tmp("www/acceuro/QXZQ2.TXT"), c.served);
        testenv::LocalHttpServer http(tmp("www"));
        ASSERT_TRUE(http.running());
        ini("DownloadAdresse=" + http.url("/acceuro/") + "\r\n");
        WriteFile(home() + "/QXZQ2.TXT", "bisher QX\r\n");
        fs::remove(tmp("modal.log"));
        TestResponder::Push("msgbox OK");

        laden();

        EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), "bisher QX\r\n");
        EXPECT_EQ(ReadFile(home() + "/RZZQ.TXT"), fixture("RZZQ.TXT")) << "the first file was sound";
        EXPECT_NE(transferLog().find("QXZQ2.TXT = Fehler!"), std::string::npos);
        EXPECT_NE(modalLog().find("Die Datei <QXZQ2.TXT> konnte nicht heruntergeladen werden"), std::string::npos);
        EXPECT_NE(modalLog().find("Ziehung 3, Feld"), std::string::npos) << modalLog();
    }
}

// An address that is set but empty is told apart from a server that cannot be reached: the box
// names the setting and the settings file, since waiting does not help. The first file's failure
// ends the run, so the log has one line and Save gets no copy.
TEST_F(TransferTest, NoAddressSaysSoAndTouchesNothing)
{
    ini("DownloadAdresse=\r\n");
    WriteFile(home() + "/RZZQ.TXT", "bisher\r\n");
    TestResponder::Push("msgbox OK");

    laden();

    EXPECT_EQ(ReadFile(home() + "/RZZQ.TXT"), "bisher\r\n");
    EXPECT_FALSE(fs::exists(home() + "/Save/RZZQ.TXT"));
    EXPECT_NE(modalLog().find("Es ist keine Download-Adresse eingestellt ([TRANSFER] DownloadAdresse in " + gHauptIni + ")."),
              std::string::npos) << modalLog();
    EXPECT_EQ(modalLog().find("späteren Zeitpunkt"), std::string::npos) << "a later try cannot help";
    EXPECT_EQ(transferLog(), kHeader + "RZZQ.TXT = Fehler!\r\n");
}

std::string dtFirstLines(const std::string& text, int n)
{
    // Gives the first n lines with their line ends. The text must have at least n line feeds: past
    // the last one the search finds nothing, the position wraps to 0 and the count starts again
    // from the top.
    size_t pos = 0;
    for (int i = 0; i < n; ++i)
        pos = text.find('\n', pos) + 1;
    return text.substr(0, pos);
}

// A server behind the local file, or one that changed an older draw: the
// user is asked (default No); No keeps text and record file, Yes keeps the
// old text in Save (a dated copy once Save holds its first one).
TEST_F(TransferTest, AFetchThatDropsOrChangesADrawAsksFirst)
{
    const std::string ej = fixture("QXZQ2.TXT");   // 6 draws
    const std::string draw3 = platform::SplitLines(ej).at(2);
    const std::string changed3 = vb::Replace(ej, draw3, vb::Replace(draw3, ";2;38.540", ";3;38.540"));
    ASSERT_NE(changed3, ej);
    const std::string lastCompleted = vb::Replace(ej, "86.200.035,24", "86.200.035,25");
    ASSERT_NE(lastCompleted, ej);
    // A question answered with No keeps the local file; a Yes, or a case without a question,
    // replaces it. A change to the last draw alone, here 86.200.035,24 to 86.200.035,25, is taken
    // without asking.
    struct Case {
        const char* what;
        std::string served;
        const char* question;   // nullptr: replaced without a question
        const char* answer;
        bool saveHadCopy;
    } cases[] = {
        {"one draw behind, No", dtFirstLines(ej, 5),
         "Die geladene Datei enthält 1 Ziehungen weniger als die vorhandene (5 statt 6): ersetzen?", "No", false},
        {"one draw behind, Yes", dtFirstLines(ej, 5),
         "Die geladene Datei enthält 1 Ziehungen weniger als die vorhandene (5 statt 6): ersetzen?", "Yes", false},
        {"half the draws, Yes with a first copy in Save", dtFirstLines(ej, 3),
         "Die geladene Datei enthält 3 Ziehungen weniger als die vorhandene (3 statt 6): ersetzen?", "Yes", true},
        {"an older draw changed, No", changed3, "Die geladene Datei ändert Ziehung 3 vom ", "No", false},
        {"the last draw completed", lastCompleted, nullptr, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(tmp("www"));
        fs::remove_all(home() + "/Save");
        fs::remove_all(home() + "/DAT");
        WriteFile(tmp("www/acceuro/RZZQ.TXT"), fixture("RZZQ.TXT"));
        WriteFile(tmp("www/acceuro/QXZQ2.TXT"), c.served);
        testenv::LocalHttpServer http(tmp("www"));
        ASSERT_TRUE(http.running());
        ini("DownloadAdresse=" + http.url("/acceuro/") + "\r\n");
        WriteFile(home() + "/RZZQ.TXT", fixture("RZZQ.TXT"));
        WriteFile(home() + "/QXZQ2.TXT", ej);
        // A text in place of real records, so that an untouched file is known at a glance by its
        // content and a rebuilt one by its count of records.
        WriteFile(home() + "/DAT/QX5_50_2_12.dat", "bisherige Saetze");
        if (c.saveHadCopy)
            WriteFile(home() + "/Save/QXZQ2.TXT", "erste Kopie\r\n");
        fs::remove(tmp("modal.log"));
        if (c.question)
            TestResponder::Push(std::string("msgbox ") + c.answer);
        gZQDatei.clear();   // both lotteries' record files follow here

        const auto result = laden();

        const std::string modals = modalLog();
        if (c.question) {
            EXPECT_NE(modals.find(c.question), std::string::npos) << modals;
        } else {
            EXPECT_EQ(modals, "");
        }
        const bool replaced = !c.question || std::string(c.answer) == "Yes";
        EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), replaced ? c.served : ej);
        EXPECT_EQ(std::find(result.ersetzt.begin(), result.ersetzt.end(), home() + "/QXZQ2.TXT") != result.ersetzt.end(),
                  replaced);
        // Keeping the local file after a No is a choice and not a failure, so the flag stays off
        // in each of the cases.
        EXPECT_FALSE(result.fehler);
        if (!replaced) {
            EXPECT_EQ(ReadFile(home() + "/DAT/QX5_50_2_12.dat"), "bisherige Saetze") << "the record file stays";
            EXPECT_FALSE(fs::exists(home() + "/Save/QXZQ2.TXT"));
            EXPECT_EQ(transferLog(), kHeader + "RZZQ.TXT = OK\r\nQXZQ2.TXT = beibehalten\r\n");
            EXPECT_EQ(panels_[2].back(), "Download beendet; gespeichert: RZZQ.TXT, beibehalten: QXZQ2.TXT.");
            continue;
        }
        // The record file must follow the new text at once: after Yes to the file with five draws
        // it holds five records, although the old text had six.
        EXPECT_EQ(RecordFile<ZiehungSatz>::CountOf(home() + "/DAT/QX5_50_2_12.dat"),
                  static_cast<int64_t>(platform::SplitLines(c.served).size()));
        // the old text is in Save: the first copy stays, a later one is dated
        std::vector<std::string> dated;
        // Collects the copies whose name begins with QXZQ2_, the form a later copy takes; rfind
        // from position 0 serves as a test for a beginning.
        for (const auto& e : fs::directory_iterator(home() + "/Save"))
            if (e.path().filename().string().rfind("QXZQ2_", 0) == 0)
                dated.push_back(e.path().string());
        if (c.saveHadCopy) {
            EXPECT_EQ(ReadFile(home() + "/Save/QXZQ2.TXT"), "erste Kopie\r\n");
            ASSERT_EQ(dated.size(), 1u);
            EXPECT_EQ(ReadFile(dated[0]), ej);
            EXPECT_EQ(fs::path(dated[0]).extension(), ".TXT");
        } else {
            EXPECT_EQ(ReadFile(home() + "/Save/QXZQ2.TXT"), ej);
            EXPECT_TRUE(dated.empty());
        }
    }
}

// The comparison looks at the draws, not at their notation: a local text in
// the Swiss notation the program writes under de_CH is the same history.
TEST(DrawsText, AFetchIsComparedDrawByDrawWhateverTheLocalNotation)
{
    const std::string ej = fixture("QXZQ2.TXT");
    // The converter writes in the desktop's marks, so they are switched for this one call and put
    // back at once. The comparisons below then run under the former marks with a local text in
    // Swiss ones.
    const std::string tausender = gTausenderTrenner, dezimal = gDezimalTrenner;
    gTausenderTrenner = "'";
    gDezimalTrenner = ".";
    std::string swiss;
    ASSERT_TRUE(modACCOUNT::KonvertiereText(ej, swiss));
    gTausenderTrenner = tausender;
    gDezimalTrenner = dezimal;
    ASSERT_NE(swiss, ej);
    const std::string draw2 = platform::SplitLines(ej).at(1);
    // The local text comes first, the fetched one second; a question is due when draws would be
    // lost or changed. Six local draws against five fetched give 1 fewer. In the last local draw
    // counts and quotas may change without a question, but a date of 18.06.2027 that comes back as
    // 13.11.2020 is asked about, with both versions named.
    struct Case {
        const char* what;
        std::string lokal, geholt;
        const char* asks;   // nullptr: no question
    } cases[] = {
        {"one draw more", dtFirstLines(ej, 5), ej, nullptr},
        {"Swiss notation, one draw more", dtFirstLines(swiss, 5), ej, nullptr},
        {"Swiss notation, the same draws", swiss, ej, nullptr},
        {"Swiss notation, one draw fewer", swiss, dtFirstLines(ej, 5), "1 Ziehungen weniger"},
        {"a count of draw 2 changed", ej, vb::Replace(ej, draw2, vb::Replace(draw2, ";875.565;", ";875.566;")),
         "ändert Ziehung 2 vom 16.10.2020"},
        {"numbers of draw 1 changed", ej, vb::Replace(ej, "01;11;17;23;29", "02;11;17;23;29"), "ändert Ziehung 1"},
        {"no final line end", ej, ej.substr(0, ej.size() - 2), nullptr},
        // the last local draw may be completed, not moved to another date or other numbers
        {"the last draw's counts completed", vb::Replace(ej, ";311.410;75,51;", ";0;0,00;"), ej, nullptr},
        {"the last draw's date put back", vb::Replace(ej, "6;13.11.2020;", "6;18.06.2027;"), ej,
         "ändert Datum oder Zahlen der letzten Ziehung 6 der vorhandenen:\r\nvorhanden: 18.06.2027"},
        {"the last draw's numbers", vb::Replace(ej, "6;13.11.2020;05;17;21", "6;13.11.2020;06;17;21"), ej,
         "geladen: 13.11.2020 05 17 21 37 38 / 01 04"},
        {"a local text that holds no draws", "alt\r\nnoch älter\r\n", ej, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A local text without a single draw has nothing to lose, so it is replaced without
        // asking, and a lacking final line end does not count as a difference.
        const auto frage = modHTTP_Download::Rueckschritt(c.lokal, c.geholt, 12);
        if (!c.asks) {
            // The dereference stands behind the stream operator, which runs only when the
            // expectation has failed and a question is therefore there.
            EXPECT_FALSE(frage.has_value()) << *frage;
            continue;
        }
        ASSERT_TRUE(frage.has_value());
        EXPECT_NE(frage->find(c.asks), std::string::npos) << *frage;
    }
}

// The draws a download adds go by the rule of draw dates: none after today,
// skipped draw days asked about, by the lottery's own calendar; a first
// download from its first draw on.
TEST(DrawsText, TheDrawsADownloadAddsGoByTheirDates)
{
    // Six draws a week apart; without the one at index 4, that of 06.11.2020, the fourth and the
    // fifth row lie two weeks apart.
    const auto zeilen = draws::ParseZQText(fixture("QXZQ2.TXT"), 12);   // Fridays from 09.10.2020 to 13.11.2020
    auto ohneFuenfte = zeilen;
    ohneFuenfte.erase(ohneFuenfte.begin() + 4);
    // EuroMillions drew on Fridays only before 10.05.2011
    const auto em2010 = draws::ParseZQText("1;05.03.2010;1;2;3;4;5;1;2\r\n2;09.03.2010;1;2;3;4;5;1;2\r\n", 13);
    struct Case {
        const char* what;
        // How many draws the local text has already; what lies behind them is judged. With 4, the
        // first new row is the fifth, and its date is compared with the fourth's. With 0 the check
        // starts at the first draw.
        size_t lokal;
        const std::vector<draws::Zeile>& geholt;
        const char* heute;
        // A date after today is an error, whereas a skipped or impossible draw day is only a
        // question. The rows count by position: in the shortened list the draw numbered 6 is
        // called draw 5.
        const char* fehler;   // nullptr: none
        const char* frage;
        lotterie::Lotterie l = lotterie::Lotterie::Eurojackpot;
    } cases[] = {
        {"the next Friday", 5, zeilen, "01.07.2022", nullptr, nullptr},
        {"a Friday skipped", 4, ohneFuenfte, "01.07.2022", nullptr,
         "Ziehung 5 vom 13.11.2020: Zwischen der Ziehung 4 vom 30.10.2020 und dem 13.11.2020 fehlt die Ziehung vom 06.11.2020."},
        {"a draw after today", 5, zeilen, "12.11.2020", "Ziehung 6: Der 13.11.2020 liegt nach dem heutigen Tag (12.11.2020)",
         nullptr},
        {"a first download of every Friday", 0, zeilen, "01.07.2022", nullptr, nullptr},
        {"a first download with a Friday skipped", 0, ohneFuenfte, "01.07.2022", nullptr,
         "Ziehung 5 vom 13.11.2020: Zwischen der Ziehung 4 vom 30.10.2020 und dem 13.11.2020 fehlt die Ziehung vom 06.11.2020."},
        {"a first download ending after today", 0, zeilen, "12.11.2020",
         "Ziehung 6: Der 13.11.2020 liegt nach dem heutigen Tag (12.11.2020)", nullptr},
        {"a first download with a EuroMillions Tuesday of 2010", 0, em2010, "01.07.2022", nullptr,
         "Ziehung 2 vom 09.03.2010: Der 09.03.2010 ist ein Dienstag; an diesem Tag gibt es keine Ziehung von EuroMillions.",
         lotterie::Lotterie::EuroMillions},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Today is passed in, so the result does not hang on the day the test runs: on 12.11.2020
        // the draw of 13.11.2020 lies one day ahead.
        const auto p = modHTTP_Download::NeueZiehungenPruefen(c.lokal, c.geholt, c.l, *modZiehungsDaten::LeseDatum(c.heute));
        EXPECT_EQ(p.fehler.has_value(), c.fehler != nullptr);
        if (c.fehler && p.fehler) {
            EXPECT_NE(p.fehler->find(c.fehler), std::string::npos) << *p.fehler;
        }
        EXPECT_EQ(p.frage.has_value(), c.frage != nullptr);
        if (c.frage && p.frage) {
            EXPECT_NE(p.frage->find(c.frage), std::string::npos) << *p.frage;
        }
    }
}

// A download while Eurojackpot is in use rebuilds the EuroMillions record
// files as well: a switch of slip type shows the new draws at once.
TEST_F(TransferTest, TheLotteryNotInUseHasItsRecordFilesRebuilt)
{
    auto http = serveFixtures();
    WriteFile(home() + "/RZZQ.TXT", dtFirstLines(fixture("RZZQ.TXT"), 3));
    WriteFile(home() + "/QXZQ2.TXT", dtFirstLines(fixture("QXZQ2.TXT"), 5));
    // The record file of the lottery in use gets a mark instead of records: the download reports
    // the new text, but rebuilding this file is left to the window that has it open.
    WriteFile(home() + "/DAT/QX5_50_2_12.dat", "die des Fensters");
    gZQDatei = home() + "/QXZQ2.TXT";

    const auto result = laden();

    EXPECT_EQ(result.ersetzt, (std::vector<std::string>{home() + "/RZZQ.TXT", home() + "/QXZQ2.TXT"}));
    EXPECT_EQ(RecordFile<ZiehungSatz>::CountOf(home() + "/DAT/RZ5_50_2_12.dat"), 4);
    EXPECT_EQ(RecordFile<ZiehungSatz>::CountOf(home() + "/DAT/RZ5_50_2_12S.dat"), 4);
    EXPECT_EQ(ReadFile(home() + "/DAT/QX5_50_2_12.dat"), "die des Fensters") << "the file in use is the window's";
    gZQDatei.clear();
}

// A fetched text refused for its form or content names line, field and why.
TEST(DrawsText, ARefusedTextNamesLineFieldAndReason)
{
    const std::string ej = fixture("QXZQ2.TXT");
    const auto lines = platform::SplitLines(ej);
    std::string swapped = lines[0] + "\r\n" + lines[2] + "\r\n" + lines[1] + "\r\n";
    std::string huge;
    // One line more than the bound of 10,000. The lines repeat one draw, which would also break
    // the order of dates, so the expected message shows that the count is checked first.
    for (int i = 0; i < modHTTP_Download::kMaxZiehungen + 1; ++i)
        huge += lines[0] + "\r\n";
    const std::string rz = fixture("RZZQ.TXT");
    const std::string rzStern = platform::SplitLines(rz)[0];
    // The ninth field, index 8, is the second of the two second numbers. The cases call it 2.
    // Eurozahl or 2. Stern, according to the lottery handed to the check.
    const std::string rzFeld9(vb::Split(rzStern, ';')[8]);
    const std::string ejFeld9(vb::Split(lines[0], ';')[8]);
    // Fields count from 1 in the messages: the quota of class 4 is field 17, as it stands at index
    // 9 + 2 * 3 + 1 = 16 of the row.
    struct Case {
        const char* what;
        std::string text;
        const char* says;
        lotterie::Lotterie l = lotterie::Lotterie::Eurojackpot;
    } cases[] = {
        // the second numbers in the words of the lottery whose file it is
        {"a letter in a Euro number", vb::Replace(ej, lines[0], vb::Replace(lines[0], ";" + ejFeld9 + ";", ";x;")),
         "Zeile 1: Feld 9 (2. Eurozahl, \"x\")"},
        {"a letter in a star", vb::Replace(rz, rzStern, vb::Replace(rzStern, ";" + rzFeld9 + ";", ";x;")),
         "Zeile 1: Feld 9 (2. Stern, \"x\")", lotterie::Lotterie::EuroMillions},
        {"a letter in a quota", vb::Replace(ej, "209,98", "2O9,98"), "Zeile 1: Feld 17 (Quote, \"2O9,98\") ist kein Betrag."},
        {"30 February", vb::Replace(ej, "16.10.2020", "30.02.2021"), "Zeile 2: Feld 2 (Datum, \"30.02.2021\") ist kein Datum."},
        {"a letter in a number", vb::Replace(ej, ";35;", ";3x;"), "Zeile 2: Feld 5 (3. Gewinnzahl, \"3x\")"},
        {"a short line", ej + "7;01.01.2030;1;2\r\n", "Zeile 7: 4 Felder statt 33 bis 35"},
        {"an error page", "<html><body>404</body></html>\r\n", "Zeile 1: 1 Felder statt 33 bis 35"},
        {"cut inside its last line", ej.substr(0, ej.size() - 20), "Zeile 6: "},
        {"draws out of date order", swapped, "Zeile 3: das Datum 16.10.2020 folgt nicht auf das der Ziehung davor (23.10.2020)"},
        {"more draws than ever were", huge, "Sie hat 10.001 Zeilen, mehr Ziehungen (10.000) als es je gab."},
        {"empty", "", "Die Datei ist leer."},
    };
    const std::string tausender = gTausenderTrenner;
    gTausenderTrenner = ".";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto why = modHTTP_Download::ZiehungsTextFehler(c.text, c.l);
        ASSERT_TRUE(why.has_value());
        EXPECT_NE(why->find(c.says), std::string::npos) << *why;
    }
    EXPECT_FALSE(modHTTP_Download::ZiehungsTextFehler(ej, lotterie::Lotterie::Eurojackpot).has_value());
    // the counts shown follow the locale's grouping
    gTausenderTrenner = "'";
    EXPECT_NE(modHTTP_Download::ZiehungsTextFehler(huge, lotterie::Lotterie::Eurojackpot).value_or("").find("Sie hat 10'001 Zeilen"), std::string::npos);
    gTausenderTrenner = tausender;
}

// The stop ends a stalled transfer at its next progress step; every file
// stays as it was and no box asks the user to try later.
TEST_F(TransferTest, AStopEndsAStalledDownloadAndKeepsEveryFile)
{
    // A server that sends some bytes and then falls silent; it leaves the file named here once it
    // has sent them, which tells the callback when the stop can be clicked.
    testenv::StallingHttpServer http(tmp("sent"));
    ASSERT_TRUE(http.running());
    ini("DownloadAdresse=" + http.url("/acceuro/") + "\r\n");
    WriteFile(home() + "/RZZQ.TXT", fixture("RZZQ.TXT"));
    WriteFile(home() + "/QXZQ2.TXT", fixture("QXZQ2.TXT"));
    int64_t seen = 0;
    bool stopped = false;
    // The callback is the user's stop button: it gets the bytes received so far and ends the
    // transfer by returning false. The flag stays set once it is, so later steps cannot take the
    // stop back. Waiting for 100 bytes makes sure that the stop hits a running transfer.
    const auto result = laden([&](int64_t got, int64_t) {
        seen = std::max(seen, got);
        // the user clicks once the server has sent its bytes
        stopped = stopped || (fs::exists(tmp("sent")) && got >= 100);
        return !stopped;
    });
    http.Stop();
    EXPECT_TRUE(result.abgebrochen);
    EXPECT_TRUE(result.ersetzt.empty());
    EXPECT_EQ(seen, 100) << "the progress saw the bytes as they came";
    EXPECT_EQ(ReadFile(home() + "/RZZQ.TXT"), fixture("RZZQ.TXT"));
    EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), fixture("QXZQ2.TXT"));
    // Not even the Save folder appears, so no old file was moved before its new one was there in
    // full.
    EXPECT_FALSE(fs::exists(home() + "/Save"));
    EXPECT_EQ(modalLog(), "") << "a stop is no failure";
    EXPECT_EQ(panels_[2].back(), "Download abgebrochen; die bisherigen Dateien bleiben erhalten.");
    EXPECT_EQ(transferLog(), kHeader + "RZZQ.TXT = Fehler!\r\n");
}

// The second file stops, stalls or is missing after the first was taken:
// the user learns which file was taken (with its draws and its old text in
// Save) and which stays. A player of the other lottery is not troubled by a
// missing file of the lottery he does not play: the log says so once.
TEST_F(TransferTest, AfterTheFirstFileTheUserLearnsWhichFileWasTaken)
{
    const std::string rz = testenv::EuroMillionsDrawsText(platform::SplitLines(fixture("RZZQ.TXT")).at(0), 121);
    ASSERT_TRUE(modHTTP_Download::IstZiehungsText(rz));
    const std::string taken =
        "RZZQ.TXT wurde übernommen (121 Ziehungen; die bisherige Datei liegt in Save/RZZQ.TXT).";
    // The ways the second file can go wrong after the first was taken. Whether a missing file
    // counts as a failure depends on the lottery played: for the player of Eurojackpot it is one,
    // for the player of EuroMillions it is a note in the log and no box.
    struct Case {
        const char* what;
        bool served;            // QXZQ2.TXT on the server (stalling)
        bool stop;              // the user stops at the stalled file's first bytes
        const char* stall;      // TIRVO_TEST_STALL_SECONDS, nullptr none
        const char* lotterie;   // the file in use
        const char* box;        // in the box, "" no box
        const char* panel;      // panel 2 at the end
        const char* log;        // QXZQ2.TXT's line in TRANSFER.LOG
    } cases[] = {
        {"stopped", true, true, nullptr, "QXZQ2.TXT", "Der Download wurde abgebrochen.",
         "Download abgebrochen; übernommen: RZZQ.TXT, unverändert: QXZQ2.TXT.", "QXZQ2.TXT = Fehler!"},
        {"stalled", true, false, "1", "QXZQ2.TXT", "Der Server hat 1 Sekunden lang nichts gesendet",
         "Beim Herunterladen ist ein Fehler aufgetreten; übernommen: RZZQ.TXT.", "QXZQ2.TXT = Fehler!"},
        {"missing, Eurojackpot played", false, false, nullptr, "QXZQ2.TXT",
         "Der Server antwortete mit dem Status 404.",
         "Beim Herunterladen ist ein Fehler aufgetreten; übernommen: RZZQ.TXT.", "QXZQ2.TXT = Fehler!"},
        {"missing, EuroMillions played", false, false, nullptr, "RZZQ.TXT", "",
         "Download beendet; gespeichert: RZZQ.TXT, beibehalten: QXZQ2.TXT.",
         "QXZQ2.TXT = nicht auf dem Server (für Eurojackpot, das Sie nicht spielen: beibehalten)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(tmp("www"));
        fs::remove_all(home() + "/Save");
        fs::remove(tmp("sent"));
        fs::remove(tmp("modal.log"));
        panels_.clear();
        WriteFile(tmp("www/acceuro/RZZQ.TXT"), rz);
        // The file named here is the one that stalls after its first bytes. With a name that is
        // never asked for, QXZQ2.TXT is simply not there and the server answers 404.
        testenv::PartlyStallingHttpServer http(tmp("www"), c.served ? "QXZQ2.TXT" : "none", tmp("sent"));
        ASSERT_TRUE(http.running());
        ini("DownloadAdresse=" + http.url("/acceuro/") + "\r\n");
        // Three of the 121 draws: the fetched text only adds to them, so no question interrupts
        // the download, and the copy in Save can be told from the new file.
        const std::string oldRz = dtFirstLines(rz, 3);
        WriteFile(home() + "/RZZQ.TXT", oldRz);
        WriteFile(home() + "/QXZQ2.TXT", fixture("QXZQ2.TXT"));
        gZQDatei = home() + "/" + c.lotterie;
        if (c.stall)
            ::setenv("TIRVO_TEST_STALL_SECONDS", c.stall, 1);
        if (*c.box)
            TestResponder::Push("msgbox OK");
        bool stopped = false;
        const auto result = laden([&](int64_t got, int64_t) {
            stopped = stopped || (c.stop && fs::exists(tmp("sent")) && got >= 100);
            return !stopped;
        });
        ::unsetenv("TIRVO_TEST_STALL_SECONDS");
        http.Stop();

        EXPECT_EQ(ReadFile(home() + "/RZZQ.TXT"), rz);
        EXPECT_EQ(ReadFile(home() + "/Save/RZZQ.TXT"), oldRz);
        EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), fixture("QXZQ2.TXT"));
        EXPECT_FALSE(fs::exists(home() + "/Save/QXZQ2.TXT"));
        EXPECT_EQ(result.ersetzt, std::vector<std::string>{home() + "/RZZQ.TXT"});
        EXPECT_EQ(result.abgebrochen, c.stop);
        // A stop is reported by its own flag and not as a failure; a missing file of the other
        // lottery is neither. That leaves the stalled and the missing file of the lottery in use.
        EXPECT_EQ(result.fehler, !c.stop && std::string(c.lotterie) == "QXZQ2.TXT");
        const std::string modals = modalLog();
        if (*c.box) {
            EXPECT_NE(modals.find(c.box), std::string::npos) << modals;
            EXPECT_NE(modals.find(taken), std::string::npos) << modals;
            EXPECT_EQ(modals.find("Operation"), std::string::npos) << "no library text outside brackets: " << modals;
        } else {
            EXPECT_EQ(modals, "");
        }
        if (c.stop) {
            EXPECT_NE(modals.find("QXZQ2.TXT bleibt unverändert."), std::string::npos) << modals;
        }
        EXPECT_EQ(panels_[2].back(), c.panel);
        EXPECT_EQ(transferLog(), kHeader + "RZZQ.TXT = OK\r\n" + c.log + "\r\n");
    }
}

// The download takes every text the draws view loads (a UTF-8 byte-order
// mark, no line end after the last draw) and keeps it as the view reads it.
TEST_F(TransferTest, TheDownloadTakesWhatTheDrawsViewLoads)
{
    const std::string ej = fixture("QXZQ2.TXT");
    struct Case {
        const char* what;
        std::string served;
    } cases[] = {
        {"a byte-order mark", "\xEF\xBB\xBF" + ej},
        {"no line end after the last draw", ej.substr(0, ej.size() - 2)},
        {"both", "\xEF\xBB\xBF" + ej.substr(0, ej.size() - 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(tmp("www"));
        WriteFile(tmp("www/acceuro/RZZQ.TXT"), fixture("RZZQ.TXT"));
        WriteFile(tmp("www/acceuro/QXZQ2.TXT"), c.served);
        testenv::LocalHttpServer http(tmp("www"));
        ASSERT_TRUE(http.running());
        ini("DownloadAdresse=" + http.url("/acceuro/") + "\r\n");
        // The local text is one draw short, so the fetch adds the sixth and is taken without a
        // question.
        WriteFile(home() + "/QXZQ2.TXT", dtFirstLines(ej, 5));
        WriteFile(home() + "/RZZQ.TXT", fixture("RZZQ.TXT"));
        fs::remove(tmp("modal.log"));
        gZQDatei = home() + "/QXZQ2.TXT";

        const auto result = laden();

        EXPECT_FALSE(result.fehler);
        EXPECT_EQ(modalLog(), "");
        const std::string stored = ReadFile(home() + "/QXZQ2.TXT");
        // The stored file is compared with the served bytes as decoded text, not with the raw
        // bytes, since a byte-order mark or a missing line end belongs to the way a file is read.
        EXPECT_EQ(stored, platform::TextOfBytes(c.served)) << "kept as the view reads it";
        draws::DrawHistory view;
        EXPECT_EQ(view.Load(lotterie::Lotterie::Eurojackpot, home() + "/QXZQ2.TXT", home() + "/DAT/QX5_50_2_12.dat"), draws::DrawHistory::Laden::Geladen);
        EXPECT_EQ(view.Rows(), 6);
        dtRowsAsLoaded(result, lotterie::Lotterie::Eurojackpot, home() + "/QXZQ2.TXT");
        EXPECT_EQ(transferLog(), kHeader + "RZZQ.TXT = OK\r\nQXZQ2.TXT = OK\r\n");
    }
}

// Each failure names its cause: a server whose bytes come, but too slowly
// to end within the bound (twice the stall bound: 4 s for 2), is too slow,
// not out of reach; an https download sent on to plain http takes nothing.
TEST_F(TransferTest, AFailureNamesItsCause)
{
    WriteFile(home() + "/RZZQ.TXT", "bisher\r\n");
    gZQDatei = home() + "/RZZQ.TXT";
    struct Case {
        const char* what;
        // Filled in further down for the servers that get their port only when they start; the one
        // address given here points to a port where nothing listens.
        std::string address;
        const char* says;
    } cases[] = {
        {"no server listening", "http://127.0.0.1:9/acceuro/", "Es konnte keine Verbindung zum Server hergestellt werden"},
        {"server answers 404", "", "Der Server antwortete mit dem Status 404."},
        {"an error page", "", "Zeile 1: 1 Felder statt 33 bis 35"},
        {"a certificate nobody trusts", "", "Das Zertifikat des Servers wird nicht als vertrauenswürdig anerkannt"},
        {"a byte a tenth of a second", "",
         "Der Server hat zu langsam gesendet: die Datei kam nicht in 4 Sekunden an; der Download wurde beendet."},
        {"https sent on to http", "",
         "Der Server hat den verschlüsselten Download (https) auf eine unverschlüsselte Adresse umgeleitet"},
    };
    fs::create_directories(tmp("www/acceuro"));
    WriteFile(tmp("www/page/RZZQ.TXT"), "<html><body>Wartung</body></html>\r\n");
    WriteFile(tmp("www/tls/RZZQ.TXT"), fixture("RZZQ.TXT"));
    testenv::LocalHttpServer http(tmp("www"));
    ASSERT_TRUE(http.running());
    testenv::LocalHttpServer https(tmp("www"), true);
    ASSERT_TRUE(https.running());
    // never still for the stall bound
    testenv::StallingHttpServer slow(tmp("sent"), "0.1");
    ASSERT_TRUE(slow.running());
    // Sends an encrypted request on to the plain server, where the same file lies in good form.
    // What has to be refused is the step from https to http and not the file.
    testenv::LocalHttpServer weiter(tmp("www"), true, http.url("/tls/"));
    ASSERT_TRUE(weiter.running());
    // The indexes follow the order of the cases above; a case put in between has to move them
    // along.
    cases[1].address = http.url("/acceuro/");
    cases[2].address = http.url("/page/");
    cases[3].address = https.url("/tls/");
    cases[4].address = slow.url("/acceuro/");
    cases[5].address = weiter.url("/acceuro/");
    ::setenv("TIRVO_TEST_STALL_SECONDS", "2", 1);
    ::setenv("TIRVO_TEST_FTP_CA", weiter.CertFile().c_str(), 1);
    // The variable names the certificate of the redirecting server alone, so that server gets past
    // the check while the other encrypted one is refused as unknown. The bound of 2 seconds
    // without a byte is never reached by the server sending every tenth of a second; the total
    // bound of 4 seconds ends it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ini("DownloadAdresse=" + c.address + "\r\n");
        fs::remove(tmp("modal.log"));
        TestResponder::Push("msgbox OK");
        const auto result = laden();
        EXPECT_TRUE(result.fehler);
        EXPECT_NE(modalLog().find(c.says), std::string::npos) << modalLog();
        EXPECT_EQ(modalLog().find("späteren Zeitpunkt"), std::string::npos) << modalLog();
        EXPECT_EQ(ReadFile(home() + "/RZZQ.TXT"), "bisher\r\n");
    }
    ::unsetenv("TIRVO_TEST_STALL_SECONDS");
    // what the redirect pointed to is there: only the way to it was refused
    EXPECT_EQ(platform::net::HttpGet(http.url("/tls/RZZQ.TXT")).body, fixture("RZZQ.TXT"));
}

// The program folder on a disk with no room: the fetched file cannot be
// stored, and the old draws file is still there, as it was.
TEST_F(TransferTest, FullDiskKeepsTheOldDrawsFileAndNamesTheDiskError)
{
    WriteFile(tmp("www/acceuro/RZZQ.TXT"), fixture("RZZQ.TXT"));
    WriteFile(tmp("www/acceuro/QXZQ2.TXT"), fixture("QXZQ2.TXT"));
    testenv::LocalHttpServer http(tmp("www"));
    ASSERT_TRUE(http.running());
    // Puts a file system of 256 KB in the place of the program folder. Settings and draws files
    // are written only afterwards, since the mount hides what the folder held before. Where no
    // such mount is possible the test is skipped rather than failed.
    testenv::SmallDisk disk(home(), 256 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs for a full disk: " << disk.Why();
    ini("DownloadAdresse=" + http.url("/acceuro/") + "\r\n");
    fs::create_directories(home() + "/Save");
    // an old file far larger than the new one: room for the new file need
    // not be room for the Save copy
    const std::string alt = "bisher RZ\r\n" + std::string(64 * 1024, 'x') + "\r\n";
    WriteFile(home() + "/RZZQ.TXT", alt);
    WriteFile(home() + "/QXZQ2.TXT", "bisher QX\r\n");
    // an EuroMillions player: the download ends at the file in use
    gZQDatei = home() + "/RZZQ.TXT";
    // Ties the sizes together: the new file stays below 8,000 bytes and the old one has over
    // 65,536, so 16 KB free are enough for the first and too little for a copy of the second.
    ASSERT_LT(fixture("RZZQ.TXT").size(), 8000u);
    struct Case {
        const char* what;
        bool saveCopy;   // Save holds its copy already
        // With 0 bytes free the new file already fails to be stored; with 16,384 it fits and the
        // copy for Save is what fails.
        size_t room;     // bytes left free
    } cases[] = {{"the new file does not fit", true, 0}, {"the Save copy does not fit", false, 16 * 1024}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(home() + "/Save/RZZQ.TXT");
        if (c.saveCopy)
            WriteFile(home() + "/Save/RZZQ.TXT", "erste\r\n");
        fs::remove(tmp("modal.log"));
        disk.Fill(c.room);
        TestResponder::Push("msgbox OK");

        laden();
        disk.Free();

        EXPECT_EQ(ReadFile(home() + "/RZZQ.TXT"), alt);
        EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), "bisher QX\r\n");
        EXPECT_EQ(fs::exists(home() + "/Save/RZZQ.TXT"), c.saveCopy);
        if (c.saveCopy) {
            EXPECT_EQ(ReadFile(home() + "/Save/RZZQ.TXT"), "erste\r\n");
        }
        EXPECT_NE(modalLog().find("Die Datei <RZZQ.TXT> konnte nicht heruntergeladen werden"), std::string::npos);
        EXPECT_NE(modalLog().find("No space left on device"), std::string::npos) << modalLog();
        // The box names the place that failed: the copy in Save appears in it only when Save was
        // to get one.
        EXPECT_EQ(modalLog().find("Save/RZZQ.TXT") != std::string::npos, !c.saveCopy) << modalLog();
        EXPECT_EQ(modalLog().find("späteren Zeitpunkt"), std::string::npos);
        std::vector<std::string> left;
        // Looks through the whole program folder for names with a tilde, the mark of work files; a
        // half-written one left behind would take up room on a disk that is already full.
        for (const auto& e : fs::recursive_directory_iterator(home()))
            if (e.path().filename().string().find("~") != std::string::npos)
                left.push_back(e.path().string());
        // The first entry is taken only when the list is not empty, since the text behind the
        // stream operator is evaluated on failure alone.
        EXPECT_TRUE(left.empty()) << "no work file stays behind: " << left.front();
    }
}

// ---------------------------------------------------------------- upload

TEST_F(TransferTest, UploadSendsWhatIsThereAndLogsEachPut)
{
    const std::string user = "abc1234", password = "Ge4heim9";
    // An empty log is expected after a refused login, where not a single file was attempted. The 1
    // behind a file name stands for a file that was stored; a file missing on this side is passed
    // over without a line. The case of the missing folder leaves its log field empty too, but is
    // checked by its own words below.
    struct Case {
        const char* what;
        bool rzzq;            // RZZQ.TXT present
        std::string folder;   // FtpOrdner, "" = the default
        std::string answer;   // the password given
        std::string log;
    } cases[] = {
        {"both files", true, "", password,
         "FTP-UPLOAD DATEI: QXZQ2.TXT = 1\r\nFTP-UPLOAD DATEI: RZZQ.TXT = 1\r\n"},
        {"RZZQ.TXT missing", false, "", password, "FTP-UPLOAD DATEI: QXZQ2.TXT = 1\r\n"},
        {"no such folder", true, "/fehlt/", password, ""},
        {"login refused", true, "", "falsch", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(tmp("ftp"));
        fs::create_directories(tmp("ftp/html/acceuro"));
        testenv::LocalFtpServer ftp(tmp("ftp"), user, password, true);
        ASSERT_TRUE(ftp.running());
        ::setenv("TIRVO_TEST_FTP_CA", ftp.CertFile().c_str(), 1);
        ini("FtpServer=" + ftp.host() + "\r\nFtpBenutzer=" + user + "\r\n" +
            (c.folder.empty() ? "" : "FtpOrdner=" + c.folder + "\r\n"));
        WriteFile(home() + "/QXZQ2.TXT", fixture("QXZQ2.TXT"));
        fs::remove(home() + "/RZZQ.TXT");
        if (c.rzzq)
            WriteFile(home() + "/RZZQ.TXT", fixture("RZZQ.TXT"));
        fs::remove(tmp("modal.log"));
        panels_.clear();
        // The queue is worked off in the order of the boxes: first the password prompt, then, in
        // the cases that fail, the message.
        TestResponder::Push("input " + c.answer);
        const bool refused = c.answer != password;
        // a missing folder refuses the files, and the box says so
        if (refused || c.folder == "/fehlt/")
            TestResponder::Push("msgbox OK");

        hochladen();

        std::string log = transferLog();
        if (c.folder == "/fehlt/") {
            EXPECT_NE(log.find("Verzeichnis nicht gefunden! /fehlt/\r\n"), std::string::npos) << log;
            EXPECT_NE(modalLog().find("QXZQ2.TXT: Der Ordner /fehlt/ fehlt auf dem Server"), std::string::npos)
                << modalLog();
        }
        else
            EXPECT_EQ(log, c.log);
        // Panel 4 goes from the connection to the transfer and the log-off. The password is looked
        // for in each text, in the transfer log and in the log of boxes, as those are places where
        // an answer to the prompt could turn up.
        const auto& status = panels_[4];
        ASSERT_FALSE(status.empty());
        EXPECT_EQ(status.front(), "Verbinde...");
        for (const auto& s : status)
            EXPECT_EQ(s.find(password), std::string::npos) << "the password is never shown";
        EXPECT_EQ(log.find(password), std::string::npos);
        EXPECT_EQ(modalLog().find(password), std::string::npos);
        if (refused) {
            EXPECT_EQ(status.back(), "Fehler beim Verbindungsaufbau");
            EXPECT_NE(modalLog().find("Internet-Verbindungsfehler"), std::string::npos);
            EXPECT_FALSE(fs::exists(tmp("ftp/html/acceuro/QXZQ2.TXT")));
            continue;
        }
        if (c.folder.empty()) {
            EXPECT_EQ(ReadFile(tmp("ftp/html/acceuro/QXZQ2.TXT")), fixture("QXZQ2.TXT"));
            EXPECT_EQ(fs::exists(tmp("ftp/html/acceuro/RZZQ.TXT")), c.rzzq);
            EXPECT_EQ(status.back(), "Ok") << "after the log-off";
            EXPECT_NE(std::find(status.begin(), status.end(), "Übertrage Datei..."), status.end());
        }
    }
}

// What is no file at the log's name stays, also behind a link: the upload
// goes on without its log, and its box names what lies there.
TEST_F(TransferTest, AnUploadKeepsWhatIsNoFileAtTheLogsName)
{
    const std::string user = "abc1234", password = "Ge4heim9";
    const std::string log = home() + "/TRANSFER.LOG";
    const std::string away = tmp("elsewhere");
    // Each case puts something else at the log's name and names the words the box must use for it.
    // What lies there is judged behind a link, while the link itself has to survive: a link to a
    // folder is called a folder and is still a link afterwards.
    const struct {
        const char* what;
        std::function<void()> make;
        const char* words;
    } cases[] = {
        {"a folder", [&] { fs::create_directories(log); }, "ein Ordner"},
        {"a link to a folder",
         [&] {
             fs::create_directories(away + "/ordner");
             fs::create_symlink(away + "/ordner", log);
         },
         "ein Ordner"},
        {"a link to a pipe",
         [&] {
             fs::create_directories(away);
             // The pipe has no reader, so opening it for writing would block; the upload reaching
             // its end shows that it was not opened that way.
             ASSERT_EQ(::mkfifo((away + "/pipe").c_str(), 0644), 0);
             // A relative target is resolved from the folder of the link, here from the program
             // folder one step up and into the neighbour.
             fs::create_symlink("../elsewhere/pipe", log);
         },
         "eine Pipe"},
        // a folder others may write to: another user's link there is not
        // followed to the user's own file
        {"another user's link in a shared folder",
         [&] {
             fs::create_directories(away);
             testenv::WriteFile(away + "/eigen.txt", "privat");
             fs::permissions(away + "/eigen.txt", fs::perms::owner_read | fs::perms::owner_write);
             // Open for writing to everybody with the sticky bit set, like the system's folder for
             // temporary files. In such a folder the owner of a link counts.
             fs::permissions(home(), fs::perms::all | fs::perms::sticky_bit);
             fs::create_symlink(away + "/eigen.txt", log);
             // Changes the owner of the link itself and not of its target, so the file behind it
             // still belongs to the user. This needs the rights of root.
             ASSERT_EQ(::lchown(log.c_str(), 65534, 65534), 0);
         },
         "eine Verknüpfung eines anderen Benutzers"},
    };
    // Kept before the cases and set again at the start of each, since one case opens the folder to
    // everybody.
    const fs::perms homeMode = fs::status(home()).permissions();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::permissions(home(), homeMode);
        fs::remove_all(tmp("ftp"));
        fs::remove_all(away);
        fs::remove_all(log);
        fs::remove(tmp("modal.log"));
        fs::create_directories(tmp("ftp/html/acceuro"));
        c.make();
        // Looks at the entry itself without following a link, so a link replaced by a plain file
        // would be noticed.
        const auto before = fs::symlink_status(log).type();
        testenv::LocalFtpServer ftp(tmp("ftp"), user, password, true);
        ASSERT_TRUE(ftp.running());
        uploadTo(ftp, user);
        TestResponder::Push("input " + password);
        TestResponder::Push("msgbox OK");

        hochladen();

        EXPECT_EQ(fs::symlink_status(log).type(), before);
        if (fs::exists(away + "/eigen.txt")) {
            EXPECT_EQ(ReadFile(away + "/eigen.txt"), "privat");
        }
        // This does follow links, so the folder behind one is checked as well: nothing may have
        // been written into it.
        if (fs::is_directory(log)) {
            EXPECT_TRUE(fs::is_empty(log));
        }
        EXPECT_EQ(ReadFile(tmp("ftp/html/acceuro/QXZQ2.TXT")), fixture("QXZQ2.TXT"));
        EXPECT_EQ(ReadFile(tmp("ftp/html/acceuro/RZZQ.TXT")), fixture("RZZQ.TXT"));
        // The log of boxes keeps title and text apart by a tab and writes line breaks as a
        // backslash and an n, hence the doubled backslash.
        EXPECT_NE(modalLog().find("Transfer-Protokoll\tDas Transfer-Protokoll wird nicht geschrieben:\\n" + log +
                                  "\\nDas ist keine gewöhnliche Datei, sondern " + c.words),
                  std::string::npos)
            << modalLog();
        // Both queued answers were used, the password and the message, so the box about the log
        // really came.
        EXPECT_EQ(TestResponder::Pending(), 0u);
    }
    fs::permissions(home(), homeMode);
    fs::remove_all(log);
}

// A file the server refuses is reported with its answer; no later "Ok"
// hides it. A server folder that is missing refuses the file as well.
TEST_F(TransferTest, ARefusedUploadSaysSoWithTheServersAnswer)
{
    const std::string user = "abc1234", password = "Ge4heim9";
    struct Case {
        const char* what;
        // The path is made as a chain of folders. In the first case the last of them bears the
        // name of the file to be stored; in the second html has no acceuro below it, so the target
        // folder is missing.
        const char* made;    // made under the server's root
        // Holds only the beginning of the server's answer: 55 are the first two digits of an FTP
        // reply that refuses for good, and the third digit is left out of the check.
        const char* says;    // in the box
    } cases[] = {
        // a folder in the place of the file: the server cannot store it
        {"the file cannot be stored", "html/acceuro/QXZQ2.TXT", "QXZQ2.TXT: 55"},
        {"the folder is missing", "html", "QXZQ2.TXT: Der Ordner /html/acceuro/ fehlt auf dem Server (55"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(tmp("ftp"));
        fs::create_directories(tmp("ftp/") + c.made);
        testenv::LocalFtpServer ftp(tmp("ftp"), user, password, true);
        ASSERT_TRUE(ftp.running());
        uploadTo(ftp, user);
        fs::remove(tmp("modal.log"));
        panels_.clear();
        TestResponder::Push("input " + password);
        TestResponder::Push("msgbox OK");

        hochladen();

        EXPECT_NE(transferLog().find("FTP-UPLOAD DATEI: QXZQ2.TXT = 0\r\n"), std::string::npos) << transferLog();
        EXPECT_EQ(transferLog().find("RZZQ.TXT"), std::string::npos) << transferLog();
        const std::string modals = modalLog();
        EXPECT_NE(modals.find("Übertragungsfehler!"), std::string::npos) << modals;
        EXPECT_NE(modals.find(c.says), std::string::npos) << "the server's answer: " << modals;
        ASSERT_FALSE(panels_[4].empty());
        EXPECT_EQ(panels_[4].back(), "Übertragungsfehler! QXZQ2.TXT");
        EXPECT_FALSE(fs::exists(tmp("ftp/html/acceuro/RZZQ.TXT"))) << "the upload ends at the refused file";
    }
}

// A server whose certificate is not trusted gets neither password nor file,
// and the user learns that, not to connect to the internet.
TEST_F(TransferTest, AnUntrustedCertificateIsNamed)
{
    const std::string user = "abc1234", password = "Ge4heim9";
    fs::create_directories(tmp("ftp/html/acceuro"));
    testenv::LocalFtpServer ftp(tmp("ftp"), user, password, true);
    ASSERT_TRUE(ftp.running());
    ::unsetenv("TIRVO_TEST_FTP_CA");
    // Without the variable the server's certificate is unknown. The settings are written here by
    // hand, as the helper would set it.
    ini("FtpServer=" + ftp.host() + "\r\nFtpBenutzer=" + user + "\r\n");
    WriteFile(home() + "/QXZQ2.TXT", fixture("QXZQ2.TXT"));
    // The password is asked for before the connection is tried, so an answer is needed although it
    // must never be sent; the server's record of commands shows that below.
    TestResponder::Push("input " + password);
    TestResponder::Push("msgbox OK");

    hochladen();

    const std::string modals = modalLog();
    EXPECT_NE(modals.find("Das Zertifikat des FTP-Servers " + ftp.host() + " wird nicht als vertrauenswürdig anerkannt."),
              std::string::npos)
        << modals;
    EXPECT_EQ(ReadFile(ftp.Commands()).find("PASS"), std::string::npos);
    EXPECT_FALSE(fs::exists(tmp("ftp/html/acceuro/QXZQ2.TXT")));
}

// TLS is required: a server without it never sees the account, unless the
// settings allow plain FTP, and then the password prompt says so.
TEST_F(TransferTest, UploadWithoutTlsOnlyWhenTheSettingsAllowIt)
{
    const std::string user = "abc1234", password = "Ge4heim9";
    const std::string prompt = "Kennwort für " + user + " auf ";
    const std::string warning = "\\nAchtung: Die Verbindung ist unverschlüsselt, das Kennwort wird im Klartext übertragen!";
    struct Case {
        const char* what;
        // Server and setting are varied separately. With plain FTP allowed and a server that
        // demands TLS the upload fails too, as the setting replaces the encrypted way and does not
        // merely add a second one.
        bool tls;               // the server offers TLS
        const char* setting;    // FtpOhneVerschluesselung, nullptr = absent
        bool sent;
    } cases[] = {
        {"plain server, default", false, nullptr, false},
        {"plain server, setting 0", false, "0", false},
        {"plain server, plain allowed", false, "1", true},
        {"TLS server, plain allowed", true, "1", false},   // the TLS-only server refuses a plain login
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(tmp("ftp"));
        fs::create_directories(tmp("ftp/html/acceuro"));
        testenv::LocalFtpServer ftp(tmp("ftp"), user, password, c.tls);
        ASSERT_TRUE(ftp.running());
        ::setenv("TIRVO_TEST_FTP_CA", ftp.CertFile().c_str(), 1);
        ini("FtpServer=" + ftp.host() + "\r\nFtpBenutzer=" + user + "\r\n" +
            (c.setting ? std::string("FtpOhneVerschluesselung=") + c.setting + "\r\n" : ""));
        WriteFile(home() + "/QXZQ2.TXT", fixture("QXZQ2.TXT"));
        fs::remove(tmp("modal.log"));
        TestResponder::Push("input " + password);
        if (!c.sent)
            TestResponder::Push("msgbox OK");

        hochladen();

        const std::string modals = modalLog();
        // The warning hangs on the setting alone, not on what the server offers, as the prompt
        // comes first.
        const bool plain = c.setting && std::string(c.setting) == "1";
        EXPECT_NE(modals.find("input\tFTP-Upload\t" + prompt + ftp.host() + ":" + (plain ? warning : "") + "\n"),
                  std::string::npos)
            << modals;
        EXPECT_EQ(fs::exists(tmp("ftp/html/acceuro/QXZQ2.TXT")), c.sent);
        const std::string commands = ReadFile(ftp.Commands());
        if (c.sent) {
            EXPECT_EQ(transferLog(), "FTP-UPLOAD DATEI: QXZQ2.TXT = 1\r\n");
            continue;
        }
        // A server without TLS sees the command AUTH, refuses it and gets neither user name nor
        // password. The server with TLS that is given a plain login is left out of these checks:
        // there only the box and the missing file count.
        if (!c.tls) {
            // left at the refused AUTH: the account never went out
            EXPECT_EQ(commands.find("USER"), std::string::npos) << commands;
            EXPECT_EQ(commands.find("PASS"), std::string::npos) << commands;
            // Position 0 as the last place to search makes this a test for how the record begins:
            // AUTH is the first command.
            EXPECT_EQ(commands.rfind("AUTH\n", 0), 0u) << commands;
            EXPECT_NE(modals.find("msgbox\tFTP-Upload\tDer FTP-Server " + ftp.host() +
                                  " bietet keine verschlüsselte Verbindung (TLS) an.\\n"
                                  "Das Kennwort wurde nicht gesendet und keine Datei übertragen."),
                      std::string::npos)
                << modals;
            EXPECT_EQ(transferLog(), "Keine verschlüsselte Verbindung zu " + ftp.host() + " möglich, nichts gesendet.\r\n");
        }
    }
}

// ------------------------------------------------------------ conversion

class ConversionTest : public testenv::ProgramFolderTest {
protected:
    std::string output() { return ReadFile(modCovertZhgFile::Ausgabedatei()); }
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(home() + "/Zips");
    }
};

TEST_F(ConversionTest, EurojackpotLinesAreNumberedFrom94AndPadded)
{
    // The source has tab-separated fields with the quota of a class before its winners, the output
    // has the winners first. In the second draw the sentence about rank 5+0 is the quota of class
    // 1 and becomes 0 beside 3 winners; 10.000,00 and 7 become 7;10.000,00. The heading and blank
    // lines take no number, so the draws are 94 and 95. The last field of the first draw, with no
    // winners behind it, is dropped.
    const std::vector<std::string> lines = {
        "Kopf\tTag\tMonat",
        "x\t5\t3\t2021\t5\t12\t23\t34\t45\t5\t11\tu\t${Jackpot}\t0\trest",
        "   ",
        "x\t12\t3\t2021\t1\t2\t3\t4\t50\t10\t12\tu\twird dem Rang 5+0 zugeschlagen\t3\t10.000,00\t7",
        ""};
    EXPECT_TRUE(modCovertZhgFile::ConvertEurojackpotZhg(lines));
    // The five numbers are filled up to two digits, the two second ones are not: 5 gives 05 in the
    // first group and 5 in the second.
    EXPECT_EQ(output(), "94;5.3.2021;05;12;23;34;45;5;11;0;0\r\n"
                        "95;12.3.2021;01;02;03;04;50;10;12;3;0;7;10.000,00\r\n");

    // a line lacking a field ends the run; the lines before stay
    EXPECT_FALSE(modCovertZhgFile::ConvertEurojackpotZhg({"Kopf", lines[1], "x\t1\t2\t2021\t1\t2\t3", lines[3]}));
    // The draw after the broken line is complete and still does not appear: the run ends at the
    // first line it cannot read and returns false, keeping draw 94.
    EXPECT_EQ(output(), "94;5.3.2021;05;12;23;34;45;5;11;0;0\r\n");
    // so does an empty number field
    EXPECT_FALSE(modCovertZhgFile::ConvertEurojackpotZhg({"Kopf", lines[1], "x\t1\t2\t2021\t1\t\t3\t4\t5\t6\t7\tu\t0\t0"}));
    EXPECT_EQ(output(), "94;5.3.2021;05;12;23;34;45;5;11;0;0\r\n");
}

// A EuroMillions result file: blocks of two draws side by side.
std::vector<std::string> euroMillionsCsv(int blocks)
{
    // Builds a row of 24 fields from the few that matter, with a dash for each other one and
    // semicolons between them, none at the end.
    auto row = [](std::map<int, std::string> f) {
        std::string s;
        for (int i = 0; i <= 23; ++i)
            s += (f.count(i) ? f[i] : std::string("-")) + (i < 23 ? ";" : "");
        return s;
    };
    std::vector<std::string> out = {"EuroMillions Ergebnisse"};
    for (int b = 0; b < blocks; ++b) {
        const std::string d = std::to_string(b * 7 + 1);
        // The first field of the row is a dash, which the label replaces, so the dates keep their
        // places at index 10 for the left draw and 22 for the right one.
        out.push_back("Ergebnisse:" + row({{10, d + ".01.2022"}, {22, d + ".02.2022"}}).substr(1));
        out.push_back("gezogene Reihenfolge:;;;");
        // The left draw has its seven numbers at index 0 to 6, the right one at 12 to 18, the same
        // fields twelve further on.
        out.push_back(row({{0, "1"}, {1, "2"}, {2, "3"}, {3, "4"}, {4, "50"}, {5, "1"}, {6, "12"},
                           {12, "6"}, {13, "7"}, {14, "8"}, {15, "9"}, {16, "10"}, {17, "2"}, {18, "3"}}));
        out.push_back("Klasse;;;");
        out.push_back("Gewinner;;;");
        for (int k = 1; k <= 13; ++k) {
            const std::string n = std::to_string(k);
            // The left draw's winners stand at index 6 and its quota at 10, the right draw's at 18
            // and 22. Class 3 gives 3 with 3,00 on the left and 13 on the right. JP and the
            // sentence about rank 5+0 are quotas without an amount and must come out as 0.
            out.push_back(row({{6, n}, {10, k == 1 ? "JP" : n + ",00"}, {18, "1" + n}, {22, "wird dem Rang 5+0 zugeschlagen"}}));
        }
    }
    out.push_back("Ende");
    return out;
}

TEST_F(ConversionTest, EuroMillionsBlocksGiveTwoDrawsEachFrom551)
{
    ASSERT_TRUE(modCovertZhgFile::ConvertEuroMillionsZhg(euroMillionsCsv(2)));
    auto lines = platform::SplitLines(output());
    // Two blocks with two draws each; the left draw of a block is numbered before the right one,
    // and the next block goes on counting, so its left draw is 553.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "551;1.01.2022;1;2;3;4;50;1;12;1;0;2;2,00;3;3,00;4;4,00;5;5,00;6;6,00;7;7,00;8;8,00;9;9,00;"
                        "10;10,00;11;11,00;12;12,00;13;13,00");
    EXPECT_EQ(lines[1], "552;1.02.2022;6;7;8;9;10;2;3;11;0;12;0;13;0;14;0;15;0;16;0;17;0;18;0;19;0;110;0;111;0;112;0;113;0");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[static_cast<size_t>(i)].substr(0, 4), std::to_string(551 + i) + ";");
        // 35 fields have 34 semicolons between them: number, date, seven drawn numbers and 13
        // classes with two cells each, 1 + 1 + 7 + 26.
        EXPECT_EQ(std::count(lines[static_cast<size_t>(i)].begin(), lines[static_cast<size_t>(i)].end(), ';'), 34);
    }
    EXPECT_EQ(lines[2].substr(0, 15), "553;8.01.2022;1");

    // the next conversion starts the output anew
    auto cut = euroMillionsCsv(1);
    // A file of one block has 20 lines: the heading, five lines before the classes, 13 classes and
    // the end. Without the last eight it stops after class 6, so neither draw of the block is
    // written, and the four draws of the conversion before are gone as well.
    cut.resize(cut.size() - 8);
    EXPECT_FALSE(modCovertZhgFile::ConvertEuroMillionsZhg(cut));
    EXPECT_EQ(output(), "");
}

// A lower-case .csv or .txt ending gets _conv put before it, a name in capitals ending in .TXT is
// proposed as it is, and the ending .doc gives an empty proposal.
TEST(ConversionTarget, ProposedNameKeepsTheEndingsCase)
{
    EXPECT_EQ(modCovertZhgFile::ZielVorschlag("/z/em.csv"), "/z/em_conv.csv");
    EXPECT_EQ(modCovertZhgFile::ZielVorschlag("/z/ej.txt"), "/z/ej_conv.txt");
    EXPECT_EQ(modCovertZhgFile::ZielVorschlag("/z/EJ.TXT"), "/z/EJ.TXT");
    EXPECT_EQ(modCovertZhgFile::ZielVorschlag("/z/ej.doc"), "");
}

} // namespace

} // namespace test_DrawTransfer_cases
