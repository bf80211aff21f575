#include "systems/Entries.h"

#include "systems/Systemauswahl.h"
#include "systems/formLottoGarantie.h"

namespace systems::entries {

Window Systemauswahl = &ShowSystemauswahl;
Window formLottoGarantie = &ShowLottoGarantie;
Routine WriteAusbleiberRanking = nullptr;

} // namespace systems::entries
