// The grid's HTML report.
#include "platform/ui/GridHtml.h"

#include "platform/ui/Grid.h"

#include "platform/Twips.h"
#include "platform/WorkFile.h"

#include <algorithm>
#include <vector>

namespace ui {

namespace {

QString esc(const QString& s)
{
    return s.toHtmlEscaped();
}

// "left|>right" as a line with both parts at the page's edges.
QString sides(const char* cls, const QString& text)
{
    const qsizetype at = text.indexOf("|>");
    const QString left = at < 0 ? text : text.left(at);
    const QString right = at < 0 ? QString() : text.mid(at + 2);
    return QString("<div class=\"%1\"><span>%2</span><span>%3</span></div>\n").arg(cls, esc(left), esc(right));
}

} // namespace

GridHtmlResult ExportHtml(const Grid& grid, const GridHtmlReport& r, std::string* error)
{
    std::vector<int> cols = r.columns;
    if (cols.empty())
        for (int c = 1; c <= grid.Cols(); ++c)
            if (grid.ColumnVisible(c))
                cols.push_back(c);
    std::erase_if(cols, [&grid](int c) { return c < 1 || c > grid.Cols(); });
    const int heads = r.rowHeaderCols ? grid.RowHeaderCols() : 0;
    const int rows = grid.Rows();
    const int perPage = std::max(1, r.rowsPerPage);
    const int pages = std::max(1, (rows + perPage - 1) / perPage);

    platform::WorkFile out(r.path);
    auto put = [&out](const QString& s) {
        const QByteArray b = s.toUtf8();
        return out.Write(b.constData(), static_cast<size_t>(b.size()));
    };
    auto fail = [&] {
        if (error)
            *error = out.Error();
        return GridHtmlResult::Failed;
    };

    QString head = "<colgroup>";
    QString captions = "<tr>";
    for (int k = 1; k <= heads; ++k) {
        head += QString("<col style=\"width:%1px\">").arg(Twips::ToPixels(grid.RowHeaderWidthTwips(k)));
        captions += "<th>" + esc(grid.RowHeaderCaption(k)) + "</th>";
    }
    for (int c : cols) {
        head += QString("<col style=\"width:%1px\">").arg(Twips::ToPixels(grid.ColumnWidthTwips(c)));
        captions += "<th>" + esc(grid.Column(c).caption) + "</th>";
    }
    head += "</colgroup>\n" + captions + "</tr>\n";

    if (!put("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + esc(r.title) +
             "</title>\n<style>\n"
             "body{font-family:Arial,Helvetica,sans-serif;font-size:10pt}\n"
             "table{border-collapse:collapse;table-layout:fixed;margin:4px 0}\n"
             "th,td{border:1px solid #999;padding:1px 4px;overflow:hidden;white-space:nowrap}\n"
             "th{background:#e0e0e0}\n"
             ".kopf,.fuss{display:flex;justify-content:space-between;gap:2em}\n"
             ".umbruch{break-after:page;page-break-after:always}\n"
             "</style>\n</head>\n<body>\n<h2>" +
             esc(r.headline) + "</h2>\n" + (r.subline.isEmpty() ? QString() : "<h3>" + esc(r.subline) + "</h3>\n")))
        return fail();

    int row = 0;
    for (int page = 1; page <= pages; ++page) {
        QString text = page < pages ? "<div class=\"seite umbruch\">\n" : "<div class=\"seite\">\n";
        if (r.pageHeader)
            text += sides("kopf", r.pageHeader(page, pages));
        text += "<table>\n" + head;
        bool cancelled = false;
        for (int n = 0; n < perPage && row < rows; ++n) {
            ++row;
            text += "<tr>";
            for (int k = 1; k <= heads; ++k)
                text += "<td>" + esc(grid.RowHeaderText(row, k)) + "</td>";
            for (int c : cols) {
                const GridCell cell = grid.Cell(row, c);
                const bool check = grid.Column(c).type == GridColumnType::CheckBox;
                const QString shown = check ? QString(cell.checked ? "X" : "") : cell.text;
                text += "<td>" + esc(shown) + "</td>";
            }
            text += "</tr>\n";
            if (r.progress && !r.progress(row, rows)) {
                cancelled = true;
                break;
            }
        }
        if (cancelled)
            return GridHtmlResult::Cancelled;
        text += "</table>\n";
        if (r.pageFooter)
            text += sides("fuss", r.pageFooter(page, pages));
        text += "</div>\n";
        if (!put(text))
            return fail();
    }
    QString end;
    if (r.closing)
        end = "<p class=\"schluss\">" + esc(r.closing(rows)) + "</p>\n";
    if (!put(end + "</body>\n</html>\n") || !out.Commit())
        return fail();
    return GridHtmlResult::Written;
}

} // namespace ui
