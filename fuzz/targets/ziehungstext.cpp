// The draws-and-quotas text (typed, pasted or saved) and its number and date
// readers.
#include "FuzzFile.h"
#include "core/Zahlnotation.h"
#include "draws/DrawHistory.h"
#include "draws/modZiehungsDaten.h"
#include "draws/modZiehungsDaten_paste.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto text = fuzz::View(data, size);
    for (int klassen : {12, 13}) {
        auto rows = draws::ParseZQText(text, klassen);
        std::vector<ZiehungSatz> saetze;
        draws::ZeilenZuSaetzen(rows, saetze);
        draws::PruefeZQText(text, klassen);
        draws::MakePrizeQuoten(rows);
    }
    modZiehungsDaten::LeseZahl(text);
    modZiehungsDaten::FuehrendeZahl(text);
    modZiehungsDaten::LeseDatum(text);
    zahlnotation::LeseBetrag(text);
    for (auto lotterie : {"EuroMillions", "EuroJackpot"}) {
        modZiehungsDaten::Zeile row(modZiehungsDaten::kSpalten);
        const auto l = modZiehungsDaten::LeseErgebnisseite(text, lotterie);
        if (l.seite)
            modZiehungsDaten::SeiteInZeile(*l.seite, modZiehungsDaten::SeitenKlassen(lotterie), row, 1);
        modZiehungsDaten::BereinigePaste(text, lotterie);
    }
    return 0;
}
