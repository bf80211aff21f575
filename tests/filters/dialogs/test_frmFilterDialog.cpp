// The filter dialogs' frame driven offscreen: opening each of the thirteen
// dialogs, ticking and saving, the closing question, the period fields, the
// FILTER.DAT passes with their caches and the busy guard.
#include "KeyDrive.h"
#include "WindowControls.h"
#include "MadeUpDraws.h"
#include "RealDraws.h"
#include "TestEnv.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/modGetID.h"
#include "draws/ZiehungsZeitraum.h"
#include "filters/dialogs/frmFilterDialog.h"
#include "filters/dialogs/modFilterAnalyse.h"
#include "filters/modGetFilterFile.h"
#include "platform/Modal.h"
#include "platform/TestLog.h"
#include "platform/TextFile.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/Graph.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/clsToolTipDeluxe.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <array>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <numeric>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace testenv;
using filterdialogs::frmFilterDialog;
using platform::modal::TestResponder;

namespace {

// Shared fixture: it points the program's globals at files under home() and loads the real draw
// history. The globals outlive a single test, so SetUp assigns them anew, and a test that changes
// the lottery or a path relies on the next SetUp to undo it.
class FilterDialogWindow : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the lines below build their paths from
        // home().
        ProgramFolderTest::SetUp();
        fs::create_directories(home() + "/DAT");
        fs::create_directories(home() + "/Makro");
        // Only the path is set here; no macro file exists until a test writes one or a dialog
        // saves. EveryDialogOpensWithItsRow relies on that when it checks that opening dialogs
        // leaves no macro behind.
        gMakroDatei = home() + "/Makro/MAIN.mak";
        gZiehungsDatei = home() + "/DAT/EuroJackpot.dat";
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        gZiehungKurzLaenge = 4;
        gTausenderTrenner = ".";
        // The history holds 101 draws, from F.41/2020 to F.24/2022, and the counts expected in
        // these tests follow from it. The copy in memory stays unchanged, so a test can edit the
        // record file and still restore it from here.
        draws = RealDraws();
        WriteFile(gZiehungsDatei, RecordBytes(draws));
        // With the responder on, message boxes take their answers from a queue. An answer must be
        // pushed before the action that opens the box, since the box is answered inside that call;
        // Pending() then tells whether it was used up.
        TestResponder::Enable(true);
    }
    void TearDown() override
    {
        // Puts back a plain event-processing hook and empties the answer queue, so that neither a
        // hook nor a leftover answer reaches the next test.
        SetDoEventsHook([] { QCoreApplication::processEvents(); });
        TestResponder::Clear();
        ProgramFolderTest::TearDown();
    }

    std::string filterDat() const { return home() + "/DAT/FILTER.DAT"; }
    // A FILTER.DAT of full length (sparse); byte n of every drawn
    // combination holds `wert`, every other byte 0.
    void writeFilterDat(int n, uint8_t wert, uint8_t latest)
    {
        // Truncating on opening drops what an earlier call wrote. Extending the empty file to
        // 2118761 records of 30 bytes fills it with zeros without writing them, so only the drawn
        // combinations need a write of their own.
        int fd = ::open(filterDat().c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{2118761} * 30), 0);
        for (size_t i = 0; i < draws.size(); ++i) {
            // The sorting works on a copy, so the stored draws keep their order. The record number
            // counts from 1 and so does n: for n = 10, combination 1 has its byte at offset 9 and
            // combination 3 at 2 * 30 + 9 = 69.
            uint8_t z[5];
            std::copy(draws[i].Zahlen, draws[i].Zahlen + 5, z);
            std::sort(z, z + 5);
            // The last draw gets a value of its own, so a test can tell the slot of the latest
            // draw, which the graph marks, from the slot holding the other 100.
            const uint8_t v = i + 1 == draws.size() ? latest : wert;
            ASSERT_EQ(::pwrite(fd, &v, 1, off_t{modGetID::IdNr5(z) - 1} * 30 + n - 1), 1);
        }
        ::close(fd);
    }
    // the option boxes, named after the dialog's box array
    static QCheckBox* tick(const frmFilterDialog& f, int i) { return ctl::At<QCheckBox>(f, f.Def().chkName, i); }
    static std::vector<QCheckBox*> ticks(const frmFilterDialog& f) { return ctl::All<QCheckBox>(f, f.Def().chkName); }
    static QStringList dump(frmFilterDialog& f) { return ctl::Named<ui::Graph>(f, "Graph1")->Dump(); }
    // the IST counts shown, summed (value texts without grouping or "*")
    static int istSum(frmFilterDialog& f)
    {
        // Points count from 1, and series 2 is IST while series 1 is SOLL. The texts are stripped
        // before the conversion, because toInt() gives 0 for a text such as "1*" and the latest
        // draw would then be missing from the sum.
        int sum = 0;
        for (int p = 1; p <= ctl::Named<ui::Graph>(f, "Graph1")->PointCount(); ++p)
            sum += ctl::Named<ui::Graph>(f, "Graph1")->ValueText(2, p).remove('.').remove('*').toInt();
        return sum;
    }

    std::vector<ZiehungSatz> draws;
};

