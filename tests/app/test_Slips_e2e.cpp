// The slip output run through the real program: the open list's slips into a
// PDF from the slip menu, and the slip options of a first start.
#include "E2E.h"
#include "Pdf.h"
#include "TipRows.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace test_Slips_e2e_cases {
namespace {

class SlipsE2E : public testenv::ProgramE2E {};

TEST_F(SlipsE2E, TheOpenListsSlipsGoIntoAPdfFromTheSlipMenu)
{
    usePreparedProgramFolder();
    std::string ini = "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=4\r\n[SPIELSCHEIN_POSITIONEN]\r\n"
                      "txtScheinHeight=10000\r\ntxtScheinWidth=8000\r\ntxtTippsProSchein(0)=2\r\n"
                      "txtTippsProSchein(1)=2\r\ntxtTippDistanz(0)=4000\r\ntxtTippDistanz(1)=4000\r\n"
                      "txtOffsetTop(7)=9000\r\ntxtOffsetLeft(7)=1000\r\n";
    testenv::WriteFile(mainIni(), ini);
    const std::string list = tipFolder() + "/Zehn.qxt";
    fs::create_directories(tipFolder());
    std::vector<TippSatz> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back(testenv::Row({i + 1, 20, 30, 40, 45}, 1, 2));
    testenv::WriteRows(list, rows);
    const std::string pdf = tmp("scheine.pdf"), script = tmp("script.txt");
    // the menu bar shows on Escape
    testenv::WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuSpielschein",
                                                   "dump lblSchein " + tmp("slip.txt"), "click cmdButton(4)",
                                                   "dump lblSchein " + tmp("next.txt"), "click cmdButton(2)",
                                                   "dump StatusBar1 " + tmp("status.txt"),
                                                   "shot picSchein " + tmp("bild.png"), "click cmdButton(0)"}));
    // no number has a print position: the PDF, a picture of the slips, asks nothing
    Result r = start({list}, {"save " + pdf}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.log.find("Alle Druckpositionen des Spielscheins sind 0"), std::string::npos) << r.log;
    EXPECT_EQ(testenv::ReadFile(tmp("slip.txt")), "Schein 1 von 3\r\n");
    EXPECT_EQ(testenv::ReadFile(tmp("next.txt")), "Schein 2 von 3\r\n");
    const std::string status = testenv::ReadFile(tmp("status.txt"));
    // Bayern's library ships: the preview lays out its slip by it
    EXPECT_NE(status.find("Vorschau nach der Positionsbibliothek"), std::string::npos) << status;
    EXPECT_NE(status.find("PDF: " + pdf), std::string::npos) << status;
    ASSERT_EQ(testenv::PdfPages(pdf), 3);
    const std::string text = testenv::PdfText(pdf);
    for (const char* page : {"1/3", "2/3", "3/3"})
        EXPECT_NE(text.find(page), std::string::npos) << page << "\n" << text;
    // a page the picture's size, its pixels 96 to the inch
    const QImage shown(QString::fromStdString(tmp("bild.png")));
    ASSERT_FALSE(shown.isNull());
    const std::string info = testenv::RunOutput("pdfinfo '" + pdf + "' 2>/dev/null");
    const size_t at = info.find("Page size:");
    ASSERT_NE(at, std::string::npos) << info;
    std::istringstream size(info.substr(at + 10));
    double w = 0, h = 0;
    std::string by;
    size >> w >> by >> h;
    EXPECT_NEAR(std::max(w, h), std::max(shown.width(), shown.height()) * 0.75, 1.0) << info;
    EXPECT_NEAR(std::min(w, h), std::min(shown.width(), shown.height()) * 0.75, 1.0) << info;
}

