// What the program writes into a draws text it reads back, on every desktop:
// each writer (the start's rewrite of the amounts, a typed draw, a pasted
// page, a download) read by each reader (the start's rebuild of the record
// file, the draws view, the download's check, the evaluations' statistics)
// gives the same draws to the cent, whichever desktop wrote the text and
// whichever reads it. And every notation a player's file may hold, mixed
// line by line, reads to the same amounts.
#include "TestEnv.h"
#include "DrawNotations.h"
#include "LocalServers.h"

#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/Zahlnotation.h"
#include "core/modFunktionen.h"
#include "core/modSubroutinen.h"
#include "draws/DrawHistory.h"
#include "draws/modACCOUNT.h"
#include "draws/modHTTP_Download.h"
#include "draws/modSaveRestore.h"
#include "draws/modZiehungsDaten.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace test_Notationen_cases {
using testenv::ReadFile;
using testenv::WriteFile;

using namespace testenv::notationen;

namespace {

// Every desktop the users have that glibc makes here (scripts/setup.sh).
const char* const kDesktops[] = {"C.UTF-8",     "de_DE.UTF-8", "de_AT.UTF-8", "de_CH.UTF-8",
                                 "fr_CH.UTF-8", "fr_FR.UTF-8", "sv_SE.UTF-8", "pl_PL.UTF-8",
                                 "nb_NO.UTF-8", "fi_FI.UTF-8", "cs_CZ.UTF-8", "en_US.UTF-8"};

// The desktop as the start takes it: the environment's locale for the C
// library and the program's marks from it.
class Desktop {
public:
    explicit Desktop(const char* locale)
        : vorher_(std::setlocale(LC_ALL, nullptr)), env_(std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "")
    {
        ::setenv("LC_ALL", locale, 1);
        ok_ = std::setlocale(LC_ALL, locale) != nullptr;
        gTausenderTrenner = modFunktionen::GetTausenderTrennzeichen();
        gDezimalTrenner = modFunktionen::GetDezimalTrennzeichen();
    }
    ~Desktop()
    {
        if (env_.empty())
            ::unsetenv("LC_ALL");
        else
            ::setenv("LC_ALL", env_.c_str(), 1);
        std::setlocale(LC_ALL, vorher_.c_str());
    }
    bool ok() const { return ok_; }

private:
    std::string vorher_, env_;
    bool ok_ = false;
};

std::string saetzeVon(const std::vector<ZiehungSatz>& v)
{
    return {reinterpret_cast<const char*>(v.data()), v.size() * sizeof(ZiehungSatz)};
}

// A draws text's amounts in cents, field by field from the eleventh on.
std::vector<std::vector<int64_t>> centJeFeld(const std::string& text)
{
    std::vector<std::vector<int64_t>> out;
    for (const auto& l : platform::SplitLines(text)) {
        if (l.empty())
            continue;
        std::vector<int64_t> felder;
        const auto f = vb::Split(l, ';');
        for (size_t i = 10; i < f.size(); ++i) {
            const auto v = zahlnotation::LeseBetrag(f[i]);
            felder.push_back(v ? std::llround(*v * 100) : -1);
        }
        while (!felder.empty() && felder.back() == -1)
            felder.pop_back();   // the ";" a rewritten line ends with
        out.push_back(felder);
    }
    return out;
}

class Notationen : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gAnzStars = 12;
        lotterie::Waehle(lotterie::Lotterie::EuroMillions);
        fs::create_directories(home() + "/DAT");
    }

    // What a start and then the opened draws view, the download's check and
    // the evaluations read from the text at `pfad` on the desktop in force:
    // each must give `soll`.
    void liestJederLeser(const std::string& pfad, const std::string& soll)
    {
        ASSERT_TRUE(modACCOUNT::ConvertZiehungenLocale(pfad));
        const std::string dat = fs::path(pfad).parent_path().string() + "/DAT/RZ5_50_2_12.dat";
        fs::create_directories(fs::path(dat).parent_path());
        const draws::Ergebnis e = draws::SaetzeAbgleichen(lotterie::Lotterie::EuroMillions, pfad, dat);
        ASSERT_TRUE(e.ok()) << e.fehler;
        EXPECT_EQ(ReadFile(dat), soll) << "the start's rebuild";

        draws::DrawHistory view;
        ASSERT_EQ(view.Load(lotterie::Lotterie::EuroMillions, pfad, dat), draws::DrawHistory::Laden::Geladen);
        std::vector<ZiehungSatz> gezeigt;
        std::vector<draws::Zeile> rows;
        for (int r = 1; r <= view.Rows(); ++r)
            rows.push_back(view.Row(r));
        const auto fehler = draws::ZeilenZuSaetzen(rows, gezeigt, lotterie::Lotterie::EuroMillions);
        ASSERT_FALSE(fehler) << fehler->meldung;
        EXPECT_EQ(saetzeVon(gezeigt), soll) << "the draws view";

        const std::string text = ReadFile(pfad);
        const auto dl = modHTTP_Download::ZiehungsTextFehler(text, lotterie::Lotterie::EuroMillions);
        EXPECT_FALSE(dl) << "the download's check: " << *dl;

        // the evaluations read the record file: its highest quota per class
        double stats[6][14] = {};
        modZiehungsDaten::Durchschnitt(dat, 0, 0, lotterie::Lotterie::EuroMillions, stats);
        std::vector<ZiehungSatz> recs(soll.size() / sizeof(ZiehungSatz));
        std::copy(soll.begin(), soll.end(), reinterpret_cast<char*>(recs.data()));
        for (int k = 1; k <= 13; ++k) {
            double hoechste = 0;
            for (const auto& s : recs)
                hoechste = std::max(hoechste, s.Quote[k - 1]);
            EXPECT_EQ(stats[0][k], hoechste) << "class " << k;
        }
    }
};

