// Several selected rows in the order they were selected, the top row, keys
// and the cell editor of the grid.
#include "platform/ui/Grid.h"
#include "platform/ui/GridDelete.h"

#include <QApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace ui {

// The selection order of one grid and the filter that reports its keys, made on first use by
// rows2(). Row numbers in it count from 1, those of the model from 0.
struct Grid::Rows2 : public QObject {
    Grid* q = nullptr;
    std::vector<int> order;   // selected rows, first selected first
    bool multi = false;

    // rows of the selection model that are selected, kept in order
    void sync()
    {
        // selectedRows() lists a row only when all its columns are selected; a single selected
        // cell among several columns doesn't count.
        QItemSelectionModel* sm = q->View()->selectionModel();
        std::vector<int> now;
        for (const QModelIndex& i : sm->selectedRows())
            now.push_back(i.row() + 1);
        std::sort(now.begin(), now.end());
        // With order 7, 2, 5 and rows 2, 3, 7 now selected, 5 drops out here and 3 is appended
        // below: 7, 2, 3. A run without a change in the selection leaves the order alone.
        std::erase_if(order, [&](int r) { return !std::binary_search(now.begin(), now.end(), r); });
        // rows newly selected follow in row order; sorted look-ups keep a
        // selection of many rows quick
        std::vector<int> had = order;
        std::sort(had.begin(), had.end());
        for (int r : now)
            if (!std::binary_search(had.begin(), had.end(), r))
                order.push_back(r);
    }

    // a key the body leaves goes on to the grid: it is reported once
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            // The event is recognised by its address alone. The mark is therefore cleared once
            // used, and also when a new key reaches the body, or a later event at the same address
            // would go unreported.
            if (watched == q && e == q->keyPassedOn_) {
                q->keyPassedOn_ = nullptr;
                return false;
            }
            if (watched != q)
                q->keyPassedOn_ = nullptr;
            auto* ke = static_cast<QKeyEvent*>(e);
            if (e->type() == QEvent::KeyPress)
                emit q->KeyDown(ke->key(), ke->modifiers());
            else
                emit q->KeyUp(ke->key(), ke->modifiers());
        }
        // The base filter returns false: the signals only report the key, and the widget still
        // handles it.
        return QObject::eventFilter(watched, e);
    }
};

// Const getters may be the first to need this state, hence the casts. The filters and connections
// below exist only after the first call.
Grid::Rows2& Grid::rows2() const
{
    if (!rows2_) {
        auto r = std::make_shared<Rows2>();
        r->q = const_cast<Grid*>(this);
        auto& self = const_cast<std::shared_ptr<Rows2>&>(rows2_);
        self = r;
        QTableView* v = View();
        // The scroll bar then counts rows and not pixels, which TopRow(), SetTopRow() and
        // TopRowChanged rely on: value 4 means row 5 is on top.
        v->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        v->installEventFilter(r.get());
        const_cast<Grid*>(this)->installEventFilter(r.get());
        // The lambdas take the plain pointer; a shared one held in a connection to the object
        // itself would keep it alive.
        Rows2* p = r.get();
        Grid* g = r->q;
        // Bound to the selection model and model the view has now; if either were replaced later,
        // these connections would stay with the old one.
        connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, p, [p, g] {
            p->sync();
            emit g->SelectionChanged();
        });
        QAbstractItemModel* m = v->model();
        connect(m, &QAbstractItemModel::modelReset, p, [p] { p->order.clear(); });
        // first and last count from 0: when 2 to 3 go, these are rows 3 and 4, and the order 6, 3,
        // 1 becomes 4, 1.
        connect(m, &QAbstractItemModel::rowsRemoved, p, [p](const QModelIndex&, int first, int last) {
            const int n = last - first + 1;
            std::vector<int> kept;
            for (int r : p->order)
                if (r < first + 1)
                    kept.push_back(r);
                else if (r > last + 1)
                    kept.push_back(r - n);
            p->order = kept;
        });
        connect(v->verticalScrollBar(), &QScrollBar::valueChanged, p,
                [g](int value) { emit g->TopRowChanged(value + 1); });
    }
    return *rows2_;
}

