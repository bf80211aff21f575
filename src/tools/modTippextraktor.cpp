/*
 * Picks rows out of a base tip list and copies them into new lists. MarkiereOptionen or
 * MarkiereZufall fills a vector with one byte per row, numbered from 1, and KopiereMarkierte and
 * SchreibeRest then read the same base against it, so base and vector must belong together. The
 * split values serve as divisors while marking, so PruefeOptionen has to accept them first. A stop
 * through the step hook leaves the target list untouched. The other functions turn field text into
 * numbers, form file names and propose block sizes.
 */
#include "tools/modTippextraktor.h"
#include "platform/MoveFile.h"
#include "core/Zahlnotation.h"

#include "core/ModTools_progress.h"
#include "core/TipListBlocks.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "core/FileErrorBox.h"
#include "core/VbRuntime.h"
#include "core/modGetID.h"
#include "tiplist/Document.h"
#include "tiplist/modDateiOperationen.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <regex>

namespace modTippextraktor {

namespace {

// Bound of the prime sieve, equal to the number of ways to choose five of fifty; an index above it
// would test as not prime.
constexpr int32_t kAlleReihen = 2118760;

int32_t Intervall(int64_t N)
{
    // The count is capped before the cast because a larger one would not fit 32 bits. Callers
    // compute r % interval, so the result must not be 0.
    return ModTools::ProgressInterval(static_cast<int32_t>(std::min<int64_t>(N, INT32_MAX)));
}

void Reset(const Hooks& h, int64_t n)
{
    if (h.reset)
        h.reset(n);
}

bool Schritt(const Hooks& h, int64_t r)
{
    // Without a step hook a run just goes on; only a hook that returns false stops it.
    return !h.step || h.step(r);
}

std::string Ohne(std::string s, std::string_view was)
{
    // `was` must not be empty: find would match it without anything being erased, and the loop
    // would never end. The search resumes at the cut, so text before it is not looked at again.
    for (size_t p = s.find(was); p != std::string::npos; p = s.find(was, p))
        s.erase(p, was.size());
    return s;
}

} // namespace

// ---- number fields ----------------------------------------------------------

int64_t FeldWert(std::string_view text, std::string_view tausender)
{
    std::string s(text);
    // An empty separator is skipped because Ohne cannot handle one. With ".", "12.345" becomes
    // "12345" before Val reads it; otherwise the dot would be part of the number.
    if (!tausender.empty())
        s = Ohne(std::move(s), tausender);
    return vb::CLng(vb::Val(s));
}

std::string FeldText(std::string_view text, std::string_view tausender)
{
    const int64_t n = FeldWert(text, tausender);
    return n == 0 ? std::string() : ModTools::FormatAnzahl(n, std::string(tausender));
}

// ---- selection --------------------------------------------------------------

bool Optionen::BrauchtBlock() const
{
    // Option 9 only narrows the index options, so ticked alone it needs no block values.
    return an[0] || (an[9] && BrauchtIndex());
}

std::string PruefeOptionen(const Optionen& o)
{
    // a step or block below 1 would never end, a start below 1 leaves the rows
    bool klein = false;
    // Only the values of ticked options count; the fields of the others may stay at 0.
    if (o.BrauchtBlock())
        klein |= o.block.C < 1 || o.block.B < 1 || o.block.S < 1;
    if (o.an[1])
        klein |= o.k < 1 || o.f < 1;
    if (o.an[2])
        klein |= o.d < 1 || o.g < 1;
    return klein ? kWerteUnter1 : std::string();
}

std::string PruefeZufall(double W, int64_t N)
{
    // W is compared as typed, before any rounding. A W equal to N is refused too, so a draw that
    // passes leaves at least one row for the rest list.
    const double n = static_cast<double>(N);
    if (W > n)
        return "Die angeforderte Tippreihen-Anzahl ist höher als die in der Basistippliste enthaltenen Tippreihen!";
    if (W == n)
        return "Die angeforderte Tippreihen-Anzahl ist gleich der Anzahl in der Basistippliste enthaltenen "
               "Tippreihen!";
    // 0.4 rounds to no row at all
    if (W < 1)
        return "Sie haben keine Anzahl für die Reihenauswahl per Zufall vergeben!";
    return {};
}

int32_t ReihenIndex(const TippSatz& t)
{
    // Three tries, the cheapest first: the numbers as stored, a sorted copy, then the numbers as
    // text. The copy keeps the caller's row unchanged.
    if (const int32_t id = modGetID::IdNr5(t.Zahlen))
        return id;
    uint8_t z[5];
    std::copy(t.Zahlen, t.Zahlen + 5, z);
    std::sort(z, z + 5);
    if (const int32_t id = modGetID::IdNr5(z))
        return id;
    // repeated or out-of-range numbers: the index of what remains of them
    std::string text;
    for (uint8_t v : t.Zahlen)
        text += std::to_string(v) + " ";
    try {
        const double id = modGetID::GetIdNr(text);
        // The range is tested on the double, before the conversion to 32 bits.
        return id >= 1 && id <= INT32_MAX ? vb::CLng(id) : 0;
    } catch (const modGetID::IdNrError&) {
        return 0;
    }
}

bool IstFibonacci(int64_t n)
{
    // b climbs through 2, 3, 5, 8, 13 until it reaches or passes n: 13 is hit exactly, 12 is
    // passed and fails. As b starts at 2, n = 1 needs its own test; 0 and negative values give
    // false.
    int64_t a = 1, b = 2;
    if (n == 1)
        return true;
    while (b < n) {
        const int64_t c = a + b;
        a = b;
        b = c;
    }
    return b == n;
}

// One entry more than the bound, so that `bis` itself can be looked up; at least two entries,
// because 0 and 1 are cleared below.
Primzahlen::Primzahlen(int32_t bis) : sieb_(static_cast<size_t>(std::max(bis, 1)) + 1, 1)
{
    sieb_[0] = 0;
    sieb_[1] = 0;
    // Crossing out starts at p * p because smaller multiples have a smaller prime factor and are
    // already gone. For a bound of 30 the primes 2, 3 and 5 suffice, as 7 * 7 is 49.
    for (size_t p = 2; p * p < sieb_.size(); ++p)
        if (sieb_[p])
            for (size_t m = p * p; m < sieb_.size(); m += p)
                sieb_[m] = 0;
}

Ende MarkiereOptionen(const std::string& basis, int64_t N, const Optionen& o, std::vector<uint8_t>& mark,
                      const Hooks& h, std::string* error)
{
    mark.assign(static_cast<size_t>(std::max<int64_t>(N, 0)) + 1, 0);
    const int32_t iv = Intervall(N);
    const Block& bl = o.block;

    // the options on row numbers: one pass, each option a test of r
    if (o.an[0] || o.an[1] || o.an[2] || o.an[3] || o.an[4]) {
        Reset(h, N);
        for (int64_t r = 1; r <= N; ++r) {
            if (r % iv == 0 && !Schritt(h, r))
                return Ende::Gestoppt;
            // The start is tested before the remainder: with k = 3 and f = 4, row 1 gives -3 % 3
            // == 0 and would be marked although it lies before the start. With f = 2 the rows are
            // 2, 5, 8 and so on.
            const bool ja = (o.an[0] && bl.Enthaelt(r)) || (o.an[1] && r >= o.f && (r - o.f) % o.k == 0) ||
                            (o.an[2] && r >= o.g && (r - o.g) % o.d == 0) || (o.an[3] && r % 2 == 1) ||
                            (o.an[4] && r % 2 == 0);
            // Marks are only set, never cleared, so the index pass below adds to this one and the
            // result is a union.
            if (ja)
                mark[static_cast<size_t>(r)] = 1;
        }
    }
    if (!o.BrauchtIndex())
        return Ende::Fertig;

    // The status goes out before the sieve is built, since no progress step is reported during
    // that work.
    if (o.an[7] && h.status)
        h.status("Splitting nach Primzahl-Id läuft, bitte warten...");
    std::optional<Primzahlen> prim;
    if (o.an[7])
        prim.emplace(kAlleReihen);
    Reset(h, N);
    bool gestoppt = false;
    std::string why;
    const bool ok = TipListStream::ReadBlocks(
        basis,
        [&](const TippSatz* rows, int64_t count, int64_t first) {
            for (int64_t k = 0; k < count; ++k) {
                const int64_t r = first + k;
                // The vector has no entry beyond N, so a base with more rows than announced must
                // not be marked further.
                if (r > N)
                    return false;
                if (r % iv == 0 && !Schritt(h, r)) {
                    gestoppt = true;
                    return false;
                }
                // Skipped before the index is worked out, which saves that cost. Rows marked by
                // the first pass keep their mark.
                if (o.an[9] && !bl.Enthaelt(r))
                    continue;
                const int32_t id = ReihenIndex(rows[k]);
                const bool ja = (o.an[5] && id % 2 == 1) || (o.an[6] && id % 2 == 0) ||
                                (o.an[7] && prim->Ist(id)) || (o.an[8] && id > 0 && IstFibonacci(id));
                if (ja)
                    mark[static_cast<size_t>(r)] = 1;
            }
            return true;
        },
        &why);
    // A stop also ends the read early, so it is looked at before `ok` to keep it from being
    // reported as an error.
    if (gestoppt)
        return Ende::Gestoppt;
    if (!ok) {
        if (error)
            *error = why;
        return Ende::Fehler;
    }
    return Ende::Fertig;
}

Ende MarkiereZufall(int64_t N, int64_t anzahl, std::vector<uint8_t>& mark, const std::function<double()>& rnd,
                    const Hooks& h)
{
    mark.assign(static_cast<size_t>(std::max<int64_t>(N, 0)) + 1, 0);
    int64_t fehlt = std::clamp<int64_t>(anzahl, 0, N);
    const int32_t iv = Intervall(N);
    Reset(h, N);
    // With N = 4 and two rows wanted, row 1 is taken when rnd() * 4 < 2. Once as many rows are
    // wanted as are left, the test holds for every value below 1, so the count is always reached.
    // The loop ends with the last row taken, often before N.
    for (int64_t r = 1; r <= N && fehlt > 0; ++r) {
        if (r % iv == 0 && !Schritt(h, r))
            return Ende::Gestoppt;
        // row r is taken with the chance of the rows still wanted among those left
        if (rnd() * static_cast<double>(N - r + 1) < static_cast<double>(fehlt)) {
            mark[static_cast<size_t>(r)] = 1;
            --fehlt;
        }
    }
    return Ende::Fertig;
}

int64_t KopiereMarkierte(const std::string& basis, const std::string& ziel, const std::vector<uint8_t>& mark,
                         uint8_t wert, const Hooks& h, std::string* error, Fehlerstelle* stelle)
{
    const auto schreibfehler = [&](const platform::WorkFile& out) {
        if (error)
            *error = out.Error();
        if (stelle)
            *stelle = {ziel, out.ErrorNumber()};
        return int64_t{-1};
    };
    // the target is replaced only by a complete list
    platform::WorkFile out(ziel);
    if (!out.Ok())
        return schreibfehler(out);
    const int64_t N = static_cast<int64_t>(mark.size()) - 1;
    const int32_t iv = Intervall(N);
    Reset(h, N);
    bool gestoppt = false;
    int64_t n = 0;
    // Kept outside the callback so that its memory is reused from block to block.
    std::vector<TippSatz> behalten;
    const bool gelesen = TipListStream::ReadBlocks(
        basis,
        [&](const TippSatz* rows, int64_t count, int64_t first) {
            behalten.clear();
            for (int64_t k = 0; k < count; ++k) {
                const int64_t r = first + k;
                if (r > N)
                    break;
                if (r % iv == 0 && !Schritt(h, r)) {
                    gestoppt = true;
                    return false;
                }
                if (mark[static_cast<size_t>(r)] == wert)
                    behalten.push_back(rows[k]);
            }
            n += static_cast<int64_t>(behalten.size());
            // A block without a matching row needs no write and must not count as a failure.
            return behalten.empty() || out.Write(behalten.data(), behalten.size() * sizeof(TippSatz));
        },
        error);
    // The text is cleared because the read may have left a reason; -1 with an empty text is how
    // the caller recognises a stop.
    if (gestoppt) {
        // nothing half-made takes the target's place
        if (error)
            error->clear();
        return -1;
    }
    if (!gelesen) {
        if (stelle)
            *stelle = {basis, 0};
        return -1;
    }
    // The only place that commits; every earlier return leaves the target as it was.
    if (!out.Ok() || !out.Commit())
        return schreibfehler(out);
    return n;
}

int64_t SchreibeRest(const std::string& basis, const std::string& ziel, const std::vector<uint8_t>& mark,
                     const Hooks& h, std::string* error, Fehlerstelle* stelle)
{
    const int64_t n = KopiereMarkierte(basis, ziel, mark, 0, h, error, stelle);
    if (n < 0)
        return n;
    const std::string ini = modDateiOperationen::TipplisteIniPath(ziel);
    int err = 0;
    // The list itself is already in place here, so a failure gives -1 although `ziel` exists, and
    // the place reported is the companion file.
    if (!modDateiOperationen::WriteTipplisteIni(ini, "RESTBASIS", "", error, &err)) {
        if (stelle)
            *stelle = {ini, err};
        return -1;
    }
    return n;
}

// ---- automatic run ----------------------------------------------------------

std::vector<int64_t> AutoStarts(int64_t C, int64_t B)
{
    std::vector<int64_t> s;
    if (C < 1 || B < 1)
        return s;
    // C = 80 and B = 400 give 1, 81, 161, 241 and 321. The first start is added before the test,
    // so a C above B still gives 1.
    for (int64_t start = 1;; start += C) {
        s.push_back(start);
        if (C + start > B)
            break;
    }
    return s;
}

// ---- saving -----------------------------------------------------------------

std::string SplitListName(std::string_view answer)
{
    std::string s(answer);
    // The extension goes before the dots do, otherwise "a.qxt" would end up as "aqxt.qxt".
    // "A.B.qxt" becomes "AB.qxt".
    if (platform::HasExtension(s, ".qxt"))
        s.resize(s.size() - 4);
    s = Ohne(std::move(s), ".qxt");
    using namespace std::string_view_literals;
    // The sv suffix keeps the NUL as one character; a plain "\0" would give an empty view, on
    // which Ohne never ends.
    for (std::string_view weg : {"."sv, "\\"sv, "/"sv, "\0"sv})
        s = Ohne(std::move(s), weg);
    return s.empty() ? std::string() : s + ".qxt";
}

bool Umbenennen(const std::string& von, const std::string& nach, std::string* error, int* errNr)
{
    int err = 0;
    if (platform::MoveMadeFileNew(von, nach, nullptr, &err))
        return true;
    if (error)
        *error = nach + ": " + FileErrorBox::Reason(err);
    if (errNr)
        *errNr = err;
    return false;
}

bool BeruehrtOffeneListe(const std::string& path, const tiplist::Document& doc)
{
    if (!doc.HasList() || path.empty())
        return false;
    // Different list names can lead to the same companion file, so the companions are compared as
    // well as the lists.
    const std::string ini = TipListSides::Companion(path);
    return TipListSides::SameName(path, doc.Path()) || doc.IsOpenList(path) ||
           TipListSides::SameName(ini, doc.Companion()) || TipListSides::SameName(ini, TipListSides::Companion(doc.Path()));
}

std::string FreierName(const std::string& path, int16_t zeros, const tiplist::Document& offen)
{
    std::string p = modDateiOperationen::GetFreeFileName(path, zeros);
    // a free name that is another list in another case, or whose companion
    // is the open list's, is taken by the next number
    for (int i = 0; i < 100000; ++i) {
        if (!BeruehrtOffeneListe(p, offen) && platform::ResolveCase(p) == p)
            return p;
        // Goes on from the rejected name, since no file was made that would push the first one
        // aside.
        p = modDateiOperationen::GetFreeFileName(p, zeros);
    }
    return p;
}

std::string ListEntry(const std::string& name, int anzahlZahlen)
{
    return name + "  WZ: " + std::to_string(anzahlZahlen);
}

// ---- settings proposer ------------------------------------------------------

Vorschlag ProposeSplitSettings(int64_t N, std::string_view wunsch, std::string_view dezimal)
{
    Vorschlag v;
    const double w = vb::Val(wunsch);
    const int64_t W = vb::CLng(w);
    // no rows or more than the base holds would divide by zero
    if (W < 1 || W > N) {
        v.status = Vorschlag::FalscheAnzahl;
        v.meldung = "Die gewünschte Anzahl Tippreihen muss zwischen 1 und " + std::to_string(N) + " liegen.";
        return v;
    }
    const double q = static_cast<double>(N) / static_cast<double>(W);
    const int64_t d = static_cast<int64_t>(q);
    const std::string qs = zahlnotation::Schreibe(q, 3, {"", dezimal});
    v.label = std::to_string(d) + " Split-Tipplisten werden erstellt (" + qs + ")";
    // d is at least 1 because W is at most N. With N = 1000 and W = 100, d and f are both 10,
    // giving 10 x 100 up to 50 x 500. With W = 10, d * d exceeds N, f is 0 and no pair comes out.
    const int64_t f = N / (d * d);
    const size_t g = std::to_string(N).size();
    for (int64_t i = 1; i <= 500; ++i) {
        const int64_t C = i * f, B = i * d * f;
        // B grows with i, so the first block above half the base ends the search. A W above half
        // of N gives d = 1 and ends it at once.
        if (static_cast<double>(B) > static_cast<double>(N) * 0.5)
            break;
        if (C <= 0 || B <= 8)
            continue;
        const std::string cs = "    " + std::to_string(C), bs = std::to_string(B);
        v.zeilen.push_back(cs.substr(cs.size() - std::min<size_t>(cs.size(), 5)) + " x" +
                           std::string(g > bs.size() ? g - bs.size() : 0, ' ') + bs);
    }
    if (v.zeilen.empty())
        v.status = Vorschlag::KeinPaar;
    return v;
}

std::optional<std::pair<std::string, std::string>> ProposalLine(std::string_view line)
{
    // The whole line must fit, so a ListEntry text fails on its letters. "   10 x 100" gives "10"
    // and "100".
    static const std::regex form(R"(^ *([0-9]+) x *([0-9]+) *$)");
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_match(line.begin(), line.end(), m, form))
        return std::nullopt;
    return std::make_pair(m[1].str(), m[2].str());
}

} // namespace modTippextraktor
