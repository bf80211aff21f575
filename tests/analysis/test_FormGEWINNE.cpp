// The winnings window offscreen: a list taken from the main window or opened
// here, the range fields, the computation into the overview with its totals,
// the single-row analysis, sorting, both reports, a stop and the failures.
#include "GewinnDraws.h"
#include "MadeFileThreads.h"
#include "WindowControls.h"
#include "OpenList.h"
#include "RealDraws.h"
#include "TestEnv.h"
#include "TypedWeeks.h"
#include "WindowControls.h"

#include "analysis/FormGEWINNE.h"
#include "analysis/modGewinne.h"
#include "KeyDrive.h"
#include "ListRows.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/ModTools_progress.h"
#include "core/modFunktionen.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/EmptyHint.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/GridHtml.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <sys/stat.h>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_FormGEWINNE_cases {
using analysis::FormGEWINNE;
using platform::modal::TestResponder;

namespace {

const QColor kRot(255, 192, 192), kGelb(255, 255, 192);

class WinningsWindow : public ProgramFolderTest {
protected:
    static ui::Grid* grid(const FormGEWINNE& w, int n) { return ctl::Named<ui::Grid>(w, QString("sevGrid%1").arg(n)); }
    static ui::StatusBar* status(const FormGEWINNE& w) { return ctl::Named<ui::StatusBar>(w, "StatusBar1"); }
    static QPushButton* button(const FormGEWINNE& w, int i) { return ctl::At<QPushButton>(w, "cmdButton", i); }
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(home() + "/INI");
        fs::create_directories(home() + "/DAT");
        fs::create_directories(home() + "/Tipps");
        gSpielscheinTyp = "Bayern";
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        gZiehungKurzLaenge = 4;
        gTausenderTrenner = ".";
        gDezimalTrenner = ",";
        gTipplistenOrdner = home() + "/Tipps/";
        gZiehungsDatei = home() + "/DAT/QX5_50_2_12.dat";
        WriteFile(gZiehungsDatei, RecordBytes(GewinnZiehungen()));
        list = home() + "/Tipps/Liste.qxt";
        WriteRows(list, GewinnReihen());
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        ::setenv("TIRVO_SHELL_LOG", tmp("shell.log").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_LOG");
        ::unsetenv("TIRVO_SHELL_LOG");
        ProgramFolderTest::TearDown();
    }
    std::unique_ptr<FormGEWINNE> open()
    {
        auto w = std::make_unique<FormGEWINNE>();
        w->EnsureLoaded();
        w->resize(1400, 900);
        return w;
    }
    // records 2..4: D.13/2022 to D.14/2022
    static void range(FormGEWINNE& w)
    {
        ctl::Named<QComboBox>(w, "cmbVON")->setCurrentIndex(1);
        ctl::Named<QComboBox>(w, "cmbBIS")->setCurrentIndex(3);
    }
    // A list of `n` rows (the six rows over and over), open in the main
    // window; the window on records 2..4.
    std::unique_ptr<FormGEWINNE> openOnRows(int n)
    {
        std::vector<TippSatz> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back(GewinnReihen()[static_cast<size_t>(i % 6)]);
        WriteRows(list, rows);
        testenv::NameOpenList(list, testenv::OpenCompanion());
        auto w = open();
        range(*w);
        return w;
    }
    std::string modalLog() { return platform::ReadTextFile(tmp("modal.log"), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""); }
    static QStringList line(const ui::Grid* g, int row)
    {
        QStringList out;
        for (int c = 1; c <= g->Cols(); ++c)
            out << g->CellText(row, c);
        return out;
    }
    static QStringList footer(const ui::Grid* g)
    {
        QStringList out;
        for (int c = 1; c <= g->Cols(); ++c)
            out << g->FooterText(c);
        return out;
    }
    // The overview report made from the grid's own cells, cell by cell, as
    // WriteReport would write it.
    std::string zellenBericht(const FormGEWINNE& w)
    {
        const QString today = QDate::currentDate().toString("dd.MM.yyyy");
        ui::GridHtmlReport plain;
        plain.path = tmp("plain.htm");
        plain.title = QString::fromStdString(w.Tippliste());
        plain.headline = grid(w, 1)->Title();
        plain.colors = plain.footerLine = true;
        plain.pageFooter = [&](int p, int n) { return QString("Seite %1 von %2|>Stand: %3").arg(p).arg(n).arg(today); };
        plain.closing = [](int n) {
            return QString::fromUtf8("Anzahl gelisteter Eurojackpot-Tippreihen: ") +
                   QString::fromStdString(ModTools::FormatAnzahl(n));
        };
        EXPECT_EQ(ui::ExportHtml(*grid(w, 1), plain), ui::GridHtmlResult::Written);
        return ReadFile(plain.path);
    }
    std::string list;
};

TEST_F(WinningsWindow, OpensOnTheMainWindowsListWithTheLatestDrawInBothFields)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    auto w = open();
    EXPECT_EQ(w->Tippliste(), list);
    EXPECT_TRUE(w->windowTitle().contains("GEWINN-ERMITTLUNG"));
    ASSERT_EQ(ctl::Named<QComboBox>(*w, "cmbVON")->count(), 5);
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVON")->itemText(1), "D.13/2022 ");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVON")->itemText(2), "F.13/2022 ");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVON")->currentText(), "F.14/2022 ");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbBIS")->currentText(), "F.14/2022 ");
    EXPECT_EQ(w->VonSatz(), 5);
    EXPECT_EQ(w->BisSatz(), 5);
    EXPECT_EQ(status(*w)->Text(2), "1 Zhg. gewählt");
    EXPECT_EQ(ctl::Named<ui::Frame>(*w, "sevFrame1")->Caption(), "Analyse von-bis");
    const char* captions[5] = {"Schli&eßen", "Ab&brechen", "&Drucken", "&Gewinne", "&Öffnen"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(button(*w, i)->text(), QString::fromUtf8(captions[i]));
        // the stop is live only while a run runs
        EXPECT_EQ(button(*w, i)->isEnabled(), i != 1) << i;
    }
    EXPECT_EQ(grid(*w, 1)->Rows(), 0);
    // the open list is the one "Gewinne" works on: no word of choosing one first
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(ui::ShownEmptyHint(grid(*w, 1)),
              QString::fromUtf8("Unter „Analyse von-bis“ die Ziehungen wählen und „Gewinne“ klicken: die Gewinne der "
                                "geöffneten Tippliste „Liste.qxt“. Eine andere Tippliste mit „Öffnen“ wählen."));

    // without a list in the main window there is nothing to compute
    testenv::NameOpenList("", testenv::OpenCompanion());
    w = open();
    EXPECT_FALSE(button(*w, 3)->isEnabled());
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(ui::ShownEmptyHint(grid(*w, 1)).startsWith(QString::fromUtf8("Mit „Öffnen“ eine Tippliste wählen")));
}

