#pragma once
// Per-class hit counts and quota sums (whole cents) of tip rows over a set of
// draws, with a row's cost the same whatever the number of draws.
//
// Every draw adds, under each pair of its numbers and for every kind of Euro
// numbers a row may have, the quota it pays for two main hits and the Euro
// hits it would give that row (and the 1+2 quota where the row's Euro pair is
// drawn). A row sums the cells of its ten pairs: sum over draws of C(hits, 2)
// times the quota. The draws sharing three or more numbers with the row are
// few; they are found through lists by subset of three, counted directly and
// taken out of the pair sums, so the two-hit sums are exact. In integers
// (cents and counts) the differences are exact, which they are not in doubles.
#include "core/modTrefferzaehlung.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace modTrefferzaehlung {

// How many rows ahead of Zaehle a caller asks for a row's cells (Vorladen).
inline constexpr int kVorladenReihen = 8;

// A hit code is main hits * 3 + Euro hits (0..17).
inline constexpr int kTrefferCodes = 18;

struct GewinnZiehung {
    Zahlenmenge haupt = 0;  // bits 1..50; other bits are ignored
    uint16_t euro = 0;      // bits 1..12; other bits are ignored
    // the quota in cents the draw pays per hit code (0 where nothing is won)
    std::array<int64_t, kTrefferCodes> cent{};
    // two main hits and no Euro hit were a class on the draw's day; a draw
    // without it has no 2+0 hits (its cents there should be 0 as well)
    bool zweiNull = true;
};

// What a row hit: per hit code the draws and the sum of their quotas. Codes
// below two main hits are left 0 but 1+2 (code 5).
struct Codezaehlung {
    std::array<int64_t, kTrefferCodes> anzahl{};
    std::array<int64_t, kTrefferCodes> cent{};
};

class Gewinntabelle {
public:
    explicit Gewinntabelle(const std::vector<GewinnZiehung>& draws);
    ~Gewinntabelle();
    Gewinntabelle(const Gewinntabelle&) = delete;
    Gewinntabelle& operator=(const Gewinntabelle&) = delete;

    // A row of five distinct numbers 1..50 in any order whose Euro numbers
    // are two different ones of 1..12, one of them, or none (0 and numbers
    // above 12 are never drawn): its counts and cents, as Haupttreffer and
    // Eurotreffer count against each draw; every entry of out is set, so it
    // needs no clearing. False (out untouched) for any other row.
    bool Zaehle(const uint8_t zahlen[5], const uint8_t euro[2], Codezaehlung& out) const;
    // Asks the processor for the table cells Zaehle will read for this row,
    // a few rows ahead: the cells are spread over megabytes.
    void Vorladen(const uint8_t zahlen[5], const uint8_t euro[2]) const;

private:
    struct Zelle;
    struct Knapp;
    struct Speicher;
    std::vector<GewinnZiehung> draws_;
    // the quotas of codes 5..17 per draw, on lines of their own: a draw
    // sharing three numbers with a row needs only the first
    struct alignas(64) Quoten {
        int64_t ab5[kTrefferCodes - 5];
    };
    std::vector<Quoten> quoten_;
    bool knapp_ = false;  // the pair cells in their narrow form
    std::unique_ptr<Speicher> sp_;
    // draws by subset of three, with what decides whether one counts
    struct DreierEintrag {
        Zahlenmenge haupt;
        uint32_t ziehung;
        uint16_t euro;
        uint8_t ohneZweiNull;   // 1: the draw had no 2+0 class
    };
    std::vector<uint32_t> dreierStart_;
    std::vector<DreierEintrag> dreierZiehung_;
    // per pair a < b the numbers c > b with a, b, c together in some draw
    std::vector<Zahlenmenge> dritte_;
};

} // namespace modTrefferzaehlung
