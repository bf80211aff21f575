#pragma once
// The 2-combination listing's table: which of the 1,225 number pairs each
// chosen tip list covers, built once per list as a bit set; the live counts
// per pair over the active lists, the two reduction steps and the Beste-2 /
// Beste-X search all work on these sets. The window only shows them.
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace modZweierListing {

inline constexpr int kPaare = 1225;
// lists a Beste-X run chooses at most
inline constexpr int kBesteXMax = 35;

// Pair numbers 1..1225 in lexicographic order: (1,2) is 1, (49,50) is 1225.
int PaarNr(int a, int b);
std::pair<int, int> PaarZahlen(int nr);
std::string PaarLabel(int nr);  // "03.17"

// One bit per pair number.
struct PaarSatz {
    std::array<uint64_t, (kPaare + 63) / 64> w{};

    void Set(int nr) { w[static_cast<size_t>(nr - 1) / 64] |= uint64_t{1} << ((nr - 1) % 64); }
    bool Test(int nr) const { return (w[static_cast<size_t>(nr - 1) / 64] >> ((nr - 1) % 64)) & 1u; }
    int Count() const
    {
        int n = 0;
        for (uint64_t x : w)
            n += std::popcount(x);
        return n;
    }
    PaarSatz& operator|=(const PaarSatz& o)
    {
        for (size_t i = 0; i < w.size(); ++i)
            w[i] |= o.w[i];
        return *this;
    }
    // fn(pairNr) for every set pair, ascending
    template <class F>
    void ForEach(F&& fn) const
    {
        for (size_t i = 0; i < w.size(); ++i)
            for (uint64_t x = w[i]; x; x &= x - 1)
                fn(static_cast<int>(i * 64) + std::countr_zero(x) + 1);
    }
    bool operator==(const PaarSatz&) const = default;
};

// The pairs `a` and `b` cover together.
inline int Vereinigt(const PaarSatz& a, const PaarSatz& b)
{
    int n = 0;
    for (size_t i = 0; i < a.w.size(); ++i)
        n += std::popcount(a.w[i] | b.w[i]);
    return n;
}

// What one list file holds, read once in blocks.
struct ListenInhalt {
    bool gelesen = false;      // false: missing or unreadable
    std::string fehler;
    int64_t reihen = 0;        // rows of the file (length / 24)
    int64_t uebersprungen = 0; // rows that are not five distinct numbers 1..50
    uint64_t zahlen = 0;       // bit z for every number that occurs
    PaarSatz paare;
};
ListenInhalt LiesListe(const std::string& pfad);

// The text between the first "(" of a path and the following ")"; "" when
// there is none.
std::string KlammerName(const std::string& pfad);

// Column states; only Grau and Schwarz are counted in "Anz".
enum class Farbe : uint8_t { Grau, Schwarz, Gruen, Rot, Test };
inline bool Aktiv(Farbe f)
{
    return f == Farbe::Grau || f == Farbe::Schwarz;
}

struct Spalte {
    std::string pfad;   // the entry of the selection
    int eintrag = -1;   // its index there
    std::string titel;  // the column caption
    ListenInhalt inhalt;
    Farbe farbe = Farbe::Grau;
    bool versteckt = false;
};

class Tabelle {
public:
    // One column per non-empty entry of `auswahl` in its order; `geladen`
    // is told after every entry (lists loaded so far, columns).
    void Aufbauen(const std::vector<std::string>& auswahl,
                  const std::function<void(int geladen, int spalten)>& geladen = {});

    std::vector<Spalte> spalten;      // column k = spalten[k - 1]
    std::vector<int> zeilen;          // the pair number of each table row, in shown order
    std::array<int, kPaare + 1> anz{};  // live "Anz" per pair number
    int wz = 0;                       // numbers that occur in the lists
    uint64_t zahlen = 0;
    int paarMaximum = 0;              // set by the first recount
    int64_t paareProListe = 0;        // rows of the first list with rows × 15
    int geladen = 0;                  // lists read

    int Spalten() const { return static_cast<int>(spalten.size()); }
    int Zeilen() const { return static_cast<int>(zeilen.size()); }
    Spalte& S(int k) { return spalten[static_cast<size_t>(k - 1)]; }
    const Spalte& S(int k) const { return spalten[static_cast<size_t>(k - 1)]; }
    bool Zelle(int zeile, int k) const { return S(k).inhalt.paare.Test(zeilen[static_cast<size_t>(zeile - 1)]); }
    int Anz(int zeile) const { return anz[static_cast<size_t>(zeilen[static_cast<size_t>(zeile - 1)])]; }
    int Soll() const { return (wz - 1) * wz / 2; }
    // rows whose "Anz" is above 0
    int Ist() const;
    // pairs list k covers minus the rows (0 or below)
    int Fuss(int k) const;
    // columns that are not grey; black ones count too
    int Markiert() const;
    int AktiveSpalten() const;

    // "Anz" anew from the active columns; the first recount fixes the
    // 2-maximum. Returns Ist.
    int Neuzaehlen();
    // A click on a list column's header: a black one stays, a grey one turns
    // light red, any other grey; "Anz" follows. False when nothing changed.
    bool Umschalten(int k);
    // Every column grey and shown.
    void Zuruecksetzen();
    // Visible light-red columns back to grey; true when any changed.
    bool RotZurueck();
    // The rows sorted descending by "Anz" (the pair order among equals).
    void NachAnzSortieren();
    void NachPaarSortieren();

    // --- the reduction steps, right to left over the columns ---
    struct Schritt {
        // the column is about to be tested (coloured Test): the window shows
        // it and lets events run
        std::function<void(int k)> testet;
        std::function<void(int k, int markiert)> markiert;
        // asked at the start of each tested column
        std::function<bool()> abbrechen;
    };
    struct SchrittErgebnis {
        int markiert = 0;
        bool abgebrochen = false;
    };
    // Step 1: greens every column whose pairs all have another holder.
    SchrittErgebnis Schritt1(const Schritt& s);
    // Step 2: light-reds every grey column holding a pair whose "Anz"
    // exceeds `maximum`.
    SchrittErgebnis Schritt2(int maximum, const Schritt& s);

    // --- Beste 2 / Beste X on the sets (grey columns are candidates) ---
    // "0412;3;7" or "" when no two lists hold a pair.
    std::string BesteZwei() const;
    // The text extended by the next list, or "".
    std::string NaechsteBeste(const std::string& ergebnis) const;
    std::string ErgebnisText(const std::string& ergebnis) const;
    // "2er-Kombis in <n> Tipplisten (max. <m>)"
    std::string PaareTitel(int n) const;

private:
    void zaehleSpalte(int k, int delta);
    SchrittErgebnis schritt(int art, int maximum, const Schritt& s);
};

// Step 2's maximum from the text box: 0 for text that is empty or no number,
// so it is refused like one below 1.
int MaximumAus(const std::string& text);

// The parts of a Beste text: count, then the columns.
std::vector<int> ErgebnisTeile(const std::string& ergebnis);

// Hooks of the window for the Beste search.
struct BesteFenster {
    std::function<void(const std::string&)> status;  // panel 4
    std::function<void(bool busy)> sanduhr;
    std::function<void(int k)> schwarz;              // column k turned black
    std::function<void()> markierteAusblenden;       // hide the marked columns
    // the window's message box (text, buttons, title), its answer; without
    // one nothing is shown and every question is answered No
    std::function<int(const std::string&, int, const std::string&)> box;
};
// Beste 2 and, on Yes, the Beste-X chain up to list 35, with its messages.
void BesteSuchen(Tabelle& t, const BesteFenster& f);

} // namespace modZweierListing
