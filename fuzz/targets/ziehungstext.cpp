// The draws-and-quotas text (typed, pasted or saved) and its number and date
// readers.
#include "FuzzFile.h"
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
    for (auto lotterie : {"EuroMillions", "Eurojackpot"}) {
        modZiehungsDaten::Zeile row(modZiehungsDaten::kSpalten);
        modZiehungsDaten::PasteInZeile(text, lotterie, row, 1);
    }
    modZiehungsDaten::CleanPasteEuroMillions(text);
    modZiehungsDaten::CleanPasteEurojackpot(text);
    return 0;
}
