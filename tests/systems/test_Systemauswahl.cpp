/*
 * Drives the window for choosing numbers through its own controls and compares the fields, the
 * grid of systems, the status bar and the files behind them. The set-up names an open list and its
 * companion, the ini file that stores the choice; a window made by open() loads the choice found
 * there. Clicks build system numbers in the order of picking, right presses build bank numbers,
 * and the buttons turn the choice into rows. Answers for boxes and dialogs are queued before the
 * step that shows them, since such a box opens inside the call.
 */
#include "SmallDisk.h"
#include "WindowControls.h"
#include "OpenList.h"
#include "SystemsFixture.h"

#include "core/DoEvents.h"
#include "core/Zahlenwahl.h"
#include "core/TipListStream.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToggleButton.h"
#include "systems/Entries.h"
#include "systems/Systemauswahl.h"
#include "systems/Zahlenauswahl.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <memory>
#include <QStyle>

#include <optional>

namespace test_Systemauswahl_cases {
namespace {

using testenv::ReadRows;
using testenv::Row;
using testenv::WriteRows;
namespace fs = std::filesystem;

class SystemauswahlTest : public testenv::SystemsTest {
protected:
    void SetUp() override
    {
        testenv::SystemsTest::SetUp();
        fs::create_directories(gTipplistenOrdner);
        testenv::NameOpenList(gTipplistenOrdner + "L.qxt", gTipplistenOrdner + "L.ini");
        gHauptIni = tmp("main.ini");
    }
    void TearDown() override
    {
        // The window goes first, while the test environment still stands. Left to the fixture's
        // destructor it would be destroyed only after the base class has torn that down.
        form.reset();
        SetDoEventsHook([] { QCoreApplication::processEvents(); });
        testenv::SystemsTest::TearDown();
    }
    Systemauswahl& open()
    {
        // The new window is built before the old one is destroyed, and pointers to controls of the
        // old one are invalid afterwards. Loops over cases therefore reset the form themselves.
        form = std::make_unique<Systemauswahl>();
        form->EnsureLoaded();
        return *form;
    }
    void click(std::initializer_list<int> numbers)
    {
        // The index of a number button is the number itself. The clicks are made one by one, since
        // the system numbers keep the order of picking.
        for (int n : numbers)
            ctl::At<ui::ToggleButton>(*form, "btnZahl", static_cast<size_t>(n))->click();
    }
    // Calls the button's handler for the right press directly; no mouse event is sent.
    void right(int n) { ctl::At<ui::ToggleButton>(*form, "btnZahl", static_cast<size_t>(n))->onRightPress(); }
    std::string sys() const { return ctl::At<QLineEdit>(*form, "txtAuswahl", 0)->text().toStdString(); }
    std::string bank() const { return ctl::At<QLineEdit>(*form, "txtAuswahl", 1)->text().toStdString(); }
    std::string ini(const std::string& section, const std::string& key)
    {
        // The default "?" tells a missing key from one that is stored empty.
        return platform::profile::GetString(section, key, "?", testenv::OpenCompanion());
    }
    std::string status(int panel) { return ctl::Named<ui::StatusBar>(*form, "StatusBar1")->Text(panel).toStdString(); }
    bool selected(int n) const { return ctl::At<ui::ToggleButton>(*form, "btnZahl", static_cast<size_t>(n))->Selected(); }
    // A bank number is recognised by its button's colour, pure green; a chosen system number is
    // selected without it.
    bool isBank(int n) const { return ctl::At<ui::ToggleButton>(*form, "btnZahl", static_cast<size_t>(n))->StrongColor() == QColor(0, 255, 0); }
    std::unique_ptr<Systemauswahl> form;
};

// The system-number field shows every chosen number from the first on, at
// the window's sizes on a large and a small screen.
TEST_F(SystemauswahlTest, TheSystemNumberFieldShowsTheChoiceFromItsFirstNumber)
{
    const struct {
        int width, height, numbers;
    } cases[] = {{1366, 768, 20}, {1024, 600, 20}, {1920, 1080, 20}, {1366, 768, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", " + std::to_string(c.numbers));
        open();
        form->resize(c.width, c.height);
        form->show();
        QApplication::processEvents();
        // Picked singly, so the field is refitted after each number, as for a user. Twenty numbers
        // make a text of 59 characters.
        for (int n = 1; n <= c.numbers; ++n)
            click({n});
        QApplication::processEvents();
        auto* field = ctl::At<QLineEdit>(*form, "txtAuswahl", 0);
        ASSERT_EQ(form->Caption(0), QString(" SZ(%1)").arg(c.numbers));
        // The space for text is the contents width less, on both sides, the frame width and two
        // more pixels.
        const int room = field->contentsRect().width() -
                         2 * (field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field) + 2);
        EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), room) << field->text().toStdString();
        EXPECT_EQ(field->cursorPosition(), 0) << "the text shows from its start";
        // A long choice may shrink the font to make the text fit, but not below 60 percent of the
        // application's size, so that it stays readable.
        EXPECT_GE(field->font().pointSizeF(), 0.6 * QApplication::font().pointSizeF());
        if (c.numbers < 10) {
            EXPECT_EQ(field->font().pointSizeF(), QApplication::font().pointSizeF()) << "a short choice keeps the font";
        }
        form.reset();
    }
}

