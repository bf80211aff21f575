/*
 * Edits, orders and stores a choice of numbers from 1 to 50 that is kept as plain text such as "03
 * 17 22". Texts are cut at blanks by Parts, and Zahlen turns the pieces into integers; the editing
 * functions return a new text and leave their input as it was, so no state is shared between
 * calls. SchreibeIni collects the choice and the chosen list row in one profile document and
 * commits it at the end. BaueTableau only computes button coordinates and touches no window.
 */
#include "systems/Zahlenauswahl.h"

#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "platform/TextFile.h"
#include "platform/profile.h"
#include "tiplist/modDateiOperationen.h"

#include <algorithm>
#include <set>

namespace Zahlenauswahl {

namespace {

// A blank is kept only when a non-blank stands before it, which drops leading blanks and shortens
// runs; the one left at the end goes after the loop. " 03  17 " becomes "03 17".
std::string Collapse(std::string s)
{
    std::string out;
    for (char c : s)
        if (c != ' ' || (!out.empty() && out.back() != ' '))
            out += c;
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The returned views point into the caller's text, which must outlive them unchanged.
std::vector<std::string_view> Parts(std::string_view text)
{
    std::vector<std::string_view> out;
    for (auto p : vb::Split(vb::Trim(text), ' '))
        if (!p.empty())
            out.push_back(p);
    return out;
}

// Out of range gives 0, which Zahlen skips; 0.5 passes the test but is cut to 0 and is skipped
// too. OrdneSystemzahlen relies on this range when it indexes its arrays.
int Wert(std::string_view part)
{
    const double v = vb::Val(part);
    return v > 0 && v <= 50 ? static_cast<int>(v) : 0;
}

// The width counts characters, not bytes: UTF-8 continuation bytes start with the bits 10 and are
// left out, so "ü" with its two bytes takes one column.
std::string PadRight(std::string s, size_t width)
{
    size_t chars = 0;
    for (unsigned char c : s)
        chars += (c & 0xC0) != 0x80;
    if (chars >= width)
        return s;
    return s + std::string(width - chars, ' ');
}

} // namespace

std::string Zwei(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string AddZahl(std::string_view text, int n)
{
    const std::string z = Zwei(n);
    if (text.find(z) != std::string_view::npos)
        return std::string(text);
    return Collapse(std::string(vb::Trim(std::string(text) + " " + z)));
}

std::string RemoveZahl(std::string_view text, int n)
{
    std::string s(text);
    const std::string z = Zwei(n);
    for (size_t p; (p = s.find(z)) != std::string::npos;)
        s.erase(p, z.size());
    return Collapse(std::string(vb::Trim(s)));
}

int Teile(std::string_view text)
{
    return static_cast<int>(Parts(text).size());
}

std::vector<int> Zahlen(std::string_view text)
{
    std::vector<int> out;
    for (auto p : Parts(text))
        if (int v = Wert(p))
            out.push_back(v);
    return out;
}

std::string ReverseZahlenText(std::string_view text)
{
    std::string s(text);
    std::replace(s.begin(), s.end(), ',', ' ');
    std::replace(s.begin(), s.end(), ';', ' ');
    // The separators must be replaced before this call, because parts holds views into s.
    auto parts = Parts(s);
    std::string out;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        out += (out.empty() ? "" : " ") + std::string(*it);
    return out;
}

std::string Aufsteigend()
{
    std::string s;
    for (int n = 1; n <= 50; ++n)
        s += (n > 1 ? " " : "") + Zwei(n);
    return s;
}

std::string OrdneSystemzahlen(std::string_view ranking, std::string_view systemText)
{
    std::string r(ranking);
    std::replace(r.begin(), r.end(), ',', ' ');
    std::replace(r.begin(), r.end(), ';', ' ');
    const std::vector<int> chosen = Zahlen(systemText);
    // Slot 0 stays unused so that a number is its own index. With the ranking "17,03,40" and the
    // system "03 05 17", the first pass puts 17 and 03 and skips 40 as not chosen, the second adds
    // 05: "17 03 05". A repeated number is put once.
    std::array<bool, 51> isChosen{}, placed{};
    for (int n : chosen)
        isChosen[static_cast<size_t>(n)] = true;
    std::string out;
    auto put = [&](int n) {
        if (!isChosen[static_cast<size_t>(n)] || placed[static_cast<size_t>(n)])
            return;
        placed[static_cast<size_t>(n)] = true;
        out += (out.empty() ? "" : " ") + Zwei(n);
    };
    for (int n : Zahlen(r))
        put(n);
    for (int n : chosen)
        put(n);
    return out;
}

std::string VollsystemName(int sz, int bz)
{
    return "Vollsystem " + std::to_string(sz) + "_" + std::to_string(bz) + "_aus50";
}

std::string VollsystemAnzahl(int32_t rows)
{
    return rows == 0 ? std::string() : ModTools::FormatAnzahl(rows);
}

bool SchreibeIni(const std::string& iniPath, const std::string& listPath, const Zahlenwahl& wahl,
                 const Systemzeile& row, bool filterBehalten, std::string* error)
{
    platform::profile::Document ini(iniPath);
    const std::string count(vb::Trim(row.anzahl));
    ini.Set("DATEI ", "Name ", platform::ToUtf8(listPath));
    ini.Set("ZAHLENAUSWAHL", "Systemzahlen", wahl.Systemzahlen());
    ini.Set("ZAHLENAUSWAHL", "Bankzahlen", wahl.Bankzahlen());
    ini.Set("ZAHLENAUSWAHL", "SZ", std::to_string(wahl.AnzSystem()));
    ini.Set("ZAHLENAUSWAHL", "BZ", std::to_string(wahl.AnzBank()));
    // The default "\x01" marks a missing key, so a FILTER that is stored but empty still counts as
    // present and is kept.
    const bool keep = filterBehalten && ini.Get("VERWENDET", "FILTER", "\x01") != "\x01";
    if (!keep)
        ini.Set("VERWENDET", "FILTER", kKeineFilter);
    ini.Set("SYSTEMAUSWAHL", "PATH", std::string(vb::Trim(row.pfad)));
    // ERZEUGT starts after 106 characters; a longer name is not cut and pushes it to the right.
    ini.Set("SYSTEMAUSWAHL", "SYSTEM", PadRight(row.name, 106) + "ERZEUGT");
    ini.Set("SYSTEMAUSWAHL", "TIPP-ANZAHL", modDateiOperationen::TippAnzahlValue(count));
    ini.Set("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", modDateiOperationen::NachFilterungValue(count));
    if (ini.Commit())
        return true;
    if (error)
        *error = ini.Error().empty() ? "Die Datei " + iniPath + " ist nicht lesbar." : ini.Error();
    return false;
}

Tableau BaueTableau(const std::vector<reslib::Position>& library, int w, int h)
{
    Tableau t;
    std::set<int> tops, lefts;
    std::set<std::pair<int, int>> places;
    for (const reslib::Position& p : library) {
        tops.insert(p.y);
        lefts.insert(p.x);
        places.insert({p.x, p.y});
    }
    // a full grid of fifty distinct places, or the window's own five rows
    const bool grid = library.size() == 50 && places.size() == 50 &&
                      ((tops.size() == 5 && lefts.size() == 10) || (tops.size() == 10 && lefts.size() == 5));
    if (!grid) {
        // the window's own order: five rows of ten
        std::vector<reslib::Position> own;
        for (int n = 1; n <= 50; ++n)
            own.push_back({(n - 1) % 10, (n - 1) / 10});
        // The own grid has ten columns, five rows and fifty distinct places, so it passes the test
        // above and the recursion ends after one level.
        return BaueTableau(own, w, h);
    }
    // the library gives each number its row and column on the slip; the
    // buttons keep their own pitch (the slip's 540 twips would push a tableau
    // of ten rows under the frames below it)
    const std::vector<int> across(lefts.begin(), lefts.end()), down(tops.begin(), tops.end());
    // Only the order of the slip's coordinates counts, not their distances. With lefts 100, 640,
    // 1180 and so on, 640 has rank 1; for w = 400 that button stands at 430 * 1 + 60 = 490.
    auto rank = [](const std::vector<int>& v, int value) {
        return static_cast<int>(std::lower_bound(v.begin(), v.end(), value) - v.begin());
    };
    // The sets now collect the button coordinates; across and down already hold the slip's.
    tops.clear();
    lefts.clear();
    for (int n = 1; n <= 50; ++n) {
        const reslib::Position& at = library[static_cast<size_t>(n - 1)];
        const reslib::Position p{(w + 30) * rank(across, at.x) + 60, (h + 30) * rank(down, at.y) + 60};
        t.zahl[static_cast<size_t>(n)] = p;
        tops.insert(p.y);
        lefts.insert(p.x);
    }
    t.zeilen.assign(tops.begin(), tops.end());
    t.spalten.assign(lefts.begin(), lefts.end());
    t.seitenLinks = t.spalten.back() + w + 60;
    t.untenOben = t.zeilen.back() + h + 60;
    return t;
}

} // namespace Zahlenauswahl