// A long list's PDF is a run beside the window: its progress moves in the
// status bar, the window answers, and a stop by "Abbrechen" or Esc at a step
// leaves neither the PDF nor its work file, nor loses a PDF already there.
TEST_F(SlipsE2E, AStoppedSlipPdfLeavesNoFileAndTheOldOneAsItWas)
{
    usePreparedProgramFolder();
    testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=2\r\n");
    const std::string list = tipFolder() + "/Lang.qxt";
    fs::create_directories(tipFolder());
    std::vector<TippSatz> rows;
    for (int i = 0; i < 3000; ++i)
        rows.push_back(testenv::Row({i % 40 + 1, 42, 44, 46, 48}, 1, 2));
    testenv::WriteRows(list, rows);
    const struct {
        const char* what;
        const char* stop;
        bool old;  // a PDF of the user's at that name, replaced when asked
    } cases[] = {{"Abbrechen", "click cmdButton(5)", false}, {"Esc", "key PrintPreviewQX Escape", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = tmp(std::string("pdf-") + c.what), pdf = folder + "/scheine.pdf";
        fs::create_directories(folder);
        if (c.old)
            testenv::WriteFile(pdf, "%PDF-1.4 alt");
        const std::string script = tmp("script.txt");
        testenv::WriteFile(script, platform::JoinCrLf(
                                       {"key frmMain Escape", "click mnuSpielschein",
                                        "during PrintPreviewQX step 3 dump StatusBar1 " + tmp("step3.txt"),
                                        "during PrintPreviewQX step 10 dump StatusBar1 " + tmp("step10.txt"),
                                        std::string("during PrintPreviewQX step 12 ") + c.stop, "click cmdButton(2)",
                                        "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)"}));
        std::vector<std::string> answers = {"save " + pdf};
        if (c.old)
            answers.push_back("msgbox Yes");
        Result r = start({list}, answers, {"TIRVO_TEST_SCRIPT=" + script});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_NE(testenv::ReadFile(tmp("step3.txt")).find("PDF: Schein 3 von 1500"), std::string::npos)
            << testenv::ReadFile(tmp("step3.txt"));
        EXPECT_NE(testenv::ReadFile(tmp("step10.txt")).find("PDF: Schein 10 von 1500"), std::string::npos)
            << testenv::ReadFile(tmp("step10.txt"));
        const std::string status = testenv::ReadFile(tmp("status.txt"));
        EXPECT_NE(status.find("PDF abgebrochen"), std::string::npos) << status;
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(folder))
            left.push_back(e.path().filename().string());
        EXPECT_EQ(left, c.old ? std::vector<std::string>{"scheine.pdf"} : std::vector<std::string>{});
        if (c.old) {
            EXPECT_EQ(testenv::ReadFile(pdf), "%PDF-1.4 alt");
        }
    }
}

TEST_F(SlipsE2E, AFirstStartAsksForTheSlipTypeAndRestartsWithIt)
{
    usePreparedProgramFolder();
    slipType.clear();
    const std::string script = tmp("script.txt"), shellLog = tmp("shell.log");
    testenv::WriteFile(script, platform::JoinCrLf({"set cmbLand Bayern", "set txtTippsProSchein(0) 2",
                                                   "set txtTippsProSchein(1) 4", "click cmdButton(1)"}));
    Result r = start({}, {}, {"TIRVO_TEST_SCRIPT=" + script, "TIRVO_SHELL_LOG=" + shellLog});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const auto log = startLog();
    EXPECT_TRUE(contains(log, "zeige Optionen-Dialog"));
    EXPECT_TRUE(contains(log, "Optionen-Dialog geladen"));
    EXPECT_EQ(platform::profile::GetString("SPIELSCHEIN", "TYP", "", mainIni()), "Bayern");
    EXPECT_EQ(platform::profile::GetString("SPIELSCHEIN", "Tippanzahl", "", mainIni()), "8");
    EXPECT_EQ(platform::profile::GetString("TIPPFELD_LAYOUT", "Nummer", "", mainIni()), "3");
    const std::string shell = testenv::ReadFile(shellLog);
    int restarts = 0;
    for (const auto& line : platform::SplitLines(shell))
        restarts += line.rfind("start ", 0) == 0 && line.find("TIRVO2022") != std::string::npos;
    EXPECT_EQ(restarts, 1) << shell;
    EXPECT_TRUE(fs::is_directory(home() + "/Bayern/QX5aus50_2aus12"));

    // the next start has its slip type: no options, no unanswered window
    Result again = start({}, {});
    ASSERT_EQ(again.exitCode, 0) << again.log;
    EXPECT_EQ(again.log.find("FormResourceWriter"), std::string::npos) << again.log;
    EXPECT_FALSE(contains(startLog(), "zeige Optionen-Dialog"));
}

