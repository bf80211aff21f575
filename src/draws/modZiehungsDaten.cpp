/*
 * Turns draw data between text and values: it names and sizes the 1-based columns, reads and
 * writes numbers and dates, stores the draw records and sums them up per prize class. Numbers
 * follow the separators in the globals gTausenderTrenner and gDezimalTrenner, which are looked up
 * on each call, so a changed setting counts from the next call on. FuehrendeZahl and
 * HatFuehrendeZahl are the exception and read a point as the decimal sign. Where a class keeps its
 * winners and quota can differ from draw to draw, so ZellSpalte and Durchschnitt ask Gewinnklassen
 * instead of computing a fixed place.
 */
#include "draws/modZiehungsDaten.h"

#include "core/VbRuntime.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/Gewinnklassen.h"
#include "core/RecordFile.h"
#include "core/Zahlnotation.h"
#include "draws/modDateiOperationen.h"
#include "draws/modSaveRestore.h"
#include "platform/Paths.h"
#include "platform/FileAt.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace fs = std::filesystem;
using namespace std::chrono;

namespace modZiehungsDaten {

namespace {

// Indexed by slot - 1, so the order here is the slot order.
const char* const kKlassen[kSlots] = {"5+2", "5+1", "5+0", "4+2", "4+1", "3+2", "4+0",
                                      "2+2", "3+1", "3+0", "1+2", "2+1", "2+0"};

std::string zweistellig(int n)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// Only the first byte of the separator; lokal() hands out the whole text.
char tausender() { return gTausenderTrenner.empty() ? '.' : gTausenderTrenner[0]; }
char dezimal() { return gDezimalTrenner.empty() ? ',' : gDezimalTrenner[0]; }

// Views of the globals themselves, never of a temporary copy.
zahlnotation::Notation lokal()
{
    // The notation points into the globals, so it must be used before they are assigned again. An
    // empty setting falls back to the German signs.
    const std::string_view gruppe = gTausenderTrenner, dezimal = gDezimalTrenner;
    return {gruppe.empty() ? std::string_view(".") : gruppe, dezimal.empty() ? std::string_view(",") : dezimal};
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
    // nd counts the digits on both sides of the point, so "12." and ".5" are numbers, the point
    // included, while a lone "." is none.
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
    // The exponent belongs to the number only when a digit follows: "3e5" is taken whole, "3e"
    // ends after the 3.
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
        *value = zahlnotation::AusC(s.substr(start, i - start));
    // Counted from the start of the text, leading blanks included: "  12 Euro" gives 4.
    return i;
}

double roundHalfEven(double v)
{
    // nearbyint follows the thread's rounding mode, so that is set to nearest for the call and put
    // back afterwards. Ties go to the even number: 2.5 gives 2, 3.5 gives 4.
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
    // From column 10 on, winners (even) and quota (odd) alternate: 10 is "r1", 11 "q1", 12 "r2".
    // SpaltenCaption and SpaltenBreite split the columns the same way and must change together
    // with this.
    if (c >= 10 && c <= kSpalten)
        return (c % 2 == 0 ? "r" : "q") + std::to_string(c % 2 == 0 ? (c - 8) / 2 : (c - 9) / 2);
    return {};
}

std::string SpaltenCaption(int c, lotterie::Lotterie l)
{
    if (c == 1) return "Zhg.";
    if (c == 2) return "Datum";
    if (c >= 3 && c <= 7) return "Z" + std::to_string(c - 2);
    // Eurojackpot's Eurozahlen, EuroMillions' Sterne
    if (c == 8 || c == 9)
        return lotterie::Von(l).zweitzahl + std::to_string(c - 7);
    if (c >= 10 && c <= kSpalten)
        return c % 2 == 0 ? "Rang" + zweistellig((c - 8) / 2) : "Quote" + zweistellig((c - 9) / 2);
    return {};
}

int SpaltenBreite(int c)
{
    if (c == 1) return 600;
    if (c == 2) return 1300;
    if (c >= 3 && c <= 9) return 330;
    // Winners columns widen with the class and quota columns narrow: columns 10 and 11 get 820 and
    // 1550, columns 12 and 13 get 840 and 1500.
    if (c >= 10 && c <= kSpalten)
        return c % 2 == 0 ? 800 + 20 * ((c - 8) / 2) : 1600 - 50 * ((c - 9) / 2);
    return 0;
}

// `slot` runs from 1 to kSlots and is not checked here. Slot 1 gives "Q01 = 5+2"; Eurojackpot has
// no class in slot 13, so its label is a dash.
std::string QuotenCaptionMitKlasse(int slot, lotterie::Lotterie l)
{
    std::string label = kKlassen[slot - 1];
    if (slot == 13 && l == lotterie::Lotterie::Eurojackpot)
        label = "--";
    return "Q" + zweistellig(slot) + " = " + label;
}

bool IstZahl(std::string_view text) { return zahlnotation::Lese(text, lokal()).has_value(); }

std::optional<double> LeseZahl(std::string_view text) { return zahlnotation::Lese(text, lokal()); }

// Text after the number is ignored, and no number gives 0; HatFuehrendeZahl tells that apart from
// a written 0.
double FuehrendeZahl(std::string_view text)
{
    double v = 0;
    leadingNumber(text, &v);
    return v;
}

bool HatFuehrendeZahl(std::string_view text) { return leadingNumber(text, nullptr) > 0; }

std::string FormatGanz(double v) { return zahlnotation::Schreibe(v, 0, lokal()); }
std::string FormatBetrag(double v) { return zahlnotation::Schreibe(v, 2, lokal()); }
// ZellGanz and ZellBetrag write in this notation, FormatGanz and FormatBetrag in the unadjusted
// local one.
zahlnotation::Notation ZellNotation() { return zahlnotation::Lesbar(lokal()); }
std::string ZellGanz(double v) { return zahlnotation::Schreibe(v, 0, ZellNotation()); }
std::string ZellBetrag(double v) { return zahlnotation::Schreibe(v, 2, ZellNotation()); }

// `grund` is set only when the year's digit count is the cause; on any other failure it keeps its
// old content, so the caller starts with it empty.
std::optional<year_month_day> LeseDatum(std::string_view text, std::string* grund)
{
    std::string_view s = vb::TrimBlanks(text);
    // three whole numbers, each with blanks and a sign allowed before it,
    // joined by one character each
    size_t pos = 0;
    // from_chars takes a minus but no plus, hence the plus is skipped by hand. `ziffern` counts
    // the written digits, leading zeros included, for the year check below.
    auto ganz = [&](int& out, size_t& ziffern) {
        while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t'))
            ++pos;
        const size_t anfang = pos + (pos < s.size() && s[pos] == '+');
        ziffern = 0;
        while (anfang + ziffern < s.size() && s[anfang + ziffern] >= '0' && s[anfang + ziffern] <= '9')
            ++ziffern;
        // a number too long for an int is no date's either
        auto [p, ec] = std::from_chars(s.data() + anfang, s.data() + s.size(), out);
        // Reading goes on with 0 so that an overlong year still reaches the four-digit check and
        // gets its reason.
        if (ec == std::errc::result_out_of_range) {
            out = 0;
            p = s.data() + anfang + ziffern;
        } else if (ec != std::errc()) {
            return false;
        }
        pos = static_cast<size_t>(p - s.data());
        return true;
    };
    auto zeichen = [&](char& out) {
        if (pos >= s.size())
            return false;
        out = s[pos++];
        return true;
    };
    int a = 0, b = 0, c = 0;
    size_t za = 0, zb = 0, zc = 0;
    char s1 = 0, s2 = 0;
    // The calls share `pos` and must run in this order. Anything left over refuses the text, so
    // "24.06.2022 12:00" is no date.
    if (!ganz(a, za) || !zeichen(s1) || !ganz(b, zb) || !zeichen(s2) || !ganz(c, zc) || pos != s.size())
        return std::nullopt;
    if (s1 != s2)
        return std::nullopt;
    int d, m, y;
    size_t jahrZiffern;
    // More than two digits before a "-" mean the year comes first; "12-03-2021" is read day first.
    // With "/" or "." the day always leads, so "2021/03/12" fails on its two-digit year.
    if (s1 == '-' && za > 2) { y = a; m = b; d = c; jahrZiffern = za; }            // 2021-03-12
    else if (s1 == '.' || s1 == '/' || s1 == '-') { d = a; m = b; y = c; jahrZiffern = zc; }
    else return std::nullopt;
    // a year is written with four digits: "24.06.67558" is no 24.06.2022, nor
    // "17.06.22" a guess at its century
    if (jahrZiffern != 4) {
        // The reason is given only if day and month are plausible: "17.06.22" gets it, "99.99.22"
        // does not.
        if (grund && m >= 1 && m <= 12 && d >= 1 && d <= 31)
            *grund = "das Jahr hat nicht vier Ziffern";
        return std::nullopt;
    }
    year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // ok() turns down days the month lacks, such as 30.02.2024. The ints are tested for less than
    // 1 because the casts above lose the sign.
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
    // The records go out as their raw bytes, so the layout of ZiehungSatz is the file format.
    std::string_view bytes(reinterpret_cast<const char*>(saetze.data()), saetze.size() * sizeof(ZiehungSatz));
    if (!platform::WriteFileAtomic(path, bytes, fehlerText))
        return false;
    // The index goes only after the new records are in place; a failed write leaves it beside the
    // old file. Errors from here on do not change the result.
    std::error_code ec;
    fs::path dax = DaxPfad(path);
    // the index is the program's own file; anything else at its name stays
    if (platform::WhatLiesAt(dax).kind == platform::FileKind::Regular) {
        // Windows does not delete a read-only file, so write permission is added first.
        fs::permissions(dax, fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove(dax, ec);
    }
    return true;
}

int ZellSpalte(const Zeile& row, int spalte, lotterie::Lotterie l)
{
    if (spalte < SpalteGewinner(1) || spalte > SpalteQuote(kSlots))
        return spalte;
    // Counted from SpalteGewinner(0), an offset of 4 is the winners of slot 2 and an offset of 5
    // its quota.
    const int slot = (spalte - SpalteGewinner(0)) / 2;
    const bool quote = (spalte - SpalteGewinner(0)) % 2 != 0;
    const size_t datum = static_cast<size_t>(Nr(Spalte::Datum) - 1);
    // A row too short to hold a date is looked up with an empty one.
    const int s = Gewinnklassen::Slot(slot, row.size() > datum ? vb::Trim(row[datum]) : std::string_view(), l);
    return quote ? SpalteQuote(s) : SpalteGewinner(s);
}

// ---------------------------------------------------------------------------

void Durchschnitt(const std::string& ziehungsDatei, int32_t von, int32_t bis, lotterie::Lotterie l, double stats[6][14])
{
    // Rows 0 to 2 of `stats` take the highest, lowest and mean quota, rows 3 to 5 the same for
    // winners; the column is the class, and column 0 stays 0. kStart marks a minimum not yet
    // found.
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
            // Bounds are 1-based and inclusive, and 0 or less means open. With 100 records, 90 to
            // 500 reads the 11 records 90 to 100. An unopened file or empty range leaves all
            // results 0.
            if (von <= 0)
                von = 1;
            if (bis <= 0 || bis > n)
                bis = static_cast<int32_t>(n);
            if (bis >= von) {
                recs.resize(static_cast<size_t>(bis - von + 1));
                const int64_t got = f.ReadBlock(von, recs.data(), static_cast<int64_t>(recs.size()));
                // Cut to what was really read, else the blank records would count as draws without
                // winners.
                recs.resize(static_cast<size_t>(std::max<int64_t>(got, 0)));
            }
        }
    }
    for (const ZiehungSatz& z : recs) {
        // Asked per draw, so a class is averaged only over the draws that have it.
        const int klassen = Gewinnklassen::Anzahl(l, z);
        for (int k = 1; k <= klassen; ++k) {
            // the class's winners and quota, wherever the draw keeps them
            const Gewinnklassen::Werte werte = Gewinnklassen::KlassenWerte(k, z, l);
            const double q = werte.quote;
            // A quota of 0 is left out, while 0 winners count: quotas 0, 10 and 21 average 15
            // (15.5 truncated), winners 0, 1 and 2 average 1 with a minimum of 0.
            if (q > 0) {
                stats[0][k] = std::max(stats[0][k], q);
                stats[1][k] = std::min(stats[1][k], q);
                ++qAnz[k];
                qSum[k] += q;
            }
            const double w = werte.gewinner;
            stats[3][k] = std::max(stats[3][k], w);
            stats[4][k] = std::min(stats[4][k], w);
            ++wAnz[k];
            wSum[k] += werte.gewinner;
        }
    }
    for (int k = 1; k <= 13; ++k) {
        if (qAnz[k] > 0)
            stats[2][k] = std::trunc(qSum[k] / static_cast<double>(qAnz[k]));
        if (wAnz[k] > 0)
            stats[5][k] = static_cast<double>(wSum[k]) / static_cast<double>(wAnz[k]);
        // A minimum that never moved is shown as 0.
        if (stats[1][k] == kStart)
            stats[1][k] = 0;
        if (stats[4][k] == kStart)
            stats[4][k] = 0;
    }
}

std::string Zweistellig(int n) { return zweistellig(n); }
std::string FormatZahl(double v, int nachkomma) { return zahlnotation::Schreibe(v, nachkomma, lokal()); }
double RundeGerade(double v) { return roundHalfEven(v); }
char TausenderZeichen() { return tausender(); }
// A view into the global or a literal, so it must not be kept across a change of the setting.
std::string_view TausenderTrenner() { return lokal().gruppe; }
char DezimalZeichen() { return dezimal(); }

} // namespace modZiehungsDaten
