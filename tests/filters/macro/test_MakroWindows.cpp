// The macro editor, the macro report window and the filter-flag list driven
// offscreen: frames and their options, the typed lists, saving and loading,
// the default period and its computation, the report and the flag grid.
#include "RealDraws.h"
#include "WindowControls.h"
#include "KeyDrive.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "TipRows.h"
#include "WindowControls.h"

#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/modGetID.h"
#include "filters/Entries.h"
#include "filters/dialogs/frmFilterDialog.h"
#include "filters/frmFilterFlags.h"
#include "filters/frmINFO.h"
#include "filters/frmMakro.h"
#include "filters/modGetFilterFile.h"
#include "platform/Modal.h"
#include "platform/TestLog.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Scriptable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include <cstdio>
#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace testenv;
using platform::modal::TestResponder;

namespace {

// the option boxes of filter frame k (0-based), as the window names them
std::vector<QCheckBox*> chkF(const QObject& f, size_t k)
{
    // k = 0 gives "chkF01" and k = 14 gives "chkF15", so the name is one higher than the index.
    // Six characters and the terminator fit the eight bytes.
    char name[8];
    std::snprintf(name, sizeof name, "chkF%02d", static_cast<int>(k + 1));
    return ctl::All<QCheckBox>(f, name);
}

// sendEvent delivers before it returns, so the events can live on the stack and event filters on w
// see them first. The widget needs no focus for this.
void key(QWidget* w, int k, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// typed as the user would: keys through the filter, then the edit
void type(QLineEdit* w, const QString& text)
{
    for (QChar c : text) {
        // Qt numbers its letter keys by the capital, so 'a' goes out as 0x41, which is Qt::Key_A,
        // while the event text keeps the small letter. '7' becomes Qt::Key_0 + 7.
        const int k = c.isDigit() ? Qt::Key_0 + c.digitValue() : c == ' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// A function static, so the window hooks can be lambdas without captures and still record into it.
// It outlives a single test, which is why SetUp empties it.
std::vector<std::string>& calls()
{
    static std::vector<std::string> c;
    return c;
}

// Gives each test its own program folder, a real draw file and globals that point into it. The two
// filter windows F07 and F01 are replaced by hooks that only note their name in calls(), so
// opening one leaves a trace without showing a dialog. The macro file is named here but not
// written; a test that needs one writes it.
class MakroWindows : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(home() + "/DAT");
        fs::create_directories(home() + "/Makro");
        fs::create_directories(home() + "/INI");
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        gMakroDatei = home() + "/Makro/MAIN.mak";
        gZiehungsDatei = home() + "/DAT/QX5_50_2_12.dat";
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        gZiehungKurzLaenge = 4;
        gTausenderTrenner = ".";
        gToolTipsAnzeigen = -1;
        draws = RealDraws();
        // The windows read their draws from this file, so it has to exist before a form is loaded.
        // Tests that need fewer draws overwrite it.
        WriteFile(gZiehungsDatei, RecordBytes(draws));
        const ZiehungSatz& last = draws.back();
        // The numbers are sorted in a copy, so draws keeps them in the order of the record. IdNr5
        // is handed ascending numbers here and in writeFilterDat, so both arrive at the same ID
        // for the same draw.
        uint8_t z[5];
        std::copy(last.Zahlen, last.Zahlen + 5, z);
        std::sort(z, z + 5);
        latestId = modGetID::IdNr5(z);
        // The text is derived back from the ID, so the last draw's numbers and its ID cannot
        // disagree.
        gLetzteZiehung = modGetID::GetZahlenFromIdNr(5, 50, latestId, true);
        gLetzteEurozahlen = "02 09";
        gLetzteZiehungIdNr = latestId;
        TestResponder::Enable(true);
        // The order matters: TearDown puts index 0 back into F07 and index 1 into F01. The
        // originals must be stored before the hooks overwrite them.
        saved = {filters::entries::F07, filters::entries::F01};
        filters::entries::F07 = [] { calls().push_back("F07"); };
        filters::entries::F01 = [] { calls().push_back("F01"); };
        calls().clear();
    }
    void TearDown() override
    {
        filters::entries::F07 = saved[0];
        filters::entries::F01 = saved[1];
        TestResponder::Clear();
        ProgramFolderTest::TearDown();
    }
    std::string filterDat() const { return home() + "/DAT/FILTER.DAT"; }
    // full length (sparse): F01 = value per drawn combination, the latest
    // draw's F01 = latestF01, F11 = 22 there; mask F01..F15
    void writeFilterDat(uint8_t f01 = 1, uint8_t latestF01 = 2)
    {
        int fd = ::open(filterDat().c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        // Growing the empty file leaves a hole that reads as zeros. A combination that was never
        // drawn therefore has the value 0 in each filter, which the report test relies on.
        ASSERT_EQ(::ftruncate(fd, modGetFilterFile::kDateiLaenge), 0);
        for (size_t i = 0; i < draws.size(); ++i) {
            uint8_t z[5];
            std::copy(draws[i].Zahlen, draws[i].Zahlen + 5, z);
            std::sort(z, z + 5);
            FilterSatz s;
            s.Wert[0] = i + 1 == draws.size() ? latestF01 : f01;
            // Wert[k] holds filter F(k+1), so index 6 is F07, the sum, and index 12 is F13, the
            // span counted inclusively. For 1 3 17 22 38 the sum is 81 and the span 38 - 1 + 1 =
            // 38. Five different numbers up to 50 sum to at most 240, so the byte does not
            // overflow.
            s.Wert[6] = static_cast<uint8_t>(z[0] + z[1] + z[2] + z[3] + z[4]);
            s.Wert[10] = i + 1 == draws.size() ? 22 : 0;
            s.Wert[12] = static_cast<uint8_t>(z[4] - z[0] + 1);
            // IDs start at 1 and a record takes 30 bytes, so ID 12345 lies at 12344 * 30 = 370320.
            ASSERT_EQ(::pwrite(fd, &s, 30, off_t{modGetID::IdNr5(z) - 1} * 30), 30);
        }
        FilterSatz maske;
        std::fill(maske.Wert, maske.Wert + 15, 1);
        // The mask is one more record directly behind the last combination. Setting its first 15
        // values marks F01 to F15 as used, and the flag grid shows them in its footer.
        ASSERT_EQ(::pwrite(fd, &maske, 30, off_t{modGetFilterFile::kKombinationen} * 30), 30);
        ::close(fd);
    }
    // Looks at the option boxes alone. Ticked frame headers and filled number lists do not count,
    // so it can be false while a frame's value is 1.
    static bool anyTicked(const frmMakro& f)
    {
        for (size_t k = 0; k < 15; ++k)
            for (QCheckBox* c : chkF(f, k))
                if (c->isChecked())
                    return true;
        return false;
    }

    std::vector<ZiehungSatz> draws;
    // The 1-based ID of the newest draw, which is also its row in the flag grid.
    int32_t latestId = 0;
    std::array<filters::entries::Window, 2> saved{};
};

// A missing current macro: every frame and option unticked, options
// disabled, panel 1 names the file; the period covers the last eight draws.
TEST_F(MakroWindows, EditorOpensWithItsFramesAndTheLastEightDraws)
{
    frmMakro f;
    f.EnsureLoaded();
    EXPECT_EQ(f.windowTitle(), "Filter-Makro-Editor");
    ASSERT_EQ(ctl::All<ui::Frame>(f, "FrameOptionen").size(), 15u);
    EXPECT_EQ(ctl::At<ui::Frame>(f, "FrameOptionen", 7)->Caption(), "F08 - IdentifikationsNr. (IdNr.)");
    EXPECT_EQ(ctl::At<ui::Frame>(f, "FrameOptionen", 0)->objectName(), "FrameOptionen(0)");
    // Option boxes per frame. The two zeros are F07 and F13, which take a typed list of numbers
    // instead of ticks.
    const size_t counts[15] = {6, 6, 6, 6, 6, 6, 0, 4, 6, 10, 7, 7, 0, 6, 10};
    for (size_t k = 0; k < 15; ++k) {
        EXPECT_EQ(chkF(f, k).size(), counts[k]) << k;
        EXPECT_EQ(ctl::At<ui::Frame>(f, "FrameOptionen", k)->Value(), 0) << k;
        for (QCheckBox* c : chkF(f, k))
            EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    }
    // The index in the object name counts from 0, as the vector does, so chkF10(4) is the fifth
    // box.
    EXPECT_EQ(chkF(f, 9)[4]->objectName(), "chkF10(4)");
    EXPECT_EQ(chkF(f, 9)[4]->text(), "10");
    EXPECT_FALSE(anyTicked(f));
    EXPECT_FALSE(ctl::Named<QLineEdit>(f, "txtF07")->isEnabled());
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1), "MAIN.mak");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->ToolTip(1), "Makroname");
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbVON")->count(), 101);
    // With 101 draws in the list the last has index 100, and the last eight start at 101 - 8 = 93.
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbVON")->currentIndex(), 93);
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbBIS")->currentIndex(), 100);
    // The trailing blank is part of the entry's text and has to be kept in comparisons.
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbBIS")->currentText(), "F.24/2022 ");
    EXPECT_FALSE(ctl::Named<QProgressBar>(f, "sevProgressBar1")->isVisible());

