// The number choice window's draw ranges, suggestions and weighting grid,
// driven offscreen over a small made-up draw history.
#include "KeyDrive.h"
#include "WindowControls.h"
#include "MadeUpDraws.h"
#include "OpenList.h"
#include "RealDraws.h"
#include "SystemsFixture.h"

#include "core/DoEvents.h"
#include "core/Lotterie.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"
#include "platform/TextFile.h"
#include "platform/ui/ToggleButton.h"
#include "systems/Systemauswahl.h"
#include "systems/modGewichtung.h"
#include "systems/modNormalverteilung.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QLocale>
#include <QSpinBox>

#include <filesystem>
#include <memory>

namespace test_SystemauswahlVorschlag_cases {
namespace {

using testenv::DrawOf;

// Shared ground for the tests below: a temporary main ini, a draws file with four records and one
// Systemauswahl form, driven through its controls by name and index. Message boxes need their
// answer queued with TestResponder::Push before the action that opens them; log() then holds what
// was shown. Draw numbers run from 1 to 4 in file order, while combo box indexes start at 0, so
// index 1 stands for draw 2.
class SystemauswahlVorschlagTest : public testenv::SystemsTest {
protected:
    // Puts the globals the form reads on load in place, so it has to run before open(). The
    // expected numbers in the tests are counted from these four draws: 6 falls three times, 1 and
    // 7 twice, and 50 never. Changing a record shifts ranges, frequencies and arrears together.
    void SetUp() override
    {
        testenv::SystemsTest::SetUp();
        // The weights are a global, so values left by an earlier test would otherwise still be
        // there.
        gGewichtung = {};
        std::filesystem::create_directories(gTipplistenOrdner);
        testenv::NameOpenList(gTipplistenOrdner + "L.qxt", gTipplistenOrdner + "L.ini");
        gHauptIni = tmp("main.ini");
        gZiehungsDatei = tmp("draws.dat");
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        gZiehungKurzLaenge = 4;
        // two draws in week 13/2022, Tuesday and Friday
        testenv::WriteFile(gZiehungsDatei,
                           testenv::RecordBytes({DrawOf({1, 2, 3, 4, 5}, "11.07.2014", "28/2014 "),
                                                 DrawOf({6, 7, 8, 9, 10}, "25.07.2014", "30/2014 "),
                                                 DrawOf({6, 7, 20, 21, 22}, "29.03.2022", "13/2022 "),
                                                 DrawOf({13, 1, 6, 12, 11}, "01.04.2022", "13/2022 ")}));
    }
    void TearDown() override
    {
        // The form goes before the base fixture tears down the surroundings it was built in.
        form.reset();
        // The hook is global as well; from here on DoEvents runs the plain Qt event loop again.
        SetDoEventsHook([] { QCoreApplication::processEvents(); });
        testenv::SystemsTest::TearDown();
    }
    // Builds and loads a fresh form. Ini entries that the load is meant to see, such as stored
    // user weights, must be written before this call.
    Systemauswahl& open()
    {
        form = std::make_unique<Systemauswahl>();
        form->EnsureLoaded();
        return *form;
    }
    std::string sys() const { return ctl::At<QLineEdit>(*form, "txtAuswahl", 0)->text().toStdString(); }
    std::string status(int panel) { return ctl::Named<ui::StatusBar>(*form, "StatusBar1")->Text(panel).toStdString(); }
    static QString text(QComboBox* c) { return c->currentText().trimmed(); }
    // True for exactly pure red as the field's base colour; another shade counts as not red.
    static bool red(QComboBox* c) { return c->palette().color(QPalette::Base) == QColor(255, 0, 0); }
    void type(QComboBox* c, const QString& keys)
    {
        testenv::typeInto(c, keys, true);
    }
    void click(int button) { ctl::At<QAbstractButton>(*form, "cmdButton", static_cast<size_t>(button))->click(); }
    void tick(bool on) { ctl::Named<ui::Frame>(*form, "FrameOptions")->ScriptSet(on ? "1" : "0"); }
    ui::Grid& grid() { return *ctl::Named<ui::Grid>(*form, "GridGewichtung"); }
    // the grid row of number n, wherever a sort put it
    int rowOf(int n)
    {
        for (int r = 1; r <= grid().Rows(); ++r)
            if (grid().CellText(r, 1).toInt() == n)
                return r;
        return 0;
    }
    std::unique_ptr<Systemauswahl> form;
};

TEST_F(SystemauswahlVorschlagTest, RangesAtLoadAndTheirDrawNumbers)
{
    open();
    ASSERT_EQ(ctl::Named<QComboBox>(*form, "cmbVON")->count(), 4);
    ASSERT_EQ(ctl::Named<QComboBox>(*form, "c2Von")->count(), 4);
    EXPECT_EQ(text(ctl::Named<QComboBox>(*form, "cmbVON")), "F.13/2022");
    EXPECT_EQ(text(ctl::Named<QComboBox>(*form, "cmbBIS")), "F.13/2022");
    EXPECT_EQ(text(ctl::Named<QComboBox>(*form, "c2Von")), "F.28/2014");
    EXPECT_EQ(text(ctl::Named<QComboBox>(*form, "c2Bis")), "F.13/2022");
    // Both ends of the first pair stand on draw 4, so the count is 4 - 4 + 1 = 1. The frequency
    // pair spans 1 to 4 and gives 4.
    EXPECT_EQ(form->Bereiche().ziehungAnzahl, 1);
    EXPECT_EQ(form->Bereiche().haeufigkeitVon, 1);
    EXPECT_EQ(form->Bereiche().haeufigkeitBis, 4);
    // the frequency pair was set last
    EXPECT_EQ(status(1), "4 Zhg. gewählt");
    EXPECT_TRUE(ctl::At<QAbstractButton>(*form, "cmdButton", 7)->isEnabled());
    EXPECT_FALSE(ctl::Named<ui::Grid>(*form, "GridGewichtung")->isVisibleTo(form.get()));
    // the load ranked the numbers
    EXPECT_EQ(platform::profile::GetString("ZIEHUNGSHÄUFIGKEIT_RANKING", "EuroJackpot", "", gHauptIni).substr(0, 9),
              "06;07;01;");

    // Button 7 takes the numbers of the first pair's range into the choice, here the last draw
    // alone, in the order they were drawn and not sorted.
    click(7);
    EXPECT_EQ(sys(), "13 01 06 12 11");
    // Index 1 is draw 2, so the range becomes 2 to 4 and holds 3 draws.
    ctl::Named<QComboBox>(*form, "cmbVON")->setCurrentIndex(1);
    EXPECT_EQ(status(1), "3 Zhg. gewählt");
    click(7); // repeated numbers once, at their first place
    // Draws 2 to 4 hold 15 numbers. 6 comes in all three and 7 in two, so three repeats fall away
    // and 12 remain, as the caption says.
    EXPECT_EQ(sys(), "06 07 08 09 10 20 21 22 13 01 12 11");
    EXPECT_EQ(form->Caption(0), " SZ(12)");
}

TEST_F(SystemauswahlVorschlagTest, AReversedPairTurnsRedAndLocksItsButton)
{
    open();
    ctl::Named<QComboBox>(*form, "cmbBIS")->setCurrentIndex(0);
    // The load already left this field on its last entry, so it is the change of cmbBIS above that
    // reverses the pair.
    ctl::Named<QComboBox>(*form, "cmbVON")->setCurrentIndex(3);
    EXPECT_TRUE(red(ctl::Named<QComboBox>(*form, "cmbVON")) && red(ctl::Named<QComboBox>(*form, "cmbBIS")));
    EXPECT_FALSE(ctl::At<QAbstractButton>(*form, "cmdButton", 7)->isEnabled());
    EXPECT_EQ(ctl::Named<QComboBox>(*form, "cmbVON")->toolTip().toStdString(), "Das VON-Datum darf nicht jünger als das BIS-Datum sein");
    EXPECT_EQ(ctl::Named<QComboBox>(*form, "cmbBIS")->toolTip().toStdString(), "Das BIS-Datum darf nicht älter als das VON-Datum sein");
    // The count is not clamped for a reversed pair: 1 - 4 + 1 = -2.
    EXPECT_EQ(status(1), "-2 Zhg. gewählt");
    EXPECT_FALSE(red(ctl::Named<QComboBox>(*form, "c2Von")) || red(ctl::Named<QComboBox>(*form, "c2Bis")));

    // Draw 3 up to draw 4 is still a valid range; the pair is reversed once c2Bis goes to draw 2
    // in the next step.
    ctl::Named<QComboBox>(*form, "c2Von")->setCurrentIndex(2);
    ctl::Named<QComboBox>(*form, "c2Bis")->setCurrentIndex(1);
    EXPECT_TRUE(red(ctl::Named<QComboBox>(*form, "c2Von")) && red(ctl::Named<QComboBox>(*form, "c2Bis")));
    EXPECT_FALSE(ctl::At<QAbstractButton>(*form, "cmdButton", 10)->isEnabled());
    EXPECT_TRUE(red(ctl::Named<QComboBox>(*form, "cmbVON"))); // the other pair keeps its colours

    // Both ends on draw 4 again: equal ends are a valid range of one draw. Button 7 comes back,
    // while button 10 stays locked because its own pair is still reversed.
    ctl::Named<QComboBox>(*form, "cmbBIS")->setCurrentIndex(3);
    EXPECT_FALSE(red(ctl::Named<QComboBox>(*form, "cmbVON")) || red(ctl::Named<QComboBox>(*form, "cmbBIS")));
    EXPECT_TRUE(ctl::At<QAbstractButton>(*form, "cmdButton", 7)->isEnabled());
    EXPECT_FALSE(ctl::At<QAbstractButton>(*form, "cmdButton", 10)->isEnabled());
}

TEST_F(SystemauswahlVorschlagTest, KeyFilterAndWeekCodes)
{
    open();
    // D and F pass in both games; "/" and "x" are dropped with the format text
    platform::modal::TestResponder::Push("msgbox OK");
    // Two answers are queued because the two refused keys bring up one box apiece.
    platform::modal::TestResponder::Push("msgbox OK");
    type(ctl::Named<QComboBox>(*form, "cmbVON"), "d/x");
    EXPECT_EQ(ctl::Named<QComboBox>(*form, "cmbVON")->currentText(), "d");
    // a text that is no entry yet: the first pair keeps the draw found last
    EXPECT_EQ(form->Bereiche().ziehungVon, 4);
    // From and to are both draw 4, hence one draw, although the field itself shows just "d".
    EXPECT_EQ(status(1), "1 Zhg. gewählt");
    ASSERT_EQ(log().size(), 2u);
    // A result of 0 from rfind with start 0 means the entry begins with this text; the rest of the
    // message is left open.
    EXPECT_EQ(log()[0].rfind("msgbox\tInfo zur Eingabe der Ziehung\tBitte verwenden Sie", 0), 0u);
    EXPECT_NE(log()[0].find("Buchstaben D und F akzeptiert."), std::string::npos);

    // a whole code that names no draw says so in a box and what the field shows instead
    struct {
        const char* field;
        const char* typed;
        const char* shown;
        const char* box; // "" for none
    } const cases[] = {
        {"cmbVON", "3014", "F.30/2014", ""},
        {"cmbVON", "9999", "F.28/2014", "Zur Eingabe 9999 gibt es keine Ziehung F.99/2099.\\nDas Feld zeigt stattdessen F.28/2014."},
        {"cmbBIS", "9999", "F.13/2022", "Zur Eingabe 9999 gibt es keine Ziehung F.99/2099.\\nDas Feld zeigt stattdessen F.13/2022."},
        {"c2Von", "9999", "", "Zur Eingabe 9999 gibt es keine Ziehung F.99/2099.\\nDas Feld bleibt leer."},
        {"c2Bis", "9999", "", "Zur Eingabe 9999 gibt es keine Ziehung F.99/2099.\\nDas Feld bleibt leer."},
        {"cmbVON", "1322", "F.13/2022", ""},
        {"cmbBIS", "1322", "F.13/2022", ""},
        {"c2Von", "1322", "F.13/2022", ""},
        {"c2Bis", "1322", "F.13/2022", ""},
        {"c2Bis", "301", "301", ""},
    };
    // Starts at the two boxes from the key filter above, so the loop counts on from there.
    size_t boxes = log().size();
    // The rows run on one form, in order, and build on each other: the "1322" rows put all four
    // fields on draw 4 after the failed codes, and "301" comes last so that c2Bis ends on an
    // incomplete text. Four digits read as week and year, so "3014" becomes F.30/2014. For an
    // unknown draw cmbVON falls back to the first draw and cmbBIS to the last, while the frequency
    // pair is left empty.
    for (const auto& c : cases) {
        if (*c.box)
            platform::modal::TestResponder::Push("msgbox OK");
        type(ctl::Named<QComboBox>(*form, c.field), c.typed);
        EXPECT_EQ(text(ctl::Named<QComboBox>(*form, c.field)).toStdString(), c.shown) << c.typed;
        if (*c.box) {
            ASSERT_EQ(log().size(), ++boxes) << c.field << " " << c.typed;
            EXPECT_EQ(log().back(), std::string("msgbox\tInfo zur Eingabe der Ziehung\t") + c.box);
        }
        // Also covers the rows without a box: a found draw or an unfinished code such as "301"
        // must stay silent.
        EXPECT_EQ(log().size(), boxes) << c.field << " " << c.typed;
    }
    // a week without its letter: the Friday draw in both fields
    EXPECT_EQ(form->Bereiche().ziehungVon, 4);
    EXPECT_EQ(form->Bereiche().ziehungBis, 4);
    // while the frequency pair's "301" is no entry, the last draw stands in
    EXPECT_EQ(form->Bereiche().haeufigkeitVon, 4);
    EXPECT_EQ(form->Bereiche().haeufigkeitBis, 4);

    // EuroMillions takes the same four digits: without a letter the Friday
    // draw, with one that day's draw
    lotterie::Waehle(lotterie::Lotterie::EuroMillions);
    // Game and short length change under the open form, which is not loaded again; the codes are
    // matched while it stays open.
    gZiehungKurzLaenge = 5;
    struct {
        const char* typed;
        const char* shown;
    } const euroMillions[] = {{"d1322", "D.13/2022"}, {"3014", "F.30/2014"}, {"f1322", "F.13/2022"}};
    for (const auto& c : euroMillions) {
        type(ctl::Named<QComboBox>(*form, "cmbVON"), c.typed);
        EXPECT_EQ(text(ctl::Named<QComboBox>(*form, "cmbVON")).toStdString(), c.shown) << c.typed;
    }
    // None of the three codes may have opened a box.
    EXPECT_EQ(log().size(), boxes);
}

TEST_F(SystemauswahlVorschlagTest, FrequencyOfARangeOrdersTheChoice)
{
    open();
    // Clicked in rising order, and neither 1, 2, 6 nor 7 is in its final place yet; the ranking
    // comes with button 10.
    for (int n : {1, 2, 6, 7})
        ctl::At<ui::ToggleButton>(*form, "btnZahl", static_cast<size_t>(n))->click();
    platform::modal::TestResponder::Push("msgbox Yes");
    // Asks a question first, which the queued Yes answers, and then shows the panel for the
    // frequency range. The choice keeps its order until button 10 is pressed.
    form->Sortierung(5);
    EXPECT_TRUE(ctl::Named<QWidget>(*form, QString::fromUtf8("picBereichskürzung"))->isVisibleTo(form.get()));
    EXPECT_EQ(sys(), "01 02 06 07");
    // Narrows the range to draws 2 to 4. This leaves out the first draw, the one place where 2
    // falls, and takes 1 from two hits down to one.
    ctl::Named<QComboBox>(*form, "c2Von")->setCurrentIndex(1);
    click(10);
    // 6 three times, 7 twice, 1 once; 2 not drawn there keeps its place at the end
    EXPECT_EQ(sys(), "06 07 01 02");
    // Once the range has been applied the button locks, and it stays locked until the range
    // changes, as the last lines show.
    EXPECT_FALSE(ctl::At<QAbstractButton>(*form, "cmdButton", 10)->isEnabled());
    click(11);
    EXPECT_FALSE(ctl::Named<QWidget>(*form, QString::fromUtf8("picBereichskürzung"))->isVisibleTo(form.get()));
    ctl::Named<QComboBox>(*form, "c2Von")->setCurrentIndex(0);
    EXPECT_TRUE(ctl::At<QAbstractButton>(*form, "cmdButton", 10)->isEnabled());
}

TEST_F(SystemauswahlVorschlagTest, WeightingGridShowsMarksSortsAndSavesUserWeights)
{
    open();
    tick(true);
    ASSERT_TRUE(grid().isVisibleTo(form.get()));
    ASSERT_EQ(grid().Rows(), 50);
    ASSERT_EQ(grid().Cols(), 6);
    const char* captions[] = {"Nr", "Keine", "Benutzer", "Häufigkeit", "Rückstand", "Gauss"};
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(grid().Column(c).caption.toStdString(), captions[c - 1]);
    // Footer of the frequency column: four draws of five numbers make 20 hits.
    EXPECT_EQ(grid().FooterText(4), "20");
    struct {
        int n;
        const char* keine;
        const char* haeufigkeit;
        const char* rueckstand;
    } const rows[] = {{1, "004", "002", "001"}, {6, "004", "003", "001"}, {2, "004", "001", "004"},
                      {7, "004", "002", "002"}, {50, "004", "000", "004"}};
    // Frequency counts the draws holding the number. Arrears count back from the latest draw,
    // which is 1: 7 last fell in draw 3 and gets 2, 2 last fell in draw 1 and gets 4. 50 never
    // fell and also gets 4, the number of draws.
    for (const auto& r : rows) {
        const int row = rowOf(r.n);
        EXPECT_EQ(grid().CellText(row, 2).toStdString(), r.keine) << r.n;
        EXPECT_EQ(grid().CellText(row, 3).toStdString(), "001") << r.n;
        EXPECT_EQ(grid().CellText(row, 4).toStdString(), r.haeufigkeit) << r.n;
        EXPECT_EQ(grid().CellText(row, 5).toStdString(), r.rueckstand) << r.n;
    }

    // The option at index 3 marks grid column 5, the arrears; index and column number differ. Row
    // 10 stands in for the column.
    ctl::At<QRadioButton>(*form, "optGewichtung", 3)->click();
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(grid().Cell(10, c).back == QColor(0, 0, 255), c == 5) << c;
    EXPECT_EQ(grid().Cell(10, 5).fore, QColor(Qt::white));
    EXPECT_EQ(ctl::At<QRadioButton>(*form, "optGewichtung", 3)->property("Tag").toString(), "2");

    platform::modal::TestResponder::Push("msgbox OK");
    // The frequency column is computed, so typing is refused with a box and the cell keeps its
    // value: 9 fell once.
    EXPECT_FALSE(grid().TypeCell(rowOf(9), 4, "7"));
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], "msgbox\tEingabe gesperrt\tDas Editieren dieser Spalte ist nicht zulässig!");
    EXPECT_EQ(grid().CellText(rowOf(9), 4), "001");

