#include "app/frmMain.h"

void frmMain::LoadZiehungen(bool) {}
void frmMain::mnuZiehungen_Click() {}
