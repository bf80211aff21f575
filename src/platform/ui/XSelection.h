#pragma once
// The X clipboard or selection, asked and fetched over a connection of the
// program's own before Qt is: Qt's own request waits seconds for a program
// that holds it and does not answer (one that hangs, or is stopped), and
// fetches a clipboard of any size whole, with the window frozen meanwhile.

#include <QtGlobal>

#include <functional>
#include <memory>

class QMimeData;

namespace ui {

enum class SelectionOwner {
    Answers,  // a program holds it and answered, or the program itself does
    None,     // no program holds it: nothing copied, or the program that copied has quit
    Silent,   // a program holds it and gave no answer in time
    Unknown,  // not on an X display, or Xlib is missing: Qt is asked as it is
};

// What a fetch of the clipboard's text brought.
struct SelectionFetch {
    // Answers with `data` (or, without it, the program holds the clipboard
    // itself and Qt hands it over); Silent also when the formats came in time
    // but the text did not
    SelectionOwner owner = SelectionOwner::Unknown;
    // the text as "text/plain;charset=utf-8", else the HTML as "text/html"
    // and a file list as "text/uri-list"; the other formats by name, empty
    std::unique_ptr<QMimeData> data;
    // the size of a text (of the HTML with `html`) larger than its limit,
    // known before it was fetched; -1 when none was
    qsizetype tooLarge = -1;
    bool html = false;
};

// Fetches the clipboard's (or the selection's) text on X: the formats within
// `waitMs`, then UTF-8 text (else Latin-1 or TEXT, else HTML) within
// `transferMs`, calling `turn` while it waits for the text. A text larger
// than `maxText` (HTML than `maxHtml`) is refused by the size its owner
// announces, without fetching it.
SelectionFetch FetchSelection(bool selection, qsizetype maxText, qsizetype maxHtml, const std::function<void()>& turn,
                              int waitMs = 150, int transferMs = 1500);

} // namespace ui
