// The import/export window driven offscreen: the list preview's column groups
// and ticks with the start button, and what opening a file and starting an
// import say when they cannot go on.
#include "ListRows.h"
#include "WindowControls.h"
#include "OpenList.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"
#include "tools/FormImpExp.h"
#include "tools/modImpExp.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>

namespace test_FormImpExp_cases {
using platform::modal::TestResponder;
using namespace testenv;

namespace {

class ImpExpWindow : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        gHauptIni = tmp("main.ini");
        gTipplistenOrdner = tmp("QX") + "/";
        std::filesystem::create_directories(gTipplistenOrdner);
        list = tmp("Reihen.qxt");
        WriteRows(list, {Row({1, 2, 3, 4, 5}), Row({6, 7, 8, 9, 10}), Row({11, 12, 13, 14, 15})});
    }
    void TearDown() override
    {
        f.reset();
        testenv::NameOpenList("", testenv::OpenCompanion());
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    void make(const std::string& tag)
    {
        f = std::make_unique<tools::FormImpExp>(tag);
        f->resize(1000, 600);
        f->EnsureLoaded();
        f->Form_Activate();
    }
    ui::Grid* grid(int n) const { return ctl::Named<ui::Grid>(*f, QString("Grid%1").arg(n)); }
    ui::StatusBar* status() const { return ctl::Named<ui::StatusBar>(*f, "StatusBar1"); }
    QPushButton* button(int i) const { return ctl::At<QPushButton>(*f, "cmdButton", i); }
    bool chosen(ui::Grid* g, int col) { return g->Column(col).headerBack == QColor(0, 0, 255); }
    std::string chosenCols(ui::Grid* g)
    {
        std::string s;
        for (int c = 1; c <= g->Cols(); ++c)
            s += chosen(g, c) ? '1' : '0';
        return s;
    }
    // the rows ticked for the export
    static std::string tickedRows(const ui::Grid* g)
    {
        std::string s;
        for (int r = 1; r <= g->Rows(); ++r)
            s += g->CellChecked(r, ui::col(tools::FormImpExpListe::Auswahl)) ? '1' : '0';
        return s;
    }
    void openFile(const std::string& path, bool box = false)
    {
        TestResponder::Push("open " + path);
        if (box)
            TestResponder::Push("msgbox OK");
        button(4)->click();
    }
    std::string log() { return ReadFile(tmp("modal.log")); }
    std::unique_ptr<tools::FormImpExp> f;
    std::string list;
};

TEST_F(ImpExpWindow, ColumnGroupsTicksAndTheStartButton)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    make("1");
    ui::Grid* g = grid(1);
    ASSERT_EQ(g->Rows(), 3);
    // opened with Z1..Z5 chosen and every row ticked
    EXPECT_EQ(chosenCols(g), "0000111110000");
    EXPECT_TRUE(button(3)->isEnabled());
    EXPECT_EQ(g->CellText(1, 2).toStdString(), "0.000.001");
    EXPECT_EQ(g->CellText(3, 3).toStdString(), "3");

    g->ClickHeader(6);                    // Z2 off
    g->ClickHeader(4);                    // sep1 toggles each of Z1..Z5 on its own
    EXPECT_EQ(chosenCols(g), "0000010000000");
    g->ClickHeader(1);                    // sep0: IdNr and TippNr
    g->ClickHeader(10);                   // sep2: the Euro columns
    EXPECT_EQ(chosenCols(g), "0110010000110");
    g->ClickHeader(3, Qt::RightButton);   // another button clears the choice
    EXPECT_EQ(chosenCols(g), "0000000000000");

    g->ClickCell(2, 13);
    EXPECT_FALSE(g->CellChecked(2, 13));
    EXPECT_EQ(tickedRows(g), "101");
    g->ClickHeader(13, Qt::RightButton);  // the green header unticks every row
    EXPECT_EQ(tickedRows(g), "000");
    EXPECT_FALSE(button(3)->isEnabled());
    g->ClickCell(3, 13);
    EXPECT_TRUE(button(3)->isEnabled());
    g->ClickHeader(13);
    EXPECT_EQ(tickedRows(g), "111");
    EXPECT_TRUE(g->CellChecked(2, 13));
}

