#include "draws/modZiehungsDaten_paste.h"

#include "core/Gewinnklassen.h"
#include "core/Globals.h"
#include "core/VbRuntime.h"
#include "core/VbString.h"
#include "core/Zahlnotation.h"
#include "draws/DrawHistory.h"

#include <cmath>
#include <regex>
#include <set>

namespace modZiehungsDaten {

namespace {

using vb::Replace;

const char* const kPzRoemisch[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "XIII"};

std::string pzKlein(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool pzZiffern(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::vector<std::string> pzWoerter(std::string_view s)
{
    std::vector<std::string> out;
    for (auto w : vb::Split(s, ' '))
        if (!w.empty())
            out.emplace_back(w);
    return out;
}

// A browser's line: every kind of blank a plain one, no CR.
std::string pzZeile(std::string_view s)
{
    std::string t(s);
    for (const char* b : {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89", "\xE2\x80\x87"})
        if (t.find(b) != std::string::npos)
            t = Replace(t, b, " ");
    if (t.find('\r') != std::string::npos)
        t = Replace(t, "\r", "");
    return std::string(vb::TrimBlanks(t));
}

std::optional<std::string> pzDatum(std::string_view zeile)
{
    // a date has two dots: most words of a page are not split for it
    if (std::count(zeile.begin(), zeile.end(), '.') < 2)
        return std::nullopt;
    for (std::string w : pzWoerter(Replace(zeile, "\t", " "))) {
        while (!w.empty() && (w.back() == ',' || w.back() == ')'))
            w.pop_back();
        if (std::count(w.begin(), w.end(), '.') >= 2 && w.size() >= 8)
            if (auto d = LeseDatum(w))
                return FormatDatum(*d);
    }
    return std::nullopt;
}

// The numbers of a line that holds only numbers ("5 12 23", "Eurozahlen: 3 7",
// "5 - 12 - 23"); nullopt for any other line.
std::optional<std::vector<int>> pzZahlenzeile(std::string_view zeile)
{
    std::string_view teil = zeile;
    if (const size_t p = teil.rfind(':'); p != std::string_view::npos)
        teil = teil.substr(p + 1);
    if (teil.find(';') != std::string_view::npos)
        return std::nullopt;   // a row of the table
    std::string t(teil);
    for (char& c : t)
        if (c == '\t' || c == ',' || c == '-' || c == '+' || c == '/' || c == '|')
            c = ' ';
    std::vector<int> zahlen;
    for (const auto& w : pzWoerter(t)) {
        if (!pzZiffern(w) || w.size() > 2)
            return std::nullopt;
        zahlen.push_back(std::stoi(w));
    }
    if (zahlen.empty())
        return std::nullopt;
    return zahlen;
}

enum class PzArt { Klasse, Nummer, Wert };

struct PzToken {
    PzArt art = PzArt::Wert;
    int n = 0;           // the class (Klasse: by its hits, 0 when the lottery has none such; Nummer: by number)
    double wert = 0;
    bool ganz = false;   // a whole count, no currency, no decimals
    bool zeilenanfang = false;
    bool mehrzellig = false;   // its line has several cells (TAB, ";", "|")
    int zeile = 0;
    std::string text;
};

// "5 Richtige + 2 Eurozahlen", "4 Zahlen + 1 Stern", "3+2"
const std::regex& pzKlassenMuster()
{
    static const std::regex muster(
        "(^|[^0-9])([0-5]) *(?:richtige|zahlen|zahl|treffer)? *\\+ *([0-2])(?: *(?:eurozahlen|eurozahl|sterne|stern))?(?![0-9a-z])",
        std::regex::ECMAScript | std::regex::icase);
    return muster;
}

// A value word: "3", "3x", "3-mal", "1.234,50", "€1.234,50", "12,50€".
bool pzWert(std::string w, PzToken& t)
{
    bool waehrung = false;
    for (const char* e : {"\xE2\x82\xAC", "EUR", "CHF"}) {
        const std::string_view ev(e);
        if (w.starts_with(ev)) {
            w.erase(0, ev.size());
            waehrung = true;
        }
        if (w.size() > ev.size() && w.ends_with(ev)) {
            w.erase(w.size() - ev.size());
            waehrung = true;
        }
    }
    bool mal = false;
    for (const char* e : {"-mal", "mal", "x", "X"})
        if (w.size() > std::string_view(e).size() && w.ends_with(e)) {
            w.erase(w.size() - std::string_view(e).size());
            mal = true;
            break;
        }
    const auto v = zahlnotation::LeseBetrag(w);
    if (!v || *v < 0)
        return false;
    t.wert = *v;
    // the count without its group marks only where it can be a whole count
    t.ganz = !waehrung && w.find(',') == std::string::npos && std::floor(*v) == *v &&
             zahlnotation::LeseBetrag(Replace(Replace(Replace(w, ".", ""), "'", ""), "\xE2\x80\x99", "")) == v;
    return !mal || t.ganz;
}

// The words of a stretch of a cell without class names.
void pzWoerterLesen(std::string_view stueck, int zeile, std::vector<PzToken>& out)
{
    const auto woerter = pzWoerter(stueck);
    // each word in lower case once: it is also the word after the one before
    std::vector<std::string> klein;
    klein.reserve(woerter.size());
    for (const std::string& w : woerter)
        klein.push_back(pzKlein(w));
    const std::string keinWort;
    for (size_t j = 0; j < woerter.size(); ++j) {
        const std::string& w = woerter[j];
        const std::string& k = klein[j];
        const std::string& naechstes = j + 1 < woerter.size() ? klein[j + 1] : keinWort;
        PzToken t;
        t.art = PzArt::Wert;
        t.zeile = zeile;
        t.text = w;
        if ((k == "klasse" || k == "gewinnklasse" || k == "rang" || k == "gewinnrang") && pzZiffern(naechstes)) {
            t.art = PzArt::Nummer;
            t.n = std::stoi(naechstes);
            ++j;
        } else if (k.size() >= 2 && k.back() == '.' && pzZiffern(k.substr(0, k.size() - 1)) &&
                   (naechstes == "rang" || naechstes == "klasse" || naechstes == "gewinnklasse")) {
            t.art = PzArt::Nummer;
            t.n = std::stoi(k.substr(0, k.size() - 1));
            ++j;
        } else if (j == 0 && woerter.size() == 1 && std::find(std::begin(kPzRoemisch), std::end(kPzRoemisch), w) != std::end(kPzRoemisch)) {
            t.art = PzArt::Nummer;
            t.n = static_cast<int>(std::find(std::begin(kPzRoemisch), std::end(kPzRoemisch), w) - std::begin(kPzRoemisch)) + 1;
        } else if (k == "unbesetzt" || w == "-" || w == "\xE2\x80\x93" || w == "\xE2\x80\x94") {
            t.ganz = true;
        } else if (pzDatum(w) || !pzWert(w, t)) {
            continue;   // a date, a currency or a word of the page
        }
        out.push_back(std::move(t));
    }
}

// The tokens of one line of the table.
std::vector<PzToken> pzTokens(std::string_view zeileText, int zeile, bool euroJackpot)
{
    std::string s(zeileText);
    // a class without winners: no quota
    for (const char* wort : {"liegt nicht vor.", "liegt nicht vor", "Europot, zusätzlich zum 1. Rang der nächsten Runde"})
        if (s.find(wort) != std::string::npos)
            s = Replace(s, wort, " - ");
    std::vector<std::string> zellen;
    std::string zelle;
    for (char c : s + '\t') {
        if (c == '\t' || c == ';' || c == '|') {
            if (!vb::TrimBlanks(zelle).empty())
                zellen.emplace_back(vb::TrimBlanks(zelle));
            zelle.clear();
        } else {
            zelle += c;
        }
    }
    std::vector<PzToken> out;
    for (const std::string& z : zellen) {
        std::string rest = z;
        std::smatch m;
        // the pattern needs a "+": a cell without one is not searched (each
        // search sets up the whole pattern's state anew)
        while (rest.find('+') != std::string::npos && std::regex_search(rest, m, pzKlassenMuster())) {
            pzWoerterLesen(std::string_view(rest).substr(0, static_cast<size_t>(m.position(0) + m.length(1))), zeile, out);
            PzToken t;
            t.art = PzArt::Klasse;
            t.n = Gewinnklassen::KlasseAus(std::stoi(m.str(2)), std::stoi(m.str(3)), euroJackpot);
            t.zeile = zeile;
            t.text = vb::TrimBlanks(m.str(0).substr(static_cast<size_t>(m.length(1))));
            out.push_back(std::move(t));
            rest = m.suffix().str();
        }
        pzWoerterLesen(rest, zeile, out);
    }
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].zeilenanfang = i == 0;
        out[i].mehrzellig = zellen.size() > 1;
    }
    return out;
}

std::string pzZeilenName(int zeile) { return "Zeile " + std::to_string(zeile) + ": "; }

std::string pzBeispiel(bool euroJackpot)
{
    return euroJackpot ? "etwa \"1;0;0,00\" oder \"5 Richtige + 2 Eurozahlen   3   1.234,50 €\""
                       : "etwa \"1;0;0,00\" oder \"5 Zahlen + 2 Sterne   3   1.234,50 €\"";
}

// The table of classes, token by token: a class begins at its name or
// number, then come its winners and its quota.
class PzTabelle {
public:
    PzTabelle(int klassen, bool euroJackpot, Ergebnisseite& seite)
        : klassen_(klassen), euroJackpot_(euroJackpot), seite_(seite), belegt_(static_cast<size_t>(klassen) + 1, false)
    {
        seite_.gewinner.assign(static_cast<size_t>(klassen), 0);
        seite_.quoten.assign(static_cast<size_t>(klassen), 0);
    }

    bool Fertig() const { return anzahl_ == klassen_; }

    std::optional<std::string> Lies(const PzToken& t)
    {
        if (Fertig())
            return std::nullopt;   // what follows the table (stakes, notes) is no class
        if (t.art != PzArt::Wert)
            return beginne(t);
        const bool nummer = t.ganz && t.zeilenanfang && t.wert >= 1 && t.wert <= klassen_ && std::floor(t.wert) == t.wert;
        if (!offen_) {
            if (nummer) {
                PzToken n = t;
                n.art = PzArt::Nummer;
                n.n = static_cast<int>(t.wert);
                return beginne(n);
            }
            return std::nullopt;   // a figure outside the classes (stakes, a share)
        }
        if (offen_->werte.empty()) {
            if (!t.ganz)
                return pzZeilenName(t.zeile) + "erwartet wird die Anzahl der Gewinner der Gewinnklasse " + name() +
                       ", nicht \"" + t.text + "\".";
            offen_->werte.push_back(t.wert);
            return std::nullopt;
        }
        // a row "class;winners;" without quota, then the next row
        if (nummer && t.mehrzellig) {
            if (auto f = schliesse())
                return f;
            PzToken n = t;
            n.art = PzArt::Nummer;
            n.n = static_cast<int>(t.wert);
            return beginne(n);
        }
        offen_->werte.push_back(t.wert);
        return schliesse();
    }

    std::optional<std::string> Ende()
    {
        if (auto f = schliesse())
            return f;
        for (int k = 1; k <= klassen_; ++k)
            if (!belegt_[static_cast<size_t>(k)])
                return "Auf der Seite fehlt die Gewinnklasse " + std::to_string(k) + " (" + Gewinnklassen::Label(k) +
                       "); erwartet wird je Gewinnklasse eine Zeile, " + pzBeispiel(euroJackpot_) + ".";
        return std::nullopt;
    }

private:
    struct Offen {
        int klasse = 0, nummer = 0, zeile = 0;
        std::string text;
        std::vector<double> werte;
    };

    std::string name() const
    {
        const int k = offen_->klasse ? offen_->klasse : offen_->nummer;
        return std::to_string(k) + (offen_->text.empty() ? std::string() : " (\"" + offen_->text + "\")");
    }

    std::optional<std::string> beginne(const PzToken& t)
    {
        // a number and a name in one row are one class
        if (offen_ && offen_->werte.empty() && (t.art == PzArt::Klasse ? offen_->text.empty() : offen_->nummer == 0)) {
            (t.art == PzArt::Klasse ? offen_->klasse : offen_->nummer) = t.n;
            if (t.art == PzArt::Klasse) {
                offen_->text = t.text;
                if (t.n == 0)
                    offen_->klasse = -1;
            }
            return std::nullopt;
        }
        if (auto f = schliesse())
            return f;
        offen_ = Offen{};
        offen_->zeile = t.zeile;
        if (t.art == PzArt::Klasse) {
            offen_->klasse = t.n == 0 ? -1 : t.n;
            offen_->text = t.text;
        } else {
            offen_->nummer = t.n;
        }
        return std::nullopt;
    }

    std::optional<std::string> schliesse()
    {
        if (!offen_)
            return std::nullopt;
        const Offen o = *offen_;
        offen_.reset();
        const int k = o.klasse ? o.klasse : o.nummer;
        const std::string wo = pzZeilenName(o.zeile);
        if (k < 1 || k > klassen_)
            return wo + "die Gewinnklasse " + (o.text.empty() ? std::to_string(o.nummer) : "\"" + o.text + "\"") +
                   " gibt es bei " + (euroJackpot_ ? "Eurojackpot" : "EuroMillions") + " nicht.";
        if (o.werte.empty())
            return wo + "erwartet werden die Anzahl der Gewinner und die Quote der Gewinnklasse " + std::to_string(k) + ".";
        if (belegt_[static_cast<size_t>(k)])
            return wo + "die Gewinnklasse " + std::to_string(k) + " steht zweimal auf der Seite.";
        belegt_[static_cast<size_t>(k)] = true;
        ++anzahl_;
        seite_.gewinner[static_cast<size_t>(k - 1)] = o.werte[0];
        // a class without a quota ("1;0;") pays 0,00
        seite_.quoten[static_cast<size_t>(k - 1)] = o.werte.size() > 1 ? o.werte[1] : 0;
        return std::nullopt;
    }

    int klassen_;
    bool euroJackpot_;
    Ergebnisseite& seite_;
    std::vector<bool> belegt_;
    int anzahl_ = 0;
    std::optional<Offen> offen_;
};

// The numbers of a row as the draws view accepts them, and its counts and
// quotas readable.
std::optional<std::string> pruefeZeile(const Zeile& row, int zeileNr)
{
    const int sterne = gAnzStars > 0 ? gAnzStars : 12;
    std::set<double> zahlen, euro;
    for (int c = Nr(Spalte::Z1); c <= Nr(Spalte::S2); ++c) {
        const std::string& t = row[static_cast<size_t>(c - 1)];
        const bool haupt = c <= Nr(Spalte::Z5);
        const double v = HatFuehrendeZahl(t) ? FuehrendeZahl(t) : 0;
        if (v < 1 || v > (haupt ? 50 : sterne))
            return haupt ? "Die Gewinnzahlen müssen zwischen 1 und 50 liegen."
                         : "Die Eurozahlen müssen zwischen 1 und " + std::to_string(sterne) + " liegen.";
        if (!(haupt ? zahlen : euro).insert(v).second)
            return haupt ? "Eine Gewinnzahl kommt doppelt vor." : "Eine Eurozahl kommt doppelt vor.";
    }
    ZiehungSatz satz;
    if (auto f = draws::ZeileZuSatz(row, zeileNr, satz))
        return f->meldung;
    return std::nullopt;
}

} // namespace

int SeitenKlassen(std::string_view lotterie) { return lotterie == "EuroMillions" ? kSlots : kSlots - 1; }

Seitenlesung LeseErgebnisseite(std::string_view text, std::string_view lotterie)
{
    const bool euroJackpot = lotterie != "EuroMillions";
    Ergebnisseite seite;
    PzTabelle tabelle(SeitenKlassen(lotterie), euroJackpot, seite);
    bool inTabelle = false;
    auto fehler = [](std::string f) { return Seitenlesung{std::nullopt, std::move(f)}; };
    const std::string alles = Replace(text, "\r\n", "\n");
    const auto zeilen = vb::Split(alles, '\n');
    for (size_t i = 0; i < zeilen.size() && !tabelle.Fertig(); ++i) {
        const int nr = static_cast<int>(i) + 1;
        const std::string z = pzZeile(zeilen[i]);
        if (z.empty())
            continue;
        if (!inTabelle) {
            // a page that shows the numbers sorted and then as drawn: the drawn order
            if (pzKlein(z).find("reihenfolge") != std::string::npos) {
                seite.zahlen.clear();
                continue;
            }
            if (seite.datum.empty())
                if (auto d = pzDatum(z))
                    seite.datum = *d;
            const auto zahlen = pzZahlenzeile(z);
            if (zahlen && seite.zahlen.size() < 7) {
                if (seite.zahlen.size() + zahlen->size() > 7)
                    return fehler(pzZeilenName(nr) + "erwartet werden fünf Gewinnzahlen und zwei Eurozahlen; mit dieser Zeile wären es " +
                                  std::to_string(seite.zahlen.size() + zahlen->size()) + " Zahlen.");
                seite.zahlen.insert(seite.zahlen.end(), zahlen->begin(), zahlen->end());
                continue;
            }
            const auto tokens = pzTokens(z, nr, euroJackpot);
            const bool tabellenzeile =
                zahlen || std::any_of(tokens.begin(), tokens.end(), [](const PzToken& t) { return t.art != PzArt::Wert; }) ||
                (!tokens.empty() && tokens.front().mehrzellig && tokens.front().ganz && tokens.size() > 1);
            if (!tabellenzeile)
                continue;   // a heading or a line of text
            if (!seite.zahlen.empty() && seite.zahlen.size() != 7)
                return fehler(pzZeilenName(nr) + "erwartet werden vor den Gewinnklassen fünf Gewinnzahlen und zwei Eurozahlen; es stehen dort " +
                              std::to_string(seite.zahlen.size()) + ".");
            inTabelle = true;
        }
        for (const PzToken& t : pzTokens(z, nr, euroJackpot))
            if (auto f = tabelle.Lies(t))
                return fehler(*f);
    }
    if (!inTabelle)
        return fehler("Die Seite enthält keine Gewinnklassen; erwartet wird je Gewinnklasse eine Zeile, " +
                      pzBeispiel(euroJackpot) + ".");
    if (auto f = tabelle.Ende())
        return fehler(*f);
    return {std::move(seite), {}};
}

std::string BereinigteSeite(const Ergebnisseite& seite, std::string_view lotterie)
{
    std::string out;
    if (!seite.datum.empty())
        out += "Ziehung vom " + seite.datum + "\r\n";
    if (seite.zahlen.size() == 7) {
        out += "Gewinnzahlen:";
        for (size_t j = 0; j < 5; ++j)
            out += " " + Zweistellig(seite.zahlen[j]);
        out += lotterie == "EuroMillions" ? "\r\nSterne:" : "\r\nEurozahlen:";
        for (size_t j = 5; j < 7; ++j)
            out += " " + Zweistellig(seite.zahlen[j]);
        out += "\r\n";
    }
    for (size_t k = 0; k < seite.gewinner.size(); ++k)
        out += std::to_string(k + 1) + ";" + FormatGanz(seite.gewinner[k]) + ";" + FormatBetrag(seite.quoten[k]) + "\r\n";
    return out;
}

std::string BereinigePaste(std::string_view text, std::string_view lotterie)
{
    const Seitenlesung l = LeseErgebnisseite(text, lotterie);
    return l.seite ? BereinigteSeite(*l.seite, lotterie) : std::string(text);
}

std::optional<std::string> SeiteInZeile(const Ergebnisseite& seite, int klassen, Zeile& row, int zeileNr)
{
    Zeile neu = row;
    neu.resize(kSpalten);
    if (!seite.datum.empty())
        neu[static_cast<size_t>(Nr(Spalte::Datum) - 1)] = seite.datum;
    if (seite.zahlen.size() == 7)
        for (int j = 0; j < 7; ++j)
            neu[static_cast<size_t>(Nr(Spalte::Z1) - 1 + j)] = Zweistellig(seite.zahlen[static_cast<size_t>(j)]);
    for (int k = 1; k <= klassen && k <= static_cast<int>(seite.gewinner.size()); ++k) {
        neu[static_cast<size_t>(SpalteGewinner(k) - 1)] = FormatGanz(seite.gewinner[static_cast<size_t>(k - 1)]);
        neu[static_cast<size_t>(SpalteQuote(k) - 1)] = FormatBetrag(seite.quoten[static_cast<size_t>(k - 1)]);
    }
    if (auto f = pruefeZeile(neu, zeileNr))
        return f;
    row = std::move(neu);
    return std::nullopt;
}

} // namespace modZiehungsDaten
