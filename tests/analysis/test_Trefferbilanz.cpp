// The hit-balance window offscreen: set-up by slip type, the main window's
// list opened and evaluated at once, the list view of an empty list, the
// missing Euro numbers, the hit view with its ticks, sorting and quick
// marking, the hit limit of the hit view, the detail view and the keys.
#include "GewinnDraws.h"
#include "KeyDrive.h"
#include "MadeUpDraws.h"
#include "RealDraws.h"
#include "TestEnv.h"

#include "analysis/Trefferbilanz.h"
#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"
#include "platform/ui/CheckButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/StatusBar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;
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
        gLotterie = "EuroJackpot";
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
    // every draw, evaluated
    static void evaluateAll(Trefferbilanz& w)
    {
        w.cmbVON->setCurrentIndex(0);
        w.cmbBIS->setCurrentIndex(w.cmbBIS->count() - 1);
        w.cmdButton_Click(3);
    }
    std::string modalLog() { return platform::ReadTextFile(tmp("modal.log")).value_or(""); }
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
        double einsatz, gebuehr;
    };
    for (const Case& c : {Case{"Bayern", "Eurojackpot-Trefferbilanz", false, 6600, 2.0, 0.35},
                          Case{"Schweiz - SWISSLOS", "EuroMillions-Trefferbilanz", true, 6960, 3.5, 0}}) {
        gSpielscheinTyp = c.typ;
        gTipplisteDatei = list;
        auto w = open();
        EXPECT_TRUE(w->windowTitle().contains("Trefferbilanz - " + QString::fromStdString(list))) << c.typ;
        EXPECT_EQ(w->Klassen13, c.r13 ? -1 : 0) << c.typ;
        EXPECT_EQ(w->PicRang13->isVisibleTo(w->sevFrame3), c.r13) << c.typ;
        EXPECT_EQ(w->PicResult->y(), Twips::ToPixels(c.resultTop)) << c.typ;
        EXPECT_EQ(w->Preise.einsatz, c.einsatz) << c.typ;
        EXPECT_EQ(w->Preise.gebuehr, c.gebuehr) << c.typ;
        EXPECT_EQ(w->Grid1->ColumnVisible(24), c.r13) << c.typ;
        EXPECT_EQ(w->ScheinTipps, 5);
        EXPECT_EQ(w->Label1[6]->text(), " 7. Rang - 4+0");
        // the last draw, 30 31 32 33 34 / 3 4: 3+0 for row 4
        EXPECT_EQ(w->cmbVON->currentText(), "F.14/2022 ");
        EXPECT_EQ(w->AnzahlZiehungen, 1);
        EXPECT_EQ(w->Text1[10]->text(), "1") << c.typ;
        // and 2+0 for row 2 where it is a class
        EXPECT_EQ(w->Text1[0]->text(), c.r13 ? "2" : "1") << c.typ;
        EXPECT_EQ(w->Text2[10]->text(), "5.010,25") << c.typ;
        EXPECT_EQ(w->StatusBar1->Text(4), "Gewinnermittlung erfolgreich beendet.") << c.typ;
        EXPECT_TRUE(w->rtbBilanz->toPlainText().startsWith(c.caption)) << c.typ;
        EXPECT_EQ(w->Grid1->Rows(), 6);
        EXPECT_TRUE(fs::exists(home() + "/Tipps/Liste.taf"));
        w->close();
        EXPECT_FALSE(fs::exists(home() + "/Tipps/Liste.taf")) << "closing deletes the work files";
        EXPECT_FALSE(fs::exists(home() + "/Tipps/HITS.$$$"));
    }

    // more than 20,000 rows are not opened at once
    gSpielscheinTyp = "Bayern";
    for (int rows : {20000, 20001}) {
        WriteRows(list, std::vector<TippSatz>(static_cast<size_t>(rows), Row({40, 41, 42, 43, 44}, 11, 12)));
        auto w = open();
        EXPECT_EQ(w->BilanzDatei.empty(), rows > 20000) << rows;
        EXPECT_EQ(w->Grid1->Rows(), rows > 20000 ? 0 : rows) << rows;
    }
}

