#include "BoxKeys.h"
#include "DrawsWindowTest.h"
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
#include "draws/modZiehungsDaten.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/ui/Grid.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
namespace test_DrawsView_cases {
using modZiehungsDaten::SpalteGewinner;
using modZiehungsDaten::SpalteQuote;
using platform::modal::TestResponder;
using testenv::ReadFile;
using testenv::WriteFile;

namespace {

class DrawsViewTest : public testenv::DrawsWindowTest {
protected:
    void SetUp() override
    {
        DrawsWindowTest::SetUp();
        text_ = fixture("QXZQ2.TXT");
        WriteFile(home() + "/QXZQ2.TXT", text_);
    }
    static std::string fixture(const std::string& name)
    {
        return ReadFile(std::string(TIRVO_FIXTURES_DIR) + "/draws/" + name);
    }
    frmMain& open(const std::string& commandLine = "")
    {
        f_ = std::make_unique<frmMain>(commandLine);
        f_->resize(1200, 700);
        f_->show();
        f_->mnuZiehungen_Click();
        return *f_;
    }
    ui::Grid& grid() { return *mainwin::ZQGrid(*f_); }
    std::string cell(int r, int c) { return grid().CellText(r, c).toStdString(); }
    std::string log() { return ReadFile(tmp("modal.log")); }
    std::string zqText() { return ReadFile(home() + "/QXZQ2.TXT"); }
    std::vector<ZiehungSatz> records(const std::string& path)
    {
        RecordFile<ZiehungSatz> f(path, true);
        std::vector<ZiehungSatz> v(static_cast<size_t>(f.Count()));
        f.ReadBlock(1, v.data(), static_cast<int64_t>(v.size()));
        return v;
    }
    void typeAnswered(int r, int c, const std::string& t, const char* answer = "msgbox OK")
    {
        TestResponder::Push(answer);
        grid().TypeCell(r, c, QString::fromStdString(t));
    }

