#pragma once
// Exact 5-, 4- and 3-number hits of tip rows against a set of draws, without
// comparing a row with each draw: every draw adds 1 to the counters of its
// 3-, 4- and 5-number subsets; a row reads the counters of its 10, 5 and 1
// subsets, whose sums S3, S4, S5 give the exact counts
//   e5 = S5,  e4 = S4 - 5 e5,  e3 = S3 - 4 e4 - 10 e5.
// Subsets are indexed by their lexicographic rank, so a sorted list walks
// the 5-subset table (one counter per IdNr) in order.
#include "core/modTrefferzaehlung.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace modTrefferzaehlung {

struct Klassen {
    int32_t e5 = 0, e4 = 0, e3 = 0;
};

// From this many draws on, the counters are filled by SpreadFives; from this
// many rows on, a count goes through a Klassentabelle.
inline constexpr size_t kSpreadAbZiehungen = 2118760 / 8;
inline constexpr int32_t kTabelleAbReihen = 2118760 / 8;

class Klassenzaehler {
public:
    // Each draw is a set of up to five numbers 1..50 (bits 1..50); a draw
    // with fewer numbers adds the subsets of the numbers it has.
    explicit Klassenzaehler(const std::vector<Zahlenmenge>& draws);

    int32_t Ziehungen() const { return draws_; }
    // The counts of a row of five distinct numbers 1..50 in any order;
    // false (and out untouched) for any other row.
    bool Zaehle(const uint8_t zahlen[5], Klassen& out) const;
    // The counts of any row: as Zaehle where it can, else draw by draw as
    // Haupttreffer counts (0 and numbers above 50 never drawn, a repeated
    // number counted each time).
    Klassen ZaehleReihe(const uint8_t zahlen[5]) const;

private:
    // Counters that start at zero without being written: the system's fresh
    // pages are zero, so a table that few draws touch costs little.
    struct Nullfeld {
        struct Frei {
            void operator()(uint32_t* p) const;
        };
        std::unique_ptr<uint32_t[], Frei> p;
        explicit Nullfeld(size_t n);
        uint32_t& operator[](size_t i) { return p[i]; }
        uint32_t operator[](size_t i) const { return p[i]; }
    };
    friend class Klassentabelle;
    // Many draws: each draw counts its own 5-subset only; the 3- and
    // 4-subset counters then follow in one ordered walk over all 5-subsets.
    void SpreadFives();
    int32_t draws_ = 0;
    std::vector<Zahlenmenge> ziehungen_;  // for the rows the tables cannot count
    Nullfeld t3_, t4_, t5_;
};

// The counts of every 5-number row at once, by IdNr - 1, for long lists:
// walking all 5-subsets in order reads the 3- and 4-subset counters in
// runs, where a row of its own reads 15 scattered ones.
class Klassentabelle {
public:
    // weiter() between stretches of the walk (about 16 of them, for a run's
    // steps): false ends it with the table incomplete.
    explicit Klassentabelle(const Klassenzaehler& z, const std::function<bool()>& weiter = {});
    // False after a stop: the table must not be read.
    bool Vollstaendig() const { return vollstaendig_; }
    // As Klassenzaehler::Zaehle and ZaehleReihe.
    bool Zaehle(const uint8_t zahlen[5], Klassen& out) const;
    Klassen ZaehleReihe(const uint8_t zahlen[5]) const;

    ~Klassentabelle();
    Klassentabelle(const Klassentabelle&) = delete;
    Klassentabelle& operator=(const Klassentabelle&) = delete;

private:
    struct Paar {
        int32_t e4, e3;
    };
    const Klassenzaehler& z_;
    Paar* paare_ = nullptr;
    bool vollstaendig_ = true;
};

// Counts against a list's complement (every combination of 1..50 the list
// lacks) turned into those of the list itself, for a list of distinct
// combinations: all combinations' counts (AlleKombinationen) minus these.
Klassen Umgekehrt(const uint8_t zahlen[5], const Klassen& k);

// 0-based lexicographic rank of k ascending numbers 1..50 among all sets of
// k (k = 1..5): 1 2 3 4 5 is 0, 46 47 48 49 50 is 2,118,759 (= IdNr - 1).
uint32_t LexRang(const uint8_t* ascending, int k);

} // namespace modTrefferzaehlung
