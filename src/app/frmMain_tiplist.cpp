#include "app/frmMain.h"

void frmMain::OPEN_TIPPLISTE(const std::string&) {}
void frmMain::OpenTipplisteFromCommand(const std::string&) {}
void frmMain::CLOSE_TIPPLISTE() {}
void frmMain::CLOSE_TIPP() {}
void frmMain::SetupGrid1(const std::string&) {}
void frmMain::Fill_Grid1(const std::string&, bool) {}
void frmMain::Reload_Filtersummen() {}
void frmMain::GridMARKER() {}
void frmMain::Neue_ScheinNr() {}
void frmMain::HideViews() {}
void frmMain::mnuTippreihen_Click() {}
