// The slip preview window and the options' test slip, printed into PDF files
// through the printer dialog.
#include "Pdf.h"
#include "SmallDisk.h"
#include "WindowControls.h"
#include "ListRows.h"
#include "OpenList.h"
#include "TestEnv.h"
#include "TipRows.h"
#include "core/Globals.h"
#include "core/modFileInfo.h"
#include "platform/Modal.h"
#include "platform/profile.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Elide.h"
#include "platform/ui/StatusBar.h"
#include "slips/FormResourceWriter.h"
#include "slips/PrintPreviewQX.h"
#include "tiplist/modScheinNrVergabe.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>

namespace fs = std::filesystem;
namespace test_SlipPreviewWindow_cases {
namespace pm = platform::modal;

namespace {

// Drives the slip preview window and the options' test slip the way a user would and checks the
// PDF files that come out. The fixture writes an INI and a tip list of ten rows at four tips a
// slip; each case changes these first and then loads its window, which reads them on EnsureLoaded.
// Dialog answers are queued on TestResponder before the click that opens the dialogs, in the order
// in which the dialogs come. Results are then read from the PDF, the status bar and, in some
// cases, the log of dialogs.
class SlipPrintouts : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(home() + "/INI");
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        gControlsIni = home() + "/INI/Controls.ini";
        // Sizes are in hundredths of a millimetre, so the slip is 80 mm wide and 100 mm high, with
        // two fields across and two down for the four tips. The single print position, 1200,
        // matters: without it all positions count as 0 and printing asks a question that the other
        // cases have no answer queued for.
        testenv::WriteFile(gHauptIni, "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=4\r\n[SPIELSCHEIN_POSITIONEN]\r\n"
                                      "txtScheinHeight=10000\r\ntxtScheinWidth=8000\r\ntxtTippsProSchein(0)=2\r\n"
                                      "txtTippsProSchein(1)=2\r\ntxtZahlTop(0)=1200\r\n");
        gSpielscheinTyp = "Bayern";
        // Ten rows at four a slip make slips of 4, 4 and 2 rows, the three slips counted
        // throughout.
        gTippsProSchein = 4;
        // The first number runs from 1 to 10 and tells the rows apart; it stays below 20, so no
        // row holds a number twice.
        std::vector<TippSatz> rows;
        for (int i = 0; i < 10; ++i)
            rows.push_back(testenv::Row({i + 1, 20, 30, 40, 45}));
        // Has to come before the rows are written, since OpenList() gives the path they go to. The
        // name "zehn" also comes back in the file name proposed for the PDF.
        testenv::NameOpenList(home() + "/zehn.qxt", testenv::OpenCompanion());
        testenv::WriteRows(testenv::OpenList(), rows);
    }
};

// Walks from the first slip to the last, then prints twice: once into a PDF and once with the
// printer dialog cancelled.
TEST_F(SlipPrintouts, ThePreviewPagesThroughTheSlipsAndPrintsThemAll)
{
    PrintPreviewQX f;
    f.EnsureLoaded();
    EXPECT_EQ(f.Slips(), 3);
    EXPECT_EQ(ctl::Named<QLabel>(f, "lblSchein")->text().toStdString(), "Schein 1 von 3");
    EXPECT_FALSE(ctl::At<QPushButton>(f, "cmdButton", 3)->isEnabled()) << "no slip before the first";
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbLaufzeit")->count(), 5) << "Bayern's participation choices 2;3;4;5;ABO";
    EXPECT_NE(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1).toStdString().find("Keine Positionsbibliothek"), std::string::npos);
    // Two steps forward from slip 1 reach slip 3, the last one.
    ctl::At<QPushButton>(f, "cmdButton", 4)->click();
    ctl::At<QPushButton>(f, "cmdButton", 4)->click();
    EXPECT_EQ(f.Slip(), 3);
    EXPECT_FALSE(ctl::At<QPushButton>(f, "cmdButton", 4)->isEnabled()) << "no slip after the last";
    // Slip 3 holds rows 9 and 10. Each row gives five numbers and two Euro numbers, so 2 × 7 marks
    // and one for the participation make 15.
    EXPECT_EQ(f.PageOf(3).marks.size(), 2u * 7 + 1) << "two tip fields and the participation";

    const std::string pdf = tmp("druck.pdf");
    // The answer must be queued before the click, because the dialog runs inside click() and
    // nothing after it executes until the dialog is closed.
    pm::TestResponder::Push("printer " + pdf);
    ctl::At<QPushButton>(f, "cmdButton", 1)->click();
    EXPECT_EQ(testenv::PdfPages(pdf), 3);
    // a cancelled printer dialog prints nothing
    fs::remove(pdf);
    pm::TestResponder::Push("cancel");
    pm::TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(f, "cmdButton", 1)->click();
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1).toStdString(), "Ausdruck abgebrochen!");
}

