#include "systems/Entries.h"

#include "systems/Systemauswahl.h"

namespace systems::entries {

Window Systemauswahl = &ShowSystemauswahl;
Window formLottoGarantie = nullptr;
Routine WriteAusbleiberRanking = nullptr;

} // namespace systems::entries
