// The windows around the draw data: the new-draw entry window, the result
// file conversion and the paste box of the draws view.
#include "DrawsWindowTest.h"
#include "KeyDrive.h"
#include "RealDraws.h"
#include "ResultPages.h"
#include "TestEnv.h"

#include "app/frmMain.h"
#include "core/Globals.h"
#include "core/VbString.h"
#include "draws/DrawHistory.h"
#include "draws/FormCovertZhgFile.h"
#include "draws/FormDialogNeueZiehung.h"
#include "draws/modCovertZhgFile.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <filesystem>

namespace fs = std::filesystem;
namespace test_DrawWindows_cases {
using platform::modal::TestResponder;
using testenv::ReadFile;
using testenv::WriteFile;

namespace {

template <typename T>
T* child(QWidget& w, const QString& name)
{
    T* c = w.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

using NewDrawWindow = testenv::ProgramFolderTest;

TEST_F(NewDrawWindow, FieldsCarryTheirClassCaptionsAndResetToZero)
{
    FormDialogNeueZiehung f;
    f.EnsureLoaded();
    EXPECT_EQ(f.windowTitle(), "Neue Ziehung erfassen");
    EXPECT_EQ(child<QLineEdit>(f, "txtDate(0)")->text(), "15.09.2017");
    EXPECT_EQ(child<QLineEdit>(f, "txtDate(1)")->text(), "036/2017");
    EXPECT_EQ(child<QLineEdit>(f, "txtDate(3)")->text(), "036/2017");
    struct Caption {
        const char* name;
        const char* text;
    } captions[] = {{"lblDate(0)", " Ziehungs-Datum"},   {"lblDate(2)", " Ziehungs-Zahlen"},
                    {"lblAnzahl(0)", "1. Rang(5+2) Treffer"}, {"lblAnzahl(2)", "3. Rang(5+0) Treffer"},
                    {"lblAnzahl(3)", "4. Rang(4+2) Treffer"}, {"lblAnzahl(12)", "13. Rang(2+0) Treffer"},
                    {"lblQuote(0)", "1. Rang(5+2) Quote"},    {"lblQuote(6)", "7. Rang(4+0) Quote"}};
    for (const auto& c : captions)
        EXPECT_EQ(child<QLabel>(f, c.name)->text().toStdString(), c.text);

    child<QLineEdit>(f, "txtAnzahl(5)")->setText("17");
    child<QLineEdit>(f, "txtQuote(13)")->setText("9,99");
    child<QLineEdit>(f, "txtDate(0)")->setText("01.01.2020");
    child<QPushButton>(f, "cmdButton(1)")->click();   // stores nothing
    EXPECT_EQ(child<QLineEdit>(f, "txtAnzahl(5)")->text(), "17");
    child<QPushButton>(f, "cmdButton(2)")->click();
    for (int i = 0; i <= 13; ++i) {
        EXPECT_EQ(child<QLineEdit>(f, QString("txtAnzahl(%1)").arg(i))->text(), "0");
        EXPECT_EQ(child<QLineEdit>(f, QString("txtQuote(%1)").arg(i))->text(), "0,00");
    }
    EXPECT_EQ(child<QLineEdit>(f, "txtDate(0)")->text(), "01.01.2020") << "the date fields keep their texts";
    EXPECT_TRUE(fs::is_empty(home()));
}

class ConversionWindow : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        fs::create_directories(home() + "/Zips");
        ej_ = home() + "/Zips/ej.TXT";
        WriteFile(ej_, "Kopf\r\nx\t5\t3\t2021\t5\t12\t23\t34\t45\t5\t11\tu\t${Jackpot}\t0\trest\r\n");
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    std::string status(FormCovertZhgFile& f) { return child<ui::StatusBar>(f, "StatusBar1")->Text(2).toStdString(); }
    std::string ej_;
};

TEST_F(ConversionWindow, OpenConvertsAndSaveCopiesButNeverOverTheResultFile)
{
    FormCovertZhgFile f;
    f.EnsureLoaded();
    TestResponder::Push("cancel");
    child<QPushButton>(f, "cmdButton(2)")->click();
    EXPECT_FALSE(fs::exists(modCovertZhgFile::Ausgabedatei())) << "a cancelled first open changes nothing";
    EXPECT_EQ(status(f), "");

    TestResponder::Push("open " + ej_);
    child<QPushButton>(f, "cmdButton(2)")->click();
    EXPECT_EQ(status(f), "Fertig!");
    const std::string line = "94;5.3.2021;05;12;23;34;45;5;11;0;0\r\n";
    EXPECT_EQ(ReadFile(modCovertZhgFile::Ausgabedatei()), line);

    TestResponder::Push("save " + ej_);
    TestResponder::Push("msgbox OK");
    child<QPushButton>(f, "cmdButton(1)")->click();
    EXPECT_NE(ReadFile(ej_), line) << "the opened result file is refused";

    TestResponder::Push("save " + home() + "/Zips/ej_conv.txt");
    child<QPushButton>(f, "cmdButton(1)")->click();
    EXPECT_EQ(ReadFile(home() + "/Zips/ej_conv.txt"), line);

    // a failing conversion says so in panel 2
    WriteFile(home() + "/Zips/kaputt.txt", "Kopf\r\nx\t1\t2\r\n");
    TestResponder::Push("open " + home() + "/Zips/kaputt.txt");
    child<QPushButton>(f, "cmdButton(2)")->click();
    EXPECT_EQ(status(f), "Fehler bei der EuroJackpot-Konvertierung!");
    EXPECT_EQ(ReadFile(modCovertZhgFile::Ausgabedatei()), "");
}

// The main window with its draws view, active as a user's window is.
void zeigeZiehungen(std::unique_ptr<frmMain>& f)
{
    f = std::make_unique<frmMain>("");
    f->resize(1200, 700);
    f->show();
    f->activateWindow();
    f->mnuZiehungen_Click();
}

// The paste box of the draws view refuses a text that does not fit before
// any cell or file changes.
class PasteBox : public testenv::DrawsWindowTest {
protected:
    void SetUp() override
    {
        DrawsWindowTest::SetUp();
        WriteFile(home() + "/QXZQ2.TXT", ReadFile(std::string(TIRVO_FIXTURES_DIR) + "/draws/QXZQ2.TXT"));
    }
};

TEST_F(PasteBox, RefusedTextLeavesGridAndFilesAlone)
{
    zeigeZiehungen(f_);
    const std::string text = ReadFile(home() + "/QXZQ2.TXT");
    const std::string records = ReadFile(gZiehungsDatei);
    const int r = mainwin::ZQGrid(*f_)->Rows();
    const QString before = mainwin::ZQGrid(*f_)->CellText(r, 3);
    struct Case {
        const char* what;
        const char* paste;
        const char* message;
    } cases[] = {
        {"empty box", "  \n ", "Keine Daten zum Einfügen vorhanden!"},
        {"six numbers", "1 2 3 4 5 6\n", "Fehler beim Einfügen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(tmp("modal.log"));
        mainwin::txtPaste(*f_)->show();
        mainwin::txtPaste(*f_)->setPlainText(c.paste);
        TestResponder::Push("msgbox OK");
        mainwin::cmdPaste(*f_)->click();
        EXPECT_NE(ReadFile(tmp("modal.log")).find(c.message), std::string::npos) << ReadFile(tmp("modal.log"));
        EXPECT_EQ(mainwin::ZQGrid(*f_)->CellText(r, 3), before);
        EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), text);
        EXPECT_EQ(ReadFile(gZiehungsDatei), records);
    }
}

// Keys sent as the window system sends them: to the control that has the
// focus, the events of a user's next key handled in between.
QWidget* fokus()
{
    QApplication::processEvents();
    QWidget* w = QApplication::focusWidget();
    EXPECT_NE(w, nullptr);
    return w;
}

void druecke(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    testenv::keyFromKeyboard(fokus(), k, mods, text);
    QApplication::processEvents();
}

// Ctrl held while `k` is pressed (0: Ctrl alone).
void mitStrg(int k)
{
    QKeyEvent an(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(fokus(), &an);
    if (k)
        testenv::keyFromKeyboard(fokus(), k, Qt::ControlModifier, QString(QChar(k - Qt::Key_A + 1)));
    QKeyEvent aus(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(fokus(), &aus);
    QApplication::processEvents();
}

void tippe(const QString& text)
{
    for (QChar c : text)
        druecke(Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
}

// The draws view's keys: two digits move a number cell on, Ctrl with another
// key stays the cell's, Ctrl alone opens the box, and the box keeps its
// editing keys.
TEST_F(PasteBox, KeysDoWhatTheirNamesSay)
{
    zeigeZiehungen(f_);
    ui::Grid& g = *mainwin::ZQGrid(*f_);
    const int rows = g.Rows();
    g.View()->setFocus();
    druecke(Qt::Key_Insert);
    ASSERT_EQ(g.Rows(), rows + 1);
    tippe("01");
    tippe("11");
    EXPECT_EQ(g.CellText(rows + 1, 3), "01");
    EXPECT_EQ(g.CellText(rows + 1, 4), "11");
    ASSERT_TRUE(g.Editing());
    EXPECT_EQ(g.CurrentCol(), 5) << "on to Z3";
    tippe("2");

    struct Case {
        int key;
        const char* what;
    } cases[] = {{Qt::Key_A, "Ctrl+A"}, {Qt::Key_C, "Ctrl+C"}, {Qt::Key_Z, "Ctrl+Z"}, {Qt::Key_V, "Ctrl+V"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mitStrg(c.key);
        EXPECT_FALSE(mainwin::txtPaste(*f_)->isVisible());
        if (c.key == Qt::Key_A) {
            auto* editor = qobject_cast<QLineEdit*>(fokus());
            ASSERT_NE(editor, nullptr) << "the cell is still being typed into";
            EXPECT_EQ(editor->selectedText(), "2");
        }
    }
    mitStrg(0);
    ASSERT_TRUE(mainwin::txtPaste(*f_)->isVisible());
    EXPECT_EQ(fokus(), mainwin::txtPaste(*f_)) << "what is typed next goes into the box";

    QPlainTextEdit* box = mainwin::txtPaste(*f_);
    box->setPlainText("abcdef");
    box->moveCursor(QTextCursor::Start);
    const std::string text = ReadFile(home() + "/QXZQ2.TXT");
    fs::remove(tmp("modal.log"));
    druecke(Qt::Key_Delete);
    EXPECT_EQ(box->toPlainText(), "bcdef");
    druecke(Qt::Key_End);
    EXPECT_EQ(box->textCursor().position(), 5);
    druecke(Qt::Key_Home);
    EXPECT_EQ(box->textCursor().position(), 0);
    druecke(Qt::Key_Insert);
    EXPECT_EQ(g.Rows(), rows + 1) << "Insert adds no draw";
    EXPECT_EQ(ReadFile(tmp("modal.log")), "") << "no question, no message";
    EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), text);
}

// Each page shape of both lotteries through the window as a player pastes
// it: "Ziehung hinzufügen", F8, Ctrl+V of the copied page, "Einfügen". Each
// page is dated on the new row's own date, the next draw day.
TEST_F(PasteBox, EveryPageShapeBecomesTheNewDraw)
{
    using namespace testenv::seiten;
    const std::string emKopf = "Gewinnzahlen: 5 12 23 34 45\nSterne: 3 7\n";
    struct Case {
        const char* what;
        bool euroMillions;
        std::string page;
        const char* datum;   // the page's own, put in place of the new row's; none: a heading is put first
    } cases[] = {
        {"Eurojackpot table", false, ejTableCopy(), "24.06.2022"},
        {"Eurojackpot one cell a line", false, ejCellPerLine(), "24.06.2022"},
        {"Eurojackpot in drawn order", false, ejDrawnOrder(), nullptr},
        {"EuroMillions Swiss table", true, emSwissTable(), "21.06.2022"},
        {"EuroMillions German lines", true, emKopf + emGermanLines(), nullptr},
        {"Eurojackpot, bare counts after \"Klasse 3\"", false, classTable(false, Klassennummer::Wort, OhneEuro::Zahl, false), nullptr},
        {"Eurojackpot, \"5 Richtige\" without class numbers", false,
         classTable(false, Klassennummer::Keine, OhneEuro::Richtige, false), nullptr},
        {"EuroMillions Swiss marks, bare counts", true, classTable(true, Klassennummer::Zahl, OhneEuro::Zahl, true), nullptr},
    };
    for (const bool euroMillions : {false, true}) {
        f_.reset();
        if (euroMillions) {
            gSpielscheinTyp = "Österreich";
            gZiehungsDatei = home() + "/DAT/RZ5_50_2_12.dat";
            WriteFile(home() + "/RZZQ.TXT", ReadFile(std::string(TIRVO_FIXTURES_DIR) + "/draws/RZZQ.TXT"));
        }
        zeigeZiehungen(f_);
        ui::Grid& g = *mainwin::ZQGrid(*f_);
        const std::string datei = home() + (euroMillions ? "/RZZQ.TXT" : "/QXZQ2.TXT");
        for (const auto& c : cases) {
            if (c.euroMillions != euroMillions)
                continue;
            SCOPED_TRACE(c.what);
            const std::string vorher = ReadFile(datei);
            g.View()->setFocus();
            druecke(Qt::Key_Insert);
            const int nr = g.Rows();
            const std::string datum = g.CellText(nr, 2).toStdString();
            const std::string page = c.datum ? vb::Replace(c.page, c.datum, datum) : "Ziehung vom " + datum + "\n" + c.page;
            druecke(Qt::Key_F8);
            ASSERT_EQ(fokus(), mainwin::txtPaste(*f_));
            mainwin::txtPaste(*f_)->clear();
            QApplication::clipboard()->setText(QString::fromStdString(page));
            mitStrg(Qt::Key_V);
            EXPECT_TRUE(mainwin::txtPaste(*f_)->toPlainText().contains("\n1;0;0,00\n")) << "the short lines";
            // every shape gives the same numbers: from the second on they are
            // the draw stored before's, and a Yes stores them again
            const bool wieder = ReadFile(datei).find(";05;12;23;34;45;03;07;") != std::string::npos;
            if (wieder)
                TestResponder::Push("msgbox Yes");
            fs::remove(tmp("modal.log"));
            mainwin::cmdPaste(*f_)->click();
            EXPECT_EQ(ReadFile(tmp("modal.log")).find("sind die der gespeicherten Ziehung " + std::to_string(nr - 1)) !=
                          std::string::npos,
                      wieder)
                << ReadFile(tmp("modal.log"));
            std::string zeile = std::to_string(nr) + ";" + datum + ";05;12;23;34;45;03;07";
            for (int k = 1; k <= (euroMillions ? 13 : 12); ++k)
                zeile += ";" + std::to_string(winnersOf(k)) + ";" + germanQuota(k);
            zeile += euroMillions ? "\r\n" : ";;\r\n";
            EXPECT_EQ(ReadFile(datei), vorher + zeile);
            EXPECT_FALSE(mainwin::txtPaste(*f_)->isVisible());
        }
    }
}

// A page never replaces a stored draw unasked: over a stored draw only
// after a Yes to a question showing both; a page of the next draw day
// becomes the next draw; a page without a date goes nowhere.
class PasteOverDraws : public testenv::DrawsWindowTest {
protected:
    void SetUp() override
    {
        DrawsWindowTest::SetUp();
        ::setenv("TIRVO_TEST_TODAY", "01.07.2022", 1);
        testenv::PrepareRealDrawFiles(home());
        zeigeZiehungen(f_);
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_TODAY");
        DrawsWindowTest::TearDown();
    }
    // The line the page of ResultPages gives draw `nr` on a German desktop.
    static std::string pageLine(int nr, const std::string& datum)
    {
        std::string l = std::to_string(nr) + ";" + datum + ";05;12;23;34;45;03;07";
        for (int k = 1; k <= 12; ++k)
            l += ";" + std::to_string(testenv::seiten::winnersOf(k)) + ";" + testenv::seiten::germanQuota(k);
        return l + ";;\r\n";
    }
    std::string paste(const std::string& page, const std::string& answer)
    {
        fs::remove(tmp("modal.log"));
        mainwin::txtPaste(*f_)->show();
        mainwin::txtPaste(*f_)->setPlainText(QString::fromStdString(page));
        if (!answer.empty())
            TestResponder::Push("msgbox " + answer);
        mainwin::cmdPaste(*f_)->click();
        return ReadFile(tmp("modal.log"));
    }
};

TEST_F(PasteOverDraws, OverAStoredDrawOnlyAfterAYes)
{
    const std::string text = ReadFile(home() + "/QXZQ2.TXT");
    const std::string records = ReadFile(gZiehungsDatei);
    const auto lines = platform::SplitLines(text);
    ASSERT_EQ(lines.size(), 101u);
    const std::string ohneLetzte = text.substr(0, text.size() - lines.back().size() - 2);
    // the log writes a line break as \n
    const std::string frage = "Die Ziehung 101 vom 17.06.2022 ist bereits gespeichert; die eingefügte Seite ist vom selben Tag.\\n";
    struct Case {
        const char* what;
        std::string page, answer;
        const char* worte;   // in the box
        std::string textAfter;
        int rows;
        bool boxStays;
    } cases[] = {
        {"the last draw's own page, No", testenv::seiten::ejTableCopy("17.06.2022"), "No", frage.c_str(), text, 101, true},
        {"a page without a date", testenv::seiten::ejDrawnOrder(), "OK", "Die eingefügte Seite nennt kein Datum", text, 101, true},
        {"a page a week on, No", testenv::seiten::ejTableCopy("Freitag, 24.06.2022"), "No",
         "fehlt die Ziehung vom 21.06.2022", text, 101, true},
        {"the last draw's own page, Yes", testenv::seiten::ejTableCopy("Freitag, 17. Juni 2022"), "Yes", frage.c_str(),
         ohneLetzte + pageLine(101, "17.06.2022"), 101, false},
        // its numbers are now draw 101's: stored as the next draw only after a Yes
        {"the next draw day's page", testenv::seiten::ejTableCopy("Dienstag, 21.06.2022"), "Yes",
         "sind die der gespeicherten Ziehung 101 vom 17.06.2022; die Seite ist vom 21.06.2022.",
         ohneLetzte + pageLine(101, "17.06.2022") + pageLine(102, "21.06.2022"), 102, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string log = paste(c.page, c.answer);
        if (c.worte)
            EXPECT_NE(log.find(c.worte), std::string::npos) << log;
        else
            EXPECT_EQ(log, "");
        EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), c.textAfter);
        EXPECT_EQ(mainwin::ZQGrid(*f_)->Rows(), c.rows);
        EXPECT_EQ(mainwin::txtPaste(*f_)->isVisible(), c.boxStays);
        if (c.answer == "No" || c.answer == "OK") {
            EXPECT_EQ(ReadFile(gZiehungsDatei), records);
        }
    }
    EXPECT_EQ(fs::file_size(gZiehungsDatei), 102u * 181u);
}

// A row added for a page that turns out to be a stored draw's: after the Yes
// the stored draw is replaced and shown, and no box says the empty new row
// is incomplete; the new row waits for its draw.
TEST_F(PasteOverDraws, AStoredDrawReplacedFromTheNewRowBringsNoBox)
{
    const std::string text = ReadFile(home() + "/QXZQ2.TXT");
    const auto lines = platform::SplitLines(text);
    const std::string ohneLetzte = text.substr(0, text.size() - lines.back().size() - 2);
    ui::Grid& g = *mainwin::ZQGrid(*f_);
    mainwin::cmdButton(*f_, 0)->click();
    ASSERT_EQ(g.Rows(), 102);
    ASSERT_EQ(g.CurrentRow(), 102);
    const std::string log = paste(testenv::seiten::ejTableCopy("17.06.2022"), "Yes");
    EXPECT_NE(log.find("Die Ziehung 101 vom 17.06.2022 ist bereits gespeichert"), std::string::npos) << log;
    EXPECT_EQ(log.find("Datenfehler"), std::string::npos) << log;
    EXPECT_EQ(log.find("unvollständig"), std::string::npos) << log;
    EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), ohneLetzte + pageLine(101, "17.06.2022"));
    EXPECT_EQ(g.CurrentRow(), 101) << "the replaced draw is shown";
    EXPECT_TRUE(f_->Ziehungen().History().NeueZeile());
    EXPECT_FALSE(mainwin::txtPaste(*f_)->isVisible());
}

