// Every kind of desktop glibc offers, in this process: the marks the start
// takes from it, every writer of numbers into a field and its reader, the
// draws text read and written, the operator's result pages pasted, dates,
// and names matched in INI files and file endings. Each desktop must give
// what the German one gives, to the cent.
#include "TestEnv.h"
#include "DesktopKinds.h"
#include "DrawNotations.h"
#include "RealDraws.h"
#include "ResultPages.h"

#include "app/FrameTexts.h"
#include "core/Gewinnklassen.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/ModTools_progress.h"
#include "core/Zahlnotation.h"
#include "core/modFunktionen.h"
#include "draws/DrawHistory.h"
#include "draws/modSaveRestore.h"
#include "draws/modZiehungsDaten.h"
#include "draws/modZiehungsDaten_paste.h"
#include "platform/Paths.h"
#include "platform/profile.h"
#include "tools/modTippextraktor.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace test_DesktopSweep_cases {
namespace {

using testenv::ReadFile;
using testenv::WriteFile;
using namespace testenv::desktops;
using modZiehungsDaten::SpalteGewinner;
using modZiehungsDaten::SpalteQuote;

void startMarken()
{
    gTausenderTrenner = modFunktionen::GetTausenderTrennzeichen();
    gDezimalTrenner = modFunktionen::GetDezimalTrennzeichen();
}

int64_t cent(double v) { return std::llround(v * 100); }

// The German operator page of draw 102 (21.06.2022): counts grouped with
// ".", quotas as "1.234.567,80 €", class 1 unwon beside its carried-over
// jackpot, 2+2 paid 22,60 and 3+1 18,30.
struct Seite {
    std::string text;
    int64_t gewinner[12];
    int64_t cent[12];
};

Seite operatorSeite()
{
    Seite s{};
    s.text = "Eurojackpot\nGewinnzahlen vom Dienstag, 21.06.2022\n05\n12\n23\n34\n45\nEurozahlen\n03\n07\n"
             "Klasse\tRichtige\tGewinner\tQuote\n";
    const int64_t gewinner[12] = {0, 2, 5, 12, 68, 144, 1288, 21077, 24509, 73112, 105833, 377450};
    const int64_t quoten[12] = {0, 123456780, 9870000, 1234560, 29870, 18860, 9990, 2260, 1830, 1620, 960, 850};
    for (int k = 1; k <= 12; ++k) {
        s.gewinner[k - 1] = gewinner[k - 1];
        s.cent[k - 1] = quoten[k - 1];
        const std::string w = zahlnotation::Schreibe(static_cast<double>(gewinner[k - 1]), 0, zahlnotation::kDeutsch);
        const std::string q =
            k == 1 ? "Jackpot: 120.000.000,00 €"
                   : zahlnotation::Schreibe(static_cast<double>(quoten[k - 1]) / 100, 2, zahlnotation::kDeutsch) + " €";
        s.text += "Klasse " + std::to_string(k) + "\t" + Gewinnklassen::Label(k) + "\t" + w + "\t" + q + "\n";
    }
    return s;
}

class DesktopSweep : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        desktops_ = EinerJeArt();
        locpath_ = LocaleOrdner(desktops_);
        ASSERT_FALSE(locpath_.empty()) << "localedef made no locales (package locales / libc-bin)";
        gAnzStars = 12;
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
    }
    void TearDown() override
    {
        gTausenderTrenner = ".";
        gDezimalTrenner = ",";
        ProgramFolderTest::TearDown();
    }

    std::vector<Desktop> desktops_;
    std::string locpath_;
};

TEST_F(DesktopSweep, TheKindsCoverTheSupportedListAndTheReportedDesktops)
{
    // marks beyond ASCII, several groupings, another case rule and other digits
    std::set<std::string> namen;
    for (const auto& d : desktops_)
        namen.insert(d.quelle);
    for (const char* n : {"ps_AF", "tr_TR", "ar_EG", "en_IN", "fr_FR", "de_CH", "my_MM"})
        EXPECT_TRUE(namen.count(n)) << n;
    EXPECT_GE(desktops_.size(), 30u);
}

