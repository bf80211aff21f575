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

} // namespace testenv
