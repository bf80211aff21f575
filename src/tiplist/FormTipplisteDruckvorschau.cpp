/*
 * Lays out and runs a window that writes a tip list's listing to a file, shows that file and
 * prints the lines shown. Loading at start and loading after a file choice both end in
 * LoadTipplisting, which works on whatever list tiplist::Document holds, so that singleton has to
 * be set before the call. Printing takes its lines from the text view, so a listing must have been
 * loaded first. Form_Resize, run from resizeEvent, positions the status bar, the button strip and
 * the text view.
 */
#include "tiplist/FormTipplisteDruckvorschau.h"
#include "platform/FileAt.h"
#include "tiplist/Entries.h"
#include "tiplist/ResultFile.h"
#include "tiplist/Document.h"
#include "platform/ui/QtText.h"

#include "core/Globals.h"
#include "core/StatusHook.h"
#include "core/modMain.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/Modal.h"
#include "platform/Twips.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Printer.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/TextFileView.h"
#include "platform/ui/TwipsRect.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/modXPIcon.h"
#include "tiplist/modDateiOperationen.h"
#include "tiplist/modTipp2Log.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace {

using ui::q;

using ui::TwipsRect;

} // namespace

FormTipplisteDruckvorschau::FormTipplisteDruckvorschau(QWidget* parent) : ui::Form(parent)
{
    setObjectName("FormTipplisteDruckvorschau");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    txtTipplisting = new ui::TextFileView(this);
    txtTipplisting->setObjectName("txtTipplisting");
    Picture1 = new QWidget(this);
    Picture1->setObjectName("Picture1");
    // Form_Resize only moves this strip, so the size set here is the one its layout counts on.
    Picture1->resize(Twips::ToPixels(7455), Twips::ToPixels(705));
    cmdButton.resize(static_cast<size_t>(FormTipplisteDruckvorschauButton::Count));
    // Indexed by the enum's values, so Laden (2940) stands leftmost and Schliessen (5940)
    // rightmost. The step of 1500 twips is the button width of 1440 plus a gap of 60. The assert
    // below stops the build when a button is added without a position.
    const int lefts[] = {5940, 4440, 2940};
    static_assert(std::size(lefts) == static_cast<size_t>(FormTipplisteDruckvorschauButton::Count));
    for (int i = 0; i < ui::col(FormTipplisteDruckvorschauButton::Count); ++i) {
        cmdButton[i] = new QPushButton(Picture1);
        cmdButton[i]->setObjectName(QString("cmdButton(%1)").arg(i));
        cmdButton[i]->setGeometry(TwipsRect(lefts[i], 240, 1440, 435));
        QFont f("Verdana");
        f.setPointSizeF(9);
        cmdButton[i]->setFont(f);
        connect(cmdButton[i], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    }
    sevProgressBar1 = new ui::ProgressBar(Picture1);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setGeometry(TwipsRect(2940, 60, 1440, 135));
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    // Panels are addressed from 1: LoadTipplisting puts a load error into the first and the
    // listing's path into the second.
    StatusBar1->AddPanel(1440);
    StatusBar1->AddPanel(1440, ui::StatusBar::Style::Text, true);
}

void FormTipplisteDruckvorschau::Form_Load()
{
    const int width = 11600;
    const int height = gChildHeight > 0 ? gChildHeight : 9000;
    // Centred across the child area, in twips: with gChildWidth 15000 the left edge is (15000 -
    // 11600) / 2 = 1700.
    setGeometry(TwipsRect((gChildWidth - width) / 2, gChildTop, width, height));
    // the child area's height with the frame around it may reach below the screen
    ui::KeepInWorkArea(this);
    setWindowTitle(q(modSubroutinen::BuildCaption("DRUCKVORSCHAU")));
    modXPIcon::SetFormIcon(this, "A00");
    txtTipplisting->SetFont(ui::PrintFont("Courier New", 11.25));
    ui::at(cmdButton, FormTipplisteDruckvorschauButton::Laden)->setText("&Laden");
    ui::at(cmdButton, FormTipplisteDruckvorschauButton::Drucken)->setText("&Drucken");
    // Stays off until LoadTipplisting has a listing in the view, as there is nothing to print
    // before.
    ui::at(cmdButton, FormTipplisteDruckvorschauButton::Drucken)->setEnabled(false);
    ui::at(cmdButton, FormTipplisteDruckvorschauButton::Schliessen)->setText(QString::fromUtf8("Schli&eßen"));
    sevProgressBar1->setValue(0);
    if (!tiplist::Document::Instance().Path().empty())
        LoadTipplisting();
}

void FormTipplisteDruckvorschau::LoadTipplisting()
{
    std::string failure;
    // held until the listing is written: it is noted as the program's own
    std::optional<tiplist::ResultFile> listing;
    // The callback runs with the name for the listing and emplaces the ResultFile in the outer
    // optional, so it outlives the callback. Its path is handed on only if the ResultFile tests
    // true.
    const std::string path = modTipp2Log::CreateTipplisting(&failure, [&listing](const std::string& name) {
        listing.emplace(name, "Tippreihen-Auflistung");
        SaveOnName::Target t;
        if (*listing)
            t.path = listing->Path();
        return t;
    });
    // Checked apart from the path: a reported failure does not end the method by itself, only an
    // empty path does.
    if (!failure.empty()) {
        modSevMsgbox::ShowMsgBox(failure, modSevMsgbox::vbCritical, "Fehler");
        StatusHook::ShowPanelText(4, "");
    }
    if (path.empty())
        return;
    StatusBar1->SetText(2, q(path));
    std::string error;
    if (!txtTipplisting->Load(path, &error)) {
        StatusBar1->SetText(1, q(error));
        return;
    }
    ui::at(cmdButton, FormTipplisteDruckvorschauButton::Drucken)->setEnabled(true);
}

void FormTipplisteDruckvorschau::OpenTippliste()
{
    // Kept so that the catch block can go back to this list if opening or listing the chosen one
    // throws.
    const std::string before = tiplist::Document::Instance().Path();
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Open;
    req.title = "Tipp öffnen";
    req.initial = gTipplistenOrdner;
    req.filter = "TirvoTipp-Dateien (*.qxt)|*.qxt| ";
    auto chosen = platform::modal::ChooseFile(req);
    if (!chosen || chosen->empty())
        return;
    try {
        // given back also when the listing throws
        ui::WaitCursor sanduhr;
        // Must come before LoadTipplisting, which takes no path and lists the document that is
        // open.
        tiplist::Document::Instance().Open(*chosen, modDateiOperationen::TipplisteIniPath(*chosen));
        if (platform::WhatLiesAt(*chosen).kind == platform::FileKind::Regular)
            LoadTipplisting();
    } catch (...) {
        // The exception ends here. An empty path means no list was open before, so the document is
        // forgotten rather than reopened.
        if (before.empty())
            tiplist::Document::Instance().Forget();
        else
            tiplist::Document::Instance().Open(before, modDateiOperationen::TipplisteIniPath(before));
        setWindowTitle(q(modSubroutinen::BuildCaption(platform::FileNamePart(before))));
    }
}

void FormTipplisteDruckvorschau::PrintTipplisting()
{
    modTipp2Log::PrintTipplisting(StatusBar1, txtTipplisting->Lines(), modMain::TippsProSchein());
}

void FormTipplisteDruckvorschau::cmdButton_Click(int index)
{
    switch (static_cast<FormTipplisteDruckvorschauButton>(index)) {
    case FormTipplisteDruckvorschauButton::Schliessen: close(); break;
    case FormTipplisteDruckvorschauButton::Drucken: PrintTipplisting(); break;
    case FormTipplisteDruckvorschauButton::Laden: OpenTippliste(); break;
    default: break;
    }
}

void FormTipplisteDruckvorschau::Form_Resize()
{
    if (isMinimized())
        return;
    Picture1->setAutoFillBackground(true);
    Picture1->setPalette(palette());
    const int statusHeight = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, height() - statusHeight, width(), statusHeight);
    // At 96 dpi the strip is 705 / 15 = 47 pixels high; with a window of 600 and a status bar of
    // 20, top is 533. The text view starts at margin 4 with height 529 and so ends exactly at the
    // strip.
    const int top = height() - (statusHeight + Picture1->height());
    Picture1->move(width() - Picture1->width(), top);
    const int margin = Twips::ToPixels(60);
    // Clamped at 0 because a very small window would give a negative width or height.
    txtTipplisting->setGeometry(margin, margin, std::max(0, width() - 2 * margin), std::max(0, top - margin));
}

void FormTipplisteDruckvorschau::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    Form_Resize();
}
