/*
 * Works out what rows of a tip list would have won over a range of draws and keeps the amounts in
 * whole cents until they are stored or shown. A Bereich is loaded once, turns its draws into bit
 * masks, class tables and pair indexes, and then answers per row, from a prebuilt winnings table
 * where it has one and from the pair indexes otherwise. ComputeWinnings streams the list through
 * it block by block, counting one block while the block before is written, and commits the work
 * file at the end; LeseSummen later adds such a file up again. Stopped runs leave their work file
 * to a background thread, whose one shared slot must be waited for before the next run opens its
 * own. The text functions at the end format numbers and amounts.
 */
#include "analysis/modGewinne.h"

#include "core/FileErrorBox.h"
#include "core/Gewinnklassen.h"
#include "core/Globals.h"
#include "core/Ganzzahl.h"
#include "core/Lesegrenzen.h"
#include "core/modTrefferzaehlung.h"
#include "core/TipListStream.h"
#include "draws/modZiehungsDaten.h"
#include "platform/Paths.h"
#include "platform/OpenToRead.h"
#include "platform/WorkFile.h"
#include "platform/Processors.h"
#include "platform/Turning.h"
#include "platform/WriteBehind.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <fcntl.h>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <unistd.h>

namespace modGewinne {

namespace {

constexpr int kPaare = 51 * 51;   // key a * 51 + b, 1 <= a < b <= 50
// Euro numbers run 0..12 here, so a pair with 0 gets a key too: 0 and 5 give 5. Such draws are
// filed but never looked up, since jeGewinn asks for a pair when both Euro numbers of the row are
// non-zero.
constexpr int kEuroPaare = 13 * 13;

int paar(int a, int b)
{
    return a * 51 + b;
}

int euroPaar(int a, int b)
{
    return a * 13 + b;
}

// Callers may pass null when they do not want the reason.
void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

// Start offsets from counts (counts[k] at start[k + 1]).
template <typename Liste>
void starts(Liste& start)
{
    // Running sum in place: 0,2,0,3 becomes 0,2,2,5, so key k owns the entries start[k] up to but
    // not including start[k + 1], and an empty key has two equal bounds. The last element ends as
    // the total.
    for (size_t k = 1; k < start.size(); ++k)
        start[k] += start[k - 1];
}

} // namespace

// --- the range ---

Bereich::Bereich(std::vector<ZiehungSatz> draws, int32_t von, lotterie::Lotterie l)
    : lotterie_(l), von_(von), draws_(std::move(draws))
{
    // Class for each pair of main and Euro hits, 0 where the pair wins nothing. The rest of the
    // code tests that 0 as "no win".
    for (int h = 0; h <= 5; ++h)
        for (int e = 0; e <= 2; ++e)
            klassen_[h][e] = Gewinnklassen::KlasseAus(h, e, lotterie_);
    // The vectors below run parallel to draws_ and share its index d. A draw that fails Gueltig
    // keeps its zeros and its place, so d still leads to the record number von_ + d.
    const size_t n = draws_.size();
    valid_.assign(n, 0);
    zweiNull_.assign(n, 0);
    mask_.assign(n, 0);
    euro_.assign(n, 0);
    cent_.assign(n, {});
    for (size_t d = 0; d < n; ++d) {
        const ZiehungSatz& z = draws_[d];
        if (!Gueltig(z.Zahlen, z.Eurozahlen))
            continue;
        valid_[d] = 1;
        // Decided draw by draw, because the number of classes is asked for this draw and not for
        // the lottery alone.
        zweiNull_[d] = Gewinnklassen::Anzahl(lotterie_, z) >= 13;
        // Number v sets bit v, so bit 0 stays clear. Gueltig has bounded v to 50, which keeps the
        // shift inside 64 bits; a repeated number collapses into one bit.
        for (uint8_t v : z.Zahlen)
            mask_[d] |= uint64_t{1} << v;
        // A Euro number 0 sets no bit. Bit 0 of euro_ is therefore always clear, and jeGewinn
        // relies on that for rows that hold a 0.
        for (uint8_t e : z.Eurozahlen)
            if (e)
                euro_[d] |= static_cast<uint16_t>(1u << e);
        // Quotes become whole cents once, here, so that all later sums are integer sums and do not
        // depend on the order of adding. Slot 0 is no class.
        for (int k = 1; k <= Gewinnklassen::kKlassen; ++k)
            cent_[d][static_cast<size_t>(k)] =
                Ganzzahl::Cent(Gewinnklassen::KlassenWerte(k, z, lotterie_).quote);
    }
    index();
}

// Repeated numbers pass, and so does a Euro number 0; what is refused is a value that would fall
// outside the masks or the key tables.
bool Bereich::Gueltig(const uint8_t zahlen[5], const uint8_t euro[2])
{
    for (int i = 0; i < 5; ++i)
        if (zahlen[i] < 1 || zahlen[i] > 50)
            return false;
    return euro[0] <= 12 && euro[1] <= 12;
}

// Builds both indexes as one flat list each plus start offsets, in two passes over the draws: the
// first counts the entries per key, the second files them. Both passes must skip the same draws
// and form the same keys, or the second would write outside its key's stretch.
void Bereich::index()
{
    pairStart_.assign(kPaare + 1, 0);
    euroStart_.assign(kEuroPaare + 1, 0);
    // each draw under every pair of its distinct numbers and under its Euro pair
    auto forPairs = [this](uint32_t d, auto&& fn) {
        // Takes the lowest bit first, so the numbers come out ascending and each key has a < b, as
        // the lookup expects. Five distinct numbers give 10 pairs; the test on k keeps nums within
        // its five places.
        uint64_t m = mask_[d];
        int nums[5];
        int k = 0;
        while (m && k < 5) {
            nums[k++] = std::countr_zero(m);
            m &= m - 1;
        }
        for (int i = 0; i < k; ++i)
            for (int j = i + 1; j < k; ++j)
                fn(paar(nums[i], nums[j]));
    };
    // Two equal Euro numbers form no pair and give -1, which both passes skip.
    auto euroKey = [this](uint32_t d) {
        const int a = draws_[d].Eurozahlen[0], b = draws_[d].Eurozahlen[1];
        return a == b ? -1 : euroPaar(std::min(a, b), std::max(a, b));
    };
    const auto n = static_cast<uint32_t>(draws_.size());
    for (uint32_t d = 0; d < n; ++d) {
        if (!valid_[d])
            continue;
        // Counted one slot further on, so that after the running sum slot key holds the start and
        // not the end of its stretch.
        forPairs(d, [this](int key) { ++pairStart_[static_cast<size_t>(key) + 1]; });
        if (const int key = euroKey(d); key >= 0)
            ++euroStart_[static_cast<size_t>(key) + 1];
    }
    starts(pairStart_);
    starts(euroStart_);
    pairDraws_.assign(pairStart_.back(), 0);
    euroDraws_.assign(euroStart_.back(), 0);
    // Next free place per key, on copies, because the start offsets must stay as they are for the
    // lookups. The last offset is the total and no key, so it is left out.
    std::vector<uint32_t> pairAt(pairStart_.begin(), pairStart_.end() - 1);
    std::vector<uint32_t> euroAt(euroStart_.begin(), euroStart_.end() - 1);
    // Draws are filed in ascending d, so the list of each key is in draw order too.
    for (uint32_t d = 0; d < n; ++d) {
        if (!valid_[d])
            continue;
        forPairs(d, [&](int key) { pairDraws_[pairAt[static_cast<size_t>(key)]++] = d; });
        if (const int key = euroKey(d); key >= 0)
            euroDraws_[euroAt[static_cast<size_t>(key)]++] = d;
    }
}

// The direct way for one draw: hits are counted from the row's own number array, so it also takes
// rows with repeated or outside numbers. Returns 0 for an invalid draw as well as for no win.
int16_t Bereich::klasseJeZahl(size_t d, const uint8_t zahlen[5], const uint8_t euro[2]) const
{
    if (!valid_[d])
        return 0;
    return klasse(d, modTrefferzaehlung::Haupttreffer(zahlen, mask_[d]), modTrefferzaehlung::Eurotreffer(euro, euro_[d]));
}

// Goes through every draw, without index or table. Slot 0 of the result is the total of all
// classes, slots 1..13 the single classes.
void Bereich::GewinneAlle(const uint8_t zahlen[5], const uint8_t euro[2], Summen& out) const
{
    int64_t sum[14] = {};
    for (size_t d = 0; d < draws_.size(); ++d) {
        if (const int16_t k = klasseJeZahl(d, zahlen, euro)) {
            const int64_t q = cent_[d][static_cast<size_t>(k)];
            sum[k] += q;
            sum[0] += q;
        }
    }
    for (size_t k = 0; k < 14; ++k)
        out[k] = Ganzzahl::Euro(sum[k]);
}

// Calls fn(draw index, class) once per winning draw, in ascending draw order. It tests just the
// draws that share a number pair or the Euro pair with the row. The words of scratch must be zero
// on entry and are zero again on return, so one vector can serve many rows; two threads must not
// share it.
template <typename Fn>
void Bereich::jeGewinn(const uint8_t zahlen[5], const uint8_t euro[2], std::vector<uint64_t>& scratch, Fn&& fn) const
{
    uint64_t rowMask = 0;
    int numbers = 0;
    // A zero in the row counts as an empty place and is not odd. Values beyond the tables or a
    // doubled Euro number are, and send the row to the full walk.
    bool odd = euro[0] > 12 || euro[1] > 12 || (euro[0] && euro[0] == euro[1]);
    for (int i = 0; i < 5; ++i) {
        if (zahlen[i] > 50)
            odd = true;
        else if (zahlen[i]) {
            rowMask |= uint64_t{1} << zahlen[i];
            ++numbers;
        }
    }
    const bool euroPair = euro[0] && euro[1] && euro[0] != euro[1];
    // Fewer bits than numbers means a repeat: 7 7 12 20 31 has five numbers but four bits.
    if (odd || std::popcount(rowMask) != numbers) {
        // repeated or outside numbers: the pairs would not find every draw
        for (size_t d = 0; d < draws_.size(); ++d)
            if (const int16_t k = klasseJeZahl(d, zahlen, euro))
                fn(static_cast<uint32_t>(d), k);
        return;
    }
    int s[5];
    {
        uint64_t m = rowMask;
        for (int i = 0; i < numbers; ++i) {
            s[i] = std::countr_zero(m);
            m &= m - 1;
        }
    }
    // the candidate draws as bits, so each counts once and they come in draw order
    const size_t words = (draws_.size() + 63) / 64;
    // Grows but does not shrink. When it is already large enough nothing is cleared, which is
    // right because the loop at the end empties each word it reads.
    if (scratch.size() < words)
        scratch.assign(words, 0);
    uint64_t* bits = scratch.data();
    auto mark = [bits](uint32_t d) { bits[d >> 6] |= uint64_t{1} << (d & 63); };
    // s is ascending, so the keys match those of the index. A draw sharing three numbers with the
    // row is found under three pairs, yet sets the same bit each time.
    for (int i = 0; i < numbers; ++i)
        for (int j = i + 1; j < numbers; ++j) {
            const auto key = static_cast<size_t>(paar(s[i], s[j]));
            for (uint32_t p = pairStart_[key]; p < pairStart_[key + 1]; ++p)
                mark(pairDraws_[p]);
        }
    // 1+2 is the one class with fewer than two main numbers
    if (euroPair) {
        // Smaller number first, the same order in which the index formed its keys.
        const auto key = static_cast<size_t>(euroPaar(std::min(euro[0], euro[1]), std::max(euro[0], euro[1])));
        for (uint32_t p = euroStart_[key]; p < euroStart_[key + 1]; ++p)
            mark(euroDraws_[p]);
    }
    // Draw 130 sits in word 2, bit 2, and comes back as 2 * 64 + 2. The word is cleared before its
    // bits are used, which keeps scratch zero for the next row.
    for (size_t w = 0; w < words; ++w) {
        uint64_t b = bits[w];
        bits[w] = 0;
        while (b) {
            const auto d = static_cast<uint32_t>(w * 64 + static_cast<size_t>(std::countr_zero(b)));
            b &= b - 1;
            // the row's few numbers tested one by one: cheaper than a popcount call
            const uint64_t m = mask_[d];
            int h = 0;
            for (int i = 0; i < numbers; ++i)
                h += static_cast<int>((m >> s[i]) & 1);
            // An empty Euro place of the row reads bit 0, which no draw has set, and adds nothing.
            const int e = ((euro_[d] >> euro[0]) & 1) + ((euro_[d] >> euro[1]) & 1);
            // A candidate may still win nothing, for instance when its class table has no entry
            // for the hits found.
            if (const int16_t k = klasse(d, h, e))
                fn(d, k);
        }
    }
}

// Asks the table first and falls back to the pair index when there is none or it declines the row.
// Both ways overwrite out completely, with the total in slot 0.
void Bereich::Gewinne(const uint8_t zahlen[5], const uint8_t euro[2], Summen& out,
                      std::vector<uint64_t>& scratch) const
{
    out.fill(0);
    // in whole cents: the sums are exact, whatever the order of the wins
    int64_t sum[14] = {};
    int32_t anzahl[14] = {};
    // The table fills classes 1..13 and no total, so slot 0 is added up here. The counts are
    // needed for the call and dropped.
    if (tabelleZaehlt(tabelle_.get(), zahlen, euro, anzahl, sum)) {
        for (size_t k = 1; k < 14; ++k) {
            sum[0] += sum[k];
            out[k] = Ganzzahl::Euro(sum[k]);
        }
        out[0] = Ganzzahl::Euro(sum[0]);
        return;
    }
    jeGewinn(zahlen, euro, scratch, [&](uint32_t d, int16_t k) {
        const int64_t q = cent_[d][static_cast<size_t>(k)];
        sum[k] += q;
        sum[0] += q;
    });
    for (size_t k = 0; k < 14; ++k)
        out[k] = Ganzzahl::Euro(sum[k]);
}

// out is reset for each row, while klassenSummen is added to: the caller clears it once and
// collects the class sums over many rows. Its slot 0 is not touched.
bool Bereich::Zaehle(const uint8_t zahlen[5], const uint8_t euro[2], Zaehlung& out, int64_t klassenSummen[14],
                     std::vector<uint64_t>& scratch) const
{
    out = {};
    if (int64_t cent[14] = {}; tabelleZaehlt(tabelle_.get(), zahlen, euro, out.anzahl, cent)) {
        for (int k = 1; k < 14; ++k) {
            out.cent += cent[k];
            klassenSummen[k] += cent[k];
        }
        return true;
    }
    jeGewinn(zahlen, euro, scratch, [&](uint32_t d, int16_t k) {
        const int64_t q = cent_[d][static_cast<size_t>(k)];
        ++out.anzahl[k];
        out.cent += q;
        klassenSummen[k] += q;
    });
    return true;
}

// Translates the valid draws into the table's form, with the winnings filed by hits instead of by
// class. The code is h * 3 + e, so 2+1 is 7 and 5+2 is 17; tabelleZaehlt reads with the same
// formula, and the two must change together.
std::shared_ptr<const modTrefferzaehlung::Gewinntabelle> Bereich::baueTabelle() const
{
    std::vector<modTrefferzaehlung::GewinnZiehung> zuege;
    zuege.reserve(draws_.size());
    for (size_t d = 0; d < draws_.size(); ++d) {
        if (!valid_[d])
            continue;
        modTrefferzaehlung::GewinnZiehung& z = zuege.emplace_back();
        z.haupt = mask_[d];
        z.euro = euro_[d];
        z.zweiNull = zweiNull_[d] != 0;
        for (int h = 0; h <= 5; ++h)
            for (int e = 0; e <= 2; ++e)
                if (const int k = klasse(d, h, e))
                    z.cent[static_cast<size_t>(h * 3 + e)] = cent_[d][static_cast<size_t>(k)];
    }
    return std::make_shared<const modTrefferzaehlung::Gewinntabelle>(zuege);
}

// Keeps the table for all later counts. It replaces a member without a lock, so it belongs before
// rows are counted on several threads, as ComputeWinnings does it.
void Bereich::MitTabelle()
{
    tabelle_ = baueTabelle();
}

// Folds the table's hit codes into classes and adds them to anzahl and cent, which the caller must
// have zeroed. False means that nothing was added and the row has to be counted another way. The
// work area is per thread because several threads count with one table.
bool Bereich::tabelleZaehlt(const modTrefferzaehlung::Gewinntabelle* t, const uint8_t zahlen[5],
                            const uint8_t euro[2], int32_t anzahl[14], int64_t cent[14]) const
{
    // Zaehle sets every count and sum of a row it counts: no clearing before
    thread_local modTrefferzaehlung::Codezaehlung c;
    if (!t || !t->Zaehle(zahlen, euro, c))
        return false;
    for (int h = 1; h <= 5; ++h)
        for (int e = 0; e <= 2; ++e)
            if (const int k = klassen_[h][e]) {
                const auto code = static_cast<size_t>(h * 3 + e);
                anzahl[k] += static_cast<int32_t>(c.anzahl[code]);
                cent[k] += c.cent[code];
            }
    return true;
}

// Fills out[i] from rows[i], stretch by stretch, with the progress call made on the calling thread
// between stretches. On false the stretches already counted stay in out. Without a kept table it
// builds one for this call alone.
bool Bereich::GewinneListe(const TippSatz* rows, int64_t n, GewinnSatz* out, unsigned threads,
                           const std::function<bool(double done)>& fortschritt) const
{
    const std::shared_ptr<const modTrefferzaehlung::Gewinntabelle> t = tabelle_ ? tabelle_ : baueTabelle();
    if (fortschritt && !fortschritt(0.0))
        return false;
    const unsigned parallel = std::clamp(threads, 1u, 64u);
    // About a hundred stretches, at most 65536 rows each. A million rows give stretches of 10000,
    // each split into 10000 / 2048 = 4 parts; a short list gets stretches of a single row and one
    // part.
    const int64_t strecke = std::clamp<int64_t>(n / 100, 1, 65536);
    for (int64_t ab = 0; ab < n; ab += strecke) {
        const int64_t bis = std::min(n, ab + strecke);
        const unsigned teile = static_cast<unsigned>(std::clamp<int64_t>((bis - ab) / 2048, 1, parallel));
        platform::OnThreads(teile, [&](unsigned p) {
            std::vector<uint64_t> scratch;
            // Neighbouring parts share their bound, so no row is missed or counted twice: 10000
            // rows in 4 parts start at 0, 2500, 5000 and 7500. Each part writes its own piece of
            // out and has its own scratch.
            const int64_t a = ab + (bis - ab) * p / teile, e = ab + (bis - ab) * (p + 1) / teile;
            Saetze(t.get(), rows + a, out + a, e - a, scratch);
        });
        if (fortschritt && !fortschritt(static_cast<double>(bis) / static_cast<double>(n)))
            return false;
    }
    return true;
}

// One output record per row, in the same order, with the row's numbers copied in front. Gewinn
// starts at class 1, so class k is stored at index k - 1, and the total is not stored.
void Bereich::Saetze(const modTrefferzaehlung::Gewinntabelle* t, const TippSatz* rows, GewinnSatz* out, int64_t n,
                     std::vector<uint64_t>& scratch) const
{
    for (int64_t i = 0; i < n; ++i) {
        // Announces a row some places ahead to the table, so that its data can be on the way when
        // its turn comes. The last rows announce nothing, as that would read past the end of rows.
        if (t && i + modTrefferzaehlung::kVorladenReihen < n)
            t->Vorladen(rows[i + modTrefferzaehlung::kVorladenReihen].Zahlen,
                        rows[i + modTrefferzaehlung::kVorladenReihen].Eurozahlen);
        const TippSatz& row = rows[i];
        GewinnSatz& g = out[i];
        std::copy_n(row.Zahlen, 5, g.Zahlen);
        std::copy_n(row.Eurozahlen, 2, g.Eurozahlen);
        int64_t cent[14] = {};
        int32_t anzahl[14] = {};
        if (!tabelleZaehlt(t, row.Zahlen, row.Eurozahlen, anzahl, cent))
            jeGewinn(row.Zahlen, row.Eurozahlen, scratch,
                     [&](uint32_t d, int16_t k) { cent[k] += cent_[d][static_cast<size_t>(k)]; });
        // most classes of most rows win nothing: no division for those
        for (int k = 0; k < 13; ++k)
            g.Gewinn[k] = cent[k + 1] ? Ganzzahl::Euro(cent[k + 1]) : 0.0;
    }
}

// Lists the winning draws in draw order with their record numbers: with von_ 100 the third draw is
// 102. Each entry points into draws_, so the list must not outlive this Bereich.
std::vector<Treffer> Bereich::Einzelanalyse(const uint8_t zahlen[5], const uint8_t euro[2]) const
{
    std::vector<Treffer> out;
    for (size_t d = 0; d < draws_.size(); ++d)
        if (const int16_t k = klasseJeZahl(d, zahlen, euro))
            out.push_back(
                {von_ + static_cast<int32_t>(d), k, cent_[d][static_cast<size_t>(k)], &draws_[d]});
    return out;
}

std::optional<Bereich> Bereich::Lade(const std::string& ziehungsDatei, int32_t von, int32_t bis, lotterie::Lotterie l,
                                     std::string* error)
{
    // An inverted range is no error but a range without draws, and it is tested first, so its
    // start may even lie below 1.
    if (von > bis)
        return Bereich({}, von, l);
    if (von < 1) {
        setError(error, "Der Ziehungsbereich beginnt vor der ersten Ziehung.");
        return std::nullopt;
    }
    RecordFile<ZiehungSatz> file;
    if (!file.Open(ziehungsDatei, true)) {
        setError(error, file.Error());
        return std::nullopt;
    }
    std::vector<ZiehungSatz> draws(static_cast<size_t>(bis - von + 1));
    // The range must be there in full. Asked for 100..120 and given 15 records, the message names
    // 99 + 15 = 114 draws in the file.
    const int64_t got = file.ReadBlock(von, draws.data(), static_cast<int64_t>(draws.size()));
    if (got < 0) {
        setError(error, file.Error());
        return std::nullopt;
    }
    if (got < static_cast<int64_t>(draws.size())) {
        setError(error, "Die Ziehungsdatei enthält nur " + std::to_string(von - 1 + got) + " Ziehungen, der Bereich endet bei Ziehung " + std::to_string(bis) + ".");
        return std::nullopt;
    }
    return Bereich(std::move(draws), von, l);
}

// --- the winnings file ---

std::string GewinnDateiFuer(const std::string& listPath)
{
    return platform::ReplaceExtension(listPath, ".hit");
}

std::string EinzelDateiFuer(const std::string& listPath)
{
    return platform::ReplaceExtension(listPath, ".$$$");
}

namespace {

int32_t intervalOf(const Lauf& lauf, int64_t rows)
{
    // Without a given interval about a hundred steps: 250 rows give 3. The + 1 keeps it above zero
    // for an empty list, since callers take a remainder by it.
    return lauf.interval > 0 ? lauf.interval : static_cast<int32_t>(rows / 100 + 1);
}

} // namespace

namespace {
// From this many rows on a stretch between two steps is counted while the
// event loop turns.
constexpr int64_t kGwTurnAbReihen = 2048;
} // namespace

namespace {
// What a run writes to: its work file, the two blocks and the write of the
// block before. A stopped run leaves them to a thread of their own (the
// write under way finishes, the work file goes), so that the window shows
// the stop without waiting for the disk; the earlier file stays as it was.
struct GwSchreiben {
    explicit GwSchreiben(const std::string& hitPath) : out(hitPath) {}
    platform::WorkFile out;
    // Used in turn: one is filled by the count while the other is being written.
    std::vector<GewinnSatz> puffer[2];
    // last: a write still running is waited for before the buffers go
    platform::WriteBehind schreiben;
};

// What a stopped run left, until it is done.
std::future<void>& gwNachlauf()
{
    // A single slot, so at most one stopped run is being cleared away at a time.
    static std::future<void> f;
    return f;
}

// Waits for an earlier leftover, then gives the last reference to a thread that destroys it. The
// caller must move its pointer in, or the destruction would happen on its side. The future has to
// be kept, because dropping one from std::async would block until the thread is done.
void gwLiegenLassen(std::shared_ptr<GwSchreiben> s)
{
    StopNachlaufAbwarten();
    gwNachlauf() = std::async(std::launch::async, [s = std::move(s)]() mutable { s.reset(); });
}
} // namespace

// Returns at once when nothing is left over; get() empties the slot, so a second call does not
// wait again.
void StopNachlaufAbwarten()
{
    if (gwNachlauf().valid())
        gwNachlauf().get();
}

// Checks list, draws and target before the work file is made, so those failures leave the disk
// untouched. The earlier winnings file is replaced by the commit at the very end; a stop or an
// error before that leaves it in place.
Resultat ComputeWinnings(const std::string& listPath, const std::string& ziehungsDatei, int32_t von, int32_t bis,
                         lotterie::Lotterie l, const std::string& hitPath, const Lauf& lauf)
{
    Resultat r;
    auto fehler = [&r](const std::string& datei, const std::string& error) {
        r.ergebnis = Ergebnis::Fehler;
        r.datei = datei;
        r.error = error;
        return r;
    };
    const TipListStream::ListRows count = TipListStream::CountRows(listPath);
    const int64_t rows = count.rows;
    if (rows < 0)
        return fehler(listPath, TipListStream::Unreadable("Die Tippliste", listPath, count.err));
    r.rows = static_cast<int32_t>(rows);
    std::string error;
    auto bereich = Bereich::Lade(ziehungsDatei, von, bis, l, &error);
    if (!bereich)
        return fehler(ziehungsDatei, error);
    if (platform::IEquals(hitPath, listPath))
        return fehler(hitPath, "Die Gewinn-Datei darf nicht die Tippliste sein.");

    // a stopped run before may still be leaving its work file
    platform::WhileTurning(StopNachlaufAbwarten);
    // Shared, so that a stop can hand over work file, buffers and running write in one piece.
    auto ziel = std::make_shared<GwSchreiben>(hitPath);
    platform::WorkFile& out = ziel->out;
    if (!out.Ok())
        return fehler(hitPath, FileErrorBox::Reason(out));
    const int64_t interval = intervalOf(lauf, rows);
    const unsigned threads = lauf.threads ? lauf.threads : platform::UsableProcessors();
    bool stopped = false, writeFailed = false;

    auto compute = [&](const TippSatz* in, GewinnSatz* res, int64_t count) {
        std::vector<uint64_t> scratch;
        bereich->Saetze(in, res, count, scratch);
    };
    // a block is written on another thread while the next one is counted
    platform::WorkTeam team(rows >= 4 * 2048 ? std::max(threads, 1u) - 1 : 0);
    auto computeSplit = [&](const TippSatz* in, GewinnSatz* res, int64_t count) {
        // parts of a thousand rows taken in turn: a processor that also
        // writes the block before takes fewer of them
        constexpr int64_t kProTeil = 1024;
        // 10000 rows make 9 parts, unless four parts per team member are fewer. More parts than
        // members let a quick one take the next.
        const int64_t parts = std::clamp<int64_t>(count / kProTeil, 1, 4 * int64_t{team.Size()});
        auto alle = [&] {
            team.Run(static_cast<size_t>(parts), [&](size_t p) {
                const int64_t a = count * static_cast<int64_t>(p) / parts;
                const int64_t b = count * static_cast<int64_t>(p + 1) / parts;
                compute(in + a, res + a, b - a);
            });
        };
        // a long stretch while the event loop turns
        if (count >= kGwTurnAbReihen)
            platform::WhileTurning(alle);
        else
            alle();
    };

    // Building the table costs a pass over all draws and pays off from a certain list length;
    // shorter lists go through the pair index.
    if (rows >= kZiehungsweiseAbReihen && bereich->Ziehungen() > 0) {
        // building the tables answers a stop before and after, ahead of the first row
        auto weiter = [&] { return !lauf.step || lauf.step(0, r.rows); };
        // Asks for a stop, builds, asks again. A stop seen before spares the building altogether.
        const bool gebaut = weiter() && (platform::WhileTurning([&] { bereich->MitTabelle(); }), weiter());
        if (!gebaut) {
            r.ergebnis = Ergebnis::Abgebrochen;
            return r;
        }
    }

    auto& puffer = ziel->puffer;
    int aktiv = 0;
    platform::WriteBehind& schreiben = ziel->schreiben;
    std::string schreibFehler;
    const bool ok = TipListStream::ReadBlocks(
        listPath,
        [&](const TippSatz* in, int64_t count, int64_t firstRow) {
            // This buffer is free: its last write was waited for one block ago, before the write
            // now running was started from the other buffer.
            std::vector<GewinnSatz>& buf = puffer[aktiv];
            buf.resize(static_cast<size_t>(count));
            for (int64_t i = 0; i < count;) {
                const int64_t row = firstRow + i;
                // A stop and a failed write both end the reading with false; the flag tells them
                // apart afterwards.
                if (row % interval == 0 && lauf.step && !lauf.step(static_cast<int32_t>(row), r.rows)) {
                    stopped = true;
                    return false;
                }
                // up to the next progress step
                const int64_t end = std::min(count, i + (interval - row % interval));
                computeSplit(in + i, buf.data() + i, end - i);
                i = end;
            }
            // a disk behind the count holds the block before back: the event loop turns meanwhile
            schreibFehler = platform::WhileTurning([&schreiben] { return schreiben.Wait(); });
            // An error of the block before shows up here, and then no further write is started.
            if (schreibFehler.empty())
                schreibFehler = schreiben.Then([&out, &buf, vor = lauf.vorDemSchreiben]() -> std::string {
                    if (vor)
                        vor();
                    return out.Write(buf.data(), buf.size() * sizeof(GewinnSatz)) ? std::string() : out.Error();
                });
            aktiv ^= 1;
            if (!schreibFehler.empty()) {
                writeFailed = true;
                return false;
            }
            return true;
        },
        &error);
    // a stop does not wait for the block under way
    if (stopped) {
        gwLiegenLassen(std::move(ziel));
        r.ergebnis = Ergebnis::Abgebrochen;
        return r;
    }
    // The last block has no successor that waits for it, so its result is fetched here. An error
    // found earlier is kept.
    if (const std::string e = platform::WhileTurning([&schreiben] { return schreiben.Wait(); });
        !e.empty() && schreibFehler.empty()) {
        schreibFehler = e;
        writeFailed = true;
    }
    // Comes before the test of ok: a failed write also ends the reading, and the message must name
    // the winnings file and not the list.
    if (writeFailed)
        return fehler(hitPath, FileErrorBox::Reason(out));
    if (!ok)
        return fehler(listPath, error);
    // The flush on a thread and a descriptor of its own, with a step as it
    // starts: a stop there or at a turn while it lasts ends the run at once
    // with the earlier file as it was (the work file goes, the flush of its
    // bytes finishes alone). The commit's own flush then finds them written.
    const int fd = platform::OpenToRead(out.WorkPath(), lesegrenzen::kGemachteDatei);
    platform::HelperJob flush([fd] {
        // If the work file could not be opened a second time, this job does nothing and the flush
        // is left to the commit.
        if (fd >= 0) {
            ::fdatasync(fd);
            ::close(fd);
        }
    });
    if ((lauf.step && !lauf.step(r.rows, r.rows)) || !flush.WaitTurning()) {
        gwLiegenLassen(std::move(ziel));
        r.ergebnis = Ergebnis::Abgebrochen;
        return r;
    }
    if (!out.Commit())
        return fehler(hitPath, FileErrorBox::Reason(out));
    r.ergebnis = Ergebnis::Fertig;
    return r;
}

// Adds up the records by class, with the total in slot 0. A stop returns true with stopped set and
// the sums so far; false is kept for files that cannot be read in full.
bool LeseSummen(const std::string& hitPath, SummenCent& summen, int32_t& records, const Lauf& lauf, bool& stopped,
                std::string* error)
{
    summen.fill(0);
    records = 0;
    stopped = false;
    RecordFile<GewinnSatz> file;
    if (!file.Open(hitPath, true)) {
        setError(error, file.Error());
        return false;
    }
    const int64_t n = file.Count();
    const int64_t interval = intervalOf(lauf, n);
    constexpr int64_t kBlock = 16384;
    std::vector<GewinnSatz> buf(static_cast<size_t>(std::min(n, kBlock)));
    for (int64_t first = 1; first <= n; first += kBlock) {
        const int64_t want = std::min(kBlock, n - first + 1);
        const int64_t got = file.ReadBlock(first, buf.data(), want);
        // The count was taken when the file was opened, so fewer records than asked for mean that
        // it has shrunk since.
        if (got != want) {
            setError(error, got < 0 ? file.Error() : "Die Gewinn-Datei ist kürzer geworden.");
            return false;
        }
        for (int64_t j = 0; j < got; ++j) {
            const int64_t k = first + j;
            // Asked before record k is added: after a stop at k, records is k - 1 and fits the
            // sums.
            if (k % interval == 0 && lauf.step && !lauf.step(static_cast<int32_t>(k), static_cast<int32_t>(n))) {
                stopped = true;
                return true;
            }
            for (int c = 1; c <= 13; ++c) {
                // each stored amount back to its cents, summed exactly
                const int64_t v = Ganzzahl::Cent(buf[static_cast<size_t>(j)].Gewinn[c - 1]);
                summen[static_cast<size_t>(c)] += v;
                summen[0] += v;
            }
            records = static_cast<int32_t>(k);
        }
    }
    return true;
}

// --- texts ---

std::string ZahlenText(const uint8_t* z, int n)
{
    // the last two digits of "0" + the number
    std::string s;
    s.reserve(static_cast<size_t>(n) * 3);
    for (int i = 0; i < n; ++i) {
        if (i)
            s += ' ';
        // 7 gives "07", 50 gives "50" and 123 gives "23".
        s += static_cast<char>('0' + z[i] % 100 / 10);
        s += static_cast<char>('0' + z[i] % 10);
    }
    return s;
}

namespace {
// Below this many cents a double of euros is exact to far less than a cent,
// so its whole cents are its text; beyond, the shared formatter writes it.
constexpr double kCentTextBis = 1e13;

// Writes sign, grouped whole part, decimal mark and two digits, and returns the end; no closing
// zero is written. -1234567 with '.' and ',' becomes "-12.345,67".
char* schreibeCent(char* out, int64_t cent, char gruppe, char dezimal)
{
    if (cent < 0)
        *out++ = '-';
    // Negated as an unsigned value, so even the smallest int64_t has a defined magnitude.
    const uint64_t cents = cent < 0 ? 0 - static_cast<uint64_t>(cent) : static_cast<uint64_t>(cent);
    // from the right: the cents, the mark, the whole part in groups of three
    char text[kBetragZeichen];
    char* const ende = text + sizeof text;
    char* p = ende;
    const auto rest = static_cast<unsigned>(cents % 100);
    *--p = static_cast<char>('0' + rest % 10);
    *--p = static_cast<char>('0' + rest / 10);
    *--p = dezimal;
    // Each round takes off a full group of three with its zeros: 12345 leaves 12 after writing
    // "345" and the mark.
    uint64_t whole = cents / 100;
    for (; whole >= 1000; whole /= 1000) {
        const auto drei = static_cast<unsigned>(whole % 1000);
        *--p = static_cast<char>('0' + drei % 10);
        *--p = static_cast<char>('0' + drei / 10 % 10);
        *--p = static_cast<char>('0' + drei / 100);
        *--p = gruppe;
    }
    // Runs at least once, so 5 cents read "0,05" and not ",05".
    do {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole);
    return std::copy(p, ende, out);
}

char betragGruppe()
{
    // Just the first character of the setting is used, with a fixed mark when it is empty.
    return gTausenderTrenner.empty() ? '.' : gTausenderTrenner[0];
}

char betragDezimal()
{
    return gDezimalTrenner.empty() ? ',' : gDezimalTrenner[0];
}
} // namespace

char* SchreibeBetrag(char* out, double v, char gruppe, char dezimal)
{
    // Written as a negated "less than" so that a NaN is turned away as well. On nullptr nothing
    // has been written, and the caller must format the amount another way.
    if (!(std::fabs(v * 100.0) < kCentTextBis))
        return nullptr;
    return schreibeCent(out, Ganzzahl::Cent(v), gruppe, dezimal);
}

void AppendBetrag(std::string& out, double v)
{
    // The buffer on the stack spares a temporary string for usual amounts; the shared formatter
    // steps in when SchreibeBetrag declines.
    char text[kBetragZeichen];
    if (const char* end = SchreibeBetrag(text, v, betragGruppe(), betragDezimal()))
        out.append(text, static_cast<size_t>(end - text));
    else
        out += modZiehungsDaten::FormatBetrag(v);
}

std::string Betrag(double v)
{
    std::string s;
    AppendBetrag(s, v);
    return s;
}

std::string CentBetrag(int64_t cent)
{
    // Same limit as for euros, but the cents go to the writer directly, without a detour through a
    // double.
    if (!(std::fabs(static_cast<double>(cent)) < kCentTextBis))
        return modZiehungsDaten::FormatBetrag(Ganzzahl::Euro(cent));
    char text[kBetragZeichen];
    const char* end = schreibeCent(text, cent, betragGruppe(), betragDezimal());
    return std::string(text, static_cast<size_t>(end - text));
}

std::string TippText(const TippSatz& t)
{
    // Gives texts such as "03 11 19 27 45 (04 09)".
    return ZahlenText(t.Zahlen, 5) + " (" + ZahlenText(t.Eurozahlen, 2) + ")";
}

} // namespace modGewinne