TEST_F(SystemauswahlTest, ClicksAndRightPressesMakeSystemAndBankNumbers)
{
    open();
    // the tableau: row 3, column 3 holds 23; column button 3 lies below 43
    const auto* b23 = ctl::At<ui::ToggleButton>(*form, "btnZahl", 23);
    EXPECT_EQ(b23->text(), "23");
    EXPECT_EQ(b23->toolTip(), "Zahl 23");
    // The tableau has ten numbers per row: 23 shares its column with 3 and its row with 21, and
    // that row lies below the one of 13.
    EXPECT_EQ(b23->x(), ctl::At<ui::ToggleButton>(*form, "btnZahl", 3)->x());
    EXPECT_EQ(b23->y(), ctl::At<ui::ToggleButton>(*form, "btnZahl", 21)->y());
    EXPECT_GT(b23->y(), ctl::At<ui::ToggleButton>(*form, "btnZahl", 13)->y());
    EXPECT_EQ(ctl::At<ui::ToggleButton>(*form, "btnCOL", 3)->x(), ctl::At<ui::ToggleButton>(*form, "btnZahl", 43)->x());
    EXPECT_GT(ctl::At<ui::ToggleButton>(*form, "btnCOL", 3)->y(), ctl::At<ui::ToggleButton>(*form, "btnZahl", 43)->y());
    click({12, 3, 40});
    // Two digits per number, in the order of picking.
    EXPECT_EQ(sys(), "12 03 40");
    EXPECT_EQ(form->Caption(0), " SZ(3)");
    // Below five numbers no system can be formed, so the grid is empty and the create button,
    // number 4, is disabled.
    EXPECT_EQ(ctl::Named<ui::Grid>(*form, "GridSysteme")->Rows(), 0);
    EXPECT_FALSE(ctl::At<QAbstractButton>(*form, "cmdButton", 4)->isEnabled());

    // 40 was a system number and changes sides; 7 was not chosen at all and becomes a bank number
    // at once.
    right(40);
    right(7);
    EXPECT_EQ(sys(), "12 03");
    EXPECT_EQ(bank(), "07 40"); // ascending, whatever the order of choosing
    EXPECT_TRUE(isBank(40) && selected(40));
    right(1);
    right(2);
    EXPECT_EQ(bank(), "01 02 07 40");
    // The fifth bank number brings up the box inside the press, so its answer has to be waiting.
    platform::modal::TestResponder::Push("msgbox OK");
    right(5);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], "msgbox\tEingabefehler\tEs sind maximal 4 Bankzahlen wählbar!");
    EXPECT_EQ(bank(), "01 02 07 40");
    EXPECT_FALSE(selected(5));

    // a left click on a bank number makes it none, not a system number
    click({7});
    EXPECT_EQ(bank(), "01 02 40");
    EXPECT_EQ(sys(), "12 03");
    EXPECT_FALSE(selected(7));
    EXPECT_FALSE(isBank(7));
    EXPECT_EQ(form->Caption(1), " BZ(3)");
}