// What the program writes into a field (a cell, a new row, the paste box) is
// read back by its one reader to the cent; a typed amount is kept.
TEST_F(DesktopSweep, EveryAmountWrittenIntoAFieldIsReadBack)
{
    const double werte[] = {0, 0.5, 12.5, 99.7, 1234.5, 1234567.8, 120000000};
    for (const auto& d : desktops_) {
        SCOPED_TRACE(d.name + " (" + d.art + ")");
        Im desktop(locpath_, d, startMarken);
        ASSERT_TRUE(desktop.ok());
        for (const std::string& m : {gTausenderTrenner, gDezimalTrenner})
            EXPECT_TRUE(m.empty() || m == "." || m == "," || m == "'" || m == " ") << "mark \"" << m << "\"";
        for (double v : werte) {
            EXPECT_EQ(cent(zahlnotation::LeseBetrag(modZiehungsDaten::ZellBetrag(v)).value_or(-1)), cent(v))
                << modZiehungsDaten::ZellBetrag(v);
            EXPECT_EQ(zahlnotation::LeseBetrag(modZiehungsDaten::ZellGanz(std::floor(v))).value_or(-1), std::floor(v))
                << modZiehungsDaten::ZellGanz(std::floor(v));
        }
        // counts the extractor's fields show and read (the progress counts too)
        for (int64_t n : {int64_t{7}, int64_t{1288}, int64_t{2118760}}) {
            const std::string feld = modTippextraktor::FeldText(std::to_string(n), gTausenderTrenner);
            EXPECT_EQ(modTippextraktor::FeldWert(feld, gTausenderTrenner), n) << feld;
            EXPECT_EQ(modTippextraktor::FeldWert(ModTools::FormatAnzahl(n, gTausenderTrenner), gTausenderTrenner), n);
        }
        // a new draw's row: its zeros and its date read back, the next draw day
        const auto row =
            frame::NewDrawRow(101, "17.06.2022", modZiehungsDaten::ZellNotation().dezimal, lotterie::Lotterie::Eurojackpot);
        EXPECT_EQ(row[1], "21.06.2022");
        for (int k = 1; k <= 12; ++k) {
            const std::string& q = row[static_cast<size_t>(SpalteQuote(k) - 1)];
            EXPECT_EQ(zahlnotation::LeseBetrag(q), 0.0) << q;
            EXPECT_TRUE(draws::PruefeEingabe(row, 102, SpalteQuote(k), q, q, true).gueltig) << q;
        }
        // typed quotas in German and plain notation keep their value
        for (const char* getippt : {"99,70", "99.70", "1.234,50"}) {
            const auto p = draws::PruefeEingabe(row, 102, SpalteQuote(2), getippt, "0,00", true);
            ASSERT_TRUE(p.gueltig) << getippt;
            EXPECT_EQ(cent(zahlnotation::LeseBetrag(p.zellText).value_or(-1)),
                      cent(zahlnotation::LeseBetrag(getippt).value_or(-2)))
                << getippt << " shown as " << p.zellText;
        }
    }
}

