#include "draws/modZiehungsDaten_paste.h"

#include "core/Gewinnklassen.h"
#include "core/Globals.h"
#include "core/VbRuntime.h"
#include "core/VbString.h"
#include "core/Zahlnotation.h"
#include "draws/DrawHistory.h"
#include "draws/Ziehungstage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace modZiehungsDaten {

namespace {

using vb::Replace;

const char* const kPzRoemisch[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "XIII"};

// The lower-case ASCII word `wort` at `at` of s, in any case.
bool pzWortAn(std::string_view s, size_t at, std::string_view wort)
{
    if (at > s.size() || s.size() - at < wort.size())
        return false;
    for (size_t k = 0; k < wort.size(); ++k) {
        char c = s[at + k];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != wort[k])
            return false;
    }
    return true;
}

bool pzIst(std::string_view w, std::string_view wort) { return w.size() == wort.size() && pzWortAn(w, 0, wort); }

bool pzEnthaelt(std::string_view s, std::string_view wort)
{
    for (size_t at = 0; at + wort.size() <= s.size(); ++at)
        if (pzWortAn(s, at, wort))
            return true;
    return false;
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

// The next word of s from `at` on (words stand between blanks); empty at
// the end. Words are read where they stand: no list of them is made.
std::string_view pzWort(std::string_view s, size_t& at)
{
    while (at < s.size() && s[at] == ' ')
        ++at;
    const size_t anfang = at;
    while (at < s.size() && s[at] != ' ')
        ++at;
    return s.substr(anfang, at - anfang);
}

// A browser's line: every kind of blank a plain one, no CR.
std::string pzZeile(std::string_view s)
{
    const char* const blanks[] = {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89", "\xE2\x80\x87"};
    // most lines hold none of them and are only trimmed
    if (s.find_first_of("\r\xC2\xE2") == std::string_view::npos)
        return std::string(vb::TrimBlanks(s));
    std::string t;
    t.reserve(s.size());
    auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t i = 0; i < s.size();) {
        size_t n = 0;
        for (const char* b : blanks)
            if (s.substr(i).starts_with(b))
                n = std::string_view(b).size();
        if (!n) {
            t += s[i++];
            continue;
        }
        // a no-break blank between digits groups an amount ("1 234 567,80")
        const bool gruppe = !t.empty() && ziffer(t.back()) && i + n + 3 <= s.size() && ziffer(s[i + n]) &&
                            ziffer(s[i + n + 1]) && ziffer(s[i + n + 2]) && (i + n + 3 == s.size() || !ziffer(s[i + n + 3]));
        if (!gruppe)
            t += ' ';
        i += n;
    }
    if (t.find('\r') != std::string::npos)
        t = Replace(t, "\r", "");
    return std::string(vb::TrimBlanks(t));
}

// The page without the format characters a browser copies but shows
// nothing of: zero-width blanks and joiners, the word joiner and invisible
// operators, a byte order mark, direction marks, embeddings and isolates,
// soft hyphens (U+00AD, U+061C, U+180E, U+200B-U+200F, U+202A-U+202E,
// U+2060-U+206F, U+FEFF, U+FFF9-U+FFFB).
std::string pzOhneUnsichtbare(std::string_view s)
{
    if (s.find_first_of("\xC2\xD8\xE1\xE2\xEF") == std::string_view::npos)
        return std::string(s);
    auto u = [](unsigned char c) { return static_cast<unsigned>(c); };
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned a = u(s[i]), b = i + 1 < s.size() ? u(s[i + 1]) : 0, c = i + 2 < s.size() ? u(s[i + 2]) : 0;
        size_t weg = 0;
        if ((a == 0xC2 && b == 0xAD) || (a == 0xD8 && b == 0x9C))
            weg = 2;
        else if ((a == 0xE1 && b == 0xA0 && c == 0x8E) || (a == 0xE2 && b == 0x80 && ((c >= 0x8B && c <= 0x8F) || (c >= 0xAA && c <= 0xAE))) ||
                 (a == 0xE2 && b == 0x81 && c >= 0xA0 && c <= 0xAF && c != 0xA5) || (a == 0xEF && b == 0xBB && c == 0xBF) ||
                 (a == 0xEF && b == 0xBF && c >= 0xB9 && c <= 0xBB))
            weg = 3;
        if (weg)
            i += weg - 1;
        else
            out += s[i];
    }
    return out;
}

// A class number read from its digits; none where it has more digits than
// a whole number holds (no class has such a number).
std::optional<int> pzNummer(std::string_view ziffern)
{
    int n = 0;
    const auto [p, ec] = std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), n);
    if (ec != std::errc() || p != ziffern.data() + ziffern.size())
        return std::nullopt;
    return n;
}

// A German month's name as operators print it ("Juni", "Jänner", "Feb.",
// "Mrz"), in any case of its ASCII letters: its number, else 0.
int pzMonat(std::string_view w)
{
    while (!w.empty() && (w.back() == '.' || w.back() == ','))
        w.remove_suffix(1);
    static const struct {
        const char* name;
        int monat;
    } namen[] = {{"januar", 1},    {"j\xC3\xA4nner", 1}, {"jan", 1},      {"j\xC3\xA4n", 1},  {"februar", 2},
                 {"feber", 2},     {"feb", 2},           {"m\xC3\xA4rz", 3}, {"m\xC3\xA4r", 3}, {"mrz", 3},
                 {"april", 4},     {"apr", 4},           {"mai", 5},       {"juni", 6},      {"jun", 6},
                 {"juli", 7},      {"jul", 7},           {"august", 8},    {"aug", 8},       {"september", 9},
                 {"sept", 9},      {"sep", 9},           {"oktober", 10},  {"okt", 10},      {"november", 11},
                 {"nov", 11},      {"dezember", 12},     {"dez", 12}};
    for (const auto& n : namen)
        if (pzIst(w, n.name))
            return n.monat;
    return 0;
}

// A date with the year first, as the date cell takes it: "2022-06-17",
// "2022-6-7" (four digits, then one or two and one or two, apart by "-").
bool pzJahrZuerst(std::string_view w)
{
    const size_t s1 = w.find('-'), s2 = w.rfind('-');
    return s1 == 4 && s2 > 5 && s2 <= 7 && w.size() > s2 + 1 && w.size() <= s2 + 3 && pzZiffern(w.substr(0, 4)) &&
           pzZiffern(w.substr(5, s2 - 5)) && pzZiffern(w.substr(s2 + 1));
}

// A date of a line and where its first word stands.
struct PzDatum {
    std::string datum;   // "dd.mm.yyyy"; as it stands when `fehler` says why it is none
    size_t anfang = 0, ende = 0;
    std::string fehler;
};

