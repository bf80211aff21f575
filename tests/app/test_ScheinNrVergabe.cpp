// The slip-number editor window in this process, offscreen.
#include "ListRows.h"
#include "WindowControls.h"
#include "TestEnv.h"

#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/profile.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TestScript.h"
#include "platform/ui/ControlIndex.h"
#include "tiplist/Document.h"
#include "tiplist/FormScheinNrVergabe.h"
#include "tiplist/modScheinNrVergabe.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace test_ScheinNrVergabe_cases {
namespace {

using namespace testenv;
namespace pm = platform::modal;

std::string joined(const ModalLog& log)
{
    std::string out;
    for (const auto& l : log.Lines())
        out += l + "\n";
    return out;
}

class SlipEditorWindow : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gHauptIni = tmp("TIRVO2022.ini");
        gControlsIni = tmp("Controls.ini");
        WriteFile(gHauptIni, "[SPIELSCHEIN]\r\nTippanzahl=4\r\n");
        gTippsProSchein = 4;
        std::vector<TippSatz> rows;
        for (int i = 1; i <= 20; ++i)
            rows.push_back(RowOfId(5000 * i, 1 << 30, 0, std::to_string(1000 + (i - 1) / 4)));
        WriteRows(list(), rows);
        original = rows;
    }
    std::string list() const { return tmp("Liste.qxt"); }
    static ui::StatusBar* status(const FormScheinNrVergabe& f) { return ctl::Named<ui::StatusBar>(f, "StatusBar1"); }
    QString step(FormScheinNrVergabe& f, const std::string& line)
    {
        // as the driver does: the window's queued work first, then the step
        QApplication::processEvents();
        return ui::TestScript::Perform(&f, QString::fromStdString(line));
    }
    // The window opened as the program opens it: loaded, then on the screen,
    // where the script's steps act.
    static void open(FormScheinNrVergabe& f)
    {
        f.EnsureLoaded();
        f.resize(1200, 800);
        f.show();
        f.Form_Activate();   // its activation, which loads the open list (none here)
        QApplication::processEvents();
    }
    std::vector<TippSatz> original;
};

TEST_F(SlipEditorWindow, TypingEnumeratingAndRegroupingShowInTheTable)
{
    FormScheinNrVergabe f;
    open(f);
    EXPECT_TRUE(ctl::Named<QPlainTextEdit>(f, "txtInfo")->toPlainText().startsWith("Kurzanleitung zur Bedienung:\n=====================\n"));
    EXPECT_FALSE(ctl::At<QPushButton>(f, "cmdButton", 3)->isEnabled()) << "random numbers wait for a list";
    f.Do_LoadTipp(list());
    ASSERT_EQ(f.SlipNumbers().size(), 5u);
    EXPECT_EQ(f.SlipNumbers()[0], "0001000");
    EXPECT_EQ(status(f)->Text(1), "Liste.qxt");
    EXPECT_EQ(status(f)->Text(2), "20");
    EXPECT_EQ(status(f)->Text(3), "5");
    EXPECT_EQ(status(f)->Width(1), 9 * 100 + 100);
    EXPECT_TRUE(ctl::At<QPushButton>(f, "cmdButton", 3)->isEnabled());
    EXPECT_FALSE(ctl::At<QPushButton>(f, "cmdButton", 4)->isVisible());

    EXPECT_EQ(step(f, "type Grid1 1 3 0"), "");
    EXPECT_EQ(step(f, "type Grid1 2 3 1x2"), "") << "letters are dropped";
    EXPECT_EQ(step(f, "type Grid1 3 3 100"), "");
    EXPECT_EQ(step(f, "header Grid1 3"), "");
    EXPECT_EQ(f.SlipNumbers(), (std::vector<std::string>{"0000001", "0000012", "0000100", "0000101", "0000102"}));
    EXPECT_EQ(ctl::Named<ui::Grid>(f, "Grid1")->CellText(4, 3), "0000101");
    EXPECT_EQ(ctl::Named<ui::Grid>(f, "Grid1")->CellText(5, 1), "5");
    EXPECT_FALSE(step(f, "type Grid1 2 1 7").isEmpty()) << "only the number column is edited";

    // "Online-Tippabgabe": 8 a slip for the whole program, the list regrouped
    EXPECT_EQ(step(f, "set optTippAnzPreset(1) 1"), "");
    EXPECT_EQ(gTippsProSchein, 8);
    ASSERT_EQ(f.SlipNumbers().size(), 3u);
    EXPECT_EQ(status(f)->Text(3), "3");
    EXPECT_EQ(step(f, "set optTippAnzPreset(0) 1"), "");
    EXPECT_EQ(gTippsProSchein, 4) << "from [SPIELSCHEIN] Tippanzahl";
}

