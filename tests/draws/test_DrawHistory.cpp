#include "DrawsWindowTest.h"
#include "LocalServers.h"
#include "RealDraws.h"
#include "TestEnv.h"

#include "app/FrameTexts.h"
#include "app/frmMain.h"
#include "core/Globals.h"
#include "core/RecordFile.h"
#include "core/VbRuntime.h"
#include "draws/DrawHistory.h"
#include "draws/Entries.h"
#include "draws/modHTTP_Download.h"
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
    ASSERT_EQ(h.Load(textPath(), gZiehungsDatei), DrawHistory::Laden::Geladen);
    ASSERT_EQ(h.Rows(), 100);

    WriteFile(textPath(), geholterText());
    gehoert.clear();
    const draws::Ergebnis e = h.Uebernehmen(textPath(), gZiehungsDatei);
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
    const draws::Ergebnis f = h.Uebernehmen(textPath(), gZiehungsDatei);
    EXPECT_FALSE(f.ok());
    EXPECT_FALSE(f.gespeichert);
    EXPECT_EQ(f.titel, "Datenfehler");
    EXPECT_NE(f.fehler.find("Ziehung 10, Feld \"Z5\": \"51\" liegt außerhalb"), std::string::npos) << f.fehler;
    EXPECT_EQ(ReadFile(gZiehungsDatei), dat);
    EXPECT_EQ(ReadFile(sorted()), sdat);

    // a text that cannot be read: nothing is written, the reason is given
    fs::remove(textPath());
    const draws::Ergebnis g = h.Uebernehmen(textPath(), gZiehungsDatei);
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
    gLotterie = "EuroJackpot";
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
        const draws::Ergebnis e = h.Uebernehmen(textPath(), gZiehungsDatei);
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

// The one order check of draws: a pasted page goes by its date, into the
// new draw only when it follows the last one stored; the start, the view and
// the download refuse a text out of order with the same words.
class DrawOrder : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gAnzStars = 12;
        gLotterie = "EuroJackpot";
        testenv::WriteEurojackpotDrawFiles(home(), testenv::WithMadeUpQuotas(testenv::RealDraws()));
    }
    std::string text() { return home() + "/QXZQ2.TXT"; }
    std::string dat() { return home() + "/DAT/QX5_50_2_12.dat"; }
    static modZiehungsDaten::Ergebnisseite seite(const std::string& datum)
    {
        modZiehungsDaten::Ergebnisseite s;
        s.datum = datum;
        s.zahlen = {5, 12, 23, 34, 45, 3, 7};
        s.gewinner.assign(12, 1);
        s.quoten.assign(12, 2.5);
        return s;
    }
};

TEST_F(DrawOrder, APastedPageGoesByItsDate)
{
    struct Case {
        bool neueZeile;      // a new draw's row is open
        const char* datum;   // the page's
        int zeile;           // 0: refused
        const char* frage;   // in the question over a stored draw, or none
    } cases[] = {
        {true, "24.06.2022", 102, nullptr},
        {true, "17.06.2022", 101, "Die Ziehung 101 vom 17.06.2022 ist bereits gespeichert."},
        {true, "06.05.2022", 89, "Die Ziehung 89 vom 06.05.2022 ist bereits gespeichert."},
        {true, "07.05.2022", 0, nullptr},
        {true, "", 102, nullptr},   // the row keeps its own date
        {false, "24.06.2022", 102, nullptr},
        {false, "17.06.2022", 101, "Die Ziehung 101 vom 17.06.2022"},
        {false, "", 101, "Die eingefügte Seite nennt kein Datum."},
    };
    const std::string vorher = ReadFile(text());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.datum) + (c.neueZeile ? " into the new row" : ""));
        DrawHistory view;
        ASSERT_EQ(view.Load(text(), dat()), DrawHistory::Laden::Geladen);
        if (c.neueZeile)
            ASSERT_TRUE(view.NeueZeileAnhaengen(frame::NewDrawRow(101, "17.06.2022", ",")));
        const auto ziel = view.ZielFuer(seite(c.datum));
        EXPECT_EQ(ziel.zeile, c.zeile);
        if (c.frage) {
            EXPECT_NE(ziel.frage.find(c.frage), std::string::npos) << ziel.frage;
        } else {
            EXPECT_EQ(ziel.frage, "");
        }
        if (c.zeile)
            continue;
        EXPECT_EQ(ziel.fehler, "Die eingefügte Seite ist vom 07.05.2022: keine gespeicherte Ziehung hat dieses Datum, "
                               "und eine neue Ziehung muss nach der Ziehung 101 vom 17.06.2022 liegen.");
        const draws::Ergebnis e = view.Einfuegen(seite(c.datum), ziel);
        EXPECT_TRUE(e.abgelehnt);
        EXPECT_EQ(view.Rows(), 102);
        EXPECT_EQ(ReadFile(text()), vorher);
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

    const draws::Ergebnis start = draws::SaetzeAbgleichen(text(), dat());
    EXPECT_NE(start.fehler.find("Ziehung 42: " + grund), std::string::npos) << start.fehler;
    EXPECT_EQ(ReadFile(dat()), alt);

    DrawHistory view;
    ASSERT_EQ(view.Load(text(), dat()), DrawHistory::Laden::Geladen);
    std::vector<draws::Zeile> rows;
    for (int r = 1; r <= view.Rows(); ++r)
        rows.push_back(view.Row(r));
    std::vector<ZiehungSatz> saetze;
    const auto f = draws::ZeilenZuSaetzen(rows, saetze);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->zeile, 42);
    EXPECT_NE(f->meldung.find(grund), std::string::npos) << f->meldung;

    const auto dl = modHTTP_Download::ZiehungsTextFehler(ReadFile(text()));
    ASSERT_TRUE(dl);
    EXPECT_NE(dl->find("Zeile 42: " + grund), std::string::npos) << *dl;
    const auto zeilenFehler = draws::PruefeZeilen(draws::ParseZQText(ReadFile(text()), 12));
    ASSERT_TRUE(zeilenFehler);
    EXPECT_EQ(zeilenFehler->meldung, f->meldung);
}

} // namespace

} // namespace test_DrawHistory_cases
