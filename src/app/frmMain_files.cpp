// The list files of the Datei menu: a new list, opening one (old 17-byte
// lists converted on the way), deleting the open list, saving it under a new
// name, and the draws exported as a list.
#include "app/frmMain.h"
#include "platform/FileAt.h"

#include "app/ActionHandlers.h"

#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/Lotterie.h"
#include "core/Zahlenwahl.h"
#include "core/VbRuntime.h"
#include "core/modDateiOperationen.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modMain.h"
#include "draws/modExportZiehungen.h"
#include "platform/MoveFile.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/Coolbar.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"
#include "systems/Entries.h"
#include "tiplist/Document.h"
#include "tiplist/Entries.h"
#include "tiplist/ResultFile.h"
#include "tiplist/ModConvertTipp.h"
#include "tiplist/modDateiOperationen.h"
#include "platform/profile.h"
#include "core/FileErrorBox.h"
#include "core/SaveOnName.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;
using modSevMsgbox::ShowMsgBox;

namespace {

constexpr const char* kFilter = "TirvoTipp-Dateien (*.qxt)|*.qxt| ";

std::string Trimmed(const std::string& s)
{
    return std::string(vb::Trim(s));
}

bool IsFile(const std::string& path)
{
    return platform::WhatLiesAt(path).kind == platform::FileKind::Regular;
}

// A chosen list name: blanks trimmed, ".qxt" added when it has another or no
// extension (its companion file must never be the list itself, and the
// tip-folder clean-up keeps only .qxt lists), resolved without regard to case
// as the program's files are.
std::string ListName(const std::string& chosen)
{
    return SaveOnName::Named({}, Trimmed(chosen), SaveOnName::kListe);
}

// Two names of one file, also when it no longer exists.
bool SameFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    if (a == b)
        return true;
    if (platform::SameFileAt(a, b))
        return true;
    return platform::WhereItLeads(a) == platform::WhereItLeads(b);
}

std::optional<std::string> AskListFile(platform::modal::FileKind kind, const std::string& title,
                                       const std::string& initial, bool anyName, const std::string& accept = {})
{
    platform::modal::FileRequest req;
    req.kind = kind;
    req.title = title;
    req.initial = initial;
    req.filter = kFilter;
    req.anyName = anyName;
    req.askOverwrite = false;
    req.accept = accept;
    return platform::modal::ChooseFile(req);
}

} // namespace

// ------------------------------------------------------------------ new

