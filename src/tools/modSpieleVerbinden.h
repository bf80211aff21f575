#pragma once
// Joining tip lists: the rows of several lists appended into a work list
// (the program's hidden name in the folder, core/WorkLists) in one pass (filter fields cleared, numbers counted), the
// check of the new list's name, the number choice derived from the counts and
// the new list's companion file.
#include "platform/RunProgress.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace modSpieleVerbinden {

// The work list's purpose (core/WorkLists).
inline constexpr const char* kArbeitsName = "Verbinden";

enum class Ausgang { Ok, Gestoppt, Defekt, Fehler };

struct Ergebnis {
    Ausgang ausgang = Ausgang::Fehler;
    int dateien = 0;
    int64_t zeilen = 0;
    std::array<int64_t, 51> anzahl{};  // per number 1..50, over all rows
    std::string error;
    std::string datei;  // the file that failed: a source or the work list
    int err = 0;        // its system error, when it had one
};

struct Rueckmeldung {
    // before and after each source (its file name and row count)
    std::function<void(const std::string& name, int64_t n)> dateiBeginn;
    std::function<void(const std::string& name, int64_t n)> dateiEnde;
    // every ProgressInterval(n) rows of a source; false stops the join
    RunProgress schritt;
};

// Appends the rows of `quellen` in order into `arbeitsDatei`, which is
// replaced by a rename only when every row was copied: a stop, a source that
// cannot be read or a row with a number outside 1..50 (Defekt) leave it as
// it was. FilterFlags, FilterTreffer and Markiert become 0.
Ergebnis Verbinde(const std::vector<std::string>& quellen, const std::string& arbeitsDatei,
                  const Rueckmeldung& rueck = {});

// A name the new list may take: not blank, no folder parts.
bool NameErlaubt(const std::string& name);

// Numbers in every one of n rows are bank numbers, the others that occur
// system numbers: two-digit texts separated by one blank.
struct Zahlenauswahl {
    std::string system, bank;
    int anzSystem = 0, anzBank = 0;
};
Zahlenauswahl Ableiten(const std::array<int64_t, 51>& anzahl, int64_t n);

// Writes the companion file anew with its four keys (through a work file).
// False with a reason and the system error.
bool SchreibeBegleitdatei(const std::string& iniPfad, const std::string& listenPfad, const Zahlenauswahl& wahl,
                          std::string* error = nullptr, int* err = nullptr);

} // namespace modSpieleVerbinden
