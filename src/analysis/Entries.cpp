/*
 * Points each entry at the function that shows its window, so that the menus need only Entries.h
 * and none of the window headers. A function's address is a constant, so the pointers are set
 * before any dynamic initialisation and code running at start-up already finds them filled.
 */
#include "analysis/Entries.h"

#include "analysis/Analyse.h"
#include "analysis/FormGEWINNE.h"
#include "analysis/FormWMQ.h"
#include "analysis/TopFlop.h"
#include "analysis/Trefferbilanz.h"
#include "analysis/ZahlenFinder.h"
#include "analysis/Ziehungsverlauf.h"
#include "analysis/tiplistcompare/TippsVergleichen.h"
#include "analysis/distribution/ZahlenImTipp.h"
#include "analysis/distribution/ZahlenImTippVergleichen.h"
#include "analysis/tiprowcompare/TippsVergleichen2.h"

namespace analysis::entries {

Window Analyse = &ShowAnalyse;
Window TopFlop = &ShowTopFlop;
Window FormWMQ = &ShowFormWMQ;
Window Ziehungsverlauf = &ShowZiehungsverlauf;
Window ZahlenFinder = &ShowZahlenFinder;
Window ZahlenImTipp = &ShowZahlenImTipp;
Window ZahlenImTippVergleichen = &ShowZahlenImTippVergleichen;
Window TippsVergleichen = &ShowTippsVergleichen;
Window TippsVergleichen2 = &ShowTippsVergleichen2;
Window FormGEWINNE = &ShowFormGEWINNE;
Window Trefferbilanz = &ShowTrefferbilanz;

} // namespace analysis::entries