// The dates of a line: "17.06.2022", "17.06.22", "Fr., 17.06.22", "Freitag,
// 17. Juni 2022", "17.Juni 2022", "17. Jänner 2022", "17. 06. 2022",
// "2022-06-17", "17.06.2022.".
std::vector<PzDatum> pzDaten(std::string_view zeile)
{
    std::vector<PzDatum> out;
    // most lines of a page hold no date: no words are split for them
    if (zeile.find_first_of("0123456789") == std::string_view::npos ||
        (std::count(zeile.begin(), zeile.end(), '.') < 2 && zeile.find_first_of("JjFfMmAaSsOoNnDd-") == std::string_view::npos))
        return out;
    const std::string blanks = Replace(zeile, "\t", " ");
    auto ohneZeichen = [](std::string_view w) {
        while (!w.empty() && (w.back() == ',' || w.back() == ')' || w.back() == ':'))
            w.remove_suffix(1);
        while (!w.empty() && w.front() == '(')
            w.remove_prefix(1);
        return w;
    };
    auto ohnePunkt = [](std::string_view w) { return !w.empty() && w.back() == '.' ? w.substr(0, w.size() - 1) : w; };
    auto nimm = [&](size_t anfang, size_t ende, const std::string& text) {
        const auto d = LeseDatum(text);
        if (d)
            out.push_back({FormatDatum(*d), anfang, ende, {}});
        return d.has_value();
    };
    size_t at = 0;
    for (std::string_view roh = pzWort(blanks, at); !roh.empty(); roh = pzWort(blanks, at)) {
        const size_t anfang = at - roh.size();
        std::string_view w = ohneZeichen(roh);
        // the full stop of a sentence that ends with the date
        if (w.size() > 1 && w.back() == '.' && std::count(w.begin(), w.end(), '.') == 3)
            w.remove_suffix(1);
        size_t weiter = at;
        const std::string_view monat = ohneZeichen(pzWort(blanks, weiter));
        if (w.empty())
            continue;
        // the year after the month: the word after `nach`
        auto jahrNach = [&](size_t& nach) {
            std::string_view jahr = ohnePunkt(ohneZeichen(pzWort(blanks, nach)));
            return jahr.size() == 4 && pzZiffern(jahr) ? jahr : std::string_view();
        };
        if (pzJahrZuerst(w)) {
            if (nimm(anfang, at, std::string(w)))
                continue;
        } else if (std::count(w.begin(), w.end(), '.') == 2 && w.size() >= 6) {
            // day and month of one or two digits, the year of two or four: a
            // count grouped by dots ("1.005.000") is none
            const size_t p1 = w.find('.'), p2 = w.find('.', p1 + 1);
            const std::string_view jahr = w.substr(p2 + 1);
            if (p1 >= 1 && p1 <= 2 && p2 - p1 - 1 >= 1 && p2 - p1 - 1 <= 2 && pzZiffern(w.substr(0, p1)) &&
                pzZiffern(w.substr(p1 + 1, p2 - p1 - 1)) && pzZiffern(jahr)) {
                // a page's short year ("Fr., 17.06.22") is of this century; a
                // year of more digits is named, never cut to one
                if (jahr.size() == 2 && nimm(anfang, at, std::string(w.substr(0, p2 + 1)) + "20" + std::string(jahr)))
                    continue;
                if (jahr.size() == 4 && nimm(anfang, at, std::string(w)))
                    continue;
                std::string grund;
                if (jahr.size() > 2 && !LeseDatum(w, &grund) && !grund.empty()) {
                    out.push_back({std::string(w), anfang, at, grund});
                    continue;
                }
            }
        } else if (const size_t p = w.find('.');
                   p != std::string_view::npos && p >= 1 && p <= 2 && pzZiffern(w.substr(0, p)) && pzMonat(w.substr(p + 1))) {
            // "17.Juni 2022"
            size_t danach = at;
            if (const std::string_view jahr = jahrNach(danach); !jahr.empty() &&
                nimm(anfang, danach, std::string(w.substr(0, p)) + "." + std::to_string(pzMonat(w.substr(p + 1))) + "." + std::string(jahr))) {
                at = danach;
                continue;
            }
        } else if (std::string_view tag = ohnePunkt(w); tag.size() <= 2 && pzZiffern(tag)) {
            size_t danach = weiter;
            if (pzMonat(monat)) {
                if (const std::string_view jahr = jahrNach(danach); !jahr.empty() &&
                    nimm(anfang, danach, std::string(tag) + "." + std::to_string(pzMonat(monat)) + "." + std::string(jahr))) {
                    at = danach;
                    continue;
                }
            } else if (w.back() == '.' && monat.size() >= 2 && monat.size() <= 3 && monat.back() == '.' &&
                       pzZiffern(ohnePunkt(monat))) {
                // "17. 06. 2022"
                if (const std::string_view jahr = jahrNach(danach); !jahr.empty() &&
                    nimm(anfang, danach, std::string(tag) + "." + std::string(ohnePunkt(monat)) + "." + std::string(jahr))) {
                    at = danach;
                    continue;
                }
            }
        }
    }
    return out;
}

// The first date of a line.
std::optional<std::string> pzDatum(std::string_view zeile)
{
    auto d = pzDaten(zeile);
    if (d.empty())
        return std::nullopt;
    return d.front().datum;
}

// The numbers of a line that holds only numbers ("5 12 23", "Eurozahlen: 3 7",
// "5 - 12 - 23", "Gewinnzahlen: 5 12 23 34 45 Eurozahlen: 3 7"); nullopt for
// any other line.
std::optional<std::vector<int>> pzZahlenzeile(std::string_view zeile)
{
    std::string_view teil = zeile;
    // after the label's ":", not a time's ("10:15")
    auto ziffer = [&](size_t i) { return i < zeile.size() && zeile[i] >= '0' && zeile[i] <= '9'; };
    for (size_t p = zeile.find(':'); p != std::string_view::npos; p = zeile.find(':', p + 1))
        if (p == 0 || !ziffer(p - 1) || !ziffer(p + 1)) {
            teil = zeile.substr(p + 1);
            break;
        }
    if (teil.find(';') != std::string_view::npos)
        return std::nullopt;   // a row of the table
    std::string t(teil);
    for (char& c : t)
        if (c == '\t' || c == ',' || c == '-' || c == '+' || c == '/' || c == '|')
            c = ' ';
    std::vector<int> zahlen;
    size_t at = 0;
    for (std::string_view w = pzWort(t, at); !w.empty(); w = pzWort(t, at)) {
        // the label of the next numbers on the same line ("Eurozahlen:")
        if (w.size() > 1 && w.back() == ':' && !zahlen.empty()) {
            bool buchstaben = true;
            for (char c : w.substr(0, w.size() - 1))
                buchstaben = buchstaben && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c & 0x80));
            if (buchstaben)
                continue;
        }
        if (!pzZiffern(w) || w.size() > 2)
            return std::nullopt;
        zahlen.push_back(*pzNummer(w));
    }
    if (zahlen.empty())
        return std::nullopt;
    return zahlen;
}

// Amounts grouped by blanks ("1 234 567,80", "1 288"): words of digits,
// the first one to three of them, each further one three, the last of them
// perhaps with decimals.
bool pzGruppe(const std::vector<std::string_view>& w, size_t von, size_t bis)
{
    if (bis == von + 1)
        return true;
    const std::string_view erstes = w[von];
    if (!pzZiffern(erstes) || erstes.size() > 3)
        return false;
    for (size_t i = von + 1; i < bis; ++i) {
        std::string_view g = w[i];
        if (i + 1 == bis && g.size() > 3 && (g[3] == ',' || g[3] == '.') && g.size() <= 6 && pzZiffern(g.substr(4)))
            g = g.substr(0, 3);
        if (g.size() != 3 || !pzZiffern(g))
            return false;
    }
    return true;
}

// Whether a word is one of an amount's: digits, decimals, a count "3x".
bool pzWertWort(std::string_view w)
{
    return !w.empty() && w.front() >= '0' && w.front() <= '9';
}

// Where a stretch of words stands: a cell of a line of several cells (one
// value), a line of its own without a class name, or the rest of a line of
// blank-separated cells after its class name (winners and quota).
enum class PzStueck { Zelle, Zeile, NachKlasse };