// Every print position 0: the printout is asked for first, No makes nothing;
// the PDF, the slips as the preview shows them, needs no position and asks
// nothing.
TEST_F(SlipPrintouts, EveryPositionZeroWarnsBeforePrintingButNotBeforeAPdf)
{
    // Takes out the one position the fixture stores. The positions that are not in the INI count
    // as 0 as well, so now they all do.
    platform::profile::WriteString("SPIELSCHEIN_POSITIONEN", "txtZahlTop(0)", std::nullopt, gHauptIni);
    ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
    // The destructor clears the variable however the test ends, also when a failed ASSERT returns
    // early, so later tests do not write into this log.
    struct Unset {
        ~Unset() { ::unsetenv("TIRVO_TEST_LOG"); }
    } unset;
    struct Case {
        PrintPreviewQXButton button;
        const char* title;
        const char* answer;   // the dialog after Yes
        // Whether the question about the positions comes before the printer or file dialog.
        bool asks;
    } cases[] = {
        {PrintPreviewQXButton::Drucken, "Spielscheine drucken", "printer ", true},
        {PrintPreviewQXButton::Pdf, "Spielscheine als PDF speichern", "save ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        PrintPreviewQX f;
        f.EnsureLoaded();
        const std::string pdf = tmp("null.pdf");
        // Both rounds use the same file names. A PDF left by the first round would pass for the
        // second one's, and the first round's logged question would break the check that the PDF
        // asks nothing.
        fs::remove(pdf);
        fs::remove(tmp("modal.log"));
        if (c.asks) {
            pm::TestResponder::Push("msgbox No");
            ctl::At<QPushButton>(f, "cmdButton", c.button)->click();
            // Nothing pending means the queued "No" was used up, so the question really came up.
            EXPECT_EQ(pm::TestResponder::Pending(), 0u);
            EXPECT_FALSE(fs::exists(pdf));
            EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1).toStdString(), "Ausdruck abgebrochen!");
            const std::string log = testenv::ReadFile(tmp("modal.log"));
            EXPECT_NE(log.find(std::string("msgbox\t") + c.title + "\tAlle Druckpositionen des Spielscheins sind 0"),
                      std::string::npos)
                << log;
            EXPECT_NE(log.find("unter Extras → \"Optionen\" eingetragen"), std::string::npos) << log;
            // The second click meets two dialogs: this answers the question, and the answer pushed
            // next goes to the printer dialog.
            pm::TestResponder::Push("msgbox Yes");
        }
        pm::TestResponder::Push(c.answer + pdf);
        ctl::At<QPushButton>(f, "cmdButton", c.button)->click();
        EXPECT_EQ(pm::TestResponder::Pending(), 0u);
        EXPECT_EQ(testenv::PdfPages(pdf), 3);
        if (!c.asks) {
            // The whole log is searched, so a message box at any point of the PDF's way would be
            // found.
            EXPECT_EQ(testenv::ReadFile(tmp("modal.log")).find("msgbox"), std::string::npos);
        }
    }
}

