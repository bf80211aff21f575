#pragma once
// Entry points of the analysis windows for the main window's menus and tool bar.
// Each entry shows its window modal, owned by the main window. An entry
// that is still null has no window yet: the main window shows the items
// that lead to it disabled.
#include <cstdint>
#include <functional>
#include <string>

namespace analysis::entries {

using Window = void (*)();

extern Window Analyse;
extern Window TopFlop;
extern Window FormWMQ;
extern Window Ziehungsverlauf;
extern Window ZahlenFinder;
extern Window ZahlenImTipp;
extern Window ZahlenImTippVergleichen;
extern Window TippsVergleichen;
extern Window TippsVergleichen2;
extern Window FormGEWINNE;
extern Window Trefferbilanz;

} // namespace analysis::entries