    // sorted by frequency, ascending and then descending
    grid().ClickHeader(4);
    EXPECT_EQ(grid().CellText(1, 4), "000");
    // A second click on the same header turns the sort round, which brings 6 with its three hits
    // to the top.
    grid().ClickHeader(4);
    EXPECT_EQ(grid().CellText(1, 4), "003");
    EXPECT_EQ(grid().CellText(1, 1), "06");
    // edits are saved in number order whatever the sort
    EXPECT_TRUE(grid().TypeCell(rowOf(7), 3, "1x2"));
    // corrected texts: the cell shows what is kept
    EXPECT_FALSE(grid().TypeCell(rowOf(2), 3, ""));
    EXPECT_FALSE(grid().TypeCell(rowOf(50), 3, "9876"));
    const std::string user = platform::profile::GetString("GEWICHTUNG", "USER", "", gHauptIni);
    // Entry 1 is number 1, although the grid is sorted by frequency here. The empty text for 2 is
    // kept as 000, "1x2" for 7 loses its letter and is stored as 12 without padding, and "9876"
    // for 50 is cut to three digits. No semicolon follows the last entry.
    EXPECT_EQ(user.substr(0, 28), "001;000;001;001;001;001;12;0");
    EXPECT_EQ(user.substr(user.size() - 8), ";001;987");
    EXPECT_EQ(grid().CellText(rowOf(2), 3), "000");

