/*
 * Turns the typed texts of eight number groups into a generated tip list, an export text and
 * printout lines. For a run, Prepare reads the fields into bit masks and a common pool, and
 * Erzeugen passes these to the generator and then replaces the list and its companion file.
 * Erzeugen takes the fields a second time for the companion texts, so it needs the same Felder
 * that Prepare has cleaned, unchanged in between. The remaining functions handle field input and
 * layout and keep no state.
 */
#include "analysis/modWMQGruppen.h"
#include "core/Lesegrenzen.h"
#include "platform/MoveFile.h"

#include "core/VbRuntime.h"
#include "core/VbString.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"
#include "tiplist/ResultFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

namespace modWMQGruppen {

namespace {

std::string zweistellig(int n)
{
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

// Repeated because one pass only halves a run: four blanks become two, then one.
std::string einfacheBlanks(std::string t)
{
    while (t.find("  ") != std::string::npos)
        t = vb::Replace(t, "  ", " ");
    return t;
}

// A whole number 1..50 read from a part of a group text, else 0.
int gruppenZahl(std::string_view part)
{
    // A fraction such as 7.5 is refused rather than rounded; the 0 returned makes Prepare skip the
    // part.
    const double v = vb::Val(part);
    return v >= 1 && v <= 50 && v == std::floor(v) ? static_cast<int>(v) : 0;
}

int feldWert(const std::string& text)
{
    return vb::CLng(vb::Val(text));
}

} // namespace

std::string Normalize(std::string text)
{
    // The hyphen and the point are separators too, so "3-7" becomes the two numbers "3 7", not a
    // range, and "3.5" becomes "3 5".
    for (const char* sep : {";", ",", ".", "-", "_", "/", "\\", "'", ":"})
        text = vb::Replace(text, sep, " ");
    return einfacheBlanks(std::move(text));
}

std::string MinRegel(const std::string& text)
{
    const double v = vb::Val(text);
    // Written as a negated comparison so that text without a leading number, read as 0, ends up
    // here as well. A value within the limits is returned exactly as typed.
    if (!(v > 0))
        return "0";
    if (v > 5)
        return "5";
    return text;
}

std::string MaxRegel(const std::string& text)
{
    const double v = vb::Val(text);
    if (!(v > 1))
        return "1";
    if (v > 6)
        return "6";
    return text;
}

int ZahlDerZeile(const std::string& line)
{
    // A line such as " 07 =  12 x ..." is cut to "07" and gives 7; without a blank the whole
    // trimmed text is read.
    const std::string_view t = vb::Trim(line);
    return static_cast<int>(vb::Val(t.substr(0, t.find(' '))));
}

Uebernahme ZahlenInGruppe(const std::vector<int>& selected, const Felder& felder)
{
    Uebernahme u;
    for (int z : selected) {
        bool vergeben = false;
        for (const Feld& f : felder) {
            const std::string t = vb::Replace(vb::Trim(f.zahlen), "  ", " ");
            if (t.empty())
                continue;
            // Compared as numbers, not as text, so a typed "7" also blocks a selected 07. The
            // search covers all groups, including the one about to be filled.
            for (auto part : vb::Split(t, ' '))
                if (vb::Val(part) == z)
                    vergeben = true;
        }
        if (vergeben) {
            u.abgewaehlt.push_back(z);
            continue;
        }
        u.text += zweistellig(z) + " ";
        ++u.anzahl;
    }
    return u;
}

std::string ExportText(const Felder& felder)
{
    std::string out;
    for (const Feld& f : felder)
        if (!f.zahlen.empty())
            out += std::string(vb::Trim(f.zahlen)) + ";" + f.min + "-" + f.max + "\r\n";
    return out;
}

Spiel Prepare(Felder& felder)
{
    Spiel s;
    uint64_t pool = 0;
    for (int g = 0; g < kGruppen; ++g) {
        // Works on the caller's field, so the blanks put in here are still there when Erzeugen
        // writes the group texts.
        Feld& f = felder[static_cast<size_t>(g)];
        f.zahlen = vb::Replace(vb::Replace(f.zahlen, ".", " "), ",", " ");
        const std::string t(vb::Trim(vb::Replace(vb::Trim(f.zahlen), "  ", " ")));
        if (t.empty())
            continue;
        // Set by the presence of text, even if no part of it is a number from 1 to 50. The flag
        // keeps the group's letter position, while the generator's list closes up over empty
        // groups.
        s.inUse[static_cast<size_t>(g)] = true;
        modGruppenspiel::Gruppe gr;
        for (auto part : vb::Split(t, ' '))
            if (const int z = gruppenZahl(part))
                gr.maske |= uint64_t{1} << z;
        gr.von = feldWert(f.min);
        gr.bis = feldWert(f.max);
        pool |= gr.maske;
        s.gruppen.gruppen.push_back(gr);
    }
    // Reading the joined mask from bit 1 to bit 50 gives the pool in ascending order and without
    // duplicates, however often a number was typed.
    for (uint8_t n = 1; n <= 50; ++n)
        if (pool & (uint64_t{1} << n))
            s.gruppen.pool.push_back(n);
    return s;
}

bool AnyInUse(const Spiel& s)
{
    for (bool b : s.inUse)
        if (b)
            return true;
    return false;
}

std::string Systemzahlen(const Spiel& s)
{
    std::string out;
    for (uint8_t n : s.gruppen.pool)
        out += zweistellig(n) + " ";
    return out;
}

Lauf Erzeugen(const Spiel& s, const Felder& felder, const std::string& list, const std::string& ini,
              const Fortschritt& progress)
{
    Lauf lauf;
    const std::string work = platform::WorkFile::PathFor(list);
    lauf.ergebnis = modGruppenspiel::Generate(s.gruppen, work, progress.schritt, modGruppenspiel::kGruppenspielSchritt,
                                              progress.geschrieben);
    // Up to this point only the work file has been written, so discarding it is all the cleaning
    // up a stop or an error needs.
    if (lauf.ergebnis.status != modGruppenspiel::Ergebnis::Ok) {
        lauf.gestoppt = lauf.ergebnis.status == modGruppenspiel::Ergebnis::Stopped;
        lauf.error = lauf.ergebnis.error;
        platform::DiscardWorkFile(work);
        return lauf;
    }
    if (!modGruppenspiel::Sync(work, lauf.error)) {
        platform::DiscardWorkFile(work);
        return lauf;
    }
    // the companion first, and put back when the list cannot take the new
    // rows: it never describes rows the list does not hold
    int iniErr = 0;
    // Must be read before Commit changes the file: this copy is what gets written back if the list
    // cannot be replaced.
    const std::optional<std::string> iniBefore = platform::ReadBounded(ini, lesegrenzen::kBegleiter, &iniErr);
    tiplist::NewFile neueIni(ini);
    platform::profile::Document doc(ini);
    const size_t n = s.gruppen.pool.size();
    // The chain ends at the first key that fails, and the group loop below then does not start.
    bool set = doc.Set("ZAHLENAUSWAHL", "Systemzahlen", Systemzahlen(s)) &&
               doc.Set("ZAHLENAUSWAHL", "Bankzahlen", "") &&
               doc.Set("ZAHLENAUSWAHL", "SZ", std::to_string(n)) && doc.Set("ZAHLENAUSWAHL", "BZ", "0");
    for (int g = 0; g < kGruppen && set; ++g) {
        if (!s.inUse[static_cast<size_t>(g)])
            continue;
        const Feld& f = felder[static_cast<size_t>(g)];
        // Group A with 3, 7 and 12, minimum 1 and maximum 3 is stored as "Gruppe A" = "3 7 12
        // (1-3)".
        set = doc.Set("GRUPPENSPIEL", std::string("Gruppe ") + Buchstabe(g),
                      std::string(vb::Trim(f.zahlen)) + " (" + f.min + "-" + f.max + ")");
    }
    if (!set || !doc.Commit()) {
        lauf.error = doc.Error().empty() ? "Die Begleitdatei " + ini + " kann nicht geschrieben werden." : doc.Error();
        platform::DiscardWorkFile(work);
        return lauf;
    }
    // The companion has already been committed here. On failure its earlier content is restored,
    // or the newly made file is discarded if there was no content to restore.
    if (std::string why; !platform::MoveMadeFile(work, list, &why)) {
        lauf.error = why;
        platform::DiscardWorkFile(work);
        if (iniBefore)
            platform::WriteFileAtomic(ini, *iniBefore);
        else
            neueIni.Discard();
        return lauf;
    }
    lauf.ok = true;
    return lauf;
}

std::vector<std::string> Druckzeilen(const std::vector<std::string>& list1, const std::vector<std::string>& list3,
                                     const std::string& caption, const std::string& footer)
{
    auto at = [](const std::vector<std::string>& l, size_t i) { return i < l.size() ? l[i] : std::string(); };
    auto blanks = [](long n) { return std::string(static_cast<size_t>(std::max(0L, n)), ' '); };
    const long l0 = static_cast<long>(vb::CharCount(at(list1, 0)));
    const long l1 = static_cast<long>(vb::CharCount(at(list1, 1)));
    // Two columns and the gap together fill 74 places: lines of 28 characters leave 74 - 56 = 18
    // blanks.
    const long g = 74 - 2 * l1;
    std::vector<std::string> out = {"", caption, "", ""};
    // A title shorter than the lines gets the difference on top of the gap: 20 characters against
    // 28 give 8 + 18 = 26 blanks.
    out.push_back(std::string(vb::Trim(at(list1, 0))) + blanks(l1 - l0 + g) + std::string(vb::Trim(at(list3, 0))));
    const std::string rule(vb::CharCount(vb::Trim(at(list1, 1))), '=');
    out.push_back(rule + blanks(g) + rule);
    out.push_back("");
    // The first list sets the number of rows; a shorter second list leaves its side empty, and
    // rows it has beyond that are not printed.
    for (size_t i = 1; i < list1.size(); ++i)
        out.push_back(std::string(vb::Trim(list1[i])) + blanks(g) + std::string(vb::Trim(at(list3, i))));
    out.push_back("");
    out.push_back("");
    // A footer of 30 characters gets 22 underscores on each side; one longer than 74 gets none.
    const long unter = (74 - static_cast<long>(vb::CharCount(footer))) / 2;
    const std::string f(static_cast<size_t>(std::max(0L, unter)), '_');
    out.push_back(f + footer + f);
    out.push_back("");
    return out;
}

} // namespace modWMQGruppen
