/*
 * Turns a field of numbers into tip rows. Wahlzahlen splits the field into distinct entries, and
 * Kombinationen lists their groups of three or four as text, which Trefferzaehler can look up
 * against past draws. A combination file holds such lines; reading it back gives each line as text
 * and as a bit set, where bit z stands for number z. MarkierePaare marks each five-number row that
 * two lines form together, using the row's IdNr as index into `marken`, and HaengeAn appends the
 * marked rows to a tip list. Both use the same mark table: slot 0 stays unused and the value 1
 * means marked.
 */
#include "generators/modVorgabetipp.h"

#include "core/Lesegrenzen.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "core/modGetID.h"
#include "platform/OpenToRead.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"
#include "tiplist/RowSwap.h"
#include "tiplist/modDateiOperationen.h"

#include <algorithm>
#include <cerrno>
#include <array>
#include <bit>
#include <cstdio>
#include <iterator>
#include <type_traits>
#include <unordered_set>

namespace modVorgabetipp {

using modTrefferzaehlung::Zahlenmenge;

namespace {

// C(n, k) for n = 0..50, k = 0..5.
struct Binom {
    uint32_t v[51][6] = {};
    constexpr Binom()
    {
        for (int n = 0; n <= 50; ++n) {
            v[n][0] = 1;
            // Pascal's rule, so row n needs row n - 1 finished. Row 0 is 1 for k = 0 and 0
            // otherwise, which makes C(n, k) come out as 0 wherever k > n; the rank columns
            // further down rely on that.
            for (int k = 1; k <= 5; ++k)
                v[n][k] = n == 0 ? 0 : v[n - 1][k - 1] + v[n - 1][k];
        }
    }
};
constexpr Binom kBinom;

// far above the 230,300 quadruples of 1..50
constexpr uint64_t kMaxSlots = 4'000'000;

// The last two characters of "0" + entry: "7" gives "07", "12" stays "12", "123" gives "23". The
// entry must not be empty, because "0" alone is one character and the start position would wrap
// around.
std::string zweistellig(std::string_view eintrag)
{
    const std::string t = "0" + std::string(eintrag);
    return t.substr(t.size() - 2);
}

// Drops the empty pieces that leading or doubled blanks leave, so zweistellig gets no empty entry
// from here. The pieces are views, so the text has to outlive them.
std::vector<std::string_view> teile(std::string_view text)
{
    std::vector<std::string_view> out;
    for (std::string_view p : vb::Split(text, ' '))
        if (!p.empty())
            out.push_back(p);
    return out;
}

// The numbers of a set, ascending.
int zahlenVon(Zahlenmenge m, uint8_t* out)
{
    // Takes the lowest set bit each time and clears it with m & (m - 1), which is what makes the
    // output ascending. `out` needs room for as many entries as the set has numbers.
    int n = 0;
    while (m) {
        out[n++] = static_cast<uint8_t>(std::countr_zero(m));
        m &= m - 1;
    }
    return n;
}

} // namespace

// Splits the field into entries in their written order. Entries are equal when their two-digit
// forms are, and the first spelling stays: "7 07 12" gives "7" and "12".
std::vector<std::string> Wahlzahlen(std::string_view feldText)
{
    std::string text;
    // A blank field stands for all numbers 1..50. The test comes before the cut at "(", so a field
    // that starts with "(" is not blank and gives an empty list.
    if (vb::Trim(feldText).empty()) {
        for (int z = 1; z <= 50; ++z) {
            char b[8];
            std::snprintf(b, sizeof b, " %02d", z);
            text += b;
        }
    } else {
        text = std::string(feldText);
    }
    if (const size_t k = text.find('('); k != std::string::npos)
        text.resize(k);
    std::vector<std::string> liste;
    std::unordered_set<std::string> gesehen;
    for (std::string_view p : teile(text))
        if (gesehen.insert(zweistellig(p)).second)
            liste.emplace_back(p);
    return liste;
}

std::string FeldText(const std::vector<std::string>& liste)
{
    std::string out;
    for (const auto& e : liste)
        out += (out.empty() ? "" : " ") + e;
    return out;
}

// `gewaehlt` counts only while the text is blank; otherwise the text alone decides. Going through
// one flag per number sorts, removes repeats and drops values outside 1..50: "7 3 7 60" becomes
// "03 07".
std::string ZahlenAufbauen(std::string_view text, const std::vector<int>& gewaehlt)
{
    std::array<bool, 51> flag{};
    if (vb::Trim(text).empty()) {
        for (int z : gewaehlt)
            if (z >= 1 && z <= 50)
                flag[static_cast<size_t>(z)] = true;
    } else {
        for (std::string_view p : vb::Split(vb::Trim(text), ' ')) {
            const int32_t z = vb::ValLong(p);
            if (z >= 1 && z <= 50)
                flag[static_cast<size_t>(z)] = true;
        }
    }
    std::string out;
    for (int z = 1; z <= 50; ++z)
        if (flag[static_cast<size_t>(z)]) {
            char b[8];
            std::snprintf(b, sizeof b, "%s%02d", out.empty() ? "" : " ", z);
            out += b;
        }
    return out;
}

// Lists the groups of k positions in ascending position order, all of them from erstePosition on.
// The table always has C(n, k) slots, so a later start leaves empty strings at its end: 6 entries,
// k = 3 and start 3 fill 4 of 20 slots. Fewer than k entries give an empty table, not a failure.
std::optional<std::vector<std::string>> Kombinationen(const std::vector<std::string>& liste, int k, int erstePosition)
{
    const int n = static_cast<int>(liste.size());
    if (erstePosition < 1 || (k != 3 && k != 4))
        return std::nullopt;
    // C(n, k) slots; a table too large to hold is a failure like any other
    uint64_t c = 1;
    // Each division is exact, since the value after step i is C(n, i + 1): for n = 6 and k = 3 it
    // runs 6, 15, 20.
    for (int i = 0; i < k; ++i)
        c = n < k ? 0 : c * static_cast<uint64_t>(n - i) / static_cast<uint64_t>(i + 1);
    if (c > kMaxSlots)
        return std::nullopt;
    const size_t slotZahl = static_cast<size_t>(c);
    std::vector<std::string> tabelle(slotZahl);
    std::vector<std::string> zwei(liste.size());
    std::vector<bool> gueltig(liste.size());
    for (size_t i = 0; i < liste.size(); ++i) {
        zwei[i] = zweistellig(liste[i]);
        const int32_t v = vb::ValLong(zwei[i]);
        // An entry outside 0..50 is only noted here. It fails the whole listing once a combination
        // uses it, but does no harm at a position before erstePosition. 0 passes, and Treffer
        // later answers 0 for such a combination.
        gueltig[i] = v >= 0 && v <= 50;
    }
    size_t s = 0;
    std::array<int, 4> pos{};
    // positions 1-based, the first from erstePosition on
    std::function<bool(int, int)> fill = [&](int tiefe, int von) {
        if (tiefe == k) {
            std::string t;
            for (int i = 0; i < k; ++i) {
                const size_t p = static_cast<size_t>(pos[static_cast<size_t>(i)] - 1);
                if (!gueltig[p])
                    return false;
                t += (i ? " " : "") + zwei[p];
            }
            tabelle[s++] = std::move(t);
            return true;
        }
        // The upper limit leaves enough positions for the rest of the group: with n = 6 and k = 3
        // the first goes up to 4, the second to 5, the third to 6.
        for (int p = von; p <= n - (k - tiefe) + 1; ++p) {
            pos[static_cast<size_t>(tiefe)] = p;
            if (!fill(tiefe + 1, p + 1))
                return false;
        }
        return true;
    };
    if (!fill(0, erstePosition))
        return std::nullopt;
    return tabelle;
}

// Counts every subset of 1..k numbers of each draw once, so that Treffer needs a single table
// access. Table j has C(50, j) counters, indexed by rank. k may be at most 5, the width of kBinom
// and of the subset buffer. Draw positions are 1-based and are clamped to the draws there are.
Trefferzaehler::Trefferzaehler(const std::vector<Zahlenmenge>& draws, int32_t von, int32_t bis, int k) : k_(k)
{
    tables_.resize(static_cast<size_t>(k) + 1);
    for (int j = 1; j <= k; ++j)
        tables_[static_cast<size_t>(j)].assign(kBinom.v[50][j], 0);
    von = std::max<int32_t>(von, 1);
    bis = std::min<int32_t>(bis, static_cast<int32_t>(draws.size()));
    for (int32_t d = von; d <= bis; ++d) {
        uint8_t z[64];
        const int n = zahlenVon(draws[static_cast<size_t>(d - 1)], z);
        // every subset of 1..k of the draw's numbers
        for (uint32_t sub = 1; sub < (1u << n); ++sub) {
            // With k = 4 a draw of five numbers raises 5 + 10 + 10 + 5 = 30 counters; its one
            // subset of five is skipped.
            const int j = std::popcount(sub);
            if (j > k)
                continue;
            uint8_t s[5];
            int m = 0;
            for (int i = 0; i < n; ++i)
                if (sub & (1u << i))
                    s[m++] = z[i];
            ++tables_[static_cast<size_t>(j)][modTrefferzaehlung::Rang(s, j)];
        }
    }
}

std::optional<int32_t> Trefferzaehler::Treffer(std::string_view kombination) const
{
    Zahlenmenge m = 0;
    bool keineZahl = false;
    for (std::string_view p : vb::Split(kombination, ' ')) {
        const int32_t v = vb::ValLong(p);
        if (v < 0 || v > 50)
            return std::nullopt;
        if (v == 0)
            keineZahl = true;
        else
            m |= Zahlenmenge{1} << v;
    }
    if (keineZahl || m == 0)
        return 0;
    uint8_t z[64];
    const int j = zahlenVon(m, z);
    if (j > k_)
        return 0;
    return tables_[static_cast<size_t>(j)][modTrefferzaehlung::Rang(z, j)];
}

// Stricter than Treffer: one blank between numbers, digits only, and 0 is refused. An empty line
// is valid and gives the empty set, which lets the unused slots of a Kombinationen table pass
// through a file.
std::optional<Zahlenmenge> ZeilenMenge(std::string_view zeile)
{
    Zahlenmenge m = 0;
    if (zeile.empty())
        return m;
    for (std::string_view p : vb::Split(zeile, ' ')) {
        // The limit of three digits keeps stoi within its range.
        if (p.empty() || p.size() > 3 || !std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        const int v = std::stoi(std::string(p));
        if (v < 1 || v > 50)
            return std::nullopt;
        m |= Zahlenmenge{1} << v;
    }
    return m;
}

// A missing file is an empty result; any other read failure, or one invalid line, gives none at
// all. `mengen` runs parallel to `zeilen`, which the pair search relies on.
std::optional<Kombinationsdatei> LeseKombinationsdatei(const std::string& pfad)
{
    Kombinationsdatei out;
    int err = 0;
    const auto gelesen = platform::ReadBounded(pfad, lesegrenzen::kKombinationsdatei, &err);
    if (!gelesen && err == ENOENT)
        return out;
    if (!gelesen)
        return std::nullopt;
    const std::string& text = *gelesen;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        // A last line without line end still counts, while a line end at the very end of the file
        // adds no empty line.
        if (end == std::string::npos)
            end = text.size();
        out.zeilen.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    for (const auto& z : out.zeilen) {
        auto m = ZeilenMenge(z);
        if (!m)
            return std::nullopt;
        out.mengen.push_back(*m);
    }
    return out;
}

bool SchreibeKombinationsdatei(const std::string& pfad, const std::vector<std::string>& zeilen)
{
    std::string text;
    for (const auto& z : zeilen)
        text += z + "\r\n";
    // the text folder is made at start-up; a missing one is made again
    const size_t k = pfad.find_last_of('/');
    if (k != std::string::npos && !platform::EnsureFolder(pfad.substr(0, k)))
        return false;
    platform::WorkFile w(pfad);
    return w.Write(text.data(), text.size()) && w.Commit();
}

namespace {

// The pair count is reported before the question whether to go on, so the caller has the current
// count even when it stops there.
bool vorgabePaarWeiter(const PaarSchritt& step, int64_t done, int64_t total, int64_t paare)
{
    if (step.gefunden)
        step.gefunden(paare);
    return !step.schritt || step.schritt(done, total);
}

// The plain rule over pairs of lines, for files our listing never
// writes (a line with a repeated number or other than k numbers).
int64_t paareDirekt(const Kombinationsdatei& d, std::vector<uint8_t>& marken,
                    const PaarSchritt& step, bool& gestoppt)
{
    const size_t n = d.zeilen.size();
    int64_t paare = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!vorgabePaarWeiter(step, static_cast<int64_t>(i), static_cast<int64_t>(n), paare)) {
            gestoppt = true;
            return paare;
        }
        for (size_t j = i + 1; j < n; ++j) {
            Zahlenmenge u = d.mengen[i];
            if (d.zeilen[j] != d.zeilen[i])
                u |= d.mengen[j];
            // Example: "01 02 03" and "03 04 05" unite to 1 2 3 4 5 and mark that row. Only a
            // union of exactly five numbers has an IdNr, and only that many fit into the buffer.
            if (std::popcount(u) == 5) {
                uint8_t z[5];
                zahlenVon(u, z);
                marken[static_cast<size_t>(modGetID::IdNr5(z))] = 1;
                ++paare;
            }
        }
    }
    return paare;
}

// Over every 5-number row in IdNr order: the listed combinations inside a row
// make C(m, 2) pairs (4er: any two of its five quadruples) or the pairs of
// its triples sharing one number (3er).
// T is uint8_t when every listed set occurs once (the listing's own files),
// which keeps the table small and the arithmetic 32-bit.
template <int K, typename T>
int64_t paareUeberZeilen(const std::vector<T>& anzahl, std::vector<uint8_t>& marken,
                         const PaarSchritt& step, bool& gestoppt)
{
    // local triples of a row {0..4} and the pairs of them sharing one number
    static const auto dreier = [] {
        // The order of these triples is fixed by the loops: 012, 013, 014, 023 and so on to 234.
        // The counts `v` in the 3er branch must stand in the same order, because paarListe refers
        // to them by index.
        std::array<std::array<int, 3>, 10> t{};
        int n = 0;
        for (int a = 0; a < 5; ++a)
            for (int b = a + 1; b < 5; ++b)
                for (int c = b + 1; c < 5; ++c)
                    t[static_cast<size_t>(n++)] = {a, b, c};
        return t;
    }();
    static const auto paarListe = [] {
        std::vector<std::pair<int, int>> p;
        for (int x = 0; x < 10; ++x)
            for (int y = x + 1; y < 10; ++y) {
                uint32_t mx = 0, my = 0;
                for (int i : dreier[static_cast<size_t>(x)])
                    mx |= 1u << i;
                for (int i : dreier[static_cast<size_t>(y)])
                    my |= 1u << i;
                // Two triples cover all five positions exactly when they share one: 012 is 7 and
                // 234 is 28, together 31. This holds for 15 of the 45 pairs.
                if ((mx | my) == 31)
                    p.emplace_back(x, y);
            }
        return p;
    }();
    // C(x-1, j) as local columns; the rank of x<y<z<w is
    // C1[x] + C2[y] + C3[z] + C4[w]. Raw pointers and locals keep the mark
    // stores from forcing reloads of the tables.
    uint32_t C1[51], C2[51], C3[51], C4[51];
    // Ranks start at 0: 1 2 3 4 gives 0 + 0 + 0 + C(3, 4) = 0, and 1 2 3 5 gives C(4, 4) = 1. The
    // numbers have to be taken in ascending order.
    for (int x = 1; x <= 50; ++x) {
        C1[x] = kBinom.v[x - 1][1];
        C2[x] = kBinom.v[x - 1][2];
        C3[x] = kBinom.v[x - 1][3];
        C4[x] = kBinom.v[x - 1][4];
    }
    using A = std::conditional_t<sizeof(T) == 1, uint32_t, uint64_t>;
    const T* an = anzahl.data();
    uint8_t* mk = marken.data();
    int64_t paare = 0;
    // Rows passed so far. The loops run through the rows in IdNr order, so the IdNr is counted
    // along instead of computed; changing the loop order or leaving out a row without counting it
    // would shift every later mark.
    size_t id = 0;
    for (int a = 1; a <= 46; ++a)
        for (int b = a + 1; b <= 47; ++b) {
            if (!vorgabePaarWeiter(step, static_cast<int64_t>(id), kZeilen, paare)) {
                gestoppt = true;
                return paare;
            }
            for (int c = b + 1; c <= 48; ++c)
                for (int d = c + 1; d <= 49; ++d) {
                    if constexpr (K == 4) {
                        // the quadruple without e, and the three-number heads of the others
                        const A v0 = an[C1[a] + C2[b] + C3[c] + C4[d]];
                        const uint32_t i1 = C1[a] + C2[b] + C3[c], i2 = C1[a] + C2[b] + C3[d],
                                       i3 = C1[a] + C2[c] + C3[d], i4 = C1[b] + C2[c] + C3[d];
                        int64_t summe = 0;
                        for (int e = d + 1; e <= 50; ++e) {
                            const A v1 = an[i1 + C4[e]], v2 = an[i2 + C4[e]], v3 = an[i3 + C4[e]],
                                    v4 = an[i4 + C4[e]];
                            const A m = v0 + v1 + v2 + v3 + v4;
                            // pairs among the quadruples inside the row: C(m, 2) less equal ones
                            A q = m;
                            // Counts of 0 and 1 equal their own squares, so the byte table can
                            // keep q = m. Larger counts need the squares: two equal lines and one
                            // other give m = 3 and q = 5, so (9 - 5) / 2 = 2 pairs, as the equal
                            // lines make no pair with each other.
                            if constexpr (sizeof(T) > 1)
                                q = v0 * v0 + v1 * v1 + v2 * v2 + v3 * v3 + v4 * v4;
                            const int64_t p = static_cast<int64_t>((m * m - q) / 2);
                            // Or-ing the result in keeps a mark set earlier and avoids a branch in
                            // the innermost loop.
                            mk[id + static_cast<size_t>(e - d)] |= static_cast<uint8_t>(p != 0);
                            summe += p;
                        }
                        paare += summe;
                        id += static_cast<size_t>(50 - d);
                    } else {
                        // triples without e, and the two-number heads of the others
                        const uint32_t abc = an[C1[a] + C2[b] + C3[c]], abd = an[C1[a] + C2[b] + C3[d]],
                                       acd = an[C1[a] + C2[c] + C3[d]], bcd = an[C1[b] + C2[c] + C3[d]];
                        const uint32_t ab = C1[a] + C2[b], ac = C1[a] + C2[c], ad = C1[a] + C2[d],
                                       bc = C1[b] + C2[c], bd = C1[b] + C2[d], cd = C1[c] + C2[d];
                        for (int e = d + 1; e <= 50; ++e) {
                            ++id;
                            uint32_t v[10] = {abc, abd, an[ab + C3[e]], acd, an[ac + C3[e]],
                                              an[ad + C3[e]], bcd, an[bc + C3[e]], an[bd + C3[e]], an[cd + C3[e]]};
                            // One listed triple alone can't make a pair, so such rows skip the 15
                            // products. `id` has already been advanced at this point.
                            if (v[0] + v[1] + v[2] + v[3] + v[4] + v[5] + v[6] + v[7] + v[8] + v[9] < 2)
                                continue;
                            int64_t p = 0;
                            for (const auto& [x, y] : paarListe)
                                p += int64_t{v[x]} * v[y];
                            if (p > 0) {
                                mk[id] = 1;
                                paare += p;
                            }
                        }
                    }
                }
        }
    return paare;
}

} // namespace

