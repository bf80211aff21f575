// The draw history window's reports and workbook through the real program:
// opened from the analysis menu over the 101 real draws, a draw-list report,
// the pair table and its report, then the draw list as a workbook, answered
// No. What the program would open goes to the shell log.
#include "E2E.h"
#include "RealDraws.h"
#include "XlsxRead.h"

#include <QDate>

namespace test_ZiehungsverlaufReports_e2e_cases {
namespace {

using testenv::ReadFile;
using testenv::WriteFile;

class ZiehungsverlaufReportsE2E : public testenv::ProgramE2E {};

TEST_F(ZiehungsverlaufReportsE2E, ReportsAndWorkbookFromTheButtonMenus)
{
    usePreparedProgramFolder();
    testenv::PrepareRealDrawFiles(home());
    const std::string shellLog = tmp("shell.log");
    WriteFile(tmp("script.txt"),
              platform::JoinCrLf({"key frmMain Escape", "click mnuAnalyse(3)", "click cmdButton(5)/1", "click cmdButton(2)/1",
                                  "click cmdButton(5)/2", "click cmdButton(6)/2", "click cmdButton(0)"}));
    Result r = start({}, {"msgbox No"}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt"), "TIRVO_SHELL_LOG=" + shellLog});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("EXCEL-Export"), std::string::npos) << r.log;

    const QDate today = QDate::currentDate();
    const std::string folder = home() + "/REPORT/" + today.toString("ddMMyyyy").toStdString() + "/";
    const std::string stand = today.toString("dd.MM.yyyy").toStdString();
    // each report handed on once, when complete; the workbook not at all
    EXPECT_EQ(ReadFile(shellLog), "open " + folder + "Eurojackpot_report1.htm\nopen " + folder +
                                      "Eurojackpot_Eurozahlen_report1.htm\n");

    const std::string list = ReadFile(folder + "Eurojackpot_report1.htm");
    for (const std::string& part :
         {std::string("<title>Eurojackpot</title>"),
          std::string("<h2>Eurojackpot Ziehungsverlauf von F.41/2020 bis F.24/2022</h2>"),
          "<div class=\"kopf\"><span>Seite 1 von 2</span><span>Stand: " + stand + "</span></div>",
          "<div class=\"kopf\"><span>Seite 2 von 2</span><span>Stand: " + stand + "</span></div>",
          std::string("<th>Zhg-Nr.</th><th>Woche</th><th>Datum</th><th></th><th>z1</th>"),
          std::string("<div class=\"fuss\"><span>Anzahl gelisteter Ziehungsergebnisse: 101</span>")})
        EXPECT_NE(list.find(part), std::string::npos) << part;
    EXPECT_EQ(list.find("TippID"), std::string::npos);

    const std::string pairs = ReadFile(folder + "Eurojackpot_Eurozahlen_report1.htm");
    for (const std::string& part :
         {std::string("<h2>Eurojackpot Eurozahlen-Analyse von F.41/2020 bis F.24/2022</h2>"),
          std::string("<tr><th>Anz.</th><th>€1.€2</th><th>Rückstand</th><th>plus1</th>"),
          "<span>Seite 1 von 1</span><span>Stand: " + stand + "</span>"})
        EXPECT_NE(pairs.find(part), std::string::npos) << part;
    EXPECT_EQ(pairs.find("Anzahl gelisteter"), std::string::npos);

    // the workbook keeps the report's columns: captions, then every draw
    const auto sheet = testenv::ReadXlsxSheet(home() + "/EXCEL_Tabellen/Eurojackpot F.41_2020 bis F.24_2022.xlsx");
    ASSERT_EQ(sheet.size(), 102u);
    EXPECT_EQ(sheet[0], (std::vector<std::string>{"Zhg-Nr.", "Woche", "Datum", "z1", "z2", "z3", "z4", "z5", "€1", "€2"}));
    EXPECT_EQ(sheet[1], (std::vector<std::string>{"1", "41/2020", "09.10.2020", "01", "11", "17", "23", "29", "01", "08"}));
    EXPECT_EQ(sheet[101],
              (std::vector<std::string>{"101", "24/2022", "17.06.2022", "01", "02", "23", "43", "45", "01", "09"}));
}

} // namespace

} // namespace test_ZiehungsverlaufReports_e2e_cases