void Grid::SetMultiSelect(bool on)
{
    // Whole rows are selected in multi mode, since sync() sees no others; otherwise the user
    // selects single cells.
    rows2().multi = on;
    View()->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    View()->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

int Grid::SelCount() const
{
    rows2().sync();
    return static_cast<int>(rows2().order.size());
}

int Grid::SelectedRow(int k) const
{
    // k counts from 1 in the order of selecting; outside the list the answer is 0, which is no
    // row.
    rows2().sync();
    const auto& o = rows2().order;
    return k >= 1 && k <= static_cast<int>(o.size()) ? o[static_cast<size_t>(k - 1)] : 0;
}

std::vector<int> Grid::SelectedRows() const
{
    rows2().sync();
    return rows2().order;
}

void Grid::SelectRow(int row, bool on)
{
    if (row < 1 || row > Rows() || Cols() < 1)
        return;
    // This goes straight to the selection model, so the view's selection mode sets no limit:
    // several rows can be selected this way even in single mode.
    View()->selectionModel()->select(View()->model()->index(row - 1, 0),
                                     (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                         | QItemSelectionModel::Rows);
}

void Grid::SelectAllRows()
{
    for (int r = 1; r <= Rows(); ++r)
        SelectRow(r, true);
}

void Grid::ClearSelection()
{
    View()->selectionModel()->clearSelection();
}

namespace {
// the grid's question before deleting, kept as a child of the grid
class BeforeDeleteHook : public QObject {
public:
    BeforeDeleteHook(QObject* parent, BeforeDeleteRows a) : QObject(parent), ask(std::move(a))
    {
        setObjectName(kName);
    }
    static constexpr const char* kName = "tirvoBeforeDelete";
    static BeforeDeleteHook* Of(const Grid& grid)
    {
        return static_cast<BeforeDeleteHook*>(grid.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
    }
    BeforeDeleteRows ask;
};
} // namespace

void SetBeforeDeleteRows(Grid& grid, BeforeDeleteRows ask)
{
    // The old hook goes first, so that Of() has just one to find; an empty function leaves the
    // grid without a question.
    delete BeforeDeleteHook::Of(grid);
    if (ask)
        new BeforeDeleteHook(&grid, std::move(ask));
}

void Grid::DeleteSelectedRows()
{
    std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end());
    if (auto* hook = BeforeDeleteHook::Of(*this)) {
        bool cancel = false;
        // A single row is named by its number, several by 0. Cancelling leaves rows and selection
        // untouched.
        hook->ask(rows.size() == 1 ? rows.front() : 0, cancel);
        if (cancel)
            return;
    }
    // Emitted while the rows still exist, in ascending order, so a receiver can still read them.
    emit RowsDeleting(rows);
    // Only the row count shrinks here; the program takes the rows out of its own data. The
    // selection is cleared first, or it would stay on rows that move up.
    if (VirtualMode()) {
        ClearSelection();
        SetRows(Rows() - static_cast<int>(rows.size()));
        return;
    }
    // From the bottom up, so the numbers still to come stay right: removing row 2 first would make
    // row 5 row 4.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        RemoveRow(*it);
}

int Grid::TopRow() const
{
    return Rows() > 0 ? View()->verticalScrollBar()->value() + 1 : 0;
}

void Grid::SetTopRow(int row)
{
    if (row >= 1 && row <= Rows())
        View()->verticalScrollBar()->setValue(row - 1);
}

void Grid::EditCell(int row, int col)
{
    if (row < 1 || row > Rows() || col < 1 || col > Cols())
        return;
    SetCurrentCell(row, col);
    View()->edit(View()->model()->index(row - 1, col - 1));
}

namespace {
// Grid editors are told from other line edits by their gridCol property. Hidden ones are passed
// over because a view hides a closed editor and deletes it later.
QLineEdit* openEditor(QTableView* v)
{
    for (QLineEdit* ed : v->viewport()->findChildren<QLineEdit*>())
        if (ed->property("gridCol").isValid() && !ed->isHidden())
            return ed;
    return nullptr;
}
} // namespace

bool Grid::Editing() const
{
    return openEditor(View()) != nullptr;
}

QString Grid::EditText() const
{
    QLineEdit* ed = openEditor(View());
    return ed ? ed->text() : QString();
}

void Grid::EndEdit()
{
    if (QLineEdit* ed = openEditor(View())) {
        // Editing ends the way a user ends it, through the editor's own Return handling.
        // sendEvent() delivers at once and takes no ownership, so the event can live on the stack.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(ed, &enter);
    }
}

void Grid::SetFooterLook(int col, const QColor& fore, bool bold)
{
    if (col < 1 || col > Cols())
        return;
    GridColumn& c = const_cast<GridColumn&>(Column(col));
    c.footerFore = fore;
    c.footerBold = bold;
    update();
    // The look is stored in the column and no widget is told of it, so each direct child is
    // repainted.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->update();
}

bool Grid::ScriptSelect(int row)
{
    if (!rows2().multi || row < 1 || row > Rows())
        return false;
    // Toggles this row and leaves the others selected; a row with only some cells selected counts
    // as not selected and becomes selected whole.
    const bool on = !View()->selectionModel()->isRowSelected(row - 1, QModelIndex());
    SelectRow(row, on);
    return true;
}

} // namespace ui