TEST_F(ImpExpWindow, EmptyUnknownCancelledAndUnusableSources)
{
    make("2");
    const std::string leer = tmp("leer.txt"), fremd = tmp("daten.dat"), text = tmp("zeilen.txt");
    WriteFile(leer, "");
    WriteFile(fremd, "1 2 3 4 5\r\n");
    WriteFile(text, "1 2 3 4 5 60 7\r\n8 9 10 11 12 1 2\r\n");

    TestResponder::Push("cancel");
    button(4)->click();
    EXPECT_EQ(log().find("msgbox"), std::string::npos) << log();

    openFile(leer, true);
    EXPECT_NE(log().find("msgbox\tLaden\tDie gewählte Datei ist leer!\\nDer Ladevorgang wurde abgebrochen!"),
              std::string::npos)
        << log();
    openFile(fremd, true);
    EXPECT_NE(log().find("msgbox\tFehler\t" + fremd + "\\n kann nicht geladen werden."), std::string::npos) << log();
    EXPECT_FALSE(ctl::Named<QPlainTextEdit>(*f, "txtImport")->isHidden());

    openFile(text);
    EXPECT_EQ(platform::profile::GetString("ALLGEMEIN", "IMPORTORDNER", "", gHauptIni), tmp(""));
    ui::Grid* g = grid(2);
    ASSERT_EQ(g->Rows(), 2);
    // the Euro 1 column holds 60: it is not chosen and cannot be
    EXPECT_EQ(chosenCols(g), "1111101");
    TestResponder::Push("msgbox OK");
    g->ClickHeader(6);
    EXPECT_NE(log().find("Diese Spalte kann nicht importiert werden!"), std::string::npos);
    EXPECT_EQ(chosenCols(g), "1111101");

    // a gap in the five number columns: nothing is written
    g->ClickHeader(3);
    TestResponder::Push("msgbox OK");
    button(3)->click();
    EXPECT_NE(log().find("msgbox\tIMPORT\tFür den Import müssen die fünf Zahlenspalten gewählt sein"),
              std::string::npos)
        << log();
    EXPECT_FALSE(std::filesystem::exists(gTipplistenOrdner + "zeilen.qxt"));
    g->ClickHeader(1, Qt::RightButton);
    EXPECT_FALSE(button(3)->isEnabled());
    EXPECT_EQ(TestResponder::Pending(), 0u);
}

