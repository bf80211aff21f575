/*
 * Translates filter settings between tick states or typed number lists and the text entries of a
 * macro file. One table gives each filter its settings key and its option values, and both
 * directions rely on its order. Saving a filter puts a restorable form under [Einstellungen] and
 * the allowed values under [FLAG], then commits both together. Reading back starts from the
 * caller's current ticks and changes only the positions the text decides. When a list is opened,
 * the macro recorded with it is compared with the global gMakroDatei, which may be switched before
 * it is stored and shown.
 */
#include "filters/modMAKRO.h"

#include "core/VbRuntime.h"
#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/StatusHook.h"
#include "core/modSubroutinen.h"
#include "platform/Paths.h"
#include "platform/profile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace modMAKRO {

namespace {

std::vector<int> range(int n)
{
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(i);
    return v;
}

// Position i holds filter i + 1, and the values stand in the order of the options, since ticks are
// matched to them by index. Reordering values would give stored ticks another meaning. An empty
// list marks a filter whose numbers are typed in.
const std::array<MakroFilter, kFilter>& filters()
{
    static const std::array<MakroFilter, kFilter> f = {{
        {"GroßKlein", range(6)},
        {"GeradeUngerade", range(6)},
        {"GroßKleinEZ", range(6)},
        {"GeradeUngeradeEZ", range(6)},
        {"AnzDekaden", range(6)},
        {"IdentDistanz", range(6)},
        {"Zahlensummen", {}},
        {"IdNr-Art", range(4)},
        {"Endzifferhäufung", range(6)},
        {"Zahlengitter", {5, 6, 8, 9, 10, 12, 15, 16, 20, 25}},
        {"MehrlingeHorizontal", {0, 2, 22, 3, 32, 4, 5}},
        {"Spaltenhäufung", {1, 2, 22, 3, 32, 4, 5}},
        {"Bandbreiten", {}},
        {"AnzPrimzahlen", range(6)},
        {"ID-Endziffer", range(10)},
    }};
    return f;
}

// The result is a view into the caller's text and must not outlive it. The cast to unsigned char
// is needed because isspace is undefined for negative char values, which umlaut bytes can be.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// The Val of an item (none = 0); false when it has a fraction, so it equals
// no whole filter value.
bool leadingNumber(std::string_view s, long& value)
{
    double v = vb::Val(s);
    if (v != std::floor(v))
        return false;
    // Clamping before the cast keeps huge numbers from overflowing long. The limits lie far
    // outside 0 to 255, so a clamped value is still refused as a filter value.
    value = static_cast<long>(std::clamp(v, -100000.0, 100000.0));
    return true;
}

// Both kinds of slash count as separators. A path without one gives an empty text when the
// separator is asked for, otherwise the whole path.
std::string lastPart(const std::string& path, bool withSeparator)
{
    size_t p = path.find_last_of("/\\");
    if (p == std::string::npos)
        return withSeparator ? std::string() : path;
    return path.substr(withSeparator ? p : p + 1);
}

} // namespace

// n counts from 1; at() throws std::out_of_range for anything outside 1 to 15, including 0, which
// wraps to a huge index.
const MakroFilter& Filter(int n)
{
    return filters().at(static_cast<size_t>(n - 1));
}

std::string FlagKey(int n)
{
    std::string d = std::to_string(n);
    return "F" + std::string(d.size() < 3 ? 3 - d.size() : 0, '0') + d;
}

// "-1,2,-1" allows only 2, while "1,,3" allows 0, 1 and 3. Items with a fraction are skipped, and
// duplicates set the same bit again.
ErlaubteWerte ParseFlagWerte(std::string_view text)
{
    ErlaubteWerte w;
    if (trim(text).empty())
        return w;   // an empty entry allows nothing, an empty item in a list is 0
    for (std::string_view item : vb::Split(text, ',')) {
        long v = 0;
        if (leadingNumber(item, v) && v >= 0 && v <= 255)
            w.set(static_cast<size_t>(v));
    }
    return w;
}

ErlaubteWerte ReadFlagWerte(const std::string& makroPath, int n)
{
    return ParseFlagWerte(modSubroutinen::ReadIni("FLAG", FlagKey(n), "", makroPath, 1024));
}

