#include "platform/ui/Coolbar.h"

namespace ui {

Coolbar::Coolbar(QWidget* parent) : QWidget(parent) {}

} // namespace ui