TEST_F(WinningsWindow, TheRangeFieldsSetTheDrawRecordsAndRefuseAnEmptyRange)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    auto w = open();
    // a typed week: its Friday draw, for the start as for the end
    testenv::typeInto(ctl::Named<QComboBox>(*w, "cmbVON"), "1322", true);
    testenv::typeInto(ctl::Named<QComboBox>(*w, "cmbBIS"), "1422", true);
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVON")->currentText(), "F.13/2022 ");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbBIS")->currentText(), "F.14/2022 ");
    EXPECT_EQ(w->VonSatz(), 3);
    EXPECT_EQ(w->BisSatz(), 5);
    EXPECT_EQ(w->Ziehungsanzahl(), 3);
    EXPECT_EQ(status(*w)->Text(2), "3 Zhg. gewählt");
    EXPECT_TRUE(button(*w, 3)->isEnabled());
    // a code typed halfway names no draw yet: the period runs from the first
    // draw, as the fields' own count says
    testenv::typeInto(ctl::Named<QComboBox>(*w, "cmbVON"), "13", true);
    EXPECT_EQ(w->VonSatz(), 1);
    EXPECT_EQ(w->Ziehungsanzahl(), 5);
    EXPECT_EQ(status(*w)->Text(1), "5 Zhg.");
    EXPECT_EQ(status(*w)->Text(2), "5 Zhg. gewählt");

    ctl::Named<QComboBox>(*w, "cmbVON")->setCurrentIndex(4);
    ctl::Named<QComboBox>(*w, "cmbBIS")->setCurrentIndex(1);
    EXPECT_FALSE(button(*w, 3)->isEnabled());
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVON")->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(w->Ziehungsanzahl(), -2);
    // computing such a range gives every row zeros
    w->cmdButton_Click(3);
    EXPECT_EQ(fs::file_size(home() + "/Tipps/Liste.hit"), 6 * 111u);
    EXPECT_EQ(grid(*w, 1)->FooterText(2), "0,00");

    // a click on the frame: the latest draw in both
    ctl::Named<ui::Frame>(*w, "sevFrame1")->ScriptClick({});
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVON")->currentText(), "F.14/2022 ");
    EXPECT_EQ(w->VonSatz(), 5);

    // a key that is no part of a draw code
    TestResponder::Push("msgbox OK");
    testenv::typeInto(ctl::Named<QComboBox>(*w, "cmbVON"), "x");
    EXPECT_NE(modalLog().find("Info zur Eingabe der Ziehung"), std::string::npos);
}

