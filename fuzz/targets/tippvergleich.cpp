// What the tip-list comparison reads of lists it did not write: a list as
// pseudo draws, a typed pseudo draw, the list's companion file (its numbers
// and the equalising log lines), and the results file Tippvergleich.txt
// (its lines' shares and column sums).
#include "FuzzFile.h"
#include "analysis/modTippvergleich.h"
#include "analysis/modVergleichsergebnis.h"
#include "analysis/tiplistcompare/modListenauswahl.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto text = fuzz::View(data, size);
    const std::string s(text);
    modTrefferzaehlung::EuroZiehung draw;
    modTippvergleich::ParsePseudoziehung(s, 12, draw);
    modListenauswahl::AngleichZeilen(s);
    {
        modVergleichsergebnis::Ergebnisdatei ergebnisse;
        if (modVergleichsergebnis::LiesErgebnisText(s, ergebnisse)) {
            for (const auto& zeile : ergebnisse.zeilen)
                modVergleichsergebnis::ZeilenAnteil(zeile, 101);
            std::string line;
            modVergleichsergebnis::Spaltensummen(ergebnisse.zeilen, "SPALTENSUMMEN:", 101, line);
        }
    }
    {
        fuzz::InputFile in(text, "Liste.qxt");
        std::vector<modTrefferzaehlung::EuroZiehung> draws;
        modTippvergleich::LadePseudoListe(in.path(), 12, draws);
        in.ExpectUnchanged();
    }
    // the same bytes as the companion of a small list
    fuzz::InputFile ini(text, "Liste.ini");
    const std::string list = ini.folder() + "/Liste.qxt";
    fuzz::WriteFile(list, std::string_view("\x01\x02\x03\x04\x05", 5));
    modTippvergleich::GetTipListInfo(list, 1);
    modListenauswahl::HinzugefuegteReihen(list);
    ini.ExpectUnchanged();
    return 0;
}