    std::string text_;
};

TEST_F(DrawsViewTest, LoadFillsTheHiddenGrid)
{
    f_ = std::make_unique<frmMain>("");
    f_->Ziehungen().Load(false);
    EXPECT_FALSE(grid().isVisible());
    ASSERT_EQ(grid().Rows(), 6);
    ASSERT_EQ(grid().Cols(), 35);
    EXPECT_EQ(gZQDatei, home() + "/QXZQ2.TXT");
    EXPECT_EQ(gAnzGewinnklassen, 12);
    EXPECT_EQ(grid().Column(34).key.toStdString(), "r13");
    EXPECT_FALSE(grid().ColumnVisible(34));
    EXPECT_FALSE(grid().ColumnVisible(35));
    EXPECT_TRUE(grid().ColumnVisible(33));
    EXPECT_EQ(grid().Column(11).caption.toStdString(), "Quote01");
    EXPECT_EQ(grid().ColumnWidthTwips(2), 1300);
    EXPECT_EQ(grid().CurrentRow(), 6);
    EXPECT_EQ(cell(3, 3), "17");
    EXPECT_EQ(grid().Cell(1, 3).back, QColor(255, 192, 192));
    EXPECT_EQ(grid().Cell(1, 9).back, QColor(255, 255, 192));
    EXPECT_EQ(grid().Cell(1, 11).back, QColor(192, 255, 192));
    EXPECT_FALSE(fs::exists(gZiehungsDatei));
    EXPECT_EQ(log(), "");
}

TEST_F(DrawsViewTest, MissingDrawsFileChangesNothing)
{
    fs::remove(home() + "/QXZQ2.TXT");
    f_ = std::make_unique<frmMain>("");
    f_->Ziehungen().Load(true);
    EXPECT_EQ(grid().Rows(), 0);
    EXPECT_EQ(log(), "");
}

TEST_F(DrawsViewTest, OpeningTheViewWritesTheRecordFileAndSortedCopy)
{
    open();
    EXPECT_TRUE(grid().isVisible());
    EXPECT_TRUE(mainwin::picButton(*f_)->isVisible());
    EXPECT_EQ(fs::file_size(gZiehungsDatei), 6u * 181u);
    auto recs = records(gZiehungsDatei);
    EXPECT_EQ(recs[0].DatumText(), "09.10.2020");
    EXPECT_EQ(recs[0].WocheText(), "41/2020 ");
    EXPECT_EQ(recs[2].Zahlen[0], 17);
    EXPECT_EQ(records(home() + "/DAT/QX5_50_2_12S.dat").size(), 6u);
    // the text file is written only by changes
    EXPECT_EQ(zqText(), text_);
    // statistics over the loaded draws: slot 1 of the fixture has quotas
    // in some draws only
    EXPECT_GT(gQuotenStatistik[0][1], 0);
    EXPECT_EQ(gQuotenStatistik[0][13], 0);
}

// The draw files are never emptied by a view that could not load the draws:
// a missing or empty draws text leaves both record files as they are. Only
// the user's deletion of the rows may leave them without draws.
TEST_F(DrawsViewTest, DrawFilesAreNeverEmptiedByAFailedLoad)
{
    const std::string sorted = home() + "/DAT/QX5_50_2_12S.dat";
    open();
    ASSERT_EQ(fs::file_size(gZiehungsDatei), 6u * 181u);
    const std::string dat = ReadFile(gZiehungsDatei), sdat = ReadFile(sorted);
    f_.reset();

    fs::rename(home() + "/QXZQ2.TXT", tmp("weg.txt"));
    open();
    EXPECT_EQ(ReadFile(gZiehungsDatei), dat);
    EXPECT_EQ(ReadFile(sorted), sdat);
    EXPECT_EQ(log(), "") << "no message";
    EXPECT_FALSE(fs::exists(home() + "/QXZQ2.TXT"));
    f_.reset();

    WriteFile(home() + "/QXZQ2.TXT", "");
    open();
    EXPECT_EQ(grid().Rows(), 0);
    EXPECT_EQ(ReadFile(gZiehungsDatei), dat);
    EXPECT_EQ(ReadFile(sorted), sdat);
    f_.reset();

    fs::rename(tmp("weg.txt"), home() + "/QXZQ2.TXT");
    open();
    EXPECT_EQ(grid().Rows(), 6);
    EXPECT_EQ(ReadFile(gZiehungsDatei), dat);
    for (int left = 6; left > 0; --left) {
        grid().SetCurrentCell(left, 2);
        TestResponder::Push("msgbox Yes");
        TestResponder::Push("msgbox Yes");
        mainwin::cmdButton(*f_, 1)->click();
    }
    EXPECT_EQ(grid().Rows(), 0);
    EXPECT_EQ(fs::file_size(gZiehungsDatei), 0u);
    EXPECT_EQ(zqText(), "");
}

TEST_F(DrawsViewTest, RefusedEditsRestoreTheCellAndSaveNothing)
{
    open();
    const auto before = ReadFile(gZiehungsDatei);
    struct Case {
        int r, c;
        const char* typed;
        std::string shown;
    } cases[] = {
        {3, 3, "51", "17"},                 // above 50
        {3, 3, "21", "17"},                 // repeats another main number of the row
        {3, 1, "2", "3"},                   // draw number of another row
        {3, 9, "13", "09"},                 // Euro number above 12
        {3, SpalteGewinner(4), "1.2.3", cell(3, SpalteGewinner(4))},
        {3, SpalteQuote(2), "600000000", cell(3, SpalteQuote(2))},
    };
    for (const auto& c : cases) {
        typeAnswered(c.r, c.c, c.typed);
        EXPECT_EQ(cell(c.r, c.c), c.shown) << c.typed;
    }
    EXPECT_EQ(zqText(), text_);
    EXPECT_EQ(ReadFile(gZiehungsDatei), before);
    EXPECT_NE(log().find("Sie haben keine gültige Zahl eingegeben.\\nBitte prüfen Sie die letzte Änderung."),
              std::string::npos);
    EXPECT_NE(log().find("Eingabe ist nicht zulässig."), std::string::npos);
}

TEST_F(DrawsViewTest, AcceptedEditsRewriteBothFiles)
{
    open();
    const std::string quota = cell(2, SpalteQuote(4));
    grid().TypeCell(3, 3, "4");
    grid().TypeCell(3, 1, "3");
    grid().TypeCell(2, SpalteGewinner(4), "1.234");
    grid().TypeCell(2, SpalteQuote(4), "");   // emptied quota: previous value back
    EXPECT_EQ(cell(3, 3), "04");
    EXPECT_EQ(cell(2, SpalteGewinner(4)), "1.234");
    EXPECT_EQ(cell(2, SpalteQuote(4)), quota);
    auto lines = platform::SplitLines(zqText());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2].substr(0, 17), "3;23.10.2020;04;2");
    EXPECT_NE(lines[1].find(";1.234;" + quota + ";"), std::string::npos);
    auto recs = records(gZiehungsDatei);
    EXPECT_EQ(recs[2].Zahlen[0], 4);
    EXPECT_EQ(recs[1].Gewinner[3], 1234);
    EXPECT_EQ(records(home() + "/DAT/QX5_50_2_12S.dat")[2].Zahlen[0], 4);   // the corrected draw reaches the copy
    EXPECT_EQ(log(), "");
}