    // a click into the systems list hides the grid
    emit ctl::Named<ui::Grid>(*form, "GridSysteme")->CellClick(1, 1, Qt::LeftButton);
    EXPECT_EQ(ctl::Named<ui::Frame>(*form, "FrameOptions")->Value(), 0);
    EXPECT_FALSE(grid().isVisibleTo(form.get()));
}

TEST_F(SystemauswahlVorschlagTest, StoredUserWeightsAfterTheForecast)
{
    // Just three of the 50 weights are stored; the rest must come out as 1, which number 4 checks
    // below.
    platform::profile::WriteString("GEWICHTUNG", "USER", "5;0;7", gHauptIni);
    open();
    EXPECT_EQ(gGewichtung[1][4], 5);
    EXPECT_EQ(gGewichtung[2][4], 0); // read after the floor of the forecast
    EXPECT_EQ(gGewichtung[3][4], 7);
    EXPECT_EQ(gGewichtung[4][4], 1);
    EXPECT_EQ(gGewichtung[4][5], 4);
    tick(true);
    // The stored 0 survives the load but not the showing of the grid, so tests that rely on zero
    // weights must not tick the grid first.
    EXPECT_EQ(grid().CellText(rowOf(2), 3), "001"); // the run before showing raised it
}

TEST_F(SystemauswahlVorschlagTest, RandomNumbersFillUpTheFreeNumbers)
{
    open();
    // The four row buttons and 41 to 46 select 46 numbers, so 47 to 50 are the ones still free.
    for (int r = 1; r <= 4; ++r)
        ctl::At<ui::ToggleButton>(*form, "btnROW", static_cast<size_t>(r))->click();
    for (int n = 41; n <= 46; ++n)
        ctl::At<ui::ToggleButton>(*form, "btnZahl", static_cast<size_t>(n))->click();
    ctl::Named<QSpinBox>(*form, "sevText1")->setValue(10);
    click(5);
    // Ten were asked for but four were free; the field is set to the number really drawn and no
    // box appears.
    EXPECT_EQ(ctl::Named<QSpinBox>(*form, "sevText1")->value(), 4);
    EXPECT_EQ(form->Caption(0), " SZ(50)");
    for (int n = 47; n <= 50; ++n)
        EXPECT_TRUE(ctl::At<ui::ToggleButton>(*form, "btnZahl", static_cast<size_t>(n))->Selected());
    EXPECT_TRUE(ctl::At<QAbstractButton>(*form, "cmdButton", 5)->isEnabled());
    EXPECT_FALSE(ctl::At<QAbstractButton>(*form, "cmdButton", 1)->isEnabled());

    platform::modal::TestResponder::Push("msgbox OK");
    // With all 50 chosen there is nothing to draw, so this click fails with a box and locks the
    // button.
    click(5);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], "msgbox\tFehler\tZufallszahlen konnten nicht erzeugt werden!");
    EXPECT_FALSE(ctl::At<QAbstractButton>(*form, "cmdButton", 5)->isEnabled());
    // A count of 0 keeps the button locked; the change to 1 frees it, even though no number is
    // free at this point.
    ctl::Named<QSpinBox>(*form, "sevText1")->setValue(0);
    EXPECT_FALSE(ctl::At<QAbstractButton>(*form, "cmdButton", 5)->isEnabled());
    ctl::Named<QSpinBox>(*form, "sevText1")->setValue(1);
    EXPECT_TRUE(ctl::At<QAbstractButton>(*form, "cmdButton", 5)->isEnabled());
}

