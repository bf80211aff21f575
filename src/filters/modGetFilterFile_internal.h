#pragma once
// Shared between the parts of modGetFilterFile.
#include <cstdint>
#include <string>

namespace modGetFilterFile {

// Primes up to the highest IdNr come from a sieve made once.
bool IstPrimzahl(int64_t n);
// The sieve: bit n is set when n (0 .. 2,118,760) is a prime.
const uint64_t* Primzahlsieb();
inline bool IstPrimIdNr(int32_t id)
{
    return (Primzahlsieb()[id >> 6] >> (id & 63)) & 1;
}

// While a build runs, checks and rebuilds do nothing.
void BuildBeginnt();
void BuildEndet();
// Sets gTippfeldLayout from the slip type through the installed hook.
void SetzeLayoutTyp();
// Notes the layout type F10 / F12 were built with, for those the mask selected.
void MerkeLayout(const std::string& maske);

} // namespace modGetFilterFile
