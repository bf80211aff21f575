/*
 * Filters rows by how many of their numbers were drawn often in a chosen period. CountJahrestrend
 * fills the count per number, and Jahrestrend weighs it against the limit and returns the test for
 * a row. Bars and AxisRange work on the same counts and need the same limit for the chart to match
 * the filter. ParseSperrzahlen brings typed numbers into the text form that IsGesperrt compares.
 */
#include "filters/zusatz/modZF04.h"
#include "core/Zahlnotation.h"

#include "core/RecordFile.h"
#include "core/VbRuntime.h"
#include "core/modSubroutinen.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace modZF04 {

const char* const kVerhaeltnis[6] = {"0:5", "1:4", "2:3", "3:2", "4:1", "5:0"};

namespace {

std::string TwoDigitsModZF04(int n)
{
    char b[16];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

bool Numeric(std::string_view text, double& value)
{
    const std::string t(vb::TrimBlanks(text));
    if (t.empty())
        return false;
    // Refuses words such as "inf" and "nan" before the conversion sees them.
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' || c == 'e'
              || c == 'E'))
            return false;
    const auto v = zahlnotation::LeseC(t);
    value = v.value_or(0);
    return v && std::isfinite(*v);
}

uint64_t Mask(const std::string& sperrzahlen)
{
    uint64_t m = 0;
    for (int n = 1; n <= 50; ++n)
        if (IsGesperrt(sperrzahlen, n))
            m |= uint64_t{1} << n;
    return m;
}

} // namespace

int16_t ParseFiltergrenze(std::string_view stored)
{
    // "8.5" gives 8, "9.5" gives 10 and "0.4" falls back to 9. The range test has to precede the
    // cast to 16 bits.
    const int32_t v = vb::CLng(vb::Val(stored));
    return v < 1 || v > 32767 ? kDefaultLimit : static_cast<int16_t>(v);
}

int16_t ReadFiltergrenze(const std::string& hauptIni)
{
    return ParseFiltergrenze(modSubroutinen::ReadIni("ZUSATZFILTER", "ZF04", "", hauptIni));
}

// Stricter than ParseFiltergrenze: "9 x" is refused here, though its leading 9 would be read
// there.
bool IsLimitAnswer(std::string_view answer)
{
    double v = 0;
    return Numeric(answer, v) && v <= 32767;
}

bool CountJahrestrend(const std::string& drawFile, int32_t von, int32_t bis, Zaehler& out, std::string* error)
{
    out.fill(0);
    RecordFile<ZiehungSatz> f(drawFile, true);
    if (!f.IsOpen()) {
        if (error)
            *error = f.Error();
        return false;
    }
    // With 55 records, von 0 and bis 60 read 1..55. An empty range is a success with zero counts.
    const int64_t first = std::max<int64_t>(1, von);
    const int64_t last = std::min<int64_t>(f.Count(), bis);
    if (first > last)
        return true;
    std::vector<ZiehungSatz> draws(static_cast<size_t>(last - first + 1));
    // A short read is a failure even when the file reports no error of its own.
    if (f.ReadBlock(first, draws.data(), static_cast<int64_t>(draws.size())) != static_cast<int64_t>(draws.size())) {
        if (error)
            *error = f.Error().empty() ? "Die Ziehungsdatei endet vorzeitig." : f.Error();
        out.fill(0);
        return false;
    }
    for (const ZiehungSatz& z : draws)
        for (uint8_t n : z.Zahlen)
            if (n >= 1 && n <= 50)
                ++out[n];
    return true;
}

std::string ParseSperrzahlen(std::string_view answer)
{
    std::string out;
    for (std::string_view part : vb::Split(vb::Trim(answer), ' ')) {
        if (part.empty())
            continue;
        const double v = vb::Val(part);
        // Fractions are dropped, not rounded: 7.5 adds nothing. A number typed twice stays in the
        // text twice.
        if (v >= 1 && v <= 50 && v == std::floor(v))
            out += TwoDigitsModZF04(static_cast<int>(v)) + " ";
    }
    return out;
}

// Needs the form ParseSperrzahlen returns: a bare "5" does not match the number 5.
bool IsGesperrt(const std::string& sperrzahlen, int n)
{
    const std::string two = TwoDigitsModZF04(n);
    for (std::string_view part : vb::Split(sperrzahlen, ' '))
        if (part == two)
            return true;
    return false;
}

modZusatzfilter::Criterion Jahrestrend(const Zaehler& counts, int16_t limit, const std::string& sperrzahlen,
                                       const Ticks& ticks)
{
    // Bit n stands for number n; building both masks once leaves only bit tests for each row.
    uint64_t frequent = 0;
    for (int n = 1; n <= 50; ++n)
        if (counts[static_cast<size_t>(n)] >= limit)
            frequent |= uint64_t{1} << n;
    const uint64_t blocked = Mask(sperrzahlen);
    return [frequent, blocked, ticks](const TippSatz& row) {
        int j = 0;
        for (uint8_t n : row.Zahlen) {
            if (n < 1 || n > 50)
                continue;
            const uint64_t bit = uint64_t{1} << n;
            // Ends the test whatever was counted so far and whichever ratios are ticked.
            if (blocked & bit)
                return true;
            if (frequent & bit)
                ++j;
        }
        // Two frequent numbers pick ticks[2], the ratio "2:3"; a skipped number counts as not
        // frequent.
        return ticks[static_cast<size_t>(j)];
    };
}

std::string SettingsText(const std::string& von, const std::string& bis, const Ticks& ticks)
{
    std::string s = " " + von + "-" + bis + ": ";
    for (size_t j = 0; j < ticks.size(); ++j)
        if (ticks[j])
            s += std::string(kVerhaeltnis[j]) + ", ";
    return s;
}

std::vector<Bar> Bars(const Zaehler& counts, int16_t limit)
{
    std::vector<Bar> bars;
    for (int i = 1; i <= 50; ++i) {
        const int32_t c = counts[static_cast<size_t>(i)];
        Bar b;
        b.label = std::to_string(i);
        // With limit 9 a count of 12 stands at 12 and a count of 7 hangs at -7; valueText keeps
        // the true count.
        b.value = c >= limit ? c : -c;
        b.valueText = std::to_string(c);
        b.hint = "Zahl " + TwoDigitsModZF04(i) + " = " + std::to_string(c) + " x gezogen";
        bars.push_back(b);
    }
    return bars;
}

std::pair<double, double> AxisRange(const Zaehler& counts, int16_t limit)
{
    // Skips the unused slot 0. Limit 9 and a highest count of 14 give -10 to 16, and the lowest
    // possible bar is -8.
    const int32_t top = *std::max_element(counts.begin() + 1, counts.end());
    return {-(limit + 1.0), top + 2.0};
}

std::string Title(const std::string& lotterie)
{
    return lotterie + " - Jahrestrend";
}

std::string Footer(const std::string& von, const std::string& bis, int32_t anzahl)
{
    return "Auswertungszeitraum " + von + "-" + bis + " = " + ModTools::FormatAnzahl(anzahl) + " Ziehungen";
}

} // namespace modZF04
