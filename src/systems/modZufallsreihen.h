#pragma once
// Random rows of the chosen numbers: every row holds all bank numbers and
// 5 - b system numbers, taken as consecutive groups of a random order of the
// system numbers, so that within one pass every system number is used once;
// no row occurs twice.
#include "systems/ModTippAufbauen.h"

#include <cstdint>
#include <string>

namespace modZufallsreihen {

// Refuses fewer than seven chosen numbers in all, and a count outside 1 ..
// the full system's rows, each with its message; otherwise writes `count`
// rows into `target` (through a work file). seed 0 seeds the run's
// generator from the system's entropy.
ModTippAufbauen::Ergebnis CreateRandomTipList(const ModTippAufbauen::Anzeige& a, const std::string& target,
                                              int32_t count, uint64_t seed = 0);

// The generation alone over gSystemzahlen, gAnzBankzahlen and gBankzahl1..4.
ModTippAufbauen::Ergebnis WriteRandomRows(const ModTippAufbauen::Anzeige& a, const std::string& target,
                                         int32_t count, uint64_t seed);

// The row count the random tips can reach at most: C(S, 5 - b).
int32_t MoeglicheReihen();

} // namespace modZufallsreihen