TEST_F(SystemauswahlTest, RowColumnInvertAndClear)
{
    open();
    click({15});
    ctl::At<ui::ToggleButton>(*form, "btnROW", 2)->click();
    // Row 2 holds 11 to 20. The 15 chosen earlier keeps its place at the front, and the other nine
    // follow in ascending order.
    EXPECT_EQ(sys(), "15 11 12 13 14 16 17 18 19 20");
    // Makes one number of the full row a bank number, to show that switching the row off clears
    // both fields.
    right(13);
    ctl::At<ui::ToggleButton>(*form, "btnROW", 2)->click(); // off: the whole row, bank numbers included
    EXPECT_EQ(sys(), "");
    EXPECT_EQ(bank(), "");
    for (int n = 11; n <= 20; ++n)
        EXPECT_FALSE(selected(n)) << n;
    click({21});
    EXPECT_FALSE(selected(11)); // nothing comes back

    ctl::At<ui::ToggleButton>(*form, "btnCOL", 3)->click();
    // As with the row, the number already there stays in front and the column's numbers 3, 13, 23,
    // 33 and 43 are added behind it.
    EXPECT_EQ(sys(), "21 03 13 23 33 43");
    form->ClearZahlenauswahl();
    // The row and column buttons are switched off with the numbers; left on, their next click
    // would take numbers away instead of adding them.
    EXPECT_FALSE(ctl::At<ui::ToggleButton>(*form, "btnROW", 2)->Selected() || ctl::At<ui::ToggleButton>(*form, "btnCOL", 3)->Selected());
    EXPECT_EQ(form->Caption(0), " SZ(0)");
    EXPECT_EQ(form->Caption(1), " BZ(0)");

    click({1, 2});
    right(3);
    // Inverting frees the chosen numbers, bank number included, and makes the other 47 system
    // numbers, so the bank field ends up empty.
    ctl::Named<QPushButton>(*form, "btnInv")->click();
    std::string rest;
    for (int n = 4; n <= 50; ++n)
        rest += (n > 4 ? " " : "") + Zahlenauswahl::Zwei(n);
    EXPECT_EQ(sys(), rest);
    EXPECT_EQ(bank(), "");
    EXPECT_FALSE(selected(1) || selected(2) || selected(3));
}

TEST_F(SystemauswahlTest, FiveNumbersListTheSystemsAndStoreTheChoice)
{
    // The same name lies in both bank folders, so the path in the grid shows which folder was
    // read.
    system("Eigene/Bank0/05_1'1_1.TXT", {"01,02,03,04,05"});
    system("Eigene/Bank1/05_1'1_1.TXT", {"01,02,03,04,05"});
    open();
    click({9, 4, 22, 31});
    // The window has not been shown, so isVisible would be false in any case. isVisibleTo asks
    // whether the button would appear together with the window.
    EXPECT_FALSE(ctl::At<QAbstractButton>(*form, "cmdButton", 8)->isVisibleTo(form.get()));
    EXPECT_FALSE(fs::exists(testenv::OpenCompanion())); // four numbers store nothing
    click({50});
    EXPECT_TRUE(ctl::At<QAbstractButton>(*form, "cmdButton", 8)->isVisibleTo(form.get()));
    EXPECT_TRUE(ctl::At<QAbstractButton>(*form, "cmdButton", 4)->isEnabled());
    const QStringList grid = ctl::Named<ui::Grid>(*form, "GridSysteme")->DumpText();
    // The dump starts with the headings, then follow the built-in full system and the one file of
    // folder Bank0.
    ASSERT_EQ(grid.size(), 3);
    EXPECT_EQ(grid[0], "Name\tSZ\tBZ\tGarantie\tTipp-Anzahl\t \tOrdner");
    EXPECT_EQ(grid[1], "Vollsystem 5_0_aus50\t5\t0\t5aus5\t1\t \tprogrammintern");
    EXPECT_EQ(grid[2], QString::fromStdString("05_1'1_1.TXT\t5\t0\t1aus1\t1\t \t" + home() +
                                              "/Systeme/Eigene/Bank0/05_1'1_1.TXT"));
    EXPECT_EQ(AktuelleZahlenwahl().Systemzahlen(), "09 04 22 31 50");
    // the companion is written with the rows the choice makes, not before
    EXPECT_FALSE(fs::exists(testenv::OpenCompanion()));
    EXPECT_FALSE(fs::exists(testenv::OpenList())); // rows make the list, not the choice

    // 22 changes from system to bank number. The choice still has five numbers, now four and one,
    // so the full system is 4_1 and the files come from Bank1.
    right(22); // a bank number hides the direct transfer and changes the folder
    EXPECT_FALSE(ctl::At<QAbstractButton>(*form, "cmdButton", 8)->isVisibleTo(form.get()));
    // Rows() leaves out the heading line that DumpText includes, hence 2 here and 3 above.
    ASSERT_EQ(ctl::Named<ui::Grid>(*form, "GridSysteme")->Rows(), 2);
    EXPECT_EQ(ctl::Named<ui::Grid>(*form, "GridSysteme")->CellText(1, 1), "Vollsystem 4_1_aus50");
    EXPECT_EQ(AktuelleZahlenwahl().Bankzahlen(), "22");
    EXPECT_FALSE(fs::exists(testenv::OpenCompanion()));
}

