#pragma once
// Keys typed as a user types them: press and release on a control.
#include <QApplication>
#include <QKeyEvent>

namespace testenv {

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