// A week typed without its day's letter is the week's Friday draw in both
// lotteries; a week without a draw says so.
TEST_F(WinningsWindow, TypedWeekCodesNameTheirDrawInBothLotteries)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    testenv::CheckTypedWeeks([this] { return open(); }, [this] { return modalLog(); });
}

TEST_F(WinningsWindow, OpeningAListShowsItsRowsWithEmptyClassesAndACancelChangesNothing)
{
    auto w = open();
    TestResponder::Push("open " + list);
    w->cmdButton_Click(4);
    EXPECT_EQ(w->Tippliste(), list);
    EXPECT_TRUE(testenv::OpenList().empty()) << "the main window's list stays";
    ASSERT_EQ(grid(*w, 1)->Rows(), 6);
    EXPECT_EQ(grid(*w, 1)->Cols(), 16);
    EXPECT_TRUE(grid(*w, 1)->ColumnVisible(16)) << "2+0 shown while a list is shown";
    EXPECT_EQ(line(grid(*w, 1), 2).join('|'), "2|03 01 02 30 31 |01 09 |||||||||||||");
    EXPECT_EQ(grid(*w, 1)->Cell(2, 2).back, kRot);
    EXPECT_EQ(grid(*w, 1)->Cell(2, 3).back, kGelb);
    EXPECT_EQ(grid(*w, 1)->Title(), QString::fromUtf8("Liste.qxt - Gewinnübersicht F.14/2022 - F.14/2022"));
    EXPECT_EQ(status(*w)->Text(4), "Fertig, 6 Tippreihen wurden geladen");
    EXPECT_EQ(status(*w)->Text(1), "Liste.qxt");
    EXPECT_EQ(status(*w)->Width(1), 9 * 100 + 200);
    EXPECT_TRUE(button(*w, 3)->isEnabled());
    EXPECT_FALSE(button(*w, 2)->isEnabled());
    EXPECT_FALSE(button(*w, 1)->isEnabled());

    // the single-row analysis needs no winnings file
    range(*w);
    grid(*w, 1)->ClickCell(2, 3);
    EXPECT_EQ(grid(*w, 2)->Rows(), 2);
    EXPECT_EQ(status(*w)->Text(3), "2");

    TestResponder::Push("cancel");
    w->cmdButton_Click(4);
    EXPECT_EQ(grid(*w, 1)->Rows(), 6);
    EXPECT_EQ(grid(*w, 2)->Rows(), 2);
    EXPECT_TRUE(button(*w, 3)->isEnabled());

    TestResponder::Push("open " + home() + "/Tipps/Fehlt.qxt");
    TestResponder::Push("msgbox OK");
    w->cmdButton_Click(4);
    EXPECT_NE(modalLog().find("Die gewählte Datei existiert nicht!\\nBitte öffnen Sie eine vorhandene Tippliste"),
              std::string::npos)
        << modalLog();
    EXPECT_EQ(w->Tippliste(), list);

    // a pipe at the name is named as such, not waited on
    const std::string pipe = home() + "/Tipps/Pipe.qxt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    TestResponder::Push("open " + pipe);
    TestResponder::Push("msgbox OK");
    w->cmdButton_Click(4);
    EXPECT_NE(modalLog().find("msgbox\tEingabefehler\t" + pipe +
                              "\\nDas ist keine gewöhnliche Datei, sondern eine Pipe"),
              std::string::npos)
        << modalLog();
    EXPECT_EQ(w->Tippliste(), list);
}

