#pragma once
// What every row of a tip list would have won per prize class over a range
// of draws, the winnings file beside the list (<list>.hit, one GewinnSatz a
// row) and the winning draws of one row.
//
// A row is not compared with every draw. The range is read once into one bit
// mask of main numbers, one of Euro numbers and one row of quotas (ordered by
// class, the slot swap applied) per draw, and indexed by number pair and by
// Euro pair. Every class but 1+2 needs two shared main numbers, so a row only
// looks at the draws listed under its ten pairs and, for 1+2, under its own
// Euro pair. Quotas are summed in whole cents (64-bit) and each sum becomes
// a double once, so every sum is the nearest double to the exact amount,
// whatever the order in which the wins are found. A long list is counted
// through subset tables of the draws instead (MitTabelle), where a row costs
// the same whatever the number of draws.
#include "core/Gewinntabelle.h"
#include "core/Lotterie.h"
#include "core/RecordFile.h"
#include "core/Records.h"
#include "platform/RunProgress.h"
#include "platform/Turning.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#pragma pack(push, 1)
// One row of a winnings file: the row's numbers as the list holds them and,
// per class 1..13, the sum of the quotas of the draws in which it hit that
// class (little-endian doubles).
struct GewinnSatz {
    uint8_t Zahlen[5] = {0, 0, 0, 0, 0};
    uint8_t Eurozahlen[2] = {0, 0};
    double Gewinn[13] = {};
};
#pragma pack(pop)
static_assert(sizeof(GewinnSatz) == 111);

namespace modGewinne {

// Index 0: all classes; 1..13: one class each.
using Summen = std::array<double, 14>;
// The same in whole cents.
using SummenCent = std::array<int64_t, 14>;

// One winning draw of a row.
struct Treffer {
    int32_t satz = 0;      // record number in the draw record file
    int16_t klasse = 0;    // 1..13
    int64_t cent = 0;      // the quota paid in whole cents (0 while unknown)
    const ZiehungSatz* ziehung = nullptr;  // the draw (owned by the Bereich)
};

// The draws of a range, read once.
class Bereich {
public:
    // Records von..bis (1-based, inclusive) of the draw record file; an empty
    // range (von > bis) reads nothing. Nothing with a reason when the file
    // cannot be read or ends before bis.
    static std::optional<Bereich> Lade(const std::string& ziehungsDatei, int32_t von, int32_t bis, lotterie::Lotterie l,
                                       std::string* error = nullptr);
    // The given draws as records von, von + 1, ...
    Bereich(std::vector<ZiehungSatz> draws, int32_t von, lotterie::Lotterie l);

    int32_t Ziehungen() const { return static_cast<int32_t>(draws_.size()); }

    // A row's sums per class through the pair index; `scratch` (one per
    // thread) is left all zero for the next row.
    void Gewinne(const uint8_t zahlen[5], const uint8_t euro[2], Summen& out, std::vector<uint64_t>& scratch) const;
    // The same by looking at every draw of the range.
    void GewinneAlle(const uint8_t zahlen[5], const uint8_t euro[2], Summen& out) const;
    // Every winning draw of a row, in record order.
    std::vector<Treffer> Einzelanalyse(const uint8_t zahlen[5], const uint8_t euro[2]) const;
    // A row's winning draws through the pair index, counted per class in
    // `anzahl` (1..13) and summed in `cent`; each quota is also added to
    // `klassenSummen` (1..13) as it is found, so sums over many rows run
    // draw by draw. Every row is counted through its number table: 0 and
    // numbers above 50 (Euro numbers above 12) never hit, a repeated number
    // hits each time. True.
    struct Zaehlung {
        int32_t anzahl[14] = {};
        int64_t cent = 0;  // the row's winnings in whole cents
    };
    bool Zaehle(const uint8_t zahlen[5], const uint8_t euro[2], Zaehlung& out, int64_t klassenSummen[14],
                std::vector<uint64_t>& scratch) const;
    // With the subset tables: asks for the cells a later Zaehle or Gewinne
    // of this row reads, a few rows ahead of it.
    void Vorladen(const uint8_t zahlen[5], const uint8_t euro[2]) const
    {
        if (tabelle_)
            tabelle_->Vorladen(zahlen, euro);
    }

