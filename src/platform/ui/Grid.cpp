/*
 * Builds a table widget whose body, header, footer and row-header strip are separate Qt objects
 * reading one shared Impl. Rows and columns count from 1 in Impl and in the public calls, but from
 * 0 in Qt's models. Impl::row() leads to the row data: in cell mode it hands out a kept row, in
 * virtual mode it asks the program through RowDataRequest and caches the answer. Setters change
 * Impl and then notify a model or repaint; an edit runs through BeforeEdit, filterKey and
 * commitEdit. The free functions at the end let sorting, colours and pictures reach Impl.
 */
#include "platform/ui/Grid.h"
#include "platform/ui/GridColors.h"
#include "platform/ui/GridPaste.h"
#include "platform/ui/GridPictures.h"

#include "platform/ReadyHeap.h"
#include "platform/Twips.h"
#include "platform/profile.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <bit>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <unordered_map>

namespace ui {

// Grows the row to reach the column asked for: Cell(5) on a row of 3 cells leaves it with 5. A
// column below 1 gives the first cell. A later growth may move the cells, so the reference must
// not be kept across one.
GridCell& GridRow::Cell(int col)
{
    if (col < 1)
        col = 1;
    if (static_cast<size_t>(col) > cells.size())
        cells.resize(static_cast<size_t>(col));
    return cells[static_cast<size_t>(col - 1)];
}

namespace {
// Rows kept from the program's answers in virtual mode: a few screens full.
constexpr size_t kRowCacheSize = 512;
// What Grid::Cell() copies out for a place outside the grid.
const GridCell kNoCell{};
} // namespace

// Impl holds pointers to these classes before they are defined, so its members that call into them
// (cellChanged, applyWidth, commitEdit) have their bodies further down.
class GridModel;
class GridView;
class GridHeader;
class GridFooter;
class RowHeaderModel;

// Settings of one row-header column; the texts of its rows sit in each GridRow's rowHeader. The
// numeric flag plays no part in drawing and is only handed to the sort by
// gridsort::RowHeaderSortable.
struct RowHeaderCol {
    QString caption;
    int widthTwips = 900;
    Qt::Alignment align = Qt::AlignCenter;
    QString footer;
    bool numeric = false;
};

// The state behind the grid, to which its models, header, delegate, body and footer hold a plain
// pointer. Since numbers start at 1 here, cellRows and cols are indexed with r - 1 and c - 1.
struct Grid::Impl {
    Grid* q = nullptr;
    std::vector<GridColumn> cols;
    bool virtualMode = false;
    // The row count in both modes. In cell mode it has to equal cellRows.size(), because row()
    // checks against it alone before indexing.
    int rows = 0;
    std::vector<GridRow> cellRows;                  // cell mode
    // Mutable because const reads fill it. An unordered_map leaves its elements in place when it
    // grows, so a pointer from row() holds until that very row is dropped.
    mutable std::unordered_map<int, GridRow> cache; // virtual mode
    // The rows in the cache, first fetched first. Both containers must change together, or the
    // eviction in row() would pick a row that is no longer there.
    mutable std::deque<int> cacheOrder;
    bool footerVisible = false;
    // True while applyWidth sets a width, so that the header's resize handler does not take the
    // pixels on screen for a new width of the column.
    bool settingWidths = false;
    QLabel* title = nullptr;
    GridModel* model = nullptr;
    GridView* view = nullptr;
    GridHeader* header = nullptr;
    GridFooter* footer = nullptr;
    // How many entries of rowHeader are in use, 0 to 2 (SetRowHeaderCols clamps it).
    int rowHeaderCols = 0;
    RowHeaderCol rowHeader[2];
    RowHeaderModel* rhModel = nullptr;
    QTableView* rhView = nullptr;
    int readyRows = 0;        // rows whose views' memory ReadyRows made ready
    // Empty means that shown and program rows are the same. When filled it is indexed with the
    // shown row - 1 without a check of its own, so a change of the row count has to clear it.
    std::vector<int> order;   // virtual mode after a sort: the program's row of each shown row
    QString sortDescription;
    std::map<int, std::pair<QColor, QColor>> colColours;  // column -> back, text (GridColors.h)

    bool validCol(int c) const { return c >= 1 && c <= static_cast<int>(cols.size()); }
    bool validRow(int r) const { return r >= 1 && r <= rows; }

    // The row's cells: kept ones in cell mode, asked for in virtual mode.
    GridRow* row(int r) const
    {
        if (!validRow(r))
            return nullptr;
        // The vector is const here only because the method is; changeCell and others write through
        // the returned pointer.
        if (!virtualMode)
            return const_cast<GridRow*>(&cellRows[static_cast<size_t>(r - 1)]);
        auto it = cache.find(r);
        if (it != cache.end())
            return &it->second;
        GridRow gr;
        // The program is asked for its own row number while the cache stays keyed by the shown
        // one: with order {3, 1, 2}, shown row 1 asks for row 3 and is cached as 1.
        gr.row = order.empty() ? r : order[static_cast<size_t>(r - 1)];
        gr.cells.resize(cols.size());
        emit q->RowDataRequest(gr);
        // The handler may have left fewer cells than there are columns; the row is filled up again
        // so that each column has one.
        if (gr.cells.size() < cols.size())
            gr.cells.resize(cols.size());
        // With 512 rows held, the one fetched longest ago goes, even if it was read a moment
        // before. Pointers to its cells end here, so a cell pointer should not be kept across
        // reads of other rows.
        if (cache.size() >= kRowCacheSize) {
            cache.erase(cacheOrder.front());
            cacheOrder.pop_front();
        }
        cacheOrder.push_back(r);
        return &cache.emplace(r, std::move(gr)).first->second;
    }
    // Null for a row or column outside the grid. In virtual mode even a plain read can emit
    // RowDataRequest, so program code may run inside this call.
    GridCell* cell(int r, int c) const
    {
        if (!validCol(c))
            return nullptr;
        GridRow* gr = row(r);
        return gr ? &gr->Cell(c) : nullptr;
    }
    void dropCache()
    {
        cache.clear();
        cacheOrder.clear();
    }
    void dropCachedRow(int r)
    {
        // The deque is searched only when the row really was cached.
        if (cache.erase(r))
            std::erase(cacheOrder, r);
    }
    void cellChanged(int r, int c);
    // Changes a cell that exists and shows the change.
    template <typename Change>
    void changeCell(int r, int c, Change change)
    {
        // In virtual mode the change lands in the cached answer and lasts only until that row is
        // evicted or refreshed; to keep it, the program must give the same content in its next
        // answer.
        if (GridCell* gc = cell(r, c)) {
            change(*gc);
            cellChanged(r, c);
        }
    }
    void applyWidth(int c);
    bool commitEdit(int r, int c, const QString& text);
    // Runs one typed key through the filter; false when it is dropped.
    bool filterKey(int c, int& key)
    {
        // The handler gets the key by reference: it may leave it, put another code in its place or
        // set 0 to drop it.
        emit q->EditKeyPress(c, key);
        return key != 0;
    }
};

// --- model ---

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(Grid::Impl* d) : d_(d) {}
    // Makes the attached views read everything anew. Qt drops the selection and the current cell
    // with it, so smaller changes use the insert, remove or dataChanged notices instead.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    using QAbstractTableModel::beginInsertColumns;
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endInsertColumns;
    using QAbstractTableModel::endResetModel;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveRows;