    // a frame's tick enables its options, by click or by loading
    ctl::At<ui::Frame>(f, "FrameOptionen", 0)->HeaderCheck()->click();
    EXPECT_TRUE(chkF(f, 0)[3]->isEnabled());
    ctl::At<ui::Frame>(f, "FrameOptionen", 7)->HeaderCheck()->click();
    EXPECT_FALSE(chkF(f, 7)[0]->isEnabled()) << "F08's first option is never chosen";
    EXPECT_TRUE(chkF(f, 7)[1]->isEnabled());
    // One digit per filter from the left: the ones stand at places 3, 7 and 13, so F03, F07 and
    // F13 are in use and F01, ticked by hand above, is switched off again. The empty name in the
    // load call below stands for the current macro.
    WriteFile(gMakroDatei, "[FLAG]\r\nUSEFILTER=001000100000100\r\n");
    f.LoadMakro("");
    EXPECT_FALSE(chkF(f, 0)[3]->isEnabled());
    EXPECT_TRUE(chkF(f, 2)[3]->isEnabled());
    EXPECT_TRUE(ctl::Named<QLineEdit>(f, "txtF07")->isEnabled());
    EXPECT_TRUE(ctl::Named<QLineEdit>(f, "txtF13")->isEnabled());

    // fewer than eight draws: the period starts at the first
    WriteFile(gZiehungsDatei, RecordBytes({draws[0], draws[1], draws[2]}));
    frmMakro kurz;
    kurz.EnsureLoaded();
    // Three draws are too few to go back eight, so the start stays at index 0 instead of becoming
    // negative.
    EXPECT_EQ(ctl::Named<QComboBox>(kurz, "cmbVON")->currentIndex(), 0);
    EXPECT_EQ(ctl::Named<QComboBox>(kurz, "cmbBIS")->currentIndex(), 2);
}

