// "&Drucken" of "Wahlzahl-Häufigkeit in der Tippliste": the chart, the table
// of the numbers with the equalising summary, or both on one portrait page.
#include "analysis/distribution/ZahlenImTipp.h"

#include "analysis/distribution/VerteilungsAnzeige.h"
#include "analysis/distribution/VerteilungsDruck.h"
#include "analysis/distribution/modVerteilungsDruck.h"
#include "core/Globals.h"
#include "core/VbRuntime.h"
#include "platform/Printer.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Grid.h"

#include <QLineEdit>

#include <cmath>

namespace analysis {

namespace {

namespace pp = platform::printer;
namespace dv = analysis::distribution;
namespace vd = modVerteilungsDruck;

} // namespace

void ZahlenImTipp::GrafikDrucken()
{
    druck_.reset();   // a chart page nobody finished is given up
    if (!dv::DruckerWaehlen(DruckerAuswahl))
        return;
    int ausrichtung = pp::kPortrait;
    if (GrafikUndText == 0) {
        const int a = dv::Frage("In welcher Papierausrichtung soll der Ausdruck erfolgen?", "Ausrichtung beim Drucken",
                                "&vertikal", "&horizontal");
        if (a < 0)
            return;
        ausrichtung = a == 1 ? pp::kPortrait : pp::kLandscape;
    }
    auto job = std::make_unique<dv::DruckAuftrag>();
    if (!job->Beginne(ausrichtung)) {
        dv::DruckFehler();
        return;
    }
    const int gelesen = job->Ausrichtung();
    bool ok = true;
    if (gelesen == pp::kPortrait)
        ok = job->Bild(Graph1, QRectF(25, 25, 160, 100));
    else if (gelesen == pp::kLandscape)
        ok = job->Bild(Graph1, QRectF(25, 25, 240, 160));
    if (ok && GrafikUndText == 1) {
        druck_ = std::move(job);   // the text part goes below the chart
        return;
    }
    if (!ok || !job->Ende())
        dv::DruckFehler();   // the job goes with `job`
}

void ZahlenImTipp::TextDrucken()
{
    // the chart page of "Grafik und Text"; a Cancel here gives it up too
    std::unique_ptr<dv::DruckAuftrag> job = std::move(druck_);
    if (!dv::DruckerWaehlen(DruckerAuswahl))
        return;
    const int a = dv::Frage("Möchten Sie nur die gewählten Zahlen oder alle Zahlen drucken?", "Textauswahl",
                            "&Gewählte", "&Alle");
    if (a < 0)
        return;
    const auto tabelle = vd::Tabelle(verteilungTabelle_->DruckZellen(), a == 0);
    if (!tabelle) {
        dv::DruckFehler();
        return;
    }
    if (!job) {
        job = std::make_unique<dv::DruckAuftrag>();
        if (!job->Beginne(pp::kPortrait)) {
            dv::DruckFehler();
            return;
        }
    }
    bool ok = true;
    auto zeile = [&](const std::string& text) {
        job->x = 25;
        ok = ok && job->Zeile(text);
    };
    job->y = 20;
    job->Schrift(10, false);
    zeile(TipplistePfad);
    job->y = GrafikUndText == 0 ? 24 : 140;
    zeile(vd::Titel(TipplistePfad));
    zeile("");
    job->Schrift(11, true);
    zeile(vd::kKopf);
    zeile(std::string(vd::kStriche, '-'));
    double merk = job->y;
    for (const vd::Eintrag& e : *tabelle) {
        // the right item goes back up to the line of the left one
        if (!e.rechts)
            merk = std::nearbyint(job->y);
        job->y = merk;
        job->Schrift(10, e.fett);
        zeile(e.text);
    }
    job->Schrift(10, false);
    zeile(" ");
    zeile(" ");
    for (const std::string& z : vd::Zusammenfassung(TippreihenAnfang, TippreihenAktuell, sBaseTippPath))
        zeile(z);
    if (modZahlenImTipp::Versatz(txtDurchschnitt->text().toStdString(), gDezimalTrenner) != 0) {
        zeile("");
        zeile(vd::RealDurchschnitt(txtDurchschnitt->property("Tag").toString().toStdString(),
                                   txtDurchschnitt->text().toStdString()));
    }
    if (!ok || !job->Ende())
        dv::DruckFehler();
}

} // namespace analysis
