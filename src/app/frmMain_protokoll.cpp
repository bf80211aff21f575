// The protocol view of the open list, its printout and the print menu.
#include "app/frmMain.h"
#include "platform/FileAt.h"

#include "app/ActionHandlers.h"

#include "core/Globals.h"
#include "core/modSevMsgbox.h"
#include "platform/ui/StatusBar.h"
#include "tiplist/Document.h"
#include "tiplist/Entries.h"
#include "tiplist/modProtokoll.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <filesystem>

namespace {
bool companionExists()
{
    const tiplist::Document& doc = tiplist::Document::Instance();
    return platform::WhatLiesAt(doc.Companion()).kind == platform::FileKind::Regular;
}
} // namespace

void frmMain::mnuProtokoll_Click()
{
    const tiplist::Document& doc = tiplist::Document::Instance();
    if (!ListOpenOrSay())
        return;
    HideViews();
    txtLog->show();
    QString text = QString::fromStdString(modProtokoll::LoadViewText(doc.Companion()));
    txtLog->setPlainText(text.replace("\r\n", "\n"));
    txtLog->moveCursor(QTextCursor::Start);
}

namespace actions {

void Handlers::Protokoll(frmMain& f, const Row&)
{
    f.mnuProtokoll_Click();
}

void Handlers::ProtokollDrucken(frmMain& f, const Row&)
{
    if (!companionExists())
        return;
    f.mnuProtokoll_Click();
    f.PrintProtokoll();
}

void Handlers::TippreihenlisteDrucken(frmMain& f, const Row&)
{
    if (!tiplist::entries::FormTipplisteDruckvorschau)
        return;
    const std::string before = tiplist::Document::Instance().Path();
    tiplist::entries::FormTipplisteDruckvorschau();
    // "&Laden" made another list current: open it as a whole, so that what
    // the window shows and what it acts on agree
    if (tiplist::Document::Instance().Path() != before && !tiplist::Document::Instance().Path().empty())
        f.OpenTipplisteFromCommand(tiplist::Document::Instance().Path());
}

} // namespace actions

void frmMain::PrintProtokoll()
{
    // the view's lines, ended by CR LF again
    QString text = txtLog->toPlainText();
    text.replace('\n', "\r\n");
    modProtokoll::PrintProtokoll(StatusBar1, text.toStdString());
}