// The typed lists keep numbers in their range; letters beep and are dropped;
// leaving drops the trailing blank; each box shows its hint while focused.
TEST_F(MakroWindows, TypedListsAndTheirHints)
{
    frmMakro f;
    f.show();
    f.EnsureLoaded();
    // shown is the text right after typing, left the text once the focus has gone. In "1x5 241 16
    // " the x is dropped, so 1 and 5 join to 15; 241 is above 240 and vanishes at its blank; 16
    // stays. The limits are the smallest and largest sum of five numbers, 1+2+3+4+5 = 15 and
    // 46+47+48+49+50 = 240, and for F13 the spans 5 to 50.
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* shown;
        const char* left;
        const char* hint;
    } cases[] = {
        {ctl::Named<QLineEdit>(f, "txtF07"), "123 9 ", "123 ", "123",
         "Wichtig: Bitte nur Zahlen zwischen 15 und 240 durch Leerzeichen getrennt eingeben."},
        {ctl::Named<QLineEdit>(f, "txtF07"), "1x5 241 16 ", "15 16 ", "15 16",
         "Wichtig: Bitte nur Zahlen zwischen 15 und 240 durch Leerzeichen getrennt eingeben."},
        {ctl::Named<QLineEdit>(f, "txtF13"), "4 5 51 50 ", "5 50 ", "5 50",
         "Wichtig: Bitte nur Zahlen zwischen 5 und 50 durch Leerzeichen getrennt eingeben."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A disabled edit takes neither focus nor keys, so the frames of both lists are ticked and
        // their options brought in line before the box is used.
        ctl::At<ui::Frame>(f, "FrameOptionen", 6)->SetValue(1);
        ctl::At<ui::Frame>(f, "FrameOptionen", 12)->SetValue(1);
        f.SyncFrameOptionen();
        // The first two cases share one box, so the result of the first must not run into the
        // second.
        c.box->clear();
        c.box->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(2).toStdString(), c.hint);
        type(c.box, c.typed);
        EXPECT_EQ(c.box->text().toStdString(), c.shown);
        EXPECT_EQ(c.box->cursorPosition(), c.box->text().size());
        // Moving the focus to a button makes the edit lose it, which is what trims the blank and
        // empties the hint panel. The button is not pressed.
        ctl::At<QPushButton>(f, "cmdButton", 2)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(c.box->text().toStdString(), c.left);
        EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(2), "");
    }
}

