// The slip-position libraries the build ships: a fresh program folder gets
// one per slip type, and the slip preview and the options read them.
#include "TestEnv.h"
#include "WindowControls.h"
#include "OpenList.h"
#include "TipRows.h"

#include "core/Globals.h"
#include "core/Zahlenwahl.h"
#include "core/modLAND.h"
#include "platform/ui/StatusBar.h"
#include "slips/FormResourceWriter.h"
#include "slips/PrintPreviewQX.h"
#include "slips/modSpielschein.h"
#include "slips/modXYPositionen.h"
#include "platform/profile.h"
#include "platform/ui/ToggleButton.h"
#include "systems/Systemauswahl.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace test_SlipLibraries_cases {
namespace {

class ShippedSlipLibraries : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        std::string error;
        ASSERT_TRUE(testenv::InstallResourceLibraries(&error)) << error;
        fs::create_directories(home() + "/INI");
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        gControlsIni = home() + "/INI/Controls.ini";
    }
    void TearDown() override
    {
        modXYPositionen::gPositionsDLL.reset();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(ShippedSlipLibraries, AFreshProgramFolderGetsOneForEverySlipType)
{
    for (const modLAND::Land& land : modLAND::Tabelle()) {
        const std::string base = home() + "/DLL/QX_" + land.code;
        std::error_code ec;
        EXPECT_TRUE(fs::is_regular_file(base + ".so")) << base;
        EXPECT_GT(fs::file_size(base + ".str", ec), 0u) << base;
    }
}

// Bayern's layout: fields two across, 2200 twips a row apart; number cells
// ten across, 285 apart; Euro cells two rows of six under columns 5 to 10.
struct BayernCell {
    int left, top;
};
BayernCell bayernField(int k) { return {120 + 3000 * (k % 2), 120 + 2200 * (k / 2)}; }
BayernCell bayernNumber(int n) { return {30 + 285 * ((n - 1) % 10), 30 + 285 * ((n - 1) / 10)}; }
BayernCell bayernEuro(int e) { return {1170 + 285 * ((e - 1) % 6), 1485 + 285 * ((e - 1) / 6)}; }

// Whether the preview filled the cell centred at these twips from the
// picture's origin (the screen shows 15 twips a dot); the cell's label is
// left out of the look.
bool cellFilled(const QImage& img, QPointF origin, BayernCell field, BayernCell cell)
{
    const int x = static_cast<int>(origin.x()) + (field.left + cell.left) / 15,
              y = static_cast<int>(origin.y()) + (field.top + cell.top) / 15;
    for (int dy = -5; dy <= -4; ++dy)
        for (int dx = -5; dx <= 5; ++dx)
            if (img.pixelColor(x + dx, y + dy) == QColor(255, 230, 120))
                return true;
    return false;
}

// Tip k of the lists below (0-based, k < tips per slip): numbers k + 1,
// k + 11, k + 22, k + 33, k + 42, Euro numbers k + 1 and 12 - k.
std::vector<TippSatz> slipTips(int perSlip, int rows)
{
    std::vector<TippSatz> out;
    for (int i = 0; i < rows; ++i) {
        const int k = i % perSlip;
        out.push_back(testenv::Row({k + 1, k + 11, k + 22, k + 33, k + 42}, k + 1, 12 - k));
    }
    return out;
}

// Where a slip layout puts tip field k, number n and Euro number e (twips).
struct SlipCells {
    BayernCell (*field)(int k);
    BayernCell (*number)(int n);
    BayernCell (*euro)(int e);
};

// Every cell of the first `tips` fields is filled exactly where slip 1's tip
// has its number; returns the filled cells.
int expectChosenCells(const QImage& img, QPointF origin, const SlipCells& at, int tips)
{
    int filled = 0;
    for (int k = 0; k < tips; ++k) {
        SCOPED_TRACE("tip " + std::to_string(k + 1));
        const std::vector<int> chosen = {k + 1, k + 11, k + 22, k + 33, k + 42};
        for (int n = 1; n <= 50; ++n) {
            const bool on = cellFilled(img, origin, at.field(k), at.number(n));
            filled += on;
            EXPECT_EQ(on, std::find(chosen.begin(), chosen.end(), n) != chosen.end()) << "number " << n;
        }
        for (int e = 1; e <= 12; ++e) {
            const bool on = cellFilled(img, origin, at.field(k), at.euro(e));
            filled += on;
            EXPECT_EQ(on, e == k + 1 || e == 12 - k) << "Euro " << e;
        }
    }
    return filled;
}

TEST_F(ShippedSlipLibraries, ThePreviewOfABayernListShowsItsTipsAtTheLayoutsPlaces)
{
    // printer positions far away, so their crosses stay off the cells
    testenv::WriteFile(gHauptIni, "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=8\r\n[SPIELSCHEIN_POSITIONEN]\r\n"
                                  "txtTippsProSchein(0)=2\r\ntxtTippsProSchein(1)=4\r\n"
                                  "txtRandTop=25000\r\ntxtRandLeft=15000\r\n"
                                  "txtOffsetTop(7)=28000\r\ntxtOffsetLeft(7)=15000\r\n");
    gSpielscheinTyp = "Bayern";
    gTippsProSchein = 8;
    testenv::NameOpenList(home() + "/bayern.qxt", testenv::OpenCompanion());
    testenv::WriteRows(testenv::OpenList(), slipTips(8, 5000));

    PrintPreviewQX f;
    f.EnsureLoaded();
    EXPECT_EQ(f.Slips(), 625);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1).toStdString(), "Vorschau nach der Positionsbibliothek");
    const QImage img = ctl::Named<QWidget>(f, "picSchein")->grab().toImage();
    const QPointF origin = f.Parts().origin;
    expectChosenCells(img, origin, {bayernField, bayernNumber, bayernEuro}, 8);
    // the rows beyond the eight tips hold no field
    EXPECT_FALSE(cellFilled(img, origin, bayernField(8), bayernNumber(9)));
}