// Each of the thirteen dialogs opens with its texts, boxes and first picture.
TEST_F(FilterDialogWindow, EveryDialogOpensWithItsRow)
{
    // A row gives what a dialog shows right after loading. F06, F10 and F12 start with 0 points,
    // since they count through FILTER.DAT and neither that file nor a cache exists here. Filters 7
    // and 13 have no row; their configurations belong to modBereichsDialog.
    struct Case {
        int filter;
        const char* caption;
        const char* frame;
        const char* box0;   // objectName and caption of box 0
        int boxes, points;
        bool drawnAtOnce;   // analysed (or its start picture) at opening
        const char* panel1;
    } cases[] = {
        {1, "Filter F01 - große/kleine Zahlen", "F01 - große/kleine Zahlen", "chkOption(0)=0:5", 6, 6, true, "101 Zhg."},
        {2, "Filter F02 - gerade/ungerade Zahlen", "F02 - gerade/ungerade Zahlen", "chkOption(0)=0:5", 6, 6, true,
         "101 Zhg."},
        {3, "Filter F03 - hoch/tief Endziffern", "F03 - hoch/tief Endziffern", "chkOption(0)=0:5", 6, 6, true,
         "101 Zhg."},
        {4, "Filter F04 - gerade/ungerade Endziffern", "F04 - gerade/ungerade Endziffern", "chkOption(0)=0:5", 6, 6,
         true, "101 Zhg."},
        {5, "Filter F05 - Anzahl Dekaden", "F05 - Anzahl Dekaden", "chkAnzahlDekaden(0)=0", 6, 5, true, "101 Zhg."},
        {6, "Filter F06 - Identische Abstände", "F06 - identische Abstände", "chkOption(0)=0", 6, 0, false,
         "MAIN.mak"},
        {8, "Filter F08 - IdentifikationsNr. (IdNr.)", "F08 - Filterauswahl der Identifikations-Nr",
         "chkOption(0)=null", 4, 3, true, "101 Zhg."},
        {9, "Filter F09 - Endziffernpaare", "F09 - Endziffernhäufung", "chkOption(0)=0", 6, 5, true, "MAIN.mak"},
        {10, "Filter F10 - Zahlengitter", "F10 - Zahlengitter", "chkOption(0)=5", 10, 0, false, "101 Zhg."},
        {11, "Filter F11 - Mehrlinge horizontal", "F11 - Mehrlinge horizontal", "chkMehrlingeHorizontal(0)=0", 7, 7,
         true, "101 Zhg."},
        {12, "Filter F12 - Mehrlinge vertikal", "F12 - Mehrlinge vertikal", "chkOption(0)=1", 7, 0, false,
         "101 Zhg."},
        {14, "Filter F14 - Primzahlen", "F14 - Primzahlen", "chkAnzahlPrimzahlen(0)=0", 6, 6, true, "101 Zhg."},
        {15, "Filter F15 - ID-Endziffer", "F15 - Filterauswahl der ID-Endziffer", "chkOption(0)=0", 10, 10, true,
         "101 Zhg."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        frmFilterDialog f(c.filter);
        // Loads the dialog without showing it, which is enough to fill the controls read below.
        f.EnsureLoaded();
        EXPECT_EQ(f.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(ctl::Named<QGroupBox>(f, "frameOptions")->title().toStdString(), c.frame);
        ASSERT_EQ(static_cast<int>(ticks(f).size()), c.boxes);
        EXPECT_EQ((tick(f, 0)->objectName() + "=" + tick(f, 0)->text()).toStdString(), c.box0);
        EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1).toStdString(), c.panel1);
        EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->PointCount(), c.points);
        EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->Title().toStdString(), "Ziehungsverhältnis  - " + f.Def().graphTitel);
        // F09 is left out because it opens with a five-point start picture although there is no
        // FILTER.DAT, so its bars are no count of the 101 draws.
        if (c.drawnAtOnce && c.filter != 9) {
            // the whole history: the IST counts add up to the draws
            EXPECT_EQ(istSum(f), 101);
            EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->Footer(), "Ziehungswochen: F.41/2020  - F.24/2022 ");
        }
        // Filling the boxes from the macro while loading must not count as a change by the user,
        // otherwise closing an untouched dialog would ask about saving.
        EXPECT_FALSE(f.OptionenUngespeichert());
        EXPECT_TRUE(ctl::At<QPushButton>(f, "cmdButton", 2)->isEnabled());
        EXPECT_EQ(TestResponder::Pending(), 0u);
        // the buttons' tips are balloons, each with its title first
        ASSERT_TRUE(f.Tips());
        EXPECT_EQ(f.Tips()->TipText(ctl::At<QPushButton>(f, "cmdButton", 0)), "Schließen\nRückkehr zum Programm-Hauptfenster");
        EXPECT_EQ(f.Tips()->TipText(ctl::At<QPushButton>(f, "cmdButton", 1)),
                  "Speichern\ndie gewählten Optionen werden im aktuell geladenen Makro gespeichert");
        EXPECT_EQ(f.Tips()->TipText(ctl::At<QPushButton>(f, "cmdButton", 2)), "Analyse\ndes gewählten Zeitraumes");
        EXPECT_TRUE(ctl::At<QPushButton>(f, "cmdButton", 1)->toolTip().isEmpty()) << "no plain tip beside the balloon";
    }
    EXPECT_FALSE(fs::exists(gMakroDatei));

    // tips switched off: no balloons
    gToolTipsAnzeigen = 0;
    // The switch is set before the dialog is built and loaded, as the balloons are made on the
    // way. 0 means off and -1 on; the global is set back afterwards, since SetUp does not touch
    // it.
    frmFilterDialog off(1);
    off.EnsureLoaded();
    EXPECT_FALSE(off.Tips());
    gToolTipsAnzeigen = -1;
}

