#include "analysis/Entries.h"

namespace analysis::entries {

Window Analyse = nullptr;
Window TopFlop = nullptr;
Window FormWMQ = nullptr;
Window Ziehungsverlauf = nullptr;
Window ZahlenFinder = nullptr;
Window ZahlenImTipp = nullptr;
Window ZahlenImTippVergleichen = nullptr;
Window TippsVergleichen = nullptr;
Window TippsVergleichen2 = nullptr;
Window FormGEWINNE = nullptr;
Window Trefferbilanz = nullptr;

} // namespace analysis::entries
