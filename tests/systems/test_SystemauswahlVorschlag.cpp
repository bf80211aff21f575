// The number choice window's draw ranges, suggestions and weighting grid,
// driven offscreen over a small made-up draw history.
#include "KeyDrive.h"
#include "MadeUpDraws.h"
#include "OpenList.h"
#include "RealDraws.h"
#include "SystemsFixture.h"

#include "core/DoEvents.h"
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
#include <QSpinBox>

#include <filesystem>
#include <memory>

namespace test_SystemauswahlVorschlag_cases {
namespace {

using testenv::DrawOf;

class SystemauswahlVorschlagTest : public testenv::SystemsTest {
protected:
    void SetUp() override
    {
        testenv::SystemsTest::SetUp();
        gGewichtung = {};
        std::filesystem::create_directories(gTipplistenOrdner);
        testenv::NameOpenList(gTipplistenOrdner + "L.qxt", gTipplistenOrdner + "L.ini");
        gHauptIni = tmp("main.ini");
        gZiehungsDatei = tmp("draws.dat");
        gLotterie = "Eurojackpot";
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
        form.reset();
        SetDoEventsHook([] { QCoreApplication::processEvents(); });
        testenv::SystemsTest::TearDown();
    }
    Systemauswahl& open()
    {
        form = std::make_unique<Systemauswahl>();
        form->EnsureLoaded();
        return *form;
    }
    std::string sys() const { return form->txtAuswahl[0]->text().toStdString(); }
    std::string status(int panel) { return form->StatusBar1->Text(panel).toStdString(); }
    static QString text(QComboBox* c) { return c->currentText().trimmed(); }
    static bool red(QComboBox* c) { return c->palette().color(QPalette::Base) == QColor(255, 0, 0); }
    void type(QComboBox* c, const QString& keys)
    {
        testenv::typeInto(c, keys, true);
    }
    void click(int button) { form->cmdButton[static_cast<size_t>(button)]->click(); }
    void tick(bool on) { form->FrameOptions->ScriptSet(on ? "1" : "0"); }
    ui::Grid& grid() { return *form->GridGewichtung; }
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
    ASSERT_EQ(form->cmbVON->count(), 4);
    ASSERT_EQ(form->c2Von->count(), 4);
    EXPECT_EQ(text(form->cmbVON), "F.13/2022");
    EXPECT_EQ(text(form->cmbBIS), "F.13/2022");
    EXPECT_EQ(text(form->c2Von), "F.28/2014");
    EXPECT_EQ(text(form->c2Bis), "F.13/2022");
    EXPECT_EQ(form->ZiehungAnzahl, 1);
    EXPECT_EQ(form->HaeufigkeitVon, 1);
    EXPECT_EQ(form->HaeufigkeitBis, 4);
    // the frequency pair was set last
    EXPECT_EQ(status(1), "4 Zhg. gewählt");
    EXPECT_TRUE(form->cmdButton[7]->isEnabled());
    EXPECT_FALSE(form->GridGewichtung->isVisibleTo(form.get()));
    // the load ranked the numbers
    EXPECT_EQ(platform::profile::GetString("ZIEHUNGSHÄUFIGKEIT_RANKING", "EuroJackpot", "", gHauptIni).substr(0, 9),
              "06;07;01;");