// The stretch with the blanks inside amounts taken out, where only one way
// of grouping its words gives the values it holds. A line of its own joins
// only an amount with its currency, or two words ("1 288"): "7 288 199,70"
// may be a class, its winners and its quota.
std::string pzGruppenVerbinden(std::string_view stueck, PzStueck wo)
{
    const size_t erwartet = wo == PzStueck::NachKlasse ? 2 : 1;
    std::vector<std::string_view> w;
    size_t at = 0;
    for (std::string_view x = pzWort(stueck, at); !x.empty(); x = pzWort(stueck, at))
        w.push_back(x);
    // cells apart by several blanks, their amounts grouped by one: each
    // cell one value ("3   123 456,70 €" is 3 winners, not 3 123)
    if (wo != PzStueck::Zelle && vb::TrimBlanks(stueck).find("  ") != std::string_view::npos) {
        std::string out;
        bool jeEinWert = true;
        for (size_t i = 0, anfang = 0; i <= stueck.size() && jeEinWert; ++i) {
            if (i < stueck.size() && !(stueck[i] == ' ' && i + 1 < stueck.size() && stueck[i + 1] == ' '))
                continue;
            const std::string_view zelle = vb::TrimBlanks(stueck.substr(anfang, i - anfang));
            anfang = i + 1;
            if (zelle.empty())
                continue;
            const std::string verbunden = pzGruppenVerbinden(zelle, PzStueck::Zelle);
            size_t werte = 0, z = 0;
            for (std::string_view x = pzWort(verbunden, z); !x.empty(); x = pzWort(verbunden, z))
                werte += pzWertWort(x);
            jeEinWert = werte <= 1;
            out += (out.empty() ? "" : " ") + verbunden;
        }
        if (jeEinWert)
            return out;
    }
    // the values: one run of value words, whatever stands around them
    size_t von = 0;
    while (von < w.size() && !pzWertWort(w[von]))
        ++von;
    size_t bis = von;
    while (bis < w.size() && pzWertWort(w[bis]))
        ++bis;
    if (bis - von <= erwartet)
        return std::string(stueck);
    if (wo == PzStueck::Zeile && bis - von > 2 && !pzEnthaelt(stueck, "\xE2\x82\xAC") && !pzEnthaelt(stueck, "eur") &&
        !pzEnthaelt(stueck, "chf"))
        return std::string(stueck);
    for (size_t i = bis; i < w.size(); ++i)
        if (pzWertWort(w[i]))
            return std::string(stueck);   // values apart: no run to split
    std::vector<size_t> schnitte;   // where the second value begins
    if (erwartet == 1) {
        if (pzGruppe(w, von, bis))
            schnitte.push_back(bis);
    } else {
        for (size_t m = von + 1; m < bis; ++m)
            if (pzGruppe(w, von, m) && pzGruppe(w, m, bis))
                schnitte.push_back(m);
    }
    if (schnitte.size() != 1)
        return std::string(stueck);
    std::string out;
    for (size_t i = 0; i < w.size(); ++i) {
        const bool zusammen = i > von && i < bis && i != schnitte[0];
        if (i > 0 && !zusammen)
            out += ' ';
        out += w[i];
    }
    return out;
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
    std::string davor;   // a word of its line before it that was no value ("JP"), as it stands
};

// A class name in a cell: "5 Richtige + 2 Eurozahlen", "4 Zahlen + 1 Stern",
// "3+2" (hits 0-5, Euro numbers 0-2, the words in any case, plain blanks
// between the parts), standing at the cell's start or after a character
// that is no digit, and followed by no letter or digit. `anfang` is where
// that character stands (or 0), `name` where the name begins, `ende` where
// it ends.
struct PzKlassenName {
    size_t anfang = 0, name = 0, ende = 0;
    int zahlen = 0, euro = 0;
};

size_t pzBlanksAb(std::string_view s, size_t i)
{
    while (i < s.size() && s[i] == ' ')
        ++i;
    return i;
}

// The end of the name beginning at i, or 0 when none begins there.
size_t pzKlassenNameAb(std::string_view s, size_t i, PzKlassenName& k)
{
    if (i >= s.size() || s[i] < '0' || s[i] > '5')
        return 0;
    k.zahlen = s[i] - '0';
    k.euro = 0;
    i = pzBlanksAb(s, i + 1);
    if (i < s.size() && s[i] != '+') {
        // a word between the hits and the "+"
        size_t plus = 0;
        for (std::string_view wort : {"richtige", "zahlen", "zahl", "treffer"})
            if (pzWortAn(s, i, wort)) {
                const size_t j = pzBlanksAb(s, i + wort.size());
                if (j < s.size() && s[j] == '+') {
                    plus = j;
                    break;
                }
                // "5 Richtige" alone in its cell: no Euro numbers (a heading
                // that goes on after the word is no class)
                const size_t ende = j < s.size() && s[j] == ':' ? pzBlanksAb(s, j + 1) : j;
                if (ende >= s.size())
                    return i + wort.size();
                // cells apart by blanks: the winners follow the name
                if (ende == j && j > i + wort.size() && s[j] >= '0' && s[j] <= '9')
                    return i + wort.size();
            }
        if (!plus)
            return 0;
        i = plus;
    }
    if (i >= s.size())
        return 0;
    i = pzBlanksAb(s, i + 1);
    if (i >= s.size() || s[i] < '0' || s[i] > '2')
        return 0;
    k.euro = s[i] - '0';
    ++i;
    auto frei = [&](size_t e) {
        if (e >= s.size())
            return true;
        const char c = s[e];
        return !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    };
    const size_t w = pzBlanksAb(s, i);
    for (std::string_view wort : {"eurozahlen", "eurozahl", "sterne", "stern"})
        if (pzWortAn(s, w, wort) && frei(w + wort.size()))
            return w + wort.size();
    return frei(i) ? i : 0;
}

// Whether the line is a class name and nothing else.
bool pzNurKlassenName(std::string_view s)
{
    PzKlassenName k;
    return pzKlassenNameAb(s, 0, k) == s.size();
}

// The drawn numbers a page of the lottery gives, in the user's words.
std::string pzZiehungszahlen(lotterie::Lotterie l)
{
    return std::string("fünf Gewinnzahlen und zwei ") + lotterie::Zweitzahlen(lotterie::Wort::Mehrzahl, l);
}

// The first class name of s: the earliest place where one begins.
std::optional<PzKlassenName> pzFindeKlassenName(std::string_view s)
{
    PzKlassenName k;
    for (size_t p = 0; p < s.size(); ++p) {
        if (p == 0 && (k.ende = pzKlassenNameAb(s, 0, k))) {
            k.anfang = k.name = 0;
            return k;
        }
        if ((s[p] < '0' || s[p] > '9') && (k.ende = pzKlassenNameAb(s, p + 1, k))) {
            k.anfang = p;
            k.name = p + 1;
            return k;
        }
    }
    return std::nullopt;
}

// Whether a cell holds a word that may name a class without its "+".
bool pzEnthaeltKlassenWort(std::string_view s)
{
    return pzEnthaelt(s, "richtige") || pzEnthaelt(s, "zahl") || pzEnthaelt(s, "treffer");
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
    // (a word without such marks is that count already)
    t.ganz = !waehrung && w.find(',') == std::string::npos && std::floor(*v) == *v &&
             (w.find_first_of(".'\xE2") == std::string::npos ||
              zahlnotation::LeseBetrag(Replace(Replace(Replace(w, ".", ""), "'", ""), "\xE2\x80\x99", "")) == v);
    return !mal || t.ganz;
}

// The words of a stretch of a cell without class names.
void pzWoerterLesen(std::string_view roh, int zeile, std::vector<PzToken>& out, PzStueck wo, std::string& ungelesen)
{
    const std::string verbunden = pzGruppenVerbinden(roh, wo);
    const std::string_view stueck = verbunden;
    size_t at = 0;
    std::string_view naechstes = pzWort(stueck, at);
    for (bool erstes = true; !naechstes.empty(); erstes = false) {
        const std::string_view w = naechstes;
        naechstes = pzWort(stueck, at);
        const std::string_view vorPunkt = w.substr(0, w.empty() ? 0 : w.size() - 1);
        std::optional<int> nummer;
        PzToken t;
        t.art = PzArt::Wert;
        t.zeile = zeile;
        t.text = w;
        if ((pzIst(w, "klasse") || pzIst(w, "gewinnklasse") || pzIst(w, "rang") || pzIst(w, "gewinnrang")) &&
            pzZiffern(naechstes) && (nummer = pzNummer(naechstes))) {
            t.art = PzArt::Nummer;
            t.n = *nummer;
            naechstes = pzWort(stueck, at);
        } else if (w.size() >= 2 && w.back() == '.' && pzZiffern(vorPunkt) &&
                   (pzIst(naechstes, "rang") || pzIst(naechstes, "klasse") || pzIst(naechstes, "gewinnklasse")) &&
                   (nummer = pzNummer(vorPunkt))) {
            t.art = PzArt::Nummer;
            t.n = *nummer;
            naechstes = pzWort(stueck, at);
        } else if (erstes && naechstes.empty() && std::find(std::begin(kPzRoemisch), std::end(kPzRoemisch), w) != std::end(kPzRoemisch)) {
            t.art = PzArt::Nummer;
            t.n = static_cast<int>(std::find(std::begin(kPzRoemisch), std::end(kPzRoemisch), w) - std::begin(kPzRoemisch)) + 1;
        } else if (pzIst(w, "unbesetzt") || w == "-" || w == "\xE2\x80\x93" || w == "\xE2\x80\x94") {
            t.ganz = true;
        } else if (const bool datum = pzDatum(w).has_value(); datum || !pzWert(std::string(w), t)) {
            // a date, a currency or a word of the page; a word is named if a
            // value was expected in its place
            if (!datum && !pzIst(w, "eur") && !pzIst(w, "chf") && w != "\xE2\x82\xAC")
                ungelesen = w;
            continue;
        }
        t.davor = std::move(ungelesen);
        ungelesen.clear();
        out.push_back(std::move(t));
    }
}

