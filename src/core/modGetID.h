#pragma once
// The combination index IdNr: the 1-based position of a sorted set of numbers
// in lexicographic order among all k-of-n combinations, through a table built
// for k and n (gIdNrTabelle, 64-bit floats). modGetID2 keeps a second,
// independent table in 32-bit integers.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace modGetID {

// A failed index computation, passed on to the caller. The numbers are those
// of the program's run-time errors.
class IdNrError : public std::runtime_error {
public:
    enum Kind : int { Overflow = 6, OutOfMemory = 7, Subscript = 9 };
    IdNrError(Kind k, const std::string& what) : std::runtime_error(what), kind(k) {}
    Kind kind;
};

// Rebuilds gIdNrTabelle for k of n. Throws IdNrError for a table that cannot
// exist (k or n below -1, or too large to hold).
void BuildIdNrTabelle(int16_t k, int16_t n);

// Index of the numbers in `text` (normalised first: numbers 1..50, each once,
// ascending); 0 for fewer than 2 or more than 10 numbers. When the table does
// not fit the numbers it is rebuilt for 5 of 50 and the index computed again;
// a second failure throws IdNrError.
double GetIdNr(std::string_view text);

// The k numbers of an index over the table for k of n, blank-separated,
// two-digit when asked ("07"). An index outside 1 .. C(n, k) gives k zeros.
// Rebuilds for 5 of 50 once on failure, like GetIdNr.
std::string GetZahlenFromIdNr(int16_t k, int16_t n, double idNr, bool twoDigits);

// The index formula for K = 2 .. 10 numbers over gIdNrTabelle, the numbers
// given first to last. Throws IdNrError(Subscript) on a read outside the table.
double CalcIdNr2(int16_t z1, int16_t z2);
double CalcIdNr3(int16_t z1, int16_t z2, int16_t z3);
double CalcIdNr4(int16_t z1, int16_t z2, int16_t z3, int16_t z4);
double CalcIdNr5(int16_t z1, int16_t z2, int16_t z3, int16_t z4, int16_t z5);
double CalcIdNr6(int16_t z1, int16_t z2, int16_t z3, int16_t z4, int16_t z5, int16_t z6);
double CalcIdNr7(int16_t z1, int16_t z2, int16_t z3, int16_t z4, int16_t z5, int16_t z6, int16_t z7);
double CalcIdNr8(int16_t z1, int16_t z2, int16_t z3, int16_t z4, int16_t z5, int16_t z6, int16_t z7, int16_t z8);
double CalcIdNr9(int16_t z1, int16_t z2, int16_t z3, int16_t z4, int16_t z5, int16_t z6, int16_t z7, int16_t z8,
                 int16_t z9);
double CalcIdNr10(int16_t z1, int16_t z2, int16_t z3, int16_t z4, int16_t z5, int16_t z6, int16_t z7, int16_t z8,
                  int16_t z9, int16_t z10);

// Constant-time IdNr of five ascending numbers 1..50 (row loops); needs no
// table. 0 unless the five rise strictly within 1..50 (a damaged record).
int32_t IdNr5(const uint8_t z[5]);
// The five numbers of an IdNr 1..2,118,760; five zeros outside that range.
void ZahlenFromIdNr5(int32_t id, uint8_t z[5]);

} // namespace modGetID