// A list with a row without Euro numbers (00): printing and the PDF ask
// first, "Nein" makes nothing and says so; "Ja" makes all the slips.
TEST_F(SlipPrintouts, RowsWithoutEuroNumbersAreAskedAboutFirst)
{
    std::vector<TippSatz> rows = testenv::ReadRows(testenv::OpenList());
    // Row 7 lies on the second slip (rows 5 to 8), so the question has to come from looking at the
    // whole list, not just at the slip on show. The fixture's print position stays in place, which
    // keeps the other question out of the log.
    rows[6].Eurozahlen[0] = rows[6].Eurozahlen[1] = 0;
    testenv::WriteRows(testenv::OpenList(), rows);
    testenv::ModalLog log(tmp("modal.log"));
    const struct {
        PrintPreviewQXButton button;
        const char* title;
        const char* answer;  // the dialog after "Ja"
    } cases[] = {
        {PrintPreviewQXButton::Drucken, "Spielscheine drucken", "printer "},
        {PrintPreviewQXButton::Pdf, "Spielscheine als PDF speichern", "save "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        PrintPreviewQX f;
        f.EnsureLoaded();
        const std::string pdf = tmp("ohne.pdf");
        fs::remove(pdf);
        fs::remove(tmp("modal.log"));
        pm::TestResponder::Push("msgbox No");
        ctl::At<QPushButton>(f, "cmdButton", c.button)->click();
        EXPECT_EQ(pm::TestResponder::Pending(), 0u);
        EXPECT_FALSE(fs::exists(pdf));
        EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1).toStdString(), "Ausdruck abgebrochen!");
        const auto said = log.Lines();
        // An ASSERT, because the next check reads said[0].
        ASSERT_EQ(said.size(), 1u) << "nothing but the question";
        // rfind with start 0 can match only at the beginning, so a result of 0 means the line
        // starts with this text.
        EXPECT_EQ(said[0].rfind(std::string("msgbox\t") + c.title + "\tDie Tippliste hat Reihen ohne Eurozahlen (00)", 0),
                  0u)
            << said[0];
        pm::TestResponder::Push("msgbox Yes");
        pm::TestResponder::Push(c.answer + pdf);
        ctl::At<QPushButton>(f, "cmdButton", c.button)->click();
        EXPECT_EQ(pm::TestResponder::Pending(), 0u);
        EXPECT_EQ(testenv::PdfPages(pdf), 3);
    }
}

// "PDF" proposes the list's name for its slips in the tip folder, the next
// free number when that is taken; the status then names the file written,
// cut in the middle where the bar is too narrow, whole on the pointer.
TEST_F(SlipPrintouts, ThePdfProposesANameAndNamesTheFileWritten)
{
    testenv::ModalLog log(tmp("modal.log"));
    // The first round's PDF is left in place on purpose: it takes the plain name, so the second
    // round must be offered "_2".
    for (const char* name : {"zehn_Spielscheine.pdf", "zehn_Spielscheine_2.pdf"}) {
        SCOPED_TRACE(name);
        fs::remove(tmp("modal.log"));
        PrintPreviewQX f;
        f.EnsureLoaded();
        // the tip folder of the slip type, as the window's load sets it
        const std::string proposed = (fs::path(gTipplistenOrdner) / name).string();
        // 400 is too narrow for the path in the status bar, which forces the cut that is checked
        // below.
        f.resize(400, f.height());
        f.show();
        pm::TestResponder::Push("save " + proposed);
        ctl::At<QPushButton>(f, "cmdButton", PrintPreviewQXButton::Pdf)->click();
        const auto said = log.Lines();
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said[0], "save\tSpielscheine als PDF speichern\t" + proposed);
        EXPECT_EQ(testenv::PdfPages(proposed), 3);
        auto* bar = ctl::Named<ui::StatusBar>(f, "StatusBar1");
        EXPECT_EQ(bar->Text(2).toStdString(), "PDF: " + proposed);
        const auto labels = bar->findChildren<ui::MiddleElidedLabel*>();
        ASSERT_GE(labels.size(), 2);
        // The label list counts from 0, so the bar's panel 2 is at index 1.
        const ui::MiddleElidedLabel* shown = labels.at(1);
        ASSERT_EQ(shown->toolTip(), bar->Text(2)) << "cut, so whole on the pointer";
        EXPECT_TRUE(shown->text().startsWith("PDF: ") && shown->text().endsWith(".pdf") &&
                    shown->text().contains(QString::fromUtf8("…")))
            << shown->text().toStdString();
    }
}