// A German draws text read at the start and by the draws view, a draw typed
// and saved: the record file holds the same draws on every desktop, and the
// text it leaves is read the same on a German desktop.
TEST_F(DesktopSweep, ADrawsTextIsReadAndWrittenToTheCent)
{
    using namespace testenv::notationen;
    lotterie::Waehle(lotterie::Lotterie::EuroMillions);
    const auto alle = ziehungen(8);
    const std::vector<Ziehung> gelesen(alle.begin(), alle.end() - 1);
    const Ziehung& getippt = alle.back();
    for (const auto& d : desktops_) {
        SCOPED_TRACE(d.name + " (" + d.art + ")");
        const std::string ordner = home() + "/" + d.name;
        const std::string text = ordner + "/RZZQ.TXT", dat = ordner + "/DAT/RZ5_50_2_12.dat";
        fs::create_directories(ordner + "/DAT");
        WriteFile(text, gemischt(gelesen));
        {
            Im desktop(locpath_, d, startMarken);
            const draws::Ergebnis e = draws::SaetzeAbgleichen(lotterie::Lotterie::EuroMillions, text, dat);
            ASSERT_TRUE(e.ok()) << e.fehler;
            EXPECT_EQ(ReadFile(dat), saetze(gelesen));
            draws::DrawHistory view;
            ASSERT_EQ(view.Load(lotterie::Lotterie::EuroMillions, text, dat), draws::DrawHistory::Laden::Geladen);
            ASSERT_TRUE(view.NeueZeileAnhaengen(neueZeile(getippt, view.Rows() + 1)));
            for (int k = 1; k <= 13; ++k) {
                const double q = static_cast<double>(getippt.cent[k - 1]) / 100.0;
                EXPECT_TRUE(view.Eingabe(view.Rows(), SpalteGewinner(k), std::to_string(getippt.gewinner[k - 1]), "", nullptr).gueltig);
                EXPECT_TRUE(
                    view.Eingabe(view.Rows(), SpalteQuote(k), modZiehungsDaten::ZellBetrag(q), "", nullptr).gueltig);
            }
            draws::Ergebnis gespeichert;
            ASSERT_TRUE(view.NeueZeileSpeichern(true, &gespeichert));
            ASSERT_TRUE(gespeichert.ok()) << gespeichert.fehler;
            EXPECT_EQ(ReadFile(dat), saetze(alle));
        }
        // the folder taken to a German desktop
        fs::remove(dat);
        gTausenderTrenner = ".";
        gDezimalTrenner = ",";
        const draws::Ergebnis e = draws::SaetzeAbgleichen(lotterie::Lotterie::EuroMillions, text, dat);
        ASSERT_TRUE(e.ok()) << e.fehler;
        EXPECT_EQ(ReadFile(dat), saetze(alle));
    }
}

// The operator's German page pasted after the 101 real draws: the box shows
// it in a notation "Einfügen" reads back, and the new draw holds every
// amount to the cent, the unwon class 0,00 beside its jackpot.
TEST_F(DesktopSweep, TheOperatorsPageIsPastedToTheCent)
{
    const Seite seite = operatorSeite();
    for (const auto& d : desktops_) {
        SCOPED_TRACE(d.name + " (" + d.art + ")");
        const std::string ordner = home() + "/" + d.name;
        fs::create_directories(ordner);
        testenv::WriteEurojackpotDrawFiles(ordner, testenv::WithMadeUpQuotas(testenv::RealDraws()));
        Im desktop(locpath_, d, startMarken);
        const auto gelesen = modZiehungsDaten::LeseErgebnisseite(seite.text, lotterie::Lotterie::Eurojackpot);
        ASSERT_TRUE(gelesen.seite) << gelesen.fehler;
        const std::string box = modZiehungsDaten::BereinigteSeite(*gelesen.seite, lotterie::Lotterie::Eurojackpot);
        const auto wieder = modZiehungsDaten::LeseErgebnisseite(box, lotterie::Lotterie::Eurojackpot);
        ASSERT_TRUE(wieder.seite) << wieder.fehler << "\n" << box;
        draws::DrawHistory view;
        const std::string dat = ordner + "/DAT/QX5_50_2_12.dat";
        ASSERT_EQ(view.Load(lotterie::Lotterie::Eurojackpot, ordner + "/QXZQ2.TXT", dat), draws::DrawHistory::Laden::Geladen);
        const auto ziel = view.ZielFuer(*wieder.seite);
        ASSERT_EQ(ziel.zeile, 102);
        ASSERT_TRUE(ziel.frage.empty() && ziel.fehler.empty()) << ziel.frage << ziel.fehler;
        const draws::Ergebnis e = view.Einfuegen(*wieder.seite, ziel);
        ASSERT_TRUE(e.ok()) << e.fehler;
        const std::string bytes = ReadFile(dat);
        ASSERT_EQ(bytes.size(), 102 * sizeof(ZiehungSatz));
        ZiehungSatz z;
        std::memcpy(&z, bytes.data() + 101 * sizeof(ZiehungSatz), sizeof z);
        EXPECT_EQ(z.DatumText(), "21.06.2022");
        for (int k = 1; k <= 12; ++k) {
            EXPECT_EQ(z.Gewinner[k - 1], seite.gewinner[k - 1]) << "class " << k;
            EXPECT_EQ(cent(z.Quote[k - 1]), seite.cent[k - 1]) << "class " << k;
        }
    }
}

