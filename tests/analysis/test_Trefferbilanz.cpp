// The hit-balance window offscreen: set-up by slip type, the main window's
// list opened and evaluated at once, the list view of an empty list, the
// missing Euro numbers, the hit view with its ticks, sorting and quick
// marking, the hit limit of the hit view, the detail view and the keys.
#include "GewinnDraws.h"
#include "KeyDrive.h"
#include "MadeFileThreads.h"
#include "MadeUpDraws.h"
#include "OpenList.h"
#include "RealDraws.h"
#include "TestEnv.h"
#include "TypedWeeks.h"
#include "WindowControls.h"
#include "Pdf.h"
#include "ListRows.h"

#include "core/TipListInvert.h"
#include "SmallDisk.h"

#include "analysis/Trefferbilanz.h"
#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/Lotterie.h"
#include "platform/Modal.h"
#include "platform/RtfReader.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/Twips.h"
#include "platform/ui/CheckButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "tiplist/Document.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <cstring>
#include <array>
#include <condition_variable>
#include <mutex>
#include <filesystem>
#include <random>
#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_Trefferbilanz_cases {
using analysis::Trefferbilanz;
using platform::modal::TestResponder;

namespace {

class HitBalanceWindow : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(home() + "/INI");
        fs::create_directories(home() + "/DAT");
        fs::create_directories(home() + "/Tipps");
        gSpielscheinTyp = "Bayern";
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        gZiehungKurzLaenge = 4;
        gTipplistenOrdner = home() + "/Tipps/";
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        WriteFile(gHauptIni, "[SPIELSCHEIN]\r\nTippanzahl=5\r\n");
        gZiehungsDatei = home() + "/DAT/QX5_50_2_12.dat";
        WriteFile(gZiehungsDatei, RecordBytes(GewinnZiehungen()));
        list = home() + "/Tipps/Liste.qxt";
        WriteRows(list, GewinnReihen());
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    std::unique_ptr<Trefferbilanz> open()
    {
        auto w = std::make_unique<Trefferbilanz>();
        w->EnsureLoaded();
        w->resize(1400, 900);
        return w;
    }
    static ui::StatusBar* status(const Trefferbilanz& w) { return ctl::Named<ui::StatusBar>(w, "StatusBar1"); }
    static ui::Grid* grid(const Trefferbilanz& w, int n) { return ctl::Named<ui::Grid>(w, QString("Grid%1").arg(n)); }
    static QLineEdit* box(const Trefferbilanz& w, const char* array, int i) { return ctl::At<QLineEdit>(w, array, i); }
    template <typename I>
    static QPushButton* button(const Trefferbilanz& w, I i)
    {
        return ctl::At<QPushButton>(w, "cmdButton", i);
    }
    static ui::CheckButton* details(const Trefferbilanz& w)
    {
        return ctl::At<ui::CheckButton>(w, "cmdButton", analysis::TrefferbilanzButton::Details);
    }
    // the work file of the detail view
    static std::string tippHits() { return gTipplistenOrdner + modTrefferbilanz::kTippHitsDatei; }
    // every draw, evaluated
    static void evaluateAll(Trefferbilanz& w)
    {
        ctl::Named<QComboBox>(w, "cmbVON")->setCurrentIndex(0);
        ctl::Named<QComboBox>(w, "cmbBIS")->setCurrentIndex(ctl::Named<QComboBox>(w, "cmbBIS")->count() - 1);
        w.cmdButton_Click(3);
    }
    // every draw, evaluated, in the hit view
    static ui::Grid* hitView(Trefferbilanz& w)
    {
        evaluateAll(w);
        details(w)->click();
        return grid(w, 2);
    }
    std::string modalLog() { return platform::ReadTextFile(tmp("modal.log"), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""); }
    static QStringList line(const ui::Grid* g, int row)
    {
        QStringList out;
        for (int c = 1; c <= g->Cols(); ++c)
            out << g->CellText(row, c);
        return out;
    }
    std::string list;
};

TEST_F(HitBalanceWindow, SlipTypesSetTheClassesAndTheMainWindowsListIsEvaluatedOverTheLastDraw)
{
    struct Case {
        const char* typ;
        const char* caption;
        bool r13;
        int resultTop;
        const char* einsatz;  // six rows a draw
        const char* gebuehr;  // two slips of five rows
    };
    for (const Case& c : {Case{"Bayern", "Eurojackpot-Trefferbilanz", false, 6600, "12,00", "0,70"},
                          Case{"Schweiz - SWISSLOS", "EuroMillions-Trefferbilanz", true, 6960, "21,00", "0,00"}}) {
        gSpielscheinTyp = c.typ;
        lotterie::Waehle(lotterie::VonSchein(c.typ));   // as the start chooses it
        testenv::NameOpenList(list, testenv::OpenCompanion());
        auto w = open();
        EXPECT_TRUE(w->windowTitle().contains("Trefferbilanz - " + QString::fromStdString(list))) << c.typ;
        EXPECT_EQ(ctl::Named<QWidget>(*w, "PicRang13")->isVisibleTo(ctl::Named<ui::Frame>(*w, "sevFrame3")), c.r13) << c.typ;
        EXPECT_EQ(ctl::Named<QWidget>(*w, "PicResult")->y(), Twips::ToPixels(c.resultTop)) << c.typ;
        EXPECT_EQ(box(*w, "Text3", 0)->text(), c.einsatz) << c.typ;
        EXPECT_EQ(box(*w, "Text3", 1)->text(), c.gebuehr) << c.typ;
        EXPECT_EQ(grid(*w, 1)->ColumnVisible(24), c.r13) << c.typ;
        EXPECT_EQ(ctl::At<QLabel>(*w, "Label1", 6)->text(), " 7. Rang - 4+0");
        // the last draw, 30 31 32 33 34 / 3 4: 3+0 for row 4
        EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVON")->currentText(), "F.14/2022 ");
        EXPECT_EQ(w->Ziehungsanzahl(), 1);
        EXPECT_EQ(box(*w, "Text1", 10)->text(), "1") << c.typ;
        // and 2+0 for row 2 where it is a class
        EXPECT_EQ(box(*w, "Text1", 0)->text(), c.r13 ? "2" : "1") << c.typ;
        EXPECT_EQ(box(*w, "Text2", 10)->text(), "5.010,25") << c.typ;
        EXPECT_EQ(status(*w)->Text(4), "Gewinnermittlung erfolgreich beendet.") << c.typ;
        EXPECT_TRUE(ctl::Named<ui::RichTextBox>(*w, "rtbBilanz")->toPlainText().startsWith(c.caption)) << c.typ;
        EXPECT_EQ(grid(*w, 1)->Rows(), 6);
        EXPECT_TRUE(fs::exists(home() + "/Tipps/Liste.taf"));
        w->close();
        EXPECT_FALSE(fs::exists(home() + "/Tipps/Liste.taf")) << "closing deletes the work files";
        EXPECT_FALSE(fs::exists(home() + "/Tipps/HITS.$$$"));
    }

    // more than 20,000 rows are not opened at once
    gSpielscheinTyp = "Bayern";
    lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
    for (int rows : {20000, 20001}) {
        WriteRows(list, std::vector<TippSatz>(static_cast<size_t>(rows), Row({40, 41, 42, 43, 44}, 11, 12)));
        fs::remove(home() + "/Tipps/Liste.taf");
        auto w = open();
        EXPECT_EQ(fs::exists(home() + "/Tipps/Liste.taf"), rows <= 20000) << rows;
        EXPECT_EQ(grid(*w, 1)->Rows(), rows > 20000 ? 0 : rows) << rows;
        // "Gewinne" waits for a list, and the window says why
        EXPECT_EQ(button(*w, analysis::TrefferbilanzButton::Gewinne)->isEnabled(), rows <= 20000) << rows;
        EXPECT_EQ(status(*w)->Text(4).contains("mehr als 20.000 Reihen"), rows > 20000) << rows;
    }
}