    // In a table a valid parent is a cell, and cells have no children, hence 0.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : d_->rows; }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(d_->cols.size());
    }
    Qt::ItemFlags flags(const QModelIndex& idx) const override
    {
        if (!idx.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Check box columns never open an editor, even when editable; ClickCell toggles them.
        const GridColumn& col = d_->cols[static_cast<size_t>(idx.column())];
        if (col.editable && col.type == GridColumnType::Text)
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex& idx, int role) const override
    {
        if (!idx.isValid())
            return {};
        int r = idx.row() + 1, c = idx.column() + 1;
        const GridColumn& col = d_->cols[static_cast<size_t>(c - 1)];
        // Answered before the cell is fetched, because CellToolTip asks the program first and
        // looks at the cell only if that gave nothing.
        if (role == Qt::ToolTipRole)
            return d_->q->CellToolTip(r, c);
        const GridCell* cell = d_->cell(r, c);
        if (!cell)
            return {};
        switch (role) {
        case Qt::DisplayRole:
            // A check box column shows the tick alone; a text its cell may hold is still given out
            // under EditRole.
            return col.type == GridColumnType::CheckBox ? QVariant() : QVariant(cell->text);
        case Qt::EditRole:
            return cell->text;
        case Qt::CheckStateRole:
            if (col.type == GridColumnType::CheckBox)
                return cell->checked ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::BackgroundRole:
        case Qt::ForegroundRole: {
            // A colour set on the cell wins, then the column's from colColours. With neither, an
            // empty value leaves the choice to the view's palette.
            const bool back = role == Qt::BackgroundRole;
            QColor colour = back ? cell->back : cell->fore;
            if (!colour.isValid())
                if (auto it = d_->colColours.find(c); it != d_->colColours.end())
                    colour = back ? it->second.first : it->second.second;
            return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
        }
        case Qt::FontRole:
            if (cell->bold) {
                QFont f = QApplication::font();
                f.setBold(true);
                return f;
            }
            return {};
        case Qt::TextAlignmentRole:
            return static_cast<int>(col.align);
        case Qt::DecorationRole: {
            // a cell without text shows its picture centred (the delegate)
            const int number = cell->picture ? cell->picture : col.picture;
            if (number == 0 || cell->text.isEmpty() || col.type != GridColumnType::Text)
                return {};
            const QIcon icon = Picture(*d_->q, number);
            return icon.isNull() ? QVariant() : QVariant(icon);
        }
        default:
            return {};
        }
    }
    // Reached when the delegate commits an editor. The model stores nothing itself: commitEdit
    // asks the program, and its answer tells Qt whether the text was taken.
    bool setData(const QModelIndex& idx, const QVariant& value, int role) override
    {
        if (!idx.isValid() || role != Qt::EditRole)
            return false;
        return d_->commitEdit(idx.row() + 1, idx.column() + 1, value.toString());
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || section < 0 || section >= static_cast<int>(d_->cols.size()))
            return {};
        const GridColumn& col = d_->cols[static_cast<size_t>(section)];
        switch (role) {
        case Qt::DisplayRole:
            return col.caption;
        case Qt::ForegroundRole:
            return col.headerFore.isValid() ? QVariant(QBrush(col.headerFore)) : QVariant();
        case Qt::BackgroundRole:
            return col.headerBack.isValid() ? QVariant(QBrush(col.headerBack)) : QVariant();
        default:
            return {};
        }
    }
    void emitCellChanged(int r, int c)
    {
        QModelIndex i = index(r - 1, c - 1);
        emit dataChanged(i, i);
    }
    void emitRowChanged(int r)
    {
        // Without columns the right-hand index would have column -1 and be invalid.
        if (d_->cols.empty())
            return;
        emit dataChanged(index(r - 1, 0), index(r - 1, static_cast<int>(d_->cols.size()) - 1));
    }
    void emitHeaderChanged(int c) { emit headerDataChanged(Qt::Horizontal, c - 1, c - 1); }
    // The way by which ImplOf gets from a grid's view to its Impl.
    Grid::Impl* impl() const { return d_; }

private:
    Grid::Impl* d_;
};

// --- the row-header columns: a view of their own beside the body, scrolled with it ---

class RowHeaderModel : public QAbstractTableModel {
public:
    explicit RowHeaderModel(Grid::Impl* d) : d_(d) {}
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    // no rows while there are no columns: a view keeps some bytes a row, and
    // a hidden view of millions of rows would hold them for nothing
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || d_->rowHeaderCols == 0 ? 0 : d_->rows;
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : d_->rowHeaderCols; }
    QVariant data(const QModelIndex& idx, int role) const override
    {
        if (!idx.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            // Comes through the same row() as the body's cells, so in virtual mode one answer of
            // the program serves both views.
            if (GridRow* gr = d_->row(idx.row() + 1))
                return gr->rowHeader[idx.column()];
            return {};
        case Qt::BackgroundRole:
            return QBrush(QApplication::palette().color(QPalette::Button));
        case Qt::TextAlignmentRole:
            return static_cast<int>(d_->rowHeader[idx.column()].align);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < d_->rowHeaderCols)
            return d_->rowHeader[section].caption;
        return {};
    }
    void emitRowChanged(int r)
    {
        if (d_->rowHeaderCols > 0)
            emit dataChanged(index(r - 1, 0), index(r - 1, d_->rowHeaderCols - 1));
    }

private:
    Grid::Impl* d_;
};

// --- header: program colours, check marks, clicks with the button ---

class GridHeader : public QHeaderView {
public:
    GridHeader(Grid::Impl* d, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), d_(d)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
        connect(this, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
            // Left out are widths applyWidth sets itself and sections being hidden: Qt reports
            // those with size 0, and the column must keep its width for when it is shown again.
            if (d_->settingWidths || logical < 0 || logical >= static_cast<int>(d_->cols.size()) || size <= 0
                || isSectionHidden(logical))
                return;
            d_->cols[static_cast<size_t>(logical)].widthTwips = Twips::FromPixels(size);
            // only a change the user makes with the mouse is announced, once
            // the button is released: a drag moves the border many times
            if (mouseDown_) {
                resized_ = true;
                resizedCol_ = logical;
            }
        });
    }

protected:
    void paintSection(QPainter* p, const QRect& rect, int logical) const override
    {
        if (logical < 0 || logical >= static_cast<int>(d_->cols.size())) {
            QHeaderView::paintSection(p, rect, logical);
            return;
        }
        const GridColumn& col = d_->cols[static_cast<size_t>(logical)];
        // A column without colours or tick keeps the style's own drawing; for the others
        // everything is painted below, the border lines included.
        if (!col.headerBack.isValid() && !col.headerFore.isValid() && !col.headerChecked) {
            QHeaderView::paintSection(p, rect, logical);
            return;
        }
        p->save();
        p->fillRect(rect, col.headerBack.isValid() ? col.headerBack : palette().color(QPalette::Button));
        p->setPen(palette().color(QPalette::Mid));
        p->drawLine(rect.topRight(), rect.bottomRight());
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        QRect textRect = rect.adjusted(3, 0, -3, 0);
        if (col.headerChecked) {
            QStyleOptionButton opt;
            int s = style()->pixelMetric(QStyle::PM_IndicatorWidth);
            opt.rect = QRect(rect.left() + 2, rect.center().y() - s / 2, s, s);
            opt.state = QStyle::State_Enabled | QStyle::State_On;
            style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, p, this);
            // The caption is centred in what the tick leaves. With a tick 16 pixels wide the text
            // area begins 19 pixels into the section and ends 3 before its right edge; the extra
            // pixels in applyWidth make room for these gaps.
            textRect.setLeft(opt.rect.right() + 2);
        }
        p->setPen(col.headerFore.isValid() ? col.headerFore : palette().color(QPalette::ButtonText));
        p->drawText(textRect, Qt::AlignCenter, col.caption);
        p->restore();
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        resized_ = false;
        mouseDown_ = true;
        // Kept for the release: only a press and a release on the same section make a click.
        pressed_ = logicalIndexAt(e->position().toPoint());
        QHeaderView::mousePressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // On a border, Qt's table view fits the column to its contents inside the base call;
        // mouseDown_ has to be set around it for that width to be announced. pressed_ is not set
        // here and was cleared by the first release, so the release that follows gives no second
        // HeaderClick.
        mouseDown_ = true;
        resized_ = false;
        QHeaderView::mouseDoubleClickEvent(e);
        mouseDown_ = false;
        announceResize();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QHeaderView::mouseReleaseEvent(e);
        mouseDown_ = false;
        announceResize();
        int at = logicalIndexAt(e->position().toPoint());
        // Dragging a border also ends with a release over some section; resized_ keeps that from
        // counting as a click.
        if (!resized_ && at >= 0 && at == pressed_)
            emit d_->q->HeaderClick(at + 1, e->button());
        pressed_ = -1;
    }
    void announceResize()
    {
        if (resizedCol_ >= 0) {
            const int col = resizedCol_;
            // Cleared before the signal, so a handler that leads back here does not announce the
            // same change twice.
            resizedCol_ = -1;
            emit d_->q->ColumnWidthChanged(col + 1);
        }
    }
    bool viewportEvent(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip) {
            auto* he = static_cast<QHelpEvent*>(e);
            int at = logicalIndexAt(he->pos());
            // Row 0 tells the handler of ColumnToolTipRequest that the header is meant; cells pass
            // their row, which is at least 1.
            QString text = at >= 0 ? d_->q->ColumnToolTip(at + 1, 0) : QString();
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(he->globalPos(), text, this);
            return true;
        }
        return QHeaderView::viewportEvent(e);
    }

