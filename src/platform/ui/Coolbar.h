#pragma once
#include <QWidget>

// Tool bar with buttons and drop-down items.

namespace ui {

class Coolbar : public QWidget {
    Q_OBJECT
public:
    explicit Coolbar(QWidget* parent = nullptr);
};

} // namespace ui