TEST_F(FilterDialogWindow, TickingAsksOnClosingAndYesSaves)
{
    // The stored list is shorter than the dialog's six boxes: the two entries tick boxes 0 and 1,
    // and the boxes without an entry stay unticked.
    WriteFile(gMakroDatei, "[Einstellungen]\r\nGroßKleinEZ=1,1\r\n");
    {
        // Each dialog lives in its own block, so it is gone before the next one opens, and the
        // next one reads its boxes from the macro file again.
        frmFilterDialog f(3);
        f.EnsureLoaded();
        EXPECT_TRUE(tick(f, 0)->isChecked());
        EXPECT_TRUE(tick(f, 1)->isChecked());
        // analysing and closing asks nothing
        ctl::At<QPushButton>(f, "cmdButton", 2)->click();
        f.close();
    }
    std::string log;
    {
        frmFilterDialog f(3);
        // This dialog is shown, unlike the first one, because the keyboard focus set below needs a
        // visible window.
        f.show();
        f.EnsureLoaded();
        tick(f, 0)->setFocus();
        key(tick(f, 0), Qt::Key_Space, " ");   // unticks by keyboard
        EXPECT_TRUE(f.OptionenUngespeichert());
        // Box 0 was just unticked and box 1 is still ticked from the file. With 2, 3 and 4 added
        // and 5 left alone, the state to be saved is 0,1,1,1,1,0.
        for (int i : {2, 3, 4})
            tick(f, i)->click();
        TestResponder::Push("msgbox Yes");
        f.close();
        EXPECT_EQ(TestResponder::Pending(), 0u);
    }
    // A save writes the choice twice. The existing key is replaced in its place by one 0 or 1 per
    // box, and a [FLAG] entry is added in which an unticked box is -1 and a ticked one holds its
    // value, here the same as its index.
    EXPECT_EQ(ReadFile(gMakroDatei), "[Einstellungen]\r\nGroßKleinEZ=0,1,1,1,1,0\r\n[FLAG]\r\nF003=-1,1,2,3,4,-1\r\n");
    {
        frmFilterDialog f(3);
        f.EnsureLoaded();
        tick(f, 5)->click();
        // Answering No still closes the dialog but drops the tick on box 5, so the macro must stay
        // identical byte for byte.
        TestResponder::Push("msgbox No");
        f.close();
    }
    EXPECT_EQ(ReadFile(gMakroDatei), "[Einstellungen]\r\nGroßKleinEZ=0,1,1,1,1,0\r\n[FLAG]\r\nF003=-1,1,2,3,4,-1\r\n");
}

