// Sorting the grid by one column.
#include "platform/ui/Grid.h"
#include "platform/Processors.h"
#include "platform/ui/RunScope.h"

#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace ui {

namespace {
constexpr int kGridSortWaitRows = 20000;

// While a long sort reads its keys, the progress bar of the grid's window
// (when it has exactly one) counts the rows; afterwards it is as before.
class GridSortProgress {
public:
    GridSortProgress(QWidget* grid, int rows)
    {
        const auto bars = grid->window()->findChildren<QProgressBar*>();
        if (bars.size() != 1 || rows < 1)
            return;
        bar_ = bars.front();
        min_ = bar_->minimum();
        max_ = bar_->maximum();
        value_ = bar_->value();
        bar_->setRange(0, rows);
        every_ = std::max(1, rows / 100);
    }
    ~GridSortProgress()
    {
        if (!bar_)
            return;
        bar_->setRange(min_, max_);
        bar_->setValue(value_);
    }
    GridSortProgress(const GridSortProgress&) = delete;
    GridSortProgress& operator=(const GridSortProgress&) = delete;
    // the bar repaints itself when its value changes visibly
    void Row(int r)
    {
        if (bar_ && r % every_ == 0)
            bar_->setValue(r);
    }

private:
    QPointer<QProgressBar> bar_;
    int min_ = 0, max_ = 0, value_ = 0, every_ = 1;
};
} // namespace

struct Grid::SortBuffers {
    std::vector<double> keys;
    std::vector<std::pair<double, int>> keyed, merged;
};

namespace gridsort {
// in Grid.cpp
GridColumn* ColumnAt(Grid::Impl& d, int col);
bool RowHeaderSortable(const Grid::Impl& d, int col, bool* numeric, QString* caption);
void SetRowHeaderNumeric(Grid::Impl& d, int k, bool numeric);
QString& Description(Grid::Impl& d);
int DataRow(const Grid::Impl& d, int shown);
void ForEachText(Grid::Impl& d, int col, const std::function<void(int row, const QString& text)>& fn);
void Reorder(Grid::Impl& d, const std::vector<int>& shown);

namespace {

// The value of a cell as the program writes numbers: German grouping and
// decimal comma ("1.234,5") or a plain C number, either perhaps followed by
// a unit; a cell without a number sorts before every number. Read the same
// whatever the user's locale.
double Value(const QString& cell)
{
    QString t = cell.trimmed();
    // a unit after the number ("1.234,50 Euro")
    static const QRegularExpression unit(R"(\s+[^\d\s.,+-]+$)");
    t.remove(unit);
    static const QRegularExpression grouped(R"(^[-+]?\d{1,3}(\.\d{3})+(,\d*)?$)");
    if (grouped.match(t).hasMatch())
        t.remove('.');
    if (t.contains(',') && !t.contains('.'))
        t.replace(',', '.');
    const QByteArray b = t.toLatin1();
    const char* first = b.constData();
    const char* last = first + b.size();
    // a leading plus, which from_chars does not take, but a sign after it
    // is no number
    if (first != last && *first == '+' && (last - first == 1 || (first[1] != '-' && first[1] != '+')))
        ++first;
    double v = 0;
    const auto [end, ec] = std::from_chars(first, last, v);
    if (ec == std::errc::result_out_of_range) {
        // as the C library reads it: too large is infinite, too small zero
        const bool negative = *first == '-';
        const char* e = std::find_if(first, end, [](char c) { return c == 'e' || c == 'E'; });
        const bool tiny = e + 1 < end && e[1] == '-';
        const double inf = std::numeric_limits<double>::infinity();
        return tiny ? (negative ? -0.0 : 0.0) : (negative ? -inf : inf);
    }
    if (ec != std::errc() || end == first || std::isnan(v))
        return -std::numeric_limits<double>::infinity();
    return v;
}

} // namespace

// Rows by their keys, ties in the order shown so far. The place shown breaks
// every tie, so an unstable sort gives the stable order, and parts sorted on
// several processors merge into the same one.
void SortByKeys(const Grid::Impl& d, Grid::SortBuffers& buf, bool descending, std::vector<int>& shown)
{
    using Keyed = std::pair<double, int>;
    const size_t n = shown.size();
    buf.keyed.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const int r = static_cast<int>(i) + 1;
        buf.keyed[i] = {buf.keys[static_cast<size_t>(DataRow(d, r))], r};
    }
    auto before = [descending](const Keyed& x, const Keyed& y) {
        if (x.first != y.first)
            return descending ? y.first < x.first : x.first < y.first;
        return x.second < y.second;
    };
    constexpr size_t kPartRows = 1 << 16;
    const unsigned parts =
        static_cast<unsigned>(std::min<size_t>(platform::UsableProcessors(), std::max<size_t>(1, n / kPartRows)));
    std::vector<size_t> bound(parts + 1);
    for (unsigned p = 0; p <= parts; ++p)
        bound[p] = n * p / parts;
    platform::OnThreads(parts, [&](unsigned p) {
        std::sort(buf.keyed.begin() + static_cast<std::ptrdiff_t>(bound[p]),
                  buf.keyed.begin() + static_cast<std::ptrdiff_t>(bound[p + 1]), before);
    });
    // neighbouring parts merged until one is left
    if (parts > 1)
        buf.merged.resize(n);
    for (size_t width = 1; width < parts; width *= 2) {
        for (size_t p = 0; p < parts; p += 2 * width) {
            const auto at = [&](size_t k) { return static_cast<std::ptrdiff_t>(bound[std::min<size_t>(k, parts)]); };
            std::merge(buf.keyed.begin() + at(p), buf.keyed.begin() + at(p + width), buf.keyed.begin() + at(p + width),
                       buf.keyed.begin() + at(p + 2 * width), buf.merged.begin() + at(p), before);
        }
        buf.keyed.swap(buf.merged);
    }
    for (size_t i = 0; i < n; ++i)
        shown[i] = buf.keyed[i].second;
}

} // namespace gridsort

