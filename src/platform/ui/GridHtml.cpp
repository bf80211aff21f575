// The grid's HTML report.
#include "platform/ui/GridHtml.h"

#include "platform/ui/Grid.h"

#include "platform/Twips.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/WriteBehind.h"

#include <algorithm>
#include <array>
#include <vector>

namespace ui {

namespace {

// The characters HTML needs escaped, and bytes of 0x80 on (a cell may hold
// a name as the file system has it: decoded only when not UTF-8).
constexpr std::array<bool, 256> kGridHtmlBesonders = [] {
    std::array<bool, 256> a{};
    a['<'] = a['>'] = a['&'] = a['"'] = true;
    for (int c = 0x80; c < 0x100; ++c)
        a[static_cast<size_t>(c)] = true;
    return a;
}();

// von is the start of the stretch not yet appended: for x&y the loop appends x and the escape, the
// final append y. Going byte by byte is sound because the bytes of multi-byte UTF-8 characters are
// 0x80 or above and can't equal a mark.
void appendEscapedUtf8(std::string& out, std::string_view s)
{
    size_t von = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const char* ersatz = c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : c == '"' ? "&quot;" : nullptr;
        if (!ersatz)
            continue;
        out.append(s.data() + von, i - von);
        out += ersatz;
        von = i + 1;
    }
    out.append(s.data() + von, s.size() - von);
}

void appendEscaped(std::string& out, std::string_view raw)
{
    // nearly every cell is plain ASCII without a mark: appended at once
    bool besonders = false;
    for (char c : raw)
        besonders |= kGridHtmlBesonders[static_cast<unsigned char>(c)];
    if (!besonders) {
        out += raw;
        return;
    }
    // Tested before escaping, since the page declares itself UTF-8; ASCII text that holds a mark
    // counts as valid and is not decoded.
    if (platform::IsValidUtf8(raw))
        appendEscapedUtf8(out, raw);
    else
        appendEscapedUtf8(out, platform::ToUtf8(raw));
}

void appendEscaped(std::string& out, const QString& s)
{
    const QByteArray b = s.toUtf8();
    appendEscaped(out, std::string_view(b.constData(), static_cast<size_t>(b.size())));
}

// "left|>right" as a line with both parts at the page's edges.
void sides(std::string& out, const char* cls, const QString& text)
{
    // Splits at the first |> only; a later one stays in the right part. Without one the whole text
    // goes left, beside an empty right span.
    const qsizetype at = text.indexOf("|>");
    out += "<div class=\"";
    out += cls;
    out += "\"><span>";
    appendEscaped(out, at < 0 ? text : text.left(at));
    out += "</span><span>";
    appendEscaped(out, at < 0 ? QString() : text.mid(at + 2));
    out += "</span></div>\n";
}

void cell(std::string& out, const QString& text, const QColor& back)
{
    const QByteArray b = text.toUtf8();
    AppendHtmlCell(out, std::string_view(b.constData(), static_cast<size_t>(b.size())), back);
}

} // namespace

void AppendHtmlCell(std::string& html, std::string_view text, const QColor& back)
{
    if (back.isValid()) {
        // The finished tag takes 31 characters and the terminator, as each colour part is 0 to 255
        // and gives two digits: 255, 128, 0 becomes #ff8000.
        char style[40];
        std::snprintf(style, sizeof style, "<td style=\"background:#%02x%02x%02x\">", back.red(), back.green(),
                      back.blue());
        html += style;
    } else {
        html += "<td>";
    }
    appendEscaped(html, text);
    html += "</td>";
}

