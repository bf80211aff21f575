#include "tiplist/Entries.h"

#include "platform/ui/ToolHost.h"
#include "tiplist/FormTipplisteDruckvorschau.h"
#include "tiplist/modFunc.h"

namespace tiplist::entries {

namespace {
// every opening starts afresh with the open list
void showTipplisteDruckvorschau()
{
    ::FormTipplisteDruckvorschau form;
    ui::ToolHost::showModal(form);
}
} // namespace

Window FormScheinNrVergabe = nullptr;
Window FormTipplisteDruckvorschau = &showTipplisteDruckvorschau;
Restore RestoreTipList = &modFunc::RestoreTipList;
Check TipListBackupExists = &modFunc::TipListBackupExists;

} // namespace tiplist::entries