TEST_F(WinningsWindow, ComputingShowsEveryRowsWinningsWithTheTotalsLine)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    auto w = open();
    range(*w);
    w->cmdButton_Click(3);
    const std::string hit = home() + "/Tipps/Liste.hit";
    ASSERT_TRUE(fs::exists(hit));
    EXPECT_EQ(w->Gewinndatei(), hit);
    EXPECT_EQ(fs::file_size(hit), 6 * 111u);
    ASSERT_EQ(grid(*w, 1)->Rows(), 6);
    EXPECT_FALSE(grid(*w, 1)->ColumnVisible(16)) << "2+0 hidden for a German slip";
    QStringList head;
    for (int c = 1; c <= 16; ++c)
        head << grid(*w, 1)->Column(c).caption;
    EXPECT_EQ(head.join('|'), "TippNr|Zahlen|Eurozahlen|5+2|5+1|5+0|4+2|4+1|3+2|4+0|2+2|3+1|3+0|1+2|2+1|2+0");
    EXPECT_EQ(line(grid(*w, 1), 1).join('|'), "1|01 02 03 04 05|01 02|3.001,25||||||||2.009,25||||");
    EXPECT_EQ(line(grid(*w, 1), 2).join('|'), "2|03 01 02 30 31|01 09|||||||||5.018,50||||");
    EXPECT_EQ(line(grid(*w, 1), 3).join('|'), "3|40 41 42 43 44|11 12|||||||||||||");
    EXPECT_EQ(line(grid(*w, 1), 4).join('|'), "4|01 02 30 31 32|07 08||||||||4.008,25|||||");
    EXPECT_EQ(line(grid(*w, 1), 6).join('|'), "6|10 11 12 13 14|05 06||||||||||||2.012,25|");
    EXPECT_EQ(footer(grid(*w, 1)).join('|'),
              "gesamt:|18.060,75||3.001,25|0,00|0,00|0,00|0,00|0,00|0,00|4.008,25|7.027,75|0,00|2.011,25|2.012,25|0,00");
    EXPECT_TRUE(grid(*w, 1)->FooterVisible());
    EXPECT_EQ(w->Summen()[0], 1806075);
    EXPECT_EQ(grid(*w, 1)->Title(), QString::fromUtf8("Liste.hit - Gewinnübersicht D.13/2022 - D.14/2022"));
    EXPECT_EQ(status(*w)->Text(4), "Fertig, die Gewinne von 6 Tippreihen aus „Liste.qxt“ wurden ermittelt")
        << "what the run did, not that its result was read back";
    EXPECT_EQ(status(*w)->Text(1), "Liste.hit");
    EXPECT_TRUE(status(*w)->Text(5).endsWith(" Sec."));
    EXPECT_TRUE(button(*w, 2)->isEnabled());
    EXPECT_TRUE(button(*w, 3)->isEnabled());
    EXPECT_FALSE(button(*w, 1)->isEnabled());

    // Austrian slips show 2+0
    gSpielscheinTyp = "Österreich";
    w->cmdButton_Click(3);
    EXPECT_TRUE(grid(*w, 1)->ColumnVisible(16));
}

TEST_F(WinningsWindow, ALineAnalysesItsRowAlsoAfterSorting)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    auto w = open();
    range(*w);
    w->cmdButton_Click(3);
    grid(*w, 1)->ClickCell(2, 2);
    ui::Grid* g = grid(*w, 2);
    EXPECT_EQ(g->Title(), QString::fromUtf8("Gewinne der Tippreihe 03 01 02 30 31 (01 09) im Zeitraum D.13/2022 - D.14/2022"));
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->Cols(), 24);
    EXPECT_EQ(line(g, 1).join('|'), "29.03.2022||01|02|03|10|11||01|05||||||||||2.009,25||||");
    EXPECT_EQ(line(g, 2).join('|'), "01.04.2022||01|02|03|04|05||01|02||||||||||3.009,25||||");
    // a 3+1 line: three red number cells and one yellow Euro cell
    for (int line = 1; line <= 2; ++line) {
        for (int c = 3; c <= 7; ++c)
            EXPECT_EQ(g->Cell(line, c).back == kRot, c <= 5) << line << "/" << c;
        EXPECT_EQ(g->Cell(line, 9).back, kGelb);
        EXPECT_NE(g->Cell(line, 10).back, kGelb);
    }
    EXPECT_EQ(g->Cell(1, 2).back, QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(footer(g).join('|'), "5.018,50|||||||||||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|5.018,50|0,00|0,00|0,00|0,00");
    EXPECT_EQ(g->CurrentRow(), 0);
    EXPECT_EQ(status(*w)->Text(3), "2");
    EXPECT_EQ(status(*w)->Text(4), "Fertig, Gewinne der Tippreihe 2 wurden ermittelt");

    // a row that won nothing: no line, totals of zeros, the title still names it
    grid(*w, 1)->ClickCell(3, 1);
    EXPECT_EQ(g->Rows(), 0);
    EXPECT_EQ(g->FooterText(1), "0,00");
    EXPECT_TRUE(g->Title().startsWith("Gewinne der Tippreihe 40 41 42 43 44 (11 12)"));

    // sorted by 3+1 descending... mode 0 sorts ascending: row 2 (5.018,50) comes last
    grid(*w, 1)->ClickHeader(12);
    EXPECT_EQ(grid(*w, 1)->CellText(6, 1), "2");
    EXPECT_EQ(grid(*w, 1)->CurrentRow(), 1);
    grid(*w, 1)->ClickCell(6, 5);
    EXPECT_EQ(status(*w)->Text(3), "2");
    EXPECT_EQ(g->Rows(), 2);
}