TEST_F(ShippedSlipLibraries, LoadingAShippedLibraryKeepsTheTypedPrinterPositions)
{
    FormResourceWriter f;
    f.EnsureLoaded();
    ctl::Named<QComboBox>(f, "cmbLand")->setCurrentText("Bayern");
    f.Box("txtZahlTop(0)")->setText("1234");
    f.Box("txtRandLeft")->setText("250");
    f.Box("txtTippDistanz(0)")->setText("4000");
    f.Box("txtOffsetTop(7)")->setText("9000");
    f.findChild<QPushButton*>("cmdButton(2)")->click();
    EXPECT_EQ(f.Box("txtZahlTop(0)")->text().toStdString(), "1234");
    EXPECT_EQ(f.Box("txtRandLeft")->text().toStdString(), "250");
    EXPECT_EQ(f.Box("txtTippDistanz(0)")->text().toStdString(), "4000");
    EXPECT_EQ(f.Box("txtOffsetTop(7)")->text().toStdString(), "9000");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1).toStdString(),
              "Für den Spielschein Bayern sind keine Druckpositionen hinterlegt; die eingetragenen Positionen "
              "bleiben.");
}

// Choosing a slip type fills in its tip fields from its layout; the stored
// choice is shown as stored, and typed print positions stay.
TEST_F(ShippedSlipLibraries, ChoosingASlipTypeFillsItsTipFields)
{
    struct Case {
        const char* slipType;
        const char* across;
        const char* down;
    };
    const Case cases[] = {{"Bayern", "2", "6"}, {"Thüringen", "3", "3"}, {"Österreich", "8", "1"}, {"Spanien", "6", "1"}};
    testenv::WriteFile(gHauptIni, "[SPIELSCHEIN]\r\nTYP=Hamburg\r\n[SPIELSCHEIN_POSITIONEN]\r\n"
                                  "txtTippsProSchein(0)=1\r\ntxtTippsProSchein(1)=4\r\ntxtZahlTop(0)=1234\r\n");
    FormResourceWriter f;
    f.EnsureLoaded();
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbLand")->currentText().toStdString(), "Hamburg");
    EXPECT_EQ(f.Box("txtTippsProSchein(0)")->text().toStdString(), "1");
    EXPECT_EQ(f.Box("txtTippsProSchein(1)")->text().toStdString(), "4");
    EXPECT_FALSE(ctl::Named<QLabel>(f, "lblHinweis")->isVisibleTo(&f)) << "a slip type is stored";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slipType);
        ctl::Named<QComboBox>(f, "cmbLand")->setCurrentIndex(ctl::Named<QComboBox>(f, "cmbLand")->findText(QString::fromUtf8(c.slipType)));
        EXPECT_EQ(f.Box("txtTippsProSchein(0)")->text().toStdString(), c.across);
        EXPECT_EQ(f.Box("txtTippsProSchein(1)")->text().toStdString(), c.down);
        EXPECT_EQ(f.Box("txtTippsProSchein(2)")->text().toInt(), std::stoi(c.across) * std::stoi(c.down));
        EXPECT_EQ(f.Box("txtZahlTop(0)")->text().toStdString(), "1234");
        EXPECT_NE(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1).toStdString().find(c.slipType), std::string::npos);
    }
}

