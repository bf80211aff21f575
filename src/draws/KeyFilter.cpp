#include "draws/KeyFilter.h"

#include "draws/modComboLoader.h"

#include <QKeyEvent>

namespace modComboLoader {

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
    int code = k->key() == Qt::Key_Backspace                           ? 8
               : k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ? 13
               : k->text().size() == 1                                  ? k->text().at(0).unicode()
                                                                        : -1;
    if (code < 0)
        return false;
    FilterKeyAscii(code, field, lowDigit, highDigit, extraKey);
    return code == 0;
}

} // namespace modComboLoader