TEST_F(DrawsViewTest, UnreadableDateStopsTheSaveAndKeepsTheFiles)
{
    open();
    const auto before = ReadFile(gZiehungsDatei);
    typeAnswered(4, 2, "31.02.2021");   // passes as a number with grouping dots
    EXPECT_EQ(zqText(), text_);
    EXPECT_EQ(ReadFile(gZiehungsDatei), before);
    EXPECT_NE(log().find("Ziehung 4, Feld \"Datum\": \"31.02.2021\" ist kein gültiges Datum."), std::string::npos);
}

// A typed date goes by the rule of draw dates: after today or out of order
// refused, a day without a draw or one that skips draw days asked about
// (default "Nein"); the cell keeps its date unless the answer is "Ja".
TEST_F(DrawsViewTest, ATypedDateGoesByTheDrawDays)
{
    ::setenv("TIRVO_TEST_TODAY", "01.07.2022", 1);
    struct Ende {
        ~Ende() { ::unsetenv("TIRVO_TEST_TODAY"); }
    } ende;
    open();
    struct Case {
        int r;
        const char* typed;
        const char* answer;
        const char* shown;
        const char* words;   // in the box
    } cases[] = {
        {6, "20.11.2027", "msgbox OK", "13.11.2020", "Der 20.11.2027 liegt nach dem heutigen Tag (01.07.2022)"},
        {3, "30.10.2020", "msgbox OK", "23.10.2020",
         "Ziehung 4: das Datum 30.10.2020 folgt nicht auf das der Ziehung davor (30.10.2020)"},
        {3, "16.10.2020", "msgbox OK", "23.10.2020",
         "Ziehung 3: das Datum 16.10.2020 folgt nicht auf das der Ziehung davor (16.10.2020)"},
        {6, "20.11.2020", "msgbox No", "13.11.2020", "fehlt die Ziehung vom 13.11.2020"},
        {6, "11.11.2020", "msgbox No", "13.11.2020", "Der 11.11.2020 ist ein Mittwoch; an diesem Tag gibt es keine Ziehung"},
        {6, "12.11.2020", "msgbox Yes", "12.11.2020", "Der 12.11.2020 ist ein Donnerstag"},
        // a year of other than four digits is named, never cut to one
        {6, "24.06.67558", "msgbox OK", "12.11.2020",
         "Das Datum 24.06.67558 kann nicht übernommen werden: das Jahr hat nicht vier Ziffern."},
        {6, "13.11.20", "msgbox OK", "12.11.2020", "Das Datum 13.11.20 kann nicht übernommen werden: das Jahr hat nicht vier Ziffern."},
        // nor a day before the draws began, even for the first draw
        {1, "09.10.1998", "msgbox OK", "09.10.2020",
         "Das Datum 09.10.1998 kann nicht übernommen werden:\\nDas Jahr 1998 liegt außerhalb der Jahre der Ziehungen (2004 bis 2022)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fs::remove(tmp("modal.log"));
        typeAnswered(c.r, 2, c.typed, c.answer);
        EXPECT_EQ(cell(c.r, 2), c.shown);
        EXPECT_NE(log().find(c.words), std::string::npos) << log();
    }
    auto lines = platform::SplitLines(zqText());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[5].substr(0, 13), "6;12.11.2020;");
    EXPECT_EQ(lines[2].substr(0, 13), "3;23.10.2020;");
    EXPECT_EQ(records(gZiehungsDatei)[5].DatumText(), "12.11.2020");
}

TEST_F(DrawsViewTest, NewDrawIsCheckedBeforeItIsStored)
{
    open();
    mainwin::cmdButton(*f_, 0)->click();
    ASSERT_EQ(grid().Rows(), 7);
    EXPECT_EQ(cell(7, 1), "7");
    EXPECT_EQ(cell(7, 2), "20.11.2020");   // the draw before plus 7 days
    EXPECT_EQ(cell(7, SpalteQuote(12)), "0,00");
    EXPECT_EQ(cell(7, SpalteQuote(13)), "");
    mainwin::cmdButton(*f_, 0)->click();              // already adding: nothing
    EXPECT_EQ(grid().Rows(), 7);

    grid().TypeCell(7, 3, "5");
    typeAnswered(7, 4, "5");                // repeated: emptied
    EXPECT_EQ(cell(7, 4), "");
    EXPECT_NE(log().find("Die Eingabe wird gelöscht!"), std::string::npos);
    typeAnswered(7, 9, "13");               // Euro number 13 refused
    EXPECT_EQ(cell(7, 9), "0");

    TestResponder::Push("msgbox OK");
    grid().SetCurrentCell(1, 1);            // leaving the incomplete row
    EXPECT_EQ(grid().CurrentRow(), 7);
    EXPECT_NE(log().find("Die Ziehungszahlen des neuen Datensatzes sind unvollständig!"), std::string::npos);
    EXPECT_EQ(zqText(), text_);

    const char* z[7] = {"5", "10", "15", "20", "25", "3", "4"};
    for (int i = 0; i < 7; ++i)
        grid().TypeCell(7, 3 + i, z[i]);
    EXPECT_EQ(zqText(), text_);             // not stored while it is being added
    grid().SetCurrentCell(1, 1);
    EXPECT_FALSE(f_->Ziehungen().History().NeueZeile());
    auto lines = platform::SplitLines(zqText());
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[6].substr(0, 34), "7;20.11.2020;05;10;15;20;25;03;04;");
    EXPECT_EQ(fs::file_size(gZiehungsDatei), 7u * 181u);
}