// Desktops whose digits Qt shows otherwise (Arabic-Indic, Persian, Bengali,
// Devanagari, Myanmar): the count stands in ASCII digits and the random
// numbers come.
TEST_F(SystemauswahlVorschlagTest, RandomNumbersComeOnDesktopsWithOtherDigits)
{
    // The default locale belongs to the whole process, so it is kept here and put back after the
    // loop.
    const QLocale vorher;
    for (const char* name : {"ar_EG", "fa_IR", "bn_IN", "mr_IN", "my_MM", "ps_AF"}) {
        SCOPED_TRACE(name);
        // Guards the test itself: a locale that shows ASCII digits would let the checks below pass
        // without proving anything.
        ASSERT_NE(QLocale(name).zeroDigit(), QString("0")) << "Qt shows ASCII digits here";
        // Has to come before open(), because widgets take up the default locale when they are
        // built.
        QLocale::setDefault(QLocale(name));
        open();
        auto* anzahl = ctl::Named<QSpinBox>(*form, "sevText1");
        anzahl->setValue(6);
        EXPECT_EQ(anzahl->text(), "6");
        EXPECT_TRUE(ctl::At<QAbstractButton>(*form, "cmdButton", 5)->isEnabled());
        click(5);
        EXPECT_TRUE(log().empty()) << log().front();
        int gewaehlt = 0;
        for (int n = 1; n <= 50; ++n)
            gewaehlt += ctl::At<ui::ToggleButton>(*form, "btnZahl", static_cast<size_t>(n))->Selected();
        EXPECT_EQ(gewaehlt, 6);
        // Drops the form so that the next one is built under the next locale with an empty choice.
        form.reset();
    }
    QLocale::setDefault(vorher);
}

