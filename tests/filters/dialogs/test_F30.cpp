// The past-hits window driven offscreen: the hit analysis into the grid, its
// sort and stop, the period rows, the run with its busy guard and the
// take-back.
#include "KeyDrive.h"
#include "WindowControls.h"
#include "ListRows.h"
#include "MadeUpDraws.h"
#include "OpenList.h"
#include "RealDraws.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/ModTools_progress.h"
#include "filters/dialogs/F30.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <cstdlib>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace testenv;
using filterdialogs::F30;
using platform::modal::TestResponder;

namespace {

class F30Window : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(home() + "/DAT");
        fs::create_directories(home() + "/INI");
        gControlsIni = home() + "/INI/Controls.ini";
        gZiehungsDatei = home() + "/DAT/EuroJackpot.dat";
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        gZiehungKurzLaenge = 4;
        gTausenderTrenner = ".";
        testenv::NameOpenList(tmp("Liste.qxt"), tmp("Liste.ini"));
        WriteFile(testenv::OpenCompanion(), "[ZAHLENAUSWAHL]\r\nSZ=0\r\n");
        TestResponder::Enable(true);
    }
    void TearDown() override
    {
        SetDoEventsHook([] { QCoreApplication::processEvents(); });
        TestResponder::Clear();
        ProgramFolderTest::TearDown();
    }
    static QStringList lines(F30& f) { return ctl::Named<ui::Grid>(f, "Grid1")->DumpText(100000).mid(1); }
};

TEST_F(F30Window, AnalysisCountsEveryRowPaddedAndSorts)
{
    struct Case {
        const char* what;
        int draws;       // the first two are 1-5 and 6-10, then 11-15 again and again
        int rows;        // the first row is 1-5, the others 2-6, 3-7, ...
        QString first;   // the first grid line
        QString caption;
    };
    const std::vector<Case> cases = {
        {"one row, two draws", 2, 1, "1\t1\t0\t0\t0\t0\t1", "Treffer in allen 2 Ziehungen"},
        {"150 rows, 1,234 draws", 1234, 150, "001\t0001\t0000\t0000\t0000\t0000\t1233",
         "Treffer in allen 1234 Ziehungen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ZiehungSatz> draws = {DrawOf({1, 2, 3, 4, 5}), DrawOf({6, 7, 8, 9, 10})};
        while (static_cast<int>(draws.size()) < c.draws)
            draws.push_back(DrawOf({11, 12, 13, 14, 15}));
        WriteFile(gZiehungsDatei, RecordBytes(draws));
        std::vector<TippSatz> rows;
        for (int r = 0; r < c.rows; ++r) {
            const int b = 1 + r % 46;
            rows.push_back(RowOf({b, b + 1, b + 2, b + 3, b + 4}));
        }
        WriteRows(testenv::OpenList(), rows);
        F30 f;
        f.EnsureLoaded();
        ctl::At<QPushButton>(f, "cmdButton", 4)->click();
        EXPECT_EQ(ctl::Named<ui::Grid>(f, "Grid1")->Title(), c.caption);
        const QStringList l = lines(f);
        ASSERT_EQ(l.size(), c.rows);
        EXPECT_EQ(l.first(), c.first);
        EXPECT_TRUE(l.last().startsWith(QString::number(c.rows) + "\t"));
        for (const QString& line : l) {
            int sum = 0;
            for (const QString& n : line.split('\t').mid(1))
                sum += n.toInt();
            ASSERT_EQ(sum, c.draws) << line.toStdString();
        }
        // clicking "Analyse" again gives the same grid
        ctl::At<QPushButton>(f, "cmdButton", 4)->click();
        EXPECT_EQ(lines(f), l);
        f.close();
    }

    // a header click sorts the lines by that column's count
    F30 f;
    f.EnsureLoaded();
    ctl::At<QPushButton>(f, "cmdButton", 4)->click();
    ctl::Named<ui::Grid>(f, "Grid1")->ClickHeader(4);   // "3 Treffer"
    const QStringList sorted = lines(f);
    for (int i = 1; i < sorted.size(); ++i)
        ASSERT_LE(sorted[i - 1].split('\t')[3].toInt(), sorted[i].split('\t')[3].toInt());
    EXPECT_EQ(ctl::Named<ui::Grid>(f, "Grid1")->SortDescription(), "trf3 ASC");
    f.close();
}

// The counts the sort reads straight from the table order the rows exactly
// as their padded texts did: every column, both directions, one sort after
// the other (ties keep the order shown before), on 100,000 rows of the real
// draws.
TEST_F(F30Window, SortByCountsKeepsTheOrderOfTheTexts)
{
    WriteFile(gZiehungsDatei, RecordBytes(RealDraws()));
    std::vector<TippSatz> rows;
    for (int32_t id = 1; id <= 100000; ++id)
        rows.push_back(RowOfId(1 + (id * 21187) % 2118760));
    WriteRows(testenv::OpenList(), rows);
    F30 byKeys, byTexts;
    for (F30* f : {&byKeys, &byTexts}) {
        f->EnsureLoaded();
        ctl::At<QPushButton>(*f, "cmdButton", 4)->click();
        ASSERT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->Rows(), 100000);
    }
    ctl::Named<ui::Grid>(byTexts, "Grid1")->SetSortKeys({});
    auto order = [](F30& f) {
        std::vector<int> o;
        for (int r = 1; r <= ctl::Named<ui::Grid>(f, "Grid1")->Rows(); ++r)
            o.push_back(ctl::Named<ui::Grid>(f, "Grid1")->DataRow(r));
        return o;
    };
    for (int col = 1; col <= ctl::Named<ui::Grid>(byKeys, "Grid1")->Cols(); ++col) {
        for (const int mode : {1, 2}) {
            SCOPED_TRACE("column " + std::to_string(col) + (mode == 2 ? " descending" : " ascending"));
            ctl::Named<ui::Grid>(byKeys, "Grid1")->Sort(col, mode);
            ctl::Named<ui::Grid>(byTexts, "Grid1")->Sort(col, mode);
            ASSERT_EQ(order(byKeys), order(byTexts));
            EXPECT_EQ(ctl::Named<ui::Grid>(byKeys, "Grid1")->SortDescription(), ctl::Named<ui::Grid>(byTexts, "Grid1")->SortDescription());
        }
    }
    EXPECT_EQ(lines(byKeys), lines(byTexts));
    byKeys.close();
    byTexts.close();
}