// A paste into a slip's number cell (Ctrl+V over the whole number) takes
// only a number of the field: letters, blanks or an eighth digit leave the
// slip's number as it was, never turned into another one.
TEST_F(SlipEditorWindow, APasteIntoASlipCellTakesOnlyANumberOfTheField)
{
    const struct {
        const char* clip;
        const char* number;
    } cases[] = {{"abc", "0001000"}, {"12 34 567", "0001000"}, {"12345678", "0001000"}, {"42", "0000042"},
                 {"0000777\r\n", "0000777"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        FormScheinNrVergabe f;
        open(f);
        f.Do_LoadTipp(list());
        auto* grid = ctl::Named<ui::Grid>(f, "Grid1");
        const QModelIndex cell = grid->View()->model()->index(0, ui::col(FormScheinNrVergabeColumn::ScheinNr) - 1);
        grid->View()->edit(cell);
        auto* ed = qobject_cast<QLineEdit*>(grid->View()->indexWidget(cell));
        ASSERT_NE(ed, nullptr);
        ed->selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8(c.clip));
        for (auto [key, text] : {std::pair{Qt::Key_V, QString(QChar(0x16))}, std::pair{Qt::Key_Return, QString("\r")}}) {
            QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_V ? Qt::ControlModifier : Qt::NoModifier, text);
            QApplication::sendEvent(ed, &press);
        }
        QApplication::processEvents();
        EXPECT_EQ(f.SlipNumbers().at(0), c.number);
        EXPECT_EQ(f.SlipNumbers().at(1), "0001001") << "the next slip untouched";
    }
    QApplication::clipboard()->clear();
}

// The list is numbered for 4 tips a slip (1000 .. 1004). With another count
// a slip may start with the number of the slip before: such slips get new
// numbers, shown as a change to save, and no number is on two slips. Repeats
// in a list numbered for its own count are the user's and stay.
TEST_F(SlipEditorWindow, ANewCountOfTipsPerSlipGivesNoSlipNumberTwice)
{
    struct Case {
        int perSlip;
        std::vector<std::string> kept;   // "" where a new number is due
    } cases[] = {
        {3, {"0001000", "", "0001001", "0001002", "0001003", "", "0001004"}},
        {8, {"0001000", "0001002", "0001004"}},
        {4, {"0001000", "0001001", "0001002", "0001003", "0001004"}},
    };
    for (const Case& c : cases) {
        WriteFile(gHauptIni, "[SPIELSCHEIN]\r\nTippanzahl=" + std::to_string(c.perSlip) + "\r\n");
        gTippsProSchein = static_cast<int16_t>(c.perSlip);
        FormScheinNrVergabe f;
        open(f);
        f.Do_LoadTipp(list());
        const std::vector<std::string> got = f.SlipNumbers();
        ASSERT_EQ(got.size(), c.kept.size()) << c.perSlip;
        bool renumbered = false;
        for (size_t k = 0; k < got.size(); ++k) {
            if (c.kept[k].empty()) {
                renumbered = true;
                EXPECT_EQ(std::count(got.begin(), got.end(), got[k]), 1) << c.perSlip << ": slip " << k + 1;
                EXPECT_NE(got[k], "0000000");
            } else {
                EXPECT_EQ(got[k], c.kept[k]) << c.perSlip << ": slip " << k + 1;
            }
        }
        EXPECT_EQ(status(f)->Text(4).contains("neu nummeriert"), renumbered) << c.perSlip;
        EXPECT_EQ(ReadFile(list()), Bytes(original)) << "the list changes only when saved";
        if (renumbered) {
            ASSERT_EQ(step(f, "click cmdButton(1)"), "");
            FormScheinNrVergabe again;
            open(again);
            again.Do_LoadTipp(list());
            EXPECT_EQ(again.SlipNumbers(), got) << "saved as shown";
            EXPECT_FALSE(status(again)->Text(4).contains("neu nummeriert"));
            WriteRows(list(), original);
        }
    }

    // the user's own repeat, saved for 4 tips a slip, is no regrouping
    std::vector<TippSatz> rows = original;
    for (int i = 4; i < 8; ++i)
        rows[static_cast<size_t>(i)].SetScheinNr("1000");
    WriteRows(list(), rows);
    WriteFile(gHauptIni, "[SPIELSCHEIN]\r\nTippanzahl=4\r\n");
    gTippsProSchein = 4;
    FormScheinNrVergabe f;
    open(f);
    f.Do_LoadTipp(list());
    EXPECT_EQ(f.SlipNumbers(), (std::vector<std::string>{"0001000", "0001000", "0001002", "0001003", "0001004"}));
}

