// The windows ZF01 and ZF04 driven offscreen: refused settings, the run with
// its busy guard and stop, the take-back over the run button, ZF01's own view
// of the list, and ZF04's period, limit, blocked numbers and chart.
#include "ListRows.h"
#include "RealDraws.h"
#include "TestEnv.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "filters/zusatz/ZF01.h"
#include "filters/zusatz/ZF04.h"
#include "platform/Modal.h"
#include "platform/profile.h"
#include "platform/ui/Graph.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;
using platform::modal::TestResponder;

namespace {

// Typed as the user would: press and release of each key.
void keys(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

std::vector<TippSatz> FiveRows()
{
    return {Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 6, 7}), Row({1, 2, 8, 9, 10}), Row({11, 12, 13, 14, 15}),
            Row({1, 2, 8, 20, 21})};
}

class ZusatzfilterWindow : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        TestResponder::Enable(true);
        gTausenderTrenner = ".";
        gControlsIni = tmp("Controls.ini");
        gHauptIni = tmp("TIRVO2022.ini");
        list = tmp("Liste.qxt");
        gTipplisteDatei = list;
        gTipplisteIni = tmp("Liste.ini");
        gZiehungsDatei = tmp("EuroJackpot.dat");
        gLotterie = "EuroJackpot";
        gZiehungKurzLaenge = 4;
    }
    void TearDown() override
    {
        SetDoEventsHook([] { QCoreApplication::processEvents(); });
        TestResponder::Clear();
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    std::vector<std::string> log() const { return LogLines(tmp("modal.log")); }
    QString panel(ui::StatusBar* s, int p) { return s->Text(p); }

    std::string list;
};

TEST_F(ZusatzfilterWindow, ZF01RefusesBadBoxesBeforeTouchingAnything)
{
    WriteRows(list, FiveRows());
    zusatzfilter::ZF01 w;
    w.EnsureLoaded();
    struct Case {
        const char* min;
        const char* max;
        std::string shown;
    };
    const Case cases[] = {
        {"", "3", "msgbox\tEingabefehler\tBitte geben Sie einen Minimalwert ein (Feld 'min').\\nDer Vorgang wurde "
                  "abgebrochen!"},
        {"2", "", "msgbox\tEingabefehler\tBitte geben Sie einen Maximalwert ein (Feld 'max').\\nDer Vorgang wurde "
                  "abgebrochen!"},
        {"3", "2", "msgbox\tEingabefehler\tDer Minimalwert ist größer als der Maximalwert eingestellt.\\nDurch diese "
                   "Einstellung können keine Tippreihen gelöscht werden.\\nDer Vorgang wurde abgebrochen!"},
    };
    for (const Case& c : cases) {
        w.txtVal[0]->setText(c.min);
        w.txtVal[1]->setText(c.max);
        TestResponder::Push("msgbox OK");
        w.cmdButton[2]->click();
        ASSERT_FALSE(log().empty());
        EXPECT_EQ(log().back(), c.shown);
        EXPECT_FALSE(fs::exists(tmp("Liste.bak"))) << "no backup";
        EXPECT_FALSE(w.cmdButton[3]->isVisibleTo(&w));
        EXPECT_TRUE(w.cmdButton[2]->isEnabled());
    }
    EXPECT_EQ(ReadFile(list), Bytes(FiveRows()));
}