TEST_F(F30Window, PeriodRowsCheckCompleteAndAnalyseTheirDraws)
{
    WriteFile(gZiehungsDatei, RecordBytes(RealDraws()));
    WriteRows(testenv::OpenList(), {RowOf({1, 2, 3, 4, 5}), RowOf({10, 20, 30, 40, 50})});
    F30 f;
    f.show();
    f.EnsureLoaded();
    const int n = ctl::At<QComboBox>(f, "cmbVON", 0)->count();
    ASSERT_GT(n, 100);
    EXPECT_EQ(ctl::At<QLabel>(f, "lblAnz", 1)->text(), QString::fromStdString(ModTools::FormatAnzahl(n)) + " Zhg.");

    // start after end in row "4er": red and bold, the status names the class
    ctl::At<QComboBox>(f, "cmbVON", 1)->setCurrentIndex(n - 1);
    ctl::At<QComboBox>(f, "cmbBIS", 1)->setCurrentIndex(n - 2);
    EXPECT_EQ(ctl::At<QLabel>(f, "lblAnz", 1)->text(), "0 Zhg.");
    EXPECT_TRUE(ctl::At<QLabel>(f, "lblAnz", 1)->font().bold());
    EXPECT_EQ(ctl::At<QLabel>(f, "lblAnz", 1)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(4), "Eingabefehler: Der Ziehungsbereich für 4er ist negativ!");
    // its single analysis refuses with a message and leaves the grid
    ctl::At<QPushButton>(f, "cmdButton", 4)->click();
    const QStringList before = lines(f);
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(f, "cmdEinzelAnalyse", 1)->click();
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_EQ(lines(f), before);

    // Eurojackpot, two draws in week 13/2022: a typed week without a
    // weekday letter is its Friday draw, as the input note says
    for (QComboBox* c : {ctl::At<QComboBox>(f, "cmbVON", 0), ctl::At<QComboBox>(f, "cmbBIS", 0)}) {
        testenv::typeInto(c, "1322", true);
    }
    EXPECT_EQ(ctl::At<QComboBox>(f, "cmbVON", 0)->currentText(), "F.13/2022 ");
    EXPECT_EQ(ctl::At<QComboBox>(f, "cmbBIS", 0)->currentText(), "F.13/2022 ");
    EXPECT_EQ(ctl::At<QLabel>(f, "lblAnz", 0)->text(), "1 Zhg.");
    EXPECT_FALSE(ctl::At<QLabel>(f, "lblAnz", 0)->font().bold());
    ctl::At<QPushButton>(f, "cmdEinzelAnalyse", 0)->click();
    EXPECT_EQ(ctl::Named<ui::Grid>(f, "Grid1")->Title(), "5er im Auswertungsbereich F.13/2022  bis F.13/2022 ");
    for (const QString& line : lines(f)) {
        int sum = 0;
        for (const QString& v : line.split('\t').mid(1))
            sum += v.toInt();
        EXPECT_EQ(sum, 1);
    }
    // a letter is refused with the input message
    TestResponder::Push("msgbox OK");
    testenv::typeInto(ctl::At<QComboBox>(f, "cmbVON", 2), "x");
    EXPECT_EQ(TestResponder::Pending(), 0u);
    f.close();
}