TEST_F(SlipEditorWindow, RepeatedNumbersAreRefusedOnlyForOnlineHandOver)
{
    FormScheinNrVergabe f;
    open(f);
    f.Do_LoadTipp(list());
    ASSERT_EQ(step(f, "type Grid1 2 3 1000"), "");   // slip 2 now equals slip 1
    const std::string before = ReadFile(list());

    ctl::At<QRadioButton>(f, "optTippAnzPreset", 1)->click();
    ASSERT_EQ(f.SlipNumbers().size(), 3u);
    ASSERT_EQ(step(f, "type Grid1 2 3 55"), "");
    ASSERT_EQ(step(f, "type Grid1 3 3 55"), "");
    ModalLog modals(tmp("modals.log"));
    pm::TestResponder::Push("msgbox OK");
    ASSERT_EQ(step(f, "click cmdButton(1)"), "");
    EXPECT_NE(joined(modals).find("FEHLER: Spielscheinnummer mehrfach vergeben."), std::string::npos) << joined(modals);
    EXPECT_EQ(ReadFile(list()), before) << "nothing written";
    EXPECT_TRUE(ctl::At<QPushButton>(f, "cmdButton", 1)->isEnabled());
    EXPECT_TRUE(ctl::At<QPushButton>(f, "cmdButton", 2)->isEnabled()) << "the controls are unlocked again";

    ctl::At<QRadioButton>(f, "optTippAnzPreset", 0)->click();   // printing needs no distinct numbers
    ASSERT_EQ(f.SlipNumbers().size(), 5u);
    ASSERT_EQ(step(f, "type Grid1 2 3 1000"), "");
    ASSERT_EQ(step(f, "click cmdButton(1)"), "");
    EXPECT_EQ(status(f)->Text(4), "Spielschein-Nummer(n) gespeichert!");
    auto rows = ReadRows(list());
    ASSERT_EQ(rows.size(), 20u);
    for (size_t i = 0; i < 20; ++i) {
        TippSatz want = original[i];
        // saved in the seven digits the table shows
        want.SetScheinNr("000" + std::to_string(1000 + (i < 8 ? 0 : static_cast<int>(i) / 4)));
        EXPECT_EQ(Bytes({rows[i]}), Bytes({want})) << "row " << i + 1;
    }
}

TEST_F(SlipEditorWindow, ClosingAfterAChangeAsksAndTheChoiceIsKept)
{
    {
        FormScheinNrVergabe f;
        open(f);
        f.Do_LoadTipp(list());
        ASSERT_EQ(step(f, "type Grid1 5 3 77"), "");
        pm::TestResponder::Push("msgbox Cancel");
        f.close();
        EXPECT_EQ(f.SlipNumbers().size(), 5u) << "Cancel keeps table and info text";
        EXPECT_FALSE(ctl::Named<QPlainTextEdit>(f, "txtInfo")->toPlainText().isEmpty());
        ctl::At<QRadioButton>(f, "optTippAnzPreset", 1)->click();
        ASSERT_EQ(step(f, "type Grid1 3 3 77"), "");
        pm::TestResponder::Push("msgbox Yes");
        f.close();
        EXPECT_TRUE(f.SlipNumbers().empty());
        EXPECT_EQ(ReadRows(list())[19].ScheinNrText(), "0000077") << "Yes saved before closing";
    }
    EXPECT_EQ(platform::profile::GetString(FormScheinNrVergabe::kSection, "optTippAnzPreset(1)", "-", gControlsIni),
              "True");
    EXPECT_EQ(platform::profile::GetString(FormScheinNrVergabe::kSection, "optTippAnzPreset(0)", "-", gControlsIni),
              "False");

    // the stored choice applies at the next load as a click would
    gTippsProSchein = 4;
    FormScheinNrVergabe g;
    open(g);
    EXPECT_TRUE(ctl::At<QRadioButton>(g, "optTippAnzPreset", 1)->isChecked());
    EXPECT_EQ(gTippsProSchein, 8);
    g.Do_LoadTipp(list());
    EXPECT_EQ(g.SlipNumbers().size(), 3u);
}

// "Ja" to saving on close, but the save is refused: the window stays with
// the changes instead of closing and losing them.
TEST_F(SlipEditorWindow, AClosingSaveThatFailsKeepsTheWindowAndItsChanges)
{
    FormScheinNrVergabe f;
    open(f);
    f.Do_LoadTipp(list());
    const std::string before = ReadFile(list());
    ctl::At<QRadioButton>(f, "optTippAnzPreset", 1)->click();
    ASSERT_EQ(step(f, "type Grid1 2 3 55"), "");
    ASSERT_EQ(step(f, "type Grid1 3 3 55"), "");
    pm::TestResponder::Push("msgbox Yes");
    pm::TestResponder::Push("msgbox OK");   // the box that refuses the repeated number
    f.close();
    EXPECT_EQ(f.SlipNumbers().size(), 3u) << "the table is still there";
    EXPECT_EQ(ReadFile(list()), before);
    pm::TestResponder::Push("msgbox No");
    f.close();
    EXPECT_TRUE(f.SlipNumbers().empty());
}