// The PDF holds each slip as the preview shows it, on a page of the picture's
// size: the line with the slip's number and "s/S" above the fields, and in
// each tip field the cells of its row's numbers and Euro numbers filled.
TEST_F(SlipPrintouts, ThePdfHoldsEverySlipAsThePreviewShowsIt)
{
    // cells apart from one another, two tip fields side by side and two down
    platform::profile::WriteString("SPIELSCHEIN_POSITIONEN", "txtZahlTop(0)", std::nullopt, gHauptIni);
    // The new lines are put at the end of the text, so they belong to its last section,
    // SPIELSCHEIN_POSITIONEN. txtZahlTop(0) was taken out just before because the loop writes it
    // again, and the key must not stand there twice.
    std::string ini = testenv::ReadFile(gHauptIni);
    // Ten numbers across and five down: n = 23, the number 24, gets left 500 + 3 × 450 = 1850 and
    // top 500 + 2 × 400 = 1300.
    for (int n = 0; n < 50; ++n)
        ini += "txtZahlLeft(" + std::to_string(n) + ")=" + std::to_string(500 + n % 10 * 450) + "\r\ntxtZahlTop(" +
               std::to_string(n) + ")=" + std::to_string(500 + n / 10 * 400) + "\r\n";
    // Two lines of six Euro numbers below the last line of numbers, which starts at 2100: e = 7
    // gets left 950 and top 3100.
    for (int e = 0; e < 12; ++e)
        ini += "txtSternLeft(" + std::to_string(e) + ")=" + std::to_string(500 + e % 6 * 450) + "\r\ntxtSternTop(" +
               std::to_string(e) + ")=" + std::to_string(2700 + e / 6 * 400) + "\r\n";
    testenv::WriteFile(gHauptIni, ini + "txtTippDistanz(0)=5500\r\ntxtTippDistanz(1)=3800\r\n");
    // The seven values of a row fall on seven different cells, which the count of filled cells
    // relies on. Row i = 9 has 10, 29, 30, 40, 49 with Euro 4 and 10. The slip number changes
    // every four rows, from 1000001 to 1000003.
    std::vector<TippSatz> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back(testenv::Row({i + 1, 20 + i, 30, 40, 45 + i % 5}, 1 + i % 6, 7 + i % 6,
                                    "100000" + std::to_string(i / 4 + 1)));
    testenv::WriteRows(testenv::OpenList(), rows);

    PrintPreviewQX f;
    f.EnsureLoaded();
    QWidget* picture = ctl::Named<QWidget>(f, "picSchein");
    const std::string pdf = tmp("bild.pdf");
    pm::TestResponder::Push("save " + pdf);
    ctl::At<QPushButton>(f, "cmdButton", PrintPreviewQXButton::Pdf)->click();
    ASSERT_EQ(testenv::PdfPages(pdf), 3);
    const std::string text = testenv::PdfText(pdf);
    std::vector<std::string> pages;
    // Cuts the text at its form feeds, one at the end of each page. Text after the last form feed
    // is dropped, so the count of pages is checked before they are indexed.
    for (size_t at = 0, end; (end = text.find('\f', at)) != std::string::npos; at = end + 1)
        pages.push_back(text.substr(at, end - at));
    ASSERT_EQ(pages.size(), 3u) << text;

    // Filled means a yellowish tone, strong in red and green and weaker in blue. With blue below
    // 190 here and above 230 for white, no colour passes as both, and a blend in between fails
    // either check.
    auto filled = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 180 && qBlue(p) < 190; };
    auto white = [](QRgb p) { return qRed(p) > 230 && qGreen(p) > 230 && qBlue(p) > 230; };
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        const std::string head = "100000" + std::to_string(s);
        EXPECT_NE(pages[s - 1].find(head), std::string::npos) << pages[s - 1];
        EXPECT_NE(pages[s - 1].find(std::to_string(s) + "/3"), std::string::npos) << pages[s - 1];
        // the page at the screen's 96 dots an inch, beside the picture shown
        const std::string png = tmp("seite" + std::to_string(s));
        // At 96 dots an inch the page has the picture's scale, so one pair of coordinates serves
        // both images. pdftoppm adds ".png" itself, and -singlefile keeps it from adding a page
        // number to the name.
        testenv::RunOutput("pdftoppm -r 96 -singlefile -png -f " + std::to_string(s) + " -l " + std::to_string(s) +
                           " '" + pdf + "' '" + png + "'");
        const QImage page(QString::fromStdString(png + ".png"));
        ASSERT_FALSE(page.isNull());
        // One pixel of leeway for rounding the page size.
        EXPECT_LE(std::abs(page.width() - picture->width()), 1);
        EXPECT_LE(std::abs(page.height() - picture->height()), 1);
        // Has to come before the grab and Parts(), which both give the slip on show.
        f.ShowSlip(s);
        const QImage shown = picture->grab().toImage();
        const auto parts = f.Parts();
        EXPECT_NE(parts.headerText.toStdString().find(head), std::string::npos);
        // Four fields also on the last slip, which has only two rows; its empty fields are checked
        // for staying white.
        ASSERT_EQ(parts.cells.size(), 4u);
        size_t chosen = 0;
        for (size_t k = 0; k < parts.cells.size(); ++k) {
            // Slip 3, field 2 gives row 9, the last. Fields 3 and 4 give 10 and 11, past the end,
            // and the size check in the next condition must stay first to keep them from being
            // read.
            const size_t row = static_cast<size_t>(s - 1) * 4 + k;
            for (size_t c = 0; c < parts.cells[k].size(); ++c) {
                // Cells 0 to 49 are the numbers 1 to 50, and the Euro numbers follow: cell 50 is
                // Euro 1, cell 61 is Euro 12.
                const bool want = row < rows.size() &&
                                  (c < 50 ? std::count(std::begin(rows[row].Zahlen), std::end(rows[row].Zahlen), c + 1) > 0
                                          : rows[row].Eurozahlen[0] == c - 49 || rows[row].Eurozahlen[1] == c - 49);
                chosen += want;
                // the top middle of the cell: no digit, no mark reaches it
                const QRectF& cell = parts.cells[k][c];
                const int x = static_cast<int>(cell.center().x()), y = static_cast<int>(cell.top() + 1);
                const QRgb inPdf = page.pixel(x, y), onScreen = shown.pixel(x, y);
                EXPECT_TRUE(want ? filled(inPdf) : white(inPdf)) << "field " << k + 1 << " cell " << c + 1;
                EXPECT_TRUE(want ? filled(onScreen) : white(onScreen)) << "field " << k + 1 << " cell " << c + 1;
            }
        }
        // Makes sure the loop really met all chosen cells: 28 on the two full slips and 14 on the
        // last. Missing cells would otherwise go unnoticed.
        EXPECT_EQ(chosen, s < 3 ? 4u * 7 : 2u * 7);
    }
}

