/*
 * Works on rows of draw cells that the caller lends as pointers, for both the draw list and its
 * extract. ZellenVon copies the chosen columns into a plain text grid, a search turns that grid
 * into a Suchergebnis of the same shape, and Zeichne writes it back as cell styles, so the three
 * must see the same rows and columns in the same order. Tip list, group lines and summary take a
 * second path: ZahlenVon trims the seven number cells, and TippAusZeile or Zaehle reads them as
 * numbers. Nothing is kept between calls; the only shared objects are two constant fallbacks for
 * cells outside a row.
 */
#include "analysis/modZiehungsverlaufAuszug.h"
#include "platform/WorkFile.h"

#include "core/ModTools_progress.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "core/modGetID.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace ziehungsverlauf {

namespace pp = platform::printer;

namespace {

// The hit grid copies each row's own length, while proSpalte gets `werte` counters, because some
// searches count per value and not per column.
Suchergebnis leer(const Zellen& zellen, size_t werte)
{
    Suchergebnis e;
    e.treffer.reserve(zellen.size());
    for (const auto& z : zellen)
        e.treffer.emplace_back(z.size(), false);
    e.proSpalte.assign(werte, 0);
    return e;
}

// The first row stands for all of them. Searches that count per column index proSpalte with it, so
// no later row may be wider; grids from ZellenVon meet this by construction.
size_t breite(const Zellen& zellen)
{
    return zellen.empty() ? 0 : zellen.front().size();
}

std::string zweistellig(int n)
{
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

// The bound is tested before the cast, since converting a double beyond the int range is
// undefined. The -1 for such values lies outside the ranges the callers test, so these cells drop
// out there.
int zahl(std::string_view text)
{
    const double v = vb::Val(text);
    return std::fabs(v) < 1e6 ? static_cast<int>(std::nearbyint(v)) : -1;
}

// A text of blanks alone has to leave early, because substr throws when it starts at npos. For "
// 07 " the first kept position is 2 and the last is 3, which gives length 2.
std::string getrimmt(std::string_view t)
{
    constexpr std::string_view kLeer = " \t\n\v\f\r";
    const size_t a = t.find_first_not_of(kLeer);
    if (a == std::string_view::npos)
        return {};
    return std::string(t.substr(a, t.find_last_not_of(kLeer) - a + 1));
}

// Text and the const Stil return references, so their fallbacks for a column outside the row need
// static lifetime; a local would dangle.
const std::string kKeinText;
const Zellstil kSchlicht;

} // namespace

const std::string& Ziehungszeile::Text(int spalte) const
{
    return spalte >= 1 && spalte <= static_cast<int>(zellen.size()) ? zellen[static_cast<size_t>(spalte - 1)]
                                                                     : kKeinText;
}

const Zellstil& Ziehungszeile::Stil(int spalte) const
{
    return spalte >= 1 && spalte <= static_cast<int>(stil.size()) ? stil[static_cast<size_t>(spalte - 1)] : kSchlicht;
}

// Grows the style list on demand, which can move it: a reference from an earlier call on the same
// row is invalid once a higher column has been requested. Columns start at 1, and unlike the const
// overload there is no fallback for lower ones.
Zellstil& Ziehungszeile::Stil(int spalte)
{
    if (spalte > static_cast<int>(stil.size()))
        stil.resize(static_cast<size_t>(spalte));
    return stil[static_cast<size_t>(spalte - 1)];
}

Ziehungszeile AuszugsZeile(const Ziehungszeile& z, int spalten)
{
    Ziehungszeile a;
    a.zellen.resize(static_cast<size_t>(std::max(spalten, 0)));
    // Starting at 2 leaves the first cell as the empty string that resize made. Columns the source
    // row lacks come back from Text as "" too, so the copy always has `spalten` cells.
    for (int c = 2; c <= spalten; ++c)
        a.zellen[static_cast<size_t>(c - 1)] = getrimmt(z.Text(c));
    return a;
}

Zellen ZellenVon(const Gezeigt& zeilen, const std::vector<int>& spalten)
{
    Zellen out(zeilen.size());
    for (size_t r = 0; r < zeilen.size(); ++r)
        for (int c : spalten)
            out[r].push_back(zeilen[r]->Text(c));
    return out;
}

// Also writes the cells without a hit, which removes the marks of an earlier search in these
// columns. Columns outside `spalten` keep their style.
void Zeichne(const Gezeigt& zeilen, const std::vector<int>& spalten, const Suchergebnis& e)
{
    for (size_t r = 0; r < zeilen.size(); ++r)
        for (size_t k = 0; k < spalten.size(); ++k) {
            const bool hit = e.treffer[r][k];
            Zellstil& s = zeilen[r]->Stil(spalten[k]);
            // rows counted from 1 as shown: the second, fourth, ... are cyan
            s.back = hit ? std::optional<uint32_t>(kLila) : r % 2 == 1 ? std::optional<uint32_t>(kHellcyan) : std::nullopt;
            s.fore = hit ? std::optional<uint32_t>(kWeiss) : std::nullopt;
            s.fett = hit;
        }
}

// Pink and the light cyan row shading do not count, so a row that Zeichne merely shaded is not
// taken as marked.
bool Markiert(const Ziehungszeile& z, int von, int bis)
{
    for (int c = std::max(von, 1); c <= bis; ++c)
        if (const auto back = z.Stil(c).back; back && (*back == kRot || *back == kBlau || *back == kGruen || *back == kLila))
            return true;
    return false;
}

Zahlenzeile ZahlenVon(const Ziehungszeile& z)
{
    Zahlenzeile out;
    for (int k = 0; k < 5; ++k)
        out.zahlen[static_cast<size_t>(k)] = getrimmt(z.Text(ui::col(Spalte::Z1) + k));
    for (int k = 0; k < 2; ++k)
        out.euro[static_cast<size_t>(k)] = getrimmt(z.Text(ui::col(Spalte::E1) + k));
    return out;
}

std::vector<Zahlenzeile> ZahlenVon(const Gezeigt& zeilen)
{
    std::vector<Zahlenzeile> out;
    out.reserve(zeilen.size());
    for (const Ziehungszeile* z : zeilen)
        out.push_back(ZahlenVon(*z));
    return out;
}

// Hits are counted over all rows, including the chosen one and those below it, whereas the
// distance looks only upwards. With the pattern in rows 2 and 5, zeile 5 and numbers 117 and 120
// there, anzahl is 2 and abstand is 3.
Suchergebnis MusterSuche(const Zellen& zellen, std::string_view muster, int zeile, const std::vector<int>& nummern)
{
    Suchergebnis e = leer(zellen, breite(zellen));
    for (size_t r = 0; r < zellen.size(); ++r)
        for (size_t c = 0; c < zellen[r].size(); ++c)
            if (zellen[r][c] == muster) {
                e.treffer[r][c] = true;
                ++e.anzahl;
                ++e.proSpalte[c];
            }
    for (int r = zeile - 1; r >= 0; --r) {
        const auto& t = e.treffer[static_cast<size_t>(r)];
        if (std::find(t.begin(), t.end(), true) == t.end())
            continue;
        if (static_cast<size_t>(zeile) < nummern.size())
            e.abstand = nummern[static_cast<size_t>(zeile)] - nummern[static_cast<size_t>(r)];
        // Only the nearest row above matters, so the scan ends here even if `nummern` was too
        // short to give a distance.
        break;
    }
    return e;
}

std::string MusterText(bool dekaden, std::string_view muster, const Suchergebnis& e)
{
    const std::string was = std::string(dekaden ? "Die Dekaden " : "Die Endziffern ") + std::string(muster);
    // The distance decides, not the count: a pattern found only in the chosen row or below it has
    // hits but abstand 0, and gets the text for not drawn.
    if (e.abstand > 0)
        return was + " wurden im Auswertungszeitraum " + ModTools::FormatAnzahl(e.anzahl) + " mal gefunden, zuletzt " +
               ModTools::FormatAnzahl(e.abstand) + " Ziehungen vor der gewählten Ziehung";
    return was + " wurden vor der gewählten Ziehung im Auswertungszeitraum nicht gezogen";
}

Suchergebnis KennungSuche(const Zellen& zellen, char zeichen)
{
    Suchergebnis e = leer(zellen, breite(zellen));
    for (size_t r = 0; r < zellen.size(); ++r)
        for (size_t c = 0; c < zellen[r].size(); ++c)
            if (!zellen[r][c].empty() && zellen[r][c][0] == zeichen) {
                e.treffer[r][c] = true;
                ++e.anzahl;
                ++e.proSpalte[c];
            }
    return e;
}

Suchergebnis ZahlSuche(const Zellen& zellen, std::string_view zahl, const std::vector<bool>& gewaehlt)
{
    Suchergebnis e = leer(zellen, breite(zellen));
    for (size_t r = 0; r < zellen.size(); ++r)
        for (size_t c = 0; c < zellen[r].size(); ++c) {
            // A selection list shorter than the row leaves the remaining columns searchable.
            const bool aus = c < gewaehlt.size() && gewaehlt[c];
            if (!aus && zellen[r][c] == zahl) {
                e.treffer[r][c] = true;
                ++e.anzahl;
                ++e.proSpalte[c];
            }
        }
    return e;
}

// The counter follows the value's position in `werte`, not the cell's column: with werte "03",
// "12", a cell "12" in column 0 raises proSpalte[1]. Empty values are skipped, as they would
// otherwise match every blank cell.
Suchergebnis WerteMarkieren(const Zellen& zellen, const std::vector<std::string>& werte)
{
    Suchergebnis e = leer(zellen, werte.size());
    for (size_t r = 0; r < zellen.size(); ++r)
        for (size_t c = 0; c < zellen[r].size(); ++c)
            for (size_t j = 0; j < werte.size(); ++j)
                if (!werte[j].empty() && zellen[r][c] == werte[j]) {
                    e.treffer[r][c] = true;
                    ++e.anzahl;
                    ++e.proSpalte[j];
                    // If a value stands twice in `werte`, only its first counter rises, so a cell
                    // is never counted twice.
                    break;
                }
    return e;
}

Suchergebnis PaarMarkieren(const Zellen& zellen, std::string_view e1, std::string_view e2)
{
    Suchergebnis e = leer(zellen, 2);
    for (size_t r = 0; r < zellen.size(); ++r) {
        if (zellen[r].size() < 2)
            continue;
        const std::string& a = zellen[r][0];
        const std::string& b = zellen[r][1];
        if ((a == e1 && b == e2) || (a == e2 && b == e1))
            e.treffer[r][0] = e.treffer[r][1] = true;
    }
    return e;
}

std::string Aufzaehlung(const std::vector<std::string>& texte)
{
    std::string s;
    for (const std::string& t : texte)
        if (!t.empty())
            s += t + " ";
    return s;
}

// The flag arrays sort and remove duplicates in one go. Cells 33, 05, 05, 41, 12 give 5, 12, 33,
// 41, 0; with the fifth field at 0 no index is computed. A 0 may set its flag, but the loops below
// start at 1 and pass over it.
TippSatz TippAusZeile(const Zahlenzeile& z)
{
    std::array<bool, 51> zahlen{};
    std::array<bool, 13> euro{};
    for (const std::string& t : z.zahlen) {
        const int n = zahl(t);
        if (n >= 0 && n <= 50)
            zahlen[static_cast<size_t>(n)] = true;
    }
    for (const std::string& t : z.euro) {
        const int n = zahl(t);
        if (n >= 0 && n <= 12)
            euro[static_cast<size_t>(n)] = true;
    }
    TippSatz s;   // a cleared record: fields a short row leaves over stay 0
    std::string text;
    size_t k = 0;
    for (int n = 1; n <= 50 && k < 5; ++n)
        if (zahlen[static_cast<size_t>(n)]) {
            s.Zahlen[k++] = static_cast<uint8_t>(n);
            text += (text.empty() ? "" : " ") + zweistellig(n);
        }
    k = 0;
    for (int n = 1; n <= 12 && k < 2; ++n)
        if (euro[static_cast<size_t>(n)])
            s.Eurozahlen[k++] = static_cast<uint8_t>(n);
    // a row short of five numbers has no index over five of fifty
    if (s.Zahlen[4] > 0) {
        // A failing index computation costs only this record's index; the numbers are kept and the
        // list goes on.
        try {
            s.IdNr = static_cast<int32_t>(std::nearbyint(modGetID::GetIdNr(text)));
        } catch (const std::exception&) {
            s.IdNr = 0;
        }
    }
    s.SetScheinNr("0000000");
    return s;
}

bool TipplistenNameZulaessig(std::string_view name)
{
    if (name.empty() || name.find_first_not_of(' ') == std::string_view::npos)
        return false;
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name.find("..") != std::string_view::npos)
        return false;
    // Read as unsigned because a signed char turns bytes from 128 up negative, and names with
    // umlauts in UTF-8 would then fail the test against 32.
    for (unsigned char ch : name)
        if (ch < 32 || ch == 127)
            return false;
    // ".qxt" and the work file's suffix must still fit a file name
    return name.size() <= 240;
}

