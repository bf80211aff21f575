#pragma once
// What the printouts of the distribution windows put on paper, line by line:
// the two-column table of the numbers with the equalising summary, and the
// value table of the folder window. Qt-free; the windows draw these lines.
#include <optional>
#include <string>
#include <vector>

namespace modVerteilungsDruck {

// One row of the distribution grid as shown.
struct Zelle {
    std::string wz, anzahl;
    bool fett = false;   // the number occurs in the list
    bool rot = false;    // a bank number
};

struct Eintrag {
    std::string text;
    bool fett = false;
    bool rechts = false;   // second item of its line
};
// The table items, all rows ("&Alle") or only the bold ones ("&Gewählte");
// nullopt when a count is wider than its 10-character field.
std::optional<std::vector<Eintrag>> Tabelle(const std::vector<Zelle>& zeilen, bool alle);

inline constexpr const char* kKopf = "WZ   Anzahl               WZ   Anzahl";
inline constexpr int kStriche = 37;

// "Zahlenverteilung in der Tippliste ...\Liste.qxt"
std::string Titel(const std::string& tipplistePfad);

// The closing lines: one line before any equalising, else four.
std::vector<std::string> Zusammenfassung(long long anfang, long long aktuell, const std::string& basisPfad);
// "Der Realdurchschnitt von 20 wurde um 3 geändert."
std::string RealDurchschnitt(const std::string& tag, const std::string& offsetText);

// --- value table of the folder window -----------------------------------------
inline constexpr const char* kWerteKopf = "Tippname           O        U     Anzahl";
inline constexpr int kWerteStriche = 40;
// "Wahlzahen im Tipp vergleichen" + 20 blanks + "dd.mm.yyyy hh:nn"
std::string WerteTitel(const std::string& datumZeit);
// One row; nullopt when a cell is wider than its field.
std::optional<std::string> WerteZeile(const std::string& name, const std::string& o, const std::string& u,
                                      const std::string& anzahl);

} // namespace modVerteilungsDruck
