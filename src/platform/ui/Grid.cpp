#include "platform/ui/Grid.h"

namespace ui {

Grid::Grid(QWidget* parent) : QWidget(parent) {}

} // namespace ui
