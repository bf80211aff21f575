#include "systems/Entries.h"

namespace systems::entries {

Window Systemauswahl = nullptr;
Window formLottoGarantie = nullptr;
Routine WriteAusbleiberRanking = nullptr;

} // namespace systems::entries
