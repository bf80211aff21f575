// Column selection of the draw list and the extract, the workbook column
// lists and the texts and page split of the draw reports.
#include "TestEnv.h"

#include "analysis/modZiehungsverlaufReport.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridHtml.h"

namespace test_modZiehungsverlaufReport_cases {
using namespace ziehungsverlauf;

namespace {

// Header clicks are replayed on a vector with one state per column, and the resulting selection is
// then read the way the report and the workbook export read it. HeaderClick and ClearSelection
// change that vector in place, so each check depends on all clicks before it. Columns are numbered
// from 1 while the vector starts at 0, which With evens out by adding 1. The remaining tests check
// list parsing, report texts and paths, and a real grid exported to HTML for the page split.
std::vector<int> With(const Koepfe& k, Kopf state)
{
    std::vector<int> out;
    for (size_t i = 0; i < k.size(); ++i)
        if (k[i] == state)
            out.push_back(static_cast<int>(i) + 1);
    return out;
}

// Both ends are included.
std::vector<int> Range(int from, int to)
{
    std::vector<int> out;
    for (int c = from; c <= to; ++c)
        out.push_back(c);
    return out;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}

} // namespace

TEST(ZiehungsverlaufReport, HeaderClicksToggleColumnsAndGroups)
{
    // Button 1 is the left one and 2 the right one; the column counts from 1.
    struct Click {
        int col, button;
    };
    struct Case {
        const char* what;
        bool quoten;
        std::vector<Click> clicks;
        std::vector<int> selected, yellow;
        // Compared with the result of the last click only, since each click returns its own sort
        // request.
        std::optional<int> sortLast;
    };
    const std::vector<int> seps01 = {1, 5};
    // A separator click flips each column of its group on its own. With 17 and 18 already
    // selected, a click on 16 turns those two off and 19, 20 and 21 on. This is also why a second
    // click on an untouched group clears it.
    const Case cases[] = {
        {"sep4 selects its group", false, {{16, 1}}, Range(17, 21), seps01, {}},
        {"second sep4 click clears it", false, {{16, 1}, {16, 1}}, {}, seps01, {}},
        {"half a group is inverted", false, {{17, 1}, {18, 1}, {16, 1}}, {19, 20, 21}, seps01, {}},
        {"sep3 stands for TippID only", false, {{14, 1}}, {15}, seps01, {}},
        {"sep9 selects nothing", true, {{45, 1}}, {}, {1, 5, 22}, {}},
        {"a column toggles", false, {{3, 1}, {7, 1}, {3, 1}}, {7}, seps01, {}},
        {"right click on 18 sorts and toggles", false, {{18, 2}}, {18}, seps01, 18},
        {"right click on 21 only toggles", false, {{21, 2}}, {21}, seps01, {}},
        {"left click on 18 does not sort", false, {{18, 1}}, {18}, seps01, {}},
        {"with quotas sep6 turns yellow", true, {{46, 1}}, {46}, {1, 5, 22}, {}},
        {"report default groups", false, {{1, 1}, {5, 1}, {11, 1}}, {2, 3, 4, 6, 7, 8, 9, 10, 12, 13}, seps01, {}},
    };
    for (const Case& c : cases) {
        const auto spalten = Spalten(c.quoten);
        // All columns start as Normal, without yellow separators. The expected yellow columns
        // therefore also prove that a click sets them itself.
        Koepfe k(spalten.size(), Kopf::Normal);
        KopfKlick last;
        for (const Click& click : c.clicks)
            last = HeaderClick(k, spalten, click.col, click.button, c.quoten);
        EXPECT_EQ(With(k, Kopf::Gewaehlt), c.selected) << c.what;
        EXPECT_EQ(With(k, Kopf::Gelb), c.yellow) << c.what;
        EXPECT_EQ(last.sortiereSpalte, c.sortLast) << c.what;
        // The export is offered exactly while something is selected, so the click that clears the
        // last column has to withdraw it.
        EXPECT_EQ(last.exportZeigen, !c.selected.empty()) << c.what;
    }
}

TEST(ZiehungsverlaufReport, CaptionClickClearsAndReportShowsSelectionWithYellowSeparators)
{
    const auto spalten = Spalten(true);
    Koepfe k(spalten.size(), Kopf::Normal);
    // The default report selection is made by replaying ordinary left clicks on separators, so it
    // follows the same group rules as clicks by hand.
    for (int c : kReportStandardKlicks)
        HeaderClick(k, spalten, c, 1, true);
    std::vector<int> shown;
    for (size_t i = 0; i < k.size(); ++i)
        if (ReportShows(k[i]))
            shown.push_back(static_cast<int>(i) + 1);
    // sep0 and sep1 stay, sep2 does not; sep6 stays with quotas
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 22}));

    ClearSelection(k, spalten, true);
    // Yellow separators do not count as a selection, though they are still there after clearing.
    EXPECT_FALSE(AnySelected(k));
    EXPECT_EQ(With(k, Kopf::Gelb), (std::vector<int>{1, 5, 22}));
}

