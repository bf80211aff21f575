#pragma once
// The normal-distribution forecast of the number choice window: two samples
// of 50·N values (N = draws in the draw record file) are counted into 50
// classes; the classes whose count rose by more than 1 from the first sample
// to the second become the proposal. The samples and the result are text
// files the program keeps for itself in the program folder.
#include "platform/RunProgress.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modNormalverteilung {

inline constexpr double kMittelwert = 25.0;     // centre
inline constexpr double kStreuung = 0.00162;    // spread factor
inline constexpr double kHalbeBreite = 25.0;    // half width
inline constexpr double kZweiPi = 6.28318530717958;

// While on, CountKlassen also writes the result file.
inline bool ErgebnisSchreiben = false;

// The work files (first sample, second sample, result): hidden names of the
// program's own in the program folder, never a user's file.
std::string AktuellDatei();
std::string VorhersageDatei();
std::string ErgebnisDatei();

// One sample value in [mu - w, mu + w) by rejection, from the program's one
// random generator.
double GetGaussWert(double mu, double s, double w);

// A sample value as the files hold it: up to 15 significant digits with a
// decimal comma, whatever the locale; and read back (a line that is no
// number gives 0; a decimal point is read too).
std::string FormatWert(double v);
void AppendWert(std::string& out, double v);
double LeseWert(std::string_view line);

// Counts a sample file into 50 classes of equal width between its smallest
// and largest value, into column `spalte` of gGewichtung; with
// ErgebnisSchreiben on it then writes the result file. False when a file
// cannot be read or written.
bool CountKlassen(const std::string& pfad, int spalte);

// One forecast run: deletes the three files, sets column 5 of gGewichtung
// to N and raises user weights below 1 to 1, writes and counts both
// samples, with `progress` (values written, values of the sample) at a
// fixed step. False when the draw file or a work file cannot be used, or
// `progress` answered false (columns written before stay).
bool CreateVorhersage(const RunProgress& progress = {});

// The numbers the result file proposes, by falling rise (equal rises: the
// higher number first), each once; nullopt when the file cannot be read.
std::optional<std::vector<int>> VorschlagZahlen(const std::string& ergebnisPfad);

} // namespace modNormalverteilung