    click(7);
    EXPECT_EQ(sys(), "13 01 06 12 11");
    form->cmbVON->setCurrentIndex(1);
    EXPECT_EQ(status(1), "3 Zhg. gewählt");
    click(7); // repeated numbers once, at their first place
    EXPECT_EQ(sys(), "06 07 08 09 10 20 21 22 13 01 12 11");
    EXPECT_EQ(form->Caption(0), " SZ(12)");
}

TEST_F(SystemauswahlVorschlagTest, AReversedPairTurnsRedAndLocksItsButton)
{
    open();
    form->cmbBIS->setCurrentIndex(0);
    form->cmbVON->setCurrentIndex(3);
    EXPECT_TRUE(red(form->cmbVON) && red(form->cmbBIS));
    EXPECT_FALSE(form->cmdButton[7]->isEnabled());
    EXPECT_EQ(form->cmbVON->toolTip().toStdString(), "Das VON-Datum darf nicht jünger als das BIS-Datum sein");
    EXPECT_EQ(form->cmbBIS->toolTip().toStdString(), "Das BIS-Datum darf nicht älter als das VON-Datum sein");
    EXPECT_EQ(status(1), "-2 Zhg. gewählt");
    EXPECT_FALSE(red(form->c2Von) || red(form->c2Bis));

    form->c2Von->setCurrentIndex(2);
    form->c2Bis->setCurrentIndex(1);
    EXPECT_TRUE(red(form->c2Von) && red(form->c2Bis));
    EXPECT_FALSE(form->cmdButton[10]->isEnabled());
    EXPECT_TRUE(red(form->cmbVON)); // the other pair keeps its colours

    form->cmbBIS->setCurrentIndex(3);
    EXPECT_FALSE(red(form->cmbVON) || red(form->cmbBIS));
    EXPECT_TRUE(form->cmdButton[7]->isEnabled());
    EXPECT_FALSE(form->cmdButton[10]->isEnabled());
}

TEST_F(SystemauswahlVorschlagTest, KeyFilterAndWeekCodes)
{
    open();
    // D and F pass in both games; "/" and "x" are dropped with the format text
    platform::modal::TestResponder::Push("msgbox OK");
    platform::modal::TestResponder::Push("msgbox OK");
    type(form->cmbVON, "d/x");
    EXPECT_EQ(form->cmbVON->currentText(), "d");
    // a text that is no entry yet: the first pair keeps the draw found last
    EXPECT_EQ(form->ZiehungVon, 4);
    EXPECT_EQ(status(1), "1 Zhg. gewählt");
    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(log()[0].rfind("msgbox\tInfo zur Eingabe der Ziehung\tBitte verwenden Sie", 0), 0u);
    EXPECT_NE(log()[0].find("Buchstaben D und F akzeptiert."), std::string::npos);

    struct {
        QComboBox* Systemauswahl::*field;
        const char* typed;
        const char* shown;
    } const cases[] = {
        {&Systemauswahl::cmbVON, "3014", "F.30/2014"}, {&Systemauswahl::cmbVON, "9999", "F.28/2014"},
        {&Systemauswahl::cmbBIS, "9999", "F.13/2022"}, {&Systemauswahl::c2Von, "9999", ""},
        {&Systemauswahl::c2Bis, "9999", ""},           {&Systemauswahl::cmbVON, "1322", "F.13/2022"},
        {&Systemauswahl::cmbBIS, "1322", "F.13/2022"}, {&Systemauswahl::c2Von, "1322", "F.13/2022"},
        {&Systemauswahl::c2Bis, "1322", "F.13/2022"},  {&Systemauswahl::c2Bis, "301", "301"},
    };
    for (const auto& c : cases) {
        type(form.get()->*c.field, c.typed);
        EXPECT_EQ(text(form.get()->*c.field).toStdString(), c.shown) << c.typed;
    }
    // a week without its letter: the Friday draw in both fields
    EXPECT_EQ(form->ZiehungVon, 4);
    EXPECT_EQ(form->ZiehungBis, 4);
    // while the frequency pair's "301" is no entry, the last draw stands in
    EXPECT_EQ(form->HaeufigkeitVon, 4);
    EXPECT_EQ(form->HaeufigkeitBis, 4);

    // EuroMillions waits for five characters
    gLotterie = "EuroMillions";
    gZiehungKurzLaenge = 5;
    type(form->cmbVON, "3014");
    EXPECT_EQ(text(form->cmbVON), "3014");
    type(form->cmbVON, "f3014");
    EXPECT_EQ(text(form->cmbVON), "F.30/2014");
    EXPECT_EQ(log().size(), 2u);
}

TEST_F(SystemauswahlVorschlagTest, FrequencyOfARangeOrdersTheChoice)
{
    open();
    for (int n : {1, 2, 6, 7})
        form->btnZahl[static_cast<size_t>(n)]->click();
    platform::modal::TestResponder::Push("msgbox Yes");
    form->Sortierung(5);
    EXPECT_TRUE(form->picBereichskuerzung->isVisibleTo(form.get()));
    EXPECT_EQ(sys(), "01 02 06 07");
    form->c2Von->setCurrentIndex(1);
    click(10);
    // 6 three times, 7 twice, 1 once; 2 not drawn there keeps its place at the end
    EXPECT_EQ(sys(), "06 07 01 02");
    EXPECT_FALSE(form->cmdButton[10]->isEnabled());
    click(11);
    EXPECT_FALSE(form->picBereichskuerzung->isVisibleTo(form.get()));
    form->c2Von->setCurrentIndex(0);
    EXPECT_TRUE(form->cmdButton[10]->isEnabled());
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
    EXPECT_EQ(grid().FooterText(4), "20");
    struct {
        int n;
        const char* keine;
        const char* haeufigkeit;
        const char* rueckstand;
    } const rows[] = {{1, "004", "002", "001"}, {6, "004", "003", "001"}, {2, "004", "001", "004"},
                      {7, "004", "002", "002"}, {50, "004", "000", "004"}};
    for (const auto& r : rows) {
        const int row = rowOf(r.n);
        EXPECT_EQ(grid().CellText(row, 2).toStdString(), r.keine) << r.n;
        EXPECT_EQ(grid().CellText(row, 3).toStdString(), "001") << r.n;
        EXPECT_EQ(grid().CellText(row, 4).toStdString(), r.haeufigkeit) << r.n;
        EXPECT_EQ(grid().CellText(row, 5).toStdString(), r.rueckstand) << r.n;
    }

    form->optGewichtung[3]->click();
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(grid().Cell(10, c).back == QColor(0, 0, 255), c == 5) << c;
    EXPECT_EQ(grid().Cell(10, 5).fore, QColor(Qt::white));
    EXPECT_EQ(form->optGewichtung[3]->property("Tag").toString(), "2");

    platform::modal::TestResponder::Push("msgbox OK");
    EXPECT_FALSE(grid().TypeCell(rowOf(9), 4, "7"));
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], "msgbox\tEingabe gesperrt\tDas Editieren dieser Spalte ist nicht zulässig!");
    EXPECT_EQ(grid().CellText(rowOf(9), 4), "001");

