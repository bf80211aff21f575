#pragma once
// An own system from a tip list: one line per row giving the positions of its
// numbers among the chosen numbers, filed under Systeme/Eigene/Bank<b>.
#include <cstdint>
#include <string>

namespace modEigensystem {

struct Result {
    enum Kind { Created, EmptyList, NoSystemNumbers, ForeignNumber, WriteFailed } kind = WriteFailed;
    std::string folder;    // target folder, ending with "/"
    std::string fileName;  // "<nn>_1'1_<rows>.TXT"
    int numbers = 0;       // count of chosen numbers
    int bank = 0;          // numbers that occur in every row, at most 4
    int64_t badRow = 0;    // ForeignNumber: the first row with such a number
    std::string error;     // WriteFailed: why
};

// Builds the system from the list at `listPath` and the number choice of its
// companion file (system and bank numbers, blank separated). The target is
// replaced through a work file; nothing is written when a row holds a number
// that is not chosen.
Result CreateEigensystem(const std::string& listPath, const std::string& systemzahlen,
                         const std::string& bankzahlen);

} // namespace modEigensystem