TEST_F(SystemauswahlTest, LoadingTheStoredChoiceLeavesTheCompanionAsItIs)
{
    WriteRows(testenv::OpenList(), {Row({1, 2, 3, 4, 5})});
    const std::string used = "1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    // The extra section makes a rewrite visible: if loading stored the choice again or reset the
    // usage flags, the bytes would differ.
    testenv::WriteFile(testenv::OpenCompanion(), "[ZAHLENAUSWAHL]\r\nSystemzahlen=07 12 33 45 50\r\nBankzahlen=03\r\n"
                                      "[VERWENDET]\r\nFILTER=" + used + "\r\n");
    const std::string stored = testenv::ReadFile(testenv::OpenCompanion());
    open();
    // Both conditions count: the number is selected and does not carry the bank colour.
    for (int n : {7, 12, 33, 45, 50})
        EXPECT_TRUE(selected(n) && !isBank(n)) << n;
    EXPECT_TRUE(selected(3) && isBank(3));
    EXPECT_EQ(form->Caption(0), " SZ(5)");
    EXPECT_EQ(form->Caption(1), " BZ(1)");
    EXPECT_EQ(ctl::Named<ui::Grid>(*form, "GridSysteme")->CellText(1, 1), "Vollsystem 5_1_aus50");
    EXPECT_EQ(testenv::ReadFile(testenv::OpenCompanion()), stored) << "loading the choice writes nothing";
    EXPECT_EQ(status(2), "L.qxt");
}

TEST_F(SystemauswahlTest, SortMenuOrdersOnlyTheSystemNumbers)
{
    open();
    click({5, 17, 3});
    right(44);
    // The cast holds as long as button 2 is a QToolButton; its menu entries are addressed by their
    // index, so the order of the menu matters here.
    auto* menu = static_cast<QToolButton*>(ctl::At<QAbstractButton>(*form, "cmdButton", 2))->menu();
    menu->actions()[1]->trigger(); // absteigend
    EXPECT_EQ(sys(), "17 05 03");
    ctl::At<QAbstractButton>(*form, "cmdButton", 2)->click(); // the button itself: aufsteigend
    EXPECT_EQ(sys(), "03 05 17");
    menu->actions()[8]->trigger(); // Anwahlfolge invers: of the last recount
    // The numbers were picked as 5, 17, 3, and the reverse of that is 03 17 05. The sorting done
    // in between does not count as picking.
    EXPECT_EQ(sys(), "03 17 05");
    // a ranking that lacks a chosen number keeps it at the end
    platform::profile::WriteString("AUSBLEIBER_RANKING", "EuroJackpot", "17 44 01", gHauptIni);
    menu->actions()[2]->trigger();
    EXPECT_EQ(sys(), "17 03 05");
    EXPECT_EQ(bank(), "44");
}

