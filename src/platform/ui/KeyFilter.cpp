#include "platform/ui/KeyFilter.h"

#include "platform/sound.h"

#include <QKeyEvent>

namespace ui {

int KeyAscii(const QKeyEvent& k)
{
    if (k.key() == Qt::Key_Backspace)
        return 8;
    if (k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter)
        return 13;
    const QString t = k.text();
    if (t.isEmpty())
        return -1;
    // a number field never takes what its filter would not see character
    // by character
    return t.size() == 1 ? t[0].unicode() : kKeinEinzelzeichen;
}

int FilterKeyAscii(int& keyAscii, int lowDigit, int highDigit, int extraKey)
{
    // Esc goes on to the window, which it closes
    const bool pass = (keyAscii >= 48 + lowDigit && keyAscii <= 48 + highDigit) || keyAscii == 8 || keyAscii == 13 ||
                      keyAscii == 27 || keyAscii == extraKey;
    if (!pass) {
        platform::sound::Beep();
        keyAscii = 0;
    }
    return keyAscii;
}

bool DropFilteredKey(QWidget* field, QEvent* event, int lowDigit, int highDigit, int extraKey)
{
    if (!field || event->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(event);
    // shortcuts (select all, copy, paste, undo) are no typing; Ctrl+Alt is
    // AltGr on some desktops and types characters, so it stays filtered
    const auto mods = k->modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier))
        return false;
    int code = KeyAscii(*k);
    if (code < 0)
        return false;
    FilterKeyAscii(code, lowDigit, highDigit, extraKey);
    return code == 0;
}

} // namespace ui