// 2+0 came to EuroMillions on 10.05.2011: over a history ending 12.03.2010
// the window shows its class-13 line and column, and counts nothing there;
// the same draws a year later count every 2+0 of the list.
TEST_F(HitBalanceWindow, AnEuroMillionsHistoryBeforeTenthOfMay2011CountsNoTwoPlusZero)
{
    gSpielscheinTyp = "Österreich";
    lotterie::Waehle(lotterie::Lotterie::EuroMillions);
    struct Case {
        const char* what;
        std::array<const char*, 5> daten, wochen;
        const char* r13;   // the class-13 box: 2+0 of rows 1, 2, 4 and 5
    };
    const Case cases[] = {
        {"ending 12.03.2010", {"12.02.2010", "19.02.2010", "26.02.2010", "05.03.2010", "12.03.2010"},
         {"06/2010 ", "07/2010 ", "08/2010 ", "09/2010 ", "10/2010 "}, "0"},
        {"from 13.05.2011", {"13.05.2011", "17.05.2011", "20.05.2011", "24.05.2011", "27.05.2011"},
         {"19/2011 ", "20/2011 ", "20/2011 ", "21/2011 ", "21/2011 "}, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = GewinnZiehungen();
        for (size_t i = 0; i < d.size(); ++i) {
            d[i].SetDatum(c.daten[i]);
            d[i].SetWoche(c.wochen[i]);
        }
        WriteFile(gZiehungsDatei, RecordBytes(d));
        testenv::NameOpenList(list, testenv::OpenCompanion());
        auto w = open();
        evaluateAll(*w);
        ASSERT_EQ(w->Ziehungsanzahl(), 5);
        EXPECT_TRUE(ctl::Named<QWidget>(*w, "PicRang13")->isVisibleTo(ctl::Named<ui::Frame>(*w, "sevFrame3")));
        EXPECT_TRUE(grid(*w, 1)->ColumnVisible(24));
        EXPECT_EQ(box(*w, "Text1", 13)->text(), c.r13);
        int zeilenMit13 = 0;
        for (int r = 1; r <= grid(*w, 1)->Rows(); ++r)
            zeilenMit13 += !grid(*w, 1)->CellText(r, 24).isEmpty();
        EXPECT_EQ(zeilenMit13, std::string(c.r13) == "0" ? 0 : 4);
        // the quota of a class the draw did not have is never paid
        if (std::string(c.r13) == "0") {
            EXPECT_EQ(box(*w, "Text2", 14)->text(), "0,00");
        }
        w->close();
    }
}

// The balance file and HITS.$$$ are made and put in place off the window's
// thread, which meanwhile turns its loop and shows the totals at each step.
// A week typed without its day's letter is the week's Friday draw in both
// lotteries; a week without a draw says so.
TEST_F(HitBalanceWindow, TypedWeekCodesNameTheirDrawInBothLotteries)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    testenv::CheckTypedWeeks([this] { return open(); }, [this] { return modalLog(); });
}

TEST_F(HitBalanceWindow, TheEvaluationWaitsForTheDiskOffTheWindowsThread)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    auto w = open();
    const MadeFileThreads made;
    evaluateAll(*w);
    EXPECT_EQ(status(*w)->Text(4), "Gewinnermittlung erfolgreich beendet.");
    EXPECT_EQ(fs::file_size(home() + "/Tipps/Liste.taf"), 6 * sizeof(BilanzSatz));
    for (const std::string& file : {home() + "/Tipps/Liste.taf", home() + "/Tipps/HITS.$$$"}) {
        const auto threads = made.Of(file);
        EXPECT_EQ(threads.size(), 2u) << file << ": the work file made, then put in place";
        for (const std::thread::id t : threads)
            EXPECT_NE(t, std::this_thread::get_id()) << file;
    }
}

// "Öffnen" reads the chosen list into its balance file while "Abbrechen"
// is live: a stop there leaves the list shown, the figures and every file
// as they were, and the same opening then goes to its end.
TEST_F(HitBalanceWindow, AStopWhileOeffnenReadsTheListLeavesTheWindowAsItWas)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    auto w = open();
    ASSERT_EQ(status(*w)->Text(4), "Gewinnermittlung erfolgreich beendet.");
    const std::string other = home() + "/Tipps/Andere.qxt";
    WriteRows(other, AllRowsUpTo(7));
    const std::string taf = home() + "/Tipps/Liste.taf", hits = home() + "/Tipps/HITS.$$$",
                      otherTaf = home() + "/Tipps/Andere.taf";
    const std::string tafBefore = ReadFile(taf), hitsBefore = ReadFile(hits);
    const QString title = grid(*w, 1)->Title(), sum = box(*w, "Text2", 14)->text(), caption = w->windowTitle();
    const int rows = grid(*w, 1)->Rows();
    auto* stop = button(*w, analysis::TrefferbilanzButton::Abbrechen);
    int atStep = 0;
    ui::RunScope::SetStepWatcher([&](QWidget*, int64_t step, int64_t) {
        if (step == 3 && atStep == 0) {
            atStep = 3;
            EXPECT_TRUE(!stop->isHidden() && stop->isEnabled());
            stop->click();
            EXPECT_EQ(status(*w)->Text(4), "Wird abgebrochen …") << "the stop says so at once";
        }
    });
    TestResponder::Push("open " + other);
    w->cmdButton_Click(static_cast<int>(analysis::TrefferbilanzButton::Oeffnen));
    ASSERT_EQ(atStep, 3);
    EXPECT_EQ(status(*w)->Text(4), "Der Vorgang wurde abgebrochen");
    EXPECT_EQ(grid(*w, 1)->Rows(), rows);
    EXPECT_EQ(grid(*w, 1)->Title(), title);
    EXPECT_EQ(box(*w, "Text2", 14)->text(), sum);
    EXPECT_EQ(w->windowTitle(), caption);
    EXPECT_EQ(ReadFile(taf), tafBefore);
    EXPECT_EQ(ReadFile(hits), hitsBefore);
    EXPECT_FALSE(fs::exists(otherTaf));
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(otherTaf)));
    EXPECT_FALSE(w->IsBusy());
    EXPECT_TRUE(stop->isHidden());

    // the same opening to its end
    atStep = -1;
    TestResponder::Push("open " + other);
    w->cmdButton_Click(static_cast<int>(analysis::TrefferbilanzButton::Oeffnen));
    ui::RunScope::SetStepWatcher({});
    EXPECT_EQ(grid(*w, 1)->Rows(), 21);
    EXPECT_EQ(fs::file_size(otherTaf), 21 * sizeof(BilanzSatz));
    EXPECT_EQ(status(*w)->Text(4), "Listenansicht der 21 Tippreihen");
    EXPECT_FALSE(fs::exists(hits)) << "the earlier evaluation's results go with its list";
}

TEST_F(HitBalanceWindow, AnEmptyListShowsOneRowOfZerosAndChangesNoFigure)
{
    WriteRows(list, {});
    testenv::NameOpenList(list, testenv::OpenCompanion());
    TestResponder::Push("msgbox OK");  // no row carries Euro numbers
    auto w = open();
    EXPECT_EQ(status(*w)->Text(4), "Gewinnermittlung erfolgreich beendet.");
    ASSERT_EQ(grid(*w, 1)->Rows(), 1);
    EXPECT_EQ(line(grid(*w, 1), 1).join('|'), "1||00|00|00|00|00||00|00||||||||||||||||");
    EXPECT_EQ(grid(*w, 1)->Title(), "Listenansicht der 1 Tippreihen");
    EXPECT_EQ(status(*w)->Text(2), "Tipps: 1");
    EXPECT_EQ(box(*w, "Text3", 0)->text(), "") << "no row: no stake";
    EXPECT_EQ(fs::file_size(home() + "/Tipps/HITS.$$$"), 0u);

    TestResponder::Push("open " + list);
    w->cmdButton_Click(4);
    EXPECT_EQ(status(*w)->Text(4), "die Tippdatei enthält keine Tipps");
}

