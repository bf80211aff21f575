#pragma once
// The wait cursor for as long as a step takes; given back however the step
// ends (an early return or an exception included).
#include <QGuiApplication>

namespace ui {

class WaitCursor {
public:
    WaitCursor() { set(true); }
    ~WaitCursor() { set(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Shows or gives back the cursor before the scope ends (a message box
    // in the middle of a step wants the normal one).
    void set(bool on)
    {
        if (!qGuiApp || on == on_)
            return;
        if (on)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
        on_ = on;
    }
    void restore() { set(false); }

private:
    bool on_ = false;
};

} // namespace ui
