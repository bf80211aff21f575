/*
 * Turns a downloaded result file into converted draw lines and copies them to a name the user
 * picks. Opening reads the file into zeilen_, and its ending chooses the converter. The converted
 * lines lie in the fixed file Ausgabedatei(), not in the window, and saving copies that file, so
 * it needs a conversion to have run before. datei_ links both steps: it supplies the proposed
 * target name and is the one file saving refuses to replace.
 */
#include "draws/FormCovertZhgFile.h"

#include "core/Lesegrenzen.h"
#include "core/SaveOnName.h"
#include "core/modSevMsgbox.h"
#include "draws/modCovertZhgFile.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/FileAt.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"
#include "platform/WorkFile.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "tiplist/Entries.h"
#include "tiplist/ResultFile.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <filesystem>

namespace {

// Shared by the open and the save dialog. The filter picked there does not steer the conversion;
// the ending of the chosen file does.
const char* kFilter = "Eurojackpot (*.TXT)|*.txt|Euromillions (*.csv)|*.csv| ";

// The last four characters in lower case: "ZIEHUNG.CSV" gives ".csv". A shorter path gives an
// empty string, which also keeps size() - 4 from wrapping round.
std::string endung(const std::string& path)
{
    return path.size() >= 4 ? platform::ToLowerAscii(path.substr(path.size() - 4)) : std::string();
}

} // namespace

FormCovertZhgFile::FormCovertZhgFile(QWidget* parent) : ui::Form(parent)
{
    setObjectName("FormCovertZhgFile");
    setWindowTitle("Ziehungsdaten in Tirvoformat kovertieren");
    picButtons = new QWidget(this);
    picButtons->setObjectName("picButtons");
    const char* captions[] = {"&Schließen", "&Speichern", "&Öffnen"};
    // The captions must stand in the order of FormCovertZhgFileButton, because the clicks below
    // are connected by that enum. Places run backwards: index 2 lies at 60 twips, index 0 at 60 +
    // 2 * 1500 = 3060.
    for (int i = 0; i < ui::col(FormCovertZhgFileButton::Count); ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), picButtons);
        b->setObjectName(QString("cmdButton(%1)").arg(i));
        // open, save, close from left to right
        b->setGeometry(Twips::ToPixels(60 + (2 - i) * 1500), Twips::ToPixels(60), Twips::ToPixels(1400),
                       Twips::ToPixels(420));
        cmdButton.push_back(b);
    }
    // The rightmost button ends at 3060 + 1400 = 4460 twips, so 160 remain as margin.
    picButtons->resize(Twips::ToPixels(4620), Twips::ToPixels(540));
    connect(ui::at(cmdButton, FormCovertZhgFileButton::Schliessen), &QPushButton::clicked, this, [this] { close(); });
    connect(ui::at(cmdButton, FormCovertZhgFileButton::Speichern), &QPushButton::clicked, this,
            [this] { ChooseTargetFile(); });
    connect(ui::at(cmdButton, FormCovertZhgFileButton::Oeffnen), &QPushButton::clicked, this,
            [this] { OpenZhgFile(); });
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->AddPanel(1440);
    StatusBar1->AddPanel(1440, ui::StatusBar::Style::Text, true);
}

void FormCovertZhgFile::Form_Load()
{
    // three buttons and a status line: the window takes their size, centred
    // in the work area, not the whole screen around them
    const QFontMetrics fm(StatusBar1->font());
    // The first panel's 1440 twips, some slack and the longest message of the second panel. A
    // longer message has to be measured here too, or it may be cut off.
    const int status = Twips::ToPixels(1440 + 240) + fm.horizontalAdvance("Fehler bei der EuroMillions-Konvertierung!");
    // the title with room for the frame's buttons
    const int title = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(windowTitle()) +
                      Twips::ToPixels(2400);
    const int w = std::max({picButtons->width(), status, title});
    const int h = picButtons->height() + StatusBar1->sizeHint().height();
    const QRect area = ui::ClientWorkArea(this);
    setGeometry(QRect(area.center() - QPoint(w / 2, h / 2), QSize(w, h)).intersected(area));
    // Called directly because setGeometry need not deliver a resize event at once, as on a hidden
    // window or at an unchanged size.
    placeButtons();
}

void FormCovertZhgFile::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    if (!isMinimized())
        placeButtons();
}

void FormCovertZhgFile::placeButtons()
{
    const int sb = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, height() - sb, width(), sb);
    // Bottom right, above the status bar. In a window too small the group starts at 0: 308 pixels
    // of buttons in a width of 200 would otherwise begin at -108.
    picButtons->move(std::max(0, width() - picButtons->width()), std::max(0, height() - sb - picButtons->height()));
}