TEST(ZiehungsverlaufReport, WorkbookColumnLists)
{
    const auto spalten = Spalten(false);
    Koepfe none(spalten.size(), Kopf::Normal);
    // Clearing also sets the yellow separators, which the export without a selection has to leave
    // out. A vector of plain Normal states would not show that.
    ClearSelection(none, spalten, false);

    Koepfe standard = none;
    for (int c : kReportStandardKlicks)
        HeaderClick(standard, spalten, c, 1, false);
    // Once columns are selected, the last argument, true for the draw list and false for the
    // extract, makes no difference.
    EXPECT_EQ(JoinColumnList(ExportColumns(standard, spalten, true)), "2,3,4,6,7,8,9,10,12,13");
    EXPECT_EQ(JoinColumnList(ExportColumns(standard, spalten, false)), "2,3,4,6,7,8,9,10,12,13");

    // draw list without selection: all but the yellow separators
    std::vector<int> all = Range(1, kSpaltenOhneQuoten);
    std::erase_if(all, [](int c) { return c == 1 || c == 5; });
    EXPECT_EQ(ExportColumns(none, spalten, true), all);
    // extract without selection: all but every separator
    EXPECT_EQ(JoinColumnList(ExportColumns(none, spalten, false)),
              "2,3,4,6,7,8,9,10,12,13,15,17,18,19,20,21,23,24,25,26,27,28,29,30,31,32,34,35,36,37,38,40,41,42,43,44");
}

TEST(ZiehungsverlaufReport, ColumnAndWidthLists)
{
    // Negative column numbers are valid here, only 0 is refused.
    EXPECT_EQ(ParseColumnList(kPaarSpalten), (std::vector<int>{-2, -1, 1, 2, 3}));
    // Empty text is a valid list without entries, not a parse error.
    EXPECT_EQ(ParseColumnList(""), std::vector<int>{});
    EXPECT_EQ(JoinColumnList({-2, -1, 1}), "-2,-1,1");
    EXPECT_EQ(ParseWidthList(kPaarBreiten), (std::vector<std::pair<int, int>>{{1, 50}, {2, 75}, {3, 350}}));
    // The check is whether a result exists at all. One bad entry, a trailing comma or a leading
    // blank rejects the whole list rather than being skipped.
    for (const char* bad : {"1,,2", "1,x", "0", "1,2,", " 1"})
        EXPECT_FALSE(ParseColumnList(bad)) << bad;
    // Each entry needs a column and a width, so "1|50,2" fails because of its second entry
    // although the first is complete.
    for (const char* bad : {"1|", "1", "1|50,2", "a|5", "1|-5"})
        EXPECT_FALSE(ParseWidthList(bad)) << bad;
}