// A text that cannot be loaded says why: what lies at the name when it is
// no file (a pipe is not waited on), which line is longer than any import
// line; the window stays ready for the next file.
TEST_F(ImpExpWindow, ASourceThatCannotBeLoadedSaysWhy)
{
    ::alarm(120);
    make("2");
    const std::string zeilen = "01 02 03 04 05\r\n06 07 08 09 10\r\n";
    struct Case {
        const char* what;
        const char* name;
        std::function<void(const std::string&)> plant;
        std::string says;
    };
    const Case cases[] = {
        {"a pipe nobody writes into", "pipe.txt",
         [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "\\n kann nicht geladen werden.\\n\\nDas ist keine gewöhnliche Datei, sondern eine Pipe."},
        {"a third line of 1 MB", "lang.txt",
         [&](const std::string& p) { WriteFile(p, zeilen + std::string(1 << 20, '7') + "\r\n" + zeilen); },
         "\\n kann nicht geladen werden.\\n\\nZeile 3 ist länger, als eine Importzeile sein kann (mehr als 65536 "
         "Zeichen)."},
        {"a second line of 200 MB", "gross.txt",
         [&](const std::string& p) {
             WriteFile(p, zeilen.substr(0, 16) + "11 12 13 14 15 ");
             ASSERT_EQ(::truncate(p.c_str(), off_t{200} << 20), 0);
         },
         "\\n kann nicht geladen werden.\\n\\nZeile 2 ist länger, als "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string p = tmp(c.name);
        c.plant(p);
        std::filesystem::remove(tmp("modal.log"));
        openFile(p, true);
        EXPECT_NE(log().find("msgbox\tFehler\t" + p + c.says), std::string::npos) << log();
        EXPECT_EQ(TestResponder::Pending(), 0u);
        EXPECT_FALSE(button(3)->isEnabled());
    }
    WriteFile(tmp("ok.txt"), zeilen);
    openFile(tmp("ok.txt"));
    EXPECT_EQ(grid(2)->Rows(), 2) << "the next file loads";
    ::alarm(0);
}

// One value above 50 and one repeated number: their column stays chosen,
// the other rows are imported and the two rows are named with row and column.
TEST_F(ImpExpWindow, BadValuesAreNamedAndTheOtherRowsImported)
{
    make("2");
    const std::string text = tmp("fehler.txt");
    WriteFile(text, "01 02 03 04 55\r\n06 07 08 09 10\r\n11 12 11 14 15\r\n16 17 18 19 20\r\n");
    openFile(text);
    ASSERT_EQ(grid(2)->Rows(), 4);
    EXPECT_EQ(chosenCols(grid(2)), "11111");
    button(3)->click();
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_EQ(log().find("msgbox"), std::string::npos) << log();
    const std::string liste = gTipplistenOrdner + "fehler.qxt";
    EXPECT_EQ(ReadFile(liste), Bytes({Row({6, 7, 8, 9, 10}, 0, 0, "0"), Row({16, 17, 18, 19, 20}, 0, 0, "0")}));
    EXPECT_EQ(status()->Text(4).toStdString(),
              "Tippliste wurde importiert als \"" + liste +
                  "\" - 2 Zeilen nicht importiert: Zeile 1, Spalte 05: 55; Zeile 3: 11 doppelt");
}

// "&Speichern" into a folder that does not exist says so and keeps the list.
TEST_F(ImpExpWindow, AMoveThatFailsSaysWhyAndKeepsTheList)
{
    make("2");
    const std::string text = tmp("gut.txt");
    WriteFile(text, "01 02 03 04 05\r\n");
    openFile(text);
    button(3)->click();
    const std::string liste = gTipplistenOrdner + "gut.qxt";
    const std::string rows = ReadFile(liste);
    ASSERT_EQ(rows.size(), 24u);
    TestResponder::Push("save " + tmp("fehlt/neu.qxt"));
    TestResponder::Push("msgbox OK");
    button(2)->click();
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_NE(log().find("msgbox\tSpeichern\t" + tmp("fehlt/neu.qxt") + "\\n kann nicht gespeichert werden.\\n"),
              std::string::npos)
        << log();
    EXPECT_EQ(ReadFile(liste), rows);
}

// The export help names the folder the export lands in, as this system
// writes a path: the text folder of the program folder in use.
TEST_F(ImpExpWindow, TheExportHelpNamesTheFolderTheExportLandsIn)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    std::filesystem::create_directories(platform::ProgPath("Textdateien"));
    make("1");
    const QString help = ctl::Named<QPlainTextEdit>(*f, "txtInfo")->toPlainText();
    const QRegularExpressionMatch m =
        QRegularExpression("standardmäßig in den Ordner (.+)\\.\n").match(help);
    ASSERT_TRUE(m.hasMatch()) << help.toStdString();
    const std::string folder = m.captured(1).toStdString();
    EXPECT_EQ(folder.find('\\'), std::string::npos) << folder;
    button(3)->click();
    EXPECT_TRUE(std::filesystem::exists(folder + "/Reihen.txt")) << folder << "\n" << log();
}

// An export that cannot be written: one box naming the text file and the
// reason, the earlier file as it was and no work file left.
TEST_F(ImpExpWindow, AnExportThatCannotBeWrittenNamesFileAndReasonOnce)
{
    testenv::NameOpenList(list, testenv::OpenCompanion());
    const std::string ordner = platform::ProgPath("Textdateien");
    SmallDisk disk(ordner, 64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs for a full disk: " << disk.Why();
    const std::string ziel = modImpExp::ExportDateiName(list, ordner);
    struct Case {
        const char* what;
        std::function<std::unique_ptr<ImmutableFile>()> sperre;
        const char* grund;
    } faelle[] = {
        {"a full disk", [&] { disk.Fill(); return nullptr; }, "Kein Speicherplatz mehr auf dem Datenträger"},
        {"an immutable earlier file", [&] { return std::make_unique<ImmutableFile>(ziel); }, "Schreibgeschützt"},
        {"an immutable folder", [&] { return std::make_unique<ImmutableFile>(ordner); }, "Schreibgeschützt"},
    };
    for (const Case& c : faelle) {
        WriteFile(ziel, "bisher\r\n");
        std::filesystem::remove(tmp("modal.log"));
        auto sperre = c.sperre();
        if (sperre && !sperre->Set()) {
            ADD_FAILURE() << c.what << ": the file system keeps no immutable flag";
            continue;
        }
        make("1");
        TestResponder::Push("msgbox OK");
        button(3)->click();
        sperre.reset();
        disk.Free();
        EXPECT_EQ(TestResponder::Pending(), 0u) << c.what;
        // a file that may not be rewritten is refused before a byte is
        // written; any other block fails the write
        const std::string box = "msgbox\tEXPORT der Tippliste\t" + ziel + "\\n";
        EXPECT_TRUE(log().find(box + c.grund + " (") != std::string::npos ||
                    log().find(box + "Die Datei ist ") != std::string::npos)
            << c.what << "\n" << log();
        EXPECT_EQ(Occurrences(log(), "msgbox"), 1u) << c.what << "\n" << log();
        EXPECT_EQ(ReadFile(ziel), "bisher\r\n") << c.what;
        EXPECT_FALSE(std::filesystem::exists(platform::WorkFile::PathFor(ziel))) << c.what;
    }
}

// A text of one line of a megabyte shows at once: the text box holds the
// line's start, the status bar says it is cut, and the line form is refused.
TEST_F(ImpExpWindow, AMegabyteLineIsShownCut)
{
    make("2");
    std::string line;
    for (int i = 0; line.size() < 1'000'000; ++i)
        line += std::to_string(i % 50 + 1) + " ";
    const std::string text = tmp("lang.txt");
    WriteFile(text, line + "\r\n");
    openFile(text, true);
    EXPECT_NE(log().find("msgbox\tIMPORT\t"), std::string::npos) << log();
    const QString shown = ctl::Named<QPlainTextEdit>(*f, "txtImport")->toPlainText();
    EXPECT_FALSE(ctl::Named<QPlainTextEdit>(*f, "txtImport")->isHidden());
    EXPECT_LT(shown.size(), 2100);
    EXPECT_TRUE(shown.startsWith("1 2 3 4 5 6"));
    EXPECT_TRUE(shown.trimmed().endsWith(" ..."));
    EXPECT_EQ(status()->Text(4), "Zeilen über 2.000 Zeichen werden gekürzt angezeigt.");
}

} // namespace

} // namespace test_FormImpExp_cases