// The numbers are saved through the list's owner: the open list that may not
// be written (owner's write bit off) is refused naming it, bytes and mode as
// they were; a writable one is replaced and its watchers told once.
TEST_F(SlipEditorWindow, SavingIntoTheOpenListGoesThroughItsOwner)
{
    for (const auto mode : {std::filesystem::perms(0444), std::filesystem::perms(0644)}) {
        const bool refused = mode == std::filesystem::perms(0444);
        SCOPED_TRACE(refused ? "read-only" : "writable");
        WriteRows(list(), original);
        std::filesystem::permissions(list(), mode);
        tiplist::Document::Instance().Open(list(), tmp("Liste.ini"));
        std::vector<tiplist::Document::Change> told;
        const int id = tiplist::Document::Instance().Observe(
            [&](const tiplist::Document::Notice& n) { told.push_back(n.change); });
        std::filesystem::remove(tmp("modal.log"));
        ModalLog log(tmp("modal.log"));
        FormScheinNrVergabe f;
        open(f);
        f.Do_LoadTipp(list());
        ASSERT_EQ(step(f, "type Grid1 2 3 77"), "");
        if (refused)
            pm::TestResponder::Push("msgbox OK");
        ctl::At<QPushButton>(f, "cmdButton", FormScheinNrVergabeButton::Speichern)->click();
        EXPECT_EQ(pm::TestResponder::Pending(), 0u);
        tiplist::Document::Instance().StopObserving(id);
        tiplist::Document::Instance().Forget();
        std::vector<TippSatz> want = original;
        // every slip's number as the table showed it, seven digits
        if (!refused)
            for (size_t r = 0; r < want.size(); ++r)
                want[r].SetScheinNr(r >= 4 && r < 8 ? "0000077"
                                                    : modScheinNrVergabe::Stored(modScheinNrVergabe::ShowText(want[r].ScheinNrText())));
        EXPECT_EQ(ReadFile(list()), Bytes(want));
        EXPECT_EQ(std::filesystem::status(list()).permissions() & std::filesystem::perms::all, mode);
        if (refused) {
            EXPECT_NE(joined(log).find("Die Tippliste\\n" + list() + "\\nist "), std::string::npos) << joined(log);
            EXPECT_TRUE(told.empty());
        } else {
            EXPECT_EQ(joined(log), "");
            EXPECT_EQ(told, (std::vector<tiplist::Document::Change>{tiplist::Document::Change::Released,
                                                                    tiplist::Document::Change::RowsReplaced}));
        }
        std::filesystem::permissions(list(), std::filesystem::perms(0644));
    }
}

TEST_F(SlipEditorWindow, EmptyListsAndTheOpenDialog)
{
    FormScheinNrVergabe f;
    open(f);
    WriteFile(tmp("Leer.qxt"), "");
    ModalLog modals(tmp("modals.log"));
    pm::TestResponder::Push("msgbox OK");
    f.Do_LoadTipp(tmp("Leer.qxt"));
    EXPECT_NE(joined(modals).find("Tipp ohne Inhalt"), std::string::npos) << joined(modals);
    EXPECT_TRUE(f.SlipNumbers().empty());

    // without a TIPPS folder the dialog starts in the tip folder
    gTipplistenOrdner = tmp("tipps/");
    pm::TestResponder::Push("open " + list());
    ASSERT_EQ(step(f, "click cmdButton(2)"), "");
    EXPECT_NE(joined(modals).find("Keno-Tippliste öffnen"), std::string::npos);
    EXPECT_EQ(f.SlipNumbers().size(), 5u);
    EXPECT_TRUE(ctl::At<QPushButton>(f, "cmdButton", 3)->isEnabled());

    // an nfo file replaces the built-in guide
    WriteFile(platform::ProgPath("DOKUMENTE/ScheinNrVergabe.nfo"), "Eigene Hilfe\r\nZeile 2\r\n");
    FormScheinNrVergabe g;
    open(g);
    EXPECT_TRUE(ctl::Named<QPlainTextEdit>(g, "txtInfo")->toPlainText().startsWith("Eigene Hilfe")) << ctl::Named<QPlainTextEdit>(g, "txtInfo")->toPlainText().toStdString();
}

} // namespace

} // namespace test_ScheinNrVergabe_cases