private:
    Grid::Impl* d_;
    int pressed_ = -1;
    bool resized_ = false;
    bool mouseDown_ = false;
    int resizedCol_ = -1;   // the column whose border the mouse moved
};

// --- editor with the program's key filter ---

class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(Grid::Impl* d, QObject* parent) : QStyledItemDelegate(parent), d_(d) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        Grid::Impl* d = d_;
        const int col = idx.column() + 1;
        // The pointer and the column are captured by value because the editor outlives this call.
        auto* ed = new CellEditor(parent, [d, col](int& key) { return d->filterKey(col, key); });
        if (const int most = d_->cols[static_cast<size_t>(idx.column())].maxLength; most > 0)
            ed->setMaxLength(most);
        // eventFilter gets nothing but the editor object, so the column travels with it as a
        // property.
        ed->setProperty("gridCol", col);
        ed->installEventFilter(const_cast<GridDelegate*>(this));
        // what the user types, not the text the editor opens with
        const int r = idx.row() + 1, c = idx.column() + 1;
        Grid* q = d_->q;
        // Naming the grid as the receiver ends the connection when the grid goes, even if the
        // editor is still there.
        connect(ed, &QLineEdit::textEdited, q, [q, r, c](const QString& t) { emit q->EditTextChanged(r, c, t); });
        return ed;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        // The base class draws background, selection and text first, and the picture goes on top.
        // Cells with a text have had theirs drawn by then, through DecorationRole.
        QStyledItemDelegate::paint(p, opt, idx);
        const int c = idx.column() + 1;
        const GridCell* cell = d_->cell(idx.row() + 1, c);
        if (!cell || !cell->text.isEmpty() || d_->cols[static_cast<size_t>(c - 1)].type != GridColumnType::Text)
            return;
        const int number = cell->picture ? cell->picture : d_->cols[static_cast<size_t>(c - 1)].picture;
        if (number == 0)
            return;
        const QIcon icon = Picture(*d_->q, number);
        // no larger than the row, no larger than the picture itself
        const int side = std::min({opt.rect.width(), opt.rect.height(), 32}) - 2;
        if (icon.isNull() || side <= 0)
            return;
        const QRect box(opt.rect.center().x() - side / 2, opt.rect.center().y() - side / 2, side, side);
        // unchanged on a selected row too, as the program drew it
        icon.paint(p, box, Qt::AlignCenter);
    }

protected:
    // Turns a key press in the open editor into a code, lets the program filter it and then acts
    // on the result. Returning true swallows the event, so the line edit does not see it as well.
    // The keys for going back are handled first and do not pass the program's filter.
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        auto* ed = qobject_cast<QLineEdit*>(obj);
        if (ed && e->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(e);
            // Shift+Tab, and Left before the first character, go to the cell
            // before, as a click there would
            const bool zurueck = ke->key() == Qt::Key_Backtab ||
                                 (ke->key() == Qt::Key_Tab && (ke->modifiers() & Qt::ShiftModifier)) ||
                                 (ke->key() == Qt::Key_Left && ke->modifiers() == Qt::NoModifier &&
                                  ed->cursorPosition() == 0 && !ed->hasSelectedText());
            if (zurueck) {
                // The text is committed while the editor still exists; closing it first would lose
                // the input.
                emit commitData(ed);
                emit closeEditor(ed, EditPreviousItem);
                return true;
            }
            // Stays 0 for keys such as the arrows or Delete, which go past the filter to the base
            // class.
            int key = 0;
            switch (ke->key()) {
            case Qt::Key_Backspace: key = 8; break;
            case Qt::Key_Tab: key = 9; break;
            case Qt::Key_Return:
            case Qt::Key_Enter: key = 13; break;
            default:
                if (ke->text().size() == 1 && ke->text()[0].isPrint())
                    key = ke->text()[0].unicode();
            }
            if (key != 0) {
                const int typed = key;
                if (!d_->filterKey(ed->property("gridCol").toInt(), key))
                    return true;
                // Tested after the filter, so the program can steer the move: turning Enter (13)
                // into 9 goes on to the next cell instead of just closing the editor.
                if (key == 9 || key == 13) {
                    emit commitData(ed);
                    emit closeEditor(ed, key == 9 ? EditNextItem : NoHint);
                    return true;
                }
                // A key the program replaced is carried out here and the event swallowed: 'a' (97)
                // turned into 65 inserts "A". insert() also replaces selected text, as typing
                // does.
                if (key != typed) {
                    if (key == 8)
                        ed->backspace();
                    else
                        ed->insert(QString(QChar(key)));
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(obj, e);
    }

private:
    Grid::Impl* d_;
};

// --- body: clicks with the button, before-edit ---

class GridView : public QTableView {
public:
    GridView(Grid::Impl* d, QWidget* parent) : QTableView(parent), d_(d) {}

protected:
    bool edit(const QModelIndex& idx, EditTrigger trigger, QEvent* event) override
    {
        // Such calls do not ask for an edit, so the program must not get a BeforeEdit for them.
        if (!idx.isValid() || trigger == NoEditTriggers)
            return QTableView::edit(idx, trigger, event);
        if (!(model()->flags(idx) & Qt::ItemIsEditable))
            return false;
        // With an editor already open, further calls do not ask the program a second time.
        if (state() != EditingState) {
            bool cancel = false;
            emit d_->q->BeforeEdit(idx.row() + 1, idx.column() + 1, cancel);
            if (cancel)
                return false;
        }
        return QTableView::edit(idx, trigger, event);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        pressed_ = indexAt(e->position().toPoint());
        if (e->button() == Qt::RightButton) {
            // the right button selects without starting an edit
            if (pressed_.isValid())
                setCurrentIndex(pressed_);
            return;
        }
        QTableView::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::RightButton)
            QTableView::mouseReleaseEvent(e);
        // The click is reported after the base class has dealt with the release, so handlers find
        // the current cell already set.
        QModelIndex at = indexAt(e->position().toPoint());
        // Press and release must hit the same cell. A right release below or beside the cells is
        // reported as row 0, column 0; on a cell, ClickCell sends BodyRightClick itself.
        if (at.isValid() && at == pressed_)
            d_->q->ClickCell(at.row() + 1, at.column() + 1, e->button());
        else if (!at.isValid() && e->button() == Qt::RightButton)
            emit d_->q->BodyRightClick(0, 0, e->globalPosition().toPoint());
        pressed_ = QModelIndex();
    }
    bool event(QEvent* e) override
    {
        const bool done = QTableView::event(e);
        // an ignored key goes on to the grid next, after every handler of
        // the body has run (modal windows included)
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
            d_->q->keyPassedOn_ = e->isAccepted() ? nullptr : e;
        return done;
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        QTableView::mouseDoubleClickEvent(e);
        // The first release emptied pressed_ and a double click does not set it, so the release
        // that ends it brings no further CellClick.
        QModelIndex at = indexAt(e->position().toPoint());
        if (at.isValid() && e->button() == Qt::LeftButton)
            d_->q->DoubleClickCell(at.row() + 1, at.column() + 1);
    }

private:
    Grid::Impl* d_;
    // A persistent index follows its cell when rows are inserted or removed between press and
    // release, and turns invalid on a model reset, so the release then counts as no click.
    QPersistentModelIndex pressed_;
};

// --- footer row, aligned with the columns ---