// The keys the sort reads from the records order the rows exactly as the
// overview's texts did: every column, both directions, one sort after the
// other, on 100,000 rows of a winnings file (amounts near half a cent, below
// a cent, huge, equal) and of a tip list.
TEST_F(WinningsWindow, SortByRecordsKeepsTheOrderOfTheTexts)
{
    constexpr int kRows = 100000;
    const double amounts[] = {0,    -5,     0.004,     0.005,   1.005, 2.675,    1234.5, 1234.499999, 1234.5000001,
                              10,   3001.25, 999999.99, 5.015,  1e12,  0.1 + 0.2, 7.125, 2008.25,     1e9 + 0.125};
    constexpr int kAmounts = static_cast<int>(std::size(amounts));
    std::string bytes;
    std::vector<TippSatz> tips;
    for (int r = 1; r <= kRows; ++r) {
        GewinnSatz g;
        for (int i = 0; i < 5; ++i)
            g.Zahlen[i] = static_cast<uint8_t>((r * 13 + i * 7) % 120);
        for (int i = 0; i < 2; ++i)
            g.Eurozahlen[i] = static_cast<uint8_t>((r * 5 + i) % 13);
        for (int k = 0; k < 13; ++k)
            g.Gewinn[k] = (r + k) % 3 == 0 ? amounts[(r * 31 + k * 7) % kAmounts] : 0;
        bytes.append(reinterpret_cast<const char*>(&g), sizeof g);
        tips.push_back(RowOfId(1 + (r * 21187) % 2118760));
    }
    const std::string hit = home() + "/Tipps/Sortiert.hit";
    WriteFile(hit, bytes);
    WriteRows(list, tips);
    for (const bool winnings : {true, false}) {
        SCOPED_TRACE(winnings ? "winnings file" : "tip list");
        auto w = open();
        if (winnings)
            w->LoadWinningsFile(hit);
        else
            w->LoadTipList(list);
        const ui::Grid& g = *grid(*w, 1);
        ASSERT_EQ(g.Rows(), kRows);
        // the overview's texts, once per row, in a grid without keys: sorted
        // by the same column, it gives the order of the texts
        std::vector<std::vector<QString>> cells(kRows + 1);
        for (int r = 1; r <= kRows; ++r) {
            ui::GridRow row;
            row.row = r;
            row.cells.assign(static_cast<size_t>(g.Cols()), {});
            emit grid(*w, 1)->RowDataRequest(row);
            for (const ui::GridCell& c : row.cells)
                cells[static_cast<size_t>(r)].push_back(c.text);
        }
        ui::Grid texts;
        for (int c = 1; c <= g.Cols(); ++c) {
            texts.AddColumn(g.Column(c).key, g.Column(c).caption, 600);
            texts.SetColumnNumeric(c, g.Column(c).numeric);
        }
        texts.SetVirtualMode(true);
        QObject::connect(&texts, &ui::Grid::RowDataRequest, [&](ui::GridRow& r) {
            for (int c = 1; c <= g.Cols(); ++c)
                r.Cell(c).text = cells[static_cast<size_t>(r.row)][static_cast<size_t>(c - 1)];
        });
        texts.SetRows(kRows);
        // a tip list leaves every class column empty: the first stands for all
        const int last = winnings ? g.Cols() : ui::col(analysis::FormGEWINNEUebersicht::ErsteKlasse);
        for (int col = 1; col <= last; ++col) {
            for (const int mode : {1, 2}) {
                SCOPED_TRACE("column " + std::to_string(col) + (mode == 2 ? " descending" : " ascending"));
                grid(*w, 1)->Sort(col, mode);
                texts.Sort(col, mode);
                std::vector<int> byKeys, byTexts;
                for (int r = 1; r <= kRows; ++r) {
                    byKeys.push_back(g.DataRow(r));
                    byTexts.push_back(texts.DataRow(r));
                }
                ASSERT_EQ(byKeys, byTexts);
                EXPECT_EQ(g.SortDescription(), texts.SortDescription());
            }
        }
    }
}

// Tip numbers and amounts shown in the desktop's marks sort by their value
// whatever the marks are, also where the texts would read as other numbers.
TEST_F(WinningsWindow, SortsByValueUnderEveryDesktopsMarks)
{
    constexpr int kRows = 1200;
    std::string bytes;
    auto amount = [](int r) { return ((r * 7919) % kRows) * 1.25; };
    for (int r = 1; r <= kRows; ++r) {
        GewinnSatz g;
        g.Gewinn[0] = amount(r);
        bytes.append(reinterpret_cast<const char*>(&g), sizeof g);
    }
    const std::string hit = home() + "/Tipps/Marken.hit";
    WriteFile(hit, bytes);
    const std::vector<std::pair<const char*, const char*>> marks = {{".", ","}, {"'", "."}, {",", "."}, {" ", ","}};
    for (const auto& [thousands, decimal] : marks) {
        SCOPED_TRACE(std::string("marks ") + thousands + decimal);
        gTausenderTrenner = thousands;
        gDezimalTrenner = decimal;
        auto w = open();
        w->LoadWinningsFile(hit);
        ui::Grid& g = *grid(*w, 1);
        ASSERT_EQ(g.Rows(), kRows);
        g.Sort(ui::col(analysis::FormGEWINNEUebersicht::Nr), 2);
        EXPECT_EQ(g.CellText(1, 1), QString("1") + thousands + "200");
        EXPECT_EQ(g.DataRow(kRows), 1);
        g.Sort(ui::col(analysis::FormGEWINNEUebersicht::ErsteKlasse), 1);
        for (int r = 2; r <= kRows; ++r)
            ASSERT_LE(amount(g.DataRow(r - 1)), amount(g.DataRow(r))) << r;
        // no amount: an empty cell first
        EXPECT_EQ(g.CellText(1, ui::col(analysis::FormGEWINNEUebersicht::ErsteKlasse)), QString());
    }
}