TEST_F(ShippedSlipLibraries, WithoutAStoredSlipTypeTheOptionsSayWhatToChoose)
{
    gSpielscheinTyp.clear();
    FormResourceWriter f;
    f.EnsureLoaded();
    EXPECT_TRUE(ctl::Named<QLabel>(f, "lblHinweis")->isVisibleTo(&f));
    EXPECT_NE(ctl::Named<QLabel>(f, "lblHinweis")->text().indexOf(QString::fromUtf8("Wählen Sie Ihr Spielschein-Land")), -1);
    EXPECT_EQ(f.Box("txtTippsProSchein(0)")->text().toStdString(), "");
}

// A stored tips-per-slip count that does not fit the slip is mended at the
// start with a line for its log; one that fits, or was never stored, stays.
TEST_F(ShippedSlipLibraries, AStoredCountThatDoesNotFitTheSlipIsMended)
{
    struct Case {
        const char* slipType;
        const char* stored;   // nullptr: no key
        const char* boxes;    // txtTippsProSchein(0) and (1), "" none
        const char* want;     // stored after
        const char* line;     // for the start log, "" none
    } cases[] = {
        {"Schweiz - SWISSLOS", "8", "", "7", "Tippanzahl 8 auf 7 gesetzt (7 Tippfelder)"},
        {"Schweiz - SWISSLOS", "7", "", "7", ""},
        {"Österreich", "12", "", "8", "Tippanzahl 12 auf 8 gesetzt (8 Tippfelder)"},
        {"Bayern", "0", "2;4", "8", "Tippanzahl 0 auf 8 gesetzt (12 Tippfelder)"},
        {"Bayern", "0", "", "12", "Tippanzahl 0 auf 12 gesetzt (12 Tippfelder)"},
        {"Bayern", nullptr, "", "<none>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.slipType) + " " + (c.stored ? c.stored : "none"));
        std::string ini = "[SPIELSCHEIN]\r\nTYP=" + std::string(c.slipType) + "\r\n";
        if (c.stored)
            ini += std::string("Tippanzahl=") + c.stored + "\r\n";
        if (*c.boxes)
            ini += std::string("[SPIELSCHEIN_POSITIONEN]\r\ntxtTippsProSchein(0)=") + c.boxes[0] +
                   "\r\ntxtTippsProSchein(1)=" + c.boxes[2] + "\r\n";
        testenv::WriteFile(gHauptIni, ini);
        const auto line = modSpielschein::TippanzahlAusbessern(gHauptIni, c.slipType);
        EXPECT_EQ(line.value_or(""), c.line);
        EXPECT_EQ(platform::profile::GetString("SPIELSCHEIN", "Tippanzahl", "<none>", gHauptIni), c.want);
    }
}

// The options offer no more tips per slip than the slip has tip fields: a
// stored 8 under Schweiz shows and saves 7 with a line saying so, and
// choosing another slip type brings its own count.
TEST_F(ShippedSlipLibraries, TheOptionsHoldTheCountToTheSlipsTipFields)
{
    testenv::WriteFile(gHauptIni, "[SPIELSCHEIN]\r\nTYP=Schweiz - SWISSLOS\r\nTippanzahl=8\r\n"
                                  "[ALLGEMEIN]\r\nART=RZ5aus50_2aus12\r\n");
    gTippsProSchein = 8;
    {
        FormResourceWriter f;
        f.EnsureLoaded();
        EXPECT_EQ(f.Box("txtTippsProSchein(2)")->text().toStdString(), "7");
        EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1).toStdString(),
                  "Der Spielschein hat 7 Tippfelder: Tipps je Spielschein auf 7 begrenzt (statt 8).");
        // typed boxes are held to the fields as well
        f.Box("txtTippsProSchein(0)")->setText("4");
        f.Box("txtTippsProSchein(1)")->setText("2");
        EXPECT_EQ(f.Box("txtTippsProSchein(2)")->text().toStdString(), "7");
        ASSERT_TRUE(f.SaveSlipSettings());
        EXPECT_EQ(platform::profile::GetString("SPIELSCHEIN", "Tippanzahl", "", gHauptIni), "7");
        EXPECT_EQ(gTippsProSchein, 7);
    }
    FormResourceWriter f;
    f.EnsureLoaded();
    ctl::Named<QComboBox>(f, "cmbLand")->setCurrentIndex(ctl::Named<QComboBox>(f, "cmbLand")->findText(QString::fromUtf8("Österreich")));
    EXPECT_EQ(f.Box("txtTippsProSchein(2)")->text().toStdString(), "8");
    ASSERT_TRUE(f.SaveSlipSettings());
    EXPECT_EQ(platform::profile::GetString("SPIELSCHEIN", "Tippanzahl", "", gHauptIni), "8");
}

