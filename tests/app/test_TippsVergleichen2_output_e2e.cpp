// The tip-row comparison's results put to use through the real program: a
// 10-row list marked whole, a new sum protocol, sums, a join, a split into
// three, the protocol printed to PDF and the grid written as a report.
#include "ListE2E.h"
#include "ListRows.h"
#include "Pdf.h"

#include "platform/TextFile.h"

#include <QColor>
#include <QImage>

#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_TippsVergleichen2_output_e2e_cases {
namespace {

using TippsVergleichen2OutputE2E = ListE2E;

TEST_F(TippsVergleichen2OutputE2E, MarksSumsJoinsSplitsPrintsAndReports)
{
    std::vector<TippSatz> rows;
    for (int i = 0; i < 10; ++i) {
        rows.push_back(RowOf({1 + i, 12 + i, 23 + i, 34 + i, 45 + i / 2}));
        rows.back().SetScheinNr(std::to_string(100 + i));
        rows.back().Markiert = 1;
    }
    fs::create_directories(tipFolder());
    WriteRows(tipFolder() + "/Zehn.qxt", rows);
    const std::string protocol = home() + "/TippvergleichsProtokolle/Lauf.TRV";
    const std::string pdf = tmp("protokoll.pdf");

    Result r = start({},
                     {"open " + protocol, "input Alle", "input Auswahl-Summe", "input Auswahl", "msgbox OK",
                      "input teil", "printer " + pdf},
                     {script({"key frmMain Escape", "click mnuGewinne(1)", "select File1 0", "cell Grid1 1 1 right", "click mnuSelect(2)",
                              "click cmdButton(11)/1", "click cmdButton(5)", "click cmdButton(10)",
                              "set txtTippAnz 3", "click cmdButton(9)", "click cmdButton(11)/3",
                              "click cmdButton(1)/1", "dump StatusBar1 " + tmp("status.txt"), "header Grid3 1",
                              "shot Grid3 " + tmp("grid3.png"), "click cmdButton(0)"}),
                      "TIRVO_SHELL_LOG=" + tmp("shell.log")});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    // the join: every row, slip number "0" and no mark
    std::vector<TippSatz> joined = rows;
    for (TippSatz& t : joined) {
        t.SetScheinNr("0");
        t.Markiert = 0;
    }
    EXPECT_EQ(ReadFile(tipFolder() + "/Auswahl.qxt"), Bytes(joined));
    EXPECT_TRUE(fs::exists(tipFolder() + "/Auswahl.ini"));
    // the split: 4, 4 and 2 rows as they were
    EXPECT_EQ(ReadFile(tipFolder() + "/teil_1.qxt"), Bytes(std::vector<TippSatz>(rows.begin(), rows.begin() + 4)));
    EXPECT_EQ(ReadFile(tipFolder() + "/teil_2.qxt"), Bytes(std::vector<TippSatz>(rows.begin() + 4, rows.begin() + 8)));
    EXPECT_EQ(ReadFile(tipFolder() + "/teil_3.qxt"), Bytes(std::vector<TippSatz>(rows.begin() + 8, rows.end())));

    // the protocol: its head and two blocks of ten rows without results
    const auto text = lines(protocol);
    ASSERT_EQ(text.size(), 3u + 8u) << ReadFile(protocol);
    EXPECT_EQ(text[0], "Tippreihenvergleich Summen-Protokoll: " + protocol);
    EXPECT_EQ(text[1].substr(0, 13), "erstellt am: ");
    EXPECT_EQ(text[2], " ");
    const std::string header = "AUSWAHL-BEZEICHNER         Tippanzahl 5+0 4+0 3+0  Gewinne";
    for (int b = 0; b < 2; ++b) {
        const size_t at = 3 + 4 * static_cast<size_t>(b);
        EXPECT_EQ(text[at], header);
        EXPECT_EQ(text[at + 1], std::string(header.size(), '-'));
        EXPECT_EQ(text[at + 2], (b == 0 ? "Alle" + std::string(21, ' ') : "Auswahl-Summe" + std::string(12, ' ')) +
                                    std::string(10, ' ') + "10   0   0   0        0");
        EXPECT_EQ(text[at + 3], "");
    }

    // printed: one landscape page with the page text at the end of line 2
    EXPECT_EQ(PdfPages(pdf), 1) << r.log;
    EXPECT_NE(PdfText(pdf).find("Seite 1/1"), std::string::npos) << PdfText(pdf);

    // the report in REPORT, handed to the viewer
    std::vector<std::string> reports;
    for (const auto& e : fs::directory_iterator(home() + "/REPORT"))
        reports.push_back(e.path().string());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("/Zehn  Vergleich "), std::string::npos);
    const std::string html = ReadFile(reports[0]);
    EXPECT_NE(html.find("<td>01 12 23 34 45 </td>"), std::string::npos);
    EXPECT_NE(html.find("<td>10 21 32 43 49 </td>"), std::string::npos);
    EXPECT_NE(ReadFile(tmp("shell.log")).find("open " + reports[0]), std::string::npos);

    // the combination table's new row shows the eye that ships with the
    // program, now also in the program folder
    EXPECT_EQ(ReadFile(home() + "/EYE.ICO"), ReadFile(std::string(TIRVO_SHARE_DIR) + "/EYE.ICO"));
    const QImage shot(QString::fromStdString(tmp("grid3.png")));
    ASSERT_FALSE(shot.isNull());
    int iris = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            iris += shot.pixelColor(x, y) == QColor(40, 110, 210) ? 1 : 0;
    EXPECT_GT(iris, 5);
}

} // namespace

} // namespace test_TippsVergleichen2_output_e2e_cases
