#pragma once
// The pictures of the main window's tool bar, drawn at run time.
#include <QIcon>
#include <QString>

namespace frame {

// The picture of a tool-bar button by its key; `full` picks the full waste
// bin of the second "btnDelete". Unknown keys give an empty icon.
QIcon ToolbarIcon(const QString& key, bool full = false);

} // namespace frame