    // From here on the regular rows (five distinct numbers 1..50, Euro
    // numbers not one number twice) are counted through subset tables of
    // the draws (Gewinntabelle): a row then costs the same whatever the
    // number of draws. The tables' room is kept for the next range.
    void MitTabelle();

    // The sums of `n` rows at once (numbers copied into `out`), the same as
    // Gewinne row by row, through the subset tables (built for the call
    // when MitTabelle was not); rows the tables cannot count go the row's
    // own way. `threads` share each stretch of rows; `fortschritt(done)`
    // (0..1) once with 0 after the setup and after each stretch, false stops (false returned, `out` then
    // incomplete).
    bool GewinneListe(const TippSatz* rows, int64_t n, GewinnSatz* out, unsigned threads = 1,
                      const std::function<bool(double done)>& fortschritt = {}) const;
    // The records of `n` rows, the same as Gewinne row by row, on the
    // caller's thread (the subset tables where MitTabelle made them).
    void Saetze(const TippSatz* rows, GewinnSatz* out, int64_t n, std::vector<uint64_t>& scratch) const
    {
        Saetze(tabelle_.get(), rows, out, n, scratch);
    }

private:
    // A draw with a number outside 1..50 or a Euro number outside 0..12 is
    // skipped (no row can hit it).
    static bool Gueltig(const uint8_t zahlen[5], const uint8_t euro[2]);
    void index();
    int16_t klasseJeZahl(size_t d, const uint8_t zahlen[5], const uint8_t euro[2]) const;
    // The class of h main and e Euro hits in draw d, as the draw's day had it
    int16_t klasse(size_t d, int h, int e) const
    {
        const int16_t k = klassen_[h][e];
        return k == 13 && !zweiNull_[d] ? 0 : k;
    }
    // fn(draw index, class) for each winning draw, in draw order
    template <typename Fn>
    void jeGewinn(const uint8_t zahlen[5], const uint8_t euro[2], std::vector<uint64_t>& scratch, Fn&& fn) const;

