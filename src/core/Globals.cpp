/*
 * Puts the globals back to their start values, then runs the reset functions that other parts
 * registered for state they keep themselves.
 */
#include "core/Globals.h"
#include "core/Zahlenwahl.h"

#include <vector>

namespace {
std::vector<void (*)()>& GlobalsResets()
{
    // Created on the first call, so a registration made during another file's static
    // initialisation already finds the list.
    static std::vector<void (*)()> resets;
    return resets;
}
} // namespace

void OnResetGlobals(void (*reset)())
{
    GlobalsResets().push_back(reset);
}

void ResetGlobals()
{
    gHauptIni.clear(); gControlsIni.clear(); gMakroDatei.clear(); gTipplistenOrdner.clear();
    gFilterTempDatei.clear();
    gZiehungsDatei.clear(); gZiehungsDateiSortiert.clear(); gZQDatei.clear(); gDatenOrdner.clear();
    gStartLogDatei.clear(); gStartLogNr = 0; gBasefileDa0.clear(); gBasefileDat.clear();
    gSpielscheinTyp.clear(); gSpielart.clear(); gLotterie.clear();
    gTippsProSchein = 0; gTippfeldLayout = 0; gAnzStars = 0; gMaxZahl = 50;
    gMinEurozahl = 1; gMaxEurozahl = 12; gZiehungKurzLaenge = 5;
    gVersion.clear(); gTausenderTrenner = "."; gDezimalTrenner = ",";
    SetzeZahlenwahl({});
    gLetzteZiehung.clear(); gLetzteEurozahlen.clear(); gLetzteZiehungIdNr = 0;
    gChildTop = gChildLeft = gChildHeight = gChildWidth = 0;
    gToolTipsAnzeigen = -1;
    gTipplistenAuswahl.clear();
    gAnzGewinnklassen = 12;
    gSprachDLL.reset();
    for (auto& row : gQuotenStatistik)
        for (auto& v : row)
            v = 0;
    gIdNrTabelle = {};
    gIdNrTabelleLong = {};
    // Runs last, so each function sees the globals already reset; none may register another here,
    // as push_back could invalidate this loop's iterators.
    for (void (*reset)() : GlobalsResets())
        reset();
}