// A player's text of every notation, line by line, and what the program
// writes from it on each desktop (the start's rewrite, a typed and a pasted
// draw, saved with the rest), read on every desktop by every reader.
TEST_F(Notationen, EveryTextWrittenIsReadBackOnEveryDesktop)
{
    const auto alle = ziehungen(16);
    const std::vector<Ziehung> gelesen(alle.begin(), alle.end() - 2);
    const Ziehung& getippt = alle[14];
    const Ziehung& eingefuegt = alle[15];
    for (const char* schreiber : kDesktops) {
        SCOPED_TRACE(std::string("written on ") + schreiber);
        const std::string ordner = home() + "/" + schreiber;
        const std::string pfad = ordner + "/RZZQ.TXT";
        WriteFile(pfad, gemischt(gelesen));
        {
            Desktop d(schreiber);
            ASSERT_TRUE(d.ok()) << schreiber << " is not installed (scripts/setup.sh)";
            liestJederLeser(pfad, saetze(gelesen));

            // a draw typed into the view: the counts as digits, the quotas as
            // the desktop shows them, one in German
            draws::DrawHistory view;
            ASSERT_EQ(view.Load(lotterie::Lotterie::EuroMillions, pfad, ordner + "/DAT/RZ5_50_2_12.dat"), draws::DrawHistory::Laden::Geladen);
            ASSERT_TRUE(view.NeueZeileAnhaengen(neueZeile(getippt, view.Rows() + 1)));
            const int r = view.Rows();
            for (int k = 1; k <= 13; ++k) {
                const std::string w = std::to_string(getippt.gewinner[k - 1]);
                const double q = static_cast<double>(getippt.cent[k - 1]) / 100.0;
                const std::string qt = k == 1 ? zahlnotation::Schreibe(q, 2, zahlnotation::kDeutsch)
                                              : zahlnotation::Schreibe(q, 2, modZiehungsDaten::ZellNotation());
                EXPECT_TRUE(view.Eingabe(r, modZiehungsDaten::SpalteGewinner(k), w, "", nullptr).gueltig) << w;
                EXPECT_TRUE(view.Eingabe(r, modZiehungsDaten::SpalteQuote(k), qt, "", nullptr).gueltig) << qt;
            }
            draws::Ergebnis e;
            ASSERT_TRUE(view.NeueZeileSpeichern(true, &e));
            ASSERT_TRUE(e.ok()) << e.fehler;

            // a pasted result page of the next draw
            modZiehungsDaten::Ergebnisseite seite;
            seite.datum = eingefuegt.datum;
            seite.zahlen.assign(std::begin(eingefuegt.zahlen), std::end(eingefuegt.zahlen));
            for (int k = 0; k < 13; ++k) {
                seite.gewinner.push_back(static_cast<double>(eingefuegt.gewinner[k]));
                seite.quoten.push_back(static_cast<double>(eingefuegt.cent[k]) / 100.0);
            }
            // the made-up draws come a week apart: the Friday between is named
            const auto ziel = view.ZielFuer(seite);
            ASSERT_NE(ziel.frage.find("fehlt die Ziehung vom"), std::string::npos) << ziel.frage;
            e = view.Einfuegen(seite, ziel);
            ASSERT_TRUE(e.ok()) << e.fehler;
            liestJederLeser(pfad, saetze(alle));
        }
        // the folder taken to every other desktop
        const std::string geschrieben = ReadFile(pfad);
        for (const char* leser : kDesktops) {
            SCOPED_TRACE(std::string("read on ") + leser);
            const std::string kopie = home() + "/lesen/RZZQ.TXT";
            fs::remove_all(home() + "/lesen");
            WriteFile(kopie, geschrieben);
            Desktop d(leser);
            liestJederLeser(kopie, saetze(alle));
        }
    }
}

