#pragma once
// Keeps a bar across the top or the bottom of a window's client area, at the
// area's width, while the area moves (a menu bar appears) or is resized.
class QWidget;

namespace ui {

enum class Edge { Top, Bottom };

// `bar` and `area` share a parent. The bar takes its own size hint's height.
void DockToEdge(QWidget* bar, QWidget* area, Edge edge);
// Places the bar again (after its height changed).
void PlaceDocked(QWidget* bar);

} // namespace ui