// The new row opens with its first number cell in edit; a date typed into
// its date cell is taken without a word about numbers, and the number cell
// the user left untouched stays empty.
TEST_F(DrawsViewTest, ATypedDateInTheNewRowIsTakenWithoutABox)
{
    ::setenv("TIRVO_TEST_TODAY", "01.07.2022", 1);
    struct Ende {
        ~Ende() { ::unsetenv("TIRVO_TEST_TODAY"); }
    } ende;
    struct Case {
        const char* typed;
        const char* answer;   // to the question about missing draw days; none: no question
        const char* shown;
    } cases[] = {
        {"20.11.2020", nullptr, "20.11.2020"},   // the proposed date
        {"20.11.20", "msgbox OK", "20.11.2020"},   // a year of two digits: named, the proposed date kept
        {"27.11.2020", "msgbox Yes", "27.11.2020"},
        {"27.11.2020", "msgbox No", "20.11.2020"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.answer ? c.answer : ""));
        f_.reset();
        fs::remove(tmp("modal.log"));
        open();
        mainwin::cmdButton(*f_, 0)->click();
        ASSERT_EQ(grid().Rows(), 7);
        ASSERT_EQ(grid().CurrentCol(), 3);
        if (c.answer)
            TestResponder::Push(c.answer);
        grid().TypeCell(7, 2, c.typed);
        EXPECT_EQ(cell(7, 2), c.shown);
        EXPECT_EQ(cell(7, 3), "") << "the untouched number cell";
        const std::string l = log();
        EXPECT_EQ(l.find("keine gültige Zahl"), std::string::npos) << l;
        EXPECT_EQ(l.empty(), c.answer == nullptr) << l;
        EXPECT_EQ(zqText(), text_) << "not stored while it is being added";
    }
}

TEST_F(DrawsViewTest, DeleteOnlyTheLastDraw)
{
    open();
    grid().SetCurrentCell(5, 2);
    EXPECT_FALSE(mainwin::cmdButton(*f_, 1)->isEnabled());
    grid().SetCurrentCell(6, 2);
    EXPECT_TRUE(mainwin::cmdButton(*f_, 1)->isEnabled());

    TestResponder::Push("msgbox No");
    mainwin::cmdButton(*f_, 1)->click();
    EXPECT_EQ(grid().Rows(), 6);
    EXPECT_EQ(TestResponder::Pending(), 0u);   // the question was asked

    TestResponder::Push("msgbox Yes");
    TestResponder::Push("msgbox Yes");
    mainwin::cmdButton(*f_, 1)->click();
    EXPECT_EQ(grid().Rows(), 5);
    EXPECT_NE(log().find("Möchten Sie die gewählte Ziehung wirklich löschen?"), std::string::npos);
    EXPECT_NE(log().find("Datensatz löschen?"), std::string::npos);
    EXPECT_EQ(platform::SplitLines(zqText()).size(), 5u);
    EXPECT_EQ(fs::file_size(gZiehungsDatei), 5u * 181u);
    EXPECT_EQ(fs::file_size(home() + "/DAT/QX5_50_2_12S.dat"), 5u * 181u);
}

// On the real boxes Return takes the default of each delete question, No:
// the draw stays in the view, the text and the record file.
TEST_F(DrawsViewTest, ReturnOnTheDeleteQuestionsKeepsTheDraw)
{
    open();
    grid().SetCurrentCell(6, 2);
    const std::string record = ReadFile(gZiehungsDatei), text = zqText();
    TestResponder::Enable(false);
    // Return on the first question; Yes there and Return on the second
    using testenv::BoxAnswer;
    for (const std::vector<BoxAnswer>& answers : {std::vector<BoxAnswer>{{Qt::Key_Return}},
                                                  std::vector<BoxAnswer>{{0, "cmdYes"}, {Qt::Key_Return}}}) {
        testenv::BoxKeys keys(answers);
        mainwin::cmdButton(*f_, 1)->click();
        EXPECT_EQ(keys.Left(), 0u) << answers.size();
        EXPECT_EQ(grid().Rows(), 6) << answers.size();
        EXPECT_EQ(zqText(), text) << answers.size();
        EXPECT_EQ(ReadFile(gZiehungsDatei), record) << answers.size();
    }
    TestResponder::Enable(true);
}

