/*
 * Finds system files by their names and reads their rows of five positions. Auflisten walks the
 * kind folders, filters names with Passt and lets EintragOf split each name into its display
 * columns, without opening a file. LeseSystem reads one file and passes each line that is not
 * blank to LeseZeile; the first faulty line ends the reading and drops the rows gathered so far.
 * BeschaedigtText turns such a result into the message for the user.
 */
#include "systems/SystemDateien.h"

#include "core/Lesegrenzen.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "platform/FileAt.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <cmath>
#include <set>

namespace fs = std::filesystem;

namespace SystemDateien {

namespace {

std::string TwoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to)
{
    // Goes on behind the inserted text, so a replacement is not searched again. from must not be
    // empty.
    for (size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size())
        s.replace(p, from.size(), to);
}

bool AllDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string Ordner(std::string_view art, int bank)
{
    return platform::ProgPath("Systeme/" + std::string(art) + "/Bank" + std::to_string(bank));
}

bool Passt(std::string_view name, int gesamt)
{
    // The length is tested first, as size() - 4 would wrap round for a shorter name. The extension
    // may be in any case.
    if (name.size() < 4 || platform::ToUpperAscii(name.substr(name.size() - 4)) != ".TXT")
        return false;
    const size_t us = name.find('_');
    // Everything up to the first "_" must match: 7 chosen numbers need "07_", and 12 accepts
    // "12_3'4_2345.TXT" but not "112_3'4_2345.TXT".
    return us != std::string_view::npos && name.substr(0, us + 1) == TwoDigits(gesamt) + "_";
}

Eintrag EintragOf(const std::string& pfad)
{
    Eintrag e;
    e.pfad = pfad;
    const size_t slash = pfad.find_last_of("/\\");
    e.name = slash == std::string::npos ? pfad : pfad.substr(slash + 1);
    // "12_3'4_2345.TXT" gives the guarantee "3aus4" from between the first two "_" and the count
    // "2345" from behind the last one.
    const size_t first = e.name.find('_');
    const size_t second = first == std::string::npos ? std::string::npos : e.name.find('_', first + 1);
    if (second != std::string::npos) {
        e.garantie = e.name.substr(first + 1, second - first - 1);
        ReplaceAll(e.garantie, "'", "aus");
    }
    const size_t last = e.name.rfind('_');
    std::string count = last == std::string::npos ? e.name : e.name.substr(last + 1);
    // only these two spellings; "20.Txt" stays as it is
    ReplaceAll(count, ".txt", "");
    ReplaceAll(count, ".TXT", "");
    // At most 15 digits are converted, which stoll can hold; a longer or other text is shown as it
    // stands.
    e.anzahl = AllDigits(count) && count.size() < 16 ? ModTools::FormatAnzahl(std::stoll(count)) : count;
    return e;
}

std::vector<Eintrag> Auflisten(int gesamt, int bank)
{
    std::vector<Eintrag> out;
    for (const char* art : kArten) {
        const std::string dir = Ordner(art, bank);
        if (platform::WhatLiesAt(dir).kind != platform::FileKind::Folder)
            continue;
        std::error_code ec;
        std::vector<std::string> names;
        // The error code keeps the iterator from throwing; an error ends this folder's listing but
        // keeps the names already found.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (Passt(name, gesamt) && platform::WhatLiesAt(dir + "/" + name).kind != platform::FileKind::Folder)
                names.push_back(name);
        }
        // A directory is read in no fixed order. Names that differ only in case are ordered by
        // their exact spelling, so the list comes out the same each time. Sorting per folder keeps
        // the order of the kinds.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            const std::string la = platform::ToLowerAscii(a), lb = platform::ToLowerAscii(b);
            return la != lb ? la < lb : a < b;
        });
        for (const auto& n : names)
            out.push_back(EintragOf(dir + "/" + n));
    }
    return out;
}