TEST_F(HitBalanceWindow, AnEmptyListShowsOneRowOfZerosAndChangesNoFigure)
{
    WriteRows(list, {});
    gTipplisteDatei = list;
    TestResponder::Push("msgbox OK");  // no row carries Euro numbers
    auto w = open();
    EXPECT_EQ(w->StatusBar1->Text(4), "Gewinnermittlung erfolgreich beendet.");
    ASSERT_EQ(w->Grid1->Rows(), 1);
    EXPECT_EQ(line(w->Grid1, 1).join('|'), "1||00|00|00|00|00||00|00||||||||||||||||");
    EXPECT_EQ(w->Grid1->Title(), "Listenansicht der 1 Tippreihen");
    EXPECT_EQ(w->StatusBar1->Text(2), "Tipps: 1");
    EXPECT_EQ(w->Text3[0]->text(), "") << "no row: no stake";
    EXPECT_EQ(fs::file_size(home() + "/Tipps/HITS.$$$"), 0u);

    TestResponder::Push("open " + list);
    w->cmdButton_Click(4);
    EXPECT_EQ(w->StatusBar1->Text(4), "die Tippdatei enthält keine Tipps");
}

TEST_F(HitBalanceWindow, RowsWithoutEuroNumbersAreWarnedAboutAndCountOnlyMainNumberClasses)
{
    WriteRows(list, {Row({1, 2, 3, 4, 5}, 0, 0), Row({1, 2, 3, 40, 41}, 0, 0)});
    gTipplisteDatei = list;
    TestResponder::Push("msgbox OK");
    auto w = open();
    EXPECT_NE(modalLog().find("Fehlende Eurozahlen"), std::string::npos) << modalLog();
    TestResponder::Push("msgbox OK");
    evaluateAll(*w);
    // row 1: 5+0 in records 1 and 3, 3+0 in record 2; row 2: 3+0 in records 1 to 3
    EXPECT_EQ(w->Text1[3]->text(), "2");
    EXPECT_EQ(w->Text1[10]->text(), "4");
    EXPECT_EQ(w->Text1[0]->text(), "6");
    EXPECT_EQ(w->StatusBar1->Text(4), "Gewinnermittlung erfolgreich beendet.");
}

