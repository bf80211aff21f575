#include "app/frmMain.h"

void frmMain::ShowMenus(bool) {}
void frmMain::mnuToolbar_Click(int) {}
void frmMain::UpdateToolbarState() {}
void frmMain::LoadRecentFiles(const std::string&) {}
void frmMain::ShowLastZiehung() {}