// The tokens of one line of the table.
std::vector<PzToken> pzTokens(std::string_view zeileText, int zeile, lotterie::Lotterie l)
{
    std::string s(zeileText);
    // a class without winners: no quota
    for (const char* wort : {"liegt nicht vor.", "liegt nicht vor", "Europot, zusätzlich zum 1. Rang der nächsten Runde"})
        if (s.find(wort) != std::string::npos)
            s = Replace(s, wort, " - ");
    std::vector<PzToken> out;
    std::string ungelesen;
    size_t zellen = 0, zellenGesamt = 0;
    for (size_t i = 0, start = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == '\t' || s[i] == ';' || s[i] == '|') {
            zellenGesamt += !vb::TrimBlanks(std::string_view(s).substr(start, i - start)).empty();
            start = i + 1;
        }
    for (size_t i = 0, start = 0; i <= s.size(); ++i) {
        if (i < s.size() && s[i] != '\t' && s[i] != ';' && s[i] != '|')
            continue;
        std::string_view rest = vb::TrimBlanks(std::string_view(s).substr(start, i - start));
        start = i + 1;
        if (rest.empty())
            continue;
        ++zellen;
        bool nachKlasse = false;
        // after a class name the rest of the cell is searched as a cell of its own
        while (rest.find('+') != std::string_view::npos || pzEnthaeltKlassenWort(rest)) {
            const auto k = pzFindeKlassenName(rest);
            if (!k)
                break;
            pzWoerterLesen(rest.substr(0, k->name), zeile, out, zellenGesamt > 1 ? PzStueck::Zelle : PzStueck::Zeile,
                           ungelesen);
            ungelesen.clear();
            PzToken t;
            t.art = PzArt::Klasse;
            t.n = Gewinnklassen::KlasseAus(k->zahlen, k->euro, l);
            t.zeile = zeile;
            t.text = vb::TrimBlanks(rest.substr(k->name, k->ende - k->name));
            out.push_back(std::move(t));
            rest = rest.substr(k->ende);
            nachKlasse = true;
        }
        // a line of blank-separated cells: the winners and the quota follow the class
        pzWoerterLesen(rest, zeile, out,
                       zellenGesamt > 1 ? PzStueck::Zelle : nachKlasse ? PzStueck::NachKlasse : PzStueck::Zeile, ungelesen);
    }
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].zeilenanfang = i == 0;
        out[i].mehrzellig = zellen > 1;
    }
    return out;
}

std::string pzZeilenName(int zeile) { return "Zeile " + std::to_string(zeile) + ": "; }

std::string pzBeispiel(lotterie::Lotterie l)
{
    return l == lotterie::Lotterie::Eurojackpot ? "etwa \"1;0;0,00\" oder \"5 Richtige + 2 Eurozahlen   3   1.234,50 €\""
                       : "etwa \"1;0;0,00\" oder \"5 Zahlen + 2 Sterne   3   1.234,50 €\"";
}

// The table of classes, token by token: a class begins at its name or
// number, then come its winners and its quota.
class PzTabelle {
public:
    PzTabelle(int klassen, lotterie::Lotterie l, Ergebnisseite& seite)
        : klassen_(klassen), lotterie_(l), seite_(seite), belegt_(static_cast<size_t>(klassen) + 1, false)
    {
        seite_.gewinner.assign(static_cast<size_t>(klassen), 0);
        seite_.quoten.assign(static_cast<size_t>(klassen), 0);
    }

    bool Fertig() const { return anzahl_ == klassen_; }

    std::optional<std::string> Lies(const PzToken& t)
    {
        // a figure left over in the row of a class already complete: the row
        // has a column more than the table reads, so none of its figures is sure
        if (t.art == PzArt::Wert && !offen_ && t.zeile == geschlossenIn_)
            return pzZeilenName(t.zeile) + "nach der Quote der Gewinnklasse " + std::to_string(geschlossen_) +
                   " steht noch \"" + t.text + "\"; erwartet wird je Gewinnklasse eine Zeile, " + pzBeispiel(lotterie_) +
                   ".";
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
                       ", nicht \"" + (t.davor.empty() ? t.text : t.davor) + "\".";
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
        geschlossenIn_ = t.zeile;
        geschlossen_ = offen_->klasse > 0 ? offen_->klasse : offen_->nummer;
        return schliesse();
    }

    // Every class but the last is on the page, the last is not.
    bool NurDieLetzteFehlt() const
    {
        return !offen_ && anzahl_ == klassen_ - 1 && !belegt_[static_cast<size_t>(klassen_)];
    }

    std::optional<std::string> Ende()
    {
        if (auto f = schliesse())
            return f;
        for (int k = 1; k <= klassen_; ++k)
            if (!belegt_[static_cast<size_t>(k)])
                return "Auf der Seite fehlt die Gewinnklasse " + std::to_string(k) + " (" + Gewinnklassen::Label(k) +
                       "); erwartet wird je Gewinnklasse eine Zeile, " + pzBeispiel(lotterie_) + ".";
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
                   " gibt es bei " + lotterie::Von(lotterie_).name + " nicht.";
        if (o.werte.empty())
            return wo + "erwartet werden die Anzahl der Gewinner und die Quote der Gewinnklasse " + std::to_string(k) + ".";
        if (belegt_[static_cast<size_t>(k)])
            return wo + "die Gewinnklasse " + std::to_string(k) + " steht zweimal auf der Seite.";
        belegt_[static_cast<size_t>(k)] = true;
        ++anzahl_;
        seite_.gewinner[static_cast<size_t>(k - 1)] = o.werte[0];
        // a class without a quota ("1;0;") or without winners pays 0,00: what
        // such a page shows beside it is a carried-over jackpot
        seite_.quoten[static_cast<size_t>(k - 1)] = o.werte.size() > 1 && o.werte[0] != 0 ? o.werte[1] : 0;
        return std::nullopt;
    }

    int klassen_;
    lotterie::Lotterie lotterie_;
    Ergebnisseite& seite_;
    std::vector<bool> belegt_;
    int anzahl_ = 0;
    std::optional<Offen> offen_;
    int geschlossenIn_ = 0, geschlossen_ = 0;   // the line whose row the last quota closed, and its class
};

// Whether the table's rows begin with the right numbers ("5 + 2 ⇥ 0 ⇥ 0,00"):
// a row that begins with a class name, and none with a number before its name.
bool pzOhneNummer(const std::vector<std::vector<PzToken>>& reihen)
{
    bool nameZuerst = false;
    for (const auto& r : reihen) {
        if (r.empty() || !r.front().mehrzellig)
            continue;
        if (r.front().art == PzArt::Klasse)
            nameZuerst = true;
        else if (r.size() > 1 && r[1].art == PzArt::Klasse && (r.front().art == PzArt::Nummer || r.front().ganz))
            return false;
    }
    return nameZuerst;
}