TEST_F(HitBalanceWindow, RowsWithoutEuroNumbersAreWarnedAboutAndCountOnlyMainNumberClasses)
{
    WriteRows(list, {Row({1, 2, 3, 4, 5}, 0, 0), Row({1, 2, 3, 40, 41}, 0, 0)});
    testenv::NameOpenList(list, testenv::OpenCompanion());
    TestResponder::Push("msgbox OK");
    auto w = open();
    EXPECT_NE(modalLog().find("Fehlende Eurozahlen"), std::string::npos) << modalLog();
    TestResponder::Push("msgbox OK");
    evaluateAll(*w);
    // row 1: 5+0 in records 1 and 3, 3+0 in record 2; row 2: 3+0 in records 1 to 3
    EXPECT_EQ(box(*w, "Text1", 3)->text(), "2");
    EXPECT_EQ(box(*w, "Text1", 10)->text(), "4");
    EXPECT_EQ(box(*w, "Text1", 0)->text(), "6");
    EXPECT_EQ(status(*w)->Text(4), "Gewinnermittlung erfolgreich beendet.");
}

TEST_F(HitBalanceWindow, TheHitViewTicksSortsAndMarksRowsByClass)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    auto w = open();
    evaluateAll(*w);
    // six rows, five of them win; the return is far above 100 %
    EXPECT_EQ(box(*w, "Text2", 13)->palette().color(QPalette::Text), QColor(0, 0, 0));
    ASSERT_TRUE(details(*w)->isEnabled());
    details(*w)->click();
    EXPECT_TRUE(grid(*w, 2)->isVisibleTo(w.get()));
    EXPECT_FALSE(grid(*w, 1)->isVisibleTo(w.get()));
    EXPECT_FALSE(ctl::Named<ui::Frame>(*w, "sevFrame2")->isEnabled());
    ui::Grid* g = grid(*w, 2);
    ASSERT_EQ(g->Rows(), 5);
    ASSERT_EQ(g->Cols(), 28);
    EXPECT_EQ(g->Title(), "Trefferansicht der 5 Gewinnreihen");
    EXPECT_EQ(line(g, 2).mid(0, 11).join('|'), "2| |03|01|02|30|31||01|09|");
    EXPECT_EQ(g->CellText(2, 20), "3");
    EXPECT_EQ(g->CellText(2, 26), "6.027,75 Euro");

    // ticks: an empty cell ticks, a ticked one unticks, "1" of the quick marking stays
    g->ClickCell(1, 28);
    g->ClickCell(2, 28);
    g->ClickCell(2, 28);
    EXPECT_EQ(g->CellText(1, 28), "Wahr");
    EXPECT_TRUE(g->CellChecked(1, 28));
    EXPECT_EQ(g->CellText(2, 28), "Falsch");
    EXPECT_EQ(w->CountSelectedRows(), 1);
    EXPECT_EQ(status(*w)->Text(5), "gewählte Tippreihen: 1");
    EXPECT_TRUE(ctl::Named<QWidget>(*w, "picMARKER")->isVisibleTo(w.get()));
    g->ClickHeader(28, Qt::LeftButton);
    EXPECT_EQ(w->CountSelectedRows(), 5);
    g->ClickHeader(28, Qt::RightButton);
    EXPECT_EQ(w->CountSelectedRows(), 0);

    // the winnings descending, then the row number ascending again
    g->ClickHeader(26);
    EXPECT_EQ(g->CellText(1, 1), "4");
    EXPECT_EQ(g->CellText(2, 1), "2");
    EXPECT_EQ(g->CellText(3, 1), "1");
    g->ClickHeader(20);
    EXPECT_EQ(g->CellText(1, 1), "2");
    g->ClickHeader(1);
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(g->CellText(r, 1), QString::number(r < 3 ? r : r + 1)) << r;

    // quick marking: 3+1 (R9) one to three times
    ctl::Named<QComboBox>(*w, "sevRang")->setEditText("9");
    ctl::Named<QLineEdit>(*w, "sevBereich")->setText("1-3");
    w->cmdButton_Click(10);
    EXPECT_EQ(status(*w)->Text(4), "2 Tippreihen zum Speichern gewählt.");
    EXPECT_EQ(g->CellText(1, 28), "1");
    EXPECT_EQ(g->CellText(2, 28), "1");
    EXPECT_EQ(g->CellText(3, 28), "Falsch");
    EXPECT_FALSE(ctl::Named<QWidget>(*w, "picMARKER")->isVisibleTo(w.get()));
    g->ClickCell(1, 28);
    EXPECT_EQ(g->CellText(1, 28), "1");
    EXPECT_TRUE(g->CellChecked(1, 28));
    struct Fehler {
        const char* rang;
        const char* bereich;
        const char* text;
    };
    for (const Fehler& f : {Fehler{"9", "2", "Beim Selektieren ist eine Fehler aufgetreten,"},
                            Fehler{"R99", "1-2", "Beim Selektieren ist eine Fehler aufgetreten,"},
                            Fehler{"", "1-2", "Wählen Sie mind. einen Gewinnrang zum Markieren"},
                            Fehler{"9", " ", "Definieren Sie Bereich (-durch Bindestrich getrennt) zum Markieren"}}) {
        ctl::Named<QComboBox>(*w, "sevRang")->setEditText(f.rang);
        ctl::Named<QLineEdit>(*w, "sevBereich")->setText(f.bereich);
        TestResponder::Push("msgbox OK");
        w->cmdButton_Click(10);
        EXPECT_NE(modalLog().find(f.text), std::string::npos) << f.rang << " " << f.bereich;
    }

    // back to the list view
    w->cmdButton_Click(6);
    EXPECT_EQ(status(*w)->Text(4), "Der Vorgang wurde abgebrochen");
    EXPECT_TRUE(grid(*w, 1)->isVisibleTo(w.get()));
    EXPECT_TRUE(ctl::Named<ui::Frame>(*w, "sevFrame2")->isEnabled());
}

// The balance file's commit held until the window's loop turns next.
struct TafHalt {
    static inline std::mutex m;
    static inline std::condition_variable cv;
    static inline std::string ziel;
    static inline bool frei = false, klickZurueck = false, imKlick = false;
    static void hook(const std::string& path, bool complete)
    {
        if (!complete || path != ziel)
            return;
        QMetaObject::invokeMethod(
            qApp,
            [] {
                std::lock_guard lock(m);
                imKlick = !klickZurueck;
                frei = true;
                cv.notify_all();
            },
            Qt::QueuedConnection);
        std::unique_lock lock(m);
        cv.wait(lock, [] { return frei; });
    }
};

