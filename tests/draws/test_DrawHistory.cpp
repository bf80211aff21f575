#include "DrawsWindowTest.h"
#include "LocalServers.h"
#include "RealDraws.h"
#include "TestEnv.h"

#include "app/FrameTexts.h"
#include "app/frmMain.h"
#include "core/Gewinnklassen.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/RecordFile.h"
#include "core/VbRuntime.h"
#include "draws/DrawHistory.h"
#include "draws/Entries.h"
#include "draws/modHTTP_Download.h"
#include "draws/Ziehungstage.h"
#include "ResultPages.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"

#include <QPushButton>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
namespace test_DrawHistory_cases {
using draws::DrawHistory;
using modZiehungsDaten::SpalteGewinner;
using modZiehungsDaten::SpalteQuote;
using platform::modal::TestResponder;
using testenv::ReadFile;
using testenv::WriteFile;

namespace {

// What the stand-in download leaves as the draws text.
std::string& geholterText()
{
    static std::string text;
    return text;
}

class DrawHistoryTest : public testenv::DrawsWindowTest {
protected:
    void SetUp() override
    {
        DrawsWindowTest::SetUp();
        // 100 draws in both files; the server holds the 101st as well, and
        // a corrected quota of draw 6
        draws_ = testenv::WithMadeUpQuotas(testenv::RealDraws());
        draws_[5].Quote[0] += 1;
        testenv::WriteEurojackpotDrawFiles(tmp("server"), draws_);
        geholterText() = ReadFile(tmp("server/QXZQ2.TXT"));
        draws_[5].Quote[0] -= 1;
        testenv::WriteEurojackpotDrawFiles(home(), {draws_.begin(), draws_.end() - 1});
        draws_[5].Quote[0] += 1;
        // the stub below stands for the server
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        WriteFile(gHauptIni, "[TRANSFER]\r\nDownloadAdresse=http://127.0.0.1:9/acceuro/\r\n");
        alterDownload_ = draws::entries::DownloadDrawData;
        draws::entries::DownloadDrawData = +[](const RunProgress&, const modHTTP_Download::RueckschrittFrage&) {
            WriteFile(gZQDatei, geholterText());
            modHTTP_Download::Ergebnis e;
            e.ersetzt.push_back(gZQDatei);
            return e;
        };
    }
    void TearDown() override
    {
        f_.reset();
        draws::entries::DownloadDrawData = alterDownload_;
        DrawsWindowTest::TearDown();
    }
    std::string sorted() { return home() + "/DAT/QX5_50_2_12S.dat"; }
    std::string textPath() { return home() + "/QXZQ2.TXT"; }
    std::string log() { return fs::exists(tmp("modal.log")) ? ReadFile(tmp("modal.log")) : std::string(); }
    std::vector<ZiehungSatz> records(const std::string& path)
    {
        RecordFile<ZiehungSatz> f(path, true);
        std::vector<ZiehungSatz> v(static_cast<size_t>(f.Count()));
        f.ReadBlock(1, v.data(), static_cast<int64_t>(v.size()));
        return v;
    }
    frmMain& window()
    {
        f_ = std::make_unique<frmMain>("");
        f_->resize(1200, 700);
        f_->show();
        return *f_;
    }
    ui::Grid& grid() { return *mainwin::ZQGrid(*f_); }
    std::string cell(int r, int c) { return grid().CellText(r, c).toStdString(); }