// After the 101 real draws a page's draw is the one its numbers and their
// heading show: a date other words name never makes it a new draw, and the
// numbers of a stored draw are never stored again as the next draw unasked;
// a "Nein" leaves every file as it was.
TEST_F(PasteOverDraws, ThePagesDrawIsTheOneItsNumbersShow)
{
    using testenv::seiten::ejTableCopy;
    const std::string text = ReadFile(home() + "/QXZQ2.TXT");
    const std::string records = ReadFile(gZiehungsDatei);
    const std::string tabelle = ejTableCopy().substr(ejTableCopy().find("Gewinnklasse\t"));
    const std::string zahlen = "05 12 23 34 45\n03 07\n";
    const std::string bar = "Freitag, 17.06.2022\n";
    // draw 101's own numbers under the next draw day's date
    const std::string zahlen101 =
        vb::Replace(vb::Replace(ejTableCopy("Dienstag, 21.06.2022"), "5 aus 50\n5\n12\n23\n34\n45\n", "5 aus 50\n1\n2\n23\n43\n45\n"),
                    "2 aus 12\n3\n7\n", "2 aus 12\n1\n9\n");
    const std::string gespeichert = "Die Ziehung 101 vom 17.06.2022 ist bereits gespeichert";
    struct Case {
        const char* what;
        std::string page;
        const char* worte;
    } cases[] = {
        {"a coming draw above the bare date", "Kommende Ziehung: Dienstag, 21.06.2022\n" + bar + zahlen + tabelle, gespeichert.c_str()},
        {"the following draw", "Folgeziehung: Di., 21.06.2022\n" + bar + zahlen + tabelle, gespeichert.c_str()},
        {"a jackpot box", "Jackpot: ca. 10 Mio. \xE2\x82\xAC\nZiehung am Dienstag, 21.06.2022\n" + bar + zahlen + tabelle,
         gespeichert.c_str()},
        {"a bet invitation", "Jetzt tippen f\xC3\xBCr die Ziehung am Dienstag, 21.06.2022\n" + bar + zahlen + tabelle,
         gespeichert.c_str()},
        {"draw 101's numbers as the next draw's", zahlen101,
         "Die Zahlen der eingef\xC3\xBCgten Seite (01 02 23 43 45 / 01 09) sind die der gespeicherten Ziehung 101 vom "
         "17.06.2022; die Seite ist vom 21.06.2022."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string log = paste(c.page, "No");
        EXPECT_NE(log.find(c.worte), std::string::npos) << log;
        EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), text);
        EXPECT_EQ(ReadFile(gZiehungsDatei), records);
        EXPECT_EQ(mainwin::ZQGrid(*f_)->Rows(), 101);
    }
}