// Schweiz's layout: seven fields in a row 1575 twips apart; number cells in
// rows of five, 285 apart; Euro cells in four rows of three, 375 apart.
BayernCell schweizField(int k) { return {120 + 1575 * k, 120}; }
BayernCell schweizNumber(int n) { return {30 + 285 * ((n - 1) % 5), 30 + 285 * ((n - 1) / 5)}; }
BayernCell schweizEuro(int e) { return {225 + 375 * ((e - 1) % 3), 3000 + 375 * ((e - 1) / 3)}; }

TEST_F(ShippedSlipLibraries, ASchweizSlipShowsEveryChosenNumberOfItsSevenTips)
{
    // no print positions: the preview draws no mark over the fields
    testenv::WriteFile(gHauptIni, "[SPIELSCHEIN]\r\nTYP=Schweiz - SWISSLOS\r\nTippanzahl=7\r\n");
    gSpielscheinTyp = "Schweiz - SWISSLOS";
    gTippsProSchein = 7;
    testenv::NameOpenList(home() + "/schweiz.qxt", testenv::OpenCompanion());
    testenv::WriteRows(testenv::OpenList(), slipTips(7, 14));
    PrintPreviewQX f;
    f.EnsureLoaded();
    EXPECT_EQ(f.Slips(), 2);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1).toStdString(), "Vorschau nach der Positionsbibliothek");
    ASSERT_EQ(f.Layout().fields.size(), 7u);
    const QImage img = ctl::Named<QWidget>(f, "picSchein")->grab().toImage();
    const QPointF origin = f.Parts().origin;
    EXPECT_EQ(expectChosenCells(img, origin, {schweizField, schweizNumber, schweizEuro}, 7), 49);
    // every print position 0: no mark at all, so no cross over tip field 1
    EXPECT_TRUE(f.PageOf(1, true).marks.empty());
    int dark = 0;
    for (int y = static_cast<int>(origin.y()) - 10; y <= static_cast<int>(origin.y()) + 10; ++y)
        for (int x = std::max(0, static_cast<int>(origin.x()) - 10); x <= static_cast<int>(origin.x()) + 10; ++x)
            dark += img.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_EQ(dark, 0) << "a cross in the corner of tip field 1";
}