TEST_F(SystemauswahlTest, DirectTransferAppendsOneRowAndClearsTheChoice)
{
    WriteRows(testenv::OpenList(), {Row({1, 2, 3, 4, 5}), Row({6, 7, 8, 9, 10}), Row({11, 12, 13, 14, 15})});
    open();
    click({23, 5, 41, 17, 9});
    ctl::At<QAbstractButton>(*form, "cmdButton", 8)->click();
    const auto rows = ReadRows(testenv::OpenList());
    ASSERT_EQ(rows.size(), 4u);
    // The row is stored in ascending order, while the status text and the companion keep the order
    // of picking.
    EXPECT_EQ(sorted(rows[3]), (std::vector<int>{5, 9, 17, 23, 41}));
    EXPECT_EQ(rows[3].ScheinNrText(), "0000000");
    EXPECT_EQ(status(4), "Die Zahlen 23 05 41 17 09 wurden als Tippreihe gespeichert.");
    // The count covers the whole list: three rows from before and the new one.
    EXPECT_EQ(status(3), "erzeugte Reihen: 4");
    EXPECT_EQ(sys(), "");
    EXPECT_FALSE(selected(23));
    // PATH records where the rows came from; for a transfer without a system file it holds a fixed
    // word instead of a path.
    EXPECT_EQ(ini("SYSTEMAUSWAHL", "PATH"), "DIREKTÜBERNAHME");
    EXPECT_EQ(ini("ZAHLENAUSWAHL", "Systemzahlen"), "23 05 41 17 09");
}

// A transfer into a list that may not be written is refused naming it; the
// list and the companion (with the choice stored as it was picked) stay.
TEST_F(SystemauswahlTest, ARefusedDirectTransferLeavesListAndCompanion)
{
    struct Case {
        const char* name;
        bool immutable;   // chattr +i, else mode 444
        const char* why;
    };
    for (const Case c : {Case{"444", false, "schreibgeschützt"}, Case{"unveränderlich", true, "unveränderlich"}}) {
        SCOPED_TRACE(c.name);
        fs::remove(tmp("modal.log"));
        fs::remove(testenv::OpenCompanion());   // the form would load the last case's choice
        WriteRows(testenv::OpenList(), {Row({1, 2, 3, 4, 5})});
        const std::string rows = testenv::ReadFile(testenv::OpenList());
        open();
        click({23, 5, 41, 17, 9});
        const std::string iniBefore = testenv::ReadFile(testenv::OpenCompanion());
        // Holds the flag for as long as the optional is filled. It has to be reset before the
        // file's mode can be changed again or the file removed.
        std::optional<testenv::ImmutableFile> fixed;
        if (c.immutable) {
            fixed.emplace(testenv::OpenList());
            if (!fixed->Set())
                continue;   // a file system without the flag
        } else {
            ASSERT_EQ(::chmod(testenv::OpenList().c_str(), 0444), 0);
        }
        platform::modal::TestResponder::Push("msgbox OK");
        ctl::At<QAbstractButton>(*form, "cmdButton", 8)->click();
        fixed.reset();
        // An answer still waiting would mean that the box never came.
        EXPECT_EQ(platform::modal::TestResponder::Pending(), 0u);
        ASSERT_FALSE(log().empty());
        // The box names the full path and the reason, which differs between a file mode without
        // write permission and the immutable flag.
        EXPECT_EQ(log().back(), "msgbox\tTippliste schreibgeschützt\tDie Tippliste\\n" + testenv::OpenList()
                                    + "\\nist " + c.why + " und wird nicht verändert.");
        EXPECT_EQ(testenv::ReadFile(testenv::OpenCompanion()), iniBefore);
        EXPECT_EQ(testenv::ReadFile(testenv::OpenList()), rows);
        EXPECT_EQ(sys(), "23 05 41 17 09") << "the choice stays for another try";
        ::chmod(testenv::OpenList().c_str(), 0644);
        form.reset();
    }
}

