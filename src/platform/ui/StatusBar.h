#pragma once
#include <QWidget>

// Status bar with panels.

namespace ui {

class StatusBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);
};

} // namespace ui
