#pragma once
// Random rows of the chosen numbers: every row holds all bank numbers and
// 5 - b system numbers, taken as consecutive groups of a random order of the
// system numbers, so that within one pass every system number is used once;
// no row occurs twice.
#include "core/Zahlenwahl.h"
#include "systems/ModTippAufbauen.h"

#include <cstdint>
#include <optional>
#include <string>

namespace modZufallsreihen {

// The refusal of fewer than seven chosen numbers in all, and of a count
// outside 1 .. the full system's rows; none when the run may start.
std::optional<ModTippAufbauen::Meldung> Ablehnung(const Zahlenwahl& wahl, int32_t count);

// Refuses as Ablehnung says (its box in a.meldung); otherwise writes `count`
// rows into `target` (through a work file). seed 0 seeds the run's
// generator from the system's entropy.
ModTippAufbauen::Ergebnis CreateRandomTipList(const ModTippAufbauen::Anzeige& a, const std::string& target,
                                              const Zahlenwahl& wahl, int32_t count, uint64_t seed = 0);

// The generation alone.
ModTippAufbauen::Ergebnis WriteRandomRows(const ModTippAufbauen::Anzeige& a, const std::string& target,
                                         const Zahlenwahl& wahl, int32_t count, uint64_t seed);

// The row count the random tips can reach at most: C(S, 5 - b).
int32_t MoeglicheReihen(const Zahlenwahl& wahl);

} // namespace modZufallsreihen
