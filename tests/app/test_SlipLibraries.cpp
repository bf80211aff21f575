// The slip-position libraries the build ships: a fresh program folder gets
// one per slip type, and the slip preview and the options read them.
#include "TestEnv.h"
#include "TipRows.h"

#include "core/Globals.h"
#include "core/modLAND.h"
#include "platform/ui/StatusBar.h"
#include "slips/FormResourceWriter.h"
#include "slips/PrintPreviewQX.h"
#include "slips/modXYPositionen.h"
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

TEST_F(ShippedSlipLibraries, ThePreviewOfABayernListShowsItsTipsAtTheLayoutsPlaces)
{
    // printer positions far away, so their crosses stay off the cells
    testenv::WriteFile(gHauptIni, "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=8\r\n[SPIELSCHEIN_POSITIONEN]\r\n"
                                  "txtTippsProSchein(0)=2\r\ntxtTippsProSchein(1)=4\r\n"
                                  "txtRandTop=25000\r\ntxtRandLeft=15000\r\n"
                                  "txtOffsetTop(7)=28000\r\ntxtOffsetLeft(7)=15000\r\n");
    gSpielscheinTyp = "Bayern";
    gTippsProSchein = 8;
    std::vector<TippSatz> rows;
    for (int i = 0; i < 5000; ++i) {
        const int k = i % 8;
        rows.push_back(testenv::Row({k + 1, k + 11, k + 22, k + 33, k + 42}, k + 1, 12 - k));
    }
    gTipplisteDatei = home() + "/bayern.qxt";
    testenv::WriteRows(gTipplisteDatei, rows);

    PrintPreviewQX f;
    f.EnsureLoaded();
    EXPECT_EQ(f.Slips(), 625);
    EXPECT_EQ(f.StatusBar1->Text(1).toStdString(), "Vorschau nach der Positionsbibliothek");
    const QImage img = f.picSchein->grab().toImage();
    const QPointF origin = f.Parts().origin;
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE("tip " + std::to_string(k + 1));
        const std::vector<int> chosen = {k + 1, k + 11, k + 22, k + 33, k + 42};
        for (int n = 1; n <= 50; ++n)
            EXPECT_EQ(cellFilled(img, origin, bayernField(k), bayernNumber(n)),
                      std::find(chosen.begin(), chosen.end(), n) != chosen.end())
                << "number " << n;
        for (int e = 1; e <= 12; ++e)
            EXPECT_EQ(cellFilled(img, origin, bayernField(k), bayernEuro(e)), e == k + 1 || e == 12 - k)
                << "Euro " << e;
    }
    // the rows beyond the eight tips hold no field
    EXPECT_FALSE(cellFilled(img, origin, bayernField(8), bayernNumber(9)));
}

TEST_F(ShippedSlipLibraries, LoadingAShippedLibraryKeepsTheTypedPrinterPositions)
{
    FormResourceWriter f;
    f.EnsureLoaded();
    f.cmbLand->setCurrentText("Bayern");
    f.Box("txtZahlTop(0)")->setText("1234");
    f.Box("txtRandLeft")->setText("250");
    f.Box("txtTippDistanz(0)")->setText("4000");
    f.Box("txtOffsetTop(7)")->setText("9000");
    f.findChild<QPushButton*>("cmdButton(2)")->click();
    EXPECT_EQ(f.Box("txtZahlTop(0)")->text().toStdString(), "1234");
    EXPECT_EQ(f.Box("txtRandLeft")->text().toStdString(), "250");
    EXPECT_EQ(f.Box("txtTippDistanz(0)")->text().toStdString(), "4000");
    EXPECT_EQ(f.Box("txtOffsetTop(7)")->text().toStdString(), "9000");
    EXPECT_EQ(f.StatusBar1->Text(1).toStdString(),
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
    EXPECT_EQ(f.cmbLand->currentText().toStdString(), "Hamburg");
    EXPECT_EQ(f.Box("txtTippsProSchein(0)")->text().toStdString(), "1");
    EXPECT_EQ(f.Box("txtTippsProSchein(1)")->text().toStdString(), "4");
    EXPECT_FALSE(f.lblHinweis->isVisibleTo(&f)) << "a slip type is stored";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slipType);
        f.cmbLand->setCurrentIndex(f.cmbLand->findText(QString::fromUtf8(c.slipType)));
        EXPECT_EQ(f.Box("txtTippsProSchein(0)")->text().toStdString(), c.across);
        EXPECT_EQ(f.Box("txtTippsProSchein(1)")->text().toStdString(), c.down);
        EXPECT_EQ(f.Box("txtTippsProSchein(2)")->text().toInt(), std::stoi(c.across) * std::stoi(c.down));
        EXPECT_EQ(f.Box("txtZahlTop(0)")->text().toStdString(), "1234");
        EXPECT_NE(f.StatusBar1->Text(1).toStdString().find(c.slipType), std::string::npos);
    }
}

TEST_F(ShippedSlipLibraries, WithoutAStoredSlipTypeTheOptionsSayWhatToChoose)
{
    gSpielscheinTyp.clear();
    FormResourceWriter f;
    f.EnsureLoaded();
    EXPECT_TRUE(f.lblHinweis->isVisibleTo(&f));
    EXPECT_NE(f.lblHinweis->text().indexOf(QString::fromUtf8("Wählen Sie Ihr Spielschein-Land")), -1);
    EXPECT_EQ(f.Box("txtTippsProSchein(0)")->text().toStdString(), "");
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
    gTipplisteDatei = gTipplistenOrdner + "L.qxt";
    gTipplisteIni = gTipplistenOrdner + "L.ini";
    for (const TableauCase& c : kTableauCases) {
        SCOPED_TRACE(c.slipType);
        gSpielscheinTyp = c.slipType;
        // each window starts without a stored choice
        fs::remove(gTipplisteIni);
        gSystemzahlen.clear();
        gBankzahlen.clear();
        Systemauswahl f;
        f.EnsureLoaded();
        f.show();
        const std::vector<int> chosen = {1, 2, 12, 37, 50};
        for (int n : chosen)
            f.btnZahl[static_cast<size_t>(n)]->click();
        const QImage img = f.grab().toImage();
        for (int n = 1; n <= 50; ++n) {
            const int col = c.downColumns ? (n - 1) / 10 : (n - 1) % c.columns;
            const int row = c.downColumns ? (n - 1) % 10 : (n - 1) / c.columns;
            EXPECT_EQ(tableauCross(img, 60 + 420 * col, 60 + 390 * row),
                      std::find(chosen.begin(), chosen.end(), n) != chosen.end())
                << "number " << n;
        }
        // the button beside the first row takes that row as the slip has it
        f.btnZahl[1]->click();
        f.btnZahl[2]->click();
        QAbstractButton* beside = nullptr;
        for (QAbstractButton* b : f.findChildren<QAbstractButton*>())
            if (b->isVisible() && b->y() == f.btnZahl[1]->y() && b->x() > f.btnZahl[50]->x() &&
                (b->objectName().startsWith("btnROW") || b->objectName().startsWith("btnCOL")))
                beside = b;
        ASSERT_NE(beside, nullptr);
        beside->click();
        std::vector<int> taken;
        for (int n = 1; n <= 50; ++n)
            if (f.btnZahl[static_cast<size_t>(n)]->Selected() && n != 12 && n != 37 && n != 50)
                taken.push_back(n);
        EXPECT_EQ(taken, c.firstLine);
        f.close();
    }
}

} // namespace
} // namespace test_SlipLibraries_cases