TEST_F(FilterDialogWindow, SavingTellsWhatHappened)
{
    frmFilterDialog f(10);
    f.EnsureLoaded();
    tick(f, 2)->click();
    tick(f, 9)->click();
    // The status text lists the values the boxes stand for, not their indexes: box 2 is grid value
    // 8 and box 9 is 25. The F010 entry checked below holds the same values at the boxes'
    // positions, with -1 in between.
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(4), "gewählte Gitterform(en): 8; 25");
    ctl::At<QPushButton>(f, "cmdButton", 1)->click();
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(4), "Die gewählten Einstellungen wurden im aktuell geladenen Makro gespeichert.");
    EXPECT_FALSE(f.OptionenUngespeichert());
    // The macro file did not exist before this save, so saving also has to create it.
    EXPECT_NE(ReadFile(gMakroDatei).find("F010=-1,-1,8,-1,-1,-1,-1,-1,-1,25\r\n"), std::string::npos);
    // a macro that cannot be written: an error message, the flag stays
    gMakroDatei = home() + "/Makro";
    // The macro path now names the folder itself, which cannot be opened as a file for writing.
    // The click takes the tick off box 2 again, leaving 25 alone; the next one on box 9 leaves
    // nothing chosen and brings up the warning.
    tick(f, 2)->click();
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(4), "gewählte Gitterform(en): 25");
    tick(f, 9)->click();
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(4), "Achtung, keine Gitterform gewählt!");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(f, "cmdButton", 1)->click();
    EXPECT_EQ(TestResponder::Pending(), 0u);
    // The choice counts as unsaved after the failed write, which is why closing asks once more and
    // needs the No pushed below.
    EXPECT_TRUE(f.OptionenUngespeichert());
    TestResponder::Push("msgbox No");
    f.close();
}

TEST_F(FilterDialogWindow, PeriodFieldsCompleteRefuseAndColour)
{
    frmFilterDialog f(1);
    f.show();
    f.EnsureLoaded();
    // typed into the focused combo box, where the keyboard sends the keys
    typeInto(ctl::Named<QComboBox>(f, "cmbVON"), "422", true);
    // The last argument true made the keys replace the old text. Three digits are not a whole week
    // code yet, so the field keeps them as typed.
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbVON")->currentText(), "422");
    typeInto(ctl::Named<QComboBox>(f, "cmbVON"), "0");   // the fourth key completes
    // Four digits are read as week and year: 4220 becomes week 42 of 2020. The completed text ends
    // in a blank, as the list entries do, so comparisons must include it.
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbVON")->currentText(), "F.42/2020 ");
    // F.42/2020 is the second of the 101 draws, so the period up to the latest one holds 100.
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1), "100 Zhg.");
    // a letter and Enter are refused with the input message, one each
    TestResponder::Push("msgbox OK");
    typeInto(ctl::Named<QComboBox>(f, "cmbVON"), "X");
    EXPECT_EQ(TestResponder::Pending(), 0u);
    TestResponder::Push("msgbox OK");
    keyOn(ctl::Named<QComboBox>(f, "cmbVON"), Qt::Key_Return, {}, "\r");
    EXPECT_EQ(TestResponder::Pending(), 0u);
    // Neither refused key may alter the field: the X is not inserted and Enter leaves the
    // completed week standing.
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbVON")->currentText(), "F.42/2020 ");
    // start after end: red fields, no analysis, a negative count
    ctl::Named<QComboBox>(f, "cmbBIS")->setCurrentIndex(0);
    EXPECT_FALSE(ctl::At<QPushButton>(f, "cmdButton", 2)->isEnabled());
    // The end is now draw 1 while the start is still draw 2, which makes 1 - 2 + 1 = 0 draws. The
    // panel shows that 0, and the Analyse button stays disabled until the order is right again.
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1), "0 Zhg.");
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbVON")->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbBIS")->toolTip(), "Das BIS-Datum darf nicht älter als das VON-Datum sein");
    ctl::Named<QComboBox>(f, "cmbBIS")->setCurrentIndex(ctl::Named<QComboBox>(f, "cmbBIS")->count() - 1);
    EXPECT_TRUE(ctl::At<QPushButton>(f, "cmdButton", 2)->isEnabled());
    // Moving the end back to the latest draw must also undo the colouring, not just enable the
    // button.
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbVON")->palette().color(QPalette::Base), QColor(255, 255, 255));
    ctl::At<QPushButton>(f, "cmdButton", 2)->click();
    EXPECT_EQ(istSum(f), 100);
    EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->Footer(), "Ziehungswochen: F.42/2020  - F.24/2022 ");

    // EuroMillions: the weekday letters pass
    lotterie::Waehle(lotterie::Lotterie::EuroMillions);
    // The lottery was switched while the dialog stayed open, so the key check has to look at the
    // current lottery at each key. Under Eurojackpot a letter in this field brought up the input
    // message; here D and f go in, and two characters are too few to complete.
    typeInto(ctl::Named<QComboBox>(f, "cmbVON"), "Df", true);
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbVON")->currentText(), "Df");
    EXPECT_EQ(TestResponder::Pending(), 0u);
    f.close();
}