// A stop among the rows shows its end while the stopped run still puts its
// files in place: the click returns with the stop's words and no hit file
// yet, the grids wait, locked, for the files; then they show the finished
// files, whose records are those of the rows counted before the stop.
TEST_F(HitBalanceWindow, AStopShowsItsEndWhileItsFilesAreStillPutInPlace)
{
    WriteRows(list, std::vector<TippSatz>(3000, Row({1, 2, 3, 4, 5}, 1, 2)));
    testenv::NameOpenList(list, testenv::OpenCompanion());
    auto w = open();
    const std::string taf = home() + "/Tipps/Liste.taf", hits = home() + "/Tipps/HITS.$$$";
    evaluateAll(*w);
    ASSERT_EQ(status(*w)->Text(4), "Gewinnermittlung erfolgreich beendet.");
    const std::string tafBefore = ReadFile(taf), hitsBefore = ReadFile(hits);
    ASSERT_EQ(hitsBefore.size(), 3000 * sizeof(HitSatz));

    auto* stop = button(*w, analysis::TrefferbilanzButton::Abbrechen);
    int atStep = 0;
    ui::RunScope::SetStepWatcher([&](QWidget*, int64_t step, int64_t) {
        if (step == 8 && atStep == 0) {
            atStep = 8;
            stop->click();
        }
    });
    {
        std::lock_guard lock(TafHalt::m);
        TafHalt::ziel = taf;
        TafHalt::frei = TafHalt::klickZurueck = TafHalt::imKlick = false;
    }
    platform::SetMadeFileHook(&TafHalt::hook);
    evaluateAll(*w);
    {
        std::lock_guard lock(TafHalt::m);
        TafHalt::klickZurueck = true;
    }
    ui::RunScope::SetStepWatcher({});
    ASSERT_EQ(atStep, 8);
    EXPECT_FALSE(TafHalt::imKlick) << "the click waited for the files";
    EXPECT_EQ(status(*w)->Text(4), "Der Vorgang wurde abgebrochen");
    EXPECT_FALSE(fs::exists(hits)) << "the hits are put in place after the end showed";
    EXPECT_LE(grid(*w, 2)->Rows(), 1);
    EXPECT_FALSE(details(*w)->isEnabled());

    // the window's next turns: the files in place, the grids filled from them
    while (modTrefferbilanz::StopNachlaufOffen() || w->IsBusy())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    platform::SetMadeFileHook(nullptr);
    EXPECT_TRUE(ReadFile(taf) == tafBefore) << "the same draws: counted rows as before, the rest copied";
    const std::string hitsAfter = ReadFile(hits);
    ASSERT_GT(hitsAfter.size(), 0u);
    ASSERT_LT(hitsAfter.size(), hitsBefore.size());
    EXPECT_TRUE(hitsBefore.substr(0, hitsAfter.size()) == hitsAfter);
    EXPECT_EQ(static_cast<size_t>(grid(*w, 2)->Rows()), hitsAfter.size() / sizeof(HitSatz));
    EXPECT_EQ(grid(*w, 1)->Rows(), 3000);
    EXPECT_TRUE(details(*w)->isEnabled());
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(taf)));
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(hits)));
}

// Rows of 1 2 3 4 5 / 1 2 hit 5+2 in the first nine of ten draws, rows of
// 6 7 8 9 10 / 3 4 once, in the last.
void HitDraws(const std::string& path)
{
    std::vector<ZiehungSatz> d;
    for (int i = 0; i < 10; ++i) {
        ZiehungSatz z = i < 9 ? DrawOf({1, 2, 3, 4, 5}, "01.04.2022", "13/2022 ")
                              : DrawOf({6, 7, 8, 9, 10}, "05.04.2022", "14/2022 ");
        z.Eurozahlen[0] = i < 9 ? 1 : 3;
        z.Eurozahlen[1] = i < 9 ? 2 : 4;
        z.Quote[0] = 10;
        d.push_back(z);
    }
    WriteFile(path, RecordBytes(d));
}

TEST_F(HitBalanceWindow, TheHitViewIsFilledBelow200000ClassHitsWithRowNumbersOfTheListsDigits)
{
    HitDraws(gZiehungsDatei);
    for (int once : {1, 2}) {
        std::vector<TippSatz> rows(22222, Row({1, 2, 3, 4, 5}, 1, 2));
        rows.insert(rows.begin() + 41, static_cast<size_t>(once), Row({6, 7, 8, 9, 10}, 3, 4));
        WriteRows(list, rows);
        auto w = open();
        TestResponder::Push("open " + list);
        w->cmdButton_Click(4);
        evaluateAll(*w);
        ASSERT_EQ(box(*w, "Text1", 0)->text(), once == 1 ? "199.999" : "200.000");
        if (once == 2) {
            EXPECT_EQ(grid(*w, 2)->Rows(), 0) << "200,000 class hits";
            EXPECT_FALSE(details(*w)->isEnabled());
            continue;
        }
        ASSERT_EQ(grid(*w, 2)->Rows(), 22223);
        EXPECT_EQ(grid(*w, 2)->CellText(42, 1), "00042");
        EXPECT_EQ(grid(*w, 2)->CellText(42, 12), "1");
        EXPECT_EQ(grid(*w, 2)->CellText(43, 12), "9");
        EXPECT_EQ(box(*w, "Text1", 0)->text(), "199.999");
    }
}

TEST_F(HitBalanceWindow, TheDetailViewListsTheWinningDrawsOfOneRow)
{
    auto w = open();
    TippHitSatz t[2];
    const char* tipp = "01 02 03 04 05 / 01 02";
    t[0].Ziehung = 12;
    t[0].Rang = 9;
    std::memcpy(t[0].Tippreihe, tipp, 17);
    std::memset(t[0].Ziehungszahlen, ' ', 26);
    std::memcpy(t[0].Ziehungszahlen, "01 02 03 10 11 / 01 05", 22);
    std::memset(t[0].Trefferbild, ' ', 26);
    std::memcpy(t[0].Trefferbild, "01 02 03 __ __ / 01 __", 22);
    std::memcpy(t[0].Datum, "29.03.2022", 10);
    t[0].Quote = 2008.25;
    t[1] = t[0];
    t[1].Ziehung = 1234;
    t[1].Rang = 10;
    t[1].Quote = 0;
    WriteFile(tippHits(), std::string(reinterpret_cast<const char*>(t), sizeof t));
    w->Grid3_fill([](int64_t, int64_t) { return true; });
    ASSERT_EQ(grid(*w, 3)->Rows(), 2);
    EXPECT_EQ(line(grid(*w, 3), 1).join('|'),
              "12|29.03.2022|01 02 03 10 11 / 01 05|01 02 03 __ __ / 01 __| 9 (3+1)|2.008,25");
    EXPECT_EQ(line(grid(*w, 3), 2).join('|'),
              "1.234|29.03.2022|01 02 03 10 11 / 01 05|01 02 03 __ __ / 01 __|10 (3+0)|0,00");

    ctl::Named<ui::Frame>(*w, "sevFrame4")->show();
    w->cmdButton_Click(7);
    EXPECT_FALSE(fs::exists(tippHits()));
    EXPECT_FALSE(ctl::Named<ui::Frame>(*w, "sevFrame4")->isVisibleTo(w.get()));
    EXPECT_EQ(grid(*w, 3)->Rows(), 0);
}

TEST_F(HitBalanceWindow, HomeAndEndMoveToTheFirstAndLastRow)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    auto w = open();
    for (ui::Grid* g : {grid(*w, 1)}) {
        key(g->View(), Qt::Key_Home);
        EXPECT_EQ(g->CurrentRow(), 1);
        key(g->View(), Qt::Key_End);
        EXPECT_EQ(g->CurrentRow(), 6);
    }
}

TEST_F(HitBalanceWindow, AReturnBelow100PercentIsRedAndExactly100Black)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    // the last draw pays row 4's 3+0 (slot 10) the stake of the list, fees
    // aside, or a cent less
    struct Case {
        double quote;
        const char* rueckfluss;
        QColor farbe;
    };
    for (const Case& c : {Case{12.00, "100,00%", QColor(0, 0, 0)}, Case{11.99, "99,92%", QColor(255, 0, 0)}}) {
        std::vector<ZiehungSatz> d = GewinnZiehungen();
        d.back().Quote[9] = c.quote;
        WriteFile(gZiehungsDatei, RecordBytes(d));
        auto w = open();
        ASSERT_EQ(box(*w, "Text1", 10)->text(), "1");
        EXPECT_EQ(box(*w, "Text2", 13)->text(), c.rueckfluss);
        EXPECT_EQ(box(*w, "Text2", 13)->palette().color(QPalette::Text), c.farbe) << c.quote;
        // 6 rows at 2,00 and 2 slips of 5 rows at 0,35
        EXPECT_EQ(box(*w, "Text3", 0)->text(), "12,00");
        EXPECT_EQ(box(*w, "Text3", 1)->text(), "0,70");
        EXPECT_EQ(box(*w, "Text3", 2)->text(), "12,70");
    }
}