    std::vector<ZiehungSatz> draws_;   // as the server has them
    draws::entries::DownloadRoutine alterDownload_ = nullptr;
};

// The document alone, with no window: a download's text reaches the record
// file and its sorted copy, the result counts the rows, and a text with a bad
// draw leaves both files as they were.
TEST_F(DrawHistoryTest, DownloadedTextReachesTheRecordFilesWithoutAView)
{
    DrawHistory h;
    std::vector<DrawHistory::Aenderung> gehoert;
    h.Beobachte([&](DrawHistory::Aenderung a) { gehoert.push_back(a); });
    ASSERT_EQ(h.Load(lotterie::Lotterie::Eurojackpot, textPath(), gZiehungsDatei), DrawHistory::Laden::Geladen);
    ASSERT_EQ(h.Rows(), 100);

    WriteFile(textPath(), geholterText());
    gehoert.clear();
    const draws::Ergebnis e = h.Uebernehmen(lotterie::Lotterie::Eurojackpot, textPath(), gZiehungsDatei);
    EXPECT_TRUE(e.ok()) << e.fehler;
    EXPECT_TRUE(e.gespeichert);
    EXPECT_EQ(e.hinzugefuegt, 1);
    EXPECT_EQ(e.geaendert, 1);
    EXPECT_EQ(h.Rows(), 101);
    EXPECT_EQ(ReadFile(gZiehungsDatei), testenv::RecordBytes(draws_));
    EXPECT_EQ(fs::file_size(sorted()), 101u * 181u);
    EXPECT_EQ(gZiehungsDateiSortiert, sorted());
    EXPECT_EQ(gehoert, (std::vector{DrawHistory::Aenderung::Ersetzt, DrawHistory::Aenderung::Gespeichert}));

    // a draw with the number 51: the record files keep the last good draws
    const std::string dat = ReadFile(gZiehungsDatei), sdat = ReadFile(sorted());
    auto lines = platform::SplitLines(geholterText());
    lines[9] = "10;18.12.2020;01;02;03;04;51;01;02";
    std::string bad;
    for (const auto& l : lines)
        bad += l + "\r\n";
    WriteFile(textPath(), bad);
    const draws::Ergebnis f = h.Uebernehmen(lotterie::Lotterie::Eurojackpot, textPath(), gZiehungsDatei);
    EXPECT_FALSE(f.ok());
    EXPECT_FALSE(f.gespeichert);
    EXPECT_EQ(f.titel, "Datenfehler");
    EXPECT_NE(f.fehler.find("Ziehung 10, Feld \"Z5\": \"51\" liegt außerhalb"), std::string::npos) << f.fehler;
    EXPECT_EQ(ReadFile(gZiehungsDatei), dat);
    EXPECT_EQ(ReadFile(sorted()), sdat);

    // a text that cannot be read: nothing is written, the reason is given
    fs::remove(textPath());
    const draws::Ergebnis g = h.Uebernehmen(lotterie::Lotterie::Eurojackpot, textPath(), gZiehungsDatei);
    EXPECT_EQ(g.titel, "Dateifehler");
    EXPECT_NE(g.fehler.find("konnte nicht gefunden werden"), std::string::npos);
    EXPECT_EQ(ReadFile(gZiehungsDatei), dat);
    EXPECT_FALSE(h.SpeichereText().gespeichert);
    EXPECT_FALSE(fs::exists(textPath()));
}

// A record file or sorted copy that cannot be replaced (a folder in the way
// of the rename): the result names the failure, the other file is as the
// table says, and the listeners hear of a record file only once it is new.
TEST_F(DrawHistoryTest, BlockedRecordFilesAreReported)
{
    struct Case {
        const char* what;
        bool datBlockiert;
        const char* titel;
        const char* meldung;
    } cases[] = {
        {"record file", true, "Dateifehler", "konnte nicht gespeichert werden"},
        {"sorted copy", false, "TIRVO2022-EuroJackpot", "Fehler beim Sortieren der Ziehungsergebnisse!"},
    };
    lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(gZiehungsDatei);
        fs::remove_all(sorted());
        const std::string blockiert = c.datBlockiert ? gZiehungsDatei : sorted();
        WriteFile(blockiert + "/keep", "old");
        WriteFile(textPath(), geholterText());
        DrawHistory h;
        int gespeichert = 0;
        h.Beobachte([&](DrawHistory::Aenderung a) { gespeichert += a == DrawHistory::Aenderung::Gespeichert; });
        const draws::Ergebnis e = h.Uebernehmen(lotterie::Lotterie::Eurojackpot, textPath(), gZiehungsDatei);
        EXPECT_EQ(e.titel, c.titel);
        EXPECT_NE(e.fehler.find(c.meldung), std::string::npos) << e.fehler;
        if (!c.datBlockiert) {
            // the copy by its name and what is in its way
            EXPECT_NE(e.fehler.find(sorted()), std::string::npos) << e.fehler;
            EXPECT_NE(e.fehler.find("sondern ein Ordner"), std::string::npos) << e.fehler;
        }
        EXPECT_EQ(ReadFile(blockiert + "/keep"), "old");
        EXPECT_EQ(e.gespeichert, !c.datBlockiert);
        EXPECT_EQ(gespeichert, c.datBlockiert ? 0 : 1);
        if (!c.datBlockiert)
            EXPECT_EQ(ReadFile(gZiehungsDatei), testenv::RecordBytes(draws_));
        else
            EXPECT_FALSE(fs::exists(sorted()));
    }
}

// The draws view edited (an accepted cell, a new draw being added), then the
// download: the record file follows the downloaded text, and the view shows
// the history's rows, the edit and the unfinished new draw gone.
TEST_F(DrawHistoryTest, ViewEditedThenDownloadFollowsTheDownloadedText)
{
    frmMain& w = window();
    w.mnuZiehungen_Click();
    ASSERT_EQ(grid().Rows(), 100);
    const std::string geladen = cell(3, SpalteGewinner(4));
    grid().TypeCell(3, SpalteGewinner(4), "1.234");
    ASSERT_EQ(records(gZiehungsDatei)[2].Gewinner[3], 1234);
    mainwin::cmdButton(w, 0)->click();
    grid().TypeCell(101, 3, "5");
    ASSERT_EQ(grid().Rows(), 101);

    mainwin::cmdButton(w, 3)->click();
    EXPECT_EQ(ReadFile(textPath()), geholterText());
    EXPECT_EQ(ReadFile(gZiehungsDatei), testenv::RecordBytes(draws_));
    EXPECT_EQ(records(sorted()).size(), 101u);
    EXPECT_FALSE(w.Ziehungen().History().NeueZeile());
    ASSERT_EQ(grid().Rows(), 101);
    EXPECT_EQ(cell(3, SpalteGewinner(4)), geladen);
    EXPECT_EQ(cell(101, 2), "17.06.2022");
    EXPECT_EQ(grid().CurrentRow(), 101);
    EXPECT_NE(mainwin::StatusBar1(w)->Text(1).toStdString().find("17.06.2022"), std::string::npos);
    EXPECT_EQ(log(), "");
}

// A download while the draws view is closed reaches the record files and
// the draws panel all the same; the view opened later shows the new draw.
TEST_F(DrawHistoryTest, DownloadWithTheViewClosedReachesTheRecordFiles)
{
    frmMain& w = window();
    w.Ziehungen().Load(false);
    ASSERT_FALSE(grid().isVisible());
    w.Ziehungen().Herunterladen();
    EXPECT_FALSE(grid().isVisible());
    EXPECT_EQ(ReadFile(gZiehungsDatei), testenv::RecordBytes(draws_));
    EXPECT_EQ(fs::file_size(sorted()), 101u * 181u);
    EXPECT_NE(mainwin::StatusBar1(w)->Text(1).toStdString().find("17.06.2022"), std::string::npos);

    // never loaded before: the download sets up the history itself
    f_.reset();
    fs::remove(gZiehungsDatei);
    window().Ziehungen().Herunterladen();
    EXPECT_EQ(ReadFile(gZiehungsDatei), testenv::RecordBytes(draws_));
    f_->mnuZiehungen_Click();
    EXPECT_EQ(grid().Rows(), 101);
    EXPECT_EQ(log(), "");
}

// DOWNLOAD without a server address names the missing setting and offers
// the paste box instead; nothing is fetched and no file changes.
TEST_F(DrawHistoryTest, DownloadWithoutAnAddressOffersThePasteBox)
{
    WriteFile(gHauptIni, "[TRANSFER]\r\nDownloadAdresse=\r\n");
    const std::string text = ReadFile(textPath());
    frmMain& w = window();
    w.mnuZiehungen_Click();
    auto* download = mainwin::picButton(w)->findChild<QPushButton*>("cmdButton(3)");
    ASSERT_TRUE(download);
    struct Case {
        const char* answer;
        bool paste;
    } cases[] = {{"No", false}, {"Yes", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        mainwin::txtPaste(w)->hide();
        mainwin::cmdPaste(w)->hide();
        fs::remove(tmp("modal.log"));
        TestResponder::Push(std::string("msgbox ") + c.answer);
        download->click();
        EXPECT_NE(log().find("([TRANSFER] DownloadAdresse in " + gHauptIni + ")"), std::string::npos) << log();
        EXPECT_EQ(mainwin::txtPaste(w)->isVisible(), c.paste);
        EXPECT_EQ(mainwin::cmdPaste(w)->isVisible(), c.paste);
        EXPECT_EQ(ReadFile(textPath()), text);
    }
}

frmMain* gStopWindow = nullptr;
std::string gStopSignal;

// The real download; the user clicks the panel's button once the stalled
// server has sent its bytes.
modHTTP_Download::Ergebnis downloadStoppedByTheUser(const RunProgress& windowProgress,
                                                    const modHTTP_Download::RueckschrittFrage& frage)
{
    auto progress = [&](int64_t got, int64_t total) {
        auto* button = mainwin::picButton(*gStopWindow)->findChild<QPushButton*>("cmdButton(3)");
        if (fs::exists(gStopSignal) && got >= 100) {
            EXPECT_EQ(button->text().toStdString(), "Abbrechen");
            EXPECT_TRUE(button->isEnabled()) << "the stop stays usable while the window is locked";
            EXPECT_FALSE(mainwin::ZQGrid(*gStopWindow)->isEnabled());
            button->click();
        }
        return windowProgress(got, total);
    };
    return modHTTP_Download::DownloadDrawData(progress, frage);
}

// A stalled server never holds the window: the transfer runs beside it, the
// DOWNLOAD button turns into the stop, and a stop keeps every file.
TEST_F(DrawHistoryTest, TheDownloadButtonStopsAStalledDownload)
{
    testenv::StallingHttpServer http(tmp("sent"));
    ASSERT_TRUE(http.running());
    WriteFile(gHauptIni, "[TRANSFER]\r\nDownloadAdresse=" + http.url("/acceuro/") + "\r\n");
    const std::string text = ReadFile(textPath()), records = ReadFile(gZiehungsDatei);
    frmMain& w = window();
    w.mnuZiehungen_Click();
    gStopWindow = &w;
    gStopSignal = tmp("sent");
    draws::entries::DownloadDrawData = &downloadStoppedByTheUser;
    mainwin::picButton(w)->findChild<QPushButton*>("cmdButton(3)")->click();
    http.Stop();
    EXPECT_TRUE(fs::exists(tmp("sent")));
    EXPECT_EQ(mainwin::picButton(w)->findChild<QPushButton*>("cmdButton(3)")->text().toStdString(), "DOWNLOAD");
    EXPECT_TRUE(mainwin::ZQGrid(w)->isEnabled());
    EXPECT_EQ(mainwin::StatusBar1(w)->Text(2).toStdString(),
              "Download abgebrochen; die bisherigen Dateien bleiben erhalten.");
    EXPECT_EQ(ReadFile(textPath()), text);
    EXPECT_EQ(ReadFile(gZiehungsDatei), records);
    EXPECT_EQ(log(), "") << "a stop is no failure";
    EXPECT_EQ(grid().Rows(), 100);
}

// What the grid widget shows is no part of the history: hidden, renamed or
// resized columns and a text put into a cell by the widget alone leave the
// stored draws as they were; only the accepted edit reaches the files.
TEST_F(DrawHistoryTest, HiddenOrReformattedColumnsDoNotChangeTheStoredHistory)
{
    const std::string text = ReadFile(textPath());
    frmMain& w = window();
    w.mnuZiehungen_Click();
    const auto vorher = records(gZiehungsDatei);
    for (int c : {2, 3, 9, SpalteQuote(4)}) {
        grid().SetColumnVisible(c, false);
        grid().SetColumnCaption(c, "x");
        grid().SetColumnWidthTwips(c, 100);
    }
    grid().SetCellText(2, SpalteQuote(4), "9.999,99");
    grid().SetCellText(4, 3, "");
    grid().TypeCell(3, SpalteGewinner(5), "77");

    auto lines = platform::SplitLines(text);
    auto felder = vb::Split(lines[2], ';');
    felder[static_cast<size_t>(SpalteGewinner(5) - 1)] = "77";
    std::string zeile;
    for (size_t i = 0; i < felder.size(); ++i)
        zeile += (i ? ";" : "") + std::string(felder[i]);
    lines[2] = zeile;
    std::string erwartet;
    for (const auto& l : lines)
        erwartet += l + "\r\n";
    EXPECT_EQ(ReadFile(textPath()), erwartet);
    auto nachher = records(gZiehungsDatei);
    ASSERT_EQ(nachher.size(), vorher.size());
    EXPECT_EQ(nachher[2].Gewinner[4], 77);
    nachher[2].Gewinner[4] = vorher[2].Gewinner[4];
    EXPECT_EQ(testenv::RecordBytes(nachher), testenv::RecordBytes(vorher));
    EXPECT_EQ(log(), "");
}

// The one order check of draws: a pasted page goes by the date it prints,
// into the new draw only on the next draw day after the last one stored; the
// start, the view and the download refuse a text out of order with the same
// words.
class DrawOrder : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gAnzStars = 12;
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        gTausenderTrenner = ".";
        gDezimalTrenner = ",";
        ::setenv("TIRVO_TEST_TODAY", "01.07.2022", 1);
        testenv::WriteEurojackpotDrawFiles(home(), testenv::WithMadeUpQuotas(testenv::RealDraws()));
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_TODAY");
        ProgramFolderTest::TearDown();
    }
    std::string text() { return home() + "/QXZQ2.TXT"; }
    std::string dat() { return home() + "/DAT/QX5_50_2_12.dat"; }
};

