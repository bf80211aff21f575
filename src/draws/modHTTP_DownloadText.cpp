// The checks of a fetched draws text, apart from the transfer: they read
// text only, so the fuzz targets reach them.
#include "draws/modHTTP_Download.h"

#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/Zahlnotation.h"
#include "draws/DrawHistory.h"
#include "draws/modZiehungsDaten.h"
#include "draws/Ziehungstage.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modHTTP_Download {

namespace {

bool digitsOnly(std::string_view s, size_t minLen, size_t maxLen)
{
    if (s.size() < minLen || s.size() > maxLen)
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A count or quota in any notation the draws view reads (the one reader,
// no sign); may be empty.
bool betrag(std::string_view s)
{
    if (vb::TrimBlanks(s).empty())
        return true;
    const auto b = zahlnotation::ZerlegeBetrag(s);
    return b && !b->minus && vb::TrimBlanks(s).front() != '+';
}

// A field's name in the lottery's own words ("2. Stern" on EuroMillions).
std::string dlFeldName(size_t i, lotterie::Lotterie l)
{
    static const char* const names[] = {"Ziehungsnummer", "Datum", "1. Gewinnzahl", "2. Gewinnzahl", "3. Gewinnzahl",
                                        "4. Gewinnzahl", "5. Gewinnzahl"};
    if (i < std::size(names))
        return names[i];
    if (i < 9)
        return std::to_string(i - 6) + ". " + lotterie::Zweitzahlen(lotterie::Wort::Einzahl, l);
    return (i - 9) % 2 == 0 ? "Anzahl der Gewinner" : "Quote";
}

// Why a line is no draws line, naming its field; none when it is one.
std::optional<std::string> dlZeilenFehler(std::string_view line, const std::vector<std::string>& f,
                                          lotterie::Lotterie l)
{
    // 33 fields end a Eurojackpot line; a final ";" adds an empty field
    if (f.size() < 33 || f.size() > 36 || (f.size() == 36 && !f[35].empty()))
        return std::to_string(f.size()) + " Felder statt 33 bis 35" +
               (line.size() > 40 ? std::string() : " (\"" + std::string(line) + "\")");
    auto feld = [&](size_t i, const char* why) {
        return "Feld " + std::to_string(i + 1) + " (" + dlFeldName(i, l) + ", \"" + f[i] + "\") " + why;
    };
    if (!digitsOnly(f[0], 1, 6))
        return feld(0, "ist keine Zahl");
    if (!modZiehungsDaten::LeseDatum(f[1]))
        return feld(1, "ist kein Datum");
    for (size_t i = 2; i < 9; ++i)
        if (!digitsOnly(f[i], 1, 2))
            return feld(i, "ist keine ein- oder zweistellige Zahl");
    for (size_t i = 9; i < f.size(); ++i)
        if (!betrag(f[i]))
            return feld(i, "ist kein Betrag");
    return std::nullopt;
}

// The non-blank lines of a draws text one at a time, each as its fields
// reduced to their digits without leading zeros, joined by ';' without the
// empty fields at its end: the local text may hold its amounts in the
// notation of the user's locale, the fetched one in German notation. The
// buffer is kept from line to line: whole histories are compared.
class ZiffernZeilen {
public:
    explicit ZiffernZeilen(std::string_view text) : text_(text) {}
    // The next line; false at the end of the text.
    bool Weiter()
    {
        while (pos_ < text_.size()) {
            size_t lf = text_.find('\n', pos_);
            if (lf == std::string_view::npos)
                lf = text_.size();
            const std::string_view line = vb::TrimBlanks(text_.substr(pos_, lf - pos_));
            pos_ = lf + 1;
            if (line.empty() || line == "\r")
                continue;
            ziffern_.clear();
            felder_ = 1;
            bool ohneZiffer = true;   // in the field so far
            for (char c : line) {
                if (c == ';') {
                    ziffern_ += ';';
                    ++felder_;
                    ohneZiffer = true;
                } else if (c >= '0' && c <= '9' && !(ohneZiffer && c == '0')) {
                    ziffern_ += c;
                    ohneZiffer = false;
                }
            }
            while (!ziffern_.empty() && ziffern_.back() == ';') {
                ziffern_.pop_back();
                --felder_;
            }
            if (ziffern_.empty())
                felder_ = 0;
            return true;
        }
        return false;
    }
    std::string_view Zeile() const { return ziffern_; }
    size_t Felder() const { return felder_; }
    // The first nine fields: number, date and numbers.
    std::string_view Kopf() const
    {
        size_t at = 0;
        for (int k = 0; k < 9; ++k) {
            at = ziffern_.find(';', at);
            if (at == std::string::npos)
                return ziffern_;
            if (k < 8)
                ++at;
        }
        return std::string_view(ziffern_).substr(0, at);
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
    std::string ziffern_;
    size_t felder_ = 0;
};

// The question of Rueckschritt; the fetched rows read where it needs them.
std::optional<std::string> dlRueckschritt(std::string_view lokal, std::string_view geholt, size_t neuZahl,
                                          const std::function<modZiehungsDaten::Zeile(size_t)>& neuZeile, int klassen)
{
    const size_t altZahl = draws::ZQZeilenZahl(lokal);
    if (neuZahl < altZahl)
        return "Die geladene Datei enthält " + std::to_string(altZahl - neuZahl) +
               " Ziehungen weniger als die vorhandene (" + std::to_string(neuZahl) + " statt " +
               std::to_string(altZahl) + "): ersetzen?";
    size_t aZahl = 0;
    for (ZiffernZeilen z(lokal); z.Weiter();)
        ++aZahl;
    // the last local draw may still be completed by the server, its counts
    // and quotas, not its date and numbers; a local line that is no draw (too
    // few fields) has nothing to lose
    const size_t datum = static_cast<size_t>(modZiehungsDaten::Nr(modZiehungsDaten::Spalte::Datum) - 1);
    const auto alt = [&](size_t i) { return *draws::ZQZeile(lokal, i, klassen); };
    ZiffernZeilen a(lokal), n(geholt);
    for (size_t i = 0; i < aZahl && a.Weiter() && n.Weiter(); ++i) {
        if (a.Felder() < 9)
            continue;
        if (i + 1 < aZahl && a.Zeile() != n.Zeile())
            return "Die geladene Datei ändert Ziehung " + std::to_string(i + 1) + " vom " + alt(i)[datum] +
                   " der vorhandenen: ersetzen?";
        if (i + 1 == aZahl && a.Kopf() != n.Kopf()) {
            auto kurz = [&](const modZiehungsDaten::Zeile& z) {
                std::string t = z[datum];
                for (int c = modZiehungsDaten::Nr(modZiehungsDaten::Spalte::Z1); c <= modZiehungsDaten::Nr(modZiehungsDaten::Spalte::S2); ++c)
                    t += (c == modZiehungsDaten::Nr(modZiehungsDaten::Spalte::S1) ? " / " : " ") + z[static_cast<size_t>(c - 1)];
                return t;
            };
            return "Die geladene Datei ändert Datum oder Zahlen der letzten Ziehung " + std::to_string(i + 1) +
                   " der vorhandenen:\r\nvorhanden: " + kurz(alt(i)) + "\r\ngeladen: " + kurz(neuZeile(i)) + "\r\n\r\nErsetzen?";
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> ZiehungsTextFehler(std::string_view text, lotterie::Lotterie l)
{
    if (text.empty())
        return std::string("Die Datei ist leer.");
    int64_t zeilen = 0;
    for (char c : text)
        zeilen += c == '\n';
    if (zeilen > kMaxZiehungen)
        return "Sie hat " + ModTools::FormatAnzahl(zeilen) + " Zeilen, mehr Ziehungen (" + ModTools::FormatAnzahl(kMaxZiehungen) +
               ") als es je gab.";
    size_t pos = 0;
    int nr = 0;
    std::string vorherText;
    while (pos < text.size()) {
        // the last line counts without its line end, as the draws view reads it
        size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos)
            lf = text.size();
        std::string_view line = text.substr(pos, lf - pos);
        pos = lf + 1;
        ++nr;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = vb::TrimBlanks(line);
        if (line.empty())
            continue;
        std::vector<std::string> f;
        for (auto x : vb::Split(line, ';'))
            f.emplace_back(vb::TrimBlanks(x));
        if (auto why = dlZeilenFehler(line, f, l))
            return "Zeile " + std::to_string(nr) + ": " + *why + ".";
        if (!vorherText.empty())
            if (auto folge = draws::FolgeFehler(vorherText, f[1]))
                return "Zeile " + std::to_string(nr) + ": " + *folge;
        vorherText = f[1];
    }
    if (vorherText.empty())
        return std::string("Die Datei enthält keine Ziehung.");
    return std::nullopt;
}

bool IstZiehungsText(std::string_view text)
{
    // the lottery names fields only in the reason, which is not asked here
    return !ZiehungsTextFehler(text, lotterie::Lotterie::Eurojackpot);
}

std::optional<std::string> Rueckschritt(std::string_view lokal, std::string_view geholt, int klassen)
{
    return dlRueckschritt(lokal, geholt, draws::ZQZeilenZahl(geholt),
                          [&](size_t i) { return *draws::ZQZeile(geholt, i, klassen); }, klassen);
}

std::optional<std::string> Rueckschritt(std::string_view lokal, const std::vector<modZiehungsDaten::Zeile>& neu,
                                        std::string_view geholt, int klassen)
{
    return dlRueckschritt(lokal, geholt, neu.size(), [&](size_t i) { return neu[i]; }, klassen);
}

DatumsPruefung NeueZiehungenPruefen(size_t lokal, const std::vector<modZiehungsDaten::Zeile>& geholt, lotterie::Lotterie l,
                                    std::chrono::year_month_day heute)
{
    DatumsPruefung out;
    const size_t datum = static_cast<size_t>(modZiehungsDaten::Nr(modZiehungsDaten::Spalte::Datum) - 1);
    std::vector<std::string> daten;
    std::string fragen;
    for (size_t i = 0; i < geholt.size(); ++i) {
        const std::string& d = geholt[i][datum];
        if (i >= lokal) {
            const draws::Platz p = draws::PlatzFuer(daten, d, l, heute);
            if (p.art == draws::Platz::Art::Zukunft) {
                out.fehler = "Ziehung " + std::to_string(i + 1) + ": " + p.text;
                return out;
            }
            if (p.art == draws::Platz::Art::Nachfrage)
                fragen += "Ziehung " + std::to_string(i + 1) + " vom " + d + ": " + p.text + "\r\n";
        }
        daten.push_back(d);
    }
    if (!fragen.empty())
        out.frage = "Die geladene Datei bringt neue Ziehungen, die nicht auf die Ziehungstage davor folgen:\r\n" + fragen +
                    "\r\nTrotzdem übernehmen?";
    return out;
}

} // namespace modHTTP_Download
