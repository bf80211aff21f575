// "&Drucken" of "Wahlzahlen in Tipplisten vergleichen": the value table,
// all rows or the selected ones.
#include "analysis/distribution/ZahlenImTippVergleichen.h"

#include "analysis/distribution/VerteilungsDruck.h"
#include "analysis/distribution/modVerteilungsDruck.h"
#include "platform/Printer.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Grid.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QDateTime>

namespace analysis {

namespace dv = analysis::distribution;
namespace vd = modVerteilungsDruck;
namespace mz = modZahlenImTipp;

// Prints the value table in three steps: printer, choice of rows, then the job. Leaving either
// dialog ends it before a job is started.
void ZahlenImTippVergleichen::WerteDrucken()
{
    if (!dv::DruckerWaehlen(DruckerAuswahl))
        return;
    bool nurGewaehlt = false;
    // The question is only put when rows are selected; otherwise all rows are printed.
    if (!Grid2->SelectedRows().empty()) {
        const int a = dv::Frage("Möchten Sie nur die gewählten Zeilen oder alle Zeilen drucken?", "Textauswahl",
                                "&Gewählte", "&Alle");
        if (a < 0)
            return;
        nurGewaehlt = a == 1;
    }
    // Collects grid row numbers, which start at 1; the selection ends at the first SelectedRow
    // that is not positive.
    std::vector<int> zeilen;
    if (nurGewaehlt)
        for (int k = 1; Grid2->SelectedRow(k) > 0; ++k)
            zeilen.push_back(Grid2->SelectedRow(k));
    else
        for (int r = 1; r <= werte_.Count(); ++r)
            zeilen.push_back(r);

    ui::WaitCursor sanduhr;
    dv::DruckAuftrag job;
    bool ok = job.Beginne(platform::printer::kPortrait);
    // Every line starts at x = 25 again. Once ok is false, the && skips all further output, so one
    // failure carries through to the check at the end.
    auto zeile = [&](const std::string& text) {
        job.x = 25;
        ok = ok && job.Zeile(text);
    };
    job.Schrift(12, false);
    job.y = 24;
    zeile(vd::WerteTitel(QDateTime::currentDateTime().toString("dd.MM.yyyy HH:mm").toStdString()));
    zeile("");
    job.Schrift(11, true);
    zeile(vd::kWerteKopf);
    zeile(std::string(vd::kWerteStriche, '-'));
    job.Schrift(10, false);
    for (int r : zeilen) {
        const mz::WerteZeile& w = werte_.Shown(r).werte;
        // A row that cannot be set as a print line fails the whole job instead of being left out.
        const auto z = vd::WerteZeile(w.name, w.o, w.u, std::to_string(w.zeilen));
        ok = ok && z.has_value();
        if (!ok)
            break;
        zeile(*z);
    }
    zeile(" ");
    zeile(" ");
    ok = ok && job.Ende();
    if (!ok)
        dv::DruckFehler();   // the job is given up with `job`
}

} // namespace analysis