// Before an evaluation, and after a new range empties the results, the
// return shows as every other percentage: two decimals and its unit.
TEST_F(HitBalanceWindow, AnEmptiedReturnShowsZeroPercentInTheDesktopsNotation)
{
    auto w = open();
    EXPECT_EQ(box(*w, "Text2", 13)->text(), "0,00%") << "no list";
    tiplist::Document::Instance().Open(list);
    w = open();
    ASSERT_NE(box(*w, "Text2", 13)->text(), "0,00%") << "the list is evaluated at opening";
    ctl::Named<QComboBox>(*w, "cmbVON")->setCurrentIndex(0);
    EXPECT_EQ(box(*w, "Text2", 13)->text(), "0,00%") << "a new range";
    EXPECT_EQ(box(*w, "Text2", 0)->text(), "0,00");
    tiplist::Document::Instance().Forget();
}

TEST_F(HitBalanceWindow, TickedAndSelectedWinningRowsBecomeANewListNeverOverAnExistingOne)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    auto w = open();
    evaluateAll(*w);
    details(*w)->click();
    ui::Grid* g = grid(*w, 2);
    ASSERT_EQ(g->Rows(), 5);  // list rows 1, 2, 4, 5, 6
    EXPECT_FALSE(button(*w, 8)->isVisibleTo(w.get()));
    g->ClickCell(1, 28);
    g->ClickCell(4, 28);
    EXPECT_TRUE(button(*w, 8)->isVisibleTo(w.get()));
    g->SelectRow(1);  // ticked and selected: written once
    g->SelectRow(3);  // selected only

    const std::string neu = home() + "/Tipps/Neu.qxt";
    const std::string rows = ReadFile(list);
    auto listRows = [&](std::initializer_list<int> r) {
        std::string out;
        for (int i : r)
            out += rows.substr(static_cast<size_t>(i - 1) * 24, 24);
        return out;
    };
    TestResponder::Push("save " + neu);
    button(*w, 8)->click();
    EXPECT_EQ(ReadFile(neu), listRows({1, 4, 5}));
    EXPECT_EQ(status(*w)->Text(4), QString::fromStdString(neu) + " erfolgreich erstellt.");
    EXPECT_EQ(status(*w)->Text(5), "");
    EXPECT_EQ(g->CellText(1, 28), "Wahr");
    EXPECT_EQ(g->CellText(3, 28), "Falsch");
    EXPECT_EQ(g->CellText(4, 28), "Wahr");
    EXPECT_FALSE(fs::exists(home() + "/Tipps/Neu.ini")) << "no companion file";

    // an existing name: No asks again, Yes takes the first free numbered name
    g->ClearSelection();
    TestResponder::Push("save " + neu);
    TestResponder::Push("msgbox No");
    TestResponder::Push("msgbox OK");
    TestResponder::Push("save " + neu);
    TestResponder::Push("msgbox Yes");
    w->cmdButton_Click(8);
    EXPECT_NE(modalLog().find("Datei bereits im Ordner vorhanden!"), std::string::npos);
    EXPECT_EQ(ReadFile(home() + "/Tipps/Neu(1).qxt"), listRows({1, 5}));
    EXPECT_EQ(ReadFile(neu), listRows({1, 4, 5})) << "never replaced";

    // Cancel in the question or the dialog: nothing written, the button back
    for (const char* answer : {"msgbox Cancel", ""}) {
        button(*w, 8)->hide();
        TestResponder::Push(*answer ? "save " + neu : "cancel");
        if (*answer)
            TestResponder::Push(answer);
        w->cmdButton_Click(8);
        EXPECT_TRUE(button(*w, 8)->isVisibleTo(w.get())) << answer;
    }
    EXPECT_FALSE(fs::exists(home() + "/Tipps/Neu(2).qxt"));

    // a folder that is missing: the box, no file, the button stays hidden
    TestResponder::Push("save " + home() + "/fehlt/Neu.qxt");
    TestResponder::Push("msgbox OK");
    w->cmdButton_Click(8);
    EXPECT_NE(modalLog().find("Beim Erzeugen der Tippliste ist ein Fehler aufgetreten"), std::string::npos);
    EXPECT_FALSE(fs::exists(home() + "/fehlt"));
    EXPECT_FALSE(button(*w, 8)->isVisibleTo(w.get()));
}

// The hit view keeps its rows and ticks in records: on a sorted view a
// click, the quick marking and the saved list take the rows shown there.
TEST_F(HitBalanceWindow, OnASortedHitViewTicksMarksDetailsAndTheSavedListTakeTheRowsShown)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    auto w = open();
    ui::Grid* g = hitView(*w);
    g->ClickHeader(26);  // the winnings descending: list rows 4, 2, 1, ...
    ASSERT_EQ(g->CellText(1, 1), "4");
    g->ClickCell(1, 28);
    EXPECT_EQ(g->CellText(1, 28), "Wahr");
    EXPECT_EQ(w->CountSelectedRows(), 1);
    // 3+1 one to three times: list rows 2 and 1, shown second and third
    ctl::Named<QComboBox>(*w, "sevRang")->setEditText("9");
    ctl::Named<QLineEdit>(*w, "sevBereich")->setText("1-3");
    w->cmdButton_Click(10);
    const QString haken[] = {g->CellText(1, 28), g->CellText(2, 28), g->CellText(3, 28), g->CellText(4, 28)};
    EXPECT_EQ(QStringList(std::begin(haken), std::end(haken)).join('|'), "Wahr|1|1|");

    const std::string neu = home() + "/Tipps/Sortiert.qxt";
    const std::string rows = ReadFile(list);
    TestResponder::Push("save " + neu);
    w->cmdButton_Click(8);
    EXPECT_EQ(ToHex(ReadFile(neu)), ToHex(rows.substr(3 * 24, 24) + rows.substr(24, 24) + rows.substr(0, 24)));
    EXPECT_EQ(g->CellText(1, 28) + "|" + g->CellText(2, 28) + "|" + g->CellText(3, 28), "Wahr|Falsch|Falsch");

    g->ClickCell(2, 4);
    EXPECT_EQ(grid(*w, 3)->Title(), "Gewinn-Detail's zu TippNr.: 2 - Tippreihe: 03 01 02 30 31 / 01 09");
    EXPECT_EQ(grid(*w, 1)->CurrentRow(), 2);
}