// Editing keys pass; a paste is held to the keys the field takes.
TEST_F(FilterDialogWindow, PeriodFieldsEditAndPasteAsTyped)
{
    frmFilterDialog f(1);
    f.show();
    f.EnsureLoaded();
    // Three digits, one short of completing, leave a text that can be edited. Backspace turns 301
    // into 30, then Home and Delete take the 3 away.
    typeInto(ctl::Named<QComboBox>(f, "cmbBIS"), "301", true);
    keyOn(ctl::Named<QComboBox>(f, "cmbBIS"), Qt::Key_Backspace, {}, "\b");
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbBIS")->currentText(), "30");
    keyOn(ctl::Named<QComboBox>(f, "cmbBIS"), Qt::Key_Home);
    // Delete arrives with character 127 as its text and Backspace with "\b". Both must be treated
    // as editing keys and not be refused like a letter.
    keyOn(ctl::Named<QComboBox>(f, "cmbBIS"), Qt::Key_Delete, {}, QString(QChar(127)));
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbBIS")->currentText(), "0");

    struct Case {
        const char* clip;
        bool refused;
        const char* after;   // the field's text after Ctrl+V
    } cases[] = {
        {"3x21", true, "0"},   // one character the field refuses drops the whole paste
        {"F.30/2021", true, "0"},
        {" \n", false, "0"},   // nothing but blanks pastes nothing
        {" 3021\n", false, "F.30/2021 "},   // a copied line: its week completes as typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        // The field starts out holding 0, so an unchanged 0 after the paste shows that nothing was
        // inserted. The second call types nothing and only selects the text.
        typeInto(ctl::Named<QComboBox>(f, "cmbBIS"), "0", true);
        typeInto(ctl::Named<QComboBox>(f, "cmbBIS"), "", true);   // the paste replaces the selected text
        QApplication::clipboard()->setText(QString::fromUtf8(c.clip));
        // An answer is queued only where a message is expected. If the message fails to come, the
        // answer stays behind and the Pending() check notices.
        if (c.refused)
            TestResponder::Push("msgbox OK");
        // Ctrl+V carries the control character 22 as its text, so the paste has to be recognised
        // by key and modifier before any check of typed characters.
        keyOn(ctl::Named<QComboBox>(f, "cmbBIS"), Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
        EXPECT_EQ(TestResponder::Pending(), 0u);
        EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbBIS")->currentText(), c.after);
    }
    // the end field takes a week's last draw: week 13/2022 has two
    QApplication::clipboard()->setText("1322");
    typeInto(ctl::Named<QComboBox>(f, "cmbBIS"), "", true);
    keyOn(ctl::Named<QComboBox>(f, "cmbBIS"), Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbBIS")->currentText(), "F.13/2022 ");
    f.close();
}

TEST_F(FilterDialogWindow, TwoDrawsInOneWeekStayApart)
{
    frmFilterDialog f(8);
    f.EnsureLoaded();
    // 29.03.2022 (Tuesday) and 01.04.2022 (Friday) share week 13
    const int tue = ctl::Named<QComboBox>(f, "cmbVON")->findText("D.13/2022 ");
    const int fri = ctl::Named<QComboBox>(f, "cmbVON")->findText("F.13/2022 ");
    ASSERT_GE(tue, 0);
    // The two draws of the week are neighbours in the list. Their texts differ only in the weekday
    // letter, so the period must be taken from the position in the list and not from the week
    // code.
    ASSERT_EQ(fri, tue + 1);
    ctl::Named<QComboBox>(f, "cmbVON")->setCurrentIndex(fri);
    ctl::Named<QComboBox>(f, "cmbBIS")->setCurrentIndex(fri);
    ctl::At<QPushButton>(f, "cmdButton", 2)->click();
    // Draw numbers count from 1 and list indexes from 0, hence fri + 1.
    EXPECT_EQ(draws::ZiehungsZeitraum::Lies(ctl::Named<QComboBox>(f, "cmbVON"), ctl::Named<QComboBox>(f, "cmbBIS")).von, fri + 1);
    EXPECT_EQ(istSum(f), 1);
    ctl::Named<QComboBox>(f, "cmbVON")->setCurrentIndex(tue);
    ctl::At<QPushButton>(f, "cmdButton", 2)->click();
    // Start on Tuesday and end on Friday gives both draws of week 13; with both fields on Friday
    // it was one.
    EXPECT_EQ(istSum(f), 2);

    // a typed week code without a weekday letter: its Friday draw
    for (QComboBox* c : {ctl::Named<QComboBox>(f, "cmbVON"), ctl::Named<QComboBox>(f, "cmbBIS")}) {
        // In the start field, too, the bare code gives Friday and not the week's first draw. Both
        // ends then name the same draw, so the period checked below holds exactly one.
        testenv::typeInto(c, "1322", true);
    }
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbVON")->currentText(), "F.13/2022 ");
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbBIS")->currentText(), "F.13/2022 ");
    const auto bereich = draws::ZiehungsZeitraum::Lies(ctl::Named<QComboBox>(f, "cmbVON"), ctl::Named<QComboBox>(f, "cmbBIS"));
    EXPECT_EQ(bereich.von, fri + 1);
    EXPECT_EQ(bereich.anzahl, 1);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1), "1 Zhg.");
    f.close();
}

