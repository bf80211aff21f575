/*
 * Turns number texts and marked grid positions into group lines, column colours and exclusion list
 * files. Number texts are cut at blanks by woerter, on which the choice, the sizes, the groups and
 * the ranks are built. For an exclusion list AusschlussBasis and AusschlussPfad give the name,
 * Rangfolge and AusschlussTipp the records, and SchreibeAusschlussliste writes the records first
 * and the companion keys second. Nothing is kept between calls.
 */
#include "analysis/modZahlenfinderAusgaben.h"

#include "core/MadeFiles.h"
#include "core/TipListSides.h"
#include "core/VbRuntime.h"
#include "core/modGetID.h"
#include "platform/TextFile.h"
#include "platform/profile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace modZahlenfinderAusgaben {

namespace {

// Runs of blanks make empty pieces, which are dropped, so "33 07  12 " gives 33, 07 and 12. The
// result holds views: the text behind them has to outlive it.
std::vector<std::string_view> woerter(std::string_view text)
{
    std::vector<std::string_view> out;
    for (std::string_view t : vb::Split(text, ' '))
        if (!t.empty())
            out.push_back(t);
    return out;
}

std::string zwei(int n)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

} // namespace

std::vector<std::string> Wahlzahlen(std::string_view text)
{
    std::vector<std::string> out;
    for (std::string_view t : woerter(text))
        out.emplace_back(t);
    return out;
}

std::string PruefeName(std::string_view name)
{
    if (modGruppenDatei::GueltigerName(name))
        return {};
    return "Der Name \"" + std::string(vb::Trim(name)) +
           "\" kann nicht verwendet werden.\r\nEin Dateiname darf weder \"/\", \"\\\" noch \"..\" enthalten.";
}

bool SchreibeBegleitdatei(const std::string& iniPfad, const std::string& listePfad, const std::string& systemzahlen,
                          int anzahl)
{
    namespace p = platform::profile;
    std::string filter;
    for (int i = 0; i < 30; ++i)
        filter += i ? ",0" : "0";
    bool ok = p::WriteString("DATEI ", "Name ", listePfad, iniPfad);
    // The write stands left of && so that it still runs after an earlier key has failed; the other
    // way round, one failure would skip the remaining keys.
    ok = p::WriteString("ZAHLENAUSWAHL", "Systemzahlen", systemzahlen, iniPfad) && ok;
    ok = p::WriteString("ZAHLENAUSWAHL", "Bankzahlen", "", iniPfad) && ok;
    ok = p::WriteString("ZAHLENAUSWAHL", "SZ", std::to_string(anzahl), iniPfad) && ok;
    ok = p::WriteString("ZAHLENAUSWAHL", "BZ", "0", iniPfad) && ok;
    ok = p::WriteString("VERWENDET", "FILTER", filter, iniPfad) && ok;
    ok = p::WriteString("SYSTEMAUSWAHL", "PATH", listePfad, iniPfad) && ok;
    return ok;
}

std::optional<std::vector<int>> Groessen(std::string_view text)
{
    std::vector<int> out;
    for (std::string_view t : woerter(text)) {
        // At most four digits keeps a size at 9999 or below, well inside int. One bad word refuses
        // the whole text: "5 x 3" gives none, not 5 and 3.
        if (t.size() > 4 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        const int g = vb::ValLong(t);
        if (g < 1)
            return std::nullopt;
        out.push_back(g);
    }
    if (out.empty())
        return std::nullopt;
    return out;
}

// Takes the sizes in turn and starts again after the last: 7 numbers with sizes 3 and 2 give
// groups of 3, 2 and 2. Sizes must be at least 1, as Groessen ensures, since a list of zeros would
// never move next forward and the loop would not end.
std::vector<modGruppenDatei::Zeile> Gruppen(std::string_view zahlenText, const std::vector<int>& groessen)
{
    const auto zahlen = woerter(zahlenText);
    std::vector<modGruppenDatei::Zeile> out;
    if (groessen.empty())
        return out;
    size_t next = 0;
    for (size_t i = 0; next < zahlen.size(); i = (i + 1) % groessen.size()) {
        const size_t bis = std::min(zahlen.size(), next + static_cast<size_t>(groessen[i]));
        std::string liste;
        for (size_t k = next; k < bis; ++k)
            liste += (k > next ? " " : "") + std::string(zahlen[k]);
        modGruppenDatei::Zeile z;
        z[modGruppenDatei::kName] = modGruppenDatei::GruppenName(static_cast<int>(out.size()) + 1);
        z[modGruppenDatei::kVon] = "0";
        // The upper bound is the group's real length, capped: a group of 4 gets "4", a group of 8
        // gets "6" while kZahlen still lists all 8.
        z[modGruppenDatei::kBis] = std::to_string(std::min<size_t>(bis - next, 6));
        z[modGruppenDatei::kZahlen] = liste;
        out.push_back(z);
        next = bis;
    }
    return out;
}

// Slot 0 is spare so that columns index directly. With 10 columns, n = 7 and sizes 3 and 2,
// columns 1 to 3 stay -1, 4 to 6 get 0, 7 and 8 get 1, and 9 and 10 get 0 from a block cut short.
// An n above the column count starts at column 1. As in Gruppen, the sizes must be at least 1.
std::vector<int> BlockFarben(int spalten, int n, const std::vector<int>& groessen)
{
    std::vector<int> out(static_cast<size_t>(std::max(spalten, 0)) + 1, -1);
    if (groessen.empty())
        return out;
    int k = std::max(spalten - n, 0);
    while (k < spalten)
        for (size_t m = 0; m < groessen.size() && k < spalten; ++m)
            for (int i = 0; i < groessen[m] && k < spalten; ++i)
                out[static_cast<size_t>(++k)] = static_cast<int>(m);
    return out;
}

std::string OhneZahl(std::string_view text, int q)
{
    // The added blank makes every two-digit number three characters wide, so number q starts at 3
    // * (q - 1). For "07 12 33" and q = 2, " 12" is cut at 3 and "07 33" remains. This needs
    // two-digit numbers with single blanks between them; a q past the end removes nothing.
    std::string t = " " + std::string(text);
    const size_t ab = static_cast<size_t>(3 * (std::max(q, 1) - 1));
    if (ab < t.size())
        t.erase(ab, 3);
    return std::string(vb::Trim(t));
}

std::string AusschlussBasis(const std::string& ordner, const std::string& stepliste)
{
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
    // taken.
    std::string name = stepliste.substr(stepliste.find_last_of("/\\") + 1);
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".txt") == 0)
        name.replace(name.size() - 4, 4, ".qxt");
    std::string basis = ordner;
    if (!basis.empty() && basis.back() != '/' && basis.back() != '\\')
        basis += '/';
    return basis + "!!AS_" + name;
}

