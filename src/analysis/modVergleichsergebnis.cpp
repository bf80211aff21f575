/*
 * Turns the semicolon-separated text of a comparison result into rows of cells and derives from
 * those rows their shares, column sums, preset selection and fixed-width protocol lines; separate
 * helpers count the numbers of a tip list and format draws and factors. Cells are addressed by
 * 1-based grid columns throughout: 4 holds the rows, the class slots start at 6, 20 holds the
 * winnings and 21 the share. A sum line goes from SummenWort through Spaltensummen to
 * ProtokollZeile, which expects exactly that layout. The separators in gTausenderTrenner and
 * gDezimalTrenner decide how cell texts are read.
 */
#include "analysis/modVergleichsergebnis.h"

#include "analysis/modTippvergleich.h"
#include "core/Ganzzahl.h"
#include "core/Gewinnklassen.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "platform/TextFile.h"

#include <cmath>
#include <cstdio>

namespace modVergleichsergebnis {

namespace {

constexpr const char* kVoll = "SPALTENSUMMEN:";
constexpr const char* kBlock = "Zwischensumme Block ";
// 20 characters of kBlock plus one digit.
constexpr int kWortBreite = 21;

// Cell `col`, counted from 1. A column outside the row gives an empty text, so short rows need no
// check by the callers.
std::string feld(const std::vector<std::string>& zeile, int col)
{
    return col >= 1 && static_cast<size_t>(col) <= zeile.size() ? zeile[static_cast<size_t>(col - 1)] : std::string();
}

std::string ohne(std::string s, const std::string& was)
{
    // find("") matches at 0 and the erase would remove nothing, so an empty separator would loop
    // forever.
    if (was.empty())
        return s;
    for (size_t p; (p = s.find(was)) != std::string::npos;)
        s.erase(p, was.size());
    return s;
}

// Pads or cuts to `width` characters (UTF-8 text counts characters).
std::string links(const std::string& s, size_t width)
{
    // The subtraction below is unsigned, so it relies on LeftChars giving at most `width`
    // characters.
    std::string t(vb::LeftChars(s, width));
    t.append(width - vb::CharCount(t), ' ');
    return t;
}

// Appends v so that it ends at column `ende` (from 1), at least one blank
// after what is there; a value without room goes after one blank.
void rechtsBis(std::string& line, const std::string& v, size_t ende)
{
    const size_t used = vb::CharCount(line), len = vb::CharCount(v);
    if (used + 1 + len <= ende)
        line.append(ende - len - used, ' ');
    else
        line += ' ';
    line += v;
}

// The end columns of the protocol header: "Reihen", the class slots, "Gewinne", "Anteil%".
struct Spalte {
    int col;  // result-grid column the value comes from
    std::string label;
    size_t ende;
};

// The one column table for header and value lines, so captions and values share their end columns.
// The class count must lie in 1..13, as it indexes `enden`. With 13 classes the last slot ends at
// 101, "Gewinne" at 110 and "Anteil%" at 119; with 12 they end at 95, 104 and 113.
std::vector<Spalte> protokollSpalten(lotterie::Lotterie l)
{
    std::vector<Spalte> s{{4, "Reihen", 30}};
    const size_t enden[13] = {35, 40, 45, 50, 55, 60, 65, 71, 77, 83, 89, 95, 101};
    const int nSlots = Gewinnklassen::Anzahl(l);
    for (int k = 0; k < nSlots; ++k)
        s.push_back({6 + k, SlotLabel(k, l), enden[k]});
    const size_t last = enden[nSlots - 1];
    s.push_back({20, "Gewinne", last + 9});
    s.push_back({21, "Anteil%", last + 18});
    return s;
}

} // namespace

std::string SlotLabel(int slot, lotterie::Lotterie l)
{
    // The code's last digit is the part before the plus, the tens the part after it: 25 gives
    // "5+2". A negative code marks a slot without a class.
    const int code = modTippvergleich::SlotCode(slot, l);
    if (code < 0)
        return "--";
    return std::to_string(code % 10) + "+" + std::to_string(code / 10);
}

// With "." as thousands separator "1.234" reads as 1234; without the removal the point could be
// taken for a decimal one.
double Zahl(const std::string& cell, bool ohneDezimaltrenner)
{
    std::string t = ohne(cell, gTausenderTrenner);
    if (ohneDezimaltrenner)
        t = ohne(t, gDezimalTrenner);
    return vb::Val(t);
}

bool LiesErgebnisText(const std::string& text, Ergebnisdatei& out)
{
    // Cleared before the check, so a blank text leaves no earlier result behind.
    out = Ergebnisdatei{};
    if (text.find_first_not_of(" \r\n") == std::string::npos)
        return false;
    for (const std::string& line : platform::SplitLines(text)) {
        std::vector<std::string> fields;
        for (std::string_view f : vb::Split(line, ';'))
            fields.emplace_back(f);
        // The word is looked for in the whole line, and a later total line replaces an earlier
        // one. Block subtotals do not match and stay among the rows.
        if (line.find(kVoll) != std::string::npos)
            out.fuss = std::move(fields);
        else if (!vb::Trim(line).empty())
            out.zeilen.push_back(std::move(fields));
    }
    return true;
}

std::optional<int64_t> Anzahl(const std::string& cell, bool ohneDezimaltrenner)
{
    return Ganzzahl::Aus<int64_t>(Zahl(cell, ohneDezimaltrenner));
}

std::optional<std::string> ZeilenAnteil(const std::vector<std::string>& zeile, int64_t draws, std::string* error)
{
    const auto gewinne = Anzahl(feld(zeile, 20));
    const auto reihen = Anzahl(feld(zeile, 4));
    // Negative winnings count as 0. When something fails, the message names the first culprit: the
    // winnings cell, then the rows cell, otherwise the share itself.
    const auto anteil =
        gewinne && reihen ? modTippvergleich::Anteil(*gewinne > 0 ? *gewinne : 0, *reihen, draws) : std::nullopt;
    if (!anteil && error)
        *error = "Die Zeile \"" + feld(zeile, 1) + "\" enthält eine Zahl außerhalb des Zahlenbereichs (" +
                 (!gewinne ? feld(zeile, 20) : !reihen ? feld(zeile, 4) : "Anteil") + ").";
    return anteil;
}

// Keeps sums out of further sums. The block word must open the first cell, while the full total's
// word may stand anywhere in it.
bool IstSummenZeile(const std::vector<std::string>& zeile)
{
    const std::string w = feld(zeile, 1);
    return w.rfind(kBlock, 0) == 0 || w.find(kVoll) != std::string::npos;
}

// `block` is the caller's running number and advances only for a subtotal. With block 2, 3 of 10
// rows selected give "Zwischensumme Block 3"; all 10, or at most one, give the full total and
// leave block at 2.
std::string SummenWort(int selected, int rows, int& block, bool& alle)
{
    ++block;
    alle = selected == rows || selected <= 1;
    if (alle) {
        --block;
        return kVoll;
    }
    return kBlock + std::to_string(block);
}

bool Spaltensummen(const std::vector<std::vector<std::string>>& zeilen, const std::string& wort, int64_t draws,
                   std::string& line, std::string* error)
{
    // Indexed by grid column, so 0..3 stay unused.
    std::array<int64_t, 21> sum{};
    for (const auto& z : zeilen) {
        if (IstSummenZeile(z))
            continue;
        for (int c = 4; c <= 20; ++c) {
            const auto v = Anzahl(feld(z, c), true);
            int64_t& s = sum[static_cast<size_t>(c)];
            // An overflowing sum is reported like an unreadable cell instead of wrapping round.
            if (!v || __builtin_add_overflow(s, *v, &s)) {
                if (error)
                    *error = "Die Zeile \"" + feld(z, 1) + "\" enthält eine Zahl außerhalb des Zahlenbereichs (" +
                             feld(z, c) + "); die Spaltensumme wird nicht gebildet.";
                return false;
            }
        }
    }
    // No rows to relate the winnings to, for instance when only sum rows were passed: false
    // without a reason, `error` stays untouched.
    if (sum[4] == 0)
        return false;
    // The share is computed anew from the sums, since the rows' percentages cannot be added up.
    // `line` is written only after this succeeds.
    const auto anteil = modTippvergleich::Anteil(sum[20] > 0 ? sum[20] : 0, sum[4], draws);
    if (!anteil) {
        if (error)
            *error = "Der Anteil der Spaltensumme liegt außerhalb des Zahlenbereichs.";
        return false;
    }
    // Two blank cells fill columns 2 and 3, so the first sum lands in column 4.
    line = wort + "; ; ";
    for (int c = 4; c <= 20; ++c)
        line += ";" + ModTools::FormatAnzahl(sum[static_cast<size_t>(c)]);
    line += ";" + *anteil;
    return true;
}

std::string ProtokollKopf(lotterie::Lotterie l)
{
    std::string line = "SPALTENSUMMEN";
    for (const Spalte& s : protokollSpalten(l))
        rechtsBis(line, s.label, s.ende);
    return line;
}

// Takes a line laid out as by Spaltensummen. `sichtbar[k - 1]` belongs to column k, and columns
// beyond its end count as visible. End columns are absolute, so a hidden column does not shift the
// next one: after the 21-character word, "1234" gets 5 blanks and ends at 30.
std::string ProtokollZeile(const std::string& sumLine, const std::vector<bool>& sichtbar, lotterie::Lotterie l,
                           const std::string& wort)
{
    std::vector<std::string> fields;
    for (std::string_view f : vb::Split(sumLine, ';'))
        fields.push_back(ohne(std::string(f), gTausenderTrenner));
    std::string line = links(wort, kWortBreite);
    for (const Spalte& s : protokollSpalten(l)) {
        const size_t k = static_cast<size_t>(s.col);
        if (k <= sichtbar.size() && !sichtbar[k - 1])
            continue;  // its place stays blank
        const std::string v(vb::Trim(feld(fields, s.col)));
        if (!v.empty())
            rechtsBis(line, v, s.ende);
    }
    return line;
}

// Keeps the last seven bytes of each trimmed text; a shorter one stays whole.
std::string ProtokollName(const std::string& von, const std::string& bis)
{
    auto woche = [](const std::string& t) {
        const std::string s(vb::Trim(t));
        return s.size() > 7 ? s.substr(s.size() - 7) : s;
    };
    return woche(von) + "-" + woche(bis);
}

bool ZaehleWahlzahlen(const std::string& listPath, Wahlzahlen& out, std::string* error)
{
    // Counted in a local copy, so `out` keeps its old content when reading fails.
    Wahlzahlen w;
    const bool ok = TipListStream::ReadBlocks(
        listPath,
        [&](const TippSatz* block, int64_t n, int64_t) {
            for (int64_t i = 0; i < n; ++i)
                for (uint8_t z : block[i].Zahlen)
                    if (z >= 1 && z <= 50)
                        ++w.anzahl[z];
            w.reihen += n;
            return true;
        },
        error);
    if (!ok)
        return false;
    for (int z = 1; z <= 50; ++z)
        if (w.anzahl[static_cast<size_t>(z)] > 0) {
            // A count equal to the number of rows goes to bz, a smaller one above 0 to sz. In 10
            // rows a number counted 10 times raises bz, one counted 4 times sz; an unused number
            // raises neither.
            if (w.anzahl[static_cast<size_t>(z)] == w.reihen)
                ++w.bz;
            else
                ++w.sz;
        }
    out = w;
    return true;
}

// 54 tab-separated fields: name, sz, bz, rows, then the counts of 1 to 50, zeros included.
std::string WahlzahlenZeile(const std::string& dateiname, const Wahlzahlen& w)
{
    std::string line = ohne(dateiname, ".qxt") + "\t" + std::to_string(w.sz) + "\t" + std::to_string(w.bz) + "\t" +
                       std::to_string(w.reihen);
    for (int z = 1; z <= 50; ++z)
        line += "\t" + std::to_string(w.anzahl[static_cast<size_t>(z)]);
    return line;
}

std::string EinzelziehungText(const ZiehungSatz& z)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, ":  %02d %02d %02d %02d %02d / %02d %02d", z.Zahlen[0], z.Zahlen[1], z.Zahlen[2],
                  z.Zahlen[3], z.Zahlen[4], z.Eurozahlen[0], z.Eurozahlen[1]);
    return z.WocheText() + " " + z.DatumText() + buf;
}

