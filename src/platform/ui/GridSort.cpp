// Sorting the grid by one column.
#include "platform/ui/Grid.h"
#include "platform/HugeArray.h"
#include "platform/KeySort.h"
#include "platform/Processors.h"
#include "platform/Turning.h"
#include "platform/ui/RunScope.h"

#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <span>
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

// Kept by the grid for its next sort: a second sort of a long list finds its
// memory ready, and the first faults it in on huge pages.
struct Grid::SortBuffers {
    HugeArray<double> keys;
    HugeArray<keysort::SortPair> keyed, spare;
    std::vector<int> rows;  // the new order; swapped with the grid's own
};

namespace gridsort {
// in Grid.cpp
GridColumn* ColumnAt(Grid::Impl& d, int col);
bool RowHeaderSortable(const Grid::Impl& d, int col, bool* numeric, QString* caption);
void SetRowHeaderNumeric(Grid::Impl& d, int k, bool numeric);
QString& Description(Grid::Impl& d);
int DataRow(const Grid::Impl& d, int shown);
void ForEachText(Grid::Impl& d, int col, const std::function<void(int row, const QString& text)>& fn);
void Reorder(Grid::Impl& d, std::vector<int>& rows);

namespace {

// The common cells read without a regular expression, to the same value:
// "-1234", "1.234", "1.234,50", "12,5 Euro". Nothing for any other text.
std::optional<double> PlainValue(const QString& t)
{
    const qsizetype n = t.size();
    qsizetype i = 0;
    const bool negative = n > 0 && t[0] == u'-';
    i += negative ? 1 : 0;
    auto digit = [&t](qsizetype k) { return t[k] >= u'0' && t[k] <= u'9'; };
    // at most 15 digits: exact in a double, and so is the power of ten the
    // decimals are divided by
    constexpr int kDigits = 15;
    int64_t whole = 0;
    int digits = 0, group = 0, decimals = 0;
    bool grouped = false;
    for (; i < n; ++i) {
        if (digit(i)) {
            if (++digits > kDigits)
                return std::nullopt;
            whole = whole * 10 + (t[i].unicode() - u'0');
            ++group;
        } else if (t[i] == u'.' && group >= 1 && (grouped ? group == 3 : group <= 3)) {
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    if (group == 0 || (grouped && group != 3))
        return std::nullopt;
    if (i < n && t[i] == u',') {
        for (++i; i < n && digit(i); ++i) {
            if (++digits > kDigits)
                return std::nullopt;
            whole = whole * 10 + (t[i].unicode() - u'0');
            ++decimals;
        }
        if (decimals == 0)
            return std::nullopt;
    }
    if (i < n) {
        // a unit after blanks
        qsizetype u = i;
        while (u < n && t[u] == u' ')
            ++u;
        if (u == i || u == n)
            return std::nullopt;
        for (qsizetype k = u; k < n; ++k)
            if (!t[k].isLetter() && t[k] != u'\u20ac' && t[k] != u'%')
                return std::nullopt;
    }
    double v = static_cast<double>(whole);
    if (decimals > 0) {
        constexpr double kTen[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        v /= kTen[decimals];
    }
    return negative ? -v : v;
}

// The value of a cell as the program writes numbers: German grouping and
// decimal comma ("1.234,5") or a plain C number, either perhaps followed by
// a unit; a cell without a number sorts before every number. Read the same
// whatever the user's locale.
double Value(const QString& cell)
{
    QString t = cell.trimmed();
    if (const auto v = PlainValue(t))
        return *v;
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

// The program's rows by their keys (keys[place] or keys[data row]) into
// buf.rows, ties in the order shown so far in either direction.
void SortByKeys(const Grid::Impl& d, Grid::SortBuffers& buf, bool byPlace, bool descending, int rows)
{
    const auto n = static_cast<size_t>(rows);
    buf.keyed.Resize(n);
    const uint64_t flip = descending ? ~uint64_t{0} : 0;
    for (size_t i = 0; i < n; ++i) {
        const int place = static_cast<int>(i) + 1;
        const int row = DataRow(d, place);
        buf.keyed[i] = {keysort::OrderedBits(buf.keys[static_cast<size_t>(byPlace ? place : row)]) ^ flip, row};
    }
    keysort::RadixSort(buf.keyed, buf.spare);
    buf.rows.resize(n);
    for (size_t i = 0; i < n; ++i)
        buf.rows[i] = buf.keyed[i].row;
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
    if (!sortBuffers_)
        sortBuffers_ = std::make_shared<SortBuffers>();
    SortBuffers& buf = *sortBuffers_;
    auto done = [&] {
        gridsort::Reorder(*d, buf.rows);
        gridsort::Description(*d) = name + (descending ? " DESC" : " ASC");
    };
    if (VirtualMode() && sortKeys_ && col > 0) {
        // keys and order beside the window while a run holds it: the first
        // sort of a long list also lays out its buffers
        const bool keyed = platform::WhileTurning([&] {
            buf.keys.Resize(static_cast<size_t>(rows) + 1);
            if (!sortKeys_(col, std::span<double>(buf.keys.data(), buf.keys.size())))
                return false;
            gridsort::SortByKeys(*d, buf, false, descending, rows);
            return true;
        });
        if (keyed)
            return done();
    }
    // the texts of every row: the progress bar counts them on a long list
    std::optional<GridSortProgress> progress;
    if (rows >= kGridSortWaitRows)
        progress.emplace(this, rows);
    auto read = [&progress](int r) {
        if (progress)
            progress->Row(r);
    };
    if (numeric) {
        buf.keys.Resize(static_cast<size_t>(rows) + 1);
        gridsort::ForEachText(*d, col, [&](int r, const QString& t) {
            buf.keys[static_cast<size_t>(r)] = gridsort::Value(t);
            read(r);
        });
        gridsort::SortByKeys(*d, buf, true, descending, rows);
    } else {
        std::vector<int> shown(static_cast<size_t>(rows));
        std::iota(shown.begin(), shown.end(), 1);
        std::vector<QString> key(static_cast<size_t>(rows) + 1);
        gridsort::ForEachText(*d, col, [&](int r, const QString& t) {
            key[static_cast<size_t>(r)] = t;
            read(r);
        });
        std::stable_sort(shown.begin(), shown.end(), [&](int x, int y) {
            const int c = QString::compare(key[static_cast<size_t>(x)], key[static_cast<size_t>(y)], Qt::CaseInsensitive);
            return descending ? c > 0 : c < 0;
        });
        buf.rows.resize(shown.size());
        for (size_t i = 0; i < shown.size(); ++i)
            buf.rows[i] = gridsort::DataRow(*d, shown[i]);
    }
    done();
}

} // namespace ui
