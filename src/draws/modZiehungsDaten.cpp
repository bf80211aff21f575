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

// ---------------------------------------------------------------------------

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

std::string Zweistellig(int n) { return zweistellig(n); }
std::string FormatZahl(double v, int nachkomma) { return formatNumber(v, nachkomma); }
double RundeGerade(double v) { return roundHalfEven(v); }
char TausenderZeichen() { return tausender(); }
char DezimalZeichen() { return dezimal(); }

} // namespace modZiehungsDaten
