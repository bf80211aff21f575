#pragma once
// A window names its buttons and grid columns with an enum class whose values
// are the control-array index or the grid's column number; these turn a name
// back into the number the array or the grid takes.
#include "platform/ColumnTable.h"  // ui::col

#include <QString>

#include <cstddef>
#include <type_traits>

namespace ui {

// The control `e` of a control array: ui::at(cmdButton, AnalyseButton::Drucken).
template <class Array, class E>
    requires std::is_enum_v<E>
constexpr decltype(auto) at(Array& controls, E e)
{
    return controls[static_cast<std::size_t>(e)];
}

// A new control with its objectName, the name scripts and tests find it by:
// Grid1 = ui::Named(new ui::Grid(client), "Grid1").
template <class W>
W* Named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

} // namespace ui
