/*
 * Shows a text file read-only, decoding and drawing just the lines that fall into the viewport.
 * The vertical scroll bar counts in lines, and its value is the one record of which line is on
 * top. Whatever changes the lines, the font or the viewport's size has to be followed by
 * updateScrollBars, since painting relies on its ranges.
 */
#include "platform/ui/TextFileView.h"

#include "platform/TextFile.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdint>

namespace ui {

namespace {
// The encoding is chosen line by line, so a file mixing both still reads well: a lone byte 0xE4 is
// no valid UTF-8 and becomes "ä" by way of Cp1252.
QString lineText(std::string_view line)
{
    if (platform::IsValidUtf8(line))
        return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    return QString::fromStdString(platform::Cp1252ToUtf8(line));
}
} // namespace

TextFileView::TextFileView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

bool TextFileView::Load(const std::string& path, std::string* error)
{
    // Opened apart from lines_, so a failed open leaves the file shown so far, its path and its
    // scroll position as they were.
    platform::LineIndex next;
    if (!next.Open(path, error))
        return false;
    lines_ = std::move(next);
    path_ = path;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
    return true;
}

void TextFileView::Clear()
{
    lines_.Close();
    path_.clear();
    updateScrollBars();
    viewport()->update();
}

void TextFileView::SetFont(const QFont& font)
{
    setFont(font);
    updateScrollBars();
    viewport()->update();
}

int TextFileView::lineHeight() const
{
    // At least 1, because the callers divide by it.
    return std::max(1, fontMetrics().lineSpacing());
}

int TextFileView::TopLine() const
{
    return verticalScrollBar()->value();
}

// The scroll bar clamps the value to its range, so a line near the end shows the last full page
// rather than standing on top.
void TextFileView::ScrollToLine(int line)
{
    verticalScrollBar()->setValue(line);
}

void TextFileView::updateScrollBars()
{
    const int visible = std::max(1, viewport()->height() / lineHeight());
    const qsizetype count = static_cast<qsizetype>(lines_.Count());
    // The last page stays full: 100 lines with 30 visible give a largest top line of 70, showing
    // 70 to 99. A file shorter than the view gives 0.
    const int maxTop = static_cast<int>(std::min<qsizetype>(std::max<qsizetype>(0, count - visible), INT32_MAX));
    verticalScrollBar()->setRange(0, maxTop);
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setSingleStep(1);
    // Estimated from the width of "0" instead of measuring each line; it fits a fixed-width font
    // best.
    const int width = fontMetrics().horizontalAdvance(QLatin1Char('0')) * static_cast<int>(lines_.LongestLine() + 2);
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void TextFileView::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
}

void TextFileView::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.setFont(font());
    const int h = lineHeight();
    const int ascent = fontMetrics().ascent();
    const int x = 4 - horizontalScrollBar()->value();
    const size_t first = static_cast<size_t>(verticalScrollBar()->value());
    // The division drops a partly visible bottom line, so extra rows are drawn: height 100 at 16
    // per line gives 6 + 2 = 8.
    const size_t shown = static_cast<size_t>(viewport()->height() / h + 2);
    for (size_t i = 0; i < shown && first + i < lines_.Count(); ++i)
        p.drawText(x, static_cast<int>(i) * h + ascent, lineText(lines_.Line(first + i)));
}

std::optional<QStringList> TextFileView::ScriptDump()
{
    // Gives the whole file, not just the visible part. One empty last line at most is dropped, so
    // blank lines before it are kept.
    QStringList out;
    size_t n = lines_.Count();
    // a file ending in a line end has no further line
    if (n > 0 && lines_.Line(n - 1).empty())
        --n;
    for (size_t i = 0; i < n; ++i)
        out << lineText(lines_.Line(i));
    return out;
}

} // namespace ui