void Grid::SetColumnNumeric(int col, bool numeric)
{
    if (GridColumn* c = gridsort::ColumnAt(*d, col))
        c->numeric = numeric;
    else if (col < 0)
        gridsort::SetRowHeaderNumeric(*d, -col, numeric);
}

int Grid::DataRow(int shownRow) const
{
    return gridsort::DataRow(*d, shownRow);
}

QString Grid::SortDescription() const
{
    return gridsort::Description(*d);
}

void Grid::SetSortKeys(SortKeyFn keys)
{
    sortKeys_ = std::move(keys);
}

void Grid::Sort(int col, int mode)
{
    GridColumn* column = gridsort::ColumnAt(*d, col);
    bool numeric = false;
    QString name;
    if (column) {
        numeric = column->numeric;
        name = column->key.isEmpty() ? column->caption : column->key;
    } else if (!gridsort::RowHeaderSortable(*d, col, &numeric, &name)) {
        return;
    }
    const bool descending = mode == 2;
    const int rows = Rows();
    // a header click on a long list may take a while: the pointer says so
    std::optional<WaitCursor> wait;
    if (rows >= kGridSortWaitRows)
        wait.emplace();
    std::vector<int> shown(static_cast<size_t>(rows));
    if (VirtualMode() && sortKeys_ && col > 0) {
        // kept for the next sort: a second sort of a long list finds its
        // memory ready instead of faulting in 50 MB again
        if (!sortBuffers_)
            sortBuffers_ = std::make_shared<SortBuffers>();
        SortBuffers& buf = *sortBuffers_;
        buf.keys.resize(static_cast<size_t>(rows) + 1);
        if (sortKeys_(col, buf.keys)) {
            gridsort::SortByKeys(*d, buf, descending, shown);
            gridsort::Reorder(*d, shown);
            gridsort::Description(*d) = name + (descending ? " DESC" : " ASC");
            return;
        }
    }
    // the texts of every row: the progress bar counts them on a long list
    std::optional<GridSortProgress> progress;
    if (rows >= kGridSortWaitRows)
        progress.emplace(this, rows);
    auto read = [&progress](int r) {
        if (progress)
            progress->Row(r);
    };
    std::iota(shown.begin(), shown.end(), 1);
    if (numeric) {
        std::vector<double> key(static_cast<size_t>(rows) + 1);
        gridsort::ForEachText(*d, col, [&](int r, const QString& t) {
            key[static_cast<size_t>(r)] = gridsort::Value(t);
            read(r);
        });
        std::stable_sort(shown.begin(), shown.end(), [&](int x, int y) {
            const double u = key[static_cast<size_t>(x)], v = key[static_cast<size_t>(y)];
            return descending ? v < u : u < v;
        });
    } else {
        std::vector<QString> key(static_cast<size_t>(rows) + 1);
        gridsort::ForEachText(*d, col, [&](int r, const QString& t) {
            key[static_cast<size_t>(r)] = t;
            read(r);
        });
        std::stable_sort(shown.begin(), shown.end(), [&](int x, int y) {
            const int c = QString::compare(key[static_cast<size_t>(x)], key[static_cast<size_t>(y)], Qt::CaseInsensitive);
            return descending ? c > 0 : c < 0;
        });
    }
    gridsort::Reorder(*d, shown);
    gridsort::Description(*d) = name + (descending ? " DESC" : " ASC");
}

} // namespace ui
