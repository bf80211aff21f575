// "An&gleichen" of "Wahlzahl-Häufigkeit in der Tippliste": the base tip with
// its base field, and the runs that append rows of below-mean numbers into
// the [A] list. The work is modAngleichen's.
#include "analysis/distribution/ZahlenImTipp.h"
#include "platform/ui/QtText.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "platform/Modal.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"

#include <QPushButton>

#include <chrono>

namespace analysis {

namespace {

namespace ma = modAngleichen;
namespace ms = modSevMsgbox;

using ui::q;

// Shared by both base tip choices. The result is empty when the dialog is cancelled, and a
// returned path may name a file that does not exist, so callers have to cope with a failed read.
std::optional<std::string> basisDialog(const std::string& titel)
{
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Open;
    req.title = titel;
    req.initial = gTipplistenOrdner;
    req.filter = "Tipp-Dateien (*.qxt)|*.qxt";
    req.anyName = true;   // the file need not exist
    return platform::modal::ChooseFile(req);
}

void basisFehler()
{
    ms::ShowMsgBox(ma::kBasisFehler, ms::vbOKOnly | ms::vbCritical, "Anwendungsfehler");
}

// Seeds the equalising runs from the clock, so repeated runs on the same list can draw
// differently.
uint64_t uhrSaat()
{
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

// The path is replaced only after a real choice, and the field is built from it at once, so
// sBaseTippPath and Basisfeld change together.
void ZahlenImTipp::BasistippWaehlen()
{
    StatusBar1->SetText(8, QString::fromUtf8("Wählen Sie einen Basistipp"));
    const auto datei = basisDialog(gSpielscheinTyp + " - Basis-Tippliste öffnen");
    if (!datei || datei->empty())
        return;   // an earlier base tip stays
    sBaseTippPath = *datei;
    ErzeugeBasisfeld();
}

void ZahlenImTipp::ErzeugeBasisfeld()
{
    StatusBar1->SetText(8, "erzeuge Basisfeld, bitte warten...");
    // The old field is dropped before the build, so a failure cannot leave a field that belongs to
    // another path.
    Basisfeld.reset();
    const auto e = ma::ErzeugeBasisfeld(sBaseTippPath, [this](int64_t i, int64_t rows) {
        sevProgressBar1->setRange(0, static_cast<int>(std::min<int64_t>(rows, INT32_MAX)));
        sevProgressBar1->setValue(static_cast<int>(std::min<int64_t>(i, INT32_MAX)));
        // Keeps the window painting and responding during the build.
        DoEvents();
        return true;   // the build has no stop
    });
    sevProgressBar1->setValue(0);
    if (!e.feld) {
        // panel 8 keeps what it showed at the failure
        basisFehler();
        // Path and field are both empty after a failure, the same state as with no base tip
        // chosen.
        sBaseTippPath.clear();
        return;
    }
    Basisfeld = std::move(e.feld);
    StatusBar1->SetText(8, "");
}

// Searches with another tip without touching sBaseTippPath or Basisfeld.
void ZahlenImTipp::AndererBasistippWaehlen()
{
    StatusBar1->SetText(8, QString::fromUtf8("Anderen Tipp als Basistipp wählen"));
    const auto datei = basisDialog("Anderen Tipp als Basistipp wählen");
    if (!datei || vb::Trim(*datei).empty())
        return;
    // a failed search is reported, the equalising's base tip stays
    if (!WZSuche(*datei, WZGruppe, false))
        basisFehler();
}

// Reports a run that had too few numbers and returns true, so the caller stops before
// angleichenEnde. mind is used for the message text only.
bool ZahlenImTipp::zuWenig(const ma::Ergebnis& e, int mind)
{
    if (e.ende != ma::Ergebnis::ZuWenig)
        return false;
    ms::ShowMsgBox(ma::ZuWenigText(mind, Durchschnitt), ms::vbOKOnly | ms::vbInformation, ma::kZuWenigTitel);
    return true;
}

void ZahlenImTipp::angleichenEnde(const ma::Ergebnis& e)
{
    // From here on the window works on the [A] list, if the run produced one; otherwise path and
    // count stay as they were.
    if (!e.aListe.empty()) {
        TipplistePfad = e.aListe;
        TippreihenHinzugefuegt = e.tippreihenHinzugefuegt;
    }
    // An error text is shown even if the run ended in another way, for example exhausted.
    if (e.ende == ma::Ergebnis::Fehler || !e.fehler.empty())
        ms::ShowMsgBox("Die angeglichene Tippliste konnte nicht geschrieben werden.\r\n" + e.fehler,
                       ms::vbOKOnly | ms::vbExclamation, ma::kZuWenigTitel);
    sevProgressBar1->setValue(0);
    StatusBar1->SetText(8, "");
    // Evaluates the list again after every finished run, also after a write error, so the display
    // matches the file now in TipplistePfad.
    AnalyseTippliste(TipplistePfad, Durchschnitt);
}

namespace {

// runs inside the window's run scope, which owns the stop
ma::Hooks hooksFuer(ui::RunScope* run, const std::function<void(const ma::Stand&)>& zeige)
{
    ma::Hooks h;
    // Called during the run to let events through; true means stop. Without a run scope there is
    // nothing to ask, so the events are handled and the run goes on.
    h.pump = [run] {
        if (run)
            return run->YieldStopped();
        DoEvents();
        return false;
    };
    h.zeige = zeige;
    return h;
}

} // namespace

void ZahlenImTipp::AngleichenPerZufall()
{
    ui::at(cmdButton, ZahlenImTippButton::Angleichen)->setEnabled(false);
    // Copies the counts of the last analysis, so the run keeps its own figures while events are
    // handled; without an analysis all 51 are zero.
    const std::array<int64_t, 51> anzahl = verteilung ? verteilung->z.anzahl : std::array<int64_t, 51>{};
    const auto hooks = hooksFuer(run_, [this](const ma::Stand& s) {
        const std::string t = ModTools::FormatAnzahl(s.zeilen);
        StatusBar1->SetText(2, q(t));
        StatusBar1->SetWidth(2, static_cast<int>(t.size() + 2) * 100);
    });
    // The random method needs no base field, hence the nullptr.
    const auto e = ma::Angleichen(ma::Methode::Zufall, TipplistePfad, anzahl, Durchschnitt, TippreihenAnfang, nullptr,
                                  uhrSaat(), hooks);
    if (zuWenig(e, 6))
        return;
    angleichenEnde(e);
}

void ZahlenImTipp::AngleichenMitBasistipp()
{
    ui::at(cmdButton, ZahlenImTippButton::Angleichen)->setEnabled(false);
    const std::array<int64_t, 51> anzahl = verteilung ? verteilung->z.anzahl : std::array<int64_t, 51>{};
    StatusBar1->SetText(8, QString::fromUtf8("Abgeleich mit Basistipp laüft, bitte warten..."));
    const auto hooks = hooksFuer(run_, [this](const ma::Stand& s) {
        // Both figures are capped alike to fit the int range of the bar.
        sevProgressBar1->setRange(0, static_cast<int>(std::min<int64_t>(s.total, INT32_MAX)));
        sevProgressBar1->setValue(static_cast<int>(std::min<int64_t>(s.geprueft, INT32_MAX)));
        StatusBar1->SetText(8, QString::fromUtf8(ModTools::FormatAnzahl(s.geprueft) + "/" +
                                                 ModTools::FormatAnzahl(s.total) + " geprüft, bitte warten..."));
        const std::string zeilen = ModTools::FormatAnzahl(s.zeilen);
        StatusBar1->SetText(2, q(zeilen));
        StatusBar1->SetWidth(2, static_cast<int>(zeilen.size() + 2) * 100);
        const std::string neu = std::to_string(s.hinzugefuegt) + " Tipps hinzugefügt";
        StatusBar1->SetText(9, QString::fromUtf8(neu));
        // Counts characters, not bytes, because "ü" takes two bytes in UTF-8: "12 Tipps
        // hinzugefügt" has 20 characters and 21 bytes, giving 2200.
        StatusBar1->SetWidth(9, static_cast<int>(vb::CharCount(neu) + 2) * 100);
    });
    const auto e = ma::Angleichen(ma::Methode::Basistipp, TipplistePfad, anzahl, Durchschnitt, TippreihenAnfang,
                                  Basisfeld ? &*Basisfeld : nullptr, uhrSaat(), hooks);
    // The waiting text in panel 8 is cleared here because angleichenEnde, which otherwise does it,
    // is skipped.
    if (zuWenig(e, 7)) {
        StatusBar1->SetText(8, "");
        return;
    }
    if (e.ende == ma::Ergebnis::Erschoepft) {
        // the list switches to the [A] list before the question
        if (!e.aListe.empty())
            TipplistePfad = e.aListe;
        // Yes lets the user choose a new base tip, Cancel drops the present one with its field,
        // and No keeps it. None of them starts another run; all three go on to angleichenEnde.
        const int a = ms::ShowMsgBox(ma::ErschoepftText(e.total, e.n, e.hinzugefuegt),
                                     ms::vbYesNoCancel | ms::vbQuestion, ma::kErschoepftTitel);
        if (a == ms::vbYes) {
            BasistippWaehlen();
        } else if (a == ms::vbCancel) {
            sBaseTippPath.clear();
            Basisfeld.reset();
        }
    }
    angleichenEnde(e);
}

} // namespace analysis
