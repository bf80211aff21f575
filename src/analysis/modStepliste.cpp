/*
 * Builds, refreshes and checks a text file of per-draw scores that doubles as a cache. Each score
 * line pairs a grouped index key with the 50 scores of one end draw. Building and refreshing run
 * the same scoring with the same fixed settings, so taken-over and fresh lines can stand side by
 * side. A fingerprint of the draws, kept beside the file, decides whether the lines still hold.
 * Lines are recognised by their shape alone, so writer, key reader and column reader must keep to
 * one format.
 */
#include "analysis/modStepliste.h"

#include "core/VbRuntime.h"
#include "core/modLAND.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace modStepliste {

std::string Dateiname(std::string_view spielscheinTyp)
{
    return modLAND::IsEuroMillions(spielscheinTyp) ? "Step_RZ.txt" : "Step_QX.txt";
}

std::string Schluessel(int32_t index)
{
    // Widened to 64 bits before negating, because the smallest int32_t has no positive
    // counterpart.
    std::string ziffern = std::to_string(index < 0 ? -static_cast<int64_t>(index) : index);
    if (ziffern.size() < 4)
        ziffern.insert(0, 4 - ziffern.size(), '0');
    std::string out;
    for (size_t i = 0; i < ziffern.size(); ++i) {
        // A dot goes in where a multiple of three digits is left: 123 is padded to "0123" and
        // gives "0.123", 12345 gives "12.345".
        if (i > 0 && (ziffern.size() - i) % 3 == 0)
            out += '.';
        out += ziffern[i];
    }
    return index < 0 ? "-" + out : out;
}

std::optional<int32_t> SchluesselIndex(std::string_view zeile)
{
    const size_t doppel = zeile.find(':');
    if (doppel == std::string_view::npos)
        return std::nullopt;
    int64_t v = 0;
    bool ziffer = false;
    for (char c : zeile.substr(0, doppel))
        if (c >= '0' && c <= '9') {
            ziffer = true;
            // Capped at each digit, so a key of any length neither overflows nor wraps. A minus
            // sign is skipped like the dots, so the sign does not survive reading.
            v = std::min<int64_t>(v * 10 + (c - '0'), INT32_MAX);
        }
    if (!ziffer)
        return std::nullopt;
    return static_cast<int32_t>(v);
}

bool IstDatenzeile(std::string_view zeile)
{
    return zeile.find(":,") != std::string_view::npos && zeile.find("Analyse-Bereich:") == std::string_view::npos &&
           !vb::Trim(zeile).empty();
}

std::string Datenzeile(int32_t index, const Wertung& w)
{
    std::string out = Schluessel(index) + ":";
    // Starts at 1, as entry 0 of the array is unused. The comma right after the colon makes a
    // split at commas put number n into field n.
    for (int n = 1; n <= modZahlenFinder::kAnzahlZahlen; ++n)
        out += "," + std::to_string(w[static_cast<size_t>(n)]);
    return out;
}

Bereich BereichVon(int32_t eintraege, double anzahl)
{
    // With 500 entries and a count of 100 the range is 499 down to 400; a count of 500 or more
    // ends at 1.
    return {eintraege - 1, std::max<int32_t>(vb::CLng(eintraege - anzahl), 1)};
}

namespace {

// the scoring of the standard values: optimiser mode, no rankings, no
// last-draw bonuses
modZahlenFinder::Parameter stepStandard(modZahlenFinder::Parameter p)
{
    p.ranking.fill(false);
    p.letzteX = false;
    p.letzteZiehung = false;
    p.optimizerAktiv = true;
    p.modus = 0;
    return p;
}

std::string stepGewertet(const modZahlenFinder::Parameter& p, std::span<const ZiehungSatz> alle, int32_t von, int32_t idx)
{
    return Datenzeile(idx, modZahlenFinder::WertungBerechnen(p, {alle, von, idx + 1, {}}).wertung);
}

uint64_t stepFingerabdruck(std::span<const ZiehungSatz> alle, size_t n)
{
    // The sum is chained through h, so the order of the draws counts too. Taking just the first n
    // draws lets a longer draw file be compared with an older, shorter state.
    uint64_t h = quellkennung::kAnfang;
    for (size_t i = 0; i < n && i < alle.size(); ++i) {
        h = quellkennung::Pruefsumme(std::string_view(alle[i].Datum, sizeof alle[i].Datum), h);
        h = quellkennung::Pruefsumme(
            std::string_view(reinterpret_cast<const char*>(alle[i].Zahlen), sizeof alle[i].Zahlen), h);
    }
    return h;
}

constexpr std::string_view kStepLesart = "Datum und Zahlen";

} // namespace

