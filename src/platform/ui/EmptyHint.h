#pragma once
// A short text in the empty room of a grid or list that says what to do
// first, in the colour of a text box's placeholder, under the last row.
#include <QString>

#include <functional>

class QWidget;

namespace ui {

// Shows `text` over the pane's body (a ui::Grid or an item view) while
// `shown` says so; without it, while the pane has no rows.
void SetEmptyHint(QWidget* pane, const QString& text, std::function<bool()> shown = {});
// The pane's hint while it shows, else "".
QString ShownEmptyHint(const QWidget* pane);

} // namespace ui