// The right numbers of a row given as a bare count ("3 ⇥ 5 ⇥ 5 ⇥ 41'203.10",
// "Klasse 3 ⇥ 5 ⇥ 4 ⇥ 187.512,30 €", or "5 ⇥ 4 ⇥ 187.512,30 €" in a table
// whose rows begin with the right numbers): that count becomes the row's
// class name, so many hits and no Euro number. A count that can be none is
// named.
std::optional<std::string> pzRichtigeAlsZahl(std::vector<PzToken>& reihe, bool ohneNummer, lotterie::Lotterie l)
{
    if (reihe.empty() || !reihe.front().mehrzellig)
        return std::nullopt;
    std::vector<size_t> werte;
    for (size_t i = 0; i < reihe.size(); ++i) {
        if (reihe[i].art == PzArt::Klasse)
            return std::nullopt;
        if (reihe[i].art == PzArt::Wert)
            werte.push_back(i);
    }
    size_t richtige = 0;
    if (reihe.front().art == PzArt::Nummer && werte.size() == 3)
        richtige = werte[0];
    else if (reihe.front().art == PzArt::Wert && reihe.front().ganz && werte.size() == (ohneNummer ? 3u : 4u))
        richtige = werte[ohneNummer ? 0 : 1];
    else
        return std::nullopt;
    PzToken& t = reihe[richtige];
    if (!t.ganz || t.wert < 0 || t.wert > 5 || std::floor(t.wert) != t.wert)
        return pzZeilenName(t.zeile) + "erwartet wird die Zahl der Richtigen (0 bis 5), nicht \"" + t.text + "\".";
    t.art = PzArt::Klasse;
    t.n = Gewinnklassen::KlasseAus(static_cast<int>(t.wert), 0, l);
    t.text += l == lotterie::Lotterie::Eurojackpot ? " Richtige" : " Zahlen";
    return std::nullopt;
}

// The numbers of a row as the draws view accepts them, and its counts and
// quotas readable.
std::optional<std::string> pruefeZeile(const Zeile& row, int zeileNr, lotterie::Lotterie l)
{
    const int sterne = gAnzStars > 0 ? gAnzStars : 12;
    std::set<double> zahlen, euro;
    for (int c = Nr(Spalte::Z1); c <= Nr(Spalte::S2); ++c) {
        const std::string& t = row[static_cast<size_t>(c - 1)];
        const bool haupt = c <= Nr(Spalte::Z5);
        const double v = HatFuehrendeZahl(t) ? FuehrendeZahl(t) : 0;
        if (v < 1 || v > (haupt ? 50 : sterne))
            return haupt ? "Die Gewinnzahlen müssen zwischen 1 und 50 liegen."
                         : std::string("Die ") + lotterie::Zweitzahlen(lotterie::Wort::Mehrzahl, l) + " müssen zwischen 1 und " + std::to_string(sterne) + " liegen.";
        if (!(haupt ? zahlen : euro).insert(v).second)
            return haupt ? std::string("Eine Gewinnzahl kommt doppelt vor.")
                         : std::string(lotterie::Zweitzahlen(lotterie::Wort::EineEinzahl, l)) + " kommt doppelt vor.";
    }
    ZiehungSatz satz;
    if (auto f = draws::ZeileZuSatz(row, zeileNr, satz, l))
        return f->meldung;
    return std::nullopt;
}

// The words a page gives its second numbers: Eurojackpot's "Eurozahlen",
// EuroMillions' "Sterne".
struct PzZweitzahlWorte {
    bool eurozahlen = false, sterne = false;
};

// The refusal of a page of the other lottery than the one whose draws are open.
std::string pzFremdeSeite(lotterie::Lotterie l, const std::string& woran)
{
    const lotterie::Lotterie andere =
        l == lotterie::Lotterie::Eurojackpot ? lotterie::Lotterie::EuroMillions : lotterie::Lotterie::Eurojackpot;
    return std::string("Die Seite ist eine Seite von ") + lotterie::Von(andere).name + " (" + woran +
           "); geöffnet sind die Ziehungen von " + lotterie::Von(l).name + ". Es wurde nichts gespeichert.";
}

// Whether the page is one of the other lottery by the name it gives (only
// the other's: a menu may name both) or by the words of its classes and
// numbers (only the other's): the reason, for the user. `eigene`: the page
// names the lottery `l` or its words.
std::optional<std::string> pzAndereLotterie(std::string_view text, const std::vector<std::vector<PzToken>>& reihen,
                                            PzZweitzahlWorte worte, lotterie::Lotterie l, bool& eigene)
{
    for (const auto& reihe : reihen)
        for (const PzToken& t : reihe)
            if (t.art == PzArt::Klasse) {
                worte.sterne = worte.sterne || pzEnthaelt(t.text, "stern");
                worte.eurozahlen = worte.eurozahlen || pzEnthaelt(t.text, "eurozahl");
            }
    const bool em = l == lotterie::Lotterie::EuroMillions;
    auto nennt = [&](lotterie::Lotterie welche) {
        if (welche == lotterie::Lotterie::EuroMillions)
            return pzEnthaelt(text, "euromillions") || pzEnthaelt(text, "euro millions") || pzEnthaelt(text, "euromillionen");
        return pzEnthaelt(text, "eurojackpot") || pzEnthaelt(text, "euro jackpot");
    };
    const lotterie::Lotterie andere = em ? lotterie::Lotterie::Eurojackpot : lotterie::Lotterie::EuroMillions;
    eigene = nennt(l) || (em ? worte.sterne : worte.eurozahlen);
    if (nennt(andere) && !nennt(l))
        return pzFremdeSeite(l, std::string("sie nennt \"") + lotterie::Von(andere).name + "\"");
    if (!em && worte.sterne && !worte.eurozahlen)
        return pzFremdeSeite(l, "sie nennt \"Sterne\"");
    if (em && worte.eurozahlen && !worte.sterne)
        return pzFremdeSeite(l, "sie nennt \"Eurozahlen\"");
    return std::nullopt;
}

// Whether the rows after a complete table go on with a 13th class (a page
// of the other lottery) rather than with another draw's table, which
// begins at class 1 again (a page of the last two draws: its first is read).
bool pzDreizehnteKlasse(std::vector<std::vector<PzToken>>::const_iterator von,
                        std::vector<std::vector<PzToken>>::const_iterator bis)
{
    for (; von != bis; ++von)
        for (const PzToken& t : *von) {
            if (t.art == PzArt::Klasse || t.art == PzArt::Nummer)
                return t.n != 1;
            if (t.zeilenanfang && t.mehrzellig && t.ganz && (t.wert == 1 || t.wert == 13))
                return t.wert == 13;
        }
    return false;
}

// What the words around a date say of it.
enum class PzDatumArt {
    Ziehung,     // "Ziehung vom", "Gewinnzahlen vom", "Quoten vom", "Ergebnis vom": the numbers' own
    ZiehungAm,   // "Ziehung am": the numbers' own only as their heading (a jackpot box says it too)
    Wort,        // after a word about a draw ("Eurojackpot", "Ziehung:")
    Bar,         // no words, or a weekday
    Unklar,      // the box's own "Datum unklar:"
    Andere,      // another day's: the next draw, a closing time, a print, a bet, a jackpot
};

// A date of a line of the page head, and what its words say.
struct PzKopfdatum {
    std::string datum;
    PzDatumArt art = PzDatumArt::Bar;
};
struct PzKopfzeile {
    std::vector<PzKopfdatum> daten;
    bool zahlen = false;    // a line of the drawn numbers
    bool ziffern = false;   // it holds digits
    std::string text;       // the line as read
    std::vector<PzDatum> roh;
};

bool pzWochentag(std::string_view w)
{
    while (!w.empty() && (w.back() == '.' || w.back() == ',' || w.back() == ':'))
        w.remove_suffix(1);
    for (const char* t : {"montag", "dienstag", "mittwoch", "donnerstag", "freitag", "samstag", "sonntag", "mo", "di",
                          "mi", "do", "fr", "sa", "so", "den", "dem"})
        if (pzIst(w, t))
            return true;
    return false;
}

