#pragma once
// Evening out the counts of a tip list: rows of five numbers below the mean
// are appended, drawn at random or taken from a base tip list, into a marked
// copy "<name>[A].qxt" with its companion file. Qt-free; `ZahlenImTipp`
// drives it.
#include "platform/RunProgress.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace modAngleichen {

inline constexpr int32_t kKombinationen = 2118760;

// --- base field ------------------------------------------------------------------
// One bit per combination index 0..2,118,760: set for every row of the base tip.
class Basisfeld {
public:
    Basisfeld() : bits_((kKombinationen + 64) / 64, 0) {}
    void Setze(int32_t id) { bits_[static_cast<size_t>(id) >> 6] |= uint64_t{1} << (id & 63); }
    bool Hat(int32_t id) const { return (bits_[static_cast<size_t>(id) >> 6] >> (id & 63)) & 1; }
    int64_t Anzahl() const;

    // Sets many indexes, most of them near the one before, in one word at a
    // time; Leere() stores the last word.
    class Sammler {
    public:
        explicit Sammler(Basisfeld& f) : f_(f) {}
        void Setze(int32_t id)
        {
            const size_t w = static_cast<size_t>(id) >> 6;
            if (w != wort_) {
                f_.bits_[wort_] |= bits_;
                wort_ = w;
                bits_ = 0;
            }
            bits_ |= uint64_t{1} << (id & 63);
        }
        void Leere() { f_.bits_[wort_] |= bits_; bits_ = 0; }

    private:
        Basisfeld& f_;
        size_t wort_ = 0;
        uint64_t bits_ = 0;
    };

private:
    std::vector<uint64_t> bits_;
};

struct BasisErgebnis {
    std::optional<Basisfeld> feld;   // nullopt: the base tip could not be read, or the build was stopped
    int64_t zeilen = 0;
    std::string fehler;
    bool abgebrochen = false;        // fortschritt said stop
};
// Reads the base tip once; a row's numbers are sorted before its index is
// taken (the stored IdNr plays no part). A missing file reads as empty and is
// not created; a row that is no five different numbers 1..50 fails the read.
// fortschritt(rows read, rows) is called every step of rows; false stops
// the build (no field; the base tip is only read).
BasisErgebnis ErzeugeBasisfeld(const std::string& pfad, const RunProgress& fortschritt = nullptr);

// --- combinations of the numbers below the mean --------------------------------------
// The numbers 1..50 with 1 <= count < mean, ascending.
std::vector<int> UnterMittel(const std::array<int64_t, 51>& anzahl, int32_t durchschnitt);
// C(n, 5) for n >= 0.
int64_t Kombinationen(int n);
// Positions (1-based, ascending) of combination r (1..C(n,5)) of 5 of n in
// lexicographic order.
std::array<int, 5> Kombination(int n, int64_t r);

// Uniform draws among the combinations not drawn yet, and the lowest of
// them, each in logarithmic time; a running count of the drawn ones.
class Ziehung {
public:
    explicit Ziehung(int64_t total);
    int64_t Total() const { return total_; }
    int64_t Gezogen() const { return gezogen_; }
    bool Erschoepft() const { return gezogen_ >= total_; }
    // u in [0, 1): the floor(u x left)-th undrawn combination, 1-based;
    // drawn from then on.
    int64_t Zufall(double u);
    int64_t Niedrigste();

private:
    int64_t nimm(int64_t k);   // k-th undrawn (0-based)
    int64_t total_, gezogen_ = 0;
    int64_t top_ = 1;
    std::vector<int32_t> baum_;   // Fenwick tree of undrawn flags
};

// --- the run ------------------------------------------------------------------------
enum class Methode { Zufall, Basistipp };

// The [A] names of a list: the list itself when it already is an [A] list.
struct ANamen {
    std::string liste, ini;
    bool schonA = false;
};
ANamen ANamenVon(const std::string& liste);

struct Stand {
    int64_t zeilen = 0;        // rows of the list with the appended ones
    int64_t geprueft = 0;      // combinations drawn
    int64_t total = 0;
    int64_t hinzugefuegt = 0;  // rows appended in this run
};

struct Hooks {
    // Lets queued events run (by time, not every pass); true when the user
    // asked to stop.
    std::function<bool()> pump;
    // What the window shows; called after each pump and at the end.
    std::function<void(const Stand&)> zeige;
    // Milliseconds between two pumps.
    int pumpMs = 40;
};

struct Ergebnis {
    enum Ende { ZuWenig, Fertig, Erschoepft, Abgebrochen, Fehler } ende = Fehler;
    int n = 0;                  // numbers below the mean
    int64_t total = 0;
    int64_t hinzugefuegt = 0;
    int64_t zeilen = 0;         // rows of the [A] list at the end
    int64_t tippreihenHinzugefuegt = 0;
    std::string aListe;         // set when the [A] files were written
    std::string fehler;
};

// One run on `liste` with the counts and the mean of its analysis. Rows go to
// a work copy of the list that becomes the [A] list (with its companion file
// and its two keys) only when the run ends by itself; a stopped run leaves
// every file as it was, and a run that appended nothing writes nothing but
// for the random method, which always makes its [A] list.
Ergebnis Angleichen(Methode m, const std::string& liste, const std::array<int64_t, 51>& anzahl,
                    int32_t durchschnitt, int64_t tippreihenAnfang, const Basisfeld* feld, uint64_t seed,
                    const Hooks& hooks);

// --- texts ---------------------------------------------------------------------------------
inline constexpr const char* kZuWenigTitel = "Angleichung nicht möglich!";
std::string ZuWenigText(int mind, int32_t durchschnitt);
inline constexpr const char* kErschoepftTitel = "Basistipp geprüft";
std::string ErschoepftText(int64_t total, int n, int64_t hinzugefuegt);
inline constexpr const char* kBasisFehler = "Der Basistipp konnte nicht eingelesen werden!";

} // namespace modAngleichen