// F06, F10, F12: SOLL over FILTER.DAT, IST through it, and the caches.
TEST_F(FilterDialogWindow, FilterDatDialogsCountAndCache)
{
    // For F10 the value 12 belongs to slot 5 and 25 to slot 9, so the two kinds of draw end up in
    // separate bars.
    writeFilterDat(10, 12, 25);
    const auto& d10 = *filterdialogs::Dialog(10);
    {
        // open without cache and close: no cache appears
        frmFilterDialog f(10);
        f.EnsureLoaded();
        EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->PointCount(), 0);
        EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->Footer(), "Ziehungswochen:  - ");
        f.close();
        // The flag picks one of two cache files: true is the one for SOLL, false the one for IST.
        EXPECT_FALSE(fs::exists(modFilterAnalyse::CachePfad(d10, true)));
    }
    QStringList analysed;
    {
        frmFilterDialog f(10);
        f.EnsureLoaded();
        ctl::At<QPushButton>(f, "cmdButton", 2)->click();
        analysed = dump(f);
        // all but the drawn combinations hold 0, which has no slot
        EXPECT_EQ(f.Kombi(), (modFilterAnalyse::Werte{0, 0, 0, 0, 0, 100, 0, 0, 0, 1}));
        EXPECT_EQ(f.Ist(), (modFilterAnalyse::Werte{0, 0, 0, 0, 0, 100, 0, 0, 0, 1}));
        // The option index counts from 0 and the graph's points from 1, so option 9 is point 10,
        // the one marked with the star.
        EXPECT_EQ(f.LetzteZiehungsOption(), 9);
        EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->ValueText(2, 10), "1*");
        EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->Hint(2, 10), "Zhg. F.24/2022  = 25");
        EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->ValueText(2, 6), "100");
        EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->Value(1, 1), 1);   // SOLL 0 shows a bar of 1
        f.close();
    }
    {
        // the same bars again at once, without the marker
        frmFilterDialog f(10);
        f.EnsureLoaded();
        // No button was clicked: the ten bars come from the caches the previous dialog left.
        ASSERT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->PointCount(), 10);
        EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->ValueText(2, 10), "1");
        EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->ValueText(2, 6), "100");
        QStringList now = dump(f);
        // The first line of the dump is left out of the comparison. The replacements turn the
        // marked bar of the analysed graph into a plain one, as a graph drawn from the cache
        // carries neither the star nor the hint for the latest draw.
        EXPECT_EQ(now.mid(1), analysed.mid(1).replaceInStrings("1*", "1").replaceInStrings("Zhg. F.24/2022  = 25", "IST: 1"));
        f.close();
    }
    // F12 counts byte 0 with the pattern 1
    writeFilterDat(12, 0, 22);
    // With 0 written for the drawn combinations as well, the latest one with its 22 is the sole
    // record that differs from the rest of the file.
    frmFilterDialog f(12);
    f.EnsureLoaded();
    ctl::At<QPushButton>(f, "cmdButton", 2)->click();
    EXPECT_EQ(f.Ist(), (modFilterAnalyse::Werte{100, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    // Nearly all combinations fall into slot 0, so the expectation for 101 draws lands there as a
    // whole.
    EXPECT_EQ(f.Soll()[0], 101);
    f.close();
    EXPECT_EQ(ReadFile(modFilterAnalyse::CachePfad(*filterdialogs::Dialog(12), false)).size(), 16u + 4 * 10)
        << "ten counts after the array header";
}

// A cache counted from other draws is counted anew at opening: one old
// draw edited (the record file keeps its length), or the history of the
// other lottery. Graph and cache then equal a count from scratch.
TEST_F(FilterDialogWindow, CacheOfOtherDrawsIsCountedAnew)
{
    // drawOneEdited tells whether the IST counts must differ after the change; a case without it
    // can only compare the recount with a count from scratch.
    struct Case {
        const char* what;
        int filter;
        std::function<void()> change;
        bool drawOneEdited;
    };
    // The path is read when the function is called, not when it is built. A case that moves
    // gZiehungsDatei first therefore writes to the new file.
    auto editDrawOne = [&] {
        auto edited = draws;
        const uint8_t z[5] = {5, 10, 15, 20, 25};   // every distance the same
        std::copy(z, z + 5, edited[0].Zahlen);
        WriteFile(gZiehungsDatei, RecordBytes(edited));
    };
    // Turning the order round changes which draw is the latest but keeps the same combinations, so
    // the IST counts may come out equal to those before.
    auto otherHistory = [&] {
        auto other = draws;
        std::reverse(other.begin(), other.end());
        WriteFile(gZiehungsDatei, RecordBytes(other));
    };
    const std::vector<Case> cases = {
        {"F06, draw 1 edited", 6, editDrawOne, true},
        {"F10, draw 1 edited", 10, editDrawOne, true},
        {"F06, record file of another lottery", 6, [&] {
             gZiehungsDatei = home() + "/DAT/RZ5_50_2_12.dat";
             otherHistory();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // the drawn combinations land in a slot, the edited draw's in 0
        if (c.filter == 6)
            writeFilterDat(6, 2, 3);
        else
            writeFilterDat(10, 12, 25);
        // An earlier case may have left edited records or another path behind. Path, records and
        // both caches are therefore put back before the first analysis, so that it cannot start
        // from an older count.
        gZiehungsDatei = home() + "/DAT/EuroJackpot.dat";
        WriteFile(gZiehungsDatei, RecordBytes(draws));
        const auto& d = *filterdialogs::Dialog(c.filter);
        fs::remove(modFilterAnalyse::CachePfad(d, true));
        fs::remove(modFilterAnalyse::CachePfad(d, false));
        modFilterAnalyse::Werte before;
        {
            frmFilterDialog f(c.filter);
            f.EnsureLoaded();
            ctl::At<QPushButton>(f, "cmdButton", 2)->click();
            before = f.Ist();
            f.close();
        }
        // Checked before the change as well: without a cache that fits at this point, the mismatch
        // after it would prove nothing.
        ASSERT_TRUE(modFilterAnalyse::CachePasst(d, gZiehungsDatei));
        c.change();
        EXPECT_FALSE(modFilterAnalyse::CachePasst(d, gZiehungsDatei));
        QStringList reopened;
        modFilterAnalyse::Werte ist;
        {
            // Opening alone has to recount here, as no button is clicked. The graph, the counts
            // and then both cache files are kept for the comparison below.
            frmFilterDialog f(c.filter);
            f.EnsureLoaded();
            reopened = dump(f);
            ist = f.Ist();
            f.close();
        }
        const std::string soll = ReadFile(modFilterAnalyse::CachePfad(d, true));
        const std::string istBytes = ReadFile(modFilterAnalyse::CachePfad(d, false));
        EXPECT_TRUE(modFilterAnalyse::CachePasst(d, gZiehungsDatei));

        // from scratch: no cache, the analysis clicked
        fs::remove(modFilterAnalyse::CachePfad(d, true));
        fs::remove(modFilterAnalyse::CachePfad(d, false));
        {
            frmFilterDialog f(c.filter);
            f.EnsureLoaded();
            ctl::At<QPushButton>(f, "cmdButton", 2)->click();
            EXPECT_EQ(dump(f), reopened);
            EXPECT_EQ(f.Ist(), ist);
            f.close();
        }
        // For F10, slot 5 falls from 100 to 99, because the edited draw's byte is 0, for which F10
        // has no slot.
        if (c.drawOneEdited) {
            EXPECT_NE(ist, before) << "draw 1 lands in another slot";
        }
        // The cache files are binary, so they are compared inside EXPECT_TRUE, which does not
        // print their bytes when they differ.
        EXPECT_TRUE(ReadFile(modFilterAnalyse::CachePfad(d, true)) == soll);
        EXPECT_TRUE(ReadFile(modFilterAnalyse::CachePfad(d, false)) == istBytes);
    }
}

// F10 over FILTER.DAT as the program builds it: on a field of five numbers
// a row (layout type 3) each draw's grid value is known by hand; on a
// layout without a grid every value is 0, which no box stands for.
TEST_F(FilterDialogWindow, NumberGridCountsTheDrawsOfABuiltFile)
{
    // The grid value is occupied rows times occupied columns. For 1, 2, 6, 7, 11 with five numbers
    // a row, the rows are 1 to 3 and the columns 1 and 2, giving 3 * 2 = 6, which is slot 1.
    struct Draw {
        std::array<int, 5> zahlen;
        int slot;   // on layout type 3
    };
    const Draw drawn[] = {
        {{1, 2, 3, 4, 5}, 0},        // one row, five columns: 5
        {{21, 16, 11, 6, 1}, 0},     // one column, five rows: 5
        {{1, 2, 6, 7, 11}, 1},       // three rows, two columns: 6
        {{1, 2, 3, 8, 14}, 5},       // three rows, four columns: 12
        {{1, 7, 13, 19, 25}, 9},     // the diagonal: 25
        {{36, 37, 38, 43, 49}, 5},   // the latest: 12
    };
    std::vector<ZiehungSatz> records;
    for (size_t i = 0; i < std::size(drawn); ++i) {
        const auto& z = drawn[i].zahlen;
        records.push_back(DrawOf({z[0], z[1], z[2], z[3], z[4]}, "0" + std::to_string(i + 1) + ".04.2022",
                                 "1" + std::to_string(i + 1) + "/2022 "));
    }
    WriteFile(gZiehungsDatei, RecordBytes(records));

    // Adding up the slots by hand gives 2, 1, 0, 0, 0, 2, 0, 0, 0, 1, the IST counts expected on
    // layout 3.
    modFilterAnalyse::Werte gitterIst(10, 0);
    for (const auto& d : drawn)
        ++gitterIst[static_cast<size_t>(d.slot)];
    struct Case {
        int16_t layout;
        modFilterAnalyse::Werte ist;
        int letzte;
        int64_t kombinationen;   // SOLL counts summed over the ten boxes
    } cases[] = {
        {3, gitterIst, drawn[std::size(drawn) - 1].slot, modGetFilterFile::kKombinationen},
        {0, modFilterAnalyse::Werte(10, 0), -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        // The layout must be set before the build, because the grid values are worked out for it
        // and stored in the file. The second round also finds the caches of the first, so its
        // zeros show that the click counted from the new file.
        gTippfeldLayout = c.layout;
        std::string fehler;
        ASSERT_TRUE(modGetFilterFile::BuildFilterFile(modGetFilterFile::kStandardMaske, &fehler)) << fehler;
        frmFilterDialog f(10);
        f.EnsureLoaded();
        ctl::At<QPushButton>(f, "cmdButton", filterdialogs::FilterDialogButton::Analyse)->click();
        EXPECT_EQ(f.Ist(), c.ist);
        EXPECT_EQ(f.LetzteZiehungsOption(), c.letzte);
        EXPECT_EQ(std::accumulate(f.Kombi().begin(), f.Kombi().end(), int64_t{0}), c.kombinationen);
        // The latest draw shares slot 5 with the fourth one, so its bar reads 2 with the star.
        // With -1 there is no marked option and no point to look at.
        if (c.letzte >= 0) {
            EXPECT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->ValueText(2, c.letzte + 1), "2*");
        }
        f.close();
    }
}

TEST_F(FilterDialogWindow, MissingOrShortFilterDatKeepsTheGraph)
{
    frmFilterDialog f(9);
    f.EnsureLoaded();
    // The start picture is kept to show that a failed analysis neither clears nor redraws the
    // graph.
    const QStringList start = dump(f);
    ASSERT_EQ(ctl::Named<ui::Graph>(f, "Graph1")->PointCount(), 5);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(4), "BEMERKUNG: 1 EZ bedeutet alle Endziffern sind unterschiedlich");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(f, "cmdButton", 2)->click();
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_EQ(dump(f), start);
    EXPECT_FALSE(fs::exists(filterDat()));
    writeFilterDat(9, 2, 5);
    // The cut leaves 1000 whole records of 30 bytes. Whole records are not enough: the file must
    // be refused for its length, and the analysis must not extend or rebuild it.
    fs::resize_file(filterDat(), 30 * 1000);
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(f, "cmdButton", 2)->click();
    EXPECT_EQ(dump(f), start);
    EXPECT_EQ(fs::file_size(filterDat()), 30000u);
    f.close();
}

TEST_F(FilterDialogWindow, SollPassHoldsTheBusyGuard)
{
    writeFilterDat(6, 2, 3);
    frmFilterDialog f(6);
    f.show();
    f.EnsureLoaded();
    int turns = 0;
    // The two flags gather differently. closedInside turns true if any step sees the window gone,
    // while analyseEnabled turns false as soon as one step finds the button disabled.
    bool closedInside = false, analyseEnabled = true;
    ui::RunScope::SetStepWatcher([&](QWidget*, int64_t, int64_t) {
        ++turns;
        // Closing is tried in the middle of the run, at each step, and the guard has to turn it
        // down while the counting still uses the dialog.
        f.close();
        closedInside = closedInside || !f.isVisible();
        analyseEnabled = analyseEnabled && ctl::At<QPushButton>(f, "cmdButton", 2)->isEnabled();
    });
    ctl::At<QPushButton>(f, "cmdButton", 2)->click();
    // The watcher refers to local variables of this test, so it has to be taken out before they go
    // out of scope.
    ui::RunScope::SetStepWatcher({});
    // the SOLL pass and the count over the chosen draws both step in the run
    EXPECT_EQ(turns, 29);
    EXPECT_FALSE(closedInside);
    EXPECT_FALSE(analyseEnabled);
    EXPECT_TRUE(ctl::At<QPushButton>(f, "cmdButton", 2)->isEnabled());
    EXPECT_EQ(f.Ist(), (modFilterAnalyse::Werte{0, 0, 100, 1, 0}));
    // Once the run is over the same call goes through, so the refusal lasted only as long as the
    // counting.
    f.close();
    EXPECT_FALSE(f.isVisible());
}

} // namespace
