#pragma once
// A mouse pointer for as long as a step takes; given back however the step
// ends (an early return or an exception included), and only the one it set:
// pointers set around it stay as they are.
#include <QCursor>
#include <QGuiApplication>

namespace ui {

class OverrideCursor {
public:
    explicit OverrideCursor(Qt::CursorShape shape, bool on = true) : shape_(shape) { set(on); }
    ~OverrideCursor() { set(false); }
    OverrideCursor(const OverrideCursor&) = delete;
    OverrideCursor& operator=(const OverrideCursor&) = delete;

    // Shows or gives back the pointer before the scope ends (a message box
    // in the middle of a step wants the normal one).
    void set(bool on)
    {
        if (!qGuiApp || on == on_)
            return;
        if (on)
            QGuiApplication::setOverrideCursor(shape_);
        else
            QGuiApplication::restoreOverrideCursor();
        on_ = on;
    }
    void restore() { set(false); }

private:
    Qt::CursorShape shape_;
    bool on_ = false;
};

// The wait cursor of a step.
class WaitCursor : public OverrideCursor {
public:
    WaitCursor() : OverrideCursor(Qt::WaitCursor) {}
};

// A modal asked in the middle of a step shows the normal pointer; the step's
// wait cursor comes back after the answer and goes when the step ends, so no
// caller switches its cursor around a modal.
class NormalPointer : public OverrideCursor {
public:
    NormalPointer() : OverrideCursor(Qt::ArrowCursor, QGuiApplication::overrideCursor() != nullptr) {}
};

} // namespace ui