std::string EinstellungenText(const std::vector<bool>& ticks)
{
    std::string s;
    for (bool t : ticks)
        s += t ? "1," : "0,";
    if (!s.empty())
        s.pop_back();
    return s;
}

// An unticked option keeps its place as -1, because 0 is a real value for several filters. For
// filter 11 with the first and third options ticked the text is "0,-1,22,-1,-1,-1,-1". Ticks
// missing at the end count as unticked.
std::string FlagText(int n, const std::vector<bool>& ticks)
{
    const auto& werte = Filter(n).werte;
    std::string s;
    for (size_t i = 0; i < werte.size(); ++i) {
        if (i > 0)
            s += ',';
        s += i < ticks.size() && ticks[i] ? std::to_string(werte[i]) : "-1";
    }
    return s;
}

// Runs of white space act as one separator, and blanks at either end leave no stray comma. Commas
// already in the list are copied as they are.
std::string ListenFlagText(std::string_view liste)
{
    std::string s;
    size_t i = 0;
    while (i < liste.size()) {
        while (i < liste.size() && std::isspace(static_cast<unsigned char>(liste[i])))
            ++i;
        size_t start = i;
        while (i < liste.size() && !std::isspace(static_cast<unsigned char>(liste[i])))
            ++i;
        if (i > start) {
            if (!s.empty())
                s += ',';
            s.append(liste.substr(start, i - start));
        }
    }
    return s;
}

// The text is kFilter characters long whatever the size of `used`, so that position n - 1 belongs
// to filter n.
std::string UseFilterText(const std::vector<bool>& used)
{
    std::string s;
    for (int i = 0; i < kFilter; ++i)
        s += i < static_cast<int>(used.size()) && used[static_cast<size_t>(i)] ? '1' : '0';
    return s;
}

// With the text "1,0,7" the first option is ticked, the second unticked and the third left as it
// was, unless the filter is number 6, where 7 ticks it. A blank text changes nothing. For a list
// filter the result is empty.
std::vector<bool> TicksAusEinstellungen(int n, std::string_view text, std::vector<bool> current)
{
    const size_t options = Filter(n).werte.size();
    current.resize(options, false);
    text = trim(text);
    if (text.empty())
        return current;
    auto items = vb::Split(text, ',');
    const bool identDistanz = n == 6;
    for (size_t i = 0; i < items.size() && i < options; ++i) {
        long v = 0;
        // The return value is not needed here: an item with a fraction leaves v at 0 and so counts
        // as unticked.
        leadingNumber(items[i], v);
        if (identDistanz)
            current[i] = v > 0;
        else if (v == 1)
            current[i] = true;
        else if (v == 0)
            current[i] = false;
    }
    return current;
}

std::string ListeAusEinstellungen(std::string_view text)
{
    std::string s(trim(text));
    for (char& c : s)
        if (c == ',')
            c = ' ';
    return s;
}

// Outer blanks are trimmed before counting, so the first visible character belongs to F01.
std::vector<bool> UseFilterTicks(std::string_view text, std::vector<bool> current)
{
    current.resize(kFilter, false);
    text = trim(text);
    for (size_t i = 0; i < text.size() && i < static_cast<size_t>(kFilter); ++i) {
        if (text[i] == '1')
            current[i] = true;
        else if (text[i] == '0')
            current[i] = false;
    }
    return current;
}

namespace {
bool makroCommitted(platform::profile::Document& makro, int* err)
{
    const bool ok = makro.Commit();
    if (err)
        *err = ok ? 0 : makro.ErrorNumber();
    return ok;
}
} // namespace

bool SaveFilterTicks(const std::string& makroPath, int n, const std::vector<bool>& ticks, int* err)
{
    // Bringing the ticks to the number of options first gives both entries the same number of
    // items.
    std::vector<bool> t = ticks;
    t.resize(Filter(n).werte.size(), false);
    platform::profile::Document makro(makroPath);
    // The && chain reaches the commit only when both Set calls have succeeded.
    return makro.Set("Einstellungen", Filter(n).einstellungenKey, EinstellungenText(t)) &&
           makro.Set("FLAG", FlagKey(n), FlagText(n, t)) && makroCommitted(makro, err);
}