// Rows without Euro numbers before a PDF: the question names them and the
// window that sets them in the lottery's own words, and "Nein" writes nothing.
TEST_F(SlipsE2E, TheQuestionAboutRowsWithoutEuroNumbersSpeaksTheLotterysWords)
{
    usePreparedProgramFolder();
    const struct {
        const char* slip;
        const char* folder;   // the slip type's tip folder
        const char* words;
        const char* editor;
        const char* other;    // the other lottery's word, nowhere in the box
    } cases[] = {
        {"Österreich", "/Österreich/RZ5aus50_2aus12", "ohne Sterne (00)", "zuerst im Sterne-Editor ein", "Eurozahl"},
        {"Bayern", "/Bayern/QX5aus50_2aus12", "ohne Eurozahlen (00)", "zuerst im Eurozahlen-Editor ein", "Stern"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slip);
        slipType = c.slip;
        testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=" + std::string(c.slip) + "\r\n[FRMMAIN]\r\nDontAscSave=1\r\n");
        const std::string folder = home() + c.folder;
        fs::create_directories(folder);
        const std::string list = folder + "/Ohne.qxt", pdf = tmp("ohne.pdf"), script = tmp("script.txt");
        testenv::WriteRows(list, {testenv::Row({1, 2, 3, 4, 5}, 1, 2), testenv::Row({6, 7, 8, 9, 10}, 0, 0)});
        testenv::WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuSpielschein",
                                                       "click cmdButton(2)", "click cmdButton(0)"}));
        Result r = start({list}, {"msgbox No"}, {"TIRVO_TEST_SCRIPT=" + script});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        const size_t at = r.log.find("msgbox\tSpielscheine als PDF speichern\tDie Tippliste hat Reihen " +
                                     std::string(c.words));
        ASSERT_NE(at, std::string::npos) << r.log;
        const std::string box = r.log.substr(at, r.log.find('\n', at) - at);
        EXPECT_NE(box.find(c.editor), std::string::npos) << box;
        EXPECT_EQ(box.find(c.other), std::string::npos) << box;
        EXPECT_FALSE(fs::exists(pdf));
    }
}

