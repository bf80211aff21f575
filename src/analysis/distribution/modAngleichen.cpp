/*
 * Raises the counts of numbers that lie below the mean by appending rows made only of such numbers
 * to an "[A]" copy of a tip list. ErzeugeBasisfeld first turns a base tip into a field with one
 * bit per IdNr; the base-tip method needs that field, the random method does not. Angleichen then
 * draws combination ranks without repetition from Ziehung, turns each into five positions with
 * Kombination and maps these to the below-mean numbers. Two rankings are in play and must not be
 * mixed: the IdNr ranks 5 of 50, Kombination ranks 5 of n. Rows pass through Anhang into a work
 * file that becomes the list only on Commit.
 */
#include "analysis/distribution/modAngleichen.h"

#include "core/ModTools_progress.h"
#include "core/Records.h"
#include "core/TipListSides.h"
#include "core/TipListBlocks.h"
#include "core/TipListStream.h"
#include "core/modGetID.h"
#include "core/modSubroutinen.h"
#include "platform/FileAt.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>

namespace modAngleichen {

namespace fs = std::filesystem;

// Counts set bits, so a row that occurs several times in the base tip counts once. The number of
// rows read is kept separately in BasisErgebnis.
int64_t Basisfeld::Anzahl() const
{
    int64_t n = 0;
    for (uint64_t w : bits_)
        n += std::popcount(w);
    return n;
}

namespace {

// The IdNr of five ascending numbers as a sum of one table entry per place:
// the rank 1 + sum over places i of the sets with a smaller number there,
// sum_{x = z[i-1]+1}^{z[i]-1} C(50 - x, 4 - i), regrouped by number.
struct IdTafel {
    std::array<std::array<int32_t, 256>, 5> t{};
    IdTafel()
    {
        // Multiplying before dividing keeps each step a whole number, since r is itself a binomial
        // after every round: for 49 over 3 it runs 47, 1128, 18424.
        auto c = [](int n, int k) {
            int64_t r = 1;
            for (int i = 1; i <= k; ++i)
                r = r * (n - k + i) / i;
            return n < k ? int64_t{0} : r;
        };
        // f[i][z]: sets with a number below z at place i, counted from 1
        std::array<std::array<int64_t, 52>, 5> f{};
        // Runs to 51 although numbers end at 50, because the loop below reads the entry for z + 1.
        for (int i = 0; i < 5; ++i)
            for (int z = 2; z <= 51; ++z)
                f[static_cast<size_t>(i)][static_cast<size_t>(z)] =
                    f[static_cast<size_t>(i)][static_cast<size_t>(z - 1)] + c(50 - (z - 1), 4 - i);
        for (int i = 0; i < 5; ++i)
            for (int z = 1; z <= 50; ++z) {
                const auto zi = static_cast<size_t>(z);
                int64_t v = f[static_cast<size_t>(i)][zi];
                // Place i + 1 counts from number 1, but only numbers above z can stand there. The
                // surplus depends on z alone, so it is taken off here. For 1 2 3 4 5 the shares
                // cancel and leave rank 1; for 1 2 3 4 6 they leave 2.
                if (i < 4)
                    v -= f[static_cast<size_t>(i + 1)][zi + 1];
                if (i == 0)
                    v += 1;
                t[static_cast<size_t>(i)][zi] = static_cast<int32_t>(v);
            }
    }
};

// Built on the first call and shared afterwards; a local static is initialised once even when
// several threads arrive together.
const IdTafel& idTafel()
{
    static const IdTafel t;
    return t;
}

// Two neighbouring numbers of a row read as one 16-bit index.
inline uint16_t paar(const uint8_t* z)
{
    // The copy avoids a misaligned 16-bit read. The index depends on the machine's byte order,
    // which does no harm because the table is filled through this same function.
    uint16_t v;
    std::memcpy(&v, z, 2);
    return v;
}

// The IdNr of a row from four lookups of neighbouring pairs, (z0,z1),
// (z1,z2), (z2,z3), (z3,z4): each entry holds its places' share, or a large
// negative value when the pair is out of order or out of 1..50, so that one
// range test of the sum checks the whole row.
struct PaarTafel {
    // About -268 million: one such entry outweighs the valid shares, which stay in the low
    // millions, and four of them still fit into 32 bits. A sum with a bad pair is therefore
    // negative and never wraps round.
    static constexpr int32_t kSchlecht = -(1 << 28);
    std::vector<int32_t> t;   // four tables of 65,536 entries
    PaarTafel() : t(4 * 65536, kSchlecht)
    {
        const auto& e = idTafel().t;
        // a starts at 0, yet a zero cannot get through: at the first place the test below keeps it
        // out of table one, and further back it is never larger than its left neighbour.
        for (int a = 0; a <= 50; ++a)
            for (int b = a + 1; b <= 50; ++b) {
                const uint8_t z[2] = {static_cast<uint8_t>(a), static_cast<uint8_t>(b)};
                const size_t i = paar(z);
                const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
                if (a >= 1)
                    t[i] = e[0][ua] + e[1][ub];
                // This pair only proves the order of the second and third number. Their shares are
                // already in the first and third table, so anything but 0 would count them twice.
                t[65536 + i] = 0;
                t[2 * 65536 + i] = e[2][ua] + e[3][ub];
                t[3 * 65536 + i] = e[4][ub];
            }
    }
};

const PaarTafel& paarTafel()
{
    static const PaarTafel t;
    return t;
}

} // namespace

// Reads a base tip into a bit field. If nothing lies at the path, the result is an empty field
// without an error. The field is handed over only after a complete read; a cancel or an error
// returns without it, so a half-read base tip is never used.
BasisErgebnis ErzeugeBasisfeld(const std::string& pfad, const RunProgress& fortschritt)
{
    BasisErgebnis e;
    Basisfeld feld;
    if (platform::WhatLiesAt(pfad).kind == platform::FileKind::Nothing) {
        e.feld = std::move(feld);
        return e;
    }
    const int64_t rows = TipListStream::CountRows(pfad).rows;
    // An empty list gets step 1, since the step is a divisor further down. The row count is capped
    // because the interval function takes 32 bits.
    const int64_t step = rows > 0 ? ModTools::ProgressInterval(static_cast<int32_t>(std::min<int64_t>(rows, INT32_MAX))) : 1;
    bool kaputt = false;
    int64_t naechste = step;
    const int32_t* const tafel = paarTafel().t.data();
    const bool ok = TipListStream::MapBlocks(
        pfad,
        [&](const TippSatz* r, int64_t n, int64_t first) {
            // neighbouring rows of a sorted list share a word of the field:
            // its bits gather in a register (a local, so that no store can
            // touch it), and a row need not wait for the last one's store
            Basisfeld::Sammler sammler(feld);
            const int32_t* const p = tafel;
            for (int64_t i = 0; i < n; ++i) {
                // the map's pages are read ahead: the hardware's own read-ahead
                // stops at each page's end
                __builtin_prefetch(r + i + 128);
                const uint8_t* z = r[i].Zahlen;
                const int32_t id = p[paar(z)] + p[65536 + paar(z + 1)] + p[2 * 65536 + paar(z + 2)] +
                                   p[3 * 65536 + paar(z + 3)];
                // One unsigned comparison checks both ends: an id of 0 or below wraps to a huge
                // value and fails like one that is too large.
                if (static_cast<uint32_t>(id - 1) < static_cast<uint32_t>(kKombinationen)) [[likely]] {
                    sammler.Setze(id);
                    continue;
                }
                // a row stored out of order counts as its sorted numbers
                uint8_t s[5];
                std::memcpy(s, z, 5);
                std::sort(s, s + 5);
                const int32_t sortiert = modGetID::IdNr5(s);
                // 0 means that even the sorted numbers form no valid row. A single such row
                // rejects the whole base tip.
                if (sortiert == 0) {
                    kaputt = true;
                    return false;
                }
                sammler.Setze(sortiert);
            }
            // The bits still held in the register must reach the field before this block ends,
            // since the next block starts with a new collector.
            sammler.Leere();
            if (fortschritt && first + n - 1 >= naechste) {
                if (!fortschritt(first + n - 1, rows)) {
                    e.abgebrochen = true;
                    return false;
                }
                // Moves on to the next multiple of step: with step 1000 and row 4096 just done it
                // becomes 5000. Marks passed inside one block are thus reported once, not one
                // after another.
                naechste = (first + n - 1) / step * step + step;
            }
            return true;
        },
        &e.fehler);
    // Checked before ok, so that a cancel leaves by its own exit and is not handled as a broken
    // list.
    if (e.abgebrochen)
        return e;
    if (!ok || kaputt) {
        if (kaputt)
            e.fehler = "row without five numbers 1..50";
        return e;
    }
    e.zeilen = rows;
    e.feld = std::move(feld);
    return e;
}

// Numbers that do not occur at all are left out as well: with a mean of 10, a count of 9
// qualifies, while 0 and 10 do not. The result is ascending, which Angleichen relies on for sorted
// rows. Index 0 of the counts is not used.
std::vector<int> UnterMittel(const std::array<int64_t, 51>& anzahl, int32_t durchschnitt)
{
    std::vector<int> out;
    for (int i = 1; i <= 50; ++i)
        if (anzahl[static_cast<size_t>(i)] >= 1 && anzahl[static_cast<size_t>(i)] < durchschnitt)
            out.push_back(i);
    return out;
}

// Gives 6 for n = 6 and 21 for n = 7. Five consecutive factors are always divisible by 120, so the
// division is exact.
int64_t Kombinationen(int n)
{
    if (n < 5)
        return 0;
    const int64_t m = n;
    return m * (m - 1) * (m - 2) * (m - 3) * (m - 4) / 120;
}

namespace {

int64_t binom(int n, int k)
{
    if (k < 0 || n < k)
        return 0;
    int64_t r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

} // namespace

// Finds the r-th set of five in lexicographic order by skipping whole groups with the same start.
// For n = 7 and r = 16, the 15 sets that begin with 1 are skipped and the result is 2 3 4 5 6. r
// must lie in 1..Kombinationen(n); above that the inner loop finds no place to stop.
std::array<int, 5> Kombination(int n, int64_t r)
{
    std::array<int, 5> p{};
    int64_t rest = r - 1;
    int x = 1;
    for (int i = 0; i < 5; ++i) {
        // skip the sets that start with x at place i
        for (;; ++x) {
            const int64_t mit = binom(n - x, 4 - i);
            if (rest < mit)
                break;
            rest -= mit;
        }
        // The next place starts one higher, which keeps the five positions strictly ascending.
        p[static_cast<size_t>(i)] = x++;
    }
    return p;
}

// Sets up a binary indexed tree of the ranks not yet drawn. Node i covers the i & -i ranks that
// end at i, and at the start all of them are free: node 12 holds 4, for 9 to 12. top_ becomes the
// first step of the descent in nimm.
Ziehung::Ziehung(int64_t total) : total_(std::max<int64_t>(total, 0)), baum_(static_cast<size_t>(total_ + 1), 0)
{
    for (int64_t i = 1; i <= total_; ++i)
        baum_[static_cast<size_t>(i)] = static_cast<int32_t>(i & -i);
    while (top_ * 2 <= total_)
        top_ *= 2;
}

// Takes the undrawn rank that has k undrawn ones before it, in logarithmic time. With 7 ranks and
// rank 2 already gone, k = 1 passes node 2, which holds 1, and ends at rank 3. More than k ranks
// must still be free.
int64_t Ziehung::nimm(int64_t k)
{
    // the smallest position whose count of undrawn ones up to it is k + 1
    int64_t pos = 0;
    int64_t rest = k + 1;
    for (int64_t s = top_; s > 0; s >>= 1) {
        const int64_t next = pos + s;
        if (next <= total_ && baum_[static_cast<size_t>(next)] < rest) {
            pos = next;
            rest -= baum_[static_cast<size_t>(next)];
        }
    }
    const int64_t r = pos + 1;
    // Every node that covers r loses one, so later descents skip this rank.
    for (int64_t i = r; i <= total_; i += i & -i)
        --baum_[static_cast<size_t>(i)];
    ++gezogen_;
    return r;
}

// u picks among the ranks still free: with 21 left, 0.5 gives k = 10, the eleventh free one. The
// clamp catches a u that rounds up to 1. At least one rank must be left, or its bounds would
// cross; Angleichen checks Erschoepft beforehand.
int64_t Ziehung::Zufall(double u)
{
    const int64_t left = total_ - gezogen_;
    int64_t k = static_cast<int64_t>(std::floor(u * static_cast<double>(left)));
    k = std::clamp<int64_t>(k, 0, left - 1);
    return nimm(k);
}

int64_t Ziehung::Niedrigste()
{
    return nimm(0);
}

// "tipp.qxt" becomes "tipp[A].qxt". A name already ending in [A] stays, so a further run extends
// the same list instead of making "[A][A]". A dot directly after the last slash starts a hidden
// name and does not count as an extension.
ANamen ANamenVon(const std::string& liste)
{
    ANamen a;
    const std::string_view l = liste;
    const size_t dot = l.find_last_of('.');
    const size_t slash = l.find_last_of("/\\");
    const bool mitExt = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    const std::string stamm = mitExt ? liste.substr(0, dot) : liste;
    a.schonA = stamm.size() >= 3 && stamm.compare(stamm.size() - 3, 3, "[A]") == 0;
    a.liste = a.schonA ? liste : stamm + "[A]" + (mitExt ? liste.substr(dot) : std::string(".qxt"));
    a.ini = TipListSides::Companion(a.liste);
    return a;
}

namespace {

// The rows appended: a work copy of the list's whole rows, buffered.
class Anhang {
public:
    Anhang(const std::string& liste, const std::string& ziel) : liste_(liste), out_(ziel) {}
    bool Start(int64_t& zeilen, std::string& fehler)
    {
        zeilen = 0;
        const bool ok = TipListStream::ReadBlocks(
            liste_,
            [&](const TippSatz* r, int64_t n, int64_t) {
                zeilen += n;
                return out_.Write(r, static_cast<size_t>(n) * sizeof(TippSatz));
            },
            &fehler);
        offen_ = ok && out_.Ok();
        // A list without rows may never get as far as a write, so a failed work file shows up only
        // in this check.
        if (ok && !out_.Ok())
            fehler = out_.Error();
        return offen_;
    }
    bool Offen() const { return offen_; }
    // True means the row is buffered or written. A write error therefore appears only when 4096
    // rows have gathered, or at Commit. IdNr is computed here, so a caller supplies nothing but
    // the five numbers.
    bool Zeile(const std::array<int, 5>& zahlen)
    {
        TippSatz t{};
        for (size_t i = 0; i < 5; ++i)
            t.Zahlen[i] = static_cast<uint8_t>(zahlen[i]);
        t.IdNr = modGetID::IdNr5(t.Zahlen);
        t.SetScheinNr("0000000");
        puffer_.push_back(t);
        return puffer_.size() < 4096 || Leere();
    }
    // The buffer is emptied even when the write fails, so the rows are lost then and the caller
    // has to give up the whole run.
    bool Leere()
    {
        const bool ok = puffer_.empty() || out_.Write(puffer_.data(), puffer_.size() * sizeof(TippSatz));
        puffer_.clear();
        return ok;
    }
    bool Commit(std::string& fehler)
    {
        if (!Leere() || !out_.Commit()) {
            fehler = out_.Error();
            return false;
        }
        return true;
    }
    std::string Error() const { return out_.Error(); }

private:
    std::string liste_;
    platform::WorkFile out_;
    std::vector<TippSatz> puffer_;
    bool offen_ = false;
};

// Pads on the left up to breite; a longer text is returned uncut.
std::string rechts(const std::string& t, size_t breite)
{
    return std::string(t.size() < breite ? breite - t.size() : 0, ' ') + t;
}

} // namespace

Ergebnis Angleichen(Methode m, const std::string& liste, const std::array<int64_t, 51>& anzahl,
                    int32_t durchschnitt, int64_t tippreihenAnfang, const Basisfeld* feld, uint64_t seed,
                    const Hooks& hooks)
{
    Ergebnis e;
    const std::vector<int> unter = UnterMittel(anzahl, durchschnitt);
    e.n = static_cast<int>(unter.size());
    // Six numbers give 6 rows and seven give 21. The larger minimum suits the base-tip method,
    // which goes on until fewer than six numbers are below the mean.
    if (e.n < (m == Methode::Zufall ? 6 : 7)) {
        e.ende = Ergebnis::ZuWenig;
        return e;
    }
    if (m == Methode::Basistipp && !feld) {
        e.fehler = "no base field";
        return e;
    }
    e.total = Kombinationen(e.n);
    Ziehung ziehung(e.total);
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> uni(0.0, 1.0);
    // Running counts that include the appended rows; the caller's array stays unchanged.
    std::array<int64_t, 51> verfolgt = anzahl;
    int erreicht = 0;   // below-mean numbers lifted to the mean

    const ANamen namen = ANamenVon(liste);
    Anhang anhang(liste, namen.liste);
    Stand stand;
    stand.total = e.total;
    // the random method copies the list at its start, the base-tip method
    // just before its first row
    if (m == Methode::Zufall && !anhang.Start(stand.zeilen, e.fehler))
        return e;

    using Uhr = std::chrono::steady_clock;
    auto letzte = Uhr::now();
    bool erstesMal = true;
    unsigned pass = 0;
    auto zeige = [&] {
        stand.geprueft = ziehung.Gezogen();
        stand.hinzugefuegt = e.hinzugefuegt;
        if (hooks.zeige)
            hooks.zeige(stand);
    };
    // For 21 combinations this is 14: after 14 draws the base-tip method stops drawing at random
    // and takes the remaining ranks in ascending order.
    const int64_t grenze70 = static_cast<int64_t>(std::floor(static_cast<double>(e.total) * 0.7));

    for (;;) {
        // Reading the clock on every pass would cost more than many passes do, so it is read on
        // the first and then on every 64th. Skipped combinations count as passes too, so a long
        // run without hits can still be cancelled.
        if (erstesMal || (++pass & 63) == 0) {
            const auto jetzt = Uhr::now();
            // a step at least every 4,096 rows as well, so a fast machine
            // sees as many steps as the rows give
            if (erstesMal || (pass & 4095) == 0 || jetzt - letzte >= std::chrono::milliseconds(hooks.pumpMs)) {
                erstesMal = false;
                letzte = jetzt;
                zeige();
                if (hooks.pump && hooks.pump()) {
                    e.ende = Ergebnis::Abgebrochen;
                    return e;   // the work copy goes with anhang
                }
            }
        }
        // Has to come before the draw, which needs a free rank. Running out is a normal end for
        // the random method, while the base-tip method reports it separately.
        if (ziehung.Erschoepft()) {
            e.ende = m == Methode::Zufall ? Ergebnis::Fertig : Ergebnis::Erschoepft;
            break;
        }
        const int64_t r = m == Methode::Basistipp && ziehung.Gezogen() >= grenze70 ? ziehung.Niedrigste()
                                                                                   : ziehung.Zufall(uni(rng));
        // pos holds places from 1 to n within unter, not numbers. As unter ascends, the row comes
        // out sorted, as its IdNr requires.
        const std::array<int, 5> pos = Kombination(e.n, r);
        std::array<int, 5> zahlen{};
        for (size_t i = 0; i < 5; ++i)
            zahlen[i] = unter[static_cast<size_t>(pos[i] - 1)];
        if (m == Methode::Basistipp) {
            uint8_t z[5];
            for (size_t i = 0; i < 5; ++i)
                z[i] = static_cast<uint8_t>(zahlen[i]);
            // A combination outside the base tip is dropped but stays drawn, so it does not come
            // up again.
            if (!feld->Hat(modGetID::IdNr5(z)))
                continue;
            if (!anhang.Offen() && !anhang.Start(stand.zeilen, e.fehler))
                return e;
        }
        // Counts grow by one and all start below the mean, so each number equals it exactly once
        // and is counted once. Numbers that have reached it stay in the draw.
        for (int z : zahlen)
            if (++verfolgt[static_cast<size_t>(z)] == durchschnitt)
                ++erreicht;
        if (!anhang.Zeile(zahlen)) {
            e.fehler = anhang.Error();
            return e;
        }
        ++e.hinzugefuegt;
        ++stand.zeilen;
        // k is how many numbers are still below the mean. The random method ends as soon as the
        // first one reaches it; with seven numbers the base-tip method ends when two have, at k =
        // 5.
        const int k = e.n - erreicht;
        if (m == Methode::Zufall ? k != e.n : k < 6) {
            e.ende = Ergebnis::Fertig;
            break;
        }
    }
    zeige();
    // Happens only in the base-tip method, when none of the combinations drawn was in the base
    // tip.
    if (!anhang.Offen())
        return e;   // nothing appended: no [A] files
    if (!anhang.Commit(e.fehler)) {
        e.ende = Ergebnis::Fehler;
        return e;
    }
    if (!namen.schonA) {
        // a list without companion file gets one with the keys alone
        std::string ignoriert;
        platform::CopyFileAtomic(TipListSides::Companion(liste), namen.ini, &ignoriert);
    }
    e.aListe = namen.liste;
    e.zeilen = stand.zeilen;
    // Measured against the caller's starting count, not this run's own additions. With a start of
    // 1000, an [A] list of 1020 rows and 15 new ones, it records 35.
    e.tippreihenHinzugefuegt = stand.zeilen - tippreihenAnfang;
    const bool k1 = ModTools::WriteFilterCount(static_cast<int32_t>(std::min<int64_t>(e.zeilen, INT32_MAX)), namen.ini);
    const bool k2 = modSubroutinen::WriteIni("PER FUNKTION NACHTRÄGLICH HINZUGEFÜGTE TIPPREIHEN",
                                             "WAHLZAHL-SUMMEN ANGLEICHEN",
                                             rechts(ModTools::FormatAnzahl(e.tippreihenHinzugefuegt), 93), namen.ini);
    // The list is already in place at this point, so the error text concerns the companion file
    // alone and e.ende keeps its value.
    if (!k1 || !k2)
        e.fehler = "cannot write " + namen.ini;
    return e;
}

// mind is only printed. The caller has to pass the limit Angleichen applies to the chosen method,
// 6 or 7.
std::string ZuWenigText(int mind, int32_t durchschnitt)
{
    return "Für eine mögliche Angleichung müssen mind. " + std::to_string(mind) + " Zahlen unterhalb \r\ndem Mittelwert " +
           ModTools::FormatAnzahl(durchschnitt) + " liegen";
}

// The wording explains three answers, so the box that shows it must offer yes, no and cancel.
std::string ErschoepftText(int64_t total, int n, int64_t hinzugefuegt)
{
    return "Alle " + ModTools::FormatAnzahl(total) + " Kombinationen ( 5aus" + std::to_string(n) +
           ") wurden geprüft.\r\n" + std::to_string(hinzugefuegt) +
           " Tippreihen wurden der geladenen Tippliste hinzugefügt.\r\n"
           "Es sind keine (weiteren) verwertbaren Tippreihen vorhanden.\r\n\r\n"
           "Möchten Sie einen anderen Basistipp wählen?\r\n\r\n"
           "Wenn Sie NEIN wählen, bleibt der gewählte Basistipp bis zum Schließen aktiv.\r\n"
           "Sie können ihn so zum Angleichen anderer Tipplisten weiter verwenden.\r\n"
           "Wählen Sie ABBRECHEN um den Basistipp zu deaktivieren und die Angleichung abzubrechen.";
}

} // namespace modAngleichen
