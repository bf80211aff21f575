#pragma once
#include <QWidget>

// Data grid: virtual mode for whole tip lists, cell mode for the other grids.

namespace ui {

class Grid : public QWidget {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
};

} // namespace ui