TEST_F(WinningsWindow, TwoPlusZeroOutsideEurojackpotIsListedUnderItsHiddenColumn)
{
    lotterie::Waehle(lotterie::Lotterie::EuroMillions);
    gZiehungKurzLaenge = 5;
    testenv::NameOpenList(list, testenv::OpenCompanion());
    auto w = open();
    range(*w);
    w->cmdButton_Click(3);
    // row 1: 2+0 in record 4, paid from slot 13; no swap outside Eurojackpot
    EXPECT_EQ(line(grid(*w, 1), 1).join('|'), "1|01 02 03 04 05|01 02|3.001,25||||||||2.009,25||||4.013,25");
    EXPECT_EQ(grid(*w, 1)->Column(3).caption, "Sterne") << "EuroMillions' word for the Euro numbers";
    grid(*w, 1)->ClickCell(1, 1);
    ASSERT_EQ(grid(*w, 2)->Rows(), 3);
    EXPECT_FALSE(grid(*w, 2)->ColumnVisible(24));
    EXPECT_EQ(grid(*w, 2)->CellText(3, 24), "4.013,25");
    EXPECT_EQ(grid(*w, 2)->FooterText(24), "4.013,25");
}

TEST_F(WinningsWindow, BothReportsAreWrittenCompleteAndHandedToTheBrowser)
{
    testenv::NameOpenList(home() + "/Tipps/Haupt.qxt", testenv::OpenCompanion());   // the main window shows another list
    auto w = open();
    w->OpenTipList(list);
    range(*w);
    w->cmdButton_Click(3);
    grid(*w, 1)->ClickCell(2, 1);

    TestResponder::Push("msgbox Yes");
    w->cmdButton_Click(2);
    const std::string report1 = home() + "/REPORT/Liste.qxtreport1.htm";
    ASSERT_TRUE(fs::exists(report1)) << modalLog();
    EXPECT_NE(modalLog().find("Gewinn-Übersicht drucken"), std::string::npos);
    const std::string html = ReadFile(report1);
    const std::string today = QDate::currentDate().toString("dd.MM.yyyy").toStdString();
    for (const std::string& part :
         {"<title>" + list + "</title>", std::string("<h2>Liste.hit - Gewinnübersicht D.13/2022 - D.14/2022</h2>"),
          std::string("<td>2</td><td style=\"background:#ffc0c0\">03 01 02 30 31</td>"
                      "<td style=\"background:#ffffc0\">01 09</td>"),
          std::string("<tr class=\"summe\"><td>gesamt:</td><td>18.060,75</td><td></td><td>3.001,25</td>"),
          "<span>Seite 1 von 1</span><span>Stand: " + today + "</span>",
          std::string("<p class=\"schluss\">Anzahl gelisteter Eurojackpot-Tippreihen: 6</p>")})
        EXPECT_NE(html.find(part), std::string::npos) << part << "\n" << html;
    EXPECT_EQ(html.find("<th>2+0</th>"), std::string::npos) << "hidden columns stay out";

    // the rows written straight from the file are the cells the grid shows
    EXPECT_EQ(zellenBericht(*w), html);

    TestResponder::Push("msgbox No");
    w->cmdButton_Click(2);
    const std::string report2 = home() + "/REPORT/Liste.qxtreport2.htm";
    const std::string html2 = ReadFile(report2);
    EXPECT_NE(html2.find("<td>29.03.2022</td><td style=\"background:#"), std::string::npos) << html2;
    EXPECT_NE(html2.find("Die o.g. Tippreihe hat in 2 Ziehungen des Auswertungszeitraumes Gewinne in Höhe von "
                         "5.018,50 € erzielt."),
              std::string::npos)
        << html2;
    EXPECT_EQ(ReadFile(tmp("shell.log")), "open " + report1 + "\nopen " + report2 + "\n");

    // cancel writes nothing
    fs::remove(report1);
    TestResponder::Push("msgbox Cancel");
    w->cmdButton_Click(2);
    EXPECT_FALSE(fs::exists(report1));
}

