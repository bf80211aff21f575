/*
 * Counts how the rows of tip lists match drawn or made-up draws and turns the hits into prize
 * class counts, a total and a result line per list. Draws are held as bit sets, and the matches
 * are gathered in a histogram indexed by hit code. One shared step then scales that histogram,
 * picks the classes and checks for 32-bit overflow. The run over the selected lists ties this
 * together: it counts the rows, finds the first row to evaluate, evaluates, writes the line, and
 * commits the result file after the last list. Row numbers are 1-based throughout.
 */
#include "analysis/modTippvergleich.h"
#include "core/FileErrorBox.h"
#include "core/Gewinnklassen.h"
#include "core/Lesegrenzen.h"
#include "core/modDateiOperationen.h"

#include "core/TipListSides.h"
#include "core/Ganzzahl.h"
#include "core/ModTools_progress.h"
#include "core/Globals.h"
#include "core/TipListStream.h"
#include "core/RecordFile.h"
#include "core/modSubroutinen.h"
#include "platform/WorkFile.h"
#include "platform/Paths.h"
#include "platform/Processors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace modTippvergleich {

using modTrefferzaehlung::EuroZiehung;
using modTrefferzaehlung::Klassenhistogramm;
using ModTools::FormatAnzahl;
using modSubroutinen::ReadIni;