// Marks the rows formed by two lines and returns the number of pairs, which can exceed the number
// of marked rows because several pairs may form the same row. A stop gives no result, but the
// marks set until then stay in `marken`.
std::optional<int64_t> MarkierePaare(const Kombinationsdatei& datei, std::vector<uint8_t>& marken,
                                     const PaarSchritt& step)
{
    // Existing marks are kept, so a caller that wants only this file's rows passes an empty or
    // zeroed table.
    marken.resize(static_cast<size_t>(kZeilen) + 1, 0);
    bool gestoppt = false;
    int64_t paare = 0;
    // all lines of one size k = 3 or 4 with k different numbers: the fast way
    int k = datei.mengen.empty() ? 0 : std::popcount(datei.mengen.front());
    // The blanks are counted as well because a set hides repeats: "03 03 07 12" has three numbers
    // but three blanks, not two. One line that differs sends the whole file to paareDirekt.
    for (size_t i = 0; i < datei.mengen.size() && k; ++i)
        if (std::popcount(datei.mengen[i]) != k ||
            std::count(datei.zeilen[i].begin(), datei.zeilen[i].end(), ' ') != k - 1)
            k = 0;
    if (datei.mengen.size() < 2) {
        paare = 0;
    } else if (k == 3 || k == 4) {
        std::vector<uint32_t> anzahl(kBinom.v[50][k], 0);
        uint32_t hoechste = 0;
        for (Zahlenmenge m : datei.mengen) {
            uint8_t z[5];
            zahlenVon(m, z);
            hoechste = std::max(hoechste, ++anzahl[modTrefferzaehlung::Rang(z, k)]);
        }
        // Without repeated sets all counts fit into a byte; a single repeated set needs the wide
        // table and the squares.
        if (hoechste <= 1) {
            const std::vector<uint8_t> einmal(anzahl.begin(), anzahl.end());
            paare = k == 4 ? paareUeberZeilen<4>(einmal, marken, step, gestoppt)
                           : paareUeberZeilen<3>(einmal, marken, step, gestoppt);
        } else {
            paare = k == 4 ? paareUeberZeilen<4>(anzahl, marken, step, gestoppt)
                           : paareUeberZeilen<3>(anzahl, marken, step, gestoppt);
        }
    } else {
        paare = paareDirekt(datei, marken, step, gestoppt);
    }
    if (gestoppt)
        return std::nullopt;
    return paare;
}