// The editor of the second numbers in the lottery's own words, from its menu
// item to the status lines of a rewrite and of a sequence: "Sterne" for an
// Austrian slip, "Eurozahlen" for a German one, never the other word.
TEST_F(SlipsE2E, TheEuroNumberEditorSpeaksTheLotterysWords)
{
    usePreparedProgramFolder();
    const struct {
        const char* slip;
        const char* folder;
        const char* editor;
        const char* words;
        const char* root;    // in every text
        const char* other;   // in none
    } cases[] = {
        {"Österreich", "/Österreich/RZ5aus50_2aus12", "Sterne-Editor", "Sterne", "Stern", "Eurozahl"},
        {"Bayern", "/Bayern/QX5aus50_2aus12", "Eurozahlen-Editor", "Eurozahlen", "Eurozahl", "Stern"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slip);
        slipType = c.slip;
        testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=" + std::string(c.slip) + "\r\n[FRMMAIN]\r\nDontAscSave=1\r\n");
        fs::remove(home() + "/INI/Controls.ini");   // the editor as it first opens
        const std::string folder = home() + c.folder;
        fs::create_directories(folder);
        const std::string list = folder + "/Zwei.qxt";
        testenv::WriteRows(list, {testenv::Row({1, 2, 3, 4, 5}, 1, 2), testenv::Row({6, 7, 8, 9, 10}, 1, 2)});
        std::vector<std::string> names = {"menu", "title", "frame1", "frame2", "frame3", "frame4", "table", "direkt",
                                          "sequenz"};
        std::vector<std::string> script = {"key frmMain Escape", "dump mnuEdit(7) " + tmp("menu"),
                                           "click mnuEdit(7)", "dump FormSternEditor " + tmp("title")};
        for (int i = 1; i <= 4; ++i)
            script.push_back("dump sevFrame" + std::to_string(i) + " " + tmp("frame" + std::to_string(i)));
        for (const std::string& line :
             {"dump sevGrid1 " + tmp("table"), std::string("click chkSTAR(2)"), std::string("click chkSTAR(7)"),
              std::string("click cmdButton(1)"), "dump StatusBar1 " + tmp("direkt"),
              std::string("set sevFrame4 1"), std::string("set txtSequenz 3,8 2,9"), std::string("click cmdButton(1)"),
              "dump StatusBar1 " + tmp("sequenz"), std::string("click cmdButton(0)")})
            script.push_back(line);
        testenv::WriteFile(tmp("script.txt"), platform::JoinCrLf(script));
        Result r = start({list}, {}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(testenv::ReadFile(tmp("menu")), std::string(c.editor) + "\r\n");
        EXPECT_EQ(testenv::ReadFile(tmp("title")), std::string(c.editor) + "\r\n");
        EXPECT_NE(testenv::ReadFile(tmp("direkt")).find("FERTIG, " + std::string(c.words) + " wurden DIREKT ersetzt"),
                  std::string::npos)
            << testenv::ReadFile(tmp("direkt"));
        EXPECT_NE(testenv::ReadFile(tmp("sequenz")).find("FERTIG: " + std::string(c.words) + "-Sequenz wurde eingesetzt."),
                  std::string::npos)
            << testenv::ReadFile(tmp("sequenz"));
        for (const std::string& n : names) {
            const std::string text = testenv::ReadFile(tmp(n));
            EXPECT_NE(text.find(c.root), std::string::npos) << n << ": " << text;
            EXPECT_EQ(text.find(c.other), std::string::npos) << n << ": " << text;
        }
        EXPECT_EQ(testenv::ReadRows(list)[1].Eurozahlen[0], 2) << "the sequence was written";
    }
}

// Schweiz's slip has seven tip fields: a stored 7 and a stored 8 (mended to 7
// at the start, with its line in the start log) both show the seven tips of
// slip 1, every chosen number in its field where the slip's layout has it.
TEST_F(SlipsE2E, ASchweizSlipShowsItsSevenTipsAlsoAfterAStoredEight)
{
    usePreparedProgramFolder();
    slipType = "Schweiz - SWISSLOS";
    const std::string folder = home() + "/Schweiz - SWISSLOS/RZ5aus50_2aus12";
    fs::create_directories(folder);
    std::vector<TippSatz> rows;
    for (int i = 0; i < 14; ++i) {
        const int k = i % 7;
        rows.push_back(testenv::Row({k + 1, k + 11, k + 22, k + 33, k + 42}, k + 1, 12 - k));
    }
    const std::string list = folder + "/Sieben.qxt";
    testenv::WriteRows(list, rows);
    std::vector<std::string> want;
    for (int k = 0; k < 7; ++k) {
        auto two = [](int n) { return (n < 10 ? " 0" : " ") + std::to_string(n); };
        const int e1 = std::min(k + 1, 12 - k), e2 = std::max(k + 1, 12 - k);
        want.push_back("Tippfeld " + std::to_string(k + 1) + " (" + std::to_string(120 + 1575 * k) + ";120):" +
                       two(k + 1) + two(k + 11) + two(k + 22) + two(k + 33) + two(k + 42) + " /" + two(e1) + two(e2));
    }
    for (const char* stored : {"7", "8"}) {
        SCOPED_TRACE(std::string("stored ") + stored);
        testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Schweiz - SWISSLOS\r\nTippanzahl=" + std::string(stored) +
                                          "\r\n[FRMMAIN]\r\nDontAscSave=1\r\n");
        const std::string script = tmp("script.txt");
        testenv::WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuSpielschein",
                                                       "dump picSchein " + tmp("picture.txt"),
                                                       "dump lblSchein " + tmp("slip.txt"),
                                                       "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)"}));
        Result r = start({list}, {}, {"TIRVO_TEST_SCRIPT=" + script});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(platform::profile::GetString("SPIELSCHEIN", "Tippanzahl", "", mainIni()), "7");
        EXPECT_EQ(contains(startLog(), "Tippanzahl 8 auf 7 gesetzt (7 Tippfelder)"), std::string(stored) == "8");
        EXPECT_EQ(testenv::ReadFile(tmp("slip.txt")), "Schein 1 von 2\r\n");
        auto picture = platform::SplitLines(testenv::ReadFile(tmp("picture.txt")));
        ASSERT_FALSE(picture.empty());
        picture.erase(picture.begin());   // the line above the fields
        EXPECT_EQ(picture, want);
        const std::string status = testenv::ReadFile(tmp("status.txt"));
        EXPECT_NE(status.find("Vorschau nach der Positionsbibliothek"), std::string::npos) << status;
    }
}