TEST_F(HitBalanceWindow, TheHitViewTicksSortsAndMarksRowsByClass)
{
    gTipplisteDatei = list;
    auto w = open();
    evaluateAll(*w);
    // six rows, five of them win; the return is far above 100 %
    EXPECT_EQ(w->Text2[13]->palette().color(QPalette::Text), QColor(0, 0, 0));
    ASSERT_TRUE(w->btnDetails->isEnabled());
    w->btnDetails->click();
    EXPECT_TRUE(w->Grid2->isVisibleTo(w.get()));
    EXPECT_FALSE(w->Grid1->isVisibleTo(w.get()));
    EXPECT_FALSE(w->sevFrame2->isEnabled());
    ui::Grid* g = w->Grid2;
    ASSERT_EQ(g->Rows(), 5);
    ASSERT_EQ(g->Cols(), 28);
    EXPECT_EQ(w->Grid2Spalten, 28);
    EXPECT_EQ(g->Title(), "Trefferansicht der 5 Gewinnreihen");
    EXPECT_EQ(line(g, 2).mid(0, 11).join('|'), "2| |03|01|02|30|31||01|09|");
    EXPECT_EQ(g->CellText(2, 20), "3");
    EXPECT_EQ(g->CellText(2, 26), "6.024,75 Euro");

    // ticks: an empty cell ticks, a ticked one unticks, "1" of the quick marking stays
    g->ClickCell(1, 28);
    g->ClickCell(2, 28);
    g->ClickCell(2, 28);
    EXPECT_EQ(g->CellText(1, 28), "Wahr");
    EXPECT_TRUE(g->CellChecked(1, 28));
    EXPECT_EQ(g->CellText(2, 28), "Falsch");
    EXPECT_EQ(w->CountSelectedRows(), 1);
    EXPECT_EQ(w->StatusBar1->Text(5), "gewählte Tippreihen: 1");
    EXPECT_TRUE(w->picMARKER->isVisibleTo(w.get()));
    g->SetCellText(3, 28, "1");
    g->ClickCell(3, 28);
    EXPECT_EQ(g->CellText(3, 28), "1");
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
    w->sevRang->setEditText("9");
    w->sevBereich->setText("1-3");
    w->cmdButton_Click(10);
    EXPECT_EQ(w->StatusBar1->Text(4), "2 Tippreihen zum Speichern gewählt.");
    EXPECT_EQ(g->CellText(1, 28), "1");
    EXPECT_EQ(g->CellText(2, 28), "1");
    EXPECT_EQ(g->CellText(3, 28), "Falsch");
    EXPECT_FALSE(w->picMARKER->isVisibleTo(w.get()));
    struct Fehler {
        const char* rang;
        const char* bereich;
        const char* text;
    };
    for (const Fehler& f : {Fehler{"9", "2", "Beim Selektieren ist eine Fehler aufgetreten,"},
                            Fehler{"R99", "1-2", "Beim Selektieren ist eine Fehler aufgetreten,"},
                            Fehler{"", "1-2", "Wählen Sie mind. einen Gewinnrang zum Markieren"},
                            Fehler{"9", " ", "Definieren Sie Bereich (-durch Bindestrich getrennt) zum Markieren"}}) {
        w->sevRang->setEditText(f.rang);
        w->sevBereich->setText(f.bereich);
        TestResponder::Push("msgbox OK");
        w->cmdButton_Click(10);
        EXPECT_NE(modalLog().find(f.text), std::string::npos) << f.rang << " " << f.bereich;
    }

    // back to the list view
    w->cmdButton_Click(6);
    EXPECT_EQ(w->StatusBar1->Text(4), "Der Vorgang wurde abgebrochen");
    EXPECT_TRUE(w->Grid1->isVisibleTo(w.get()));
    EXPECT_TRUE(w->sevFrame2->isEnabled());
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
        ASSERT_EQ(w->Ergebnis.SummeTreffer, 199998 + once);
        if (once == 2) {
            EXPECT_EQ(w->Grid2->Rows(), 0) << "200,000 class hits";
            EXPECT_FALSE(w->btnDetails->isEnabled());
            continue;
        }
        ASSERT_EQ(w->Grid2->Rows(), 22223);
        EXPECT_EQ(w->Grid2->CellText(42, 1), "00042");
        EXPECT_EQ(w->Grid2->CellText(42, 12), "1");
        EXPECT_EQ(w->Grid2->CellText(43, 12), "9");
        EXPECT_EQ(w->Text1[0]->text(), "199.999");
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
    WriteFile(w->TippHitsDatei, std::string(reinterpret_cast<const char*>(t), sizeof t));
    w->Grid3_fill();
    ASSERT_EQ(w->Grid3->Rows(), 2);
    EXPECT_EQ(line(w->Grid3, 1).join('|'),
              "12|29.03.2022|01 02 03 10 11 / 01 05|01 02 03 __ __ / 01 __| 9 (3+1)|2.008,25");
    EXPECT_EQ(line(w->Grid3, 2).join('|'),
              "1.234|29.03.2022|01 02 03 10 11 / 01 05|01 02 03 __ __ / 01 __|10 (3+0)|0,00");

    w->sevFrame4->show();
    w->cmdButton_Click(7);
    EXPECT_FALSE(fs::exists(w->TippHitsDatei));
    EXPECT_FALSE(w->sevFrame4->isVisibleTo(w.get()));
    EXPECT_EQ(w->Grid3->Rows(), 0);
}

TEST_F(HitBalanceWindow, HomeAndEndMoveToTheFirstAndLastRow)
{
    gTipplisteDatei = list;
    auto w = open();
    for (ui::Grid* g : {w->Grid1}) {
        key(g->View(), Qt::Key_Home);
        EXPECT_EQ(g->CurrentRow(), 1);
        key(g->View(), Qt::Key_End);
        EXPECT_EQ(g->CurrentRow(), 6);
    }
}

TEST_F(HitBalanceWindow, AReturnBelow100PercentIsRedAndExactly100Black)
{
    gTipplisteDatei = list;
    auto w = open();
    ASSERT_GT(w->Bilanz.Gesamteinsatz, 0);
    w->Ergebnis.GesamtGewinn = w->Bilanz.Gesamteinsatz;
    w->ComputeBalance(0);
    EXPECT_EQ(w->Text2[13]->text(), "100,00%");
    EXPECT_EQ(w->Text2[13]->palette().color(QPalette::Text), QColor(0, 0, 0));
    w->Ergebnis.GesamtGewinn = w->Bilanz.Gesamteinsatz - 0.01;
    w->ComputeBalance(0);
    EXPECT_EQ(w->Text2[13]->palette().color(QPalette::Text), QColor(255, 0, 0));
    // 6 rows at 2,00 and 2 slips of 5 rows at 0,35
    EXPECT_EQ(w->Text3[0]->text(), "12,00");
    EXPECT_EQ(w->Text3[1]->text(), "0,70");
    EXPECT_EQ(w->Text3[2]->text(), "12,70");
}

} // namespace