TEST_F(SystemauswahlVorschlagTest, WeightedPickStopsWhenNoWeightIsLeft)
{
    std::string user;
    // Weight 0 for 1 to 49, and 9 for 50 in the last entry, so a weighted pick has a single
    // candidate.
    for (int n = 1; n <= 49; ++n)
        user += "0;";
    platform::profile::WriteString("GEWICHTUNG", "USER", user + "9", gHauptIni);
    open();
    // Picks by the user weights. The grid stays hidden, since showing it would raise the zeros.
    ctl::At<QRadioButton>(*form, "optGewichtung", 1)->click();
    ctl::Named<QSpinBox>(*form, "sevText1")->setValue(3);
    platform::modal::TestResponder::Push("msgbox OK");
    click(5);
    // Three are asked for: the first pick takes 50, then no weight is left and the draw stops with
    // the box. The number already picked stays chosen.
    EXPECT_EQ(sys(), "50");
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], "msgbox\tFehler\tZufallszahlen konnten nicht erzeugt werden!");
    EXPECT_FALSE(ctl::At<QAbstractButton>(*form, "cmdButton", 5)->isEnabled());
}

TEST_F(SystemauswahlVorschlagTest, ForecastProposesByFallingRise)
{
    open();
    click(6);
    // The expected list comes from the forecast's own result file, so this checks that the form
    // takes over the proposal in the same order, not that the ranking itself is right.
    const auto want = modNormalverteilung::VorschlagZahlen(modNormalverteilung::ErgebnisDatei());
    ASSERT_TRUE(want);
    std::string text;
    // Builds the form's notation, two digits with single blanks between, so 7 and 12 give "07 12".
    for (int n : *want)
        text += (text.empty() ? "" : " ") + std::string(n < 10 ? "0" : "") + std::to_string(n);
    EXPECT_EQ(sys(), text);
    EXPECT_EQ(platform::SplitLines(testenv::ReadFile(modNormalverteilung::VorhersageDatei())).size(), 205u);
}

} // namespace

} // namespace test_SystemauswahlVorschlag_cases