class GridFooter : public QWidget {
public:
    GridFooter(Grid::Impl* d, QWidget* parent) : QWidget(parent), d_(d)
    {
        // The same sum as the body's default row height, one text line plus 6 pixels.
        setFixedHeight(fontMetrics().height() + 6);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        if (d_->rowHeaderCols > 0 && d_->rhView->isVisible()) {
            QHeaderView* rh = d_->rhView->horizontalHeader();
            // The strip's left edge measured in the grid, less the footer's own, gives a position
            // in the footer's coordinates.
            const int rx = d_->rhView->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
            for (int k = 0; k < d_->rowHeaderCols; ++k) {
                const int x0 = rh->sectionViewportPosition(k) + rx, w = rh->sectionSize(k);
                p.setPen(palette().color(QPalette::Mid));
                p.drawLine(x0 + w - 1, 0, x0 + w - 1, height());
                p.setPen(palette().color(QPalette::ButtonText));
                p.drawText(QRect(x0 + 3, 0, w - 6, height()), Qt::AlignCenter, d_->rowHeader[k].footer);
            }
            // When the body is scrolled sideways, columns to the left of its viewport get
            // positions that fall under the row-header footers. The clip starts at the body's left
            // edge and keeps them from being painted over.
            p.setClipRect(QRect(d_->view->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x() - x(), 0, width(), height()));
        }
        QHeaderView* h = d_->header;
        // the footer is the view's sibling: both are measured from the grid
        int offset = d_->view->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
        for (int c = 0; c < static_cast<int>(d_->cols.size()); ++c) {
            if (h->isSectionHidden(c))
                continue;
            // sectionViewportPosition already takes the scrolling off: a column starting at 300,
            // scrolled by 120, in a body 60 pixels in from the left is drawn at 180 + 60 = 240.
            int x = h->sectionViewportPosition(c) + offset;
            int w = h->sectionSize(c);
            p.setPen(palette().color(QPalette::Mid));
            p.drawLine(x + w - 1, 0, x + w - 1, height());
            const GridColumn& col = d_->cols[static_cast<size_t>(c)];
            if (!col.footer.isEmpty()) {
                p.setPen(col.footerFore.isValid() ? col.footerFore : palette().color(QPalette::ButtonText));
                // Taken anew from the widget for each column, so one bold footer does not make the
                // next one bold.
                QFont f = font();
                f.setBold(col.footerBold);
                p.setFont(f);
                p.drawText(QRect(x + 3, 0, w - 6, height()), Qt::AlignRight | Qt::AlignVCenter, col.footer);
            }
        }
    }

private:
    Grid::Impl* d_;
};

void Grid::Impl::cellChanged(int r, int c)
{
    model->emitCellChanged(r, c);
}

// Brings a column's kept width onto the screen. Callers check the column number first, since it is
// used as an index unchecked here.
void Grid::Impl::applyWidth(int c)
{
    const GridColumn& col = cols[static_cast<size_t>(c - 1)];
    int px = Twips::ToPixels(col.widthTwips);
    // a ticked caption keeps its whole name beside the tick; the width kept
    // for the column stays the user's
    if (col.headerChecked && header) {
        const int tick = header->style()->pixelMetric(QStyle::PM_IndicatorWidth);
        // A tick of 16 pixels and a caption of 80 need 16 + 80 + 12 = 108: a column kept at 60
        // pixels is shown with 108, one of 150 stays at 150.
        px = std::max(px, tick + header->fontMetrics().horizontalAdvance(col.caption) + 12);
    }
    settingWidths = true;
    view->setColumnWidth(c - 1, px);
    settingWidths = false;
}

// Where every edit ends, whether it comes from an editor through setData or from typeCell. The
// program can refuse the text in AfterEdit. In cell mode an accepted text is stored here; in
// virtual mode the grid stores nothing and fetches the row again, whatever the program set cancel
// to.
bool Grid::Impl::commitEdit(int r, int c, const QString& text)
{
    if (!validRow(r) || !validCol(c))
        return false;
    bool cancel = false;
    emit q->AfterEdit(r, c, text, cancel);
    if (virtualMode) {
        // the program has written what it accepted; show that
        dropCachedRow(r);
        model->emitRowChanged(r);
    } else if (!cancel) {
        // Looked up only after AfterEdit has run, because a handler that changes the grid may have
        // moved the cells.
        if (GridCell* cell = this->cell(r, c))
            cell->text = text;
        model->emitCellChanged(r, c);
    }
    return !cancel;
}

// --- Grid ---

Grid::Grid(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>())
{
    // Set before anything else is made, since the objects below send the grid's signals through
    // d->q.
    d->q = this;
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    d->title = new QLabel(this);
    d->title->setObjectName("GridTitle");
    d->title->hide();
    // Given no Qt parent, so the destructor has to delete it; the same goes for rhModel.
    d->model = new GridModel(d.get());
    d->view = new GridView(d.get(), this);
    d->header = new GridHeader(d.get(), d->view);
    d->view->setHorizontalHeader(d->header);
    d->view->setModel(d->model);
    d->view->setItemDelegate(new GridDelegate(d.get(), d->view));
    d->view->verticalHeader()->hide();
    d->view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    d->view->verticalHeader()->setDefaultSectionSize(d->view->fontMetrics().height() + 6);
    d->view->setSelectionMode(QAbstractItemView::SingleSelection);
    d->view->setSelectionBehavior(QAbstractItemView::SelectItems);
    d->view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                             | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    d->view->setWordWrap(false);
    // a click into the grid gives the body the focus, and with it the keys
    setFocusProxy(d->view);
    // Tab goes on to the next control of the window; an open cell editor
    // still moves to the next cell with it
    d->view->setTabKeyNavigation(false);
    d->rhModel = new RowHeaderModel(d.get());
    d->rhView = new QTableView(this);
    d->rhView->setObjectName("GridRowHeader");
    d->rhView->setModel(d->rhModel);
    d->rhView->verticalHeader()->hide();
    d->rhView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Both views need the same row height, or rows standing side by side would drift apart while
    // scrolling.
    d->rhView->verticalHeader()->setDefaultSectionSize(d->view->verticalHeader()->defaultSectionSize());
    // The strip's own bar is hidden but still holds its position, which the connections below tie
    // to the body's.
    d->rhView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->rhView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    d->rhView->horizontalScrollBar()->setEnabled(false);
    d->rhView->setSelectionMode(QAbstractItemView::NoSelection);
    d->rhView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->rhView->setFocusPolicy(Qt::NoFocus);
    d->rhView->setWordWrap(false);
    d->rhView->horizontalHeader()->setSectionsClickable(true);
    connect(d->rhView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit RowHeaderClick(section + 1, Qt::LeftButton); });
    d->rhView->hide();
    // one vertical position for both views
    connect(d->view->verticalScrollBar(), &QScrollBar::valueChanged, d->rhView->verticalScrollBar(),
            &QScrollBar::setValue);
    // The way back, for a wheel turned over the strip. QScrollBar emits valueChanged only when the
    // value really changes, so the two connections come to rest instead of calling each other for
    // ever.
    connect(d->rhView->verticalScrollBar(), &QScrollBar::valueChanged, d->view->verticalScrollBar(),
            &QScrollBar::setValue);
    // row-header columns given to a scrolled grid take up its place once their rows are laid out
    connect(d->rhView->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { d->rhView->verticalScrollBar()->setValue(d->view->verticalScrollBar()->value()); });
    // the row set is the body's
    auto resetHeads = [this] { d->rhModel->reset(); };
    // The strip's model is reset as soon as the body's model reports a change and reads d->rows in
    // doing so. That is why each method that changes the rows sets d->rows before it ends the
    // model's change.
    connect(d->model, &QAbstractItemModel::modelReset, this, resetHeads);
    connect(d->model, &QAbstractItemModel::rowsInserted, this, resetHeads);
    connect(d->model, &QAbstractItemModel::rowsRemoved, this, resetHeads);
    d->footer = new GridFooter(d.get(), this);
    d->footer->hide();
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(d->rhView);
    body->addWidget(d->view, 1);
    lay->addWidget(d->title);
    lay->addLayout(body, 1);
    lay->addWidget(d->footer);
    // The footer draws from the header's section positions and gets no notice of its own when
    // these move, so each source of movement asks for a repaint.
    auto repaintFooter = [this] { d->footer->update(); };
    connect(d->header, &QHeaderView::sectionResized, this, repaintFooter);
    connect(d->header, &QHeaderView::sectionMoved, this, repaintFooter);
    connect(d->view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaintFooter);
    rows2();
}