// Records are written as raw memory, so the layout of TippSatz is the file format. Blocks of 4096
// bound the memory for long lists. The loop stops at the first write error, and Commit alone
// decides the result.
bool SchreibeTippliste(const std::string& pfad, const std::vector<Zahlenzeile>& zeilen, std::string* fehler)
{
    platform::WorkFile datei(pfad);
    std::vector<TippSatz> block;
    block.reserve(std::min<size_t>(zeilen.size(), 4096));
    for (size_t i = 0; i < zeilen.size() && datei.Ok(); i += 4096) {
        block.clear();
        for (size_t k = i; k < zeilen.size() && k < i + 4096; ++k)
            block.push_back(TippAusZeile(zeilen[k]));
        datei.Write(block.data(), block.size() * sizeof(TippSatz));
    }
    if (!datei.Commit()) {
        if (fehler)
            *fehler = datei.Error();
        return false;
    }
    return true;
}

std::vector<modGruppenDatei::Zeile> GruppenspielZeilen(const std::vector<Zahlenzeile>& zeilen)
{
    std::vector<modGruppenDatei::Zeile> out;
    out.reserve(zeilen.size());
    for (size_t i = 0; i < zeilen.size(); ++i) {
        // Going through the tip record reuses its sorting and removal of duplicates; fields left
        // at 0 are skipped below.
        const TippSatz s = TippAusZeile(zeilen[i]);
        modGruppenDatei::Zeile g = modGruppenDatei::NeueGruppe(static_cast<int>(i) + 1);
        std::string text;
        for (uint8_t n : s.Zahlen)
            if (n > 0)
                text += (text.empty() ? "" : " ") + zweistellig(n);
        g[modGruppenDatei::kZahlen] = text;
        out.push_back(std::move(g));
    }
    return out;
}