TEST(ZiehungsverlaufReport, TextsAndPaths)
{
    struct Case {
        Bericht b;
        bool sort, quoten;
        const char* header;
    };
    // The pair report ignores both flags: they are set in the last case, yet neither suffix
    // appears in its header.
    const Case cases[] = {
        {Bericht::DrawList, false, false, "Eurojackpot Ziehungsverlauf von 01/2024 bis 05/2024"},
        {Bericht::DrawList, true, true, "Eurojackpot Ziehungsverlauf von 01/2024 bis 05/2024 - sortiert - incl. Quoten"},
        {Bericht::Extract, false, true, "Eurojackpot Ziehungsverlauf-Auszug von 01/2024 bis 05/2024 - incl. Quoten"},
        {Bericht::EuroPairs, true, true, "Eurojackpot Eurozahlen-Analyse von 01/2024 bis 05/2024"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportHeader(c.b, "Eurojackpot", "01/2024", "05/2024", c.sort, c.quoten), c.header);

    EXPECT_EQ(PageHeader(2, 7, "05.03.2024"), "Seite 2 von 7|>Stand: 05.03.2024");
    EXPECT_EQ(LastPageFooter(81), "Anzahl gelisteter Ziehungsergebnisse: 81");
    // From 1000 on, the count is grouped with a dot.
    EXPECT_EQ(LastPageFooter(1234), "Anzahl gelisteter Ziehungsergebnisse: 1.234");
    // Draw list and extract of the same day differ by the number at the end. The pair report also
    // ends in 1 and is kept apart by the extra part in its name.
    EXPECT_EQ(ReportPath("/p", "05032024", Bericht::DrawList, "Eurojackpot"), "/p/REPORT/05032024/Eurojackpot_report1.htm");
    EXPECT_EQ(ReportPath("/p", "05032024", Bericht::Extract, "EuroMillions"),
              "/p/REPORT/05032024/EuroMillions_report2.htm");
    EXPECT_EQ(ReportPath("/p", "05032024", Bericht::EuroPairs, "Eurojackpot"),
              "/p/REPORT/05032024/Eurojackpot_Eurozahlen_report1.htm");
}

// 80 draws fill one page; the 81st opens a second, and only the last page
// carries the count.
TEST(ZiehungsverlaufReport, EightyDrawsAPage)
{
    testenv::TempDir dir;
    // Both runs write to the same file name, so the second export replaces the first.
    for (int draws : {80, 81}) {
        ui::Grid g;
        g.AddColumn("zhg", "Zhg-Nr.", 600);
        for (int i = 1; i <= draws; ++i)
            g.SetCellText(g.AddRow(), 1, QString::number(i));
        ui::GridHtmlReport r;
        r.path = dir.file("r.htm");
        r.rowsPerPage = kReportRowsPerPage;
        r.pageHeader = [](int p, int n) { return QString::fromStdString(PageHeader(p, n, "05.03.2024")); };
        // The footer is asked for on each page and returns text only where the page number equals
        // the page count.
        r.pageFooter = [draws](int p, int n) {
            return p == n ? QString::fromStdString(LastPageFooter(draws)) : QString();
        };
        ASSERT_EQ(ui::ExportHtml(g, r), ui::GridHtmlResult::Written);
        const std::string html = testenv::ReadFile(r.path);
        const size_t pages = draws == 80 ? 1 : 2;
        // Each page has its own table, so the number of tables gives the number of pages.
        EXPECT_EQ(Count(html, "<table>"), pages) << draws;
        EXPECT_EQ(Count(html, "Anzahl gelisteter Ziehungsergebnisse"), 1u) << draws;
        // Searching from the end finds the header of the last page; the count has to come after
        // that position.
        const size_t lastPage = html.rfind("<span>Seite " + std::to_string(pages) + " von " + std::to_string(pages));
        ASSERT_NE(lastPage, std::string::npos) << draws;
        EXPECT_GT(html.find("Anzahl gelisteter Ziehungsergebnisse: " + std::to_string(draws)), lastPage);
    }
}

} // namespace test_modZiehungsverlaufReport_cases
