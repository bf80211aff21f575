// Commands on the open list from the edit menu and the tip grid's context
// menu: the own system, mixing, sorting and the highlighting of the latest
// draw's numbers.
#include "app/frmMain.h"
#include "platform/FileAt.h"

#include "app/ActionHandlers.h"

#include "core/Globals.h"
#include "core/Zahlenwahl.h"
#include "core/VbRuntime.h"
#include "core/modDateiOperationen.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modTipplistsort.h"
#include "core/TipListStream.h"
#include "platform/Paths.h"
#include "tiplist/Document.h"
#include "tiplist/ModConvertTipp.h"
#include "tiplist/RowSwap.h"
#include "tiplist/modDateiOperationen.h"
#include "tiplist/modEigensystem.h"
#include "tools/Entries.h"
#include "core/FileErrorBox.h"
#include "platform/TextFile.h"

#include <filesystem>

#include <QAction>

namespace {

using modSevMsgbox::ShowMsgBox;

// Shared by sorting and mixing, which call it only after the rows were really rewritten and, when
// sorting, only if the list had slip numbers before.
void slipNumbersCleared()
{
    ShowMsgBox("ACHTUNG:\nDie Spielscheinnummern müssen neu vergeben werden!", modSevMsgbox::vbExclamation,
               "Spielscheinnummern gelöscht");
}

// A stored "Falsch", "False", 0 or nothing counts as off.
bool storedOn(const std::string& v)
{
    // Trimming and lower-casing come first so that the "Wahr" and "Falsch" written by
    // GewinnzahlenHervorheben match the lower-case words compared here.
    std::string t = platform::ToLowerAscii(vb::Trim(v));
    if (t.empty() || t == "falsch" || t == "false")
        return false;
    // Both the German and the English word count as on, so either form of a stored boolean gives
    // the same answer.
    if (t == "wahr" || t == "true")
        return true;
    // Anything else is judged by its number: "-1" or "1" turns the setting on, while "0" and text
    // without a leading number give 0 and so off.
    return vb::Val(t) != 0;
}

} // namespace

namespace actions {

// mixing and sorting rewrite the list: their rows say so
void Handlers::Mischen(frmMain& f, const Row&)
{
    f.AskAndMixTippliste();
}

// The sort runs inside the ReplaceRows callback, but its result is kept outside so that every
// message waits until ReplaceRows has returned. A failure ends the method at once. After a
// successful sort up to two messages can follow: one for dropped rows and one for lost slip
// numbers.
void Handlers::Sortieren(frmMain& f, const Row&)
{
    modTipplistsort::SortResult res;
    f.ReplaceRows(
        [&res](const std::string& list, std::string*) {
            // rows dropped as repeated or faulty: the companion counts those left
            const std::string companion = tiplist::Document::Instance().Companion();
            // The handler stays empty when the list has no companion file, because there are then
            // no stored counts to keep in step with the sorted rows.
            modTipplistsort::TakeRows take;
            if (!companion.empty())
                take = [&](const std::string& work, int64_t rows, std::string* error) {
                    // With the same number of rows the companion's counts still hold, so swapping
                    // the list file alone is enough. For example, 100 rows sorted into 100 take
                    // this short way, but 100 sorted into 97 go on to the joint swap below.
                    if (rows == TipListStream::CountRows(list).rows)
                        return TipListStream::ReplaceByRename(work, list, error);
                    // List and companion are handed over together with the work file, so that the
                    // new rows and the new count belong to one swap. Renaming the list alone would
                    // leave the companion with the old count.
                    return tiplist::SwapIn({list, companion, work, std::nullopt,
                                            [&](const std::string&, std::string* why) {
                                                // The count written is that of the sorted work file,
                                                // 97 in the example above, not that of the list
                                                // being replaced.
                                                return modDateiOperationen::WriteRowCounts(companion, rows, why);
                                            }},
                                           error);
                };
            // The outcome goes into the outer variable, and its sorted flag is what the callback
            // reports back to ReplaceRows.
            res = modTipplistsort::SortTipList(list, {}, take);
            return res.sorted;
        },
        false, tiplist::Document::Counts::Unchanged);
    if (!res.failure.empty()) {
        modSevMsgbox::MsgBox(res.failure, modSevMsgbox::vbCritical, "Zugriffsfehler");
        return;
    }
    // The row counts before and after are compared because a sort that dropped nothing has no
    // shortening to report and stays silent here.
    if (res.sorted && res.after != res.before)
        ShowMsgBox(modTipplistsort::Shortened(res), modSevMsgbox::vbInformation, "Sortierung erfolgreich beendet");
    if (res.sorted && res.hadSlipNumbers)
        slipNumbersCleared();
}

// The old setting is read before the new one is stored, since it decides whether the explanation
// is shown. The new state then goes to the grid and to the settings file, and the list is loaded
// again at the end.
void Handlers::GewinnzahlenHervorheben(frmMain& f, const Row& r)
{
    const QAction* item = f.mMenus->MenuItemOf(r);
    // A missing entry reads as an empty string, which storedOn takes as off, so a first use shows
    // the explanation.
    const bool wasOn = storedOn(modSubroutinen::ReadIni("ANZEIGE", "Gewinnzahlen_hervorheben", "", gHauptIni, 1024));
    if (!wasOn)
        ShowMsgBox("Die 5 Ziehungszahlen auf rotem Hintergrund und die beiden Eurozahlen blauem Hintergrund "
                   "angezeigt.\nDie Einstellung wird gespeichert und kann bei Bedarf an dieser\nStelle durch das "
                   "Entfernen des Häkchens deaktiviert werden.",
                   modSevMsgbox::vbInformation, "Info zu Gewinnzahlen hervorheben");
    // a checkable item has already switched its tick when it fires
    const bool hervorheben = item->isChecked();
    // The grid gets the new state before Fill_Grid1 runs, so the refill below already works with
    // it.
    f.mTips->SetHighlight(hervorheben);
    modSubroutinen::WriteIni("ANZEIGE", "Gewinnzahlen_hervorheben", hervorheben ? "Wahr" : "Falsch", gHauptIni);
    f.Fill_Grid1(tiplist::Document::Instance().Path(), true);
}

} // namespace actions