// Tests for the value 1 just as HaengeAn does, so that the total given to the progress matches the
// rows it appends.
int32_t ZaehleMarken(const std::vector<uint8_t>& marken)
{
    int32_t n = 0;
    for (size_t i = 1; i < marken.size() && i <= static_cast<size_t>(kZeilen); ++i)
        n += marken[i] == 1;
    return n;
}

// Writes the old rows and then the marked ones to a work file, and puts it in place only at the
// end. Returns the number of rows added. On no result, an empty error text means the caller
// stopped it, any other text is the reason of a failure.
std::optional<int32_t> HaengeAn(const std::string& liste, const std::vector<uint8_t>& marken,
                                const RunProgress& step, std::string* error, const std::string& begleiter)
{
    auto fail = [&](const std::string& why) -> std::optional<int32_t> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    platform::WorkFile w(liste);
    if (!w.Ok())
        return fail(w.Error());
    std::string why;
    bool gestoppt = false;
    // the whole rows of the list first (a partial last record is overwritten,
    // as a record write behind the last whole row would)
    if (platform::OpenRefusal(liste, lesegrenzen::kTippliste) != 0)
        return fail("Die Tippliste kann nicht geöffnet werden: " + liste);
    const int64_t alt = std::max<int64_t>(0, TipListStream::CountRows(liste).rows);
    const int64_t alle = alt + ZaehleMarken(marken);
    const bool ok = TipListStream::ReadBlocks(
        liste,
        [&](const TippSatz* rows, int64_t count, int64_t first) {
            if (step && !step(first - 1, alle)) {
                gestoppt = true;
                return false;
            }
            if (!w.Write(rows, static_cast<size_t>(count) * sizeof(TippSatz))) {
                why = w.Error();
                return false;
            }
            return true;
        },
        &why);
    // Asked before `ok`, so that a stop is reported with the empty text whatever ReadBlocks
    // returned.
    if (gestoppt)
        return fail("");
    if (!ok || !w.Ok())
        return fail(why.empty() ? w.Error() : why);
    std::vector<TippSatz> block;
    block.reserve(static_cast<size_t>(TipListStream::kBlockRows));
    int32_t neu = 0;
    auto flush = [&] {
        const bool r = block.empty() || w.Write(block.data(), block.size() * sizeof(TippSatz));
        block.clear();
        return r;
    };
    // Ascending IdNr order, behind the old rows; an old row with the same IdNr is not looked for.
    // A mark table shorter than kZeilen simply ends the loop early.
    for (int32_t id = 1; id <= kZeilen && static_cast<size_t>(id) < marken.size(); ++id) {
        if (marken[static_cast<size_t>(id)] != 1)
            continue;
        TippSatz t{};
        t.IdNr = id;
        modGetID::ZahlenFromIdNr5(id, t.Zahlen);
        t.SetScheinNr("0");
        block.push_back(t);
        ++neu;
        if (static_cast<int64_t>(block.size()) == TipListStream::kBlockRows) {
            if (!flush())
                return fail(w.Error());
            // Progress is asked only after a full block. Leaving here comes before Commit and
            // SwapIn, so the new rows are not put in place.
            if (step && !step(alt + neu, alle))
                return fail("");
        }
    }
    if (!flush())
        return fail(w.Error());
    // With no row added the companion file is not written, even when one is named.
    if (begleiter.empty() || neu == 0) {
        if (!w.Commit())
            return fail(w.Error());
        return neu;
    }
    // the rows and the companion counting them go in as one change
    if (!w.Flush())
        return fail(w.Error());
    // The companion gets the rows of the whole list, not just the new ones: 100 old and 25 new
    // give 125.
    const int64_t zeilen = alt + neu;
    if (!tiplist::SwapIn({liste, begleiter, w.WorkPath(), std::nullopt,
                          [&](const std::string&, std::string* e) {
                              return modDateiOperationen::WriteRowCounts(begleiter, zeilen, e);
                          }},
                         &why))
        return fail(why);
    return neu;
}

} // namespace modVorgabetipp