// A direct transfer whose write fails (a full disk, a write-protected
// companion once the row is written): one box naming the file and why, no
// text of a success, the list and its companion as they were, the choice
// kept for another try.
TEST_F(SystemauswahlTest, AFailedDirectTransferIsToldOnceAndLeavesBothFiles)
{
    testenv::SmallDisk disk(tmp("disk"), 256 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    const std::string list = tmp("disk/L.qxt"), companion = tmp("disk/L.ini");
    // Replaces the names given in the set-up, so that list and companion both lie on the small
    // disk.
    testenv::NameOpenList(list, companion);
    struct Case {
        const char* what;
        // The obstacle is a function because it may act only after the files are written and the
        // numbers picked; set up earlier, it would already break the preparation.
        std::function<void()> block;
        std::string named;
        const char* reason;
    };
    const Case cases[] = {
        {"a full disk", [&] { disk.Fill(); }, list, "Kein Speicherplatz mehr"},
        {"a write-protected companion", [&] { ::chmod(companion.c_str(), 0444); }, companion, "schreibgeschützt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(tmp("modal.log"));
        testenv::WriteFile(companion, "[DATEI]\r\nName=" + list + "\r\n");
        WriteRows(list, {Row({1, 2, 3, 4, 5})});
        open();
        click({23, 5, 41, 17, 9});
        // Taken after the picking and before the obstacle, so the comparison below covers what the
        // transfer itself did to the folder.
        const auto before = testenv::FolderFiles(tmp("disk"));
        c.block();
        platform::modal::TestResponder::Push("msgbox OK");
        ctl::At<QAbstractButton>(*form, "cmdButton", 8)->click();
        // The space and the write permission come back before the checks, so a failed ASSERT
        // leaves nothing blocked for the tear-down.
        disk.Unblock();
        ::chmod(companion.c_str(), 0644);
        // No pending answer shows that a box appeared; together with the single log entry it shows
        // that there was just one.
        EXPECT_EQ(platform::modal::TestResponder::Pending(), 0u) << status(4);
        ASSERT_EQ(log().size(), 1u) << "one box";
        EXPECT_NE(log()[0].find("Fehler während der Direkt-Übernahme"), std::string::npos) << log()[0];
        EXPECT_NE(log()[0].find(c.named), std::string::npos) << log()[0];
        // The two cases fail at different files, so the box has to name the list for the full disk
        // and the companion for the missing permission.
        EXPECT_NE(log()[0].find(c.reason), std::string::npos) << log()[0];
        EXPECT_TRUE(testenv::FolderFiles(tmp("disk")) == before) << "every file as it was";
        EXPECT_EQ(status(4), "") << "no word of a success";
        EXPECT_EQ(sys(), "23 05 41 17 09");
        form.reset();
    }
}

// "Vorgabetipp" opens the even-distribution window on the stored choice while
// this window waits, and this window closes after it.
TEST_F(SystemauswahlTest, PresetTipOpensTheEvenDistributionAndThenCloses)
{
    static int shown = 0;
    static std::string choiceSeen;
    static bool ownerOpen = false;
    // Statics keep their values when the test is repeated in one process, so the counter starts
    // from 0 here.
    shown = 0;
    struct Restore {
        ~Restore() { systems::entries::frmGleichverteilung = nullptr; }
    } restore;
    // Takes the place of the real window: it captures nothing, writes to the statics, and notes
    // the choice and whether the owner is visible at the moment of the call.
    systems::entries::frmGleichverteilung = [] {
        ++shown;
        choiceSeen = AktuelleZahlenwahl().Systemzahlen();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "Systemauswahl" && w->isVisible())
                ownerOpen = true;
    };
    open();
    form->show();
    click({3, 14, 22, 35, 47});
    QAction* item = nullptr;
    // Menu entries are found by their text, not by an index.
    for (QAction* a : form->findChildren<QAction*>())
        if (a->text() == "Vorgabetipp")
            item = a;
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(choiceSeen, "03 14 22 35 47");
    EXPECT_TRUE(ownerOpen);
    EXPECT_FALSE(form->isVisible());

    // without the window the item stays disabled
    systems::entries::frmGleichverteilung = nullptr;
    // The new window is built while the entry is empty, and that decides the state of the menu
    // item.
    open();
    for (QAction* a : form->findChildren<QAction*>())
        if (a->text() == "Vorgabetipp") {
            EXPECT_FALSE(a->isEnabled());
        }
}

TEST_F(SystemauswahlTest, CreateWritesTheChosenSystemOverTheList)
{
    WriteRows(testenv::OpenList(), std::vector<TippSatz>(500, Row({1, 2, 3, 4, 5})));
    // Two lines for six numbers; with the choice 40 10 20 30 45 50 the first line becomes 10 20 30
    // 40 45.
    const std::string sysFile = system("Eigene/Bank0/06_1'1_2.TXT", {"01,02,03,04,05", "02,03,04,05,06"});
    open();
    click({40, 10, 20, 30, 45, 50});
    ASSERT_EQ(ctl::Named<ui::Grid>(*form, "GridSysteme")->Rows(), 2);
    // Row 1 of the grid is the built-in full system, row 2 the file.
    ctl::Named<ui::Grid>(*form, "GridSysteme")->ClickCell(2, 1);
    ctl::At<QAbstractButton>(*form, "cmdButton", 4)->click();
    auto rows = ReadRows(testenv::OpenList());
    // Two rows out of 500: the new system replaces the list and is not added to it.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(sorted(rows[0]), (std::vector<int>{10, 20, 30, 40, 45}));
    EXPECT_EQ(ini("SYSTEMAUSWAHL", "PATH"), sysFile);
    EXPECT_EQ(status(3), "erzeugte Reihen: 2");

    ctl::Named<ui::Grid>(*form, "GridSysteme")->ClickCell(1, 1);
    ctl::At<QAbstractButton>(*form, "cmdButton", 4)->click();
    rows = ReadRows(testenv::OpenList());
    // The full system of six numbers has six rows, and again they replace the list.
    EXPECT_EQ(rows.size(), 6u);
    EXPECT_EQ(ini("SYSTEMAUSWAHL", "PATH"), "programmintern");
    // After the run the other buttons act again, and button 1, the stop, is disabled as there is
    // nothing to stop.
    EXPECT_TRUE(ctl::At<QAbstractButton>(*form, "cmdButton", 0)->isEnabled() && ctl::At<QAbstractButton>(*form, "cmdButton", 4)->isEnabled());
    EXPECT_FALSE(ctl::At<QAbstractButton>(*form, "cmdButton", 1)->isEnabled());

    // a double click creates from that row
    ctl::Named<ui::Grid>(*form, "GridSysteme")->DoubleClickCell(2, 1);
    // The double click needs no create button; two rows show that the file in row 2 was used, not
    // the full system with its six.
    EXPECT_EQ(ReadRows(testenv::OpenList()).size(), 2u);
}

TEST_F(SystemauswahlTest, WhileARunLastsOnlyTheStopActs)
{
    WriteRows(testenv::OpenList(), {Row({1, 2, 3, 4, 5})});
    const std::string before = testenv::ReadFile(testenv::OpenList());
    open();
    // Twenty numbers make the run long enough for the bar to move before it ends.
    for (int n = 1; n <= 20; ++n)
        click({n});
    const std::string iniBefore = testenv::ReadFile(testenv::OpenCompanion());
    bool tried = false;
    // the user acts as soon as the bar moves
    QObject::connect(ctl::Named<ui::ProgressBar>(*form, "sevProgressBar1"), &QProgressBar::valueChanged, form.get(), [&] {
        // valueChanged comes again with later steps, and the clicks below may themselves process
        // events; the user's actions are to happen once.
        if (tried)
            return;
        tried = true;
        // the user tries to clear, to change the choice and to close
        form->cmdButton_Click(3);
        // Called directly, button 3's handler has to refuse by itself, without the help of the
        // disabled button. The number button is pressed as a user would press it.
        ctl::At<ui::ToggleButton>(*form, "btnZahl", 30)->click();
        form->close();
        // The window itself has to stay enabled, or the stop button inside it could not be
        // pressed.
        EXPECT_TRUE(form->isEnabled());
        EXPECT_FALSE(ctl::At<QAbstractButton>(*form, "cmdButton", 3)->isEnabled());
        EXPECT_TRUE(ctl::At<QAbstractButton>(*form, "cmdButton", 1)->isEnabled());
        ctl::At<QAbstractButton>(*form, "cmdButton", 1)->click();   // the stop, as the user presses it
        // The stop is only a request. The run is still on the call stack here, and the buttons
        // come back after it has returned.
        EXPECT_FALSE(ctl::At<QAbstractButton>(*form, "cmdButton", 0)->isEnabled()); // the stop enables nothing
    });
    ctl::At<QAbstractButton>(*form, "cmdButton", 4)->click(); // 15,504 rows
    // If the bar had never moved, the checks inside the handler would not have run and the test
    // would pass without them.
    EXPECT_TRUE(tried);
    EXPECT_EQ(sys().substr(0, 8), "01 02 03");
    EXPECT_FALSE(selected(30));
    EXPECT_EQ(testenv::ReadFile(testenv::OpenList()), before);
    // Neither the stopped run nor the clicks during it may store anything, so the companion
    // matches its state after the picking.
    EXPECT_EQ(testenv::ReadFile(testenv::OpenCompanion()), iniBefore);
    EXPECT_TRUE(ctl::At<QAbstractButton>(*form, "cmdButton", 3)->isEnabled());
}

TEST_F(SystemauswahlTest, RandomTipCountAndRandomTips)
{
    open();
    click({1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Nine numbers allow 126 different rows, so 126 is the last accepted count and 127 the first
    // one refused.
    ctl::Named<QLineEdit>(*form, "txtAnzahlZufallstipps")->setText("126");
    EXPECT_TRUE(ctl::At<QAbstractButton>(*form, "cmdButton", 9)->isEnabled());
    // The box comes up while setText is still running, so its answer is queued beforehand.
    platform::modal::TestResponder::Push("msgbox OK");
    ctl::Named<QLineEdit>(*form, "txtAnzahlZufallstipps")->setText("127");
    EXPECT_FALSE(ctl::At<QAbstractButton>(*form, "cmdButton", 9)->isEnabled());
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], "msgbox\tBitte beachten!\tEingabebereich für Zufallstippreihen aktuell: 1-126");

    ctl::Named<QLineEdit>(*form, "txtAnzahlZufallstipps")->setText("20");
    ctl::At<QAbstractButton>(*form, "cmdButton", 9)->click();
    EXPECT_EQ(ReadRows(testenv::OpenList()).size(), 20u);
    EXPECT_EQ(status(4), "Fertig, 20 Zufalls-Tippreihen wurden erzeugt.");
    // For random rows, too, a fixed word stands where the path of a system file would be.
    EXPECT_EQ(ini("SYSTEMAUSWAHL", "PATH"), "ZUFALLSTIPPS");
}

TEST_F(SystemauswahlTest, ImportTakesTheChoiceOfAnotherList)
{
    // Only the companion of the other list is written. The import reads the numbers from it and
    // does not need the list B itself.
    testenv::WriteFile(gTipplistenOrdner + "B.ini", "[ZAHLENAUSWAHL]\r\nSystemzahlen=44 02 19\r\nBankzahlen=\r\n");
    open();
    click({8});
    platform::modal::TestResponder::Push("cancel");
    form->ReadZahlenFromTippliste();
    // A cancelled dialog leaves the choice as it was.
    EXPECT_EQ(sys(), "08");
    platform::modal::TestResponder::Push("open " + gTipplistenOrdner + "B.QXT");
    form->ReadZahlenFromTippliste();
    // The imported numbers replace the 08 and keep their stored order.
    EXPECT_EQ(sys(), "44 02 19");
    // Importing takes over the numbers alone; the open list is still L.
    EXPECT_EQ(testenv::OpenCompanion(), gTipplistenOrdner + "L.ini");
}

} // namespace

} // namespace test_Systemauswahl_cases
