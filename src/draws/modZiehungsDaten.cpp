#include "draws/modZiehungsDaten.h"

#include "core/VbRuntime.h"
#include "core/Globals.h"
#include "core/RecordFile.h"
#include "draws/modDateiOperationen.h"
#include "draws/modSaveRestore.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace fs = std::filesystem;
using namespace std::chrono;

namespace modZiehungsDaten {

namespace {

const char* const kKlassen[kSlots] = {"5+2", "5+1", "5+0", "4+2", "4+1", "3+2", "4+0",
                                      "2+2", "3+1", "3+0", "1+2", "2+1", "2+0"};

std::string zweistellig(int n)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

char tausender() { return gTausenderTrenner.empty() ? '.' : gTausenderTrenner[0]; }
char dezimal() { return gDezimalTrenner.empty() ? ',' : gDezimalTrenner[0]; }

bool blank(std::string_view s) { return vb::TrimBlanks(s).empty(); }

std::string replaceAll(std::string s, std::string_view from, std::string_view to)
{
    if (from.empty())
        return s;
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        pos += to.size();
    }
    return s;
}

std::string removeChar(std::string_view s, char c)
{
    std::string out;
    for (char ch : s)
        if (ch != c)
            out += ch;
    return out;
}

int count(std::string_view s, char c) { return static_cast<int>(std::count(s.begin(), s.end(), c)); }

// Digits with grouping, one decimal separator, an optional exponent; the
// grouping character may stand anywhere in the whole part, as the locale
// parsers of Windows accept it. `norm` receives the plain C form.
bool parseLocale(std::string_view text, std::string* norm)
{
    std::string_view s = vb::TrimBlanks(text);
    std::string out;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        out += s[i++];
    bool digits = false, decimalSeen = false;
    const char grp = tausender(), dec = dezimal();
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            out += c;
            digits = true;
        } else if (c == dec && !decimalSeen) {
            out += '.';
            decimalSeen = true;
        } else if (c == grp && !decimalSeen && grp != dec) {
            // grouping: skipped
        } else {
            break;
        }
    }
    if (!digits)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        std::string ex = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ex += s[j++];
        size_t k = j;
        while (k < s.size() && s[k] >= '0' && s[k] <= '9')
            ex += s[k++];
        if (k == j)
            return false;
        out += ex;
        i = k;
    }
    if (i != s.size())
        return false;
    if (norm)
        *norm = out;
    return true;
}

// "1234567.8" -> "1.234.567,80" with `decimals` places.
std::string formatNumber(double v, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    std::string sign;
    if (!s.empty() && s[0] == '-') {
        sign = "-";
        s.erase(0, 1);
    }
    std::string whole = s, frac;
    if (auto p = s.find('.'); p != std::string::npos) {
        whole = s.substr(0, p);
        frac = s.substr(p + 1);
    }
    std::string grouped;
    int n = static_cast<int>(whole.size());
    for (int i = 0; i < n; ++i) {
        grouped += whole[static_cast<size_t>(i)];
        int rest = n - 1 - i;
        if (rest > 0 && rest % 3 == 0)
            grouped += tausender();
    }
    if (sign == "-" && std::all_of(s.begin(), s.end(), [](char c) { return c == '0' || c == '.'; }))
        sign.clear();
    return sign + grouped + (decimals > 0 ? std::string(1, dezimal()) + frac : std::string());
}

// Length of the leading number of a text ("." as decimal point), 0 if none.
size_t leadingNumber(std::string_view s, double* value)
{
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t d0 = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    size_t nd = i - d0;
    if (i < s.size() && s[i] == '.') {
        size_t j = i + 1;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            ++j;
        nd += j - i - 1;
        if (j - i - 1 > 0 || nd > 0)
            i = j;
    }
    if (nd == 0) {
        if (value)
            *value = 0;
        return 0;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        size_t k = j;
        while (k < s.size() && s[k] >= '0' && s[k] <= '9')
            ++k;
        if (k > j)
            i = k;
    }
    if (value)
        *value = std::strtod(std::string(s.substr(start, i - start)).c_str(), nullptr);
    return i;
}

double roundHalfEven(double v)
{
    int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(v);
    std::fesetround(old);
    return r;
}