// The operators' pages in the forms that need the cells' blanks, the Swiss
// one cell a line with class names alone, and dates printed without or with
// extra blanks: read to the cent, and read back from the box's lines, on
// every desktop.
TEST_F(DesktopSweep, EveryFormOfTheOperatorsPagesReadsToTheCent)
{
    const auto formen = testenv::seiten::seitenformen();
    for (const auto& d : desktops_) {
        SCOPED_TRACE(d.name + " (" + d.art + ")");
        Im desktop(locpath_, d, startMarken);
        for (const auto& f : formen) {
            SCOPED_TRACE(f.what);
            const auto l = modZiehungsDaten::LeseErgebnisseite(f.page, f.lotterie);
            ASSERT_TRUE(l.seite) << l.fehler;
            const auto wieder =
                modZiehungsDaten::LeseErgebnisseite(modZiehungsDaten::BereinigteSeite(*l.seite, f.lotterie), f.lotterie);
            ASSERT_TRUE(wieder.seite) << wieder.fehler;
            for (const auto* seite : {&*l.seite, &*wieder.seite}) {
                EXPECT_EQ(seite->datum, f.datum);
                EXPECT_EQ(seite->zahlen, f.zahlen);
                ASSERT_EQ(seite->gewinner.size(), f.gewinner.size());
                for (size_t k = 0; k < f.gewinner.size(); ++k) {
                    EXPECT_EQ(seite->gewinner[k], f.gewinner[k]) << "class " << k + 1;
                    EXPECT_EQ(cent(seite->quoten[k]), f.cent[k]) << "class " << k + 1;
                }
            }
        }
    }
}

// Dates and names: the draws' dates and week texts, INI sections and keys
// and file endings match by ASCII's case rule whatever the desktop's.
TEST_F(DesktopSweep, DatesAndNamesReadTheSameEverywhere)
{
    const std::string woche = modSaveRestore::GetZiehungswoche("03.10.2014");
    const std::string c = "[FRMMAIN]\r\nDontAscSave=1\r\nSAVE=1\r\n[Spielschein]\r\nTyp=Deutschland\r\n";
    for (const auto& d : desktops_) {
        SCOPED_TRACE(d.name + " (" + d.art + ")");
        Im desktop(locpath_, d, startMarken);
        const auto datum = modZiehungsDaten::LeseDatum("03.10.2014");
        ASSERT_TRUE(datum);
        EXPECT_EQ(modZiehungsDaten::FormatDatum(*datum), "03.10.2014");
        EXPECT_EQ(modSaveRestore::GetZiehungswoche("03.10.2014"), woche);

        EXPECT_EQ(platform::ToUpperAscii("frmMain dontAscSave i"), "FRMMAIN DONTASCSAVE I");
        EXPECT_EQ(platform::ToLowerAscii("FRMMAIN I"), "frmmain i");
        EXPECT_TRUE(platform::IEquals("FRMMAIN", "frmmain"));
        EXPECT_FALSE(platform::IEquals("FRMMA\xC4\xB0N", "FRMMAIN"));
        EXPECT_TRUE(platform::HasExtension("LISTE.QXT", ".qxt"));
        EXPECT_TRUE(platform::HasExtension("liste.qxt", ".QXT"));

        const std::string ini = home() + "/" + d.name + ".ini";
        WriteFile(ini, c);
        EXPECT_EQ(platform::profile::GetString("frmMain", "dontascsave", "", ini), "1");
        EXPECT_EQ(platform::profile::GetString("SPIELSCHEIN", "TYP", "", ini), "Deutschland");
        ASSERT_TRUE(platform::profile::WriteString("FRMMAIN", "Width", "15000", ini));
        const std::string danach = ReadFile(ini);
        EXPECT_EQ(testenv::Occurrences(platform::ToUpperAscii(danach), "[FRMMAIN]"), 1u) << danach;
        EXPECT_EQ(testenv::Occurrences(platform::ToUpperAscii(danach), "WIDTH="), 1u) << danach;
    }
}

} // namespace
} // namespace test_DesktopSweep_cases