// Save writes the controls into the chosen file and makes it current; a
// cancelled load reads the current macro again; a refused save says so.
TEST_F(MakroWindows, SaveLoadAndARefusedWrite)
{
    frmMakro f;
    f.EnsureLoaded();
    // The frame comes first, because click() on a disabled check box does nothing.
    ctl::At<ui::Frame>(f, "FrameOptionen", 1)->HeaderCheck()->click();
    chkF(f, 1)[2]->click();
    // F07's frame stays unticked. Its numbers are saved all the same, while USEFILTER below has a
    // one for F02 alone.
    ctl::Named<QLineEdit>(f, "txtF07")->setText("100 110");
    const std::string neu = home() + "/Makro/Neu";
    // Answers are queued before the click, since the dialog asks for them while click() is still
    // running. The path has no extension, and the editor adds ".mak" before it makes the file
    // current.
    TestResponder::Push("save " + neu);
    ctl::At<QPushButton>(f, "cmdButton", 1)->click();
    EXPECT_EQ(gMakroDatei, neu + ".mak");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1), "Neu.mak");
    const std::string mak = ReadFile(neu + ".mak");
    EXPECT_NE(mak.find("GeradeUngerade=0,0,1,0,0,0\r\n"), std::string::npos) << mak;
    EXPECT_NE(mak.find("F007=100,110\r\n"), std::string::npos);
    EXPECT_NE(mak.find("USEFILTER=010000000000000\r\n"), std::string::npos);

    // These changes are not saved. The cancelled load must discard them and bring back what
    // Neu.mak holds, as the save above made it the current macro.
    chkF(f, 1)[3]->click();
    ctl::Named<QLineEdit>(f, "txtF07")->setText("");
    TestResponder::Push("cancel");
    ctl::At<QPushButton>(f, "cmdButton", 2)->click();
    EXPECT_FALSE(chkF(f, 1)[3]->isChecked()) << "the current macro is read again";
    EXPECT_EQ(ctl::Named<QLineEdit>(f, "txtF07")->text(), "100 110");

    // The folder "fehlt" does not exist, so the write fails and the second answer closes the error
    // box. Pending() being 0 proves that the box did appear.
    TestResponder::Push("save " + home() + "/fehlt/X.mak");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(f, "cmdButton", 1)->click();
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_EQ(gMakroDatei, neu + ".mak");
}

