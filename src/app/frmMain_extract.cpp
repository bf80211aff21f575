// Edit item "Tipps aus Basistipp extrahieren": the open list refilled from
// the rows of a base list that consist of the chosen numbers.
#include "app/frmMain.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Zahlenwahl.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "tiplist/Document.h"
#include "tiplist/Entries.h"
#include "tiplist/modDateiOperationen.h"
#include "tiplist/modTippExtraktion.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WaitCursor.h"

#include <filesystem>

#include <QApplication>

namespace {

using modSevMsgbox::ShowMsgBox;
namespace tx = modTippExtraktion;


// Merges two number lists into one with single spaces between the numbers. If b is blank, the
// space added for the join is trimmed off again at the end.
std::string joinedNumbers(const std::string& a, const std::string& b)
{
    std::string s = std::string(vb::Trim(a)) + " " + std::string(vb::Trim(b));
    // Each turn removes one space of a double pair and searches again from the start, so three
    // spaces shrink to two and then to one.
    for (size_t p; (p = s.find("  ")) != std::string::npos;)
        s.erase(p, 1);
    return std::string(vb::Trim(s));
}

} // namespace

// The base file and the way bank numbers count are settled first, then the rows are extracted
// inside ReplaceRows. Only a run that kept rows goes on to update the number choice and open the
// list again.
void frmMain::ExtractTippFromBase()
{
    const tiplist::Document& doc = tiplist::Document::Instance();
    const int antwort = ShowMsgBox("Wählen Sie den Basistipp aus welchem die Tippreihen extrahiert werden sollen.",
                                   modSevMsgbox::vbOKCancel + modSevMsgbox::vbExclamation, "Tipps aus Basis extrahieren");
    if (antwort == modSevMsgbox::vbCancel)
        return;

    std::error_code ec;
    if (!gTipplistenOrdner.empty())
        std::filesystem::current_path(gTipplistenOrdner, ec);
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Open;
    req.title = gSpielscheinTyp + " - Tippliste öffnen";
    req.initial = gTipplistenOrdner;
    req.filter = "Tipp-Dateien (*.qxt)|*.qxt";
    // A cancelled dialog becomes an empty name, which the next check treats like having no open
    // list: the command ends without a message.
    const std::string base = platform::modal::ChooseFile(req).value_or("");
    if (vb::Trim(doc.Path()).empty() || base.empty())
        return;
    if (!platform::HasExtension(base, ".qxt")) {
        ShowMsgBox("Sie haben keine Tipp-Datei als Basistipp gewählt.\nBitte wählen Sie den Basistipp erneut.",
                   modSevMsgbox::vbInformation, "Falsches Dateiformat");
        return;
    }

    // Repainting and handling pending events first lets the window recover from the closed dialogs
    // before the long run begins.
    repaint();
    DoEvents();
    ui::WaitCursor busy;
    // the choice in hand, else the open list's
    if (AktuelleZahlenwahl().Systemzahlen().empty())
        SetzeZahlenwahl(Zahlenwahl(modSubroutinen::ReadIni("ZAHLENAUSWAHL", "Systemzahlen", "", doc.Companion(), 1024),
                                   modSubroutinen::ReadIni("ZAHLENAUSWAHL", "Bankzahlen", "", doc.Companion(), 1024)));
    // A copy is taken because the extraction handles events while it runs, and the same numbers
    // are needed again afterwards.
    const Zahlenwahl wahl = AktuelleZahlenwahl();
    const int k = wahl.AnzGesamt();
    const int nb = wahl.AnzBank();

    // Without bank numbers only the system numbers count. A single bank number means Komplett
    // without asking, as one number cannot be partly present; from two on the user decides.
    tx::Mode mode = nb == 0 ? tx::Mode::SystemOnly : tx::Mode::Komplett;
    if (nb >= 2) {
        modSevMsgbox::MsgBoxExtras captions;
        // The captions replace Yes and No in that order, so the vbNo tested below stands for
        // "teilweise" and any other answer keeps Komplett.
        captions.buttonCaptions = {"komplett", "teilweise"};
        // The wait cursor is switched off while the question is open and on again for the
        // extraction.
        busy.set(false);
        const int answer = ShowMsgBox("Sie haben " + std::to_string(nb) +
                                          " Bankzahlen gewählt!\nWie sollen diese Bankzahlen in jeder Tippreihe "
                                          "enthalten sein?\n",
                                      modSevMsgbox::vbYesNo + modSevMsgbox::vbQuestion, "Bankzahlen erkannt", captions);
        mode = answer == modSevMsgbox::vbNo ? tx::Mode::Teilweise : tx::Mode::Komplett;
        busy.set(true);
    }

    // the list is replaced only when rows qualify; a replaced one is opened
    // anew below with its companion file's new keys
    tx::Result r;
    ReplaceRows(
        [&](const std::string& list, std::string*) {
            // The running count has its own variable because r is assigned only once Extract
            // returns, while the progress callback needs the number earlier.
            int64_t kept = 0;
            r = tx::Extract(
                base, list, doc.Companion(), wahl.Systemzahlen(), wahl.Bankzahlen(), mode,
                [this, &kept](int64_t read, int64_t) {
                    StatusBar1->SetText(4, QString::fromStdString(ModTools::FormatAnzahl(kept) + " von " +
                                                                  ModTools::FormatAnzahl(read) + " extrahiert"));
                    DoEvents();
                    return true;   // the extraction has no stop
                },
                &kept);
            // A run that failed or kept no row returns false, so ReplaceRows is told that there is
            // nothing to take over.
            return r.ok && r.kept > 0;
        },
        false, tiplist::Document::Counts::Unchanged);
    busy.set(false);
    // Failure is tested before the zero count, so that an error is not reported as a base list
    // without matching rows.
    if (!r.ok) {
        ShowMsgBox("Die Tippreihen konnten nicht extrahiert werden.\n" + r.error, modSevMsgbox::vbCritical,
                   "Tipps aus Basis extrahieren");
        return;
    }
    if (r.kept == 0) {
        ShowMsgBox(tx::MatchReport(r, k), modSevMsgbox::vbInformation,
                   "Funktionsabbruch: Tipp-Extraktion nicht möglich");
        return;
    }

    if (mode == tx::Mode::Teilweise) {
        // With partly used bank numbers the choice becomes one plain set: system "1 2 3" and bank
        // "7 8" turn into system "1 2 3 7 8" with no bank. This is done before the list is checked
        // and opened below.
        SetzeZahlenwahl(Zahlenwahl(joinedNumbers(wahl.Systemzahlen(), wahl.Bankzahlen()), ""));
    }
    ShowMsgBox("Fertig, - " + std::to_string(r.kept) + " Tippreihen extrahiert", modSevMsgbox::vbInformation,
               "Tipp-Extraktion erfolgreich");
    tiplist::entries::CheckWahlzahlen(doc.Path());
    OPEN_TIPPLISTE(doc.Path());
}