// Each cell counts by itself, so a number standing twice in one row counts twice here, although
// TippAusZeile would keep it once.
Zusammenfassung Zaehle(const std::vector<Zahlenzeile>& zeilen, const std::vector<std::string>& tippIds)
{
    Zusammenfassung z;
    z.zeilen = static_cast<int>(zeilen.size());
    for (const Zahlenzeile& r : zeilen) {
        for (const std::string& t : r.zahlen) {
            const int n = zahl(t);
            if (n >= 0 && n <= 50)
                ++z.zahlen[static_cast<size_t>(n)];
        }
        for (const std::string& t : r.euro) {
            const int n = zahl(t);
            if (n >= 0 && n <= 12)
                ++z.euro[static_cast<size_t>(n)];
        }
    }
    for (const std::string& id : tippIds) {
        if (id.empty())
            continue;
        // Only the last character of the ID is read: one ending in 7 raises endziffern[7].
        const int n = zahl(id.substr(id.size() - 1));
        if (n >= 0 && n <= 9)
            ++z.endziffern[static_cast<size_t>(n)];
    }
    return z;
}

// With 120 rows a count of 7 becomes "007"; a count already as wide or wider stays as it is.
std::string AnzahlText(int anzahl, int zeilen)
{
    const size_t breite = std::to_string(zeilen).size();
    std::string s = std::to_string(anzahl);
    return s.size() < breite ? std::string(breite - s.size(), '0') + s : s;
}

