/*
 * Reads, writes and names semicolon-separated lists of seven-field rows. LoadPseudoList fetches
 * the text and hands it to ParseText, which cuts it into lines and lets SplitFields separate the
 * fields; LineOf turns a row back into a line. Both writers end in writeLines, which refuses an
 * empty path or a tip list before it replaces the file. The functions share no state and pass
 * reasons back through an optional error string.
 */
#include "analysis/modPseudoziehungen.h"

#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "platform/MoveFile.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace modPseudoziehungen {

namespace {

// The search resumes behind the inserted text, so a replacement is not replaced again: one call
// turns four blanks into two, not one.
void replaceAll(std::string& s, std::string_view from, std::string_view to)
{
    for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
        s.replace(at, from.size(), to);
}

std::string_view trimBlanks(std::string_view s)
{
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool fail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool IsTipList(std::string_view path)
{
    return platform::HasExtension(path, ".qxt") || platform::HasExtension(path, ".tmp");
}

std::vector<std::string> SplitFields(std::string_view line)
{
    std::string s(line);
    // "1: 5,11" becomes "1;5 11" once the commas are blanks too, and then splits into 1, 5 and 11.
    replaceAll(s, ": ", ";");
    for (char& c : s)
        if (c == ',')
            c = ' ';
    // twice: a run of up to four blanks becomes one
    replaceAll(s, "  ", " ");
    // A run of five blanks shrinks to three and then to two, which still leaves an empty field
    // between its neighbours.
    replaceAll(s, "  ", " ");
    const std::string_view t = trimBlanks(s);
    std::vector<std::string> fields;
    size_t start = 0;
    // Going one step past the end closes the last field inside the loop. An empty line therefore
    // gives one empty field, not none.
    for (size_t i = 0; i <= t.size(); ++i)
        if (i == t.size() || t[i] == ' ' || t[i] == ';' || t[i] == '\t') {
            fields.emplace_back(t.substr(start, i - start));
            start = i + 1;
        }
    return fields;
}

bool ParseText(std::string_view text, Liste& out, const RunProgress& step)
{
    out = Liste();
    std::vector<std::string_view> pieces;
    // The bound includes the size itself, so a text ending in LF gives a final empty piece. It
    // counts in the n that step receives and is skipped as blank below.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view piece = text.substr(start, end - start);
        if (!piece.empty() && piece.back() == '\r')
            piece.remove_suffix(1);
        pieces.push_back(piece);
        start = end + 1;
    }
    const auto n = static_cast<int64_t>(pieces.size());
    for (int64_t i = 0; i < n; ++i) {
        if (step && !step(i, n))
            return false;
        const std::string_view piece = pieces[static_cast<size_t>(i)];
        if (trimBlanks(piece).find_first_not_of('\t') == std::string_view::npos)
            continue;
        std::vector<std::string> f = SplitFields(piece);
        size_t first = 0;
        // "1: 5 11 23 38 47 2 9" has eight fields, so the 1 is dropped and the row holds 5 to 9.
        // Exactly seven fields are taken as they stand.
        if (f.size() > 7) {
            first = 1;
            out.rowNumbersDropped = true;
        }
        Zeile z;
        // A short line leaves the remaining fields of z empty.
        for (size_t k = 0; k < 7 && first + k < f.size(); ++k)
            z[k] = std::move(f[first + k]);
        out.rows.push_back(std::move(z));
    }
    return true;
}

Geladen LoadPseudoList(const std::string& path, Liste& out, std::string* error,
                       const RunProgress& step)
{
    // Cleared before the first test, so every result but Loaded leaves out empty. A caller that
    // wants to keep its current rows has to load into a separate Liste.
    out = Liste();
    if (path.empty() || IsTipList(path))
        return Geladen::NoTextList;
    int err = 0;
    const auto text = platform::ReadTextFile(path, lesegrenzen::kImportText, &err);
    if (!text) {
        if (err == ENOENT)
            return Geladen::Missing;
        fail(error, FileErrorBox::Unreadable("Die Pseudo-Ziehungsliste", path, err, lesegrenzen::kImportText));
        return Geladen::Failed;
    }
    if (text->empty())
        return Geladen::Empty;
    if (!ParseText(*text, out, step)) {
        // ParseText leaves the rows read so far in out when step stops it; dropping them keeps a
        // partial list from passing as a full one.
        out = Liste();
        return Geladen::Stopped;
    }
    return Geladen::Loaded;
}

std::string LineOf(const Zeile& z)
{
    // Starting first past the end marks a row without a filled field, which gives an empty line. A
    // row of "", "5", "", " 7 " and empty rest gives "5;;7".
    size_t first = z.size(), last = 0;
    for (size_t k = 0; k < z.size(); ++k)
        if (!trimBlanks(z[k]).empty()) {
            first = std::min(first, k);
            last = k;
        }
    std::string line;
    for (size_t k = first; k <= last && first < z.size(); ++k) {
        if (k > first)
            line += ';';
        line += trimBlanks(z[k]);
    }
    return line;
}

std::string NrText(int64_t i, int64_t count)
{
    std::string s = std::to_string(i);
    // A count below 1 is raised to 1. Row 3 of 120 becomes "003", while a number already as wide
    // as the count stays unpadded.
    const size_t w = std::to_string(std::max<int64_t>(count, 1)).size();
    return s.size() < w ? std::string(w - s.size(), '0') + s : s;
}

namespace {

bool writeLines(const std::string& path, const std::vector<std::string>& lines, std::string* error, int* err)
{
    if (path.empty())
        return fail(error, "Es ist keine Pseudo-Textdatei gewählt.");
    if (IsTipList(path))
        return fail(error, "Die Tippliste " + path + " wird nicht als Pseudo-Textdatei beschrieben.");
    // The two refusals above return without setting err, so a caller that reads it should set it
    // to 0 beforehand.
    return platform::WriteFileAtomic(path, platform::JoinCrLf(lines), error, err);
}

} // namespace

bool WritePseudoList(const std::string& path, const std::vector<Zeile>& rows, std::string* error, int* err)
{
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (const Zeile& z : rows)
        lines.push_back(LineOf(z));
    return writeLines(path, lines, error, err);
}

bool WriteGeneratedRows(const std::string& path, const std::vector<std::string>& rows, std::string* error, int* err)
{
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (std::string r : rows) {
        for (char& c : r)
            if (c == ' ')
                c = ';';
        lines.push_back(std::move(r));
    }
    return writeLines(path, lines, error, err);
}

std::string RepeatsLogName(const std::string& listPath)
{
    // The last four characters are reused as they stand, so "LIST.TXT" gives "LISTD.TXT" and keeps
    // its upper case.
    if (!platform::HasExtension(listPath, ".txt"))
        return {};
    return listPath.substr(0, listPath.size() - 4) + "D" + listPath.substr(listPath.size() - 4);
}

bool RenameRepeatsLog(const std::string& logPath, const std::string& listPath, std::string* error)
{
    const std::string target = RepeatsLogName(listPath);
    if (target.empty())
        return fail(error, "Der Name " + listPath + " endet nicht auf .txt.");
    // a file at the target stays: the log takes only a free name
    int e = 0;
    if (platform::MoveMadeFileNew(logPath, target, nullptr, &e))
        return true;
    return fail(error, "Die Datei " + logPath + " kann nicht in " + target +
                           " umbenannt werden: " + FileErrorBox::Reason(e));
}

} // namespace modPseudoziehungen
