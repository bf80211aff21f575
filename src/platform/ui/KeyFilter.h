#pragma once
// The key filter of the number fields: a key press as the old key code,
// and which codes a field takes.
class QEvent;
class QKeyEvent;
class QWidget;

namespace ui {

// The key press as the old key code: Backspace 8, Return and Enter 13, else
// the one character the key types; -1 when it types none (arrows, function
// keys, a modifier alone). A text of several characters at once is no key
// of the old program: it comes as kKeinEinzelzeichen, which no field takes.
inline constexpr int kKeinEinzelzeichen = 0xFFFF;
int KeyAscii(const QKeyEvent& k);

// The digits lowDigit..highDigit, backspace, enter, Esc and extraKey pass;
// any other code beeps and becomes 0 (dropped). Returns the code.
int FilterKeyAscii(int& keyAscii, int lowDigit, int highDigit, int extraKey);

// True when `event` is a key press that the filter drops (it has beeped);
// false for any other event, for keys that pass and for Ctrl shortcuts.
bool DropFilteredKey(QWidget* field, QEvent* event, int lowDigit, int highDigit, int extraKey);

} // namespace ui
