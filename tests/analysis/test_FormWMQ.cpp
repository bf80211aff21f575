// The week, month and quarter overview driven offscreen over the 101 real
// draws: its views, the groups filled from the lists, the export, the guide
// and the printout.
#include "PrintRecorder.h"
#include "WindowControls.h"
#include "OpenList.h"
#include "RealDraws.h"
#include "KeyDrive.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "analysis/FormWMQ.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/ui/CheckButton.h"
#include "platform/ui/Graph.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_FormWMQ_cases {
using analysis::FormWMQ;
using platform::modal::TestResponder;

namespace {

class WMQWindow : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(home() + "/INI");
        gSpielscheinTyp = "Bayern";
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        gZiehungKurzLaenge = 4;
        gControlsIni = home() + "/INI/Controls.ini";
        draws = PrepareRealDrawFiles(home());
        gZiehungsDatei = home() + "/DAT/QX5_50_2_12.dat";
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        // the guide comes from the program's shipped files
        ::setenv("TIRVO_SHARE_DIR", TIRVO_SHARE_DIR, 1);
        TestResponder::Enable(true);
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_LOG");
        ::unsetenv("TIRVO_SHARE_DIR");
        ProgramFolderTest::TearDown();
    }
    std::unique_ptr<FormWMQ> open()
    {
        auto w = std::make_unique<FormWMQ>();
        w->EnsureLoaded();
        w->resize(1600, 1000);
        w->Form_Activate();
        return w;
    }
    std::string modalLog() { return platform::ReadTextFile(tmp("modal.log"), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""); }
    static ui::ListBox* list(const FormWMQ& w, int n) { return ctl::Named<ui::ListBox>(w, QString("List%1").arg(n)); }
    static ui::Graph* graph(const FormWMQ& w) { return ctl::Named<ui::Graph>(w, "Graph1"); }
    static std::vector<std::string> lines(const ui::ListBox* l)
    {
        std::vector<std::string> out;
        for (int i = 0; i < l->count(); ++i)
            out.push_back(l->item(i)->text().toStdString());
        return out;
    }
    static void key(QWidget* w, Qt::Key k, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
    }
    // The row of number z in a list (its lines start " zz =").
    static int rowOf(const ui::ListBox* l, int z)
    {
        char b[8];
        std::snprintf(b, sizeof b, " %02d =", z);
        for (int i = 1; i < l->count(); ++i)
            if (l->item(i)->text().startsWith(b))
                return i;
        return -1;
    }
    std::vector<ZiehungSatz> draws;
};