// The overview report of a long winnings file, sorted, and of a list without
// winnings: the bytes of the grid's own cells under the desktop's marks and
// under marks of other desktops, amounts near a half cent and beyond what
// the short way writes included.
TEST_F(WinningsWindow, TheOverviewReportIsTheGridsCellsByteForByteUnderEveryDesktopsMarks)
{
    constexpr int kRows = 1234;
    const double amounts[] = {0, 0.01, 0.5, 1.25, 999.99, 1000, 1234.56, 99999.995, 1234567.8, 0.005,
                              12345678901.25, 2e12, -3.5, 1e-9};
    std::string bytes;
    std::vector<TippSatz> rows(kRows);
    for (int r = 1; r <= kRows; ++r) {
        GewinnSatz g;
        for (int i = 0; i < 5; ++i)
            g.Zahlen[i] = rows[static_cast<size_t>(r - 1)].Zahlen[i] = static_cast<uint8_t>((r * 7 + i * 13) % 120);
        for (int i = 0; i < 2; ++i)
            g.Eurozahlen[i] = rows[static_cast<size_t>(r - 1)].Eurozahlen[i] = static_cast<uint8_t>((r + i * 5) % 13);
        for (int k = 0; k < 13; ++k)
            g.Gewinn[k] = amounts[static_cast<size_t>(r * 3 + k * 5) % std::size(amounts)] * (1 + r % 3);
        bytes.append(reinterpret_cast<const char*>(&g), sizeof g);
    }
    const std::string hit = home() + "/Tipps/Lang.hit";
    WriteFile(hit, bytes);
    const std::string lang = home() + "/Tipps/Lang.qxt";
    WriteRows(lang, rows);

    const std::pair<std::string, std::string> desktop{modFunktionen::GetTausenderTrennzeichen(),
                                                      modFunktionen::GetDezimalTrennzeichen()};
    const std::vector<std::pair<std::string, std::string>> marks = {
        desktop, {".", ","}, {"'", "."}, {" ", ","}, {"", ","}, {"&", "<"}};
    for (const auto& [thousands, decimal] : marks) {
        SCOPED_TRACE("marks '" + thousands + "' '" + decimal + "'");
        gTausenderTrenner = thousands;
        gDezimalTrenner = decimal;
        auto w = open();
        w->OpenTipList(lang);
        w->LoadWinningsFile(hit);
        ASSERT_EQ(grid(*w, 1)->Rows(), kRows);
        grid(*w, 1)->Sort(ui::col(analysis::FormGEWINNEUebersicht::ErsteKlasse) + 2, 2);
        ASSERT_TRUE(w->WriteReport(true));
        const std::string report = ReadFile(home() + "/REPORT/Lang.qxtreport1.htm");
        EXPECT_EQ(report, zellenBericht(*w));
        EXPECT_NE(report.find("<td>1" + (thousands == "&" ? "&amp;" : thousands) + "234</td>"), std::string::npos);

        w->OpenTipList(lang);
        ASSERT_EQ(grid(*w, 1)->Rows(), kRows);
        ASSERT_TRUE(w->WriteReport(true));
        EXPECT_EQ(ReadFile(home() + "/REPORT/Lang.qxtreport1.htm"), zellenBericht(*w));
    }
}

TEST_F(WinningsWindow, AStopDuringTheRunKeepsTheEarlierFileAndTheWindowBusy)
{
    auto w = openOnRows(300);
    const std::string hit = home() + "/Tipps/Liste.hit";
    WriteFile(hit, "earlier");
    bool busy = false, closed = true, othersOff = false;
    // the run yields to the event loop, whatever an earlier test left
    SetDoEventsHook([] { QCoreApplication::processEvents(); });
    QTimer::singleShot(0, w.get(), [&] {
        busy = w->IsBusy();
        othersOff = !button(*w, 4)->isEnabled() && !button(*w, 0)->isEnabled() && !grid(*w, 1)->isEnabled();
        closed = w->close();
        button(*w, 1)->click();
    });
    w->cmdButton_Click(3);
    EXPECT_TRUE(busy);
    EXPECT_TRUE(othersOff);
    EXPECT_FALSE(closed) << "closing is refused while the run goes on";
    EXPECT_EQ(ReadFile(hit), "earlier");
    EXPECT_EQ(status(*w)->Text(4), "Die Gewinnermittlung wurde abgebrochen.");
    EXPECT_EQ(grid(*w, 1)->Rows(), 0);
    EXPECT_FALSE(w->IsBusy());
    // the next run goes to its end
    w->cmdButton_Click(3);
    EXPECT_EQ(fs::file_size(hit), 300 * 111u);
    SetDoEventsHook({});
}