// A macro that cannot be written: one box naming the file and the reason,
// the earlier macro as it was and still the current one.
TEST_F(MakroWindows, ASaveThatCannotBeWrittenNamesFileAndReasonOnce)
{
    // The small file system takes the place of the macro folder, so it can be filled or made
    // read-only without touching the rest of the test folder. Where it cannot be mounted the test
    // is skipped.
    SmallDisk disk(home() + "/Makro", 64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    const std::string log = tmp("modal.log");
    ::setenv("TIRVO_TEST_LOG", log.c_str(), 1);
    const std::string mak = home() + "/Makro/Alt.mak";
    frmMakro f;
    f.EnsureLoaded();
    chkF(f, 1)[2]->click();
    // a full disk fails the write the user agreed to; a read-only disk or an
    // immutable file is refused before the question
    const std::map<std::string, std::string> refused = {
        {"a read-only disk", "Die Datei ist auf einem schreibgeschützten Datenträger und wird nicht ersetzt."},
        {"an immutable file", "Die Datei ist unveränderlich und wird nicht ersetzt."},
    };
    for (const WriteBlock& c : WriteBlocks(disk, mak)) {
        const auto door = refused.find(c.what);
        // A block not found in the map lets the editor ask first and fail afterwards, which makes
        // two boxes. One found there is refused at once, with one box and its own text.
        const bool asked = door == refused.end();
        // The old macro is written anew before each block is set, so a round does not depend on
        // what the previous one left. Removing the log likewise keeps the box count to this round.
        WriteFile(mak, "[FLAG]\r\nUSEFILTER=111111111111111\r\n");
        gMakroDatei = mak;
        fs::remove(log);
        auto sperre = c.block();
        if (sperre && !sperre->Set()) {
            ADD_FAILURE() << c.what << ": the file system keeps no immutable flag";
            continue;
        }
        // The answers must match the boxes in number and order: the file name, "Yes" only where
        // the editor asks, then "OK" for the failure.
        TestResponder::Push("save " + mak);
        if (asked)
            TestResponder::Push("msgbox Yes");
        TestResponder::Push("msgbox OK");
        ctl::At<QPushButton>(f, "cmdButton", 1)->click();
        // The block is lifted before the checks, so that the next round can write the file again.
        sperre.reset();
        disk.Unblock();
        EXPECT_EQ(TestResponder::Pending(), 0u) << c.what;
        const std::string text = ReadFile(log);
        EXPECT_EQ(Occurrences(text, "msgbox\t"), asked ? 2u : 1u) << c.what << "\n" << text;
        // A log line has its fields parted by tabs, and a line break inside the text is logged as
        // a backslash and an n, hence the doubled backslash.
        EXPECT_NE(text.find("msgbox\tMakro speichern\t" + mak + "\\n" + (asked ? c.reason : door->second)),
                  std::string::npos)
            << c.what << "\n" << text;
        EXPECT_EQ(ReadFile(mak), "[FLAG]\r\nUSEFILTER=111111111111111\r\n") << c.what;
        // The working file beside the macro must be gone after a failure too.
        EXPECT_FALSE(fs::exists(mak + ".~wrk")) << c.what;
    }
    ::unsetenv("TIRVO_TEST_LOG");
}

// Each frame offers what its filter's dialog offers: the same options
// shown, in the same order, and an option the dialog hides (a value no draw
// can have) neither shown nor enabled in the frame.
TEST_F(MakroWindows, EveryFrameOffersWhatItsDialogOffers)
{
    frmMakro f;
    f.EnsureLoaded();
    // isHidden() is asked instead of isVisible(), because a child of a window that is not on
    // screen is never visible, whether or not it was hidden itself.
    auto shown = [](const std::vector<QCheckBox*>& boxes) {
        QStringList s;
        for (QCheckBox* c : boxes)
            if (!c->isHidden())
                s << c->text();
        return s;
    };
    for (int n : filterdialogs::DialogFilter()) {
        SCOPED_TRACE(n);
        filterdialogs::frmFilterDialog d(n);
        // Filters are numbered from 1 and frames from 0, so filter 8 belongs to frame 7.
        const auto& frame = chkF(f, static_cast<size_t>(n - 1));
        const auto ticks = ctl::All<QCheckBox>(d, d.Def().chkName);
        ASSERT_EQ(frame.size(), ticks.size()) << "one tick per value of the macro";
        EXPECT_EQ(shown(frame), shown(ticks));
        ctl::At<ui::Frame>(f, "FrameOptionen", static_cast<size_t>(n - 1))->SetValue(1);
        f.SyncFrameOptionen();
        for (size_t o = 0; o < frame.size(); ++o)
            EXPECT_EQ(frame[o]->isEnabled(), !frame[o]->isHidden()) << o;
    }
    // The loop above would also pass if frame and dialog hid the same wrong option, so three
    // filters are compared with fixed lists.
    struct Case {
        int filter;
        QStringList shown;
    } cases[] = {
        {6, {"0", "2", "3", "4"}},
        {8, {"ungerade Id", "gerade Id", "Primzahl Id"}},
        {9, {"1", "2", "3", "4", "5"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(chkF(f, static_cast<size_t>(c.filter - 1))), c.shown) << c.filter;
}

// Saving is asked as saving a macro and proposes the macro being edited.
TEST_F(MakroWindows, TheSaveDialogProposesTheMacro)
{
    const std::string log = tmp("modal.log");
    ::setenv("TIRVO_TEST_LOG", log.c_str(), 1);
    frmMakro f;
    f.EnsureLoaded();
    TestResponder::Push("cancel");
    ctl::At<QPushButton>(f, "cmdButton", 1)->click();
    ::unsetenv("TIRVO_TEST_LOG");
    // Comparing the whole log shows that a single dialog came up, with its title and the proposed
    // path, and that cancelling raised no further box.
    EXPECT_EQ(LogLines(log), std::vector<std::string>{"save\tFilter-Makro speichern\t" + gMakroDatei});
    EXPECT_FALSE(fs::exists(gMakroDatei));
}

// A right click on frame k opens dialog Fk; coming back reads the macro.
TEST_F(MakroWindows, RightClickOpensTheFilterDialog)
{
    frmMakro f;
    f.EnsureLoaded();
    // This hook acts like a dialog that changes the macro before it closes. The editor shows the
    // new sums only once Form_Activate has read the file again.
    filters::entries::F07 = [] {
        calls().push_back("F07");
        WriteFile(gMakroDatei, "[Einstellungen]\r\nZahlensummen=99,100\r\n");
    };
    // Frame 6 comes before frame 0 so that the recorded order, F07 then F01, tells the two apart.
    // The left click afterwards must add nothing.
    for (size_t k : {6u, 0u}) {
        QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(ctl::At<ui::Frame>(f, "FrameOptionen", k), &right);
    }
    QMouseEvent left(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(ctl::At<ui::Frame>(f, "FrameOptionen", 6), &left);
    EXPECT_EQ(calls(), (std::vector<std::string>{"F07", "F01"}));
    f.Form_Activate();
    EXPECT_EQ(ctl::Named<QLineEdit>(f, "txtF07")->text(), "99 100");
}

// Runs the computation four times on one form: without the filter file, over the default eight
// draws, with the start behind the end, and over a single draw typed as a week code. Each run
// starts from what the previous one left, so the order of the steps matters.
TEST_F(MakroWindows, ComputationFromThePeriod)
{
    frmMakro f;
    f.EnsureLoaded();
    // Values set beforehand show whether the computation clears the form: they must survive the
    // run without a file and be gone after the one with it.
    chkF(f, 3)[2]->setChecked(true);
    ctl::Named<QLineEdit>(f, "txtF13")->setText("17");
    // without FILTER.DAT: a box naming it, nothing cleared
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(f, "cmdButton", 3)->click();
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_TRUE(chkF(f, 3)[2]->isChecked());
    EXPECT_EQ(ctl::Named<QLineEdit>(f, "txtF13")->text(), "17");

    writeFilterDat(1, 2);
    ctl::At<QPushButton>(f, "cmdButton", 3)->click();
    // Draws are counted from 1 here, so the list indexes 93 and 100 become 94 and 101.
    EXPECT_EQ(f.ZiehungVon(), 94);
    EXPECT_EQ(f.ZiehungBis(), 101);
    // An option's index is the filter value it stands for. The period holds earlier draws with F01
    // = 1 and the latest with F01 = 2, so the boxes 1 and 2 are ticked.
    EXPECT_TRUE(chkF(f, 0)[1]->isChecked());
    EXPECT_TRUE(chkF(f, 0)[2]->isChecked());
    EXPECT_EQ(ctl::At<ui::Frame>(f, "FrameOptionen", 0)->Value(), 1);
    EXPECT_TRUE(chkF(f, 0)[1]->isEnabled());
    EXPECT_FALSE(chkF(f, 3)[2]->isChecked());
    EXPECT_FALSE(ctl::Named<QLineEdit>(f, "txtF07")->text().isEmpty());

    // one week code: VON its first draw, BIS its last (two draws a week)
    ctl::Named<QComboBox>(f, "cmbVON")->setEditText("F.24/2022 ");
    ctl::Named<QComboBox>(f, "cmbBIS")->setEditText("D.24/2022 ");
    ctl::At<QPushButton>(f, "cmdButton", 3)->click();
    // The start, 101, lies behind the end, 100, so no draw falls into the period. The ticks of the
    // last run are cleared, yet the frames F07 and F13 stay ticked with an empty list.
    EXPECT_EQ(f.ZiehungVon(), 101);
    EXPECT_EQ(f.ZiehungBis(), 100);
    EXPECT_FALSE(anyTicked(f));
    EXPECT_EQ(ctl::At<ui::Frame>(f, "FrameOptionen", 6)->Value(), 1);
    EXPECT_EQ(ctl::At<ui::Frame>(f, "FrameOptionen", 12)->Value(), 1);
    EXPECT_EQ(ctl::At<ui::Frame>(f, "FrameOptionen", 0)->Value(), 0);
    EXPECT_FALSE(chkF(f, 0)[1]->isEnabled()) << "an unticked frame's options follow it";
    EXPECT_EQ(ctl::Named<QLineEdit>(f, "txtF07")->text(), "");

    // a typed week code without a weekday letter: its Friday draw
    f.show();
    for (QComboBox* c : {ctl::Named<QComboBox>(f, "cmbVON"), ctl::Named<QComboBox>(f, "cmbBIS")}) {
        // "2422" is read as week 24 of 2022 and completed to the full entry. With the same code in
        // both boxes the period is the single draw 101.
        testenv::typeInto(c, "2422", true);
    }
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbVON")->currentText(), "F.24/2022 ");
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbBIS")->currentText(), "F.24/2022 ");
    ctl::At<QPushButton>(f, "cmdButton", 3)->click();
    EXPECT_EQ(f.ZiehungVon(), 101);
    EXPECT_EQ(f.ZiehungBis(), 101);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1), "MAIN.mak");
}

// The macro allows one value each for F01 and F11. F01 allows the second option, value 1, but the
// latest draw has 2, so its line carries the error mark and shows 2:3. F11 is 22 in that draw and
// passes with an equals sign.
TEST_F(MakroWindows, ReportWindowShowsTestsAndGuardsTheTestButton)
{
    writeFilterDat(1, 2);
    WriteFile(gMakroDatei, "[Einstellungen]\r\nGroßKlein=0,1,0,0,0,0\r\nMehrlingeHorizontal=0,0,1,0,0,0,0\r\n"
                           "[FLAG]\r\nUSEFILTER=100000000010000\r\n");
    frmINFO f;
    f.EnsureLoaded();
    EXPECT_EQ(f.windowTitle(), "MAKRO vs. FILTER F01-F15");
    const QStringList shown = ctl::Named<QPlainTextEdit>(f, "sevText1")->toPlainText().split('\n');
    ASSERT_GE(shown.size(), 12);
    EXPECT_EQ(shown[0], "");
    EXPECT_EQ(shown[1], "    Makro-Filterprüfung");
    EXPECT_EQ(shown[4], "    Ziehung: 24/2022 vom 17.06.2022");
    // The padding fills each filter name to 35 characters, 25 + 10 here and 26 + 9 in the next
    // line, so the results stand in one column.
    EXPECT_EQ(shown[8], "    F01 - große/kleine Zahlen" + QString(10, ' ') + " ± 2:3");
    EXPECT_EQ(shown[9], "    F11 - Mehrlinge horizontal" + QString(9, ' ') + " = 22");
    EXPECT_EQ(shown.last(), "    ± Fehler, der Wert ist im Makro nicht gewählt.");
    EXPECT_EQ(f.Report().rfind("Makro-Filterprüfung\r\n", 0), 0u) << "the kept report has no indent";

    QPushButton* test = ctl::At<QPushButton>(f, "cmdButton", 2);
    EXPECT_FALSE(test->isEnabled());
    // The fifth number repeats the first, which keeps the test button disabled although each
    // number is in range. Changing it to 51 breaks the upper limit of 50, and 1 satisfies both
    // rules.
    const char* zahlen[5] = {"3", "17", "22", "38", "3"};
    for (int i = 0; i < 5; ++i)
        ctl::At<QLineEdit>(f, "txtZahlen", i)->setText(zahlen[i]);
    EXPECT_FALSE(test->isEnabled()) << "a repeated number";
    ctl::At<QLineEdit>(f, "txtZahlen", 4)->setText("51");
    EXPECT_FALSE(test->isEnabled());
    ctl::At<QLineEdit>(f, "txtZahlen", 4)->setText("1");
    ASSERT_TRUE(test->isEnabled());
    key(ctl::At<QLineEdit>(f, "txtZahlen", 4), Qt::Key_A, "a");
    EXPECT_EQ(ctl::At<QLineEdit>(f, "txtZahlen", 4)->text(), "1") << "a letter is refused";
    test->click();
    // The report lists the typed numbers ascending and with two digits, whatever order they were
    // entered in.
    EXPECT_NE(f.Report().find("Ziehung:TEST\r\nZahlen: 01 03 17 22 38 - IdNr.: "), std::string::npos) << f.Report();
    EXPECT_EQ(f.Report().find("± 2:3"), std::string::npos) << "an unused draw's F01 is 0";
}

// Checks the grid against the file that writeFilterDat lays out: row r is the combination with ID
// r, and column c from 2 on shows Wert[c - 2]. So column 12 holds F11, and column 16 is the last
// one the mask marks as used.
TEST_F(MakroWindows, FilterFlagsListEveryCombinationFromTheMapping)
{
    // without FILTER.DAT the window does not open
    TestResponder::Push("msgbox OK");
    filters::ShowFilterFlags();
    EXPECT_EQ(TestResponder::Pending(), 0u);

    writeFilterDat(4, 5);
    frmFilterFlags f;
    f.show();
    f.EnsureLoaded();
    // The grid needs a real size and a finished layout, otherwise the later question for its top
    // row has no meaning.
    f.resize(1200, 700);
    QApplication::processEvents();
    ui::Grid* g = ctl::Named<ui::Grid>(f, "sevGrid1");
    QLineEdit* index = ctl::Named<QLineEdit>(f, "sevText1");
    // The number of ways to choose 5 out of 50: 50 * 49 * 48 * 47 * 46 / 120 = 2118760.
    ASSERT_EQ(g->Rows(), 2118760);
    ASSERT_EQ(g->Cols(), 31);
    EXPECT_EQ(g->Column(1).caption, "Tipp-ID");
    EXPECT_EQ(g->FooterText(1), "verwendet");
    for (int c = 2; c <= 31; ++c) {
        EXPECT_EQ(g->FooterText(c), c <= 16 ? "1" : "0") << c;
        EXPECT_EQ(g->Column(c).headerBack, c <= 16 ? QColor(255, 255, 0) : QColor()) << c;
        EXPECT_EQ(g->HeaderChecked(c), c <= 16) << c;
    }
    EXPECT_EQ(g->CellText(2118760, 1), "2118760");
    EXPECT_EQ(g->CellText(latestId, 2), "5");
    EXPECT_EQ(g->CellText(latestId, 12), "22");
    EXPECT_EQ(g->CellText(latestId, 20), "0");

    // An index outside 1 to 2118760 is moved to the nearer end. The last case leaves 12345 in the
    // box, and the button click below searches for that row.
    struct Case {
        const char* typed;
        const char* after;
    } cases[] = {{"0", "1"}, {"9999999", "2118760"}, {"12345", "12345"}};
    for (const auto& c : cases) {
        index->setText(c.typed);
        f.IndexPruefen();
        EXPECT_EQ(index->text().toStdString(), c.after);
    }
    ctl::At<QPushButton>(f, "cmdButton", 1)->click();
    EXPECT_EQ(g->CurrentRow(), 12345);
    // The view counts its rows from 0 and the grid from 1, so row 12345 is 12344 here.
    EXPECT_EQ(g->View()->rowAt(0), 12344) << "the row found is the top row";

    dynamic_cast<ui::Scriptable*>(index)->ScriptClick({});
    EXPECT_EQ(index->text().toInt(), latestId);

    // Of these three cells only column 2, F01, opens a filter window. Column 1 is the ID and
    // column 17 lies just past F15, so neither may add a call.
    g->ClickCell(3, 2);
    g->ClickCell(3, 1);
    g->ClickCell(3, 17);
    EXPECT_EQ(calls(), std::vector<std::string>{"F01"});
}

} // namespace
