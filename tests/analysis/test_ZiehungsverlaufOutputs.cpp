// What the draw history window writes, byte for byte: its three HTML
// reports, both workbooks' sheets, the tip lists and the group list, made
// from a draw list sorted by a column and marked by clicks, so the rows go
// out in the order shown. The expected files lie in tests/fixtures/ziehungsverlauf.
#include "DrawHistoryFixture.h"
#include "TestPaths.h"
#include "WindowControls.h"
#include "XlsxRead.h"

#include "core/modGetID.h"
#include "core/modMain.h"
#include "platform/Modal.h"
#include "platform/ui/MenuButton.h"

#include <QDate>
#include <QPushButton>

#include <filesystem>

using namespace testenv;
namespace test_ZiehungsverlaufOutputs_cases {
using platform::modal::TestResponder;

namespace {

class DrawHistoryOutputs : public DrawHistoryWindow {
protected:
    // the reports are opened through the shell: into a log, not a browser
    void SetUp() override
    {
        DrawHistoryWindow::SetUp();
        ::setenv("TIRVO_SHELL_LOG", tmp("shell.log").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_SHELL_LOG");
        DrawHistoryWindow::TearDown();
    }
    std::string reportPath(const std::string& name)
    {
        return home() + "/REPORT/" + QDate::currentDate().toString("ddMMyyyy").toStdString() + "/" + name;
    }
    // the day's date in a report stands as DATUM in its expected file
    static std::string undated(std::string html)
    {
        const std::string heute = QDate::currentDate().toString("dd.MM.yyyy").toStdString();
        for (size_t p = html.find(heute); p != std::string::npos; p = html.find(heute, p))
            html.replace(p, heute.size(), "DATUM");
        return html;
    }
    static std::string sheet(const std::string& path)
    {
        std::string out;
        for (const auto& row : ReadXlsxSheet(path)) {
            for (size_t i = 0; i < row.size(); ++i)
                out += (i ? "\t" : "") + row[i];
            out += "\n";
        }
        return out;
    }
    static void expectFixture(const std::string& name, const std::string& bytes)
    {
        const std::string path = std::string(TIRVO_FIXTURES_DIR) + "/ziehungsverlauf/" + name;
        const std::string expected = ReadFile(path);
        ASSERT_FALSE(expected.empty()) << path;
        EXPECT_TRUE(bytes == expected) << name << ": " << bytes.size() << " bytes against " << expected.size();
    }
    std::string tipFolder() const { return modMain::TipFolderFor(gSpielscheinTyp, gSpielart); }
};

TEST_F(DrawHistoryOutputs, ReportsWorkbooksAndListsOfASortedMarkedListKeepTheirBytes)
{
    auto w = open();
    modGetID::BuildIdNrTabelle(5, 50);
    auto* g1 = ctl::Named<ui::Grid>(*w, "Grid1");
    auto* g3 = ctl::Named<ui::Grid>(*w, "Grid3");
    // sorted by the fourth end digit, that column and the date group chosen,
    // the number 07 searched and the TippID sign marked
    g1->ClickHeader(18, Qt::RightButton);
    g1->ClickHeader(1);
    g1->ClickCell(3, 6);
    g1->ClickCell(5, 15);

    w->ButtonMenuItemClick(ui::col(analysis::ZiehungsverlaufButton::Report), 1);
    expectFixture("report1.htm", undated(ReadFile(reportPath("Eurojackpot_report1.htm"))));
    TestResponder::Push("msgbox No");
    w->ButtonMenuItemClick(ui::col(analysis::ZiehungsverlaufButton::Export), 2);
    const std::string workbook =
        home() + "/EXCEL_Tabellen/Eurojackpot " +
        ctl::Named<QComboBox>(*w, "cmbVON")->currentText().trimmed().replace('/', '_').toStdString() + " bis " +
        ctl::Named<QComboBox>(*w, "cmbBis")->currentText().trimmed().replace('/', '_').toStdString() + ".xlsx";
    expectFixture("drawlist.tsv", sheet(workbook));

    // shown rows 4, 1 and 7 of the sorted list into the extract
    w->TransferRowsToExtract({4, 1, 7});
    w->UpdateExtractFooter();
    w->ExtractHtmlReport();
    expectFixture("report2.htm", undated(ReadFile(reportPath("Eurojackpot_report2.htm"))));
    TestResponder::Push("msgbox No");
    w->ExportExtractToSpreadsheet();
    expectFixture("extract.tsv", sheet(workbook));

    TestResponder::Push("input Auszug");
    w->SaveExtractAsTipList();
    expectFixture("Auszug.qxt", ReadFile(tipFolder() + "Auszug.qxt"));
    TestResponder::Push("input Alle");
    TestResponder::Push("msgbox OK");
    w->ButtonMenuItemClick(ui::col(analysis::ZiehungsverlaufButton::Export), 1);
    expectFixture("Alle.qxt", ReadFile(tipFolder() + "Alle.qxt"));
    TestResponder::Push("msgbox Yes");
    TestResponder::Push("input Gruppen");
    w->CreateGroupPlayList();
    expectFixture("Gruppen.txt", ReadFile(home() + "/Gruppenspiel/Gruppen.txt"));

    // the pair table by count, highest first
    w->ButtonMenuItemClick(ui::col(analysis::ZiehungsverlaufButton::Analyse), 1);
    g3->ClickHeader(-2);
    w->ButtonMenuItemClick(ui::col(analysis::ZiehungsverlaufButton::Report), 2);
    expectFixture("paare.htm", undated(ReadFile(reportPath("Eurojackpot_Eurozahlen_report1.htm"))));
    EXPECT_EQ(TestResponder::Pending(), 0u);
}

} // namespace

} // namespace test_ZiehungsverlaufOutputs_cases
