#include "tiplist/Entries.h"

#include "tiplist/FormScheinNrVergabe.h"
#include "tiplist/modFunc.h"

namespace tiplist::entries {

Window FormScheinNrVergabe = &ShowFormScheinNrVergabe;
Window FormTipplisteDruckvorschau = nullptr;
Restore RestoreTipList = &modFunc::RestoreTipList;
Check TipListBackupExists = &modFunc::TipListBackupExists;

} // namespace tiplist::entries