// The words before a date (`davor`, from the line's start or the date before
// it) by what they say of it: only the phrase that ends at the date counts
// ("Jackpotstand 10 Mio. € · Ziehung vom …" is the draw's). `fremd` tells
// words about no draw (a date after them is another day's) from none.
PzDatumArt pzDatumWorte(std::string_view davor, bool& fremd)
{
    fremd = false;
    std::string t(davor);
    for (const char* trenner : {"\xC2\xB7", "\xE2\x80\xA2", "\xE2\x80\x93", "\xE2\x80\x94", "|", ";", "\t"})
        t = Replace(t, trenner, " | ");
    std::vector<std::string_view> w;
    size_t at = 0;
    // the draw's number ("Ziehung Nr. 25/2022 vom") is no end of the phrase
    bool nummer = false;
    for (std::string_view x = pzWort(t, at); !x.empty(); x = pzWort(t, at)) {
        const bool nr = pzIst(x, "nr.") || pzIst(x, "nr") || pzIst(x, "nummer") || pzIst(x, "no.");
        if (nr || (nummer && x.find_first_not_of("0123456789/.") == std::string_view::npos)) {
            nummer = nr;
            continue;
        }
        nummer = false;
        w.push_back(x);
    }
    while (!w.empty() && (pzWochentag(w.back()) || w.back() == "," || w.back() == ":" || w.back() == "-"))
        w.pop_back();
    // the phrase: back to a mark between phrases or a sentence's end
    size_t von = w.size();
    while (von > 0) {
        const std::string_view x = w[von - 1];
        if (x == "|" || x == "-" || x.back() == '.' || x.back() == '!' || x.back() == '?')
            break;
        --von;
    }
    const std::vector<std::string_view> phrase(w.begin() + static_cast<std::ptrdiff_t>(von), w.end());
    if (phrase.empty())
        return PzDatumArt::Bar;
    auto irgendeins = [&](std::initializer_list<const char*> worte) {
        for (std::string_view x : phrase)
            for (const char* wort : worte)
                if (pzEnthaelt(x, wort))
                    return true;
        return false;
    };
    if (irgendeins({"n\xC3\xA4" "chst", "naechst", "kommend", "folge", "tipp", "spiel", "annahme", "schluss", "stand",
                    "druck", "abgerufen", "aktualisiert", "erstellt", "g\xC3\xBCltig", "jetzt", "uhr", "vorverkauf",
                    "teilnahme", "vorherig", "vorig", "zur\xC3\xBC" "ck"}) ||
        std::any_of(phrase.begin(), phrase.end(), [](std::string_view x) {
            // a jackpot's draw, but not the lottery's name
            return pzIst(x, "bis") || pzIst(x, "ab") || (pzEnthaelt(x, "jackpot") && !pzEnthaelt(x, "eurojackpot"));
        }))
        return PzDatumArt::Andere;
    if (irgendeins({"unklar"}))
        return PzDatumArt::Unklar;
    auto ziehungsWort = [](std::string_view x) {
        for (const char* wort : {"ziehung", "zahlen", "quoten", "ergebnis", "resultat", "auslosung"})
            if (pzEnthaelt(x, wort))
                return true;
        return false;
    };
    // "Ziehung vom", "Gewinnzahlen Eurojackpot vom", "Ergebnis der Ziehung vom"
    if (phrase.size() >= 2 && (pzIst(phrase.back(), "vom") || pzIst(phrase.back(), "von") || pzIst(phrase.back(), "am"))) {
        size_t j = phrase.size() - 1;
        auto nummer = [](std::string_view x) {
            return x.find_first_of("0123456789") != std::string_view::npos && x.find_first_not_of("0123456789/#") == std::string_view::npos;
        };
        while (j > 0 && (pzIst(phrase[j - 1], "eurojackpot") || pzIst(phrase[j - 1], "euromillions") ||
                         pzIst(phrase[j - 1], "lotto") || pzIst(phrase[j - 1], "der") || pzIst(phrase[j - 1], "des") ||
                         nummer(phrase[j - 1])))
            --j;
        if (j > 0 && ziehungsWort(phrase[j - 1]))
            return pzIst(phrase.back(), "am") ? PzDatumArt::ZiehungAm : PzDatumArt::Ziehung;
    }
    // "Ziehungsdatum:", "Datum der Ziehung:"
    if (const std::string_view l = phrase.back(); pzIst(l, "ziehungsdatum") || pzIst(l, "ziehungsdatum:") ||
                                                   (phrase.size() >= 3 && (pzIst(l, "ziehung") || pzIst(l, "ziehung:")) &&
                                                    pzIst(phrase[phrase.size() - 3], "datum")))
        return PzDatumArt::Ziehung;
    if (std::any_of(phrase.begin(), phrase.end(), ziehungsWort) ||
        irgendeins({"gewinn", "eurojackpot", "euromillions", "euro", "million", "lotto"}))
        return PzDatumArt::Wort;
    if (std::all_of(phrase.begin(), phrase.end(), [](std::string_view x) {
            return pzIst(x, "datum") || pzIst(x, "datum:") || pzIst(x, "der") || pzIst(x, "vom") || pzIst(x, "am");
        }))
        return PzDatumArt::Bar;
    fremd = true;
    return PzDatumArt::Andere;
}

// Where the cells of a line begin and end: apart by TABs, else by "|", else
// by runs of blanks (columns copied as text).
std::vector<std::pair<size_t, size_t>> pzZellen(std::string_view z)
{
    std::vector<std::pair<size_t, size_t>> out;
    const bool tab = z.find('\t') != std::string_view::npos, strich = !tab && z.find('|') != std::string_view::npos;
    size_t anfang = 0;
    for (size_t i = 0; i <= z.size(); ++i) {
        size_t breite = 0;
        if (i == z.size())
            breite = 1;
        else if (tab || strich)
            breite = z[i] == (tab ? '\t' : '|');
        else if (z[i] == ' ' && i + 1 < z.size() && z[i + 1] == ' ')
            breite = z.find_first_not_of(' ', i) == std::string_view::npos ? z.size() - i : z.find_first_not_of(' ', i) - i;
        if (!breite)
            continue;
        if (!vb::TrimBlanks(z.substr(anfang, i - anfang)).empty())
            out.emplace_back(anfang, i);
        anfang = i + breite;
        i = anfang - 1;
    }
    return out;
}

// The dates of a line of the page head by their words; a date at the line's
// start takes the words of a line of its own before it ("Nächste Ziehung"),
// a date in a column the heading of its column ("Ziehung ⇥ Nächste
// Ziehung"). A time after a date makes it a print's or a closing time's,
// unless it is labelled as the draw's ("Ziehung vom 21.06.2022, 21:00 Uhr").
std::vector<PzKopfdatum> pzKopfdaten(std::string_view z, const std::vector<PzDatum>& daten, std::string_view vorige)
{
    std::vector<PzKopfdatum> out;
    const auto zellen = pzZellen(z), kopfZellen = pzZellen(vorige);
    const bool spalten = zellen.size() > 1 && zellen.size() == kopfZellen.size();
    size_t von = 0;
    for (size_t i = 0; i < daten.size(); ++i) {
        const PzDatum& d = daten[i];
        const std::string_view davor = z.substr(von, d.anfang - von);
        bool fremd = false;
        PzDatumArt art = pzDatumWorte(davor, fremd);
        const std::string_view zwischen = vb::TrimBlanks(davor);
        if (i > 0 && (pzIst(zwischen, "oder") || pzIst(zwischen, "und") || zwischen == ","))
            art = out.back().art;   // "17.06.2022 oder 21.06.2022"
        else if (art == PzDatumArt::Bar && (von == 0 || spalten) && !vorige.empty()) {
            std::string_view kopf = vorige;
            if (spalten)
                for (size_t c = 0; c < zellen.size(); ++c)
                    if (d.anfang >= zellen[c].first && d.anfang < zellen[c].second)
                        kopf = vorige.substr(kopfZellen[c].first, kopfZellen[c].second - kopfZellen[c].first);
            const PzDatumArt label = pzDatumWorte(kopf, fremd);
            if (!fremd)
                art = label;
        }
        size_t bis = i + 1 < daten.size() ? daten[i + 1].anfang : z.size();
        std::string_view danach = vb::TrimBlanks(z.substr(std::min(d.ende, bis), bis - std::min(d.ende, bis)));
        while (!danach.empty() && (danach.front() == ',' || danach.front() == ' ' || danach.front() == '('))
            danach.remove_prefix(1);
        const bool zeit = (danach.size() >= 4 && danach[0] >= '0' && danach[0] <= '9' &&
                           (danach[1] == ':' || (danach[1] >= '0' && danach[1] <= '9' && danach[2] == ':'))) ||
                          pzWortAn(danach, 0, "uhr");
        out.push_back({d.datum, zeit && art != PzDatumArt::Ziehung ? PzDatumArt::Andere : art});
        von = d.ende;
    }
    return out;
}

