#include "platform/ui/Grid.h"

#include "platform/Twips.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ui {

// Tells the grid when a cell editor opens, with the cell's text.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(Grid* g) : QStyledItemDelegate(g), grid_(g) {}
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        QStyledItemDelegate::setEditorData(editor, index);
        emit grid_->EditStart(index.row() + 1, index.column() + 1, index.data().toString());
    }

private:
    Grid* grid_;
};

Grid::Grid(QWidget* parent) : QWidget(parent)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    table_ = new QTableWidget(this);
    table_->setObjectName("table");
    table_->verticalHeader()->setVisible(false);
    table_->setItemDelegate(new GridDelegate(this));
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    lay->addWidget(table_);
    table_->viewport()->installEventFilter(this);
    table_->installEventFilter(this);

    connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!internal_)
            emitEditCheck(it->row() + 1, it->column() + 1, it->text());
    });
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int r, int c, int pr, int) {
        if (!internal_)
            emit CurrentCellChanged(r + 1, c + 1, pr + 1);
    });
    connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { emit ColumnClick(c + 1, Qt::LeftButton); });
    connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int w) {
        if (!internal_)
            emit ColumnWidthChanged(c + 1, Twips::FromPixels(w));
    });
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_->viewport() && event->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(event);
        QModelIndex idx = table_->indexAt(he->pos());
        emit ToolTipRequest(idx.row() + 1, idx.column() + 1);
        return true;
    }
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        emit KeyPressed(ke->key(), ke->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}

void Grid::emitEditCheck(int row, int col, const QString& text) { emit EditCheck(row, col, text); }

void Grid::Clear()
{
    internal_ = true;
    table_->clear();
    table_->setRowCount(0);
    table_->setColumnCount(0);
    keys_.clear();
    internal_ = false;
}

int Grid::AddColumn(const QString& key, const QString& caption, int widthTwips)
{
    internal_ = true;
    int c = table_->columnCount();
    table_->insertColumn(c);
    table_->setHorizontalHeaderItem(c, new QTableWidgetItem(caption));
    table_->setColumnWidth(c, Twips::ToPixels(widthTwips));
    keys_.append(key);
    internal_ = false;
    return c + 1;
}

int Grid::Cols() const { return table_->columnCount(); }
int Grid::ColumnByKey(const QString& key) const { return static_cast<int>(keys_.indexOf(key)) + 1; }
QString Grid::ColumnKey(int col) const { return keys_.value(col - 1); }

QString Grid::ColumnCaption(int col) const
{
    auto* h = table_->horizontalHeaderItem(col - 1);
    return h ? h->text() : QString();
}

void Grid::SetColumnCaption(int col, const QString& caption)
{
    if (auto* h = table_->horizontalHeaderItem(col - 1))
        h->setText(caption);
}

bool Grid::ColumnVisible(int col) const { return !table_->isColumnHidden(col - 1); }
void Grid::SetColumnVisible(int col, bool visible) { table_->setColumnHidden(col - 1, !visible); }
int Grid::ColumnWidth(int col) const { return Twips::FromPixels(table_->columnWidth(col - 1)); }

void Grid::SetColumnWidth(int col, int twips)
{
    internal_ = true;
    table_->setColumnWidth(col - 1, Twips::ToPixels(twips));
    internal_ = false;
}

QString Grid::ColumnWidthsText() const
{
    QStringList w;
    for (int c = 1; c <= Cols(); ++c)
        w << QString::number(ColumnWidth(c));
    return w.join(',');
}

void Grid::SetColumnWidthsText(const QString& text)
{
    const QStringList w = text.split(',');
    if (w.size() != Cols())
        return;
    for (int c = 1; c <= Cols(); ++c) {
        bool ok = false;
        int t = w[c - 1].trimmed().toInt(&ok);
        if (ok && t > 0)
            SetColumnWidth(c, t);
    }
}

int Grid::Rows() const { return table_->rowCount(); }

int Grid::AddRow(const QStringList& cells)
{
    internal_ = true;
    int r = table_->rowCount();
    table_->insertRow(r);
    for (int c = 0; c < table_->columnCount(); ++c)
        table_->setItem(r, c, new QTableWidgetItem(c < cells.size() ? cells[c] : QString()));
    internal_ = false;
    return r + 1;
}

void Grid::RemoveRow(int row)
{
    internal_ = true;
    table_->removeRow(row - 1);
    internal_ = false;
}

QString Grid::CellText(int row, int col) const
{
    auto* it = table_->item(row - 1, col - 1);
    return it ? it->text() : QString();
}

void Grid::SetCellText(int row, int col, const QString& text)
{
    internal_ = true;
    if (auto* it = table_->item(row - 1, col - 1))
        it->setText(text);
    else if (row >= 1 && row <= Rows() && col >= 1 && col <= Cols())
        table_->setItem(row - 1, col - 1, new QTableWidgetItem(text));
    internal_ = false;
}

QColor Grid::CellBackColor(int row, int col) const
{
    auto* it = table_->item(row - 1, col - 1);
    return it ? it->background().color() : QColor();
}

void Grid::SetCellBackColor(int row, int col, const QColor& color)
{
    internal_ = true;
    if (auto* it = table_->item(row - 1, col - 1))
        it->setBackground(color);
    internal_ = false;
}

QStringList Grid::RowTexts(int row) const
{
    QStringList out;
    for (int c = 1; c <= Cols(); ++c)
        out << CellText(row, c);
    return out;
}

int Grid::CurrentRow() const { return table_->currentRow() + 1; }
int Grid::CurrentCol() const { return table_->currentColumn() + 1; }

void Grid::SetCurrentCell(int row, int col)
{
    table_->setCurrentCell(row - 1, col - 1);
}

QList<int> Grid::SelectedRows() const
{
    QList<int> rows;
    for (const auto& r : table_->selectionModel()->selectedRows())
        rows << r.row() + 1;
    if (rows.isEmpty()) {
        for (const auto& idx : table_->selectionModel()->selectedIndexes())
            if (!rows.contains(idx.row() + 1))
                rows << idx.row() + 1;
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void Grid::EditCell(int row, int col)
{
    table_->setCurrentCell(row - 1, col - 1);
    table_->editItem(table_->item(row - 1, col - 1));
}

void Grid::TypeCell(int row, int col, const QString& text)
{
    SetCurrentCell(row, col);
    auto* it = table_->item(row - 1, col - 1);
    if (!it)
        return;
    emit EditStart(row, col, it->text());
    SetCellText(row, col, text);
    emitEditCheck(row, col, text);
}

} // namespace ui
