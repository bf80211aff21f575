#pragma once
// A grid's column table without Qt. A window builds its grid from the table
// (platform/ui/GridColumns.h), and a Qt-free module that picks columns for a
// report or a workbook names them by the same table.
#include <array>
#include <cstddef>
#include <type_traits>

namespace ui {

// The number of a named column (or control) as the grid's calls take it:
// grid->SetCellText(row, ui::col(QuotenSpalte::Gewinn), text).
template <class E>
    requires std::is_enum_v<E>
constexpr int col(E e)
{
    return static_cast<int>(e);
}

// the grid's kind of cell (platform/ui/Grid.h); its first kind, 0, is text
enum class GridColumnType;

enum class ColumnAlign { Left, Center, Right };
// how a click on the caption sorts: not at all, by text, by value
enum class SortKind { None, Text, Number };

template <class E>
struct ColumnDef {
    E id;
    const char* key;      // the column's key in saved widths and sort descriptions
    const char* caption;  // UTF-8
    int widthTwips;
    ColumnAlign align = ColumnAlign::Left;
    SortKind sort = SortKind::None;
    GridColumnType type = GridColumnType{};  // text
    bool visible = true;
    bool editable = false;  // typed into in place
};

// True when the table lists the enum's columns in order from `first` on, so
// that a column's number is its enum value.
template <class E, std::size_t N>
constexpr bool ColumnsInOrder(const std::array<ColumnDef<E>, N>& defs, int first = 1)
{
    for (std::size_t i = 0; i < N; ++i)
        if (col(defs[i].id) != first + static_cast<int>(i))
            return false;
    return true;
}

} // namespace ui
