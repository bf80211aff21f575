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

#include <QComboBox>
#include <QImage>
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

// Whether the preview filled the cell centred at these twips (the screen
// shows 15 twips a dot); the cell's label is left out of the look.
bool cellFilled(const QImage& img, BayernCell field, BayernCell cell)
{
    const int x = (field.left + cell.left) / 15, y = (field.top + cell.top) / 15;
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
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE("tip " + std::to_string(k + 1));
        const std::vector<int> chosen = {k + 1, k + 11, k + 22, k + 33, k + 42};
        for (int n = 1; n <= 50; ++n)
            EXPECT_EQ(cellFilled(img, bayernField(k), bayernNumber(n)),
                      std::find(chosen.begin(), chosen.end(), n) != chosen.end())
                << "number " << n;
        for (int e = 1; e <= 12; ++e)
            EXPECT_EQ(cellFilled(img, bayernField(k), bayernEuro(e)), e == k + 1 || e == 12 - k) << "Euro " << e;
    }
    // the rows beyond the eight tips hold no field
    EXPECT_FALSE(cellFilled(img, bayernField(8), bayernNumber(9)));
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
    EXPECT_EQ(f.StatusBar1->Text(1).toStdString(), "QX_BAY enthält keine Druckpositionen");
}

} // namespace
} // namespace test_SlipLibraries_cases