// Only the stored path is tested, not whether the file exists, so callers that need the file must
// check that themselves. On false the user has already been told, and the caller can simply
// return.
bool frmMain::ListOpenOrSay() const
{
    if (!vb::Trim(tiplist::Document::Instance().Path()).empty())
        return true;
    ShowMsgBox("Bitte öffnen Sie zuerst eine Tippliste.", modSevMsgbox::vbInformation, "Eingabefehler");
    return false;
}

// The number of passes is asked for, remembered as the next proposal and then worked off inside
// ReplaceRows. The count of finished passes decides which messages follow, so it lives outside the
// callback, together with the error code and text.
void frmMain::AskAndMixTippliste()
{
    int32_t proposal = modSubroutinen::ReadIniLong("ANZEIGE", "Mischanzahl", 1, gHauptIni);
    // A stored 0 is possible because the answer is saved below even when it was blank, so the
    // proposal is lifted back to at least 1.
    if (proposal <= 0)
        proposal = 1;
    const std::string answer =
        modSevMsgbox::InputBox("Wie oft soll gemischt werden?", "Mehrfach Mischen", std::to_string(proposal));
    // A blank or non-numeric answer becomes 0 and a negative one is raised to 0, so "abc" and "-2"
    // both mean no mixing at all, while "3" means three passes.
    const int32_t passes = std::max<int32_t>(0, vb::CLng(vb::Val(answer)));
    modSubroutinen::WriteIni("ANZEIGE", "Mischanzahl", static_cast<int64_t>(passes), gHauptIni);
    int32_t done = 0;
    int err = 0;
    std::string why;
    ReplaceRows(
        [&](const std::string& list, std::string*) {
            // The returned number is the count of completed passes, while err and why are filled
            // for the message shown after ReplaceRows has returned.
            done = modDateiOperationen::MixTippliste(list, passes, err, why);
            // a pass that failed after others keeps what they mixed
            return done > 0 || passes == 0;
        },
        false, tiplist::Document::Counts::Unknown);
    // With 5 passes wanted and 2 done, the message names pass 3 of 5 and says that the result of
    // the previous pass stays. A why text is preferred to the reason for the error number. Zero
    // wanted passes never get here, as 0 is not less than 0.
    if (done < passes)
        ShowMsgBox("Die Tippliste\n" + platform::ToUtf8(tiplist::Document::Instance().Path()) +
                       "\nkonnte nicht gemischt werden (Mischdurchgang " +
                       std::to_string(done + 1) + " von " + std::to_string(passes) + ").\n" +
                       (!why.empty() ? why + "\n" : err != 0 ? FileErrorBox::Reason(err) + "\n" : std::string()) +
                       (done > 0 ? "Sie bleibt so, wie der vorige Durchgang sie gemischt hat."
                                 : "Sie bleibt unverändert."),
                   modSevMsgbox::vbCritical, "Mehrfach Mischen");
    // only a list that was mixed lost its slip numbers
    if (done > 0)
        slipNumbersCleared();
}

