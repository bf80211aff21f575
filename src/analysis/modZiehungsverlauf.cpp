/*
 * Turns draw records into the text rows of the history grid and works out pair statistics, a
 * number ranking, cell marks and search hits from them. LeseZiehungen loads the records;
 * FillDrawHistory then builds a row per draw through ZiehungsZeile and counts the Euro number
 * pairs that EuroPairRows puts into text. The mark functions return cells with colours and the
 * searches return row numbers, both counted from 1, and leave the display to the caller. No state
 * is kept between calls.
 */
#include "analysis/modZiehungsverlauf.h"

#include "core/Gewinnklassen.h"
#include "core/Lotterie.h"
#include "core/Lotteriename.h"

#include "core/ModTools_progress.h"
#include "core/RecordFile.h"
#include "core/VbRuntime.h"
#include "core/modFunktionen.h"
#include "core/modGetID.h"
#include "draws/modZiehungsDaten.h"

#include <algorithm>
#include <cstdio>

namespace ziehungsverlauf {

namespace {

std::string zwei(int n)
{
    char b[16];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

std::string vier(int n)
{
    char b[16];
    std::snprintf(b, sizeof b, "%04d", n);
    return b;
}

std::string ohneBlanks(std::string s)
{
    std::erase(s, ' ');
    return s;
}

// TAB-separated cells appended to a row.
void anhaengen(Zeile& z, std::string_view cells)
{
    // Each TAB separates two cells, so n TABs give n + 1 cells; an empty text still adds one empty
    // cell.
    size_t start = 0;
    while (true) {
        size_t t = cells.find('\t', start);
        z.emplace_back(cells.substr(start, t == std::string_view::npos ? std::string_view::npos : t - start));
        if (t == std::string_view::npos)
            break;
        start = t + 1;
    }
}

} // namespace

// Both views share one table and the shorter one is its beginning, so the quota columns have to
// stay at the end of kVerlaufSpalten.
std::span<const SpaltenDef> Spalten(bool quoten)
{
    return std::span<const SpaltenDef>(kVerlaufSpalten).first(
        static_cast<size_t>(quoten ? kSpaltenMitQuoten : kSpaltenOhneQuoten));
}

bool Trenner(int c)
{
    // Columns count from 1 and the table from 0. The range test comes first, so a column outside
    // the table gives false instead of a read past its end.
    return c >= 1 && c <= kSpaltenMitQuoten
           && std::string_view(kVerlaufSpalten[static_cast<size_t>(c - 1)].key).starts_with("sep");
}

std::string Spielname(std::string_view typ)
{
    return lotteriename::Name(typ);
}

// An empty result can mean an empty file or a failure; the two differ only in whether fehler was
// set.
std::vector<ZiehungSatz> LeseZiehungen(const std::string& pfad, std::string* fehler)
{
    std::vector<ZiehungSatz> out;
    RecordFile<ZiehungSatz> f;
    if (!f.Open(pfad, true)) {
        if (fehler)
            *fehler = f.Error();
        return out;
    }
    out.resize(static_cast<size_t>(f.Count()));
    const int64_t got = f.ReadBlock(1, out.data(), static_cast<int64_t>(out.size()));
    if (got < 0) {
        if (fehler)
            *fehler = f.Error();
        out.clear();
        return out;
    }
    // A short read leaves blank records at the end of the buffer; cutting to the number read keeps
    // them out of the history.
    out.resize(static_cast<size_t>(got));
    return out;
}

// Cells are appended in grid column order, with empty ones between the blocks, so adding or moving
// one shifts all that follow and must be matched in kVerlaufSpalten.
Zeile ZiehungsZeile(const ZiehungSatz& z, int nr, bool sortiert, bool quoten, lotterie::Lotterie l)
{
    Zeile r;
    r.reserve(kSpaltenMitQuoten);
    std::array<int, 5> zahlen{};
    for (int i = 0; i < 5; ++i)
        zahlen[static_cast<size_t>(i)] = z.Zahlen[i];
    // The sorted copy is needed even when the row shows the draw order: the IdNr, the end digits
    // and the decades are all taken from the ascending numbers.
    std::array<int, 5> auf = zahlen;
    std::sort(auf.begin(), auf.end());
    r.emplace_back();
    r.push_back(ModTools::FormatAnzahl(nr));
    r.emplace_back(vb::Trim(z.WocheText()));
    r.push_back(z.DatumText());
    r.emplace_back();
    for (int v : sortiert ? auf : zahlen)
        r.push_back(zwei(v));
    r.emplace_back();
    r.push_back(zwei(z.Eurozahlen[0]));
    r.push_back(zwei(z.Eurozahlen[1]));
    r.emplace_back();
    uint8_t a[5];
    for (int i = 0; i < 5; ++i)
        a[i] = static_cast<uint8_t>(auf[static_cast<size_t>(i)]);
    const int32_t id = modGetID::IdNr5(a);
    char idText[16];
    std::snprintf(idText, sizeof idText, "%07d", id);
    r.push_back(modFunktionen::GetIdNrArtText(id) + "." + idText);
    r.emplace_back();
    anhaengen(r, modFunktionen::GetEndziffernZeile(auf));
    // the decade part begins with the TAB that closes the cell before it
    Zeile dek;
    anhaengen(dek, modFunktionen::GetDekadenZeile(auf));
    // Skipping the first cell is valid even for an empty text, since anhaengen adds at least one.
    r.insert(r.end(), dek.begin() + 1, dek.end());
    // Fixes the width whatever number of cells the end digits and decades gave, so that the quota
    // block starts at the same column in each row.
    r.resize(kSpaltenOhneQuoten);
    if (quoten) {
        r.emplace_back();
        // each class's quota, wherever the draw keeps it
        for (int k = 1; k <= 12; ++k)
            r.push_back(modZiehungsDaten::FormatBetrag(Gewinnklassen::KlassenWerte(k, z, l).quote));
    }
    return r;
}

// Finds the start from the front and the end from the back, so with equal entries the widest span
// is taken. A text that matches no entry leaves the first or last position in place. Both ends
// count: 3 to 7 gives 5. If the start lies after the end, anzahl becomes 0 or negative, which the
// caller has to expect.
Zeitraum LeseZeitraum(const std::vector<std::string>& eintraege, std::string_view vonText, std::string_view bisText)
{
    const std::string_view von = vb::Trim(vonText), bis = vb::Trim(bisText);
    const int n = static_cast<int>(eintraege.size());
    Zeitraum z{1, n, 0};
    for (int i = 0; i < n; ++i)
        if (vb::Trim(eintraege[static_cast<size_t>(i)]) == von) {
            z.von = i + 1;
            break;
        }
    for (int i = n - 1; i >= 0; --i)
        if (vb::Trim(eintraege[static_cast<size_t>(i)]) == bis) {
            z.bis = i + 1;
            break;
        }
    z.anzahl = z.bis - z.von + 1;
    return z;
}

std::optional<int> VonPosFuerJahre(int bisPos, int jahre)
{
    if (bisPos <= 50)
        return std::nullopt;
    // Counts 52 positions a year with both ends included: end 300 and 2 years give 300 - 103 =
    // 197, and 197 to 300 are 104 positions. Too short a history is cut at 0.
    return std::max(0, bisPos - (52 * jahre - 1));
}

std::string DrawListCaption(std::string_view spielname, std::string_view von, std::string_view bis, bool sortiert,
                            bool quoten)
{
    std::string c(spielname);
    c += " - Ziehungsverlauf ";
    c += von;
    c += " - ";
    c += bis;
    c += " ";
    c += sortiert ? " in Reihenfolge " : " in Ziehungsfolge ";
    if (quoten)
        c += " incl. Quoten ";
    return c;
}

// Numbers the pairs 1.2, 1.3 and so on from 1, in either order of the arguments. With 12 stars, 5
// and 3 are swapped and give 2 * 12 - 3 + 2 = 23, after the 11 pairs starting with 1, the 10 with
// 2, and 3.4. The result 0 stands for no valid pair.
int PaarIndex(int a, int b, int anzStars)
{
    if (a > b)
        std::swap(a, b);
    if (a < 1 || b > anzStars || a == b)
        return 0;
    // pairs before those starting with a, then the position of b after a
    return (a - 1) * anzStars - (a - 1) * a / 2 + (b - a);
}

Verlauf FillDrawHistory(const std::vector<ZiehungSatz>& alle, int von, int bis, bool sortiert, bool quoten,
                        int anzStars, lotterie::Lotterie l)
{
    Verlauf v;
    v.anzahlSaetze = static_cast<int>(alle.size());
    const int paare = anzStars * (anzStars - 1) / 2;
    v.paare.resize(static_cast<size_t>(paare + 1));
    // This loop must number the pairs exactly as PaarIndex does, because the counts below are
    // stored under its result. Slot 0 stays unused.
    for (int a = 1, i = 1; a <= anzStars; ++a)
        for (int b = a + 1; b <= anzStars; ++b, ++i) {
            v.paare[static_cast<size_t>(i)].a = a;
            v.paare[static_cast<size_t>(i)].b = b;
        }
    std::vector<int> letzte(static_cast<size_t>(paare + 1), 0);
    von = std::max(von, 1);
    bis = std::min(bis, v.anzahlSaetze);
    for (int nr = von; nr <= bis; ++nr) {
        const ZiehungSatz& z = alle[static_cast<size_t>(nr - 1)];
        v.zeilen.push_back(ZiehungsZeile(z, nr, sortiert, quoten, l));
        ++v.gelesen;
        // A draw whose Euro numbers form no valid pair gives 0 and is left out of the statistics,
        // but its row is still in the grid.
        if (int p = PaarIndex(z.Eurozahlen[0], z.Eurozahlen[1], anzStars)) {
            ++v.paare[static_cast<size_t>(p)].anzahl;
            // Draws run upward, so the last write leaves the latest draw of the pair within the
            // range.
            letzte[static_cast<size_t>(p)] = nr;
        }
    }
    for (int p = 1; p <= paare; ++p) {
        EuroPaar& e = v.paare[static_cast<size_t>(p)];
        const int nr = letzte[static_cast<size_t>(p)];
        // The gap is measured to the last record of the file, not to bis: with 900 records and the
        // last hit in 880 it is 20. A pair without a hit in the range has nr 0, so its gap is the
        // full record count and letzte stays empty, which EuroPairRows shows as its own text.
        e.rueckstand = v.anzahlSaetze - nr;
        if (nr > 0) {
            const ZiehungSatz& z = alle[static_cast<size_t>(nr - 1)];
            e.letzte = vier(nr) + ". " + ohneBlanks(z.WocheText()) + ". " + z.DatumText();
        }
    }
    return v;
}

std::vector<PaarZeile> EuroPairRows(const Verlauf& v)
{
    std::vector<PaarZeile> out;
    for (size_t p = 1; p < v.paare.size(); ++p) {
        const EuroPaar& e = v.paare[p];
        out.push_back({zwei(e.a) + "." + zwei(e.b), zwei(e.anzahl), vier(e.rueckstand), vier(e.rueckstand + 1),
                       e.letzte.empty() ? std::string("NOCH NICHT GEZOGEN") : e.letzte});
    }
    return out;
}

// Averages Quote[9] over the draws that contain a number and lists all 50 numbers from the highest
// average down, as two digits with semicolons between. A number that was not drawn has the average
// 0, which also avoids a division by zero.
std::string QuotaRanking(const std::vector<ZiehungSatz>& alle)
{
    std::array<double, 51> summe{};
    std::array<int, 51> anzahl{};
    for (const ZiehungSatz& z : alle)
        for (uint8_t n : z.Zahlen)
            if (n >= 1 && n <= 50) {
                summe[n] += z.Quote[9];
                ++anzahl[n];
            }
    std::array<double, 51> mittel{};
    std::vector<int> zahlen;
    for (int n = 1; n <= 50; ++n) {
        mittel[static_cast<size_t>(n)] = anzahl[static_cast<size_t>(n)] ? summe[static_cast<size_t>(n)] / anzahl[static_cast<size_t>(n)] : 0;
        zahlen.push_back(n);
    }
    std::sort(zahlen.begin(), zahlen.end(), [&](int a, int b) {
        const double ma = mittel[static_cast<size_t>(a)], mb = mittel[static_cast<size_t>(b)];
        // Equal averages put the higher number first, 12 before 07. This leaves no ties for
        // std::sort, which does not keep the order of equal elements, so the same draws give the
        // same text.
        return ma != mb ? ma > mb : a > b;
    });
    std::string out;
    for (int n : zahlen) {
        if (!out.empty())
            out += ';';
        out += zwei(n);
    }
    return out;
}

bool QuotaRankingFaellig(int anzahlSaetze, std::string_view gespeichert)
{
    // Due at every tenth record count, 0 included, and at any count while nothing but blanks is
    // stored.
    return anzahlSaetze % 10 == 0 || vb::Trim(gespeichert).empty();
}

namespace {

bool enthaelt(const std::array<int, 5>& z, int n)
{
    return std::find(z.begin(), z.end(), n) != z.end();
}

} // namespace

// The first pass marks numbers that also stand in the row above, the second adds pink for those
// that come again in the row below. With 7 in rows 1, 2 and 3, row 1 is pink, rows 2 and 3 are
// red, and anzahl is 2. Only the red cells are counted, so a repeat is not counted at both of its
// ends.
Markierungen Wiederholungen(const Zahlenzeilen& zeilen)
{
    Markierungen m;
    // red wins over pink: a repeat that is itself repeated stays red
    std::vector<std::array<bool, 5>> rot(zeilen.size());
    for (size_t r = 1; r < zeilen.size(); ++r)
        for (int c = 0; c < 5; ++c)
            if (enthaelt(zeilen[r - 1], zeilen[r][static_cast<size_t>(c)])) {
                rot[r][static_cast<size_t>(c)] = true;
                ++m.anzahl;
            }
    for (size_t r = 0; r < zeilen.size(); ++r)
        for (int c = 0; c < 5; ++c) {
            const int n = zeilen[r][static_cast<size_t>(c)];
            const int zeile = static_cast<int>(r) + 1, spalte = ui::col(Spalte::Z1) + c;
            if (rot[r][static_cast<size_t>(c)])
                m.zellen.push_back({zeile, spalte, kRot, kWeiss});
            else if (r + 1 < zeilen.size() && enthaelt(zeilen[r + 1], n))
                m.zellen.push_back({zeile, spalte, kRosa, std::nullopt});
        }
    return m;
}

Markierungen Zwillinge(const Zahlenzeilen& zeilen)
{
    Markierungen m;
    for (size_t r = 0; r < zeilen.size(); ++r) {
        const auto& z = zeilen[r];
        for (int c = 0; c < 5; ++c) {
            const int n = z[static_cast<size_t>(c)];
            // Counting looks upward only, so each neighbouring pair counts once, while the mark
            // below looks both ways. 7, 8 and 9 give 2 pairs and 3 marked cells.
            if (enthaelt(z, n + 1))
                ++m.anzahl;
            if (enthaelt(z, n - 1) || enthaelt(z, n + 1))
                m.zellen.push_back({static_cast<int>(r) + 1, ui::col(Spalte::Z1) + c, kBlau, std::nullopt});
        }
    }
    return m;
}

Markierungen Summenpaare(const Zahlenzeilen& zeilen, int summe)
{
    Markierungen m;
    for (size_t r = 0; r < zeilen.size(); ++r) {
        const auto& z = zeilen[r];
        // Marks are collected first and turned into cells afterwards, so a number that belongs to
        // several pairs still gives one cell, while anzahl counts every pair. For the sum 50, the
        // row 10 40 20 30 5 gives 2 pairs and 4 cells.
        std::array<bool, 5> mark{};
        for (int i = 0; i < 5; ++i)
            for (int j = i + 1; j < 5; ++j)
                if (z[static_cast<size_t>(i)] + z[static_cast<size_t>(j)] == summe) {
                    mark[static_cast<size_t>(i)] = mark[static_cast<size_t>(j)] = true;
                    ++m.anzahl;
                }
        for (int c = 0; c < 5; ++c)
            if (mark[static_cast<size_t>(c)])
                m.zellen.push_back({static_cast<int>(r) + 1, ui::col(Spalte::Z1) + c, kGruen, std::nullopt});
    }
    return m;
}

std::string SearchNumbersText(const std::array<std::string, 7>& felder)
{
    auto feld = [&](int k) {
        // The leading zero and the cut to two characters turn 7 into "07" and 12 into "12"; an
        // empty field becomes "00".
        std::string t = "0" + std::to_string(static_cast<long long>(vb::Val(felder[static_cast<size_t>(k)])));
        return t.substr(t.size() - 2);
    };
    std::string s;
    for (int k = 0; k < 5; ++k)
        s += feld(k) + " ";
    s += "/ " + feld(5) + " " + feld(6);
    // Blanks separate the fields, so "00" cannot arise across two of them. Each replacement
    // removes the zeros it found, which ends the loop. Fields 7, 12 and Euro number 3 read "07 12
    // -- -- -- / 03 --".
    for (size_t p; (p = s.find("00")) != std::string::npos;)
        s.replace(p, 2, "--");
    return s;
}

namespace {

// Rows from the last up; per hit the following row, then the row itself.
template <class Hit>
std::vector<int> uebernahme(int rows, Hit hit, bool folgende, bool jeweilige)
{
    std::vector<int> out;
    // With 10 rows, hits in 4 and 10 and both choices on, the result is 10, 5, 4, as row 10 has no
    // follower. Duplicates are kept: hits in 5 and 4 give 6, 5, 5, 4.
    for (int n = rows; n >= 1; --n) {
        if (!hit(n))
            continue;
        if (folgende && n + 1 <= rows)
            out.push_back(n + 1);
        if (jeweilige)
            out.push_back(n);
    }
    return out;
}

// Reads the leading number and drops its fraction; DateSearch relies on this for the month.
int wert(std::string_view s)
{
    return static_cast<int>(vb::Val(s));
}

} // namespace

std::vector<int> DateSearch(const std::vector<std::pair<std::string, std::string>>& wocheDatum,
                            const DatumKriterien& k, bool folgende, bool jeweilige)
{
    auto hit = [&](int n) {
        const auto& [woche, datum] = wocheDatum[static_cast<size_t>(n - 1)];
        const size_t p = datum.find('.');
        const int tag = wert(datum.substr(0, p));
        // The rest of "14.03.2024" is "03.2024", which reads as 3.2024 and is cut to 3. A date
        // without a dot gives month 0.
        const int monat = p == std::string::npos ? 0 : wert(datum.substr(p + 1));
        const int kw = wert(woche.substr(0, woche.find('/')));
        // One matching criterion is enough, and those not set are passed over; with none set, no
        // row is a hit.
        return (k.tag && *k.tag == tag) || (k.monat && *k.monat == monat) || (k.woche && *k.woche == kw);
    };
    return uebernahme(static_cast<int>(wocheDatum.size()), hit, folgende, jeweilige);
}

// Compares values, not texts, so "07" matches 7. An empty cell reads as 0, so n should be at least
// 1.
std::vector<int> SpeedMarker(const std::vector<std::string>& zellen, int n, bool folgende, bool jeweilige)
{
    return uebernahme(
        static_cast<int>(zellen.size()), [&](int r) { return wert(zellen[static_cast<size_t>(r - 1)]) == n; },
        folgende, jeweilige);
}

// Each field is compared with the same position of the row, and fields of 0 or less match
// anything. With all seven empty every row is a hit, unlike NumberSearch, which then returns no
// result.
std::vector<int> PositionalNumberSearch(const Suchzeilen& zeilen, const std::array<int, 7>& felder)
{
    std::vector<int> out;
    for (size_t j = 0; j < zeilen.size(); ++j) {
        bool match = true;
        for (size_t k = 0; k < 7 && match; ++k)
            if (felder[k] > 0 && felder[k] != zeilen[j][k])
                match = false;
        if (match)
            out.push_back(static_cast<int>(j) + 1);
    }
    return out;
}

// Finds the rows that contain all the wanted numbers at whatever position, main and Euro numbers
// apart. Entries outside their range are ignored, not refused; if none is left the result is
// nullopt, whereas an empty list means that the search ran without a hit. anzStars must not exceed
// 50, the last index of the table for Euro numbers.
std::optional<std::vector<int>> NumberSearch(const Suchzeilen& zeilen, const std::array<int, 7>& felder,
                                             int anzStars)
{
    std::vector<int> haupt, euro;
    for (size_t k = 0; k < 5; ++k)
        if (felder[k] > 0 && felder[k] < 51)
            haupt.push_back(felder[k]);
    for (size_t k = 5; k < 7; ++k)
        if (felder[k] > 0 && felder[k] <= anzStars)
            euro.push_back(felder[k]);
    if (haupt.empty() && euro.empty())
        return std::nullopt;
    std::vector<int> out;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        std::array<int, 51> da{};
        std::array<int, 51> de{};
        for (size_t c = 0; c < 5; ++c)
            if (zeilen[i][c] >= 1 && zeilen[i][c] <= 50)
                da[static_cast<size_t>(zeilen[i][c])] = 1;
        for (size_t c = 5; c < 7; ++c)
            if (zeilen[i][c] >= 1 && zeilen[i][c] <= 50)
                de[static_cast<size_t>(zeilen[i][c])] = 1;
        int sh = 0, se = 0;
        for (int n : haupt)
            sh += da[static_cast<size_t>(n)];
        for (int n : euro)
            se += de[static_cast<size_t>(n)];
        // A number entered twice counts twice on both sides, so 7 and 7 finds the same rows as a
        // single 7.
        if (sh == static_cast<int>(haupt.size()) && se == static_cast<int>(euro.size()))
            out.push_back(static_cast<int>(i) + 1);
    }
    return out;
}

// Gives the highest number that can be marked in a column, chosen by how its key begins; 0 means
// the column has none. rfind from position 0 tests just the beginning, and for "€" it compares all
// bytes of the sign.
int SpeedMarkerLimit(std::string_view pos, int anzStars)
{
    if (pos.rfind("z", 0) == 0)
        return 50;
    if (pos.rfind("€", 0) == 0)
        return anzStars;
    return 0;
}

} // namespace ziehungsverlauf