void frmMain::mnuNeu_Click()
{
    auto& doc = tiplist::Document::Instance();
    mTips->Tippwahl()->clear();
    mTips->Tippwahl()->hide();
    mTips->Tippwahl()->setEnabled(true);
    const std::string previous = doc.Path();
    const std::string previousIni = doc.Companion();
    doc.Forget();

    auto restore = [&] {
        doc.Open(previous, previousIni);
        SetListCaption(previous);
    };
    try {
        // the proposed name lies in the tip folder, which a first start
        // without a slip type has not made yet
        platform::EnsureFolder(gTipplistenOrdner);
        const auto answer = AskListFile(platform::modal::FileKind::Open, "Tipp neu erstellen oder überschreiben",
                                        modDateiOperationen::NewTipplisteName(), true, "Erstellen");
        const std::string chosen = answer ? ListName(*answer) : std::string();
        if (chosen.empty())
            return restore();
        doc.Open(chosen, modDateiOperationen::TipplisteIniPath(chosen));

        // a companion without its list is the user's file all the same
        const SaveOnName::Target target = SaveOnName::Decide(chosen, SaveOnName::kListe);
        const bool listThere = SameFile(chosen, previous) || IsFile(chosen);
        if (listThere || IsFile(target.companion)) {
            // a list that may not be written is refused before any question
            if (!target.refused.empty()) {
                FileErrorBox::Show("Tipp neu erstellen", target.refused, 0, SaveOnName::Refusal(target));
                return restore();
            }
            if (listThere) {
                const int antwort =
                    ShowMsgBox("Möchten Sie den bestehenden Tipp wirklich als neu öffnen?\n\n"
                               "Alle gespeicherten Tippreihen werden dadurch gelöscht!",
                               modSevMsgbox::vbYesNo | modSevMsgbox::vbInformation | modSevMsgbox::vbDefaultButton2,
                               "Sicherheitsfrage");
                if (antwort != modSevMsgbox::vbYes)
                    return restore();
            }
            // the one replaced goes to the trash
            if (!tiplist::entries::MayWrite(target, SaveOnName::kListe, "Tipp neu erstellen", listThere))
                return restore();
            SaveOnName::Replacing replacing(target);
            if (tiplist::entries::TrashFailed(replacing, "Tipp neu erstellen"))
                return restore();
            // the open list under this name is let go before its file goes
            tiplist::Document::Instance().Close();
            std::string weg;   // the file that could not go
            int err = 0;
            if (!replacing.RemoveOld(&weg, &err)) {
                FileErrorBox::Show("Tipp neu erstellen", weg, err, "Die Datei konnte nicht gelöscht werden.");
                return restore();
            }
            replacing.Done();
            RemoveRecentFile(chosen, mRecentSection);
        }
        tiplist::Document::Instance().Close();

        const int fd = platform::CreateNew(chosen);
        if (fd < 0 || ::close(fd) != 0) {
            FileErrorBox::Show("Tipp neu erstellen", chosen, errno, "Die Tippliste konnte nicht angelegt werden.");
            return restore();
        }
        mNeuAngelegt.push_back(chosen);
        // the new list starts with no filter state of the one before
        tiplist::Document::Instance().OpenAfresh(chosen, doc.Companion());
        RemoveRecentFile(chosen, mRecentSection);
        AddRecentFile(chosen, mRecentSection);
        LoadRecentFiles(mRecentSection);
        SetListCaption(chosen);
        SetzeZahlenwahl({});
        std::string why;
        if (!modDateiOperationen::WriteTipplisteIni(doc.Companion(), "unbekannt", "", &why))
            ShowMsgBox("Die Begleitdatei " + doc.Companion() + " konnte nicht angelegt werden.\n" + why,
                       modSevMsgbox::vbCritical, "Tipp neu erstellen");
        UpdateToolbarState();
    } catch (...) {
        return restore();
    }
    // the number and system choice fills the new list
    OpenToolWindow(systems::entries::Systemauswahl, "Zahlenauswahl");
}

// ------------------------------------------------------------------ open

void frmMain::BrowseTippliste()
{
    auto& doc = tiplist::Document::Instance();
    const std::string previous = doc.Path();
    const std::string previousIni = doc.Companion();
    auto notFound = [&] {
        doc.Open(previous, previousIni);
        SetListCaption(previous);
        ShowMsgBox("Die gewählte Datei existiert nicht!\nBitte öffnen Sie eine vorhandene Tippliste.",
                   modSevMsgbox::vbExclamation, "Datei nicht gefunden");
    };
    try {
        HideViews();
        const auto answer =
            AskListFile(platform::modal::FileKind::Open, "Tippliste öffnen", gTipplistenOrdner, false);
        const std::string typed = answer ? Trimmed(*answer) : std::string();
        if (typed.empty())
            return;
        const std::string chosen = platform::ResolveCase(typed);
        // something at the name that is no list (a pipe, a device) is named as it is
        if (const auto refused = lesegrenzen::TipplisteVerweigert(chosen)) {
            doc.Open(previous, previousIni);
            SetListCaption(previous);
            ShowMsgBox(*refused, modSevMsgbox::vbExclamation, "Tippliste öffnen");
            return;
        }
        if (!IsFile(chosen))
            return notFound();
        tiplist::Document::Instance().Close();
        if (ModConvertTipp::IsOldTipList(chosen)) {
            bool converted = false;
            std::string failure;
            {
                // the conversion yields to the event loop: no other command meanwhile
                ui::RunScope busy(this);
                converted = ModConvertTipp::ConvertTipList(chosen, &failure);
            }
            // an old list read as 24-byte rows would lose its rows on opening
            if (!converted) {
                ShowMsgBox(failure, modSevMsgbox::vbCritical, ModConvertTipp::kKonvertierFehler);
                doc.Open(previous, previousIni);
                SetListCaption(previous);
                UpdateToolbarState();
                return;
            }
        }
        doc.Open(chosen, modDateiOperationen::TipplisteIniPath(chosen));
        RemoveRecentFile(chosen, mRecentSection);
        AddRecentFile(chosen, mRecentSection);
        LoadRecentFiles(mRecentSection);
        if (IsFile(chosen))
            OPEN_TIPPLISTE(chosen);
        UpdateToolbarState();
    } catch (...) {
        notFound();
    }
}

