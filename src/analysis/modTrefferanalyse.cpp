/*
 * Scores the picks of a step list against the draws that followed them. Analysieren takes each
 * data line, reads its key, picks the w best numbers and compares them with the draw at record key
 * + 2; the result is one TAB row per line. Fusstexte then counts the marks in those finished rows,
 * so both depend on the same column layout. FolgeSatz and Zielziehung find and word the draw
 * behind a single line.
 */
#include "analysis/modTrefferanalyse.h"

#include "analysis/modRangfolgen.h"
#include "analysis/modStepliste.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "draws/modComboLoader.h"
#include "platform/TextFile.h"

#include <cstdio>

namespace modTrefferanalyse {

// NaN fails the comparisons and gets the message too.
std::string PruefeAnzahl(double w)
{
    if (w >= 1 && w <= 50 && vb::CLng(w) >= 1)
        return {};
    return "Die Wahlzahlen-Anzahl muß zwischen 1 und 50 liegen.";
}

std::vector<std::string> Analysieren(std::string_view stepText, std::span<const ZiehungSatz> ziehungen, int w,
                                     double z, std::string_view trefferMarke, std::string_view positionsMarke,
                                     std::vector<int32_t>* folgeSaetze)
{
    std::vector<std::string> out;
    if (folgeSaetze)
        folgeSaetze->clear();
    // The limit is one above z: 20 allows 21 rows, while 0 gives 1 and so falls back to 9999.
    int32_t grenze = vb::CLng(z + 1);
    if (grenze < 2)
        grenze = 9999;
    const int letzte = w - 1;
    for (const std::string& zeile : platform::SplitLines(stepText)) {
        if (!modStepliste::IstDatenzeile(zeile))
            continue;
        const auto f = modStepliste::SchluesselIndex(zeile);
        if (!f)
            continue;
        const std::string pick = modRangfolgen::HoechsteWerte(w, zeile);
        std::vector<int> gelistet;
        bool gueltig = true;
        for (std::string_view t : vb::Split(pick, ' '))
            if (!t.empty()) {
                const int n = vb::CLng(vb::Val(t));
                gueltig &= n >= 1 && n <= 50;
                gelistet.push_back(n);
            }
        if (gelistet.size() < 2 || !gueltig)
            continue;
        // Places 0..7 take the hit count, 8 stays blank and 9 onwards take the ranks, w + 9 in
        // all. The pick must therefore hold no more than w numbers.
        std::string marken(static_cast<size_t>(letzte + 10), ' ');
        // Widened to 64 bits so that a very large key cannot overflow.
        const int64_t folge = static_cast<int64_t>(*f) + 2;
        if (folge >= 1 && folge <= static_cast<int64_t>(ziehungen.size())) {
            const ZiehungSatz& d = ziehungen[static_cast<size_t>(folge - 1)];
            int treffer = 0;
            for (size_t j = 0; j < gelistet.size(); ++j)
                for (uint8_t n : d.Zahlen)
                    if (gelistet[j] == n) {
                        ++treffer;
                        if (!positionsMarke.empty())
                            marken[j + 9] = positionsMarke[0];
                    }
            if (!trefferMarke.empty())
                marken[static_cast<size_t>(treffer)] = trefferMarke[0];
        }
        // The second TAB leaves column 2 empty, so marken[i] lands in column i + 3 and the first
        // rank, marken[9], in column 12 (kErstePosition).
        std::string text = pick + "\t";
        for (char c : marken) {
            text += '\t';
            text += c;
        }
        out.push_back(std::move(text));
        // Stored for rows without a following draw as well, which keeps both lists index for index
        // alike.
        if (folgeSaetze)
            folgeSaetze->push_back(static_cast<int32_t>(std::min<int64_t>(folge, INT32_MAX)));
        if (static_cast<int32_t>(out.size()) >= grenze)
            break;
    }
    return out;
}

std::vector<std::string> Fusstexte(const std::vector<std::string>& zeilen, int spalten)
{
    std::vector<int64_t> anzahl(static_cast<size_t>(std::max(spalten, 1)) + 1, 0);
    for (const std::string& z : zeilen) {
        const auto felder = vb::Split(z, '\t');
        // Field k counts from 0 and is column k + 1; the bound keeps that index within `anzahl`.
        for (size_t k = 1; k < felder.size() && k < static_cast<size_t>(spalten); ++k)
            if (felder[k] == "X" || felder[k] == "Y" || felder[k] == "Z")
                ++anzahl[k + 1];
    }
    std::vector<std::string> out(static_cast<size_t>(std::max(spalten, 1)));
    const auto n = static_cast<int64_t>(zeilen.size());
    // One listed row is taken as not scored, which matches the extra row in the limit of
    // Analysieren: 21 listed, 20 scored.
    out[0] = "gelistet: " + ModTools::FormatAnzahl(n) + "   -   gewertet: " + ModTools::FormatAnzahl(n - 1);
    for (int k = 2; k <= spalten; ++k)
        if (anzahl[static_cast<size_t>(k)] > 0)
            out[static_cast<size_t>(k - 1)] = ModTools::FormatAnzahl(anzahl[static_cast<size_t>(k)]);
    return out;
}

int32_t FolgeSatz(std::string_view zeile)
{
    const auto f = modStepliste::SchluesselIndex(zeile);
    return f ? *f + 2 : 0;
}

std::string Zielziehung(int32_t satz, const ZiehungSatz& z)
{
    char nr[16];
    // Only the last four digits are shown: record 10987 appears as 0987.
    std::snprintf(nr, sizeof nr, "%04d", static_cast<int>(satz % 10000));
    const std::string datum = z.DatumText();
    std::string out = std::string(nr) + ": " + std::string(vb::LeftChars(modComboLoader::GetWochentag(datum), 2)) +
                      ", " + datum + ": ";
    char buf[8];
    for (uint8_t n : z.Zahlen) {
        std::snprintf(buf, sizeof buf, "%02d ", n);
        out += buf;
    }
    std::snprintf(buf, sizeof buf, "%02d", z.Eurozahlen[0]);
    out += std::string(" /") + buf + " ";
    std::snprintf(buf, sizeof buf, "%02d", z.Eurozahlen[1]);
    return out + buf;
}

} // namespace modTrefferanalyse
