#pragma once
// The columns of the main window's tip grid, as the grid counts them.
namespace tipgrid {

enum Column : int {
    kColScheinNr = 1,
    kColIdNr = 2,
    kColTippNr = 3,
    kColMark = 4,
    kColZahl1 = 5,   // .. kColZahl1 + 4
    kColEuro1 = 10,
    kColEuro2 = 11,
    kColFilter1 = 12,   // filter n in kColFilter1 + n - 1
    kColFilterLast = 26,
};

// The filter a column shows, and the column of filter n.
constexpr int FilterOfColumn(int col) { return col - kColFilter1 + 1; }
constexpr int ColumnOfFilter(int n) { return kColFilter1 + n - 1; }

} // namespace tipgrid
