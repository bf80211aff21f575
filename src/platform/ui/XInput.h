#pragma once
// Input sent through the X server's test extension, as a person's pointer and
// keyboard make it: the server delivers it to whatever window and control it
// would go to (the focus a press gives included). For the test driver on an
// X display; the extension's library is looked up when first used.
#include <QString>

class QWidget;

namespace ui {

// Moves the pointer to the middle of `w`, presses and releases the left
// button there and waits until the program has taken the release. Empty, or
// why it could not.
QString XClick(QWidget* w);
// Presses and releases the key of an X key name ("space", "Return", "a")
// and waits until the program has taken the release.
QString XKey(const QString& keyName);

} // namespace ui