TEST_F(WMQWindow, ViewsCountTheirDrawsAndSortByHits)
{
    auto w = open();
    // the total over the whole history
    auto l1 = lines(list(*w, 1));
    ASSERT_EQ(l1.size(), 51u);
    EXPECT_EQ(l1[0], " numerische Zahlenfolge");
    EXPECT_EQ(lines(list(*w, 3))[0], " nach Treffern sortiert");
    int gesamt[51] = {}, februar[51] = {};
    for (const ZiehungSatz& d : draws)
        for (uint8_t z : d.Zahlen) {
            ++gesamt[z];
            februar[z] += d.DatumText().substr(3, 2) == "02";
        }
    for (int n = 1; n <= 50; ++n) {
        EXPECT_EQ(l1[static_cast<size_t>(n)].size(), 28u);
        EXPECT_EQ(std::stoi(l1[static_cast<size_t>(n)].substr(6, 3)), gesamt[n]) << n;
    }
    EXPECT_EQ(graph(*w)->Title().toStdString(), "EuroJackpot - Häufigkeit der Zahlen ");
    EXPECT_TRUE(graph(*w)->Footer().endsWith("= 101 Ziehungen")) << graph(*w)->Footer().toStdString();
    EXPECT_EQ(graph(*w)->Hint(1, 7).toStdString(), "Zahl 7 Ist: " + std::to_string(gesamt[7]));

    // "im Februar" counts only February draws, of every year
    ctl::Named<QComboBox>(*w, "cmbMonat")->setCurrentIndex(2);
    EXPECT_EQ(graph(*w)->Title().toStdString(), "EuroJackpot - Häufigkeit der Zahlen im Februar");
    l1 = lines(list(*w, 1));
    for (int n = 1; n <= 50; ++n)
        EXPECT_EQ(std::stoi(l1[static_cast<size_t>(n)].substr(6, 3)), februar[n]) << n;
    // ascending hits, equal hits by ascending number
    const auto l3 = lines(list(*w, 3));
    ASSERT_EQ(l3.size(), 51u);
    for (size_t i = 2; i < l3.size(); ++i) {
        const int a = std::stoi(l3[i - 1].substr(6, 3)), b = std::stoi(l3[i].substr(6, 3));
        EXPECT_TRUE(a < b || (a == b && l3[i - 1].substr(1, 2) < l3[i].substr(1, 2))) << l3[i - 1] << "|" << l3[i];
    }

    // the title entry leaves the shown evaluation as it is
    ctl::Named<QComboBox>(*w, "cmbMonat")->setCurrentIndex(0);
    EXPECT_EQ(lines(list(*w, 1)), l1);
    EXPECT_EQ(graph(*w)->PointCount(), 50);

    // the first quarter equals January to March
    std::vector<int> jm(51, 0);
    for (int m = 1; m <= 3; ++m) {
        ctl::Named<QComboBox>(*w, "cmbMonat")->setCurrentIndex(m);
        const auto l = lines(list(*w, 1));
        for (int n = 1; n <= 50; ++n)
            jm[static_cast<size_t>(n)] += std::stoi(l[static_cast<size_t>(n)].substr(6, 3));
    }
    ctl::Named<QComboBox>(*w, "cmbQuartal")->setCurrentIndex(1);
    EXPECT_EQ(graph(*w)->Title().toStdString(), "EuroJackpot - Häufigkeit der Zahlen im 1. Quartal");
    const auto q1 = lines(list(*w, 1));
    for (int n = 1; n <= 50; ++n)
        EXPECT_EQ(std::stoi(q1[static_cast<size_t>(n)].substr(6, 3)), jm[static_cast<size_t>(n)]) << n;

    // "Total" disables the view lists and shows the whole period again
    ctl::At<QPushButton>(*w, "cmdButton", 4)->click();
    EXPECT_FALSE(ctl::Named<QComboBox>(*w, "cmbWoche")->isEnabled());
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbQuartal")->currentText().toStdString(), "QUARTALE");
    EXPECT_EQ(graph(*w)->Title().toStdString(), "EuroJackpot - Häufigkeit der Zahlen Gesamtübersicht ");
    EXPECT_EQ(std::stoi(lines(list(*w, 1))[7].substr(6, 3)), gesamt[7]);
    ctl::At<QPushButton>(*w, "cmdButton", 4)->click();
    EXPECT_TRUE(ctl::Named<QComboBox>(*w, "cmbWoche")->isEnabled());

    // a reversed period: the message, and nothing is evaluated
    ctl::Named<QComboBox>(*w, "cmbVON")->setCurrentIndex(50);
    ctl::Named<QComboBox>(*w, "cmbBIS")->setCurrentIndex(10);
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    EXPECT_NE(modalLog().find("Fehler im Auswertungszeitraum\tDie Von-Ziehung darf nicht jünger als die BIS-Ziehung"),
              std::string::npos)
        << modalLog();
    EXPECT_EQ(graph(*w)->Title().toStdString(), "EuroJackpot - Häufigkeit der Zahlen Gesamtübersicht ");

    // a typed draw code is completed and evaluated at once
    ctl::Named<QComboBox>(*w, "cmbVON")->setCurrentIndex(0);
    const QString entry = ctl::Named<QComboBox>(*w, "cmbBIS")->itemText(50);   // "F.ww/yyyy "
    const QString code = entry.mid(2, 2) + entry.mid(7, 2);
    testenv::typeInto(ctl::Named<QComboBox>(*w, "cmbBIS"), code, true);
    QApplication::processEvents();
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbBIS")->currentText().trimmed(), entry.trimmed());
    EXPECT_TRUE(graph(*w)->Footer().endsWith("= 51 Ziehungen")) << graph(*w)->Footer().toStdString();

    // the last draw of the period marked in the sorted list
    ctl::Named<QComboBox>(*w, "cmbVON")->setCurrentIndex(0);
    ctl::Named<QComboBox>(*w, "cmbBIS")->setCurrentIndex(100);
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    ctl::Named<QAction>(*w, "mnuPop1(1)")->trigger();
    int marked = 0;
    for (uint8_t z : draws.back().Zahlen) {
        const int r = rowOf(list(*w, 3), z);
        ASSERT_GT(r, 0);
        EXPECT_TRUE(list(*w, 3)->Selected(r)) << int(z);
        EXPECT_EQ(list(*w, 3)->item(r)->text().mid(24).trimmed().toStdString(), "0");   // drawn in the last draw
    }
    for (int i = 0; i < list(*w, 3)->count(); ++i)
        marked += list(*w, 3)->Selected(i);
    EXPECT_EQ(marked, 5);
}

