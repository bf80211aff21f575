#include "app/frmMain.h"

#include "core/Globals.h"
#include "platform/Twips.h"

#include <QCloseEvent>

namespace {
frmMain* gInstance = nullptr;
}

frmMain* frmMain::Instance()
{
    return gInstance;
}

frmMain::frmMain(const std::string& commandLine, QWidget* parent) : QMainWindow(parent), commandLine_(commandLine)
{
    gInstance = this;
    setObjectName("frmMain");
    setWindowTitle("TIRVO2022");
    setMinimumSize(Twips::ToPixels(800), Twips::ToPixels(600));
    Form_Load();
}

frmMain::~frmMain()
{
    if (gInstance == this)
        gInstance = nullptr;
}

void frmMain::Form_Load() {}
void frmMain::Form_Activate() {}
void frmMain::Form_Deactivate() {}
void frmMain::Form_QueryUnload(bool&) {}
void frmMain::Form_Unload(bool&) {}

void frmMain::closeEvent(QCloseEvent* e)
{
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (!cancel)
        Form_Unload(cancel);
    if (cancel)
        e->ignore();
    else
        e->accept();
}