// The rewrite a desktop that groups with an apostrophe makes changes the
// notation of each amount, never its value, whatever notation each line
// came in; a second run changes nothing and the copy keeps the text as it was.
TEST_F(Notationen, TheRewriteKeepsEveryAmountOfAMixedText)
{
    const auto zs = ziehungen(21);
    std::string deutschMitPlain;
    for (size_t i = 0; i < zs.size(); ++i)
        deutschMitPlain += zeile(zs[i], static_cast<int>(i + 1), i == 1 ? zahlnotation::kPunkt : zahlnotation::kDeutsch);
    std::string deutschMitSchweiz;
    for (size_t i = 0; i < zs.size(); ++i)
        deutschMitSchweiz += zeile(zs[i], static_cast<int>(i + 1),
                                   i == 1 ? zahlnotation::Notation{"'", "."} : zahlnotation::kDeutsch);
    struct Fall {
        const char* was;
        std::string text;
    } faelle[] = {
        {"German with one plain line", deutschMitPlain},
        {"German with one line in the desktop's notation", deutschMitSchweiz},
        {"every notation", gemischt(zs)},
        {"German lines ending in \";\", an empty line", vb::Replace(zeile(zs[0], 1, zahlnotation::kDeutsch), "\r\n", ";\r\n\r\n") +
                                                           zeile(zs[1], 2, zahlnotation::kDeutsch)},
    };
    struct Schweiz {
        const char* gruppe;
        const char* dezimal;
    } desktops[] = {{"'", "."}, {"\xE2\x80\x99", "."}, {"'", ","}};
    for (const auto& d : desktops) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(std::string(f.was) + " on " + d.gruppe + d.dezimal);
            gTausenderTrenner = d.gruppe;
            gDezimalTrenner = d.dezimal;
            const std::string pfad = home() + "/RZZQ.TXT";
            WriteFile(pfad, f.text);
            ASSERT_TRUE(modACCOUNT::ConvertZiehungenLocale(pfad));
            const std::string einmal = ReadFile(pfad);
            EXPECT_NE(einmal, f.text);
            EXPECT_EQ(centJeFeld(einmal), centJeFeld(f.text));
            EXPECT_EQ(ReadFile(home() + "/DAT/RZZQ.TXT"), f.text);
            // in the desktop's notation now: no group mark, its decimal mark
            for (const auto& l : platform::SplitLines(einmal))
                for (size_t i = 10; i < vb::Split(l, ';').size(); ++i) {
                    const std::string feld(vb::Split(l, ';')[i]);
                    EXPECT_EQ(feld.find_first_not_of(std::string("0123456789") + d.dezimal), std::string::npos) << feld;
                }
            EXPECT_FALSE(modACCOUNT::BrauchtKonvertierung(einmal));
            ASSERT_TRUE(modACCOUNT::ConvertZiehungenLocale(pfad));
            EXPECT_EQ(ReadFile(pfad), einmal);
            EXPECT_EQ(ReadFile(home() + "/DAT/RZZQ.TXT"), f.text);
        }
    }
}

