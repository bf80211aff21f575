/*
 * Lets the user pick two or more tip lists in one folder and joins their rows into a single new
 * list with a companion file. The constructor builds the widgets and Form_Load fills them, after
 * which each change of the selection decides whether joining is offered. JoinLists first copies
 * the rows into a hidden work list, then asks for a name, and only then puts the rows in the place
 * of the chosen list. The folder and the work list's name are kept as members, so that the naming
 * step and the clean-up on closing refer to the same run.
 */
#include "tools/frmSpieleVerbinden.h"
#include "platform/FileAt.h"
#include "platform/ui/QtText.h"

#include "core/MadeFiles.h"
#include "core/SaveOnName.h"
#include "core/TipListSides.h"
#include "core/WorkLists.h"
#include "platform/MoveFile.h"
#include "core/DoEvents.h"
#include "core/FileErrorBox.h"
#include "core/Globals.h"
#include "core/Zahlenwahl.h"
#include "core/ModTools_progress.h"
#include "core/TipListStream.h"
#include "tiplist/Document.h"
#include "tiplist/RowSwap.h"
#include "tiplist/Entries.h"
#include "core/modMain.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/sound.h"
#include "platform/Twips.h"
#include "platform/ui/DirList.h"
#include "platform/ui/DriveList.h"
#include "platform/ui/FitTexts.h"
#include "platform/ui/FileList.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "tools/modSpieleVerbinden.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidgetItem>
#include <QPushButton>
#include <QVBoxLayout>

#include <cerrno>
#include <filesystem>
#include <optional>

