#pragma once
// The key filter of the number fields as an event filter's first step: the
// key press as the old key code, run through modComboLoader::FilterKeyAscii.
class QEvent;
class QWidget;

namespace modComboLoader {

// True when `event` is a key press that the filter drops (it has beeped);
// false for any other event, for keys that pass and for Ctrl shortcuts.
bool DropFilteredKey(QWidget* field, QEvent* event, int lowDigit, int highDigit, int extraKey);

} // namespace modComboLoader