TEST_F(DrawOrder, APastedPageGoesByItsDate)
{
    // the last draw is Friday 17.06.2022; Tuesdays are draw days since March 2022
    const char* const beide = "   gespeichert  |  Seite (Gewinner x Quote)";
    struct Case {
        const char* kopf;    // the page's heading ("" for none)
        int zeile;           // 0: refused
        std::vector<std::string> worte;   // in the question, or in the refusal
    } cases[] = {
        {"Dienstag, 21.06.2022", 102, {}},
        {"18.06.2027", 0, {"Der 18.06.2027 liegt nach dem heutigen Tag (01.07.2022)"}},
        {"Dienstag, 28.06.2022", 102,
         {"Zwischen der Ziehung 101 vom 17.06.2022 und dem 28.06.2022 fehlen die Ziehungen vom 21.06.2022 und 24.06.2022.",
          "Soll die Seite trotzdem als Ziehung 102 vom 28.06.2022 gespeichert werden?"}},
        {"Samstag, 18.06.2022", 102, {"Der 18.06.2022 ist ein Samstag; an diesem Tag gibt es keine Ziehung von Eurojackpot."}},
        {"Freitag, 17. Juni 2022", 101, {"Die Ziehung 101 vom 17.06.2022 ist bereits gespeichert", beide}},
        {"Fr., 17.06.22", 101, {"Die Ziehung 101 vom 17.06.2022 ist bereits gespeichert", beide}},
        {"06.05.2022", 89, {"Die Ziehung 89 vom 06.05.2022 ist bereits gespeichert", beide}},
        {"07.05.2022", 0,
         {"Die eingefügte Seite ist vom 07.05.2022: Keine gespeicherte Ziehung ist vom 07.05.2022, und eine neue "
          "Ziehung muss nach der Ziehung 101 vom 17.06.2022 liegen."}},
        {"", 0, {"Die eingefügte Seite nennt kein Datum"}},
        // a year before the draws began
        {"Freitag, 18.06.1999", 0,
         {"Die eingefügte Seite ist vom 18.06.1999: Das Jahr 1999 liegt außerhalb der Jahre der Ziehungen (2004 bis 2022)."}},
    };
    const std::string vorher = ReadFile(text());
    for (const bool neueZeile : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.kopf) + (neueZeile ? " into the new row" : ""));
            DrawHistory view;
            ASSERT_EQ(view.Load(lotterie::Lotterie::Eurojackpot, text(), dat()), DrawHistory::Laden::Geladen);
            if (neueZeile) {
                ASSERT_TRUE(view.NeueZeileAnhaengen(frame::NewDrawRow(101, "17.06.2022", ",", lotterie::Lotterie::Eurojackpot)));
            }
            std::string page = testenv::seiten::ejTableCopy(c.kopf);
            if (!*c.kopf)
                page = vb::Replace(page, "Ziehung vom \n", "");
            const auto l = modZiehungsDaten::LeseErgebnisseite(page, lotterie::Lotterie::Eurojackpot);
            ASSERT_TRUE(l.seite) << l.fehler;
            const auto ziel = view.ZielFuer(*l.seite);
            EXPECT_EQ(ziel.zeile, c.zeile);
            const std::string& worte = c.zeile ? ziel.frage : ziel.fehler;
            EXPECT_EQ(worte.empty(), c.worte.empty()) << worte;
            for (const auto& w : c.worte)
                EXPECT_NE(worte.find(w), std::string::npos) << worte;
            if (c.zeile == 101) {
                // the stored numbers beside the page's, the changed lines marked
                const std::string gespeichert = view.Text(101, 3) + " " + view.Text(101, 4);
                EXPECT_NE(worte.find("* Zahlen: " + gespeichert), std::string::npos) << worte;
                EXPECT_NE(worte.find("|  05 12 23 34 45 / 03 07"), std::string::npos) << worte;
                EXPECT_NE(worte.find("Klasse 2 (5+1): " + view.Text(101, SpalteGewinner(2)) + " x " +
                                     view.Text(101, SpalteQuote(2)) + "  |  13 x 2.222,22"),
                          std::string::npos)
                    << worte;
            }
            if (c.zeile)
                continue;
            const draws::Ergebnis e = view.Einfuegen(*l.seite, ziel);
            EXPECT_TRUE(e.abgelehnt);
            EXPECT_EQ(view.Rows(), neueZeile ? 102 : 101) << "the row keeps what it had";
            EXPECT_EQ(ReadFile(text()), vorher);
        }
}

