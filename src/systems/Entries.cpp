/*
 * Defines the pointers through which windows and routines are started; the captureless lambda
 * converts to a plain Routine pointer, and frmGleichverteilung starts null.
 */
#include "systems/Entries.h"

#include "systems/Systemauswahl.h"
#include "systems/formLottoGarantie.h"
#include "systems/modZahlAnPos.h"

namespace systems::entries {

Window Systemauswahl = &ShowSystemauswahl;
Window formLottoGarantie = &ShowLottoGarantie;
Routine WriteAusbleiberRanking = [] { modZahlAnPos::WriteAusbleiberRanking(); };
Window frmGleichverteilung = nullptr;

} // namespace systems::entries