// Typed text that names no draw is never kept for the next opening, and such a
// text stored before is passed over: the field shows its default.
TEST_F(F30Window, PeriodFieldsKeepOnlyDrawsAsControlValues)
{
    WriteFile(gZiehungsDatei, RecordBytes(RealDraws()));
    WriteRows(testenv::OpenList(), {RowOf({1, 2, 3, 4, 5})});
    WriteFile(gControlsIni, "[Controls F30]\r\ncmbVON(0)=30x1\r\ncmbBIS(0)=F.30/2021\r\ncmbVON(1)=F.02/2021\r\n");
    {
        F30 f;
        f.show();
        f.EnsureLoaded();
        EXPECT_EQ(ctl::At<QComboBox>(f, "cmbVON", 0)->currentIndex(), 0);
        EXPECT_EQ(ctl::At<QComboBox>(f, "cmbVON", 0)->currentText(), ctl::At<QComboBox>(f, "cmbVON", 0)->itemText(0));
        EXPECT_EQ(ctl::At<QComboBox>(f, "cmbBIS", 0)->currentText(), "F.30/2021 ");
        EXPECT_EQ(ctl::At<QComboBox>(f, "cmbVON", 1)->currentText(), "F.02/2021 ");
        // half a code left in a field, a completed one in the other
        testenv::typeInto(ctl::At<QComboBox>(f, "cmbVON", 1), "30", true);
        testenv::typeInto(ctl::At<QComboBox>(f, "cmbBIS", 1), "3121", true);
        f.close();
    }
    const std::string ini = ReadFile(gControlsIni);
    EXPECT_NE(ini.find("cmbVON(1)=F.02/2021"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("=30\r"), std::string::npos) << ini;
    EXPECT_NE(ini.find("cmbBIS(1)=F.31/2021"), std::string::npos) << ini;
    F30 f;
    f.EnsureLoaded();
    EXPECT_EQ(ctl::At<QComboBox>(f, "cmbVON", 1)->currentText(), "F.02/2021 ");
    EXPECT_EQ(ctl::At<QComboBox>(f, "cmbBIS", 1)->currentText(), "F.31/2021 ");
    f.close();
}

TEST_F(F30Window, RunHoldsTheBusyGuardStopsAndTakesBack)
{
    WriteFile(gZiehungsDatei, RecordBytes({DrawOf({1, 2, 3, 4, 5})}));
    std::vector<TippSatz> rows;
    for (int i = 1; i <= 1000; ++i)
        rows.push_back(RowOfId(i));
    WriteRows(testenv::OpenList(), rows);
    const std::string iniBefore = ReadFile(testenv::OpenCompanion());
    F30 f;
    f.show();
    f.EnsureLoaded();
    ctl::At<QCheckBox>(f, "chkDelete", 0)->setChecked(true);
    bool closedInside = false, analyseEnabled = false;
    // the user clicks as soon as the bar moves
    const auto stopper = QObject::connect(ctl::Named<ui::ProgressBar>(f, "sevProgressBar1"), &QProgressBar::valueChanged, &f, [&] {
        if (!ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(4).startsWith("prüfe Tipp"))
            return;
        f.close();
        closedInside = closedInside || !f.isVisible();
        analyseEnabled = analyseEnabled || ctl::At<QPushButton>(f, "cmdButton", 4)->isEnabled();
        ctl::At<QPushButton>(f, "cmdButton", 1)->click();
    });
    ctl::At<QPushButton>(f, "cmdButton", 2)->click();
    QObject::disconnect(stopper);
    EXPECT_FALSE(closedInside);
    EXPECT_FALSE(analyseEnabled);
    EXPECT_EQ(f.LetzterLauf().outcome, modErfolgteZiehungen::Outcome::Aborted);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(4), "Filtervorgang bei Tipp 101/1.000 abgebrochen!");
    EXPECT_EQ(ReadFile(testenv::OpenList()), Bytes(rows));
    EXPECT_EQ(ReadFile(testenv::OpenCompanion()), iniBefore);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(2), "gelöscht: 0") << "no figures of the stopped part";
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(3), "nachher: 1.000");
    // nothing to take back; the window is ready for the next run
    EXPECT_FALSE(ctl::At<QPushButton>(f, "cmdButton", 3)->isVisible());
    EXPECT_TRUE(ctl::At<QPushButton>(f, "cmdButton", 2)->isEnabled());

    // the whole run: row 1 (1 2 3 4 5) is the drawn combination
    ctl::At<QLineEdit>(f, "txtMax", 0)->setText("0");
    ctl::At<QPushButton>(f, "cmdButton", 2)->click();
    EXPECT_EQ(f.LetzterLauf().outcome, modErfolgteZiehungen::Outcome::Done);
    EXPECT_EQ(ReadFile(testenv::OpenList()), Bytes(std::vector<TippSatz>(rows.begin() + 1, rows.end())));
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(2), "gelöscht: 1");
    EXPECT_TRUE(ctl::At<QPushButton>(f, "cmdButton", 3)->isVisible());
    EXPECT_FALSE(ctl::At<QPushButton>(f, "cmdButton", 2)->isEnabled());

    // the take-back puts the list back and uncovers "Filtern"
    ctl::At<QPushButton>(f, "cmdButton", 3)->click();
    EXPECT_FALSE(ctl::At<QPushButton>(f, "cmdButton", 3)->isVisible());
    EXPECT_TRUE(ctl::At<QPushButton>(f, "cmdButton", 2)->isEnabled());
    EXPECT_EQ(ReadFile(testenv::OpenList()), Bytes(rows));
    EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~bak")));

    // without an open list "Filtern" does nothing
    testenv::NameOpenList("", testenv::OpenCompanion());
    ctl::At<QPushButton>(f, "cmdButton", 2)->click();
    EXPECT_FALSE(ctl::At<QPushButton>(f, "cmdButton", 3)->isVisible());
    f.close();
    EXPECT_FALSE(f.isVisible());

    // the limits and the periods come back at the next opening
    F30 g;
    g.EnsureLoaded();
    EXPECT_EQ(ctl::At<QLineEdit>(g, "txtMax", 0)->text(), "0");
}