// Slip numbers given for 4 tips a slip, then 3 a slip: the slip-number
// editor's renumbering, once saved, is what the preview and the PDF show,
// one number a slip and none twice.
TEST_F(SlipPrintouts, AfterANewCountOfTipsPerSlipTheSlipsShowTheSavedNumbers)
{
    std::vector<TippSatz> rows = testenv::ReadRows(testenv::OpenList());
    // Rows 1 to 4 get 1000001, rows 5 to 8 get 1000002 and the last two 1000003.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].SetScheinNr("100000" + std::to_string(i / 4 + 1));
    testenv::WriteRows(testenv::OpenList(), rows);
    // Ten rows now make slips of 3, 3, 3 and 1. Rows 1 to 4 spread over the first two slips, so
    // both would carry 1000001 if nothing were renumbered.
    gTippsProSchein = 3;
    namespace ns = modScheinNrVergabe;
    ns::LoadResult loaded = ns::LoadSlipNumbers(testenv::OpenList(), 3);
    ASSERT_EQ(loaded.status, ns::LoadResult::Ok);
    ASSERT_TRUE(loaded.regrouped);
    // A fixed seed, so each run draws from the same sequence.
    std::mt19937 gen(7);
    ns::RenumberRepeats(loaded.numbers, gen);
    // Saved before the window is loaded, because the preview takes its numbers from the list file
    // and not from loaded.numbers.
    ASSERT_TRUE(ns::SaveSlipNumbers(testenv::OpenList(), loaded.numbers, 3).ok);

    PrintPreviewQX f;
    f.EnsureLoaded();
    ASSERT_EQ(f.Slips(), 4);
    std::set<std::string> shown;
    for (int s = 1; s <= 4; ++s) {
        f.ShowSlip(s);
        const std::string head = f.Parts().headerText.toStdString();
        // as the editor showed it
        const std::string nr = loaded.numbers[static_cast<size_t>(s - 1)];
        // The header starts with the slip's number, two spaces and its place, such as "2/4".
        EXPECT_EQ(head.rfind(nr + "  " + std::to_string(s) + "/4", 0), 0u) << head;
        // The set drops repeats, so a size of 4 at the end proves four different numbers.
        shown.insert(nr);
    }
    EXPECT_EQ(shown.size(), 4u) << "no slip number twice";
    const std::string pdf = tmp("neu.pdf");
    pm::TestResponder::Push("save " + pdf);
    ctl::At<QPushButton>(f, "cmdButton", PrintPreviewQXButton::Pdf)->click();
    ASSERT_EQ(testenv::PdfPages(pdf), 4);
    const std::string text = testenv::PdfText(pdf);
    for (const std::string& nr : shown)
        EXPECT_NE(text.find(nr), std::string::npos) << nr << "\n" << text;
}