TEST_F(WMQWindow, KeysTakeSelectedNumbersIntoGroups)
{
    auto w = open();
    // each group row names its group: the key with the letter that fills
    // it, the empty field with the group's name
    for (int i = 0; i < 8; ++i) {
        const QString letter(QChar('A' + i));
        EXPECT_EQ(ctl::At<QPushButton>(*w, "btnDelGroup", i)->text(), letter);
        EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtGruppe", i)->text(), "");
        EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtGruppe", i)->placeholderText(), "Gruppe " + letter);
    }
    auto select = [&](std::initializer_list<int> zahlen) {
        list(*w, 3)->clearSelection();
        for (int z : zahlen)
            list(*w, 3)->SetSelected(rowOf(list(*w, 3), z), true);
    };
    // in the list's order
    for (int z : {33, 7, 12})
        list(*w, 1)->SetSelected(z, true);
    key(list(*w, 1), Qt::Key_B, "b");
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtGruppe", 1)->text().toStdString(), "07 12 33 ");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4).toStdString(), "Status: 3 Zahlen in Gruppe B übernommen");

    // with 12 in A, 07 and 12 selected: C gets 07 alone and 12 is deselected
    ctl::At<QLineEdit>(*w, "txtGruppe", 0)->setText("12 ");
    ctl::At<QLineEdit>(*w, "txtGruppe", 1)->clear();
    list(*w, 1)->clearSelection();
    select({7, 12});
    key(list(*w, 3), Qt::Key_C, "C");
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtGruppe", 2)->text().toStdString(), "07 ");
    EXPECT_FALSE(list(*w, 3)->Selected(rowOf(list(*w, 3), 12)));
    EXPECT_TRUE(list(*w, 3)->Selected(rowOf(list(*w, 3), 7)));

    // only the title line: the group is emptied
    list(*w, 3)->clearSelection();
    list(*w, 3)->SetSelected(0, true);
    key(list(*w, 3), Qt::Key_C, "c");
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtGruppe", 2)->text().toStdString(), "");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4).toStdString(), "Status: 0 Zahlen in Gruppe C übernommen");

    // a pasted text is cleaned when the field is left; minimum and maximum keep their ranges
    ctl::At<QLineEdit>(*w, "txtGruppe", 3)->setText("1,2;3-4");
    emit ctl::At<QLineEdit>(*w, "txtGruppe", 3)->editingFinished();
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtGruppe", 3)->text().toStdString(), "1 2 3 4");
    ctl::At<QLineEdit>(*w, "txtGrpMax", 3)->setText("");
    emit ctl::At<QLineEdit>(*w, "txtGrpMax", 3)->editingFinished();
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtGrpMax", 3)->text().toStdString(), "1");
    ctl::At<QLineEdit>(*w, "txtGrpMin", 3)->setText("9");
    emit ctl::At<QLineEdit>(*w, "txtGrpMin", 3)->editingFinished();
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtGrpMin", 3)->text().toStdString(), "5");
    // letters never reach a group field
    key(ctl::At<QLineEdit>(*w, "txtGruppe", 3), Qt::Key_X, "x");
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtGruppe", 3)->text().toStdString(), "1 2 3 4");

    // the delete button empties a group and deselects both lists
    select({20});
    ctl::At<QPushButton>(*w, "btnDelGroup", 3)->click();
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtGruppe", 3)->text().toStdString(), "");
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtGrpMin", 3)->text().toStdString(), "5");
    EXPECT_EQ(list(*w, 3)->SelCount(), 0);
}