// Settles the columns, builds the column head once, then gathers pages in text, which put hands to
// the writer by the megabyte. Failures leave through fail; cancelling returns directly and leaves
// the waiting to zurueck's destructor.
GridHtmlResult ExportHtml(const Grid& grid, const GridHtmlReport& r, std::string* error, int* err)
{
    std::vector<int> cols = r.columns;
    if (cols.empty())
        for (int c = 1; c <= grid.Cols(); ++c)
            if (grid.ColumnVisible(c))
                cols.push_back(c);
    const int allHeads = r.rowHeaderCols ? grid.RowHeaderCols() : 0;
    // Taken before the range filter: a list naming just a row header the grid lacks still keeps
    // the automatic ones out.
    const bool listedHeads = std::any_of(cols.begin(), cols.end(), [](int c) { return c < 0; });
    std::erase_if(cols, [&](int c) { return c == 0 || c > grid.Cols() || (c < 0 && -c > allHeads); });
    // the report's columns in order, row headers as -k
    std::vector<int> order;
    // With two row headers, the list 3, 1 gives -1, -2, 3, 1, while the list 3, -2 stays as it is.
    if (!listedHeads)
        for (int k = 1; k <= allHeads; ++k)
            order.push_back(-k);
    order.insert(order.end(), cols.begin(), cols.end());
    std::erase_if(cols, [](int c) { return c < 0; });
    const int rows = grid.Rows();
    const int perPage = std::max(1, r.rowsPerPage);
    // Rounds up: 81 rows at 40 a page give 120 / 40 = 3 pages. An empty grid still gets one page,
    // with its captions.
    const int pages = std::max(1, (rows + perPage - 1) / perPage);

    platform::WorkFile out(r.path);
    // pages gathered to a megabyte and written on another thread while the
    // next are made; the writer goes first, so it is waited for before these
    constexpr size_t kGridHtmlStueck = size_t{1} << 20;
    // Room for a megabyte and a page beyond it from the start (a string
    // grown by doubling would copy itself and fault in new memory each
    // time), kept by the thread for its next report: two megabytes made
    // anew would cost their page faults with every report.
    struct GridHtmlPuffer {
        std::string text, schreibend;
    };
    thread_local GridHtmlPuffer puffer;
    // Moved out of the thread's buffer, so an export started on this thread from one of the
    // callbacks works on other strings than these.
    std::string text = std::move(puffer.text), schreibend = std::move(puffer.schreibend);
    text.clear();
    schreibend.clear();
    text.reserve(kGridHtmlStueck + (kGridHtmlStueck >> 3));
    schreibend.reserve(text.capacity());
    platform::WriteBehind schreiben;
    // the buffers go back once the writer is done with them
    struct Zurueck {
        platform::WriteBehind& schreiben;
        std::string &text, &schreibend;
        GridHtmlPuffer& puffer;
        ~Zurueck()
        {
            // The writer may still be reading schreibend, so it must finish before the strings are
            // moved; on cancelling this is the one wait. zurueck is declared after everything it
            // refers to, so its destructor runs first.
            schreiben.Wait();
            puffer.text = std::move(text);
            puffer.schreibend = std::move(schreibend);
        }
    } zurueck{schreiben, text, schreibend, puffer};
    // Does nothing below a megabyte unless alles is set. Otherwise it waits for the previous
    // write, whose buffer is reused, then swaps: the full text goes to the writer and the emptied
    // one collects the next pages. A write error therefore shows at the next handover or the last
    // Wait.
    auto put = [&](bool alles = false) {
        if (!alles && text.size() < kGridHtmlStueck)
            return true;
        if (!schreiben.Wait().empty())
            return false;
        std::swap(text, schreibend);
        text.clear();
        // Until the next Wait, neither out nor schreibend may be touched outside this function. An
        // empty string means success.
        schreiben.Then([&out, &schreibend] {
            return out.Write(schreibend.data(), schreibend.size()) ? std::string() : out.Error();
        });
        return true;
    };
    auto fail = [&] {
        // The error in out may be read only once the writer has stopped using it.
        schreiben.Wait();
        if (error)
            *error = out.Error();
        if (err)
            *err = out.ErrorNumber();
        return GridHtmlResult::Failed;
    };
    const QColor none;
    if (!out.Ok())
        return fail();

    std::string head = "<colgroup>";
    std::string captions = "<tr>";
    auto column = [&](int twips, const QString& caption) {
        head += "<col style=\"width:" + std::to_string(Twips::ToPixels(twips)) + "px\">";
        captions += "<th>";
        appendEscaped(captions, caption);
        captions += "</th>";
    };
    for (int c : order) {
        if (c < 0) {
            column(grid.RowHeaderWidthTwips(-c), grid.RowHeaderCaption(-c));
            continue;
        }
        int twips = grid.ColumnWidthTwips(c);
        // Converted because column takes twips. There is no break, so the last entry for a column
        // wins.
        for (const auto& [col, px] : r.widths)
            if (col == c)
                twips = Twips::FromPixels(px);
        column(twips, grid.Column(c).caption);
    }
    head += "</colgroup>\n" + captions + "</tr>\n";

    text = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    appendEscaped(text, r.title);
    text += "</title>\n<style>\n"
            "body{font-family:Arial,Helvetica,sans-serif;font-size:10pt}\n"
            "table{border-collapse:collapse;table-layout:fixed;margin:4px 0}\n"
            "th,td{border:1px solid #999;padding:1px 4px;overflow:hidden;white-space:nowrap}\n"
            "th{background:#e0e0e0}\n"
            ".kopf,.fuss{display:flex;justify-content:space-between;gap:2em}\n"
            ".umbruch{break-after:page;page-break-after:always}\n"
            "</style>\n</head>\n<body>\n<h2>";
    appendEscaped(text, r.headline);
    text += "</h2>\n";
    if (!r.subline.isEmpty()) {
        text += "<h3>";
        appendEscaped(text, r.subline);
        text += "</h3>\n";
    }
    if (!put())
        return fail();

    int row = 0;
    for (int page = 1; page <= pages; ++page) {
        text += page < pages ? "<div class=\"seite umbruch\">\n" : "<div class=\"seite\">\n";
        if (r.pageHeader)
            sides(text, "kopf", r.pageHeader(page, pages));
        text += "<table>\n" + head;
        for (int n = 0; n < perPage && row < rows; ++n) {
            ++row;
            text += "<tr>";
            if (r.rowCells) {
                // Row headers all go ahead of the callback's cells here, so a list mixing them
                // between data columns needs rowCellsWithHeads to match the captions.
                for (int c : order)
                    if (c < 0 && !r.rowCellsWithHeads)
                        cell(text, grid.RowHeaderText(row, -c), none);
                // Headers are read by shown row, but the callback gets the data row: if sorting
                // put record 7 first, row 1 passes 7.
                r.rowCells(grid.DataRow(row), text);
            } else {
                for (int c : order) {
                    if (c < 0) {
                        cell(text, grid.RowHeaderText(row, -c), none);
                        continue;
                    }
                    const GridCell g = grid.Cell(row, c);
                    const bool check = grid.Column(c).type == GridColumnType::CheckBox;
                    cell(text, check ? QString(g.checked ? "X" : "") : g.text, r.colors ? g.back : none);
                }
            }
            text += "</tr>\n";
            // Asked once the row is in text; stopping here never reaches Commit.
            if (r.progress && !r.progress(row, rows))
                return GridHtmlResult::Cancelled;
        }
        if (page == pages && r.footerLine && grid.FooterVisible()) {
            text += "<tr class=\"summe\">";
            for (int c : order)
                cell(text, c < 0 ? grid.RowHeaderFooter(-c) : grid.FooterText(c), none);
            text += "</tr>\n";
        }
        text += "</table>\n";
        if (r.pageFooter)
            sides(text, "fuss", r.pageFooter(page, pages));
        text += "</div>\n";
        if (!put())
            return fail();
    }
    if (r.closing) {
        text += "<p class=\"schluss\">";
        appendEscaped(text, r.closing(rows));
        text += "</p>\n";
    }
    text += "</body>\n</html>\n";
    // The order matters: put(true) hands over the remainder however small, Wait collects that
    // write's result, and Commit runs only when both succeeded and the writer no longer uses out.
    if (!put(true) || !schreiben.Wait().empty() || !out.Commit())
        return fail();
    return GridHtmlResult::Written;
}

} // namespace ui