// The counts, winnings and row numbers the hit view's sort reads straight
// from its records order the rows exactly as their texts did: every column,
// both directions, one sort after the other (ties keep the order shown
// before), on a few thousand winning rows of the real draws.
TEST_F(HitBalanceWindow, TheHitViewsSortByItsRecordsKeepsTheOrderOfTheTexts)
{
    WriteFile(gZiehungsDatei, RecordBytes(WithMadeUpQuotas(RealDraws())));
    std::mt19937 zufall(91);
    std::vector<TippSatz> rows;
    while (rows.size() < 3000) {
        std::set<int> z, e;
        while (z.size() < 5)
            z.insert(1 + static_cast<int>(zufall() % 50));
        while (e.size() < 2)
            e.insert(1 + static_cast<int>(zufall() % 10));
        auto n = z.begin();
        rows.push_back(Row({*n++, *n++, *n++, *n++, *n++}, *e.begin(), *e.rbegin()));
    }
    WriteRows(list, rows);
    testenv::NameOpenList(list, testenv::OpenCompanion());
    auto byKeys = open();
    ui::Grid* k = hitView(*byKeys);
    auto byTexts = open();
    ui::Grid* t = hitView(*byTexts);
    t->SetSortKeys({});
    ASSERT_GT(k->Rows(), 1000);
    ASSERT_EQ(k->Rows(), t->Rows());
    auto order = [](const ui::Grid* g) {
        std::vector<int> o;
        for (int r = 1; r <= g->Rows(); ++r)
            o.push_back(g->DataRow(r));
        return o;
    };
    for (int col = 1; col <= k->Cols(); ++col)
        for (const int mode : {1, 2}) {
            SCOPED_TRACE("column " + std::to_string(col) + (mode == 2 ? " descending" : " ascending"));
            k->Sort(col, mode);
            t->Sort(col, mode);
            ASSERT_EQ(order(k), order(t));
        }
    EXPECT_EQ(k->DumpText(5000), t->DumpText(5000));
}

// A column added to the hit view's table: the tick column, the sorting and
// the clicks stay where the table puts them, not at the last column.
TEST_F(HitBalanceWindow, AColumnAddedToTheHitViewsTableLeavesTheTicksAndClicksInTheirColumns)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    std::array<analysis::TrefferbilanzSpaltenDef, 29> spalten{};
    std::copy(analysis::kTrefferbilanzTreffer.begin(), analysis::kTrefferbilanzTreffer.end(), spalten.begin());
    spalten[28] = {static_cast<analysis::TrefferbilanzSpalte>(29), "test", "Test", 500, ui::ColumnAlign::Right};
    ASSERT_TRUE(ui::ColumnsInOrder(spalten));
    auto w = std::make_unique<Trefferbilanz>(nullptr, spalten);
    w->EnsureLoaded();
    w->resize(1400, 900);
    ui::Grid* g = hitView(*w);
    ASSERT_EQ(g->Cols(), 29);
    EXPECT_EQ(g->ColumnWidthTwips(29), 500);
    EXPECT_TRUE(g->DumpText().first().endsWith("Gewinnsumme\t\t#\tTest"));
    EXPECT_EQ(line(g, 2).mid(0, 11).join('|'), "2| |03|01|02|30|31||01|09|");
    EXPECT_EQ(g->CellText(2, 26), "6.027,75 Euro");

    // the new column is no tick column: its click lists the row's draws
    g->ClickCell(1, 29);
    EXPECT_EQ(w->CountSelectedRows(), 0);
    EXPECT_TRUE(ctl::Named<ui::Frame>(*w, "sevFrame4")->isVisibleTo(w.get()));
    EXPECT_EQ(grid(*w, 3)->Title(), "Gewinn-Detail's zu TippNr.: 1 - Tippreihe: 01 02 03 04 05 / 01 02");
    w->cmdButton_Click(7);
    g->ClickCell(2, 28);
    EXPECT_EQ(g->CellText(2, 28), "Wahr");
    // its caption sorts nothing; the tick column's caption still ticks every row
    g->ClickHeader(29);
    EXPECT_EQ(g->SortDescription(), "");
    g->ClickHeader(28, Qt::LeftButton);
    EXPECT_EQ(w->CountSelectedRows(), 5);
    EXPECT_EQ(g->SortDescription(), "");
    g->ClickHeader(26);
    EXPECT_EQ(g->CellText(1, 1), "4");
}

TEST_F(HitBalanceWindow, AClickOnAWinningRowListsItsWinningDrawsUntilZurueck)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    auto w = open();
    evaluateAll(*w);
    details(*w)->click();
    // hit-view row 2 is list row 2, 03 01 02 30 31 / 01 09: 3+1 in records 1 to 3
    grid(*w, 2)->ClickCell(2, 4);
    EXPECT_TRUE(ctl::Named<ui::Frame>(*w, "sevFrame4")->isVisibleTo(w.get()));
    EXPECT_EQ(grid(*w, 3)->Title(), "Gewinn-Detail's zu TippNr.: 2 - Tippreihe: 03 01 02 30 31 / 01 09");
    EXPECT_EQ(grid(*w, 1)->CurrentRow(), 2);
    ASSERT_EQ(grid(*w, 3)->Rows(), 3);
    EXPECT_EQ(line(grid(*w, 3), 1).join('|'),
              "1|25.03.2022|01 02 03 04 05 / 01 02|03 01 02 __ __  /  01 __| 9 (3+1)|1.009,25");
    EXPECT_EQ(line(grid(*w, 3), 2).join('|'),
              "2|29.03.2022|01 02 03 10 11 / 01 05|03 01 02 __ __  /  01 __| 9 (3+1)|2.009,25");
    EXPECT_EQ(fs::file_size(tippHits()), 3 * sizeof(TippHitSatz));
    // another row replaces the records: list row 4, 2+2 in record 4 and 3+0 in record 5
    grid(*w, 2)->ClickCell(3, 4);
    EXPECT_EQ(grid(*w, 3)->Rows(), 2);
    EXPECT_EQ(fs::file_size(tippHits()), 2 * sizeof(TippHitSatz));

    // a row text that is not five and two numbers
    TestResponder::Push("msgbox OK");
    w->ShowRowDetails("04 05 06 07 08", "01 08 09", [](int64_t, int64_t) { return true; });
    EXPECT_NE(modalLog().find("Die gewählte Tippreihe konnte nicht ausgewertet werden"), std::string::npos);
    w->cmdButton_Click(7);
    EXPECT_FALSE(fs::exists(tippHits()));
}