TEST_F(WMQWindow, ExportReplacesTheFileOnlyWithGroups)
{
    auto w = open();
    const std::string file = home() + "/Textdateien/WMQ.txt";
    WriteFile(file, "alt\r\n");

    // cancelled: nothing is exported and nothing deleted
    ctl::At<QLineEdit>(*w, "txtGruppe", 4)->setText("40 45 50 ");
    TestResponder::Push("cancel");
    ctl::At<QPushButton>(*w, "cmdButton", 6)->click();
    EXPECT_EQ(ReadFile(file), "alt\r\n");

    // without a group: the message, the old file stays
    ctl::At<QLineEdit>(*w, "txtGruppe", 4)->clear();
    TestResponder::Push("save " + file);
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*w, "cmdButton", 6)->click();
    EXPECT_EQ(ReadFile(file), "alt\r\n");
    EXPECT_NE(modalLog().find("Funktion inaktiv\tEs konnte keine Datei erzeugt werden, da noch keine Gruppen "
                              "definiert wurden!"),
              std::string::npos);
    EXPECT_EQ(modalLog().find("gelöscht"), std::string::npos);

    // groups B and E: two lines, B's first, the file replaced
    ctl::At<QLineEdit>(*w, "txtGruppe", 4)->setText("40 45 50 ");
    ctl::At<QLineEdit>(*w, "txtGruppe", 1)->setText(" 01 02 03 04 ");
    ctl::At<QLineEdit>(*w, "txtGrpMin", 1)->setText("1");
    ctl::At<QLineEdit>(*w, "txtGrpMax", 1)->setText("2");
    TestResponder::Push("save " + file);
    TestResponder::Push("msgbox Yes");   // the file there is replaced only when asked
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*w, "cmdButton", 6)->click();
    EXPECT_EQ(ReadFile(file), "01 02 03 04;1-2\r\n40 45 50;0-5\r\n");
    EXPECT_NE(modalLog().find("Gruppen exportieren\tDie Datei wurde unter " + file + " gespeichert"),
              std::string::npos);
}

TEST_F(WMQWindow, GuideAndPrintout)
{
    auto w = open();
    // the shipped guide is laid into the program folder
    ASSERT_TRUE(fs::is_regular_file(home() + "/Dokumente/Grpinstr.rtf"));
    ctl::At<QPushButton>(*w, "cmdButton", 5)->click();
    EXPECT_TRUE(ctl::Named<ui::RichTextBox>(*w, "RTBA")->isVisibleTo(w.get()));
    EXPECT_FALSE(ctl::Named<ui::RichTextBox>(*w, "RTBA")->toPlainText().isEmpty());
    ctl::At<QPushButton>(*w, "cmdButton", 4)->click();   // "Total" hides the guide too
    EXPECT_FALSE(ctl::Named<ui::RichTextBox>(*w, "RTBA")->isVisibleTo(w.get()));
    ctl::At<QPushButton>(*w, "cmdButton", 4)->click();
    static_cast<ui::CheckButton*>(ctl::At<QPushButton>(*w, "cmdButton", 5))->SetChecked(false);

    // a missing guide is named
    fs::remove(home() + "/Dokumente/Grpinstr.rtf");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*w, "cmdButton", 5)->click();
    EXPECT_NE(modalLog().find("Info's zum Gruppenspiel\tDie Datei \"" + home() + "/Dokumente/Grpinstr.rtf\"fehlt."),
              std::string::npos)
        << modalLog();

    ctl::Named<QComboBox>(*w, "cmbWoche")->setCurrentIndex(5);
    PrintRecorder rec;
    const std::string before = platform::printer::Current().outputFile;
    TestResponder::Push("printer " + tmp("out.pdf"));
    ctl::At<QPushButton>(*w, "cmdButton", 1)->click();
    ASSERT_EQ(rec.jobs.size(), 1u);
    const PrintJob& job = *rec.jobs[0];
    EXPECT_TRUE(job.ended);
    EXPECT_EQ(job.orientation, platform::printer::kPortrait);
    EXPECT_EQ(job.font, "Courier New");
    ASSERT_EQ(job.texts.size(), 61u);
    EXPECT_EQ(job.texts[1].text, "EuroJackpot - Häufigkeit der Zahlen der Wochen 5");
    EXPECT_EQ(job.texts[1].x, 1440);
    EXPECT_EQ(job.texts[1].y, 1440 + 240);
    EXPECT_EQ(job.texts[4].text, "numerische Zahlenfolge" + std::string(23, ' ') + "nach Treffern sortiert");
    EXPECT_EQ(job.texts[4].y, 1440 + 2 * 240 + 2 * 200);
    const auto l1 = lines(list(*w, 1)), l3 = lines(list(*w, 3));
    EXPECT_EQ(job.texts[7].text, l1[1].substr(1) + std::string(18, ' ') + l3[1].substr(1));
    const std::string& fuss = job.texts[59].text;
    EXPECT_EQ(fuss.find(graph(*w)->Footer().toStdString()), fuss.find_first_not_of('_'));
    EXPECT_LE(fuss.size(), 74u);
    // the printer of before the printout is the program's printer again
    EXPECT_EQ(platform::printer::Current().outputFile, before);
}