// Both entries come from the same normalised text, so they hold the same items: "101  105" is
// stored as "101 105" under [Einstellungen] and as "101,105" under [FLAG].
bool SaveFilterListe(const std::string& makroPath, int n, std::string_view liste, int* err)
{
    std::string flag = ListenFlagText(liste);
    std::string einstellung = flag;
    for (char& c : einstellung)
        if (c == ',')
            c = ' ';
    platform::profile::Document makro(makroPath);
    return makro.Set("Einstellungen", Filter(n).einstellungenKey, einstellung) && makro.Set("FLAG", FlagKey(n), flag) &&
           makroCommitted(makro, err);
}

bool SaveUseFilter(const std::string& makroPath, const std::vector<bool>& used)
{
    return modSubroutinen::WriteIni("FLAG", "USEFILTER", UseFilterText(used), makroPath);
}

// The position gives the filter number, so "101" yields 1 and 3. Characters after the fifteenth
// are ignored.
std::vector<int> UsedFilters(std::string_view useFilter)
{
    std::vector<int> n;
    useFilter = trim(useFilter);
    for (size_t i = 0; i < useFilter.size() && i < static_cast<size_t>(kFilter); ++i)
        if (useFilter[i] == '1')
            n.push_back(static_cast<int>(i) + 1);
    return n;
}

std::string ReadUseFilter(const std::string& makroPath)
{
    return std::string(trim(modSubroutinen::ReadIni("FLAG", "USEFILTER", "", makroPath, 1024)));
}

std::string MakroStatusText(const std::string& makroPath)
{
    return lastPart(makroPath, false) + "...";
}

std::string CheckMakroPanelText(const std::string& makroPath)
{
    return "..." + lastPart(makroPath, true);
}

// The warning stays empty when no macro is recorded, when it is the loaded one, and when the user
// declines the switch. The main INI and the panel are updated in all cases.
std::string CheckTipplisteMakro(const std::string& companion, const MakroFrage& frage)
{
    const std::string recorded =
        platform::FromStoredPath(modSubroutinen::ReadIni("MAKRO", "NAME", "", companion, 1024));
    std::string warnung;
    if (!trim(recorded).empty()) {
        // a list received from elsewhere may name any file: only a macro is offered
        const std::string found = platform::ResolveCase(recorded);
        const bool mak = platform::HasExtension(found, ".mak");
        // A name without the .mak ending is never opened; it is treated like a file that does not
        // exist.
        const int err = mak ? platform::OpenRefusal(found, lesegrenzen::kMakro) : ENOENT;
        if (err == 0) {
            // The question is asked only when the names differ. On yes, the path as found on disk
            // is taken over, not the recorded spelling.
            if (recorded != gMakroDatei &&
                frage("Die gewählte Tippliste wurde über folgendes Makro erstellt:\r\n" + recorded +
                          "\r\nAktuell geladen ist jedoch das folgende Makro:\r\n" + gMakroDatei +
                          "\r\nMöchten Sie das Makro, über welches die Tippliste erstellt wurde, laden?",
                      "Makroname unterschiedlich"))
                gMakroDatei = found;
        } else {
            // one that is there but cannot be read is named as what it is
            warnung = err == ENOENT ? "Das Makro, über welches die Tippliste gefiltert wurde, fehlt!\r\n"
                                    : "Das Makro, über welches die Tippliste gefiltert wurde, kann nicht gelesen "
                                      "werden:\r\n" + lesegrenzen::Unlesbar(found, err, lesegrenzen::kMakro) + "\r\n";
            warnung += "Die Einstellungen des aktuell geladenen Makro's sind nicht die \r\n"
                       "welche zur Filterung der Tippliste verwendet wurden!";
        }
    }
    // This must follow the question, so that a macro just switched to is the one stored and shown.
    modSubroutinen::WriteIni("Filter-Makro", "Name", platform::StoredPath(gMakroDatei), gHauptIni);
    StatusHook::ShowPanelText(3, CheckMakroPanelText(gMakroDatei));
    return warnung;
}

} // namespace modMAKRO