Fehler fehler(int zeile, int spalte, const std::string& text, const std::string& grund)
{
    Fehler f;
    f.zeile = zeile;
    f.spalte = spalte;
    f.meldung = "Ziehung " + std::to_string(zeile) + ", Feld \"" + SpaltenCaption(spalte) + "\": \"" + text + "\" " + grund;
    return f;
}

} // namespace

// ---------------------------------------------------------------------------

std::string SpaltenKey(int c)
{
    if (c == 1) return "zhg";
    if (c == 2) return "datum";
    if (c >= 3 && c <= 7) return "z" + std::to_string(c - 2);
    if (c == 8 || c == 9) return "s" + std::to_string(c - 7);
    if (c >= 10 && c <= kSpalten)
        return (c % 2 == 0 ? "r" : "q") + std::to_string(c % 2 == 0 ? (c - 8) / 2 : (c - 9) / 2);
    return {};
}

std::string SpaltenCaption(int c)
{
    if (c == 1) return "Zhg.";
    if (c == 2) return "Datum";
    if (c >= 3 && c <= 7) return "Z" + std::to_string(c - 2);
    if (c == 8 || c == 9) return "S" + std::to_string(c - 7);
    if (c >= 10 && c <= kSpalten)
        return c % 2 == 0 ? "Rang" + zweistellig((c - 8) / 2) : "Quote" + zweistellig((c - 9) / 2);
    return {};
}

int SpaltenBreite(int c)
{
    if (c == 1) return 600;
    if (c == 2) return 1300;
    if (c >= 3 && c <= 9) return 330;
    if (c >= 10 && c <= kSpalten)
        return c % 2 == 0 ? 800 + 20 * ((c - 8) / 2) : 1600 - 50 * ((c - 9) / 2);
    return 0;
}

std::string QuotenCaptionMitKlasse(int slot, std::string_view lotterie)
{
    std::string label = kKlassen[slot - 1];
    if (slot == 13 && lotterie == "EuroJackpot")
        label = "--";
    return "Q" + zweistellig(slot) + " = " + label;
}

bool IstZahl(std::string_view text) { return parseLocale(text, nullptr); }

std::optional<double> LeseZahl(std::string_view text)
{
    std::string n;
    if (!parseLocale(text, &n))
        return std::nullopt;
    return std::strtod(n.c_str(), nullptr);
}

double FuehrendeZahl(std::string_view text)
{
    double v = 0;
    leadingNumber(text, &v);
    return v;
}

bool HatFuehrendeZahl(std::string_view text) { return leadingNumber(text, nullptr) > 0; }

std::string FormatGanz(double v) { return formatNumber(v, 0); }
std::string FormatBetrag(double v) { return formatNumber(v, 2); }

std::optional<year_month_day> LeseDatum(std::string_view text)
{
    std::string_view s = vb::TrimBlanks(text);
    int a = 0, b = 0, c = 0;
    char s1 = 0, s2 = 0;
    std::string str(s);
    int used = 0;
    if (std::sscanf(str.c_str(), "%d%c%d%c%d%n", &a, &s1, &b, &s2, &c, &used) != 5 || used != static_cast<int>(str.size()))
        return std::nullopt;
    if (s1 != s2)
        return std::nullopt;
    int d, m, y;
    if (s1 == '-' && a > 31) { y = a; m = b; d = c; }            // 2021-03-12
    else if (s1 == '.' || s1 == '/' || s1 == '-') { d = a; m = b; y = c; }
    else return std::nullopt;
    if (y < 100)
        y += y < 30 ? 2000 : 1900;
    year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    if (m < 1 || d < 1 || !ymd.ok())
        return std::nullopt;
    return ymd;
}

std::string FormatDatum(year_month_day d)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02u.%02u.%04d", static_cast<unsigned>(d.day()), static_cast<unsigned>(d.month()),
                  static_cast<int>(d.year()));
    return buf;
}

// ---------------------------------------------------------------------------