// Two columns copied cell by cell, row by row: as many headings, each on a
// line of its own ("Ziehung", "Nächste Ziehung"), as dates below them, each
// at the start of a line of its own: each date goes with its own heading,
// where the headings do not all say the same of their dates.
void pzSpaltenUntereinander(std::vector<PzKopfzeile>& kopf)
{
    auto datumszeile = [](const PzKopfzeile& z) {
        bool fremd = false;
        return z.roh.size() == 1 && pzDatumWorte(std::string_view(z.text).substr(0, z.roh[0].anfang), fremd) == PzDatumArt::Bar &&
               !fremd;
    };
    for (size_t a = 0; a < kopf.size();) {
        size_t b = a;
        while (b < kopf.size() && !kopf[b].ziffern && !kopf[b].zahlen)
            ++b;
        size_t e = b;
        while (e < kopf.size() && datumszeile(kopf[e]))
            ++e;
        // the last k headings over the k dates
        const size_t k = e - b;
        if (k >= 2 && b - a >= k) {
            std::set<PzDatumArt> arten;
            for (size_t t = 0; t < k; ++t) {
                bool fremd = false;
                arten.insert(pzDatumWorte(kopf[b - k + t].text, fremd));
            }
            if (arten.size() > 1 && arten.count(PzDatumArt::Andere))
                for (size_t t = 0; t < k; ++t)
                    kopf[b + t].daten = pzKopfdaten(kopf[b + t].text, kopf[b + t].roh, kopf[b - k + t].text);
        }
        // each line is looked at once: dated lines head nothing
        a = std::max(e, a + 1);
    }
}

// The draw's date of a page from the lines before its table. A date the
// page labels as its draw's ("Ziehung vom …") is it, whatever other dates
// stand around it; several labelled dates that differ are asked about.
// Where no label exists, the heading directly above the numbers or the
// table (the nearest dated line, only lines of words or of another day's
// dates between) is it when it holds one date that may be the draw's and no
// bare date stands stacked on it. A date other words name is never the
// draw's. Otherwise every date that may be it is asked about, the earliest
// proposed; the box's own "Datum unklar:" line keeps its order.
void pzZiehungsdatum(const std::vector<PzKopfzeile>& kopf, Ergebnisseite& seite)
{
    auto nimm = [&](const std::vector<std::string>& daten, bool sicher, bool frueheste) {
        for (const std::string& d : daten) {
            if (seite.datum.empty()) {
                seite.datum = d;
                continue;
            }
            if (d == seite.datum || std::find(seite.zweifel.begin(), seite.zweifel.end(), d) != seite.zweifel.end())
                continue;
            if (frueheste && *LeseDatum(d) < *LeseDatum(seite.datum))
                std::swap(seite.datum, seite.zweifel.emplace_back(d));
            else
                seite.zweifel.push_back(d);
        }
        seite.unsicher = !seite.datum.empty() && (!sicher || !seite.zweifel.empty());
    };
    auto mitArt = [&](auto passt) {
        std::vector<std::string> out;
        for (const PzKopfzeile& z : kopf)
            for (const PzKopfdatum& d : z.daten)
                if (passt(d.art))
                    out.push_back(d.datum);
        return out;
    };
    if (const auto unklar = mitArt([](PzDatumArt a) { return a == PzDatumArt::Unklar; }); !unklar.empty())
        return nimm(unklar, false, false);
    if (const auto beschriftet = mitArt([](PzDatumArt a) { return a == PzDatumArt::Ziehung; }); !beschriftet.empty())
        return nimm(beschriftet, true, true);
    // the heading above `anker`, and whether a bare date stands stacked on it
    std::vector<std::string> kopfDaten;
    bool gestapelt = false;
    auto kopfUeber = [&](size_t anker) {
        size_t heading = 0;
        bool erste = true;
        for (size_t i = anker; i-- > 0;) {
            const PzKopfzeile& z = kopf[i];
            if (z.zahlen || (z.ziffern && z.daten.empty()))
                break;
            // a line of another day's dates only ("Nächste Ziehung: …") heads nothing
            if (std::all_of(z.daten.begin(), z.daten.end(), [](const PzKopfdatum& d) { return d.art == PzDatumArt::Andere; }))
                continue;
            for (const PzKopfdatum& d : z.daten) {
                if (erste && d.art != PzDatumArt::Andere) {
                    kopfDaten.push_back(d.datum);
                    ++heading;
                } else if (!erste && heading && d.art == PzDatumArt::Bar) {
                    gestapelt = true;
                }
            }
            if (!erste)
                break;
            erste = false;
        }
    };
    const auto zahlen = std::find_if(kopf.begin(), kopf.end(), [](const PzKopfzeile& z) { return z.zahlen; });
    if (zahlen != kopf.end())
        kopfUeber(static_cast<size_t>(zahlen - kopf.begin()));
    kopfUeber(kopf.size());
    std::sort(kopfDaten.begin(), kopfDaten.end());
    kopfDaten.erase(std::unique(kopfDaten.begin(), kopfDaten.end()), kopfDaten.end());
    if (kopfDaten.size() == 1 && !gestapelt)
        return nimm(kopfDaten, true, true);
    nimm(mitArt([](PzDatumArt a) { return a != PzDatumArt::Andere; }), false, true);
}

} // namespace

int SeitenKlassen(lotterie::Lotterie l, std::string_view datum)
{
    const auto d = LeseDatum(datum);
    return d ? Gewinnklassen::Anzahl(l, FormatDatum(*d)) : Gewinnklassen::Anzahl(l);
}