    // sorted by frequency, ascending and then descending
    grid().ClickHeader(4);
    EXPECT_EQ(grid().CellText(1, 4), "000");
    grid().ClickHeader(4);
    EXPECT_EQ(grid().CellText(1, 4), "003");
    EXPECT_EQ(grid().CellText(1, 1), "06");
    // edits are saved in number order whatever the sort
    EXPECT_TRUE(grid().TypeCell(rowOf(7), 3, "1x2"));
    // corrected texts: the cell shows what is kept
    EXPECT_FALSE(grid().TypeCell(rowOf(2), 3, ""));
    EXPECT_FALSE(grid().TypeCell(rowOf(50), 3, "9876"));
    const std::string user = platform::profile::GetString("GEWICHTUNG", "USER", "", gHauptIni);
    EXPECT_EQ(user.substr(0, 28), "001;000;001;001;001;001;12;0");
    EXPECT_EQ(user.substr(user.size() - 8), ";001;987");
    EXPECT_EQ(grid().CellText(rowOf(2), 3), "000");

    // a click into the systems list hides the grid
    emit form->GridSysteme->CellClick(1, 1, Qt::LeftButton);
    EXPECT_EQ(form->FrameOptions->Value(), 0);
    EXPECT_FALSE(grid().isVisibleTo(form.get()));
}

TEST_F(SystemauswahlVorschlagTest, StoredUserWeightsAfterTheForecast)
{
    platform::profile::WriteString("GEWICHTUNG", "USER", "5;0;7", gHauptIni);
    open();
    EXPECT_EQ(gGewichtung[1][4], 5);
    EXPECT_EQ(gGewichtung[2][4], 0); // read after the floor of the forecast
    EXPECT_EQ(gGewichtung[3][4], 7);
    EXPECT_EQ(gGewichtung[4][4], 1);
    EXPECT_EQ(gGewichtung[4][5], 4);
    tick(true);
    EXPECT_EQ(grid().CellText(rowOf(2), 3), "001"); // the run before showing raised it
}

TEST_F(SystemauswahlVorschlagTest, RandomNumbersFillUpTheFreeNumbers)
{
    open();
    for (int r = 1; r <= 4; ++r)
        form->btnROW[static_cast<size_t>(r)]->click();
    for (int n = 41; n <= 46; ++n)
        form->btnZahl[static_cast<size_t>(n)]->click();
    form->sevText1->setValue(10);
    click(5);
    EXPECT_EQ(form->sevText1->value(), 4);
    EXPECT_EQ(form->Caption(0), " SZ(50)");
    for (int n = 47; n <= 50; ++n)
        EXPECT_TRUE(form->btnZahl[static_cast<size_t>(n)]->Selected());
    EXPECT_TRUE(form->cmdButton[5]->isEnabled());
    EXPECT_FALSE(form->cmdButton[1]->isEnabled());

    platform::modal::TestResponder::Push("msgbox OK");
    click(5);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], "msgbox\tFehler\tZufallszahlen konnten nicht erzeugt werden!");
    EXPECT_FALSE(form->cmdButton[5]->isEnabled());
    form->sevText1->setValue(0);
    EXPECT_FALSE(form->cmdButton[5]->isEnabled());
    form->sevText1->setValue(1);
    EXPECT_TRUE(form->cmdButton[5]->isEnabled());
}

TEST_F(SystemauswahlVorschlagTest, WeightedPickStopsWhenNoWeightIsLeft)
{
    std::string user;
    for (int n = 1; n <= 49; ++n)
        user += "0;";
    platform::profile::WriteString("GEWICHTUNG", "USER", user + "9", gHauptIni);
    open();
    form->optGewichtung[1]->click();
    form->sevText1->setValue(3);
    platform::modal::TestResponder::Push("msgbox OK");
    click(5);
    EXPECT_EQ(sys(), "50");
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], "msgbox\tFehler\tZufallszahlen konnten nicht erzeugt werden!");
    EXPECT_FALSE(form->cmdButton[5]->isEnabled());
}

TEST_F(SystemauswahlVorschlagTest, ForecastProposesByFallingRise)
{
    open();
    click(6);
    const auto want = modNormalverteilung::VorschlagZahlen(modNormalverteilung::ErgebnisDatei());
    ASSERT_TRUE(want);
    std::string text;
    for (int n : *want)
        text += (text.empty() ? "" : " ") + std::string(n < 10 ? "0" : "") + std::to_string(n);
    EXPECT_EQ(sys(), text);
    EXPECT_EQ(platform::SplitLines(testenv::ReadFile(modNormalverteilung::VorhersageDatei())).size(), 205u);
}

} // namespace

} // namespace test_SystemauswahlVorschlag_cases