void FormCovertZhgFile::OpenZhgFile()
{
    // Clears the last result first, so a cancelled or failed opening does not leave an old
    // "Fertig!" standing.
    StatusBar1->SetText(2, {});
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Open;
    req.initial = platform::ProgPath("Zips");
    req.filter = kFilter;
    auto chosen = platform::modal::ChooseFile(req);
    if (!chosen || chosen->empty())
        return;
    auto text = platform::ReadTextFile(*chosen, lesegrenzen::kZiehungsText);
    if (!text) {
        modSevMsgbox::ShowMsgBox("Die Datei \r\n\"" + *chosen + "\"\r\n konnte nicht eingelesen werden",
                                 modSevMsgbox::vbCritical, "Dateifehler");
        return;
    }
    // Set only after a successful read: cancelling or a read error keeps the former file and its
    // lines. A file with another ending is remembered as well, but not converted.
    datei_ = *chosen;
    zeilen_ = modCovertZhgFile::Zeilen(*text);
    const std::string end = endung(datei_);
    if (end != ".csv" && end != ".txt")
        return;
    // the output's fixed name may hold a file of the user's
    const tiplist::ResultFile ausgabe(modCovertZhgFile::Ausgabedatei(), "Konvertieren");
    // Lives until the method returns and so spans the converter call; when it tests false, nothing
    // is converted.
    if (!ausgabe)
        return;
    if (end == ".csv")
        ConvertEuroMillionsZhg();
    else
        ConvertEurojackpotZhg();
}

void FormCovertZhgFile::ConvertEurojackpotZhg()
{
    StatusBar1->SetText(2, modCovertZhgFile::ConvertEurojackpotZhg(zeilen_)
                               ? "Fertig!"
                               : "Fehler bei der EuroJackpot-Konvertierung!");
}

void FormCovertZhgFile::ConvertEuroMillionsZhg()
{
    StatusBar1->SetText(2, modCovertZhgFile::ConvertEuroMillionsZhg(zeilen_)
                               ? "Fertig!"
                               : "Fehler bei der EuroMillions-Konvertierung!");
}

// The converted lines are copied to the chosen name; the opened result file
// itself is never overwritten.
void FormCovertZhgFile::ChooseTargetFile()
{
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Save;
    const std::string vorschlag = modCovertZhgFile::ZielVorschlag(datei_);
    // Without a proposal from the opened file's name the dialog starts in the Zips folder.
    req.initial = vorschlag.empty() ? platform::ProgPath("Zips") : vorschlag;
    req.filter = kFilter;
    // The dialog stays silent about an existing file; Decide and MayWrite deal with it below, once
    // the final name is known.
    req.askOverwrite = false;
    auto chosen = platform::modal::ChooseFile(req);
    if (!chosen)
        return;
    const SaveOnName::Kind kind{".txt"};
    ziel_ = SaveOnName::Named({}, *chosen, kind);
    if (ziel_.empty())
        return;
    const std::string quelle = modCovertZhgFile::Ausgabedatei();
    // Has to come before the replacing starts, since source and target are one file here and the
    // copy would lose its source.
    if (platform::SameFileAt(ziel_, quelle))
        return;   // already where the lines are
    // The paths are compared as text and as files, so another spelling of the opened file's path
    // is caught too.
    if (!datei_.empty() && (ziel_ == datei_ || platform::SameFileAt(ziel_, datei_))) {
        modSevMsgbox::ShowMsgBox("Die geöffnete Ergebnisdatei kann nicht überschrieben werden.\r\n"
                                 "Bitte wählen Sie einen anderen Namen.",
                                 modSevMsgbox::vbExclamation, "Speichern");
        return;
    }
    const SaveOnName::Target t = SaveOnName::Decide(ziel_, kind);
    if (!tiplist::entries::MayWrite(t, kind, "Speichern"))
        return;
    std::string err;
    SaveOnName::Replacing replacing(t);
    if (tiplist::entries::TrashFailed(replacing, "Speichern"))
        return;
    // With no converted file there is nothing to copy; the reason goes into err and shares the
    // message below with a failed copy. Done() is reached only after a successful copy, so on
    // failure `replacing` ends without it.
    if (platform::WhatLiesAt(quelle).kind == platform::FileKind::Nothing)
        err = "Es gibt noch keine konvertierten Ziehungen.";
    else if (platform::CopyFileAtomic(quelle, ziel_, &err))
        return replacing.Done();
    modSevMsgbox::ShowMsgBox("Die Datei \r\n\"" + ziel_ + "\"\r\n konnte nicht gespeichert werden\r\n\r\n" + err,
                             modSevMsgbox::vbCritical, "Dateifehler");
}

void ShowFormCovertZhgFile()
{
    // The form lives on the stack, so showModal must not return before the window is closed. Each
    // call starts with no file remembered.
    FormCovertZhgFile form;
    ui::ToolHost::showModal(form);
}