namespace actions {

void Handlers::TipplistenVerbinden(frmMain& f, const Row&)
{
    f.JoinTipplisten();
}

void Handlers::TipplisteReparieren(frmMain& f, const Row&)
{
    f.RepairTippliste();
}

void Handlers::Eigensystem(frmMain& f, const Row&)
{
    f.OfferEigensystem();
}

} // namespace actions

// The own system from the open list, after the user agreed.
void frmMain::OfferEigensystem()
{
    if (!ListOpenOrSay())
        return;
    // The path is held by reference and not copied, so it must not be used beyond a change of the
    // open document.
    const std::string& list = tiplist::Document::Instance().Path();
    // A path that no longer leads to a regular file ends the command silently, before the user is
    // asked anything.
    if (platform::WhatLiesAt(list).kind != platform::FileKind::Regular)
        return;
    const int antwort = ShowMsgBox(
                 "Diese Funktion erzeugt aus der geöffneten Tippliste ein Eigensystem.\n"
                 "Die Tippliste bleibt davon unberührt!\n"
                 "Der Dateiname für das neue System wird automatisch wie folgt erzeugt:\n\n"
                 "[Anzahl Wahlzahlen] _ [Garantie 1'1] _ [Anzahl Systemreihen] .TXT\n\n"
                 "Das System wird anschließend im Ordner \\Systeme\\Eigene\\Bank(0-4) abgelegt.\n"
                 "Den genauen Systemnamen erfahren Sie nach der Erzeugung des Systemes.\n\n"
                 "Möchten Sie das Eigensystem erstellen?",
                 modSevMsgbox::vbYesNo + modSevMsgbox::vbQuestion, "Erstelle System aus Tipp");
    if (antwort == modSevMsgbox::vbYes)
        CreateEigensystem();
}

// The repair cannot be undone, so the question comes before anything is touched, and its second
// button, No, is the default. The result and the failure text are collected in the callback and
// reported only after ReplaceRows has returned.
void frmMain::RepairTippliste()
{
    if (!ListOpenOrSay())
        return;
    const int antwort = ShowMsgBox("Diese Funktion versucht defekte Tipplisten zu reparieren.\n"
                                   "Der Vorgang kann nicht rückgängig gemacht werden!\n"
                                   "Sie sollten also vorher sicherstellen, daß die Tippliste defekt ist.\n"
                                   "Soll der Reparaturversuch an der Tippliste durchgeführt werden?",
                                   modSevMsgbox::vbYesNo + modSevMsgbox::vbQuestion + modSevMsgbox::vbDefaultButton2,
                                   "Tippliste reparieren");
    if (antwort != modSevMsgbox::vbYes)
        return;
    HideViews();
    // a healthy list read as 17-byte rows would be destroyed
    auto repair = ModConvertTipp::Repair::NotOld;
    std::string failure;
    ReplaceRows(
        [&](const std::string& list, std::string*) {
            // The callback returns true whatever happens; the real outcome travels through the
            // repair variable, which the two checks below turn into messages.
            repair = ModConvertTipp::RepairTipList(list, &failure);
            return true;
        },
        false, tiplist::Document::Counts::Unchanged);
    // Failed and NotOld each have their own message; with other outcomes nothing more is said
    // here.
    if (repair == ModConvertTipp::Repair::Failed)
        ShowMsgBox(failure, modSevMsgbox::vbCritical, ModConvertTipp::kKonvertierFehler);
    if (repair == ModConvertTipp::Repair::NotOld)
        ShowMsgBox("Die Tippliste liegt nicht im alten Format vor.\nSie wurde nicht verändert.",
                   modSevMsgbox::vbInformation, "Tippliste reparieren");
}