Seitenlesung LeseErgebnisseite(std::string_view text, lotterie::Lotterie l)
{
    Ergebnisseite seite;
    bool inTabelle = false;
    auto fehler = [](std::string f) { return Seitenlesung{std::nullopt, std::move(f)}; };
    const std::string alles = pzOhneUnsichtbare(Replace(text, "\r\n", "\n"));
    const auto zeilen = vb::Split(alles, '\n');
    // the table's rows, read whole before any is placed: how a row reads
    // depends on the others
    std::vector<std::vector<PzToken>> reihen;
    PzZweitzahlWorte zweitzahlWorte;
    // the lines before the table, for the draw's date
    std::vector<PzKopfzeile> kopf;
    std::string vorigeText;   // the line before, when it holds words only
    int vorige = 0, zahlenZeile = 0;   // the last line that held something, and the last of numbers
    size_t zahlenAnzahl = 0;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const int nr = static_cast<int>(i) + 1;
        const std::string z = pzZeile(zeilen[i]);
        if (z.empty())
            continue;
        const int davor = vorige;
        vorige = nr;
        std::vector<PzToken> tokens;
        if (!inTabelle) {
            const auto daten = pzDaten(z);
            for (const PzDatum& d : daten)
                if (!d.fehler.empty())
                    return fehler(pzZeilenName(nr) + "\"" + d.datum + "\" ist kein Datum, das gelesen werden kann: " + d.fehler + ".");
            PzKopfzeile& zeile = kopf.emplace_back();
            zeile.daten = pzKopfdaten(z, daten, vorigeText);
            zeile.ziffern = z.find_first_of("0123456789") != std::string::npos;
            zeile.text = z;
            zeile.roh = daten;
            vorigeText = zeile.ziffern ? std::string() : z;
            // a page that shows the numbers sorted and then as drawn: the drawn order
            if (pzEnthaelt(z, "reihenfolge")) {
                seite.zahlen.clear();
                continue;
            }
            // a class name alone ("5 + 2") is no line of numbers
            const auto zahlen = pzNurKlassenName(z) ? std::nullopt : pzZahlenzeile(z);
            if (zahlen && pzEnthaelt(z, "stern"))
                zweitzahlWorte.sterne = true;
            if (zahlen && pzEnthaelt(z, "eurozahl"))
                zweitzahlWorte.eurozahlen = true;
            if (zahlen && seite.zahlen.size() < 7) {
                if (seite.zahlen.size() + zahlen->size() > 7)
                    return fehler(pzZeilenName(nr) + "erwartet werden " + pzZiehungszahlen(l) + "; mit dieser Zeile wären es " +
                                  std::to_string(seite.zahlen.size() + zahlen->size()) + " Zahlen.");
                seite.zahlen.insert(seite.zahlen.end(), zahlen->begin(), zahlen->end());
                zahlenZeile = nr;
                zahlenAnzahl = zahlen->size();
                zeile.zahlen = true;
                continue;
            }
            tokens = pzTokens(z, nr, l);
            const bool tabellenzeile =
                zahlen || std::any_of(tokens.begin(), tokens.end(), [](const PzToken& t) { return t.art != PzArt::Wert; }) ||
                (!tokens.empty() && tokens.front().mehrzellig && tokens.front().ganz && tokens.size() > 1);
            if (!tabellenzeile)
                continue;   // a heading or a line of text
            // the table's first row is none of its head
            kopf.pop_back();
            // a lone number just before the first class name, with the drawn
            // numbers incomplete, is that class's number
            int anfang = nr;
            if (zahlenZeile == davor && zahlenAnzahl == 1 && seite.zahlen.size() != 7 && !tokens.empty() &&
                tokens.front().art == PzArt::Klasse) {
                seite.zahlen.pop_back();
                kopf.pop_back();
                reihen.push_back(pzTokens(pzZeile(zeilen[static_cast<size_t>(davor - 1)]), davor, l));
                anfang = davor;
            }
            if (!seite.zahlen.empty() && seite.zahlen.size() != 7)
                return fehler(pzZeilenName(anfang) + "erwartet werden vor den Gewinnklassen " + pzZiehungszahlen(l) + "; es stehen dort " +
                              std::to_string(seite.zahlen.size()) + ".");
            inTabelle = true;
        } else {
            tokens = pzTokens(z, nr, l);
        }
        if (!tokens.empty())
            reihen.push_back(std::move(tokens));
    }
    pzSpaltenUntereinander(kopf);
    pzZiehungsdatum(kopf, seite);
    // the classes as the lottery had them on the page's day
    PzTabelle tabelle(SeitenKlassen(l, seite.datum), l, seite);
    // a page of the other lottery, by its name or its classes' words
    bool eigene = false;
    if (auto f = pzAndereLotterie(alles, reihen, zweitzahlWorte, l, eigene))
        return fehler(*f);
    const bool ohneNummer = pzOhneNummer(reihen);
    size_t gelesen = 0;
    for (; gelesen < reihen.size() && !tabelle.Fertig(); ++gelesen) {
        if (auto f = pzRichtigeAlsZahl(reihen[gelesen], ohneNummer, l))
            return fehler(*f);
        for (const PzToken& t : reihen[gelesen])
            if (auto f = tabelle.Lies(t))
                return fehler(*f);
    }
    if (!inTabelle)
        return fehler("Die Seite enthält keine Gewinnklassen; erwartet wird je Gewinnklasse eine Zeile, " +
                      pzBeispiel(l) + ".");
    // or by the number of its classes: a 13th after Eurojackpot's twelve,
    // EuroMillions' 13th (2+0) missing since it has one on a page that names
    // neither EuroMillions nor its stars (else a row is missing)
    const int klassen = static_cast<int>(seite.gewinner.size());
    if (klassen == 12 && l == lotterie::Lotterie::Eurojackpot &&
        pzDreizehnteKlasse(reihen.begin() + static_cast<std::ptrdiff_t>(gelesen), reihen.end()))
        return fehler(pzFremdeSeite(l, "sie hat eine 13. Gewinnklasse"));
    if (klassen == 13 && !eigene && tabelle.NurDieLetzteFehlt())
        return fehler(pzFremdeSeite(l, "ihr fehlt die 13. Gewinnklasse (2+0), die EuroMillions seit dem 10.05.2011 hat"));
    if (auto f = tabelle.Ende())
        return fehler(*f);
    return {std::move(seite), {}};
}

std::string BereinigteSeite(const Ergebnisseite& seite, lotterie::Lotterie l)
{
    std::string out;
    // dates the page does not tell apart stay so, to be asked about
    if (seite.unsicher || !seite.zweifel.empty()) {
        out += "Datum unklar: " + seite.datum;
        for (const std::string& d : seite.zweifel)
            out += " oder " + d;
        out += "\r\n";
    } else if (!seite.datum.empty()) {
        out += "Ziehung vom " + seite.datum + "\r\n";
    }
    if (seite.zahlen.size() == 7) {
        out += "Gewinnzahlen:";
        for (size_t j = 0; j < 5; ++j)
            out += " " + Zweistellig(seite.zahlen[j]);
        out += std::string("\r\n") + lotterie::Zweitzahlen(lotterie::Wort::Mehrzahl, l) + ":";
        for (size_t j = 5; j < 7; ++j)
            out += " " + Zweistellig(seite.zahlen[j]);
        out += "\r\n";
    }
    for (size_t k = 0; k < seite.gewinner.size(); ++k)
        out += std::to_string(k + 1) + ";" + ZellGanz(seite.gewinner[k]) + ";" + ZellBetrag(seite.quoten[k]) + "\r\n";
    return out;
}

std::string BereinigePaste(std::string_view text, lotterie::Lotterie l)
{
    const Seitenlesung lesung = LeseErgebnisseite(text, l);
    return lesung.seite ? BereinigteSeite(*lesung.seite, l) : std::string(text);
}

std::optional<std::string> SeiteInZeile(const Ergebnisseite& seite, int klassen, Zeile& row, int zeileNr,
                                        lotterie::Lotterie l)
{
    Zeile neu = row;
    neu.resize(kSpalten);
    if (!seite.datum.empty())
        neu[static_cast<size_t>(Nr(Spalte::Datum) - 1)] = seite.datum;
    if (seite.zahlen.size() == 7)
        for (int j = 0; j < 7; ++j)
            neu[static_cast<size_t>(Nr(Spalte::Z1) - 1 + j)] = Zweistellig(seite.zahlen[static_cast<size_t>(j)]);
    // each class goes where the line keeps it: an early Eurojackpot line
    // holds 3+1 before 2+2
    const std::string datum = neu[static_cast<size_t>(Nr(Spalte::Datum) - 1)];
    for (int k = 1; k <= klassen && k <= static_cast<int>(seite.gewinner.size()); ++k) {
        const int slot = Gewinnklassen::Slot(k, datum, l);
        neu[static_cast<size_t>(SpalteGewinner(slot) - 1)] = ZellGanz(seite.gewinner[static_cast<size_t>(k - 1)]);
        neu[static_cast<size_t>(SpalteQuote(slot) - 1)] = ZellBetrag(seite.quoten[static_cast<size_t>(k - 1)]);
    }
    if (auto f = pruefeZeile(neu, zeileNr, l))
        return f;
    row = std::move(neu);
    return std::nullopt;
}

} // namespace modZiehungsDaten