Zeile LeseZeile(std::string_view line, int anzahlZahlen)
{
    Zeile z;
    // one pass: ", " becomes ",", and of three blanks two are left, which
    // become an empty part; every blank then separates as "," does
    const std::string_view s = vb::Trim(line);
    // "1,2, 3  4 5" becomes "1,2,3,4,5", while three blanks between 1 and 2 leave "1,,2" and so an
    // empty position. The parts below are views into this string, which has to live as long as
    // they do.
    std::string once;
    once.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        once += s[i] == ' ' ? ',' : s[i];
        if ((s[i] == ',' || s[i] == ' ') && i + 1 < s.size() && s[i + 1] == ' ')
            ++i;
    }
    // only the first five parts count: a line of a million commas needs no
    // million parts
    std::array<std::string_view, 5> parts;
    size_t anzahl = 0;
    for (std::string_view rest = once; anzahl < parts.size();) {
        const size_t c = rest.find(',');
        parts[anzahl++] = rest.substr(0, c);
        // The last part has no comma behind it; it is counted before the loop ends, so five
        // numbers need only four commas.
        if (c == std::string_view::npos)
            break;
        rest.remove_prefix(c + 1);
    }
    if (anzahl < 5) {
        z.fehler = "weniger als 5 Positionen";
        return z;
    }
    std::set<int> seen;
    for (size_t i = 0; i < 5; ++i) {
        if (vb::Trim(parts[i]).empty()) {
            z.fehler = "leere Position";
            return z;
        }
        const double v = vb::Val(parts[i]);
        // Written as !(v >= 1) so that a value that compares with nothing is refused too; the
        // second test refuses fractions.
        if (!(v >= 1) || v != std::floor(v)) {
            z.fehler = "Position " + std::string(parts[i]) + " ungültig";
            return z;
        }
        // checked as a double: a huge value does not fit an int
        if (v > 50 || v > anzahlZahlen) {
            z.fehler = "Position " + (v < 1e15 ? std::to_string(static_cast<int64_t>(v)) : std::string(vb::Trim(parts[i])))
                       + " über der Anzahl der Zahlen";
            return z;
        }
        const int p = static_cast<int>(v);
        // insert reports false for a position already in the set, so 1 2 2 4 5 is refused at its
        // third part.
        if (!seen.insert(p).second) {
            z.fehler = "Position " + std::to_string(p) + " doppelt";
            return z;
        }
        z.pos[i] = p;
    }
    return z;
}

System LeseSystem(const std::string& pfad, int anzahlZahlen)
{
    System s;
    auto text = platform::ReadBounded(pfad, lesegrenzen::kSystemText);
    // Leaves ok false and fehlerZeile 0, so BeschaedigtText names the file without a line.
    if (!text || text->find("\r\n") == std::string::npos)
        return s;
    std::string_view rest = *text;
    int nr = 0;
    // more is taken before the line is handled, so the text behind the last line break is still
    // read as a line.
    for (bool more = true; more;) {
        const size_t e = rest.find("\r\n");
        std::string_view line = rest.substr(0, e);
        more = e != std::string_view::npos;
        if (more)
            rest.remove_prefix(e + 2);
        // Blank lines are counted although they give no row, so a fault behind one is reported
        // with its line number in the file. A file of blank lines alone is ok and has no rows.
        ++nr;
        if (vb::TrimBlanks(line).empty())
            continue;
        Zeile z = LeseZeile(line, anzahlZahlen);
        if (!z.ok()) {
            s.fehlerZeile = nr;
            s.fehler = z.fehler;
            s.zeilen.clear();
            return s;
        }
        s.zeilen.push_back(z.pos);
    }
    s.ok = true;
    return s;
}

std::string BeschaedigtText(const std::string& pfad, const System& s)
{
    std::string t = "Folgende Systemdatei ist beschädigt:\r\n" + pfad + "\r\n";
    if (s.fehlerZeile > 0)
        t += "Zeile " + std::to_string(s.fehlerZeile) + ": " + s.fehler + "\r\n";
    return t + "\r\nBitte ersetzen Sie diese Systemdatei.";
}

} // namespace SystemDateien