Grid::~Grid()
{
    // the views and the models read the grid's data: they go before it
    delete d->rhView;
    // Takes the header and the delegate along, which are its children.
    delete d->view;
    delete d->footer;
    delete d->model;
    delete d->rhModel;
}

QTableView* Grid::View() const
{
    return d->view;
}

int Grid::ColumnsFitWidth() const
{
    // from the columns alone: the views' own widths are not set before the
    // grid is first laid out
    const QTableView* v = d->view;
    const QTableView* heads = d->rhView;
    // isVisibleTo tells whether the strip would show together with the grid, and so works before
    // the grid is on screen, when isVisible() is still false.
    const int rowHeader =
        heads && heads->isVisibleTo(this) ? heads->horizontalHeader()->length() + 2 * heads->frameWidth() : 0;
    const int scrollBar = v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v);
    // The vertical scroll bar is counted whether it shows or not. Columns of 400 pixels, no strip,
    // a bar of 17 and a frame of 1 give 400 + 17 + 2 = 419.
    return v->horizontalHeader()->length() + rowHeader + scrollBar + 2 * v->frameWidth();
}

// Drops columns, rows, sort and column colours. The title, the mode, the footer's visibility and
// the settings of the row-header columns stay, and unlike SetRows(0) it emits no RowsChanged.
void Grid::Clear()
{
    SetRowHeaderCols(0);
    d->cols.clear();
    d->cellRows.clear();
    d->order.clear();
    sortBuffers_.reset();
    d->sortDescription.clear();
    d->colColours.clear();
    d->dropCache();
    d->rows = 0;
    d->model->reset();
    d->footer->update();
}

int Grid::AddColumn(const QString& key, const QString& caption, int widthTwips, GridColumnType type, bool visible,
                    bool editable)
{
    int c = static_cast<int>(d->cols.size()) + 1;
    // Qt wants the notice before the data changes and the closing call after it. The new column
    // has index c - 1, where c is the number the caller gets back.
    d->model->beginInsertColumns({}, c - 1, c - 1);
    GridColumn col;
    col.key = key;
    col.caption = caption;
    col.widthTwips = widthTwips;
    col.type = type;
    col.visible = visible;
    col.editable = editable;
    if (type == GridColumnType::CheckBox)
        col.align = Qt::AlignCenter;
    d->cols.push_back(col);
    // Kept rows get an empty cell for the new column. Cached answers were given for fewer columns
    // and are dropped, before the views start reading in endInsertColumns.
    for (auto& r : d->cellRows)
        r.cells.resize(d->cols.size());
    d->dropCache();
    d->model->endInsertColumns();
    // Only possible now, because the header has the new section only after endInsertColumns.
    d->applyWidth(c);
    d->view->setColumnHidden(c - 1, !visible);
    return c;
}

int Grid::Cols() const
{
    return static_cast<int>(d->cols.size());
}