// The README's steps 3, 4 and 6 in their order: a new list from the number
// choice gets Euro numbers and slip numbers, a filter and a shortening keep
// three of its rows, and the preview and the PDF show those rows' slips with
// slip numbers. RESET brings back every row with its own slip number.
TEST_F(SlipsE2E, TheFirstStepsSlipNumbersReachThePreviewAndThePdfAfterAShortening)
{
    usePreparedProgramFolder();
    testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=2\r\n");
    fs::create_directories(home() + "/Makro");
    testenv::WriteFile(home() + "/Makro/MAIN.mak", "[FLAG]\r\nF007=30,60\r\n");
    const std::string list = tipFolder() + "/Erste.qxt", pdf = tmp("scheine.pdf");
    std::vector<std::string> script = {"key frmMain Escape", "click mnuNeu"};
    for (int n : {3, 11, 19, 28, 36, 44})
        script.push_back("click btnZahl(" + std::to_string(n) + ")");
    for (const char* l : {"click cmdButton(4)", "click cmdButton(0)",
                          // the Euro numbers 3 and 7 for every row, slip numbers by chance
                          "click mnuEdit(7)", "click chkSTAR(2)", "click chkSTAR(6)", "click cmdButton(1)",
                          "click cmdButton(0)", "click mnuEdit(10)", "click cmdButton(3)", "click cmdButton(1)",
                          "click cmdButton(0)"})
        script.push_back(l);
    script.push_back("copy " + list + " " + tmp("schritt3.qxt"));
    // a filter, rows 1, 2 and 5 kept
    for (const char* l : {"header Grid1 18", "cell Grid1 1 4", "cell Grid1 2 4", "cell Grid1 5 4", "click cmdShorten"})
        script.push_back(l);
    script.push_back("copy " + list + " " + tmp("schritt4.qxt"));
    script.push_back("click mnuSpielschein");
    script.push_back("dump picSchein " + tmp("vorschau.txt"));
    script.push_back("click cmdButton(2)");
    script.push_back("click cmdButton(0)");
    script.push_back("click cmdShorten");
    const std::string file = tmp("script.txt");
    testenv::WriteFile(file, platform::JoinCrLf(script));
    Result r = start({}, {"open " + list, "msgbox Yes", "save " + pdf}, {"TIRVO_TEST_SCRIPT=" + file});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    // the shortening's question says what becomes of the slip numbers
    EXPECT_NE(r.log.find("erhalten neue Spielscheinnummern"), std::string::npos) << r.log;

    auto nummer = [](const TippSatz& t) {
        const std::string n = t.ScheinNrText();
        return n.substr(0, n.find_last_not_of(' ') + 1);
    };
    const auto vorher = testenv::ReadRows(tmp("schritt3.qxt"));
    ASSERT_EQ(vorher.size(), 6u);
    const auto kurz = testenv::ReadRows(tmp("schritt4.qxt"));
    ASSERT_EQ(kurz.size(), 3u);
    const size_t kept[] = {0, 1, 4};
    for (size_t i = 0; i < 3; ++i) {
        const TippSatz& was = vorher[kept[i]];
        EXPECT_EQ(kurz[i].IdNr, was.IdNr) << i;
        EXPECT_TRUE(std::equal(std::begin(kurz[i].Zahlen), std::end(kurz[i].Zahlen), std::begin(was.Zahlen))) << i;
        EXPECT_EQ(kurz[i].Eurozahlen[0], 3) << i;
        EXPECT_EQ(kurz[i].Eurozahlen[1], 7) << i;
        EXPECT_GE(kurz[i].ScheinNrValue(), 1) << "a slip number, row " << i + 1;
    }
    // two slips: rows 1 and 2, row 3
    EXPECT_EQ(nummer(kurz[1]), nummer(kurz[0]));
    EXPECT_NE(nummer(kurz[2]), nummer(kurz[0]));

    const auto vorschau = platform::SplitLines(testenv::ReadFile(tmp("vorschau.txt")));
    ASSERT_GE(vorschau.size(), 3u) << testenv::ReadFile(tmp("vorschau.txt"));
    EXPECT_EQ(vorschau[0].rfind(nummer(kurz[0]) + "  1/2", 0), 0u) << vorschau[0];
    EXPECT_NE(vorschau[1].find(" / 03 07"), std::string::npos) << vorschau[1];
    EXPECT_NE(vorschau[2].find(" / 03 07"), std::string::npos) << vorschau[2];

    // the PDF without print positions: the slips as the preview showed them
    EXPECT_EQ(r.log.find("Alle Druckpositionen"), std::string::npos) << r.log;
    ASSERT_EQ(testenv::PdfPages(pdf), 2);
    const std::string text = testenv::PdfText(pdf);
    const size_t page2 = text.find('\f');
    ASSERT_NE(page2, std::string::npos) << text;
    EXPECT_NE(text.substr(0, page2).find(nummer(kurz[0])), std::string::npos) << text;
    EXPECT_NE(text.substr(0, page2).find("1/2"), std::string::npos) << text;
    EXPECT_NE(text.substr(page2).find(nummer(kurz[2])), std::string::npos) << text;
    EXPECT_NE(text.substr(page2).find("2/2"), std::string::npos) << text;

    // RESET: the six rows, each with the slip number of step 3
    const auto zurueck = testenv::ReadRows(list);
    ASSERT_EQ(zurueck.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(nummer(zurueck[i]), nummer(vorher[i])) << i;
        EXPECT_EQ(zurueck[i].Eurozahlen[1], 7) << i;
    }
}

