#pragma once
// The pictures of a grid: a list numbered from 1 in the order added, and
// cells that show one of them (centred in a cell without text, before the
// text otherwise). A cell's own picture goes with its row through sorts and
// row deletes; a virtual grid's program sets GridCell::picture on the row
// request. A column's picture is shown by its cells without one of their own.
// Clear() drops the cells' and columns' pictures, not the list.
#include <QString>

#include <string>

class QIcon;

namespace ui {

class Grid;

// The picture's number; 0 for an empty picture.
int AddPicture(Grid& grid, const QIcon& picture);
// The picture in `file` (.ico, .bmp, .png, ...); 0 when the file holds none
// or is no regular file of a picture's size.
int LoadPicture(Grid& grid, const std::string& file);
// The picture in `file` with every size it holds, read within a picture's
// bound; empty for a file that cannot be read or holds none.
QIcon ReadPicture(const std::string& file);
int PictureCount(const Grid& grid);
QIcon Picture(const Grid& grid, int number);  // empty for an unknown number
void ClearPictures(Grid& grid);

// 0 takes the picture away.
void SetCellPicture(Grid& grid, int row, int col, int number);
int CellPicture(const Grid& grid, int row, int col);  // the cell's own
void SetColumnPicture(Grid& grid, int col, int number);
int ColumnPicture(const Grid& grid, int col);
// The number the cell shows: its own, else its column's (0 = none).
int ShownPicture(const Grid& grid, int row, int col);

} // namespace ui