// The pages through the real draws view after the 101 shared draws:
// a sidebar of earlier draws above "Ziehung vom Dienstag, 21.06.2022", a
// time after the label, zero-width blanks inside the numbers; pasted as they
// stand or cleaned by Ctrl+V first, "Nein" to any question. Each becomes
// draw 102 of 21.06.2022, and no stored draw changes.
TEST_F(PasteOverDraws, TheLabelledDateMakesTheNextDrawWhateverDatesStandAround)
{
    using testenv::seiten::ejTableCopy;
    const std::string tabelle = ejTableCopy().substr(ejTableCopy().find("Gewinnklasse\t"));
    const std::string zahlen = "05 12 23 34 45\n03 07\n";
    const std::string zw = "\xE2\x80\x8B";
    struct Case {
        const char* what;
        std::string page;
    } cases[] = {
        {"a sidebar above the label",
         "Weitere Ziehungen\n17.06.2022\n14.06.2022\n10.06.2022\nZiehung vom Dienstag, 21.06.2022\n" + zahlen + tabelle},
        {"the navigation and a list of the last draws",
         "\xC2\xAB Vorherige Ziehung (17.06.2022)\nLetzte Ziehungen: 17.06.2022 | 14.06.2022 | 10.06.2022\n"
         "Ziehung vom Dienstag, 21.06.2022\n" + zahlen + tabelle},
        {"a time after the label", "Ziehung vom 21.06.2022, 21:00 Uhr\n" + zahlen + tabelle},
        {"zero-width blanks inside the numbers",
         "Ziehung vom Dienstag, 21.06.2022\n0" + zw + "5 1" + zw + "2 2" + zw + "3 3" + zw + "4 4" + zw + "5\n0" + zw + "3 0" +
             zw + "7\n" + vb::Replace(tabelle, ".", zw + "." + zw)},
    };
    for (const bool strgV : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (strgV ? ", Ctrl+V first" : ""));
            f_.reset();
            testenv::PrepareRealDrawFiles(home());
            zeigeZiehungen(f_);
            const std::string text = ReadFile(home() + "/QXZQ2.TXT");
            const std::string records = ReadFile(gZiehungsDatei);
            fs::remove(tmp("modal.log"));
            if (strgV) {
                mainwin::ZQGrid(*f_)->View()->setFocus();
                druecke(Qt::Key_F8);
                ASSERT_EQ(fokus(), mainwin::txtPaste(*f_));
                QApplication::clipboard()->setText(QString::fromStdString(c.page));
                mitStrg(Qt::Key_V);
                EXPECT_TRUE(mainwin::txtPaste(*f_)->toPlainText().startsWith("Ziehung vom 21.06.2022\n"))
                    << mainwin::txtPaste(*f_)->toPlainText().toStdString();
            } else {
                mainwin::txtPaste(*f_)->show();
                mainwin::txtPaste(*f_)->setPlainText(QString::fromStdString(c.page));
            }
            TestResponder::Push("msgbox No");
            mainwin::cmdPaste(*f_)->click();
            TestResponder::Clear();
            EXPECT_EQ(ReadFile(tmp("modal.log")), "") << "no question";
            EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), text + pageLine(102, "21.06.2022"));
            EXPECT_EQ(ReadFile(gZiehungsDatei).substr(0, records.size()), records) << "no stored draw changed";
            EXPECT_EQ(fs::file_size(gZiehungsDatei), 102u * 181u);
            EXPECT_EQ(mainwin::ZQGrid(*f_)->Rows(), 102);
            EXPECT_FALSE(mainwin::txtPaste(*f_)->isVisible());
        }
}

