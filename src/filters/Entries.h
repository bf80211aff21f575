#pragma once
// Entry points of the filter windows for the main window's menus and tool bar.
// Each entry shows its window modal, owned by the main window. An entry
// that is still null has no window yet: the main window shows the items
// that lead to it disabled.
#include <cstdint>
#include <string>

namespace filters::entries {

using Window = void (*)();

// Caption of the main window's Filter menu item n (0: the macro editor, 1..15:
// the dialogs of F01..F15); the dialogs show their own item's caption.
const char* MenuCaption(int n);

extern Window frmMakro;       // filter-macro editor
extern Window frmINFO;        // macro report of the latest draw
extern Window frmFilterFlags; // filter flags of the combinations
extern Window F01;
extern Window F02;
extern Window F03;
extern Window F04;
extern Window F05;
extern Window F06;
extern Window F07;
extern Window F08;
extern Window F09;
extern Window F10;
extern Window F11;
extern Window F12;
extern Window F13;
extern Window F14;
extern Window F15;
extern Window F30;
extern Window ZF01;
extern Window ZF02;
extern Window ZF03;
extern Window ZF04;
extern Window ZF05;
extern Window ZF06;
extern Window ZF07;
extern Window ZF08;

// The entry of the dialog of filter n (1..15); nullptr outside.
Window* FilterDialog(int n);

} // namespace filters::entries