TEST_F(HitBalanceWindow, TheReportIsSavedUnderTheListsNameAndPrinted)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    auto w = open();
    evaluateAll(*w);
    const std::string doc = home() + "/Tipps/Liste_BILANZ.doc";
    WriteFile(doc, "alt");
    TestResponder::Push("save " + doc);
    TestResponder::Push("msgbox Yes");   // the report there is replaced only when asked
    w->cmdButton_Click(2);
    EXPECT_NE(modalLog().find("save\tBayernGewinnermittung speichern\t" + home() + "/Tipps/Liste_BILANZ.doc"),
              std::string::npos)
        << modalLog();
    EXPECT_EQ(status(*w)->Text(4), "Trefferbilanz wurde gespeichert");
    const auto rtf = platform::ReadRtf(ReadFile(doc));
    ASSERT_TRUE(rtf.ok);
    const auto lines = platform::RtfLines(rtf);
    ASSERT_GE(lines.size(), 36u);
    EXPECT_EQ(lines[0].rfind("Eurojackpot-Trefferbilanz", 0), 0u);
    EXPECT_EQ(lines[2], "Tippliste: Liste.qxt");
    EXPECT_EQ(lines[35], std::string(50, '='));

    // a folder that is missing: the reason in the box
    TestResponder::Push("save " + home() + "/fehlt/x.doc");
    TestResponder::Push("msgbox OK");
    w->cmdButton_Click(2);
    EXPECT_NE(modalLog().find("Fehler beim Speichern"), std::string::npos);
    // a cancelled dialog saves nothing
    TestResponder::Push("cancel");
    w->cmdButton_Click(2);

    const std::string pdf = tmp("bilanz.pdf");
    TestResponder::Push("printer " + pdf);
    w->cmdButton_Click(1);
    const std::string text = testenv::PdfText(pdf);
    EXPECT_NE(text.find("Eurojackpot-Trefferbilanz"), std::string::npos) << text;
    EXPECT_NE(text.find("Tippliste: Liste.qxt"), std::string::npos) << text;
    EXPECT_TRUE(button(*w, 1)->isEnabled());
    // a cancelled printer dialog prints nothing
    fs::remove(pdf);
    TestResponder::Push("cancel");
    TestResponder::Push("msgbox OK");
    w->cmdButton_Click(1);
    EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(HitBalanceWindow, APseudoListTakesThePlaceOfTheDrawRange)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    auto w = open();
    const QString report = ctl::Named<ui::RichTextBox>(*w, "rtbBilanz")->toPlainText();
    EXPECT_FALSE(button(*w, 9)->isEnabled());
    ctl::Named<QCheckBox>(*w, "chkPseudoLaden")->setChecked(true);
    EXPECT_TRUE(button(*w, 9)->isEnabled());
    EXPECT_FALSE(ctl::Named<ui::Frame>(*w, "sevFrame2")->isEnabled());

    // ticked, but no pseudo list loaded
    TestResponder::Push("msgbox OK");
    TestResponder::Push("msgbox OK");
    w->cmdButton_Click(3);
    EXPECT_NE(modalLog().find("Pseudo-Trefferbilanz"), std::string::npos);
    EXPECT_NE(modalLog().find("Die Auswertung ist unvollständig!"), std::string::npos);

    // 1 2 3 4 5 twice counts twice
    const std::string pseudo = home() + "/Tipps/Pseudo.qxt";
    WriteRows(pseudo, {Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 30, 31}), Row({10, 11, 12, 13, 40})});
    TestResponder::Push("open " + pseudo);
    w->cmdButton_Click(9);
    EXPECT_EQ(w->Pseudoliste(), pseudo);
    EXPECT_EQ(status(*w)->Text(1), "Pseudo.qxt");
    EXPECT_EQ(status(*w)->Text(2), "4");
    EXPECT_EQ(status(*w)->Text(4), "Tipp als Pseudoziehungen geladen.");
    TestResponder::Push("msgbox OK");
    w->cmdButton_Click(3);
    EXPECT_EQ(w->Ziehungsanzahl(), 4);
    // row 1: 5+0 twice, 3+0 once; row 2: 5+0, 3+0 twice; rows 4 and 6: 4+0
    const std::pair<int, const char*> boxes[] = {{3, "3"}, {7, "2"}, {10, "3"}, {0, "8"}, {9, "0"}};
    for (auto [k, text] : boxes)
        EXPECT_EQ(box(*w, "Text1", static_cast<size_t>(k))->text(), text) << k;
    for (int k : {0, 3, 7, 10})
        EXPECT_EQ(box(*w, "Text2", static_cast<size_t>(k))->text(), "0,00") << k;
    // no winnings: the return 0 and minus the stake of 6 rows over 4 pseudo draws
    EXPECT_EQ(box(*w, "Text2", 13)->text(), "0,00%");
    EXPECT_EQ(box(*w, "Text3", 3)->text(), "50,80");
    EXPECT_EQ(w->Abrechnung().Spielergebnis, -48.0);
    EXPECT_EQ(ctl::Named<ui::RichTextBox>(*w, "rtbBilanz")->toPlainText(), report) << "the report stays that of the draws";
    ASSERT_EQ(grid(*w, 2)->Rows(), 4);
    EXPECT_TRUE(details(*w)->isEnabled());

    // the pseudo draws one row hit: 2 shared numbers only with "2er werten"
    details(*w)->click();
    EXPECT_EQ(grid(*w, 2)->CellText(3, 1), "4");
    grid(*w, 2)->ClickCell(3, 4);
    ASSERT_EQ(grid(*w, 3)->Rows(), 1);
    EXPECT_EQ(line(grid(*w, 3), 1).join('|'),
              "3|----------|01 02 03 30 31 / 00 00|01 02 30 31 __  /  __ __| 7 (4+0)|0,00");
    ctl::Named<QCheckBox>(*w, "chkAdd2")->setChecked(true);
    grid(*w, 2)->ClickCell(3, 4);
    ASSERT_EQ(grid(*w, 3)->Rows(), 3);
    EXPECT_EQ(grid(*w, 3)->CellText(1, 5), "13 (2+0)");

}

TEST_F(HitBalanceWindow, OnlyAPseudoListOfMoreThanHalfOfAllCombinationsBringsTheInversionQuestion)
{
    auto w = open();
    ctl::Named<QCheckBox>(*w, "chkPseudoLaden")->setChecked(true);
    const std::string pseudo = home() + "/Tipps/Gross.qxt";
    for (int64_t rows : {1059400, 1059401, 2118760}) {
        // only the length is read here
        WriteFile(pseudo, "");
        fs::resize_file(pseudo, static_cast<uintmax_t>(rows) * 24);
        TestResponder::Push("open " + pseudo);
        if (rows == 1059401)
            TestResponder::Push("msgbox No");
        w->cmdButton_Click(9);
        EXPECT_EQ(TestResponder::Pending(), 0u) << rows;
        EXPECT_EQ(w->Pseudoliste(), pseudo);
        EXPECT_FALSE(w->PseudoUmgekehrt());
    }
    EXPECT_NE(modalLog().find("Die Reihenanzahl des gewählten Pseudotipps beträgt: 1.059.401\\nAb 1.059.400 Tippreihen"),
              std::string::npos)
        << modalLog();
    // a list gone before it was counted, a folder, a pipe or a file larger
    // than any list: one box naming it and what lies there, no pseudo list
    const std::pair<std::string, const char*> unlesbar[] = {
        {home() + "/Tipps/Weg.qxt", "Datei nicht gefunden ("},
        {home() + "/Tipps/Ordner.qxt", "Das ist keine gewöhnliche Datei, sondern ein Ordner."},
        {home() + "/Tipps/Rohr.qxt", "Das ist keine gewöhnliche Datei, sondern eine Pipe."},
        {home() + "/Tipps/Riesig.qxt", "Die Datei ist größer, als eine solche Datei sein kann"},
    };
    fs::create_directories(home() + "/Tipps/Ordner.qxt");
    ASSERT_EQ(::mkfifo((home() + "/Tipps/Rohr.qxt").c_str(), 0644), 0);
    WriteFile(home() + "/Tipps/Riesig.qxt", "x");
    fs::resize_file(home() + "/Tipps/Riesig.qxt", lesegrenzen::kTippliste.bytes + 24);   // sparse
    for (const auto& [pfad, grund] : unlesbar) {
        fs::remove(tmp("modal.log"));
        TestResponder::Push("open " + pfad);
        TestResponder::Push("msgbox OK");
        w->cmdButton_Click(9);
        EXPECT_EQ(TestResponder::Pending(), 0u) << pfad;
        EXPECT_EQ(Occurrences(modalLog(), "msgbox\t"), 1u) << modalLog();
        EXPECT_NE(modalLog().find("msgbox\tFEHLER\tDie Pseudofile konnte nicht geladen werden.\\n" + pfad + "\\n" +
                                  grund),
                  std::string::npos)
            << modalLog();
        EXPECT_EQ(w->Pseudoliste(), "");
    }
    // cancelled: no pseudo list any more
    TestResponder::Push("cancel");
    w->cmdButton_Click(9);
    EXPECT_EQ(w->Pseudoliste(), "");
}