TEST_F(DrawsViewTest, ClassCaptionsAndQuotaInfoBox)
{
    open();
    mainwin::chkShowGewinnklasse(*f_)->setChecked(true);
    EXPECT_EQ(grid().Column(SpalteQuote(6)).caption.toStdString(), "Q06 = 3+2");
    EXPECT_EQ(grid().Column(SpalteQuote(7)).caption.toStdString(), "Q07 = 4+0");
    EXPECT_EQ(grid().Column(SpalteQuote(13)).caption.toStdString(), "Q13 = --");

    f_->Ziehungen().ColumnClick(11);
    EXPECT_TRUE(mainwin::picDurchschnitt(*f_)->isVisible());
    EXPECT_EQ(mainwin::lblInfo(*f_, 0)->text().toStdString(), "Quoten des 1. Ranges (5+2)");
    EXPECT_EQ(mainwin::lblInfo(*f_, 5)->text().toStdString(), modZiehungsDaten::FormatBetrag(gQuotenStatistik[0][1]));
    f_->Ziehungen().ColumnClick(SpalteGewinner(6));
    EXPECT_EQ(mainwin::lblInfo(*f_, 0)->text().toStdString(), "Anzahl der Gewinner des 6. Ranges (3+2)");

    mainwin::chkShowGewinnklasse(*f_)->setChecked(false);
    EXPECT_EQ(grid().Column(SpalteQuote(6)).caption.toStdString(), "Quote06");
    mainwin::picDurchschnitt(*f_)->hide();
    mainwin::lblInfo(*f_, 1)->clear();
    f_->Ziehungen().ColumnClick(2);
    EXPECT_FALSE(mainwin::picDurchschnitt(*f_)->isVisible());
    EXPECT_EQ(mainwin::lblInfo(*f_, 1)->text().toStdString(), "niedrigste...");
}

