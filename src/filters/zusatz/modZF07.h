#pragma once
// Even/odd columns: the pattern of a row ("G" even, "U" odd per main number,
// in the row's order) and the fourteen classes that group the 32 patterns by
// their runs of two or more equal letters. A row stays when the box of its
// class is ticked. The counts per class over a list or a range of draws help
// the user choose.
#include "core/Records.h"
#include "filters/zusatz/modZusatzfilter.h"

#include "platform/RunProgress.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace modZF07 {

inline constexpr int kKlassen = 14;

struct Klasse {
    const char* caption;  // beside the box
    const char* tag;      // in the protocol line
};
extern const std::array<Klasse, kKlassen> kKlasse;

using Ticks = std::array<bool, kKlassen>;
using Anzahl = std::array<int32_t, kKlassen>;

// One letter per blank-separated number of `text`, in the order given (a
// piece without leading digits counts as 0, so as even).
std::string GetKolonne(std::string_view text);
// The class of a pattern (blanks around it ignored, letters exact); -1 when
// it is none of the 32.
int KolonneKlasse(std::string_view kolonne);
bool KolonneAllowed(std::string_view kolonne, const Ticks& ticks);

// The pattern as a 5-bit number, the first number in the highest bit, 1 for
// even: a row is classed without building any text.
int ParityIndex(const uint8_t zahlen[5]);
int KlasseOfIndex(int parityIndex);
std::string KolonneOfIndex(int parityIndex);

// "03 07 18 22 41"
std::string RowText(const uint8_t zahlen[5]);

// Run text of the even ("G") or odd ("U") letters: "1x5", "1x4", "1x3",
// "2x2", "1x2" or "".
std::string GRunText(std::string_view kolonne);
std::string URunText(std::string_view kolonne);

// The ticked tags from class 13 down to 0, blank-separated; longer than 42
// characters it becomes its first 39 and "...".
std::string SettingsText(const Ticks& ticks);
bool AnyTicked(const Ticks& ticks);

// The run's criterion: the row's class is ticked.
modZusatzfilter::Criterion Kolonnen(const Ticks& ticks);

// Progress of a count: called at every interval-th item with (item, items);
// returning false stops the count.
using Step = RunProgress;

enum class CountResult { Done, Stopped, FileError };

// Counts the classes of every row of a tip list (read in blocks). `counts`
// starts at zero.
CountResult CountTippliste(const std::string& listPath, Anzahl& counts, const Step& step,
                           std::string* error = nullptr);

// The draws von..bis (1-based records) of a draw record file; none when von
// is after bis. False with a reason when the file cannot be read.
bool ReadZiehungen(const std::string& drawFile, int32_t von, int32_t bis, std::vector<ZiehungSatz>& out,
                   std::string* error = nullptr);
// Adds the class of each draw's five main numbers.
void CountZiehungen(const std::vector<ZiehungSatz>& draws, Anzahl& counts);

// The graph: bar i + 1 has the value count + 1 (an empty class still shows),
// its value text the count; the check sum is the sum of the counts.
struct Bar {
    double value = 0;
    std::string valueText;
};
std::array<Bar, kKlassen> Bars(const Anzahl& counts);
int64_t Pruefsumme(const Anzahl& counts);

} // namespace modZF07
