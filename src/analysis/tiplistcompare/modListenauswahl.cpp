/*
 * Answers questions about a tip list from its file name and from its companion text. The row count
 * is summed as a double, either from the log lines or, when the text has none, from one profile
 * key, and becomes an int64 only at the end, through one clamp. The tests on names are plain
 * string checks and open no file.
 */
#include "analysis/tiplistcompare/modListenauswahl.h"

#include "core/Lesegrenzen.h"
#include "core/TipListSides.h"
#include "core/VbRuntime.h"
#include "core/modDateiOperationen.h"
#include "platform/TextFile.h"
#include "platform/profile.h"

#include <cmath>
#include <cstdint>
#include <strings.h>

namespace modListenauswahl {

namespace {

// Drops the grouping marks so that a count such as "1.234" reaches Val as 1234 and not as a
// fraction.
std::string ZahlText(std::string_view t)
{
    std::string out;
    for (char c : vb::Trim(t))
        if (c != '.' && c != '_')
            out += c;
    return out;
}

// A count read from a text: a number beyond any row count (or no number)
// has no place in an int64 and is held at its bounds (0 for none).
int64_t zeilenZahl(double v)
{
    if (std::isnan(v))
        return 0;
    // The bounds lie just inside the int64 range (about 9.22e18); casting a double beyond that
    // range is undefined, so the tests must precede the cast.
    if (v >= 9.2e18)
        return INT64_MAX;
    if (v <= -9.2e18)
        return INT64_MIN;
    return static_cast<int64_t>(v);
}

} // namespace

int64_t AngleichZeilen(const std::string& iniText)
{
    double sum = 0;
    for (const std::string& line : platform::SplitLines(iniText)) {
        if (line.find("Durch Angleich wurden") == std::string::npos)
            continue;
        // The phrase has 21 characters, so in a line that starts with it the number begins after
        // one more blank: "Durch Angleich wurden 1.234 Tipp" adds 1234.
        const size_t from = vb::ByteOffset(line, 22);
        const size_t tipp = line.find("Tipp", from);
        if (tipp == std::string::npos)
            continue;
        sum = std::nearbyint(sum + vb::Val(ZahlText(std::string_view(line).substr(from, tipp - from))));
    }
    return zeilenZahl(sum);
}

int64_t HinzugefuegteReihen(const std::string& listPath)
{
    const std::string ini = TipListSides::Companion(listPath);
    const std::string text = modDateiOperationen::ReadTextFile(ini, lesegrenzen::kBegleiter);
    // One log line is enough to leave the key unread, even when the lines add up to 0.
    if (text.find("Durch Angleich wurden") != std::string::npos)
        return AngleichZeilen(text);
    const std::string key = platform::profile::GetString("PER FUNKTION NACHTRÄGLICH HINZUGEFÜGTE TIPPREIHEN",
                                                         "WAHLZAHL-SUMMEN ANGLEICHEN", "", ini);
    return zeilenZahl(std::nearbyint(vb::Val(ZahlText(key))));
}

bool Angeglichen(const std::string& name)
{
    // The length test comes first, since size() - 7 would wrap around for a shorter name.
    return name.size() >= 7 && name.compare(name.size() - 7, 7, "[A].qxt") == 0;
}

bool Summenzeile(const std::string& name)
{
    return name.find("SPALTENSUMMEN") != std::string::npos || name.find("Zwischensumme") != std::string::npos ||
           vb::Trim(name).empty();
}

std::string PTeil(const std::string& name)
{
    const std::string t(vb::Trim(name));
    // Searching from the end makes "Plan P12" give "P12", not "Plan P12".
    const size_t p = t.rfind('P');
    return p == std::string::npos ? std::string() : t.substr(p);
}

} // namespace modListenauswahl