Ergebnis Bauen(modZahlenFinder::Parameter p, std::span<const ZiehungSatz> alle, int32_t von, Bereich b,
               std::string_view alterText, const std::function<bool(int32_t index)>& weiter)
{
    p = stepStandard(std::move(p));

    const std::vector<std::string> alt = platform::SplitLines(alterText);
    // the first line of each index
    std::unordered_map<int32_t, size_t> position;
    // emplace leaves an existing key alone, so of several old lines with one index the first is
    // used.
    for (size_t i = 0; i < alt.size(); ++i)
        if (IstDatenzeile(alt[i]))
            if (auto k = SchluesselIndex(alt[i]))
                position.emplace(*k, i);

    Ergebnis e;
    std::unordered_set<int32_t> geschrieben;
    std::optional<size_t> zuletztUebernommen;
    for (int32_t idx = b.neueste; idx >= b.aelteste; --idx) {
        if (auto it = position.find(idx); it != position.end()) {
            e.text += alt[it->second] + "\r\n";
            zuletztUebernommen = std::max(zuletztUebernommen.value_or(0), it->second);
            ++e.uebernommen;
            geschrieben.insert(idx);
            continue;
        }
        // After a stop the loop runs on without scoring, so that older end draws already in the
        // old text are still taken over.
        if (e.angehalten || (weiter && !weiter(idx))) {
            e.angehalten = true;
            continue;
        }
        e.text += stepGewertet(p, alle, von, idx) + "\r\n";
        ++e.gewertet;
        geschrieben.insert(idx);
    }
    const size_t ab = zuletztUebernommen ? *zuletztUebernommen + 1 : 0;
    for (size_t i = ab; i < alt.size(); ++i) {
        if (!IstDatenzeile(alt[i]))
            continue;
        const auto k = SchluesselIndex(alt[i]);
        // Inserting the index also drops repeats among the old lines themselves.
        if (k && geschrieben.insert(*k).second)
            e.text += alt[i] + "\r\n";
    }
    e.text += "Analyse-Bereich: " + std::to_string(b.neueste) + "-" + std::to_string(b.aelteste) + "\r\n";
    return e;
}

std::string Erneuern(modZahlenFinder::Parameter p, std::span<const ZiehungSatz> alle, int32_t von,
                     std::string_view alterText)
{
    p = stepStandard(std::move(p));
    std::string out;
    for (const std::string& z : platform::SplitLines(alterText)) {
        const auto k = IstDatenzeile(z) ? SchluesselIndex(z) : std::nullopt;
        if (!k)
            out += z + "\r\n";
        else if (*k < static_cast<int32_t>(alle.size()))
            out += stepGewertet(p, alle, von, *k) + "\r\n";
    }
    return out;
}

quellkennung::Kennung Kennung(std::string ziehungsDatei, std::span<const ZiehungSatz> alle, std::string_view text)
{
    quellkennung::Kennung k;
    k.quelle = std::move(ziehungsDatei);
    k.quelleLaenge = static_cast<int64_t>(alle.size());
    k.quelleSumme = stepFingerabdruck(alle, alle.size());
    k.lesart = kStepLesart;
    quellkennung::MitDatei(k, text);
    return k;
}

bool Passt(const std::optional<quellkennung::Kennung>& k, std::string_view ziehungsDatei,
           std::span<const ZiehungSatz> alle, std::string_view text)
{
    // The draw file may have grown but not shrunk. The length is checked first, as it becomes the
    // count of draws to fingerprint below.
    if (!k || k->quelle != ziehungsDatei || k->lesart != kStepLesart || k->quelleLaenge < 0 ||
        k->quelleLaenge > static_cast<int64_t>(alle.size()))
        return false;
    quellkennung::Kennung jetzt = *k;
    quellkennung::MitDatei(jetzt, text);
    return jetzt.dateiLaenge == k->dateiLaenge && jetzt.dateiSumme == k->dateiSumme &&
           stepFingerabdruck(alle, static_cast<size_t>(k->quelleLaenge)) == k->quelleSumme;
}

std::vector<std::array<int16_t, 51>> Standardwerte(std::string_view text, int zeilen)
{
    std::vector<std::array<int16_t, 51>> out(static_cast<size_t>(std::max(zeilen, 0)));
    const std::vector<std::string> z = platform::SplitLines(text);
    for (size_t t = 0; t < out.size() && t < z.size(); ++t) {
        out[t].fill(0);
        if (!IstDatenzeile(z[t]))
            continue;
        const auto felder = vb::Split(z[t], ',');
        // Field 0 is the key, so the columns begin at 1. Missing fields stay 0, and scores beyond
        // 16 bits are clamped instead of wrapping.
        for (size_t n = 1; n < felder.size() && n <= 50; ++n)
            out[t][n] = static_cast<int16_t>(std::clamp<int32_t>(vb::CLng(vb::Val(felder[n])), INT16_MIN, INT16_MAX));
    }
    return out;
}

} // namespace modStepliste