TEST_F(ZusatzfilterWindow, ZF01RunsShowsTheShortListAndTakesItBack)
{
    WriteRows(list, FiveRows());
    WriteFile(home() + "/INFO/ZF01.nfo", "Folgereihen\r\nzweite Zeile\r\n");
    zusatzfilter::ZF01 w;
    w.EnsureLoaded();
    EXPECT_TRUE(w.txtInfo->isVisibleTo(&w));
    EXPECT_TRUE(w.txtInfo->isReadOnly());
    EXPECT_EQ(w.txtInfo->toPlainText().toStdString().substr(0, 11), "Folgereihen");
    EXPECT_EQ(w.Grid1->Rows(), 5);
    EXPECT_EQ(panel(w.StatusBar1, 4), "5 Tippreihen");
    const auto grid = w.Grid1->DumpText();
    ASSERT_GE(grid.size(), 2);
    EXPECT_EQ(grid[0], "Id-Nr\t\tZ1\tZ2\tZ3\tZ4\tZ5\t\t€1\t€2");
    EXPECT_EQ(grid[1], "1\t\t01\t02\t03\t04\t05\t\t01\t02");

    w.txtVal[0]->setText("2");
    w.txtVal[1]->setText("3");
    w.cmdButton[2]->click();
    EXPECT_EQ(w.LastRun.outcome, modZusatzfilter::Outcome::Done);
    EXPECT_EQ(w.Grid1->Rows(), 4) << "the view reads the new list";
    EXPECT_EQ(panel(w.StatusBar1, 2), "gelöscht: 1");
    EXPECT_TRUE(w.cmdButton[3]->isVisibleTo(&w));
    EXPECT_FALSE(w.cmdButton[2]->isEnabled());
    EXPECT_EQ(w.cmdButton[3]->geometry(), w.cmdButton[2]->geometry());

    w.cmdButton[3]->click();
    EXPECT_EQ(ReadFile(list), Bytes(FiveRows()));
    EXPECT_EQ(w.Grid1->Rows(), 5);
    EXPECT_FALSE(w.cmdButton[3]->isVisibleTo(&w));
    EXPECT_TRUE(w.cmdButton[2]->isEnabled());
    EXPECT_EQ(panel(w.StatusBar1, 1), "");
}

TEST_F(ZusatzfilterWindow, RunHoldsTheWindowAndStopsOnCancel)
{
    std::vector<TippSatz> rows;
    for (int i = 1; i <= 1000; ++i)
        rows.push_back(RowOfId(i * 7));
    WriteRows(list, rows);
    zusatzfilter::ZF01 w;
    w.EnsureLoaded();
    w.show();
    bool checked = false;
    SetDoEventsHook([&] {
        QCoreApplication::processEvents();
        if (checked || !w.IsBusy() || w.sevProgressBar1->value() <= 1)
            return;   // not yet in the pass over the rows
        checked = true;
        // inside the run: only the cancel button acts, the window stays
        EXPECT_FALSE(w.cmdButton[0]->isEnabled());
        EXPECT_FALSE(w.Grid1->isEnabled());
        EXPECT_FALSE(w.txtVal[0]->isEnabled());
        EXPECT_TRUE(w.cmdButton[1]->isEnabled());
        EXPECT_FALSE(w.close());
        EXPECT_TRUE(w.isVisible());
        w.cmdButton[1]->click();
    });
    w.txtVal[0]->setText("0");
    w.txtVal[1]->setText("1");
    w.cmdButton[2]->click();
    EXPECT_TRUE(checked);
    EXPECT_EQ(w.LastRun.outcome, modZusatzfilter::Outcome::Aborted);
    EXPECT_EQ(ReadFile(list), Bytes(rows));
    EXPECT_FALSE(fs::exists(tmp("Liste.flt")));
    EXPECT_EQ(panel(w.StatusBar1, 4).left(23), "Filtervorgang bei Tipp ");
    EXPECT_TRUE(w.cmdButton[0]->isEnabled());
    EXPECT_FALSE(w.cmdButton[1]->isEnabled());
    EXPECT_FALSE(w.IsBusy());
}

class ZF04Window : public ZusatzfilterWindow {
protected:
    void SetUp() override
    {
        ZusatzfilterWindow::SetUp();
        draws = RealDraws();
        WriteFile(gZiehungsDatei, RecordBytes(draws));
    }
    std::vector<ZiehungSatz> draws;
};