// The number choice is loaded from the open list's companion into the shared choice, then passed
// with the list to the system builder. Each result kind ends in one message. Loading comes first,
// so the shared choice is replaced even if the list is then refused as empty.
void frmMain::CreateEigensystem()
{
    const tiplist::Document& doc = tiplist::Document::Instance();
    SetzeZahlenwahl(Zahlenwahl(modSubroutinen::ReadIni("ZAHLENAUSWAHL", "Systemzahlen", "", doc.Companion(), 1024),
                               modSubroutinen::ReadIni("ZAHLENAUSWAHL", "Bankzahlen", "", doc.Companion(), 1024)));
    // an empty list is refused before its number choice is looked at
    if (const platform::FileAt at = platform::WhatLiesAt(doc.Path()); at.kind != platform::FileKind::Regular || at.size == 0) {
        ShowMsgBox("Der aktive Tipp enthält keine Tippreihen!", modSevMsgbox::vbCritical, "Eingabeliste ist leer");
        return;
    }
    const Zahlenwahl& wahl = AktuelleZahlenwahl();
    const auto r = modEigensystem::CreateEigensystem(doc.Path(), wahl.Systemzahlen(), wahl.Bankzahlen());
    using R = modEigensystem::Result;
    switch (r.kind) {
    // The builder can also find the list empty, although the file passed the size test above, and
    // the user then reads the same text.
    case R::EmptyList:
        ShowMsgBox("Der aktive Tipp enthält keine Tippreihen!", modSevMsgbox::vbCritical, "Eingabeliste ist leer");
        return;
    case R::NoSystemNumbers:
        ShowMsgBox("Der aktive Tipp enthält keine Systemzahlen,\nSysteme müssen mind. 2 Systemzahl enthalten.",
                   modSevMsgbox::vbInformation, "Systemerstellung abgelehnt");
        return;
    case R::Created:
        ShowMsgBox("Das Eigensystem wurde im Ordner " + r.folder + " abgelegt\nDas Eigensystem trägt den Namen " +
                       r.fileName,
                   modSevMsgbox::vbInformation, "Systemabwicklung erstellt");
        return;
    // A foreign number is reported with its row, such as row 12. Every other kind not named above
    // adds the error text if there is one, or nothing if it is empty.
    default: {
        std::string why = r.kind == R::ForeignNumber
                              ? "\nDie Tippreihe " + std::to_string(r.badRow) + " enthält eine Zahl außerhalb der Zahlenauswahl."
                              : (r.error.empty() ? std::string() : "\n" + r.error);
        ShowMsgBox("Beim Erstellen des Systemes ist ein Fehler aufgetreten!\nEs wurde kein System erstellt!" + why,
                   modSevMsgbox::vbCritical, "System aus Tipp erstellen");
        return;
    }
    }
}

// Joining needs a state without an open list, so an open one is named in a message and released
// before the join window is opened.
void frmMain::JoinTipplisten()
{
    if (const std::string& list = tiplist::Document::Instance().Path(); !vb::Trim(list).empty()) {
        const size_t cut = list.find_last_of("/\\");
        // The cut keeps the separator, so a path ending in "\Tipps\a.qxt" gives "\a.qxt" and the
        // title reads "Tipp ...\a.qxt schließen". A path without a separator is used whole.
        const std::string name = cut == std::string::npos ? list : list.substr(cut);
        ShowMsgBox("Beim Verbinden der Tipps darf kein Tipp aktiv sein!\nDer aktive Tipp wird geschlossen.",
                   modSevMsgbox::vbInformation, "Tipp ..." + name + " schließen");
        // The release comes after the name was copied and the message shown, because list refers
        // to the path inside the document.
        tiplist::Document::Instance().Release();
    }
    // a tip folder that is gone leaves the current folder as it is
    std::error_code ec;
    if (!gTipplistenOrdner.empty())
        std::filesystem::current_path(gTipplistenOrdner, ec);
    // The window is reached through an entry that may be unset, in which case nothing opens.
    if (tools::entries::frmSpieleVerbinden)
        tools::entries::frmSpieleVerbinden();
}