std::vector<Zeile> ParseZQText(std::string_view text, int anzKlassen)
{
    std::vector<Zeile> rows;
    size_t pos = 0;
    while (pos < text.size()) {
        // a last line without its line end is a draw all the same, as an
        // editor may have saved it
        size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos)
            lf = text.size();
        std::string_view line = text.substr(pos, lf - pos);
        pos = lf + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = vb::TrimBlanks(line);
        if (line.empty())
            continue;
        Zeile row(kSpalten);
        size_t f = 0, start = 0;
        while (f < kSpalten) {
            size_t semi = line.find(';', start);
            std::string_view field = line.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start);
            row[f++] = std::string(vb::TrimBlanks(field));
            if (semi == std::string_view::npos)
                break;
            start = semi + 1;
        }
        if (auto d = LeseDatum(row[1]))
            row[1] = FormatDatum(*d);
        for (int k = 1; k <= anzKlassen; ++k) {
            std::string& q = row[static_cast<size_t>(SpalteQuote(k) - 1)];
            if (dezimal() == ',') {
                if (blank(q))
                    q = "0,00";
                else if (q.size() >= 3 && q[q.size() - 3] == '.')
                    q = replaceAll(removeChar(q, '\''), ".", ",");
            }
            if (blank(q))
                q = "0";
            if (auto v = LeseZahl(q))
                q = FormatBetrag(*v);
            std::string& w = row[static_cast<size_t>(SpalteGewinner(k) - 1)];
            if (blank(w))
                w = "0";
            if (auto v = LeseZahl(w))
                w = FormatGanz(*v);
        }
        for (int c = 3; c <= 9; ++c) {
            std::string z = "0" + row[static_cast<size_t>(c - 1)];
            row[static_cast<size_t>(c - 1)] = z.substr(z.size() >= 2 ? z.size() - 2 : 0);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string ZQText(const std::vector<Zeile>& rows)
{
    std::string out;
    for (const auto& row : rows) {
        std::string line;
        for (size_t i = 0; i < row.size(); ++i) {
            if (i)
                line += ';';
            line += row[i];
        }
        out += vb::TrimBlanks(line);
        out += "\r\n";
    }
    return out;
}

// ---------------------------------------------------------------------------

std::optional<Fehler> ZeileZuSatz(const Zeile& row, int zeileNr, ZiehungSatz& out)
{
    auto cell = [&](int c) -> std::string { return c - 1 < static_cast<int>(row.size()) ? row[static_cast<size_t>(c - 1)] : std::string(); };
    out = ZiehungSatz{};
    auto datum = LeseDatum(cell(2));
    if (!datum)
        return fehler(zeileNr, 2, cell(2), "ist kein gültiges Datum.");
    out.SetDatum(FormatDatum(*datum));
    out.SetWoche(modSaveRestore::GetZiehungswoche(*datum) + " ");
    // every analysis counts on five different numbers 1..50 and two
    // different Euro numbers in range: a draw without them is refused
    const int sterne = gAnzStars > 0 ? gAnzStars : 12;
    for (int c = 3; c <= 9; ++c) {
        std::string t = cell(c);
        if (!blank(t) && !HatFuehrendeZahl(t))
            return fehler(zeileNr, c, t, "ist keine Zahl.");
        // the reader shows a missing number as 0
        const double v = roundHalfEven(FuehrendeZahl(t));
        if (v == 0) {
            Fehler f = fehler(zeileNr, c, t, "");
            f.meldung = "Ziehung " + std::to_string(zeileNr) + ", Feld \"" + SpaltenCaption(c) + "\": die Zahl fehlt.";
            return f;
        }
        if (v < 1 || v > (c <= 7 ? 50 : sterne))
            return fehler(zeileNr, c, t, "liegt außerhalb des zulässigen Bereichs.");
        for (int j = c <= 7 ? 3 : 8; j < c; ++j)
            if (roundHalfEven(FuehrendeZahl(cell(j))) == v)
                return fehler(zeileNr, c, t, "steht in dieser Ziehung zweimal.");
        if (c <= 7)
            out.Zahlen[c - 3] = static_cast<uint8_t>(v);
        else
            out.Eurozahlen[c - 8] = static_cast<uint8_t>(v);
    }
    for (int k = 1; k <= kSlots; ++k) {
        std::string w = removeChar(cell(SpalteGewinner(k)), tausender());
        double v = 0;
        if (!blank(w)) {
            if (!HatFuehrendeZahl(w))
                return fehler(zeileNr, SpalteGewinner(k), cell(SpalteGewinner(k)), "ist keine Zahl.");
            v = roundHalfEven(FuehrendeZahl(w));
        }
        if (v < 0 || v > std::numeric_limits<int32_t>::max())
            return fehler(zeileNr, SpalteGewinner(k), cell(SpalteGewinner(k)), "liegt außerhalb des zulässigen Bereichs.");
        out.Gewinner[k - 1] = static_cast<int32_t>(v);

        std::string q = replaceAll(removeChar(cell(SpalteQuote(k)), tausender()), ",", std::string(1, dezimal()));
        if (blank(q)) {
            out.Quote[k - 1] = 0;
        } else if (auto qv = LeseZahl(q); qv && *qv >= 0) {
            out.Quote[k - 1] = *qv;
        } else {
            return fehler(zeileNr, SpalteQuote(k), cell(SpalteQuote(k)), qv ? "liegt außerhalb des zulässigen Bereichs." : "ist keine Zahl.");
        }
    }
    return std::nullopt;
}

std::optional<Fehler> ZeilenZuSaetzen(const std::vector<Zeile>& rows, std::vector<ZiehungSatz>& out)
{
    out.assign(rows.size(), ZiehungSatz{});
    for (size_t i = 0; i < rows.size(); ++i)
        if (auto f = ZeileZuSatz(rows[i], static_cast<int>(i + 1), out[i]))
            return f;
    return std::nullopt;
}

std::optional<Fehler> PruefeZQText(std::string_view text, int anzKlassen)
{
    const auto rows = ParseZQText(text, anzKlassen);
    ZiehungSatz satz;
    for (size_t i = 0; i < rows.size(); ++i)
        if (auto f = ZeileZuSatz(rows[i], static_cast<int>(i + 1), satz))
            return f;
    return std::nullopt;
}

std::string DaxPfad(const std::string& ziehungsDatei) { return platform::ReplaceExtension(ziehungsDatei, ".dax"); }

bool SchreibeZiehungsDatei(const std::string& path, const std::vector<ZiehungSatz>& saetze, std::string* fehlerText)
{
    std::string_view bytes(reinterpret_cast<const char*>(saetze.data()), saetze.size() * sizeof(ZiehungSatz));
    if (!platform::WriteFileAtomic(path, bytes, fehlerText))
        return false;
    std::error_code ec;
    fs::path dax = DaxPfad(path);
    if (fs::exists(dax, ec)) {
        fs::permissions(dax, fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove(dax, ec);
    }
    return true;
}

// ---------------------------------------------------------------------------

void Durchschnitt(const std::string& ziehungsDatei, int32_t von, int32_t bis, double stats[6][14])
{
    constexpr double kStart = 900000000.0;
    double qSum[14] = {};
    int64_t qAnz[14] = {}, wSum[14] = {}, wAnz[14] = {};
    for (int k = 0; k <= 13; ++k) {
        stats[0][k] = 0;
        stats[1][k] = k ? kStart : 0;
        stats[2][k] = 0;
        stats[3][k] = 0;
        stats[4][k] = k ? kStart : 0;
        stats[5][k] = 0;
    }
    std::vector<ZiehungSatz> recs;
    {
        RecordFile<ZiehungSatz> f;
        if (f.Open(ziehungsDatei, true)) {
            int64_t n = f.Count();
            if (von <= 0)
                von = 1;
            if (bis <= 0 || bis > n)
                bis = static_cast<int32_t>(n);
            if (bis >= von) {
                recs.resize(static_cast<size_t>(bis - von + 1));
                const int64_t got = f.ReadBlock(von, recs.data(), static_cast<int64_t>(recs.size()));
                recs.resize(static_cast<size_t>(std::max<int64_t>(got, 0)));
            }
        }
    }
    for (const ZiehungSatz& z : recs) {
        for (int k = 1; k <= 13; ++k) {
            double q = z.Quote[k - 1];
            if (q > 0) {
                stats[0][k] = std::max(stats[0][k], q);
                stats[1][k] = std::min(stats[1][k], q);
                ++qAnz[k];
                qSum[k] += q;
            }
            double w = z.Gewinner[k - 1];
            stats[3][k] = std::max(stats[3][k], w);
            stats[4][k] = std::min(stats[4][k], w);
            ++wAnz[k];
            wSum[k] += z.Gewinner[k - 1];
        }
    }
    for (int k = 1; k <= 13; ++k) {
        if (qAnz[k] > 0)
            stats[2][k] = std::trunc(qSum[k] / static_cast<double>(qAnz[k]));
        if (wAnz[k] > 0)
            stats[5][k] = static_cast<double>(wSum[k]) / static_cast<double>(wAnz[k]);
        if (stats[1][k] == kStart)
            stats[1][k] = 0;
        if (stats[4][k] == kStart)
            stats[4][k] = 0;
    }
}

// ---------------------------------------------------------------------------

Pruefung PruefeEingabe(const Zeile& row, int r, int c, const std::string& t, const std::string& gemerkt, bool neueZeile)
{
    Pruefung p;
    auto cell = [&](int col) -> std::string { return col - 1 < static_cast<int>(row.size()) ? row[static_cast<size_t>(col - 1)] : std::string(); };
    const bool quote = c >= 11 && c <= kSpalten && c % 2 == 1;
    auto invalid = [&]() {
        p.gueltig = false;
        p.zellText = !blank(gemerkt) ? gemerkt : quote ? FormatBetrag(0) : std::string("0");
        return p;
    };
    if ((!blank(t) && !IstZahl(t)) || t.find(",.") != std::string::npos || t.find(".,") != std::string::npos ||
        t.find("..") != std::string::npos || t.find(",,") != std::string::npos)
        return invalid();
    const double v = FuehrendeZahl(t);
    p.zellText = t;
    if (c == 1) {
        if (v != r)
            return invalid();
    } else if (c == 2) {
        if (auto d = LeseDatum(t))
            p.zellText = FormatDatum(*d);
    } else if (c >= 3 && c <= 9) {
        const bool haupt = c <= 7;
        const double hi = haupt ? 50 : gAnzStars;
        if (t.find('.') != std::string::npos || t.find(',') != std::string::npos || v > hi || v < 1)
            return invalid();
        const int von = haupt ? 3 : 8, bisSp = haupt ? 7 : 9;
        for (int j = von; j <= bisSp; ++j) {
            if (j == c || !HatFuehrendeZahl(cell(j)) || FuehrendeZahl(cell(j)) != v)
                continue;
            if (!neueZeile)
                return invalid();
            p.wiederholung = true;
        }
        p.zellText = p.wiederholung ? std::string() : zweistellig(static_cast<int>(v));
    } else if (c >= 10 && c <= kSpalten && c % 2 == 0) {
        if (count(t, ',') > 1 || count(t, '.') > 1 || v > 300000000 || v < 0)
            return invalid();
        p.zellText = FormatGanz(blank(t) ? 0 : LeseZahl(t).value_or(0));
    } else if (quote) {
        if (count(t, ',') > 1 || v > 500000000 || v < 0)
            return invalid();
        std::string s = blank(t) ? (blank(gemerkt) ? FormatBetrag(0) : gemerkt) : t;
        auto q = LeseZahl(s);
        p.zellText = q ? FormatBetrag(*q) : s;
    }
    return p;
}

bool NeueZeileVollstaendig(const Zeile& row)
{
    for (int c = 3; c <= 9; ++c) {
        const std::string& t = c - 1 < static_cast<int>(row.size()) ? row[static_cast<size_t>(c - 1)] : std::string();
        double v = FuehrendeZahl(t);
        double hi = c <= 7 ? 50 : gAnzStars;
        if (!HatFuehrendeZahl(t) || v < 1 || v > hi)
            return false;
    }
    return true;
}

bool MakePrizeQuoten(std::vector<Zeile>& rows)
{
    auto plain = [](const std::string& s) { return FuehrendeZahl(replaceAll(removeChar(s, '.'), ",", ".")); };
    static const double kFaktor[3] = {32, 7.4, 2.1};
    bool changed = false;
    for (Zeile& row : rows) {
        if (row.size() < static_cast<size_t>(kSpalten))
            row.resize(kSpalten);
        double w = roundHalfEven(plain(row[static_cast<size_t>(SpalteGewinner(5) - 1)]));
        double p = w * plain(row[static_cast<size_t>(SpalteQuote(5) - 1)]);
        for (int k = 1; k <= 3; ++k) {
            std::string& q = row[static_cast<size_t>(SpalteQuote(k) - 1)];
            // the loader writes 0,00 into every empty quota: zero counts as missing
            if (!blank(q) && plain(q) != 0)
                continue;
            q = formatNumber(kFaktor[k - 1] * p, 1) + "0";
            changed = true;
        }
    }
    return changed;
}

} // namespace modZiehungsDaten
