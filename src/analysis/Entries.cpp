#include "analysis/Entries.h"

#include "analysis/TopFlop.h"
#include "analysis/Ziehungsverlauf.h"

namespace analysis::entries {

Window Analyse = nullptr;
Window TopFlop = &ShowTopFlop;
Window FormWMQ = nullptr;
Window Ziehungsverlauf = &ShowZiehungsverlauf;
Window ZahlenFinder = nullptr;
Window ZahlenImTipp = nullptr;
Window ZahlenImTippVergleichen = nullptr;
Window TippsVergleichen = nullptr;
Window TippsVergleichen2 = nullptr;
Window FormGEWINNE = nullptr;
Window Trefferbilanz = nullptr;

} // namespace analysis::entries