// A PDF that does not fit on the disk takes no name: neither it nor its work
// file is left, and one box names the file and the reason.
TEST_F(SlipPrintouts, APdfThatDoesNotFitLeavesNoFile)
{
    // A file system of its own of 1 MiB, so that running out of space harms nothing else. Where it
    // cannot be mounted the test is skipped.
    testenv::SmallDisk disk(tmp("klein"), 1 << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << "no small disk: " << disk.Why();
    ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
    struct Unset {
        ~Unset() { ::unsetenv("TIRVO_TEST_LOG"); }
    } unset;
    PrintPreviewQX f;
    f.EnsureLoaded();
    const std::string pdf = tmp("klein/scheine.pdf");
    // Filled only once the window has loaded, so the shortage meets the writing of the PDF.
    disk.Fill(1024);
    pm::TestResponder::Push("save " + pdf);
    // For the box that reports the failure; the check on Pending() shows that it came up.
    pm::TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(f, "cmdButton", PrintPreviewQXButton::Pdf)->click();
    EXPECT_EQ(pm::TestResponder::Pending(), 0u);
    // The space is freed before the folder is listed, so that whatever is still found there was
    // left by the PDF.
    disk.Free();
    std::string left;
    for (const auto& e : fs::directory_iterator(tmp("klein")))
        left += e.path().filename().string() + " ";
    EXPECT_EQ(left, "");
    const std::string log = testenv::ReadFile(tmp("modal.log"));
    EXPECT_NE(log.find("msgbox\tSpielscheine als PDF speichern\t"), std::string::npos) << log;
    EXPECT_NE(log.find(pdf), std::string::npos) << log;
    // The reason is the system's own text for ENOSPC.
    EXPECT_NE(log.find("No space left on device"), std::string::npos) << log;
}

// Changes the width in the options' box without saving and prints the test slip: the page follows
// the box while the INI keeps its 8000.
TEST_F(SlipPrintouts, TheTestSlipUsesTheBoxesAsTheyAreNotAsStored)
{
    FormResourceWriter f;
    f.EnsureLoaded();
    f.Box("txtScheinWidth")->setText("5000");
    const std::string pdf = tmp("probe.pdf");
    pm::TestResponder::Push("printer " + pdf);
    ctl::At<QPushButton>(f, "cmdButton", 3)->click();
    ASSERT_EQ(testenv::PdfPages(pdf), 1);
    const std::string info = testenv::RunOutput("pdfinfo '" + pdf + "' 2>/dev/null");
    // 50 mm / 25.4 × 72 = 141.7 and 100 mm / 25.4 × 72 = 283.5 points, which pdfinfo shows
    // rounded. The stored width of 80 mm would give 227 points instead.
    EXPECT_NE(info.find("142 x 283 pts"), std::string::npos) << "50 x 100 mm\n" << info;
    EXPECT_NE(testenv::PdfText(pdf).find("1/1"), std::string::npos);
    EXPECT_EQ(platform::profile::GetString("SPIELSCHEIN_POSITIONEN", "txtScheinWidth", "", gHauptIni), "8000");
}

// Overwrites the fixture's list with the same ten rows in the old layout and an old date, then
// expects the window's load to have rewritten the file itself and not just the rows in memory.
TEST_F(SlipPrintouts, AnOldListIsConvertedBeforeItsSlipsAreShown)
{
    // the ten rows of the fixture as 17-byte rows of an older version
    std::string old;
    // ReadRows has the rows in memory before the loop starts, and the file is overwritten only
    // after it.
    for (const TippSatz& r : testenv::ReadRows(testenv::OpenList())) {
        TippSatzAlt a;
        a.IdNr = r.IdNr;
        std::copy(std::begin(r.Zahlen), std::end(r.Zahlen), a.Zahlen);
        a.Eurozahlen[0] = r.Eurozahlen[0];
        a.Eurozahlen[1] = r.Eurozahlen[1];
        // The struct's bytes go into the file as they are, so TippSatzAlt must be 17 bytes without
        // padding for the list to come to 170.
        old.append(reinterpret_cast<const char*>(&a), sizeof a);
    }
    testenv::WriteFile(testenv::OpenList(), old);
    const std::time_t before = 1415577600; // 10 November 2014
    // Set after the write, which would otherwise stamp the file with the present time.
    ASSERT_TRUE(modFileInfo::SetFileTimes(testenv::OpenList(), before, before, before));

    PrintPreviewQX f;
    f.EnsureLoaded();
    EXPECT_EQ(f.Slips(), 3) << "read as 24-byte rows the 170 bytes gave 7 rows and 2 slips";
    EXPECT_EQ(fs::file_size(testenv::OpenList()), 10u * sizeof(TippSatz));
    EXPECT_EQ(f.PageOf(3).marks.size(), 2u * 7 + 1) << "rows 9 and 10 on the last slip";
}

} // namespace

} // namespace test_SlipPreviewWindow_cases