// ------------------------------------------------------------------ delete

void frmMain::DeleteTippliste()
{
    const tiplist::Document& doc = tiplist::Document::Instance();
    if (Trimmed(doc.Path()).empty())
        return;
    if (modSubroutinen::ReadIniLong("ALLGEMEIN", "NoAskOnDelete", 0, gHauptIni) == 0) {
        bool checked = false;
        modSevMsgbox::MsgBoxExtras extras;
        extras.checkCaption = modSevMsgbox::kNichtErneutNachfragen;
        extras.checked = &checked;
        const int answer =
            modSevMsgbox::ShowComponentMsgBox("Möchten Sie den Tipp wirklich löschen?",
                                              modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion |
                                                  modSevMsgbox::vbDefaultButton2,
                                              "Bitte öffnen Sie zuerst eine Tippliste.", extras);
        if (checked)
            modSubroutinen::WriteIni("ALLGEMEIN", "NoAskOnDelete", "1", gHauptIni);
        if (answer != modSevMsgbox::vbYes)
            return;
    }
    // the list goes first: one that cannot be moved stays open as it was
    const std::string deleted = doc.Path();
    const std::string deletedIni = doc.Companion();
    std::string why;
    if (modDateiOperationen::ShellDeleteFile(deleted, true, {}, &why) != 0) {
        ShowMsgBox("Die Tippliste " + deleted + " konnte nicht in den Papierkorb verschoben werden.\n" + why +
                       "\nDie Tippliste bleibt geöffnet.",
                   modSevMsgbox::vbCritical, "Tipp löschen");
        return;
    }
    tiplist::Document::Instance().Unbind();
    mTips->Grid()->ClearRows();
    mTips->Grid()->SetTitle(QString());
    txtLog->clear();
    txtLog->hide();
    mTips->Tippwahl()->clear();
    mTips->Grid()->hide();
    mTips->Tippwahl()->hide();
    mTips->Shorten()->hide();
    RemoveRecentFile(deleted, mRecentSection);
    tiplist::Document::Instance().Forget();
    SetListCaption("");
    LoadRecentFiles(mRecentSection);
    if (QAction* item = BarAction(actions::Act::MehrfachreihenLoeschen))
        item->setEnabled(false);
    UpdateToolbarState();
    if (IsFile(deletedIni) && modDateiOperationen::ShellDeleteFile(deletedIni, true, {}, &why) != 0)
        ShowMsgBox("Die Tippliste wurde in den Papierkorb verschoben, ihre Begleitdatei " + deletedIni +
                       " nicht.\n" + why,
                   modSevMsgbox::vbExclamation, "Tipp löschen");
}

// ------------------------------------------------------------------ save as