TEST_F(WMQWindow, GenerateWithoutGroupsCreatesNoList)
{
    auto w = open();
    testenv::NameOpenList("", testenv::OpenCompanion());
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    EXPECT_NE(modalLog().find("Fehlende Gruppen\tSie haben noch keine Gruppen vorgegeben."), std::string::npos);
    EXPECT_TRUE(testenv::OpenList().empty());
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4).toStdString(), "Erzeuge Tippreihen, bitte warten...");
}

// "Erzeugen" over an open list that may not be written is refused naming it;
// over a companion that cannot take the groups the list keeps its rows.
// Either way list, companion and mode stay as they were.
TEST_F(WMQWindow, GenerateLeavesAListItMayNotWriteAsItWas)
{
    struct Case {
        const char* name;
        bool listReadOnly;   // mode 444, else the companion immutable
        std::string box;     // the start of the box's log line
    };
    const std::string list = tmp("Liste.qxt"), ini = tmp("Liste.ini");
    const Case cases[] = {
        {"Liste 444", true,
         "msgbox\tTippliste schreibgeschützt\tDie Tippliste\\n" + list
             + "\\nist schreibgeschützt und wird nicht verändert."},
        {"Begleitdatei unveränderlich", false,
         "msgbox\tGruppenspiel erzeugen\tDie Tippliste\\n" + list + "\\nkonnte nicht geschrieben werden:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRows(list, {Row({1, 2, 3, 4, 5}), Row({6, 7, 8, 9, 10}), Row({11, 12, 13, 14, 15})});
        WriteFile(ini, "[ZAHLENAUSWAHL]\r\nSZ=0\r\n");
        const std::string rows = ReadFile(list);
        std::optional<ImmutableFile> fixed;
        if (c.listReadOnly) {
            ASSERT_EQ(::chmod(list.c_str(), 0444), 0);
        } else {
            fixed.emplace(ini);
            if (!fixed->Set())
                continue;   // a file system without the flag
        }
        testenv::NameOpenList(list, ini);
        fs::remove(tmp("modal.log"));
        auto w = open();
        ctl::At<QLineEdit>(*w, "txtGruppe", 0)->setText("01 02 03 04 05 06");
        TestResponder::Push("msgbox OK");
        ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
        fixed.reset();
        EXPECT_EQ(TestResponder::Pending(), 0u);
        const std::string log = modalLog();
        EXPECT_NE(log.find(c.box), std::string::npos) << log;
        EXPECT_EQ(log.find("erstellt"), std::string::npos) << log;
        EXPECT_TRUE(ReadFile(list) == rows);
        EXPECT_EQ(ReadFile(ini), "[ZAHLENAUSWAHL]\r\nSZ=0\r\n");
        struct stat st;
        ASSERT_EQ(::stat(list.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0222, c.listReadOnly ? 0u : 0200u);
        EXPECT_FALSE(fs::exists(list + ".~wrk"));
        ::chmod(list.c_str(), 0644);
    }
}

} // namespace

} // namespace test_FormWMQ_cases
