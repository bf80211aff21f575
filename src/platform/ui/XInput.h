#pragma once
// Input sent through the X server's test extension, as a person's pointer and
// keyboard make it: the server delivers it to whatever window and control it
// would go to (the focus a press gives included). For the test driver on an
// X display; the extension's library is looked up when first used.
#include <QPoint>
#include <QString>

#include <cstdint>
#include <vector>

class QWidget;

namespace ui {

// Moves the pointer to the middle of `w`, presses and releases the button
// there (1 left, 2 middle; the desktop's double-click time after the
// driver's click before, so that it is a click of its own) and waits until
// the program has taken the release (sent while a run goes, it is left to
// the window to read whenever it reads input). Empty, or why it could not.
QString XClick(QWidget* w, int button = 1);
// A double click in the middle of `w` as a person's hand makes it: the
// second click half the desktop's double-click time after the first, sent
// while the program reads the first (a run it starts goes meanwhile); waits
// until the program has taken both releases.
QString XDoubleClick(QWidget* w);
// Presses and releases the key of an X key name ("space", "Return", "a"),
// or keys held together ("Control_L+v", "Shift_L+Insert"), and waits until
// the program has taken the release.
QString XKey(const QString& keyName);

// Input a person makes at a time, whatever the program does meanwhile: each
// at `atMs` milliseconds of the steady clock, a key by its X name or else a
// click at the screen point `at`. Sent from a thread of its own (the program
// reads it whenever it reads input); XWaitTimed() returns once all was sent.
struct XTimedInput {
    int64_t atMs = 0;
    QString key;
    QPoint at;
};
QString XSendTimed(std::vector<XTimedInput> inputs);
void XWaitTimed();

} // namespace ui
