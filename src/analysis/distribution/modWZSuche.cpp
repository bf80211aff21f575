/*
 * Finds the rows of a tip list that hold a wanted number of hits from a group of numbers, and
 * makes new lists from them. BildeGruppe turns counts and a limit into a group text, LiesKriterien
 * turns the group and tabu texts into a weight per byte value, and Suche writes the matching rows
 * to an extract. Verbinden appends that extract to the list, while Kuerzen cuts its combinations
 * out, both into a target path such as NeuerName supplies. Each writer fills a platform::WorkFile
 * and commits it only as its last step, so an early return leaves the target uncommitted.
 */
#include "analysis/distribution/modWZSuche.h"

#include "core/ModTools_progress.h"
#include "core/Records.h"
#include "core/TipListBlocks.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "platform/FileAt.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

namespace modWZSuche {

namespace fs = std::filesystem;

namespace {

constexpr int32_t kMaxId = 2118760;

std::string zwei(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

bool existiertDatei(const std::string& p)
{
    return platform::WhatLiesAt(p).kind != platform::FileKind::Nothing;
}

// Splits at blanks (commas count as blanks); empty parts dropped.
std::vector<std::string_view> eintraege(std::string_view text, bool kommas)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    auto trenner = [&](char c) { return c == ' ' || (kommas && c == ','); };
    while (i < text.size()) {
        while (i < text.size() && trenner(text[i]))
            ++i;
        const size_t a = i;
        while (i < text.size() && !trenner(text[i]))
            ++i;
        if (i > a)
            out.push_back(text.substr(a, i - a));
    }
    return out;
}

// Reads two neighbouring number bytes as one table index. The value depends on the machine's byte
// order, which does no harm because the table in Suche is filled through this same function. The
// memcpy allows any address, since the pairs start at bytes 0 and 2 of a row's numbers.
inline uint16_t paar(const uint8_t* z)
{
    uint16_t v;
    std::memcpy(&v, z, 2);
    return v;
}

} // namespace

Gruppe BildeGruppe(const std::array<int64_t, 51>* anzahl, std::string_view grenze, int index)
{
    Gruppe g;
    const std::string_view t = vb::TrimBlanks(grenze);
    // a limit that is no number cannot be tested: every number is taken
    const bool pruefbar = anzahl && !t.empty() && (std::isdigit(static_cast<unsigned char>(t[0])) ||
                                                   ((t[0] == '-' || t[0] == '+' || t[0] == '.') && t.size() > 1));
    const double grenzwert = vb::Val(t);
    for (int n = 1; n <= 50; ++n) {
        bool nimm = true;
        if (pruefbar) {
            const int64_t c = (*anzahl)[static_cast<size_t>(n)];
            // Both limits are inclusive and a number that never occurs is left out. With limit 12
            // and counts 0, 7, 12 and 13, group 0 takes the numbers counted 7 and 12, group 1
            // those counted 12 and 13.
            nimm = c >= 1 && (index == 0 ? static_cast<double>(c) <= grenzwert : static_cast<double>(c) >= grenzwert);
        }
        if (!nimm)
            continue;
        ++g.anzahl;
        g.text += zwei(n) + " ";
    }
    g.text = std::string(vb::Trim(g.text));
    return g;
}

std::string GruppenCaption(int index, int anzahl)
{
    return std::string(index == 0 ? " WZ unten(" : " WZ oben(") + std::to_string(anzahl) + ")";
}

std::string TabuNachKnopf(int knopf, std::string_view tabu, std::string_view wz0, std::string_view wz1)
{
    if (knopf == 2)
        return {};
    // The upper group wins over the lower one. When both are blank, control falls through and the
    // tabu text stays as it was.
    if (knopf == 1) {
        if (!vb::Trim(wz1).empty())
            return std::string(vb::Trim(wz1));
        if (!vb::Trim(wz0).empty())
            return std::string(vb::Trim(wz0));
    }
    return std::string(tabu);
}

Kriterien LiesKriterien(std::string_view gruppe, std::string_view tabu, int treffer)
{
    Kriterien k;
    // a row has five numbers: other hit counts find nothing
    k.treffer = treffer >= 0 && treffer <= 5 ? treffer : -1;
    for (std::string_view e : eintraege(vb::Trim(gruppe), true)) {
        const double v = std::nearbyint(vb::Val(e));
        // Checked after rounding, so the index stays inside the table. An entry given twice sets
        // the same weight again and does not count double.
        if (v >= 0 && v <= 50)
            k.wert[static_cast<size_t>(v)] = 1;
    }
    // Read after the group, so a number named in both fields ends up with 16 and is excluded. One
    // such number lifts a row's sum to at least 16, out of reach of the highest hit count, 5.
    for (std::string_view e : eintraege(vb::Trim(tabu), false)) {
        const double v = vb::Val(e);
        // only a whole number 0..50 can equal a row's number
        if (v >= 0 && v <= 50 && v == std::floor(v))
            k.wert[static_cast<size_t>(v)] = 16;
    }
    return k;
}

SuchErgebnis Suche(const std::string& quelle, const std::string& auszug, const Kriterien& k)
{
    SuchErgebnis e;
    int64_t n = 0;
    const auto& w = k.wert;
    const int treffer = k.treffer;
    // two neighbouring numbers read as one 16-bit index: three lookups a row
    std::vector<uint8_t> w2(65536);
    // Precomputes the summed weight of every byte pair, not just of 1..50, so no byte found in a
    // file can index outside the table. With the weights of LiesKriterien the largest entry is 16
    // + 16 = 32, which fits a byte.
    for (size_t a = 0; a < 256; ++a)
        for (size_t b = 0; b < 256; ++b) {
            const uint8_t z[2] = {static_cast<uint8_t>(a), static_cast<uint8_t>(b)};
            w2[paar(z)] = static_cast<uint8_t>(w[a] + w[b]);
        }
    platform::WorkFile out(auszug);
    // Sized for a whole block, because every row of a block may match.
    std::vector<TippSatz> puffer(static_cast<size_t>(TipListStream::kBlockRows));
    // a missing source gives an empty extract
    const bool gelesen = !existiertDatei(quelle) || TipListStream::MapBlocks(
        quelle,
        [&](const TippSatz* rows, int64_t count, int64_t) {
            // locals: a row copied out could otherwise alias the tables
            const uint8_t* const p2 = w2.data();
            const uint8_t* const p1 = w.data();
            const int soll = treffer;
            TippSatz* const ziel = puffer.data();
            size_t kept = 0;
            for (int64_t i = 0; i < count; ++i) {
                __builtin_prefetch(rows + i + 128);   // across the map's page ends
                const uint8_t* z = rows[i].Zahlen;
                // Two pair lookups cover the first four numbers and a single one the fifth. With
                // group 03 17 29 and three hits wanted, the row 3 8 17 29 40 sums to 1 + 1 + 1 = 3
                // and is kept; were 40 a tabu number, the sum would be 19.
                if (p2[paar(z)] + p2[paar(z + 2)] + p1[z[4]] == soll)
                    ziel[kept++] = rows[i];
            }
            n += static_cast<int64_t>(kept);
            return out.Write(puffer.data(), kept * sizeof(TippSatz));
        },
        &e.fehler);
    // the old extract stays until the new one is complete
    if (!gelesen || !out.Ok() || !out.Commit()) {
        // A message from the reading comes first; the work file's own error is used only when
        // there is none.
        if (e.fehler.empty())
            e.fehler = out.Error();
        return e;
    }
    e.ok = true;
    e.gefunden = n;
    return e;
}

std::optional<std::string> AuszugZiel(const std::string& tippOrdner, std::string_view antwort)
{
    if (antwort.find('/') != std::string_view::npos || antwort.find('\\') != std::string_view::npos ||
        antwort.find("..") != std::string_view::npos)
        return std::nullopt;
    return TipListSides::TypedList(tippOrdner, std::string(antwort));
}

std::optional<std::string> NeuerName(const std::string& pfad, char buchstabe,
                                     const std::function<bool(const std::string&)>& existiert)
{
    // the marks live in the file name: a "[V" of a folder is left alone
    const size_t s = pfad.find_last_of("/\\");
    const std::string ordner = s == std::string::npos ? std::string() : pfad.substr(0, s + 1);
    const std::string name = pfad.substr(ordner.size());
    // The last four characters are taken as the extension without a look at them; a shorter name
    // would make the subtraction below wrap.
    if (name.size() < 4)
        return std::nullopt;
    const auto gibt = [&](const std::string& p) { return existiert ? existiert(p) : existiertDatei(p); };
    std::string base = name.substr(0, name.size() - 4);
    const std::string ext = name.substr(name.size() - 4);
    const std::string auf = std::string("[") + buchstabe;

    // raises the mark in base; false when it cannot be raised
    auto erhoehe = [&]() {
        std::string alt;
        // For 'K' the mark runs from the last "[K" to the end of the base, for any other letter
        // from the first "[V" to the next "]".
        if (buchstabe == 'K') {
            alt = base.substr(base.rfind(auf));
        } else {
            const size_t a = base.find(auf);
            const size_t z = base.find(']', a);
            if (z == std::string::npos)
                return false;
            alt = base.substr(a, z - a + 1);
        }
        // Takes what stands between the brackets and drops the letter: "[V9]" gives "V9", then
        // "9".
        std::string zahl = alt.substr(1, alt.find(']') == std::string::npos ? std::string::npos : alt.find(']') - 1);
        std::erase(zahl, buchstabe);
        const long nummer = static_cast<long>(std::nearbyint(vb::Val(zahl))) + 1;
        const std::string ziffern = std::to_string(nummer);
        // Only the last digit is kept, so the marks run in a ring: 9 + 1 = 10 becomes "[V0]", and
        // 0 + 1 leads back to "[V1]".
        const std::string neu = auf + ziffern.substr(ziffern.size() - 1) + "]";
        // Every occurrence of the old mark is replaced. The search goes on behind the inserted
        // text, so a new mark is never matched again.
        for (size_t p = base.find(alt); p != std::string::npos; p = base.find(alt, p + neu.size()))
            base.replace(p, alt.size(), neu);
        return true;
    };

    // A name that already has a mark is raised before the first test, so "Liste[V1].qxt" is first
    // tried as "Liste[V2].qxt".
    if (base.find(auf) != std::string::npos) {
        if (!erhoehe())
            return std::nullopt;
    } else {
        base += auf + "1]";
    }
    std::set<std::string> gesehen;
    for (;;) {
        const std::string kandidat = ordner + base + ext;
        if (!gibt(kandidat))
            return kandidat;
        // every one-digit mark taken (or a mark that does not change)
        if (!gesehen.insert(kandidat).second || !erhoehe())
            return std::nullopt;
    }
}

namespace {

// Appends every whole row of `pfad` to `out`; the rows counted go to `rows`.
bool haengeAn(platform::WorkFile& out, const std::string& pfad, int64_t& rows, std::string& fehler)
{
    rows = 0;
    return TipListStream::ReadBlocks(
        pfad,
        [&](const TippSatz* r, int64_t n, int64_t) {
            rows += n;
            return out.Write(r, static_cast<size_t>(n) * sizeof(TippSatz));
        },
        &fehler) && out.Ok();
}

} // namespace

VerbindenErgebnis Verbinden(const std::string& liste, const std::string& auszug, const std::string& ziel)
{
    VerbindenErgebnis e;
    if (!existiertDatei(liste)) {
        e.fehler = "missing list " + liste;
        return e;
    }
    // A missing extract counts as an empty one, whereas a negative row count stands for a failed
    // reading and is reported as an error.
    const int64_t m = existiertDatei(auszug) ? TipListStream::CountRows(auszug).rows : 0;
    if (m < 0) {
        e.fehler = "cannot read " + auszug;
        return e;
    }
    if (m == 0) {
        e.status = VerbindenErgebnis::AuszugLeer;
        return e;
    }
    platform::WorkFile out(ziel);
    // The order fixes the new list: first the rows of the list, then those of the extract. If
    // either part fails, the status stays Fehler and nothing is committed.
    if (!haengeAn(out, liste, e.n, e.fehler) || !haengeAn(out, auszug, e.m, e.fehler))
        return e;
    if (!out.Commit()) {
        e.fehler = out.Error();
        return e;
    }
    e.status = VerbindenErgebnis::Ok;
    return e;
}

// Works in three passes: count the extract, count the list against it, then read the list again
// and copy what stays. The last pass needs the finished counts, because whether a row goes depends
// on all copies of its combination, including later ones.
KuerzenErgebnis Kuerzen(const std::string& liste, const std::string& auszug, const std::string& ziel)
{
    KuerzenErgebnis e;
    if (!existiertDatei(liste) || !existiertDatei(auszug)) {
        e.fehler = "missing list or extract";
        return e;
    }
    // The extract's combinations as a bit set (small enough to stay in the
    // cache), and for them only: extract count minus list count. Calloc'ed,
    // so only the pages of combinations met are ever touched.
    std::vector<uint64_t> imAuszug((kMaxId + 64) / 64, 0);
    const std::unique_ptr<int32_t, decltype(&std::free)> rest(
        static_cast<int32_t*>(std::calloc(kMaxId + 1, sizeof(int32_t))), &std::free);
    if (!rest) {
        e.fehler = "out of memory";
        return e;
    }
    int32_t* const r0 = rest.get();
    uint64_t* const bits = imAuszug.data();
    bool ausserhalb = false;
    auto zaehle = [&](const std::string& pfad, bool istAuszug, int64_t& rows) {
        rows = 0;
        const bool ok = TipListStream::MapBlocks(
            pfad,
            [&](const TippSatz* r, int64_t n, int64_t) {
                for (int64_t i = 0; i < n; ++i) {
                    __builtin_prefetch(r + i + 128);
                    // The unsigned cast turns a negative IdNr into a very large value, so one
                    // comparison covers both ends of the range before the index is used.
                    const uint32_t id = static_cast<uint32_t>(r[i].IdNr);
                    if (id > static_cast<uint32_t>(kMaxId)) [[unlikely]] {
                        ausserhalb = true;
                        return false;
                    }
                    // The extract must be counted first: a list row is counted down only if its
                    // combination already has its bit, and all others leave r0 untouched.
                    if (istAuszug) {
                        bits[id >> 6] |= uint64_t{1} << (id & 63);
                        ++r0[id];
                    } else if ((bits[id >> 6] >> (id & 63)) & 1) {
                        --r0[id];
                    }
                }
                rows += n;
                return true;
            },
            &e.fehler);
        // Stopping from inside the callback also makes the reading fail, so the real reason is set
        // here over whatever message it left.
        if (ausserhalb)
            e.fehler = "IdNr outside 0..2118760";
        return ok && !ausserhalb;
    };
    int64_t m = 0;
    if (!zaehle(auszug, true, m) || !zaehle(liste, false, e.n))
        return e;
    // the work file of the new list's own name: never the list itself, nor
    // a file of the user's beside it ("Liste.tmp")
    platform::WorkFile out(ziel);
    int64_t k = 0, gelesen = 0;
    const bool ok = TipListStream::MapBlocks(
        liste,
        [&](const TippSatz* r, int64_t n, int64_t) {
            // runs of kept rows go out as they stand
            int64_t lauf = 0;
            for (int64_t i = 0; i < n; ++i) {
                __builtin_prefetch(r + i + 128);
                const auto id = static_cast<uint32_t>(r[i].IdNr);
                // A row stays if the extract lacks its combination or the list holds more copies.
                // With two copies in the extract and three in the list, r0 is -1 and all three
                // stay; with two in each it is 0 and both go.
                if (!((bits[id >> 6] >> (id & 63)) & 1) || r0[id] < 0)
                    continue;
                // A row to be dropped closes the run before it. With rows 0 to 9 and only row 4
                // dropped, rows 0 to 3 are written here and rows 5 to 9 after the loop.
                if (i > lauf && !out.Write(r + lauf, static_cast<size_t>(i - lauf) * sizeof(TippSatz)))
                    return false;
                k += i - lauf;
                lauf = i + 1;
            }
            k += n - lauf;
            gelesen += n;
            return n == lauf || out.Write(r + lauf, static_cast<size_t>(n - lauf) * sizeof(TippSatz));
        },
        &e.fehler);
    // The decisions rest on counts from the earlier pass, so a different number of rows in this
    // one makes the result void.
    if (!ok || !out.Ok() || gelesen != e.n) {
        if (e.fehler.empty())
            e.fehler = out.Ok() ? "the list changed while it was read" : out.Error();
        return e;
    }
    e.k = k;
    // The full copy is already in the work file at this point; returning before the commit keeps
    // it from becoming a new list equal to the old one.
    if (k >= e.n) {
        e.status = KuerzenErgebnis::NichtsEntfernt;
        return e;   // the work file goes with `out`
    }
    if (!out.Commit()) {
        e.fehler = out.Error();
        return e;
    }
    e.status = KuerzenErgebnis::Ok;
    return e;
}

std::string VerbundenText(int64_t m, int64_t n, const std::string& neuerPfad)
{
    return "Die gefundenen " + std::to_string(m) + " Tippreihen wurden mit den " + std::to_string(n) +
           " Tippreihen verbunden.\r\nNeuer Tippname = " + platform::FileNamePart(neuerPfad) +
           "\r\nNeue Tippsumme = " + ModTools::FormatAnzahl(n + m) +
           "\r\nKlicken Sie auf Analyse wenn Sie die neue Verteilung sehen möchten.";
}

std::string GekuerztText(int64_t n, int64_t k, const std::string& neuerPfad)
{
    return "Aus der Tippliste wurden " + std::to_string(n - k) + " Tippreihen entfernt.\r\nNeue Tippsumme beträgt: " +
           std::to_string(k) + "\r\nDie neue Tippliste wurde wie folgt gespeichert:\r\n" + neuerPfad;
}

} // namespace modWZSuche
