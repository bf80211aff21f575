/*
 * Builds a grid's search bar and finds rows by their text. The bar is a direct child of its grid,
 * so it can be looked up again without the grid holding a pointer to it. Typing only emits a
 * signal with the text and a starting row; moving to a match is left to the receiver, which can
 * hand both values to FindRowContaining.
 */
#include "platform/ui/GridSearch.h"

#include "platform/ui/Grid.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace ui {

GridSearchBar::GridSearchBar(Grid* grid, const QString& label) : QWidget(grid), grid_(grid)
{
    setObjectName(grid->objectName() + "_SucheBar");
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    label_ = new QLabel(label, this);
    field_ = new QLineEdit(this);
    field_->setObjectName(grid->objectName() + "_Suche");
    lay->addWidget(label_);
    lay->addWidget(field_, 1);
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& t) {
        emit SearchTextChanged(t, std::max(1, grid_->CurrentRow()));
    });
}

GridSearchBar* GridSearchBar::Show(Grid* grid, const QString& label)
{
    GridSearchBar* bar = Of(grid);
    if (!bar) {
        bar = new GridSearchBar(grid, label);
        // above the rows, in the grid's own column of header, body and footer
        if (auto* box = qobject_cast<QBoxLayout*>(grid->layout()))
            box->insertWidget(0, bar);
    }
    bar->label_->setText(label);
    bar->show();
    return bar;
}

GridSearchBar* GridSearchBar::Of(const Grid* grid)
{
    return grid->findChild<GridSearchBar*>(QString(), Qt::FindDirectChildrenOnly);
}

QString GridSearchBar::Text() const
{
    return field_->text();
}

QString GridSearchBar::Label() const
{
    return label_->text();
}

int FindRowContaining(const Grid& grid, const QString& text, int fromRow)
{
    // A hidden column answers with an empty text, which can't contain the search text, so it never
    // matches.
    return FindRowContaining(grid.Rows(), grid.Cols(), text, fromRow, [&grid](int row, int col) {
        return grid.ColumnVisible(col) ? grid.CellText(row, col) : QString();
    });
}

int FindRowContaining(int rows, int cols, const QString& text, int fromRow,
                      const std::function<QString(int row, int col)>& cellText)
{
    if (text.isEmpty())
        return 0;
    // The search doesn't wrap round: from row 5, a match in row 3 alone gives 0. As the starting
    // row counts too, a current row that still matches is found again while the user types on.
    for (int row = std::max(1, fromRow); row <= rows; ++row)
        for (int col = 1; col <= cols; ++col)
            if (cellText(row, col).contains(text, Qt::CaseInsensitive))
                return row;
    return 0;
}

} // namespace ui
