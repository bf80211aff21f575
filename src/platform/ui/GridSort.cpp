// Sorting the grid by one column.
#include "platform/ui/Grid.h"
#include "platform/ui/RunScope.h"

#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>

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
// a unit; a cell without a number sorts before every number.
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
    char* end = nullptr;
    const double v = std::strtod(b.constData(), &end);
    if (end == b.constData() || std::isnan(v))
        return -std::numeric_limits<double>::infinity();
    return v;
}

} // namespace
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
    // a header click on a long list takes seconds: the pointer says so
    std::optional<WaitCursor> wait;
    std::optional<GridSortProgress> progress;
    if (rows >= kGridSortWaitRows) {
        wait.emplace();
        progress.emplace(this, rows);
    }
    auto read = [&progress](int r) {
        if (progress)
            progress->Row(r);
    };
    std::vector<int> shown(static_cast<size_t>(rows));
    std::iota(shown.begin(), shown.end(), 1);
    if (numeric) {
        std::vector<double> key(static_cast<size_t>(rows) + 1);
        gridsort::ForEachText(*d, col, [&](int r, const QString& t) {
            key[static_cast<size_t>(r)] = gridsort::Value(t);
            read(r);
        });
        std::stable_sort(shown.begin(), shown.end(), [&](int a, int b) {
            const double x = key[static_cast<size_t>(a)], y = key[static_cast<size_t>(b)];
            return descending ? y < x : x < y;
        });
    } else {
        std::vector<QString> key(static_cast<size_t>(rows) + 1);
        gridsort::ForEachText(*d, col, [&](int r, const QString& t) {
            key[static_cast<size_t>(r)] = t;
            read(r);
        });
        std::stable_sort(shown.begin(), shown.end(), [&](int a, int b) {
            const int c = QString::compare(key[static_cast<size_t>(a)], key[static_cast<size_t>(b)], Qt::CaseInsensitive);
            return descending ? c > 0 : c < 0;
        });
    }
    gridsort::Reorder(*d, shown);
    gridsort::Description(*d) = name + (descending ? " DESC" : " ASC");
}

} // namespace ui
