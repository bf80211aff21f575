// The grid's HTML report: pages, captions, header and footer sides, the
// closing text, virtual rows, cancelling and a target that cannot be written.
#include "SmallDisk.h"
#include "TestEnv.h"

#include "platform/ui/Grid.h"
#include "platform/ui/GridHtml.h"
#include "platform/ui/QtText.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>

using namespace testenv;
namespace test_GridHtml_cases {
using ui::Grid;

namespace {

// Each fragment found after the one before it.
::testing::AssertionResult InOrder(const std::string& text, const std::vector<std::string>& fragments)
{
    // The search goes on behind the last match, so a fragment listed twice must occur twice in the
    // text.
    size_t at = 0;
    for (const auto& f : fragments) {
        const size_t p = text.find(f, at);
        if (p == std::string::npos)
            return ::testing::AssertionFailure() << "missing after offset " << at << ": " << f << "\n" << text;
        at = p + f.size();
    }
    return ::testing::AssertionSuccess();
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    // Moves on by one character, not by the length of the match, so overlapping matches count too:
    // "aa" is found twice in "aaa".
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}

struct GroupTable {
    Grid g;
    GroupTable()
    {
        g.AddColumn("sep0", "", 150);
        g.AddColumn("grpN", "GRP", 600);
        // The last argument hides the column. Its cells hold a word used nowhere else in the
        // table, so a single find shows whether the column got into a report.
        g.AddColumn("hidden", "Versteckt", 600, ui::GridColumnType::Text, false);
        g.AddColumn("grpZ", "ZAHLEN <&>", 3000);
        for (int i = 1; i <= 5; ++i) {
            const int r = g.AddRow();
            g.SetCellText(r, 2, QString("G0%1").arg(i));
            g.SetCellText(r, 3, "geheim");
            g.SetCellText(r, 4, QString("0%1 <b>").arg(i));
        }
    }
};

} // namespace

TEST(GridHtml, PagesWithCaptionsSidesAndClosingText)
{
    GroupTable t;
    TempDir dir;
    ui::GridHtmlReport r;
    r.path = dir.file("report1.htm");
    r.title = "Gruppen";
    r.headline = "Tippreihen werden über folgende Zahlengruppen erzeugt";
    // Five rows at two a page make three pages of 2, 2 and 1 rows.
    r.rowsPerPage = 2;
    std::vector<std::pair<int, int>> footers;
    r.pageFooter = [&](int page, int pages) {
        footers.emplace_back(page, pages);
        // The "|>" parts the left side from the right; each side ends up in a span of its own.
        return QString("Seite %1 von %2|>Stand: 13.12.2026").arg(page).arg(pages);
    };
    r.closing = [](int rows) { return QString("Anzahl gelisteter Zahlengruppen: %1").arg(rows); };
    std::vector<int> progress;
    r.progress = [&](int row, int rows) {
        // Packs both numbers into one: row 3 of 5 becomes 305. This is unambiguous while there are
        // fewer than 100 rows.
        progress.push_back(row * 100 + rows);
        return true;
    };
    ASSERT_EQ(ui::ExportHtml(t.g, r), ui::GridHtmlResult::Written);
    const std::string html = ReadFile(r.path);
    EXPECT_TRUE(InOrder(html, {"<meta charset=\"utf-8\">", "<title>Gruppen</title>",
                               "<h2>Tippreihen werden über folgende Zahlengruppen erzeugt</h2>",
                               // page 1, breaking after it
                               "<div class=\"seite umbruch\">", "<table>",
                               "<th></th><th>GRP</th><th>ZAHLEN &lt;&amp;&gt;</th>",
                               "<td></td><td>G01</td><td>01 &lt;b&gt;</td>", "<td>G02</td>", "</table>",
                               "<span>Seite 1 von 3</span><span>Stand: 13.12.2026</span>", "</div>",
                               // page 2
                               "<div class=\"seite umbruch\">", "<th>GRP</th>", "<td>G03</td>", "<td>G04</td>",
                               "Seite 2 von 3",
                               // page 3: no break after the last page
                               "<div class=\"seite\">", "<th>GRP</th>", "<td>G05</td>", "Seite 3 von 3",
                               "Anzahl gelisteter Zahlengruppen: 5", "</html>"}));
    EXPECT_EQ(Count(html, "<table>"), 3u);
    // The closing quote ties the match to the end of a class attribute. Three pages have two
    // breaks, as the last page has none.
    EXPECT_EQ(Count(html, "umbruch\""), 2u);
    EXPECT_EQ(Count(html, "<h2>"), 1u);
    EXPECT_EQ(html.find("geheim"), std::string::npos);  // hidden column
    // The footer is asked for once a page, in order, and the total of 3 is already known on page
    // 1.
    EXPECT_EQ(footers, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(progress, (std::vector<int>{105, 205, 305, 405, 505}));
    // The work file beside the target must be gone once the report is written.
    EXPECT_FALSE(std::filesystem::exists(r.path + ".~wrk"));

    // a column list of the caller's, with the row-header columns first
    t.g.SetRowHeaderCols(1);
    t.g.SetRowHeaderColumn(1, "Nr", 450);
    for (int i = 1; i <= 5; ++i)
        t.g.SetRowHeaderText(i, 1, QString::number(i));
    // Column 3 is the hidden one. Naming it in the list prints it all the same, so "geheim" is
    // expected this time.
    r.columns = {3, 2};
    r.rowsPerPage = 40;
    // Without "|>" the whole text goes to the left and the right span stays empty.
    r.pageHeader = [](int, int) { return QString("nur links"); };
    ASSERT_EQ(ui::ExportHtml(t.g, r), ui::GridHtmlResult::Written);
    const std::string two = ReadFile(r.path);
    // The widths come out as a fifteenth of the grid's: 450 gives 30px and 600 gives 40px.
    EXPECT_TRUE(InOrder(two, {"<span>nur links</span><span></span>",
                              "<col style=\"width:30px\"><col style=\"width:40px\"><col style=\"width:40px\">",
                              "<th>Nr</th><th>Versteckt</th><th>GRP</th>",
                              "<td>1</td><td>geheim</td><td>G01</td>", "<td>5</td><td>geheim</td><td>G05</td>"}));
    EXPECT_EQ(Count(two, "<table>"), 1u);
    EXPECT_EQ(two.find("umbruch\""), std::string::npos);
}

TEST(GridHtml, VirtualRowsAreAskedForOnceAndStreamed)
{
    Grid g;
    g.SetVirtualMode(true);
    g.AddColumn("a", "A", 600);
    g.AddColumn("b", "B", 600);
    int requests = 0;
    QObject::connect(&g, &Grid::RowDataRequest, [&](ui::GridRow& row) {
        ++requests;
        row.Cell(1).text = QString::number(row.row);
        row.Cell(2).text = QString::number(row.row * 2);
    });
    const int rows = 5000;
    g.SetRows(rows);
    TempDir dir;
    ui::GridHtmlReport r;
    r.path = dir.file("v.htm");
    r.rowsPerPage = 1000;
    ASSERT_EQ(ui::ExportHtml(g, r), ui::GridHtmlResult::Written);
    // Asking twice for each row would take 10000 requests; the extra 100 leave room for rows the
    // grid asks for on its own account.
    EXPECT_LE(requests, rows + 100);
    const std::string html = ReadFile(r.path);
    // With 1000 rows a page, one table must close and the next open between rows 1000 and 1001.
    EXPECT_TRUE(InOrder(html, {"<td>1</td><td>2</td>", "<td>1000</td><td>2000</td>", "</table>", "<table>",
                               "<td>1001</td><td>2002</td>", "<td>5000</td><td>10000</td>"}));
    // Caption rows hold th cells, so this counts data rows alone.
    EXPECT_EQ(Count(html, "<tr><td>"), static_cast<size_t>(rows));
}

TEST(GridHtml, CancelAndFailureLeaveNoReport)
{
    GroupTable t;
    TempDir dir;
    ui::GridHtmlReport r;
    r.path = dir.file("report1.htm");
    r.rowsPerPage = 2;
    // Stops at row 3, when the two rows of page 1 have already been through, so there is a begun
    // report to throw away.
    r.progress = [](int row, int) { return row < 3; };
    EXPECT_EQ(ui::ExportHtml(t.g, r), ui::GridHtmlResult::Cancelled);
    EXPECT_FALSE(std::filesystem::exists(r.path));
    // An empty folder means that no work file is left either.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    // an earlier report stays as it was
    WriteFile(r.path, "alt");
    EXPECT_EQ(ui::ExportHtml(t.g, r), ui::GridHtmlResult::Cancelled);
    EXPECT_EQ(ReadFile(r.path), "alt");

    // Without this the run could still end as cancelled instead of failing on the folder that does
    // not exist.
    r.progress = {};
    r.path = dir.file("fehlt/report1.htm");
    std::string error;
    EXPECT_EQ(ui::ExportHtml(t.g, r, &error), ui::GridHtmlResult::Failed);
    EXPECT_FALSE(error.empty());
}

// A report far larger than the disk: the run stops soon after the disk is
// full, names the reason and leaves the earlier report as it was.
TEST(GridHtml, AFullDiskEndsTheReportEarlyAndKeepsTheEarlierOne)
{
    TempDir dir;
    // Declared after dir and so destroyed before it: the disk has to go before the folder it lies
    // in.
    SmallDisk disk(dir.file("klein"), 1 << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    Grid g;
    g.SetVirtualMode(true);
    g.AddColumn("a", "A", 600);
    QObject::connect(&g, &Grid::RowDataRequest, [](ui::GridRow& row) { row.Cell(1).text = QString::number(row.row); });
    // A row's tags and digits take at least 14 bytes, so the rows need more than 5.6 million, far
    // beyond 1 << 20 = 1048576.
    const int rows = 400000;
    g.SetRows(rows);
    ui::GridHtmlReport r;
    r.path = dir.file("klein/report1.htm");
    WriteFile(r.path, "alt");
    int last = 0;
    r.progress = [&last](int row, int) {
        last = row;
        return true;
    };
    std::string error;
    int err = 0;
    EXPECT_EQ(ui::ExportHtml(g, r, &error, &err), ui::GridHtmlResult::Failed);
    EXPECT_EQ(err, ENOSPC);
    EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
    // Half the rows is a loose bound: it allows for output that is buffered before the disk
    // reports that it is full.
    EXPECT_LT(last, rows / 2) << "the rows after the failure are not made";
    EXPECT_EQ(ReadFile(r.path), "alt");
    // The one entry is the earlier report, so the unfinished work file has been removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("klein")), {}), 1);
}

// A list named in Latin-1 bytes: title and cells show the name decoded,
// never replacement characters, whether it came as a shown text or as a
// row the program writes itself.
TEST(GridHtml, ALatin1NameIsShownDecoded)
{
    GroupTable t;
    TempDir dir;
    // A hex escape runs on as long as hex digits follow. Here "i" and "." end each one, but a
    // letter from a to f would be swallowed.
    const std::string latin1 = "lat\xe9in\xe9.qxt", utf8 = "lat\xc3\xa9in\xc3\xa9.qxt";
    t.g.SetCellText(1, 2, ui::q(latin1));
    ui::GridHtmlReport r;
    r.path = dir.file("report1.htm");
    r.title = ui::q(latin1);
    r.headline = ui::q(utf8);
    // Row 2 hands over the raw Latin-1 bytes, the other rows the text the grid holds, so both ways
    // into a cell are covered.
    r.rowCells = [&](int row, std::string& html) {
        for (int c : {2, 4})
            ui::AppendHtmlCell(html, row == 2 && c == 2 ? latin1 : t.g.CellText(row, c).toStdString());
    };
    ASSERT_EQ(ui::ExportHtml(t.g, r), ui::GridHtmlResult::Written);
    const std::string html = ReadFile(r.path);
    // The last two fragments are the cells of rows 1 and 2, one for each way.
    EXPECT_TRUE(InOrder(html, {"<title>" + utf8 + "</title>", "<h2>" + utf8 + "</h2>", utf8, utf8})) << html;
    // These three bytes are the replacement character U+FFFD in UTF-8.
    EXPECT_EQ(html.find("\xef\xbf\xbd"), std::string::npos) << html;
    EXPECT_EQ(html.find(latin1), std::string::npos) << html;
}

TEST(GridHtml, ColumnListNamesRowHeadersInItsOrderWithWidths)
{
    Grid g;
    g.SetRowHeaderCols(2);
    g.SetRowHeaderColumn(1, "€1.€2", 600);
    g.SetRowHeaderColumn(2, "Anz.", 450);
    g.AddColumn("c1", "Rückstand", 900);
    g.AddColumn("c2", "plus1", 900);
    g.AddColumn("zhg", "Nr. KW Datum", 3000);
    const int r1 = g.AddRow();
    g.SetRowHeaderText(r1, 1, "01.02");
    g.SetRowHeaderText(r1, 2, "07");
    g.SetCellText(r1, 1, "0004");
    g.SetCellText(r1, 2, "0005");
    g.SetCellText(r1, 3, "NOCH NICHT GEZOGEN");
    TempDir dir;
    ui::GridHtmlReport r;
    r.path = dir.file("paare.htm");
    // Negative numbers name row headers: -2 is the second, "Anz.", and -1 the first. They are
    // printed where the list puts them.
    r.columns = {-2, -1, 1, 2, 3};
    // These are pixels by column number. The row headers have no entry and keep widths taken from
    // the grid, 450 as 30px and 600 as 40px.
    r.widths = {{1, 50}, {2, 75}, {3, 350}};
    ASSERT_EQ(ui::ExportHtml(g, r), ui::GridHtmlResult::Written);
    const std::string html = ReadFile(r.path);
    EXPECT_TRUE(InOrder(html, {"<col style=\"width:30px\"><col style=\"width:40px\"><col style=\"width:50px\">"
                               "<col style=\"width:75px\"><col style=\"width:350px\">",
                               "<th>Anz.</th><th>€1.€2</th><th>Rückstand</th><th>plus1</th><th>Nr. KW Datum</th>",
                               "<td>07</td><td>01.02</td><td>0004</td><td>0005</td><td>NOCH NICHT GEZOGEN</td>"}));
    // Five captions for five listed columns: row headers named in the list are not put in front a
    // second time.
    EXPECT_EQ(Count(html, "<th>"), 5u);
}

// A program that writes its rows itself, row headers included, gives the
// bytes of the report the grid would make, on a sorted grid as shown.
TEST(GridHtml, RowCellsWithTheirHeadsWriteTheRowsAsTheGridShowsThem)
{
    struct Paar {
        const char *paar, *anzahl, *rueckstand;
    };
    const std::vector<Paar> paare = {{"01.02", "03", "0004"}, {"01.03", "07", "0001"}, {"02.03", "05", "0009"}};
    Grid g;
    g.SetRowHeaderCols(2);
    g.SetRowHeaderColumn(1, "€1.€2", 600);
    g.SetRowHeaderColumn(2, "Anz.", 450);
    g.AddColumn("c1", "Rückstand", 900);
    g.SetVirtualMode(true);
    QObject::connect(&g, &Grid::RowDataRequest, [&paare](ui::GridRow& r) {
        // Grid rows count from 1, the vector from 0.
        const Paar& p = paare[static_cast<size_t>(r.row - 1)];
        // rowHeader counts from 0, so entry 0 is the header column set up as number 1.
        r.rowHeader[0] = p.paar;
        r.rowHeader[1] = p.anzahl;
        r.Cell(1).text = p.rueckstand;
    });
    g.SetRows(static_cast<int>(paare.size()));
    // Sorts by the second row header, downwards: 07, 05, 03, which are records 2, 3 and 1.
    g.Sort(-2, 2);
    TempDir dir;
    ui::GridHtmlReport r;
    r.columns = {-2, -1, 1};
    r.path = dir.file("grid.htm");
    ASSERT_EQ(ui::ExportHtml(g, r), ui::GridHtmlResult::Written);
    // dataRow is the record's number, not the displayed row: the first line shown asks for record
    // 2, "01.03".
    r.rowCells = [&paare](int dataRow, std::string& html) {
        const Paar& p = paare[static_cast<size_t>(dataRow - 1)];
        // The cells must come in the order of r.columns, so the count goes before the pair.
        for (const char* t : {p.anzahl, p.paar, p.rueckstand})
            ui::AppendHtmlCell(html, t);
    };
    // Tells the export that rowCells writes the row-header cells as well as the others.
    r.rowCellsWithHeads = true;
    r.path = dir.file("program.htm");
    ASSERT_EQ(ui::ExportHtml(g, r), ui::GridHtmlResult::Written);
    const std::string html = ReadFile(r.path);
    // Compares whole files, so a difference in captions, widths or escaping would show up as well.
    EXPECT_EQ(html, ReadFile(dir.file("grid.htm")));
    EXPECT_TRUE(InOrder(html, {"<td>07</td><td>01.03</td>", "<td>05</td><td>02.03</td>", "<td>03</td><td>01.02</td>"}))
        << html;
}

} // namespace test_GridHtml_cases
