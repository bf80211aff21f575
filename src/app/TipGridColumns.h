#pragma once
// The columns of the main window's tip grid, as the grid counts them.
namespace tipgrid {

inline constexpr int kColScheinNr = 1, kColIdNr = 2, kColTippNr = 3, kColMark = 4, kColZahl1 = 5, kColEuro1 = 10,
                     kColFilter1 = 12, kColFilterLast = 26;

} // namespace tipgrid
