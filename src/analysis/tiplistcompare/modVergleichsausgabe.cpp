/*
 * Puts together the texts for the comparison's reports and protocols as plain string functions,
 * and passes file writing on to platform::AppendToFile. The text from ReportNamen can be measured
 * by ReportNamenZuLang, put into a question by ReportNamenFrage and joined with the proposal from
 * ReportVorschlag in ReportPfad. No state is kept between calls, and the time is handed in by the
 * caller.
 */
#include "analysis/tiplistcompare/modVergleichsausgabe.h"

#include "analysis/modVergleichsergebnis.h"
#include "core/VbRuntime.h"
#include "platform/AppendFile.h"

#include <algorithm>
#include <cstdio>

namespace modVergleichsausgabe {

namespace {

// The text and its terminator must fit into 64 bytes, because strftime leaves the buffer undefined
// otherwise. The longest format used here gives 20 characters.
std::string zeit(const char* format, const std::tm& t)
{
    char buf[64];
    std::strftime(buf, sizeof buf, format, &t);
    return buf;
}

int zwischensummen(const std::vector<std::string>& spalte)
{
    const auto n = std::count_if(spalte.begin(), spalte.end(),
                                 [](const std::string& s) { return s.find("Zwischensumme") != std::string::npos; });
    // Two sub-total lines give 3, none gives 0.
    return static_cast<int>(n) + (n > 0 ? 1 : 0);
}

} // namespace

std::string ReportNamen(const std::vector<std::string>& dateinamen)
{
    std::string out;
    for (const std::string& n : dateinamen) {
        const size_t punkt = n.find('.');
        // "A.1.qxt" gives "A ", and a name without a dot adds just the blank.
        out += (punkt == std::string::npos ? std::string() : n.substr(0, punkt)) + " ";
    }
    return out;
}

std::string ReportVorschlag(const std::tm& jetzt)
{
    return "Vergleich " + zeit("%d-%m-%Y_%H-%M-%S", jetzt) + ".htm";
}

bool ReportNamenZuLang(const std::string& namen)
{
    return vb::CharCount(namen) > 100;
}

std::string ReportNamenFrage(const std::string& namen, const std::string& vorschlag)
{
    return "Der durch die Auswahl mehrerer Dateien erzeugte Dateiname ist zu lang (" +
           std::to_string(vb::CharCount(namen)) +
           " Zeichen).\r\nBitte vergeben Sie einen eindeutigen Namen für die Reportdatei oder bestätigen Sie den "
           "Namensvorschlag.\r\n" +
           vorschlag;
}

std::string ReportPfad(const std::string& ordner, const std::string& namen, const std::string& vorschlag)
{
    // The names text already ends in a blank, so "A B " leads to two blanks before "Vergleich".
    std::string n = namen == vorschlag ? vorschlag : namen + " " + vorschlag;
    // Replaced before the folder is put in front, so the separators in `ordner` stay.
    std::replace(n.begin(), n.end(), '/', '_');
    std::replace(n.begin(), n.end(), '\\', '_');
    return ordner + "/" + n;
}

std::string ReportUntertitel(const std::string& namen, const std::tm& jetzt)
{
    return namen + " vom: " + zeit("%d.%m.%Y %H:%M:%S", jetzt);
}

int ReportZeilenErgebnis(int gewaehlt, const std::vector<std::string>& ersteSpalte)
{
    // With 3 chosen lists and 2 sub-total lines this is 1 + 3 + 3 = 7.
    return 1 + gewaehlt + zwischensummen(ersteSpalte);
}

int ReportZeilenHaeufigkeit(const std::vector<std::string>& ersteSpalte)
{
    // The sub-total lines are already part of the size and count again here: 10 entries with 2 of
    // them give 10 + 3 = 13.
    return static_cast<int>(ersteSpalte.size()) + zwischensummen(ersteSpalte);
}

std::string SeitentitelZeitraum(const std::string& von, const std::string& bis, const std::tm& heute)
{
    return "Auswertungszeitraum: " + von + " - " + bis + "|>Stand: " + zeit("%d.%m.%Y", heute);
}

std::string SeitentitelEinzel(const std::string& liste, int pseudoReihen)
{
    return liste + " - Treffer in folgenden " + std::to_string(pseudoReihen) + " Pseudo-Ziehungsreihen.";
}

std::string SeitentitelHaeufigkeit(const std::tm& heute)
{
    return "Häufigkeitsverteilung der Wahlzahlen in Tipplisten.|>Stand: " + zeit("%d.%m.%Y", heute);
}

std::vector<std::string> ProtokollKopfzeilen(const std::string& pfad, const std::tm& jetzt, lotterie::Lotterie l)
{
    const std::string kopf = modVergleichsergebnis::ProtokollKopf(l);
    return {"Tippvergleich Summen-Protokoll: " + pfad, "erstellt am: " + zeit("%d.%m.%Y  %H:%M:%S", jetzt), " ",
            kopf, std::string(vb::CharCount(kopf), '-')};
}

bool HaengeZeileAn(const std::string& pfad, const std::string& zeile, std::string* error)
{
    return platform::AppendToFile(pfad, zeile + "\r\n", error);
}

bool DateiAnlegen(const std::string& pfad)
{
    return platform::AppendToFile(pfad, {});
}

} // namespace modVergleichsausgabe
