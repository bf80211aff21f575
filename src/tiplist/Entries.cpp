#include "tiplist/Entries.h"

namespace tiplist::entries {

Window FormScheinNrVergabe = nullptr;
Window FormTipplisteDruckvorschau = nullptr;
Restore RestoreTipList = nullptr;
Check TipListBackupExists = nullptr;

} // namespace tiplist::entries