namespace {

// Hit codes by slot: the tens digit is the euro hits, the units digit the main number hits. So 25
// is 5+2, 5 is 5+0 and 2 is 2+0.
constexpr int kCodesEM[kSlots] = {25, 15, 5, 24, 14, 23, 4, 22, 13, 3, 21, 12, 2};

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string ohneBlanks(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

bool ganzeZahl(const std::string& text, long long& v)
{
    // Blanks inside the text go as well, so "1 2" reads as 12. Anything left after the digits
    // makes the text invalid.
    std::string t = ohneBlanks(text);
    if (t.empty())
        return false;
    char* end = nullptr;
    v = std::strtoll(t.c_str(), &end, 10);
    return end && *end == 0;
}

// Why a count is no 32-bit value: it, and the limit.
std::string zuGross(double v)
{
    const std::string grenze = FormatAnzahl(int64_t{INT32_MAX});
    // Converting a double outside the 64-bit range is undefined, so values from 9e18 on are put
    // into words instead.
    const std::string wert = std::fabs(v) < 9e18 ? FormatAnzahl(static_cast<int64_t>(std::nearbyint(v)))
                                                 : std::string(v < 0 ? "-" : "") + "über 9 Trillionen";
    return wert + " liegt außerhalb des 32-Bit-Bereichs (höchstens " + grenze + ").";
}

} // namespace

int SlotCode(int slot, lotterie::Lotterie l)
{
    if (slot < 0 || slot >= kSlots)
        return -1;
    // Here slots 5 and 6 swap their codes, 4+0 coming before 3+2, and the last slot has no class
    // because 2+0 wins nothing.
    if (l == lotterie::Lotterie::Eurojackpot) {
        if (slot == 12)
            return -1;
        if (slot == 5)
            return 4;
        if (slot == 6)
            return 23;
    }
    return kCodesEM[slot];
}

bool FuelleSlots(const Klassenhistogramm& hist, const Einstellungen& e, bool normal, Ergebnis& out,
                 std::string* error)
{
    // Filled in a local result, so the caller's one keeps its old values when a class or the total
    // overflows.
    Ergebnis r;
    int64_t sum = 0;
    for (int k = 0; k < kSlots; ++k) {
        const int code = SlotCode(k, e.lotterie);
        double v = code < 0 ? 0.0 : static_cast<double>(hist[static_cast<size_t>(code)]);
        // The factor applies to the first nine classes; the others keep their plain count. A count
        // of 5 with factor 0.5 gives 2.5 and so 2.
        if (k <= 8)
            v = std::nearbyint(v * e.faktor[static_cast<size_t>(k)]);  // halves to the even neighbour
        // Checked before the class is known to be valued, so an overflow in a class that is
        // switched off fails the call as well.
        const auto wert = Ganzzahl::Aus<int32_t>(v);
        if (!wert) {
            if (error)
                *error = "Überlauf in Gewinnklasse " + std::to_string(k + 1) + ": " + zuGross(v);
            return false;
        }
        r.klasse[static_cast<size_t>(k)] = *wert;
        // Switched-off classes never enter the total. With `normal` set they are shown as 0 too,
        // otherwise their count stays visible. The 64-bit sum cannot overflow from so few 32-bit
        // values.
        if (e.werten[static_cast<size_t>(k)])
            sum += r.klasse[static_cast<size_t>(k)];
        else if (normal)
            r.klasse[static_cast<size_t>(k)] = 0;
    }
    if (sum < INT32_MIN || sum > INT32_MAX) {
        if (error)
            *error = "Überlauf der Gewinne: " + zuGross(static_cast<double>(sum));
        return false;
    }
    r.gewinne = static_cast<int32_t>(sum);
    out = r;
    return true;
}

Ziehungen::Ziehungen(std::vector<EuroZiehung> a, std::vector<EuroZiehung> ohne) : alle(std::move(a))
{
    // Left unset when there are no such draws, which spares the evaluation a second count.
    if (!ohne.empty())
        ohneZweiNull.emplace(std::move(ohne));
}

bool EvaluateTipListOverDraws(const std::string& listPath, const Ziehungen& draws, int64_t firstRow,
                              const Einstellungen& e, const RunProgress& progress, Ergebnis& out, bool& stopped,
                              std::string* error, bool* ueberlauf)
{
    if (ueberlauf)
        *ueberlauf = false;
    using Summen = modTrefferzaehlung::Trefferklassen::Summen;
    // Cleared at the start, as it later tells a stopped read from a failed one.
    stopped = false;
    const TipListStream::ListRows count = TipListStream::CountRows(listPath);
    const int64_t rows = count.rows;
    if (rows < 0) {
        if (error)
            *error = TipListStream::Unreadable("Die Tippliste", listPath, count.err);
        return false;
    }
    // About a thousand progress steps whatever the length: 250,000 rows give a step of 251. The
    // addition keeps the step at 1 or more, so the remainder below never divides by zero.
    const int64_t step = rows / 1000 + 1;
    // The first 100 rows are steps of their own, so short lists and the start of long ones report
    // at every row.
    auto schritt = [step](int64_t r) { return r % step == 0 || r <= 100; };
    // each row costs the same whatever the number of draws; a long list is
    // shared out over the processors block by block, the steps come between
    // the rows as they would row by row
    platform::WorkTeam team(rows - firstRow >= 8192 ? std::min(platform::UsableProcessors(), 8u) - 1 : 0);
    Summen gesamt;
    std::vector<int64_t> anfang;
    // a block in parts of 2,048 rows or more, taken by whichever thread is
    // free: a processor shared with other work does not hold up the other.
    // A part keeps the sums of the pieces it reaches, from its first on.
    constexpr int64_t kTeile = 8;
    // the draws without 2+0 counted apart, their 2+0 hits taken out at the
    // end; only where a slot takes 2+0 at all
    const modTrefferzaehlung::Trefferklassen* ohne =
        draws.ohneZweiNull && SlotCode(12, e.lotterie) == 2 && e.abTreffer <= 2 ? &*draws.ohneZweiNull : nullptr;
    Summen gesamtOhne;
    // One part when there is no help from other threads, else up to eight. Each part has its own
    // sums, so the threads share no counter and need no lock.
    std::vector<std::vector<Summen>> teilSummen(team.Size() > 1 ? kTeile : 1);
    std::vector<std::vector<Summen>> teilOhne(teilSummen.size());
    std::vector<size_t> erstesStueck(teilSummen.size());
    const bool ok = TipListStream::ReadBlocks(
        listPath,
        [&](const TippSatz* block, int64_t n, int64_t first) {
            // Cuts off the rows before the first one wanted; a block lying wholly before it is
            // skipped.
            const int64_t von = std::max(first, firstRow), bis = first + n;
            if (von >= bis)
                return true;
            // the block's pieces: each begins at a step (the first maybe not)
            anfang.assign(1, von);
            for (int64_t r = von + 1; r < bis && r <= 100; ++r)
                anfang.push_back(r);
            // Rounds up to the next multiple of the step beyond row 100. With a step of 251 that
            // is (101 + 250) / 251 * 251 = 251, then 502 and so on.
            for (int64_t r = (std::max(von + 1, int64_t{101}) + step - 1) / step * step; r < bis; r += step)
                anfang.push_back(r);
            // The end of the block closes the list, so that piece c always runs from anfang[c] to
            // anfang[c + 1].
            anfang.push_back(bis);
            const size_t stuecke = anfang.size() - 1;
            const auto teile = static_cast<unsigned>(
                std::min<int64_t>(static_cast<int64_t>(teilSummen.size()), (bis - von) / 2048 + 1));
            team.Run(teile, [&](size_t t) {
                std::vector<Summen>& summen = teilSummen[t];
                // Sums of the previous block must go, as they have already been added to the
                // totals.
                summen.clear();
                teilOhne[t].clear();
                // Neighbouring parts compute the same boundary, so the rows are covered without
                // gap or overlap even when they do not divide evenly.
                const int64_t lo = von + (bis - von) * t / teile, hi = von + (bis - von) * (t + 1) / teile;
                // Finds the piece that holds row lo: the last start not above it. With starts 251
                // and 502, row 300 belongs to the piece from 251. The first start is the block's
                // first row, so the index cannot go below 0.
                size_t c = static_cast<size_t>(std::upper_bound(anfang.begin(), anfang.end(), lo) - anfang.begin()) - 1;
                erstesStueck[t] = c;
                for (int64_t r = lo; r < hi; ++c) {
                    // A part ends at its own boundary or at the piece's, whichever comes first. A
                    // piece cut by a part boundary therefore leaves partial sums in both parts.
                    const int64_t ende = std::min(hi, anfang[c + 1]);
                    draws.alle.Sammle(block + (r - first), ende - r, e.abTreffer, summen.emplace_back());
                    if (ohne)
                        ohne->Sammle(block + (r - first), ende - r, e.abTreffer, teilOhne[t].emplace_back());
                    r = ende;
                }
            });
            // Runs after the parts are done, in row order. Progress is asked before a piece is
            // added, so a stop leaves the totals covering exactly the rows before that piece,
            // although later rows have been counted.
            for (size_t c = 0; c < stuecke; ++c) {
                if (schritt(anfang[c]) && progress && !progress(anfang[c], rows)) {
                    stopped = true;
                    return false;
                }
                // Limited to the parts used for this block; further entries may still hold sums of
                // an earlier, longer one. A part contributes if the piece lies within the range it
                // reached.
                for (unsigned t = 0; t < teile; ++t)
                    if (c >= erstesStueck[t] && c - erstesStueck[t] < teilSummen[t].size()) {
                        gesamt.Dazu(teilSummen[t][c - erstesStueck[t]]);
                        if (ohne)
                            gesamtOhne.Dazu(teilOhne[t][c - erstesStueck[t]]);
                    }
            }
            return true;
        },
        error);
    // A stop ends the read early as well but is no failure: the rows counted so far are still
    // turned into a result.
    if (!ok && !stopped)
        return false;
    Klassenhistogramm hist{};
    modTrefferzaehlung::Trefferklassen::Ausgeben(gesamt, e.abTreffer, hist);
    if (ohne) {
        Klassenhistogramm ohneHist{};
        modTrefferzaehlung::Trefferklassen::Ausgeben(gesamtOhne, e.abTreffer, ohneHist);
        // Index 2 is the code of 2+0. If all draws give 40 such hits and 3 of them fall on draws
        // without that class, 37 remain.
        hist[2] -= ohneHist[2];
    }
    if (FuelleSlots(hist, e, true, out, error))
        return true;
    // Tells the caller that the list was readable and just its counts were too large.
    if (ueberlauf)
        *ueberlauf = true;
    return false;
}

bool ParsePseudoziehung(const std::string& text, int maxEuro, EuroZiehung& out, std::string* error)
{
    std::istringstream in(text);
    std::vector<std::string> parts;
    for (std::string w; in >> w;)
        parts.push_back(w);
    EuroZiehung z;
    // Five main numbers followed by two euro numbers, separated by white space. Once one is
    // invalid, the rest are not looked at.
    bool ok = parts.size() == 7;
    for (size_t i = 0; ok && i < 7; ++i) {
        long long v = 0;
        ok = ganzeZahl(parts[i], v);
        if (ok && i < 5) {
            ok = v >= 1 && v <= 50;
            if (ok)
                z.haupt |= modTrefferzaehlung::Zahlenmenge{1} << v;
        } else if (ok) {
            // A euro number of 0 is accepted but sets no bit, so it can match nothing. The upper
            // limit also keeps the shift within the 16-bit set.
            ok = v >= 0 && v <= std::min(maxEuro, modTrefferzaehlung::kMaxEuro);
            if (ok && v > 0)
                z.euro = static_cast<uint16_t>(z.euro | (1u << v));
        }
    }
    if (!ok) {
        if (error)
            *error = "Ungültige Pseudoziehung: " + text;
        return false;
    }
    out = z;
    return true;
}

bool EvaluateTipList(const std::string& listPath, const std::string& pseudoDraw, int maxEuro, int64_t firstRow,
                     const Einstellungen& e, Ergebnis& out, std::string* error, bool* ueberlauf)
{
    if (ueberlauf)
        *ueberlauf = false;
    // Parsed before the list is opened, so an invalid text fails without reading a row.
    EuroZiehung z;
    if (!ParsePseudoziehung(pseudoDraw, maxEuro, z, error))
        return false;
    Klassenhistogramm hist{};
    const bool ok = TipListStream::ReadBlocks(
        listPath,
        [&](const TippSatz* block, int64_t n, int64_t first) {
            // Turns the first wanted row into a position in this block. For firstRow 501 and a
            // block starting at row 1 it begins at 500; in blocks after that row the difference is
            // negative and 0 is used.
            for (int64_t i = std::max<int64_t>(0, firstRow - first); i < n; ++i)
                ++hist[static_cast<size_t>(
                    modTrefferzaehlung::Trefferklassen::Code(block[i].Zahlen, block[i].Eurozahlen, z))];
            return true;
        },
        error);
    if (!ok)
        return false;
    // With `normal` false, classes that are switched off keep their count in the line and are left
    // out of the total.
    if (FuelleSlots(hist, e, false, out, error))
        return true;
    if (ueberlauf)
        *ueberlauf = true;
    return false;
}

bool LadePseudoListe(const std::string& listPath, int maxEuro, std::vector<EuroZiehung>& out, std::string* error)
{
    std::vector<EuroZiehung> draws;
    // Serves just to reserve memory. A negative count is passed over here, since the read below
    // reports the failure.
    const int64_t rows = TipListStream::CountRows(listPath).rows;
    if (rows > 0)
        draws.reserve(static_cast<size_t>(rows));
    std::string bad;
    const bool ok = TipListStream::ReadBlocks(
        listPath,
        [&](const TippSatz* block, int64_t n, int64_t first) {
            for (int64_t i = 0; i < n; ++i) {
                EuroZiehung z;
                bool good = true;
                for (uint8_t v : block[i].Zahlen) {
                    // Once a number is bad, `good` stays false and no later shift is made, so an
                    // out-of-range value never becomes a bit position.
                    good = good && v >= 1 && v <= 50;
                    if (good)
                        z.haupt |= modTrefferzaehlung::Zahlenmenge{1} << v;
                }
                for (uint8_t v : block[i].Eurozahlen) {
                    good = good && v <= std::min(maxEuro, modTrefferzaehlung::kMaxEuro);
                    if (good && v > 0)
                        z.euro = static_cast<uint16_t>(z.euro | (1u << v));
                }
                if (!good) {
                    bad = "Die Pseudoziehung in Reihe " + std::to_string(first + i) + " von " + listPath +
                          " hat eine ungültige Zahl.";
                    return false;
                }
                draws.push_back(z);
            }
            return true;
        },
        error);
    // Looked at first, because the callback ended the read itself and its message names the row at
    // fault.
    if (!bad.empty()) {
        if (error)
            *error = bad;
        return false;
    }
    if (!ok)
        return false;
    out = std::move(draws);
    return true;
}

std::string GetTipListInfo(const std::string& listPath, int64_t rows)
{
    // Has the same four fields as a good result, the last one empty, so the columns of the result
    // line stay in place.
    const std::string fail = "0;0;0;";
    const std::string ini = TipListSides::Companion(listPath);
    long long sz = 0, bz = 0;
    const std::string szText = ReadIni("ZAHLENAUSWAHL", "SZ", "", ini);
    const std::string bzText = ReadIni("ZAHLENAUSWAHL", "BZ", "", ini);
    if (!szText.empty() && !ganzeZahl(szText, sz))
        return fail;
    if (!bzText.empty() && !ganzeZahl(bzText, bz))
        return fail;
    // Also covers a missing entry, and keeps the division below from dividing by zero.
    if (sz == 0)
        sz = 50;
    const int64_t product = (5 - bz) * rows;
    if (product < INT32_MIN || product > INT32_MAX)
        return fail;
    // The average count per number, rounded down: 1,000 rows with bz 0 and sz 50 give 5 * 1,000 /
    // 50 = 100.
    const int64_t threshold = product / sz;
    std::array<int64_t, 51> count{};
    bool bad = false;
    const bool ok = TipListStream::ReadBlocks(listPath, [&](const TippSatz* block, int64_t n, int64_t) {
        for (int64_t i = 0; i < n; ++i)
            for (uint8_t v : block[i].Zahlen) {
                if (v < 1 || v > 50) {
                    bad = true;
                    return false;
                }
                ++count[v];
            }
        return true;
    });
    if (!ok || bad)
        return fail;
    int under = 0, over = 0;
    // Numbers that occur in no row are in neither group. A number that exactly meets the average
    // counts as over.
    for (int z = 1; z <= 50; ++z)
        if (count[static_cast<size_t>(z)] > 0)
            (count[static_cast<size_t>(z)] < threshold ? under : over)++;
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return std::to_string(sz) + ";" + std::to_string(bz) + ";" + FormatAnzahl(rows) + ";" + two(under) + "/" +
           two(over);
}

int64_t GetFirstRowToEvaluate(const std::string& listPath, int64_t rows, const std::vector<GridZeile>& grid)
{
    // Lists without this ending are evaluated from their first row.
    if (!endsWith(listPath, "[A].qxt"))
        return 1;
    const std::string name = ohneBlanks(platform::FileNamePart(listPath));
    // Names are compared without blanks. An unticked entry is passed over and the search goes on;
    // the first ticked one decides.
    for (const GridZeile& g : grid) {
        if (ohneBlanks(g.datei) != name)
            continue;
        bool ticked = false;
        if (!LiesTick(g.cbox, ticked))
            return 1;
        if (!ticked)
            continue;
        std::string digits;
        // Drops the thousands separators, so "1.200" reads as 1200.
        for (char c : g.irow)
            if (c != '.' && c != ',' && c != '\'')
                digits += c;
        long long n = 0;
        if (!ganzeZahl(digits, n) || n < 0 || n > rows)
            return 1;
        // Leaves the last n rows: of 1,000 rows with n = 200 the evaluation begins at 801. With n
        // = 0 it begins behind the end, so no row is counted.
        return rows + 1 - n;
    }
    return 1;
}

const char* TickText(bool v)
{
    return v ? "True" : "False";
}

bool LiesTick(const std::string& text, bool& v)
{
    // Takes the German and English spellings, among them both texts TickText writes. On any other
    // text v stays as it was, so callers must heed the return value.
    const std::string t = ohneBlanks(text);
    if (t == "True" || t == "Wahr" || t == "true" || t == "WAHR") {
        v = true;
        return true;
    }
    if (t == "False" || t == "Falsch" || t == "false" || t == "FALSCH") {
        v = false;
        return true;
    }
    return false;
}

std::string ErgebnisZeile(const std::string& name, const std::string& info, const Ergebnis& r)
{
    // Cut to 50 bytes first and trimmed afterwards, so blanks exposed by the cut go too.
    std::string line = name.substr(0, 50);
    const auto b = line.find_first_not_of(' ');
    line = b == std::string::npos ? "" : line.substr(b, line.find_last_not_of(' ') - b + 1);
    line += ";" + info;
    for (int32_t v : r.klasse)
        line += ";" + FormatAnzahl(v);
    // The double semicolon leaves an empty column between the classes and the total.
    line += ";;" + FormatAnzahl(r.gewinne);
    return line;
}

std::optional<std::string> Anteil(int64_t gewinne, int64_t rows, int64_t draws)
{
    double v = 0;
    // Wins per 100 rows and draw: 50 wins in 200 rows over 8 draws give 50 / 2 / 8 = 3.125.
    // Without rows or draws the value stays 0, avoiding a division by zero.
    if (gewinne != 0 && rows > 0 && draws > 0)
        v = static_cast<double>(gewinne) / (static_cast<double>(rows) / 100.0) / static_cast<double>(draws);
    const std::optional<int64_t> tausendstel = Ganzzahl::Aus<int64_t>(std::fabs(v) * 1000.0);
    if (!tausendstel)
        return std::nullopt;
    // Works on the absolute value in thousandths, since a whole part of 0 would lose the sign.
    // 3125 splits into 3 and 125, and a remainder of 5 is padded to "005".
    const int64_t milli = *tausendstel;
    std::string frac = std::to_string(milli % 1000);
    frac.insert(0, 3 - frac.size(), '0');
    return (v < 0 ? "-" : "") + FormatAnzahl(milli / 1000) + gDezimalTrenner + frac;
}

bool LadeZiehungen(const std::string& ziehungsDatei, int32_t von, int32_t bis, lotterie::Lotterie l,
                   std::vector<EuroZiehung>& out, std::vector<EuroZiehung>& ohneZweiNull, std::string* error)
{
    std::vector<EuroZiehung> draws, ohne;
    // An empty period is no error: both lists come back empty and the file is not opened.
    if (von <= bis) {
        RecordFile<ZiehungSatz> f;
        if (!f.Open(ziehungsDatei, true)) {
            if (error)
                *error = f.Error();
            return false;
        }
        if (von < 1 || bis > f.Count()) {
            if (error)
                *error = "Der Zeitraum liegt außerhalb der Ziehungsdatei " + ziehungsDatei + ".";
            return false;
        }
        std::vector<ZiehungSatz> block(static_cast<size_t>(bis - von + 1));
        if (f.ReadBlock(von, block.data(), static_cast<int64_t>(block.size())) != static_cast<int64_t>(block.size())) {
            if (error)
                *error = FileErrorBox::Unreadable("Die Ziehungsdatei", ziehungsDatei, 0,
                                                  lesegrenzen::kZiehungsSaetze, f.Error());
            return false;
        }
        for (const ZiehungSatz& z : block) {
            EuroZiehung d;
            // Values outside the range are left out of the set without failing the load, unlike in
            // the pseudo draws.
            for (uint8_t v : z.Zahlen)
                if (v >= 1 && v <= 50)
                    d.haupt |= modTrefferzaehlung::Zahlenmenge{1} << v;
            for (uint8_t v : z.Eurozahlen)
                if (v >= 1 && v <= modTrefferzaehlung::kMaxEuro)
                    d.euro = static_cast<uint16_t>(d.euro | (1u << v));
            draws.push_back(d);
            // A draw with fewer classes than the lottery has in full goes into both lists; the
            // evaluation later subtracts its 2+0 hits.
            if (Gewinnklassen::Anzahl(l, z) < Gewinnklassen::Anzahl(l))
                ohne.push_back(d);
        }
    }
    out = std::move(draws);
    ohneZweiNull = std::move(ohne);
    return true;
}

bool EvaluateSelectedTipLists(const Lauf& lauf, const Ziehungen& draws,
                              const Einstellungen& e, LaufErgebnis& out, std::string* error, int* err)
{
    out = LaufErgebnis{};
    if (err)
        *err = 0;
    const std::string target = lauf.ziel.empty() ? lauf.ordner + "/" + kErgebnisDatei : lauf.ziel;
    platform::WorkFile file(target);
    if (!file.Ok()) {
        if (error)
            *error = "Die Ergebnisdatei " + target + " kann nicht angelegt werden: " + FileErrorBox::Reason(file);
        if (err)
            *err = file.ErrorNumber();
        return false;
    }
    bool stopped = false;
    const RunProgress progress = [&](int64_t row, int64_t rows) {
        // Once the caller says no, this stays so and the caller is not asked again, so later lists
        // end at the first step they reach.
        if (!stopped && lauf.fortschritt && !lauf.fortschritt(row, rows))
            stopped = true;
        return !stopped;
    };
    // Every line goes to the caller's result and to the file, which keeps the two identical.
    auto write = [&](const std::string& line) {
        out.zeilen.push_back(line);
        const std::string crlf = line + "\r\n";
        file.Write(crlf.data(), crlf.size());
    };
    for (size_t i = 0; i < lauf.listen.size(); ++i) {
        const std::string& path = lauf.listen[i];
        const std::string name = platform::FileNamePart(path);
        const int64_t rows = TipListStream::CountRows(path).rows;
        // Needs a count of exactly 0. An unreadable list has a negative count and is never moved
        // to the trash.
        if (rows == 0 && lauf.leereLoeschen) {
            // the user's list, so into the trash
            auto stayed = modDateiOperationen::TrashFiles({path});
            if (stayed.empty())
                out.geloescht.push_back(path);
            else
                out.nichtGeloescht.push_back(std::move(stayed.front()));
            continue;
        }
        if (lauf.listeBeginnt)
            lauf.listeBeginnt(i);
        if (rows < 0) {
            out.unlesbar.push_back(path);
            // Still gets a line of zeros, so the list does not go missing from the result.
            write(ErgebnisZeile(name, "0;0;0;", Ergebnis{}));
            continue;
        }
        const int64_t first = lauf.ersteReihe ? lauf.ersteReihe(path, rows) : 1;
        const std::string info = GetTipListInfo(path, rows);
        if (!lauf.pseudoTexte.empty()) {
            Ergebnis r;  // kept from one pseudo draw to the next on a failure
            for (const std::string& text : lauf.pseudoTexte) {
                std::string why;
                bool ueberlauf = false;
                if (!EvaluateTipList(path, text, lauf.maxEuro, first, e, r, &why, &ueberlauf)) {
                    // Parses the text again to tell the causes apart. An invalid pseudo draw would
                    // fail for every list and so ends the run, while an overflow or an unreadable
                    // list is noted and the run goes on.
                    EuroZiehung probe;
                    if (!ParsePseudoziehung(text, lauf.maxEuro, probe)) {
                        if (error)
                            *error = why;
                        return false;
                    }
                    if (ueberlauf) {
                        // this draw's line shows no other draw's counts
                        out.ueberlauf.push_back({path, 0, text + ": " + why});
                        r = Ergebnis{};
                    } else if (std::find(out.unlesbar.begin(), out.unlesbar.end(), path) == out.unlesbar.end())
                        out.unlesbar.push_back(path);
                }
                // An empty name makes the line begin with a semicolon. That is cut off and the
                // pseudo draw's text takes the name's column, neither shortened nor trimmed.
                write(text + ";" + ErgebnisZeile("", info, r).substr(1));
            }
            continue;
        }
        Ergebnis r;
        bool listStopped = false;
        std::string why;
        bool ueberlauf = false;
        if (!EvaluateTipListOverDraws(path, draws, first, e, progress, r, listStopped, &why, &ueberlauf)) {
            // read, but counted past what its line can hold: said so, not unreadable
            if (ueberlauf)
                out.ueberlauf.push_back({path, 0, why});
            else
                out.unlesbar.push_back(path);
            // Whatever failed, the list's line shows zeros and not part of a count.
            r = Ergebnis{};
        }
        out.abgebrochen = out.abgebrochen || listStopped;
        write(ErgebnisZeile(name, info, r));
    }
    // Reached after a stop as well, so the lines of a run broken off are still saved.
    if (!file.Commit()) {
        if (error)
            *error = "Die Ergebnisdatei " + target + " kann nicht geschrieben werden: " + FileErrorBox::Reason(file);
        if (err)
            *err = file.ErrorNumber();
        return false;
    }
    return true;
}

} // namespace modTippvergleich
