#pragma once
// The work behind the macro editor and the windows that lean on it: the
// editor's state read from and written into a macro file, the typed number
// lists of F07 and F13, the macro computed from a period of draws, the report
// of one combination against the macro, and its printout.
#include "core/Records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modGetFilterFile {
class FilterDatei;
}

namespace modMakroEditor {

inline constexpr int kFilter = 15;

// What the editor shows: per filter whether it is used (its frame's tick),
// the ticks of its options, and the number lists of F07 and F13.
struct MakroStand {
    MakroStand();
    std::array<bool, kFilter> used{};
    std::array<std::vector<bool>, kFilter> ticks;   // [n - 1]; empty for F07 and F13
    std::string txtF07, txtF13;

    std::vector<bool>& Ticks(int n) { return ticks[static_cast<size_t>(n - 1)]; }
    const std::vector<bool>& Ticks(int n) const { return ticks[static_cast<size_t>(n - 1)]; }
};

// Filters with a typed number list instead of options.
inline bool IstListe(int n) { return n == 7 || n == 13; }
// The options of filter n in index order, as its dialog offers them: a
// value no draw can have is kept in the macro but not shown.
struct Option {
    std::string caption;
    bool shown = true;
};
const std::vector<Option>& Options(int n);
// Their captions alone.
const std::vector<std::string>& OptionCaptions(int n);
// The caption of the frame of filter n as the Filter menu names it.
std::string FrameCaption(int n);

// Fills the state from the macro file: a key that is missing or empty leaves
// its filter as it was; USEFILTER ticks or unticks the frames it covers.
void LoadMakro(const std::string& path, MakroStand& s);
// Writes all 31 keys (per filter its [Einstellungen] key, then its [FLAG]
// key, then USEFILTER) in one rewrite of the file, then records the path in
// the main INI (a main INI that cannot take it is told by the settings
// report). False when the macro could not be written, with its path in
// `fehler` and the system error in `err` (0 when none).
bool SaveMakro(const std::string& path, const MakroStand& s, const std::string& hauptIni, std::string* fehler,
               int* err = nullptr);

// A typed number list kept to the parts whose whole-number value lies in
// lo..hi, in the typed order with repeats, joined by single blanks; with
// `trailingBlank` every kept part is followed by one blank.
std::string ZahlenListe(std::string_view text, int lo, int hi, bool trailingBlank);

// Why FILTER.DAT or the draw record file cannot serve (missing, or too short
// for `ziehungen` draws); nullopt when both can.
std::optional<std::string> DateienFehlen(const std::string& filterDat, const std::string& ziehungsDatei,
                                         int64_t ziehungen);

// The macro of a period: every option is unticked and every frame ticked,
// then draws bis down to von (1-based records; none when von > bis) tick the
// options of their values and add their sums and ranges to the two lists; an
// option filter with none or all of its options ticked ends unused.
void Berechnen(const modGetFilterFile::FilterDatei& filterDat, const std::vector<ZiehungSatz>& ziehungen, int von,
               int bis, MakroStand& s);

// The report of one combination against the state.
struct ReportDaten {
    std::string makro;         // shown after "Makro: "
    bool test = false;
    int32_t idNr = 0;          // the combination reported
    ZiehungSatz ziehung;       // week and date of the draw line
    FilterSatz werte;          // FILTER.DAT record of idNr
    // the latest draw, shown in the numbers line outside test mode
    std::string letzteZiehung, letzteEurozahlen;
    int32_t letzteIdNr = 0;
};
// `captions` are the frames' captions (F01 first).
std::string Report(const MakroStand& s, const std::array<std::string, kFilter>& captions, const ReportDaten& d);

// The report as the editor's translator gives it: empty makro = the current
// macro, idNr 0 = the latest draw's, ziehung 0 = the last record. nullopt
// with the reason when a file is missing or too short.
std::optional<std::string> Translator(const MakroStand& s, const std::array<std::string, kFilter>& captions,
                                      std::string makro, int32_t idNr, int32_t ziehung, bool test,
                                      std::string* fehler);

// What the report window shows of a report: an empty line, each line
// indented by four blanks, and a note below when some value is not allowed.
std::string InfoText(const std::string& report);
// Five typed numbers that name a combination: each 1..50, all different.
bool TestZahlenGueltig(const std::array<std::string, 5>& zahlen);

// Prints the report's lines (CR LF separated) as the report window does:
// A4 portrait, Courier New 11 pt bold, from 1440 twips, and the footer line
// at y 16000. False when cancelled or failed.
bool DruckeReport(const std::string& report);

} // namespace modMakroEditor