std::string AusschlussPfad(const std::string& basis, int n)
{
    std::string nr = "0" + std::to_string(n);
    if (nr.size() > 4)
        nr = nr.substr(nr.size() - 4);
    std::string pfad = basis;
    // The last ".qxt" is the one replaced, so an earlier one inside the folder or name stays:
    // "a.qxt" with 500 becomes "a_0500.qxt".
    const size_t at = pfad.rfind(".qxt");
    if (at == std::string::npos)
        return pfad + "_" + nr + ".qxt";
    return pfad.replace(at, 4, "_" + nr + ".qxt");
}

// A list of n rows needs at least n + 1 grid rows: 1200 rows give 500 and 1000, and 501 rows give
// 500. Below that a single list of one row less is made, 499 for 500 rows; with one row or none
// the result is empty.
std::vector<int> AusschlussGroessen(int zeilen)
{
    std::vector<int> out;
    for (int n = 500; n <= 4500 && zeilen >= n + 1; n += 500)
        out.push_back(n);
    if (out.empty() && zeilen > 1)
        out.push_back(zeilen - 1);
    return out;
}

std::vector<int> Rangfolge(std::string_view zahlenText)
{
    std::vector<int> out;
    for (std::string_view t : woerter(zahlenText))
        out.push_back(vb::CLng(vb::Val(t)));
    return out;
}

std::optional<TippSatz> AusschlussTipp(const std::vector<int>& rang, const std::vector<int>& positionen)
{
    std::vector<int> zahlen;
    for (int p : positionen)
        if (p >= 0 && p < static_cast<int>(rang.size()))
            zahlen.push_back(rang[static_cast<size_t>(p)]);
    // Sorting comes before the check because adjacent_find sees equal numbers only side by side,
    // and front and back then are the smallest and largest. The size is tested first, so neither
    // is read on an empty vector. Positions outside the ranks were skipped above and show up here
    // as a missing number.
    std::sort(zahlen.begin(), zahlen.end());
    if (zahlen.size() != 5 || std::adjacent_find(zahlen.begin(), zahlen.end()) != zahlen.end() || zahlen.front() < 1 ||
        zahlen.back() > 50)
        return std::nullopt;
    TippSatz t;
    std::string text;
    for (size_t i = 0; i < 5; ++i) {
        t.Zahlen[i] = static_cast<uint8_t>(zahlen[i]);
        text += (i ? " " : "") + zwei(zahlen[i]);
    }
    t.IdNr = vb::CLng(modGetID::GetIdNr(text));
    // no slip number: the main window gives one when it opens the list
    t.SetScheinNr("");
    return t;
}

// The file is the plain memory image of the records, one after another without a header. The path
// must end in a four-character extension such as ".qxt", because the log's name is made by cutting
// four characters. If the companion keys fail, the new list is already on disk and stays there.
bool SchreibeAusschlussliste(const std::string& pfad, const std::vector<TippSatz>& tipps,
                             const std::string& systemzahlen, std::string* fehler, std::string* datei, int* err)
{
    std::string bytes(tipps.size() * sizeof(TippSatz), '\0');
    if (!tipps.empty())
        std::memcpy(bytes.data(), tipps.data(), bytes.size());
    if (!platform::WriteFileAtomic(pfad, bytes, fehler, err)) {
        if (datei)
            *datei = pfad;
        return false;
    }
    // an earlier list's log goes with it; a user's file of that name stays
    MadeFiles::RemoveOwn(pfad.substr(0, pfad.size() - 4) + ".log");
    const std::string ini = TipListSides::Companion(pfad);
    // told by the caller with the list's name
    platform::profile::CallerReports selbst;
    if (!SchreibeBegleitdatei(ini, pfad, std::string(vb::Trim(systemzahlen)), 50)) {
        if (fehler)
            *fehler = "Die Begleitdatei " + ini + " konnte nicht geschrieben werden.";
        if (datei)
            *datei = ini;
        return false;
    }
    return true;
}

} // namespace modZahlenfinderAusgaben
