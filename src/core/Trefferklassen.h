#pragma once
// Main and Euro hits of tip rows against a set of draws, as a histogram over
// the hit code main + 10 x Euro (0..25), without comparing a row with each draw.
//
// The draws' main-number subsets of 1 to 3 numbers are counted in tables for
// all draws, per Euro number and per Euro pair; subsets of 4 and 5 numbers
// list the draws that hold them (few draws each). A row sums its 31 subsets
// in the tables of its own Euro numbers (all draws, draws with its first,
// its second and both Euro numbers); the binomial sums of many rows add up
// and are turned into exact hits once, so a row costs the same whatever the
// number of draws.
#include "core/modTrefferzaehlung.h"

#include <array>
#include <cstdint>
#include <vector>

namespace modTrefferzaehlung {

inline constexpr int kMaxEuro = 12;

struct EuroZiehung {
    Zahlenmenge haupt = 0;  // bit n for main number n (1..50)
    uint16_t euro = 0;      // bit e for Euro number e (1..12)
};

// hist[main hits + 10 x Euro hits]
using Klassenhistogramm = std::array<int64_t, 26>;

class Trefferklassen {
public:
    explicit Trefferklassen(std::vector<EuroZiehung> draws);
    // The tables' room goes back for the next tables: fresh pages would
    // cost a fault each, run after run.
    ~Trefferklassen();
    Trefferklassen(Trefferklassen&&) = default;
    Trefferklassen& operator=(Trefferklassen&&) = default;

    int32_t Ziehungen() const { return static_cast<int32_t>(draws_.size()); }
    const std::vector<EuroZiehung>& Draws() const { return draws_; }

    // Adds the row's hit codes against every draw to hist; a draw sharing
    // fewer than minHaupt main numbers with the row is not added at all. A
    // number counts once for every time the row holds it; numbers outside
    // 1..50 and Euro numbers outside 1..12 (0 = none) hit nothing.
    void Zaehle(const uint8_t haupt[5], const uint8_t euro[2], int minHaupt, Klassenhistogramm& hist) const;

    // The same by comparing the row with each draw.
    void ZaehleDirekt(const uint8_t haupt[5], const uint8_t euro[2], int minHaupt, Klassenhistogramm& hist) const;

    // The row's hit code against one draw; -1 below minHaupt main hits.
    static int Code(const uint8_t haupt[5], const uint8_t euro[2], const EuroZiehung& d, int minHaupt = 0);

    // Many rows at once: Sammle gathers what Zaehle would add for each row
    // of a block, Ausgeben adds it to a histogram. The sums of blocks add up,
    // so blocks may be gathered on several threads and given out in order.
    struct Summen {
        // binomial sums over all draws, over the draws holding a row's first
        // and second Euro number (the two added), over those holding both
        int64_t alle[6] = {}, eine[6] = {}, beide[6] = {};
        Klassenhistogramm direkt{};  // rows compared with each draw
        void Dazu(const Summen& o);
    };
    void Sammle(const TippSatz* rows, int64_t n, int minHaupt, Summen& s) const;
    static void Ausgeben(const Summen& s, int minHaupt, Klassenhistogramm& hist);

private:
    // groups of a table cell: 0 all draws, 1..12 draws with that Euro number,
    // 13.. draws with both numbers of a pair
    static constexpr int kGruppen = 1 + kMaxEuro + kMaxEuro * (kMaxEuro - 1) / 2;
    static int Paar(int a, int b);
    int Gruppe(int a, int b) const;
    static int Spalte(uint16_t euro);
    static void Gruppieren(uint32_t* zelle);

    std::vector<EuroZiehung> draws_;
    std::array<int32_t, kGruppen> groupSize_{};
    std::array<std::vector<uint32_t>, 4> small_;   // [k][rank * kSpalten + group], k = 1..3
    std::array<std::vector<uint32_t>, 6> offset_;  // k = 4 (in vectors), 5: first entry of rank in euroListe_
    std::array<std::vector<uint16_t>, 6> euroListe_;  // the draws' Euro numbers by rank

    // A cell of small_ has one column more than there are groups, never
    // counted: a group that is not asked for reads it.
    static constexpr int kSpalten = kGruppen + 1;
    // a list of four: whole vectors of kVektor entries, each entry the
    // draw's Euro numbers and kEingetragen, the rest of a vector zero
    static constexpr int kVektor = 8;
    static constexpr uint16_t kEingetragen = 0x8000;
    static constexpr int kLeer = kGruppen;
    std::vector<uint64_t> dreier_, vierer_;  // bit per 3- and 4-subset that some draw holds
    static constexpr int kPaare = kGruppen - 1 - kMaxEuro;
    static constexpr int kEinzelBreite = 16;  // all draws, 12 numbers, kEinzelLeer, unused
    static constexpr int kEinzelLeer = 1 + kMaxEuro;
    struct Kurz {
        bool ja = false;
        std::vector<uint16_t> einzeln;  // [rank * kEinzelBreite + group]
        std::vector<uint16_t> paare;    // [rank * kPaare + pair]
    };
    std::array<Kurz, 4> kurz_;  // k = 2, 3
    std::array<std::vector<uint32_t>, 4> alleKlein_;  // [k][rank]: small_'s column of all draws
};

} // namespace modTrefferzaehlung