TEST_F(ZF04Window, OpensOnTheLatest52DrawsWithTheStoredLimit)
{
    ASSERT_EQ(draws.size(), 101u);
    zusatzfilter::ZF04 w;
    w.EnsureLoaded();
    EXPECT_EQ(w.windowTitle(), "ZF04 - Jahrestrend");
    EXPECT_EQ(w.cmbVON->currentIndex(), 101 - 52);
    EXPECT_EQ(w.cmbBis->currentIndex(), 100);
    EXPECT_EQ(w.ZhgAnzahl, 52);
    EXPECT_EQ(panel(w.StatusBar1, 1), "52 Ziehungen");
    EXPECT_EQ(panel(w.StatusBar1, 2), "Filtergrenze = 9");
    EXPECT_EQ(panel(w.StatusBar1, 4), "zum Ändern der Filtergrenze hier klicken!");
    EXPECT_TRUE(w.cmdButton[2]->isEnabled());
    EXPECT_FALSE(w.cmdButton[1]->isVisibleTo(&w));
    EXPECT_TRUE(w.Command1[0]->isEnabled());
    EXPECT_FALSE(w.Command1[1]->isEnabled()) << "the end field is on the last draw";

    // the chart: counts of draws 50..101, those under 9 below the line
    modZF04::Zaehler want{};
    for (size_t d = 49; d < 101; ++d)
        for (uint8_t n : draws[d].Zahlen)
            ++want[n];
    EXPECT_EQ(w.Zahlenzaehler, want);
    EXPECT_EQ(w.Graph1->PointCount(), 50);
    for (int n = 1; n <= 50; ++n)
        EXPECT_EQ(w.Graph1->Value(1, n), want[static_cast<size_t>(n)] >= 9 ? want[static_cast<size_t>(n)]
                                                                           : -want[static_cast<size_t>(n)]);
    EXPECT_EQ(w.Graph1->Title(), "EuroJackpot - Jahrestrend");
    EXPECT_TRUE(w.Graph1->Footer().endsWith("= 52 Ziehungen"));
    EXPECT_FALSE(w.Graph1->AxisAuto());
    EXPECT_EQ(w.Graph1->AxisMinimum(), -10);

    // "+1" is off at the end, "-1" moves both fields back one draw
    w.Command1[0]->click();
    EXPECT_EQ(w.cmbVON->currentIndex(), 101 - 53);
    EXPECT_EQ(w.cmbBis->currentIndex(), 99);
    EXPECT_TRUE(w.Command1[1]->isEnabled());
    EXPECT_EQ(w.ZhgAnzahl, 52);
}

TEST_F(ZF04Window, ATypedWeekCodeTakesTheWeeksFirstDrawForVonAndItsLastForBis)
{
    zusatzfilter::ZF04 w;
    w.EnsureLoaded();
    // the first week with two draws (Tuesday and Friday)
    size_t d = 1;
    while (d < draws.size() && draws[d].WocheText() != draws[d - 1].WocheText())
        ++d;
    ASSERT_LT(d, draws.size());
    const std::string woche = draws[d].WocheText();
    const QString code = QString::fromStdString(woche.substr(0, 2) + woche.substr(5, 2));
    w.cmbVON->setEditText("");
    keys(w.cmbVON->lineEdit(), code);
    EXPECT_EQ(w.cmbVON->currentIndex(), static_cast<int>(d) - 1);
    w.cmbBis->setEditText("");
    keys(w.cmbBis->lineEdit(), code);
    EXPECT_EQ(w.cmbBis->currentIndex(), static_cast<int>(d));
    EXPECT_EQ(w.ZhgVon, static_cast<int>(d));
    EXPECT_EQ(w.ZhgAnzahl, 2);
    EXPECT_EQ(panel(w.StatusBar1, 1), "2 Ziehungen");
    int counted = 0;
    for (int n = 1; n <= 50; ++n)
        counted += w.Zahlenzaehler[static_cast<size_t>(n)];
    EXPECT_EQ(counted, 10) << "the period was counted again";
}

TEST_F(ZF04Window, FewerThan52DrawsStartAtTheFirst)
{
    draws.resize(30);
    WriteFile(gZiehungsDatei, RecordBytes(draws));
    zusatzfilter::ZF04 w;
    w.EnsureLoaded();
    EXPECT_EQ(w.cmbVON->currentIndex(), 0);
    EXPECT_EQ(panel(w.StatusBar1, 1), "30 Ziehungen");
    EXPECT_FALSE(w.Command1[0]->isEnabled());
    EXPECT_FALSE(w.Command1[1]->isEnabled());
}