TEST_F(HitBalanceWindow, APseudoListOfAllCombinationsButOneIsInvertedAndTheCountsTurnedBack)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    auto w = open();
    // every combination but 1 2 3 4 5
    const std::string pseudo = home() + "/Tipps/Fast alle.qxt";
    {
        std::vector<TippSatz> rows;
        rows.reserve(2118759);
        for (int a = 1; a <= 46; ++a)
            for (int b = a + 1; b <= 47; ++b)
                for (int c = b + 1; c <= 48; ++c)
                    for (int d = c + 1; d <= 49; ++d)
                        for (int e = d + 1; e <= 50; ++e)
                            if (e > 5)
                                rows.push_back(Row({a, b, c, d, e}, 0, 0, "", 0));
        WriteRows(pseudo, rows);
    }
    ctl::Named<QCheckBox>(*w, "chkPseudoLaden")->setChecked(true);
    TestResponder::Push("open " + pseudo);
    TestResponder::Push("msgbox Yes");
    w->cmdButton_Click(9);
    const std::string complement = home() + "/Tipps/Fast alle.tmp";
    EXPECT_EQ(w->Pseudoliste(), complement);
    EXPECT_TRUE(w->PseudoUmgekehrt());
    EXPECT_EQ(status(*w)->Text(4), "1 Inverstipps erzeugt.");
    EXPECT_TRUE(status(*w)->Text(3).startsWith("Dauer: 0:00:")) << status(*w)->Text(3).toStdString();
    EXPECT_EQ(status(*w)->Text(1), "Fast alle.qxt");
    const TippSatz missing = Row({1, 2, 3, 4, 5}, 0, 0);
    EXPECT_EQ(ToHex(ReadFile(complement)), ToHex(std::string(reinterpret_cast<const char*>(&missing), sizeof missing)));

    TestResponder::Push("msgbox OK");
    w->cmdButton_Click(3);
    EXPECT_EQ(w->Ziehungsanzahl(), 1);
    // row 1 is the missing combination, row 2 shares 3 numbers with it, the rest at most 2
    EXPECT_EQ(grid(*w, 1)->CellText(1, 12 + 2) + "/" + grid(*w, 1)->CellText(1, 12 + 6) + "/" + grid(*w, 1)->CellText(1, 12 + 9),
              "/225/9900");
    EXPECT_EQ(grid(*w, 1)->CellText(2, 12 + 2) + "/" + grid(*w, 1)->CellText(2, 12 + 6) + "/" + grid(*w, 1)->CellText(2, 12 + 9),
              "1/225/9899");
    EXPECT_EQ(grid(*w, 1)->CellText(3, 12 + 2) + "/" + grid(*w, 1)->CellText(3, 12 + 6) + "/" + grid(*w, 1)->CellText(3, 12 + 9),
              "1/225/9900");
    EXPECT_EQ(box(*w, "Text1", 3)->text(), "5");
    EXPECT_EQ(box(*w, "Text1", 7)->text(), "1.350");
    EXPECT_EQ(box(*w, "Text1", 10)->text(), "59.399");
    ASSERT_EQ(grid(*w, 2)->Rows(), 6) << "every row wins";
    // the hit view takes no click: its rows were counted against the complement
    details(*w)->click();
    grid(*w, 2)->ClickCell(1, 4);
    grid(*w, 2)->ClickCell(1, 28);
    EXPECT_FALSE(ctl::Named<ui::Frame>(*w, "sevFrame4")->isVisibleTo(w.get()));
    EXPECT_EQ(grid(*w, 2)->CellText(1, 28), "");
    w->close();
    EXPECT_TRUE(fs::exists(complement)) << "left for the tip folder's clean-up";
}

// A pseudo list of more than half of all combinations: without a repeat
// "Ja" and "Nein" count alike, with repeats the question does not come;
// each row's 5+0, 4+0 and 3+0 against the plain count of every pseudo draw.
TEST_F(HitBalanceWindow, AnsweringTheInversionQuestionChangesNoCount)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    std::vector<TippSatz> tips(GewinnReihen());
    const InversionLists lists(TipListInvert::kRatsamAb + 1);
    // rows of the list that meet the repeated ones
    tips[0] = RowOf({1, 2, 3, 4, 5});
    tips[1] = RowOf({1, 2, 3, 4, 40});
    WriteRows(list, tips);
    const std::string pseudo = home() + "/Tipps/Gross.qxt";
    for (const InversionCase& c : lists.Cases()) {
        SCOPED_TRACE(c.what);
        WriteRows(pseudo, *c.pseudo);
        fs::remove(home() + "/Tipps/Gross.tmp");
        fs::remove(tmp("modal.log"));
        auto w = open();
        ctl::Named<QCheckBox>(*w, "chkPseudoLaden")->setChecked(true);
        TestResponder::Push("open " + pseudo);
        TestResponder::Push(c.answer);
        w->cmdButton_Click(9);
        EXPECT_EQ(TestResponder::Pending(), c.asked ? 0u : 1u);
        TestResponder::Clear();
        EXPECT_EQ(modalLog().find("Invertierung ratsam.") != std::string::npos, c.asked) << modalLog();
        EXPECT_EQ(w->PseudoUmgekehrt(), std::string(c.answer) == "msgbox Yes" && c.asked);
        TestResponder::Push("msgbox OK");
        w->cmdButton_Click(3);
        for (int r = 1; r <= static_cast<int>(tips.size()); ++r) {
            const auto want = PlainCounts(tips[static_cast<size_t>(r - 1)], *c.pseudo);
            auto cell = [](int n) { return n == 0 ? std::string() : std::to_string(n); };
            EXPECT_EQ(Digits(grid(*w, 1)->CellText(r, 12 + 2).toStdString()) + "/" +
                          Digits(grid(*w, 1)->CellText(r, 12 + 6).toStdString()) + "/" +
                          Digits(grid(*w, 1)->CellText(r, 12 + 9).toStdString()),
                      cell(want[0]) + "/" + cell(want[1]) + "/" + cell(want[2]))
                << "row " << r;
        }
    }
}

TEST_F(HitBalanceWindow, AFullTipFolderIsToldInOneBoxNamingTheBalanceFileAndTheDisk)
{
    // the list on a small disk of its own; its balance file takes room once
    // at opening and once more while the evaluation writes the next one
    testenv::SmallDisk disk(home() + "/Tipps", 8 << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    std::vector<TippSatz> rows;
    for (int32_t i = 0; i < 20000; ++i)
        rows.push_back(RowOfId(1 + i * 97));
    WriteRows(list, rows);
    const std::string taf = home() + "/Tipps/Liste.taf";
    const size_t tafBytes = rows.size() * sizeof(BilanzSatz);
    testenv::NameOpenList(list, testenv::OpenCompanion());
    struct Case {
        const char* what;
        size_t leave;              // free bytes when the window opens
        const char* firstLine;     // of the box
        bool tafAfter;             // the balance file the opening wrote stays
    };
    for (const Case& c : {Case{"no room for the balance file", 0, "Die Trefferbilanz der Tippliste", false},
                          Case{"room for one balance file only", tafBytes + (64 << 10),
                               "Während der Auswertung ist ein Fehler aufgetreten.", true}}) {
        SCOPED_TRACE(c.what);
        fs::remove(taf);
        fs::remove(tmp("modal.log"));
        const auto before = testenv::FolderFiles(home() + "/Tipps");
        disk.Fill(c.leave);
        TestResponder::Push("msgbox OK");
        {
            auto w = open();
            const std::string log = modalLog();
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
            EXPECT_NE(log.find(c.firstLine), std::string::npos) << log;
            EXPECT_NE(log.find("Kein Speicherplatz mehr auf dem Datenträger"), std::string::npos) << log;
            EXPECT_EQ(log.find(".~wrk"), std::string::npos) << log;
            EXPECT_EQ(log.find("konnte nicht geladen werden"), std::string::npos) << log;
            // the file the user knows beside the list
            EXPECT_TRUE(log.find(taf) != std::string::npos || log.find(home() + "/Tipps/HITS.$$$") != std::string::npos)
                << log;
        }
        auto after = testenv::FolderFiles(home() + "/Tipps");
        EXPECT_EQ(ReadFile(list), Bytes(rows));
        if (c.tafAfter) {
            ASSERT_TRUE(after.count("Liste.taf"));
            EXPECT_EQ(after["Liste.taf"].size(), tafBytes);
            after.erase("Liste.taf");
        }
        EXPECT_EQ(after, before);
        disk.Free();
    }
}

} // namespace

} // namespace test_Trefferbilanz_cases