// The lines of Eurojackpot draws up to 03.10.2014 hold 3+1 before 2+2. The
// grid shows every row's classes in class order, so the column of 2+2 holds
// 2+2 winners and quotas only and its info box names that column's lowest
// and highest value; an edit goes back where the line keeps the class.
TEST_F(DrawsViewTest, EarlyDrawsShowEachClassInItsOwnColumn)
{
    // slot k of line r: k * 1000 + r winners at a quota of k * 10 + r
    std::string text;
    const char* daten[] = {"26.09.2014", "03.10.2014", "10.10.2014", "17.10.2014"};
    for (int r = 1; r <= 4; ++r) {
        text += std::to_string(r) + ";" + daten[r - 1] + ";01;02;03;04;0" + std::to_string(4 + r) + ";01;02";
        for (int k = 1; k <= 12; ++k)
            text += ";" + std::to_string(k * 1000 + r) + ";" + std::to_string(k * 10 + r) + ",00";
        text += ";;\r\n";
    }
    WriteFile(home() + "/QXZQ2.TXT", text);
    open();
    struct Case {
        int r;
        int klasse;
        int slot;   // where line r keeps the class
    } cases[] = {{1, 8, 9}, {1, 9, 8}, {2, 8, 9}, {2, 9, 8}, {3, 8, 8}, {3, 9, 9}, {4, 8, 8}, {1, 7, 7}, {2, 10, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(cell(c.r, SpalteGewinner(c.klasse)), modZiehungsDaten::ZellGanz(c.slot * 1000 + c.r))
            << "row " << c.r << ", class " << c.klasse;
        EXPECT_EQ(cell(c.r, SpalteQuote(c.klasse)), modZiehungsDaten::ZellBetrag(c.slot * 10 + c.r))
            << "row " << c.r << ", class " << c.klasse;
    }

    // each class column and its box: the box's lowest and highest are the column's
    mainwin::chkShowGewinnklasse(*f_)->setChecked(true);
    for (const int klasse : {8, 9}) {
        for (const bool quote : {false, true}) {
            const int spalte = quote ? SpalteQuote(klasse) : SpalteGewinner(klasse);
            double lo = 1e18, hi = 0;
            for (int r = 1; r <= 4; ++r) {
                const auto v = modZiehungsDaten::LeseZahl(cell(r, spalte));
                ASSERT_TRUE(v) << cell(r, spalte);
                lo = std::min(lo, *v);
                hi = std::max(hi, *v);
            }
            grid().ClickHeader(spalte);
            SCOPED_TRACE(mainwin::lblInfo(*f_, 0)->text().toStdString());
            EXPECT_NE(mainwin::lblInfo(*f_, 0)->text().toStdString().find(quote ? "Quoten" : "Gewinner"), std::string::npos);
            EXPECT_NE(mainwin::lblInfo(*f_, 0)->text().toStdString().find(klasse == 8 ? "(2+2)" : "(3+1)"), std::string::npos);
            EXPECT_EQ(mainwin::lblInfo(*f_, 4)->text().toStdString(),
                      quote ? modZiehungsDaten::FormatBetrag(lo) : modZiehungsDaten::FormatGanz(lo));
            EXPECT_EQ(mainwin::lblInfo(*f_, 5)->text().toStdString(),
                      quote ? modZiehungsDaten::FormatBetrag(hi) : modZiehungsDaten::FormatGanz(hi));
        }
    }

    // the 2+2 quota of draw 1 typed into its column: the line's ninth pair
    grid().TypeCell(1, SpalteQuote(8), "95");
    EXPECT_EQ(cell(1, SpalteQuote(8)), modZiehungsDaten::ZellBetrag(95));
    EXPECT_EQ(cell(1, SpalteQuote(9)), modZiehungsDaten::ZellBetrag(81));
    std::vector<std::string> felder;
    const std::string zeile = platform::SplitLines(zqText()).at(0);
    for (const auto f : vb::Split(zeile, ';'))
        felder.push_back(std::string(f));
    ASSERT_GE(felder.size(), 33u);
    EXPECT_EQ(felder[SpalteQuote(8) - 1], modZiehungsDaten::ZellBetrag(81)) << "the line keeps 3+1 first";
    EXPECT_EQ(felder[SpalteQuote(9) - 1], modZiehungsDaten::ZellBetrag(95));
    EXPECT_EQ(felder[SpalteGewinner(9) - 1], modZiehungsDaten::ZellGanz(9001));
    const auto recs = records(gZiehungsDatei);
    ASSERT_EQ(recs.size(), 4u);
    EXPECT_EQ(recs[0].Quote[8], 95.0);
    EXPECT_EQ(recs[0].Quote[7], 81.0);
    EXPECT_EQ(log(), "");
}

TEST_F(DrawsViewTest, MakePrizeOnlyWithTheExactCommandLine)
{
    for (auto [cmd, filled] : {std::pair{"makeprize", false}, std::pair{"MakePrize", true}}) {
        WriteFile(home() + "/QXZQ2.TXT", text_);
        open(cmd);
        // draw 2 of the fixture has no winners in slots 2 and 3
        EXPECT_EQ(cell(2, SpalteQuote(2)) != "0,00", filled) << cmd;
        EXPECT_EQ(zqText() != text_, filled) << cmd;
        f_.reset();
    }
}

TEST_F(DrawsViewTest, EuroMillionsShowsThirteenClasses)
{
    gSpielscheinTyp = "Österreich";
    gZiehungsDatei = home() + "/DAT/RZ5_50_2_12.dat";
    WriteFile(home() + "/RZZQ.TXT", fixture("RZZQ.TXT"));
    open();
    EXPECT_EQ(gLotterie, "EuroMillions");
    EXPECT_EQ(gAnzGewinnklassen, 13);
    EXPECT_TRUE(grid().ColumnVisible(35));
    EXPECT_EQ(grid().Rows(), 4);
    auto sorted = records(home() + "/DAT/RZ5_50_2_12S.dat");
    ASSERT_EQ(sorted.size(), 4u);
    const uint8_t z[5] = {3, 7, 12, 30, 45};
    EXPECT_EQ(std::memcmp(sorted[0].Zahlen, z, 5), 0);
    EXPECT_GT(records(gZiehungsDatei)[0].Gewinner[12], 0);
}

// The 101 real draws as a text editor may leave them: the last CR LF cut.
TEST_F(DrawsViewTest, LastDrawWithoutLineEndIsKept)
{
    testenv::PrepareRealDrawFiles(home());
    std::string text = zqText();
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
    text.resize(text.size() - 2);
    WriteFile(home() + "/QXZQ2.TXT", text);
    fs::remove(gZiehungsDatei);
    open();
    EXPECT_EQ(grid().Rows(), 101);
    EXPECT_EQ(fs::file_size(gZiehungsDatei), 18281u);
    EXPECT_EQ(records(gZiehungsDatei).back().DatumText(), "17.06.2022");
    EXPECT_EQ(records(home() + "/DAT/QX5_50_2_12S.dat").size(), 101u);

    grid().TypeCell(101, SpalteGewinner(3), "7");
    const auto lines = platform::SplitLines(zqText());
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(zqText().substr(zqText().size() - 2), "\r\n");
    EXPECT_EQ(lines.back().substr(0, 14), "101;17.06.2022");
    EXPECT_EQ(log(), "");
}

// A bad line anywhere refuses the save before either record file is touched.
TEST_F(DrawsViewTest, MalformedDrawLineWritesNothing)
{
    testenv::PrepareRealDrawFiles(home());
    open();
    const std::string sorted = home() + "/DAT/QX5_50_2_12S.dat";
    const std::string dat = ReadFile(gZiehungsDatei), sdat = ReadFile(sorted), good = zqText();
    ASSERT_EQ(dat.size(), 18281u);
    f_.reset();
    auto lines = platform::SplitLines(good);
    struct Case {
        const char* what;
        size_t line;          // 0-based
        std::string text;     // the line as the file holds it
        const char* meldung;
    } cases[] = {
        {"numbers cut off", 49, "50;17.09.2021; 01;02", "Ziehung 50, Feld \"Z3\": die Zahl fehlt."},
        {"a number twice", 49, "50;17.09.2021;14;14;20;30;40;01;02", "Ziehung 50, Feld \"Z2\": \"14\" steht in dieser Ziehung zweimal."},
        {"number 51", 9, "10;18.12.2020;01;02;03;04;51;01;02", "Ziehung 10, Feld \"Z5\": \"51\" liegt außerhalb"},
        {"Euro number 13", 99, "100;14.06.2022;01;02;03;04;05;13;02", "Ziehung 100, Feld \"E1\": \"13\" liegt außerhalb"},
        {"Euro numbers equal", 100, "101;17.06.2022;01;02;03;04;05;07;07", "Ziehung 101, Feld \"E2\": \"07\" steht in dieser Ziehung zweimal."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bad = lines;
        bad[c.line] = c.text;
        std::string text;
        for (const auto& l : bad)
            text += l + "\r\n";
        WriteFile(home() + "/QXZQ2.TXT", text);
        fs::remove(tmp("modal.log"));
        TestResponder::Push("msgbox OK");
        open();
        EXPECT_EQ(ReadFile(gZiehungsDatei), dat);
        EXPECT_EQ(ReadFile(sorted), sdat);
        EXPECT_EQ(zqText(), text);
        EXPECT_NE(log().find("Datenfehler"), std::string::npos) << log();
        EXPECT_NE(log().find(c.meldung), std::string::npos) << log();
        EXPECT_EQ(draws::PruefeZQText(text, lotterie::Lotterie::Eurojackpot)->meldung.substr(0, std::strlen(c.meldung)), c.meldung);
        f_.reset();
    }
    EXPECT_FALSE(draws::PruefeZQText(good, lotterie::Lotterie::Eurojackpot).has_value());
    EXPECT_FALSE(draws::PruefeZQText(good.substr(0, good.size() - 2), lotterie::Lotterie::Eurojackpot).has_value());
}

// What the stand-in download leaves as the draws text.
std::string& serverText()
{
    static std::string text;
    return text;
}

// A folder without draws: the view opens on an empty grid whose one row
// takes the first draw, typed or pasted; the folder gets its draws text only
// when a draw is stored.
TEST_F(DrawsViewTest, AFolderWithoutDrawsOffersTheRowOfTheFirstDraw)
{
    fs::remove(home() + "/QXZQ2.TXT");
    // a Thursday: the next row's own date is the Friday after it
    const std::string heute = "16.06.2022", naechster = "17.06.2022";
    ::setenv("TIRVO_TEST_TODAY", heute.c_str(), 1);
    struct Ende {
        ~Ende() { ::unsetenv("TIRVO_TEST_TODAY"); }
    } ende;
    open();
    ASSERT_TRUE(grid().isVisible());
    ASSERT_EQ(grid().Rows(), 1);
    EXPECT_EQ(cell(1, 1), "1");
    EXPECT_EQ(cell(1, 2), heute) << "no draw to follow: today, to be typed over";
    EXPECT_EQ(grid().CurrentRow(), 1);
    EXPECT_EQ(grid().CurrentCol(), 3);
    for (int b = 0; b < 4; ++b)
        EXPECT_TRUE(mainwin::cmdButton(*f_, static_cast<size_t>(b))->isEnabled()) << b;

    const char* z[7] = {"5", "10", "15", "20", "25", "3", "4"};
    for (int i = 0; i < 7; ++i)
        grid().TypeCell(1, 3 + i, z[i]);
    EXPECT_FALSE(fs::exists(home() + "/QXZQ2.TXT")) << "nothing stored while the row is being added";
    EXPECT_EQ(RecordFile<ZiehungSatz>::CountOf(gZiehungsDatei), 0);

    mainwin::cmdButton(*f_, 0)->click();   // the complete row is stored, the next follows
    auto lines = platform::SplitLines(zqText());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 34), "1;" + heute + ";05;10;15;20;25;03;04;");
    ASSERT_EQ(records(gZiehungsDatei).size(), 1u);
    EXPECT_EQ(records(gZiehungsDatei)[0].DatumText(), heute);
    ASSERT_EQ(grid().Rows(), 2);
    EXPECT_EQ(cell(2, 2), naechster);
    mainwin::cmdButton(*f_, 0)->click();   // the new row is empty: nothing
    EXPECT_EQ(grid().Rows(), 2);

    // deleting the row being added writes nothing
    const std::string text = zqText();
    TestResponder::Push("msgbox Yes");
    TestResponder::Push("msgbox Yes");
    mainwin::cmdButton(*f_, 1)->click();
    EXPECT_EQ(grid().Rows(), 1);
    EXPECT_EQ(zqText(), text);

    // closing keeps a complete row being added, and drops an incomplete one
    mainwin::cmdButton(*f_, 0)->click();
    const char* z2[7] = {"1", "2", "3", "4", "6", "1", "2"};
    for (int i = 0; i < 7; ++i)
        grid().TypeCell(2, 3 + i, z2[i]);
    mainwin::cmdButton(*f_, 2)->click();
    EXPECT_FALSE(grid().isVisible());
    EXPECT_FALSE(mainwin::picButton(*f_)->isVisible());
    lines = platform::SplitLines(zqText());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(0, 34), "2;" + naechster + ";01;02;03;04;06;01;02;");
    EXPECT_EQ(records(gZiehungsDatei).size(), 2u);

    f_->mnuZiehungen_Click();
    mainwin::cmdButton(*f_, 0)->click();
    grid().TypeCell(3, 3, "7");
    mainwin::cmdButton(*f_, 2)->click();
    EXPECT_EQ(platform::SplitLines(zqText()).size(), 2u);
    EXPECT_EQ(log().find("unvollständig"), std::string::npos) << log();
}