namespace tools {

namespace {

namespace fs = std::filesystem;
namespace sv = modSpieleVerbinden;
using modSevMsgbox::ShowMsgBox;

using ui::q;

// A lower limit only: Form_Load takes a greater width when the window title needs it.
constexpr int kVerbindenBreite = 9000;  // twips

} // namespace

// Every child gets a Qt parent, which deletes it, so the raw pointers in the class own nothing. No
// folder is set here; that waits for Form_Load.
frmSpieleVerbinden::frmSpieleVerbinden(QWidget* parent) : ui::Form(parent)
{
    setObjectName("frmSpieleVerbinden");
    setWindowTitle("Tipplisten verbinden");
    auto* lay = new QVBoxLayout(this);
    auto* oben = new QGridLayout;
    lay->addLayout(oben, 1);
    sevDrive = new ui::DriveList(this);
    sevDrive->setObjectName("sevDrive");
    Dir1 = new ui::DirList(this);
    Dir1->setObjectName("Dir1");
    File1 = new ui::FileList(this);
    File1->setObjectName("File1");
    File1->SetMultiSelect(true);
    // JoinLists takes the folder from Dir1 and the names from File1, so the two lists must keep to
    // the same folder.
    Dir1->SetFileList(File1);
    oben->addWidget(sevDrive, 0, 0);
    oben->addWidget(Dir1, 1, 0);
    oben->addWidget(File1, 0, 1, 2, 1);
    oben->setColumnStretch(0, 3);
    oben->setColumnStretch(1, 7);

    picButton = new QWidget(this);
    picButton->setObjectName("picButton");
    auto* bar = new QHBoxLayout(picButton);
    bar->addStretch(1);
    sevProgressBar1 = new ui::ProgressBar(picButton);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setValue(0);
    sevProgressBar1->setVisible(false);
    // The bar shows itself by its value alone: setValue(0) anywhere in the form hides it, a value
    // above 0 brings it back. The signal comes only on a change of value, hence the explicit
    // setVisible(false) at the start.
    connect(sevProgressBar1, &QProgressBar::valueChanged, this,
            [this](int v) { sevProgressBar1->setVisible(v > 0); });
    bar->addWidget(sevProgressBar1);
    cmdListbinding = new QPushButton("&Verbinden", picButton);
    cmdListbinding->setObjectName("cmdListbinding");
    cmdABBRUCH = new QPushButton("Ab&brechen", picButton);
    cmdABBRUCH->setObjectName("cmdABBRUCH");
    cmdBeenden = new QPushButton(QString::fromUtf8("Schli&eßen"), picButton);
    cmdBeenden->setObjectName("cmdBeenden");
    for (QPushButton* b : {cmdListbinding, cmdABBRUCH, cmdBeenden}) {
        // Without this, Enter pressed elsewhere in a dialog could trigger one of the buttons.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    cmdListbinding->setEnabled(false);
    cmdABBRUCH->setEnabled(false);
    lay->addWidget(picButton);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->AddPanel(6000, ui::StatusBar::Style::Text, true);
    lay->addWidget(StatusBar1);

    connect(cmdListbinding, &QPushButton::clicked, this, [this] { JoinLists(); });
    // cmdABBRUCH stops through the run scope of a join
    connect(cmdBeenden, &QPushButton::clicked, this, [this] {
        // While a join runs its work list is still being written, so it is removed only when the
        // form is idle, and only if a join was ever begun.
        if (joined_ && !IsBusy())
            MadeFiles::RemoveOwn(mArbeitsDatei);
        close();
    });
    sevDrive->onChange = [this] {
        // a volume that cannot be read leaves the folder list as it was
        Dir1->SetPath(sevDrive->Drive());
    };
    // One click may arrive through both callbacks. That does no harm, since the selection is
    // counted afresh each time.
    File1->onMouseUp = [this](int) { fileSelectionChanged(); };
    File1->onClick = [this] { fileSelectionChanged(); };
}

// Defined here rather than in the header, where clsToolTipDeluxe is only declared: the unique_ptr
// needs the complete type to delete it.
frmSpieleVerbinden::~frmSpieleVerbinden() = default;

void frmSpieleVerbinden::Form_Load()
{
    modMain::SetSpielart(false);
    std::error_code ec;
    // With the error code given, a folder that cannot be entered raises no exception and the
    // current one stays.
    if (!gTipplistenOrdner.empty())
        fs::current_path(gTipplistenOrdner, ec);
    File1->SetPattern("*.qxt");
    Dir1->SetPath(q(gTipplistenOrdner));
    sevDrive->ShowLabels();
    // the box shows the volume of the folder list rather than nothing
    sevDrive->ShowFolder(Dir1->Path());
    // The title has to be set before the width is worked out, because the width is measured from
    // it.
    setWindowTitle(q(modSubroutinen::BuildCaption("TIPPLISTEN VERBINDEN")));
    // wide enough for its title, which names the game as well
    const int breite = std::max(kVerbindenBreite, Twips::FromPixels(ui::TitleWidthNeeded(this)));
    // Centred in the child area: 15000 wide with a 9000 form gives 3000. An area of only 8000
    // gives -500, which the call below raises to 0 so that the left edge stays visible.
    const int left = (gChildWidth - breite) / 2;
    ui::PlaceInChildArea(this, gChildTop, std::max(0, left), gChildHeight > 0 ? gChildHeight : 6000, breite);
    StatusBar1->SetText(1, "Zur Auswahl die [ Strg ] - Taste gedrückt halten und die gewünschten Dateien anklicken");
    // The setting counts as on only at -1; with any other value tips_ stays empty.
    if (gToolTipsAnzeigen == -1)
        tips_ = ui::ButtonTips(this, {{cmdListbinding, "Verbinden\nder ausgewählten Tipplisten zu einer neuen Tippliste"},
                                      {cmdABBRUCH, "Abbrechen\nlaufender Funktionen"},
                                      {cmdBeenden, "Schließen\ndes Funktions-Fensters"}});
}

// Joining needs at least two lists. With one selected the button is off and the status line blank;
// with three it reads "3 Dateien ...".
void frmSpieleVerbinden::fileSelectionChanged()
{
    StatusBar1->SetText(1, "");
    int n = 0;
    for (int i = 0; i < File1->ListCount(); ++i)
        n += File1->Selected(i) ? 1 : 0;
    cmdListbinding->setEnabled(n > 1);
    if (n >= 2)
        StatusBar1->SetText(1, QString::number(n) + " Dateien wurden zum Verbinden ausgewählt");
}

// Serves both a copy broken off and a cancelled name box. The file selection is left alone, so the
// same join can be started again at once.
void frmSpieleVerbinden::stopped()
{
    cmdABBRUCH->setEnabled(false);
    platform::sound::Beep();
    sevProgressBar1->setValue(0);
    StatusBar1->SetText(1, "Abbruch durch Benutzer");
    cmdListbinding->setEnabled(true);
}

// Only resets the controls and shows no message; telling the user is left to the code around the
// call.
void frmSpieleVerbinden::failed()
{
    sevProgressBar1->setValue(0);
    cmdABBRUCH->setEnabled(false);
    cmdListbinding->setEnabled(true);
}

// The name the joined rows are saved under, asked until it may be written:
// none when the user called it off or the file was refused.
std::optional<SaveOnName::Target> frmSpieleVerbinden::askJoinTarget()
{
    // Left only by a return: cancelled, writable, or refused for good. Every other answer asks
    // again.
    while (true) {
        sevProgressBar1->setValue(0);
        const auto a = platform::modal::InputBox("Unter welchem Namen soll die Datei gespeichert werden?",
                                                 "Neue Tippliste speichern", " ");
        if (!a) {
            stopped();
            return std::nullopt;
        }
        const std::string& antwort = *a;
        if (!sv::NameErlaubt(antwort)) {
            ShowMsgBox("Der Name \"" + antwort + "\" kann nicht verwendet werden.\r\n"
                       "Bitte wählen Sie einen neuen Dateinamen.",
                       modSevMsgbox::vbInformation, "Ungültiger Dateiname");
            continue;
        }
        const std::string ergebnis = SaveOnName::Named(mOrdner, antwort, SaveOnName::kListe);
        // A folder or other special entry under that name is turned down here. An existing regular
        // file passes, because replacing it is settled by Decide and MayWrite below.
        if (const platform::FileKind kind = platform::WhatLiesAt(ergebnis).kind;
            kind != platform::FileKind::Nothing && kind != platform::FileKind::Regular) {
            ShowMsgBox("Der gewählte Dateiname existiert bereits,\r\nBitte wählen Sie einen neuen Dateinamen.",
                       modSevMsgbox::vbInformation, "Datei bereits vorhanden");
            continue;
        }
        SaveOnName::Target ziel = SaveOnName::Decide(ergebnis, SaveOnName::kListe);
        if (tiplist::entries::MayWrite(ziel, SaveOnName::kListe, "Datei bereits vorhanden"))
            return ziel;
        // MayWrite said no: with a reason in refused the join ends here, without one the user is
        // asked for another name.
        if (!ziel.refused.empty()) {
            failed();
            return std::nullopt;
        }
    }
}

// Runs in two stages, copying and then saving under a name. Until the second succeeds the joined
// rows exist only in the work list, and the source lists are only passed on to be read from.
void frmSpieleVerbinden::JoinLists()
{
    // Events are handled during the copying, so a second call could arrive before the first is
    // done.
    if (IsBusy())
        return;
    cmdListbinding->setEnabled(false);
    // Held in an optional so that the run can be ended before the function does, ahead of the
    // message boxes and the name box.
    std::optional<ui::RunScope> run(std::in_place, this, cmdABBRUCH);
    DoEvents();
    // Remembered for the whole join: the new list is saved in the folder the sources came from,
    // whatever Dir1 shows by then.
    mOrdner = Dir1->Path().toStdString();
    std::vector<std::string> quellen;
    // The lists are joined in the order File1 shows them, not in the order they were clicked.
    for (int i = 0; i < File1->ListCount(); ++i)
        if (File1->Selected(i))
            quellen.push_back(mOrdner + "/" + File1->List(i).toStdString());
    joined_ = true;
    // the rows wait under the program's hidden name, never under one a list
    // of the user's may have
    if (!mArbeitsDatei.empty())
        MadeFiles::RemoveOwn(mArbeitsDatei);
    // The name depends on the folder, which may differ from the last join's. The old work list
    // therefore had to go before its name is overwritten here.
    mArbeitsDatei = WorkLists::Name(mOrdner, sv::kArbeitsName);

    sv::Rueckmeldung r;
    r.dateiBeginn = [this](const std::string& name, int64_t n) {
        // An empty list gives the range 0 to 1, since QProgressBar takes 0 to 0 as a busy display
        // without an end. The value 1 set next makes the bar visible.
        sevProgressBar1->setRange(0, static_cast<int>(std::max<int64_t>(n, 1)));
        sevProgressBar1->setValue(1);
        StatusBar1->SetText(1, q("Kopiere " + name + ", bitte warten..."));
    };
    r.dateiEnde = [this](const std::string& name, int64_t n) {
        StatusBar1->SetText(1, q(name + " mit " + std::to_string(n) + " Tippreihen kopiert"));
    };
    // Returning false asks the copying to stop. The reference to run holds because Verbinde
    // returns before run is reset.
    r.schritt = [this, &run](int64_t i, int64_t) {
        sevProgressBar1->setValue(static_cast<int>(i));
        return !run->YieldStopped();
    };
    const sv::Ergebnis e = sv::Verbinde(quellen, mArbeitsDatei, r);
    if (e.ausgang == sv::Ausgang::Ok)
        WorkLists::Note(mArbeitsDatei);
    run.reset();
    // Kept off while the name is asked and the list is written; stopped() and failed() switch it
    // on again.
    cmdListbinding->setEnabled(false);
    if (e.ausgang == sv::Ausgang::Gestoppt) {
        stopped();
        return;
    }
    // Empty or damaged sources get their own message. Anything else is reported with the file
    // concerned, by system error number if there is one, otherwise by text.
    if (e.ausgang != sv::Ausgang::Ok) {
        failed();
        if (e.ausgang == sv::Ausgang::Defekt)
            ShowMsgBox("Die gewählten Dateien sind leer oder defekt.\r\nBitte wählen Sie neu.",
                       modSevMsgbox::vbInformation, "Fehler in Datei(en)");
        else
            FileErrorBox::Show("Fehler beim Verbinden", e.datei, e.err, e.err != 0 ? std::string() : e.error);
        for (int i = 0; i < File1->ListCount(); ++i)
            File1->SetSelected(i, false);
        return;
    }
    StatusBar1->SetText(1, q("Es wurden " + std::to_string(e.dateien) + " Tipplisten mit insgesamt " +
                             ModTools::FormatAnzahl(e.zeilen) + " Tippreihen verbunden"));

    // Lasts to the end of the function, through every return below.
    ui::WaitCursor sanduhr;
    const std::optional<SaveOnName::Target> gewaehlt = askJoinTarget();
    if (!gewaehlt)
        return;
    const SaveOnName::Target& ziel = *gewaehlt;
    const std::string& ergebnis = ziel.path;
    SaveOnName::Replacing replacing(ziel);
    if (tiplist::entries::TrashFailed(replacing, "Fehler beim Verbinden"))
        return failed();
    // through the list's owner: a list that may not be written (the open one
    // too) is refused untouched; the companion file is written with the rows
    // it describes, and put back when they cannot take the list's place
    const sv::Zahlenauswahl wahl = sv::Ableiten(e.anzahl, e.zeilen);
    const std::string& ini = ziel.companion;
    std::string fehlDatei = ergebnis;   // the file a failure names
    // Stays 0 unless writing the companion file sets it; the report then uses the error text
    // instead of a number.
    int fehlNr = 0;
    const auto ersetzt = tiplist::Document::Instance().Rewrite(
        ergebnis, {[&](const std::string& liste, std::string* error) {
                       fehlDatei = liste;
                       const bool ok = tiplist::SwapInCopy(mArbeitsDatei,
                                                           {liste, ini, {}, {},
                                                            [&](const std::string&, std::string* w) {
                                                                // Set before the companion file is written, so that
                                                                // a failure there names it, and set back to the list
                                                                // afterwards for the steps that follow.
                                                                fehlDatei = ini;
                                                                if (!sv::SchreibeBegleitdatei(ini, liste, wahl, w,
                                                                                              &fehlNr))
                                                                    return false;
                                                                fehlDatei = liste;
                                                                return true;
                                                            }},
                                                           error);
                       // The work list goes only once its rows are in the new list. After a
                       // failure it stays until the next join or until the window is closed with
                       // its button.
                       if (ok)
                           MadeFiles::RemoveOwn(mArbeitsDatei);
                       return ok;
                   },
                   false, tiplist::Document::Counts::Unknown});
    if (!ersetzt.ok) {
        failed();
        // A refusal carries a complete message of its own, while a failed write is reported with
        // the file it happened on.
        if (ersetzt.refused)
            ShowMsgBox(ersetzt.error, modSevMsgbox::vbCritical, "Fehler beim Verbinden");
        else
            FileErrorBox::Show("Fehler beim Verbinden", fehlDatei, fehlNr, fehlNr != 0 ? std::string() : ersetzt.error);
        return;
    }
    // Reached only when the list has been written; each earlier return leaves the replacement
    // unconfirmed.
    replacing.Done();
    SetzeZahlenwahl(Zahlenwahl(wahl.system, wahl.bank));
    ShowMsgBox("Die gewünschten Dateien wurden verbunden.\r\n\r\nSie können " + platform::FileNamePart(ergebnis) +
                   " über das Menue Datei-Öffnen laden!",
               modSevMsgbox::vbInformation, "Die Datei wurde erfolgreich gespeichert");
    // Read again so that the new list can appear, then cleared, which is why joining is switched
    // off until files are chosen anew.
    File1->Refresh();
    for (int i = 0; i < File1->ListCount(); ++i)
        File1->SetSelected(i, false);
    cmdABBRUCH->setEnabled(false);
    cmdListbinding->setEnabled(false);
}

void ShowSpieleVerbinden()
{
    frmSpieleVerbinden f;
    ui::ToolHost::showModal(f);
}

} // namespace tools