    lotterie::Lotterie lotterie_ = lotterie::Lotterie::EuroMillions;
    int16_t klassen_[6][3] = {};   // [main hits][Euro hits]
    int32_t von_ = 1;
    std::vector<ZiehungSatz> draws_;
    std::vector<uint8_t> valid_;
    std::vector<uint64_t> mask_;   // bit n: main number n
    std::vector<uint16_t> euro_;   // bit e: Euro number e (1..12); 0 is none
    std::vector<uint8_t> zweiNull_;   // the draw had 2+0 as a class (Gewinnklassen::Anzahl)
    // [draw][class] the quota in whole cents, the slot swap applied
    std::vector<std::array<int64_t, 14>> cent_;
    // draws holding both numbers of a pair / both Euro numbers of a pair,
    // ascending, as start offsets into one list each
    std::vector<uint32_t> pairStart_, pairDraws_, euroStart_, euroDraws_;
    std::shared_ptr<const modTrefferzaehlung::Gewinntabelle> tabelle_;
    std::shared_ptr<const modTrefferzaehlung::Gewinntabelle> baueTabelle() const;
    // a regular row through the tables; false without them or for another row
    bool tabelleZaehlt(const modTrefferzaehlung::Gewinntabelle* t, const uint8_t zahlen[5], const uint8_t euro[2],
                       int32_t anzahl[14], int64_t cent[14]) const;
    void Saetze(const modTrefferzaehlung::Gewinntabelle* t, const TippSatz* rows, GewinnSatz* out, int64_t n,
                std::vector<uint64_t>& scratch) const;
};

// From this many rows on ComputeWinnings and the hit balance count through
// subset tables of the draws (their building then costs less than the
// rows' own look-ups).
inline constexpr int64_t kZiehungsweiseAbReihen = 2118760 / 16;

// The winnings file of a list: the list's extension replaced by ".hit"
// (never the list itself).
std::string GewinnDateiFuer(const std::string& listPath);
// The name the single-row analysis clears: the extension replaced by ".$$$".
std::string EinzelDateiFuer(const std::string& listPath);

struct Lauf {
    int32_t interval = 0;  // rows between two steps; 0: rows / 100 + 1
    // called before row `row` when it is a multiple of the interval, and with
    // row 0 while a large list is read and set up; false stops
    RunProgress step;
    unsigned threads = 0;  // 0: the machine's cores
    // called on the writing thread before a block goes to the winnings work
    // file (a test holds the disk there)
    std::function<void()> vorDemSchreiben;
};

// A stopped run leaves the block it was writing and its work file to a
// thread of their own; the next run waits for them, as does this.
void StopNachlaufAbwarten();

enum class Ergebnis { Fertig, Abgebrochen, Fehler };

struct Resultat {
    Ergebnis ergebnis = Ergebnis::Fehler;
    int32_t rows = 0;        // rows of the list
    std::string datei;       // the file a failure concerns
    std::string error;
};

// Computes the sums of every row of the list over the draws von..bis and
// writes them to `hitPath` through a work file renamed over it only when
// complete: a stop or a failure leaves an earlier file as it was.
Resultat ComputeWinnings(const std::string& listPath, const std::string& ziehungsDatei, int32_t von, int32_t bis,
                         lotterie::Lotterie l, const std::string& hitPath, const Lauf& lauf = {});

// Streams a winnings file once: the totals in whole cents (index 0 = all;
// each stored amount taken as its whole cents and summed exactly), progress
// as ComputeWinnings. Records counted so far in `records`. False with a
// reason when the file cannot be read; a stop returns true with stopped set.
bool LeseSummen(const std::string& hitPath, SummenCent& summen, int32_t& records, const Lauf& lauf, bool& stopped,
                std::string* error = nullptr);

// Record n (1-based) of a record file, read a block at a time: for grids
// that ask row after row.
template <typename T>
class BlockLeser {
public:
    bool Open(const std::string& path)
    {
        first_ = 0;
        buf_.clear();
        return file_.Open(path, true);
    }
    void Close() { file_.Close(); buf_.clear(); first_ = 0; }
    // Closed as Close; the file's last close, which frees the blocks of a
    // file replaced or removed meanwhile, on a thread of its own.
    void CloseBeside()
    {
        const int frueher = file_.Descriptor() >= 0 ? ::fcntl(file_.Descriptor(), F_DUPFD_CLOEXEC, 0) : -1;
        Close();
        if (frueher >= 0)
            platform::HelperJob([frueher] { ::close(frueher); });
    }
    int64_t Count() const { return file_.Count(); }
    const T* Get(int64_t n)
    {
        if (n < first_ || n >= first_ + static_cast<int64_t>(buf_.size()) || first_ == 0) {
            buf_.resize(kBlock);
            const int64_t start = n > 0 ? ((n - 1) / kBlock) * kBlock + 1 : 1;
            const int64_t got = file_.ReadBlock(start, buf_.data(), kBlock);
            buf_.resize(static_cast<size_t>(std::max<int64_t>(0, got)));
            first_ = start;
            if (n < first_ || n >= first_ + static_cast<int64_t>(buf_.size()))
                return nullptr;
        }
        return &buf_[static_cast<size_t>(n - first_)];
    }

private:
    static constexpr int64_t kBlock = 1024;
    RecordFile<T> file_;
    std::vector<T> buf_;
    int64_t first_ = 0;
};

// --- texts ---
// Two digits each ("03"), separated by single blanks.
std::string ZahlenText(const uint8_t* z, int n);
// "#,##0.00" with the locale's separators (gTausenderTrenner, gDezimalTrenner),
// appended: the amount's whole cents (Ganzzahl::Cent, so a sort by those
// orders the amounts as they are shown and a sum adds what is shown).
void AppendBetrag(std::string& out, double v);
// The same with the given marks into `out` (room for kBetragZeichen): the
// end, or nullptr for an amount only the shared formatter writes (beyond a
// hundred billion).
inline constexpr int kBetragZeichen = 32;
char* SchreibeBetrag(char* out, double v, char gruppe, char dezimal);
std::string Betrag(double v);
// Whole cents as Betrag shows their euros, without a way through a double.
std::string CentBetrag(int64_t cent);
// The single-row tip text: "03 11 24 38 49 (02 09)".
std::string TippText(const TippSatz& t);

} // namespace modGewinne