TEST_F(ZF04Window, LimitAndBlockedNumbersAreAskedFor)
{
    zusatzfilter::ZF04 w;
    w.EnsureLoaded();
    // a refused answer changes nothing
    for (const char* answer : {"input abc", "cancel", "input 40000"}) {
        TestResponder::Push(answer);
        w.StatusBar1->ClickPanel(3);
        EXPECT_EQ(panel(w.StatusBar1, 2), "Filtergrenze = 9") << answer;
        EXPECT_EQ(platform::profile::GetString("ZUSATZFILTER", "ZF04", "-", gHauptIni), "-");
    }
    TestResponder::Push("input 15");
    w.StatusBar1->ClickPanel(1);
    EXPECT_EQ(platform::profile::GetString("ZUSATZFILTER", "ZF04", "-", gHauptIni), "15");
    EXPECT_EQ(panel(w.StatusBar1, 2), "Filtergrenze = 15");
    EXPECT_EQ(w.Graph1->AxisMinimum(), -16);
    ASSERT_FALSE(log().empty());
    EXPECT_EQ(log().back().rfind("input\tZF04-Filtergrenze ändern\tWo soll die neue Filtergrenze sein?", 0), 0u)
        << log().back();

    TestResponder::Push("input 5 12 0 51 -3");
    w.AskSperrzahlen();
    EXPECT_EQ(w.Sperrzahlen, "05 12 ");
    EXPECT_EQ(panel(w.StatusBar1, 3), "FA: 05 12 ");
    EXPECT_EQ(w.StatusBar1->ToolTip(3), "Filterausnahme(n)");
    TestResponder::Push("input ");
    w.AskSperrzahlen();
    EXPECT_EQ(w.Sperrzahlen, "");
    EXPECT_EQ(panel(w.StatusBar1, 3), "");
}

TEST_F(ZF04Window, RunKeepsTheTickedRatiosAndWritesItsLine)
{
    std::vector<TippSatz> rows;
    for (int b = 1; b <= 46; b += 3)
        rows.push_back(RowOf({b, b + 1, b + 2, b + 3, b + 4}));
    WriteRows(list, rows);
    platform::profile::WriteString("ZUSATZFILTER", "ZF04", "6", gHauptIni);
    zusatzfilter::ZF04 w;
    w.EnsureLoaded();
    w.chkVerhaeltnis[1]->setChecked(true);
    w.chkVerhaeltnis[2]->setChecked(true);
    auto keep = modZF04::Jahrestrend(w.Zahlenzaehler, 6, "", {false, true, true, false, false, false});
    std::vector<TippSatz> kept;
    for (const auto& t : rows)
        if (keep(t))
            kept.push_back(t);
    ASSERT_GT(kept.size(), 0u);
    ASSERT_LT(kept.size(), rows.size());

    w.cmdButton[2]->click();
    EXPECT_EQ(ReadFile(list), Bytes(kept));
    const std::string line = platform::profile::GetString("ZUSATZFILTER", "ZF04", "", gTipplisteIni);
    const std::string settings = " " + w.cmbVON->currentText().toStdString() + "-"
        + w.cmbBis->currentText().toStdString() + ": 1:4, 2:3, ";
    EXPECT_EQ(line.substr(0, settings.size()), settings);
    EXPECT_EQ(vb::CharCount(line), 115u);
    EXPECT_EQ(line.substr(line.size() - std::to_string(rows.size() - kept.size()).size()),
              std::to_string(rows.size() - kept.size()));
    EXPECT_TRUE(w.cmdButton[3]->isVisibleTo(&w));
    EXPECT_FALSE(w.cmdButton[1]->isVisibleTo(&w));

    w.cmdButton[3]->click();
    EXPECT_EQ(ReadFile(list), Bytes(rows));
    EXPECT_FALSE(w.cmdButton[3]->isVisibleTo(&w));
    EXPECT_EQ(panel(w.StatusBar1, 4), "");
}

} // namespace
