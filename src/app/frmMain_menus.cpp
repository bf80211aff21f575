#include "app/frmMain.h"

#include <QMenuBar>

void frmMain::ShowMenus(bool visible) { menuBar()->setVisible(visible); }
void frmMain::mnuToolbar_Click(int) {}
void frmMain::UpdateToolbarState() {}
void frmMain::LoadRecentFiles(const std::string&) {}
void frmMain::ShowLastZiehung() {}