// Upper and lower case are the same, and of equal keys the first column wins. The 0 for an unknown
// key is no valid column, so the setters ignore it.
int Grid::ColumnIndex(const QString& key) const
{
    for (size_t i = 0; i < d->cols.size(); ++i)
        if (d->cols[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i) + 1;
    return 0;
}

// A column outside the grid gives one shared default column, static so that the reference stays
// good. A reference to a real column ends when AddColumn makes the vector grow.
const GridColumn& Grid::Column(int col) const
{
    static const GridColumn none{};
    return d->validCol(col) ? d->cols[static_cast<size_t>(col - 1)] : none;
}

void Grid::SetColumnCaption(int col, const QString& caption)
{
    if (!d->validCol(col))
        return;
    d->cols[static_cast<size_t>(col - 1)].caption = caption;
    d->model->emitHeaderChanged(col);
}

void Grid::SetColumnVisible(int col, bool visible)
{
    if (!d->validCol(col))
        return;
    d->cols[static_cast<size_t>(col - 1)].visible = visible;
    d->view->setColumnHidden(col - 1, !visible);
    if (visible)
        d->applyWidth(col);
    d->footer->update();
}

bool Grid::ColumnVisible(int col) const
{
    return d->validCol(col) && d->cols[static_cast<size_t>(col - 1)].visible;
}

void Grid::SetColumnEditable(int col, bool editable)
{
    if (d->validCol(col))
        d->cols[static_cast<size_t>(col - 1)].editable = editable;
}

void Grid::SetColumnWidthTwips(int col, int twips)
{
    if (!d->validCol(col) || twips < 0)
        return;
    d->cols[static_cast<size_t>(col - 1)].widthTwips = twips;
    d->applyWidth(col);
    d->footer->update();
}

// The kept width, which can be smaller than the one on screen while the caption carries a tick.
int Grid::ColumnWidthTwips(int col) const
{
    return d->validCol(col) ? d->cols[static_cast<size_t>(col - 1)].widthTwips : 0;
}

// Read when an editor is created, so it counts from the next edit on; 0 or less sets no limit.
void Grid::SetColumnMaxLength(int col, int characters)
{
    if (d->validCol(col))
        d->cols[static_cast<size_t>(col - 1)].maxLength = characters;
}

void Grid::SetColumnAlignment(int col, Qt::Alignment align)
{
    if (!d->validCol(col))
        return;
    d->cols[static_cast<size_t>(col - 1)].align = align;
    d->view->viewport()->update();
}

void Grid::SetHeaderColors(int col, const QColor& fore, const QColor& back)
{
    if (!d->validCol(col))
        return;
    auto& c = d->cols[static_cast<size_t>(col - 1)];
    c.headerFore = fore;
    c.headerBack = back;
    d->model->emitHeaderChanged(col);
    d->header->viewport()->update();
}

void Grid::SetHeaderChecked(int col, bool checked)
{
    if (!d->validCol(col))
        return;
    d->cols[static_cast<size_t>(col - 1)].headerChecked = checked;
    // The tick needs room, and taking it away gives the column its kept width back. A hidden
    // column is left alone, as SetColumnVisible sets its width on showing it.
    if (!d->view->isColumnHidden(col - 1))
        d->applyWidth(col);
    d->header->viewport()->update();
}

bool Grid::HeaderChecked(int col) const
{
    return d->validCol(col) && d->cols[static_cast<size_t>(col - 1)].headerChecked;
}

void Grid::SetVirtualMode(bool on)
{
    if (d->virtualMode == on)
        return;
    d->virtualMode = on;
    d->order.clear();
    d->cellRows.clear();
    // Back in cell mode the grid has as many rows as before, but empty ones: nothing is taken over
    // from the program's answers. Going the other way drops the kept cells.
    if (!on)
        d->cellRows.resize(static_cast<size_t>(d->rows), GridRow{});
    for (size_t i = 0; i < d->cellRows.size(); ++i) {
        d->cellRows[i].row = static_cast<int>(i) + 1;
        d->cellRows[i].cells.resize(d->cols.size());
    }
    d->dropCache();
    d->model->reset();
}

bool Grid::VirtualMode() const
{
    return d->virtualMode;
}

void Grid::ClearRows()
{
    SetRows(0);
}

// In cell mode rows that remain keep their content: going from 10 to 4 drops rows 5 to 10, going
// to 12 adds two empty ones. In virtual mode only the count changes. Either way the sort order
// goes, as it was made for the old count, and the model reset drops the current cell.
void Grid::SetRows(int rows)
{
    if (rows < 0)
        rows = 0;
    d->model->beginResetModel();
    d->dropCache();
    d->order.clear();
    if (!d->virtualMode) {
        size_t old = d->cellRows.size();
        d->cellRows.resize(static_cast<size_t>(rows));
        for (size_t i = old; i < d->cellRows.size(); ++i) {
            d->cellRows[i].row = static_cast<int>(i) + 1;
            d->cellRows[i].cells.resize(d->cols.size());
        }
    }
    d->rows = rows;
    d->model->endResetModel();
    emit RowsChanged();
}

void Grid::AppendRows(int count)
{
    if (count <= 0)
        return;
    // Only an unsorted virtual grid can grow in place. In cell mode the rows have to be made
    // first, and a sort order has no entries for the new ones, so both take the full way through
    // SetRows.
    if (!d->virtualMode || !d->order.empty()) {
        SetRows(d->rows + count);
        return;
    }
    // Five rows added to ten are the model's rows 10 to 14. Rows already cached keep their numbers
    // and stay in the cache.
    d->model->beginInsertRows({}, d->rows, d->rows + count - 1);
    d->rows += count;
    d->model->endInsertRows();
    emit RowsChanged();
}

bool Grid::ReadyRows(int rows)
{
    // a short list's block is soon written; a view keeps its block's size
    // while the grid lives, so memory made ready once serves every later list
    constexpr int kShort = 1 << 16;
    // Up to 65,536 rows, or as many as were made ready before, there is nothing to do.
    if (rows <= std::max(d->readyRows, kShort))
        return true;
    constexpr size_t kBytesARow = 8;
    // 100,000 rows need 800,000 bytes, rounded up to the next power of two, 1,048,576. Four times
    // that is asked for per view, so 4 MiB, or 8 MiB with row-header columns.
    const size_t block = std::bit_ceil(static_cast<size_t>(rows) * kBytesARow);
    const size_t views = d->rowHeaderCols > 0 ? 2 : 1;
    // the block it grows to, with room beside it for the smaller blocks it
    // grew through and what the run takes meanwhile: a block the heap cannot
    // place in one piece comes from fresh pages (past 2^21 rows the header's
    // 16 MB list is copied into a 32 MB block, a third of a second of faults)
    if (!platform::ReadyHeap(views * 4 * block))
        return false;
    // The rounded block counts, not the rows asked for: after the call for 100,000 rows, lists of
    // up to 131,072 return at once. When the heap refuses, the old figure stays.
    d->readyRows = static_cast<int>(std::min<size_t>(block / kBytesARow, std::numeric_limits<int>::max()));
    return true;
}

int Grid::Rows() const
{
    return d->rows;
}

int Grid::AddRow()
{
    // The program holds the rows here, so only the count grows, which also drops the cache and a
    // sort order. The row number returned is the new last one.
    if (d->virtualMode) {
        SetRows(d->rows + 1);
        return d->rows;
    }
    int r = d->rows + 1;
    d->model->beginInsertRows({}, r - 1, r - 1);
    GridRow gr;
    gr.row = r;
    gr.cells.resize(d->cols.size());
    d->cellRows.push_back(std::move(gr));
    // Both the vector and the count must be right before endInsertRows, as the views read them in
    // that call.
    d->rows = r;
    d->model->endInsertRows();
    emit RowsChanged();
    return r;
}

// Parts beyond the last column are ignored and missing ones leave their cells as they are: "a",
// TAB, "b" in a grid of three columns fills the first two.
int Grid::AddItem(const QString& tabText)
{
    const int r = AddRow();
    const QStringList parts = tabText.split('\t');
    for (int c = 1; c <= Cols() && c <= parts.size(); ++c)
        SetCellText(r, c, parts[c - 1]);
    return r;
}

void Grid::RemoveRow(int row)
{
    if (!d->validRow(row))
        return;
    // Which row went is known to the program alone; the grid shortens the count and asks for every
    // row anew.
    if (d->virtualMode) {
        SetRows(d->rows - 1);
        return;
    }
    d->model->beginRemoveRows({}, row - 1, row - 1);
    d->cellRows.erase(d->cellRows.begin() + (row - 1));
    // A row's number is its position, so the rows behind the removed one move up by one.
    for (size_t i = 0; i < d->cellRows.size(); ++i)
        d->cellRows[i].row = static_cast<int>(i) + 1;
    d->rows--;
    d->model->endRemoveRows();
    emit RowsChanged();
}

void Grid::SetTitle(const QString& title)
{
    d->title->setText(title);
    d->title->setVisible(!title.isEmpty());
}

QString Grid::Title() const
{
    return d->title->text();
}

// Returns a copy, which later evictions from the row cache cannot touch.
GridCell Grid::Cell(int row, int col) const
{
    const GridCell* c = d->cell(row, col);
    return c ? *c : kNoCell;
}

QString Grid::CellText(int row, int col) const
{
    const GridCell* c = d->cell(row, col);
    return c ? c->text : QString();
}

void Grid::SetCellText(int row, int col, const QString& text)
{
    d->changeCell(row, col, [&](GridCell& c) { c.text = text; });
}

bool Grid::CellChecked(int row, int col) const
{
    const GridCell* c = d->cell(row, col);
    return c && c->checked;
}

void Grid::SetCellChecked(int row, int col, bool checked)
{
    d->changeCell(row, col, [&](GridCell& c) { c.checked = checked; });
}

void Grid::SetCellBackColor(int row, int col, const QColor& color)
{
    d->changeCell(row, col, [&](GridCell& c) { c.back = color; });
}

void Grid::SetCellForeColor(int row, int col, const QColor& color)
{
    d->changeCell(row, col, [&](GridCell& c) { c.fore = color; });
}

void Grid::SetCellBold(int row, int col, bool bold)
{
    d->changeCell(row, col, [&](GridCell& c) { c.bold = bold; });
}

// Nothing is repainted, since the hint is only read when a tool tip is asked for.
void Grid::SetCellHint(int row, int col, const QString& hint)
{
    if (GridCell* c = d->cell(row, col))
        c->hint = hint;
}

void Grid::SetFooterVisible(bool visible)
{
    // Kept as a flag of its own because the widget's isVisible() is false as long as the grid
    // itself is not on screen.
    d->footerVisible = visible;
    d->footer->setVisible(visible);
}

bool Grid::FooterVisible() const
{
    return d->footerVisible;
}

void Grid::SetFooterText(int col, const QString& text)
{
    if (!d->validCol(col))
        return;
    d->cols[static_cast<size_t>(col - 1)].footer = text;
    d->footer->update();
}

QString Grid::FooterText(int col) const
{
    return d->validCol(col) ? d->cols[static_cast<size_t>(col - 1)].footer : QString();
}

void Grid::SetCurrentCell(int row, int col)
{
    if (!d->validRow(row))
        return;
    // An invalid column such as 0 means "stay in this column": with the current cell in column 3,
    // SetCurrentCell(7, 0) goes to row 7, column 3. Without a current cell it is column 1.
    if (!d->validCol(col))
        col = CurrentCol() > 0 ? CurrentCol() : 1;
    QModelIndex i = d->model->index(row - 1, col - 1);
    d->view->setCurrentIndex(i);
    d->view->scrollTo(i);
}

void Grid::ScrollToRow(int row)
{
    // CurrentCol() is 0 without a current cell, and max turns the resulting -1 into the first
    // column. The current cell itself does not change.
    if (d->validRow(row) && !d->cols.empty())
        d->view->scrollTo(d->model->index(row - 1, std::max(0, CurrentCol() - 1)));
}

void Grid::SetRowHeaderCols(int count)
{
    d->rowHeaderCols = std::clamp(count, 0, 2);
    // The reset comes before the widths, because the view has sections to size only once its model
    // reports the columns.
    d->rhModel->reset();
    for (int k = 0; k < d->rowHeaderCols; ++k)
        d->rhView->setColumnWidth(k, Twips::ToPixels(d->rowHeader[k].widthTwips));
    // The strip is exactly as wide as its frame and columns: two of 60 pixels with a frame of 1
    // make 122.
    int w = d->rhView->frameWidth() * 2;
    for (int k = 0; k < d->rowHeaderCols; ++k)
        w += d->rhView->columnWidth(k);
    d->rhView->setFixedWidth(w);
    d->rhView->setVisible(d->rowHeaderCols > 0);
    d->footer->update();
}

int Grid::RowHeaderCols() const
{
    return d->rowHeaderCols;
}

void Grid::SetRowHeaderColumn(int k, const QString& caption, int widthTwips, Qt::Alignment align)
{
    if (k < 1 || k > 2)
        return;
    d->rowHeader[k - 1].caption = caption;
    d->rowHeader[k - 1].widthTwips = widthTwips;
    d->rowHeader[k - 1].align = align;
    // The unchanged count is set once more because that call applies the new width and lays out
    // the strip.
    SetRowHeaderCols(d->rowHeaderCols);
}

QString Grid::RowHeaderCaption(int k) const
{
    return k >= 1 && k <= 2 ? d->rowHeader[k - 1].caption : QString();
}

int Grid::RowHeaderWidthTwips(int k) const
{
    return k >= 1 && k <= 2 ? d->rowHeader[k - 1].widthTwips : 0;
}

void Grid::SetRowHeaderText(int row, int k, const QString& text)
{
    if (k < 1 || k > 2)
        return;
    // In virtual mode the text goes into the cached answer, as with changeCell, and lasts no
    // longer than that.
    if (GridRow* gr = d->row(row)) {
        gr->rowHeader[k - 1] = text;
        d->rhModel->emitRowChanged(row);
    }
}

QString Grid::RowHeaderText(int row, int k) const
{
    const GridRow* gr = k >= 1 && k <= 2 ? d->row(row) : nullptr;
    return gr ? gr->rowHeader[k - 1] : QString();
}

void Grid::SetRowHeaderFooter(int k, const QString& text)
{
    if (k < 1 || k > 2)
        return;
    d->rowHeader[k - 1].footer = text;
    d->footer->update();
}

QString Grid::RowHeaderFooter(int k) const
{
    return k >= 1 && k <= 2 ? d->rowHeader[k - 1].footer : QString();
}

int Grid::CurrentRow() const
{
    QModelIndex i = d->view->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

int Grid::CurrentCol() const
{
    QModelIndex i = d->view->currentIndex();
    return i.isValid() ? i.column() + 1 : 0;
}

void Grid::SetRedraw(bool on)
{
    d->view->setUpdatesEnabled(on);
    if (on)
        d->view->viewport()->update();
}

void Grid::Refresh()
{
    // In virtual mode this makes the program answer anew for the rows shown; in cell mode it
    // amounts to a repaint. dataChanged is used rather than a reset, so selection and scroll
    // position stay.
    d->dropCache();
    if (d->rows > 0 && !d->cols.empty())
        emit d->model->dataChanged(d->model->index(0, 0),
                                   d->model->index(d->rows - 1, static_cast<int>(d->cols.size()) - 1));
    d->view->viewport()->update();
}

void Grid::RefreshRow(int row)
{
    if (!d->validRow(row))
        return;
    d->dropCachedRow(row);
    d->model->emitRowChanged(row);
}

bool Grid::SaveColumnWidths(const std::string&, const std::string& gridName, const std::string& keyWord,
                            const std::string& iniPath) const
{
    std::string value;
    for (size_t i = 0; i < d->cols.size(); ++i) {
        if (i)
            value += ',';
        // The kept widths in twips in column order, hidden columns included, for example
        // "900,1200,600".
        value += std::to_string(d->cols[i].widthTwips);
    }
    return platform::profile::WriteString(gridName, keyWord, value, iniPath);
}

bool Grid::LoadColumnWidths(const std::string&, const std::string& gridName, const std::string& keyWord,
                            const std::string& iniPath)
{
    std::string value = platform::profile::GetString(gridName, keyWord, "", iniPath);
    // False means that nothing is stored and the widths are untouched. A stored entry gives true
    // even if single parts of it are unusable.
    if (value.empty())
        return false;
    size_t c = 1, pos = 0;
    // Stops at the shorter of the two lists: surplus parts are ignored, and columns without a part
    // keep their width. After the last part pos is one past the length, which ends the loop.
    while (pos <= value.size() && c <= d->cols.size()) {
        size_t end = value.find(',', pos);
        if (end == std::string::npos)
            end = value.size();
        std::string part = value.substr(pos, end - pos);
        // a damaged entry keeps that column's width
        char* stop = nullptr;
        long w = std::strtol(part.c_str(), &stop, 10);
        // The number must fill the whole part, so "12x" and an empty part are passed over. From
        // "900,,600" the first and third columns get a width and the second keeps its own.
        if (!part.empty() && stop && *stop == '\0' && w >= 0 && w <= 100000)
            SetColumnWidthTwips(static_cast<int>(c), static_cast<int>(w));
        ++c;
        pos = end + 1;
    }
    return true;
}

// Negative numbers stand for the row-header columns, -1 for the first and -2 for the second;
// numbers that fit neither kind are ignored.
void Grid::ClickHeader(int col, Qt::MouseButton button)
{
    if (d->validCol(col))
        emit HeaderClick(col, button);
    else if (col < 0 && -col <= d->rowHeaderCols)
        emit RowHeaderClick(-col, button);
}

void Grid::ClickCell(int row, int col, Qt::MouseButton button)
{
    if (!d->validRow(row) || !d->validCol(col))
        return;
    const GridColumn& c = d->cols[static_cast<size_t>(col - 1)];
    // The tick changes before CellClick goes out, so a handler reads the new state. In virtual
    // mode the program keeps the state and has to toggle it in its own handler.
    if (button == Qt::LeftButton && !d->virtualMode && c.editable && c.type == GridColumnType::CheckBox) {
        // a check box the grid keeps itself toggles on the click
        GridCell* cell = d->cell(row, col);
        cell->checked = !cell->checked;
        d->cellChanged(row, col);
    }
    emit CellClick(row, col, button);
    // a right click on a cell is also one into the body (context menus)
    if (button == Qt::RightButton)
        emit BodyRightClick(row, col, QCursor::pos());
}

void Grid::DoubleClickCell(int row, int col)
{
    if (d->validRow(row) && d->validCol(col))
        emit CellDoubleClick(row, col);
}

bool Grid::TypeCell(int row, int col, const QString& text)
{
    return typeCell(row, col, text, nullptr);
}

// Plays a whole edit without opening an editor and with the same questions to the program:
// BeforeEdit, one EditKeyPress per character, then AfterEdit through commitEdit. The typed text
// replaces the cell's old text rather than adding to it.
bool Grid::typeCell(int row, int col, const QString& text, std::optional<QString>* typedOut)
{
    if (!d->validRow(row) || !d->validCol(col))
        return false;
    const GridColumn& c = d->cols[static_cast<size_t>(col - 1)];
    if (!c.editable || c.type != GridColumnType::Text)
        return false;
    SetCurrentCell(row, col);
    bool cancel = false;
    emit BeforeEdit(row, col, cancel);
    if (cancel)
        return false;
    QString typed;
    for (QChar ch : text) {
        int key = ch.unicode();
        if (!d->filterKey(col, key))
            continue;
        // The codes act as the keys would: "ab", backspace, "c" gives "ac", and a tab or return
        // ends the input, leaving the rest of the text unread.
        if (key == 8)
            typed.chop(1);
        else if (key == 9 || key == 13)
            break;
        else
            typed += QChar(key);
    }
    // Filled only when typing took place. An empty optional therefore tells ScriptType that the
    // edit was turned away before it began.
    if (typedOut)
        *typedOut = typed;
    return d->commitEdit(row, col, typed);
}

QString Grid::ColumnToolTip(int col, int row)
{
    QString text;
    if (d->validCol(col))
        emit ColumnToolTipRequest(col, row, text);
    return text;
}

QString Grid::CellToolTip(int row, int col)
{
    QString text;
    if (!d->validRow(row) || !d->validCol(col))
        return text;
    emit CellToolTipRequest(row, col, text);
    // The program's answer comes first, then the hint stored with the cell, then the column's tip
    // with this row's number.
    if (text.isEmpty())
        text = Cell(row, col).hint;
    if (text.isEmpty())
        text = ColumnToolTip(col, row);
    return text;
}

QStringList Grid::DumpText(int maxRows) const
{
    QStringList out;
    QStringList line;
    for (int k = 0; k < d->rowHeaderCols; ++k)
        line << d->rowHeader[k].caption;
    for (const auto& c : d->cols)
        if (c.visible)
            line << c.caption;
    out << line.join('\t');
    int first = d->view->rowAt(0);
    int last = d->view->rowAt(d->view->viewport()->height() - 1);
    // With the body not on screen, or no row at its top, the dump takes the first rows up to
    // maxRows. That limit does not apply to a visible grid, which gives the rows it shows.
    if (first < 0 || !d->view->isVisible()) {
        first = 0;
        last = std::min(d->rows, maxRows) - 1;
    } else if (last < 0) {
        // rowAt gives -1 when the rows end above the lower edge: three rows in a tall view give
        // last = 2, the final row.
        last = d->rows - 1;
    }
    // first and last are the view's numbers from 0, r counts from 1. An empty grid has last = -1,
    // so only the caption line comes out.
    for (int r = first + 1; r <= last + 1; ++r) {
        line.clear();
        for (int k = 1; k <= d->rowHeaderCols; ++k)
            line << RowHeaderText(r, k);
        for (size_t c = 0; c < d->cols.size(); ++c) {
            if (!d->cols[c].visible)
                continue;
            GridCell cell = Cell(r, static_cast<int>(c) + 1);
            line << (d->cols[c].type == GridColumnType::CheckBox ? QString(cell.checked ? "1" : "0") : cell.text);
        }
        out << line.join('\t');
    }
    return out;
}

bool Grid::ScriptHeader(int col, bool right)
{
    if (!d->validCol(col) && !(col < 0 && -col <= d->rowHeaderCols))
        return false;
    ClickHeader(col, right ? Qt::RightButton : Qt::LeftButton);
    return true;
}

bool Grid::ScriptCell(int row, int col, bool right)
{
    if (!d->validRow(row) || !d->validCol(col))
        return false;
    // the press makes the cell the current one, an open editor elsewhere
    // taking its text, as the mouse's does (the rows selected stay: "select"
    // chooses them)
    d->view->selectionModel()->setCurrentIndex(d->model->index(row - 1, col - 1), QItemSelectionModel::NoUpdate);
    ClickCell(row, col, right ? Qt::RightButton : Qt::LeftButton);
    return true;
}

bool Grid::ScriptType(int row, int col, const QString& text)
{
    // a grid whose program keeps the rows refuses the edit it stored itself:
    // what counts is what the cell holds afterwards
    std::optional<QString> typed;
    return typeCell(row, col, text, &typed) || (typed && CellText(row, col) == *typed);
}

std::optional<QStringList> Grid::ScriptDump()
{
    return DumpText();
}

// --- what the sort (GridSort.cpp) reaches of the rows ---
namespace gridsort {

// Null for an invalid column. The pointer is good until a column is added or the grid is cleared.
GridColumn* ColumnAt(Grid::Impl& d, int col)
{
    return d.validCol(col) ? &d.cols[static_cast<size_t>(col - 1)] : nullptr;
}

bool RowHeaderSortable(const Grid::Impl& d, int col, bool* numeric, QString* caption)
{
    if (col >= 0 || -col > d.rowHeaderCols)
        return false;
    // Column -1 is entry 0 and -2 is entry 1. Either of the two out pointers may be null.
    const RowHeaderCol& h = d.rowHeader[static_cast<size_t>(-col - 1)];
    if (numeric)
        *numeric = h.numeric;
    if (caption)
        *caption = h.caption;
    return true;
}

void SetRowHeaderNumeric(Grid::Impl& d, int k, bool numeric)
{
    if (k >= 1 && k <= 2)
        d.rowHeader[static_cast<size_t>(k - 1)].numeric = numeric;
}

QString& Description(Grid::Impl& d)
{
    return d.sortDescription;
}

// Only a sorted virtual grid needs the translation: in cell mode Reorder moves the rows
// themselves, so the shown number already is the row's.
int DataRow(const Grid::Impl& d, int shown)
{
    return d.virtualMode && !d.order.empty() && d.validRow(shown) ? d.order[static_cast<size_t>(shown - 1)] : shown;
}

void ForEachText(Grid::Impl& d, int col, const std::function<void(int row, const QString& text)>& fn)
{
    // col -1 and -2: the row-header columns
    const int head = col < 0 ? -col - 1 : -1;
    if (!d.virtualMode) {
        for (int r = 1; r <= d.rows; ++r) {
            // The kept rows are read in place, without a signal or a copy.
            GridRow& row = d.cellRows[static_cast<size_t>(r - 1)];
            fn(r, head >= 0 ? row.rowHeader[head] : row.Cell(col).text);
        }
        return;
    }
    // straight from the program: the row cache would only churn
    GridRow gr;
    for (int r = 1; r <= d.rows; ++r) {
        // The program is asked by its own row number, while fn gets the shown number r.
        gr.row = DataRow(d, r);
        // Emptied for each row, so that a cell the handler leaves out does not carry the text of
        // the row before.
        gr.cells.assign(d.cols.size(), GridCell{});
        emit d.q->RowDataRequest(gr);
        if (head >= 0)
            fn(r, gr.rowHeader[head]);
        else
            fn(r, static_cast<size_t>(col) <= gr.cells.size() ? gr.cells[static_cast<size_t>(col - 1)].text : QString());
    }
}

// rows: the program's rows in their new order; the grid's earlier order is
// handed back in it (its memory serves the next sort)
void Reorder(Grid::Impl& d, std::vector<int>& rows)
{
    d.model->beginResetModel();
    if (!d.virtualMode) {
        std::vector<GridRow> moved;
        moved.reserve(rows.size());
        // With rows {3, 1, 2} the old row 3 becomes row 1. Each row must be named exactly once:
        // the rows are moved out, so a number given twice would find an emptied row, and one left
        // out would be lost.
        for (int r : rows)
            moved.push_back(std::move(d.cellRows[static_cast<size_t>(r - 1)]));
        d.cellRows = std::move(moved);
        for (size_t i = 0; i < d.cellRows.size(); ++i)
            d.cellRows[i].row = static_cast<int>(i) + 1;
    } else {
        d.order.swap(rows);
    }
    // The cache is keyed by shown rows, which now stand for other rows of the program.
    d.dropCache();
    d.model->endResetModel();
}

} // namespace gridsort

// --- column colours ---

namespace {
Grid::Impl& ImplOf(const Grid& g)
{
    // The cast rests on the body's view keeping the GridModel set in the constructor; another
    // model set through View() would break all that goes through here.
    return *static_cast<GridModel*>(g.View()->model())->impl();
}

void SetColumnColour(Grid& g, int col, const QColor& c, bool back)
{
    Grid::Impl& d = ImplOf(g);
    if (!d.validCol(col))
        return;
    // Makes the entry on first use, with both colours invalid. An invalid colour counts as none,
    // so passing QColor() takes a column's colour away again.
    auto& slot = d.colColours[col];
    (back ? slot.first : slot.second) = c;
    d.view->viewport()->update();
}

QColor ColumnColour(const Grid& g, int col, bool back)
{
    const Grid::Impl& d = ImplOf(g);
    // Looked up with find, so asking for a colour does not add an entry.
    const auto it = d.colColours.find(col);
    return it == d.colColours.end() ? QColor() : back ? it->second.first : it->second.second;
}
} // namespace

void SetColumnBackColor(Grid& g, int col, const QColor& c)
{
    SetColumnColour(g, col, c, true);
}

void SetColumnForeColor(Grid& g, int col, const QColor& c)
{
    SetColumnColour(g, col, c, false);
}

QColor ColumnBackColor(const Grid& g, int col)
{
    return ColumnColour(g, col, true);
}

QColor ColumnForeColor(const Grid& g, int col)
{
    return ColumnColour(g, col, false);
}

// --- what the pictures (Grid_pictures.cpp) reach of cells and columns ---
namespace gridpictures {

// Null outside the grid. In virtual mode this is a cell of the cached answer, so what is written
// to it goes when the row leaves the cache.
GridCell* CellAt(const Grid& g, int row, int col)
{
    return ImplOf(g).cell(row, col);
}

GridColumn* ColumnAt(const Grid& g, int col)
{
    return gridsort::ColumnAt(ImplOf(g), col);
}

} // namespace gridpictures

} // namespace ui