// The text a Swiss desktop saves (its own notation) is not rewritten again;
// the German first line of a text rewritten long ago does not hide the
// German lines after it.
TEST_F(Notationen, TheRewriteRunsWhileAnAmountIsInAnotherNotation)
{
    gTausenderTrenner = "'";
    gDezimalTrenner = ".";
    const auto zs = ziehungen(3);
    const std::string schweiz = zeile(zs[0], 1, {"'", "."}) + zeile(zs[1], 2, zahlnotation::kPunkt);
    EXPECT_FALSE(modACCOUNT::BrauchtKonvertierung(schweiz));
    EXPECT_TRUE(modACCOUNT::BrauchtKonvertierung(schweiz + zeile(zs[2], 3, zahlnotation::kDeutsch)));
    EXPECT_TRUE(modACCOUNT::BrauchtKonvertierung(zeile(zs[0], 1, {" ", ","})));
    // a field that is no amount stays for the loader to name
    std::string out;
    ASSERT_TRUE(modACCOUNT::KonvertiereText(vb::Replace(zeile(zs[1], 1, zahlnotation::kDeutsch), ";0,26;", ";x1;"), out));
    EXPECT_NE(out.find(";x1;"), std::string::npos);
}

// A Swiss desktop, draw 2 written plainly among German lines: the start
// keeps 17,000,002.75 and 4.02, and every other line its values.
TEST_F(Notationen, APlainDrawAmongGermanLinesKeepsItsQuotasAtTheStart)
{
    for (const char* schweiz : {"de_CH.UTF-8", "fr_CH.UTF-8"}) {
        SCOPED_TRACE(schweiz);
        auto zs = ziehungen(120);
        zs[1].cent[0] = 1700000275;
        zs[1].cent[12] = 402;
        std::string text;
        for (size_t i = 0; i < zs.size(); ++i)
            text += zeile(zs[i], static_cast<int>(i + 1), i == 1 ? zahlnotation::kPunkt : zahlnotation::kDeutsch);
        ASSERT_NE(text.find("\r\n2;11.01.2022;"), std::string::npos);
        ASSERT_NE(text.find(";17000002.75;"), std::string::npos);
        const std::string pfad = home() + "/" + schweiz + "/RZZQ.TXT";
        WriteFile(pfad, text);
        Desktop d(schweiz);
        ASSERT_TRUE(zahlnotation::IstApostroph(gTausenderTrenner));
        liestJederLeser(pfad, saetze(zs));
        EXPECT_EQ(centJeFeld(ReadFile(pfad)), centJeFeld(text));
        std::vector<ZiehungSatz> recs(120);
        const std::string bytes = ReadFile(fs::path(pfad).parent_path().string() + "/DAT/RZ5_50_2_12.dat");
        ASSERT_EQ(bytes.size(), recs.size() * sizeof(ZiehungSatz));
        std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(recs.data()));
        EXPECT_EQ(recs[1].Quote[0], 17000002.75);
        EXPECT_EQ(recs[1].Quote[12], 4.02);
    }
}