// The EuroMillions view likewise: a stored draw's seven numbers under the
// next draw day's date are asked about, and "Nein" stores nothing.
TEST_F(PasteOverDraws, TheEuroMillionsViewNeverStoresADrawsNumbersAgainUnasked)
{
    f_.reset();
    gSpielscheinTyp = "Österreich";
    gZiehungsDatei = home() + "/DAT/RZ5_50_2_12.dat";
    const std::string em = ReadFile(std::string(TIRVO_FIXTURES_DIR) + "/draws/RZZQ.TXT");
    WriteFile(home() + "/RZZQ.TXT", em);
    zeigeZiehungen(f_);
    const int rows = mainwin::ZQGrid(*f_)->Rows();
    const std::string letzte = platform::SplitLines(em).back();
    ASSERT_EQ(letzte.substr(0, 34), std::to_string(rows) + ";14.01.2022;05;10;15;20;25;03;04;");
    const std::string page = vb::Replace(vb::Replace(testenv::seiten::emSwissTable(), "21.06.2022", "18.01.2022"),
                                         "5 - 12 - 23 - 34 - 45\nSterne: 3 - 7", "5 - 10 - 15 - 20 - 25\nSterne: 3 - 4");
    const std::string log = paste(page, "No");
    EXPECT_NE(log.find("(05 10 15 20 25 / 03 04) sind die der gespeicherten Ziehung " + std::to_string(rows) +
                       " vom 14.01.2022; die Seite ist vom 18.01.2022."),
              std::string::npos)
        << log;
    EXPECT_EQ(ReadFile(home() + "/RZZQ.TXT"), em);
    EXPECT_EQ(mainwin::ZQGrid(*f_)->Rows(), rows);
}

} // namespace

} // namespace test_DrawWindows_cases