// One number a slip, whenever the tips per slip change in the options: a
// list numbered for eight a slip and opened after the change to four shows
// two slips with a number each; the open list numbered for four gets one
// number a slip of eight at once. The grid, the preview and the list agree.
TEST_F(SlipsE2E, SlipNumbersStayOneASlipWhenTheTipsPerSlipChange)
{
    usePreparedProgramFolder();
    const std::string list = tipFolder() + "/Acht.qxt";
    fs::create_directories(tipFolder());
    struct Case {
        const char* what;
        const char* below;      // tip fields one below the other before; two side by side
        const char* rows;       // the numbers the rows carry, one letter a row
        bool open;              // the list open while the options are saved
        const char* belowNow;
        const char* slips;      // per slip its rows' letter, "*" for a new number
    } cases[] = {
        {"fewer, no list open", "4", "AAAAAAAA", false, "2", "A*"},
        {"more, the list open", "2", "AAAABBBB", true, "4", "A"},
    };
    auto nummer = [](char c) { return std::string(c == 'A' ? "0490588" : "0731104"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::WriteFile(mainIni(), std::string("[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=") +
                                          std::to_string(2 * std::atoi(c.below)) +
                                          "\r\n[SPIELSCHEIN_POSITIONEN]\r\ntxtTippsProSchein(0)=2\r\n"
                                          "txtTippsProSchein(1)=" + c.below + "\r\n");
        std::vector<TippSatz> rows;
        for (const char* r = c.rows; *r; ++r)
            rows.push_back(testenv::Row({1 + static_cast<int>(rows.size()), 20, 30, 40, 45}, 1, 2, nummer(*r)));
        testenv::WriteRows(list, rows);
        std::vector<std::string> script = {"key frmMain Escape", "click mnuOptionen",
                                           std::string("set txtTippsProSchein(1) ") + c.belowNow, "click cmdButton(1)",
                                           "click cmdButton(0)"};
        if (!c.open)
            script.push_back("click mnuÖffnen");
        script.push_back("dump Grid1 " + tmp("grid.txt"));
        script.push_back("click mnuSpielschein");
        for (size_t slip = 1; slip <= std::strlen(c.slips); ++slip) {
            if (slip > 1)
                script.push_back("click cmdButton(4)");   // the next slip
            script.push_back("dump picSchein " + tmp("schein" + std::to_string(slip) + ".txt"));
        }
        script.push_back("click cmdButton(0)");
        testenv::WriteFile(tmp("script.txt"), platform::JoinCrLf(script));
        Result r = start(c.open ? std::vector<std::string>{list} : std::vector<std::string>{},
                         c.open ? std::vector<std::string>{} : std::vector<std::string>{"open " + list},
                         {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
        ASSERT_EQ(r.exitCode, 0) << r.log;

        const auto after = testenv::ReadRows(list);
        ASSERT_EQ(after.size(), 8u);
        const size_t tips = 2 * static_cast<size_t>(std::atoi(c.belowNow));
        const auto grid = platform::SplitLines(testenv::ReadFile(tmp("grid.txt")));
        ASSERT_EQ(grid.size(), 9u) << testenv::ReadFile(tmp("grid.txt"));
        auto text = [](const std::string& t) { return t.substr(0, t.find_last_not_of(' ') + 1); };
        std::set<long> slips;
        for (size_t slip = 0; slip < std::strlen(c.slips); ++slip) {
            const std::string nr = text(after[slip * tips].ScheinNrText());
            const long wert = after[slip * tips].ScheinNrValue();
            if (c.slips[slip] == '*')
                EXPECT_TRUE(wert != 490588 && wert != 731104 && wert > 0) << nr;
            else
                EXPECT_EQ(wert, std::stol(nummer(c.slips[slip])));
            EXPECT_TRUE(slips.insert(wert).second) << "slip " << slip + 1 << " repeats " << nr;
            for (size_t i = slip * tips; i < (slip + 1) * tips; ++i) {
                EXPECT_EQ(text(after[i].ScheinNrText()), nr) << "row " << i + 1;
                EXPECT_EQ(text(grid[i + 1].substr(0, grid[i + 1].find('\t'))), nr) << "the grid's row " << i + 1;
            }
            // the preview shows the slip's number beside its place
            const auto schein = platform::SplitLines(testenv::ReadFile(tmp("schein" + std::to_string(slip + 1) + ".txt")));
            ASSERT_FALSE(schein.empty());
            EXPECT_EQ(schein[0].rfind(nr + "  " + std::to_string(slip + 1) + "/" + std::to_string(std::strlen(c.slips)), 0),
                      0u)
                << schein[0];
        }
    }
}

} // namespace

} // namespace test_Slips_e2e_cases