// The number choice lays out its fifty buttons as the slip of the chosen
// type has them (group C ten across, group A down columns of ten, group B
// along rows of five), at the buttons' own pitch of 420 x 390 twips; Spain's
// library has no tableau, so the window keeps its own five rows of ten.
struct TableauCase {
    const char* slipType;
    int columns;         // numbers across
    bool downColumns;    // numbers run down the columns
    std::vector<int> firstLine;   // what the button beside the first row takes
};
const TableauCase kTableauCases[] = {
    {"Bayern", 10, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"Hamburg", 5, true, {1, 11, 21, 31, 41}},
    {"Österreich", 5, false, {1, 2, 3, 4, 5}},
    {"Spanien", 10, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
};

// Whether the button whose top left corner lies at these twips is drawn
// chosen (the red of a system number at its bottom edge); 15 twips a dot.
bool tableauCross(const QImage& img, int left, int top)
{
    const QColor c = img.pixelColor(left / 15 + 4, top / 15 + 24 - 3);
    return c.red() > 200 && c.green() < 100 && c.blue() < 100;
}

TEST_F(ShippedSlipLibraries, TheNumberChoiceShowsItsCrossesWhereTheSlipHasThem)
{
    gTipplistenOrdner = home() + "/tipps/";
    fs::create_directories(gTipplistenOrdner);
    testenv::NameOpenList(gTipplistenOrdner + "L.qxt", gTipplistenOrdner + "L.ini");
    for (const TableauCase& c : kTableauCases) {
        SCOPED_TRACE(c.slipType);
        gSpielscheinTyp = c.slipType;
        // each window starts without a stored choice
        fs::remove(testenv::OpenCompanion());
        SetzeZahlenwahl({});
        Systemauswahl f;
        f.EnsureLoaded();
        f.show();
        const std::vector<int> chosen = {1, 2, 12, 37, 50};
        for (int n : chosen)
            ctl::At<ui::ToggleButton>(f, "btnZahl", static_cast<size_t>(n))->click();
        const QImage img = f.grab().toImage();
        for (int n = 1; n <= 50; ++n) {
            const int col = c.downColumns ? (n - 1) / 10 : (n - 1) % c.columns;
            const int row = c.downColumns ? (n - 1) % 10 : (n - 1) / c.columns;
            EXPECT_EQ(tableauCross(img, 60 + 420 * col, 60 + 390 * row),
                      std::find(chosen.begin(), chosen.end(), n) != chosen.end())
                << "number " << n;
        }
        // the button beside the first row takes that row as the slip has it
        ctl::At<ui::ToggleButton>(f, "btnZahl", 1)->click();
        ctl::At<ui::ToggleButton>(f, "btnZahl", 2)->click();
        QAbstractButton* beside = nullptr;
        for (QAbstractButton* b : f.findChildren<QAbstractButton*>())
            if (b->isVisible() && b->y() == ctl::At<ui::ToggleButton>(f, "btnZahl", 1)->y() && b->x() > ctl::At<ui::ToggleButton>(f, "btnZahl", 50)->x() &&
                (b->objectName().startsWith("btnROW") || b->objectName().startsWith("btnCOL")))
                beside = b;
        ASSERT_NE(beside, nullptr);
        beside->click();
        std::vector<int> taken;
        for (int n = 1; n <= 50; ++n)
            if (ctl::At<ui::ToggleButton>(f, "btnZahl", static_cast<size_t>(n))->Selected() && n != 12 && n != 37 && n != 50)
                taken.push_back(n);
        EXPECT_EQ(taken, c.firstLine);
        f.close();
    }
}

} // namespace
} // namespace test_SlipLibraries_cases