// Without the draws text but with recorded draws the grid stays hidden (a
// new draw would stand alone over them); the panel still answers: closing
// and the download work, new rows and deletions are not offered.
TEST_F(DrawsViewTest, WithoutTheTextOverRecordedDrawsClosingAndDownloadAnswer)
{
    open();
    const std::string dat = ReadFile(gZiehungsDatei);
    f_.reset();
    fs::rename(home() + "/QXZQ2.TXT", tmp("server.txt"));
    auto* const vorher = draws::entries::DownloadDrawData;
    serverText() = ReadFile(tmp("server.txt"));
    draws::entries::DownloadDrawData = +[](const RunProgress&, const modHTTP_Download::RueckschrittFrage&) {
        WriteFile(gZQDatei, serverText());
        modHTTP_Download::Ergebnis e;
        e.ersetzt.push_back(gZQDatei);
        return e;
    };
    gHauptIni = home() + "/INI/TIRVO2022.ini";
    fs::create_directories(home() + "/INI");
    WriteFile(gHauptIni, "[TRANSFER]\r\nDownloadAdresse=http://127.0.0.1:9/acceuro/\r\n");
    open();
    EXPECT_FALSE(grid().isVisible());
    EXPECT_TRUE(mainwin::picButton(*f_)->isVisible());
    EXPECT_FALSE(mainwin::cmdButton(*f_, 0)->isEnabled());
    EXPECT_FALSE(mainwin::cmdButton(*f_, 1)->isEnabled());
    EXPECT_EQ(ReadFile(gZiehungsDatei), dat);

    mainwin::cmdButton(*f_, 3)->click();
    draws::entries::DownloadDrawData = vorher;
    EXPECT_EQ(zqText(), text_);
    EXPECT_TRUE(grid().isVisible()) << "the downloaded draws are shown";
    EXPECT_EQ(grid().Rows(), 6);
    EXPECT_TRUE(mainwin::cmdButton(*f_, 0)->isEnabled());

    mainwin::cmdButton(*f_, 2)->click();
    EXPECT_FALSE(mainwin::picButton(*f_)->isVisible());
    EXPECT_EQ(ReadFile(gZiehungsDatei), dat);
}

} // namespace

} // namespace test_DrawsView_cases
