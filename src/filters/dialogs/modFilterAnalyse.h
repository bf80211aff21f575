#pragma once
// The work behind the filter dialogs' frame, without Qt: the value of a
// draw, the IST pass over a period of the draw record file, SOLL from a
// constant table or counted over FILTER.DAT, the rounding, what the chart
// shows, the two cache files and the macro entries.
#include "filters/dialogs/FilterDialogTable.h"
#include "platform/RunProgress.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace modGetFilterFile {
class FilterDatei;
}

namespace modFilterAnalyse {

using filterdialogs::DialogDef;
using Werte = std::vector<int32_t>;


// The five numbers ascending in z when they are five distinct numbers 1..50.
bool Gueltig(const uint8_t in[5], uint8_t z[5]);

// The value of a draw for a dialog that does not read FILTER.DAT; nullopt
// for numbers that are not five distinct numbers 1..50.
std::optional<int> WertDerZiehung(const DialogDef& d, const uint8_t zahlen[5]);

// IST: per slot the draws of records von..bis (1-based, inclusive) of the
// draw record file. Records without five distinct numbers 1..50, and records
// whose value has no slot, are skipped. FILTER.DAT dialogs look the values up
// in `filterDat`, which must be open (mapped once for the whole pass).
// A false answer of `fortschritt` ends the pass: its counts are no result.
struct IstErgebnis {
    Werte ist;
    int letzterSlot = -1;   // slot of the latest draw counted
    bool abgebrochen = false;
};
IstErgebnis CountIst(const DialogDef& d, const std::string& ziehungsDatei, int64_t von, int64_t bis,
                     const modGetFilterFile::FilterDatei* filterDat = nullptr, const RunProgress& fortschritt = {});

// KombiWerte: per slot the FILTER.DAT records (all but the last, the mask
// record) whose byte n falls in that slot; bytes without a slot are skipped.
// The file is read through once in blocks; progress at fifteen steps. A
// false answer of `fortschritt` ends the pass: no values then (empty).
Werte CountSollFilterDat(const DialogDef& d, const std::string& filterDat, const RunProgress& fortschritt = {});

// Whether FILTER.DAT can serve the SOLL pass: it exists with every record.
bool FilterDatVollstaendig(const std::string& pfad);

// SOLL over `ziehungen` draws from the combinations per slot: n x D /
// 2,118,760 in double precision, rounded down for constant tables, to the
// nearest (halves to even) for counts from FILTER.DAT.
Werte Skaliere(const DialogDef& d, const std::vector<int64_t>& kombi, double ziehungen);
std::vector<int64_t> AlsKombi(const Werte& w);

// The draw period of the two period texts: the first list entry whose
// trimmed text equals the trimmed field text; first and last when none does.
struct Periode {
    int64_t von = 0;
    int64_t bis = 0;
    int64_t anzahl() const { return bis - von + 1; }
};
Periode FindZeitraum(const std::vector<std::string>& eintraege, const std::string& vonText,
                     const std::string& bisText);

// What the chart shows.
struct Punkt {
    std::string label;
    double soll = 0, ist = 0;               // bar heights
    std::string sollText, istText;          // value texts
    std::string sollHinweis, istHinweis;    // hints
};
struct Bild {
    std::string titel;
    std::string fuss;
    int serien = 2;
    std::vector<Punkt> punkte;
};
std::string Titel(const DialogDef& d);
std::string Fuss(const std::string& von, const std::string& bis);
// The analysed result; letzterSlot -1 marks nothing. bisText names the
// latest draw in its hint.
Bild Ergebnisbild(const DialogDef& d, const Werte& soll, const Werte& ist, int letzterSlot, const std::string& vonText,
                  const std::string& bisText);
// F09's picture on opening: the combinations per value, SOLL only.
Bild Startbild(const DialogDef& d, const std::string& vonText, const std::string& bisText);

// The cache pair of a dialog (DAT/<name>S.dat and <name>I.dat) and its side
// record DAT/<name>S.quelle: the draw record file it was counted from (name,
// length, checksum) and both files as written.
std::string CachePfad(const DialogDef& d, bool soll);
// The pair belongs to the draws in `ziehungsDatei` as they are now.
bool CachePasst(const DialogDef& d, const std::string& ziehungsDatei);
// Both arrays, or nullopt when either file is missing, unreadable, of
// another size than the dialog's, or was counted from other draws.
std::optional<std::pair<Werte, Werte>> LadeCache(const DialogDef& d, const std::string& ziehungsDatei);
// Writes both arrays, each through a work file renamed over the target, and
// the side record. Arrays of the wrong size (no result on screen) write nothing.
bool SpeichereCache(const DialogDef& d, const Werte& soll, const Werte& ist, const std::string& ziehungsDatei);

// The macro entries: [Einstellungen] and [FLAG] of the dialog's filter.
// An empty path means gMakroDatei. False when the file could not be
// written, with the system error in `err`.
bool SpeichereMakro(const DialogDef& d, const std::string& pfad, std::vector<bool> ticks, int* err = nullptr);
// The ticks stored in the macro over `aktuell`: item i sets box i; surplus
// items are ignored, boxes without an item keep their state.
std::vector<bool> LadeMakro(const DialogDef& d, const std::string& pfad, const std::vector<bool>& aktuell);

} // namespace modFilterAnalyse
