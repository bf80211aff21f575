#pragma once
// Keys typed as a user types them: press and release on a control.
#include <QApplication>
#include <QKeyEvent>

// Qt's own entry for a key from the window system: the short-cut map is
// tried first (QtTest sends keys through it too).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace testenv {

// A key with modifiers as the keyboard sends it to the focused control:
// short cuts of menu items and buttons take it before the control does.
inline void keyFromKeyboard(QWidget* w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    if (::qt_sendShortcutOverrideEvent(w, 0, k, mods, text, false, 1))
        return;
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(w, &release);
}

inline void key(QWidget* w, int k, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// Each character as its key: digits, letters (lower case unless typed in
// upper case) and the blank.
inline void keys(QWidget* w, const QString& text)
{
    for (QChar c : text)
        key(w, c.isDigit() ? Qt::Key_0 + c.digitValue() : c == ' ' ? Qt::Key_Space : Qt::Key(c.toUpper().unicode()),
            QString(c));
}

// The widget a control's keys reach: the control takes the focus as a click
// gives it, and the keys go where the window system sends them, to the end of
// its focus proxy chain (an editable combo box itself, never its line edit,
// the body of a grid), or to the child that holds the focus already.
inline QWidget* focusOn(QWidget* control)
{
    // a control that holds the focus already (a grid with its open editor) keeps it
    if (QWidget* f = QApplication::focusWidget(); f && (f == control || control->isAncestorOf(f)))
        return f;
    QWidget* t = control;
    while (t->focusProxy())
        t = t->focusProxy();
    if (t->window()->isVisible())
        QApplication::setActiveWindow(t->window());
    t->setFocus(Qt::MouseFocusReason);
    return t;
}

// A key with modifiers pressed and released on the focused control.
inline void keyOn(QWidget* control, int k, Qt::KeyboardModifiers mods = {}, const QString& text = {})
{
    QWidget* t = focusOn(control);
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(t, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(t, &release);
}

// Typed into a control as a user types: it gets the focus, then each
// character as its key (an upper-case letter with Shift). `replace` first
// selects the whole text with Ctrl+A, so the typing replaces it.
inline void typeInto(QWidget* control, const QString& text, bool replace = false)
{
    if (replace)
        keyOn(control, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    for (QChar c : text) {
        const int k = c.isDigit() ? Qt::Key_0 + c.digitValue() : c == ' ' ? Qt::Key_Space : Qt::Key(c.toUpper().unicode());
        keyOn(control, k, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    }
}

} // namespace testenv
