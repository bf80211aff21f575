#pragma once
// Preset tips from 3- and 4-number combinations: the combinations of the
// chosen numbers are counted over a range of draws, those within hit bounds
// are listed (grid and combination file), and every two listed combinations
// that together hold exactly five numbers mark that 5-number row. Marked rows
// are appended to a tip list.
//
//   auto liste = modVorgabetipp::Wahlzahlen(feldText);
//   auto tabelle = modVorgabetipp::Kombinationen(liste, 4, 1);
//   modVorgabetipp::Trefferzaehler z(draws, von, bis, 4);
//   ... z.Treffer(tabelle[s]) for every slot ...
//   modVorgabetipp::MarkierePaare(LeseKombinationsdatei(datei), marken, step);
//   modVorgabetipp::HaengeAn(liste, marken, step);
#include "platform/RunProgress.h"
#include "core/modTrefferzaehlung.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modVorgabetipp {

inline constexpr const char* kFehler = "Fehler in der Analyse";
inline constexpr int32_t kZeilen = 2118760;

// The chosen-number list from the number field's text: runs of blanks become
// one, a remark from the first "(" on goes, the rest is split at blanks; an
// entry repeated (as its two-digit form) is kept once. An empty field gives
// 1 to 50.
std::vector<std::string> Wahlzahlen(std::string_view feldText);
// The list as the field shows it afterwards: entries joined by one blank.
std::string FeldText(const std::vector<std::string>& liste);

// The field's button: the numbers 1..50 among the blank-separated parts
// (leading number of each; others ignored), or with an empty text the chosen
// numbers given, ascending, two-digit, each once, joined by one blank.
std::string ZahlenAufbauen(std::string_view text, const std::vector<int>& gewaehlt);

// The combination table for k = 3 or 4: C(n, k) slots (index 0 = slot 1), the
// combinations of positions from `erstePosition` on in lexicographic order of
// positions, each entry made two characters ("0" in front, the last two
// kept) and joined by one blank; the slots behind the last one stay empty.
// Nothing when a built combination holds a number outside 0..50 (a text
// that is no number counts 0) or the first position is below 1.
std::optional<std::vector<std::string>> Kombinationen(const std::vector<std::string>& liste, int k,
                                                      int erstePosition);

// Hits of combinations in the draws von..bis (1-based record numbers): the
// draws holding every number of the combination. Each draw's subsets of 1..k
// numbers are added into tables indexed by their rank, so a combination costs
// one look-up whatever the range.
class Trefferzaehler {
public:
    Trefferzaehler(const std::vector<modTrefferzaehlung::Zahlenmenge>& draws, int32_t von, int32_t bis, int k);
    // A combination text of the table; a number 0 (no number) never hits.
    // Nothing for a number outside 0..50.
    std::optional<int32_t> Treffer(std::string_view kombination) const;

private:
    int k_;
    std::vector<std::vector<int32_t>> tables_;  // [j][rank], j = 1..k
};

// The numbers of a combination line, each an integer of 1..50; nothing
// otherwise.
std::optional<modTrefferzaehlung::Zahlenmenge> ZeilenMenge(std::string_view zeile);

// The lines of the combination file (CR LF; the empty rest after the last
// line end is no line). Nothing with kFehler when a part is no number of
// 1..50; an empty list for a missing file.
struct Kombinationsdatei {
    std::vector<std::string> zeilen;
    std::vector<modTrefferzaehlung::Zahlenmenge> mengen;
};
std::optional<Kombinationsdatei> LeseKombinationsdatei(const std::string& pfad);
// Writes the lines through a work file renamed over the target, each ending
// in CR LF. False when it failed.
bool SchreibeKombinationsdatei(const std::string& pfad, const std::vector<std::string>& zeilen);

// The pair step: every two lines whose numbers together are exactly five
// numbers mark that row (marken[IdNr] = 1; marken holds kZeilen + 1 entries).
// It goes over the 5-number rows and reads the counts of the listed
// combinations inside each, so its cost does not grow with the square of the
// lines. `step` is called now and then, told the pairs found so far first;
// false stops it (marks set so far stay). Returns the count of successful
// pairs, or nothing when stopped.
struct PaarSchritt {
    RunProgress schritt;
    std::function<void(int64_t paare)> gefunden;
};
std::optional<int64_t> MarkierePaare(const Kombinationsdatei& datei, std::vector<uint8_t>& marken,
                                     const PaarSchritt& step = {});

// Marked rows of the table.
int32_t ZaehleMarken(const std::vector<uint8_t>& marken);

// Appends every marked row, IdNr ascending, behind the last whole row of the
// list: numbers set, filter fields, marker and Euro numbers 0, slip number
// "0" and six blanks. The list is rewritten through a work file; `step` gets
// the rows done and in all between blocks, and false stops it with the list
// unchanged. Given the list's companion `begleiter`, the rows and the
// companion counting them in TIPP-ANZAHL and "TIPPS NACH FILTERUNG" go in as
// one change (tiplist::SwapIn): one that cannot be written leaves both as
// they were. Returns
// the rows appended, or nothing with a reason (stopped: reason empty).
std::optional<int32_t> HaengeAn(const std::string& liste, const std::vector<uint8_t>& marken,
                                const RunProgress& step = {}, std::string* error = nullptr,
                                const std::string& begleiter = {});

} // namespace modVorgabetipp
