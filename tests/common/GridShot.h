#pragma once
// What a grid shows in one cell, read from a render of the whole grid.
#include "platform/ui/Grid.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTableView>

#include <cstdlib>
#include <functional>

namespace testenv {

// The cell (row, col) as rendered; the grid is shown first.
inline QImage CellShot(ui::Grid& g, int row, int col)
{
    g.show();
    QApplication::processEvents();
    const QImage shot = g.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QTableView* v = g.View();
    QRect cell = v->visualRect(v->model()->index(row - 1, col - 1));
    cell.moveTopLeft(v->viewport()->mapTo(&g, cell.topLeft()));
    return shot.copy(cell);
}

inline bool Near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 30;
}

// Pixels of the image that pass `test`.
inline int CountPixels(const QImage& img, const std::function<bool(const QColor&)>& test)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += test(img.pixelColor(x, y)) ? 1 : 0;
    return n;
}

// Pixels of the image unlike its corner (the cell's background) and unlike
// the grid lines at its right and bottom edge.
inline int MarkedPixels(const QImage& img)
{
    if (img.isNull())
        return 0;
    const QColor back = img.pixelColor(1, 1);
    const QImage inner = img.copy(1, 1, img.width() - 2, img.height() - 2);
    return CountPixels(inner, [&](const QColor& c) { return !Near(c, back); });
}

} // namespace testenv