// "5er 0-0" on a list the user made read-only: refused before the backup,
// naming the file; rows, mode and companion as they were, nothing to take back.
TEST_F(F30Window, ARunOnAReadOnlyListIsRefusedNamingIt)
{
    ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
    WriteFile(gZiehungsDatei, RecordBytes({DrawOf({1, 2, 3, 4, 5})}));
    std::vector<TippSatz> rows;
    for (int i = 1; i <= 13; ++i)
        rows.push_back(RowOfId(i));
    WriteRows(testenv::OpenList(), rows);
    ASSERT_EQ(::chmod(testenv::OpenList().c_str(), 0444), 0);
    const std::string iniBefore = ReadFile(testenv::OpenCompanion());
    F30 f;
    f.show();
    f.EnsureLoaded();
    ctl::At<QCheckBox>(f, "chkDelete", 0)->setChecked(true);
    ctl::At<QLineEdit>(f, "txtMin", 0)->setText("0");
    ctl::At<QLineEdit>(f, "txtMax", 0)->setText("0");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(f, "cmdButton", 2)->click();
    ::unsetenv("TIRVO_TEST_LOG");
    EXPECT_EQ(TestResponder::Pending(), 0u) << "one box";
    const auto log = LogLines(tmp("modal.log"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "msgbox\tTippliste schreibgeschützt\tDie Tippliste\\n" + testenv::OpenList()
                              + "\\nist schreibgeschützt und wird nicht verändert.");
    EXPECT_EQ(ReadFile(testenv::OpenList()), Bytes(rows));
    EXPECT_EQ(ReadFile(testenv::OpenCompanion()), iniBefore);
    struct stat st;
    ASSERT_EQ(::stat(testenv::OpenList().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~bak")));
    EXPECT_FALSE(ctl::At<QPushButton>(f, "cmdButton", 3)->isVisible());
    EXPECT_TRUE(ctl::At<QPushButton>(f, "cmdButton", 2)->isEnabled());
    ::chmod(testenv::OpenList().c_str(), 0644);
}

} // namespace
