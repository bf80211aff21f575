#include "app/frmMain.h"

#include "core/Globals.h"
#include "platform/Twips.h"

#include "platform/ui/Coolbar.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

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
    CreateControls();
    BuildMenus();
    Form_Load();
}

frmMain::~frmMain()
{
    if (gInstance == this)
        gInstance = nullptr;
}

template <typename W>
static W* named(W* w, const char* name)
{
    w->setObjectName(name);
    return w;
}

// The controls of every view exist from the start; each view shows its own.
void frmMain::CreateControls()
{
    auto* central = new QWidget(this);
    central->setObjectName("frmMainClient");
    setCentralWidget(central);
    Coolbar1 = named(new ui::Coolbar(this), "Coolbar1");
    StatusBar1 = named(new ui::StatusBar(this), "StatusBar1");
    Image1 = named(new QLabel(central), "Image1");
    lblLotterie = named(new QLabel(central), "lblLotterie");
    Grid1 = named(new ui::Grid(central), "Grid1");
    lstTippwahl = named(new QListWidget(central), "lstTippwahl");
    cmdShorten = named(new QPushButton(central), "cmdShorten");
    txtLog = named(new QPlainTextEdit(central), "txtLog");
    ZQGrid = named(new ui::Grid(central), "ZQGrid");
    picButton = named(new QWidget(central), "picButton");
    for (int i = 0; i < 4; ++i)
        cmdButton.push_back(named(new QPushButton(picButton), ("cmdButton(" + std::to_string(i) + ")").c_str()));
    chkShowGewinnklasse = named(new QCheckBox(picButton), "chkShowGewinnklasse");
    picDurchschnitt = named(new QWidget(central), "picDurchschnitt");
    for (int i = 0; i < 7; ++i)
        lblInfo.push_back(named(new QLabel(picDurchschnitt), ("lblInfo(" + std::to_string(i) + ")").c_str()));
    txtPaste = named(new QLineEdit(central), "txtPaste");
    cmdPaste = named(new QPushButton(central), "cmdPaste");
    for (QWidget* w : {static_cast<QWidget*>(Grid1), static_cast<QWidget*>(lstTippwahl),
                       static_cast<QWidget*>(cmdShorten), static_cast<QWidget*>(txtLog), static_cast<QWidget*>(ZQGrid),
                       picButton, picDurchschnitt, static_cast<QWidget*>(txtPaste), static_cast<QWidget*>(cmdPaste)})
        w->hide();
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