// `ok` short-circuits, so after the first failure no further text is sent and EndDoc is not
// reached. A choice outside 1 to 4 returns false after the title has been printed, also without
// EndDoc.
bool DruckeZusammenfassung(pp::Printer& p, int wahl, std::string_view von, std::string_view bis,
                           const std::array<Liste, 3>& listen, std::string_view fusszeile)
{
    auto& d = p.device();
    bool ok = p.SetPaper(pp::kPaperA4, pp::kPortrait) && p.SetFont("Verdana", 12) && d.SetBold(true);
    p.CurrentX = 1440;
    p.CurrentY = 1000;
    ok = ok && p.Print("Ziehungsverlauf Auszug-Zusammenfassung " + std::string(von) + " - " + std::string(bis));
    ok = ok && p.SetFont("Courier New", 11) && d.SetBold(true);
    p.CurrentY = 1440;
    // `neu` marks a table beside an earlier one: it goes back up to the common top edge and
    // restores the bold heading font, which the rows before it replaced with size 10 plain. The
    // first table finds both already set.
    auto liste = [&](const Liste& l, int x, bool neu) {
        if (neu) {
            p.CurrentY = 1440;
            if (!(p.SetFont("Courier New", 11) && d.SetBold(true)))
                return false;
        }
        p.CurrentX = x;
        if (!(d.SetUnderline(true) && p.Print(l.kopf)))
            return false;
        if (!(p.SetFont("Courier New", 10) && d.SetBold(false) && d.SetUnderline(false)))
            return false;
        for (const auto& [label, anzahl] : l.zeilen) {
            // The left edge is set again before every line, as a table at 4940 or 8440 has to keep
            // its own column.
            p.CurrentX = x;
            if (!p.Print(label + l.trenner + anzahl))
                return false;
        }
        return true;
    };
    if (wahl >= 1 && wahl <= 3) {
        ok = ok && liste(listen[static_cast<size_t>(wahl - 1)], 1440, false);
    } else if (wahl == 4) {
        ok = ok && liste(listen[0], 1440, false) && liste(listen[1], 4940, true) && liste(listen[2], 8440, true);
    } else {
        return false;
    }
    p.CurrentX = 1120;
    p.CurrentY = 16000;
    ok = ok && p.Print(std::string(fusszeile));
    return ok && p.EndDoc();
}

} // namespace ziehungsverlauf