// Option 4 tests the rows column; later ones are shifted by 5, so option 5 reads column 10.
int VorgabeSpalte(int option)
{
    return option == 4 ? 4 : option + 5;
}

// Returns 1-based row numbers. A row must meet every active option from index 4 on; with none
// active all rows are chosen.
std::vector<int> NachVorgaben(const std::vector<std::vector<std::string>>& zeilen,
                              std::array<Vorgabe, kVorgaben>& optionen)
{
    std::vector<int> chosen;
    for (size_t r = 0; r < zeilen.size(); ++r) {
        bool pass = true;
        for (int i = 4; i < kVorgaben && pass; ++i) {
            Vorgabe& o = optionen[static_cast<size_t>(i)];
            // Texts of up to two characters, such as "2-", set no condition.
            if (!o.an || o.bereich.size() <= 2)
                continue;
            const std::string range = ohne(o.bereich, " ");
            const size_t dash = range.find('-');
            if (dash == std::string::npos) {
                // Written to the caller's array, so the rows after this one skip the option.
                o.an = false;
                pass = false;
                break;
            }
            // Rounded to a whole number before the comparison; both bounds are inclusive, so "2 -
            // 4" accepts 2, 3 and 4.
            const double v = std::nearbyint(Zahl(feld(zeilen[r], VorgabeSpalte(i))));
            const double low = vb::Val(range.substr(0, dash)), high = vb::Val(range.substr(dash + 1));
            pass = v >= low && v <= high;
        }
        if (pass)
            chosen.push_back(static_cast<int>(r) + 1);
    }
    return chosen;
}

std::string FaktorenText(const std::vector<std::string>& faktoren)
{
    std::string joined;
    for (size_t i = 0; i < faktoren.size(); ++i)
        joined += (i ? " " : "") + faktoren[i];
    // Trimming before the replacement drops empty factors at the ends, while one in the middle
    // stays visible: "2", "", "3", "" gives "2;;3". A blank inside a factor becomes a semicolon
    // too.
    std::string t(vb::Trim(joined));
    for (char& c : t)
        if (c == ' ')
            c = ';';
    return t;
}

std::string WertungText(const std::vector<int>& wertung)
{
    std::string t;
    for (size_t i = 0; i < wertung.size(); ++i)
        t += (i ? ";" : "") + std::to_string(wertung[i]);
    return t;
}

} // namespace modVergleichsergebnis