// A stop as the finished file goes to the disk (at the step that starts the
// flush, or at a turn while it lasts) ends the run at once: the earlier file
// stays byte for byte, no work file is left, "&Gewinne" is live again.
TEST_F(WinningsWindow, AStopWhileTheFileGoesToTheDiskKeepsTheEarlierFile)
{
    auto w = openOnRows(301);
    const std::string hit = home() + "/Tipps/Liste.hit";
    const std::string work = platform::WorkFile::PathFor(hit);
    const std::string earlier("\x01\x00 earlier\r\n", 12);
    WriteFile(hit, earlier);
    auto* stop = ctl::At<QPushButton>(*w, "cmdButton", analysis::FormGEWINNEButton::Abbrechen);
    auto* gewinne = ctl::At<QPushButton>(*w, "cmdButton", analysis::FormGEWINNEButton::Gewinne);
    const auto* status = ctl::Named<ui::StatusBar>(*w, "StatusBar1");
    // every row counted (the last row step is at 300): the flush's step
    bool atFlush = false;
    ui::RunScope::SetStepWatcher([&](QWidget*, int64_t, int64_t) {
        // said at once, and no later step of the stopped run takes the word back
        if (atFlush) {
            EXPECT_EQ(status->Text(4), "Wird abgebrochen …");
        }
        if (atFlush || status->Text(4) != "ermittle Gewinne der Tippreihe 301/301, bitte warten...")
            return;
        atFlush = true;
        EXPECT_EQ(fs::file_size(work), 301 * sizeof(GewinnSatz)) << "every record is written";
        EXPECT_EQ(ReadFile(hit), earlier);
        stop->click();
        EXPECT_EQ(status->Text(4), "Wird abgebrochen …");
    });
    gewinne->click();
    ui::RunScope::SetStepWatcher({});
    ASSERT_TRUE(atFlush);
    EXPECT_EQ(ReadFile(hit), earlier);
    // the work file goes on a thread of its own
    modGewinne::StopNachlaufAbwarten();
    EXPECT_FALSE(fs::exists(work));
    EXPECT_EQ(status->Text(4), "Die Gewinnermittlung wurde abgebrochen.");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "sevGrid1")->Rows(), 0);
    EXPECT_FALSE(w->IsBusy());
    EXPECT_TRUE(gewinne->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
    // the next run goes to its end
    gewinne->click();
    EXPECT_EQ(fs::file_size(hit), 301 * sizeof(GewinnSatz));
    EXPECT_FALSE(fs::exists(work));
}

// Making, flushing and renaming the winnings file wait for the disk off the
// window's thread, which meanwhile turns its loop: the run's file still comes
// out whole.
TEST_F(WinningsWindow, TheRunWaitsForTheDiskOffTheWindowsThread)
{
    auto w = openOnRows(300);
    const std::string hit = home() + "/Tipps/Liste.hit";
    WriteFile(hit, "earlier");
    const MadeFileThreads made;
    w->cmdButton_Click(static_cast<int>(analysis::FormGEWINNEButton::Gewinne));
    EXPECT_EQ(fs::file_size(hit), 300 * sizeof(GewinnSatz));
    EXPECT_EQ(grid(*w, 1)->Rows(), 300);
    const auto threads = made.Of(hit);
    EXPECT_EQ(threads.size(), 2u) << "the work file made, then put in place";
    for (const std::thread::id t : threads)
        EXPECT_NE(t, std::this_thread::get_id());
}

TEST_F(WinningsWindow, FailuresEndTheRunWithAMessageNamingTheFile)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    auto w = open();
    range(*w);
    fs::remove(gZiehungsDatei);
    TestResponder::Push("msgbox OK");
    w->cmdButton_Click(3);
    const std::string shown = modalLog();
    EXPECT_NE(shown.find("Die Gewinnermittlung ist fehlgeschlagen.\\n\\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find(gZiehungsDatei), std::string::npos) << shown;
    EXPECT_EQ(shown.find(gZiehungsDatei), shown.rfind(gZiehungsDatei)) << "the file named once: " << shown;
    EXPECT_FALSE(fs::exists(home() + "/Tipps/Liste.hit"));
    EXPECT_EQ(grid(*w, 1)->Rows(), 0);

    // no list at all
    tiplist::Document::Instance().Forget();
    auto leer = open();
    TestResponder::Push("msgbox OK");
    leer->ComputeWinnings();
    EXPECT_NE(modalLog().find("Bitte öffnen Sie zuerst eine Tippliste."), std::string::npos);
}

} // namespace

} // namespace test_FormGEWINNE_cases