// A page goes by the date it gives for its draw, over the next draw's, the
// closing time's and the print's; dates it does not tell apart are asked
// about, naming them, the earliest proposed that is no stored draw's of
// other numbers.
TEST_F(DrawOrder, APageGoesByItsDrawsOwnDate)
{
    using testenv::seiten::ejTableCopy;
    const std::string zahlen = "5 12 23 34 45\n3 7\n";
    const std::string tabelle = ejTableCopy().substr(ejTableCopy().find("Gewinnklasse\t"));
    const std::string gespeichert = "Die Ziehung 101 vom 17.06.2022 ist bereits gespeichert";
    struct Case {
        const char* what;
        std::string page;
        int zeile;
        std::vector<std::string> worte;   // in the question
        bool zweifel;                     // the question names dates not told apart
    } cases[] = {
        {"the next draw above", "N\xC3\xA4" "chste Ziehung: Dienstag, 21.06.2022 \xE2\x80\x93 Jackpot ca. 10 Mio. \xE2\x82\xAC\n" +
                                    ejTableCopy("Freitag, 17.06.2022"),
         101, {gespeichert}, false},
        {"the closing time above a bare date",
         "Annahmeschluss f\xC3\xBCr die n\xC3\xA4" "chste Ziehung: Di., 21.06.2022, 19:00 Uhr\nFreitag, 17.06.2022\n" + zahlen + tabelle,
         101, {gespeichert}, false},
        {"the next draw on the line of the draw",
         "Gewinnzahlen vom 17.06.2022 \xE2\x80\x93 n\xC3\xA4" "chste Ziehung am 21.06.2022\n" + zahlen + tabelle, 101, {gespeichert},
         false},
        {"the next draw's label on a line of its own", "N\xC3\xA4" "chste Ziehung\nDi. 21.06.2022\nFreitag, 17.06.2022\n" + zahlen + tabelle,
         101, {gespeichert}, false},
        {"a print date above the quotas' date", "Stand: 22.06.2022\n" + zahlen + "Quoten vom 17.06.2022\n" + tabelle, 101,
         {gespeichert}, false},
        {"a dated heading of the table below a bare date", "22.06.2022 10:15\n" + zahlen + "Freitag, 17.06.2022\n" + tabelle, 101,
         {gespeichert}, false},
        // draw 101 has other numbers: its day is not the page's
        {"two bare dates, a stored draw's first", "21.06.2022\nFreitag, 17.06.2022\n" + zahlen + tabelle, 102,
         {"Die eingef\xC3\xBCgte Seite nennt die Daten 17.06.2022 und 21.06.2022 und sagt nicht, welches das der Ziehung ist; "
          "vorgeschlagen wird der 21.06.2022, denn die Ziehung vom 17.06.2022 ist mit anderen Zahlen gespeichert.",
          "Soll die Seite als Ziehung 102 vom 21.06.2022 gespeichert werden?"},
         true},
        {"two bare dates, the next draw's first", "Dienstag, 21.06.2022\n22.06.2022\n" + zahlen + tabelle, 102,
         {"nennt die Daten 21.06.2022 und 22.06.2022",
          "Soll die Seite als Ziehung 102 vom 21.06.2022 gespeichert werden?"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DrawHistory view;
        ASSERT_EQ(view.Load(lotterie::Lotterie::Eurojackpot, text(), dat()), DrawHistory::Laden::Geladen);
        const auto l = modZiehungsDaten::LeseErgebnisseite(c.page, lotterie::Lotterie::Eurojackpot);
        ASSERT_TRUE(l.seite) << l.fehler << "\n" << c.page;
        // the box's short lines keep what the page said of its dates
        const auto kurz = modZiehungsDaten::LeseErgebnisseite(
            modZiehungsDaten::BereinigteSeite(*l.seite, lotterie::Lotterie::Eurojackpot), lotterie::Lotterie::Eurojackpot);
        ASSERT_TRUE(kurz.seite) << kurz.fehler;
        for (const auto* seite : {&*l.seite, &*kurz.seite}) {
            EXPECT_EQ(seite->zweifel.empty(), !c.zweifel);
            const auto ziel = view.ZielFuer(*seite);
            EXPECT_EQ(ziel.zeile, c.zeile);
            EXPECT_EQ(ziel.fehler, "");
            for (const auto& w : c.worte)
                EXPECT_NE(ziel.frage.find(w), std::string::npos) << ziel.frage;
            EXPECT_EQ(ziel.frage.find("nennt die Daten") != std::string::npos, c.zweifel) << ziel.frage;
        }
    }
}

// Read back through the question's words after the 101 real draws (the last
// 17.06.2022; 10.06, 14.06 and 17.06.2022 stored with other numbers than the
// page's): a labelled date makes the next draw day's page draw 102 unasked,
// whatever other dates stand around it; a question names every date the
// page may be of, says which it proposes and why, and never proposes a
// stored draw's day whose numbers are not the page's.
TEST_F(DrawOrder, ALabelledDateDecidesAndAQuestionNamesEveryDate)
{
    using testenv::seiten::ejTableCopy;
    const std::string rest = "5 12 23 34 45\n3 7\n" + ejTableCopy().substr(ejTableCopy().find("Gewinnklasse\t"));
    const std::string naechste = "N\xC3\xA4" "chste Ziehung";
    const std::string sidebar = "Weitere Ziehungen\n17.06.2022\n14.06.2022\n10.06.2022\n";
    const std::string als102 = "Soll die Seite als Ziehung 102 vom 21.06.2022 gespeichert werden?";
    struct Case {
        const char* what;
        std::string kopf;
        int zeile;                        // 0: refused
        std::vector<std::string> worte;   // in the question (none: no question), or in the refusal
    } cases[] = {
        {"a sidebar above the label", sidebar + "Ziehung vom Dienstag, 21.06.2022\n", 102, {}},
        {"the previous draw in the navigation", "\xC2\xAB Vorherige Ziehung (17.06.2022)\nZiehung vom 21.06.2022\n", 102, {}},
        {"a list of the last draws", "Letzte Ziehungen: 17.06.2022 | 14.06.2022 | 10.06.2022\nGewinnzahlen vom 21.06.2022\n",
         102, {}},
        {"a time after the label", "Ziehung vom 21.06.2022, 21:00 Uhr\n" + sidebar, 102, {}},
        {"the draw's number and year", "Eurojackpot Ziehung Nr. 25/2022 vom 21.06.2022\n14.06.2022\n", 102, {}},
        {"two columns", "Ziehung\t" + naechste + "\nDienstag, 21.06.2022\tFreitag, 24.06.2022\n", 102, {}},
        {"two bare dates stacked", "Dienstag, 21.06.2022\nFreitag, 24.06.2022\n", 102,
         {"Die eingef\xC3\xBCgte Seite nennt die Daten 21.06.2022 und 24.06.2022 und sagt nicht, welches das der Ziehung "
          "ist; vorgeschlagen wird das fr\xC3\xBChe" "ste, der 21.06.2022.",
          als102}},
        {"a sidebar above a bare heading", sidebar + "Dienstag, 21.06.2022\n", 102,
         {"nennt die Daten 10.06.2022, 14.06.2022, 17.06.2022 und 21.06.2022",
          "vorgeschlagen wird der 21.06.2022, denn die Ziehungen vom 10.06.2022, 14.06.2022 und 17.06.2022 sind mit anderen "
          "Zahlen gespeichert.",
          als102}},
        {"two labelled dates, a stored draw's of other numbers",
         "Ziehung vom 21.06.2022\nQuoten vom 17.06.2022\n", 102,
         {"nennt die Daten 17.06.2022 und 21.06.2022",
          "vorgeschlagen wird der 21.06.2022, denn die Ziehung vom 17.06.2022 ist mit anderen Zahlen gespeichert.", als102}},
        {"a day not given as the draw's, a stored draw's of other numbers",
         "Ziehung am Freitag, 17.06.2022\nJackpot: 10 Mio. \xE2\x82\xAC\n", 0,
         {"Die eingef\xC3\xBCgte Seite nennt das Datum 17.06.2022, sagt aber nicht, dass es das ihrer Ziehung ist; an diesem "
          "Tag ist eine Ziehung mit anderen Zahlen gespeichert."}},
        {"only stored draws' days of other numbers", "Letzte Ziehungen: 17.06.2022 | 14.06.2022 | 10.06.2022\n", 0,
         {"Die eingef\xC3\xBCgte Seite nennt die Daten 10.06.2022, 14.06.2022 und 17.06.2022 und sagt nicht, welches das der "
          "Ziehung ist; an jedem dieser Tage ist eine Ziehung mit anderen Zahlen gespeichert."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DrawHistory view;
        ASSERT_EQ(view.Load(lotterie::Lotterie::Eurojackpot, text(), dat()), DrawHistory::Laden::Geladen);
        const auto l = modZiehungsDaten::LeseErgebnisseite(c.kopf + rest, lotterie::Lotterie::Eurojackpot);
        ASSERT_TRUE(l.seite) << l.fehler;
        const auto kurz = modZiehungsDaten::LeseErgebnisseite(
            modZiehungsDaten::BereinigteSeite(*l.seite, lotterie::Lotterie::Eurojackpot), lotterie::Lotterie::Eurojackpot);
        ASSERT_TRUE(kurz.seite) << kurz.fehler;
        for (const auto* seite : {&*l.seite, &*kurz.seite}) {
            const auto ziel = view.ZielFuer(*seite);
            EXPECT_EQ(ziel.zeile, c.zeile);
            const std::string& worte = c.zeile ? ziel.frage : ziel.fehler;
            EXPECT_EQ(worte.empty(), c.worte.empty()) << worte;
            for (const auto& w : c.worte)
                EXPECT_NE(worte.find(w), std::string::npos) << worte;
            if (!c.zeile)
                continue;
            // stored on that day, however the question was answered
            const draws::Ergebnis e = view.Einfuegen(*seite, ziel);
            EXPECT_FALSE(e.abgelehnt) << e.fehler;
            EXPECT_EQ(view.Text(102, 2), "21.06.2022");
            EXPECT_EQ(view.Text(101, 2), "17.06.2022");
            view.Loeschen(102);
        }
    }
}

// The draw days of each lottery and where a date goes among stored ones,
// the same rule for the paste, the download and the typed date.
TEST_F(DrawOrder, TheDrawDaysOfEachLottery)
{
    using lotterie::Lotterie;
    struct Case {
        Lotterie l;
        std::vector<std::string> daten;
        const char* datum;
        draws::Platz::Art art;
        std::vector<std::string> fehlend;
    } cases[] = {
        {Lotterie::Eurojackpot, {"11.03.2022", "18.03.2022"}, "25.03.2022", draws::Platz::Art::Neu, {}},
        // the first Tuesday draw of Eurojackpot
        {Lotterie::Eurojackpot, {"18.03.2022", "25.03.2022"}, "01.04.2022", draws::Platz::Art::Nachfrage, {"29.03.2022"}},
        {Lotterie::Eurojackpot, {"18.03.2022", "25.03.2022"}, "29.03.2022", draws::Platz::Art::Neu, {}},
        {Lotterie::Eurojackpot, {"07.01.2022"}, "11.01.2022", draws::Platz::Art::Nachfrage, {}},   // no Tuesday draw yet
        {Lotterie::EuroMillions, {"21.02.2023", "24.02.2023"}, "28.02.2023", draws::Platz::Art::Neu, {}},
        {Lotterie::EuroMillions, {"21.02.2023", "24.02.2023"}, "03.03.2026", draws::Platz::Art::Zukunft, {}},
        {Lotterie::EuroMillions, {"21.02.2023", "24.02.2023"}, "03.03.2023", draws::Platz::Art::Nachfrage, {"28.02.2023"}},
        {Lotterie::EuroMillions, {"21.02.2023", "24.02.2023"}, "21.02.2023", draws::Platz::Art::Gespeichert, {}},
        {Lotterie::EuroMillions, {"21.02.2023", "24.02.2023"}, "22.02.2023", draws::Platz::Art::Frueher, {}},
        {Lotterie::EuroMillions, {}, "24.02.2023", draws::Platz::Art::Neu, {}},
        {Lotterie::EuroMillions, {"24.02.2023"}, "2023-02-28", draws::Platz::Art::Neu, {}},
        {Lotterie::EuroMillions, {"24.02.2023"}, "kein Datum", draws::Platz::Art::KeinDatum, {}},
    };
    const auto heute = *modZiehungsDaten::LeseDatum("01.03.2025");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.datum);
        const draws::Platz p = draws::PlatzFuer(c.daten, c.datum, c.l, heute);
        EXPECT_EQ(p.art, c.art) << p.text;
        std::vector<std::string> fehlend;
        for (const auto& d : p.fehlend)
            fehlend.push_back(modZiehungsDaten::FormatDatum(d));
        EXPECT_EQ(fehlend, c.fehlend);
    }
    // today stands in for the clock in runs without a person
    EXPECT_EQ(modZiehungsDaten::FormatDatum(draws::Heute()), "01.07.2022");
}

// The draw days as each lottery held them, in every rule that reads them:
// whether a day had a draw, the new row's proposed date and the download's
// check of new draws.
TEST_F(DrawOrder, EachLotteryDrewOnItsDaysFromItsFirstDraw)
{
    using lotterie::Lotterie;
    auto tag = [](const char* d) { return *modZiehungsDaten::LeseDatum(d); };
    struct Tag {
        Lotterie l;
        const char* datum;
        bool ziehung;
    } tage[] = {
        {Lotterie::EuroMillions, "06.02.2004", false},   // a Friday before the first draw
        {Lotterie::EuroMillions, "13.02.2004", true},
        {Lotterie::EuroMillions, "17.02.2004", false},   // Tuesdays only from 2011
        {Lotterie::EuroMillions, "03.05.2011", false},
        {Lotterie::EuroMillions, "10.05.2011", true},
        {Lotterie::EuroMillions, "11.05.2011", false},
        {Lotterie::Eurojackpot, "16.03.2012", false},
        {Lotterie::Eurojackpot, "23.03.2012", true},
        {Lotterie::Eurojackpot, "22.03.2022", false},
        {Lotterie::Eurojackpot, "29.03.2022", true},
    };
    for (const auto& t : tage) {
        SCOPED_TRACE(t.datum);
        EXPECT_EQ(draws::IstZiehungstag(tag(t.datum), t.l), t.ziehung);
    }
    // the real draws: each on a draw day, and none missing between two
    const auto real = testenv::RealDraws();
    ASSERT_EQ(real.size(), 101u);
    for (size_t i = 0; i + 1 < real.size(); ++i) {
        SCOPED_TRACE(real[i].DatumText());
        EXPECT_TRUE(draws::IstZiehungstag(tag(real[i].DatumText().c_str()), Lotterie::Eurojackpot));
        EXPECT_EQ(modZiehungsDaten::FormatDatum(draws::NaechsterZiehungstag(tag(real[i].DatumText().c_str()), Lotterie::Eurojackpot)),
                  real[i + 1].DatumText());
    }
    // the new row proposes the next day the lottery drew
    struct Vorschlag {
        Lotterie l;
        const char* letzte;
        const char* neu;
    } vorschlaege[] = {
        {Lotterie::EuroMillions, "30.04.2011", "06.05.2011"}, {Lotterie::EuroMillions, "06.05.2011", "10.05.2011"},
        {Lotterie::EuroMillions, "10.05.2011", "13.05.2011"}, {Lotterie::Eurojackpot, "18.03.2022", "25.03.2022"},
        {Lotterie::Eurojackpot, "25.03.2022", "29.03.2022"},  {Lotterie::Eurojackpot, "01.01.2012", "23.03.2012"},
    };
    for (const auto& v : vorschlaege) {
        SCOPED_TRACE(v.letzte);
        EXPECT_EQ(frame::NewDrawRow(7, v.letzte, ",", v.l)[1], v.neu);
    }
    // a EuroMillions history from its first draw asks about no Tuesday before 10.05.2011
    std::vector<modZiehungsDaten::Zeile> geholt;
    for (auto d = tag("13.02.2004"); std::chrono::sys_days{d} <= std::chrono::sys_days{tag("31.12.2012")};
         d = draws::NaechsterZiehungstag(d, Lotterie::EuroMillions)) {
        modZiehungsDaten::Zeile z(modZiehungsDaten::kSpalten);
        z[0] = std::to_string(geholt.size() + 1);
        z[1] = modZiehungsDaten::FormatDatum(d);
        geholt.push_back(std::move(z));
    }
    EXPECT_EQ(geholt[0][1], "13.02.2004");
    EXPECT_EQ(geholt.size(), 378u + 172u);   // Fridays to 06.05.2011, then two draws a week
    const auto pruefung = modHTTP_Download::NeueZiehungenPruefen(1, geholt, Lotterie::EuroMillions, tag("01.07.2022"));
    EXPECT_FALSE(pruefung.fehler);
    EXPECT_FALSE(pruefung.frage) << *pruefung.frage;
    // a Tuesday of those years is asked about as a day without a draw
    geholt[3][1] = "02.03.2004";
    const auto dienstag = modHTTP_Download::NeueZiehungenPruefen(1, geholt, Lotterie::EuroMillions, tag("01.07.2022"));
    ASSERT_TRUE(dienstag.frage);
    EXPECT_NE(dienstag.frage->find("Der 02.03.2004 ist ein Dienstag; an diesem Tag gibt es keine Ziehung von EuroMillions."),
              std::string::npos)
        << *dienstag.frage;
}

// The replace question shows each class where the stored draw keeps it: an
// early Eurojackpot draw holds 3+1 before 2+2. A page equal to the stored
// draw class by class changes nothing; one that differs in a class marks
// that class alone.
TEST_F(DrawOrder, TheReplaceQuestionComparesClassByClass)
{
    // slot k of line r: k * 1000 + r winners at a quota of k * 10 + r
    const char* daten[] = {"26.09.2014", "03.10.2014", "10.10.2014"};
    std::string text;
    for (int r = 1; r <= 3; ++r) {
        text += std::to_string(r) + ";" + daten[r - 1] + ";01;02;03;04;0" + std::to_string(4 + r) + ";01;02";
        for (int k = 1; k <= 12; ++k)
            text += ";" + std::to_string(k * 1000 + r) + ";" + std::to_string(k * 10 + r) + ",00";
        text += ";;\r\n";
    }
    WriteFile(home() + "/QXZQ2.TXT", text);
    struct Case {
        int r;
        int geaendert;   // the class the page changes; 0 for none
    } cases[] = {{2, 0}, {2, 8}, {2, 9}, {3, 0}, {3, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE("draw " + std::to_string(c.r) + ", class " + std::to_string(c.geaendert));
        DrawHistory view;
        ASSERT_EQ(view.Load(lotterie::Lotterie::Eurojackpot, home() + "/QXZQ2.TXT", dat()), DrawHistory::Laden::Geladen);
        // the page of the draw's day as the operator prints it: class by class
        modZiehungsDaten::Ergebnisseite seite;
        seite.datum = daten[c.r - 1];
        seite.zahlen = {1, 2, 3, 4, 4 + c.r, 1, 2};
        for (int k = 1; k <= 12; ++k) {
            const int slot = c.r <= 2 && (k == 8 || k == 9) ? 17 - k : k;
            seite.gewinner.push_back(slot * 1000 + c.r + (k == c.geaendert ? 1 : 0));
            seite.quoten.push_back(slot * 10 + c.r);
        }
        const auto ziel = view.ZielFuer(seite);
        ASSERT_EQ(ziel.zeile, c.r) << ziel.fehler;
        const std::string& frage = ziel.frage;
        EXPECT_EQ(frage.find("* Zahlen"), std::string::npos) << frage;
        for (int k = 1; k <= 12; ++k) {
            const std::string zeile = "Klasse " + std::to_string(k) + " (" + Gewinnklassen::Label(k) + ")";
            EXPECT_EQ(frage.find("* " + zeile) != std::string::npos, k == c.geaendert) << zeile << "\n" << frage;
        }
        if (c.geaendert == 0) {
            EXPECT_NE(frage.find("Die Seite ändert nichts an der Ziehung " + std::to_string(c.r)), std::string::npos) << frage;
        } else {
            EXPECT_NE(frage.find("Mit * markiert: was die Seite ändert (Klasse " + std::to_string(c.geaendert) + ")"),
                      std::string::npos)
                << frage;
        }
    }
}

TEST_F(DrawOrder, TheStartTheViewAndTheDownloadRefuseTheSameText)
{
    auto zeilen = platform::SplitLines(ReadFile(text()));
    std::swap(zeilen[40], zeilen[41]);
    WriteFile(text(), platform::JoinCrLf(zeilen) + "\r\n");
    // the 41st draw now stands after the 42nd
    const std::string dat41 = zeilen[40].substr(zeilen[40].find(';') + 1, 10);
    const std::string dat42 = zeilen[41].substr(zeilen[41].find(';') + 1, 10);
    const std::string grund = "das Datum " + dat42 + " folgt nicht auf das der Ziehung davor (" + dat41 + ")";
    const std::string alt = ReadFile(dat());

    const draws::Ergebnis start = draws::SaetzeAbgleichen(lotterie::Lotterie::Eurojackpot, text(), dat());
    EXPECT_NE(start.fehler.find("Ziehung 42: " + grund), std::string::npos) << start.fehler;
    EXPECT_EQ(ReadFile(dat()), alt);

    DrawHistory view;
    ASSERT_EQ(view.Load(lotterie::Lotterie::Eurojackpot, text(), dat()), DrawHistory::Laden::Geladen);
    std::vector<draws::Zeile> rows;
    for (int r = 1; r <= view.Rows(); ++r)
        rows.push_back(view.Row(r));
    std::vector<ZiehungSatz> saetze;
    const auto f = draws::ZeilenZuSaetzen(rows, saetze, lotterie::Lotterie::Eurojackpot);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->zeile, 42);
    EXPECT_NE(f->meldung.find(grund), std::string::npos) << f->meldung;

    const auto dl = modHTTP_Download::ZiehungsTextFehler(ReadFile(text()), lotterie::Lotterie::Eurojackpot);
    ASSERT_TRUE(dl);
    EXPECT_NE(dl->find("Zeile 42: " + grund), std::string::npos) << *dl;
    const auto zeilenFehler = draws::PruefeZeilen(draws::ParseZQText(ReadFile(text()), 12), lotterie::Lotterie::Eurojackpot);
    ASSERT_TRUE(zeilenFehler);
    EXPECT_EQ(zeilenFehler->meldung, f->meldung);
}

} // namespace

} // namespace test_DrawHistory_cases
