#pragma once
// A grid described by one column table and filled from its records.
//
// A window names its columns with an enum whose values are the grid's column
// numbers and lists them once, in order, in a constexpr array of ColumnDef;
// a static_assert(ui::ColumnsInOrder(kColumns)) keeps array and enum in step.
// The table itself needs no Qt (platform/ColumnTable.h), so a Qt-free module
// can pick a report's columns from it. The rows come from a RowSource: the
// records the grid shows and one function that makes a record's cells. What
// a user ticks or picks lives in the record, so a click reads the record,
// never a cell's text.
#include "platform/ColumnTable.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Grid.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace ui {

inline Qt::Alignment ToQtAlignment(ColumnAlign a)
{
    switch (a) {
    case ColumnAlign::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case ColumnAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnAlign::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Adds one column; its number.
template <class E>
int AddColumn(Grid* g, const ColumnDef<E>& c)
{
    const int n = g->AddColumn(QString::fromLatin1(c.key), QString::fromUtf8(c.caption), c.widthTwips, c.type,
                               c.visible, c.editable);
    g->SetColumnAlignment(n, ToQtAlignment(c.align));
    g->SetColumnNumeric(n, c.sort == SortKind::Number);
    return n;
}

// Adds the table's columns after those the grid has.
template <class E, std::size_t N>
void AddColumns(Grid* g, const std::array<ColumnDef<E>, N>& defs)
{
    for (const ColumnDef<E>& c : defs)
        AddColumn(g, c);
}

// The records a virtual grid shows. Rows are numbered from 1 as the grid's;
// a sorted grid shows its records in another order, and a click gives the
// shown row: Shown() finds its record.
template <class Rec>
class RowSource {
public:
    RowSource() = default;
    RowSource(const RowSource&) = delete;  // the grid calls back into this one
    RowSource& operator=(const RowSource&) = delete;
    using CellsFn = std::function<void(const Rec&, GridRow&)>;

    // Puts the grid in virtual mode and lets `cells` fill each row it asks for.
    void Bind(Grid* g, CellsFn cells)
    {
        grid_ = g;
        cells_ = std::move(cells);
        g->SetVirtualMode(true);
        QObject::connect(g, &Grid::RowDataRequest, g, [this](GridRow& r) {
            if (r.row >= 1 && r.row <= static_cast<int>(records_.size()))
                cells_(records_[static_cast<std::size_t>(r.row - 1)], r);
        });
    }
    // New records; the grid shows them from the top.
    void Set(std::vector<Rec> records)
    {
        records_ = std::move(records);
        if (grid_) {
            grid_->SetRows(static_cast<int>(records_.size()));
            grid_->Refresh();
        }
    }
    void Clear() { Set({}); }
    int Count() const { return static_cast<int>(records_.size()); }
    bool Valid(int row) const { return row >= 1 && row <= Count(); }
    // the record of data row `row` (1-based)
    Rec& At(int row) { return records_[static_cast<std::size_t>(row - 1)]; }
    const Rec& At(int row) const { return records_[static_cast<std::size_t>(row - 1)]; }
    // the record shown at place `shownRow`, as clicks and selections give it
    Rec& Shown(int shownRow) { return At(grid_->DataRow(shownRow)); }
    const Rec& Shown(int shownRow) const { return At(grid_->DataRow(shownRow)); }
    std::vector<Rec>& Records() { return records_; }
    const std::vector<Rec>& Records() const { return records_; }
    // Shows the record at place `shownRow` again after a change.
    void Changed(int shownRow)
    {
        if (grid_)
            grid_->RefreshRow(shownRow);
    }
    void ChangedAll()
    {
        if (grid_)
            grid_->Refresh();
    }
    // Appends a record below the rows as shown: a sorted grid keeps its order,
    // its selection and its current cell, as a grid in cell mode would.
    void Append(Rec rec)
    {
        const Kept kept = keepShown();
        records_.push_back(std::move(rec));
        showAgain(kept, {});
    }
    // Drops the records shown at these places; the rest stay as shown.
    void Remove(const std::vector<int>& shownRows)
    {
        const Kept kept = keepShown();
        drop(shownRows);
        showAgain(kept, shownRows);
    }
    // For the grid's RowsDeleting: drops the records shown there, before the
    // grid shrinks (and forgets its sort order).
    void Deleting(const std::vector<int>& shownRows)
    {
        takeShownOrder();
        drop(shownRows);
    }

private:
    struct Kept {
        std::vector<int> selected;
        int row = 0, col = 0, top = 0;
    };
    // the records in the order shown; the grid's next row count drops its sort
    void takeShownOrder()
    {
        if (!grid_ || grid_->Rows() != Count())
            return;  // the grid shows none of them in an order of its own
        std::vector<Rec> shown;
        shown.reserve(records_.size());
        for (int r = 1; r <= Count(); ++r)
            shown.push_back(std::move(At(grid_->DataRow(r))));
        records_ = std::move(shown);
    }
    Kept keepShown()
    {
        if (!grid_)
            return {};
        Kept k{grid_->SelectedRows(), grid_->CurrentRow(), grid_->CurrentCol(), grid_->TopRow()};
        takeShownOrder();
        return k;
    }
    void drop(std::vector<int> shownRows)
    {
        std::sort(shownRows.rbegin(), shownRows.rend());
        for (int r : shownRows)
            if (Valid(r))
                records_.erase(records_.begin() + (r - 1));
    }
    // shows the records (in the order kept) with the selection and current
    // cell moved past the rows that went
    void showAgain(const Kept& k, const std::vector<int>& gone)
    {
        if (!grid_)
            return;
        auto moved = [&gone](int r) {
            int before = 0;
            for (int g : gone) {
                if (g == r)
                    return 0;
                before += g < r;
            }
            return r - before;
        };
        grid_->SetRows(Count());
        grid_->Refresh();
        if (const int m = moved(k.row); m > 0 && k.col > 0)
            grid_->SetCurrentCell(m, k.col);  // may select its row
        grid_->ClearSelection();
        for (int r : k.selected)
            if (const int m = moved(r))
                grid_->SelectRow(m, true);
        if (k.top > 0)
            grid_->SetTopRow(std::min(k.top, Count()));
    }

    Grid* grid_ = nullptr;
    CellsFn cells_;
    std::vector<Rec> records_;
};

} // namespace ui