// The download's check takes exactly what the draws view loads: every
// notation of a player's file, and not a field the view would refuse.
TEST_F(Notationen, TheDownloadsCheckTakesWhatTheViewLoads)
{
    const auto zs = ziehungen(2);
    for (const auto& s : kSchreibweisen) {
        SCOPED_TRACE(s.name);
        const std::string text = zeile(zs[0], 1, s.n) + zeile(zs[1], 2, s.n);
        EXPECT_FALSE(modHTTP_Download::ZiehungsTextFehler(text, lotterie::Lotterie::EuroMillions));
        EXPECT_FALSE(draws::PruefeZQText(text, lotterie::Lotterie::EuroMillions));
    }
    const std::string gut = zeile(zs[0], 1, zahlnotation::kDeutsch);
    for (const char* schlecht : {"-0,26", "+0,26", "1,2,3", "0,26 €", "1 2345,00", "1'234,567.00", "12a"}) {
        SCOPED_TRACE(schlecht);
        const std::string text = vb::Replace(gut, ";0,26;", std::string(";") + schlecht + ";");
        ASSERT_NE(text, gut);
        EXPECT_TRUE(modHTTP_Download::ZiehungsTextFehler(text, lotterie::Lotterie::EuroMillions));
        EXPECT_TRUE(draws::PruefeZQText(text, lotterie::Lotterie::EuroMillions) || std::string(schlecht).front() == '+')
            << "the view refuses it as well";
    }
}

// A server whose text is wholly in Swiss notation: taken on every desktop,
// and the record file holds the values served.
TEST_F(Notationen, ADownloadInSwissNotationStoresTheValuesFetched)
{
    const auto zs = ziehungen(6);
    gHauptIni = home() + "/INI/TIRVO2022.ini";
    for (const char* gruppe : {"'", "\xE2\x80\x99"}) {
        std::string served;
        for (size_t i = 0; i < zs.size(); ++i)
            served += zeile(zs[i], static_cast<int>(i + 1), {gruppe, "."});
        fs::remove_all(tmp("www"));
        WriteFile(tmp("www/acceuro/RZZQ.TXT"), served);
        testenv::LocalHttpServer http(tmp("www"));
        ASSERT_TRUE(http.running());
        WriteFile(gHauptIni, "[TRANSFER]\r\nDownloadAdresse=" + http.url("/acceuro/") + "\r\n");
        for (const char* desktop : {"de_CH.UTF-8", "de_DE.UTF-8", "C.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8"}) {
            SCOPED_TRACE(std::string(desktop) + " " + gruppe);
            fs::remove(home() + "/RZZQ.TXT");
            fs::remove_all(home() + "/DAT");
            fs::create_directories(home() + "/DAT");
            Desktop d(desktop);
            // as the draws panel's button runs it for the lottery in use
            gZQDatei = home() + "/RZZQ.TXT";
            // the made-up draws are a week apart: the player takes them all the same
            const auto result = modHTTP_Download::DownloadDrawData({}, [](const std::string&, const std::string&) { return true; });
            const auto* zeilen = result.ZeilenVon(gZQDatei);
            ASSERT_TRUE(zeilen) << (result.meldungen.empty() ? "" : result.meldungen[0].text);
            ASSERT_TRUE(modACCOUNT::ConvertZiehungenLocale(gZQDatei));
            draws::DrawHistory view;
            const draws::Ergebnis e = view.Uebernehmen(lotterie::Lotterie::EuroMillions, gZQDatei, home() + "/DAT/RZ5_50_2_12.dat", *zeilen);
            ASSERT_TRUE(e.ok()) << e.fehler;
            EXPECT_EQ(ReadFile(home() + "/DAT/RZ5_50_2_12.dat"), saetze(zs));
            EXPECT_EQ(centJeFeld(ReadFile(home() + "/RZZQ.TXT")), centJeFeld(served));
        }
    }
}

} // namespace
} // namespace test_Notationen_cases