void frmMain::mnuSpeichernUnter_Click()
{
    const tiplist::Document& doc = tiplist::Document::Instance();
    if (Trimmed(doc.Path()).empty())
        return;
    modMain::SetSpielart(false);
    const char* title = "Tipp neu/überschreiben";
    const auto answer = AskListFile(platform::modal::FileKind::Save, title, gTipplistenOrdner, false);
    const std::string chosen = answer ? ListName(*answer) : std::string();
    if (!chosen.empty() && SameFile(chosen, doc.Path())) {
        ShowMsgBox("Datei bereits vorhanden", modSevMsgbox::vbInformation, "Fehler");
        return;
    }
    if (chosen.empty()) {
        ShowMsgBox("Bitte geben Sie einen Dateinamen an", modSevMsgbox::vbInformation, "Eingabefehler");
        return;
    }
    // a list there is replaced only when the user says so and may write it
    const SaveOnName::Target target = SaveOnName::Decide(chosen, SaveOnName::kListe);
    if (!tiplist::entries::MayWrite(target, SaveOnName::kListe, title))
        return;
    const std::string& chosenIni = target.companion;
    const std::string sourceIni =
        doc.Companion().empty() ? modDateiOperationen::TipplisteIniPath(doc.Path()) : doc.Companion();
    const bool withIni = IsFile(sourceIni);
    std::vector<std::pair<std::string, std::string>> copies = {{doc.Path(), chosen}};
    if (withIni)
        copies.emplace_back(sourceIni, chosenIni);
    SaveOnName::Replacing replacing(target);
    if (tiplist::entries::TrashFailed(replacing, title))
        return;
    std::string error;
    int err = 0;
    if (!platform::CopyIntoPlace(copies, &error, &err)) {
        ShowMsgBox("Die Tippliste konnte nicht gespeichert werden.\n" + FileErrorBox::Describe(chosen, err, error),
                   modSevMsgbox::vbCritical, "Fehler");
        return;
    }
    replacing.Done();
    tiplist::Document::Instance().Close();
    tiplist::Document::Instance().Open(chosen, chosenIni);
    if (!withIni) {
        // a companion file left by an earlier list of that name is not this one's
        std::error_code ec;
        fs::remove(chosenIni, ec);
        std::string why;
        if (!modDateiOperationen::WriteTipplisteIni(chosenIni, "unbekannt", "", &why))
            ShowMsgBox("Die Begleitdatei " + chosenIni + " konnte nicht angelegt werden.\n" + why,
                       modSevMsgbox::vbCritical, "Fehler");
    }
    if (IsFile(chosenIni)) {
        platform::profile::Document ini(chosenIni);
        if (!ini.Set("DATEI ", "Name ", chosen) || !ini.Commit())
            FileErrorBox::Show("Fehler", chosenIni, ini.ErrorNumber(), "Die Begleitdatei konnte nicht angepasst werden.");
    }
    OPEN_TIPPLISTE(chosen);
    UpdateToolbarState();
}

// ------------------------------------------------------------------ export

void frmMain::ExportZiehungenAsTippliste()
{
    const char* title = "Ziehungszahlen exportieren";
    if (!IsFile(gZiehungsDatei)) {
        ShowMsgBox("Fehler beim Export der Ziehungszahlen", modSevMsgbox::vbCritical, title);
        return;
    }
    std::string folder = gTipplistenOrdner;
    platform::EnsureFolder(folder);
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    const std::string name = modExportZiehungen::ExportFileName(lotterie::Aktuell());
    std::string error;
    const std::string target = folder + name;
    // the fixed name may hold a list of the user's: asked, refused when write-protected
    tiplist::ResultFile liste(target, title);
    if (!liste)
        return;
    if (modExportZiehungen::WriteZiehungenAsTippliste(gZiehungsDatei, liste.Path(), &error) < 0) {
        ShowMsgBox("Fehler beim Export der Ziehungszahlen\n" + error, modSevMsgbox::vbCritical, title);
        return;
    }
    ShowMsgBox("Die Ziehungszahlen wurden als Tippliste unter folgender Pfadangabe gespeichert.\n" + target,
               modSevMsgbox::vbInformation, title);
}

void frmMain::CloseList()
{
    tiplist::Document& doc = tiplist::Document::Instance();
    // the grid, the count list, the caption and the shorten button go with the view
    doc.Close();
    // no list is current any more: the next activation binds none, and every
    // command that needs one says so
    doc.Forget();
    mTips->Grid()->SetTitle(QString());
    mTips->MarkFilterColumns();
    HideViews();
    // panel 2 shows the latest draw again, as it does while no list is open
    StatusBar1->SetText(2, "");
    StatusBar1->SetText(4, "");
    ShowLastZiehung();
    UpdateToolbarState();
}

namespace actions {

void Handlers::Neu(frmMain& f, const Row&)
{
    f.mnuNeu_Click();
}

void Handlers::Oeffnen(frmMain& f, const Row&)
{
    f.BrowseTippliste();
}

void Handlers::Loeschen(frmMain& f, const Row&)
{
    f.DeleteTippliste();
}

void Handlers::SpeichernUnter(frmMain& f, const Row&)
{
    f.mnuSpeichernUnter_Click();
}

void Handlers::Schliessen(frmMain& f, const Row&)
{
    // without a list the item would do nothing the user could see
    if (f.ListOpenOrSay())
        f.CloseList();
}

void Handlers::Tippreihen(frmMain& f, const Row&)
{
    f.mnuTippreihen_Click();
}

} // namespace actions
