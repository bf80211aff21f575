/*
 * Reads, analyses, edits and writes lists of five-number rows, held in memory as rows of five text
 * cells. Rows come from binary TippSatz records or from text files with one system row per line,
 * and go back out in either form. Counting how often each number 1 to 50 occurs sorts the numbers
 * into system numbers, bank numbers found in every counted row, and gaps. The Editor keeps cells,
 * stored records, marks and per-number counts in step by a shared row index. Separate functions
 * build diagonal systems from a table of start positions and write them as text files.
 */
#include "generators/modTippeditor.h"
#include "core/Lesegrenzen.h"
#include "core/MadeFiles.h"
#include "core/TipListStream.h"
#include "core/WorkLists.h"

#include "core/TipListSides.h"
#include "core/Globals.h"
#include "core/RecordFile.h"
#include "core/Records.h"
#include "core/VbRuntime.h"
#include "core/modFunktionen.h"
#include "core/modGetID.h"
#include "tiplist/modDateiOperationen.h"
#include "platform/FileAt.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

namespace modTippeditor {

namespace {

// Pads with a leading zero, so 7 becomes "07" and 12 stays "12".
std::string TwoDigits(int n)
{
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

// Load progress is reported every this many rows, so the window can yield.
constexpr int64_t kSchritt = 256;

// The five numbers 1..50 of a row, different, ascending; false otherwise.
bool FuenfZahlen(const Zeile& z, uint8_t out[5])
{
    // out is written only once the whole row has passed, so on false the caller's buffer is
    // unchanged.
    std::array<int, 5> v{};
    for (size_t i = 0; i < 5; ++i) {
        v[i] = ZellWert(z[i]);
        if (v[i] < 1 || v[i] > 50)
            return false;
    }
    // Equal numbers become neighbours by sorting, so one pass over adjacent pairs finds a
    // duplicate. The ascending order is also what the caller gets.
    std::sort(v.begin(), v.end());
    for (size_t i = 1; i < 5; ++i)
        if (v[i] == v[i - 1])
            return false;
    for (size_t i = 0; i < 5; ++i)
        out[i] = static_cast<uint8_t>(v[i]);
    return true;
}

// Expects numbers that FuenfZahlen has accepted. IdNr is worked out from t.Zahlen, so the copy has
// to come first.
TippSatz SatzVon(const uint8_t z[5])
{
    TippSatz t;
    std::copy(z, z + 5, t.Zahlen);
    t.IdNr = modGetID::IdNr5(t.Zahlen);
    t.SetScheinNr("0000000");
    return t;
}

} // namespace

int32_t MaxZeilenAus(std::string_view iniText)
{
    // The negated test sends NaN to the default too, along with zero and negative values.
    const double v = vb::Val(iniText);
    if (!(v >= 1))
        return kStandardMaxZeilen;
    return vb::CLng(v);
}

std::string Arbeitskopie(std::string_view dokument)
{
    // The work copy lies in the document's own folder: "a/b.QXT" gives folder "a", and a bare file
    // name gives the current folder ".".
    const size_t slash = dokument.find_last_of('/');
    return WorkLists::Name(slash == std::string_view::npos ? std::string(".") : std::string(dokument.substr(0, slash)),
                           "Tippeditor");
}

// Only the last four characters decide, whatever their case, so "liste.qxt" is a Tippliste. The
// file itself is not opened.
Art ArtVon(std::string_view path)
{
    if (path.size() < 4)
        return Art::Falsch;
    const std::string ext = platform::ToUpperAscii(path.substr(path.size() - 4));
    if (ext == ".QXT")
        return Art::Tippliste;
    if (ext == ".TXT")
        return Art::System;
    return Art::Falsch;
}

int ZellWert(std::string_view text)
{
    // The range test comes before the conversion so that CLng only gets values that fit an
    // int32_t. Anything beyond it, NaN included, counts as 0, the value the rest of the code takes
    // for a cell without a number.
    const double v = vb::Val(text);
    if (!(v > -1e9 && v < 1e9))
        return 0;
    return vb::CLng(v);
}

char Trennzeichen(std::string_view text)
{
    std::string_view line = text;
    const size_t crlf = text.find("\r\n");
    if (crlf != std::string_view::npos) {
        line = text.substr(crlf + 2);
        const size_t next = line.find("\r\n");
        if (next != std::string_view::npos)
            line = line.substr(0, next);
    }
    // The order matters: a line holding both tabs and commas is split at the tabs, and the blank
    // is only the last resort.
    if (line.find('\t') != std::string_view::npos)
        return '\t';
    if (line.find(',') != std::string_view::npos)
        return ',';
    return ' ';
}

// When saetze is given, it is filled in parallel with the rows, so index i in both means the same
// record. If weiter answers false, the rows read so far are returned and not an empty list.
std::vector<Zeile> LadeTippliste(const std::string& path, const Fortschritt& weiter, std::vector<Gespeichert>* saetze)
{
    std::vector<Zeile> rows;
    // Cleared before the file is opened, so a list that cannot be opened leaves no records of an
    // earlier one behind.
    if (saetze)
        saetze->clear();
    RecordFile<TippSatz> f(path, true);
    if (!f.IsOpen())
        return rows;
    const int64_t total = f.Count();
    rows.reserve(static_cast<size_t>(total));
    std::vector<TippSatz> block(static_cast<size_t>(kSchritt));
    for (int64_t first = 1; first <= total; first += kSchritt) {
        // The last block asks only for what is left: with 600 rows the blocks start at 1, 257 and
        // 513, and the third asks for 88.
        const int64_t got = f.ReadBlock(first, block.data(), std::min(kSchritt, total - first + 1));
        if (got <= 0)
            break;
        for (int64_t i = 0; i < got; ++i) {
            Zeile z;
            for (size_t k = 0; k < 5; ++k)
                z[k] = TwoDigits(block[static_cast<size_t>(i)].Zahlen[k]);
            rows.push_back(std::move(z));
            if (saetze)
                saetze->emplace_back(block[static_cast<size_t>(i)]);
        }
        if (weiter && !weiter(first + got - 1, total))
            break;
    }
    return rows;
}

// A file that cannot be read gives no rows. Stopping through weiter returns the rows gathered up
// to then.
std::vector<Zeile> LadeSystem(const std::string& path, const Fortschritt& weiter)
{
    std::vector<Zeile> rows;
    const std::string text = platform::ReadTextFile(path, lesegrenzen::kSystemText).value_or("");
    const char sep = Trennzeichen(text);
    const auto lines = platform::SplitLines(text);
    const int64_t total = static_cast<int64_t>(lines.size());
    int64_t done = 0;
    for (const auto& line : lines) {
        ++done;
        // Blank lines make no row, but done has already counted them, because total is the number
        // of lines and not of rows.
        if (!vb::TrimBlanks(line).empty()) {
            Zeile z;
            size_t k = 0;
            for (auto part : vb::Split(line, sep)) {
                // Parts after the fifth are dropped; a line with fewer parts leaves the remaining
                // cells empty.
                if (k == 5)
                    break;
                z[k++] = std::string(vb::TrimBlanks(part));
            }
            rows.push_back(std::move(z));
        }
        if (weiter && done % kSchritt == 0 && !weiter(done, total))
            break;
    }
    return rows;
}

// For text files it counts the non-blank lines, the same test LadeSystem uses, so both agree on
// the number of rows. A negative count from a list becomes 0.
int64_t ZeilenAnzahl(const std::string& path, bool tippliste)
{
    if (tippliste)
        return std::max<int64_t>(0, TipListStream::CountRows(path).rows);
    const std::string text = platform::ReadTextFile(path, lesegrenzen::kSystemText).value_or("");
    int64_t n = 0;
    for (const auto& line : platform::SplitLines(text))
        if (!vb::TrimBlanks(line).empty())
            ++n;
    return n;
}

// The result is a row number from 1, so 0 is free to mean that no row is invalid; an empty list
// gives 0 as well.
int32_t ErsteUngueltigeZeile(const std::vector<Zeile>& rows)
{
    uint8_t z[5];
    for (size_t i = 0; i < rows.size(); ++i)
        if (!FuenfZahlen(rows[i], z))
            return static_cast<int32_t>(i) + 1;
    return 0;
}

// The rows go through a work file, and success is decided by its Commit. error is optional and is
// set only on failure.
bool SchreibeTippliste(const std::string& path, const std::vector<Zeile>& rows, std::string* error,
                       const std::vector<Gespeichert>* saetze)
{
    platform::WorkFile w(path);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Zeile& row = rows[i];
        // saetze may be shorter than rows or hold empty entries, as for rows added in the editor.
        // Such rows get no Euro numbers from a stored record and keep the slip number "0000000".
        const Gespeichert* alt = saetze && i < saetze->size() && (*saetze)[i] ? &(*saetze)[i] : nullptr;
        uint8_t z[5] = {0, 0, 0, 0, 0};
        TippSatz t;
        if (FuenfZahlen(row, z)) {
            t = SatzVon(z);
        } else {
            // an unfinished row keeps its cells as they stand
            for (size_t k = 0; k < 5; ++k)
                t.Zahlen[k] = static_cast<uint8_t>(std::clamp(ZellWert(row[k]), 0, 255));
            t.SetScheinNr("0000000");
        }
        // the row's own Euro numbers and slip number; its filter state is
        // not kept: the companion written with the list says no filter ran
        // and no row is chosen, and every row says the same
        if (alt) {
            // IdNr is not taken over from the stored record, since the row's numbers may have been
            // edited after it was read.
            const TippSatz& s = **alt;
            std::copy(s.Eurozahlen, s.Eurozahlen + 2, t.Eurozahlen);
            std::copy(s.ScheinNr, s.ScheinNr + 7, t.ScheinNr);
        }
        w.Write(&t, sizeof t);
    }
    if (w.Commit())
        return true;
    if (error)
        *error = w.Error();
    return false;
}

std::string SystemZeile(const Zeile& z)
{
    std::string line;
    for (size_t k = 0; k < 5; ++k) {
        // Prefixing "0" and keeping the last two characters pads without converting to a number:
        // "7" gives "07", "12" goes through "012" back to "12", and an empty cell gives "0".
        const std::string cell = "0" + z[k];
        if (k)
            line += ',';
        line += cell.substr(cell.size() >= 2 ? cell.size() - 2 : 0);
    }
    return line;
}

bool SchreibeSystem(const std::string& path, const std::vector<Zeile>& rows, std::string* error)
{
    std::string text;
    // A full row takes 16 characters: ten digits, four commas, CR and LF.
    text.reserve(rows.size() * 16);
    for (const auto& row : rows)
        text += SystemZeile(row) + "\r\n";
    return platform::WriteFileAtomic(path, text, error);
}

// Updates single records in the list itself, without a work file. If a read or write fails midway,
// the rows handled before it keep their new contents.
bool SchreibeTippZeilen(const std::string& path, const std::vector<Zeile>& rows, const std::vector<int32_t>& which)
{
    RecordFile<TippSatz> f(path);
    if (!f.IsOpen())
        return false;
    // Every row number is checked before the first write, so one bad number in which leaves the
    // file unchanged.
    const int64_t have = f.Count();
    for (int32_t r : which)
        if (r < 1 || r > have || r > static_cast<int32_t>(rows.size()))
            return false;
    for (int32_t r : which) {
        uint8_t z[5];
        // An unfinished row is passed over: its old record stays in the file and the result can
        // still be true.
        if (!FuenfZahlen(rows[static_cast<size_t>(r - 1)], z))
            continue;
        TippSatz old;
        if (!f.Read(r, old))
            return false;
        TippSatz t = SatzVon(z);
        // SatzVon builds a new record, so Euro numbers and slip number have to be carried over
        // from the old one or the edit would lose them.
        std::copy(old.Eurozahlen, old.Eurozahlen + 2, t.Eurozahlen);
        std::copy(old.ScheinNr, old.ScheinNr + 7, t.ScheinNr);
        if (!f.Write(r, t))
            return false;
    }
    return true;
}

// Removes rows first to last, both included and counted from 1, by reading the whole list and
// writing back the rest. The remaining records are copied byte for byte, filter state included.
bool LoescheBereich(const std::string& arbeitskopie, int32_t first, int32_t last, std::string* error)
{
    std::vector<TippSatz> keep;
    {
        // The inner block ends the life of this RecordFile before the work file for the same path
        // is committed.
        RecordFile<TippSatz> f(arbeitskopie, true);
        if (!f.IsOpen()) {
            if (error)
                *error = f.Error();
            return false;
        }
        const int64_t rows = f.Count();
        keep.resize(static_cast<size_t>(rows));
        if (rows > 0 && f.ReadBlock(1, keep.data(), rows) != rows) {
            if (error)
                *error = f.Error();
            return false;
        }
        // Rows 3 to 5 are the indexes 2 up to but not including 5. Clamping cuts a range that runs
        // past the list; first must not exceed last + 1, because erase needs its bounds in order.
        keep.erase(keep.begin() + std::clamp<int64_t>(first - 1, 0, rows),
                   keep.begin() + std::clamp<int64_t>(last, 0, rows));
    }
    platform::WorkFile w(arbeitskopie);
    if (!keep.empty())
        w.Write(keep.data(), keep.size() * sizeof(TippSatz));
    if (w.Commit())
        return true;
    if (error)
        *error = w.Error();
    return false;
}

bool Uebernehmen(const std::string& arbeitskopie, const std::string& target, std::string* error)
{
    // With equal paths there is nothing to copy, and going on would remove the very list that was
    // to be kept.
    if (arbeitskopie == target)
        return true;
    if (!platform::CopyFileAtomic(arbeitskopie, target, error))
        return false;
    // Removed only after the copy has succeeded, so a failed copy leaves the work copy with the
    // user's edits in place.
    MadeFiles::RemoveOwn(arbeitskopie);
    return true;
}

namespace {

// count[n] is the number of rows holding n, and rows the number of rows counted. Slot 0 is never
// looked at.
Auswahl Teile(const std::array<int64_t, 51>& count, int64_t rows, bool system)
{
    Auswahl a;
    for (int n = 1; n <= 50; ++n) {
        // This test must come first: with no rows at all, 0 == rows would make every number a bank
        // number.
        if (count[static_cast<size_t>(n)] == 0)
            continue;
        // n ascends, so the last assignment leaves the highest number in use.
        a.hoechste = n;
        if (count[static_cast<size_t>(n)] == rows)
            a.bank.push_back(n);
        else
            a.system.push_back(n);
    }
    if (system) {
        // With 1, 2 and 4 in use, hoechste is 4 and 3 is the gap. Numbers above hoechste are not
        // gaps.
        for (int p = 1; p < a.hoechste; ++p)
            if (count[static_cast<size_t>(p)] == 0)
                a.luecken.push_back(p);
    } else if (a.bank.size() >= 5) {
        // one row, or equal rows: the numbers are the choice itself
        a.system.insert(a.system.end(), a.bank.begin(), a.bank.end());
        a.bank.clear();
        std::sort(a.system.begin(), a.system.end());
    }
    // In a system of one row, or of equal rows, a.bank still holds five numbers here; the count is
    // then capped at 4 while the vector keeps them all.
    a.anzBank = static_cast<int16_t>(std::min<size_t>(a.bank.size(), 4));
    return a;
}

std::string Text(const std::vector<int>& v)
{
    std::string s;
    for (int n : v) {
        if (!s.empty())
            s += ' ';
        s += TwoDigits(n);
    }
    return s;
}

} // namespace

// Counts block by block without loading the whole list. An open or read error gives an empty
// Auswahl, with the reason in error when one is passed.
Auswahl AnalyseTippliste(const std::string& path, const Fortschritt& weiter, std::string* error)
{
    std::array<int64_t, 51> count{};
    RecordFile<TippSatz> f(path, true);
    if (!f.IsOpen()) {
        if (error)
            *error = f.Error();
        return {};
    }
    const int64_t rows = f.Count();
    std::vector<TippSatz> block(static_cast<size_t>(kSchritt));
    for (int64_t first = 1; first <= rows; first += kSchritt) {
        const int64_t got = f.ReadBlock(first, block.data(), std::min(kSchritt, rows - first + 1));
        if (got <= 0) {
            if (error)
                *error = f.Error().empty() ? "Lesefehler" : f.Error();
            return {};
        }
        for (int64_t i = 0; i < got; ++i)
            for (uint8_t z : block[static_cast<size_t>(i)].Zahlen)
                if (z <= 50)
                    ++count[z];
        // The answer is ignored and the run goes to the end, since counts from part of the list
        // could not tell bank numbers from system numbers.
        if (weiter)
            weiter(first + got - 1, rows);
    }
    return Teile(count, rows, false);
}

Auswahl AnalyseSystem(const std::vector<Zeile>& rows)
{
    std::array<int64_t, 51> count{};
    int64_t counted = 0;
    for (const auto& row : rows) {
        int filled = 0;
        for (const auto& c : row)
            filled += !c.empty();
        // Rows still being entered count neither here nor in counted. Otherwise a half-filled row
        // without a certain number would stop that number from being a bank number.
        if (filled < 5)
            continue;
        ++counted;
        // A number entered twice in a row counts once. Counted twice, it could reach the row total
        // without being in every row.
        std::set<int> seen;
        for (const auto& c : row) {
            const int v = ZellWert(c);
            if (v >= 0 && v <= 50 && seen.insert(v).second)
                ++count[static_cast<size_t>(v)];
        }
    }
    return Teile(count, counted, true);
}

Zahlenwahl WahlAus(const Auswahl& a)
{
    return Zahlenwahl::AusZahlen(a.system, a.bank);
}

bool SchreibeBegleitdatei(const std::string& listPath, const Zahlenwahl& wahl, int64_t zeilen, std::string* error)
{
    // the saved list's own companion; the open list's stays where it is
    platform::profile::Document ini(TipListSides::Companion(listPath));
    ini.Set("DATEI ", "Name ", listPath);
    ini.Set("ZAHLENAUSWAHL", "Systemzahlen", wahl.Systemzahlen());
    ini.Set("ZAHLENAUSWAHL", "Bankzahlen", wahl.Bankzahlen());
    ini.Set("ZAHLENAUSWAHL", "SZ", std::to_string(wahl.AnzSystem()));
    ini.Set("ZAHLENAUSWAHL", "BZ", std::to_string(wahl.AnzBank()));
    // Matches SchreibeTippliste, which writes its records without filter state; the two have to
    // change together.
    ini.Set("VERWENDET", "FILTER", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    ini.Set("SYSTEMAUSWAHL", "PATH", listPath);
    // counts an earlier list at the name left would describe other rows
    ini.Set("SYSTEMAUSWAHL", "TIPP-ANZAHL", modDateiOperationen::TippAnzahlValue(zeilen));
    ini.Set("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", modDateiOperationen::NachFilterungValue(zeilen));
    if (ini.Commit())
        return true;
    if (error)
        *error = ini.Error();
    return false;
}

// Meant for an analysis with gaps: hoechste gives the upper end named in the message and luecken
// the list of numbers.
std::string LueckenText(const Auswahl& a)
{
    return "Das System kann nicht gespeichert werden, da es Lücken aufweist!\r\n"
           "Jede Zahl zwischen 1 und " + std::to_string(a.hoechste) +
           " (kleinste und größten Zahl) muss mindestens\r\n"
           "einmal im System vorhanden sein damit, bei Verwendung des Systems zu Tipperstellung,\r\n"
           "jede gewählte Zahl zugeordnet werden kann und damit in der Tippliste enthalten ist.\r\n"
           "Bei folgenden Zahlen trifft dies jedoch nicht zu:\r\n\r\n" +
           Text(a.luecken) +
           "\r\n\r\n"
           "Die Spaltenbezeichner der betreffenden Zahlen wurden rot hinterlegt.\r\n"
           "Bitte korrigieren Sie das System.";
}

// Renumbers the positions so that system numbers come first and bank numbers last. With 1 to 7 in
// use and bank 2, the numbers 1, 3, 4, 5, 6, 7 become 1 to 6 and 2 becomes 7, so row 1 2 3 5 7
// turns into 01 02 04 06 07. The analysis must belong to these same rows.
bool BankpositionenAnsEnde(std::vector<Zeile>& rows, const Auswahl& a)
{
    // Gaps are refused because consecutive renumbering would close them without the user noticing.
    if (a.bank.empty() || !a.luecken.empty())
        return false;
    std::array<int, 51> neu{};
    int next = 1;
    for (int p : a.system)
        neu[static_cast<size_t>(p)] = next++;
    for (int p : a.bank)
        neu[static_cast<size_t>(p)] = next++;
    bool changed = false;
    // 0 marks a number not in use and is no move. If each number keeps its place, the rows are
    // left alone and the result is false.
    for (int p = 1; p <= 50; ++p)
        changed |= neu[static_cast<size_t>(p)] != 0 && neu[static_cast<size_t>(p)] != p;
    if (!changed)
        return false;
    for (auto& row : rows) {
        std::array<int, 5> v{};
        for (size_t k = 0; k < 5; ++k) {
            const int old = ZellWert(row[k]);
            // A value that has no new number, such as the 0 of an empty cell, stays as it is.
            v[k] = old >= 1 && old <= 50 && neu[static_cast<size_t>(old)] ? neu[static_cast<size_t>(old)] : old;
        }
        std::sort(v.begin(), v.end());
        for (size_t k = 0; k < 5; ++k)
            row[k] = TwoDigits(v[k]);
    }
    return true;
}

std::string SystemDateiname(const Auswahl& a, int64_t rows)
{
    // The bank count picks the folder and the row count goes into the name: 12 numbers, 45 rows
    // and one bank number give "Bank1/12_1'1_45.TXT".
    return platform::ProgPath("Systeme/Eigene/Bank" + std::to_string(a.anzBank)) + "/" + TwoDigits(a.anzGesamt() % 100) +
           "_1'1_" + std::to_string(rows) + ".TXT";
}

std::vector<int> Zufallsreihe(int lo, int hi, int k, std::mt19937& rng)
{
    // An impossible request gives an empty result, such as four numbers from 5 to 7. The check
    // also guarantees that the pool holds at least k numbers for the steps below.
    if (k < 1 || k > 5 || lo < 1 || hi > 50 || hi - lo + 1 < k)
        return {};
    std::vector<int> pool;
    for (int n = lo; n <= hi; ++n)
        pool.push_back(n);
    // the first k places of a partial shuffle: every k-subset equally likely
    for (int i = 0; i < k; ++i) {
        // The range starts at i, so numbers already drawn cannot come again, and the number at i
        // may stay where it is.
        std::uniform_int_distribution<size_t> pick(static_cast<size_t>(i), pool.size() - 1);
        std::swap(pool[static_cast<size_t>(i)], pool[pick(rng)]);
    }
    std::vector<int> out(pool.begin(), pool.begin() + k);
    std::sort(out.begin(), out.end());
    return out;
}

int32_t Binomial(int32_t n, int16_t k)
{
    if (k < 3 || k > 6)
        return 0;
    int64_t r = 1;
    // Multiplying before dividing keeps each division exact, because r is itself a binomial
    // coefficient after every step: for n = 6 and k = 3 it runs 6, 15, 20.
    for (int i = 0; i < k; ++i)
        r = r * (n - i) / (i + 1);
    return static_cast<int32_t>(r);
}

// Gives one cell per row from the start row down to the last. Mode 1 moves right, mode 3 left and
// mode 2 straight down, wrapping at the edges: mode 1 from row 3, number 49, with 6 rows gives
// (3,49), (4,50), (5,1), (6,2).
std::vector<std::pair<int32_t, int>> Kreuzlinie(int mode, int32_t row, int n, int32_t rows)
{
    std::vector<std::pair<int32_t, int>> out;
    if (mode < 1 || mode > 3 || n < 1 || n > 50 || row < 1)
        return out;
    for (int32_t r = row, c = n; r <= rows; ++r) {
        out.emplace_back(r, c);
        if (mode == 1)
            c = c == 50 ? 1 : c + 1;
        else if (mode == 3)
            c = c == 1 ? 50 : c - 1;
    }
    return out;
}

// --- Editor ---

void Editor::unmark(size_t i)
{
    // Works from the marks and not from the cells, so the counts come out right even when the cell
    // texts have changed since.
    for (int n = 1; n <= 50; ++n)
        if (marks_[i].test(static_cast<size_t>(n)))
            --count_[static_cast<size_t>(n)];
    marks_[i].reset();
}

// Expects the row's marks to be empty. A number standing in two cells is marked and counted once;
// values outside 1 to 50 are passed over.
void Editor::mark(size_t i)
{
    for (const auto& c : rows_[i]) {
        const int v = ZellWert(c);
        if (v >= 1 && v <= 50 && !marks_[i].test(static_cast<size_t>(v))) {
            marks_[i].set(static_cast<size_t>(v));
            ++count_[static_cast<size_t>(v)];
        }
    }
}

void Editor::Load(std::vector<Zeile> rows, std::vector<Gespeichert> stored)
{
    rows_ = std::move(rows);
    stored_ = std::move(stored);
    // Pads with empty entries or cuts, so that stored_ has one entry per row; the deletions rely
    // on that.
    stored_.resize(rows_.size());
    marks_.assign(rows_.size(), {});
    count_.fill(0);
    for (size_t i = 0; i < rows_.size(); ++i)
        mark(i);
}

// The three vectors must grow together. An empty row has no marks, so the counts stay as they are.
void Editor::AddRow()
{
    rows_.emplace_back();
    stored_.emplace_back();
    marks_.emplace_back();
}

// Changes only the text. Marks and counts follow when RowEdited is called for the row.
void Editor::SetCell(int32_t r, int c, const std::string& text)
{
    if (r >= 1 && r <= Rows() && c >= 1 && c <= 5)
        rows_[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)] = text;
}

void Editor::RowEdited(int32_t r)
{
    if (r < 1 || r > Rows())
        return;
    // The old marks have to leave the counts before mark reads the new cells.
    unmark(static_cast<size_t>(r - 1));
    mark(static_cast<size_t>(r - 1));
}

// Returns -1 when n was taken out, 1 when it was put in, and 0 when nothing changed, either
// because an argument is out of range or because the row has no free cell.
int Editor::Toggle(int32_t r, int n)
{
    if (r < 1 || r > Rows() || n < 1 || n > 50)
        return 0;
    const size_t i = static_cast<size_t>(r - 1);
    Zeile& z = rows_[i];
    if (marks_[i].test(static_cast<size_t>(n))) {
        marks_[i].reset(static_cast<size_t>(n));
        --count_[static_cast<size_t>(n)];
        for (auto& c : z)
            if (ZellWert(c) == n) {
                c.clear();
                break;
            }
        return -1;
    }
    // The first cell whose value is 0 counts as free, so text without a number is overwritten too.
    for (auto& c : z)
        if (ZellWert(c) == 0) {
            c = TwoDigits(n);
            marks_[i].set(static_cast<size_t>(n));
            ++count_[static_cast<size_t>(n)];
            return 1;
        }
    return 0;
}

void Editor::SetRandom(int32_t r, const std::vector<int>& numbers)
{
    if (r < 1 || r > Rows())
        return;
    const size_t i = static_cast<size_t>(r - 1);
    for (size_t k = 0; k < numbers.size() && k < 5; ++k)
        rows_[i][k] = std::to_string(numbers[k]);
    // The former numbers leave the counts before the new ones are marked; otherwise the row would
    // be counted for both.
    unmark(i);
    for (int n : numbers)
        if (n >= 1 && n <= 50 && !marks_[i].test(static_cast<size_t>(n))) {
            marks_[i].set(static_cast<size_t>(n));
            ++count_[static_cast<size_t>(n)];
        }
}

// Works one way: rows with a but not b get b in its place. Rows holding both, only b or neither
// stay as they are. Returns the changed rows in ascending order.
std::vector<int32_t> Editor::Swap(int a, int b)
{
    std::vector<int32_t> changed;
    if (a < 1 || a > 50 || b < 1 || b > 50 || a == b)
        return changed;
    for (int32_t r = 1; r <= Rows(); ++r)
        if (Mark(r, a) && !Mark(r, b)) {
            // Taking a out first frees a cell for b; in a full row the second call would otherwise
            // find no room.
            Toggle(r, a);
            Toggle(r, b);
            changed.push_back(r);
        }
    return changed;
}

// Each row occurs at most once on the line, so the result holds no duplicates. Full rows where the
// number could not be added are left out.
std::vector<int32_t> Editor::CrossLine(int mode, int32_t row, int n)
{
    std::vector<int32_t> changed;
    for (auto [r, c] : Kreuzlinie(mode, row, n, Rows()))
        if (Toggle(r, c) != 0)
            changed.push_back(r);
    return changed;
}

void Editor::DeleteRows(std::vector<int32_t> rows)
{
    // Sorted and without duplicates, the rows are deleted from the bottom up, so the numbers still
    // to come stay valid. A repeated 3 would otherwise also take the row that moved up from 4.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (*it < 1 || *it > Rows())
            continue;
        const size_t i = static_cast<size_t>(*it - 1);
        // Must come before the erase, while the marks still show which counts to lower.
        unmark(i);
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
        stored_.erase(stored_.begin() + static_cast<std::ptrdiff_t>(i));
        marks_.erase(marks_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Editor::DeleteRange(int32_t first, int32_t last)
{
    std::vector<int32_t> rows;
    // The range is cut to the existing rows; first greater than last deletes nothing.
    for (int32_t r = std::max(1, first); r <= std::min(last, Rows()); ++r)
        rows.push_back(r);
    DeleteRows(std::move(rows));
}

// --- diagonal systems ---

std::array<int, 5> DiagonalStart(int n)
{
    static const int kStart[45][5] = {
        {1, 2, 3, 4, 5},   {1, 2, 3, 4, 5},   {1, 2, 3, 4, 6},   {1, 2, 3, 5, 6},   {1, 2, 3, 5, 7},
        {1, 2, 3, 5, 6},   {1, 2, 4, 5, 7},   {1, 2, 3, 5, 6},   {1, 2, 4, 6, 11},  {1, 2, 4, 6, 12},
        {1, 2, 4, 6, 13},  {1, 2, 4, 6, 9},   {1, 2, 4, 11, 14}, {1, 2, 4, 7, 11},  {1, 2, 5, 7, 12},
        {1, 2, 4, 7, 11},  {1, 2, 4, 9, 13},  {1, 2, 4, 10, 13}, {1, 2, 4, 10, 14}, {1, 2, 4, 8, 11},
        {1, 2, 4, 15, 18}, {1, 2, 4, 9, 18},  {1, 2, 5, 16, 21}, {1, 2, 3, 5, 19},  {1, 2, 4, 9, 21},
        {1, 2, 4, 9, 13},  {1, 2, 4, 17, 22}, {1, 2, 4, 7, 16},  {1, 2, 4, 8, 13},  {1, 2, 4, 8, 13},
        {1, 2, 5, 11, 13}, {1, 2, 4, 8, 18},  {1, 2, 4, 8, 18},  {1, 2, 4, 9, 15},  {1, 2, 5, 7, 14},
        {1, 2, 5, 10, 12}, {1, 2, 4, 14, 28}, {1, 2, 4, 8, 13},  {1, 2, 4, 9, 13},  {1, 2, 4, 10, 15},
        {1, 2, 4, 14, 18}, {1, 2, 4, 11, 15}, {1, 2, 4, 16, 32}, {1, 2, 4, 14, 20}, {1, 2, 4, 14, 21},
    };
    std::array<int, 5> s{};
    // The table has one entry for each n from 6 to 50, found at n - 6, so n = 8 gives 1 2 3 4 6.
    // Any other n gives five zeros.
    if (n < 6 || n > 50)
        return s;
    for (size_t k = 0; k < 5; ++k)
        s[k] = kStart[n - 6][k];
    return s;
}

// The second number is n - bank, the number of lines DiagonalZeilen makes: n = 10 with bank 2
// gives "10_1'1_08.TXT".
std::string DiagonalName(int n, int bank)
{
    return TwoDigits(n) + "_1'1_" + TwoDigits(n - bank) + ".TXT";
}

std::vector<std::string> DiagonalZeilen(int n, int bank)
{
    std::vector<std::string> lines;
    if (n < 6 || n > 50 || bank < 0 || bank > 4)
        return lines;
    const int m = n - bank;
    const auto start = DiagonalStart(n);
    for (int r = 1; r <= m; ++r) {
        std::vector<int> pos;
        // Start position and r are both at least 1, so the sum less 2 is never negative and the
        // remainder stays in 0 to m - 1; adding 1 brings it back to 1 to m.
        for (int a = 0; a < 5 - bank; ++a)
            pos.push_back((start[static_cast<size_t>(a)] + r - 2) % m + 1);
        // The bank positions are the same in each line and fill it up to five numbers.
        for (int p = m + 1; p <= n; ++p)
            pos.push_back(p);
        std::string line = modFunktionen::NormalizeTippText(std::span<const int>(pos), ",");
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string DiagonalOrdner(int bank)
{
    return platform::ProgPath("Systeme/Diagonal/Bank" + std::to_string(bank));
}

bool SchreibeDiagonal(int n, int bank, std::string* error)
{
    const std::string folder = DiagonalOrdner(bank);
    platform::EnsureFolder(folder);
    const std::string path = platform::ResolveCase(folder + "/" + DiagonalName(n, bank));
    // Whatever already lies at the path is kept. The result is then false with error untouched,
    // unlike a failed write.
    if (platform::WhatLiesAt(path).kind != platform::FileKind::Nothing)
        return false;
    return platform::WriteFileAtomic(path, platform::JoinCrLf(DiagonalZeilen(n, bank)), error);
}

// Tries 225 files, five bank counts with 45 sizes each. Only newly written ones are counted, and
// one that exists or fails does not stop the rest.
int SchreibeAlleDiagonal()
{
    int written = 0;
    for (int b = 0; b <= 4; ++b)
        for (int n = 6; n <= 50; ++n)
            written += SchreibeDiagonal(n, b) ? 1 : 0;
    return written;
}

} // namespace modTippeditor
