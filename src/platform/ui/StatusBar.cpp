#include "platform/ui/StatusBar.h"

namespace ui {

StatusBar::StatusBar(QWidget* parent) : QWidget(parent) {}

} // namespace ui
