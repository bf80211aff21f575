// The draws-and-quotas text (typed, pasted or saved) and its number and date
// readers.
#include "FuzzFile.h"
#include "core/Gewinnklassen.h"
#include "core/Zahlnotation.h"
#include "draws/DrawHistory.h"
#include "draws/modZiehungsDaten.h"
#include "draws/modZiehungsDaten_paste.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto text = fuzz::View(data, size);
    // each input is read for one lottery, chosen by its length, so both are
    // fuzzed at half the cost an input would take for both
    const lotterie::Lotterie lot = size % 2 == 1 ? lotterie::Lotterie::EuroMillions : lotterie::Lotterie::Eurojackpot;
    {
        auto rows = draws::ParseZQText(text, Gewinnklassen::Anzahl(lot));
        std::vector<ZiehungSatz> saetze;
        // the same checks as PruefeZQText, which parses the text again
        draws::ZeilenZuSaetzen(rows, saetze, lot);
        draws::MakePrizeQuoten(rows);
    }
    modZiehungsDaten::LeseZahl(text);
    modZiehungsDaten::FuehrendeZahl(text);
    modZiehungsDaten::LeseDatum(text);
    zahlnotation::LeseBetrag(text);
    {
        modZiehungsDaten::Zeile row(modZiehungsDaten::kSpalten);
        // what BereinigePaste does, without reading the page a second time
        const auto l = modZiehungsDaten::LeseErgebnisseite(text, lot);
        if (l.seite) {
            modZiehungsDaten::SeiteInZeile(*l.seite, modZiehungsDaten::SeitenKlassen(lot, l.seite->datum), row, 1, lot);
            modZiehungsDaten::BereinigteSeite(*l.seite, lot);
        }
    }
    return 0;
}
